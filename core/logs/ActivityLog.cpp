#include "core/logs/ActivityLog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/files/DataFiles.h"
#include "core/files/FileSize.h"
#include "core/ProgramVersion.h"
#include "platform/system/ProcessMemory.h"

namespace {

constexpr std::size_t kPendingOffset = 16;
constexpr std::size_t kAppendedOffset = 20;
constexpr std::size_t kSlotsOffset = 24;

void PutLE32(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

std::uint32_t GetLE32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// "Mon-DD hh:mm" in UTC, with English month names whatever the locale.
std::string UtcStamp() {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::snprintf(text, sizeof text, "%s-%02d %02d:%02d", kMonths[utc.tm_mon % 12], utc.tm_mday,
                utc.tm_hour, utc.tm_min);
  return text;
}

std::string UserName() {
  // Windows names the user in USERNAME; Linux sessions in USER.
  for (const char* name : {"USERNAME", "USER"}) {
    if (const char* value = std::getenv(name); value && *value) return value;
  }
  return {};
}

}  // namespace

CActivityLog::CActivityLog(std::string path) : m_path(std::move(path)) {}

CActivityLog::~CActivityLog() {
  StopFlusher();
  if (m_opened) {
    Close(true);
    return;
  }
  std::lock_guard<std::mutex> entry(m_entryLock);
  std::lock_guard<std::mutex> append(m_appendLock);
  m_header.Close();
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

CActivityLog& CActivityLog::Global() {
  static CActivityLog log;
  return log;
}

std::string CActivityLog::EntryText(int kind, const char* source, const char* detail) {
  std::string text;
  if (source && *source) {
    if (kind == 24) text = "~";
    text += source;
    text += "()";
    if (detail && *detail) {
      text += ": ";
      text += detail;
    }
  } else if (detail) {
    text = detail;
  }
  if (text.size() > kTextSize - 1) text.resize(kTextSize - 1);
  return text;
}

bool CActivityLog::Open() {
  bool start = false;
  {
    std::lock_guard<std::mutex> entry(m_entryLock);
    std::lock_guard<std::mutex> append(m_appendLock);
    // A header mapped by an entry written before the log was opened still
    // needs the file for appending.
    if (!m_header.IsOpen() || !m_file) {
      m_userName = UserName();
      m_version = GetVersionText();
      m_bufferSize = 1;
      OpenFileLocked();
      AppendPendingLocked();
      start = true;
    }
  }
  if (start) StartFlusher();
  std::lock_guard<std::mutex> append(m_appendLock);
  return m_header.IsOpen();
}

void CActivityLog::OpenFileLocked() {
  if (m_path.empty()) m_path = GetDataFilePath("llb2.dat");
  if (m_file) return;
  if (SizeOfFile(m_path) > m_rotationSize) {
    // Keep the old file as the backup; when the rename fails it stays in use.
    std::error_code ec;
    std::string backup = m_path + ".bak";
    std::filesystem::remove(backup, ec);
    std::filesystem::rename(m_path, backup, ec);
  }
  if ((m_file = std::fopen(m_path.c_str(), "r+b"))) {
    MapHeaderLocked();
    return;
  }
  if ((m_file = std::fopen(m_path.c_str(), "w+b"))) MapHeaderLocked();
}

bool CActivityLog::MapHeaderLocked() {
  if (m_path.empty()) m_path = GetDataFilePath("llb2.dat");
  // A file shorter than the header (new, or cut short) has no header yet.
  bool fresh = SizeOfFile(m_path) < static_cast<long long>(kHeaderSize);
  if (!m_header.Open(m_path, kHeaderSize)) return false;
  if (fresh) WriteFreshHeaderLocked();
  return true;
}

void CActivityLog::WriteFreshHeaderLocked() {
  unsigned char* h = m_header.Data();
  std::memset(h, 0, kHeaderSize);
  PutLE32(h, kVersion);
  m_header.Flush();
}

int CActivityLog::PendingCountLocked() {
  // The count comes from the file: keep it within the slots that exist.
  auto pending = static_cast<std::int32_t>(GetLE32(m_header.Data() + kPendingOffset));
  return std::clamp<std::int32_t>(pending, 0, kSlotCount);
}

int CActivityLog::AppendPendingLocked() {
  if (!m_header.IsOpen() || !m_file) return 0;
  unsigned char* h = m_header.Data();
  int pending = PendingCountLocked();
  if (pending == 0) {
    PutLE32(h + kPendingOffset, 0);
    return 0;
  }
  std::fseek(m_file, 0, SEEK_END);
  std::size_t written = std::fwrite(h + kSlotsOffset, kEntrySize, pending, m_file);
  std::fflush(m_file);
  int left = pending - static_cast<int>(written);
  // Entries that did not reach the body move to the front of the slots.
  if (left > 0)
    std::memmove(h + kSlotsOffset, h + kSlotsOffset + written * kEntrySize, left * kEntrySize);
  PutLE32(h + kPendingOffset, static_cast<std::uint32_t>(left));
  PutLE32(h + kAppendedOffset, GetLE32(h + kAppendedOffset) + static_cast<std::uint32_t>(written));
  m_header.Flush();
  return static_cast<int>(written);
}

void CActivityLog::WriteEntryLocked(const std::string& text, int line) {
  int pending = PendingCountLocked();
  if (pending >= m_bufferSize) {
    AppendPendingLocked();
    pending = PendingCountLocked();
  }
  if (pending >= m_bufferSize) return;
  unsigned char* slot = m_header.Data() + kSlotsOffset + pending * kEntrySize;
  float mib = static_cast<float>(AvailableVirtualMemoryBytes() / 1024.0 / 1024.0);
  std::uint32_t bits;
  std::memcpy(&bits, &mib, sizeof bits);
  std::memset(slot, 0, kEntrySize);
  PutLE32(slot, bits);
  slot[4] = static_cast<unsigned char>(line);
  slot[5] = static_cast<unsigned char>(line >> 8);
  PutLE32(slot + 6, m_reserved);
  std::memcpy(slot + 10, text.data(), std::min(text.size(), kTextSize - 1));
  PutLE32(m_header.Data() + kPendingOffset, static_cast<std::uint32_t>(pending + 1));
  m_header.Flush();
}

void CActivityLog::AddEntry(int kind, const char* source, int line, const char* detail) {
  if (!m_enabled) return;
  std::lock_guard<std::mutex> entry(m_entryLock);
  if (m_observer) m_observer(kind, source, line, detail);
  // The slots are shared with the flusher, so they change only under the
  // append lock as well.
  std::lock_guard<std::mutex> append(m_appendLock);
  if (!m_header.IsOpen() && !MapHeaderLocked()) return;
  if (!m_opened) {
    std::string open = "OPEN: " + m_userName + " " + UtcStamp() + " " + m_version;
    WriteEntryLocked(EntryText(1, nullptr, open.c_str()), 0);
    m_opened = true;
  }
  WriteEntryLocked(EntryText(kind, source, detail), line);
}

void CActivityLog::AddText(const char* text) { AddEntry(0, "", 0, text); }

void CActivityLog::LogCommand(const char* name) {
  if (!m_enabled) return;
  std::string text = std::string("C> ") + (name ? name : "");
  AddEntry(19, "", 0, text.c_str());
}

void CActivityLog::SetBufferSize(int n) {
  std::lock_guard<std::mutex> entry(m_entryLock);
  std::lock_guard<std::mutex> append(m_appendLock);
  AppendPendingLocked();
  m_bufferSize = std::clamp(n, 1, kSlotCount);
}

int CActivityLog::Flush() {
  std::lock_guard<std::mutex> append(m_appendLock);
  return AppendPendingLocked();
}

void CActivityLog::Close(bool closeMapping) {
  bool open;
  {
    std::lock_guard<std::mutex> append(m_appendLock);
    open = m_file != nullptr;
  }
  if (open) {
    AddEntry(201, nullptr, 0, "CLOSE");
    std::lock_guard<std::mutex> entry(m_entryLock);
    std::lock_guard<std::mutex> append(m_appendLock);
    AppendPendingLocked();
    if (closeMapping) m_header.Close();
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
  }
  m_enabled = false;
}

void CActivityLog::StartFlusher() {
  std::lock_guard<std::mutex> guard(m_flusherLock);
  if (m_flusher.joinable()) return;
  m_stopFlusher = false;
  m_flusher = std::thread([this] {
    // Open has just appended what was pending, so the first round waits.
    std::unique_lock<std::mutex> lock(m_flusherLock);
    while (!m_flusherWake.wait_for(lock, m_flushInterval, [this] { return m_stopFlusher; })) {
      lock.unlock();
      Flush();
      lock.lock();
    }
  });
}

void CActivityLog::StopFlusher() {
  {
    std::lock_guard<std::mutex> guard(m_flusherLock);
    m_stopFlusher = true;
  }
  m_flusherWake.notify_all();
  if (m_flusher.joinable()) m_flusher.join();
}
