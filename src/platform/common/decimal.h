// Decimal text of a number, built by the program itself.
//
// No number is handed to a printf-like formatter: sizes are 64-bit (a file
// of 4 GiB or more is shown in full), error numbers and time fields are
// signed, and all of them are turned into digits here by repeated division.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string_view>

namespace orlix {

// Room for the 20 digits of the largest 64-bit value and a sign.
inline constexpr size_t kDecimalDigits = 21;

namespace decimal_detail {

// The digits of rest, written before start in area. The remainder is taken
// from the quotient, so that a digit costs one multiplication by the
// divisor's reciprocal, which the compiler makes of the division, and no
// division of its own.
inline std::string_view Digits32(uint32_t rest, char (&area)[kDecimalDigits], size_t start) {
  do {
    const uint32_t quotient = rest / 10;
    area[--start] = static_cast<char>('0' + (rest - quotient * 10));
    rest = quotient;
  } while (rest != 0);
  return std::string_view(area + start, kDecimalDigits - start);
}

// A value beyond 32 bits, divided in 64-bit arithmetic until the rest fits;
// returns where its digits start in area. Kept out of line, as the 64-bit
// division calls a helper routine. It returns a position, not a view: a
// view that a call returns is an 8-byte temporary, which in the DOS build
// makes the compiler realign the frame of every caller that holds the call.
[[gnu::noinline]] inline size_t Digits64(uint64_t value, char (&area)[kDecimalDigits]) {
  size_t start = kDecimalDigits;
  while (value > UINT32_MAX) {
    area[--start] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return kDecimalDigits - Digits32(static_cast<uint32_t>(value), area, start).size();
}

}  // namespace decimal_detail

// The digits of value, written at the end of area; the view points into it.
// A value that fits in 32 bits is divided in 32-bit arithmetic: a 32-bit
// target divides 64-bit values in a helper routine, 32-bit ones in one
// instruction, and sizes and time fields nearly always fit.
inline std::string_view UnsignedDecimal(uint64_t value, char (&area)[kDecimalDigits]) {
  if (value > UINT32_MAX) {
    const size_t start = decimal_detail::Digits64(value, area);
    return std::string_view(area + start, kDecimalDigits - start);
  }
  return decimal_detail::Digits32(static_cast<uint32_t>(value), area, kDecimalDigits);
}

// The size of value without its sign, taken in unsigned arithmetic so that
// the most negative value is exact too.
inline constexpr uint64_t Magnitude(int64_t value) {
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// The digits of value with a leading "-" when it is negative.
inline std::string_view SignedDecimal(int64_t value, char (&area)[kDecimalDigits]) {
  const std::string_view digits = UnsignedDecimal(Magnitude(value), area);
  if (value >= 0) return digits;
  const size_t start = kDecimalDigits - digits.size() - 1;
  area[start] = '-';
  return std::string_view(area + start, digits.size() + 1);
}

}  // namespace orlix
