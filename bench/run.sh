#!/usr/bin/env bash
# Builds Release and runs every benchmark; prints each median, its ratio to the baseline of the same
# binary (the benchmark whose name starts with BM_Baseline) and, where a benchmark counts items (rows,
# lookups), the items per second.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
bin=${RELUBRA_BUILD_DIR:-$root/build}/bin
reps=${RELUBRA_BENCH_REPETITIONS:-15}
printf '%-58s %14s %10s %12s\n' benchmark 'median ns' ratio 'items/s'
for b in "$bin"/bench_*; do
  "$b" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '
      BEGIN { ns_per["ns"] = 1; ns_per["us"] = 1e3; ns_per["ms"] = 1e6; ns_per["s"] = 1e9 }
      /_median"?,/ {
        name=$1; gsub(/"/, "", name); sub(/_median$/, "", name)
        # A benchmark that times something else than its own thread (a child process) reports that
        # time as its real or manual time; the others are read in CPU time.
        t = (name ~ /\/(real|manual)_time$/) ? $3 : $4
        names[++n]=name; ns[n]=t * ns_per[$5]; items[n]=$7
        if (name ~ /^BM_Baseline/) base=ns[n]
      }
      END {
        for (i = 1; i <= n; ++i)
          printf "%-58s %14.1f %10s %12s\n", names[i], ns[i], base ? sprintf("%.2f", ns[i] / base) : "-",
                 items[i] != "" ? sprintf("%.0f", items[i]) : "-"
      }'
done

echo
python3 "$root/bench/startup.py" "$bin"
