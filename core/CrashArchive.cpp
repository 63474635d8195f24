/*
 * Looks through the session logs for those whose last lines suggest a crash and packs each into a
 * ZIP file in the "crash" folder. A log is judged by its tail alone, then archived, and emptied
 * only once the archive has been closed without error. When the whole scan takes longer than
 * kSlowCrashScanMs, the listed logs are moved to the "archived" folder. File system errors are
 * taken as error codes, so a failed move does not stop the scan.
 */
#include "core/CrashArchive.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "core/FormatText.h"
#include "core/LogMessageBox.h"
#include "core/SessionLogFiles.h"
#include "core/Trace.h"
#include "platform/ZipWriter.h"

namespace fs = std::filesystem;

namespace {

std::string Trimmed(const std::string& s) {
  const char* blanks = " \t\r\n\f\v";
  std::size_t first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  std::size_t last = s.find_last_not_of(blanks);
  return s.substr(first, last - first + 1);
}

void ZipFailure(const char* step, int code) {
  std::string message = ZipWriter::ResultText(code);
  TraceMsgUngated("[@ZIP] Error: %s: %s", step, message.c_str());
  ShowLogWarning(FormatTemp("%s: %s", step, message.c_str()));
}

}  // namespace

bool DoesLogIndicateCrash(const std::string& path) {
  TraceMsg("DoesLogIndicateCrash - start");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    TraceMsg("DoesLogIndicateCrash - stop");
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  // Walk back over at most four pieces, each back to the previous line feed.
  std::vector<std::string> kept;
  // end is the position just after the piece being read. Setting it to the line feed found makes
  // the next search begin before that line feed.
  std::size_t end = text.size();
  for (int step = 0; step < 4 && end > 0; ++step) {
    std::size_t lf = text.rfind('\n', end - 1);
    if (lf == std::string::npos) break;  // the first line of the file never counts
    std::string piece = text.substr(lf + 1, end - lf - 1);
    // A file that ends in a line feed yields an empty piece first; it uses up one of the four
    // steps but is not kept. Blank lines further up are kept and count.
    bool emptyAfterFinalLineFeed = end == text.size() && piece.empty();
    if (!emptyAfterFinalLineFeed) {
      kept.push_back(Trimmed(piece));
      TraceMsg("[@Logs] [%s] Getting last line %d as '%s'", path.c_str(), step,
               kept.back().c_str());
    }
    end = lf;
  }
  TraceMsg("DoesLogIndicateCrash - stop");
  // kept runs from the last line backwards, so kept[1] is the second last. "A, B, STOPPED: x, D",
  // each ended by a line feed, keeps D, STOPPED: x and B and gives false; with other text in the
  // third line it gives true. An empty file keeps nothing and gives false.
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
    // The archive is closed before it is removed, as Windows does not normally delete a file that
    // is still open. The result of this close is ignored, since rc already holds the error to
    // report.
    zip.Close();
    std::error_code ec;
    fs::remove(archive, ec);
    ZipFailure("Creating ZIP file", rc);
    return path;
  }
  // Closing can fail as well, so the log is not touched until this result is known.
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
    fs::path target = crashFolder / fs::path(archive).filename();
    fs::remove(target, ec);
    TraceMsgUngated("[@ZIP] Moving to crash folder: %s -> %s", archive.c_str(),
                    target.string().c_str());
    fs::rename(archive, target, ec);
    // If the move failed, the archive stays beside the log and that path is returned.
    if (!ec) archive = target.string();
  }
  if (truncate) {
    // The log is emptied, not deleted; an empty log no longer counts as a crash in the next scan.
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
  }
  return archive;
}

void ScanCrashLogs() {
  auto start = std::chrono::steady_clock::now();
  std::vector<std::string> logs = ListSessionLogs();
  for (const std::string& log : logs) {
    // A log that fails CanOpenForAppend is neither read nor emptied here.
    if (CanOpenForAppend(log) && DoesLogIndicateCrash(log)) MoveToZIP(log, true, true);
  }
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - start)
                     .count();
  if (elapsed <= kSlowCrashScanMs) return;
  std::error_code ec;
  fs::path archived = fs::path(SessionLogFolder()) / "archived";
  fs::create_directories(archived, ec);
  // This covers the whole list, including logs just emptied and those passed over above. A log
  // that cannot be moved is left where it is.
  for (const std::string& log : logs) {
    fs::path target = archived / fs::path(log).filename();
    fs::remove(target, ec);
    fs::rename(log, target, ec);
  }
}
