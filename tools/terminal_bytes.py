#!/usr/bin/env python3
"""Counts the bytes the program writes to its terminal after each key.

Runs the program in a pseudo-terminal of 80x25 in a copy of a season folder,
sends keys one at a time and, after each, reads until the terminal has been
quiet for a while. Prints the bytes written after every measured key.

Usage: terminal_bytes.py PROGRAM SAMPLE_FOLDER
"""
import os
import pty
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import fcntl

QUIET = 0.25  # seconds without output that end a key's response

KEYS = {
    "Enter": b"\r",
    "Esc": b"\x1b",
    "Up": b"\x1b[A",
    "Down": b"\x1b[B",
    "Right": b"\x1b[C",
}


def drain(fd, quiet=QUIET):
    total = 0
    while True:
        ready, _, _ = select.select([fd], [], [], quiet)
        if not ready:
            return total
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return total
        if not chunk:
            return total
        total += len(chunk)


def main():
    program = os.path.realpath(sys.argv[1])
    work = tempfile.mkdtemp()
    try:
        shutil.copytree(sys.argv[2], work, dirs_exist_ok=True)
        master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        env = dict(os.environ, TERM="xterm-256color")
        proc = subprocess.Popen([program], cwd=work, stdin=slave, stdout=slave, stderr=slave,
                                env=env, close_fds=True, start_new_session=True)
        os.close(slave)

        def send(name, label=None):
            os.write(master, KEYS.get(name, name.encode()))
            # Esc alone is told from a key sequence by a pause in the input.
            n = drain(master, 0.6 if name == "Esc" else QUIET)
            if label:
                print(f"{label:<44} {n:>6} bytes")
            return n

        drain(master, 0.8)
        for _ in range(5):  # title images and the introduction
            send("Enter")
        print("schedule view, week 3 (48 games):")
        send("Enter")
        send("Enter", "  open week selector")
        send("Down")
        send("Down")
        send("Enter", "  first page (window, headings, 12 rows)")
        send("Down", "  Down: page 2")
        send("Down", "  Down: page 3")
        send("Up", "  Up: back to page 2")
        send("Down", "  Down: page 3 again")
        send("Down", "  Down: page 4")
        send("Esc")
        print("score field, week 1:")
        send("Right")
        send("Right")
        send("Enter")
        send("Down")
        send("Enter")
        send("Enter", "  open the game chooser")
        send("Enter", "  Enter: score fields drawn")
        send("2", "  type 2 in field 1")
        send("4", "  type 4 in field 1 (last column)")
        send("Enter", "  Enter: to field 2")
        send("1", "  type 1 in field 2")
        send("Esc")
        send("Esc")
        proc.kill()
        proc.wait()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
