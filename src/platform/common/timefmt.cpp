// The time formatter: one driver that copies the format's text and applies
// the output limit, and one small routine per conversion that appends its
// text through the same limit.
#include "platform/common/timefmt.h"

#include <limits.h>

#include <string_view>

#include "platform/common/decimal.h"

namespace orlix::timefmt {
namespace {

using std::string_view;

constexpr string_view kDayAbbr[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr string_view kDayFull[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr string_view kMonAbbr[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr string_view kMonFull[12] = {"January", "February", "March",     "April",
                                      "May",     "June",     "July",      "August",
                                      "September", "October", "November", "December"};

// The output area: characters go in until max - 1 of them are there; after
// that the text is full and every further write is dropped.
struct Sink {
  char* out;
  size_t cap;  // characters that may be written (max - 1)
  size_t used;
  bool full;

  void Put(string_view s) {
    const size_t room = cap - used;
    const size_t n = s.size() < room ? s.size() : room;
    __builtin_memcpy(out + used, s.data(), n);
    used += n;
    if (n < s.size()) full = true;
  }
};

string_view Pick(const string_view* table, int count, int index) {
  return (index >= 0 && index < count) ? table[index] : string_view("?");
}

// A decimal number, zero-padded to at least width digits; a negative
// number keeps its sign in front of the padding.
void PutNumber(Sink& sink, long long value, int width) {
  if (width == 2 && value >= 0 && value < 100) {
    // Nearly every field: two digits, with no division of 64 bits.
    sink.Put(string_view(kTwoDigits + 2 * value, 2));
    return;
  }
  char area[kDecimalDigits];
  const string_view digits = UnsignedDecimal(Magnitude(value), area);
  if (value < 0) sink.Put("-");
  for (size_t n = digits.size(); n < static_cast<size_t>(width); ++n) sink.Put("0");
  sink.Put(digits);
}

string_view ZoneName(const char (&name)[4]) {
  size_t n = 0;
  while (n < sizeof name && name[n] != '\0') ++n;
  return string_view(name, n);
}

// The year of the century, 0-99, of tm_year, also for years before 0. In
// 32-bit arithmetic whenever the year itself fits, as it does but for
// tm_year within 1900 of INT_MAX: the remainders are the same, and a 32-bit
// target takes 64-bit ones in a helper routine.
long long YearInCentury(int tmYear) {
  if (tmYear <= INT_MAX - 1900) {
    const int year = tmYear + 1900;
    return ((year % 100) + 100) % 100;
  }
  const long long year = static_cast<long long>(tmYear) + 1900;
  return ((year % 100) + 100) % 100;
}

// Any hour on a 12-hour clock.
int Hour12(int hour) {
  if (hour >= 0 && hour < 24) return Hour12OfDay(hour);
  const int h = hour % 12;
  return h == 0 ? 12 : h;
}

// Weeks of the year as the C library counts them: week 1 begins on the
// first Sunday (%U) or Monday (%W); the days before it are week 0. The sums
// are taken in long long, as the one-based day and month are, so that no
// field near INT_MAX or INT_MIN overflows.
long long WeekSunday(const Tm& t) {
  return (static_cast<long long>(t.tm_yday) + 7 - t.tm_wday) / 7;
}
long long WeekMonday(const Tm& t) {
  return (static_cast<long long>(t.tm_yday) + 7 - (static_cast<long long>(t.tm_wday) + 6) % 7) / 7;
}

void PutTime(Sink& sink, const Tm& t) {
  PutNumber(sink, t.tm_hour, 2);
  sink.Put(":");
  PutNumber(sink, t.tm_min, 2);
  sink.Put(":");
  PutNumber(sink, t.tm_sec, 2);
}

// "%a %b " and the day of the month, zero-padded to width: the front that
// "%c" and both forms of "%x" share.
void PutDayMonthDate(Sink& sink, const Tm& t, int width) {
  sink.Put(Pick(kDayAbbr, 7, t.tm_wday));
  sink.Put(" ");
  sink.Put(Pick(kMonAbbr, 12, t.tm_mon));
  sink.Put(" ");
  PutNumber(sink, t.tm_mday, width);
}

// The year, in 64 bits, so that no tm_year overflows it.
long long Year(const Tm& t) { return static_cast<long long>(t.tm_year) + 1900; }

// A two-digit conversion's value, in 64 bits, so that no field overflows
// it.
long long TwoDigitsValue(char c, const Tm& t) {
  switch (c) {
    case 'd': return t.tm_mday;
    case 'H': return t.tm_hour;
    case 'I': return Hour12(t.tm_hour);
    case 'm': return static_cast<long long>(t.tm_mon) + 1;
    case 'M': return t.tm_min;
    case 'S': return t.tm_sec;
    default: return YearInCentury(t.tm_year);  // 'y'
  }
}

// A two-digit conversion's value where it is 0-99, as it nearly always is,
// in 32-bit arithmetic; -1 for any other conversion and for a value out of
// that range, which TwoDigitsValue takes in 64 bits.
int SmallTwoDigits(char c, const Tm& t) {
  int v;
  switch (c) {
    case 'd': v = t.tm_mday; break;
    case 'H': v = t.tm_hour; break;
    case 'I':
      if (t.tm_hour < 0) return -1;
      v = Hour12(t.tm_hour);
      break;
    case 'm':
      if (t.tm_mon < 0 || t.tm_mon > 98) return -1;
      v = t.tm_mon + 1;
      break;
    case 'M': v = t.tm_min; break;
    case 'S': v = t.tm_sec; break;
    case 'y':
      if (t.tm_year < -1900 || t.tm_year > INT_MAX - 1900) return -1;
      v = (t.tm_year + 1900) % 100;
      break;
    default: return -1;
  }
  return v >= 0 && v < 100 ? v : -1;
}

// Appends one conversion; false when c names none.
bool Convert(Sink& sink, char c, const Tm& t, XForm x, const zone::Zone& zone) {
  switch (c) {
    case 'd':
    case 'H':
    case 'I':
    case 'm':
    case 'M':
    case 'S':
    case 'y': PutNumber(sink, TwoDigitsValue(c, t), 2); break;
    case 'a': sink.Put(Pick(kDayAbbr, 7, t.tm_wday)); break;
    case 'A': sink.Put(Pick(kDayFull, 7, t.tm_wday)); break;
    case 'b': sink.Put(Pick(kMonAbbr, 12, t.tm_mon)); break;
    case 'B': sink.Put(Pick(kMonFull, 12, t.tm_mon)); break;
    case 'c':
      PutDayMonthDate(sink, t, 2);
      sink.Put(" ");
      PutTime(sink, t);
      sink.Put(" ");
      PutNumber(sink, Year(t), 1);
      break;
    case 'j': PutNumber(sink, static_cast<long long>(t.tm_yday) + 1, 3); break;
    case 'p': sink.Put(t.tm_hour < 12 ? "AM" : "PM"); break;
    case 'U': PutNumber(sink, WeekSunday(t), 2); break;
    case 'w': PutNumber(sink, t.tm_wday, 1); break;
    case 'W': PutNumber(sink, WeekMonday(t), 2); break;
    case 'x':
      // Dos "Sun Dec 5, 1994", Win32 "Sun Dec 05".
      if (x == XForm::Dos) {
        PutDayMonthDate(sink, t, 1);
        sink.Put(", ");
        PutNumber(sink, Year(t), 1);
      } else {
        PutDayMonthDate(sink, t, 2);
      }
      break;
    case 'X': PutTime(sink, t); break;
    case 'Y': PutNumber(sink, Year(t), 1); break;
    case 'Z': sink.Put(ZoneName(t.tm_isdst ? zone.daylightName : zone.standardName)); break;
    case '%': sink.Put("%"); break;
    default: return false;
  }
  return true;
}

// Appends the conversion c: nearly always two digits, straight into the
// area.
void PutConversion(Sink& sink, char c, const Tm& t, XForm x, const zone::Zone& zone) {
  const int v = SmallTwoDigits(c, t);
  if (v >= 0 && sink.cap - sink.used >= 2) {
    PutTwoDigits(sink.out + sink.used, static_cast<unsigned>(v));
    sink.used += 2;
    return;
  }
  if (!Convert(sink, c, t, x, zone)) sink.Put("00");
}

}  // namespace

// Copies plain text, and for each '%' the conversion that follows it, until
// the format ends or the area is full; then terminates the text.
size_t Format(char* out, size_t max, const char* format, const Tm& t, XForm x,
              const zone::Zone& zone) {
  if (max == 0) return 0;
  if (format == nullptr) format = "";
  Sink sink{out, max - 1, 0, false};
  for (const char* p = format; *p != '\0' && !sink.full; ++p) {
    if (*p != '%') {
      // The plain text up to the next conversion, in one piece.
      const char* run = p;
      while (p[1] != '\0' && p[1] != '%') ++p;
      sink.Put(string_view(run, static_cast<size_t>(p - run) + 1));
      continue;
    }
    if (p[1] == '\0') {
      sink.Put("%");
      break;
    }
    ++p;
    PutConversion(sink, *p, t, x, zone);
  }
  out[sink.used] = '\0';
  return sink.used;
}

}  // namespace orlix::timefmt
