// CLEDPSList: the power-supply pane, a child of the side bar holding the
// status text of the current supply (child id 2014) and the list of the
// supplies placed in the layout (CLEDPSListBox, child id 2013) below it.
// One exists at a time: while it does, GetLEDPSList answers it and the
// layout editor's post-load reset empties it. User-interface thread only.
#pragma once

#include <string>

#include "led/powersupplies/LEDPSListBox.h"
#include "platform/framework/Wnd.h"

class CGraphic;
class CPartEditor;

constexpr int kLEDPSListStatusId = 2014;
constexpr int kLEDPSListBoxId = 2013;

class CLEDPSList : public CWnd {
 public:
  explicit CLEDPSList(HWND parent);
  ~CLEDPSList() override;

  CLEDPSListBox& GetListBox() { return listBox_; }
  void SetStatusText(const std::string& text);
  std::string GetStatusText() const;
  // Selects the entry of the placed supply in the list.
  void ShowSelectedPowerSupplyStats(const CGraphic* graphic);
  // Empties the list and the status text (a layout was loaded or made).
  void Reset();

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // The list box takes the client width less 7 pixels from its left edge
  // and the client height less 5 pixels.
  void LayoutControls();

  CLEDPSListBox listBox_;
  HWND status_ = nullptr;
};

// The pane, or null when there is none.
CLEDPSList* GetLEDPSList();
