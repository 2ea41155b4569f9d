#!/usr/bin/env bash
# The bash completion and the man page against the program's own --help:
# the completion offers, at every subcommand, exactly the options its help
# lists and every subcommand below it, and the values the options take; the
# man page renders without a warning and names every subcommand and option;
# `cmake --install` puts both where bash-completion and man look.
#
# usage: shell_docs_test.sh PROGRAM COMPLETION_FILE MAN_FILE BUILD_DIR
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 PROGRAM COMPLETION_FILE MAN_FILE BUILD_DIR" >&2
  exit 2
fi
PROGRAM=$(realpath "$1")
COMPLETION=$(realpath "$2")
MAN_PAGE=$(realpath "$3")
BUILD=$(realpath "$4")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/shell_docs.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
export LC_ALL=C.UTF-8

fail() {
  echo "FAIL (shell_docs): $*" >&2
  exit 1
}

# What --help of a subcommand path lists: option names, one a line, and the
# subcommands below it.
help_of() { "$PROGRAM" "$@" --help; }
listed_options() {
  help_of "$@" | sed -n '/^Options:/,/^$/p' | grep -oE '^  (-[a-zA-Z],)?--[a-z-]+' |
    tr ',' '\n' | sed 's/^ *//' | sort
}
listed_subcommands() {
  help_of "$@" | sed -n '/^Subcommands:/,/^$/p' | awk 'NR > 1 && NF { print $1 }'
}

# complete WORD...: the completion's words for the line "varsitron WORD...",
# the cursor on the last word, one a line, sorted.
complete_line() {
  bash --norc --noprofile -c '
    source "$1"; shift
    COMP_WORDS=(varsitron "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _varsitron
    printf "%s\n" "${COMPREPLY[@]}"' _ "$COMPLETION" "$@" | sed '/^$/d' | sort
}

[ "$(bash --norc --noprofile -c 'source "$1"; complete -p varsitron' _ "$COMPLETION")" = \
  "complete -F _varsitron varsitron" ] || fail "the file does not register a completion for varsitron"

# Every subcommand path, from the helps themselves.
paths=("")
queue=("")
while [ ${#queue[@]} -gt 0 ]; do
  path=${queue[0]}
  queue=("${queue[@]:1}")
  read -r -a words <<<"$path"
  while read -r sub; do
    [ -n "$sub" ] || continue
    paths+=("${path:+$path }$sub")
    queue+=("${path:+$path }$sub")
  done < <(listed_subcommands "${words[@]}")
done
[ ${#paths[@]} -ge 11 ] || fail "found only ${#paths[@]} commands in the helps: ${paths[*]}"

for path in "${paths[@]}"; do
  read -r -a words <<<"$path"
  expected=$(listed_options "${words[@]}")
  [ -n "$expected" ] || fail "'$path --help' lists no options"
  offered=$(complete_line "${words[@]}" -)
  [ "$offered" = "$expected" ] ||
    fail "'varsitron $path -<Tab>' offers $(echo $offered), its help lists $(echo $expected)"
  subs=$(listed_subcommands "${words[@]}" | sort)
  if [ -n "$subs" ]; then
    offered=$(complete_line "${words[@]}" '')
    [ "$offered" = "$subs" ] ||
      fail "'varsitron $path <Tab>' offers $(echo $offered), its help lists $(echo $subs)"
  fi
done

# Values: the report names the report's help lists, --format's words, the
# export's choices, folders (a name with a blank kept whole) for --season
# anywhere on the line, and an option of the program after a subcommand
# still takes its value. In the table, @ is the scratch folder and + a blank.
reports=$(help_of report | tr -d '\n' | sed -n 's/.*(reports: \([^)]*\)).*/\1/p' | tr -d ' ' |
  tr ',' '\n' | sort)
[ "$(echo "$reports" | wc -l)" -ge 15 ] || fail "report --help lists no report names: $reports"
mkdir "$WORK/Season 2026" "$WORK/Season 2027"
touch "$WORK/Season file"
while IFS='|' read -r line expected; do
  read -r -a words <<<"$line"
  words=("${words[@]//@/$WORK/}")
  words=("${words[@]//+/ }")
  [ "${words[-1]}" != "''" ] || words[-1]=
  offered=$(complete_line "${words[@]}" | tr '\n' ' ' | sed 's/ $//')
  expected=${expected//@/$WORK/}
  expected=${expected//+/ }
  [ "$offered" = "$expected" ] || fail "'varsitron $line<Tab>' offers '$offered', not '$expected'"
done <<EOF
report bets --format ''|csv json text
report bets --format c|csv
export ''|games teams
--season @Season+202|@Season+2026 @Season+2027
report rankings --season @Sea|@Season+2026 @Season+2027
bet add --season = @Season+2026|@Season+2026
report --week 6 --season @Season+2027 --fo|--format
picks freeze --week ''|
EOF
[ "$(complete_line report '')" = "$reports" ] || fail "'report <Tab>' does not offer the report names"
[ "$(complete_line report bets '')" = "" ] || fail "'report bets <Tab>' offers a second name"

# The man page: every subcommand and option of the helps is in it, and it
# renders without a warning.
for path in "${paths[@]}"; do
  [ -z "$path" ] || grep -qF ".SS varsitron ${path//-/\\-}" "$MAN_PAGE" ||
    fail "the man page has no section for '$path'"
  read -r -a words <<<"$path"
  while read -r option; do
    grep -qF "\\fB${option//-/\\-}\\fR" "$MAN_PAGE" || fail "the man page lacks $option of '$path'"
  done < <(listed_options "${words[@]}")
done
if command -v groff >/dev/null; then
  groff -man -Tutf8 -ww -z "$MAN_PAGE" 2>"$WORK/warnings"
  [ ! -s "$WORK/warnings" ] || fail "groff warns: $(cat "$WORK/warnings")"
  groff -man -Tutf8 -P-cbou "$MAN_PAGE" 2>/dev/null | grep -q 'varsitron report \[OPTIONS\] NAME' ||
    fail "the rendered page lacks the report's synopsis"
else
  echo "SKIP (shell_docs): groff is not installed; the man page was not rendered" >&2
fi

# Installed where bash-completion and man look, the same files.
prefix=$WORK/prefix
cmake --install "$BUILD" --prefix "$prefix" >"$WORK/install.log" ||
  fail "cmake --install failed: $(cat "$WORK/install.log")"
cmp -s "$COMPLETION" "$prefix/share/bash-completion/completions/varsitron" ||
  fail "the completion is not installed in share/bash-completion/completions/varsitron"
cmp -s "$MAN_PAGE" "$prefix/share/man/man1/varsitron.1" ||
  fail "the man page is not installed in share/man/man1/varsitron.1"
echo "PASS (shell_docs): ${#paths[@]} commands"
