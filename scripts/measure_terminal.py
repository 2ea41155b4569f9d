#!/usr/bin/env python3
"""Measures the terminal side of Varsitron in a pseudo-terminal of 80x25:
the time from start to the first full screen, and the bytes the program
writes for one arrow key on the menu bar.

usage: measure_terminal.py PROGRAM SEASON_DIR [RUNS]

The season folder is used as it stands (nothing is written to it before the
menu bar). TERM is taken from the environment, xterm-256color when unset.
"""

import fcntl
import os
import pty
import select
import statistics
import struct
import sys
import termios
import time

QUIET = 0.15  # seconds without output that end a frame


def read_until_quiet(fd, quiet=QUIET, deadline=10.0):
    """Reads until nothing has come for `quiet` seconds; returns the bytes and
    the time the last byte arrived."""
    data = b""
    last = time.monotonic()
    end = last + deadline
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], quiet)
        if not ready:
            break
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        data += chunk
        last = time.monotonic()
    return data, last


def run_once(program, season):
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(season)
        os.environ.setdefault("TERM", "xterm-256color")
        os.environ["LC_ALL"] = "C.UTF-8"
        os.execv(program, [program])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = time.monotonic()
    first, first_done = read_until_quiet(fd)
    if b"1 of 4" not in first:
        raise SystemExit("the first title screen did not appear")
    # Four title images and the introduction, each until a key.
    for _ in range(5):
        os.write(fd, b"x")
        read_until_quiet(fd)
    os.write(fd, b"\x1b[C")  # Right on the bar
    arrow, _ = read_until_quiet(fd, quiet=0.3)
    os.write(fd, b"x")  # a key without a meaning on the bar: nothing changes
    idle, _ = read_until_quiet(fd, quiet=0.3)
    os.kill(pid, 15)
    read_until_quiet(fd)
    os.waitpid(pid, 0)
    os.close(fd)
    return first_done - start, len(first), len(arrow), arrow, len(idle)


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    program, season = os.path.abspath(sys.argv[1]), sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    results = [run_once(program, season) for _ in range(runs)]
    times = [r[0] * 1000 for r in results]
    print(f"TERM={os.environ.get('TERM', 'xterm-256color')}, {runs} runs")
    print(f"start to first screen: median {statistics.median(times):.1f} ms "
          f"(min {min(times):.1f}, max {max(times):.1f}), "
          f"first screen {results[0][1]} bytes")
    print(f"one Right arrow on the bar: {results[0][2]} bytes: {results[0][3]!r}")
    print(f"a key that changes nothing: {results[0][4]} bytes")


if __name__ == "__main__":
    main()
