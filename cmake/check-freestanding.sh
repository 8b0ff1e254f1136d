#!/bin/sh
# Fails when the freestanding core leaves a symbol undefined that neither the
# core nor the project's own runtime supplies: a call into a hosted library
# (the heap, stdio, iostreams, exceptions, static constructors' guards).
# The memory and string primitives that the compiler itself emits are the
# ones the DOS runtime provides; the kernel (orlix::dos) is supplied by each
# DOS program's own kernel.
set -eu
: "${NM:=nm}"
defined=$(mktemp); undefined=$(mktemp)
trap 'rm -f "$defined" "$undefined"' EXIT
"$NM" --defined-only -P "$@" | awk 'NF>=2 && $2 ~ /[TtDdBbRrWwVv]/ {print $1}' | sort -u > "$defined"
"$NM" --undefined-only -P "$@" | awk 'NF>=2 {print $1}' | sort -u > "$undefined"
allowed='^(memcpy|memmove|memset|memcmp|strlen)$'
bad=$(comm -23 "$undefined" "$defined" | grep -Ev "$allowed" \
      | grep -Ev '^_ZN5orlix3dos' || true)
# Static objects must be initialised at compile time: the DOS program runs
# no constructors of its own.
ctors=$(for o in "$@"; do
  ${OBJDUMP:-objdump} -h "$o" | awk -v o="$o" '$2 ~ /^\.(init_array|ctors)/ && $3 != "00000000" {print o}'
done)
if [ -n "$ctors" ]; then
  echo "These objects need static constructors:" >&2
  echo "$ctors" | sed 's/^/  /' >&2
  exit 1
fi
if [ -n "$bad" ]; then
  echo "The freestanding core needs symbols it does not supply:" >&2
  echo "$bad" | sed 's/^/  /' >&2
  command -v c++filt >/dev/null && echo "$bad" | c++filt | sed 's/^/  = /' >&2
  exit 1
fi
