// CContourCutPathPropBar: the items of the contour cut path tool's bar.
#include "ui/propbars/cutting/ContourCutPathPropBar.h"

#include <string>

#include "editor/PartEditor.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tools/cutting/ContourCutPathTool.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Fills the contour cut bar and carries its choices to the tool. The name list works on
// Globals.ContourCutName and the settings store, while the gap and the two check boxes are written
// straight into the tool's fields. Preview and Done both call the tool's Process, with 2 and 1.
// The methods that write to the tool look it up first and skip the work when there is none.
CContourCutPathPropBar* g_contourBar = nullptr;

constexpr UINT kEnChange = 0x300;
// CBS_DROPDOWNLIST lets the user pick but not type, so a chosen name is one of the list's entries.
// The style has no CBS_SORT, which keeps the entries in the order they were added.
constexpr DWORD kNameListStyle = WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS;

const PROPBARITEM kItems[] = {
    {kCCPGap, 0, 7485, PBI_MEASURE | PBI_LABEL | PBI_SEPARATOR, 55, 0, 0.1f, 0, 0},
    {kCCPGapPercent, 0, 7727, PBI_PERCENT | PBI_LABEL, 45, 0, 0.1f, 0, 0},
    {kCCPKeepInterior, 0, 7491, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kCCPKeepArcs, 0, 7846, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CContourCutPathPropBar* GetContourCutPathPropBar() { return g_contourBar; }

CContourCutPathPropBar::CContourCutPathPropBar() {
  SetBarCommand(kContourCutBarId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_contourBar) g_contourBar = this;
}

CContourCutPathPropBar::~CContourCutPathPropBar() {
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_contourBar == this) g_contourBar = nullptr;
}

int CContourCutPathPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                          bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Contour Cut Path", autoApply, deferItems);
}

void CContourCutPathPropBar::CreateItems() {
  AddComboBox(&names, kNameListStyle, kCCPNameList, 150, 300, 0, 0, "Name: ");
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kCCPPreview, "Preview", 0, false);
  AddTextButton(kCCPDone, "Done", 0, false);
  // Comes after AddComboBox, because FillNameList returns without adding anything while the list
  // has no window.
  FillNameList();
}

int CContourCutPathPropBar::GetToolCommand() { return kContourCutBarId; }

void CContourCutPathPropBar::FillNameList() {
  if (!names.GetSafeHwnd()) return;
  // While this is raised, OnNameChosen ignores notifications, so filling the list cannot overwrite
  // the stored name.
  ++m_nUpdating;
  names.ResetContent();
  names.AddString("CutContour");
  names.AddString("ContourCut");
  const std::string& current = Globals.ContourCutName;
  // The indexes rely on the order of the two AddString calls above. A name such as "MyCut" is
  // added third and selected at 2; an empty name shows entry 0 but leaves the global empty.
  int selected = current == "ContourCut" ? 1 : 0;
  if (current != "CutContour" && current != "ContourCut" && !current.empty())
    selected = names.AddString(current.c_str());
  names.SetCurSel(selected);
  --m_nUpdating;
}

void CContourCutPathPropBar::OnNameChosen() {
  if (!GetContourCutPathTool() || m_nUpdating) return;
  const int at = names.GetCurSel();
  // GetCurSel gives a negative index when nothing is selected; the stored name then stays as it
  // was.
  if (at < 0) return;
  Globals.ContourCutName = names.GetLBText(at);
  // Without a store the new name still holds in Globals but is not saved.
  if (CurrentSettingsStore)
    CurrentSettingsStore->SetString("Globals.ContourCutName", Globals.ContourCutName.c_str());
}

void CContourCutPathPropBar::OnPreview() {
  if (CContourCutPathTool* tool = GetContourCutPathTool()) tool->Process(2);
}

void CContourCutPathPropBar::Setting(CWnd* control) {
  CContourCutPathTool* tool = GetContourCutPathTool();
  if (!tool || !control) return;
  if (::GetDlgCtrlID(control->GetSafeHwnd()) == kCCPGap) {
    tool->gap = GetItemValue(kCCPGap, 0, 0);
    // The bar is refreshed from the tool after the gap is stored, so that items depending on the
    // gap can follow it.
    tool->UpdatePropBar();
  }
}

void CContourCutPathPropBar::Apply(CWnd* control, int) {
  CContourCutPathTool* tool = GetContourCutPathTool();
  if (!tool || m_nUpdating) return;
  // No control means that the whole bar is applied; a control means that one box changed, and only
  // that change is passed on.
  if (!control) {
    tool->Process(1);
    return;
  }
  const int id = ::GetDlgCtrlID(control->GetSafeHwnd());
  tool->OnCommand(MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(kEnChange)), 0);
}

bool CContourCutPathPropBar::OnBarCommand(UINT id) {
  CContourCutPathTool* tool = GetContourCutPathTool();
  switch (id) {
    case kCCPKeepInterior:
      // The box has already toggled when its click arrives, so its state can be copied as it is.
      // Nothing is recomputed until Preview or Done.
      if (tool) tool->keepInterior = IsItemChecked(kCCPKeepInterior);
      return true;
    case kCCPKeepArcs:
      if (tool) tool->keepArcs = IsItemChecked(kCCPKeepArcs);
      return true;
    case kCCPPreview:
      OnPreview();
      return true;
    case kCCPDone:
      if (tool) tool->Process(1);
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

bool CContourCutPathPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The list is caught here because OnBarCommand receives only an id and could not tell a new
  // selection from the list's other notifications.
  if (msg == WM_COMMAND && LOWORD(wParam) == kCCPNameList && HIWORD(wParam) == CBN_SELCHANGE) {
    OnNameChosen();
    if (result) *result = 0;
    return true;
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}

int CContourCutPathPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  // The LPARAM carries a pointer to the graphic, which is handed to the base class only once the
  // items exist.
  if (AreItemsBuilt()) CPropBar::SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}
