// The SQL layer's time value: seconds since 1970-01-01 00:00 UTC.
#pragma once

#include <cstdint>
#include <string>

class CSqlTime {
 public:
  explicit CSqlTime(std::int64_t seconds);

  std::int64_t AsInteger() const { return seconds_; }
  bool operator==(const CSqlTime& other) const { return seconds_ == other.seconds_; }
  bool operator!=(const CSqlTime& other) const { return seconds_ != other.seconds_; }

  // The local time written with a strftime pattern (C locale names, so "%a"
  // gives "Mon"); empty when the time has no local form or the text would
  // need more than 127 characters.
  std::string Format(const char* pattern) const;
  std::string AsString() const;      // "%d-%m-%Y %H:%M, %a"

 private:
  std::int64_t seconds_;
};
