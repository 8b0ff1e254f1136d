// A character area of fixed capacity, in the frame or in static storage.
//
// Every text the program builds lives in one of these: the capacity is the
// size of the area, terminator included, so an area of N holds at most N - 1
// characters and is always NUL-terminated. Nothing ever writes past the end:
// Append refuses a text that does not fit and leaves the area as it was (for
// texts that must be whole, such as paths), AppendCut keeps what fits (for
// the template areas and the output line, which are cut at their end).
//
// Freestanding: no allocation, no library code beyond string_view.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string_view>

namespace orlix {

namespace bytes {

// Copies count bytes that do not overlap. orlix.com's build moves four
// bytes a step where there are at least 32, as in a listing line: DOSBox's
// interpreting core takes about 33 host instructions for each byte of a
// repeated byte move, 47 for each four bytes of a repeated word move, and
// 100 or more for any other instruction, so the word move pays for the
// instructions around it from about 24 bytes on. The start-up leaves ES
// equal to DS and the direction flag clear. Other builds leave the copy to
// the compiler.
inline void Copy(char* to, const char* from, size_t count) {
#if defined(ORLIX_DOS16)
  if (count >= 32) {
    size_t words = count / 4;
    asm volatile("rep movsl" : "+D"(to), "+S"(from), "+c"(words) : : "memory");
    count %= 4;
  }
  asm volatile("rep movsb" : "+D"(to), "+S"(from), "+c"(count) : : "memory");
#else
  __builtin_memcpy(to, from, count);
#endif
}

// The first c among the count bytes at p, or null. orlix.com's build scans
// with one repeated compare, which costs an emulator a step a byte where a
// loop costs several. Other builds look at eight bytes a step, as every
// listing line is looked through: a byte equal to c is a zero byte of x,
// and (x - 0x01...) & ~x & 0x80... is nonzero exactly when x has one; the
// bytes of that step are then looked at one by one.
inline const char* Find(const char* p, size_t count, char c) {
  if (count == 0) return nullptr;
#if defined(ORLIX_DOS16)
  asm volatile("repne scasb" : "+D"(p), "+c"(count) : "a"(c), "m"(*p) : "cc", "memory");
  return p[-1] == c ? p - 1 : nullptr;
#else
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHighs = 0x8080808080808080u;
  const uint64_t pattern = kOnes * static_cast<unsigned char>(c);
  const char* const end = p + count;
  for (; end - p >= 8; p += 8) {
    uint64_t word;
    __builtin_memcpy(&word, p, sizeof word);
    const uint64_t x = word ^ pattern;
    if (((x - kOnes) & ~x & kHighs) != 0) break;
  }
  for (; p != end; ++p)
    if (*p == c) return p;
  return nullptr;
#endif
}

// Whether the count four-byte words at a and at b are the same. orlix.com's
// build compares them with one repeated compare, whose steps cost an
// emulator far less than the loads and compares of a loop.
inline bool SameWords(const void* a, const void* b, size_t count) {
#if defined(ORLIX_DOS16)
  if (count == 0) return true;
  bool same;
  asm volatile("repe cmpsl"
               : "+S"(a), "+D"(b), "+c"(count), "=@ccz"(same)
               :
               : "memory");
  return same;
#else
  return __builtin_memcmp(a, b, count * 4) == 0;
#endif
}

}  // namespace bytes

// Asks for an area whose every byte is zero, as one in static storage needs
// to be initialised at compile time (an area in a frame is not cleared:
// only its terminator is set, so a template level costs no more than it
// uses).
struct ZeroFill {};
inline constexpr ZeroFill kZeroFill{};

template <size_t N>
class BoundedString {
  static_assert(N >= 1, "an area holds at least its terminator");

 public:
  static constexpr size_t kCapacity = N;  // bytes, terminator included

  constexpr BoundedString() { data_[0] = '\0'; }
  constexpr explicit BoundedString(ZeroFill) : data_{} {}
  BoundedString(const BoundedString&) = default;
  BoundedString& operator=(const BoundedString&) = default;

  constexpr size_t size() const { return len_; }
  constexpr bool empty() const { return len_ == 0; }
  constexpr size_t room() const { return N - 1 - len_; }
  constexpr const char* c_str() const { return data_; }
  constexpr std::string_view view() const { return std::string_view(data_, len_); }
  constexpr operator std::string_view() const { return view(); }
  constexpr char operator[](size_t i) const { return data_[i]; }
  constexpr char back() const { return len_ ? data_[len_ - 1] : '\0'; }

  constexpr void clear() {
    len_ = 0;
    data_[0] = '\0';
  }

  // Appends the whole text, or nothing when it does not fit.
  constexpr bool Append(std::string_view s) {
    if (s.size() > room()) return false;
    Put(s.data(), s.size());
    return true;
  }
  constexpr bool Append(char c) { return Append(std::string_view(&c, 1)); }

  // Appends as much of the text as fits; true when all of it did.
  constexpr bool AppendCut(std::string_view s) {
    const size_t n = s.size() < room() ? s.size() : room();
    Put(s.data(), n);
    return n == s.size();
  }
  constexpr bool AppendCut(char c) { return AppendCut(std::string_view(&c, 1)); }
  // Appends first and then second, filled out to width with fill before
  // them, or after them with fillAfter, as much of it all as fits.
  void AppendFilled(std::string_view first, std::string_view second, size_t width, char fill,
                    bool fillAfter) {
    const size_t size = first.size() + second.size();
    const size_t gap = width > size ? width - size : 0;
    if (second.empty() && gap == 0) {
      // One part and no fill: the value alone (an empty one may hold no
      // pointer to copy from).
      if (!first.empty()) AppendCut(first);
      return;
    }
    char* at = data_ + len_;
    char* const end = data_ + (N - 1);
    if (size + gap <= room()) {
      // All of it fits, as it nearly always does: nothing to cut.
      if (!fillAfter) at = Fill(at, fill, gap);
      at = Copy(at, first);
      at = Copy(at, second);
      if (fillAfter) at = Fill(at, fill, gap);
      len_ = static_cast<size_t>(at - data_);
      *at = '\0';
      return;
    }
    if (!fillAfter) at = FillUpTo(at, end, fill, gap);
    at = CopyUpTo(at, end, first);
    at = CopyUpTo(at, end, second);
    if (fillAfter) at = FillUpTo(at, end, fill, gap);
    len_ = static_cast<size_t>(at - data_);
    *at = '\0';
  }

  // Replaces the contents; nothing changes when the text does not fit.
  constexpr bool Assign(std::string_view s) {
    if (s.size() > N - 1) return false;
    clear();
    return Append(s);
  }

  // Drops the last character, if any.
  constexpr void PopBack() {
    if (len_) data_[--len_] = '\0';
  }

  // Direct access for services that fill the area themselves (at most
  // kCapacity bytes, NUL-terminated); Resync then takes the new length, or
  // the count of characters that the service says it wrote.
  char* buffer() { return data_; }
  constexpr void Resync() {
    size_t n = 0;
    while (n < N - 1 && data_[n] != '\0') ++n;
    data_[n] = '\0';
    len_ = n;
  }
  constexpr void Resync(size_t written) {
    len_ = written < N - 1 ? written : N - 1;
    data_[len_] = '\0';
  }

 private:
  static char* CopyUpTo(char* at, char* end, std::string_view s) {
    const size_t n = s.size() < static_cast<size_t>(end - at) ? s.size() : end - at;
    return Copy(at, std::string_view(s.data(), n));
  }
  // An empty view may hold no pointer at all, which no copy may be given.
  static char* Copy(char* at, std::string_view s) {
    if (!s.empty()) __builtin_memcpy(at, s.data(), s.size());
    return at + s.size();
  }
  static char* Fill(char* at, char c, size_t count) {
    __builtin_memset(at, c, count);
    return at + count;
  }
  static char* FillUpTo(char* at, char* end, char c, size_t count) {
    return Fill(at, c, count < static_cast<size_t>(end - at) ? count : end - at);
  }

  // The text never overlaps the free part of the area, which it is copied
  // to. Outside constant evaluation the copy is the compiler's own, which a
  // 32-bit x86 target does with one repeated move.
  constexpr void Put(const char* s, size_t n) {
    if (__builtin_is_constant_evaluated()) {
      for (size_t i = 0; i < n; ++i) data_[len_ + i] = s[i];
    } else {
      __builtin_memcpy(data_ + len_, s, n);
    }
    len_ += n;
    data_[len_] = '\0';
  }

  char data_[N];
  size_t len_ = 0;
};

}  // namespace orlix
