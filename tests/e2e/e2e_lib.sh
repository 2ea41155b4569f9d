# Shared by the end-to-end tests: runs a shell in its own tmux server at
# 80x25, in a temporary copy of the sample season, and reads the screen back
# with capture-pane. Every wait polls the screen (or a file, or a process)
# against a deadline and fails with a message; no test sleeps to give the
# program time.
#
# A test script sources this file with the program path and the sample
# folder as its arguments, then calls start_shell and the helpers below.

set -Eeuo pipefail
# A command whose failure ends the test (errexit is on) says so, with the
# screen: a test never ends silently.
trap '[[ $- != *e* ]] || fail "a command failed (line $LINENO: $BASH_COMMAND)"' ERR

if [ $# -ne 2 ]; then
  echo "usage: $0 PROGRAM SAMPLE_DIR" >&2
  exit 2
fi
PROGRAM=$(realpath "$1")
SAMPLE=$(realpath "$2")
TEST_NAME=$(basename "$0" .sh)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/$TEST_NAME.XXXXXX")
SEASON=$WORK/season
mkdir "$SEASON"
cp -r "$SAMPLE"/. "$SEASON"/
# A server of its own, so tests run side by side; its socket lives in the
# scratch folder, so nothing of the run stays behind.
SOCKET="$WORK/tmux.sock"
export LC_ALL=C.UTF-8
unset TMUX

tmx() { tmux -u -S "$SOCKET" -f /dev/null "$@"; }

# How long a wait lasts before its test fails, in seconds: long, since a
# busy machine or the sanitizer build is slow, and only a failing test waits
# it out.
WAIT_LIMIT=${E2E_WAIT_LIMIT:-30}

# wait_until WHAT COMMAND...: runs COMMAND until it succeeds; WHAT says what
# broke if it never does.
wait_until() {
  local what=$1 end=$((SECONDS + WAIT_LIMIT))
  shift
  until "$@"; do
    [ $SECONDS -lt $end ] || fail "$what"
    sleep 0.05
  done
}

cleanup() {
  tmx kill-server >/dev/null 2>&1 || true
  rm -rf "$WORK" 2>/dev/null || true
}
trap cleanup EXIT

# The visible screen of the pane as text, 25 rows.
capture() { tmx capture-pane -p -t main; }
# The same with colours as escape sequences.
capture_colours() { tmx capture-pane -p -e -t main; }
# Row N (1-based) of the screen.
row() { capture | sed -n "${1}p"; }

fail() {
  echo "FAIL ($TEST_NAME): $*" >&2
  echo "---- screen ----" >&2
  capture >&2 || true
  echo "----------------" >&2
  exit 1
}

# Starts an interactive shell in an 80x25 window in the season folder. The
# prompt is "$ ", and TERM is the given type (tmux-256color by default). The
# sanitizers' settings are passed on, so a sanitized build fails the same way
# inside the terminal as in the unit tests.
start_shell() {
  local term=${1:-tmux-256color}
  tmx new-session -d -x 80 -y 25 -s main \
    "cd '$SEASON' && exec env -i HOME='$WORK' PATH='$PATH' LC_ALL=C.UTF-8 TERM='$term' PS1='$ ' HISTFILE=/dev/null ASAN_OPTIONS='${ASAN_OPTIONS:-}' UBSAN_OPTIONS='${UBSAN_OPTIONS:-}' bash --norc --noprofile"
  tmx set-option -t main status off >/dev/null
  wait_for '$' "the shell did not start"
}

# Types a command line into the shell.
type_line() { tmx send-keys -t main -l "$1"; tmx send-keys -t main Enter; }
# Sends tmux key names (Enter, Escape, Right, C-c, x ...).
keys() { tmx send-keys -t main "$@"; }

# press KEY: sends one key and waits until the screen (text or colours)
# changes, so that each key is read by the screen it was meant for.
press() {
  local key=$1 before
  before=$(capture_colours)
  keys "$key"
  wait_changed "$before" "the screen did not react to $key"
}

# wait_changed BEFORE WHAT: waits until the screen (text or colours) is no
# longer BEFORE, a capture_colours taken earlier.
wait_changed() { wait_until "$2" screen_is_not "$1"; }
screen_is_not() { [[ "$(capture_colours)" != "$1" ]]; }
# wait_same BEFORE WHAT: waits until the screen is BEFORE again.
wait_same() { wait_until "$2" screen_is "$1"; }
screen_is() { [[ "$(capture_colours)" == "$1" ]]; }

# Runs the program in the shell, its process id written to $WORK/pid and its
# exit status printed as "EXIT=n" when it ends.
start_program() {
  rm -f "$WORK/pid"
  type_line "clear; sh -c 'echo \$\$ > \"$WORK/pid\"; exec \"\$0\"' '$PROGRAM'; echo EXIT=\$?"
}

program_pid() {
  wait_until "the program did not start" test -s "$WORK/pid"
  cat "$WORK/pid"
}

shows() { capture | grep -qF -- "$1"; }
row_shows() { row "$1" | grep -qF -- "$2"; }

# wait_for TEXT WHAT [SECONDS]: waits until TEXT is on the screen; WHAT says
# what broke if it never comes. SECONDS, when given, is part of what is
# tested (how soon the program does it), not a guess of how long it takes.
wait_for() {
  WAIT_LIMIT=${3:-$WAIT_LIMIT} wait_until "$2 (\"$1\" never appeared)" shows "$1"
}

# wait_gone TEXT WHAT: waits until TEXT has left the screen.
wait_gone() { wait_until "$2 (\"$1\" stayed on the screen)" not shows "$1"; }
not() { ! "$@"; }

# wait_line PATTERN WHAT: waits until a row matches the extended regular
# expression PATTERN.
wait_line() { wait_until "$2 (no row matched /$1/)" matches "$1"; }
matches() { capture | grep -qE -- "$1"; }

# wait_row N TEXT WHAT: waits until row N holds TEXT.
wait_row() { wait_until "$3 (row $1 never held \"$2\")" row_shows "$1" "$2"; }

# wait_file PATH WHAT: waits until the file PATH exists.
wait_file() { wait_until "$2 ($1 never appeared)" test -e "$1"; }

# wait_reached PID WHAT: waits until a key sent with `keys` has reached the
# program PID while it is stopped: as bytes it has not read yet on its
# terminal, or, for Ctrl+C, as the SIGINT the terminal made of it, pending.
wait_reached() {
  local tty
  tty=$(tmx display -p -t main '#{pane_tty}')
  wait_until "$2" key_reached "$1" "$tty"
}
key_reached() {
  local mask
  for mask in $(sed -n 's/^\(ShdPnd\|SigPnd\):[[:space:]]*//p' "/proc/$1/status" 2>/dev/null); do
    (((16#$mask & 2) != 0)) && return 0  # bit 1: SIGINT
  done
  perl -e '
    use Fcntl;
    sysopen(my $t, $ARGV[0], O_RDONLY | O_NOCTTY | O_NONBLOCK) or exit 2;
    my $n = pack("L", 0);
    ioctl($t, 0x541B, $n) or exit 2;  # FIONREAD: bytes waiting to be read
    exit(unpack("L", $n) > 0 ? 0 : 1);' "$2"
}

# Checks that the shell answers again after the program ended: the command
# runs, echoes, the terminal is back in its normal line mode, the cursor
# shows and the alternate screen is off. The modes come in one line after
# "READY-42", which the typed line does not hold (the shell works out 6*7),
# so they are read once they are on the screen.
expect_shell_usable() {
  type_line 'echo "READY-$((6*7)) $(stty -a | tr " ;" "\n\n" | grep -xE -- "-?(icanon|echo|ixon|isig)" | tr "\n" " ")"'
  wait_for "READY-42" "the shell does not answer after the program ended"
  local modes
  modes=$(capture | grep -F -- "READY-42" | tail -1) || true
  for mode in icanon echo ixon isig; do
    grep -qE -- "(^| )$mode( |$)" <<<"$modes" || fail "terminal mode $mode not restored: $modes"
  done
  [ "$(tmx display -p -t main '#{cursor_flag}')" = 1 ] || fail "the cursor was left hidden"
  [ "$(tmx display -p -t main '#{alternate_on}')" = 0 ] || fail "the alternate screen was left on"
}

# wait_bar WHAT: waits until the menu bar is drawn afresh, with Schedule
# highlighted and no window open, as after the start-up or the end of a
# pull-down or a feature (whose screen leaves the bar as it was when the
# feature was chosen), so the next key reaches the new bar.
wait_bar() { wait_until "$1 (the menu bar was not drawn afresh)" bar_afresh; }
bar_afresh() { capture_colours | sed -n 2p | grep -qF $'\e[41mSchedule' && not shows "╔"; }

# Goes through the four title images and the introduction to the bar.
through_start_up() {
  local n
  for n in 1 2 3 4; do
    wait_row 3 "$n of 4" "title image $n did not show"
    keys x
  done
  wait_for "Welcome to Varsitron" "the introduction did not show"
  keys x
  # The bar is drawn anew, so the key that left the introduction is gone
  # and the next key reaches the bar.
  wait_gone "Welcome to Varsitron" "the introduction did not leave"
  wait_row 2 "Schedule" "the menu bar did not show"
  wait_row 23 "Varsitron" "the main screen text did not show"
}

# colour_at N TEXT: the colours in force at the first TEXT on row N, replayed
# from the escape sequences of the capture, as "fg bg bold reverse" with ANSI
# colour numbers (0-15, or "default").
colour_at() {
  local n=$1 text=$2 stream line prefix
  stream=$(capture_colours | head -n $((n - 1)))
  line=$(capture_colours | sed -n "${n}p")
  [[ $line == *"$text"* ]] || fail "row $n does not hold \"$text\""
  prefix="$stream"$'\n'"${line%%"$text"*}"
  local fg=default bg=default bold=0 reverse=0 seq
  while read -r seq; do
    local -a codes
    IFS=';' read -ra codes <<<"$seq"
    [ ${#codes[@]} -gt 0 ] || codes=(0)
    local i=0
    while [ $i -lt ${#codes[@]} ]; do
      local code=${codes[$i]}
      case $code in
        "" | 0) fg=default bg=default bold=0 reverse=0 ;;
        1) bold=1 ;;
        22) bold=0 ;;
        7) reverse=1 ;;
        27) reverse=0 ;;
        3[0-7]) fg=$((code - 30)) ;;
        39) fg=default ;;
        4[0-7]) bg=$((code - 40)) ;;
        49) bg=default ;;
        9[0-7]) fg=$((code - 90 + 8)) ;;
        10[0-7]) bg=$((code - 100 + 8)) ;;
        38) fg=${codes[$((i + 2))]}; i=$((i + 2)) ;;
        48) bg=${codes[$((i + 2))]}; i=$((i + 2)) ;;
      esac
      i=$((i + 1))
    done
  done < <(grep -oE $'\e\\[[0-9;]*m' <<<"$prefix" | sed $'s/^\e\\[//; s/m$//')
  echo "$fg $bg $bold $reverse"
}
