/*
 * Runs the pane that lists stored library objects below a small toolbar. Commands reach it through
 * OnCommand and RunCommand: adding stores the parts of the editor's current object under a name
 * the user confirms, and removing deletes the selected item's file after a question. Both then
 * have the shared object library reload the list, so the list follows what is stored. The tab made
 * last is registered in a file-level pointer until it is destroyed.
 */
#include "ui/browsers/LEDObjectLibraryTab.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/PlainFileName.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "ui/browsers/ObjectLibrary.h"
#include "ui/dialogs/GetStringDlg.h"
#include "ui/toolbars/PaneToolBar.h"

namespace {

CLEDObjectLibraryTab* g_tab = nullptr;

constexpr UINT kToolBarButtons[] = {kCmdObjectLibraryAdd, kCmdObjectLibraryRemove,
                                    kCmdObjectLibraryTextLabels};
// The toolbar's place, and the list's gap to it and to the pane's right
// and bottom edges.
constexpr int kBarLeft = 5;
constexpr int kBarTop = 2;
constexpr int kListLeft = 5;
constexpr int kGap = 5;
constexpr int kListTop = 31;

// The graphics a selection stores: a group's parts, inner groups' too, or
// the graphic itself.
void CollectParts(CBaseGraphic* graphic, std::vector<CGraphic*>& parts) {
  // A null position starts the walk over the parts, and GetNextPart moves it on with each call.
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(graphic, position)) {
    if (CGraphic* g = part->GetAsPart()) {
      // A graphic reached twice is kept once, at its first place in the order.
      if (std::find(parts.begin(), parts.end(), g) == parts.end()) parts.push_back(g);
    } else if (part != graphic) {
      CollectParts(part, parts);
    }
  }
}

// The pane's own windows are centred on the main window: the pane is too
// narrow to hold a dialog.
HWND DialogOwner(HWND pane) {
  HWND root = GetAncestor(pane, GA_ROOT);
  return root ? root : pane;
}

}  // namespace

CLEDObjectLibraryTab::CLEDObjectLibraryTab(HWND parent) {
  RECT r{0, 0, 172, 338};
  if (parent) ::GetClientRect(parent, &r);
  // The pane's window has to exist first, as the list and the toolbar are its children. When it
  // cannot be created, the tab is not registered either.
  if (!CreateEx(0, nullptr, "Objects", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, r, parent, 0))
    return;
  g_tab = this;
  // The edges are held at least one pixel beyond the list's origin, so a tiny parent cannot give
  // an inverted rectangle.
  const RECT list{kListLeft, kListTop, std::max<LONG>(kListLeft + 1, r.right - r.left - kGap),
                  std::max<LONG>(kListTop + 1, r.bottom - r.top - kGap)};
  if (!list_.Create(list, m_hWnd, kObjectListBoxId)) return;
  if (HFONT font = reinterpret_cast<HFONT>(::SendMessage(parent, WM_GETFONT, 0, 0)))
    list_.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  CreateToolBar();
  Layout();
  CObjectLibrary::Get().Reload(&list_);
}

CLEDObjectLibraryTab::~CLEDObjectLibraryTab() {
  // Another tab may have registered itself since, and its pointer must stay.
  if (g_tab == this) g_tab = nullptr;
  // The library outlives the list: it fills none once the list is gone.
  CObjectLibrary::Get().DetachList(&list_);
}

CLEDObjectLibraryTab* CLEDObjectLibraryTab::GetRegistered() { return g_tab; }

void CLEDObjectLibraryTab::CreateToolBar() {
  CreatePaneToolBar(toolbar_, m_hWnd, kObjectLibraryBarId, "Buttons", kToolBarButtons,
                    std::size(kToolBarButtons));
}

void CLEDObjectLibraryTab::Layout() {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const int cx = static_cast<int>(client.right);
  const int cy = static_cast<int>(client.bottom);
  int listTop = kListTop;
  // The list moves down only for a tall toolbar: a height of 40 gives 2 + 40 + 5 = 47, while 22
  // gives 29 and the list stays at 31.
  if (const int barHeight = PlacePaneToolBar(toolbar_, kBarLeft, kBarTop, cx - kBarLeft - kGap))
    listTop = std::max(listTop, kBarTop + barHeight + kGap);
  HWND list = list_.GetSafeHwnd();
  // WM_SIZE can arrive while the pane is still being created, before there is a list to move.
  if (!list || !IsWindow(list)) return;
  ::MoveWindow(list, kListLeft, listTop, std::max(1, cx - kListLeft - kGap),
               std::max(1, cy - listTop - kGap), TRUE);
}

// Returns whether the command belongs to this pane, so that OnCommand can pass other commands on
// to the base class.
bool CLEDObjectLibraryTab::RunCommand(UINT id) {
  switch (id) {
    case kCmdObjectLibraryAdd:
      AddSelection();
      return true;
    case kCmdObjectLibraryRemove:
      RemoveSelected();
      return true;
    case kCmdObjectLibraryTextLabels:
      list_.ToggleTextLabels();
      return true;
    default:
      return false;
  }
}

// Handles only the text label button, whose check mark follows the list's present state. For other
// commands false tells the caller that nothing was set.
bool CLEDObjectLibraryTab::UpdateCommand(CCmdUI* ui) {
  if (!ui || ui->m_nID != kCmdObjectLibraryTextLabels) return false;
  ui->Enable(true);
  ui->SetCheck(list_.GetShowTextLabels() ? 1 : 0);
  return true;
}

// An empty result means no objection, which is also the answer for an empty name. A name such as
// "a\b" is refused because the name becomes part of a file path.
std::string CLEDObjectLibraryTab::RefusalOfName(const std::string& name) {
  if (name.empty() || IsPlainFileNamePart(name)) return std::string();
  return FormatTemp511(
      "\"%s\" cannot name an object: a name is one file name, without \"\\\", \"/\", "
      "\":\", \"*\", \"?\", quotes, \"<\", \">\", \"|\" or control characters, and not "
      "\".\" or \"..\".",
      name.c_str());
}

void CLEDObjectLibraryTab::AddSelection() {
  CLayoutEditor* editor = g_LayoutEditor;
  CBaseGraphic* current = editor ? editor->GetCurrentObject() : nullptr;
  // Without a current object, or with one that yields no graphics, the command ends before the
  // user is asked for a name.
  if (!current) return;
  std::vector<CGraphic*> graphics;
  CollectParts(current, graphics);
  if (graphics.empty()) return;

  CGetStringDlg dialog(DialogOwner(m_hWnd), "Add New Object", "");
  dialog.value = CObjectLibrary::GetNextFreeName();
  dialog.selectAll = true;
  if (dialog.DoModal() != IDOK) return;
  const std::string refusal = RefusalOfName(dialog.value);
  if (!refusal.empty()) {
    AppMessageBox(refusal.c_str(), nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  CObjectLibraryItem item(dialog.value);
  const std::string path = item.GetPath(true);
  std::error_code ec;
  // This form of exists reports errors through ec instead of throwing, and an error counts as no
  // such file.
  if (std::filesystem::exists(path, ec)) {
    const std::string question = FormatTemp511(
        "An object named \"%s\" is in the library already. Replace it?", item.GetName().c_str());
    if (AppMessageBox(question.c_str(), nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  item.Store(*editor, graphics, path);
  // Reloaded after the store so that the new or replaced object appears in the list.
  CObjectLibrary::Get().Reload(&list_);
  editor->DBUpdate(kRedrawAll, nullptr);
}

void CLEDObjectLibraryTab::RemoveSelected() {
  CObjectLibraryItem* item = list_.ItemAt(list_.GetCurSel());
  // With no item at the current selection there is nothing to remove, and no question is shown.
  if (!item) return;
  if (AppMessageBox("Are you sure you want to remove this library object?", nullptr,
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CObjectLibrary::DeleteItemFile(item);
  CObjectLibrary::Get().Reload(&list_);
}

BOOL CLEDObjectLibraryTab::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD id = LOWORD(wParam);
  // Dialog keyboard handling turns Enter and Esc into these two ids. They end here, as do the
  // list's notifications below, and are not passed to the base class.
  if (id == IDOK || id == IDCANCEL) return TRUE;
  if (id == kObjectListBoxId) return TRUE;
  if (RunCommand(id)) return TRUE;
  return CWnd::OnCommand(wParam, lParam);
}

LRESULT CLEDObjectLibraryTab::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Each change of size lays out the toolbar and list anew, before the base class handles the
  // message.
  if (msg == WM_SIZE) Layout();
  return CWnd::WindowProc(msg, wParam, lParam);
}
