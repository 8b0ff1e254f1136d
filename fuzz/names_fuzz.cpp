// The virtual DOS's names: the DOS names it gives a folder's host names,
// and the 8 + 3 pattern rules its search applies to them.
//
// The input is a folder's host names, separated by NUL or '/' (the one byte
// no host name holds), and after the first "//" a search pattern. For the
// names: every result is a valid 8.3 name in upper case, unique in the
// folder; a host name that is already a valid 8.3 name, and the only one of
// the folder in its upper case, keeps it; every other name, an alias, is
// ASCII, so it never holds part of a character; the names do not depend on
// the order the folder is read in; and each name, looked up in either case,
// finds itself and no other. For the pattern: "*.*" and "????????.???"
// match every name; a pattern with a second dot matches nothing; a pattern
// matches as its upper-case form does; a character turned into "?" loses no
// match; characters past a field's width change nothing.
#include <stdint.h>
#include <stdlib.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/host/vdos.h"

namespace {

using namespace orlix::vdos;

constexpr size_t kMaxNames = 64;
constexpr size_t kMaxNameLength = 24;

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A pattern with a second dot has no 8 + 3 form and matches nothing.
bool Matches(std::string_view pattern, std::string_view name) {
  const std::optional<Fcb> fcb = PatternFcb(pattern);
  return fcb && FcbMatches(*fcb, NameFcb(name));
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The host names of the input: no empty name, no "." or "..", each once.
std::vector<std::string> HostNames(std::string_view text) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  size_t start = 0;
  while (start <= text.size() && names.size() < kMaxNames) {
    size_t end = start;
    while (end < text.size() && text[end] != '\0' && text[end] != '/') ++end;
    std::string name(text.substr(start, std::min(end - start, kMaxNameLength)));
    if (!name.empty() && name != "." && name != ".." && seen.insert(name).second)
      names.push_back(std::move(name));
    start = end + 1;
  }
  return names;
}

void CheckNames(const std::vector<std::string>& hosts, const std::vector<std::string>& dos) {
  if (dos.size() != hosts.size()) abort();
  std::map<std::string, int> upperUses;
  for (const std::string& h : hosts) ++upperUses[Upper(h)];
  std::set<std::string> unique;
  for (size_t i = 0; i < hosts.size(); ++i) {
    const std::string& d = dos[i];
    // No folder this small runs out of alias numbers.
    if (!IsShortName(d) || d != Upper(d) || !unique.insert(d).second) abort();
    const bool kept = IsShortName(hosts[i]) && upperUses[Upper(hosts[i])] == 1;
    if (kept && d != Upper(hosts[i])) abort();
    if (!kept && !IsAscii(d)) abort();
  }
  // Read in the reverse order, the folder gives each host name the same name.
  const std::vector<std::string> reversedHosts(hosts.rbegin(), hosts.rend());
  const std::vector<std::string> reversed = ShortNames(reversedHosts);
  for (size_t i = 0; i < hosts.size(); ++i)
    if (reversed[hosts.size() - 1 - i] != dos[i]) abort();
  // A DOS name holds no wildcard, so as a pattern it finds itself alone.
  for (size_t i = 0; i < dos.size(); ++i) {
    const std::string lower = Lower(dos[i]);
    for (size_t j = 0; j < dos.size(); ++j) {
      if (Matches(dos[i], dos[j]) != (i == j)) abort();
      if (Matches(lower, dos[j]) != (i == j)) abort();
    }
  }
}

// pattern with its base cut to 8 characters and its extension to 3, a
// second dot and what follows it kept.
std::string CutToFields(std::string_view pattern) {
  const size_t dot = pattern.find('.');
  if (dot == std::string_view::npos) return std::string(pattern.substr(0, 8));
  const std::string_view ext = pattern.substr(dot + 1);
  const size_t extEnd = std::min(ext.find('.'), ext.size());
  return std::string(pattern.substr(0, std::min<size_t>(dot, 8))) + '.' +
         std::string(ext.substr(0, std::min<size_t>(extEnd, 3))) +
         std::string(ext.substr(extEnd));
}

void CheckPattern(std::string pattern, const std::vector<std::string>& dos) {
  if (pattern == "." || pattern == "..") return;
  const std::string upper = Upper(pattern);
  const std::string cut = CutToFields(pattern);
  const bool secondDot = std::count(pattern.begin(), pattern.end(), '.') > 1;
  for (const std::string& d : dos) {
    if (!Matches("*.*", d) || !Matches("????????.???", d)) abort();
    const bool m = Matches(pattern, d);
    if (secondDot && m) abort();
    if (Matches(upper, d) != m || Matches(cut, d) != m) abort();
    if (!m) continue;
    for (size_t k = 0; k < pattern.size(); ++k) {
      if (pattern[k] == '.' || pattern[k] == '*') continue;
      std::string wider = pattern;
      wider[k] = '?';
      if (!Matches(wider, d)) abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t split = text.find("//");
  const std::vector<std::string> hosts = HostNames(text.substr(0, split));
  const std::vector<std::string> dos = ShortNames(hosts);
  CheckNames(hosts, dos);
  if (split != std::string_view::npos) {
    std::string pattern(text.substr(split + 2, 40));
    pattern.erase(std::find(pattern.begin(), pattern.end(), '\0'), pattern.end());
    CheckPattern(pattern, dos);
  }
  return 0;
}
