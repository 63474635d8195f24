// The binary activity log "llb2.dat": short fixed-size entries that tell
// what the program was doing (commands, traced operations, undo steps,
// exceptions). It is built to survive a crash: the newest entries sit in
// the file's header, which is mapped into memory and flushed to the disk
// after every entry, and are appended to the body of the file when the
// header's slots are full and by a background thread every five seconds.
//
// File layout, little-endian: a 624-byte header (version 2, three reserved
// words, the pending count, the appended count, ten 60-byte entry slots),
// then the body, entry n at 624 + 60 n. An entry: the process's available
// virtual memory in MiB (float), the source line (16 bits), a reserved
// 32-bit word, and a text of at most 49 characters with its terminator.
//
// Locks: the entry lock is always taken before the append lock; callers that
// hold the undo-history lock take the entry lock after it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/files/MappedFile.h"

class CActivityLog {
 public:
  static constexpr std::size_t kHeaderSize = 624;
  static constexpr std::size_t kEntrySize = 60;
  static constexpr int kSlotCount = 10;
  static constexpr std::size_t kTextSize = 50;
  static constexpr std::uint32_t kVersion = 2;
  // A file larger than this is kept as "llb2.dat.bak" and a new one begun.
  static constexpr long long kRotationSize = 1073741824;

  // An empty path means "llb2.dat" in the data folder.
  explicit CActivityLog(std::string path = {});
  ~CActivityLog();
  CActivityLog(const CActivityLog&) = delete;
  CActivityLog& operator=(const CActivityLog&) = delete;

  // The program's one activity log.
  static CActivityLog& Global();

  // Entries are written only while the log is enabled.
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  bool IsEnabled() const { return m_enabled; }

  // Opens the file and maps its header (once), appends the entries a crash
  // left in the header and starts the background flusher. Answers whether
  // the header is mapped.
  bool Open();
  // Writes one entry; source and detail may be null or empty.
  void AddEntry(int kind, const char* source, int line, const char* detail);
  // Hears every entry of an enabled log as it was given, before its text
  // is cut for the file (diagnostics and tests); empty: none.
  using EntryObserver =
      std::function<void(int kind, const char* source, int line, const char* detail)>;
  // Only the tests call it; defined in tests/support/probes.
  void SetEntryObserver(EntryObserver observer);
  void AddText(const char* text);
  // "C> <name>" for a command the editors handled.
  void LogCommand(const char* name);
  // Appends the pending entries, then uses n slots (1 to 10) before the
  // pending entries are appended.
  void SetBufferSize(int n);
  // Appends the pending entries to the body; answers how many.
  int Flush();
  // Writes "CLOSE", appends the pending entries, closes the file (and the
  // mapping when asked), and disables the log.
  void Close(bool closeMapping);

  // The text an entry stores: "~" for kind 24, the source and "()" and
  // ": <detail>" when a source is given, else the detail; cut to 49.
  static std::string EntryText(int kind, const char* source, const char* detail);

  const std::string& GetPath() const { return m_path; }
  int GetBufferSize() const { return m_bufferSize; }
  // The log's file is open.
  bool IsOpen() const { return m_file != nullptr; }
  // Smaller limits and intervals for tests.
  void SetRotationSize(long long bytes) { m_rotationSize = bytes; }
  void SetFlushInterval(std::chrono::milliseconds interval) { m_flushInterval = interval; }

 private:
  void OpenFileLocked();
  bool MapHeaderLocked();
  void WriteFreshHeaderLocked();
  void WriteEntryLocked(const std::string& text, int line);
  int PendingCountLocked();
  int AppendPendingLocked();
  void StartFlusher();
  void StopFlusher();

  std::FILE* m_file = nullptr;
  std::string m_path;
  MappedFile m_header;
  int m_bufferSize = kSlotCount;
  std::string m_userName;
  std::uint32_t m_reserved = 0;
  std::string m_version;
  bool m_opened = false;
  std::atomic<bool> m_enabled{false};
  long long m_rotationSize = kRotationSize;

  std::mutex m_entryLock;
  EntryObserver m_observer;
  std::mutex m_appendLock;

  std::chrono::milliseconds m_flushInterval{5000};
  std::thread m_flusher;
  std::mutex m_flusherLock;
  std::condition_variable m_flusherWake;
  bool m_stopFlusher = false;
};
