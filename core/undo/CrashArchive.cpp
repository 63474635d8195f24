/*
 * Finds session logs that lack a closing STOPPED banner and packs them into ZIP archives.
 * ScanCrashLogs drives the work: it tests each log with DoesLogIndicateCrash and hands the crashed
 * ones to MoveToZIP, which packs, moves, registers and then empties them. File system errors are
 * not thrown; a failed packing warns the user and leaves the log as it was.
 */
#include "core/undo/CrashArchive.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/files/FileHelpers.h"
#include "core/FormatText.h"
#include "core/logs/LogMessageBox.h"
#include "core/logs/SessionLogFiles.h"
#include "core/StringHelpers.h"
#include "core/logs/Trace.h"
#include "platform/files/ZipWriter.h"
#include "services/settings/Registry.h"

namespace fs = std::filesystem;

namespace {

void ZipFailure(const char* step, int code) {
  std::string message = ZipWriter::ResultText(code);
  TraceMsgUngated("[@ZIP] Error: %s: %s", step, message.c_str());
  ShowLogWarning(FormatTemp("%s: %s", step, message.c_str()));
}

}  // namespace

bool DoesLogIndicateCrash(const std::string& path) {
  TraceMsg("DoesLogIndicateCrash - start");
  std::string text = ReadFileToString(path.c_str());

  // Walk back over at most four pieces, each back to the previous line feed.
  std::vector<std::string> kept;
  // An orderly log ends with dashes, "STOPPED: ...", dashes and a line feed. Step 0 finds the
  // empty piece after that line feed and drops it; steps 1 to 3 keep the three banner lines, last
  // one first, so kept[1] is the STOPPED line.
  std::size_t end = text.size();
  for (int step = 0; step < 4 && end > 0; ++step) {
    std::size_t lf = text.rfind('\n', end - 1);
    if (lf == std::string::npos) break;  // the first line of the file never counts
    std::string piece = text.substr(lf + 1, end - lf - 1);
    bool emptyAfterFinalLineFeed = end == text.size() && piece.empty();
    if (!emptyAfterFinalLineFeed) {
      // TrimText gets only the character buffer and cannot change the string's length, so the copy
      // is made through c_str() to end at the terminator.
      TrimText(piece.data());
      kept.push_back(piece.c_str());
      TraceMsg("[@Logs] [%s] Getting last line %d as '%s'", path.c_str(), step,
               kept.back().c_str());
    }
    end = lf;
  }
  TraceMsg("DoesLogIndicateCrash - stop");
  return kept.size() == 3 && kept[1].find("STOPPED: ") == std::string::npos;
}

std::string MoveToZIP(const std::string& path, bool truncate, bool moveToCrashFolder) {
  TraceMsgUngated("[@ZIP] MoveToZIP(%s)", path.c_str());
  std::string archive = fs::path(path).replace_extension(".zip").string();

  ZipWriter zip;
  if (!zip.Create(archive)) {
    ShowLogWarning(
        FormatTemp(TranslateText("Unable to create ZIP file to history log archive file '%s'"),
                   archive.c_str()));
    return path;
  }
  int rc = zip.AddFile(path, fs::path(path).filename().string());
  if (rc != ZipWriter::kOk) {
    // The archive is closed before it is removed, so that no partial ZIP stays beside the log.
    zip.Close();
    std::error_code ec;
    fs::remove(archive, ec);
    ZipFailure("Creating ZIP file", rc);
    return path;
  }
  rc = zip.Close();
  if (rc != ZipWriter::kOk) {
    std::error_code ec;
    fs::remove(archive, ec);
    ZipFailure("Closing ZIP file", rc);
    return path;
  }
  TraceMsgUngated("[@ZIP] ZIP created %s -> %s", path.c_str(), archive.c_str());

  if (moveToCrashFolder) {
    std::error_code ec;
    fs::path crashFolder = fs::path(SessionLogFolder()) / "crash";
    fs::create_directories(crashFolder, ec);
    std::string target = (crashFolder / fs::path(archive).filename()).string();
    TraceMsgUngated("[@ZIP] Moving to crash folder: %s -> %s", archive.c_str(), target.c_str());
    // Replaces an archive of the same name there.
    if (MoveFileTo(archive.c_str(), target.c_str(), true)) archive = target;
    // When the move failed, archive still holds the path beside the log, so the registry names the
    // place where the file really is.
    if (!CRegistry(HKEY_LOCAL_MACHINE).WriteString(kCrashDumpKey, kCrashDumpValue, archive))
      TraceMsgUngated("[@ZIP] Could not register the crash archive %s", archive.c_str());
  }
  // Reached only after packing succeeded, since each failure above returns first; opening with
  // "wb" is what empties the log.
  if (truncate) {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
  }
  return archive;
}

void ScanCrashLogs() {
  auto start = std::chrono::steady_clock::now();
  std::vector<std::string> logs = ListSessionLogs();
  for (const std::string& log : logs) {
    // Emptying the log also keeps the next scan from archiving the same crash again, because an
    // empty file yields no lines to judge.
    if (CanOpenForAppend(log) && DoesLogIndicateCrash(log)) MoveToZIP(log, true, true);
  }
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - start)
                     .count();
  // The time includes packing, not just reading. A scan of exactly 1000 ms still leaves the logs
  // in place.
  if (elapsed <= kSlowCrashScanMs) return;
  std::error_code ec;
  fs::path archived = fs::path(SessionLogFolder()) / "archived";
  fs::create_directories(archived, ec);
  for (const std::string& log : logs)
    MoveFileTo(log.c_str(), (archived / fs::path(log).filename()).string().c_str(), true);
}
