#!/usr/bin/env bash
# Builds Release and runs every benchmark; prints each median and its ratio to the baseline of the same
# binary (the benchmark whose name starts with BM_Baseline).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
bin=${RELUBRA_BUILD_DIR:-$root/build}/bin
reps=${RELUBRA_BENCH_REPETITIONS:-15}
printf '%-34s %14s %10s\n' benchmark 'median ns' ratio
for b in "$bin"/bench_*; do
  "$b" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '
      /_median"?,/ {
        name=$1; gsub(/"/, "", name); sub(/_median$/, "", name)
        names[++n]=name; ns[n]=$4
        if (name ~ /^BM_Baseline/) base=$4
      }
      END { for (i = 1; i <= n; ++i) printf "%-34s %14.1f %10s\n", names[i], ns[i], base ? sprintf("%.2f", ns[i] / base) : "-" }'
done

echo
python3 "$root/bench/startup.py" "$bin"
