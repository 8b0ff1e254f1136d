// The folder read's own form of the name rules of vdos.h: a DOS name held
// in place, and the test that takes a host name as its DOS name as it
// stands. Only the files of this folder include it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/dos/host/vdos.h"

namespace orlix::vdos {

// A DOS name held in place: at most 12 characters, the rest of the array
// zero, so that comparing the arrays compares the names as strings do.
struct DosName {
  static constexpr size_t kMax = 12;
  char text[kMax + 1] = {};
  uint8_t length = 0;

  void Assign(std::string_view name) {
    length = static_cast<uint8_t>(name.size() < kMax ? name.size() : kMax);
    for (size_t i = 0; i < length; ++i) text[i] = name[i];
  }
  size_t size() const { return length; }
  const char* c_str() const { return text; }
  operator std::string_view() const { return {text, length}; }
  bool operator==(std::string_view other) const { return std::string_view(*this) == other; }
};

// The DOS name and the FCB form of a host name that is a DOS name as it
// stands (IsShortName), upper-cased; false for any other host name, with
// name and fcb then left in no particular state.
bool AsShortName(std::string_view host, DosName& name, Fcb& fcb);

}  // namespace orlix::vdos
