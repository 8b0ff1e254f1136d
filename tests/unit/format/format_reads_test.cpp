// What a template reads of an entry's status, as the run's advice to the
// runtime takes it: a table of templates, each shape of text that puts a
// size field or a call where the expansion reaches it, or only seems to.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "format/entry.h"
#include "format/reads.h"

namespace orlix {
namespace {

using rt::StatusPart;

constexpr StatusPart kNone = StatusPart::kNone;
constexpr StatusPart kDir = StatusPart::kDirectory;
constexpr StatusPart kSize = StatusPart::kSize;
constexpr StatusPart kTime = StatusPart::kTime;

std::string Show(StatusPart parts) {
  std::string out;
  if (rt::Holds(parts, kDir)) out += "dir ";
  if (rt::Holds(parts, kSize)) out += "size ";
  if (rt::Holds(parts, kTime)) out += "time ";
  if (rt::Holds(parts, StatusPart::kMode)) out += "mode ";
  return out.empty() ? "names" : out;
}

TEST(StatusReads, OfEachShapeOfTemplate) {
  const struct {
    std::string_view text;
    StatusPart reads;
  } rows[] = {
      {"#F\n", kNone},
      {"#P|#-13F#12f#e#v#d#D#V#r\\n", kNone},
      {"", kNone},
      {"#P #s\\n", kSize},
      {"#-08s", kSize},
      {"#999999999999s", kSize},
      {"#S #q #", kNone},           // no such letters; a "#" at the end
      {"##s \\#s", kNone},          // a doubled "#" and an escaped one are text
      {"#F' #s !ctime( '%H' )", kNone},  // a quote ends the template
      {"!ctime( '%H' )", kTime},
      {"!ctime( '%H' 'x' )", kTime},  // by its name, whatever it is given
      {"!ctime()", kTime},
      {"!ctime( '%H", kTime},         // cut off by the end, it still applies
      {"!ctime ( '%H' )", kNone},     // "ctime " is another name
      {"!CTIME( '%H' )", kNone},
      {"!ctime", kNone},              // no "(": the name runs to the end
      {"!!ctime( 'x' )", kNone},      // a doubled "!" is text
      {"!ifdir( 'd' 'f' )", kDir},
      {"!ifeq( '#s' '0' 'empty' 'full' )", kSize},
      {"!nosuch( '#s' )", kSize},     // its argument is expanded all the same
      {"!ifeq( '#e' '.C' '!ctime( '%y' )' 'x' )", kTime},
      {"!ifdir( '<DIR>' '!ctime( '%y' ) files' )", kDir | kTime},
      {"!ifdir( 'D' 'F')   !ctime( '%H' )\\n", kDir},  // ")" taken as a separator
      {"!ifdir('D''F')#s", kDir | kSize},  // the second argument is ")#s", to the end
      {"!ifeq( 'it\\'s' '#s' 'y' 'n' )", kSize},
      {DefaultTemplate, kDir | kSize | kTime},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Show(StatusReadsOf(row.text)), Show(row.reads)) << row.text;
}

}  // namespace
}  // namespace orlix
