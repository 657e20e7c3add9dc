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
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$JOBS" || { scripts/show-failures.sh "$BUILD_DIR"; exit 1; }
