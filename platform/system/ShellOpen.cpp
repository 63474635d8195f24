/*
 * Opens documents and addresses with the desktop's handler and starts programs detached, answering
 * with result codes or a plain bool. Files and folders are checked first where a code must tell a
 * missing file from a missing folder. When a recorder is set, it receives the request in place of
 * the system, after those checks.
 */
#include "platform/system/ShellOpen.h"
#include "platform/system/ShellOpenInternals.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace shell_open_internals {

// Returns the pointer by reference so that a caller can set it as well as read it; null sends
// requests to the system.
CShellRecorder*& Recorder() {
  static CShellRecorder* recorder = nullptr;
  return recorder;
}

}  // namespace shell_open_internals

using shell_open_internals::Recorder;

namespace {

bool HasScheme(const std::string& target) {
  std::size_t colon = target.find("://");
  if (colon == std::string::npos || colon == 0) return false;
  for (std::size_t k = 0; k < colon; ++k) {
    char c = target[k];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
          c == '+' || c == '-' || c == '.'))
      return false;
  }
  return true;
}
}  // namespace

int PlatformShellOpen(const std::string& target) {
  namespace fs = std::filesystem;
  const bool address = HasScheme(target);
  if (!address) {
    std::error_code error;
    fs::path path(target);
    if (target.empty() || !fs::exists(path, error)) {
      // With /tmp present, "/tmp/none.txt" gives kShellFileNotFound, while a file in a missing
      // folder gives kShellPathNotFound. A bare name has an empty folder part, which counts as
      // present.
      fs::path folder = path.parent_path();
      bool folderThere = folder.empty() || fs::is_directory(folder, error);
      return folderThere ? kShellFileNotFound : kShellPathNotFound;
    }
  }
  bool opened = false;
  // Without a recorder or a running Qt application nothing is opened, and the answer is
  // kShellNoAssociation.
  if (CShellRecorder* recorder = Recorder()) {
    opened = recorder->OpenDocument(target);
  } else if (QGuiApplication::instance()) {
    QUrl url = address ? QUrl(QString::fromStdString(target), QUrl::StrictMode)
                       : QUrl::fromLocalFile(QString::fromStdString(target));
    opened = url.isValid() && QDesktopServices::openUrl(url);
  }
  return opened ? kShellOpenDone : kShellNoAssociation;
}

bool PlatformStartProgram(const std::string& program, const std::vector<std::string>& args) {
  if (CShellRecorder* recorder = Recorder()) return recorder->StartProgram(program, args);
  QStringList list;
  for (const std::string& arg : args) list << QString::fromStdString(arg);
  // True means only that the program was started; its exit code is not awaited.
  return QProcess::startDetached(QString::fromStdString(program), list);
}

int PlatformStartProgramChecked(const std::string& program, const std::vector<std::string>& args) {
  namespace fs = std::filesystem;
  if (program.empty()) return kShellFileNotFound;
  std::string path = program;
  // A name without a slash is searched for in the executable path; one with a slash is used as
  // given.
  if (program.find('/') == std::string::npos) {
    path = QStandardPaths::findExecutable(QString::fromStdString(program)).toStdString();
    if (path.empty()) return kShellFileNotFound;
  }
  std::error_code error;
  const fs::path file(path);
  const fs::path folder = file.parent_path();
  if (!folder.empty() && !fs::is_directory(folder, error)) return kShellPathNotFound;
  if (!fs::exists(file, error)) return kShellFileNotFound;
  // Folders commonly carry the execute bit too, so access alone would let them through.
  if (!fs::is_regular_file(file, error) || access(path.c_str(), X_OK) != 0)
    return kStartNotAProgram;
  // The recorder gets the path found above, whereas PlatformStartProgram passes the name as it was
  // given.
  if (CShellRecorder* recorder = Recorder())
    return recorder->StartProgram(path, args) ? kShellOpenDone : kStartNotAProgram;
  QStringList list;
  for (const std::string& arg : args) list << QString::fromStdString(arg);
  QProcess process;
  process.setProgram(QString::fromStdString(path));
  process.setArguments(list);
  if (process.startDetached()) return kShellOpenDone;
  // An executable file the system cannot run (no interpreter line, another
  // machine's format) fails to start; anything else is a refusal for want
  // of resources.
  return process.error() == QProcess::FailedToStart ? kStartNotAProgram : kStartOutOfMemory;
}
