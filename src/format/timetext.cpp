#include "format/timetext.h"

#include "platform/common/decimal.h"
#include "platform/common/timefmt.h"

namespace orlix {

namespace {

static_assert(profile::kWorkArea >= 256, "ctime formats into a work area with a limit of 256");

// "ctime" formats with this output limit: at most 255 characters.
constexpr size_t kTimeLimit = 256;

// The seconds of a day that keeps one offset.
constexpr uint32_t kDay = 86400;

struct Clock {
  uint32_t hour;
  uint32_t minute;
  uint32_t second;
};

Clock ClockOf(uint32_t secondsOfDay) {
  const uint32_t minutes = secondsOfDay / 60;
  const uint32_t hour = minutes / 60;
  return Clock{hour, minutes - hour * 60, secondsOfDay - minutes * 60};
}

// "AM" or "PM": only its first letter changes.
constexpr char Half(uint32_t hour) { return hour < 12 ? 'A' : 'P'; }

// The width of the clock's conversion c as the "C" locale writes it (two
// digits; "AM" or "PM"; %X as "%H:%M:%S"); 0 for any other conversion.
size_t ClockWidth(char c) {
  switch (c) {
    case 'S':
    case 'M':
    case 'H':
    case 'I':
    case 'p': return 2;
    case 'X': return 8;
    default: return 0;
  }
}

// The conversions that show the date, its weekday or the zone, and nothing
// of the clock: a new clock on the same day leaves their text as it was.
bool ShowsOnlyTheDay(char c) {
  for (const char date : std::string_view("aAbBdjmUwWxyYZ"))
    if (c == date) return true;
  return false;
}

// Places the field (by its place in ClockPlan::place) at length; false
// where the format shows it already.
bool Place(ClockPlan& plan, size_t field, size_t length) {
  if (plan.place[field] != 0 || length >= UINT8_MAX) return false;
  plan.place[field] = static_cast<uint8_t>(length + 1);
  return true;
}

// Places the fields that the clock's conversion c shows at length.
bool PlaceConversion(ClockPlan& plan, char c, size_t length) {
  switch (c) {
    case 'S': return Place(plan, 0, length);
    case 'M': return Place(plan, 1, length);
    case 'H': return Place(plan, 2, length);
    case 'I': return Place(plan, 3, length);
    case 'p': return Place(plan, 4, length);
    default:  // 'X', "HH:MM:SS"
      return Place(plan, 2, length) && Place(plan, 1, length + 3) && Place(plan, 0, length + 6);
  }
}

// Reads where format shows the clock. Any conversion that is neither the
// date's nor the clock's, and a "%" that ends the format, leave the plan
// unmade: what they show is the platform's to say.
void ReadClockPlan(const char* format, ClockPlan& plan) {
  plan = ClockPlan{};
  bool inClock = false;
  size_t length = 0;  // the clock's part's text so far
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      length += inClock ? 1 : 0;
      continue;
    }
    const char c = *++p;
    const size_t width = ClockWidth(c);
    if (width != 0) {
      if (!inClock) plan.start = static_cast<uint16_t>(p - 1 - format);
      inClock = true;
      if (!PlaceConversion(plan, c, length)) return;
      length += width;
    } else if (c == '%') {
      length += inClock ? 1 : 0;
    } else if (inClock || !ShowsOnlyTheDay(c)) {
      return;
    }
  }
  if (!inClock) return;
  plan.length = static_cast<uint16_t>(length);
  plan.ends = true;
}

// The seconds since dayStart when time falls on the day that began then;
// kDay when it does not.
uint32_t SecondsOfDay(Time time, Time dayStart) {
  const Time seconds = time - dayStart;
  return seconds >= 0 && seconds < kDay ? static_cast<uint32_t>(seconds) : kDay;
}

// The time's text is written after before, which stays in place from one
// time to the next; after follows wherever the time's text ends. A text
// that the limit may have cut, or whose day changes its offset, is made
// whole for every new time.
[[gnu::noinline]] void MakeWholeTimeText(TimeText& memo, WorkArea& out) {
  static_assert(decltype(memo.text)::kCapacity >= kTimeTextBeside + kTimeLimit);
  const Time time = CurrentEntry.Status.st_ctime;
  char* const area = memo.text.buffer();
  const size_t before = memo.before.size();
  if (!memo.set) {
    ReadClockPlan(memo.format.c_str(), memo.clock);
    if (before != 0) __builtin_memcpy(area, memo.before.data(), before);
  }
  size_t made = rt::StrFTime(area + before, kTimeLimit, memo.format.c_str(), rt::LocalTime(time));
  if (made > kTimeLimit - 1) made = kTimeLimit - 1;
  if (!memo.after.empty())
    __builtin_memcpy(area + before + made, memo.after.data(), memo.after.size());
  memo.text.Resync(before + made + memo.after.size());
  const ClockPlan& clock = memo.clock;
  memo.onSteadyDay = false;
  if (clock.ends && made < kTimeLimit - 1 && made >= clock.length &&
      rt::SteadyLocalDay(time, memo.dayStart)) {
    const uint32_t seconds = SecondsOfDay(time, memo.dayStart);
    memo.clockAt = static_cast<uint16_t>(before + made - clock.length);
    memo.hour = seconds / 3600;
    memo.onSteadyDay = seconds < kDay;
  }
  memo.time = time;
  memo.set = true;
  out.AppendCut(memo.text.view());
}

// The text of the interpreter's last "ctime".
constinit TimeText gTimeText{};

}  // namespace

// Kept out of line, so that the repeat, where it is called, stays small. A
// new clock of the last text's day, the usual new time, is written over the
// last one where it stands, with nothing around it to move: the second and
// the minute, and the hour's texts where the hour is another.
[[gnu::noinline]] void MakeTimeText(TimeText& memo, WorkArea& out) {
  const Time time = CurrentEntry.Status.st_ctime;
  const uint32_t seconds =
      memo.set && memo.onSteadyDay ? SecondsOfDay(time, memo.dayStart) : kDay;
  if (seconds == kDay) {
    MakeWholeTimeText(memo, out);
    return;
  }
  const Clock clock = ClockOf(seconds);
  const uint8_t* const place = memo.clock.place;
  char* const part = memo.text.buffer() + memo.clockAt;
  if (place[0] != 0) PutTwoDigits(part + place[0] - 1, clock.second);
  if (place[1] != 0) PutTwoDigits(part + place[1] - 1, clock.minute);
  if (clock.hour != memo.hour) {
    if (place[2] != 0) PutTwoDigits(part + place[2] - 1, clock.hour);
    if (place[3] != 0) {
      PutTwoDigits(part + place[3] - 1, timefmt::Hour12OfDay(static_cast<int>(clock.hour)));
    }
    if (place[4] != 0) part[place[4] - 1] = Half(clock.hour);
    memo.hour = clock.hour;
  }
  memo.time = time;
  out.AppendCut(memo.text.view());
}

void AppendCtime(std::string_view format, WorkArea& out) {
  TimeText& memo = gTimeText;
  if (memo.format.view() != format) {
    memo.format.Assign(format);
    memo.set = false;
  }
  AppendTimeText(memo, out);
}

}  // namespace orlix
