#!/usr/bin/env bash
# test-costs.sh [SECONDS]: rewrites tests/costs.txt from what ctest measured in the last runs of the release, asan and
# tsan stages (build/<stage>/Testing/Temporary/CTestCostData.txt): every test that took SECONDS (10) or more in one of
# them, with its seconds in each. A stage that has not run gives 0.
set -euo pipefail
cd "$(dirname "$0")/.."

least=${1:-10}
table=tests/costs.txt
{
    grep '^#' "$table"
    for stage in release asan tsan; do
        data=build/$stage/Testing/Temporary/CTestCostData.txt
        # "<test> <runs> <seconds>" up to a line "---", after which the last failures are listed.
        [[ -f $data ]] && sed '/^---$/q' "$data" | awk -v stage="$stage" 'NF == 3 { print stage, $1, $3 }'
    done | awk -v least="$least" '
        { cost[$2, $1] = $3; if ($3 >= least) long[$2] = 1 }
        END {
            for (test in long)
                printf "%s %.1f %.1f %.1f\n", test, cost[test, "release"], cost[test, "asan"], cost[test, "tsan"]
        }' | sort -k4,4nr -k3,3nr
} >"$table.new"
mv "$table.new" "$table"
