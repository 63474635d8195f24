#include "platform/spell/SpellEngine.h"

#include <hunspell/hunspell.hxx>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

bool Readable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return in.good();
}

// Hunspell names encodings as the .aff file's SET line does ("UTF-8",
// "ISO8859-1"); Qt wants "ISO-8859-1".
QString QtEncodingName(const std::string& set) {
  QString name = QString::fromStdString(set).trimmed();
  if (name.startsWith(QStringLiteral("ISO8859"), Qt::CaseInsensitive))
    name = QStringLiteral("ISO-8859") + name.mid(7);
  return name;
}

}  // namespace

struct SpellEngine::Impl {
  std::unique_ptr<Hunspell> hunspell;
  bool utf8 = true;
  bool latin1 = false;
  QString encoding;

  // The word in the dictionary's encoding; false when it has no form there.
  bool ToDictionary(std::string_view word, std::string& out) const {
    if (utf8) {
      out.assign(word);
      return true;
    }
    QString text = QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
    if (latin1) {
      for (QChar c : text)
        if (c.unicode() > 0xFF) return false;
      out = text.toLatin1().toStdString();
      return true;
    }
    QStringEncoder encoder(encoding.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!encoder.isValid()) return false;
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) return false;
    out = bytes.toStdString();
    return true;
  }

  std::string FromDictionary(const std::string& word) const {
    if (utf8) return word;
    if (latin1) return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size())).toStdString();
    QStringDecoder decoder(encoding.toLatin1().constData());
    if (!decoder.isValid()) return {};
    QString text = decoder.decode(QByteArray::fromStdString(word));
    return text.toStdString();
  }
};

SpellEngine::SpellEngine() = default;
SpellEngine::~SpellEngine() = default;

bool SpellEngine::Open(const std::string& affixPath, const std::string& dictionaryPath) {
  impl_.reset();
  if (!Readable(affixPath) || !Readable(dictionaryPath)) return false;
  auto impl = std::make_unique<Impl>();
  impl->hunspell = std::make_unique<Hunspell>(affixPath.c_str(), dictionaryPath.c_str());
  impl->encoding = QtEncodingName(impl->hunspell->get_dict_encoding());
  impl->utf8 = impl->encoding.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0;
  impl->latin1 = impl->encoding.compare(QStringLiteral("ISO-8859-1"), Qt::CaseInsensitive) == 0;
  impl_ = std::move(impl);
  return true;
}

bool SpellEngine::AddDictionary(const std::string& dictionaryPath) {
  if (!impl_ || !Readable(dictionaryPath)) return false;
  return impl_->hunspell->add_dic(dictionaryPath.c_str()) == 0;
}

bool SpellEngine::Check(std::string_view word) const {
  std::string encoded;
  if (!impl_ || !impl_->ToDictionary(word, encoded)) return false;
  return impl_->hunspell->spell(encoded);
}

std::vector<std::string> SpellEngine::Suggest(std::string_view word) const {
  std::vector<std::string> words;
  std::string encoded;
  if (!impl_ || !impl_->ToDictionary(word, encoded)) return words;
  for (const std::string& suggestion : impl_->hunspell->suggest(encoded)) {
    std::string text = impl_->FromDictionary(suggestion);
    if (!text.empty()) words.push_back(std::move(text));
  }
  return words;
}

std::vector<std::pair<std::string, std::string>> SpellEngine::FindPairs(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return pairs;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    fs::path path = entry.path();
    if (path.extension() != ".aff" || !entry.is_regular_file(ec)) continue;
    fs::path dictionary = path;
    dictionary.replace_extension(".dic");
    if (fs::is_regular_file(dictionary, ec)) pairs.emplace_back(path.string(), dictionary.string());
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

std::pair<std::string, std::string> SpellEngine::FindSystemPair(const std::string& language) {
  static const char* const kFolders[] = {"/usr/share/hunspell", "/usr/share/myspell",
                                         "/usr/share/myspell/dicts"};
  std::error_code ec;
  for (const char* folder : kFolders) {
    fs::path affix = fs::path(folder) / (language + ".aff");
    fs::path dictionary = fs::path(folder) / (language + ".dic");
    if (fs::exists(affix, ec) && fs::exists(dictionary, ec))
      return {affix.string(), dictionary.string()};
  }
  return {};
}

SpellWordCase ClassifySpellWordCase(std::string_view word) {
  QString text = QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
  int letters = 0;
  int capitals = 0;
  bool firstCapital = false;
  bool laterCapital = false;
  for (QChar c : text) {
    if (!c.isLetter()) continue;
    bool capital = c.isUpper() || c.isTitleCase();
    if (letters == 0)
      firstCapital = capital;
    else if (capital)
      laterCapital = true;
    ++letters;
    if (capital) ++capitals;
  }
  if (letters == 0) return SpellWordCase::NoLetters;
  if (capitals == letters) return SpellWordCase::AllCaps;
  if (capitals == 0) return SpellWordCase::Lower;
  if (firstCapital && !laterCapital) return SpellWordCase::Capitalized;
  return SpellWordCase::Mixed;
}

std::string SpellWordToLower(std::string_view word) {
  return QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())).toLower().toStdString();
}
