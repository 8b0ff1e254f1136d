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

// "00" to "99", two characters a value.
struct TwoDigitTable {
  char text[200];
};
inline constexpr TwoDigitTable kTwoDigitTable = [] {
  TwoDigitTable table{};
  for (int v = 0; v < 100; ++v) {
    table.text[2 * v] = static_cast<char>('0' + v / 10);
    table.text[2 * v + 1] = static_cast<char>('0' + v % 10);
  }
  return table;
}();

}  // namespace decimal_detail

// The two digits of v, 0-99, at kTwoDigits + 2 * v: a two-digit number is
// two characters copied, with no division.
inline constexpr const char* kTwoDigits = decimal_detail::kTwoDigitTable.text;

// Writes v, 0-99, as two digits at out.
inline void PutTwoDigits(char* out, unsigned v) {
  out[0] = kTwoDigits[2 * v];
  out[1] = kTwoDigits[2 * v + 1];
}

namespace decimal_detail {

// The digits of rest, written before start in area, two at a time from the
// table. The remainder is taken from the quotient, so that a pair of digits
// costs one multiplication by the divisor's reciprocal, which the compiler
// makes of the division, and no division of its own.
inline std::string_view Digits32(uint32_t rest, char (&area)[kDecimalDigits], size_t start) {
  while (rest >= 100) {
    const uint32_t quotient = rest / 100;
    const uint32_t pair = rest - quotient * 100;
    start -= 2;
    area[start] = kTwoDigits[2 * pair];
    area[start + 1] = kTwoDigits[2 * pair + 1];
    rest = quotient;
  }
  if (rest >= 10) {
    start -= 2;
    area[start] = kTwoDigits[2 * rest];
    area[start + 1] = kTwoDigits[2 * rest + 1];
  } else {
    area[--start] = static_cast<char>('0' + rest);
  }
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
