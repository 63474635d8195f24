/*
 * Edits the program's shared list of mounting holes from a dialog that stays open beside the main
 * window. Each button reads the boxes or the selected row, changes the shared list at once and
 * rebuilds the list box, so a row number is also an index into the presets. Use and Close then
 * save the list and refresh the tool bar's combo box. The object is created on the heap by Open
 * and deletes itself in WM_DESTROY, so its life is tied to the window's.
 */
#include "ui/dialogs/neon/MountingHolesDlg.h"

#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/Units.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/dialogs/DialogValues.h"
#include "core/help/ShowHelpTopic.h"
#include "led/holes/CustomMountingHoles.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "ui/propbars/neon/NeonPropBar.h"

namespace {

constexpr int kHelpButton = 600;
constexpr int kListTabStop = 75;
constexpr int kSizeSlot = 1;
constexpr const char* kHelpTopic = "MountingHoles";

}  // namespace

CMountingHolesDlg* CMountingHolesDlg::Open(HWND parent) {
  // On the heap because Open returns while the dialog is still in use. The pointer handed out is
  // borrowed and dangles once the window is destroyed.
  auto* dialog = new CMountingHolesDlg();
  HWND made = CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kMountingHolesTemplateId)),
                                  parent, &DialogProc, reinterpret_cast<LPARAM>(dialog));
  if (!made) {
    delete dialog;
    return nullptr;
  }
  ShowWindow(made, SW_SHOW);
  return dialog;
}

void CMountingHolesDlg::OnInitDialog(HWND dialog) {
  hwnd_ = dialog;
  CurrentDialogWindow = dialog;
  HideHelpButton(dialog);
  GetCustomMountingHoles().LoadList();
  // A single tab stop, in dialog units, lines up the sizes that Fill puts after the tab.
  int stop = kListTabStop;
  SendDlgItemMessage(dialog, kMhList, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
  // Starting with no selection means Remove and Change do nothing until a row is picked.
  Fill(-1);
  SetDlgItemLength(dialog, kMhSize, 1.0);
  SetDlgItemText(dialog, kMhName, "");
}

void CMountingHolesDlg::Fill(int select) {
  SendDlgItemMessage(hwnd_, kMhList, LB_RESETCONTENT, 0, 0);
  CCustomMountingHoles& holes = GetCustomMountingHoles();
  for (std::size_t i = 0; i < holes.Count(); ++i) {
    const std::string line =
        holes[i].GetName() + "\t" + FormatLengthWithUnitName(holes[i].size, kSizeSlot);
    SendDlgItemMessage(hwnd_, kMhList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  SendDlgItemMessage(hwnd_, kMhList, LB_SETCURSEL, static_cast<WPARAM>(select), 0);
}

int CMountingHolesDlg::Selected() const {
  const auto at = static_cast<int>(SendDlgItemMessage(hwnd_, kMhList, LB_GETCURSEL, 0, 0));
  // The count is checked as well because the presets are shared with the rest of the program. The
  // sign has to be tested first, since -1 cast to size_t would be a huge number.
  return at >= 0 && static_cast<std::size_t>(at) < GetCustomMountingHoles().Count() ? at : -1;
}

void CMountingHolesDlg::ReadFields(std::string& name, float& size) const {
  char text[64] = {};
  GetDlgItemText(hwnd_, kMhName, text, sizeof text);
  name = text;
  size = static_cast<float>(GetDlgItemLength(hwnd_, kMhSize));
}

void CMountingHolesDlg::OnAdd() {
  std::string name;
  float size = 0;
  ReadFields(name, size);
  // A preset without a name is not added; the boxes are left as they are.
  if (name.empty()) return;
  CCustomMountingHoles& holes = GetCustomMountingHoles();
  holes.Add(MountingHole(size, name));
  // The count is read after the addition: with 3 presets before, it is 4 and row 3 is selected.
  Fill(holes.GetCount() - 1);
  // Emptying the name keeps a second press from adding the same preset again, while the size stays
  // for the next one.
  SetDlgItemText(hwnd_, kMhName, "");
}

void CMountingHolesDlg::OnRemove() {
  const int at = Selected();
  if (at < 0) return;
  GetCustomMountingHoles().RemoveAt(static_cast<std::size_t>(at));
  // The same row now shows the following preset: removing row 1 of 3 selects what was row 2. After
  // removing the last row the index is past the end, and nothing is selected.
  Fill(at);
}

void CMountingHolesDlg::OnChange() {
  std::string name;
  float size = 0;
  ReadFields(name, size);
  const int at = Selected();
  if (at < 0) return;
  CCustomMountingHoles& holes = GetCustomMountingHoles();
  holes[static_cast<std::size_t>(at)] = MountingHole(size, name);
  // The preset was overwritten in place through the index operator, so the change is reported to
  // the list separately.
  holes.MarkChanged();
  // Selecting by message sends no LBN_SELCHANGE, so the boxes keep what the user typed.
  Fill(at);
}

void CMountingHolesDlg::OnSelChange() {
  const int at = Selected();
  if (at < 0) return;
  const MountingHole& hole = GetCustomMountingHoles()[static_cast<std::size_t>(at)];
  SetDlgItemLength(hwnd_, kMhSize, hole.size);
  SetDlgItemText(hwnd_, kMhName, hole.GetName().c_str());
}

void CMountingHolesDlg::SaveAndRefillBar() {
  GetCustomMountingHoles().Save();
  // The combo box object may be absent or may have no window yet; the saved list is enough in
  // either case.
  if (CMountingHoleComboBox2* combo = GetNeonMountingHoleCombo(); combo && combo->m_hWnd)
    combo->Fill();
}

void CMountingHolesDlg::OnUse() {
  const int at = Selected();
  if (at < 0) {
    AppMessageBeep(MB_ICONWARNING);
    return;
  }
  current_ = at;
  SaveAndRefillBar();
}

void CMountingHolesDlg::OnClose() {
  SaveAndRefillBar();
  // DestroyWindow sends WM_DESTROY before it returns, and that deletes this object. Saving
  // therefore comes first, and no member may be touched after this line.
  DestroyWindow(hwnd_);
}

INT_PTR CMountingHolesDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CMountingHolesDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CMountingHolesDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case kMhAdd:
          self->OnAdd();
          return TRUE;
        case kMhRemove:
          self->OnRemove();
          return TRUE;
        case kMhChange:
          self->OnChange();
          return TRUE;
        case kMhUse:
          self->OnUse();
          return TRUE;
        case kMhList:
          if (HIWORD(wParam) == LBN_SELCHANGE) self->OnSelChange();
          // The first click of a double click has already selected the row, so OnUse finds it.
          if (HIWORD(wParam) == LBN_DBLCLK) self->OnUse();
          return TRUE;
        case IDCANCEL:
          self->OnClose();
          return TRUE;
        case IDOK:
          // Enter keeps the dialog open.
          return TRUE;
        case kHelpButton:
          ShowHelpTopic(kHelpTopic);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DESTROY:
      // Cleared only if it still names this window, as another dialog may have set it since.
      if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
      // Messages can still arrive after WM_DESTROY; with the pointer cleared they find null
      // instead of the deleted object.
      SetWindowLongPtr(dialog, DWLP_USER, 0);
      delete self;
      return FALSE;
    default:
      return FALSE;
  }
}
