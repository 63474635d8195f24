// CPhotomaskPropBar: the property bar "Photomask" (33069) of the photomask
// tool: the image's horizontal and vertical shift inside its mask, its
// scale and the mask's feather, then Detach and Done. Each value typed is
// one undo step ("Photomask Shift", "Photomask Scale", "Feather"); a scale
// of 0 is ignored. The running tool refreshes the values while the image
// is dragged. User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

class CCmdUI;
class CGraphic;

constexpr int kPhotomaskPropBarShowId = 33069;

enum PhotomaskBarItem : int {
  kPmShiftX = 7542,
  kPmShiftY = 7543,
  kPmScale = 7545,
  kPmFeather = 7484,
  kPmDetach = 7222,
  kPmDone = 23366,
};

class CPhotomaskPropBar : public CPropBar {
 public:
  CPhotomaskPropBar();
  ~CPhotomaskPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void OnInitialUpdate() override;
  void CreateItems() override;
  void ClearSelection() override { object_ = nullptr; }
  // The bar's graphic, when it is a photomask, shown in the items.
  void UpdateBar() override;
  void ValuesToControls() override { UpdateBar(); }
  // A typed item changes the photomask (Setting); without an item, the
  // refresh of the photomask's area.
  void Apply(CWnd* control, int reason) override;
  // One item's change as one undo step.
  void SettingOf(int id);
  void OnApply() override;
  bool OnBarCommand(UINT id) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  // Detach: the running tool's open step is dropped, the photomask split
  // (a step of its own) and the layout tool returns.
  void Detach();
  CGraphic* GetShown() const { return object_; }

 private:
  void Refresh();

  CGraphic* object_ = nullptr;
};

// The program's photomask bar, or null.
CPhotomaskPropBar* GetPhotomaskPropBar();
