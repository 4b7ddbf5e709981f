#!/usr/bin/env bash
# Installs what the project needs, then builds and runs the whole test suite twice:
# a normal build, and a build under AddressSanitizer + UndefinedBehaviorSanitizer.
# The libFuzzer targets are built with clang as well, so they never rot.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

jobs="$(nproc)"
export FINBOLT_NONINTERACTIVE=1
# Sound tests never need a sound card: openal-soft's null output unless a test picks another.
export ALSOFT_DRIVERS=null
# intercept_tls_get_addr=0: this libasan guesses where a dynamically allocated TLS block starts
# from the 16 bytes before it, as glibc 2.19 laid them out; when glibc's block (allocated
# through ASan's malloc) happens to start 16 bytes into a page, it takes ASan's own chunk
# header for that layout and records a range at a small bogus address, which the leak
# checker's tracer then reads at exit and crashes ("Tracer caught signal 11: addr=0xe28").
# With glibc 2.36 no such block gets a size from it otherwise, so no root is lost.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"

run_suite() {
  local dir="$1"
  shift
  cmake -S "$root" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  # One X server for the whole run: GL, window and end-to-end tests draw into it.
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

echo "== normal build"
run_suite "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
run_suite "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DFINBOLT_SANITIZE=ON
# The threaded tests, labelled "tsan", in a third small build under ThreadSanitizer. Only their
# targets are built; sound streaming, and the stops and pauses the sound thread carries out,
# share state between the main thread and the sound thread.
echo "== ThreadSanitizer build (tests labelled tsan)"
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFINBOLT_TSAN=ON
cmake --build "$root/build-tsan" -j "$jobs" --target zerva_sound_stream_test zerva_sound_test
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
  ctest --test-dir "$root/build-tsan" -L tsan --output-on-failure -j "$jobs"
echo "== libFuzzer targets (clang), built only"
cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DFINBOLT_FUZZ=ON -DFINBOLT_TESTS=OFF -DFINBOLT_BENCH=OFF
cmake --build "$root/build-fuzz" -j "$jobs"
echo "== all suites passed"
