/*
 * Shows and edits the current text-on-path distorter, which is looked up again for each action.
 * ValuesToControls copies the effect into the two boxes; Setting carries a box's value the other
 * way, and Apply either passes a box on to Setting or commits the whole effect. The curve buttons
 * are caught in OnWndMsg and handed to the distorter as commands. m_nUpdating is raised while the
 * boxes are filled, so that their change notices do not write the shown values back.
 */
#include "ui/propbars/textpath/TextOnPathPropBar.h"

#include "platform/windows/WinMessages.h"
#include "tools/distort/TextOnPathDistorter.h"
#include "ui/propbars/PropBarItem.h"
#include "ui/toolbars/Notifier.h"

namespace {

CTextOnPathPropBar* g_textOnPathBar = nullptr;
constexpr int kCompLabel = 7497;
constexpr int kRadiusLabel = 7240;

const PROPBARITEM kItems[] = {
    {kTopCompItem, 0, kCompLabel, PBI_PERCENT | PBI_LABEL, 35, 0, 0, 0, 0},
    {kTopRadiusItem, 0, kRadiusLabel, PBI_MEASURE | PBI_LABEL, 55, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// 0 stands for no item, so a null control or one without a window matches neither box.
int IdOf(CWnd* control) { return control && control->m_hWnd ? control->GetDlgCtrlID() : 0; }

}  // namespace

CTextOnPathPropBar* GetTextOnPathPropBar() { return g_textOnPathBar; }

CTextOnPathPropBar::CTextOnPathPropBar() {
  SetBarCommand(kTextOnPathPropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_textOnPathBar) g_textOnPathBar = this;
}

CTextOnPathPropBar::~CTextOnPathPropBar() {
  GetPropbarNotifier().RemoveWindow(this);
  if (g_textOnPathBar == this) g_textOnPathBar = nullptr;
}

int CTextOnPathPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool, bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Text On Path", false, deferItems);
}

void CTextOnPathPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kTopAddCurve, "Add Curve", 0, false);
  AddTextButton(kTopDeleteCurve, "Delete Curve", 0, false);
  AddTextButton(kTopToBezier, "Bezier", 0, false);
  AddTextButton(kTopToArc, "Arc", 0, false);
  AddTextButton(kTopRemove, "Remove", 0, false);
  AddDoneButton(true, kPropBarApplyCommand, 50009);
  AddTextButton(kPropBarHelpCommand, "?", 0, false);
}

void CTextOnPathPropBar::ValuesToControls() {
  CTextOnPathDistorter* top = GetCurrentTextOnPathDistorter();
  if (!top || !m_hWnd || !AreItemsBuilt()) return;
  ++m_nUpdating;
  const CTextOnPathEffect& e = top->Effect();
  ShowItemValue(kTopCompItem, e.CurveComp, 0, 0, 0, 0);
  const int comp[] = {kTopCompItem};
  // A single arc leaves no compensation to edit, so its box is greyed while still showing the
  // value.
  EnableItemList(comp, !e.IsSingleArc());
  double r = 0;
  const bool arc = top->GetSelectedArcRadius(r);
  // r counts only when an arc is selected; otherwise the box keeps its former text and is disabled
  // below.
  if (arc) ShowItemValue(kTopRadiusItem, static_cast<float>(r), 0, 0, 0, 0);
  const int radius[] = {kTopRadiusItem};
  EnableItemList(radius, arc);
  --m_nUpdating;
}

void CTextOnPathPropBar::Setting(CWnd* control) {
  CTextOnPathDistorter* top = GetCurrentTextOnPathDistorter();
  if (!top || m_nUpdating) return;
  const int id = IdOf(control);
  if (id == kTopCompItem) {
    // The compensation is written straight into the effect, so the path update and the
    // recalculation must follow for it to show. The radius needs neither here, as SetArcRadius
    // takes the value itself.
    top->Effect().CurveComp = GetItemValue(kTopCompItem, -1e6f, 1e6f);
    top->UpdateEffectFromPath();
    top->Recalc(8, true);
  } else if (id == kTopRadiusItem) {
    top->SetArcRadius(GetItemValue(kTopRadiusItem, -1e6f, 1e6f));
  }
}

void CTextOnPathPropBar::Apply(CWnd* control, int reason) {
  const int id = IdOf(control);
  if (id == kTopCompItem || id == kTopRadiusItem) {
    Setting(control);
    return;
  }
  CTextOnPathDistorter* top = GetCurrentTextOnPathDistorter();
  if (!top) {
    // Without a distorter there is nothing to commit here, and the base class decides.
    CPropBar::Apply(control, reason);
    return;
  }
  top->Effect().SaveDefaults();
  top->ApplyEffect();
}

int CTextOnPathPropBar::OnObjectModified(int, CBaseGraphic* graphic) {
  // A hidden bar ignores the change.
  if (!m_hWnd || !IsWindowVisible()) return 0;
  return SetObject(graphic, true);
}

bool CTextOnPathPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The notification code is not looked at, and the command ends here even without a distorter.
  // Done and help are not in the list and go on to the base class.
  if (msg == WM_COMMAND) {
    const int id = LOWORD(wParam);
    if (id == kTopAddCurve || id == kTopDeleteCurve || id == kTopToBezier || id == kTopToArc ||
        id == kTopRemove) {
      if (CTextOnPathDistorter* top = GetCurrentTextOnPathDistorter()) top->OnCommand(id, 0);
      if (result) *result = 0;
      return true;
    }
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}
