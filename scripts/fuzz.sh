#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) and runs them one
# after another, each on one core, then prints executions, time and findings per target.
#
#   scripts/fuzz.sh [SECONDS] [TARGET ...]
#
# SECONDS: the longest run per target (default 3600). A target also stops after RELUBRA_FUZZ_RUNS
# executions (default 10000000). TARGET: language_file formatter item_list ini_file csv_batch
# recalculate register_file register_import designation (default: all). The corpus grows in $RELUBRA_FUZZ_DIR/corpus/<target> across runs; inputs
# that failed are kept in $RELUBRA_FUZZ_DIR/findings/<target>, the full logs in $RELUBRA_FUZZ_DIR/logs.
# RELUBRA_CMAKE_ARGS adds configure options (a compiler launcher, for one).
# Not part of the normal build or of CI: it needs clang and libclang-rt-dev, and it runs for hours.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${RELUBRA_FUZZ_DIR:-$root/build-fuzz}
seconds=${1:-3600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(language_file formatter item_list ini_file csv_batch recalculate register_file register_import designation)
runs=${RELUBRA_FUZZ_RUNS:-10000000}

command -v clang++ >/dev/null || { echo "fuzz: clang++ is needed" >&2; exit 2; }
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DRELUBRA_BUILD_FUZZ=ON -DRELUBRA_BUILD_TESTS=OFF -DRELUBRA_BUILD_BENCH=OFF ${RELUBRA_CMAKE_ARGS:-} >/dev/null
cmake --build "$out" --target relubra_fuzz -j "${RELUBRA_JOBS:-2}"

# Seeds from what the program ships and writes: the language file whole and in pieces, its patterns and
# item lists, a settings file and a batch as the program writes and reads them.
seeds=$out/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{language_file,formatter,item_list,ini_file,csv_batch,recalculate,register_file,register_import,designation}
sil=$root/assets/relubra.sil
cp "$sil" "$seeds/language_file/shipped.sil"
split -l 40 -d "$sil" "$seeds/language_file/piece-"
awk -F'=' -v dir="$seeds/formatter" 'index($0, "%") {
    sub(/^[^=]*=/, ""); n = split($0, texts, "~")
    for (i = 1; i <= n; i++) if (index(texts[i], "%")) printf "%s", texts[i] > (dir "/" NR "-" i)
  }' "$sil"
awk -v dir="$seeds/item_list" '/^[^=]*Items=/ {
    sub(/^[^=]*=/, ""); sub(/\r$/, ""); n = split($0, texts, "~")
    for (i = 1; i <= n; i++) printf "%s", texts[i] > (dir "/" NR "-" i)
  }' "$sil"
printf '; Relubra settings\r\n[Info]\r\nDateTime=10.06.10 14:05:09\r\nVersion=v04.07 (100610)/B37\r\nDecimalSeparator="."\r\nListSeparator=","\r\n\r\n[Options]\r\nUnits=0\r\nLanguage=English\r\nFontName=Arial Unicode MS\r\n\r\n[Data]\r\nBore_mm=100\r\nD_mm=180\r\nB_mm=100\r\nType=1\r\nGrease=0\r\nPowerSource=1\r\nOutlets=0\r\nSpeed=2000\r\nOpHours=24\r\nBrgOpTemp=0\r\nContMoist=1\r\nLoad=1\r\nShockLoad=1\r\nAmbient=1\r\nShaftOrientation=1\r\nReplenishment=1\r\nRotOR=1\r\n\r\n[frmMain]\r\nWinLeft=10\r\nWinTop=20\r\nWinState=0\r\n\r\n[frmStrings]\r\nWinLeft=-1\r\nWinTop=-1\r\nWinWidth=640\r\nWinHeight=480\r\nWinState=0\r\n' \
  >"$seeds/ini_file/relubra.INI"
printf 'Bore_mm,D_mm,B_mm,Type,Grease,Lubricator,Speed,OpHours,BrgOpTemp,ContMoist,Load,ShockLoad,Ambient,ShaftOrientation,Replenishment,RotOR\r\n100,180,46,1,1,0,1500,16,1,1,1,0,1,0,0,0\r\n"120",180,46,1,0,5,50,24,0,0,3,1,0,1,1,1\r\n' \
  >"$seeds/csv_batch/batch.csv"
printf 'Speed,Lubricator,PowerSource,Outlets\n1500,5,0,3\n' >"$seeds/csv_batch/kgs1000.csv"
printf '\0' >"$seeds/recalculate/zero"
printf '\1' >"$seeds/register_file/valid"   # an odd first byte: the valid register unchanged
printf 'Tag,Area,Machine,Designation,Bore_mm,D_mm,B_mm,Type,Grease,Lubricator,PowerSource,Outlets,Speed,OpHours,BrgOpTemp,ContMoist,Load,ShockLoad,Ambient,ShaftOrientation,Replenishment,RotOR,Units,Method,Setting,FeedRate_ml_per_day,Cartridge_ml,SetDate,RunningMonths,RunningDays,DueDate,Notes\nP-1,Hall 2,Fan,22220 E,100,180,46,1,1,0,0,0,1500,16,1,1,1,0,1,0,0,0,SI,standard,4,0,,2024-02-29,4,0,2024-06-29,"two\nlines, ""quoted"""\nP-2,,,,60,110,22,1,0,4,0,0,3000,24,0,0,0,0,0,0,0,0,Imperial,v2,,,250,,,,,\n' \
  >"$seeds/register_import/export.csv"
printf 'Tag;Bore_mm;D_mm;B_mm;Type;Grease;Lubricator;PowerSource;Outlets;Speed;OpHours;BrgOpTemp;ContMoist;Load;ShockLoad;Ambient;ShaftOrientation;Replenishment;RotOR;Units;Method;Cartridge_ml\r\np-1;100;180;46;1;1;4;0;0;1500;16;1;1;1;0;1;0;0;0;SI;standard;250,5\r\n' \
  >"$seeds/register_import/semicolons.csv"

# Designations as plates, drawings and batch files write them; the first byte is the list's length.
n=0
for d in '6205-2RS1/C3' 'NU 2212 ECM/P6/S1' '22216 EK + H 316' '6205-2RSH/C3GJN' 'E2.6205-2Z/C3' \
  '30205 J2/Q' 'C 2215' 'QJ 215' '621' 'nu 22' 'R8-2RS'; do
  printf '\014%s' "$d" >"$seeds/designation/$n"; n=$((n + 1))
done

# A short allocation history and a small quarantine: most of the targets' time goes to the allocator.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0:quarantine_size_mb=16}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

summary=()
for target in "${targets[@]}"; do
  binary=$out/fuzz/fuzz_$target
  [ -x "$binary" ] || { echo "fuzz: no target $target" >&2; exit 2; }
  mkdir -p "$out/corpus/$target" "$out/findings/$target" "$out/logs"
  log=$out/logs/$target.log
  echo "fuzz: $target for at most ${seconds}s or $runs executions"
  started=$(date +%s)
  touch "$out/logs/$target.started"
  set +e
  "$binary" -runs="$runs" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=4096 \
    -timeout=30 -artifact_prefix="$out/findings/$target/" \
    "$out/corpus/$target" "$seeds/$target" >"$log" 2>&1
  status=$?
  set -e
  elapsed=$(($(date +%s) - started))
  executions=$(awk '/stat::number_of_executed_units:/ { print $2 }' "$log" | tail -n 1)
  findings=$(find "$out/findings/$target" -type f -newer "$out/logs/$target.started" | wc -l)
  summary+=("$(printf '%-14s %12s %7ss %6s/s %9s %s' "$target" "${executions:-?}" "$elapsed" \
    "$(( ${executions:-0} / (elapsed > 0 ? elapsed : 1) ))" "$findings" \
    "$([ $status -eq 0 ] && echo clean || echo "stopped ($status), see $log")")")
done

printf '\n%-14s %12s %8s %8s %9s %s\n' target executions time rate findings result
printf '%s\n' "${summary[@]}"
