// CLayersView: the pane of the side bar's Layers tab. It holds the
// "Layer Options" toolbar (child 6188) along its top and the layers list
// box (child 1246) filling the rest, and takes the toolbar's commands:
// New Layer, Move To Layer (handed to the layout editor), Delete, the
// print and cut switches of the current line's layer, Enable Editing of
// All Layers and Collapse All but Selection. The last pane made is the
// program's layers view, whose update handlers the layout view asks for
// the pane's commands. User-interface thread only.
#pragma once

#include "platform/framework/Wnd.h"
#include "ui/layers/LayerListBox.h"
#include "ui/toolbars/ToolBar2.h"

class CCmdUI;

constexpr int kLayerListBoxId = 1246;
constexpr UINT kLayerOptionsBarId = 6188;

// The pane's commands.
constexpr UINT kCmdNewLayer = 25478;
constexpr UINT kCmdLayerMoveToLayer = 24174;
constexpr UINT kCmdDeleteLayerLine = 25479;
constexpr UINT kCmdLayerPrints = 25482;
constexpr UINT kCmdLayerCuts = 25481;
constexpr UINT kCmdEditAllLayers = 25480;
constexpr UINT kCmdCollapseAllButSelection = 25525;

class CLayersView : public CWnd {
 public:
  // Creates the pane as a child of parent with the list filled from the
  // program's layers and the toolbar over it.
  explicit CLayersView(HWND parent);
  ~CLayersView() override;

  // The program's layers view; null while there is none.
  static CLayersView* GetRegistered();

  CLayerListBox& GetList() { return list_; }
  CToolBar2& GetToolBar() { return toolbar_; }

  // Runs one of the pane's commands; false for another id.
  bool RunCommand(UINT id);
  // The update handler of the pane's commands: enables and checks the
  // record; false for an id the pane has no rule for.
  bool UpdateCommand(CCmdUI* ui);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateToolBar();
  void Layout();
  void NewLayer();
  void DeleteLine();
  void ToggleLayerFlag(DWORD flag);
  void ToggleLayerOption(LONG option);

  CToolBar2 toolbar_;
  CLayerListBox list_;
};
