#!/usr/bin/env bash
# Builds Varsitron and starts it on the season in season/, which is prepared
# from the bundled sample season the first time.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
if [ ! -d season ]; then
  cp -r build/sample season
  echo "Prepared season/ from the sample season."
fi
# Screen images come with the program; a season keeps its own data files.
for image in build/sample/*.SCR; do
  [ -e "season/$(basename "$image")" ] || cp "$image" season/
done
cd season
exec ../build/varsitron
