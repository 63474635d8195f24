// Functions of the core code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include <openssl/crypto.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/FormatText.h"
#include "core/LibSettings.h"
#include "core/MathErrors.h"
#include "core/ProductQueries.h"
#include "core/ProgramVersion.h"
#include "core/ProgramVersionInternals.h"
#include "core/crypt/Blowfish.h"
#include "core/crypt/FileCrypt.h"
#include "core/crypt/FileCryptInternals.h"
#include "core/crypt/Rc4.h"
#include "core/crypt/UserKey.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/files/FileSize.h"
#include "core/files/PathHelpers.h"
#include "core/help/CDHelpContext.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/FunctionTimings.h"
#include "core/logs/LogFile.h"
#include "core/logs/LogTab.h"
#include "core/logs/LogTabInternals.h"
#include "core/logs/SessionLogFiles.h"
#include "core/logs/TimedTrace.h"
#include "core/logs/Trace.h"
#include "core/logs/TraceInternals.h"
#include "core/startup/LibInit.h"
#include "core/startup/LibInitInternals.h"
#include "core/startup/LibWindowClasses.h"
#include "core/startup/SharedFonts.h"
#include "core/startup/SharedFontsInternals.h"
#include "core/startup/SplashWatchdog.h"
#include "core/startup/SplashWatchdogInternals.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/ActionInternals.h"
#include "core/undo/CrashArchive.h"
#include "core/undo/HistoryLog.h"
#include "core/undo/HistoryLogInternals.h"
#include "core/undo/HistoryLogging.h"
#include "core/undo/UndoHooks.h"
#include "core/update/UpdateSettings.h"
#include "core/update/UpdateSettingsInternals.h"
#include "platform/files/ByteOrder.h"
#include "platform/files/ProgramFile.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiFontConstants.h"
#include "platform/net/TcpClient.h"
#include "platform/system/ClipboardFormats.h"
#include "platform/system/SignalHandlers.h"
#include "platform/system/ThreadId.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Timers.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

// The observer is replaced under m_entryLock, so code holding that lock never meets one half
// replaced.
void CActivityLog::SetEntryObserver(EntryObserver observer) {
  std::lock_guard<std::mutex> entry(m_entryLock);
  m_observer = std::move(observer);
}

CAction* CActionHistory::GetStopAtAction() { return stopAt_; }

int CTimedTrace::GetDepth() { return depth_; }

bool CFileCrypt::IsQuiet() { return Quiet(); }

void SetProgramVersionTexts(const std::string& versionWithBuild, const std::string& fullVersion) {
  program_version_internals::VersionText() = versionWithBuild;
  program_version_internals::FullVersionText() = fullVersion;
}

// Returns a copy, so the caller can read it after the lock is released. An unknown key gives a
// default Entry and adds nothing to the map.
CFunctionTimings::Entry CFunctionTimings::Get(const std::string& key) const {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_entries.find(key);
  return it == m_entries.end() ? Entry{} : it->second;
}

// An empty sink removes the tab instead of registering one that cannot be called.
void SetLogTabSink(LogTabSink sink) {
  if (sink)
    RegisterLogTab(std::move(sink), nullptr, nullptr);
  else
    UnregisterLogTab();
}

// The tab counts as existing as long as its append function is set.
bool LogTabExists() {
  std::lock_guard<std::mutex> guard(log_tab_internals::Lock());
  return static_cast<bool>(log_tab_internals::TheTab().append);
}

const std::string& GetLibProgramFolder() { return lib_init_internals::g_programFolder; }

// A format outside 0 to kLibClipboardFormatCount - 1 gives an empty text instead of reading past
// the name table.
const char* GetLibClipboardFormatName(LibClipboardFormat format) {
  return (format >= 0 && format < kLibClipboardFormatCount)
             ? lib_init_internals::kClipboardFormatNames[format]
             : "";
}

// Both handles are cleared after the deletion, so a second call deletes nothing and no freed font
// stays reachable through them.
void FreeSharedFonts() {
  if (shared_fonts_internals::g_fixedFont) DeleteObject(shared_fonts_internals::g_fixedFont);
  if (shared_fonts_internals::g_uiFont) DeleteObject(shared_fonts_internals::g_uiFont);
  shared_fonts_internals::g_fixedFont = shared_fonts_internals::g_uiFont = nullptr;
}

// The lock keeps the set from changing while its size is read, as long as other users take it too.
std::size_t CAction::LiveCount() {
  action_internals::LiveActions& live = action_internals::Live();
  std::lock_guard<std::mutex> guard(live.lock);
  return live.set.size();
}

void CHistoryLog::SetObjectCountSource(ObjectCountSource source) {
  history_log_internals::g_countSource = source;
}

// Stores the password sealed with the user's key and written as hex, since the setting is a
// string. An empty password is stored as an empty string without sealing, which clears the
// setting. False means there is no settings store or the sealing failed; in both cases the stored
// password stays as it was.
bool SetUpdatePassword(const std::string& password) {
  if (!CurrentSettingsStore) return false;
  if (password.empty()) {
    CurrentSettingsStore->SetString(update_settings_internals::kPasswordKey, "");
    return true;
  }
  std::vector<std::uint8_t> sealed =
      SealWithUserKey(std::vector<std::uint8_t>(password.begin(), password.end()));
  if (sealed.empty()) return false;
  CurrentSettingsStore->SetString(update_settings_internals::kPasswordKey,
                                  ConvertToHex(sealed).c_str());
  return true;
}

// A tag outside the table is ignored. Both channel locks are held for the change, so code holding
// either one sees a steady flag. Other code that needs both must take them in this order, or two
// threads could block each other.
void SetTraceTagEnabled(int tag, bool enabled) {
  if (tag < 0 || tag >= kTraceTagCount) return;
  std::lock_guard a(trace_internals::g_debugTraceChannel.lock);
  std::lock_guard b(trace_internals::g_tagOnlyChannel.lock);
  trace_internals::g_tags[tag].enabled = enabled ? 1 : 0;
}

// Relaxed order makes the value itself atomic but says nothing about when other writes become
// visible to the reader.
void SetSecondTraceChannel(int value) {
  trace_internals::g_secondChannel.store(value, std::memory_order_relaxed);
}

// Dropping both sockets under g_connectionLock keeps them from vanishing under a thread that holds
// the lock to use them.
void StopDebugOutput() {
  std::lock_guard guard(trace_internals::g_connectionLock);
  trace_internals::g_traceSocket.reset();
  trace_internals::g_auxiliarySocket.reset();
}

// Just the numbers change here. A socket that is already open keeps its connection until it is
// reset, as StopDebugOutput does.
void SetDebugOutputPorts(int tracePort, int auxiliaryPort) {
  std::lock_guard guard(trace_internals::g_connectionLock);
  trace_internals::g_tracePort = tracePort;
  trace_internals::g_auxiliaryPort = auxiliaryPort;
}

// The release store lets a thread that loads the sink with acquire order also see what was written
// before this call.
void SetTraceSink(TraceSink sink) {
  trace_internals::g_sink.store(sink, std::memory_order_release);
}

void StopSplashWatchdog() { TheSplashWatchdog().Stop(); }

bool IsSplashWatchdogRunning() { return TheSplashWatchdog().Running(); }

// Two upper-case digits a byte, high half first, so leading zeros are kept: the bytes 0x0A and
// 0xF3 give "0AF3".
std::string ConvertToHex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    hex += kHexDigits[b >> 4];
    hex += kHexDigits[b & 0xF];
  }
  return hex;
}

// Formats the line and offers it to the debug file first; DebugOut gets it just when
// WriteDebugFileLine returns false. Nothing is formatted while debug output is off.
void DebugPrintLine(const char* format, ...) {
  if (!GetAllowDebugOutput()) return;
  using trace_internals::kDebugLineBufferSize;
  // One buffer per thread, so lines formatted at the same time do not overwrite each other.
  thread_local char buffer[kDebugLineBufferSize];
  va_list args;
  va_start(args, format);
  trace_internals::FormatInto(buffer, kDebugLineBufferSize, format, args);
  va_end(args);
  if (trace_internals::WriteDebugFileLine(buffer, true)) return;
  DebugOut(buffer);
  DebugOut("\r\n");
}

// Decrypts a whole file in memory and returns 1 on success. With a password the key comes from it
// and the entire file is cipher text. Without one the file begins with a four-byte little-endian
// length and a sealed key of that length, and the cipher text follows. The destination is written
// last, so an earlier failure leaves it untouched.
int CFileCrypt::DecryptFileRC4(const char* source, const char* destination, const char* password,
                               bool quiet) {
  using file_crypt_internals::Bytes;
  // Set before the first step that can fail. The setting outlasts the call, and IsQuiet reads it
  // back.
  Quiet() = quiet;
  Bytes data;
  if (!file_crypt_internals::ReadCipher(source, data)) return 0;

  std::uint8_t key[16];
  std::size_t head = 0;
  if (password) {
    if (!file_crypt_internals::KeyOf(password, key))
      return ReportFailure("Error during CryptDeriveKey!");
  } else {
    // This check must come before the length test below: with fewer than 4 bytes, data.size() - 4
    // would wrap round to a huge number and let a false length through.
    if (data.size() < 4) return ReportFailure("Error reading file header!", source);
    const std::uint32_t length = GetLE32(data.data());
    // The sealed key must fit in what follows the length field. In a file of 100 bytes a length of
    // 60 passes if kMaxBlobLength allows it, and head becomes 64, leaving 36 bytes of cipher text;
    // a length of 97 fails.
    if (length == 0 || length > file_crypt_internals::kMaxBlobLength || length > data.size() - 4)
      return ReportFailure("Error reading file header!\n", source);
    Bytes blob(data.begin() + 4, data.begin() + 4 + length);
    Bytes sessionKey;
    // Tested before opening, so that a key in a foreign format gets a different message from one
    // that is damaged or belongs to another user.
    if (!LooksSealed(blob.data(), blob.size()))
      return ReportFailure("Error during CryptImportKey!",
                           "the file's key was made on another system and cannot be read here");
    // The opened key must be exactly 16 bytes, because the copy below reads that many.
    if (!OpenWithUserKey(blob, sessionKey) || sessionKey.size() != sizeof key)
      return ReportFailure("Error during CryptImportKey!",
                           "the file is damaged or was made by another user");
    std::memcpy(key, sessionKey.data(), sizeof key);
    // OPENSSL_cleanse wipes the plain key in a way the compiler does not drop, unlike a memset on
    // memory about to be freed.
    OPENSSL_cleanse(sessionKey.data(), sessionKey.size());
    head = 4 + length;
  }
  // Takes what follows the header, or the whole file when head is 0. It is empty when the sealed
  // key ends the file, and an empty result is then written.
  Bytes out(data.begin() + static_cast<std::ptrdiff_t>(head), data.end());
  // The key bytes are wiped as soon as the cipher is built, so StreamRC4 depends on the cipher's
  // own state.
  CRc4 cipher(key, sizeof key);
  OPENSSL_cleanse(key, sizeof key);
  // RC4 mixes a key stream into the data, so the same step encrypts and decrypts, in place and
  // without changing the length.
  file_crypt_internals::StreamRC4(cipher, out.data(), out.size());
  if (!file_crypt_internals::WriteOutput(destination, out))
    return ReportFailure("Error opening plaintext file!", destination);
  return 1;
}
