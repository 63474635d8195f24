// A plain-text log of what the user did: the session history log (one line
// for every action done, undone or redone, framed by start and stop
// banners) and the print log. Each line is written, then the file is closed
// and opened again, so that it is on the disk before the next one.
#pragma once

#include <cstdio>
#include <string>

class CAction;

class CHistoryLog {
 public:
  // Logs larger than this are archived and a new file is started.
  static constexpr long long kMaxLogSize = 4194304;

  CHistoryLog() = default;
  // A log still open gets its stop banner.
  ~CHistoryLog();
  CHistoryLog(const CHistoryLog&) = delete;
  CHistoryLog& operator=(const CHistoryLog&) = delete;

  // Opens the session history log: continues the newest non-empty log of
  // the "logs" folder, or starts a new numbered one when there is none or it
  // has grown past kMaxLogSize; crashed logs are archived first when crash
  // analysis is on. Answers whether the log is open.
  bool OpenSessionLog();
  // Opens "PRINT.LOG" in the data folder (or the first of "PRINT1.LOG",
  // "PRINT2.LOG" ... that opens); a file past kMaxLogSize is renamed to
  // "PRINT-<n>.LOG" first.
  bool OpenPrintLog();
  // Closes the file, after a stop banner when banner is set.
  void Close(bool banner = true);

  void LogDo(const CAction* action);
  void LogUndo(const CAction* action);
  void LogRedo(const CAction* action);
  void LogDoText(const char* text);
  // Formats the text with the format, hands the result to LogHistoryText,
  // then writes the unformatted text as a done line to this log.
  void LogDoFormatted(const char* text, const char* format);
  // "Printing: <text>" through LogDoFormatted, whether or not a print job
  // runs (LogPrintStep writes only while printing).
  void LogPrinting(const char* text) { LogDoFormatted(text, "Printing: %s"); }

  bool IsOpen() const { return m_file != nullptr; }
  const std::string& GetPath() const { return m_path; }

  // Where the counts of drawing objects and window objects of each line come
  // from; the drawing and window layers install it. Without one both counts
  // are 0.
  using ObjectCountSource = void (*)(int& drawingObjects, int& windowObjects);
  // Only the tests call it; defined in tests/support/probes.
  static void SetObjectCountSource(ObjectCountSource source);

 private:
  bool OpenForAppend(const std::string& path);
  void WriteRaw(const std::string& text);
  void WriteLine(const char* prefix, const char* text);
  std::string CountsText();
  void WriteBanner(const std::string& text);

  std::FILE* m_file = nullptr;
  std::string m_path;
  int m_drawingObjects = 0;
  int m_windowObjects = 0;
};
