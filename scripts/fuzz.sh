#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) in their
# own configuration and runs each for a bounded time from its committed seed corpus, up to
# FUZZ_JOBS targets at once.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#
# Environment: FUZZ_BUILD_DIR (default build-fuzz), FUZZ_JOBS (default 4).
# A finding leaves its input as crash-*/leak-*/timeout-* in the target's work folder and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${1:-15}
shift || true
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
# Each target runs from its own work folder, so the build folder is named from the root.
case "$BUILD_DIR" in
  /*) ;;
  *) BUILD_DIR=$PWD/$BUILD_DIR ;;
esac
JOBS=${FUZZ_JOBS:-4}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

SAN="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMVSMALL_GUI=OFF -DMVSMALL_FUZZ=ON \
  -DCMAKE_C_FLAGS="$SAN" -DCMAKE_CXX_FLAGS="$SAN" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS" --target fuzz_all

if [ $# -gt 0 ]; then
  TARGETS=("$@")
else
  TARGETS=()
  for src in tests/fuzz/fuzz_*.cpp; do TARGETS+=("$(basename "$src" .cpp)"); done
fi

export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
# Runs one target in its own work folder; its exit status is the finding.
run_target() {
  local target=$1
  local seeds=tests/fuzz/corpus/${target#fuzz_}
  local work=$BUILD_DIR/fuzz-work/$target
  rm -rf "$work"
  mkdir -p "$work/corpus"
  [ -d "$seeds" ] && cp -r "$seeds/." "$work/corpus/"
  local dict=$PWD/tests/fuzz/${target#fuzz_}.dict
  local extra=()
  [ -f "$dict" ] && extra+=("-dict=$dict")
  local binary=$BUILD_DIR/tests/fuzz/$target
  # The settings reader takes whole files, large ones included; the others take short inputs.
  local maxlen=4096
  [ "$target" = fuzz_settings_reader ] && maxlen=1048576
  # A target that keeps one station from input to input holds what earlier inputs made, so every
  # input would look like a leak to the check after each input, which then scans the whole heap:
  # those targets look for leaks once, when the run ends. An input to a station touches tens of
  # thousands of coverage features, and the entropic schedule's bookkeeping of each feature's
  # frequency cost more than the input itself: those targets take the plain schedule, which keeps
  # every input that adds a feature just the same. One process fuzzes each work folder, so
  # nothing else adds to its corpus: the reread of the whole corpus every second (a tenth of the
  # station targets' time) is left out.
  case "$target" in
    fuzz_dtmf_dispatch|fuzz_chat_line|fuzz_settings_reader|fuzz_weather_parsers)
      extra+=("-detect_leaks=0" "-entropic=0" "-reload=0") ;;
  esac
  (cd "$work" && "$binary" corpus "${extra[@]}" \
      -max_total_time="$SECONDS_PER_TARGET" -timeout=20 -rss_limit_mb=3072 -max_len="$maxlen" \
      -print_final_stats=1 > log.txt 2>&1)
}

echo "== ${#TARGETS[@]} targets, ${SECONDS_PER_TARGET}s each, up to $JOBS at once"
mkdir -p "$BUILD_DIR/fuzz-work"
for target in "${TARGETS[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  rm -f "$BUILD_DIR/fuzz-work/$target.rc"
  (rc=0; run_target "$target" || rc=$?; echo "$rc" > "$BUILD_DIR/fuzz-work/$target.rc") &
done
wait

failed=()
for target in "${TARGETS[@]}"; do
  work=$BUILD_DIR/fuzz-work/$target
  if [ "$(cat "$work.rc" 2>/dev/null)" != 0 ]; then
    failed+=("$target")
    tail -n 60 "$work/log.txt"
    echo "== $target: FINDING (input in $work)"
  else
    echo "== $target"
    grep -E "stat::number_of_executed_units|cov:" "$work/log.txt" | tail -n 2 || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: findings in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz.sh: no findings"
