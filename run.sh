#!/usr/bin/env bash
# Builds Varsitron and starts it on the season in season/, which is prepared
# from the bundled sample season the first time. The program is built
# without its tests, in a folder of its own, so nothing of the tests is
# needed here.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARSITRON_TESTS=OFF >/dev/null
cmake --build build-run --target varsitron sample_season
if [ ! -d season ]; then
  cp -r build-run/sample season
  echo "Prepared season/ from the sample season."
fi
# Screen images come with the program; a season keeps its own data files.
for image in build-run/sample/*.SCR; do
  [ -e "season/$(basename "$image")" ] || cp "$image" season/
done
cd season
exec ../build-run/varsitron
