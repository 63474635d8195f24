/*
 * Answers folder questions from the environment, the password database and Qt's standard paths.
 * The home and temporary folder lookups treat an empty variable as unset.
 */
#include "platform/files/PlatformFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QString>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>

std::string PlatformHomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return std::string();
}

std::string PlatformDocumentsFolder() {
  QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // With no documents folder reported, the home folder serves instead, which may itself be empty.
  if (docs.isEmpty()) return PlatformHomeFolder();
  return docs.toStdString();
}

std::string PlatformTempFolder() {
  if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) return tmp;
  return "/tmp";
}

std::vector<std::string> PlatformColorProfileFolders() {
  // The user's folder is held back from the list and added last. For user folder U and system
  // folders A and B, the order becomes A, B, U.
  const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  QStringList folders;
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    if (folder != user) folders << folder;
  folders << user;
  std::vector<std::string> result;
  for (const QString& folder : folders) {
    if (folder.isEmpty()) continue;
    const QString icc = QDir(folder).filePath(QStringLiteral("color/icc"));
    const std::string path = QDir::cleanPath(icc).toStdString();
    // Comparing cleaned paths keeps a folder listed twice, say with a trailing slash, from
    // appearing twice.
    if (QFileInfo(icc).isDir() && std::find(result.begin(), result.end(), path) == result.end())
      result.push_back(path);
  }
  return result;
}

bool PlatformFolderIsWritable(const std::string& folder) {
  // Creating a file needs search permission on the folder as well as write permission, hence both
  // flags below.
  if (folder.empty() || !QFileInfo(QString::fromStdString(folder)).isDir()) return false;
  // The access check answers for this user, root and access lists included.
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}
