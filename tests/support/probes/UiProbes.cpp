// Functions of the ui code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include "led/holes/CustomMountingHoles.h"
#include "platform/dialogs/Dialog.h"
#include "ui/HistoryListBox.h"
#include "ui/browsers/ImageBrowserList.h"
#include "ui/colour/ColorPickCtrl.h"
#include "ui/controls/EditBox.h"
#include "ui/dialogs/ImportFontFileDlg.h"
#include "ui/dialogs/bitmap/ImageStylesDlg.h"
#include "ui/dialogs/helpers/DIBBitmapWnd.h"
#include "ui/dialogs/led/ChannelLetterReturnTapeDlg.h"
#include "ui/dialogs/led/ScaleToNewSizesDlg.h"
#include "ui/dialogs/neon/MountingHolesDlg.h"
#include "ui/frame/AccelArray.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/PPCustomizeKeys.h"
#include "ui/propbars/BezierFilterVectorsPropBar.h"
#include "ui/propbars/bitmap/VectorizePropBar.h"
#include "ui/propbars/outline/OutlinePropBar.h"
#include "ui/propbars/smoothing/SmoothVectorsPropBar.h"
#include "ui/toolbars/ToolBar2.h"
#include "ui/toolbars/ValueDragCtrl.h"
#include "ui/toolbox/ToolBarButtonListBox.h"

bool CImageBrowserList::IsRendered(int item) const {
  return item >= 0 && item < GetItemCount() && rendered_[static_cast<std::size_t>(item)];
}

CValueDragCtrl* CEditBox::GetValueDrag() const {
  return CWnd::IsLive(valueDrag_, valueDragWindow_) ? valueDrag_ : nullptr;
}

std::vector<int> CImportFontFileDlg::GetSelectedRows() const {
  std::vector<int> rows;
  const int count = static_cast<int>(GetListLines().size());
  for (int i = 0; i < count; ++i)
    if (SendDlgItemMessage(dialog_, kImportFontList, LB_GETSEL, i, 0) > 0) rows.push_back(i);
  return rows;
}

void CDIBBitmapWnd::SetSurface(CRenderSurface* surface) {
  surface_ = surface;
  if (m_hWnd) Invalidate(false);
}

void CChannelLetterReturnTapeDlg::SetValues(const ReturnTapeValues& values) {
  values_ = values;
  Exchange(false);
}

const MountingHole* CMountingHolesDlg::GetCurrentHole() const {
  CCustomMountingHoles& holes = GetCustomMountingHoles();
  if (current_ < 0 || static_cast<std::size_t>(current_) >= holes.Count()) return nullptr;
  return &holes[static_cast<std::size_t>(current_)];
}

const ACCEL2* CAccelArray::FirstOfCommand(WORD cmd) const {
  for (const ACCEL2& r : records_)
    if (r.cmd == cmd) return &r;
  return nullptr;
}

void CAccelArray::SetEntries(const std::vector<ACCEL2>& records) {
  records_ = records;
  BuildTable();
}

int CPPCustomizeKeys::FindRow(const std::string& text) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].text.compare(0, text.size(), text) == 0) return static_cast<int>(i);
  return -1;
}

bool CBezierFilterVectorsPropBar::IsItemEnabled(int id) const {
  CWnd* control = FindItemControl(id);
  return control && control->IsWindowEnabled();
}

bool CVectorizePropBar::IsItemEnabled(int id) const {
  CWnd* control = FindItemControl(id);
  return control && control->IsWindowEnabled();
}

bool COutlinePropBar::IsItemEnabled(int id) const {
  CWnd* control = FindItemControl(id);
  return control && control->IsWindowEnabled();
}

bool CSmoothVectorsPropBar::IsItemEnabled(int id) const {
  CWnd* control = FindItemControl(id);
  return control && control->IsWindowEnabled();
}

void CToolBarButtonListBox::SetCommands(std::vector<unsigned> commands) {
  ResetContent();
  std::stable_sort(commands.begin(), commands.end(),
                   [](unsigned a, unsigned b) { return CompareItem(a, b) < 0; });
  for (unsigned command : commands) {
    const int row = AddString("");
    SetItemData(row, static_cast<LONG_PTR>(command));
  }
}

int CToolBar2::PeekNextSpinnerId() { return nextSpinnerId_; }

int CToolBar2::PeekNextValueDragId() { return nextValueDragId_; }

float CValueDragCtrl::GetRepeatFactor() { return repeatFactor_; }

CHistoryListBox* CHistoryListBox::GetRegistered() { return registered_; }

CColorPickCtrl* CColorPickCtrl::GetActiveWell() { return activeWell_; }

HWND CScaleToNewSizesDlg::GetCurrentWindow() { return currentWindow_; }

UINT CMainFrame::FamilyWindowMessage() { return familyWindow_; }

void CImageStylesDlg::SetAddNameAnswer(const char* name, bool ok) {
  addAnswerSet_ = name != nullptr;
  addAnswer_ = name ? name : "";
  addAnswerOk_ = ok;
}
