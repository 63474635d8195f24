// The SQL layer's time value: seconds since 1970-01-01 00:00 UTC.
#pragma once

#include <cstdint>
#include <string>

class CSqlTime {
 public:
  CSqlTime();  // the current time
  explicit CSqlTime(std::int64_t seconds);

  // The current time; -1 when the clock cannot be read.
  static CSqlTime Now();

  std::int64_t AsInteger() const { return seconds_; }
  // This time minus the other, in seconds.
  double DiffSeconds(const CSqlTime& other) const;
  bool operator==(const CSqlTime& other) const { return seconds_ == other.seconds_; }
  bool operator!=(const CSqlTime& other) const { return seconds_ != other.seconds_; }

  // Add a count of seconds, minutes, hours or days in place.
  CSqlTime& AddSeconds(std::int64_t count);
  CSqlTime& AddMinutes(std::int64_t count);
  CSqlTime& AddHours(std::int64_t count);
  CSqlTime& AddDays(std::int64_t count);

  // The local time written with a strftime pattern (C locale names, so "%a"
  // gives "Mon"); empty when the time has no local form or the text would
  // need more than 127 characters.
  std::string Format(const char* pattern) const;
  std::string AsString() const;      // "%d-%m-%Y %H:%M, %a"
  std::string AsTimeString() const;  // "%H:%M"
  std::string AsDateString() const;  // "%d-%m-%Y"

 private:
  std::int64_t seconds_;
};
