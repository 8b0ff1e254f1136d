// Decimal text of a number, built by the program itself.
//
// The listing never hands a number to a printf-like formatter: sizes are
// 64-bit (a file of 4 GiB or more is shown in full) and error numbers are
// signed, and both are turned into digits here by repeated division.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string_view>

namespace orlix {

// Room for the 20 digits of the largest 64-bit value and a sign.
inline constexpr size_t kDecimalDigits = 21;

// The digits of value, written at the end of area; the view points into it.
inline std::string_view UnsignedDecimal(uint64_t value, char (&area)[kDecimalDigits]) {
  size_t start = kDecimalDigits;
  do {
    area[--start] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return std::string_view(area + start, kDecimalDigits - start);
}

// The digits of value with a leading "-" when it is negative; the magnitude
// is taken in unsigned arithmetic, so the most negative value is exact too.
inline std::string_view SignedDecimal(int64_t value, char (&area)[kDecimalDigits]) {
  if (value >= 0) return UnsignedDecimal(static_cast<uint64_t>(value), area);
  const uint64_t magnitude = 0 - static_cast<uint64_t>(value);
  const std::string_view digits = UnsignedDecimal(magnitude, area);
  const size_t start = kDecimalDigits - digits.size() - 1;
  area[start] = '-';
  return std::string_view(area + start, digits.size() + 1);
}

}  // namespace orlix
