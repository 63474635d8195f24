/*
 * Moves values between three boxes and the font open in the editor. A selection notice reaches
 * OnSelChange, which hands the graphic to SetObject; UpdateBar then fills the boxes from the
 * editor, current_ and heightStd_, and Apply reads them back into the font. UpdateBar and Apply
 * both start from FontEditor and do nothing without an editor in font mode. current_ is a plain
 * pointer to a graphic the bar does not own, so both test it before reading its name. m_nUpdating
 * is raised while the boxes are filled, and Apply returns at once during that time.
 */
#include "ui/propbars/font/FontPropBar.h"

#include <vector>

#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/FontEditing.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/TextEncoding.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/PropBarItem.h"
#include "ui/toolbars/Notifier.h"

namespace {

constexpr int kSaveCommand = 103;
constexpr int kGenerateSpacingCommand = 12001;
constexpr int kSerifGuidesCommand = 922;
constexpr int kArrangeCommand = 227;
constexpr int kSortCommand = 12007;
constexpr int kSquareUpCommand = 12004;
constexpr int kShiftScaleCommand = 12008;
// The undo step of Apply.
constexpr const char kApplyStepName[] = "Font Change";
// The longest font name a font file holds.
constexpr std::size_t kMaxFontName = 39;

const PROPBARITEM kNameItems[] = {
    {kFpbFontName, 0, 0, PBI_TEXT, 150, 40, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};
const PROPBARITEM kCharItems[] = {
    {kSaveCommand, 0, 0, PBI_BUTTON | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kFpbLetter, 0, kFpbLetter, PBI_TEXT | PBI_LABEL, 30, 8, 0, 0, 0},
    {kFpbHeightStd, 0, kFpbHeightStd, PBI_TEXT | PBI_LABEL, 30, 8, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

CPartEditor* FontEditor() {
  CPartEditor* editor = CPartEditor::GetFontEditingEditor();
  return editor && editor->IsFontMode() ? editor : nullptr;
}

}  // namespace

CFontPropBar::CFontPropBar() {
  SetBarCommand(kFontPropBarCommand);
  GetPropbarNotifier().AddWindow(this);
}

CFontPropBar::~CFontPropBar() {
  // Nothing is applied while the bar's windows go.
  m_bAutoApply = 0;
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
}

int CFontPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool, bool deferItems) {
  // The boxes are applied by Enter or the Apply button: a rescale of the
  // whole font is not made by a box losing the focus.
  return CPropBar::CreatePropBar(frame, barId, "Font", false, deferItems);
}

void CFontPropBar::CreateItems() {
  InitValues(kNameItems, 0, 0, nullptr);
  InitValues(kCharItems, 0, 0, nullptr);
  SetButtonPicturesFrom(kBuiltInPictures);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kGenerateSpacingCommand, "Kern", 0, false);
  AddTextButton(kSerifGuidesCommand, "Guides", 0, false);
  AddTextButton(kArrangeCommand, "Arrange", 0, false);
  AddTextButton(kSortCommand, "Sort", 0, false);
  AddTextButton(kSquareUpCommand, "Square", 0, false);
  AddTextButton(kShiftScaleCommand, "Shift/Scale", 0, false);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kPropBarApplyCommand, "Apply", 0, false);
}

int CFontPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  if (graphic && graphic == current_) {
    if (refresh) UpdateBar();
    return 0;
  }
  // A graphic that is no longer valid leaves the current character as it was, yet the result is 1,
  // so 1 does not prove a change. Null passes this test and clears the current character.
  if (graphic && !CBaseGraphic::IsValidPtr(graphic)) return 1;
  current_ = graphic ? graphic->GetAsPart() : nullptr;
  if (refresh) UpdateBar();
  return 1;
}

int CFontPropBar::OnSelChange(WPARAM kind, LPARAM graphic) {
  if (!IsShownOrCurrent()) return 0;
  if (kind == 1) current_ = nullptr;
  SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

void CFontPropBar::ShowCode(int id, int code) {
  // The font code is one Windows-1252 byte, while the box takes UTF-8. Code 0, used for no
  // character, empties the box.
  const char byte = static_cast<char>(code);
  SetItemWindowText(id, code > 0 ? Cp1252ToUtf8(std::string_view(&byte, 1)).c_str() : "");
}

void CFontPropBar::UpdateBar() {
  CPartEditor* editor = FontEditor();
  if (!editor || !m_hWnd || !AreItemsBuilt()) return;
  // The character may have been deleted since it was selected; its name must not be read through a
  // stale pointer.
  if (current_ && !CBaseGraphic::IsValidPtr(current_)) current_ = nullptr;
  ++m_nUpdating;
  // Only a layout editor has a window path; with another editor fontPath_ keeps its last value.
  if (auto* layout = dynamic_cast<CLayoutEditor*>(editor))
    fontPath_ = layout->GetWindowPath().substr(0, 260);
  SetItemWindowText(kFpbFontName, Cp1252ToUtf8(editor->GetFontState().fontName).c_str());
  // The cast keeps codes above 127 positive: 0xC4 would be -60 as a signed char, and ShowCode
  // would show an empty box instead of the character.
  ShowCode(kFpbLetter, current_ ? static_cast<unsigned char>(current_->Name[0]) : 0);
  ShowCode(kFpbHeightStd, heightStd_);
  --m_nUpdating;
}

int CFontPropBar::TypedCode(int id) const {
  CEditBox* box = GetItem(id);
  const std::string text = box ? box->GetWindowText() : std::string();
  if (text.empty()) return 0;
  std::string bytes;
  // The length is tested after the conversion, because one character can take several bytes in
  // UTF-8: "é" is two bytes in the box but the single byte 0xE9 here, so the result is 233, while
  // "ab" gives -1.
  if (!Utf8ToCp1252(text, bytes) || bytes.size() != 1 || bytes[0] == 0) return -1;
  return static_cast<unsigned char>(bytes[0]);
}

void CFontPropBar::Apply(CWnd*, int) {
  CPartEditor* editor = FontEditor();
  if (!editor || m_nUpdating || !AreItemsBuilt()) return;
  if (current_ && !CBaseGraphic::IsValidPtr(current_)) current_ = nullptr;
  const int letter = TypedCode(kFpbLetter);
  const int standard = TypedCode(kFpbHeightStd);
  // A box holds one character: anything longer is refused as a whole and
  // the bar shows the font's values again.
  if (letter < 0 || standard < 0) {
    MessageBeep(MB_ICONWARNING);
    UpdateBar();
    return;
  }
  const bool recode =
      current_ && letter > 0 && letter != static_cast<unsigned char>(current_->Name[0]);
  // An empty box gives 0 and so asks for no change, as does a value equal to the present one.
  const bool rescale = standard > 0 && standard != heightStd_;
  if (recode || rescale) {
    CActionGroupScope group(kApplyStepName, __LINE__, __FILE__);
    // Every changed character keeps its state from before the change and
    // takes its new one once the rows are laid out again, so that undo
    // brings back places as well as outlines.
    std::vector<COVDeepAction*> steps;
    // A rescale touches the whole font, a new code only the current character. Without a rescale,
    // recode must be true here, so current_ is not null.
    const std::vector<CGraphic*> changed =
        rescale ? editor->GetCharacters() : std::vector<CGraphic*>{current_};
    for (CGraphic* part : changed)
      steps.push_back(new COVDeepAction(kApplyStepName, part, false, 0, __LINE__, __FILE__));
    // The new code is set before the rescale, so a height standard typed together with it can be
    // found under that code.
    if (recode) {
      TraceMsg("CFontPropBar::Apply: code %d becomes %d",
               static_cast<unsigned char>(current_->Name[0]), letter);
      current_->Name[0] = static_cast<char>(letter);
      current_->Name[1] = 0;
      editor->RenumberCharacterMap();
    }
    if (rescale) {
      // Kept even when the factor turns out to be 1, so applying the same standard again does not
      // rescale. A standard character whose top is at 8 units gives the factor 1.25.
      heightStd_ = standard;
      // 1 when the font lacks the character (or it has no height).
      const float factor = CPartEditor::GetCharScaleTo10(editor, standard);
      TraceMsg("CFontPropBar::Apply: height standard %c, scale %.4f", standard, factor);
      CPartEditor::ScaleAllGraphics(editor, factor);
      editor->LayoutCharacters(true);
    }
    for (COVDeepAction* step : steps) step->Commit();
    group.Stop(__LINE__, __FILE__);
    editor->RecalcLayout(true, true);
  }
  CEditBox* name = GetItem(kFpbFontName);
  const std::string typed = name ? Utf8ToCp1252Dropping(name->GetWindowText()) : std::string();
  // An empty name keeps the old one. The cut to 39 counts Windows-1252 bytes, one for each
  // character, so it cannot split a character as a cut in UTF-8 could.
  if (!typed.empty()) editor->GetFontState().fontName = typed.substr(0, kMaxFontName);
  editor->DBUpdate(kRedrawAll, nullptr);
  // Shows what was really stored, such as a name that was shortened or lost characters in the
  // conversion.
  UpdateBar();
}
