#!/bin/sh
# Fails when the freestanding core leaves a symbol undefined that neither the
# core nor the project's own runtime supplies: a call into a hosted library
# (the heap, stdio, iostreams, exceptions, static constructors' guards).
# The memory and string primitives that the compiler itself emits are the
# ones the DOS runtime provides; the kernel (orlix::dos) is supplied by each
# DOS program's own kernel.
# nm and objdump write to files first: in a pipe their failure would be lost,
# and an object they could not read would pass unchecked.
set -eu
: "${NM:=nm}"
: "${OBJDUMP:=objdump}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$NM" --defined-only -P "$@" > "$work/defined.nm"
"$NM" --undefined-only -P "$@" > "$work/undefined.nm"
awk 'NF>=2 && $2 ~ /[TtDdBbRrWwVv]/ {print $1}' "$work/defined.nm" | sort -u > "$work/defined"
awk 'NF>=2 {print $1}' "$work/undefined.nm" | sort -u > "$work/undefined"
allowed='^(memcpy|memmove|memset|memcmp|strlen)$'
bad=$(comm -23 "$work/undefined" "$work/defined" | grep -Ev "$allowed" \
      | grep -Ev '^_ZN5orlix3dos' || true)
# Static objects must be initialised at compile time: the DOS program runs
# no constructors of its own.
: > "$work/ctors"
for o in "$@"; do
  "$OBJDUMP" -h "$o" > "$work/headers"
  awk -v o="$o" '$2 ~ /^\.(init_array|ctors)/ && $3 != "00000000" {print o}' \
    "$work/headers" >> "$work/ctors"
done
# Both faults are reported before the check fails, so that one build shows
# everything to mend.
status=0
if [ -s "$work/ctors" ]; then
  echo "These objects need static constructors:" >&2
  sed 's/^/  /' "$work/ctors" >&2
  status=1
fi
if [ -n "$bad" ]; then
  echo "The freestanding core needs symbols it does not supply:" >&2
  echo "$bad" | sed 's/^/  /' >&2
  command -v c++filt >/dev/null && echo "$bad" | c++filt | sed 's/^/  = /' >&2
  status=1
fi
exit $status
