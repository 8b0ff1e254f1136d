#!/usr/bin/env bash
# Times whole runs of build/orlix side by side with find and with a plain
# readdir + fstatat walker (bench/walker.c) on the same warm trees, and
# prints the ratios, the cost per entry and orlix's peak memory.
#
#   bash bench/compare.sh [sizes...]     sizes among 10k 100k 1m flat100k
#
# The trees (1,000-entry folders, and one flat 100k folder) are made once
# under $BENCH_TREES (default build/bench-trees) and reused. Needs
# hyperfine, GNU time and a C compiler; build/orlix must be built.
# With ORLIX_DRY_RUN=1 it checks its arguments and tools, says what it would
# time and stops (the documentation's test runs its commands so).
set -euo pipefail
cd "$(dirname "$0")/.."
ORLIX=${ORLIX:-$PWD/build/orlix}
TREES=${BENCH_TREES:-$PWD/build/bench-trees}
RUNS=${BENCH_RUNS:-5}
WALKER=$PWD/build/bench-walker
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(10k 100k 1m flat100k)
for size in "${sizes[@]}"; do
  case $size in
    10k|100k|1m|flat100k) ;;
    *) echo "compare.sh: unknown size $size (10k 100k 1m flat100k)" >&2; exit 1 ;;
  esac
done

for tool in hyperfine /usr/bin/time find python3; do
  command -v "$tool" >/dev/null || { echo "compare.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$ORLIX" ] || { echo "compare.sh: $ORLIX is not built" >&2; exit 1; }
if [ -n "${ORLIX_DRY_RUN:-}" ]; then
  echo "compare.sh: would time $ORLIX on ${sizes[*]} in $TREES"
  exit 0
fi
if [ ! -x "$WALKER" ] || [ bench/walker.c -nt "$WALKER" ]; then
  ${CC:-cc} -O2 -o "$WALKER" bench/walker.c
fi

# A tree of <folders> folders of <files> files each; half the files .txt,
# half .dat, lower-case 8.3 names, a size that varies; a stamp marks it done.
make_tree() {
  local dir=$1 folders=$2 files=$3
  [ -f "$dir.done" ] && return
  rm -rf "$dir"
  echo "making $dir ($folders x $files)" >&2
  python3 - "$dir" "$folders" "$files" <<'PY'
import os, sys
root, folders, files = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
os.makedirs(root)
for d in range(folders):
    sub = root if folders == 1 else os.path.join(root, "d%04d" % d)
    if sub != root:
        os.mkdir(sub)
    for f in range(files):
        ext = "txt" if f % 2 == 0 else "dat"
        fd = os.open(os.path.join(sub, "f%05d.%s" % (f, ext)), os.O_WRONLY | os.O_CREAT, 0o644)
        if f % 7:
            os.ftruncate(fd, f * 13)
        os.close(fd)
PY
  touch "$dir.done"
}

entries_of() {
  case $1 in
    10k) echo 10000 ;; 100k) echo 100000 ;; 1m) echo 1000000 ;; flat100k) echo 100000 ;;
  esac
}

tree_of() {
  local t=$TREES/$1
  case $1 in
    10k) make_tree "$t" 10 1000 ;;
    100k) make_tree "$t" 100 1000 ;;
    1m) make_tree "$t" 1000 1000 ;;
    flat100k) make_tree "$t" 1 100000 ;;
    *) echo "compare.sh: unknown size $1" >&2; exit 1 ;;
  esac
  echo "$t"
}

# Median seconds of each command, in order, from hyperfine's JSON.
medians() {
  python3 -c 'import json,sys; print(" ".join("%.6f" % r["median"] for r in json.load(open(sys.argv[1]))["results"]))' "$1"
}

# Mean CPU seconds (user + system, every thread) of each command, in order.
cpus() {
  python3 -c 'import json,sys; print(" ".join("%.6f" % (r["user"] + r["system"]) for r in json.load(open(sys.argv[1]))["results"]))' "$1"
}

ratio() { python3 -c 'import sys; print("%.2f" % (float(sys.argv[1]) / float(sys.argv[2])))' "$1" "$2"; }
per_entry() { python3 -c 'import sys; print("%.0f" % (float(sys.argv[1]) * 1e9 / float(sys.argv[2])))' "$1" "$2"; }

mkdir -p "$TREES"
json=$(mktemp)
trap 'rm -f "$json"' EXIT
summary=()
for size in "${sizes[@]}"; do
  tree=$(tree_of "$size")
  n=$(entries_of "$size")
  runs=$RUNS
  [ "$size" = 1m ] && runs=$(( RUNS < 3 ? RUNS : 3 ))
  export ORLIX_DRIVE_C=$tree
  cd "$tree"
  echo "== $size ($n entries) =="
  # Every run starts in the tree's root, C:'s current directory, which orlix
  # lists when it is given no path.
  hyperfine -N -w 1 -r "$runs" --export-json "$json" --style basic \
    -n orlix "$ORLIX /r /b /F '#P #s\n'" \
    -n find "find $tree -printf '%p %s\n'" \
    -n walker "$WALKER $tree" \
    -n orlix-default "$ORLIX /r" \
    -n find-dated "find $tree -printf '%f %s %Td/%Tm/%Ty %TI:%TM:%TS %Tp\n'" \
    -n orlix-f "$ORLIX /f /F '#F #s\n' *.TXT" \
    -n find-name "find $tree -name *.txt -printf '%f %s\n'" \
    -n orlix-paths "$ORLIX /r /b /F '#P\n'" \
    -n find-paths "find $tree -printf '%p\n'" \
    -n orlix-fnames "$ORLIX /f /b /F '#F\n' *.TXT" \
    -n find-fnames "find $tree -name *.txt -printf '%f\n'" >/dev/null
  read -r o f w od fd of fn op fp ofn ffn <<<"$(medians "$json")"
  read -r co cf cw cod cfd cof cfn cop cfp cofn cffn <<<"$(cpus "$json")"
  line="$size: /r /b #P #s = $(ratio "$o" "$f")x find (CPU $(ratio "$co" "$cf")x), $(ratio "$o" "$w")x walker;"
  line+=" default = $(ratio "$od" "$fd")x dated find (CPU $(ratio "$cod" "$cfd")x);"
  line+=" /f = $(ratio "$of" "$fn")x find -name;"
  line+=" names only: /r #P = $(ratio "$op" "$fp")x find (CPU $(ratio "$cop" "$cfp")x),"
  line+=" /f #F = $(ratio "$ofn" "$ffn")x find -name (CPU $(ratio "$cofn" "$cffn")x);"
  line+=" ns/entry: orlix $(per_entry "$o" "$n"), find $(per_entry "$f" "$n"), walker $(per_entry "$w" "$n");"
  line+=" CPU ns/entry: orlix $(per_entry "$co" "$n"), find $(per_entry "$cf" "$n"), walker $(per_entry "$cw" "$n")"
  if [ "$size" = 1m ]; then
    rss=$(/usr/bin/time -f %M "$ORLIX" /r /b /F '#P #s\n' 2>&1 >/dev/null | tail -1)
    line+="; peak RSS ${rss} KB"
  fi
  cd - >/dev/null
  echo "$line"
  summary+=("$line")
done
echo
echo "== summary (medians; targets: /r /b <= 0.5x find's wall and <= 1.0x its CPU," \
     "and <= 1.15x walker; default <= 0.5x dated find's wall and <= 1.0x its CPU;" \
     "/f <= 0.9x; names only <= 1.0x find's wall and <= 1.5x its CPU;" \
     "peak RSS at 1m <= 5120 KB) =="
printf '%s\n' "${summary[@]}"
