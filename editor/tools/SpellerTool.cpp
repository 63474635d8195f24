/*
 * Walks the words of a layout's text lines, stops at each one the checker rejects and applies the
 * user's decision to it. Next drives the walk: TakeNextWord moves within a line and calls
 * MoveToNextLine when the line is used up, and UpdatePropBar then shows and marks the word. The
 * current word is held as a start and a length in characters, which offsets_ turns into bytes, so
 * ReloadText must run after each change of the line. Most commands do their work on the current
 * word first and then call Next, which overwrites it.
 */
#include "editor/tools/SpellerTool.h"

#include <cstring>
#include <memory>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/TextEditAction.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "text/LetterMarks.h"
#include "text/SpellingLink.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"
#include "ui/propbars/spell/SpellPropBar.h"

namespace {

// Set by Setup and cleared by OnDestroy or the destructor, each time after checking that it still
// points to the tool that is ending, so a newer tool keeps its place.
CSpellerTool* g_spellerTool = nullptr;

constexpr const char* kSourceFile = "SpellerTool";
constexpr const char* kNoErrors = "No errors found.";

// The blank, the comma and the full stop; nothing else parts words.
bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '.'; }

// At most kSpellWordMax bytes of the text, never ending inside a character.
std::string CutWord(const std::string& word) {
  if (word.size() <= kSpellWordMax) return word;
  std::size_t end = 0;
  // Steps by whole characters. With 49 one-byte characters and then a two-byte one, 49 + 2 exceeds
  // 50 and the cut falls at 49. The minimum of 1 keeps the loop moving if a character's size comes
  // back as 0.
  for (std::size_t at = 0; at < word.size();) {
    const int bytes = std::max(1, TextCharBytes(word.c_str() + at));
    if (at + static_cast<std::size_t>(bytes) > kSpellWordMax) break;
    at += static_cast<std::size_t>(bytes);
    end = at;
  }
  return word.substr(0, end);
}

CTextEngine& EngineOf(CGraphic* text) {
  CTextEngine* engine = CBaseGraphic::GetTextEngine(text);
  return engine ? *engine : CTextEngine::Instance();
}

}  // namespace

// Repeats part of OnDestroy, so a tool deleted without that call leaves no pointer to itself in
// the bar or in the global.
CSpellerTool::~CSpellerTool() {
  if (g_spellerTool == this) g_spellerTool = nullptr;
  if (CSpellPropBar* bar = GetSpellPropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
}

void CSpellerTool::Setup(CLayoutEditor* editor) {
  layout_ = editor;
  m_Type = kSpellerToolType;
  m_ToolId = kSpellerToolType;
  m_PropBarId = 31;
  m_HelpTopic = "c/IDH_SPELLTOOL";
  g_spellerTool = this;
  // The checker is made now when there is none yet.
  GetWordChecker();
  if (CSpellPropBar* bar = GetSpellPropBar()) bar->SetTool(this, true);
}

// The bar counts only while it is bound to this tool; otherwise callers get null and leave another
// tool's fields alone.
CSpellPropBar* CSpellerTool::Bar() const {
  CSpellPropBar* bar = GetSpellPropBar();
  return bar && bar->GetTool() == this ? bar : nullptr;
}

// The bar is activated before the check starts, so that the first word found has a place to be
// shown.
void CSpellerTool::OnToolCreated() {
  if (layout_) layout_->ActivatePropBar(kSpellPropBarId, 1, false);
  StartCheck();
}

void CSpellerTool::OnDestroy() {
  // Taken off while layout_ and the line can still be used for the redraw; the base class ends
  // last.
  Unmark();
  // The checker goes with the tool; the next user makes a fresh one.
  if (CWordChecker* checker = GetWordChecker()) checker->Release();
  CGraphicsEditor::DisableCommand(kCmdSpellChecker);
  if (CSpellPropBar* bar = Bar()) bar->SetTool(nullptr, false);
  if (g_spellerTool == this) g_spellerTool = nullptr;
  CEditTool::OnDestroy();
}

// ---- The walk.

void CSpellerTool::ReloadText() {
  // strnlen stops at the size of the field, so a name that fills it without a terminator is not
  // read past its end. No line gives an empty text.
  text_.assign(line_ ? line_->Name : "", line_ ? strnlen(line_->Name, sizeof line_->Name) : 0);
  offsets_.clear();
  // For an "a", a two-byte character, a blank and "b" the offsets become 0, 1, 3, 4 and 5, and
  // textLength_ is 4. The extra end entry lets a word that closes the line be cut out like the
  // others.
  for (std::size_t at = 0; at < text_.size();) {
    offsets_.push_back(static_cast<int>(at));
    at += static_cast<std::size_t>(std::max(1, TextCharBytes(text_.c_str() + at)));
  }
  offsets_.push_back(static_cast<int>(text_.size()));
  textLength_ = static_cast<int>(offsets_.size()) - 1;
}

void CSpellerTool::StartCheck() {
  Unmark();
  found_ = 0;
  // No line makes MoveToNextLine begin at the head of the editor's list; otherwise it goes on from
  // the current line.
  line_ = nullptr;
  wordStart_ = wordLength_ = 0;
  Next();
}

bool CSpellerTool::MoveToNextLine() {
  if (!layout_) return false;
  CGraphic* next = nullptr;
  if (!line_) {
    void* position = nullptr;
    next = layout_->GetNextGraphic(position);
  } else {
    next = layout_->GetNextGraphic(line_);
  }
  for (; next; next = layout_->GetNextGraphic(next)) {
    if (!(next->Type & EO_TEXTLINE)) continue;
    line_ = next;
    SetGraphic(next);
    ReloadText();
    wordStart_ = wordLength_ = 0;
    return true;
  }
  // The last line and word range stay as they were, so another Next finds the end again until
  // StartCheck resets the walk.
  return false;
}

bool CSpellerTool::TakeNextWord() {
  Unmark();
  auto skip = [this](int from) {
    while (from < textLength_ &&
           IsSeparator(text_[static_cast<std::size_t>(offsets_[static_cast<std::size_t>(from)])]))
      ++from;
    return from;
  };
  // The line's words are used up (or there is no line yet): the next line
  // with a word.
  while (!line_ || skip(wordStart_ + wordLength_) >= textLength_) {
    if (!MoveToNextLine()) return false;
  }
  // In "Red, blue." after "Red" (start 0, length 3) the skip goes from 3 to 5 and the word runs to
  // 9, giving "blue" with length 4. The loop above ensures that a character is left here, so the
  // word is not empty.
  int at = skip(wordStart_ + wordLength_);
  wordStart_ = at;
  while (at < textLength_ &&
         !IsSeparator(text_[static_cast<std::size_t>(offsets_[static_cast<std::size_t>(at)])]))
    ++at;
  wordLength_ = at - wordStart_;
  const auto first = static_cast<std::size_t>(offsets_[static_cast<std::size_t>(wordStart_)]);
  const auto end = static_cast<std::size_t>(offsets_[static_cast<std::size_t>(at)]);
  // Only the copy for the checker and the bar is cut. wordLength_ keeps the full length, so the
  // mark and a replacement cover the whole word.
  word_ = CutWord(text_.substr(first, end - first));
  return true;
}

bool CSpellerTool::Next() {
  CWordChecker* checker = GetWordChecker();
  while (TakeNextWord()) {
    // Only the result 1 stops the walk. Without a checker each word gets 0 and the walk runs
    // through to the end.
    const int result = checker ? checker->CheckWord(word_.c_str()) : 0;
    if (result == 1) {
      TraceMsg("[@Spell] Misspelled: %s", word_.c_str());
      checker->GetSuggestions(suggestions_, 0);
      ++found_;
      UpdatePropBar();
      return true;
    }
    if (result == 0) TraceMsg("[@Spell] Correct: %s (code 0x%X)", word_.c_str(), result);
  }
  // The end of the layout.
  MessageBeep(0);
  // Emptied before the bar is updated: an empty word sets no new mark, and Replace and OnWord then
  // leave the text and the dictionary alone.
  word_.clear();
  suggestions_.clear();
  UpdatePropBar();
  // Written after UpdatePropBar, which has just put the empty word into the same field.
  if (found_ == 0)
    if (CSpellPropBar* bar = Bar())
      bar->SetItemWindowText(kSpellWordItem, TranslateText(kNoErrors));
  if (layout_) layout_->DBUpdate(kRedrawAll, nullptr);
  return false;
}

// ---- The mark and the bar.

void CSpellerTool::Unmark() {
  if (!marked_) return;
  // Cleared before the redraw, because OnPaint draws the mark whenever the flag is set.
  marked_ = false;
  if (layout_) layout_->DBUpdate(kRedrawAll, nullptr);
}

void CSpellerTool::OnPaint() {
  // The mark goes over each fresh painting of the layout, so that a
  // repaint (the bar showing, a scroll) never leaves the word unmarked.
  if (marked_ && layout_ && line_ && CGraphic::IsValidGraphic(line_))
    MarkLetters(line_, wordStart_, wordStart_ + wordLength_, layout_->m_hDC, *layout_);
}

void CSpellerTool::UpdatePropBar() {
  CSpellPropBar* bar = Bar();
  if (bar) bar->SetItemWindowText(kSpellWordItem, word_.c_str());
  // The flag is set before the redraw so that OnPaint adds the mark. A word that is already marked
  // asks for no second redraw.
  if (!word_.empty() && line_ && !marked_) {
    marked_ = true;
    if (layout_) layout_->DBUpdate(kRedrawAll, nullptr);
  }
  if (bar) bar->ShowSuggestions(suggestions_, !word_.empty());
}

std::string CSpellerTool::ReadReplacement() const {
  CSpellPropBar* bar = Bar();
  return bar ? bar->GetReplacementText() : std::string();
}

bool CSpellerTool::Replace(const std::string& text) {
  if (!line_ || word_.empty() || !CGraphic::IsValidGraphic(line_)) return false;
  const std::string replacement = CutWord(text);
  // Looked up before anything is touched, so a missing font leaves the line, the mark and the undo
  // list as they were.
  CFontBase* font = CFontManager::Instance().GetFont(line_->FontFileName, true);
  if (!font) {
    AppMessageBox(TranslateText("The font is not available - cannot replace."), nullptr,
                  MB_OK | MB_ICONWARNING);
    return false;
  }
  // Made while the line still holds the old word. The smart pointer owns it during the edit and
  // lets go of it when Finish is called.
  auto action =
      std::make_unique<CTextEditAction>("Replace Text", line_, wordStart_, __LINE__, kSourceFile);
  Unmark();
  line_->Update(0, 0);
  CTextEngine& engine = EngineOf(line_);
  engine.DeleteChars(line_, font, wordStart_, wordStart_ + wordLength_);
  engine.InsertString(line_, font, wordStart_, replacement.c_str());
  // The offsets still describe the old text; without this the next word would be cut at wrong
  // places.
  ReloadText();
  // The walk goes on after the replacement, never inside it.
  const int inserted = [&] {
    // Counts characters, not bytes, since wordLength_ is measured in characters.
    int count = 0;
    for (std::size_t at = 0; at < replacement.size(); ++count)
      at += static_cast<std::size_t>(std::max(1, TextCharBytes(replacement.c_str() + at)));
    return count;
  }();
  // TakeNextWord goes on at start plus length: "two" at 3 replaced by "three" gives length 5, so
  // the search resumes at 8. The minimum keeps the range inside the line if less text went in than
  // was asked for.
  wordLength_ = std::min(inserted, textLength_ - wordStart_);
  line_->Regenerate(0, false, true);
  action.release()->Finish(wordStart_ + wordLength_);
  line_->RegenAndUpdate(0);
  if (layout_) layout_->DBUpdate(kRedrawAll, nullptr);
  return true;
}

// Next runs whether or not Replace succeeded, so a word that could not be replaced is passed over.
int CSpellerTool::Process(UINT) {
  Replace(ReadReplacement());
  Next();
  return 1;
}

// The operation runs before Next because it reads word_, which Next overwrites. With no checker or
// no word it is left out, but the walk still goes on.
template <class Op>
void CSpellerTool::OnWord(Op op) {
  CWordChecker* checker = GetWordChecker();
  if (checker && !word_.empty()) op(*checker);
  Next();
}

namespace {
// The commands the tool's command slot takes, beside its switch.
const bool kSpellerCommandsListed = RegisterLayoutSwitchCommands(
    {"CSpellerTool::OnCommand",
     {kSpellStart, kSpellNext, kSpellSkip, kSpellReplace, 23366, kSpellAdd, kSpellForget,
      kSpellReplaceAll, kSpellIgnore, kSpellIgnoreAll, kSpellDone},
     &RunToolCommandHook<CSpellerTool>});
}  // namespace

LRESULT CSpellerTool::OnCommand(WPARAM id, LPARAM lParam) {
  switch (LOWORD(id)) {
    case kSpellStart:
      StartCheck();
      return 0;
    case kSpellNext:
    case kSpellSkip:
      Next();
      return 0;
    case kSpellReplace:
    case 23366:  // Apply
      Process(1);
      return 0;
    case kSpellAdd:
      OnWord([this](CWordChecker& c) { c.AddToPersonal(word_.c_str()); });
      return 0;
    case kSpellForget:
      OnWord([this](CWordChecker& c) { c.DeleteWord(word_.c_str()); });
      return 0;
    case kSpellReplaceAll: {
      const std::string replacement = CutWord(ReadReplacement());
      OnWord([&](CWordChecker& c) { c.AddReplacement(word_.c_str(), replacement.c_str()); });
      return 0;
    }
    case kSpellIgnore:
    case kSpellIgnoreAll:
      OnWord([this](CWordChecker& c) { c.AddIgnore(word_.c_str()); });
      return 0;
    case kSpellDone:
      if (layout_) layout_->PostLayoutToolCommand();
      return 0;
    default:
      return CEditTool::OnCommand(id, lParam);
  }
}

// ---- The factory.

LRESULT SpellerToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  if (message == kToolMsgCreate) {
    // Another kind of editor gives null here, and the answer 0 means that no tool was made.
    auto* layout = dynamic_cast<CLayoutEditor*>(editor);
    if (!layout) return 0;
    auto* made = new CSpellerTool();
    made->Init(editor);
    made->Setup(layout);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CSpellerTool>(tool, message, wParam, lParam);
}

void InstallSpellerTool() { SetLayoutToolFactory(kCmdSpellChecker, &SpellerToolProc); }
