#!/usr/bin/env bash
# test-costs.sh [SECONDS]: rewrites tests/costs.txt from what ctest measured in the last runs of the release, asan and
# tsan stages (build/<stage>/Testing/Temporary/CTestCostData.txt): every test that took SECONDS (20) or more in one of
# them, with its seconds in each. A stage that has not measured a test gives 0, but for a test that the thread
# sanitizer's stage runs (one not in tests/single-threaded.txt): there the address sanitizer's figure stands in, the
# nearest to it, so that the stage still starts the test first.
set -euo pipefail
cd "$(dirname "$0")/.."

least=${1:-20}
table=tests/costs.txt
{
    grep '^#' "$table"
    {
        grep -v '^#' tests/single-threaded.txt | awk '{ print "single", $2 }'
        for stage in release asan tsan; do
            data=build/$stage/Testing/Temporary/CTestCostData.txt
            # "<test> <runs> <seconds>" up to a line "---", after which the last failures are listed.
            [[ -f $data ]] && sed '/^---$/q' "$data" | awk -v stage="$stage" 'NF == 3 { print stage, $1, $3 }'
        done
    } | awk -v least="$least" '
        $1 == "single" { single[$2] = 1; next }
        { cost[$2, $1] = $3; if ($3 >= least) long[$2] = 1 }
        END {
            for (test in long) {
                tsan = cost[test, "tsan"]
                if (tsan == 0 && !(test in single))
                    tsan = cost[test, "asan"]
                printf "%s %.1f %.1f %.1f\n", test, cost[test, "release"], cost[test, "asan"], tsan
            }
        }' | sort -k4,4nr -k3,3nr
} >"$table.new"
mv "$table.new" "$table"
