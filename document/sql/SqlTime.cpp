/*
 * Converts the stored seconds to local time and formats them, answering failures with an empty
 * string.
 */
#include "document/sql/SqlTime.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <mutex>
#include <sstream>

namespace {
// std::localtime hands out one shared buffer; conversions take turns.
std::mutex g_localTimeLock;
}  // namespace

CSqlTime::CSqlTime(std::int64_t seconds) : seconds_(seconds) {}

std::string CSqlTime::Format(const char* pattern) const {
  if (!pattern) return std::string();
  std::tm local{};
  {
    // Held until the copy is made, since another Format call could overwrite the shared buffer.
    std::lock_guard<std::mutex> hold(g_localTimeLock);
    std::time_t t = static_cast<std::time_t>(seconds_);
    const std::tm* converted = std::localtime(&t);
    if (!converted) return std::string();
    local = *converted;
  }
  std::ostringstream out;
  // A new stream takes the global locale, which could change the day names.
  out.imbue(std::locale::classic());
  out << std::put_time(&local, pattern);
  std::string text = out.str();
  if (!out || text.size() > 127) return std::string();
  return text;
}

std::string CSqlTime::AsString() const { return Format("%d-%m-%Y %H:%M, %a"); }
