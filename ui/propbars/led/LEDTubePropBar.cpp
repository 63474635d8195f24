// CLEDTubePropBar: the items of the bar "Glow", the values they edit and
// the glow's removal.
#include "ui/propbars/led/LEDTubePropBar.h"

#include "bitmaps/Color6.h"
#include "core/undo/Action.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/LayerListRefresh.h"
#include "led/LEDData.h"
#include "led/actions/LEDTubeAction.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceStrings.h"
#include "ui/propbars/PropBarItem.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Copies values between the bar's boxes and the LEDTUBE record inside the edited graphic. Begin
// takes the graphic from the running tool, or else from the editor, readies its glow, redraws it
// and fills the boxes. After that a changed box goes through Setting to ReadControls, which writes
// the record, and Apply has the graphic regenerated and the editor redrawn. Boxes are read only
// once valuesShown_ says they hold the present graphic's values, so a switch of graphic cannot
// write old numbers into the new one.
CLEDTubePropBar* g_bar = nullptr;

constexpr const char* kSource = "LEDTubePropBar";
constexpr unsigned kTextGroupCheck = 7499;
constexpr BYTE kDarkGreyLimit = 50;
constexpr DWORD kCheckStyle = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX;
// The builder's extra flag of every numeric item but the glow thickness.
constexpr DWORD kItemExtra = 0x1000000;

const PROPBARITEM kItems[] = {
    {kTubeGlowOpacity, 0, kTubeGlowOpacity, PBI_PERCENT | PBI_LABEL | kItemExtra, 45, 0, 1.0f, 0,
     0},
    {kTubeGlowSoftness, 0, kTubeGlowSoftness, PBI_FLOAT | PBI_LABEL | kItemExtra, 45, 0, 0.05f, 3,
     0},
    {kTubeGlowThickness, 0, kTubeGlowThickness, PBI_FLOAT | PBI_LABEL, 55, 0, 0.1f, 3, 0},
    {kTubeOuterFeather, 0, kTubeOuterFeather, PBI_FLOAT | PBI_LABEL | kItemExtra, 45, 0, 0.02f, 3,
     0},
    {kTubeOuterOpacity, 0, kTubeOuterOpacity, PBI_PERCENT | PBI_LABEL | kItemExtra, 45, 0, 1.0f, 0,
     0},
    {kTubeInnerFeather, 0, kTubeInnerFeather, PBI_FLOAT | PBI_LABEL | kItemExtra, 45, 0, 0.01f, 3,
     0},
    {kTubeInnerOpacity, 0, kTubeInnerOpacity, PBI_PERCENT | PBI_LABEL | kItemExtra, 45, 0, 1.0f, 0,
     0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Each item, its field of the tube record and its range (opacities 0 to
// 1; lengths unbounded above, never negative).
struct TubeField {
  int id;
  float LEDTUBE::*field;
  float minimum;
  float maximum;
};
// ShowValues and ReadControls both walk this table, so an item is shown and read back with the
// same limits. A new row also needs a box in kItems and an entry in kItemIds, or it has no control
// or is not enabled with the others.
constexpr TubeField kFields[] = {
    {kTubeGlowOpacity, &LEDTUBE::OuterGlowOpacity, 0, 1},
    {kTubeGlowSoftness, &LEDTUBE::OuterGlowFeather, 0, 1e6f},
    {kTubeGlowThickness, &LEDTUBE::OuterGlowThickness, 0, 1e6f},
    {kTubeOuterFeather, &LEDTUBE::OuterFeather, 0, 1e6f},
    {kTubeOuterOpacity, &LEDTUBE::OuterOpacity, 0, 1},
    {kTubeInnerFeather, &LEDTUBE::InnerFeather, 0, 1e6f},
    {kTubeInnerOpacity, &LEDTUBE::InnerOpacity, 0, 1},
};
constexpr int kItemIds[] = {kTubeGlowOpacity,  kTubeGlowSoftness, kTubeGlowThickness,
                            kTubeOuterFeather, kTubeOuterOpacity, kTubeInnerFeather,
                            kTubeInnerOpacity, kTubeGroupCheck, 0};

// All three channels must be equal: 0x323232 (50 each) and black count, 0x333333 (51 each) and a
// dark blue do not.
bool IsDarkGrey(COLORREF c) {
  const BYTE r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  return r == g && g == b && r <= kDarkGreyLimit;
}

}  // namespace

CLEDTubePropBar::CLEDTubePropBar() {
  SetBarCommand(kLEDTubeBarId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_bar) g_bar = this;
  // The link goes to the newest bar while g_bar keeps the first, so the destructor tests each of
  // them separately.
  SetLEDTubeBarLink(this);
}

CLEDTubePropBar::~CLEDTubePropBar() {
  // Raised and not lowered again, so Setting and IsHoldingNotifications treat the bar as busy
  // while it is torn down.
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (GetLEDTubeBarLink() == this) SetLEDTubeBarLink(nullptr);
  if (g_bar == this) g_bar = nullptr;
}

int CLEDTubePropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                   bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Glow", autoApply, deferItems);
}

void CLEDTubePropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddCheckButton(GetResString(kTextGroupCheck), kCheckStyle, kTubeGroupCheck);
  AddSeparator(kPropItemSeparator, 0, 0);
  // Done carries the general apply command, which OnBarCommand turns into OnDone rather than
  // Apply.
  AddTextButton(kPropBarApplyCommand, "Done", 0, false);
  AddButton(kPropBarHelpCommand, 0, -1, false);
}

// Null when no tool is attached or the attached one is of another type; callers test for it.
CLEDTubeTool* CLEDTubePropBar::Tool() const { return dynamic_cast<CLEDTubeTool*>(m_pTool); }

// The running tool's editor (the bar may have been made for the editor of
// another document), else the bar's.
CLayoutEditor* CLEDTubePropBar::LayoutEditor() const {
  if (CLEDTubeTool* tool = Tool())
    if (auto* layout = dynamic_cast<CLayoutEditor*>(tool->GetEditor())) return layout;
  return Editor();
}

void CLEDTubePropBar::AttachTool(CEditTool* tool) {
  // Must come before Begin, which finds the edited graphic and the editor through Tool().
  SetTool(tool, false);
  // A tool started while the bar is already up edits its own graphic.
  if (tool) Begin();
}

void CLEDTubePropBar::OnInitialUpdate() {
  CPropBar::OnInitialUpdate();
  Begin();
}

void CLEDTubePropBar::Begin() {
  CLayoutEditor* editor = LayoutEditor();
  CBaseGraphic* current = editor ? editor->GetCurrentObject() : nullptr;
  group_ = current && (current->Type & EO_GROUP) ? current : nullptr;
  // The running tool's graphic: the current object may have changed since
  // the tool started on it.
  CLEDTubeTool* tool = Tool();
  graphic_ = tool && tool->Edited() ? tool->Edited() : LEDTubeGraphicOf(current);
  if (graphic_) {
    graphic_->Flags6 |= PF6_GLOW;
    // A glow left at the default dark shadow colour would not glow.
    if (IsDarkGrey(graphic_->SoftShadow.Color.ToCOLORREF()))
      graphic_->SoftShadow.Color.SetRGB(0xFFFFFF);
  }
  checked_ = graphic_ && group_ && (graphic_->Flags3 & PF3_SOFTSHADOW_GROUP);
  SetItemCheck(kTubeGroupCheck, checked_);
  if (CWnd* check = FindItemControl(kTubeGroupCheck)) check->EnableWindow(group_ != nullptr);
  // With this false, the ReadControls inside the preview below returns at once, so the first
  // redraw uses the graphic's own record. UpdateBar then fills the boxes and sets it true. Without
  // the reset, numbers left from an earlier graphic would be written into this one.
  valuesShown_ = false;
  updating_ = false;
  OnPreview();
  UpdateBar();
}

void CLEDTubePropBar::ClearSelection() {
  graphic_ = nullptr;
  group_ = nullptr;
}

// Uses graphic_ without a test, so the caller has to check it first, as UpdateBar does.
void CLEDTubePropBar::ShowValues() {
  const LEDTUBE& look = graphic_->LEDParams.TubeLook;
  for (const TubeField& f : kFields)
    ShowItemValue(f.id, look.*(f.field), 1, f.minimum, f.maximum, 0);
  SetItemCheck(kTubeGroupCheck, checked_);
}

void CLEDTubePropBar::UpdateBar() {
  EnableItemList(kItemIds, graphic_ != nullptr);
  if (!graphic_ || !AreItemsBuilt()) return;
  // Filling a box can send a change notification. Setting drops it on either marker, and
  // ReadControls checks updating_, so a half-filled bar is not read back.
  updating_ = true;
  ++m_nUpdating;
  ShowValues();
  --m_nUpdating;
  valuesShown_ = true;
  updating_ = false;
}

void CLEDTubePropBar::ReadControls() {
  // While the bar fills its boxes one by one, the later ones still hold
  // the old values.
  if (!graphic_ || !valuesShown_ || updating_ || !AreItemsBuilt()) return;
  LEDTUBE& look = graphic_->LEDParams.TubeLook;
  // Every box is read, not just the one that changed, which is why they must all hold this
  // graphic's values beforehand.
  for (const TubeField& f : kFields) look.*(f.field) = GetItemValue(f.id, f.minimum, f.maximum);
  checked_ = IsItemChecked(kTubeGroupCheck) != 0;
}

void CLEDTubePropBar::Setting(CWnd*) {
  if (updating_ || m_nUpdating > 0) return;
  ReadControls();
  OnPreview();
}

void CLEDTubePropBar::OnPreview() { Apply(nullptr, 0); }

void CLEDTubePropBar::Apply(CWnd*, int) {
  CLEDTubeTool* tool = Tool();
  // Without a tube tool nothing is redrawn, although Setting has by then stored the values in the
  // record.
  if (!graphic_ || !tool) return;
  ReadControls();
  tool->NoteChange();
  graphic_->SetPF3Flags(0x40, true);
  // The glow's cached blend is made again from the new settings.
  graphic_->InvalidateSoftShadowMask();
  graphic_->FlagRegen(0, 0, 0, 0);
  // Comes last, after the mask is dropped and the regeneration flagged, so that the redraw works
  // from the new settings.
  if (CLayoutEditor* editor = LayoutEditor()) editor->DBUpdate(kRedrawAll, nullptr);
}

void CLEDTubePropBar::SetPickedColor(WPARAM flags, const TOOLCOLORRECORD* record) {
  // Both bits are needed: flags 0x13 pass, 0x10 alone does not.
  if ((flags & 0x11) != 0x11 || !graphic_ || !record) return;
  const auto* colour = reinterpret_cast<const CColor6*>(record);
  // The mask keeps the three colour channels and leaves the top byte zero. The colour has no box,
  // so the read inside the preview does not overwrite it.
  graphic_->LEDParams.TubeLook.TubeColor = colour->ToCOLORREF() & 0xFFFFFF;
  OnPreview();
}

void CLEDTubePropBar::CloseUndoGroup() {
  if (action_) action_->Commit();
  // Forgotten after the commit, so a second call cannot commit the same action again.
  action_ = nullptr;
  if (IsActionGroupOpen()) StopActionGroup(__LINE__, kSource);
}

void CLEDTubePropBar::OnDone() {
  // Takes the last edits into the record before the tool finishes.
  ReadControls();
  if (CLEDTubeTool* tool = Tool()) tool->Process(1);
}

void CLEDTubePropBar::RemoveGlow() {
  // Earlier edits are closed off first, so the removal stands as an undo step of its own.
  CloseUndoGroup();
  if (!graphic_) return;
  // The action is made while the glow is still there and committed once it is gone; the change has
  // to lie between the two.
  auto* action = new CLEDTubeAction(graphic_, kLEDTubeRemove);
  graphic_->RemoveSoftShadow();
  graphic_->Flags6 &= ~PF6_GLOW;
  action->Commit();
  UpdateLayersPanel(true);
  ToLayoutTool();
}

int CLEDTubePropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  // Saves the boxes into the outgoing graphic before graphic_ can change.
  ReadControls();
  CGraphic* edited = LEDTubeGraphicOf(graphic);
  if (edited && edited == graphic_) {
    if (refresh) UpdateBar();
    return 0;
  }
  // An object that yields no valid tube graphic leaves the present one in the bar. The result is 1
  // only when the bar switched.
  if (!edited || !CGraphic::IsValidGraphic(edited)) return 0;
  graphic_ = edited;
  valuesShown_ = false;
  UpdateBar();
  return 1;
}

int CLEDTubePropBar::OnSelChange(WPARAM reason, LPARAM graphic) {
  if (!IsShownOrCurrent()) return 0;
  // With reason 1 the old graphic is dropped first, so SetObject does not write the boxes into it,
  // and choosing the same graphic again counts as a switch and refills the bar.
  if (reason == 1) graphic_ = nullptr;
  return SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
}

bool CLEDTubePropBar::OnBarCommand(UINT id) {
  switch (id) {
    case kPropBarApplyCommand:
      OnDone();
      return true;
    case kCmdRemoveLEDTubeGlow:
      RemoveGlow();
      return true;
    case kTubeGroupCheck:
      // Brings the clicked state into checked_, which CheckState reports.
      ReadControls();
      OnPreview();
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}
