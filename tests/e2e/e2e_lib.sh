# Shared by the end-to-end tests: runs a shell in its own tmux server at
# 80x25, in a temporary copy of the sample season, and reads the screen back
# with capture-pane. Every wait polls the screen against a deadline.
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
  local key=$1 before end=$((SECONDS + 10))
  before=$(capture_colours)
  keys "$key"
  while [[ "$(capture_colours)" == "$before" ]]; do
    [ $SECONDS -lt $end ] || fail "the screen did not react to $key"
    sleep 0.05
  done
}

# Runs the program in the shell, its process id written to $WORK/pid and its
# exit status printed as "EXIT=n" when it ends.
start_program() {
  rm -f "$WORK/pid"
  type_line "clear; sh -c 'echo \$\$ > \"$WORK/pid\"; exec \"\$0\"' '$PROGRAM'; echo EXIT=\$?"
}

program_pid() {
  local end=$((SECONDS + 10))
  while [ ! -s "$WORK/pid" ]; do
    [ $SECONDS -lt $end ] || fail "the program did not start"
    sleep 0.05
  done
  cat "$WORK/pid"
}

# wait_for TEXT WHAT [SECONDS]: waits until TEXT is on the screen; WHAT says
# what broke if it never comes.
wait_for() {
  local text=$1 what=$2 end=$((SECONDS + ${3:-10}))
  until capture | grep -qF -- "$text"; do
    [ $SECONDS -lt $end ] || fail "$what (\"$text\" never appeared)"
    sleep 0.05
  done
}

# wait_gone TEXT WHAT [SECONDS]: waits until TEXT has left the screen.
wait_gone() {
  local text=$1 what=$2 end=$((SECONDS + ${3:-10}))
  while capture | grep -qF -- "$text"; do
    [ $SECONDS -lt $end ] || fail "$what (\"$text\" stayed on the screen)"
    sleep 0.05
  done
}

# wait_row N TEXT WHAT: waits until row N holds TEXT.
wait_row() {
  local n=$1 text=$2 what=$3 end=$((SECONDS + 10))
  until row "$n" | grep -qF -- "$text"; do
    [ $SECONDS -lt $end ] || fail "$what (row $n never held \"$text\")"
    sleep 0.05
  done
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

# Goes through the four title images and the introduction to the bar.
through_start_up() {
  local n
  for n in 1 2 3 4; do
    wait_row 3 "$n of 4" "title image $n did not show"
    keys x
  done
  wait_for "Welcome to Varsitron" "the introduction did not show"
  keys x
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
