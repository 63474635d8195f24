// CFlyoutWnd: the fly-out of a toolbox family, a popup row of small
// buttons beside the family's button, one per tool of the family, the
// family's current tool highlighted. It holds the mouse capture while it is
// open; the user points at a tool and releases (or clicks) to pick it, and
// the fly-out reports the choice to the owner toolbox
// (CMainToolboxWnd::HandleButtonClick with the highlighted index, execute
// set and origin -1). A release over the owner's buttons keeps it open;
// two seconds without a mouse movement ask the owner to close it. The owner
// closes and deletes it. Images come from the owner's strip, which it does
// not own. User-interface thread only.
#pragma once

#include <vector>

#include "platform/framework/Wnd.h"
#include "ui/toolbox/MainToolboxWnd.h"
#include "ui/toolbox/ToolButton.h"
#include "ui/toolbox/ToolboxProxy.h"

class CFlyoutWnd : public CWnd, public CToolboxProxy {
 public:
  static constexpr int kButtonSize = 22;
  static constexpr int kButtonPitch = 23;
  static constexpr int kHeight = 32;
  static constexpr UINT_PTR kTimerId = 1;
  static constexpr DWORD kIdleTimeout = 2000;

  explicit CFlyoutWnd(int openingIndex) : openingIndex_(openingIndex) {}
  ~CFlyoutWnd() override;

  // The popup at the screen point, 23 x tools + 6 wide and 32 high, owned
  // by the toolbox, with one button per tool of the family; false when the
  // window cannot be made.
  bool Create(CMainToolboxWnd* owner, const CToolButton& family, HBITMAP strip, int x, int y,
              DWORD style, const char* name);
  // The button at the client point, -1 for none.
  int HitTest(int x, int y) const;
  RECT GetButtonRect(int index) const;
  int GetOpeningIndex() const { return openingIndex_; }
  int GetHighlighted() const { return highlighted_; }
  // Forgets the owner (it is going).
  void Detach() { owner_ = nullptr; }
  // Makes the tool at the index the family's current one and writes it to
  // the family's default setting.
  void SaveFamilyDefault(int chosen);

  // ---- CToolboxProxy over the items.
  int GetItemCount() const override { return static_cast<int>(items_.size()); }
  TBITEM GetItem(int index) const override;
  void SetItemValue(int value) override { value_ = value; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  void DrawButton(HDC dc, int index, bool pushed) const;
  // Reports to the owner; the fly-out may be closed by the call.
  void Report(int choice, bool execute, int origin);

  CMainToolboxWnd* owner_ = nullptr;
  int openingIndex_;
  int highlighted_ = -1;
  int currentCommand_ = 0;
  std::vector<TBITEM> items_;
  std::vector<CToolButton> tools_;
  CToolButton family_;
  HBITMAP strip_ = nullptr;
  DWORD lastActivity_ = 0;
  int value_ = 0;
};
