// The template interpreter on an entry set directly in CurrentEntry: fields,
// escapes, the quote terminator, the function calls and their nesting.
#include <stdlib.h>

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "format/entry.h"
#include "format/expand.h"
#include "format/functions.h"
#include "format/prepared.h"
#include "shared/options.h"
#include "support/entry_fixture.h"

namespace orlix {
namespace {

constexpr size_t kLine = profile::kWorkArea - 1;  // most characters of a line

using testsupport::kDirTime;
using testsupport::kFileTime;
using testsupport::Kind;

// The fixture's entry (README.TXT or SUBDIR), or one of the given name.
void SetEntry(Kind kind, std::string_view name = {}) {
  if (name.empty())
    testsupport::SetFixtureEntry(kind);
  else
    testsupport::SetFixtureEntry(kind, name);
}

struct Expansion {
  std::string line;
  size_t position;
};

// The interpreter's expansion; at depth 0 the prepared template must give
// the same line, into an area of the caller's and into the entry's line
// (which the steps reach by its address), so that every expectation below
// holds for both.
Expansion Expand(std::string_view text, int depth = 0) {
  WorkArea out;
  const size_t position = ExpandTemplate(text, out, depth);
  if (depth == 0) {
    WorkArea prepared;
    PrepareTemplate(text);
    ExpandPrepared(text, prepared);
    EXPECT_EQ(prepared.view(), out.view()) << "prepared: " << text;
    ExpandPrepared(text, EntryLine);
    EXPECT_EQ(EntryLine.view(), out.view()) << "entry line: " << text;
  }
  return {std::string(out.view()), position};
}

class ExpandTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("TZ", "EST5EDT", 1); }
};

struct Row {
  const char* text;
  Kind kind;
  std::string expected;
};

void ExpectRows(const Row* rows, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    SetEntry(rows[i].kind);
    EXPECT_EQ(Expand(rows[i].text).line, rows[i].expected) << "template: " << rows[i].text;
  }
}

TEST_F(ExpandTest, FieldsWidthsAndFill) {
  const Row rows[] = {
      {"#F", Kind::File, "README.TXT"},
      {"#f|#e|#v|#d|#P|#D|#V|#r", Kind::File,
       "README|.TXT|C:|\\WORK|C:\\WORK\\README.TXT|C:\\WORK|C:\\WORK\\|work"},
      {"#-13F|", Kind::File, "README.TXT   |"},
      {"#13F|", Kind::File, "   README.TXT|"},
      {"#-13F|", Kind::Dir, "SUBDIR       |"},
      {"#2F", Kind::File, "README.TXT"},
      {"#s|#10s|#-10s|", Kind::File, "1234|      1234|1234      |"},
      {"#10s", Kind::Dir, "         0"},
      {"#08s", Kind::File, "00001234"},
      {"#012F|#08e", Kind::File, "  README.TXT|    .TXT"},
      {"#-08s|", Kind::File, "1234    |"},
      {"#-013F|", Kind::File, "README.TXT   |"},
      {"#2s", Kind::File, "1234"},
      {"[#5x]", Kind::File, "[]"},
      {"[#-5G]", Kind::File, "[]"},
      {"#S#p#E", Kind::File, ""},
      {"ab#", Kind::File, "ab"},
      {"ab#-", Kind::File, "ab"},
      {"ab#-12", Kind::File, "ab"},
  };
  ExpectRows(rows, std::size(rows));
}

// The formatted field is cut at the end of its area like any other text: a
// width up to the area keeps the value whole; beyond it the fill alone
// reaches the end, and a width of any number of digits stops there.
TEST_F(ExpandTest, WidthsBeyondTheAreaFillToItsEnd) {
  const std::string name = "README.TXT";
  const std::string fits = "#" + std::to_string(kLine) + "F";
  const std::string over = "#" + std::to_string(kLine + 1) + "F";
  const std::string fitsLeft = "#-" + std::to_string(kLine) + "F";
  const std::string afterOne = "x#" + std::to_string(kLine) + "F";
  const Row rows[] = {
      {fits.c_str(), Kind::File, std::string(kLine - name.size(), ' ') + name},
      {fitsLeft.c_str(), Kind::File, name + std::string(kLine - name.size(), ' ')},
      {afterOne.c_str(), Kind::File,
       ("x" + std::string(kLine - name.size(), ' ') + name).substr(0, kLine)},
      {over.c_str(), Kind::File,
       (std::string(kLine + 1 - name.size(), ' ') + name).substr(0, kLine)},
      {"#99999999999999999999F|", Kind::File, std::string(kLine, ' ')},
      {"#-99999999999999999999F|", Kind::File, name + std::string(kLine - name.size(), ' ')},
      {"#099999999999999999999s", Kind::File, std::string(kLine, '0')},
      {"x#-300F", Kind::File, ("x" + name + std::string(kLine, ' ')).substr(0, kLine)},
  };
  ExpectRows(rows, std::size(rows));
}

TEST_F(ExpandTest, SizesAreShownInFull) {
  const struct {
    uint64_t size;
    const char* expected;
  } rows[] = {
      {0, "0"},
      // Digits go two at a time: every length, odd and even, and the pairs
      // that start with a zero.
      {9, "9"},
      {10, "10"},
      {99, "99"},
      {100, "100"},
      {1005, "1005"},
      {10009, "10009"},
      {123456, "123456"},
      {1000000, "1000000"},
      {70000, "70000"},
      {4294967295u, "4294967295"},
      {4294967296u, "4294967296"},
      {5000000000u, "5000000000"},
      {18446744073709551615u, "18446744073709551615"},
  };
  for (const auto& row : rows) {
    SetEntry(Kind::File);
    CurrentEntry.Status.st_size = row.size;
    EXPECT_EQ(Expand("#s").line, row.expected);
  }
}

TEST_F(ExpandTest, EscapesAndDoubledMarkers) {
  const Row rows[] = {
      {"a\\nb\\tc\\rd", Kind::File, "a\nb\tcrd"},
      {"\\!\\#\\'\\\\", Kind::File, "!#'\\"},
      {"ab\\", Kind::File, "ab"},
      {"!!x##y", Kind::File, "!x#y"},
      {"###F", Kind::File, "#README.TXT"},
      {"100%", Kind::File, "100%"},
      {"(a) %s %d", Kind::File, "(a) %s %d"},
      {"", Kind::File, ""},
      {"\xFF\x80#F", Kind::File, "\xFF\x80README.TXT"},
  };
  ExpectRows(rows, std::size(rows));
}

TEST_F(ExpandTest, QuoteEndsTheScanAndGivesThePosition) {
  const struct {
    const char* text;
    const char* line;
    size_t position;
  } rows[] = {
      {"abc' )", "abc", 4},
      {"it's #F", "it", 3},
      {"'", "", 1},
      {"abc", "abc", 3},
      {"ab\\", "ab", 3},
      {"ab#-1", "ab", 5},
      {"a\\'b'c", "a'b", 5},
      {"!ifdir( 'x' 'y' )z' q", "yz", 19},
      {"!ifdir( 'x' 'y' ", "y", 16},
      {"!ctime", "", 6},
  };
  for (const auto& row : rows) {
    SetEntry(Kind::File);
    const Expansion e = Expand(row.text);
    EXPECT_EQ(e.line, row.line) << row.text;
    EXPECT_EQ(e.position, row.position) << row.text;
  }
}

TEST_F(ExpandTest, DefaultTemplate) {
  SetEntry(Kind::File);
  EXPECT_EQ(Expand(DefaultTemplate).line, "README.TXT         1234   25/12/94    03:04:05PM\n");
  SetEntry(Kind::Dir);
  EXPECT_EQ(Expand(DefaultTemplate).line, "SUBDIR            <DIR>   07/03/94    09:30:00AM\n");
  SetEntry(Kind::File, "A-NAME-OF-20-CHARS.X");
  EXPECT_EQ(Expand(DefaultTemplate).line,
            "A-NAME-OF-20-CHARS.X      1234   25/12/94    03:04:05PM\n");
}

TEST_F(ExpandTest, CallSyntax) {
  const Row rows[] = {
      {"!ctime( '%H:%M' )", Kind::File, "15:04"},
      {"[!ctime ( '%H' )]", Kind::File, "[]"},
      {"[!CTIME( '%H' )]", Kind::File, "[]"},
      {"[!ctime()]", Kind::File, "[]"},
      {"[!ctime( '%H' 'x' )]", Kind::File, "[]"},
      {"[!ifeq( 'a' 'a' 'y' )]", Kind::File, "[]"},
      {"[!ifdir( 'D' )]", Kind::Dir, "[]"},
      {"[!ctime( '' )]", Kind::File, "[]"},
      {"[!nosuch( 'a' )]", Kind::File, "[]"},
      {"a!", Kind::File, "a"},
      {"a!ctime", Kind::File, "a"},
      {"a!ctime #F\\n", Kind::File, "a"},
      {"!ifdir( 'D' 'F'", Kind::File, "F"},
      {"!ifdir( 'D' 'F'", Kind::Dir, "D"},
      {"!ctime( '%H", Kind::File, "15"},
      {"!ifdir( 'D", Kind::Dir, ""},
      {"!ifdir('D''F')", Kind::File, ")"},
      {"!ifdir('D''F')", Kind::Dir, "D"},
      {"!ifeq('#e','.TXT','y','n')after", Kind::File, "y"},
      {"!ifeq('#e' '.TXT' 'y' 'n' )after", Kind::File, "yafter"},
      {"#F !ctime( '%H:%M')\n", Kind::File, "README.TXT 15:04"},
      {"!ifdir( 'D' 'F')   !ctime( '%H' )\n", Kind::File, "\n"},
      {"!ifeq( '#e' '.TXT' 'text file' 'other' )", Kind::File, "text file"},
      {"!ifeq( '#e' '.TXT' 'text file' 'other' )", Kind::Dir, "other"},
      {"!ifeq( 'a' 'A' 'same' 'differ' )", Kind::File, "differ"},
      {"!ifdir( '(#F)' 'x' )", Kind::Dir, "(SUBDIR)"},
      {"!ifdir( 'it\\'s a dir' 'file' )", Kind::Dir, "it's a dir"},
      {"!ifdir( '!!' '##' )|!ifdir( '!!' '##' )", Kind::Dir, "!|!"},
  };
  ExpectRows(rows, std::size(rows));
}

TEST_F(ExpandTest, NestedCalls) {
  const Row rows[] = {
      {"!ifdir( '<DIR>' '!ctime( '%y' ) files' )", Kind::Dir, "<DIR>"},
      {"!ifdir( '<DIR>' '!ctime( '%y' ) files' )", Kind::File, "94 files"},
      {"!ifeq( '!ifdir( 'd' 'f' )' 'f' '!ctime( '%Y' )' 'dir' )!", Kind::File, "1994"},
      {"!ifeq( '!ifdir( 'd' 'f' )' 'f' '!ctime( '%Y' )' 'dir' )!", Kind::Dir, "dir"},
  };
  ExpectRows(rows, std::size(rows));
}

TEST_F(ExpandTest, FifthArgumentIsScannedNotStored) {
  const Row rows[] = {
      {"[!ifeq( 'a' 'a' 'y' 'n' 'z' )]", Kind::File, "[]"},
      {"[!ifeq( 'a' 'a' 'y' 'n' '!ctime( 'x' ) q' 'r' )]", Kind::File, "[]"},
      {"[!ifeq( 'a' 'a' 'y' 'n' 'it\\'s' )]#F", Kind::File, "[]README.TXT"},
  };
  ExpectRows(rows, std::size(rows));
}

// A field that brings a "%" into a time format makes it a conversion.
TEST_F(ExpandTest, FieldInTimeFormatActsAsConversion) {
  SetEntry(Kind::File, "%Y.%M");
  EXPECT_EQ(Expand("!ctime( '#f#e' )").line, "1994.04");
  EXPECT_EQ(Expand("!ctime( '%%#F' )").line, "%1994.04");
}

TEST_F(ExpandTest, TimeTextIsCutAt255) {
  std::string format;
  std::string full;
  for (int i = 0; i < 40; ++i) {
    format += "%B";
    full += "December";
  }
  SetEntry(Kind::File);
  EXPECT_EQ(Expand("!ctime( '" + format + "' )").line, full.substr(0, 255));
}

// Calls nested to ifdir( '<inner>' 'f' ) k times around core.
std::string NestedIfdir(int k, std::string text = "[#F]") {
  for (int i = 0; i < k; ++i) text = "!ifdir( '" + text + "' 'f' )";
  return text;
}

TEST_F(ExpandTest, NestingBeyondTheBoundAppendsNothingAndKeepsPositions) {
  SetEntry(Kind::Dir);
  const int bound = profile::kNestingBound;
  EXPECT_EQ(Expand(NestedIfdir(bound) + "|after").line, "[SUBDIR]|after");
  EXPECT_EQ(Expand(NestedIfdir(bound + 1) + "|after").line, "|after");
  EXPECT_EQ(Expand(NestedIfdir(200) + "|after' x").line, "|after");
  EXPECT_EQ(Expand(NestedIfdir(200) + "|after' x").position, NestedIfdir(200).size() + 7);
  // A call at the bound is skipped whole: its arguments hold an escaped
  // quote, a field, doubled markers, a ")" and a call of their own.
  const std::string core = "[#F]!ifdir( 'a\\'b#-5F!!##' '!x( 'q' ) )' )|";
  EXPECT_EQ(Expand(NestedIfdir(bound, core) + "|after").line, "[SUBDIR]||after");
}

// The DOS build's bound as the README states it: calls nest 8 deep; the
// ninth is scanned and appends nothing, and the levels around it keep their
// text.
TEST_F(ExpandTest, DosBuildEvaluatesEightLevelsAndNotNine) {
  SetEntry(Kind::Dir);
  EXPECT_EQ(Expand(NestedIfdir(8) + "|after").line, "[SUBDIR]|after");
  EXPECT_EQ(Expand(NestedIfdir(9) + "|after").line, "|after");
  std::string eight = "X";
  std::string nine = "X";
  for (int i = 0; i < 8; ++i) eight = "!ifdir( '[" + eight + "]' 'f' )";
  for (int i = 0; i < 9; ++i) nine = "!ifdir( '[" + nine + "]' 'f' )";
  EXPECT_EQ(Expand(eight).line, "[[[[[[[[X]]]]]]]]");
  EXPECT_EQ(Expand(nine).line, "[[[[[[[[]]]]]]]]");
}

// The dispatch on the extension that the README shows: four calls, each in
// the last argument of the one around it.
TEST_F(ExpandTest, ExtensionDispatch) {
  const char* dispatch =
      "[!ifeq( '#e' '.C' 'c' '!ifeq( '#e' '.H' 'h' '!ifeq( '#e' '.DAT' 'dat' "
      "'!ifeq( '#e' '.TXT' 'txt' 'other' )' )' )' )]";
  const struct {
    const char* name;
    Kind kind;
    const char* expected;
  } rows[] = {
      {"A.C", Kind::File, "[c]"},          {"B.H", Kind::File, "[h]"},
      {"BIG.DAT", Kind::File, "[dat]"},    {"README.TXT", Kind::File, "[txt]"},
      {"X.DOC", Kind::File, "[other]"},    {"SUBDIR", Kind::Dir, "[other]"},
      {"A.C.DAT", Kind::File, "[dat]"},    {"NOEXT", Kind::File, "[other]"},
  };
  for (const auto& row : rows) {
    SetEntry(row.kind, row.name);
    EXPECT_EQ(Expand(dispatch).line, row.expected) << row.name;
  }
}

// A template nested far deeper than any stack would hold, were every level
// expanded with its own work areas, still ends in a defined line.
TEST_F(ExpandTest, AnyDepthOfNestingEndsInADefinedLine) {
  SetEntry(Kind::Dir);
  constexpr int kDepth = 100000;
  std::string text;
  for (int i = 0; i < kDepth; ++i) text += "!ifdir( '";
  text += "[#F]";
  for (int i = 0; i < kDepth; ++i) text += "' 'f' )";
  EXPECT_EQ(Expand(text + "|after").line, "|after");
}

// The prepared template is made once for a text and kept while the same
// text is expanded, entry after entry; a text with more steps than the list
// holds is interpreted instead, with the same result; a text changed in
// place is prepared again by whoever changes it.
TEST_F(ExpandTest, PreparedTemplateServesEveryEntry) {
  const std::string dispatch = "#-13F!ifdir( '<DIR>' '#5s' )|!ctime( '%H:%M' )\n";
  std::string many;
  for (int i = 0; i < 300; ++i) many += "#e!!";
  // More calls on fixed formats than keep a text of their own, a format
  // with an escape, one with a field, one cut at the end of its area.
  const std::string times = "!ctime( '%H' )|!ctime( '%M\\t' )|!ctime( '%S' )|!ctime( '#F %Y' )|" +
                            std::string("!ctime( '") + std::string(250, '.') + "%Y%m' )";
  const std::string* texts[] = {&dispatch, &many, &times};
  for (const std::string* text : texts) {
    for (Kind kind : {Kind::File, Kind::Dir, Kind::File}) {
      SetEntry(kind);
      WorkArea interpreted;
      WorkArea prepared;
      ExpandTemplate(*text, interpreted, 0);
      ExpandPrepared(*text, prepared);
      EXPECT_EQ(prepared.view(), interpreted.view()) << *text;
    }
  }
  SetEntry(Kind::File);
  char changing[] = "[#F]";
  WorkArea out;
  ExpandPrepared(changing, out);
  EXPECT_EQ(out.view(), "[README.TXT]");
  changing[2] = 'e';
  PrepareTemplate(changing);
  ExpandPrepared(changing, out);
  EXPECT_EQ(out.view(), "[.TXT]");
}

// The prepared template appends the text just before and just after a kept
// time with the time's own text. Each template is expanded entry after
// entry, a time repeated and a time of another length between, and every
// line is compared with the interpreter's.
TEST_F(ExpandTest, TextBesideAKeptTimeIsAppendedInItsPlace) {
  const std::string texts[] = {
      // Before and after, at the top level and in an argument, where a
      // branch lands on the text before or jumps past the call.
      "#-13F!ifdir( '<DIR>' '#5s' )   !ctime( '%B %d' )\n",
      "!ifdir( 'D' 'F' )[!ctime( '%B' )]",
      "!ifdir( '<DIR>' 'x!ctime( '%B' )y' )z",
      "!ifdir( 'd!ctime( '%B' )' 'f' ).",
      "!ifeq( '!ctime( '%B' )!' 'March!' 'same' 'other' )",
      // Two texts after (a run and an escape), a doubled marker, a call
      // that appends nothing between, a field between, two kept times side
      // by side sharing the text between them.
      "<!ctime( '%B' )>\\n",
      "!!!ctime( '%B' )##",
      "<!nothing( 'x' )!ctime( '%B' )!nothing()>",
      "<!ctime( '%B' )#F>",
      "!ctime( '%B' )|!ctime( '%d' )|",
      // Texts at the limit of what folds and beyond it.
      std::string(64, '<') + "!ctime( '%B' )",
      std::string(32, '<') + "!ctime( '%B' )" + std::string(32, '>'),
      std::string(33, '<') + "!ctime( '%B' )" + std::string(32, '>'),
      std::string(65, '<') + "!ctime( '%B' )" + std::string(65, '>'),
      // The line's end falls in the text before, in the time's and after.
      "#-250F[!ctime( '%B' )]",
      "#-240F[!ctime( '%B' )]",
      "#-200F" + std::string(40, '<') + "!ctime( '%B%B%B' )" + std::string(20, '>'),
      "#-245F[!ctime( '%B' )" + std::string(20, '>'),
  };
  for (const std::string& text : texts) {
    PrepareTemplate(text);
    for (Kind kind : {Kind::File, Kind::File, Kind::Dir, Kind::Dir, Kind::File}) {
      SetEntry(kind);
      WorkArea interpreted;
      WorkArea prepared;
      ExpandTemplate(text, interpreted, 0);
      ExpandPrepared(text, prepared);
      EXPECT_EQ(prepared.view(), interpreted.view()) << text;
    }
  }
}

// The prepared template gives the interpreter's line wherever line feeds
// stand: in the template's own text, in a call's text, in a name or in a
// folder text that a field shows.
TEST_F(ExpandTest, PreparedLinesHoldTheirLineFeedsAsInterpreted) {
  const EntryFolder plain{"C:", "\\W", "C:\\W\\", "C:\\W", "w"};
  const EntryFolder broken{"C:", "\\A\nB", "C:\\A\nB\\", "C:\\A\nB", "a"};
  struct Case {
    std::string text;
    const char* name;
    const EntryFolder* folder;
  };
  const Case cases[] = {
      {std::string(DefaultTemplate), "README.TXT", &plain},
      {std::string(DefaultTemplate), "A\nB.TXT", &plain},
      {"#F\n", "README.TXT", &plain},
      {"#F\\n", "README.TXT", &plain},
      {"#F\n", "A\nB.TXT", &plain},
      {"#f.#e\n", "A.T\nT", &plain},
      {"#s\n", "A\nB.TXT", &plain},
      {"#P\n", "README.TXT", &plain},
      {"#P\n", "README.TXT", &broken},
      {"#D #r\n", "README.TXT", &broken},
      {"#v#d\n", "README.TXT", &broken},
      {"a\nb", "README.TXT", &plain},
      {"#F\n#s", "README.TXT", &plain},
      {"!ifdir( 'x' 'y\n' )", "README.TXT", &plain},
      {"!ifdir( 'x\n' 'y' )", "README.TXT", &plain},
      {"!ctime( '%H' )\n", "README.TXT", &plain},
      {"!ctime( '%H\n' )", "README.TXT", &plain},
      {"!ctime( '%Z' )\n", "README.TXT", &plain},
      {"!ifeq( 'a' 'a' 'b' 'c' )\n", "README.TXT", &plain},
      {"", "README.TXT", &plain},
  };
  for (const Case& c : cases) {
    for (Kind kind : {Kind::File, Kind::Dir}) {
      SetEntry(kind, c.name);
      CurrentEntry.Folder = c.folder;
      WorkArea interpreted;
      WorkArea prepared;
      ExpandTemplate(c.text, interpreted, 0);
      PrepareTemplate(c.text);
      ExpandPrepared(c.text, prepared);
      EXPECT_EQ(prepared.view(), interpreted.view()) << c.text << " for " << c.name;
    }
  }
}

// The scan-only reading gives exactly the position of the expansion, for
// every shape of text, at a depth where every call is skipped.
TEST_F(ExpandTest, SkippedScanGivesTheExpansionsPosition) {
  const char* texts[] = {
      "abc' )",
      "abc",
      "ab\\",
      "a\\'b' c",
      "#-12F' x",
      "##'",
      "!!'x",
      "#",
      "!",
      "!ctime",
      "!ifdir( 'x' 'y' )z' q",
      "!ifdir('D''F')' x ' y",
      "!ifeq('#e','.TXT','y','n')after' z",
      "!ifdir( 'D' 'F')   !ctime( '%H' )\n' z",
      "!ifdir( '<DIR>' '!ctime( '%y' ) files' )' rest",
      "!a( 'b\\'' )' c",
      "!a( '!b( '!c( 'd' )' )' )e' f",
      "!a( '1' '2' '3' '4' '5' '6' )' g",
      "!a( 'x",
      "!a( 'x'",
  };
  SetEntry(Kind::File);
  for (const char* text : texts) {
    const size_t expected = Expand(text).position;
    EXPECT_EQ(Expand(text, profile::kNestingBound).position, expected) << text;
    EXPECT_EQ(SkipTemplate(text), expected) << text;
  }
}

TEST(NameSplit, Table) {
  const struct {
    const char* name;
    const char* baseName;
    const char* extension;
  } rows[] = {
      {"README.TXT", "README", ".TXT"},
      {"a.b.c", "a", ".c"},
      {".profile", ".profile", ""},
      {".", ".", ""},
      {"..", ".", "."},
      {"..x", ".", ".x"},
      {"NOEXT", "NOEXT", ""},
      {"x.", "x", "."},
      {"", "", ""},
  };
  for (const auto& row : rows) {
    const NameParts parts = SplitName(row.name);
    EXPECT_EQ(parts.BaseName, row.baseName) << row.name;
    EXPECT_EQ(parts.Extension, row.extension) << row.name;
  }
}

// Parts longer than the build's areas are cut at their end, as the areas
// of kBaseName and kExtension characters (terminator included) hold them.
TEST(NameSplit, LongPartsAreCut) {
  const std::string longBase(profile::kBaseName + 10, 'B');
  const std::string longExt = "." + std::string(profile::kExtension + 10, 'E');
  const std::string threeParts = longBase + longExt + ".X";
  NameParts parts = SplitName(threeParts);
  EXPECT_EQ(parts.BaseName, longBase.substr(0, profile::kBaseName - 1));
  EXPECT_EQ(parts.Extension, ".X");
  const std::string wholeBase(profile::kBaseName - 1, 'B');
  const std::string wholeExt = "." + std::string(profile::kExtension - 2, 'E');
  const std::string whole = wholeBase + wholeExt;
  parts = SplitName(whole);
  EXPECT_EQ(parts.BaseName, wholeBase);
  EXPECT_EQ(parts.Extension, wholeExt);
  const std::string twoParts = longBase + longExt;
  parts = SplitName(twoParts);
  EXPECT_EQ(parts.Extension, longExt.substr(0, profile::kExtension - 1));
}

}  // namespace
}  // namespace orlix
