// The .COM program's own runtime, compiled for the host under other names
// and compared with what the host's library and CPU compute.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#define ORLIX_RT_HOST_TEST
#define ORLIX_RT(name) rt_##name
#include "platform/dos/int21/rtlib.cpp"

namespace {

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMaxSigned = std::numeric_limits<int64_t>::max();

struct UnsignedDivision {
  uint64_t num, den;
};

// Quotients of one bit and of all bits, divisors with the top bit set (the
// shift's carry), both halves in 32 bits, and the times the program divides.
const UnsignedDivision kUnsigned[] = {
    {0, 1},
    {1, 1},
    {7, 2},
    {0xFFFFFFFFu, 0x10000u},
    {0x100000000ull, 3},
    {kMax, 1},
    {kMax, 2},
    {kMax, kMax},
    {kMax - 1, kMax},
    {kMax, 0x8000000000000000ull},
    {0x8000000000000000ull, 0x8000000000000001ull},
    {0xFFFFFFFFFFFFull, 0x100000001ull},
    {0x123456789ABCDEF0ull, 0xFEDCBA9ull},
    {4102444800ull, 86400},
    {5, 0x100000000ull},
};

TEST(Int21Runtime, UnsignedDivisionMatchesTheCpu) {
  for (const auto& c : kUnsigned) {
    SCOPED_TRACE(std::to_string(c.num) + " / " + std::to_string(c.den));
    EXPECT_EQ(rt___udivdi3(c.num, c.den), c.num / c.den);
    EXPECT_EQ(rt___umoddi3(c.num, c.den), c.num % c.den);
    uint64_t rem = 0;
    EXPECT_EQ(rt___udivmoddi4(c.num, c.den, &rem), c.num / c.den);
    EXPECT_EQ(rem, c.num % c.den);
  }
}

struct SignedDivision {
  int64_t num, den;
};

// Truncation toward zero in all four sign combinations, the most negative
// dividend, and a calendar computation on a time before 1970.
const SignedDivision kSigned[] = {
    {7, 2},        {-7, 2},      {7, -2},       {-7, -2},
    {kMin, 1},     {kMin, 2},    {kMin, kMaxSigned}, {kMin, kMin},
    {kMaxSigned, -1}, {-1, kMaxSigned}, {-86399, 86400}, {-2208988800LL, 86400},
    {0, -5},
};

TEST(Int21Runtime, SignedDivisionTruncatesTowardZero) {
  for (const auto& c : kSigned) {
    SCOPED_TRACE(std::to_string(c.num) + " / " + std::to_string(c.den));
    EXPECT_EQ(rt___divdi3(c.num, c.den), c.num / c.den);
    EXPECT_EQ(rt___moddi3(c.num, c.den), c.num % c.den);
    int64_t rem = 0;
    EXPECT_EQ(rt___divmoddi4(c.num, c.den, &rem), c.num / c.den);
    EXPECT_EQ(rem, c.num % c.den);
  }
}

TEST(Int21Runtime, DivisionByZeroReturnsInsteadOfTrapping) {
  uint64_t rem = 0;
  EXPECT_EQ(rt___udivmoddi4(42, 0, &rem), kMax);
  EXPECT_EQ(rem, 42u);
}

// memmove between overlapping areas in both directions, and the edges.
struct Move {
  size_t dst, src, n;
};
const Move kMoves[] = {
    {0, 4, 12}, {4, 0, 12}, {3, 3, 8}, {0, 15, 1}, {15, 0, 1}, {5, 6, 0}, {1, 0, 15},
};

TEST(Int21Runtime, MemmoveMatchesTheLibraryOnOverlaps) {
  for (const auto& m : kMoves) {
    SCOPED_TRACE(std::to_string(m.dst) + " <- " + std::to_string(m.src) + " x" + std::to_string(m.n));
    char ours[17] = "ABCDEFGHIJKLMNOP";
    char theirs[17] = "ABCDEFGHIJKLMNOP";
    EXPECT_EQ(rt_memmove(ours + m.dst, ours + m.src, m.n), ours + m.dst);
    std::memmove(theirs + m.dst, theirs + m.src, m.n);
    EXPECT_STREQ(ours, theirs);
  }
}

TEST(Int21Runtime, MemcpyMemsetAndStrlenTouchOnlyTheirBytes) {
  char area[12] = "xxxxxxxxxxx";
  EXPECT_EQ(rt_memcpy(area + 2, "abc", 3), area + 2);
  EXPECT_STREQ(area, "xxabcxxxxxx");
  EXPECT_EQ(rt_memset(area + 6, 0x100 + '-', 4), area + 6);  // only the low byte counts
  EXPECT_STREQ(area, "xxabcx----x");
  rt_memset(area, 'q', 0);
  EXPECT_STREQ(area, "xxabcx----x");
  EXPECT_EQ(rt_strlen(area), 11u);
  EXPECT_EQ(rt_strlen(""), 0u);
}

struct Compare {
  const char* a;
  const char* b;
  size_t n;
  int sign;
};

// Bytes above 0x7F compare as unsigned, as the library's memcmp does.
const Compare kCompares[] = {
    {"abc", "abc", 3, 0},       {"abc", "abd", 3, -1},  {"abd", "abc", 3, 1},
    {"abc", "abd", 2, 0},       {"\xff", "\x01", 1, 1}, {"\x01", "\xff", 1, -1},
    {"x", "y", 0, 0},
};

TEST(Int21Runtime, MemcmpOrdersBytesAsUnsigned) {
  for (const auto& c : kCompares) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    const int r = rt_memcmp(c.a, c.b, c.n);
    EXPECT_EQ((r > 0) - (r < 0), c.sign);
  }
}

}  // namespace
