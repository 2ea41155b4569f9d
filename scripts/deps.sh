#!/usr/bin/env bash
# Installs the Debian packages that building and running the program need,
# when missing; with --tests also those of the tests. As root it runs
# apt-get; otherwise it prints the command to run.
set -euo pipefail

packages=(cmake ninja-build g++ libncurses-dev libcli11-dev libeigen3-dev libcsv-dev libsqlite3-dev nlohmann-json3-dev)
if [ "${1:-}" = "--tests" ]; then
  packages+=(libgtest-dev libbenchmark-dev tmux python3 clang libclang-rt-dev locales groff-base strace)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
