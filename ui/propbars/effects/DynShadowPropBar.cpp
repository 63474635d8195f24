// CDynShadowPropBar: the dynamic shadow tool's bar, its timed previews and
// its single step per use.
#include "ui/propbars/effects/DynShadowPropBar.h"

#include <memory>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "effects/DynEffectHelpers.h"
#include "effects/DynShadow.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "tools/dyneffects/DynShadowTool.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Edits the shadow record of the tool's target, with each preview replacing the one before.
// BeginEditing keeps the starting record in working_ and switches the shadow on; Setting stores
// typed values and starts the wait; the timer leads through OnPreview to ApplySettings, which
// undoes the last preview and applies the new values to the starting record. OnApply does the same
// with the group included, then resets the tool. Amount and shifts pass through BoxToValue and
// ValueToBox, which depend on absolute_. applying_ and committed_ hold back late previews.
CDynShadowPropBar* g_dynShadowBar = nullptr;

constexpr DWORD kRelief = 0x2;
constexpr DWORD kRounded = 0x4;
constexpr DWORD kMitered = 0x8;
constexpr DWORD kLengths = 0x10;
constexpr const char* kStepName = "Dyn Shadow Change";

const PROPBARITEM kItems[] = {
    {kDsAmount, 0, 9037, PBI_FLOAT | PBI_LABEL, 50, 0, 0.1f, 0, 0},
    {kDsShiftX, 0, 6133, PBI_FLOAT | PBI_LABEL, 55, 0, 0.1f, 0, 0},
    {kDsShiftY, 0, 6136, PBI_FLOAT | PBI_LABEL, 55, 0, 0.1f, 0, 0},
    {kDsRelief, 0, 7644, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The bar values are the record's fractions shown as percentages, or
// lengths.
constexpr float kPercent = 100.0f;

// Points into the graphic's own Blender, so writes change the live record; null without a graphic
// or a Blender.
DynEffectSettings* ShadowOf(CGraphic* g) {
  return g && g->Blender ? &g->Blender->DynShadow : nullptr;
}

// The settings applied with their step, then the graphic's effects rebuilt
// at once: this program's general update leaves dynamic effects alone, and
// the user is to see the shadow the bar sets.
void ApplyAndRebuild(CGraphic* g, const DynEffectSettings& settings, bool on) {
  ApplyDynShadowSettings(g, settings, on, true, kStepName);
  RegenEffects(g);
}

// Collects the group's parts at any depth that have a Blender. Dynamic dependants are left out, as
// they belong to an effect and are not parts to be given one.
std::vector<CGraphic*> PartsOf(CLayoutEditor* editor, CGroup* group) {
  std::vector<CGraphic*> parts;
  if (!editor || !group) return parts;
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position))
    if (group->ContainsNested(g) && !g->IsDynamicDependant() && g->Blender) parts.push_back(g);
  return parts;
}

}  // namespace

CDynShadowPropBar* GetDynShadowPropBar() { return g_dynShadowBar; }

CDynShadowPropBar::CDynShadowPropBar()
    : CTimedPreviewPropBar(33085, "Dynamic Shadow", {kDsMitered, kDsRounded, kMitered, kRounded}) {
  if (!g_dynShadowBar) g_dynShadowBar = this;
}

CDynShadowPropBar::~CDynShadowPropBar() {
  if (g_dynShadowBar == this) g_dynShadowBar = nullptr;
}

void CDynShadowPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kDsUnits, "%", 0, false);
  AddSeparator(kPropItemSpacer, 0, 0);
  AddColourWell(kDsColor, "First Shadow");
  AddSeparator(kPropItemSeparator, 0, 0);
  AddCornerAndEndButtons();
  SetFirstFocusItem(GetItem(kDsAmount));
}

void CDynShadowPropBar::BeginEditing() {
  previewMade_ = false;
  applying_ = false;
  committed_ = false;
  CDynShadowTool* tool = GetDynShadowTool();
  CGraphic* target = tool ? tool->GetTarget() : nullptr;
  DynEffectSettings* record = ShadowOf(target);
  if (!record) return;
  // Taken before the default colour is set and the shadow switched on, so later previews start
  // from the untouched record.
  working_ = *record;
  absolute_ = (record->Options & kLengths) != 0;
  if (!record->Color.IsSet()) {
    const CColor6 fill = target->GetFillColor();
    // A shadow without a colour becomes black, but a black fill gets mid grey (128, 128, 128),
    // since black on black would not show.
    record->Color.InitFromCOLORREF(
        fill.IsSet() && fill.ToCOLORREF() == RGB(0, 0, 0) ? RGB(128, 128, 128) : RGB(0, 0, 0));
  }
  ApplyAndRebuild(target, *record, true);
  previewMade_ = true;
  if (colour_.m_hWnd) {
    ++m_nUpdating;
    colour_.SetColor(record->Color);
    --m_nUpdating;
  }
  // The unit bit is written again after the apply step, so that record and absolute_ agree before
  // the boxes are filled.
  ApplyUnits();
  UpdateBar();
}

// Turns a box's number into the record's form: with percentages 25 becomes 0.25, with lengths 25
// stays 25. ValueToBox is the exact reverse, and the two must change together.
float CDynShadowPropBar::BoxToValue(int id) const {
  const float typed = GetItemValue(id, 0, 0);
  return absolute_ ? typed : typed / kPercent;
}

void CDynShadowPropBar::ValueToBox(int id, float value) {
  ShowItemValue(id, absolute_ ? value : value * kPercent, 1, 0, 0, 0);
}

void CDynShadowPropBar::ApplyUnits() {
  CDynShadowTool* tool = GetDynShadowTool();
  if (DynEffectSettings* record = ShadowOf(tool ? tool->GetTarget() : nullptr))
    SetFlagBits(record->Options, kLengths, absolute_);
}

void CDynShadowPropBar::UpdateBar() {
  // During the undo in ApplySettings the record briefly holds older values; showing them would
  // overwrite what the user typed.
  if (undoing_) return;
  CPropBar::UpdateBar();
  CDynShadowTool* tool = GetDynShadowTool();
  CGraphic* target = tool ? tool->GetTarget() : nullptr;
  DynEffectSettings* record = ShadowOf(target);
  if (!record || !AreItemsBuilt()) return;
  filling_ = true;
  ++m_nUpdating;
  ApplyUnits();
  // The indexes 0, 1 and 2 stand for amount, shift X and shift Y, and must match those in
  // ControlsToValues.
  ValueToBox(kDsAmount, DynShadowBar::GetForBar(*target, 0));
  ValueToBox(kDsShiftX, DynShadowBar::GetForBar(*target, 1));
  ValueToBox(kDsShiftY, DynShadowBar::GetForBar(*target, 2));
  SetItemCheck(kDsRelief, (record->Options & kRelief) != 0);
  --m_nUpdating;
  filling_ = false;
}

void CDynShadowPropBar::ControlsToValues() {
  CDynShadowTool* tool = GetDynShadowTool();
  CGraphic* target = tool ? tool->GetTarget() : nullptr;
  DynEffectSettings* record = ShadowOf(target);
  // While the bar is being filled some boxes still hold old numbers, so nothing is read back until
  // it is done.
  if (filling_ || !record || !AreItemsBuilt()) return;
  DynShadowBar::SetFromBar(*target, 0, BoxToValue(kDsAmount));
  DynShadowBar::SetFromBar(*target, 1, BoxToValue(kDsShiftX));
  DynShadowBar::SetFromBar(*target, 2, BoxToValue(kDsShiftY));
  SetFlagBits(record->Options, kRelief, IsItemChecked(kDsRelief) != 0);
  // The flags are also saved as defaults at each read, so this happens during previews too and not
  // only at Done.
  SaveDynShadowDefaultFlags(*record);
}

void CDynShadowPropBar::Setting(CWnd* control) {
  CDynShadowTool* tool = GetDynShadowTool();
  if (m_nUpdating || filling_ || !tool || !tool->GetTarget()) return;
  if (control && ::GetDlgCtrlID(control->GetSafeHwnd()) == kDsAmount && colour_.m_hWnd)
    colour_.Invalidate();
  TraceMsg("[@EditUpdating] CDynShadowPropBar::OnEditChange()");
  MarkEdited();
  ControlsToValues();
}

void CDynShadowPropBar::OnTimerAt(DWORD now) {
  CFunctionTimer timing("CDynShadowPropBar::OnTimer", nullptr);
  if (!IsEditDue(now)) return;
  TraceMsg("[@EditUpdating] CDynShadowPropBar::OnTimer(%d ms)", static_cast<int>(now - editTime_));
  // While dragging_ is set, the pending edit is dropped and not postponed: the time is cleared and
  // the timer stops. A later edit starts a new wait.
  if (dragging_) {
    editTime_ = 0;
    StopTimer();
    return;
  }
  OnPreview();
}

// Common path of preview and Done. groupForm adds the "Update Shadow" action group and, if the
// tool has a group, applies the settings to its parts; a preview changes the target alone.
void CDynShadowPropBar::ApplySettings(bool groupForm) {
  CDynShadowTool* tool = GetDynShadowTool();
  CGraphic* target = tool ? tool->GetTarget() : nullptr;
  DynEffectSettings* record = ShadowOf(target);
  if (!record) return;
  ControlsToValues();
  // Copied before the undo, which puts the live record back and would lose the values just read.
  DynEffectSettings settings = *record;
  CLayoutEditor* editor = tool->GetLayoutEditor();
  // The previous preview's step goes: the working record is the start.
  // Meanwhile the record is the one before the step: the bar keeps showing
  // the values being applied.
  if (previewMade_ && editor) {
    // Makes UpdateBar return at once for as long as the undo runs, however often it is called.
    undoing_ = true;
    editor->UndoUntil(0);
    undoing_ = false;
  }
  previewMade_ = false;
  *record = working_;
  // The well's colour goes into the copy only, after the restore, so the starting record keeps its
  // own colour.
  if (colour_.m_hWnd && !colour_.HasNoColor()) settings.Color = colour_.GetColor();
  {
    // The pointer lets the group be opened only on request, while the enclosing braces close it
    // before the bar is refreshed.
    std::unique_ptr<CActionGroupScope> scope;
    if (groupForm) scope = std::make_unique<CActionGroupScope>("Update Shadow", __LINE__, __FILE__);
    if (groupForm && tool->GetGroup()) {
      // Each part receives the same complete settings, so differences between the parts' shadows
      // end here.
      BeginBatchUpdate();
      for (CGraphic* part : PartsOf(editor, tool->GetGroup()))
        ApplyAndRebuild(part, settings, true);
      EndBatchUpdate();
    } else {
      ApplyAndRebuild(target, settings, true);
    }
  }
  // From now on there is a step to take back; the next call relies on this to undo exactly one
  // preview.
  previewMade_ = true;
  editTime_ = 0;
  StopTimer();
  UpdateBar();
}

void CDynShadowPropBar::OnPreview() {
  // Remove sets applying_ and Done sets committed_; after either, a late timer tick must not bring
  // a new shadow step.
  if (applying_ || committed_) return;
  ApplySettings(false);
}

void CDynShadowPropBar::OnApply() {
  if (committed_) return;
  ApplySettings(true);
  // Set before the tool is reset, so a further OnApply or OnPreview caused by the tool's end finds
  // the work done.
  committed_ = true;
  CDynShadowTool* tool = GetDynShadowTool();
  if (CLayoutEditor* editor = tool ? tool->GetLayoutEditor() : nullptr)
    editor->ResetEditTool(false);
}

void CDynShadowPropBar::ShowSpread(float length) {
  CDynShadowTool* tool = GetDynShadowTool();
  if (!tool || !tool->GetTarget() || !AreItemsBuilt()) return;
  ++m_nUpdating;
  // The length is converted to the bar's value for this target first; ValueToBox then shows it as
  // a percentage or a length.
  const float barValue = DynShadowBar::LengthToBar(*tool->GetTarget(), length);
  ValueToBox(kDsAmount, barValue);
  --m_nUpdating;
  // Setting ignores changes made under the raised counter, so the new amount is stored by this
  // direct call.
  ControlsToValues();
}

void CDynShadowPropBar::ToggleUnits() {
  // The boxes must be read under the old unit before it is switched. Otherwise a 25 typed as a
  // percentage would be read as a length of 25 and not as 0.25.
  ControlsToValues();
  absolute_ = !absolute_;
  ApplyUnits();
  UpdateBar();
}

DWORD* CDynShadowPropBar::CornerOptions() {
  CDynShadowTool* tool = GetDynShadowTool();
  DynEffectSettings* record = ShadowOf(tool ? tool->GetTarget() : nullptr);
  return record ? &record->Options : nullptr;
}

void CDynShadowPropBar::Remove() {
  CDynShadowTool* tool = GetDynShadowTool();
  CGraphic* target = tool ? tool->GetTarget() : nullptr;
  if (!target) return;
  // Blocks previews for the whole removal, so the shadow is not put on again between these steps.
  applying_ = true;
  StopTimer();
  target->Update(0, 0);
  {
    CActionGroupScope scope("Remove Dynamic Shadow", __LINE__, __FILE__);
    // A group has the shadow taken off all its parts, otherwise the target alone loses it. One
    // action scope covers them all.
    std::vector<CGraphic*> parts = tool->GetGroup()
                                       ? PartsOf(tool->GetLayoutEditor(), tool->GetGroup())
                                       : std::vector<CGraphic*>{target};
    for (CGraphic* part : parts) ApplyAndRebuild(part, part->Blender->DynShadow, false);
  }
  target->FlagRegen(0, 0, 0, 0);
  target->Update(0, 0);
  // Set before the change of tool, so that leaving this tool cannot apply the removed shadow
  // through OnApply.
  committed_ = true;
  ToLayoutTool();
}

bool CDynShadowPropBar::OnBarCommand(UINT id) {
  switch (id) {
    case kDsRemove:
      Remove();
      return true;
    case kDsUnits:
      ToggleUnits();
      return true;
    case kDsRelief:
      OnCheckChanged();
      return true;
    default:
      return CTimedPreviewPropBar::OnBarCommand(id);
  }
}

int CDynShadowPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  CDynShadowTool* tool = GetDynShadowTool();
  if (refresh) UpdateBar();
  // Answers 0 when the graphic is already the tool's target and 1 otherwise, also when no tool
  // runs. The target itself is not changed here.
  return tool && graphic == tool->GetTarget() ? 0 : 1;
}

int CDynShadowPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (IsShownOrCurrent()) SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}
