#!/usr/bin/env bash
# Installs what the build and the tests need and the machine lacks: the 32-bit
# headers for the -m16 build, the mingw-w64 cross compiler, wine (with the i386
# architecture) and DOSBox. Safe to run again: it does nothing when all is there.
set -euo pipefail

need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for p in cmake g++ g++-multilib python3 libgtest-dev libbenchmark-dev tzdata mingw-w64 dosbox wine wine32:i386; do
  have "$p" || need+=("$p")
done
[ ${#need[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
