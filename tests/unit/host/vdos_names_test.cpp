// The virtual DOS's name rules as tables: which host names are 8.3 names,
// the aliases a folder's names get, the 8 + 3 form of patterns and how names
// match them, and the command tail made from host arguments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/host/names.h"
#include "platform/dos/host/vdos.h"

namespace orlix::vdos {
namespace {

TEST(VdosNames, ShortNameValidity) {
  struct Case {
    std::string_view name;
    bool valid;
  };
  const Case cases[] = {
      {"README.TXT", true},     {"readme.txt", true},  // case is the caller's to fold
      {"A", true},              {"ABCDEFGH.IJK", true},
      {"ABCDEFGHI", false},     {"A.BCDE", false},     // too long a name, an extension
      {"A.", false},            {".A", false},         // empty extension, empty name
      {"A.B.C", false},         {"A B", false},        // second dot, blank
      {"A+B", false},           {"A,B", false},
      {"A;B", false},           {"A=B", false},
      {"A[B]", false},          {"", false},
      {"!#$%&'()", true},       {"-@^_`{}~.!#$", true},
      {"\x80\xE9", true},       {"TAB\tX", false},
      {".", false},             {"..", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsShortName(c.name), c.valid) << c.name;
  // The folder read's own form of the rule: the same answer, and for a valid
  // name its upper-case text and its FCB form.
  for (const Case& c : cases) {
    DosName name;
    Fcb fcb;
    ASSERT_EQ(AsShortName(c.name, name, fcb), c.valid) << c.name;
    if (!c.valid) continue;
    const std::string upper = ShortNames({std::string(c.name)})[0];
    EXPECT_EQ(std::string_view(name), upper) << c.name;
    EXPECT_EQ(fcb, NameFcb(upper)) << c.name;
  }
}

// Each row is one folder: its host names, in readdir's order, and the DOS
// names they get, in the same order.
TEST(VdosNames, AliasesOfAFolder) {
  struct Case {
    std::vector<std::string> host;
    std::vector<std::string> dos;
  };
  const Case cases[] = {
      {{"readme.txt", "Makefile", "a.c"}, {"README.TXT", "MAKEFILE", "A.C"}},
      {{"Long File Name.text"}, {"LONGFI~1.TEX"}},
      {{"two.dots.here"}, {"TWODOT~1.HER"}},  // the last extension; dots dropped from the name
      {{".bashrc", ".x.cfg"}, {"BASHRC~1", "X~1.CFG"}},  // leading dots dropped
      // names that differ only in case: both aliased, numbered in byte order
      {{"Readme.txt", "README.TXT"}, {"README~2.TXT", "README~1.TXT"}},
      {{"+++", "+,;.="}, {"~1", "~2"}},  // no valid characters at all
      {{"a+b.c++"}, {"AB~1.C"}},
      // an alias that a real name already holds is skipped
      {{"longname1.txt", "LONGNA~1.TXT", "longname2.txt"},
       {"LONGNA~2.TXT", "LONGNA~1.TXT", "LONGNA~3.TXT"}},
      // same base, other extension: numbered apart
      {{"document.txt.bak", "documentation.txt"}, {"DOCUME~1.BAK", "DOCUME~1.TXT"}},
      {{"verylongname"}, {"VERYLO~1"}},
      {{"ab cd"}, {"ABCD~1"}},
      {{"Name.Ext", "x y.longext"}, {"NAME.EXT", "XY~1.LON"}},
      // each character outside ASCII is one "_"; a valid 8.3 name keeps its bytes
      {{"AB\u65E5\u672C\u8A9E.txt"}, {"AB___~1.TXT"}},
      {{"caf\u00E9 au lait.doc"}, {"CAF_AU~1.DOC"}},
      {{"na\u00EFve.c"}, {"NA\u00EFVE.C"}},
      {{"\u00E9\u00E9\u00E9\u00E9\u00E9.\u00E9\u00E9\u00E9\u00E9"}, {"_____~1.___"}},
      {{"\U0001F600 smile.txt"}, {"_SMILE~1.TXT"}},
      // bytes that begin no sequence, one "_" each: a stray continuation, a
      // cut sequence, an overlong form, a surrogate, a byte no sequence has
      {{"a\x80" "b c", "d \xE6\x97.txt", "e\xC0\xAF" "f g", "h\xED\xA0\x80ij k", "\xFFlongname"},
       {"A_BC~1", "D__~1.TXT", "E__FG~1", "H___IJ~1", "_LONGN~1"}},
      {{"i\xE0\x80\x80j k", "l\xE6\x97" "Am n"}, {"I___JK~1", "L__AMN~1"}},
      // names whose aliases meet on "_" are numbered apart, in byte order
      {{"x\u00E9y.text", "x\u00E8y.text", "X_Y~1.TEX"}, {"X_Y~3.TEX", "X_Y~2.TEX", "X_Y~1.TEX"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortNames(c.host), c.dos) << c.host.front();
  }
}

// Ten or more names of one base shorten it, so the alias stays 8.3; the
// same names in another order give the same aliases.
TEST(VdosNames, AliasNumbersPastNine) {
  std::vector<std::string> host;
  for (int i = 0; i < 12; ++i) host.push_back("photograph" + std::string(1, static_cast<char>('a' + i)) + ".jpeg");
  const std::vector<std::string> dos = ShortNames(host);
  EXPECT_EQ(dos[0], "PHOTOG~1.JPE");
  EXPECT_EQ(dos[8], "PHOTOG~9.JPE");
  EXPECT_EQ(dos[9], "PHOTO~10.JPE");
  EXPECT_EQ(dos[11], "PHOTO~12.JPE");
  std::vector<std::string> reversed(host.rbegin(), host.rend());
  std::vector<std::string> again = ShortNames(reversed);
  EXPECT_EQ(std::vector<std::string>(again.rbegin(), again.rend()), dos);
}

// The pattern form as text; "none" for a component that names nothing.
std::string FcbText(const std::optional<Fcb>& f) {
  return f ? std::string(f->data(), f->size()) : "none";
}

TEST(VdosNames, PatternForm) {
  struct Case {
    std::string_view pattern;
    std::string_view fcb;
  };
  const Case cases[] = {
      {"*.*", "???????????"},   {"*", "????????   "},
      {"A*B.C", "A???????C  "}, {"*.C", "????????C  "},
      {"readme.txt", "README  TXT"}, {"LONGFILENAME.TEXT", "LONGFILETEX"},
      {"?", "?          "},     {".", ".          "},
      {"..", "..         "},    {"a.*", "A       ???"},
      {"", "           "},
      // DOS cuts each field, but a second dot names nothing
      {"ABCDEFGHIJ.TXTX", "ABCDEFGHTXT"}, {"ABC.", "ABC        "},
      {"*.*.*", "none"},        {"ABC.DEF.Q", "none"},
      {"ABCDEFG.CDE.Q", "none"}, {"ABC..", "none"},
      {"...", "none"},          {".A.B", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(FcbText(PatternFcb(c.pattern)), c.fcb) << c.pattern;
}

TEST(VdosNames, PatternMatching) {
  struct Case {
    std::string_view pattern;
    std::string_view name;
    bool matches;
  };
  const Case cases[] = {
      {"*", "MAKEFILE", true},
      {"*", "README.TXT", false},  // "*" alone: names without an extension only
      {"*.*", "README.TXT", true},
      {"*.*", "MAKEFILE", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*", ".", true},            // the dots stand in the name field
      {"?", "A", true},
      {"?", "AB", false},
      {"?", ".", true},
      {"??", "..", true},
      {"???", "AB", true},         // "?" also matches the padding
      {"A?.C", "A.C", true},
      {"A*B.C", "AXYZ.C", true},   // "A*B.C" acts as "A*.C"
      {"A*B.C", "AB.C", true},
      {"A*B.C", "A.CC", false},
      {"*.C", "X.C", true},
      {"*.C", "X.CPP", false},
      {"*.C", "X", false},
      {"*.", "MAKEFILE", true},
      {"*.", "A.C", false},
      {"readme.txt", "README.TXT", true},  // case does not matter
      {"ReAdMe.*", "README.TXT", true},
      {"????????.???", "ABCDEFGH.IJK", true},
      {"????????.???", "A", true},
      {"????????.???", "..", true},
      {"???????.???", "ABCDEFGH.IJK", false},
      {"x*.t?t", "XRAY.TXT", true},
      {"x*.t?t", "XRAY.TEXT", false},
      {"LONGFILENAME.TXT", "LONGFILE.TXT", true},  // cut to 8.3 first
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FcbMatches(PatternFcb(c.pattern).value(), NameFcb(c.name)), c.matches)
        << c.pattern << " vs " << c.name;
  }
}

TEST(VdosNames, CommandTailOfHostArguments) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view tail;
  };
  const Case cases[] = {
      {{}, ""},
      {{"/r", "C:\\WORK"}, "/r C:\\WORK"},
      {{"a b"}, "\"a b\""},
      {{"tab\there"}, "\"tab\there\""},
      {{""}, "\"\""},
      {{"/F", "say \"hi\""}, "/F \"say \\\"hi\\\"\""},
      {{"x\"y"}, "x\\\"y"},  // quotes escaped also where no blank asks for quoting
      {{"*.C", "?"}, "*.C ?"},
  };
  for (const Case& c : cases) EXPECT_EQ(HostCommandTail(c.args), c.tail) << c.tail;
}

// A quoted argument that ends in a backslash would have its closing quote
// read as a quote of the argument, and run on through the rest of the tail;
// a carriage return would end the tail.
TEST(VdosNames, ArgumentsATailCannotCarry) {
  // An empty argument whose text happens to follow a backslash in memory:
  // the empty argument has no last character to read.
  const std::string_view emptyAfterBackslash = std::string_view("\\").substr(1);
  const struct {
    std::string_view arg;
    bool carried;
  } cases[] = {
      {"C:\\", true},        {"C:\\WORK\\", true}, {"a b", true},      {"", true},
      {"#F \\", false},      {"a\tb\\", false},    {"a b\\\\", false}, {"\\", true},
      {emptyAfterBackslash, true},
      {"a\rb", false},       {"\r", false},        {"a b\r", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TailCanCarry(c.arg), c.carried) << c.arg;
}

}  // namespace
}  // namespace orlix::vdos
