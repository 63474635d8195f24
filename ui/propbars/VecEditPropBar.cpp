// CVecEditPropBar: the items, the numbers of the pick and the CPE switch.
#include "ui/propbars/VecEditPropBar.h"

#include <cmath>
#include <cstdlib>

#include "core/DeveloperMode.h"
#include "core/LibSettings.h"
#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "neon/NeonTubeEnds.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"
#include "ui/toolbars/Notifier.h"
#include "ui/propbars/VecEditPropBarInternals.h"

namespace vec_edit_prop_bar_internals {

// The choice lives in a named namespace rather than the anonymous one below, so another source
// file can link to it. Only ToggleCommonPointEditing writes it; showing a graphic whose flag
// differs leaves it alone.
bool g_lastCommonPointEditing = false;

}  // namespace vec_edit_prop_bar_internals

using vec_edit_prop_bar_internals::g_lastCommonPointEditing;

namespace {

constexpr double kDegreesPerRadian = 57.29577950560105;
constexpr int kCursorTangent = 39;
constexpr int kPropBarLED = 33063;
constexpr int kPropBarNeon = 33006;

// The first bar constructed takes this slot and gives it up in its destructor. A second bar made
// meanwhile does not replace it.
CVecEditPropBar* g_vecBar = nullptr;

// InitValues gets no row count, so the row of zeros at the end closes the table and must stay
// last.
const PROPBARITEM kItems[] = {
    {kVecBarX, 0, 31025, PBI_MEASURE, 0, 0, 0, 0, 0},
    {kVecBarY, 0, 31026, PBI_MEASURE, 0, 0, 0, 0, 0},
    {kVecBarRadius, 0, 31033, PBI_MEASURE, 0, 0, 0, 0, 0},
    {kVecBarLength, 0, 31011, PBI_MEASURE, 0, 0, 0, 0, 0},
    {kVecBarAngle, 0, 31028, PBI_ANGLE, 0, 0, 0, 0, 0},
    {kVecBarTangency, 0, 31029, PBI_ANGLE | PBI_READONLY, 0, 0, 0, 0, 0},
    {kVecBarCPE, 0, 20095, PBI_CHECK | PBI_LABEL, 50, 0, 0, 0, 0},
    // The tool's node commands.
    {169, 0, 0, PBI_BUTTON | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {246, 0, 50014, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {123, 0, 50015, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {124, 0, 50016, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {281, 0, 50017, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {23936, 0, 50018, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {253, 0, 50019, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {252, 0, 50020, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {297, 0, 50021, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {23887, 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {26245, 0, 0, PBI_BUTTON | PBI_DIAGNOSTIC, 0, 0, 0, 0, 0},
    {6511, 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {1264, 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {1265, 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {23443, 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {23442, 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {167, 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {24323, 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {24120, 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {23711, 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

double TangencyDegrees() { return GetTangencyAngle(); }

CVecEditTool* CurrentTool() { return GetVecEditTool(CPartEditor::GetCurrent()); }

}  // namespace

CVecEditPropBar* GetVecEditPropBar() { return g_vecBar; }

// The turn is stored before the tolerance test, so the caller gets it with either answer. Without
// an element or a next one the angle remains 0, which any positive tolerance accepts: the answer
// is then 0 and the cursor changes as well.
int GetTangencyDeviation(const VEC* previous, const VEC* element, const VEC* next, double* turn) {
  double angle = 0;
  if (element && next) {
    angle = element->GetEndTangent(previous) - element->GetStartTangentOfNext(next);
    // Tangents are directions, so their raw difference can be off by a full circle. The remainder
    // brings it into -pi..pi and the absolute value into 0..pi: 6.2 against 0.1 differs by 6.1,
    // becomes about -0.18 and ends as a turn of 0.18, not nearly a whole revolution.
    angle = std::remainder(angle, 2 * kPi);
    angle = std::fabs(angle);
  }
  if (turn) *turn = angle;
  if (angle < TangencyDegrees() / kDegreesPerRadian) {
    if (HCURSOR cursor = LoadResCursor(kCursorTangent)) SetCursor(cursor);
    return 0;
  }
  return 1;
}

CVecEditPropBar::CVecEditPropBar() {
  SetBarCommand(kVecEditPropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  GetSecondPropbarNotifier().AddWindow(this);
  if (!g_vecBar) g_vecBar = this;
}

// The update count is raised and never lowered again, so Apply ignores whatever the controls still
// send during teardown. Both notifiers must let go of the bar before it is gone.
CVecEditPropBar::~CVecEditPropBar() {
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  GetSecondPropbarNotifier().RemoveWindow(this);
  if (g_vecBar == this) g_vecBar = nullptr;
}

// The caller's name is ignored; the bar's name is fixed.
int CVecEditPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                   bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Vector", autoApply, deferItems);
}

void CVecEditPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  SetButtonPicturesFrom(kBuiltInPictures);
  LayoutButtonRows();
}

// Creation may have deferred the items, and UpdateBar does nothing until they are built, so they
// are made here at the latest.
void CVecEditPropBar::OnInitialUpdate() {
  if (!AreItemsBuilt()) CreateItems();
  if (CPartEditor* editor = CPartEditor::GetCurrent()) graphic_ = editor->GetCurPart();
  CPropBar::OnInitialUpdate();
}

// Either the shown graphic or the tool's mode is enough to choose the LED or neon bar, and LED
// wins when both apply. The validity test comes before the kind test because graphic_ may outlive
// the graphic it points to.
int CVecEditPropBar::GetToolCommand() {
  CVecEditTool* tool = CurrentTool();
  const DWORD mode = tool ? tool->m_Mode : 0;
  if ((graphic_ && CGraphic::IsValidGraphic(graphic_) && CGraphic::IsLEDWithRuns(graphic_)) ||
      (mode & VEM_LED))
    return kPropBarLED;
  if ((graphic_ && CGraphic::IsValidGraphic(graphic_) && IsNeonGraphic(graphic_)) ||
      (mode & VEM_NEON))
    return kPropBarNeon;
  return kVecEditPropBarShowId;
}

// Answers 0 only when the graphic is already shown, otherwise 1, even for one that is refused.
// Null clears the bar's graphic, while a valid graphic that is not a part leaves the previous one
// in place.
int CVecEditPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  if (graphic && graphic == graphic_) {
    if (refresh) UpdateBar();
    return 0;
  }
  if (graphic && !CBaseGraphic::IsValid(graphic)) return 1;
  // Only parts are edited node by node.
  if (!graphic || (graphic->Type & EO_PART)) graphic_ = graphic ? graphic->GetAsPart() : nullptr;
  if (refresh) UpdateBar();
  return 1;
}

int CVecEditPropBar::OnSelChange(WPARAM kind, LPARAM graphic) {
  if (!IsShownOrCurrent()) return 0;
  // Forgetting the graphic first makes SetObject take even the same one as new.
  if (kind == 1) graphic_ = nullptr;
  SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

void CVecEditPropBar::SetCheck(int id, bool on) {
  if (CWnd* control = FindItemControl(id))
    control->SendMessage(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Writing the boxes can send change messages back to the bar, and Apply drops them while
// m_nUpdating is above zero. Each exit after the increment therefore has to lower it again, or
// typed values would be ignored from then on.
void CVecEditPropBar::UpdateBar() {
  CVecEditTool* tool = CurrentTool();
  // The bar follows the tool onto the graphic it edits.
  if (tool && tool->GetCurPart() && tool->GetCurPart() != graphic_ &&
      CGraphic::IsValidGraphic(tool->GetCurPart()))
    graphic_ = tool->GetCurPart();
  if (!tool || !graphic_ || !AreItemsBuilt()) return;
  if (!CGraphic::IsValidGraphic(graphic_)) {
    graphic_ = nullptr;
    return;
  }
  ++m_nUpdating;
  SetCheck(kVecBarCPE, (graphic_->Flags3 & PF3_CVEDITMODE) != 0);
  const SELVEC* pick = tool->m_pPick;
  // Numbers are shown only for a single picked element of the shown graphic. A selection, or a
  // pick in another graphic, blanks the boxes.
  const bool valid = pick && pick->element && !pick->IsSelection() && pick->graphic == graphic_;
  if (!valid) {
    for (int id : {kVecBarX, kVecBarY, kVecBarRadius, kVecBarLength, kVecBarAngle, kVecBarTangency})
      SetItemWindowText(id, "");
    --m_nUpdating;
    return;
  }
  const VEC* v = pick->element;
  // An element that is its own predecessor counts as having none; otherwise its length would be
  // measured from its own end point.
  const VEC* previous = pick->previous != v ? pick->previous : nullptr;
  const FPOINT end = CBaseGraphic::GetLayoutPoint(graphic_, v->end);
  ShowItemValue(kVecBarX, end.x, 0, 0, 0, 0);
  ShowItemValue(kVecBarY, end.y, 0, 0, 0, 0);
  double turn = 0;
  GetTangencyDeviation(previous, v, pick->next, &turn);
  ShowItemValue(kVecBarTangency, static_cast<float>(turn), 0, 0, 0, 0);
  // Both ends are converted to layout points before measuring, so length and direction agree with
  // the X and Y boxes rather than with the part's local coordinates.
  if ((v->flags & VT_LINE) && previous) {
    const FPOINT a = graphic_->LocalToLayoutPoint(previous->end.x, previous->end.y);
    const FPOINT b = graphic_->LocalToLayoutPoint(v->end.x, v->end.y);
    ShowItemValue(kVecBarLength, static_cast<float>(a.DistanceTo(b)), 0, 0, 0, 0);
    ShowItemValue(kVecBarAngle, static_cast<float>(a.AngleTo(b)), 0, 0, 0, 0);
  } else if ((v->flags & VT_ARC) && previous) {
    ShowItemValue(kVecBarAngle, static_cast<float>(v->GetSweep()), 0, 0, 0, 0);
    const FPOINT centre = graphic_->LocalToLayoutPoint(v->GetCentre().x, v->GetCentre().y);
    ShowItemValue(kVecBarRadius, static_cast<float>(end.DistanceTo(centre)), 0, 0, 0, 0);
    // The arc length is measured in local units and has to be scaled. The sign is dropped because
    // a length cannot be negative, and a scale of 0 counts as 1: a local length of 2 shows as 3 at
    // scale -1.5 and as 2 at scale 0.
    const float scale = graphic_->scale != 0 ? std::fabs(graphic_->scale) : 1.0f;
    ShowItemValue(kVecBarLength, v->Length(previous->end) * scale, 0, 0, 0, 0);
  } else {
    for (int id : {kVecBarAngle, kVecBarRadius, kVecBarLength}) SetItemWindowText(id, "");
  }
  --m_nUpdating;
}

// Turns one typed box into one call on the tool. Controls outside the five cases return at once,
// without a refresh.
void CVecEditPropBar::Apply(CWnd* control, int) {
  CVecEditTool* tool = CurrentTool();
  if (!tool || !control || !AreItemsBuilt() || m_nUpdating) return;
  const int id = control->GetDlgCtrlID();
  const SELVEC* pick = tool->m_pPick;
  if (!pick || !pick->element || pick->IsSelection() || !graphic_) return;
  const FPOINT end = CBaseGraphic::GetLayoutPoint(graphic_, pick->element->end);
  bool changed = false;
  switch (id) {
    // A typed coordinate is paired with the node's present other one: with the end at (2, 5),
    // typing 3 for X moves it to (3, 5).
    case kVecBarX:
      changed = tool->MovePickedNodeTo(FPOINT(GetItemValue(kVecBarX, 0, 0), end.y));
      break;
    case kVecBarY:
      changed = tool->MovePickedNodeTo(FPOINT(end.x, GetItemValue(kVecBarY, 0, 0)));
      break;
    case kVecBarLength:
      changed = tool->SetPickedLength(GetItemValue(kVecBarLength, 0, 0));
      break;
    case kVecBarRadius:
      if (pick->element->flags & VT_ARC)
        changed = tool->SetPickedRadius(GetItemValue(kVecBarRadius, 0, 0));
      break;
    // For an arc this box shows the sweep, which cannot be typed in, so only lines take the value.
    case kVecBarAngle:
      if (pick->element->flags & VT_LINE)
        changed = tool->SetPickedAngle(GetItemValue(kVecBarAngle, 0, 0));
      break;
    default:
      return;
  }
  if (changed) {
    if (CPartEditor* editor = CPartEditor::GetCurrent()) editor->DBUpdate(kRedrawAll, nullptr);
  }
  // The boxes are refilled even when nothing changed, so an entry the tool did not take gives way
  // to the real value.
  UpdateBar();
}

void CVecEditPropBar::ToggleCommonPointEditing() {
  if (!graphic_ || !CGraphic::IsValidGraphic(graphic_)) return;
  if (graphic_->Flags3 & PF3_CVEDITMODE)
    graphic_->Flags3 &= ~PF3_CVEDITMODE;
  else
    graphic_->SetPF3Flags(PF3_CVEDITMODE, true);
  // The flag is read back from the graphic instead of assumed, so the stored choice and the check
  // mark show what it really holds. BM_SETCHECK sends no click, so this cannot toggle again.
  g_lastCommonPointEditing = (graphic_->Flags3 & PF3_CVEDITMODE) != 0;
  SetCheck(kVecBarCPE, g_lastCommonPointEditing);
}

bool CVecEditPropBar::OnBarCommand(UINT id) {
  if (id == static_cast<UINT>(kVecBarCPE)) {
    ToggleCommonPointEditing();
    return true;
  }
  return CPropBar::OnBarCommand(id);
}

void CVecEditPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  const UINT id = cmdUI->m_nID;
  // The switch depends on the graphic alone, so it is answered before the tool is looked up and
  // stays right without one.
  if (id == static_cast<UINT>(kVecBarCPE)) {
    cmdUI->SetCheck(graphic_ && (graphic_->Flags3 & PF3_CVEDITMODE) ? 1 : 0);
    return;
  }
  // The node command buttons follow the tool's pick, after the editor's
  // own rules (which know nothing of the pick).
  CVecEditTool* tool = CurrentTool();
  if (!tool) return;
  // The first group is enabled or greyed by the tool, the second only gets a check mark. Other
  // commands keep the state they already have.
  switch (id) {
    case 246:
    case 123:
    case 124:
    case 281:
    case 23936:
    case 253:
    case 252:
    case 297:
    case 23887:
    case 6511:
      cmdUI->Enable(tool->CommandApplies(id));
      break;
    case 1264:
    case 1265:
    case 167:
    case 24323:
    case 24120:
      cmdUI->SetCheck(tool->CommandChecked(id) ? 1 : 0);
      break;
    default:
      break;
  }
}
