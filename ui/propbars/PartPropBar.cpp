// CPartPropBar: its items, the graphic it shows, showing the values and
// the bar's own commands.
#include "ui/propbars/PartPropBar.h"

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/AppProfile.h"
#include "services/settings/ProfileHelpers.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Set by the first bar constructed. A later bar leaves it alone, and the destructor clears it only
// for the bar it points to.
CPartPropBar* g_partBar = nullptr;

// The value items, in the bar's order.
const PROPBARITEM kValueItems[] = {
    {kPpbScale, 0, 10051, PBI_FLOAT | PBI_LABEL, 40, 0, 0.1f, 0, 0},
    {kPpbHeight, 0, 9060, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPpbWidth, 0, 9059, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPpbExtend, 0, 9016, PBI_PERCENT | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPpbX, 0, 9017, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPpbY, 0, 9018, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPpbSlant, 0, 9014, PBI_ANGLE | PBI_LABEL, 40, 0, 0, 0, 0},
    {kPpbVerticalShear, 0, 19025, PBI_ANGLE | PBI_LABEL, 40, 0, 0, 0, 0},
    {kPpbRotation, 0, 9015, PBI_ANGLE | PBI_LABEL, 40, 0, 0, 0, 0},
    {kPpbName, 0, 18964, PBI_TEXT | PBI_LABEL, 160, 299, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// After the anchor control. The buttons show their captions from the
// string table.
const PROPBARITEM kButtonItems[] = {
    {kPpbAlterAspect, 0, kPpbAlterAspect, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPpbIccProfile, 0, kPpbIccProfile, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPpbExcel, 0, kPpbExcel, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kPpbCopy, 0, kPpbCopy, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kPpbScaledPdf, 0, kPpbScaledPdf, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kPpbAssign, 0, kPpbAssign, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kPpbStats, 0, kPpbStats, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kPpbMerge, 0, kPpbMerge, PBI_BUTTON | PBI_LABEL | PBI_NOSPACE, 0, 0, 0, 0, 0},
    {kPropBarApplyCommand, 0, kPropBarApplyCommand, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0,
     0, 0},
    {kPropBarHelpCommand, 0, kPropBarHelpCommand, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0,
     0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Passed to CAnchoredPropBar by the constructor, which ties the base's shared geometry handling to
// this bar's control ids.
constexpr CAnchoredPropBar::GeometryItems kGeometryItems = {
    kPpbScale, kPpbHeight,        kPpbWidth,    kPpbExtend, kPpbX,          kPpbY,
    kPpbSlant, kPpbVerticalShear, kPpbRotation, kPpbAnchor, kPpbAlterAspect};

// The number boxes that UpdateBar empties when no graphic is held. The name box is text and is
// emptied separately there.
constexpr int kValueBoxes[] = {kPpbScale, kPpbHeight,        kPpbWidth,    kPpbExtend, kPpbX,
                               kPpbY,     kPpbVerticalShear, kPpbRotation, kPpbSlant};

}  // namespace

// The second notifier is given its message number before the bar joins it, because OnWndMsg
// recognises previews by that number alone.
CPartPropBar::CPartPropBar() : CAnchoredPropBar(kGeometryItems, kPartAlterAspectKey) {
  SetBarCommand(kPartPropBarId);
  GetPropbarNotifier().AddWindow(this);
  GetSecondPropbarNotifier().SetMessage(kSecondPropbarNotifyMessage);
  GetSecondPropbarNotifier().AddWindow(this);
  if (!g_partBar) g_partBar = this;
}

// Raising the updating count without lowering it makes Setting and Apply return at once, so a late
// notice from a box cannot write to the graphic while the bar is being torn down.
CPartPropBar::~CPartPropBar() {
  m_bAutoApply = 0;
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  GetSecondPropbarNotifier().RemoveWindow(this);
  if (g_partBar == this) g_partBar = nullptr;
}

// The caller's name and auto-apply choice are ignored; the base gets a fixed name and false.
int CPartPropBar::CreatePropBar(CWnd* frame, UINT barId, const char* name, bool, bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Object", false, deferItems);
}

void CPartPropBar::CreateItems() {
  TraceMsg("CPartPropBar::CreateItems");
  CreateAnchoredItems(kValueItems, kButtonItems);
  if (anchor_.m_hWnd)
    SetControlToolTip(anchor_.m_hWnd,
                      GetResStringAfterNewline(static_cast<unsigned>(kPpbAnchor)).c_str());
}

void CPartPropBar::OnInitialUpdate() {
  // A bar shown after the selection was made picks it up here: hidden bars
  // hear of no selections.
  if (!graphic_) SetObject(GetObject(), false);
  CPropBar::OnInitialUpdate();
}

// The bar does not own its graphic, which may be deleted while still held. This turns a stale
// pointer into null, so it must run before graphic_ is dereferenced.
void CPartPropBar::ValidateGraphic() {
  if (graphic_ && !CGraphic::IsValidGraphic(graphic_)) graphic_ = nullptr;
}

// A null graphic clears the bar and returns 1, while an invalid one or one that is no part also
// clears it but returns 0.
int CPartPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  ValidateGraphic();
  if (graphic && graphic == graphic_) {
    if (refresh) UpdateBar();
    return 0;
  }
  // The order of the tests matters: GetAsPart may be called only on a pointer that IsValid has
  // accepted.
  if (!graphic || !CBaseGraphic::IsValid(graphic) || !graphic->GetAsPart()) {
    graphic_ = nullptr;
    if (refresh) UpdateBar();
    return graphic ? 0 : 1;
  }
  graphic_ = graphic->GetAsPart();
  if (refresh) UpdateBar();
  return 1;
}

// Lends the graphic to UpdateBar by swapping graphic_, so previews and the bar's own graphic share
// one drawing path. Apply refuses to run while previewing_ is set. The pointer is put back without
// a refresh, so the boxes keep the previewed values until a later UpdateBar. A null, invalid or
// non-part graphic changes nothing.
int CPartPropBar::Preview(CBaseGraphic* graphic, bool refresh) {
  CGraphic* shown = graphic && CBaseGraphic::IsValid(graphic) ? graphic->GetAsPart() : nullptr;
  if (!shown) return 1;
  CGraphic* own = graphic_;
  previewing_ = 1;
  graphic_ = shown;
  if (refresh) UpdateBar();
  graphic_ = own;
  previewing_ = 0;
  return 1;
}

// Filling the boxes can send change notices; the raised count makes Setting and Apply ignore them.
// Every return after the increment has to lower it again, or typing would stay ignored.
void CPartPropBar::UpdateBar() {
  TraceMsg("CPartPropBar::UpdateBar");
  ValidateGraphic();
  if (!m_hWnd || !AreItemsBuilt() || !anchor_.m_hWnd) return;
  ++m_nUpdating;
  if (!graphic_) {
    for (int id : kValueBoxes) SetItemWindowText(id, "");
    SetItemWindowText(kPpbName, "");
    --m_nUpdating;
    return;
  }
  CGraphic* g = graphic_;
  SetItemWindowText(kPpbName, g->Name);
  ShowGeometry(*g);
  // CanDistort gates all four boxes: a part that can rotate but not distort still gets a disabled
  // Rotation box. Extend has no further condition.
  const bool distort = g->CanDistort();
  const std::pair<int, bool> enable[] = {{kPpbSlant, distort && g->CanSlant()},
                                         {kPpbVerticalShear, distort && g->CanVerticalShear()},
                                         {kPpbRotation, distort && g->CanRotate()},
                                         {kPpbExtend, distort}};
  for (const auto& [id, on] : enable)
    if (CWnd* box = FindItemControl(id)) box->EnableWindow(on);
  if (anchor_.m_hWnd) anchor_.Invalidate(true);
  --m_nUpdating;
}

void CPartPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  CAnchoredPropBar::OnUpdateCommand(cmdUI);
  if (cmdUI && cmdUI->m_nID == static_cast<UINT>(kPpbIccProfile))
    cmdUI->Enable(graphic_ != nullptr);
}

CBaseGraphic* CPartPropBar::ShownGraphic() {
  ValidateGraphic();
  return graphic_;
}

// A wParam of 0 or 1 carries no graphic and is passed on as null, which Preview answers with 1
// without touching the boxes.
bool CPartPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == kSecondPropbarNotifyMessage) {
    const int shown = Preview(reinterpret_cast<CBaseGraphic*>(wParam > 1 ? wParam : 0), true);
    if (result) *result = shown;
    return true;
  }
  return CAnchoredPropBar::OnWndMsg(msg, wParam, lParam, result);
}
