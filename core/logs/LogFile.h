// Plain text logs in the "logs" folder of the data folder, one file per
// feature ("pc.log", "update-led-database.log" ...).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class CLogFile {
 public:
  // Records the start tick and, when a name is given, opens the log.
  explicit CLogFile(const char* name = nullptr, const char* mode = "at", bool banner = false,
                    bool flush = false);
  ~CLogFile();
  CLogFile(const CLogFile&) = delete;
  CLogFile& operator=(const CLogFile&) = delete;

  // Opens the log of that name in the logs folder (created when missing)
  // with the stream mode; with the banner flag writes the start banner with
  // the local date and time. With no name the log stays closed.
  void Open(const char* name, const char* mode = "at", bool banner = false, bool flush = false);
  // Writes the text and a line feed (flushed at once with the flush flag);
  // nothing while closed.
  CLogFile& Write(const char* text);
  // Writes "TimeStamp: <text> = <n> ms", n the milliseconds since the
  // previous stamp (for the first, since the log was opened).
  CLogFile& TimeStamp(const char* text);
  // Writes the start banner as Open writes it with the banner flag.
  void Banner();
  // Hands what was written so far to the file.
  void Flush();

  bool IsOpen() const { return file_ != nullptr; }
  const std::string& GetPath() const { return path_; }
  std::uint32_t GetStartTick() const { return startTick_; }

 private:
  void Close();

  std::FILE* file_ = nullptr;
  bool flush_ = false;
  std::string path_;
  std::uint32_t startTick_ = 0;
  std::uint32_t lastStamp_ = 0;
  std::string mode_;
};

// Appends the text as one line to the named log (opened and closed again,
// so the line is on disk at once).
void AppendToLog(const char* name, const char* text, const char* mode = "at", bool banner = false);
