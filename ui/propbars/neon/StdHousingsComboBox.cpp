/*
 * Lists the standard housings from a fixed table and applies the chosen one. The selected position
 * is the table index, which HousingOfEntry turns into a housing flag, and OnSelChange gives that
 * flag to one tube end or to the whole current part.
 */
#include "ui/propbars/neon/StdHousingsComboBox.h"

#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/loops/NeonHousing.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/WinStyles.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

constexpr DWORD kHousingComboStyles =
    WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS;

// Row order is list order, so the list has to stay unsorted. A row more than kEntries does not
// compile; a row fewer would leave a null text.
constexpr struct {
  const char* text;
  WORD housing;
} kHousings[CStdHousingsComboBox::kEntries] = {
    {"PK", NH_PK},         {"100", NH_100},        {"200", NH_200},
    {"300", NH_300},       {"G-Cup", NH_GCUP},     {"GG-Cup", NH_GGCUP},
    {"Quad", NH_QUAD},     {"Doubleback Boot", NH_BOOT_DB}, {"Straight Boot", NH_BOOT_ST},
};

}  // namespace

WORD CStdHousingsComboBox::HousingOfEntry(int entry) {
  // 0 stands for no housing: the -1 of an empty selection ends up here, and OnSelChange then
  // changes nothing. Entry 4 gives NH_GCUP.
  return entry >= 0 && entry < kEntries ? kHousings[entry].housing : 0;
}

DWORD CStdHousingsComboBox::PreCreateStyle(DWORD style) const {
  return (style & ~DWORD{0x3}) | kHousingComboStyles;
}

void CStdHousingsComboBox::OnCreated() {
  SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), true);
  SendMessage(CB_SETDROPPEDWIDTH, kDroppedWidth);
  ResetContent();
  for (const auto& entry : kHousings) AddString(entry.text);
  SetCurSel(-1);
}

bool CStdHousingsComboBox::OnSelChange() {
  const WORD housing = HousingOfEntry(GetCurSel());
  CPartEditor* editor = CPartEditor::GetCurrent();
  CGraphic* part = editor ? editor->GetCurPart() : nullptr;
  if (!housing || !part) return false;
  // The neon vector edit tool's picked element names one tube end.
  CVecEditTool* tool = GetVecEditTool(editor);
  // The picked element must lie in the current part, since the undo action covers that part alone;
  // a pick in another graphic leads to the whole-part change below.
  if (tool && (tool->m_Mode & VEM_NEON) && tool->m_pPick && tool->m_pPick->element &&
      tool->m_pPick->graphic == part) {
    // Created before the change and committed after it, so that the step spans the change.
    auto* action = new COVDeepAction("Custom Housing", part, false, 0, __LINE__, __FILE__);
    SetHousingAtTubeEnd(part, tool->m_pPick->element, housing, true, 0);
    action->Commit();
    return true;
  }
  SetAllHousings(part, housing, 0);
  return true;
}
