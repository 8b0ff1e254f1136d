// The template scanner's elements, written out one after the other: what the
// interpreter and the prepared template's reading are handed for each shape
// of text, and where the scan stands at its end.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "format/scanner.h"

namespace orlix {
namespace {

// A field's width as the scan saturates it: "area" once it reaches the area.
std::string Width(size_t width) {
  return width >= profile::kWorkArea ? "area" : std::to_string(width);
}

std::string Show(const TemplateElement& e) {
  switch (e.kind) {
    case Element::kText:
      return "[" + std::string(e.text) + "]";
    case Element::kField:
      return std::string("{") + (e.field.leftAlign ? "-" : "") + Width(e.field.width) +
             e.field.fill + e.field.letter + "}";
    case Element::kCall:
      return "!" + std::string(e.text) + "(";
    case Element::kArgument:
      return "<";
    case Element::kArgumentEnd:
      return ">";
    case Element::kCallEnd:
      return ")";
    case Element::kEnd:
      return "$";
  }
  return "?";
}

enum class Skip { kNothing, kCalls, kArguments };

// The elements up to the end and the position there; the end must be given
// again, at the same position. With kCalls every call is skipped once its
// name is handed out, with kArguments every argument once it opens.
std::string Scan(std::string_view text, Skip skip = Skip::kNothing) {
  TemplateScanner scan(text);
  std::string shown;
  for (;;) {
    const TemplateElement e = scan.Next();
    shown += Show(e);
    if (e.kind == Element::kEnd) break;
    if (skip == Skip::kCalls && e.kind == Element::kCall) scan.SkipCall();
    if (skip == Skip::kArguments && e.kind == Element::kArgument) scan.SkipArgument();
  }
  const size_t end = scan.Position();
  EXPECT_EQ(scan.Next().kind, Element::kEnd) << text;
  EXPECT_EQ(scan.Position(), end) << text;
  return shown + std::to_string(end);
}

TEST(TemplateScanner, Elements) {
  const struct {
    const char* text;
    const char* elements;
  } rows[] = {
      {"", "$0"},
      {"plain (text)", "[plain (text)]$12"},
      {"a\\nb\\tc\\rd\\\\e\\'f", "[a][\n][b][\t][c][r][d][\\][e]['][f]$16"},
      {"!!##x!", "[!][#][x]$6"},
      {"#F#-13F#10s#08s#08F#-08s#5x", "{0 F}{-13 F}{10 s}{80s}{8 F}{-8 s}{5 x}$27"},
      // Widths saturate at the area, before any count of digits could wrap.
      {"#255F#4294967301F#18446744073709551621F", "{255 F}{area F}{area F}$39"},
      // The text ends in an escape, a field, or a call's name.
      {"a\\", "[a]$2"},
      {"a#-12", "[a]$5"},
      {"a!ctime", "[a]$7"},
      {"it's #F", "[it]$3"},
      {"!ifdir( 'D' 'F' )z", "!ifdir(<[D]><[F]>)[z]$18"},
      {"!ctime ( '%H' )", "!ctime (<[%H]>)$15"},
      // The character after a closing quote is consumed whatever it is.
      {"!ifdir('D''F')", "!ifdir(<[D]><[)]$14"},
      {"!ifeq('#e','.TXT','y','n')x' z", "!ifeq(<{0 e}><[.TXT]><[y]><[n]><[ z]$30"},
      // Calls nest, and a quote closes only its own level.
      {"!a( '!b( 'x' )y' )z' q", "!a(<!b(<[x]>)[y]>)[z]$20"},
      {"!a( 'x", "!a(<[x]$6"},
      {"!a( 'x'", "!a(<[x]>$7"},
      {"!a()b", "!a()[b]$5"},
  };
  for (const auto& row : rows) EXPECT_EQ(Scan(row.text), row.elements) << row.text;
}

// A skip reads on to where the scan would stand after the call's ")" or the
// argument's closing quote, handing nothing out: every nested call and
// quote inside is read past.
TEST(TemplateScanner, SkipsReadPastACallOrAnArgument) {
  const struct {
    const char* text;
    Skip skip;
    const char* elements;
  } rows[] = {
      {"a!f( 'b!g( ')' )c' 'd' )e", Skip::kCalls, "[a]!f([e]$25"},
      {"a!f( 'b!g( ')' )c' 'd' )e", Skip::kArguments, "[a]!f(<<)[e]$25"},
      {"!f( '!g( 'x' )' 'y", Skip::kCalls, "!f($18"},
      {"!f( '!g( 'x' )' 'y", Skip::kArguments, "!f(<<$18"},
      {"!f( 'x' )' tail", Skip::kCalls, "!f($10"},
  };
  for (const auto& row : rows) EXPECT_EQ(Scan(row.text, row.skip), row.elements) << row.text;
}

}  // namespace
}  // namespace orlix
