/*
 * Runs the layers pane: a child window with a toolbar above the layer list box, where button
 * commands become actions on the list, the global layer list or the layout editor. Commands enter
 * through OnCommand and go to RunCommand, while UpdateCommand computes the matching enabled and
 * checked states. Layout places both children and runs again on every WM_SIZE. What a command acts
 * on comes from the list's current line, so the pane keeps no selection of its own.
 */
#include "ui/layers/LayersView.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "editor/LayoutEditor.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "ui/layers/NewLayerDlg.h"
#include "ui/toolbars/PaneToolBar.h"

namespace {

// Set once the window exists, even if creating the list then fails; null again after the
// registered view is destroyed.
CLayersView* g_view = nullptr;

// The toolbar's buttons in order; 0 is a separator.
constexpr UINT kToolBarButtons[] = {kCmdNewLayer,  kCmdLayerMoveToLayer, kCmdDeleteLayerLine,
                                    kCmdLayerPrints, kCmdLayerCuts,      0,
                                    kCmdEditAllLayers, kCmdCollapseAllButSelection};
// The toolbar's place, and the list's gap to it and to the pane's edges.
constexpr int kBarLeft = 7;
constexpr int kBarTop = 2;
constexpr int kMargin = 2;
// The list's top when the bar is one row of 25 pixels.
constexpr int kListTop = 29;

CLayerList* Layers() { return GetGlobalLayerList(false); }

}  // namespace

// The order matters: the list is created as a child of this window, and Layout needs both
// children. A WM_SIZE that arrives during creation finds no list yet, so the constructor calls
// Layout itself at the end.
CLayersView::CLayersView(HWND parent) {
  RECT r{0, 0, 172, 338};
  if (parent) ::GetClientRect(parent, &r);
  if (!CreateEx(0, nullptr, "Layers", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, r, parent, 0))
    return;
  g_view = this;
  const RECT list{0, 0, std::max<LONG>(1, r.right - r.left), std::max<LONG>(1, r.bottom - r.top)};
  if (!list_.Create(list, m_hWnd, kLayerListBoxId)) return;
  if (HFONT font = reinterpret_cast<HFONT>(::SendMessage(parent, WM_GETFONT, 0, 0)))
    list_.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  CreateToolBar();
  Layout();
}

CLayersView::~CLayersView() {
  // The test keeps a view that is no longer the registered one from clearing a newer view's
  // registration.
  if (g_view == this) g_view = nullptr;
}

CLayersView* CLayersView::GetRegistered() { return g_view; }

void CLayersView::CreateToolBar() {
  CreatePaneToolBar(toolbar_, m_hWnd, kLayerOptionsBarId, "Layer Options", kToolBarButtons,
                    std::size(kToolBarButtons));
}

// Example with a client area of 172 x 338: the bar gets 172 - 7 - 2 = 163 pixels of width. A bar
// 25 high gives a list top of 2 + 25 + 2 = 29 and a list of 168 x 307; a bar wrapped to 50 moves
// the top to 54 and leaves a height of 282. The lower bound of 1 keeps a tiny pane from producing
// negative sizes.
void CLayersView::Layout() {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const int cx = static_cast<int>(client.right);
  const int cy = static_cast<int>(client.bottom);
  int listTop = kListTop;
  // The list starts below the bar's last row.
  if (const int barHeight = PlacePaneToolBar(toolbar_, kBarLeft, kBarTop, cx - kBarLeft - kMargin))
    listTop = std::max(listTop, kBarTop + barHeight + kMargin);
  HWND list = list_.GetSafeHwnd();
  if (!list || !IsWindow(list)) return;
  ::MoveWindow(list, kMargin, listTop, std::max(1, cx - 2 * kMargin),
               std::max(1, cy - listTop - kMargin), TRUE);
}

// True means the id belongs to the pane, even when there was nothing to act on; false lets
// OnCommand pass it to the base class.
bool CLayersView::RunCommand(UINT id) {
  switch (id) {
    case kCmdNewLayer:
      NewLayer();
      return true;
    case kCmdLayerMoveToLayer:
      if (g_LayoutEditor) g_LayoutEditor->PostCommand(id);
      return true;
    case kCmdDeleteLayerLine:
      DeleteLine();
      return true;
    case kCmdLayerPrints:
      ToggleLayerFlag(LF_PRINT);
      return true;
    case kCmdLayerCuts:
      ToggleLayerFlag(LF_CUT);
      return true;
    case kCmdEditAllLayers:
      ToggleLayerOption(kLayerOptionEditAll);
      return true;
    case kCmdCollapseAllButSelection:
      ToggleLayerOption(kLayerOptionCollapse);
      return true;
    default:
      return false;
  }
}

bool CLayersView::UpdateCommand(CCmdUI* ui) {
  if (!ui) return false;
  const bool lineChosen = list_.GetSafeHwnd() && list_.GetCurSel() >= 0;
  switch (ui->m_nID) {
    case kCmdDeleteLayerLine:
      ui->Enable(lineChosen);
      return true;
    case kCmdLayerPrints:
    case kCmdLayerCuts: {
      const DWORD flag = ui->m_nID == kCmdLayerPrints ? LF_PRINT : LF_CUT;
      // On a graphic's line this is the layer holding it, so the check mark shows that layer's
      // flag.
      CLayer* layer = lineChosen ? list_.GetSelectedLayer() : nullptr;
      ui->Enable(lineChosen);
      ui->SetCheck(CLayer::HasFlag(layer, flag) ? 1 : 0);
      return true;
    }
    case kCmdEditAllLayers:
    case kCmdCollapseAllButSelection: {
      const LONG option = ui->m_nID == kCmdEditAllLayers ? kLayerOptionEditAll : kLayerOptionCollapse;
      ui->Enable(true);
      ui->SetCheck((CLayerList::GetLayerOptions(Layers()) & option) != 0 ? 1 : 0);
      return true;
    }
    default:
      return false;
  }
}

// Cancelling or leaving the name empty returns before the editor's selection is touched.
void CLayersView::NewLayer() {
  // Centred on the main window: the pane is too narrow to hold the dialog.
  HWND root = GetAncestor(m_hWnd, GA_ROOT);
  CNewLayerDlg dialog(root ? root : m_hWnd);
  if (dialog.DoModal() != IDOK || dialog.value.empty()) return;
  // The editor's selection goes first, so that the list's following of it
  // leaves the new layer's line current.
  if (g_LayoutEditor) g_LayoutEditor->DeselectObj(false);
  auto* layer = new CLayer("Default", false);
  layer->SetName(dialog.value.c_str());
  // The list takes ownership here, so the layer must not be deleted afterwards.
  list_.AddLayer(layer);
}

// The answer of DeleteSelected is not used: repaint and recalculation follow even when nothing was
// deleted.
void CLayersView::DeleteLine() {
  list_.DeleteSelected(false);
  list_.RequestRepaint();
  if (g_LayoutEditor) g_LayoutEditor->RecalcLayout(false, true);
}

void CLayersView::ToggleLayerFlag(DWORD flag) {
  CLayer* layer = list_.GetSelectedLayer();
  if (!layer) return;
  layer->ToggleFlag(flag);
  list_.RequestRepaint();
}

// The option must be a single bit, since the test for "on" is true as soon as one of its bits is
// set.
void CLayersView::ToggleLayerOption(LONG option) {
  CLayerList* layers = Layers();
  if (!layers) return;
  // Turning Edit All off leaves each layer as editable as it now is.
  if (layers->GetLayerOptions() & option)
    layers->ClearLayerOptions(option, false);
  else
    layers->SetLayerOptions(option);
  // Collapsing changes which rows are shown, so the lines must be refilled; that refresh is
  // posted, and the old lines may still stand on return. For the other option a repaint is enough.
  if (option == kLayerOptionCollapse)
    UpdateLayersPanel(true);
  else
    list_.RequestRepaint();
}

BOOL CLayersView::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD id = LOWORD(wParam);
  if (id == IDOK || id == IDCANCEL) return TRUE;
  if (id == kLayerListBoxId && HIWORD(wParam) == LBN_SELCHANGE) return TRUE;
  if (RunCommand(id)) return TRUE;
  return CWnd::OnCommand(wParam, lParam);
}

LRESULT CLayersView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SIZE) Layout();
  return CWnd::WindowProc(msg, wParam, lParam);
}
