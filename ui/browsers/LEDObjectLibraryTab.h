// CLEDObjectLibraryTab: the pane of the side bar's "Objects" tab: the
// "Buttons" toolbar (child 1001) along its top with Add (the selection
// becomes a new item under a name the user gives), Remove (the selected
// item's file, after a question) and Show Text Labels, and the object list
// (CLEDObjectListBox, child 2074) below it, reaching to 5 pixels from the
// pane's right and bottom edges. Enter and Escape do nothing: the pane
// never closes itself. The last pane made is the program's, whose update
// handler the layout view asks for Show Text Labels. User-interface thread
// only.
#pragma once

#include <string>

#include "platform/framework/Wnd.h"
#include "ui/browsers/LEDObjectListBox.h"
#include "ui/toolbars/ToolBar2.h"

class CCmdUI;

constexpr UINT kCmdObjectLibraryAdd = 26359;
constexpr UINT kCmdObjectLibraryRemove = 26360;
constexpr UINT kCmdObjectLibraryTextLabels = 26361;
constexpr UINT kObjectLibraryBarId = 1001;

class CLEDObjectLibraryTab : public CWnd {
 public:
  // Creates the pane as a child of parent with the list filled from the
  // library's folder.
  explicit CLEDObjectLibraryTab(HWND parent);
  ~CLEDObjectLibraryTab() override;

  // The program's object library pane; null while there is none.
  static CLEDObjectLibraryTab* GetRegistered();

  CLEDObjectListBox& GetList() { return list_; }
  CToolBar2& GetToolBar() { return toolbar_; }

  // Runs one of the pane's commands; false for another id.
  bool RunCommand(UINT id);
  // Show Text Labels checked while the labels show; false for other ids.
  bool UpdateCommand(CCmdUI* ui);

  // The name refused for an object, or empty when the name may be used
  // (an empty name takes the next free one).
  static std::string RefusalOfName(const std::string& name);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateToolBar();
  void Layout();
  void AddSelection();
  void RemoveSelected();

  CToolBar2 toolbar_;
  CLEDObjectListBox list_;
};
