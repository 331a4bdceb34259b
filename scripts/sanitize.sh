#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers (g++) into build-sanitize/ and
# runs the whole test suite under them. Any sanitizer report fails the test that caused it, and so the
# run. Arguments go to ctest (for one test: scripts/sanitize.sh -R test_text).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${RELUBRA_SANITIZE_DIR:-$root/build-sanitize}
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DRELUBRA_BUILD_BENCH=OFF ${RELUBRA_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "${RELUBRA_JOBS:-2}"

# Leaks count too; the suppressions name what is not the program's. Full stacks on every allocation, so
# that a leak is told by where it came from. QtTest's own stack dump (through gdb) is left out: the
# sanitizer prints the stack.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:fast_unwind_on_malloc=0:strict_string_checks=1:detect_stack_use_after_return=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/sanitize-leaks.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QTEST_DISABLE_STACK_DUMP=1
cd "$build"
ctest --output-on-failure -j "${RELUBRA_JOBS:-2}" "$@"
