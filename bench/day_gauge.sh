#!/bin/bash
# The station day's two figures for one or more builds, side by side in one run on one machine:
#   wall          one station day (station_bench --only day), which a busy machine stretches;
#   instructions  what callgrind counts for a twentieth of a day (--only day --days 0.05), which
#                 does not depend on the load: the steady gauge.
# The wall-time runs alternate between the builds, so a busy spell falls on all of them alike;
# each run is printed. Each build is named by its source tree's commit.
#
#   bench/day_gauge.sh [--runs N] [--days D] [--gauge-days D] BUILD_DIR...
set -eu

runs=2 days=1 gaugeDays=0.05
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs=$2; shift 2 ;;
    --days) days=$2; shift 2 ;;
    --gauge-days) gaugeDays=$2; shift 2 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) break ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--runs N] [--days D] [--gauge-days D] BUILD_DIR..." >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is needed for the instruction count" >&2; exit 2; }

bench() { echo "$1/bench/station_bench"; }
for b in "$@"; do
    [ -x "$(bench "$b")" ] || { echo "no $(bench "$b"): build its station_bench target" >&2; exit 2; }
done

name() {
    local src
    src=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1/CMakeCache.txt" 2>/dev/null)
    [ -n "$src" ] || src="$1/.."
    local commit
    commit=$(git -C "$src" rev-parse --short HEAD 2>/dev/null || echo "?")
    git -C "$src" diff --quiet HEAD 2>/dev/null || commit="$commit+changes"
    echo "$commit"
}

declare -A walls instructions
for ((r = 1; r <= runs; r++)); do
    for b in "$@"; do
        wall=$("$(bench "$b")" --only day --days "$days" | awk '/^day.wall_per_station_day/ {print $2}')
        echo "run $r  $(name "$b")  $b  wall $wall s a station day"
        walls[$b]="${walls[$b]:-}${walls[$b]:+, }$wall"
    done
done
for b in "$@"; do
    count=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$(bench "$b")" --only day --days "$gaugeDays" 2>&1 >/dev/null |
            awk '/Collected :/ {print $NF}')
    echo "gauge  $(name "$b")  $b  $count instructions for $gaugeDays of a day"
    instructions[$b]=$count
done

echo
printf '%-22s %-28s %s\n' "tree" "wall a day, each run (s)" "instructions, $gaugeDays of a day"
for b in "$@"; do
    printf '%-22s %-28s %s\n' "$(name "$b")" "${walls[$b]}" "$(printf "%'d" "${instructions[$b]}" 2>/dev/null || echo "${instructions[$b]}")"
done
