// DOS names for host names, and the 8 + 3 pattern rules of DOS's search.
//
// A DOS name is upper case: 1-8 characters, optionally a dot and 1-3 more,
// all from DOS's character set. A host name that is such a name once
// upper-cased keeps it, unless another host name of the same folder
// upper-cases to the same text; every other host name gets an alias
// BASENA~N.EXT, plain ASCII, each character outside ASCII shown as "_".
// Aliases are numbered in ascending byte order of the host names, so the
// same folder always gives the same aliases: "README.TXT" and "Readme.txt"
// become README~1.TXT and README~2.TXT, in that order.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/common/pathsplit.h"
#include "platform/dos/host/names.h"
#include "platform/dos/host/vdos.h"

namespace orlix::vdos {
namespace {

constexpr size_t kBaseField = 8;
constexpr size_t kExtField = 3;
// Characters of the name an alias keeps in front of its "~N".
constexpr size_t kAliasBase = 6;

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

// Letters, digits, the punctuation DOS allows in names, and every byte of
// 128 and above. Blanks, dots and characters such as + , ; = [ ] are not.
constexpr std::array<bool, 256> kDosChars = [] {
  std::array<bool, 256> table{};
  for (int c = 128; c < 256; ++c) table[c] = true;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = table[c - 'A' + 'a'] = true;
  for (int c = '0'; c <= '9'; ++c) table[c] = true;
  for (const char c : std::string_view("!#$%&'()-@^_`{}~")) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

bool IsDosChar(char c) { return kDosChars[static_cast<unsigned char>(c)]; }

// The length of the well-formed UTF-8 sequence that begins at text[i], or 0
// where none begins there (a stray continuation byte, a lead byte that no
// sequence may have, or one whose sequence is cut short).
size_t Utf8Length(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned lead = byte(i);
  size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

// What an alias keeps of text, at most limit characters: the valid ASCII
// characters upper-cased, the others dropped, and each character outside
// ASCII (a whole UTF-8 sequence, or a byte that begins none) as one "_", so
// that an alias is plain ASCII and never holds part of a character.
std::string AliasPart(std::string_view text, size_t limit) {
  std::string out;
  for (size_t i = 0; i < text.size() && out.size() < limit;) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) < 0x80) {
      if (IsDosChar(c)) out.push_back(UpperAscii(c));
      ++i;
    } else {
      out.push_back('_');
      const size_t length = Utf8Length(text, i);
      i += length == 0 ? 1 : length;
    }
  }
  return out;
}

// The base and extension an alias is made from: leading dots dropped, the
// name before the last dot and the extension after it, each as AliasPart
// keeps it.
void AliasParts(std::string_view host, std::string& base, std::string& ext) {
  while (!host.empty() && host.front() == '.') host.remove_prefix(1);
  const size_t dot = host.rfind('.');
  if (dot == std::string_view::npos) {
    base = AliasPart(host, kAliasBase);
    ext.clear();
  } else {
    base = AliasPart(host.substr(0, dot), kAliasBase);
    ext = AliasPart(host.substr(dot + 1), kExtField);
  }
}

// BASE~N.EXT, the base shortened so that the name stays within 8
// characters; "" when the number alone no longer fits.
std::string ComposeAlias(const std::string& base, unsigned number, const std::string& ext) {
  const std::string digits = std::to_string(number);
  if (digits.size() + 1 > kBaseField) return {};
  std::string name = base.substr(0, std::min(base.size(), kBaseField - 1 - digits.size()));
  name += '~';
  name += digits;
  if (!ext.empty()) name += '.' + ext;
  return name;
}

// Lays one field of a pattern into the FCB form: characters up to a dot or
// the end, "*" filling the rest of the field with "?", characters beyond the
// field's width dropped. Returns where the field's text ended.
size_t PatternField(std::string_view text, size_t pos, char* field, size_t width) {
  size_t filled = 0;
  for (; pos < text.size() && text[pos] != '.'; ++pos) {
    if (text[pos] == '*') {
      while (filled < width) field[filled++] = '?';
    } else if (filled < width) {
      field[filled++] = UpperAscii(text[pos]);
    }
  }
  return pos;
}

}  // namespace

bool IsShortName(std::string_view name) {
  size_t i = 0;
  for (; i < name.size() && name[i] != '.'; ++i) {
    if (!IsDosChar(name[i])) return false;
  }
  if (i == 0 || i > kBaseField) return false;
  if (i == name.size()) return true;
  const size_t ext = name.size() - i - 1;
  if (ext == 0 || ext > kExtField) return false;
  for (++i; i < name.size(); ++i) {
    if (!IsDosChar(name[i])) return false;
  }
  return true;
}

// First the names shown as they stand (upper-cased), then the aliases in
// ascending byte order of their host names. Each alias takes the lowest
// number of its base and extension that no real name and no earlier alias
// holds; a name whose alias cannot be made gets "".
std::vector<std::string> ShortNames(const std::vector<std::string>& hostNames) {
  const size_t n = hostNames.size();
  std::vector<std::string> upper(n);
  std::map<std::string, int> uses;
  for (size_t i = 0; i < n; ++i) ++uses[upper[i] = Upper(hostNames[i])];

  std::vector<std::string> result(n);
  std::set<std::string> taken;
  std::vector<size_t> needAlias;
  for (size_t i = 0; i < n; ++i) {
    if (IsShortName(hostNames[i]) && uses[upper[i]] == 1) {
      result[i] = upper[i];
      taken.insert(upper[i]);
    } else {
      needAlias.push_back(i);
    }
  }
  std::sort(needAlias.begin(), needAlias.end(),
            [&](size_t a, size_t b) { return hostNames[a] < hostNames[b]; });

  std::map<std::string, unsigned> nextNumber;
  for (size_t i : needAlias) {
    std::string base, ext;
    AliasParts(hostNames[i], base, ext);
    unsigned& number = nextNumber.try_emplace(base + '.' + ext, 1u).first->second;
    std::string alias;
    for (;; ++number) {
      alias = ComposeAlias(base, number, ext);
      if (alias.empty() || taken.count(alias) == 0) break;
    }
    if (alias.empty()) continue;
    ++number;
    taken.insert(alias);
    result[i] = std::move(alias);
  }
  return result;
}

bool AsShortName(std::string_view host, DosName& name, Fcb& fcb) {
  const size_t n = host.size();
  if (n == 0 || n > DosName::kMax) return false;
  fcb.fill(' ');
  size_t i = 0;
  for (; i < n && host[i] != '.'; ++i) {
    if (i == kBaseField || !IsDosChar(host[i])) return false;
    name.text[i] = fcb[i] = UpperAscii(host[i]);
  }
  if (i == 0) return false;
  if (i < n) {
    const size_t ext = n - i - 1;
    if (ext == 0 || ext > kExtField) return false;
    name.text[i] = '.';
    for (size_t k = 0; k < ext; ++k) {
      const char c = host[i + 1 + k];
      if (!IsDosChar(c)) return false;  // a second dot too
      name.text[i + 1 + k] = fcb[kBaseField + k] = UpperAscii(c);
    }
  }
  name.length = static_cast<uint8_t>(n);
  return true;
}

// DOS cuts a base over 8 characters and an extension over 3, but a second
// dot it does not cut away: the component names nothing.
std::optional<Fcb> PatternFcb(std::string_view component) {
  Fcb fcb;
  fcb.fill(' ');
  const size_t n = component.size();
  if (pathsplit::IsDotName(component)) {
    std::copy(component.begin(), component.end(), fcb.begin());
    return fcb;
  }
  size_t pos = PatternField(component, 0, fcb.data(), kBaseField);
  if (pos < n) pos = PatternField(component, pos + 1, fcb.data() + kBaseField, kExtField);
  if (pos < n) return std::nullopt;
  return fcb;
}

// A DOS name has one dot at most, so it always has its form.
Fcb NameFcb(std::string_view dosName) {
  Fcb blank;
  blank.fill(' ');
  return PatternFcb(dosName).value_or(blank);
}

// Every place is looked at, with no branch on any of them: a search tries
// every entry of its folder, and whether a name matches is no better
// foretold at one place than at the next.
bool FcbMatches(const Fcb& pattern, const Fcb& name) {
  bool matches = true;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const bool any = pattern[i] == '?';
    const bool same = pattern[i] == UpperAscii(name[i]);
    matches &= any || same;
  }
  return matches;
}

}  // namespace orlix::vdos
