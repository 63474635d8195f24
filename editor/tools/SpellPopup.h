// The spelling popup of a text line: Ctrl+right-click on a word offers the
// checker's suggestions for a misspelled word with "Ignore All" and "Add to
// Dictionary", or "Remove '<word>' from Dictionary" for a correct one. The
// chosen command comes back as a command of the editor window; the text
// edit tool and the part edit tool hand it to OnCommand.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class CGraphic;
class CTextEditTool;

// The popup's commands.
constexpr UINT kSpellCmdAddToDictionary = 25000;
constexpr UINT kSpellCmdIgnoreAll = 25001;
constexpr UINT kSpellCmdRemoveFromDictionary = 25008;
constexpr UINT kSpellCmdFirstSuggestion = 26256;
constexpr int kSpellPopupMaxSuggestions = 20;

// The word around a character index of a text: letters, digits and
// apostrophes before and after it. An index outside the text, or on a
// character that is none of those, gives an empty word; start and length
// get the word's place (length 0 for none).
std::string GetWordAt(const std::string& text, int index, int* start, int* length);

class CSpellPopup {
 public:
  // Opens the popup for the word under the window point (packed client
  // coordinates) of a text line; nothing for another graphic, a click
  // beside the letters or an empty word. 0.
  int MispelledWord(CGraphic* text, LPARAM point);
  // Carries out a popup command on the text; afterwards the popup is
  // closed, whatever the command. A suggestion replaces the word as one
  // undo step "Replace Word", only while the text still holds that word
  // where the popup found it; the dictionary commands change the checker's
  // lexicons and check the text again. True.
  bool OnCommand(CGraphic* text, UINT command);
  // Whether a command of the editor window belongs to the open popup: a
  // checker is there, the popup is open, and the command is one it
  // offered.
  bool Owns(UINT command) const;

  bool IsOpen() const { return open_ != 0; }
  // The text line the open popup was made for, while it still exists;
  // null when the popup is closed or the line was deleted.
  CGraphic* GetText() const;
  const std::vector<std::string>& GetSuggestions() const { return suggestions_; }
  const std::string& GetWord() const { return word_; }
  int GetStart() const { return start_; }
  int GetLength() const { return length_; }

 private:
  void Close();
  // Checks the text again and redraws it.
  void Recheck(CGraphic* text);

  std::vector<std::string> suggestions_;
  std::string word_;
  CGraphic* text_ = nullptr;
  int start_ = 0;
  int length_ = 0;
  int open_ = 0;
  bool misspelled_ = false;
};

// The program's one popup.
CSpellPopup& GetSpellPopup();

// The text edit tool's right button: with Ctrl in the flags the popup
// opens for the tool's text and the answer is 0; otherwise 1.
LRESULT ShowSpellPopupIfCtrl(CTextEditTool* tool, WPARAM flags, LPARAM point);
