// A UTC instant by the host library (timegm), independent of the code under
// test: the expected side of the time tests.
#pragma once

#include <time.h>

namespace orlix::testsupport {

inline time_t Utc(int year, int month, int day, int hour = 0, int min = 0, int sec = 0) {
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = min;
  t.tm_sec = sec;
  return timegm(&t);
}

}  // namespace orlix::testsupport
