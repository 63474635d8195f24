// CRadiusCornersPropBar: its items, the radius run, the marker clicks and
// the single corners.
#include "ui/propbars/RadiusCornersPropBar.h"

#include <cmath>

#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/groups/Group.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/SettingsStore2.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Rounds the corners of the editor's current part, or of the parts in a current group, with one
// radius for outside and one for inside corners. RunRadius reads the boxes, saves the radii to the
// settings and applies them as an undoable action, collecting the corners it rounded. A click on a
// marker moves that corner between the rounded and excluded lists, takes the last run back and
// runs again. The count in appliedRuns ties the two together: a run raises it, and UndoLastRun
// acts only while it is above 0.
CRadiusCornersPropBar* g_radiusBar = nullptr;
constexpr const char* kActionName = "Radius Corners";

// The string id of each row equals its control id, and width 0 gives the boxes the default of 60.
// The all-zero row must stay last, as InitValues stops there.
const PROPBARITEM kItems[] = {
    {kRcOutside, 0, kRcOutside, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kRcInside, 0, kRcInside, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kRcPreview, 0, kRcPreview, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kPropBarApplyCommand, 0, kPropBarApplyCommand, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CRadiusCornersPropBar* GetRadiusCornersPropBar() { return g_radiusBar; }

CRadiusCornersPropBar::CRadiusCornersPropBar() {
  SetBarCommand(kRadiusCornersPropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  // The first bar constructed is the one GetRadiusCornersPropBar returns; a later one does not
  // replace it while it lives.
  if (!g_radiusBar) g_radiusBar = this;
}

CRadiusCornersPropBar::~CRadiusCornersPropBar() {
  // Raised and never lowered, as the object is going away. The notifier was given a raw pointer,
  // so the bar must be taken out before it is gone.
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_radiusBar == this) g_radiusBar = nullptr;
}

int CRadiusCornersPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool,
                                         bool deferItems) {
  // The name and the flag passed in are ignored in favour of the bar's own caption and false.
  return CPropBar::CreatePropBar(frame, barId, "Radius Corners", false, deferItems);
}

void CRadiusCornersPropBar::CreateItems() { InitValues(kItems, 0, 0, nullptr); }

void CRadiusCornersPropBar::OnInitialUpdate() {
  CLayoutEditor* editor = Editor();
  selected_ = editor ? editor->GetCurrentObject() : nullptr;
  // Runs made before this point are no longer counted, so UndoLastRun will not take them back.
  appliedRuns = 0;
  if (CurrentSettingsStore) {
    outside = CurrentSettingsStore->GetFloat(nullptr, "RCRightTurnRadius", ".063");
    inside = CurrentSettingsStore->GetFloat(nullptr, "RCLeftTurnRadius", ".094");
  }
  excluded.clear();
  // Called last, so that anything the base class triggers already finds the stored radii in the
  // fields.
  CPropBar::OnInitialUpdate();
}

void CRadiusCornersPropBar::UpdateBar() {
  if (!m_hWnd || !AreItemsBuilt()) return;
  ++m_nUpdating;
  // Equal limits of 0 switch clamping off, and the last 0 means no "N/A" marker.
  ShowItemValue(kRcOutside, outside, 1, 0, 0, 0);
  ShowItemValue(kRcInside, inside, 1, 0, 0, 0);
  --m_nUpdating;
}

int CRadiusCornersPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  if (graphic == selected_) {
    if (refresh) UpdateBar();
    return 0;
  }
  // The pointer can come straight from a message parameter, so it is checked before it is stored.
  // A null or invalid one keeps the previous selection and returns 0.
  if (!graphic || !CBaseGraphic::IsValid(graphic)) return 0;
  selected_ = graphic;
  if (refresh) UpdateBar();
  return 1;
}

int CRadiusCornersPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  return SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
}

void CRadiusCornersPropBar::ReadRadii() {
  // Without built controls the fields keep their values, and those are still written to the
  // settings below.
  if (m_hWnd && AreItemsBuilt() && GetItem(kRcOutside)) {
    outside = GetItemValue(kRcOutside, 0, 0);
    inside = GetItemValue(kRcInside, 0, 0);
  }
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetFloat("RCRightTurnRadius", outside);
    CurrentSettingsStore->SetFloat("RCLeftTurnRadius", inside);
  }
}

void CRadiusCornersPropBar::RunRadius(CLayoutEditor* given) {
  CLayoutEditor* editor = (given ? given : Editor());
  if (!editor) return;
  // The object comes from the editor at the time of the run, not from selected_.
  CBaseGraphic* current = editor->GetCurrentObject();
  if (!current) return;
  if (CGraphic* part = CBaseGraphic::GetAsPartSafe(current)) {
    ++appliedRuns;
    ReadRadii();
    // The action is created before the part changes and committed after, so the change lies
    // between the two. Keep this order.
    auto* action = new COVDeepAction(kActionName, part, false, 0, __LINE__, __FILE__);
    rounded.clear();
    part->RadiusCorners(outside, inside, nullptr, &rounded, &excluded, true);
    action->Commit();
  } else if (CGroup* group = CBaseGraphic::GetAsGroupSafe(current)) {
    ++appliedRuns;
    ReadRadii();
    // Each part gets its own action, and the group around them joins these into one run, matching
    // the single increment of appliedRuns.
    StartActionGroup(kActionName, __LINE__, __FILE__);
    // Cleared once before the loop, so that the list gathers the corners of all the parts.
    rounded.clear();
    for (CBaseGraphic* member : group->GetMembers()) {
      CGraphic* part = CBaseGraphic::GetAsPartSafe(member);
      // Members that are not parts, a nested group among them, are left unchanged.
      if (!part) continue;
      auto* action = new COVDeepAction(kActionName, part, false, 0, __LINE__, __FILE__);
      part->RadiusCorners(outside, inside, nullptr, &rounded, &excluded, true);
      action->Commit();
    }
    StopActionGroup(__LINE__, __FILE__);
  }
  editor->DBUpdate(kRedrawAll, nullptr);
}

void CRadiusCornersPropBar::UndoLastRun(CLayoutEditor* given) {
  CLayoutEditor* editor = (given ? given : Editor());
  if (!editor || appliedRuns <= 0) return;
  editor->UndoUntil(0);
  --appliedRuns;
}

bool CRadiusCornersPropBar::ToggleMarkerAt(CLayoutEditor* editor, const FPOINT& point,
                                           float tolerance) {
  // Inclusive: a click exactly at the tolerance still hits.
  auto near = [&](const FPOINT& p) { return p.DistanceTo(point) <= tolerance; };
  bool changed = false;
  for (const FPOINT& corner : rounded) {
    if (!near(corner)) continue;
    // The corner is copied before RunRadius clears the rounded list. One hit ends the search, so a
    // click toggles a single entry even where markers lie close together.
    excluded.push_back(corner);
    changed = true;
    break;
  }
  if (!changed) {
    for (auto it = excluded.begin(); it != excluded.end(); ++it) {
      if (!near(*it)) continue;
      excluded.erase(it);
      changed = true;
      break;
    }
  }
  if (!changed) return false;
  // The last run is taken back and done again with the new exclusions, so
  // that the history keeps one step for the current state.
  UndoLastRun(editor);
  if (CLayoutEditor* layout = (editor ? editor : Editor())) layout->UpdateNow();
  // RunRadius fetches the current object again, so no graphic pointer from before the undo is
  // reused.
  RunRadius(editor);
  return true;
}

bool CRadiusCornersPropBar::RoundSingleCorner(CGraphic* graphic, const FPOINT& point,
                                              float tolerance) {
  if (!graphic || !graphic->Vecs) return false;
  VEC* best = nullptr;
  double nearest = tolerance;
  for (VEC* v = graphic->Vecs->GetFirst(); v; v = graphic->Vecs->GetNext(v)) {
    if (v->IsStart() || !(v->flags & (VT_LINE | VT_ARC | VT_BEZIER))) continue;
    // Vector ends are in the graphic's own coordinates and must be converted before they are
    // compared with the layout point.
    const double d = point.DistanceTo(graphic->LocalToLayoutPoint(v->end.x, v->end.y));
    // The first hit may lie exactly at the tolerance; later ones must be strictly nearer. With
    // tolerance 0.1 and distances 0.1, 0.05, 0.05 the second end is chosen.
    if (d <= nearest && (!best || d < nearest)) {
      nearest = d;
      best = v;
    }
  }
  if (!best) return false;
  // Read after the search, so a click that misses saves nothing to the settings.
  ReadRadii();
  auto* action = new COVDeepAction(kActionName, graphic, false, 0, __LINE__, __FILE__);
  // Passing the vector limits the call to that corner. With null for both lists, the markers of
  // the last run stay as they are, and appliedRuns does not count this change.
  graphic->RadiusCorners(outside, inside, best, nullptr, nullptr, true);
  action->Commit();
  graphic->RegenAndUpdate(0);
  return true;
}

void CRadiusCornersPropBar::Apply(CWnd*, int) { RunRadius(nullptr); }

void CRadiusCornersPropBar::OnPreview() {
  // Taking the last run back first keeps repeated previews from piling up. Corners excluded by
  // clicks are rounded again, since the list is cleared before the new run.
  UndoLastRun(nullptr);
  excluded.clear();
  RunRadius(nullptr);
}

void CRadiusCornersPropBar::OnApply() {
  Apply(nullptr, 1);
  ToLayoutTool();
}

bool CRadiusCornersPropBar::OnBarCommand(UINT id) {
  switch (id) {
    case kRcPreview:
      OnPreview();
      return true;
    case kPropBarApplyCommand:
      OnApply();
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

bool CRadiusCornersPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto answer = [result](LRESULT value) {
    if (result) *result = value;
    return true;
  };
  // Returning here keeps the command from the base class, so one click cannot run the preview
  // twice.
  if (msg == WM_COMMAND && LOWORD(wParam) == kRcPreview) {
    OnPreview();
    return answer(0);
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}
