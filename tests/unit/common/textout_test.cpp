// The byte search that every output line is looked through with, and the
// text stream's LF to CR LF over blocks of a few bytes, where every line
// and every CR LF meets a block's end somewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/bstring.h"
#include "platform/common/textout.h"

namespace orlix {
namespace {

// The target at every place of texts of 0 to 24 bytes, alone and twice,
// among bytes that differ from it in one bit, and targets with the high bit
// set among bytes that have it too: the first one is found, or none.
TEST(Bytes, FindGivesTheFirstOfTheByte) {
  for (const char c : {'\n', '\0', '\x7f', '\x80', '\xff', 'A'}) {
    const char other[] = {static_cast<char>(c ^ 1), static_cast<char>(c ^ 0x80),
                          static_cast<char>(c - 1)};
    for (size_t n = 0; n <= 24; ++n) {
      for (const char fill : other) {
        const std::string plain(n, fill);
        EXPECT_EQ(bytes::Find(plain.data(), n, c), nullptr) << n;
        for (size_t at = 0; at < n; ++at) {
          std::string text = plain;
          text[at] = c;
          if (at + 3 < n) text[at + 3] = c;
          EXPECT_EQ(bytes::Find(text.data(), n, c), text.data() + at)
              << "byte " << int(static_cast<unsigned char>(c)) << " at " << at << " of " << n;
          EXPECT_EQ(bytes::Find(text.data(), at, c), nullptr) << at;
        }
      }
    }
  }
}

std::string gTaken;
int gWrites;
int gTakesBefore;  // the writes that go out before one fails; -1: none fails

bool Take(int handle, const char* bytes, size_t count) {
  EXPECT_EQ(handle, 7);
  if (gTakesBefore >= 0 && gWrites++ == gTakesBefore) return false;
  gTaken.append(bytes, count);
  return true;
}

std::string AsCrLf(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts)
    for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

template <size_t Capacity>
void ExpectCrLf(const std::vector<std::string>& texts) {
  TextOutput<Capacity, Take, 7> stream;
  gTaken.clear();
  gWrites = 0;
  gTakesBefore = -1;
  for (const std::string& text : texts) EXPECT_TRUE(stream.Write(text));
  EXPECT_TRUE(stream.Flush());
  EXPECT_EQ(gTaken, AsCrLf(texts)) << "blocks of " << Capacity;
}

// Lines of one LF at their end, texts of several, of none, of LFs alone,
// empty ones, and lines longer than a block.
TEST(TextOutput, EveryLineFeedGoesOutAsCrLfWhereverTheBlocksEnd) {
  const std::vector<std::string> texts = {
      "a\n", "", "\n", "b", "c\nd\n", "e\n\nf", "\n\n", "ghi\n", "jk\n", "lmnop\n",
      "qrstuvwxyz0123\n", "4\n5", "6789", "\n", "x\n"};
  ExpectCrLf<1>(texts);
  ExpectCrLf<2>(texts);
  ExpectCrLf<3>(texts);
  ExpectCrLf<4>(texts);
  ExpectCrLf<5>(texts);
  ExpectCrLf<16>(texts);
}

// A block that does not go out fails the stream: the blocks before it are
// out, nothing is offered after it, and every call answers false.
TEST(TextOutput, AFailedBlockIsTheLastOffered) {
  TextOutput<4, Take, 7> stream;
  gTaken.clear();
  gWrites = 0;
  gTakesBefore = 2;
  EXPECT_TRUE(stream.Write("abcdefgh"));
  EXPECT_FALSE(stream.Write("ijkl\nmnop"));
  EXPECT_EQ(gWrites, 3);
  EXPECT_EQ(gTaken, "abcdefgh");
  EXPECT_FALSE(stream.Write("q\n"));
  EXPECT_FALSE(stream.Flush());
  EXPECT_EQ(gWrites, 3);
}

}  // namespace
}  // namespace orlix
