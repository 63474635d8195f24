/*
 * Finds the word under a click on a text line, offers a menu for it and later carries out the item
 * chosen. The choice arrives as a separate window command after MispelledWord has returned, so the
 * word, its place, its text line and the suggestions are kept in one shared popup object between
 * the two steps. Owns checks a command against what that menu could offer, OnCommand acts on it,
 * and Close then ends the pairing. The letter index of the hit test, the stored place and the
 * engine's edits all count positions in the same text.
 */
#include "editor/tools/SpellPopup.h"

#include <cctype>

#include "core/logs/Trace.h"
#include "editor/tools/TextEditTool.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "platform/windows/Menus.h"
#include "platform/windows/WindowPosition.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"
#include "text/SpellingLink.h"
#include "text/TextEngine.h"

namespace {

constexpr const char* kSourceFile = "TextEditTool";
// Words longer than this are cut before they reach the dictionary.
constexpr std::size_t kMaxDictionaryWord = 199;

// The cast matters: isalnum is undefined for negative values, which a plain char gives for bytes
// from 0x80 up.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '\''; }

CTextEngine& EngineOf(CGraphic& text) {
  CTextEngine* engine = CBaseGraphic::GetTextEngine(&text);
  return engine ? *engine : CTextEngine::Instance();
}

}  // namespace

// Widens from the index in both directions. In "it's ok" index 2 gives start 0, length 4 and
// "it's"; index 4 is the blank and gives an empty word with start 4 and length 0.
std::string GetWordAt(const std::string& text, int index, int* start, int* length) {
  *start = index;
  *length = 0;
  if (index < 0 || index >= static_cast<int>(text.size()) ||
      !IsWordChar(text[static_cast<std::size_t>(index)]))
    return std::string();
  int first = index;
  while (first > 0 && IsWordChar(text[static_cast<std::size_t>(first - 1)])) --first;
  int end = index;
  while (end < static_cast<int>(text.size()) && IsWordChar(text[static_cast<std::size_t>(end)]))
    ++end;
  *start = first;
  *length = end - first;
  return text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(end - first));
}

CSpellPopup& GetSpellPopup() {
  // Made on the first call and kept until the program ends, so the state outlasts the tool that
  // opened the menu.
  static CSpellPopup popup;
  return popup;
}

int CSpellPopup::MispelledWord(CGraphic* text, LPARAM point) {
  if (!text || !CBaseGraphic::IsTextPart(text, true)) return 0;
  const CRealWnd* window = GetDrawingWindow(*text);
  CWordChecker* checker = GetWordChecker();
  if (!window || !checker) return 0;
  const POINT client{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  const FPOINT at = window->WindowToReal(client.x, client.y);
  CTextEngine& engine = EngineOf(*text);
  // The marks follow the dictionary as it is now (a text read from a file
  // has none yet).
  if (Globals.LiveSpellCheck) engine.SpellCheck(text);
  const std::string copy = text->Name;
  int index = -1;
  HMENU menu = CreatePopupMenu();
  // Two hit tests pick the menu: a letter found with 0 leads to the misspelled menu, and with 1,
  // tried after that, to the removal item. misspelled_ records which one was shown, and Owns
  // relies on it.
  if (engine.HitTestLetter(text, at, 0, &index)) {
    word_ = GetWordAt(copy, index, &start_, &length_);
    TraceMsg("MispelledWord: %s, length %d", word_.c_str(), length_);
    if (word_.empty()) {
      DestroyMenu(menu);
      return 0;
    }
    misspelled_ = true;
    checker->CheckWord(word_.c_str());
    checker->GetSuggestions(suggestions_, kSpellPopupMaxSuggestions);
    // Each suggestion's command is its list position added to the first number, so the third one
    // is 26258. OnCommand subtracts again to find it, hence the list must stay unchanged until
    // then.
    for (std::size_t k = 0; k < suggestions_.size(); ++k)
      AppendMenu(menu, MF_STRING, kSpellCmdFirstSuggestion + k, suggestions_[k].c_str());
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, kSpellCmdIgnoreAll, "Ignore All");
    AppendMenu(menu, MF_STRING, kSpellCmdAddToDictionary, "Add to Dictionary");
  } else if (engine.HitTestLetter(text, at, 1, &index)) {
    word_ = GetWordAt(copy, index, &start_, &length_);
    TraceMsg("MispelledWord: %s, length %d", word_.c_str(), length_);
    if (word_.empty()) {
      DestroyMenu(menu);
      return 0;
    }
    misspelled_ = false;
    checker->GetSuggestions(suggestions_, kSpellPopupMaxSuggestions);
    const std::string item = "Remove '" + word_ + "' from Dictionary";
    AppendMenu(menu, MF_STRING, kSpellCmdRemoveFromDictionary, item.c_str());
  } else {
    DestroyMenu(menu);
    return 0;
  }
  // TrackPopupMenu wants screen coordinates, while the hit test needed client ones.
  POINT screen = client;
  ClientToScreen(window->GetWindow(), &screen);
  // Set before the menu runs. It stays 1 after the menu has gone from the screen, because the
  // chosen command is still to come; Close resets it.
  open_ = 1;
  text_ = text;
  // The choice comes back as a command of the editor window.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, window->GetWindow(),
                 nullptr);
  DestroyMenu(menu);
  return 0;
}

bool CSpellPopup::Owns(UINT command) const {
  if (!open_ || !GetWordChecker()) return false;
  if (command == kSpellCmdAddToDictionary || command == kSpellCmdIgnoreAll) return misspelled_;
  if (command == kSpellCmdRemoveFromDictionary) return !misspelled_;
  // Tests the whole reserved range, 26256 to 26275, not the number of suggestions in the list;
  // OnCommand makes that closer test.
  return command >= kSpellCmdFirstSuggestion &&
         command < kSpellCmdFirstSuggestion + kSpellPopupMaxSuggestions && misspelled_;
}

// The marks are renewed first, so that the regeneration and the redraw work from the new ones.
void CSpellPopup::Recheck(CGraphic* text) {
  EngineOf(*text).SpellCheck(text);
  text->Regenerate(0, false, true);
  text->RegenAndUpdate(0);
}

bool CSpellPopup::OnCommand(CGraphic* text, UINT command) {
  CWordChecker* checker = GetWordChecker();
  // Only the commands the open popup offered act.
  if (text && checker && Owns(command)) {
    const std::string word = word_.substr(0, kMaxDictionaryWord);
    // A number in the range but past the list does no edit: with three suggestions 26260 gives 4,
    // matches no later branch either, and just closes the popup.
    if (command >= kSpellCmdFirstSuggestion &&
        command - kSpellCmdFirstSuggestion < suggestions_.size()) {
      const std::string& suggestion = suggestions_[command - kSpellCmdFirstSuggestion];
      // The text may have changed since the popup opened: the suggestion
      // only replaces the word it was made for, where it was.
      const std::string now = text->Name;
      // The length test comes first because compare throws when the start lies past the end. With
      // start 5 and length 3 a text of 7 characters fails at once, since 8 is more than 7.
      if (static_cast<std::size_t>(start_) + static_cast<std::size_t>(length_) <= now.size() &&
          now.compare(static_cast<std::size_t>(start_), static_cast<std::size_t>(length_), word_) ==
              0) {
        CTextEngine& engine = EngineOf(*text);
        text->Update(0, 0);
        // Made before the first change and committed after the last, so that deletion and
        // insertions form one step.
        auto* action = new COVDeepAction("Replace Word", text, false, 0, __LINE__, kSourceFile);
        CFontBase* font = engine.FindFont(text);
        engine.DeleteChars(text, font, start_, start_ + length_);
        // Each character goes in one place after the previous one, which keeps their order: "cat"
        // at start 4 fills places 4, 5 and 6.
        for (std::size_t k = 0; k < suggestion.size(); ++k)
          engine.InsertChar(text, font, start_ + static_cast<int>(k),
                            static_cast<unsigned char>(suggestion[k]));
        text->Regenerate(0, false, true);
        action->Commit();
        text->RegenAndUpdate(0);
      }
    } else if (command == kSpellCmdAddToDictionary) {
      checker->AddToPersonal(word.c_str());
      Recheck(text);
    } else if (command == kSpellCmdIgnoreAll) {
      checker->AddIgnore(word.c_str());
      Recheck(text);
    } else if (command == kSpellCmdRemoveFromDictionary) {
      checker->DeleteWord(word.c_str());
      Recheck(text);
    }
  }
  Close();
  return true;
}

CGraphic* CSpellPopup::GetText() const {
  // The line may have been deleted while the popup was open: the live
  // registry answers without reading it.
  return open_ && CBaseGraphic::IsValidPtr(static_cast<const CBaseGraphic*>(text_)) ? text_
                                                                                    : nullptr;
}

// The word and its place are kept, so their getters still answer for the last popup; GetText gives
// null from here on.
void CSpellPopup::Close() {
  suggestions_.clear();
  text_ = nullptr;
  open_ = 0;
}

LRESULT ShowSpellPopupIfCtrl(CTextEditTool* tool, WPARAM flags, LPARAM point) {
  if (!(flags & MK_CONTROL)) return 1;
  // Without a tool the text is null and MispelledWord returns at once; the answer is still 0.
  GetSpellPopup().MispelledWord(tool ? tool->GetText() : nullptr, point);
  return 0;
}
