/*
 * Keeps registry values in one INI file through QSettings. A root and key path become a
 * slash-separated group, the value name becomes the last part of the setting's key, and type and
 * bytes are packed into one text with a prefix such as "sz:" or "dword:". Encode and Decode mirror
 * each other and must change together. Each read, write, listing or deletion opens the file anew,
 * so the file is all they share; those that change it end with a sync and return its status.
 */
#include "platform/files/RegistryFile.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace {

// Registry value types the file spells out; every other type is kept as
// hexadecimal bytes.
constexpr std::uint32_t kTypeText = 1;
constexpr std::uint32_t kTypeExpandText = 2;
constexpr std::uint32_t kTypeNumber = 4;
constexpr std::uint32_t kTypeLink = 6;

// "/" separates groups and keys in the file, so a "/" or "%" inside a name
// is written as "%2F" or "%25"; in value names "\" and "@" are escaped too,
// and the default value (the empty name) is "@".
QString EscapeName(const std::string& name, bool valueName) {
  if (valueName && name.empty()) return QStringLiteral("@");
  QString out;
  for (QChar c : QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))) {
    // The percent sign must be escaped too: left alone, a name that really holds "%2F" would come
    // back as "/".
    if (c == u'%')
      out += QStringLiteral("%25");
    else if (c == u'/')
      out += QStringLiteral("%2F");
    else if (valueName && c == u'\\')
      out += QStringLiteral("%5C");
    else if (valueName && c == u'@')
      out += QStringLiteral("%40");
    else
      out += c;
  }
  return out;
}

std::string UnescapeName(const QString& text, bool valueName) {
  if (valueName && text == QStringLiteral("@")) return std::string();
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Two more characters must follow the percent sign: in "A%2FB" the digits "2F" give code 47,
    // the "/". When they are no hexadecimal number the percent sign stays as plain text.
    if (text[i] == u'%' && i + 2 < text.size()) {
      bool ok = false;
      int code = text.mid(i + 1, 2).toInt(&ok, 16);
      if (ok) {
        out += QChar(code);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out.toStdString();
}

// The group of a key: the root, then each part of the path.
QString GroupOf(const std::string& root, const std::string& keyPath) {
  QString group = EscapeName(root, false);
  std::string part;
  auto flush = [&] {
    // Empty parts are dropped, so doubled, leading or trailing separators in a path still lead to
    // the same group.
    if (!part.empty()) group += u'/' + EscapeName(part, false);
    part.clear();
  };
  for (char c : keyPath) {
    if (c == '\\' || c == '/')
      flush();
    else
      part += c;
  }
  // The last part has no separator after it, so it is added here.
  flush();
  return group;
}

QString TextOf(const std::vector<std::uint8_t>& data) {
  return QString::fromUtf8(reinterpret_cast<const char*>(data.data()),
                           static_cast<qsizetype>(data.size()));
}

// A text value is written as text when it is one UTF-8 text ended by one
// zero byte; anything else as bytes.
bool IsPlainText(const std::vector<std::uint8_t>& data) {
  if (data.empty() || data.back() != 0) return false;
  std::vector<std::uint8_t> body(data.begin(), data.end() - 1);
  // A zero inside the body means more than one text, which the plain form could not show, so such
  // data is kept as bytes.
  if (std::find(body.begin(), body.end(), 0) != body.end()) return false;
  QByteArray bytes(reinterpret_cast<const char*>(body.data()), static_cast<qsizetype>(body.size()));
  // Bytes that are not valid UTF-8 become replacement characters and no longer match after the
  // round trip; the caller then uses hexadecimal and loses nothing.
  return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// Text types that fail IsPlainText, and numbers that are not four bytes long, fall through to the
// hexadecimal form, which carries the type number and so fits any value.
QString Encode(const RegistryFileValue& value) {
  if ((value.type == kTypeText || value.type == kTypeExpandText || value.type == kTypeLink) &&
      IsPlainText(value.data)) {
    std::vector<std::uint8_t> body(value.data.begin(), value.data.end() - 1);
    const char* prefix = value.type == kTypeText         ? "sz:"
                         : value.type == kTypeExpandText ? "expand_sz:"
                                                         : "link:";
    return QString::fromLatin1(prefix) + TextOf(body);
  }
  if (value.type == kTypeNumber && value.data.size() == 4) {
    // The bytes are little-endian and the text is decimal: 10 27 00 00 gives 10000, written
    // "dword:10000". The top byte is widened to unsigned first, so that shifting it by 24 cannot
    // overflow a signed int.
    std::uint32_t n = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                      (static_cast<std::uint32_t>(value.data[3]) << 24);
    return QStringLiteral("dword:") + QString::number(n);
  }
  QByteArray bytes(reinterpret_cast<const char*>(value.data.data()),
                   static_cast<qsizetype>(value.data.size()));
  return QStringLiteral("hex(%1):").arg(value.type) + QString::fromLatin1(bytes.toHex());
}

// Tells the forms apart by their prefix. On false the value is left as it was, since each parse is
// checked before anything is stored.
bool Decode(const QString& text, RegistryFileValue& value) {
  auto textValue = [&](std::uint32_t type, qsizetype skip) {
    QByteArray bytes = text.mid(skip).toUtf8();
    value.type = type;
    value.data.assign(bytes.begin(), bytes.end());
    // Puts back the closing zero that Encode cut off, so "sz:" alone gives one zero byte.
    value.data.push_back(0);
    return true;
  };
  if (text.startsWith(QStringLiteral("sz:"))) return textValue(kTypeText, 3);
  if (text.startsWith(QStringLiteral("expand_sz:"))) return textValue(kTypeExpandText, 10);
  if (text.startsWith(QStringLiteral("link:"))) return textValue(kTypeLink, 5);
  if (text.startsWith(QStringLiteral("dword:"))) {
    bool ok = false;
    std::uint32_t n = text.mid(6).toUInt(&ok);
    if (!ok) return false;
    value.type = kTypeNumber;
    value.data = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                  static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
    return true;
  }
  if (text.startsWith(QStringLiteral("hex("))) {
    // In "hex(3):0aff" the bracket closes at position 5, so the type is the one character from
    // position 4 and the bytes 0A FF start at position 7.
    qsizetype close = text.indexOf(QStringLiteral("):"));
    if (close < 0) return false;
    bool ok = false;
    std::uint32_t type = text.mid(4, close - 4).toUInt(&ok);
    if (!ok) return false;
    QByteArray bytes = QByteArray::fromHex(text.mid(close + 2).toLatin1());
    value.type = type;
    value.data.assign(bytes.begin(), bytes.end());
    return true;
  }
  return false;
}

}  // namespace

std::string RegistryFilePath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  // Used when Qt can name no configuration folder.
  if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.config");
  return (folder + QStringLiteral("/Lumaform/registry.ini")).toStdString();
}

bool RegistryFileRead(const std::string& root, const std::string& keyPath, const std::string& name,
                      RegistryFileValue& value) {
  QSettings file(QString::fromStdString(RegistryFilePath()), QSettings::IniFormat);
  QString key = GroupOf(root, keyPath) + u'/' + EscapeName(name, true);
  QVariant stored = file.value(key);
  if (!stored.isValid()) return false;
  // A stored text in none of the known forms gives false as well, just like a missing value.
  return Decode(stored.toString(), value);
}

bool RegistryFileWrite(const std::string& root, const std::string& keyPath, const std::string& name,
                       const RegistryFileValue& value) {
  QString path = QString::fromStdString(RegistryFilePath());
  // Makes the folder and those above it on the first write; an existing folder is no error.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSettings file(path, QSettings::IniFormat);
  file.setValue(GroupOf(root, keyPath) + u'/' + EscapeName(name, true), Encode(value));
  // setValue changes only the settings in memory; the status can tell of a failed write only after
  // this sync.
  file.sync();
  return file.status() == QSettings::NoError;
}

bool RegistryFileKeyExists(const std::string& root, const std::string& keyPath) {
  QSettings file(QString::fromStdString(RegistryFilePath()), QSettings::IniFormat);
  file.beginGroup(GroupOf(root, keyPath));
  bool exists = !file.childKeys().isEmpty() || !file.childGroups().isEmpty();
  file.endGroup();
  // A path that is empty or holds only separators leaves just the root's group, which counts as
  // existing even while nothing is stored under it.
  bool isRoot = GroupOf(root, keyPath) == EscapeName(root, false);
  return exists || isRoot;
}

std::vector<std::string> RegistryFileSubKeys(const std::string& root, const std::string& keyPath) {
  QSettings file(QString::fromStdString(RegistryFilePath()), QSettings::IniFormat);
  file.beginGroup(GroupOf(root, keyPath));
  std::vector<std::string> names;
  // Group names are stored escaped, so they are decoded before sorting; a key that does not exist
  // gives an empty list.
  for (const QString& group : file.childGroups()) names.push_back(UnescapeName(group, false));
  std::sort(names.begin(), names.end());
  return names;
}

bool RegistryFileDeleteValue(const std::string& root, const std::string& keyPath,
                             const std::string& name) {
  QSettings file(QString::fromStdString(RegistryFilePath()), QSettings::IniFormat);
  QString key = GroupOf(root, keyPath) + u'/' + EscapeName(name, true);
  // Removing a missing setting is no error to QSettings, so it is looked up first to be able to
  // return false.
  if (!file.contains(key)) return false;
  file.remove(key);
  file.sync();
  return file.status() == QSettings::NoError;
}

bool RegistryFileDeleteKey(const std::string& root, const std::string& keyPath) {
  QString group = GroupOf(root, keyPath);
  // An empty path would otherwise name the whole root group and remove everything in it.
  if (group == EscapeName(root, false)) return false;
  QSettings file(QString::fromStdString(RegistryFilePath()), QSettings::IniFormat);
  file.beginGroup(group);
  bool hasSubKeys = !file.childGroups().isEmpty();
  // The group must be closed before the removal, because QSettings takes names relative to the
  // open group.
  file.endGroup();
  if (hasSubKeys) return false;
  file.remove(group);
  file.sync();
  return file.status() == QSettings::NoError;
}
