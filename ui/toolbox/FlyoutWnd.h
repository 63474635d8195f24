// CFlyoutWnd: the fly-out of a toolbox family, a small popup beside the
// family's button that lists the family's tools (with "Globals.
// VerticalFlyouts" on, the default, as a column of images with their
// names; off, as one row of images). It holds the mouse capture while it
// is open; a click on a tool reports it to the owner toolbox
// (CMainToolboxWnd::HandleButtonClick with the tool's index and execute
// set), a click or a release elsewhere reports no tool, and ten seconds
// without a mouse movement report that the pointer left. The owner closes
// and deletes it. Images come from the owner's strip, which it does not
// own. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/Wnd.h"

class CMainToolboxWnd;

class CFlyoutWnd : public CWnd {
 public:
  static constexpr int kImageWidth = 16;
  static constexpr int kImageHeight = 16;
  static constexpr UINT_PTR kTimerId = 1;
  static constexpr DWORD kIdleTimeout = 10000;

  struct Item {
    int command = 0;
    int image = 0;
    bool disabled = false;
    std::string label;
  };

  explicit CFlyoutWnd(int ownerButton) : ownerButton_(ownerButton) {}
  ~CFlyoutWnd() override;

  // Shows the tools at the screen point (moved up to stay above the bottom
  // of the work area) with the owner toolbox; false when the window cannot
  // be made.
  bool Create(CMainToolboxWnd* owner, const std::vector<Item>& items, HBITMAP strip, int x, int y,
              DWORD style, const char* title);
  // The item at the client point, -1 for none.
  int GetItemAt(int x, int y) const;
  RECT GetItemRect(int index) const;
  int GetOwnerButton() const { return ownerButton_; }
  int GetSelected() const { return selected_; }
  const std::vector<Item>& GetItems() const { return items_; }
  // Closing without a choice: the owner hears of no tool.
  void Close();
  // Forgets the owner (it is going).
  void Detach() { owner_ = nullptr; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  // Reports to the owner; the fly-out may be closed by the call.
  void Report(int tool, bool execute, int origin);

  CMainToolboxWnd* owner_ = nullptr;
  int ownerButton_;
  int selected_ = -1;
  std::vector<Item> items_;
  HBITMAP strip_ = nullptr;
  bool vertical_ = true;
  int iconColumn_ = 0;
  int rowWidth_ = 0;
  DWORD lastActivity_ = 0;
  POINT pressPoint_{0, 0};
};
