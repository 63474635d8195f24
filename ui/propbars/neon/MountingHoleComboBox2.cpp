/*
 * Fills a drop-down with the presets of the shared mounting-hole list and stores each preset's
 * index as item data, from which GetSelectedHole finds the preset again.
 */
#include "ui/propbars/neon/MountingHoleComboBox2.h"

#include <string>

#include "core/Units.h"
#include "led/holes/CustomMountingHoles.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/WinStyles.h"

namespace {

constexpr DWORD kHoleComboStyles =
    WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS;
constexpr int kSizeSlot = 0;

}  // namespace

DWORD CMountingHoleComboBox2::PreCreateStyle(DWORD style) const {
  // The two low style bits hold the combo type, so they are cleared before the drop-down-list type
  // is put in.
  return (style & ~DWORD{0x3}) | kHoleComboStyles;
}

void CMountingHoleComboBox2::OnCreated() {
  SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), true);
  SendMessage(CB_SETDROPPEDWIDTH, kDroppedWidth);
  Fill();
}

int CMountingHoleComboBox2::Fill() {
  CCustomMountingHoles& holes = GetCustomMountingHoles();
  holes.LoadList();
  ResetContent();
  for (std::size_t i = 0; i < holes.Count(); ++i) {
    const std::string line =
        holes[i].GetName() + " - " + FormatLengthWithUnitName(holes[i].size, kSizeSlot);
    const int at = AddString(line.c_str());
    // The index is stored because positions can differ from it: if AddString refuses preset 1,
    // preset 2 stands at position 1.
    if (at >= 0) SetItemData(at, static_cast<LONG_PTR>(i));
  }
  SetCurSel(-1);
  return holes.GetCount();
}

const MountingHole* CMountingHoleComboBox2::GetSelectedHole() const {
  const int at = GetCurSel();
  if (at < 0) return nullptr;
  const LONG_PTR index = GetItemData(at);
  CCustomMountingHoles& holes = GetCustomMountingHoles();
  // Catches the -1 of a failed read and an index past the end of a list that has become shorter
  // since the fill.
  if (index < 0 || static_cast<std::size_t>(index) >= holes.Count()) return nullptr;
  return &holes[static_cast<std::size_t>(index)];
}
