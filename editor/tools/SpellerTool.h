// CSpellerTool: the spell tool of the layout editor (Text > Spell Check).
// It walks the text lines of the layout in list order, word by word (the
// blank, the comma and the full stop separate words; a hyphen or an
// apostrophe does not), stops at each word the spelling checker reports as
// misspelled, marks it under its letters on the canvas and shows it with
// the checker's suggestions in its bar ("Spell Checker", CSpellPropBar).
// The mark is drawn over every painting of the layout while a word is
// current. The bar's buttons replace the word (one undo step "Replace Text"),
// ignore it for the checker's life, add it to or remove it from the user's
// dictionary, or go on; typed keys change nothing. When the tool ends the
// checker is let go, so its ignore list goes with it.
//
// Ownership: SpellerToolProc makes the tool on message 1 and deletes it on
// WM_DESTROY; the text lines are the editor's. One spell tool runs at a
// time (GetSpellerTool). User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "editor/tools/EditTool.h"

class CLayoutEditor;
class CSpellPropBar;

constexpr UINT kCmdSpellChecker = 23029;  // IDM_SPELLCHECKER
constexpr int kSpellerToolType = 43;
constexpr int kSpellPropBarId = 33049;

// The bar's items and commands.
constexpr int kSpellWordItem = 20054;
constexpr int kSpellSuggestionCombo = 20060;
constexpr UINT kSpellStart = 20056;
constexpr UINT kSpellNext = 20057;
constexpr UINT kSpellSkip = 20058;
constexpr UINT kSpellReplace = 20059;
constexpr UINT kSpellReplaceAll = 20061;
constexpr UINT kSpellIgnoreAll = 20062;
constexpr UINT kSpellIgnore = 20107;
constexpr UINT kSpellAdd = 17048;
constexpr UINT kSpellForget = 24062;
constexpr UINT kSpellDone = 17049;

// The word field holds at most this many bytes (a longer word is cut at a
// character boundary).
constexpr std::size_t kSpellWordMax = 50;

class CSpellerTool : public CEditTool {
 public:
  CSpellerTool() = default;
  ~CSpellerTool() override;

  // Binds the tool to the editor it checks; nothing is looked at yet.
  void Setup(CLayoutEditor* editor);

  const char* GetClassName() const override { return "CSpellerTool"; }
  // The mark under the current word.
  void OnPaint() override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  void OnDestroy() override;
  // Typed keys are taken and change nothing.
  LRESULT OnChar(WPARAM, LPARAM) override { return 0; }
  // Activates the bar, which runs Start on its first showing.
  void OnToolCreated() override;
  // The word in the bar's field, its mark on the canvas, the suggestions
  // in the bar's box.
  void UpdatePropBar() override;
  // Replace, then Next; 1.
  int Process(UINT flags) override;

  // From the first text line again.
  void StartCheck();
  // On to the next misspelled word; false at the end of the layout (the
  // word and the suggestions emptied, "No errors found." shown when the
  // walk found none).
  bool Next();
  // The current word becomes the replacement (at most kSpellWordMax bytes)
  // in its text line, as one undo step; the walk goes on after it. False
  // when nothing changed (no word, or the line's font is missing: then the
  // user is told).
  bool Replace(const std::string& replacement);

  // The current misspelled word; empty when there is none.
  const std::string& GetWord() const { return word_; }
  const std::vector<std::string>& GetSuggestions() const { return suggestions_; }
  CGraphic* GetLine() const { return line_; }
  int GetWordStart() const { return wordStart_; }
  int GetWordLength() const { return wordLength_; }
  int GetFound() const { return found_; }
  bool IsMarked() const { return marked_; }

 private:
  // The next word of the walk into word_; false when the layout has no
  // more words.
  bool TakeNextWord();
  bool MoveToNextLine();
  void Unmark();
  void ReloadText();
  // The replacement box's text, or empty without a bar.
  std::string ReadReplacement() const;
  CSpellPropBar* Bar() const;
  // Runs a dictionary command on the current word, then Next.
  template <class Op>
  void OnWord(Op op);

  CLayoutEditor* layout_ = nullptr;
  CGraphic* line_ = nullptr;
  // The line's characters as the engine counts them: the byte offset of
  // each character, and one more for the end.
  std::string text_;
  std::vector<int> offsets_;
  std::string word_;
  std::vector<std::string> suggestions_;
  int wordStart_ = 0;
  int wordLength_ = 0;
  int textLength_ = 0;
  int found_ = 0;
  bool marked_ = false;
};

LRESULT SpellerToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                        LPARAM lParam);
// Registers the tool's factory for IDM_SPELLCHECKER.
void InstallSpellerTool();
