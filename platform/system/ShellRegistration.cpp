/*
 * Turns the description of a file type or a thumbnailer into small text files below one data
 * folder. Both register calls take the same path: check the fields, build the text with the
 * escaping its format needs, make the folders, then let WriteWhenDifferent write only what
 * differs. The checks must stay first, since type ids become file names and MIME types go into the
 * text unescaped. Nothing is remembered between calls; the files on disk decide whether a cache
 * tool runs. The MIME lookup and the PNG writer stand apart from this and rely on Qt.
 */
#include "platform/system/ShellRegistration.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <cctype>
#include <cstring>

#include "platform/files/PlatformFiles.h"
#include "platform/system/ClipboardImages.h"

namespace {

// Refreshing a cache is quick; a tool that hangs is not waited for longer.
constexpr int kCacheToolTimeoutMs = 10000;

QString DataHome() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.local/share");
  return folder;
}

// "Lumaform.Layout" -> "lumaform-layout": the base of both file names.
std::string FileBase(const std::string& typeId) {
  std::string base;
  for (char c : typeId) base += c == '.' ? '-' : static_cast<char>(std::tolower(c));
  return base;
}

// True when the text is not empty and holds only letters, digits and the characters in extra. The
// loop reads unsigned chars because isalnum is undefined for negative values, which bytes above
// 127 would give as plain char.
bool IsNameText(const std::string& text, const char* extra) {
  if (text.empty()) return false;
  for (unsigned char c : text)
    if (!std::isalnum(c) && !std::strchr(extra, c)) return false;
  return true;
}

// Escapes in a single pass over the input, so the ampersand of an escape already written is not
// escaped again: R&D becomes R&amp;D.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A desktop-entry string value: line breaks and backslashes escaped.
std::string DesktopValue(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

// The program as the first argument of an Exec line: quoted, with the
// characters the desktop-entry format reserves escaped, and "%" doubled.
std::string ExecArgument(const std::string& path) {
  std::string quoted = "\"";
  for (char c : path) {
    // Two layers of escaping apply, and their order matters: this one is for the quoted argument,
    // and DesktopValue then doubles each backslash for the string value. A "$" thus ends up behind
    // two backslashes, and a backslash in the path becomes four.
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%')
      quoted += "%%";
    else
      quoted += c;
  }
  quoted += '"';
  return DesktopValue(quoted);
}

// Writes the file unless it holds the text already; false when it had to
// be written and could not be.
bool WriteWhenDifferent(const std::string& path, const std::string& text, bool& changed) {
  QFile existing(QString::fromStdString(path));
  // A file that is missing or cannot be read fails to open and falls through to the write.
  if (existing.open(QIODevice::ReadOnly) && existing.readAll().toStdString() == text) return true;
  // Set before the write, so it tells that a write was tried, not that it succeeded.
  changed = true;
  return PlatformWriteFileAtomically(path, text.data(), text.size());
}

// Blocks the caller until the tool ends or the timeout passes. A missing tool or a failed run is
// not reported, because the registration files are already in place by then.
void RunCacheTool(const char* tool, const QString& folder) {
  QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
  if (program.isEmpty()) return;
  QProcess process;
  process.start(program, {folder});
  if (!process.waitForFinished(kCacheToolTimeoutMs)) process.kill();
}

}  // namespace

std::string PlatformMimeTypeForExtension(const std::string& extension) {
  // Only the name is matched, so no such file has to exist: ".lyt" is looked up as "file.lyt".
  // When several types match, the first one is taken.
  QMimeDatabase database;
  QList<QMimeType> types =
      database.mimeTypesForFileName(QStringLiteral("file") + QString::fromStdString(extension));
  return types.isEmpty() ? std::string() : types.front().name().toStdString();
}

std::string ShellMimePackagePath(const std::string& typeId) {
  return (DataHome() + QStringLiteral("/mime/packages/") +
          QString::fromStdString(FileBase(typeId)) + QStringLiteral(".xml"))
      .toStdString();
}

std::string ShellDesktopEntryPath(const std::string& typeId) {
  return (DataHome() + QStringLiteral("/applications/") + QString::fromStdString(FileBase(typeId)) +
          QStringLiteral(".desktop"))
      .toStdString();
}

bool PlatformRegisterFileType(const ShellFileType& type) {
  // The MIME type is split at its first slash. A second slash fails the check of the rest, as "/"
  // is not among its extra characters. The extension needs at least one character after its point
  // and may hold no further point, so ".lyt" passes while "." and ".tar.gz" do not.
  std::size_t slash = type.mimeType.find('/');
  bool fit = IsNameText(type.typeId, "._-") && type.extension.size() > 1 &&
             type.extension[0] == '.' && IsNameText(type.extension.substr(1), "_-") &&
             slash != std::string::npos && IsNameText(type.mimeType.substr(0, slash), "-") &&
             IsNameText(type.mimeType.substr(slash + 1), ".+-") && !type.displayName.empty() &&
             !type.programPath.empty() &&
             type.displayName.find_first_of("\r\n") == std::string::npos;
  if (!fit) return false;

  // Only the display name is escaped; the checks above leave no XML special character in the MIME
  // type or the extension.
  std::string mime =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"" +
      type.mimeType +
      "\">\n"
      "    <comment>" +
      XmlEscaped(type.displayName) +
      "</comment>\n" +
      (type.claimExtension ? "    <glob pattern=\"*" + type.extension + "\"/>\n" : std::string()) +
      "  </mime-type>\n"
      "</mime-info>\n";
  // The desktop puts the path of one document in place of %f, and NoDisplay keeps the entry out of
  // the application menus.
  std::string desktop =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=" +
      DesktopValue(type.displayName) +
      "\n"
      "Exec=" +
      ExecArgument(type.programPath) +
      " %f\n"
      "MimeType=" +
      type.mimeType +
      ";\n"
      "NoDisplay=true\n";

  QString home = DataHome();
  QString mimeFolder = home + QStringLiteral("/mime");
  QString applications = home + QStringLiteral("/applications");
  // mkpath also succeeds when the folder is there already, so a repeated registration passes here.
  if (!QDir().mkpath(mimeFolder + QStringLiteral("/packages")) || !QDir().mkpath(applications))
    return false;
  bool mimeChanged = false;
  bool desktopChanged = false;
  // When the MIME package cannot be written, the desktop entry is not tried.
  if (!WriteWhenDifferent(ShellMimePackagePath(type.typeId), mime, mimeChanged) ||
      !WriteWhenDifferent(ShellDesktopEntryPath(type.typeId), desktop, desktopChanged))
    return false;
  // The tool gets the folder above "packages", since it reads the packages there and writes its
  // results beside them.
  if (mimeChanged) RunCacheTool("update-mime-database", mimeFolder);
  if (desktopChanged) RunCacheTool("update-desktop-database", applications);
  return true;
}

std::string ShellThumbnailerPath(const std::string& typeId) {
  return (DataHome() + QStringLiteral("/thumbnailers/") + QString::fromStdString(FileBase(typeId)) +
          QStringLiteral(".thumbnailer"))
      .toStdString();
}

bool PlatformRegisterThumbnailer(const std::string& typeId, const std::string& mimeType,
                                 const std::string& programPath) {
  // The same rules for the type id and MIME type as in PlatformRegisterFileType. Line breaks in
  // the program path are refused here.
  const std::size_t slash = mimeType.find('/');
  const bool fit = IsNameText(typeId, "._-") && slash != std::string::npos &&
                   IsNameText(mimeType.substr(0, slash), "-") &&
                   IsNameText(mimeType.substr(slash + 1), ".+-") && !programPath.empty() &&
                   programPath.find_first_of("\r\n") == std::string::npos;
  if (!fit) return false;
  const std::string entry =
      "[Thumbnailer Entry]\n"
      "TryExec=" +
      DesktopValue(programPath) +
      "\n"
      "Exec=" +
      ExecArgument(programPath) +
      " --thumbnail %i %o %s\n"
      "MimeType=" +
      mimeType + ";\n";
  if (!QDir().mkpath(DataHome() + QStringLiteral("/thumbnailers"))) return false;
  // Needed only for the call; no cache tool is run for thumbnailers.
  bool changed = false;
  return WriteWhenDifferent(ShellThumbnailerPath(typeId), entry, changed);
}

bool PlatformUnregisterThumbnailer(const std::string& typeId) {
  const QString path = QString::fromStdString(ShellThumbnailerPath(typeId));
  return !QFile::exists(path) || QFile::remove(path);
}

bool PlatformWriteThumbnailPng(HGLOBAL dib, const std::string& path, int size) {
  QImage image = ImageOfPackedDib(dib);
  if (image.isNull()) return false;
  // Scales only when a side is too long, and keeps the proportions: 800 by 400 with size 256
  // becomes 256 by 128.
  if (size > 0 && (image.width() > size || image.height() > size))
    image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image.save(QString::fromStdString(path), "PNG");
}
