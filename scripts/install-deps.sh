#!/usr/bin/env bash
# Installs what the build and the tests need and the machine lacks: the 32-bit
# headers for the -m16 build, the mingw-w64 cross compiler, wine (with the i386
# architecture) and DOSBox. Safe to run again: it does nothing when all is there.
# Every tool the build and the tests call is named here, not taken from what a
# machine happens to have: make (the build), binutils (objcopy, nm, objdump,
# c++filt), mawk (the freestanding check), python3 (the end-to-end tests),
# wine (wine, wineboot; wineserver comes with wine32's libwine) and dosbox;
# groff-base, man-db, dpkg-dev and file for the manual's and the package's
# tests, and for the manual as text in the FreeDOS package; lintian, unzip
# and git for the packages (the source archive is made from git, lintian and
# unzip check the archives); hyperfine and GNU time for bench/compare.sh.
# dosfstools (mkfs.fat, fsck.fat) and mtools (mcopy) make and check the full
# FAT image that orlix.com writes onto in DOSBox.
# The sanitized build uses g++'s own sanitizer runtimes (libasan, libubsan,
# which g++ brings); the fuzz targets need clang and its runtimes (libFuzzer
# and the sanitizers, in libclang-rt-dev, which clang only recommends).
set -euo pipefail

need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
# One package a line, so that additions merge cleanly.
packages=(
  binutils
  clang
  cmake
  dosbox
  dosfstools
  dpkg-dev
  file
  g++
  g++-multilib
  git
  groff-base
  hyperfine
  libbenchmark-dev
  libclang-rt-dev
  libgtest-dev
  lintian
  make
  man-db
  mawk
  mingw-w64
  mtools
  python3
  time
  tzdata
  unzip
  wine
  wine32:i386
)
for p in "${packages[@]}"; do
  have "$p" || need+=("$p")
done
[ ${#need[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
# A new machine's own package jobs may hold the lock at first: wait for them.
lock=(-o DPkg::Lock::Timeout=600)
$SUDO apt-get "${lock[@]}" update -q
$SUDO apt-get "${lock[@]}" install -y -q --no-install-recommends "${need[@]}"
