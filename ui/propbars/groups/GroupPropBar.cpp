// CGroupPropBar: its items, the group it shows, the size coupling and
// Apply.
#include "ui/propbars/groups/GroupPropBar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/PartEditor.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/GroupChangeAction.h"
#include "graphics/groups/NormalizeGrp.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/AppProfile.h"
#include "services/settings/ProfileHelpers.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

constexpr const char* kSourceFile = "GroupPropBar.cpp";
constexpr DWORD kPF2EditedInBar = 0x20000000;
constexpr double kPi = 3.14159265358979323846;
// Where the button rows wrap: after the RudevUved button.
constexpr int kRowBreakCommand = 25646;

CGroupPropBar* g_groupBar = nullptr;
// Guards the coupling against running inside itself (a field it shows
// tells the bar again).
bool g_coupling = false;

const PROPBARITEM kValueItems[] = {
    {kGpbScale, 0, kGpbScale, PBI_FLOAT | PBI_LABEL, 40, 0, 0.1f, 0, 0},
    {kGpbHeight, 0, kGpbHeight, PBI_MEASURE | PBI_LABEL, 60, 0, 0, 0, 0},
    {kGpbWidth, 0, kGpbWidth, PBI_MEASURE | PBI_LABEL, 60, 0, 0, 0, 0},
    {kGpbExtend, 0, kGpbExtend, PBI_PERCENT | PBI_LABEL, 60, 0, 0, 0, 0},
    {kGpbX, 0, kGpbX, PBI_MEASURE | PBI_LABEL, 60, 0, 0, 0, 0},
    {kGpbY, 0, kGpbY, PBI_MEASURE | PBI_LABEL, 60, 0, 0, 0, 0},
    {kGpbSlant, 0, kGpbSlant, PBI_ANGLE | PBI_LABEL, 40, 0, 0, 0, 0},
    {kGpbVerticalSlant, 0, kGpbVerticalSlant, PBI_ANGLE | PBI_LABEL, 40, 0, 0, 0, 0},
    {kGpbRotation, 0, kGpbRotation, PBI_ANGLE | PBI_LABEL, 40, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// After the anchor picker; text buttons show the first line of their
// label string.
const PROPBARITEM kButtonItems[] = {
    {kGpbAlterAspect, 0, kGpbAlterAspect, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {302, 0, 302, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {222, 0, 50011, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {121, 0, 50013, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {24043, 0, 50012, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kRowBreakCommand, 0, 50005, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {24249, 0, 50000, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {176, 0, 50001, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {25699, 0, 50002, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {26544, 0, 26544, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {25869, 0, 50284, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {24416, 0, 50003, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {26185, 0, 50004, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {25892, 0, 50256, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kPropBarApplyCommand, 0, 50010, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kPropBarHelpCommand, 0, kPropBarHelpCommand, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0,
     0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

constexpr CAnchoredPropBar::GeometryItems kGeometryItems = {
    kGpbScale, kGpbHeight,        kGpbWidth,    kGpbExtend, kGpbX,          kGpbY,
    kGpbSlant, kGpbVerticalSlant, kGpbRotation, kGpbAnchor, kGpbAlterAspect};

constexpr int kValueBoxes[] = {kGpbScale, kGpbHeight, kGpbWidth,         kGpbExtend,  kGpbX,
                               kGpbY,     kGpbSlant,  kGpbVerticalSlant, kGpbRotation};

int ControlId(CWnd* control) { return control && control->m_hWnd ? control->GetDlgCtrlID() : 0; }

// The angle wrapped into -pi..pi.
float Wrapped(double angle) {
  while (angle > kPi) angle -= 2 * kPi;
  while (angle < -kPi) angle += 2 * kPi;
  return static_cast<float>(angle);
}

FPOINT Centre(const FRECT& r) { return FPOINT((r.left + r.right) / 2, (r.bottom + r.top) / 2); }

}  // namespace

CGroupPropBar::CGroupPropBar() : CAnchoredPropBar(kGeometryItems, kGroupAlterAspectKey) {
  SetBarCommand(kGroupPropBarId);
  m_nBreakCommand = kRowBreakCommand;
  GetPropbarNotifier().AddWindow(this);
  if (!g_groupBar) g_groupBar = this;
}

CGroupPropBar::~CGroupPropBar() {
  AppWriteProfileInt(kSettingsSection, kGroupAlterAspectKey, alterAspect_);
  m_bAutoApply = 0;
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_groupBar == this) g_groupBar = nullptr;
}

int CGroupPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool, bool deferItems) {
  // Typing waits for Apply or Enter: a box losing the focus applies
  // nothing.
  return CPropBar::CreatePropBar(frame, barId, "Group", false, deferItems);
}

void CGroupPropBar::CreateItems() {
  TraceMsg("CGroupPropBar::CreateItems");
  CreateAnchoredItems(kValueItems, kButtonItems);
  // A scale or size is a number above zero.
  for (int id : {kGpbScale, kGpbHeight, kGpbWidth})
    if (CEditBox* box = GetItem(id))
      box->SetStyleFlags(box->GetStyleFlags() | EBF_NOZERO | EBF_NONEGATIVE);
  if (anchor_.m_hWnd) SetControlToolTip(anchor_.m_hWnd, "Anchor Point");
  LayoutButtonRows();
}

void CGroupPropBar::OnInitialUpdate() {
  // A bar shown after the selection was made picks it up here.
  if (!group_) SetObject(GetObject(), false);
  CPropBar::OnInitialUpdate();
}

void CGroupPropBar::ValidateGroup() {
  if (group_ && !CBaseGraphic::IsValid(group_)) group_ = nullptr;
}

int CGroupPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  ValidateGroup();
  if (graphic && graphic == group_) {
    if (refresh) UpdateBar();
    return 0;
  }
  CGroup* group = graphic && CBaseGraphic::IsValid(graphic) ? graphic->GetAsGroup() : nullptr;
  group_ = group;
  if (refresh) UpdateBar();
  return 1;
}

void CGroupPropBar::UpdateBar() {
  ValidateGroup();
  if (!m_hWnd || !AreItemsBuilt() || !anchor_.m_hWnd) return;
  ++m_nUpdating;
  ResetItemTexts(group_ != nullptr);
  if (!group_) {
    for (int id : kValueBoxes) SetItemWindowText(id, "");
    --m_nUpdating;
    return;
  }
  ShowGeometry(*group_);
  anchor_.Invalidate(true);
  --m_nUpdating;
}

CGroupPropBar::Coupled CGroupPropBar::CoupleValues(int id, CGroup* g) {
  Coupled out;
  if (g_coupling || !g) return out;
  if (id != kGpbHeight && id != kGpbWidth && id != kGpbScale) return out;
  if (!g->CanScale()) return out;
  g_coupling = true;
  ++m_nUpdating;
  const FRECT base = g->GetBaseBounds();
  const float a = base.Height() != 0 ? base.Width() / base.Height() : 0;
  // The group's own extent before its scale, which the sizes divide.
  const float ownWidth = g->Actual.Width();
  const float ownHeight = g->Actual.Height();
  float h = 0, w = 0, s = 0;
  const bool haveH = ReadNumber(kGpbHeight, h) && h != 0;
  const bool haveW = ReadNumber(kGpbWidth, w) && w != 0;
  const auto horizontal = [&](float scale) {
    if (haveW && ownWidth != 0 && scale != 0) {
      out.xScale = w / (ownWidth * scale);
      out.xScaleSet = true;
      Show(kGpbExtend, out.xScale);
    }
  };
  if (id == kGpbHeight) {
    if (haveH && ownHeight != 0) {
      out.scale = h / ownHeight;
      out.scaleSet = true;
      if (alterAspect_)
        horizontal(out.scale);
      else
        Show(kGpbWidth, a * h);
    }
  } else if (id == kGpbWidth) {
    if (alterAspect_) {
      horizontal(g->scale);
    } else if (haveW && ownWidth != 0 && g->xScale != 0) {
      out.scale = w / (ownWidth * g->xScale);
      out.scaleSet = true;
      if (a != 0) Show(kGpbHeight, w / a);
    }
  } else if (ReadNumber(kGpbScale, s) && s > 0) {
    Show(kGpbWidth, g->GetWidth());
    Show(kGpbHeight, g->GetHeight());
  }
  --m_nUpdating;
  g_coupling = false;
  return out;
}

void CGroupPropBar::Setting(CWnd* control) {
  if (m_nUpdating) return;
  ValidateGroup();
  if (!group_) return;
  // The group stays as it is while the user types: the coupling only
  // reads it and shows the coupled fields.
  const int id = ControlId(control);
  if (id == kGpbHeight || id == kGpbWidth || id == kGpbScale) typedSize_ = id;
  CoupleValues(id, group_);
}

void CGroupPropBar::Apply(CWnd* control, int reason) {
  TraceMsg("CGroupPropBar::Apply (%d)", reason);
  if (m_nUpdating) return;
  ValidateGroup();
  if (!AreItemsBuilt() || !group_ || !m_hWnd) return;
  CGroup* g = group_;
  // A box whose text is no number, or a scale or size of 0, applies
  // nothing: the box's rule message says why.
  for (int id : kValueBoxes) {
    CEditBox* box = GetItem(id);
    if (!box) continue;
    const std::string text = box->GetWindowText();
    if (text.find_first_not_of(" \t") == std::string::npos) continue;
    if (!box->ValidateText()) return;
    const bool size = id == kGpbScale || id == kGpbHeight || id == kGpbWidth;
    if (size && std::strtod(text.c_str(), nullptr) == 0) return;
  }
  // Enter in a box names that box; Apply pressed with the mouse names no
  // field, and the size field the user typed in last couples the others.
  // (The boxes show rounded figures: comparing them with the group's own
  // size would rescale it to the rounded figure at every Apply.)
  int changed = ControlId(control);
  if (std::find(std::begin(kValueBoxes), std::end(kValueBoxes), changed) == std::end(kValueBoxes))
    changed = typedSize_;
  typedSize_ = 0;
  StartActionGroup("Group Change", __LINE__, kSourceFile);
  CGroupChangeAction::Record("Group Change", g);
  g->Update(1024, 0);

  const Coupled coupled = CoupleValues(changed, g);
  if (coupled.scaleSet && coupled.scale > 0 && g->scale != 0)
    g->MultiplyScaleFactor(coupled.scale / g->scale);
  if (coupled.xScaleSet && coupled.xScale > 0) g->xScale = coupled.xScale;

  const bool distort = g->CanDistort();
  float value = 0;
  if (distort && g->CanSlant() && ReadNumber(kGpbSlant, value)) g->Italic = value;
  if (distort && g->CanSlant() && ReadNumber(kGpbVerticalSlant, value)) g->Shear = value;
  float scale = 0;
  if (ReadNumber(kGpbScale, scale) && scale > 0 && scale != 1) g->MultiplyScaleFactor(scale);
  ++m_nUpdating;
  Show(kGpbScale, 1);
  --m_nUpdating;

  FPOINT at = g->GetAnchorPoint();
  ReadNumber(kGpbX, at.x);
  ReadNumber(kGpbY, at.y);
  const int anchor = anchor_.GetAnchor();
  if (anchor != g->GetAnchorIndex()) g->SetAnchor(anchor);

  float rotation = g->Rotation;
  if (distort && g->CanRotate() && ReadNumber(kGpbRotation, rotation) && rotation != g->Rotation) {
    // The group turns about its middle and keeps the middle of its true
    // bounds where it was.
    const FPOINT centre = Centre(g->GetRotatedBounds());
    g->RotateAbout(centre, Wrapped(static_cast<double>(rotation) - g->Rotation));
    NormalizeGrp(g, 0);
    // The members' outlines as last drawn are stale after the change: the
    // bounds are measured afresh from their vectors.
    g->ResetNodesAndBounds(true);
    const FPOINT moved = Centre(g->GetRotatedBounds());
    g->Translate(centre.x - moved.x, centre.y - moved.y, 0);
    NormalizeGrp(g, 0);
    TraceMsg("center %.4f,%.4f   center2 %.4f,%.4f  ", centre.x, centre.y, moved.x, moved.y);
  }
  float extend = 0;
  if (g->CanExtendCondense() && ReadNumber(kGpbExtend, extend) && extend > 0 && !coupled.xScaleSet)
    g->xScale = extend;

  g->AddPF2Flags(kPF2EditedInBar);
  g->Update(1024, 0);
  g->SetPosition(at.x, at.y);
  NormalizeGrp(g, 0);
  g->ResetNodesAndBounds(true);
  g->Update(1024, 0);
  CGroupChangeAction::Record("Group Change", g);
  StopActionGroup(__LINE__, kSourceFile);

  UpdateBar();
  if (CPartEditor* editor = CPartEditor::GetCurrent()) {
    editor->OnGraphicsChanged(0);
    ShowAppliedChange(*editor);
  }
}

CBaseGraphic* CGroupPropBar::ShownGraphic() {
  ValidateGroup();
  return group_;
}

bool CGroupPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == kMsgAnchorChosen) {
    const int answer = OnAnchorChosen(static_cast<int>(wParam));
    if (result) *result = answer;
    return true;
  }
  return CAnchoredPropBar::OnWndMsg(msg, wParam, lParam, result);
}
