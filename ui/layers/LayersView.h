// CLayersView: the pane of the side bar's Layers tab. It holds the layers
// list box (child 1246) and keeps it filling the pane. User-interface
// thread only.
#pragma once

#include "platform/framework/Wnd.h"
#include "ui/layers/LayerListBox.h"

constexpr int kLayerListBoxId = 1246;

class CLayersView : public CWnd {
 public:
  // Creates the pane as a child of parent with the list filled from the
  // program's layers.
  explicit CLayersView(HWND parent);

  CLayerListBox& GetList() { return list_; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void LayoutList();

  CLayerListBox list_;
};
