/*
 * Gathers a letter, a speed factor and a font category for a font search, and can place the
 * sampled letters in the font held in fontName_. Find and Apply end in OnApply, which stores the
 * speed and starts the tool's Process; without a letter, or while a search runs, it does nothing.
 * The samples lie in three parallel lists, filled by AddSampleRecord and emptied by ClearSamples,
 * and AddSamples turns them into outlined letters in the layout. Speed and category are kept in
 * the settings store between sessions.
 */
#include "ui/propbars/fonts/FontDivinorPropBar.h"

#include <cstdlib>
#include <cstring>

#include "bitmaps/Color6.h"
#include "core/TextRing.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontCategories.h"
#include "text/fonts/FontDivinor.h"
#include "ui/controls/FontCatComboBox.h"
#include "ui/propbars/PropBarItem.h"
#include "ui/toolbars/Notifier.h"

namespace {

CFontDivinorPropBar* g_fontDivinorBar = nullptr;

constexpr const char* kSpeedKey = "FDSpeedFactor";
constexpr const char* kCategoryKey = "sFDFontCat";
constexpr DWORD kComboStyle = WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | 0x0100;
constexpr unsigned kCmdUndo = 23694;
// The amber outline of placed letters, as thin as the stroke a colour
// chosen for a line gives a graphic (in layout units): a line colour
// without a width is never drawn, and the view shows such a letter as its
// plain outline.
constexpr COLORREF kSampleOutline = RGB(255, 185, 2);
constexpr float kSampleOutlineWidth = 0.05f;

const PROPBARITEM kLetterItem[] = {
    {kFdLetter, 0, 0, PBI_TEXT, 24, 1, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};
const PROPBARITEM kSpeedItem[] = {
    {kFdSpeed, 0, 0, PBI_FLOAT, 50, 0, 10, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CFontDivinorPropBar* GetFontDivinorPropBar() { return g_fontDivinorBar; }

CFontDivinorPropBar::CFontDivinorPropBar() : categories_(std::make_unique<CFontCatComboBox>()) {
  SetBarCommand(kFontDivinorPropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  // The first bar stays the registered one: a second bar made while it lives does not replace it,
  // and the destructor clears the pointer only for the bar it names.
  if (!g_fontDivinorBar) g_fontDivinorBar = this;
}

CFontDivinorPropBar::~CFontDivinorPropBar() {
  m_bAutoApply = 0;
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_fontDivinorBar == this) g_fontDivinorBar = nullptr;
}

int CFontDivinorPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                       bool deferItems) {
  const int made = CPropBar::CreatePropBar(frame, barId, "Font Divinor", autoApply, deferItems);
  if (CLayoutEditor* editor = Editor()) current_ = editor->GetCurPart();
  return made;
}

void CFontDivinorPropBar::CreateItems() {
  AddLabel("Letters: ", 0, 0);
  InitValues(kLetterItem, 0, 0, nullptr);
  AddLabel("Speed/Accuracy: ", 0, 0);
  InitValues(kSpeedItem, 0, 0, nullptr);
  AddLabel("Limit to: ", 0, 0);
  AddComboBox(categories_.get(), kComboStyle, kFdCategory, 110, 500, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kFdFind, "Find", 0, false);
  AddTextButton(kFdHelp, "?", 0, false);
}

void CFontDivinorPropBar::OnInitialUpdate() {
  ClearSamples();
  addSamples = false;
  samplesAdded = false;
  if (CurrentSettingsStore) CurrentSettingsStore->GetFloat(&speed_, kSpeedKey, "200");
  // A stored speed of zero or less is replaced by the default.
  if (speed_ <= 0) speed_ = kDefaultFontDivinorSpeed;
  CPropBar::OnInitialUpdate();
  if (categories_->m_hWnd) {
    const std::string chosen =
        CurrentSettingsStore ? CurrentSettingsStore->GetString(kCategoryKey, "\"(All Fonts)\"")
                             : std::string(kAllFontsCategory);
    // The store takes text defaults in quotation marks.
    std::string name = chosen;
    // A default comes back in quotation marks, while GetCategory saves names without them, so both
    // forms must work. The quoted default has 13 characters; taking 11 from position 1 leaves (All
    // Fonts). The length test keeps a lone quotation mark from counting as both ends.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
      name = name.substr(1, name.size() - 2);
    const LRESULT at = ::SendMessage(categories_->m_hWnd, CB_FINDSTRINGEXACT,
                                     static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(name.c_str()));
    // A saved category missing from the list gives a negative result, and the first entry is
    // chosen instead.
    categories_->SetCurSel(at < 0 ? 0 : static_cast<int>(at));
  }
  UpdateBar();
}

void CFontDivinorPropBar::UpdateBar() {
  if (!AreItemsBuilt() || m_nUpdating) return;
  ++m_nUpdating;
  // With no letter the text is an empty string, which clears the box.
  const char text[2] = {letter_, 0};
  SetItemWindowText(kFdLetter, text);
  ShowItemValue(kFdSpeed, speed_, 1, 0, 0, 0);
  --m_nUpdating;
}

void CFontDivinorPropBar::SetLetter(char letter) {
  // The letter is shown but not passed to m_pTool, unlike one typed in the box, so the tool can
  // call this without getting its own letter back.
  letter_ = letter;
  UpdateBar();
}

std::string CFontDivinorPropBar::GetCategory() {
  std::string category = categories_->m_hWnd ? categories_->GetSelectedCategory() : std::string();
  // Reading the category also saves it; an empty result is not saved, so the remembered choice
  // survives.
  if (CurrentSettingsStore && !category.empty())
    CurrentSettingsStore->SetString(kCategoryKey, category.c_str());
  return category;
}

float CFontDivinorPropBar::GetSpeedFactor() {
  if (AreItemsBuilt() && GetItem(kFdSpeed)) {
    const float typed = GetItemValue(kFdSpeed, 1, 10000);
    // A result of zero or less leaves the last good speed in force, and that one is stored and
    // returned.
    if (typed > 0) speed_ = typed;
  }
  if (CurrentSettingsStore) CurrentSettingsStore->SetFloat(kSpeedKey, speed_);
  return speed_;
}

void CFontDivinorPropBar::ClearSamples() {
  letters_.clear();
  heights_.clear();
  places_.clear();
}

void CFontDivinorPropBar::AddSampleRecord(char letter, const FPOINT& lowerLeft, float height) {
  // One index stands for one sample in all three lists. AddSamples counts by letters_ alone, so
  // the lists must grow and shrink together.
  letters_.push_back(letter);
  places_.push_back(lowerLeft);
  heights_.push_back(height);
}

void CFontDivinorPropBar::Apply(CWnd* control, int reason) {
  if (m_nUpdating) return;
  if (control && control == FindItemControl(kFdSpeed)) {
    GetSpeedFactor();
    // With reason 0 the speed is only stored; any other reason goes on to start the search.
    if (reason == 0) return;
  } else if (control && control == FindItemControl(kFdLetter)) {
    char text[8] = {};
    GetItemData(kFdLetter, text);
    letter_ = text[0];
    // The tool gets the letter as if it had been typed to it, and no search starts. The cast keeps
    // codes above 127 from turning negative.
    if (m_pTool) m_pTool->OnChar(static_cast<unsigned char>(letter_), 0);
    return;
  }
  OnApply();
}

void CFontDivinorPropBar::OnApply() {
  // Nothing to search without a letter, nor while a search runs.
  if (!letter_ || IsFontSearchRunning()) return;
  // Takes up a speed still standing in the box before the search begins.
  GetSpeedFactor();
  if (m_pTool) m_pTool->Process(1);
}

bool CFontDivinorPropBar::OnBarCommand(UINT id) {
  if (id == static_cast<UINT>(kFdFind)) {
    OnApply();
    return true;
  }
  if (id == kFdUndoSetup) {
    if (CLayoutEditor* editor = Editor()) {
      editor->PostLayoutToolCommand();
      // SendMessage returns only after the window has handled the undo command.
      if (HWND work = editor->GetWorkWindow()) ::SendMessage(work, WM_COMMAND, kCmdUndo, 0);
    }
    return true;
  }
  return CPropBar::OnBarCommand(id);
}

void CFontDivinorPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  // The same two conditions as in OnApply, so the button is enabled just when a click would start
  // something.
  if (cmdUI->m_nID == static_cast<UINT>(kFdFind))
    cmdUI->Enable(letter_ != 0 && !IsFontSearchRunning());
}

void CFontDivinorPropBar::AddSamples() {
  CLayoutEditor* editor = Editor();
  if (!editor || letters_.empty() || fontName_.empty()) return;
  CColor6 outline;
  outline.InitFromCOLORREF(kSampleOutline);
  for (std::size_t i = 0; i < letters_.size(); ++i) {
    TEXTDEF definition;
    const char text[2] = {letters_[i], 0};
    CopyText(definition.Text, sizeof definition.Text, text);
    CopyText(definition.FontName, sizeof definition.FontName, fontName_.c_str());
    definition.Origin = places_[i];
    // A sample without a height is made 1 unit tall, and the scaling below is skipped for it.
    definition.Height = heights_[i] > 0 ? heights_[i] : 1;
    definition.XScale = 1;
    definition.WordSpacing = 100;
    definition.TypeBits = EO_PART | EO_TEXTLINE;
    // This is a working copy: InsertPartOnLayer returns the graphic that stays in the layout, or
    // null, and the copy is deleted on both ways out of the loop body.
    CGraphic letter;
    letter.StartPiece(editor);
    if (!CTextEngine::Instance().CreateText(&letter, definition, editor, 1)) {
      letter.Delete();
      continue;
    }
    // As tall as the sample, on its lower-left corner.
    const float height = letter.GetHeight();
    // The height asked for need not be the height of the letter's outline, so the result is
    // measured and corrected: a sample 2 units tall whose letter came out at 1.6 is scaled by
    // 1.25.
    if (height > 0 && heights_[i] > 0) letter.MultiplyScaleFactor(heights_[i] / height);
    letter.ClearFill();
    letter.SetStroke(outline, false, -1);
    letter.SetStrokeWidth(kSampleOutlineWidth, false, false);
    // Moved after the scaling, since a change of size can shift the corner that has to meet the
    // sample's.
    letter.MoveTo(places_[i].x, places_[i].y);
    letter.Regenerate(0, false, true);
    CGraphic* placed = editor->InsertPartOnLayer(letter, "Add Sample", true, 0);
    letter.Delete();
    if (placed) placed->Update(0, 0);
    TraceMsg("Font Divinor: placed '%c' in %s", letters_[i], fontName_.c_str());
  }
  // Set once the loop ends, even if some letters could not be made; the early return above leaves
  // it unchanged.
  samplesAdded = true;
  editor->DBUpdate(0, nullptr);
}
