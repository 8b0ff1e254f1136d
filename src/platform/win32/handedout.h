// The Windows runtime's search primitives and the entry a search has just
// handed out. Internal to platform/win32/.
//
// The search record of the core is opaque storage that holds the find
// handle and a WIN32_FIND_DATAA; its owner knows whether a search started,
// and closes the handle of one that did on every way out. The entry that a
// directory stream or a wildcard search has just handed out is remembered
// (its search's own record) until that search hands out the next, ends or
// is closed, so that the status call and a descent can use it.
#pragma once

#include <windows.h>

#include <new>
#include <string_view>

#include "platform/services.h"

namespace orlix::rt {

// The directory length of a record whose directory part did not fit.
inline constexpr unsigned kNoDir = ~0u;

inline WIN32_FIND_DATAA* Data(FindRecord& rec) {
  return std::launder(reinterpret_cast<WIN32_FIND_DATAA*>(rec.data));
}
inline const WIN32_FIND_DATAA* Data(const FindRecord& rec) {
  return std::launder(reinterpret_cast<const WIN32_FIND_DATAA*>(rec.data));
}

// Starts a search on name into rec: true with the first entry in the
// record, false with the error number set when nothing is found. Only a
// search that started holds a handle; its owner ends it with FindEnd. The
// system is given text, another spelling of name where one is given; the
// entries are named by name's directory part all the same.
bool FindFirst(FindRecord& rec, const char* name, const char* text = nullptr);
// The next entry into rec; false at the end and on a failure, and only a
// failure sets the error number.
bool FindNext(FindRecord& rec);
void FindEnd(FindRecord& rec);

// The handed-out entry: HandOut remembers rec's entry, Forget forgets it if
// rec holds it, HandedOutRecord gives it (or null).
void HandOut(const FindRecord& rec);
void Forget(const FindRecord& rec);
const FindRecord* HandedOutRecord();

// The directory part of rec's search text; empty when it did not fit.
std::string_view DirOf(const FindRecord& rec);

// The handed-out entry's find data when path names it, else null.
const WIN32_FIND_DATAA* HandedOutEntry(const char* path);

// The status that a search's find data give for its entry (stat.cpp).
void FillStatus(const WIN32_FIND_DATAA& data, FileStatus& status);

// A search that only wants the first entry, closed on every way out.
class ScopedFind {
 public:
  ScopedFind() = default;
  ScopedFind(const ScopedFind&) = delete;
  ScopedFind& operator=(const ScopedFind&) = delete;
  ~ScopedFind() {
    if (open_) FindEnd(rec_);
  }
  bool First(const char* name) {
    open_ = FindFirst(rec_, name);
    return open_;
  }
  const WIN32_FIND_DATAA& data() const { return *Data(rec_); }

 private:
  FindRecord rec_;
  bool open_ = false;
};

}  // namespace orlix::rt
