// CDynContourPropBar: the dynamic contour tool's bar, its timed previews,
// its group edits and Done.
#include "ui/propbars/effects/DynContourPropBar.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "effects/DynContour.h"
#include "effects/DynEffectHelpers.h"
#include "effects/DynOutline.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"
#include "tools/dyneffects/DynContourTool.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Edits the contour record of one graphic, or of all contour-carrying members of a group, through
// repeated previews. BeginEditing keeps the starting records and makes the first preview; Setting
// copies the boxes into a record and starts the wait; the timer leads through OnPreview to
// UpdateContour, which undoes the last preview and applies the new settings to the starting
// records. OnApply takes the same path once more and then resets the tool. previewApplied_ tells
// whether there is a step to undo, and closing_ stops late previews after Done, Remove or the end
// of the tool.
CDynContourPropBar* g_dynContourBar = nullptr;

constexpr int kTraceDyn = 0;
constexpr DWORD kKeepHoles = 0x2;
constexpr DWORD kSpareSwitch = 0x4;
constexpr DWORD kRounded = 0x10;
constexpr DWORD kMitered = 0x20;
constexpr DWORD kNoFill = 0x80;
constexpr const char* kStepName = "Dynamic Contour";

const PROPBARITEM kValueItems[] = {
    {kDcOffset, 0, 7888, PBI_MEASURE | PBI_LABEL, 45, 0, 0.01f, 0, 0},
    {kDcSpread, 0, 6142, PBI_MEASURE | PBI_LABEL, 45, 0, 0.01f, 0, 0},
    {kDcFilter, 0, 6147, PBI_FLOAT | PBI_LABEL, 45, 0, 0.01f, 0, 0},
    {kDcStroke, 0, 6145, PBI_MEASURE | PBI_LABEL, 45, 0, 0.01f, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

const PROPBARITEM kCheckItems[] = {
    {kDcSingle, 0, 7649, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kDcKeepHoles, 0, 7491, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kDcSpare, 0, 7846, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kDcNoFill, 0, 6179, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The pointer leads into the graphic's own Blender, so writes through it change the graphic
// directly. It is null for a null graphic or one without a Blender, and callers use that to fall
// through to the group case.
DynEffectSettings* ContourOf(CGraphic* g) {
  return g && g->Blender ? &g->Blender->DynContour : nullptr;
}

// The group's members that carry contours: its parts in the editor's
// order, dynamic dependants and cut paths left out.
std::vector<CGraphic*> MembersOf(CLayoutEditor* editor, CGroup* group) {
  std::vector<CGraphic*> members;
  if (!editor || !group) return members;
  // The editor keeps its place in this variable between calls; null starts the walk at the
  // beginning.
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position))
    if (group->ContainsNested(g) && !g->IsDynamicDependant() && !g->IsContourCutPath() &&
        g->Blender)
      members.push_back(g);
  return members;
}

// A missing box counts as empty, so callers leave the matching value alone instead of reading it.
bool EditIsEmpty(CPropBar& bar, int id) {
  CEditBox* box = bar.GetItem(id);
  return !box || box->GetWindowText().empty();
}

}  // namespace

CDynContourPropBar* GetDynContourPropBar() { return g_dynContourBar; }

CDynContourPropBar::CDynContourPropBar()
    : CTimedPreviewPropBar(kDynContourBarId, "Dynamic Contour",
                           {kDcMitered, kDcRounded, kMitered, kRounded}) {
  if (!g_dynContourBar) g_dynContourBar = this;
}

CDynContourPropBar::~CDynContourPropBar() {
  if (g_dynContourBar == this) g_dynContourBar = nullptr;
}

void CDynContourPropBar::CreateItems() {
  InitValues(kValueItems, 0, 0, nullptr);
  AddSeparator(kPropItemSpacer, 0, 0);
  AddColourWell(kDcColor, "Bleed");
  InitValues(kCheckItems, 0, 0, nullptr);
  AddCornerAndEndButtons();
  SetFirstFocusItem(GetItem(kDcOffset));
}

// A colour in the well wins. With no well window, or a well set to no colour, the record's own
// colour is kept.
CColor6 CDynContourPropBar::ChosenColor(const DynEffectSettings& record) const {
  if (colour_.m_hWnd && !colour_.HasNoColor()) return colour_.GetColor();
  return record.Color;
}

void CDynContourPropBar::BeginEditing() {
  CDynContourTool* tool = GetDynContourTool();
  previewApplied_ = false;
  closing_ = false;
  skipUpdate_ = false;
  offsetTyped_ = spreadTyped_ = strokeTyped_ = false;
  summary_ = DynEffectSettings();
  memberOriginals_.clear();
  if (!tool) return;
  if (CGraphic* g = tool->GetTarget(); DynEffectSettings* record = ContourOf(g)) {
    // Copied before the contour is switched on below, because each later preview restarts from
    // this state.
    original_ = *record;
    if (colour_.m_hWnd) {
      // Setting the well from the record is not a user's edit, so it is done with the counter
      // raised.
      ++m_nUpdating;
      if (record->Color.IsSet())
        colour_.SetColor(record->Color);
      else
        colour_.ClearColor();
      --m_nUpdating;
    }
    // The contour goes on at once, as one undo step.
    ApplyDynContourSettings(g, *record, true, true, true, kStepName);
    previewApplied_ = true;
  } else if (CGroup* group = tool->GetGroup()) {
    // The map is keyed by member and holds copies, so later edits and undos leave these starting
    // records unchanged.
    for (CGraphic* member : MembersOf(tool->GetLayoutEditor(), group))
      memberOriginals_[member] = member->Blender->DynContour;
    if (!memberOriginals_.empty()) summary_ = memberOriginals_.begin()->second;
    // previewApplied_ is still false here, so this first pass undoes nothing; an undo now would
    // take back a step made before the tool started.
    UpdateContour(true);
    previewApplied_ = true;
  }
  UpdateBar();
}

void CDynContourPropBar::OnToolEnded() {
  // Set before the timer is stopped, so a preview that still arrives finds the bar closing and
  // changes nothing.
  closing_ = true;
  StopTimer();
}

void CDynContourPropBar::UpdateBar() {
  // UpdateContour sets this flag around its undo. An update that the undo causes is dropped, and
  // the boxes keep the values being applied; the flag is cleared by the call it drops.
  if (skipUpdate_) {
    skipUpdate_ = false;
    return;
  }
  CPropBar::UpdateBar();
  CDynContourTool* tool = GetDynContourTool();
  if (!tool || !AreItemsBuilt()) return;
  // filling_ blocks ControlsToValues, and with m_nUpdating also Setting. Without it, a half-filled
  // bar could be read back into the record.
  filling_ = true;
  ++m_nUpdating;
  ShowItemValue(kDcFilter, Globals.GroupContourFilterSize, 1, 0, 0, 0);
  if (DynEffectSettings* record = ContourOf(tool->GetTarget())) {
    ShowItemValue(kDcOffset, record->Width, 1, 0, 0, 0);
    ShowItemValue(kDcSpread, record->Spread, 1, 0, 0, 0);
    ShowItemValue(kDcStroke, record->StrokeWidth, 1, 0, 0, 0);
    SetItemCheck(kDcKeepHoles, (record->Options & kKeepHoles) != 0);
    SetItemCheck(kDcSpare, (record->Options & kSpareSwitch) != 0);
    SetItemCheck(kDcSingle, (tool->GetTarget()->Flags6 & PF6_SINGLE_CONTOUR) != 0);
    SetItemCheck(kDcNoFill, (record->Options & kNoFill) != 0);
  } else if (CGroup* group = tool->GetGroup()) {
    const std::vector<CGraphic*> members = MembersOf(tool->GetLayoutEditor(), group);
    // Members are merged by different rules: a number is shown only if all agree, keep holes is
    // checked only if all have it, and no fill and single are checked if one member has them. An
    // empty group starts with keep holes off.
    bool sameOffset = true, sameSpread = true, sameStroke = true, allKeep = !members.empty();
    bool someNoFill = false, single = false;
    for (CGraphic* m : members) {
      const DynEffectSettings& r = m->Blender->DynContour;
      const DynEffectSettings& first = members.front()->Blender->DynContour;
      sameOffset = sameOffset && r.Width == first.Width;
      sameSpread = sameSpread && r.Spread == first.Spread;
      sameStroke = sameStroke && r.StrokeWidth == first.StrokeWidth;
      allKeep = allKeep && (r.Options & kKeepHoles);
      someNoFill = someNoFill || (r.Options & kNoFill);
      single = single || (m->Flags6 & PF6_SINGLE_CONTOUR);
    }
    const DynEffectSettings* first =
        members.empty() ? nullptr : &members.front()->Blender->DynContour;
    // Mixed values give an empty box, which ControlsToValues later takes as "leave each member
    // alone". Offsets of 2, 2 and 3 show nothing, while 2, 2 and 2 show 2.
    auto show = [&](int id, bool same, float value) {
      if (first && same)
        ShowItemValue(id, value, 1, 0, 0, 0);
      else
        SetItemWindowText(id, "");
    };
    show(kDcOffset, sameOffset, first ? first->Width : 0);
    show(kDcSpread, sameSpread, first ? first->Spread : 0);
    show(kDcStroke, sameStroke, first ? first->StrokeWidth : 0);
    SetItemCheck(kDcKeepHoles, allKeep);
    SetItemCheck(kDcNoFill, someNoFill);
    SetItemCheck(kDcSingle, single);
  }
  --m_nUpdating;
  filling_ = false;
}

// Reads the controls into the target's live record, or into summary_ for a group. Members
// themselves are not touched here; UpdateContour spreads the summary over them.
void CDynContourPropBar::ControlsToValues() {
  CDynContourTool* tool = GetDynContourTool();
  if (filling_ || !tool || !AreItemsBuilt()) return;
  // The filter size is a global setting and not part of a record, so it is stored for both kinds
  // of edit, unless the box is empty.
  if (!EditIsEmpty(*this, kDcFilter))
    Globals.GroupContourFilterSize = GetItemValue(kDcFilter, 0, 0);
  DynEffectSettings* record = ContourOf(tool->GetTarget());
  if (record) {
    record->Width = GetItemValue(kDcOffset, 0, 0);
    record->Spread = GetItemValue(kDcSpread, 0, 0);
    record->StrokeWidth = GetItemValue(kDcStroke, 0, 0);
  } else {
    // A group edit: empty boxes leave the members' own values.
    Globals.AddRegMarksToGroupContour = 0;
    record = &summary_;
    // The assignment inside the test is intended: each read sets the flag anew, so a box that is
    // cleared again gives the offset back to the members. A filled box counts as typed even if the
    // bar filled it.
    if ((offsetTyped_ = !EditIsEmpty(*this, kDcOffset)))
      summary_.Width = GetItemValue(kDcOffset, 0, 0);
    if ((spreadTyped_ = !EditIsEmpty(*this, kDcSpread)))
      summary_.Spread = GetItemValue(kDcSpread, 0, 0);
    if ((strokeTyped_ = !EditIsEmpty(*this, kDcStroke)))
      summary_.StrokeWidth = GetItemValue(kDcStroke, 0, 0);
  }
  // The three switches have no "unchanged" state, so they are taken from the check boxes at each
  // read, for a group as well.
  SetFlagBits(record->Options, kKeepHoles, IsItemChecked(kDcKeepHoles) != 0);
  SetFlagBits(record->Options, kSpareSwitch, IsItemChecked(kDcSpare) != 0);
  SetFlagBits(record->Options, kNoFill, IsItemChecked(kDcNoFill) != 0);
}

void CDynContourPropBar::Setting(CWnd* control) {
  DebugTrace(kTraceDyn, "OnEditChange");
  CDynContourTool* tool = GetDynContourTool();
  if (m_nUpdating || filling_ || !tool) return;
  const int id = control ? ::GetDlgCtrlID(control->GetSafeHwnd()) : 0;
  if (id == kDcStroke) {
    // A stroke without a colour of its own takes the graphic's fill.
    CGraphic* g = tool->GetTarget();
    // The fill colour is stored in the record before the preview, because ChosenColor falls back
    // on the record when the well has no colour.
    if (DynEffectSettings* record = ContourOf(g); record && !record->Color.IsSet()) {
      record->Color = g->GetFillColor();
      if (colour_.m_hWnd && record->Color.IsSet()) {
        ++m_nUpdating;
        colour_.SetColor(record->Color);
        --m_nUpdating;
      }
    }
  }
  if (!timerId_ && m_hWnd) DebugTrace(kTraceDyn, "CDynContour::Setting timer");
  // Restarts the wait for the preview. The values are stored at once, and only the costly rebuild
  // of the contour waits.
  MarkEdited();
  ControlsToValues();
}

void CDynContourPropBar::OnTimerAt(DWORD now) {
  if (!IsEditDue(now)) return;
  DebugTrace(kTraceDyn, "OnTimer");
  OnPreview();
}

void CDynContourPropBar::OnPreview() {
  // The pending edit is cleared before the closing test, so a closing bar also gives up its timer.
  editTime_ = 0;
  StopTimer();
  if (closing_) return;
  UpdateContour(true);
  previewApplied_ = true;
}

void CDynContourPropBar::OnApply() {
  if (closing_) return;
  // Set first, so that a second Done, or a preview that comes in while the contour is applied,
  // returns at once.
  closing_ = true;
  UpdateContour(false);
}

// Rebuilds the contour from the starting records. The order matters: read the boxes, copy the
// settings, undo the last step, restore the start, apply. With preview false the edit tool is
// reset afterwards, which ends the edit.
void CDynContourPropBar::UpdateContour(bool preview) {
  DebugTrace(kTraceDyn, "UpdateContour");
  CDynContourTool* tool = GetDynContourTool();
  if (!tool) return;
  ControlsToValues();
  CLayoutEditor* editor = tool->GetLayoutEditor();
  if (CGraphic* g = tool->GetTarget(); DynEffectSettings* record = ContourOf(g)) {
    // A copy is needed because the undo and the restore below both overwrite the live record that
    // holds the typed values.
    DynEffectSettings settings = *record;
    settings.Color = ChosenColor(*record);
    // The previous preview's step goes, so that one step stays.
    if (previewApplied_ && editor) {
      skipUpdate_ = true;
      editor->UndoUntil(0);
      skipUpdate_ = false;
    }
    *record = original_;
    // The record is back at its starting state here, so the new step spans from the start of the
    // edit to these settings, not from the last preview.
    ApplyDynContourSettings(g, settings, true, true, true, kStepName);
    // A graphic with registration marks needs an id as their source. An existing id is kept, so
    // repeated previews do not change it; without marks both the id and the flag are cleared.
    if (g->Flags6 & PF6_ADD_REG_MARKS) {
      if (!g->RegMarkSourceID.IsSet()) g->RegMarkSourceID = LINKID::New();
      g->Flags6 |= PF6_CP_REG_MARK_SRC;
      TraceMsg("Single contour regmark id = %s", g->RegMarkSourceID.Format().c_str());
    } else {
      g->RegMarkSourceID = LINKID();
      g->Flags6 &= ~PF6_CP_REG_MARK_SRC;
    }
  } else if (CGroup* group = tool->GetGroup()) {
    if (previewApplied_ && editor) {
      skipUpdate_ = true;
      editor->UndoUntil(0);
      skipUpdate_ = false;
    }
    // Opened after the undo, so that the removal and all member changes below fall into one new
    // group of actions.
    CActionGroupScope scope("Group Contour", __LINE__, __FILE__);
    group->RemoveContours();
    for (auto& [member, before] : memberOriginals_) {
      // The map holds plain pointers taken at the start, and a member may have gone since; such
      // entries are passed over.
      if (!CGraphic::IsValidGraphic(member) || !member->Blender) continue;
      DynEffectSettings settings = before;
      if (offsetTyped_) settings.Width = summary_.Width;
      if (spreadTyped_) settings.Spread = summary_.Spread;
      if (strokeTyped_) settings.StrokeWidth = summary_.StrokeWidth;
      // Replaces only the three switches and keeps the member's other bits. With 0x12 before and
      // only no fill checked, 0x12 loses 0x02 and gains 0x80, which gives 0x90; the rounded corner
      // bit 0x10 survives.
      settings.Options = (settings.Options & ~(kKeepHoles | kSpareSwitch | kNoFill)) |
                         (summary_.Options & (kKeepHoles | kSpareSwitch | kNoFill));
      settings.Color = ChosenColor(before);
      // The member's record goes back to its start before the settings are applied, as for a
      // single graphic.
      member->Blender->DynContour = before;
      ApplyDynContourSettings(member, settings, true, true, true, kStepName);
    }
    // With the single-contour flag on a member, the group's contour is rebuilt once, after all
    // members have their new settings.
    if (group->AnyMemberHasPF6Flags(PF6_SINGLE_CONTOUR)) group->UpdateContours(0, 0);
  }
  if (!preview && editor) editor->ResetEditTool(false);
  DebugTrace(kTraceDyn, "CDynContour - deleting timer");
  editTime_ = 0;
  StopTimer();
}

void CDynContourPropBar::ShowOffset(float offset) {
  if (!AreItemsBuilt()) return;
  ++m_nUpdating;
  ShowItemValue(kDcOffset, offset, 1, 0, 0, 0);
  --m_nUpdating;
  // The raised counter kept the write above from reaching Setting, so the offset is read into the
  // record by hand. No preview is started; AfterDrag does that.
  ControlsToValues();
}

void CDynContourPropBar::AfterDrag() {
  if (CDynContourTool* tool = GetDynContourTool(); tool && tool->GetTarget())
    tool->GetTarget()->UnmarkNoSoftShadow();
  OnPreview();
}

bool CDynContourPropBar::CornersEnabled() const {
  CDynContourTool* tool = GetDynContourTool();
  CGraphic* g = tool ? tool->GetTarget() : nullptr;
  if (!g || !g->Blender) return false;
  // A group has no single target and has already returned false above, so the corner buttons are
  // for a single graphic only.
  return !g->Blender->DynOutline.IsOn() && g->GetStrokeWidth() <= 0;
}

// Gives the live options for the corner buttons to change, or null when corners do not apply.
DWORD* CDynContourPropBar::CornerOptions() {
  CDynContourTool* tool = GetDynContourTool();
  DynEffectSettings* record = ContourOf(tool ? tool->GetTarget() : nullptr);
  return record && CornersEnabled() ? &record->Options : nullptr;
}

// Sets or clears a flag on the target, or on each member of the group if there is no target. The
// batch calls enclose all the changes.
void CDynContourPropBar::SetOnParts(DWORD pf6, bool on) {
  CDynContourTool* tool = GetDynContourTool();
  CLayoutEditor* editor = tool ? tool->GetLayoutEditor() : nullptr;
  if (!editor) return;
  BeginBatchUpdate();
  if (tool->GetTarget())
    SetFlagBits(tool->GetTarget()->Flags6, pf6, on);
  else
    for (CGraphic* m : MembersOf(editor, tool->GetGroup())) SetFlagBits(m->Flags6, pf6, on);
  EndBatchUpdate();
}

bool CDynContourPropBar::OnBarCommand(UINT id) {
  CDynContourTool* tool = GetDynContourTool();
  switch (id) {
    case kDcPreview:
    case kDcCombine:
      OnPreview();
      // Refreshes the boxes from the record after the preview, since UpdateContour does not do so
      // itself.
      UpdateBar();
      return true;
    case kDcRemove:
      // Set before the contour is removed, so that a pending preview cannot put it back while the
      // bar changes to the layout tool.
      closing_ = true;
      StopTimer();
      if (tool) RemoveDynContour(tool->GetTarget(), tool->GetGroup());
      ToLayoutTool();
      return true;
    case kDcSingle:
      // The flag must be on the parts before the preview, because UpdateContour tests it to decide
      // whether to rebuild the group's contour.
      SetOnParts(PF6_SINGLE_CONTOUR, IsItemChecked(kDcSingle) != 0);
      OnPreview();
      UpdateBar();
      return true;
    case kDcLockGroup:
      SetOnParts(PF6_LOCKED_GROUP_CONTOUR, IsItemChecked(kDcLockGroup) != 0);
      OnPreview();
      UpdateBar();
      return true;
    case kDcNoFill:
    case kDcKeepHoles:
    case kDcSpare:
      OnCheckChanged();
      return true;
    default:
      return CTimedPreviewPropBar::OnBarCommand(id);
  }
}

int CDynContourPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (IsShownOrCurrent()) CPropBar::SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}
