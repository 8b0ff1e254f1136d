#!/usr/bin/env bash
# orlix32.exe under wine against the platform's own lister on the same tree:
#
#   /r /b /F "#P\n" F:\        against  cmd /c dir /s /b /a F:\
#   /f /b /F "#P\n" F:\*.TXT   against  cmd /c dir /s /b /a F:\*.TXT
#
# The tree (FOLDERS folders of FILES files each, every other one a .TXT) is
# made once in the work folder and mapped as F: in a private wine prefix;
# one wineserver serves every run. hyperfine times the whole runs (warm-up
# first, then RUNS runs each) and the medians and their ratios are printed.
# This is a benchmark, not a test: nothing fails on a ratio.
#
#   bench/wine_vs_dir.sh [PROGRAM]      (default build/orlix32.exe)
#   FOLDERS=100 FILES=1000 RUNS=5 WORK=build/bench-wine bench/wine_vs_dir.sh
# With ORLIX_DRY_RUN=1 it checks its tools and the program, says what it
# would time and stops (the documentation's test runs its commands so).
set -euo pipefail
cd "$(dirname "$0")/.."

PROGRAM=$(realpath "${1:-build/orlix32.exe}")
FOLDERS=${FOLDERS:-100}
FILES=${FILES:-1000}
RUNS=${RUNS:-5}
WORK=$(realpath -m "${WORK:-build/bench-wine}")
TREE="$WORK/tree-${FOLDERS}x${FILES}"

for tool in wine hyperfine python3; do
  command -v "$tool" >/dev/null || { echo "wine_vs_dir: $tool is needed" >&2; exit 2; }
done
[ -f "$PROGRAM" ] || { echo "wine_vs_dir: no program $PROGRAM" >&2; exit 2; }
if [ -n "${ORLIX_DRY_RUN:-}" ]; then
  echo "wine_vs_dir: would time $PROGRAM on $FOLDERS folders of $FILES files, $RUNS runs"
  exit 0
fi

export WINEPREFIX="$WORK/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" TZ=UTC
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WORK"

if [ ! -d "$TREE" ]; then
  python3 - "$TREE" "$FOLDERS" "$FILES" <<'EOF'
import os, sys
root, folders, files = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
os.makedirs(root + ".part", exist_ok=True)
for d in range(folders):
    folder = os.path.join(root + ".part", f"folder{d:04d}")
    os.makedirs(folder, exist_ok=True)
    for f in range(files):
        ext = "TXT" if f % 2 == 0 else "dat"
        with open(os.path.join(folder, f"file{f:05d}.{ext}"), "wb") as out:
            out.write(b"x" * (f % 97))
os.rename(root + ".part", root)
EOF
fi

[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
ln -sfn "$TREE" "$WINEPREFIX/dosdevices/f:"
wineserver -p >/dev/null 2>&1 || true
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wine cmd /c exit >/dev/null 2>&1 </dev/null || true

# Each command's output goes to a file, as a user's redirection would.
OUT="$WORK/out.txt"
WIN_PROGRAM=$(winepath -w "$PROGRAM" 2>/dev/null)
run_ours_r="wine '$WIN_PROGRAM' /r /b /F '#P\\n' 'F:\\' > '$OUT' </dev/null"
run_dir_r="wine cmd /c dir /s /b /a 'F:\\' > '$OUT' </dev/null"
run_ours_f="wine '$WIN_PROGRAM' /f /b /F '#P\\n' 'F:\\*.TXT' > '$OUT' </dev/null"
run_dir_f="wine cmd /c dir /s /b /a 'F:\\*.TXT' > '$OUT' </dev/null"

# The outputs must agree before their times mean anything.
check() {
  local ours=$1 theirs=$2
  bash -c "$ours"; python3 -c 'import sys; print(len(set(open(sys.argv[1],"rb").read().lower().split(b"\r\n"))-{b""}))' "$OUT" > "$WORK/n-ours"
  bash -c "$theirs"; python3 -c 'import sys; print(len(set(open(sys.argv[1],"rb").read().lower().split(b"\r\n"))-{b""}))' "$OUT" > "$WORK/n-dir"
  echo "  paths: orlix32 $(cat "$WORK/n-ours"), dir $(cat "$WORK/n-dir")"
}

bench() {
  local name=$1 ours=$2 theirs=$3
  echo "== $name"
  check "$ours" "$theirs"
  hyperfine --style basic --warmup 1 --runs "$RUNS" --export-json "$WORK/$name.json" \
    -n orlix32 "$ours" -n dir "$theirs" >/dev/null
  python3 - "$WORK/$name.json" <<'EOF'
import json, statistics, sys
r = {x["command"]: statistics.median(x["times"]) for x in json.load(open(sys.argv[1]))["results"]}
print(f"  median orlix32 {r['orlix32']:.3f} s, dir {r['dir']:.3f} s, "
      f"ratio {r['orlix32'] / r['dir']:.2f}x")
EOF
}

echo "orlix32 under wine, $FOLDERS folders x $FILES files, $RUNS runs each"
bench recursive "$run_ours_r" "$run_dir_r"
bench find_txt "$run_ours_f" "$run_dir_f"
