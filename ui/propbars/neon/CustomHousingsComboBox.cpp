#include "ui/propbars/neon/CustomHousingsComboBox.h"

#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/loops/NeonHousing.h"
#include "neon/Housings.h"
#include "neon/NeonTubeEnds.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/WinStyles.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

constexpr DWORD kHousingComboStyles =
    WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS;

}  // namespace

DWORD CCustomHousingsComboBox::PreCreateStyle(DWORD style) const {
  return (style & ~DWORD{0x3}) | kHousingComboStyles;
}

void CCustomHousingsComboBox::OnCreated() {
  SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), true);
  SendMessage(CB_SETDROPPEDWIDTH, kDroppedWidth);
  Fill();
}

int CCustomHousingsComboBox::Fill() {
  CHousingList& library = CHousingList::Get();
  LoadHousingsFile(library);
  ResetContent();
  for (int i = 0; i < library.GetCount(); ++i) {
    const CHousing* housing = library.GetAt(i);
    if (!housing) continue;
    const int at = AddString(housing->GetName().c_str());
    if (at >= 0) SetItemData(at, housing->GetId());
  }
  SetCurSel(-1);
  return library.GetCount();
}

bool CCustomHousingsComboBox::OnSelChange() {
  const int at = GetCurSel();
  CPartEditor* editor = CPartEditor::GetCurrent();
  CGraphic* part = editor ? editor->GetCurPart() : nullptr;
  if (at < 0 || !part) return false;
  const auto id = static_cast<DWORD>(GetItemData(at));
  // The neon vector edit tool's picked element names one tube end.
  CVecEditTool* tool = GetVecEditTool(editor);
  if (tool && (tool->m_Mode & VEM_NEON) && tool->m_pPick && tool->m_pPick->element &&
      tool->m_pPick->graphic == part) {
    SetHousingAtTubeEnd(part, tool->m_pPick->element, NH_CUSTOM, true, id);
    return true;
  }
  SetAllHousings(part, NH_CUSTOM, id);
  return true;
}
