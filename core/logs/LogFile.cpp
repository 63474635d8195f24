/*
 * Writes text logs into the data folder's logs folder through one stdio stream, which each
 * CLogFile owns until a reopening or the destructor closes it. Open settles the path and mode,
 * closes the former stream, opens the new one and restarts both ticks; when the stream can't be
 * opened the object stays closed and writes do nothing. AppendToLog runs that whole cycle for a
 * single line.
 */
#include "core/logs/LogFile.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"
#include "platform/system/PlatformTime.h"

namespace {

std::uint32_t TickCount() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

CLogFile::CLogFile(const char* name, const char* mode, bool banner, bool flush) {
  startTick_ = lastStamp_ = TickCount();
  if (name) Open(name, mode, banner, flush);
}

CLogFile::~CLogFile() { Close(); }

void CLogFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void CLogFile::Open(const char* name, const char* mode, bool banner, bool flush) {
  flush_ = flush;
  std::string logs = GetDataFilePath("logs");
  std::error_code ec;
  if (!std::filesystem::exists(logs, ec)) std::filesystem::create_directories(logs, ec);
  path_ = JoinPath(logs.c_str(), name ? name : "");
  mode_ = mode ? mode : "at";
  Close();
  if (name) {
    file_ = std::fopen(path_.c_str(), mode_.c_str());
    if (banner) Banner();
  }
  // Restarted after the open and the banner, so the first stamp doesn't count the time they took.
  startTick_ = lastStamp_ = TickCount();
}

void CLogFile::Banner() {
  if (!file_) return;
  std::tm now{};
  char when[128] = "";
  if (PlatformLocalTime(std::time(nullptr), &now)) std::strftime(when, sizeof(when), "%c", &now);
  std::fprintf(file_, "-------\nStarting at %s\n-------\n", when);
}

void CLogFile::Flush() {
  if (file_) std::fflush(file_);
}

CLogFile& CLogFile::Write(const char* text) {
  if (!file_) return *this;
  std::fputs(text ? text : "", file_);
  std::fputc('\n', file_);
  if (flush_) std::fflush(file_);
  return *this;
}

CLogFile& CLogFile::TimeStamp(const char* text) {
  const std::uint32_t now = TickCount();
  // Unsigned subtraction survives a wrap of the 32-bit tick: from 4294967290 to 10 it gives 16 ms.
  const std::string line = std::string("TimeStamp: ") + (text ? text : "") + " = " +
                           std::to_string(static_cast<std::int32_t>(now - lastStamp_)) + " ms";
  lastStamp_ = now;
  return Write(line.c_str());
}

void AppendToLog(const char* name, const char* text, const char* mode, bool banner) {
  CLogFile log(name, mode, banner, false);
  log.Write(text);
}
