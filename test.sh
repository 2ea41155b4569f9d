#!/usr/bin/env bash
# Builds Varsitron twice (a normal build and one with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test of both through ctest.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh --tests
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARSITRON_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
echo "== tests (release build)"
ctest --test-dir build --output-on-failure -j "$jobs" || status=1
echo "== tests (address and undefined-behaviour sanitizers)"
ctest --test-dir build-asan --output-on-failure -j "$jobs" || status=1
# ---- Hardening: a short bounded fuzz run and a key soak -------------------
# The fuzz run needs clang (libFuzzer) and is skipped without it; the soak
# runs on the sanitizer build.
# Longer runs: scripts/fuzz.sh build-fuzz 600, and
# build-asan/tests/key_soak --keys 1000000.
# libFuzzer comes with clang's runtime package; without it the fuzz run is
# skipped with a message rather than failing the build.
fuzz_ready() {
  command -v clang++ >/dev/null 2>&1 || return 1
  local probe
  probe=$(mktemp -d)
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
    >"$probe/probe.cpp"
  clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1
  local ok=$?
  rm -rf "$probe"
  return $ok
}
if fuzz_ready; then
  echo "== fuzz targets (a few seconds each)"
  CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVARSITRON_FUZZ=ON -DVARSITRON_TESTS=OFF >/dev/null
  cmake --build build-fuzz -j "$jobs"
  bash scripts/fuzz.sh build-fuzz 2 || status=1
else
  echo "== fuzz targets skipped: clang with libFuzzer (libclang-rt-dev) is not installed"
fi
echo "== key soak (sanitizer build)"
./build-asan/tests/key_soak --keys 50000 || status=1
# ---------------------------------------------------------------------------
exit $status
