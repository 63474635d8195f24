/*
 * Checks words against the user dictionary, an ignore list, the case options and the dictionaries
 * of the spell engine. Live spelling reaches it through a small adapter that looks up g_Speller at
 * each call, so the speller can be deleted and made again behind it. CheckWord gives the verdict
 * and, for a misspelled word, fills a buffer that GetSuggestions later reads. Changes to the user
 * dictionary are written to disk at once, while ignored words stay in memory.
 */
#include "app/spelling/Speller.h"

#include <algorithm>
#include <cstring>

#include "services/ApplicationFolders.h"
#include "services/settings/GlobalSettings.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "platform/files/PlatformFiles.h"
#include "platform/files/TextEncoding.h"
#include "platform/spell/SpellEngine.h"
#include "text/SpellingLink.h"

CSpeller* g_Speller = nullptr;

namespace {

// Live spelling's checker: the program-wide speller, whichever object it
// is at the time of the check.
class CProgramWordChecker final : public CWordChecker {
 public:
  int CheckWord(const char* word) override { return g_Speller ? g_Speller->CheckWord(word) : 0; }
  int GetSuggestions(std::vector<std::string>& list, int limit) override {
    list.clear();
    return g_Speller ? g_Speller->GetSuggestions(list, limit) : 0;
  }
  void AddToPersonal(const char* word) override {
    if (g_Speller) g_Speller->AddToPersonal(word);
  }
  void AddIgnore(const char* word) override {
    if (g_Speller) g_Speller->AddIgnore(word);
  }
  void DeleteWord(const char* word) override {
    if (g_Speller) g_Speller->DeleteWord(word);
  }
  void AddReplacement(const char* word, const char* replacement) override {
    if (g_Speller) g_Speller->AddReplacement(word, replacement);
  }
  // Deletes the speller but not the adapter, which is static. The calls above then do nothing or
  // return 0 until ProgramWordChecker makes a new speller.
  void Release() override {
    delete g_Speller;
    g_Speller = nullptr;
  }
};

CWordChecker* ProgramWordChecker() {
  static CProgramWordChecker checker;
  if (!g_Speller) g_Speller = new CSpeller();
  return &checker;
}

// The language of the system dictionary used when "lex" holds none.
constexpr const char* kSystemLanguage = "en_US";

void Mark(int n) {
  std::string text = "Spell checker." + std::to_string(n);
  WriteStartupLog(text.c_str(), 0);
}

}  // namespace

void InstallLiveSpelling() { SetWordCheckerSource(&ProgramWordChecker); }

// Results of zero or more log nothing, so callers can pass their result without testing it first.
void SpellErrorTrace(const char* name, int result) {
  if (result < 0) TraceMsg("[@Spell] SSCE error on '%s' : %d", name, result);
}

CSpeller::CSpeller() : engine_(std::make_unique<SpellEngine>()) {
  // Changed spelling switches take effect at once, before the settings
  // file is written.
  SetBeforeSaveGlobalsHook([] {
    if (g_Speller) g_Speller->ApplyOptions();
  });
  Mark(1);
  Mark(2);
  lexiconFolder_ = JoinPath(ApplicationFolders::ProgramFolder().c_str(), "lex");
  Mark(3);
  Mark(4);
  int mainResult = kSpellOk;
  auto pairs = SpellEngine::FindPairs(lexiconFolder_);
  // The system dictionary is tried only when the program's own folder yields no pair.
  if (pairs.empty()) {
    auto system = SpellEngine::FindSystemPair(kSystemLanguage);
    if (!system.first.empty()) pairs.push_back(system);
  }
  // The first pair opens the engine, and further pairs add just their second file to it. One that
  // cannot be added is logged and does not change the main result.
  if (pairs.empty() || !engine_->Open(pairs.front().first, pairs.front().second)) {
    mainResult = kSpellErrorNoLexicon;
  } else {
    for (std::size_t i = 1; i < pairs.size(); ++i)
      if (!engine_->AddDictionary(pairs[i].second)) SpellErrorTrace("SSCE_OpenLex", kSpellErrorFile);
  }
  Mark(5);
  ignoreList_.clear();
  Mark(6);
  userDictionaryPath_ = JoinPath(ApplicationFolders::DataFolder().c_str(), "userdict.tlx");
  // A missing user dictionary is created straight away; if that fails, the speller carries on with
  // the entries in memory.
  if (FileExists(userDictionaryPath_.c_str())) {
    userDictionary_.Parse(ReadFileToString(userDictionaryPath_.c_str()));
  } else if (!SaveUserDictionary()) {
    SpellErrorTrace("SSCE_CreateLex", kSpellErrorFile);
  }
  Mark(7);
  Mark(8);
  Mark(9);
  ApplyOptions();
  Mark(10);
  SpellErrorTrace("SSCE_SetMainLexFiles", mainResult);
}

CSpeller::~CSpeller() = default;

void CSpeller::ApplyOptions() {
  ignoreCapitalized_ = Globals.SpellIgnoreCapitalized != 0;
  ignoreAllCaps_ = Globals.SpellIgnoreAllCaps != 0;
  ignoreMixedCaps_ = Globals.SpellIgnoreMixedCaps != 0;
}

bool CSpeller::SaveUserDictionary() {
  std::string text = userDictionary_.Text();
  return PlatformWriteFileAtomically(userDictionaryPath_, text.data(), text.size());
}

// Stores one entry for the word and rewrites the user dictionary file. A word has a single entry,
// so a new action replaces the former one: after 'i', an 'e' makes the word count as misspelled.
// If the file cannot be written, the entry still holds in memory.
void CSpeller::Record(const char* name, const char* word, UserDictionaryEntry entry) {
  // An automatic change also needs a valid replacement; the other actions leave it empty.
  if (!word || !IsUserDictionaryWord(word) ||
      (entry.action == 'a' && !IsUserDictionaryWord(entry.replacement))) {
    SpellErrorTrace(name, kSpellErrorWord);
    return;
  }
  userDictionary_.entries[word] = std::move(entry);
  if (!SaveUserDictionary()) SpellErrorTrace(name, kSpellErrorFile);
}

// Tries the exact spelling first, then the lower-case form for a capitalised or all-capitals word,
// so an entry "teh" also covers "Teh" and "TEH". An entry "Teh" does not cover "teh". The result
// points into userDictionary_, so it must not be kept across a change of the dictionary.
const UserDictionaryEntry* CSpeller::FindEntry(const std::string& word) const {
  if (const UserDictionaryEntry* entry = userDictionary_.Find(word)) return entry;
  SpellWordCase wordCase = ClassifySpellWordCase(word);
  if (wordCase == SpellWordCase::Capitalized || wordCase == SpellWordCase::AllCaps)
    return userDictionary_.Find(SpellWordToLower(word));
  return nullptr;
}

// Follows the same case rule as FindEntry, on the ignore list.
bool CSpeller::IsIgnored(const std::string& word) const {
  if (ignoreList_.count(word)) return true;
  SpellWordCase wordCase = ClassifySpellWordCase(word);
  return (wordCase == SpellWordCase::Capitalized || wordCase == SpellWordCase::AllCaps) &&
         ignoreList_.count(SpellWordToLower(word));
}

bool CSpeller::SkippedByCaseOptions(const std::string& word) const {
  switch (ClassifySpellWordCase(word)) {
    case SpellWordCase::Capitalized:
      return ignoreCapitalized_;
    case SpellWordCase::AllCaps:
      // A word in capitals begins with one too.
      return ignoreAllCaps_ || ignoreCapitalized_;
    case SpellWordCase::Mixed:
      // A mixed word is also skipped as capitalised when its first letter is a capital: with just
      // ignoreCapitalized_ set, "HtmlPage" is skipped and "myPage" is checked.
      return ignoreMixedCaps_ ||
             (ignoreCapitalized_ && ClassifySpellWordCase(word.substr(0, 1)) ==
                                        SpellWordCase::AllCaps);
    default:
      return false;
  }
}

// Packs the suggestions one after another, each ended by a zero byte, with an empty word to close
// the list. In a buffer of 16 bytes "their" and "there" take 12; "three" would need 12 + 5 + 2 =
// 19, so the list ends there.
void CSpeller::FillSuggestions(const std::string& word) {
  std::size_t pos = 0;
  for (const std::string& suggestion : engine_->Suggest(word)) {
    // Room for the word, its zero byte and the list's closing empty word.
    if (suggestion.empty() || pos + suggestion.size() + 2 > suggestions_.size()) break;
    std::memcpy(suggestions_.data() + pos, suggestion.data(), suggestion.size());
    pos += suggestion.size();
    suggestions_[pos++] = '\0';
  }
  suggestions_[pos] = '\0';
}

// Returns 1 for a misspelled word and for one with an automatic change, and 0 for a correct word
// or an error. Just the automatic change writes to the replacement, and just the misspelling
// refills the suggestions.
int CSpeller::CheckWord(const char* word, std::string* replacement) {
  std::string text = word ? word : "";
  TraceMsg("[@Spell] Check: %s", text.c_str());
  if (text.empty()) return 0;

  // The engine's answer: 0 correct, bit 0x1 misspelled, bit 0x2 an
  // automatic change, negative an error.
  int code = kSpellOk;
  const UserDictionaryEntry* entry = nullptr;
  // The case options come first, so a skipped word is correct even if the user dictionary marks it
  // misspelled. After that a dictionary entry wins over the ignore list, and both are asked before
  // the engine, so they work without an open lexicon.
  if (!SkippedByCaseOptions(text)) {
    entry = FindEntry(text);
    if (entry && entry->action == 'a')
      code = 0x2;
    else if (entry && entry->action == 'e')
      code = 0x1;
    else if ((entry && entry->action == 'i') || IsIgnored(text))
      code = kSpellOk;
    else if (!engine_->IsOpen())
      code = kSpellErrorNoLexicon;
    else
      code = engine_->Check(text) ? kSpellOk : 0x1;
  }
  SpellErrorTrace("SSCE_CheckWord", code);

  if (code > 0 && (code & 0x2)) {
    // Bit 0x2 is set only where an entry was found, so entry is not null here.
    if (replacement) *replacement = Utf8Prefix(entry->replacement, kSpellWordLimit);
    return 1;
  }
  if (code > 0 && (code & 0x1)) {
    TraceMsg("[@Spell] Misspelled: %s (code 0x%X)", text.c_str(), static_cast<unsigned>(code));
    FillSuggestions(text);
    return 1;
  }
  if (code == 0) {
    TraceMsg("[@Spell] Correct: %s (code 0x%X)", text.c_str(), static_cast<unsigned>(code));
    return 0;
  }
  // Errors are negative and end here; they return 0, so a missing lexicon does not mark words as
  // misspelled. The mask shows the low 16 bits, for example 0xFFFF for -1.
  TraceMsg("[@Spell] Unhandled code: 0x%X", static_cast<unsigned>(code) & 0xFFFFu);
  return 0;
}

// Reads the list left by the last word found misspelled; checking a correct word in between does
// not clear it. A limit of 0 or less returns the whole list.
int CSpeller::GetSuggestions(std::vector<std::string>& list, int limit) const {
  list.clear();
  std::size_t pos = 0;
  while (pos < suggestions_.size() && suggestions_[pos] != '\0') {
    if (limit > 0 && static_cast<int>(list.size()) >= limit) break;
    const char* start = suggestions_.data() + pos;
    // The length is bounded by what remains of the buffer, so the scan cannot run past its end.
    std::size_t length = strnlen(start, suggestions_.size() - pos);
    list.emplace_back(start, length);
    pos += length + 1;
  }
  return static_cast<int>(list.size());
}

void CSpeller::AddIgnore(const char* word) {
  if (!word || !IsUserDictionaryWord(word)) {
    SpellErrorTrace("AddIgnore", kSpellErrorWord);
    return;
  }
  // The word goes into memory alone and is forgotten when the speller is deleted.
  ignoreList_.insert(word);
}

void CSpeller::AddToPersonal(const char* word) { Record("AddToPersonal", word, {'i', {}}); }

void CSpeller::AddReplacement(const char* word, const char* replacement) {
  Record("AddReplacement", word, {'i', {}});
}

// Marks the word as misspelled with an 'e' entry instead of just dropping its old one, so
// CheckWord reports it even when the engine's dictionary knows it.
void CSpeller::DeleteWord(const char* word) {
  Record("DeleteWord", word, {'e', {}});
  if (word) {
    ignoreList_.erase(word);
    SpellErrorTrace("SSCE_DelFromLex", kSpellOk);
  }
}
