#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. MVSMALL_JOBS sets the number of build
# and test jobs (as many as the machine has processors by default).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_EXTRA:-}
JOBS=${MVSMALL_JOBS:-$(nproc)}
cmake --build "$BUILD_DIR" -j"$JOBS"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# ctest starts the tests it knows to be long first, but only from the times of an earlier run in
# the same folder. A fresh checkout has none and would start the soaks and sweeps last, where they
# make the run's tail minutes long: it starts from the committed times of the longest tests.
COSTS=$BUILD_DIR/Testing/Temporary/CTestCostData.txt
if [ ! -f "$COSTS" ]; then
  mkdir -p "$(dirname "$COSTS")"
  cp scripts/test-costs.txt "$COSTS"
fi
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$JOBS" || { scripts/show-failures.sh "$BUILD_DIR"; exit 1; }
