// CSelectionDlg: the "Selection" window, a modeless diagnostic window that
// shows a text dump of the selected object: its geometry, flag words and
// vectors and, for LED graphics, the LED parameters, the module, the runs
// and their modules, and for placed power supplies the supply record. It is
// opened by "ID_TEST_SELECTIONDUMPWINDOW" and filled on every selection
// change. While no window is open every dump does nothing.
//
// The window keeps its rectangle in the settings ("SelectionWindowRect.left"
// … ".bottom", written on every move and resize once it is set up) and
// "SelectionWindowOpened" (1 while open, 0 once closed).
//
// Ownership: one window at a time, owned by itself (it deletes itself when
// destroyed); GetOpenSelectionWindow names it. User-interface thread only.
#pragma once

#include <string>

#include "platform/framework/Wnd.h"

class CBaseGraphic;
class CGraphic;
class CGroup;

constexpr UINT kCmdSelectionDumpWindow = 25636;  // ID_TEST_SELECTIONDUMPWINDOW
constexpr int kSelectionEditId = 1552;

class CSelectionDlg : public CWnd {
 public:
  // Creates the window owned by the parent (the main frame) and shows it.
  explicit CSelectionDlg(HWND parent);
  ~CSelectionDlg() override;

  // Empties the text; with show the text area too.
  static void Clear(bool show);
  // The accumulated text goes into the text area.
  static void Show();
  // Each dump does nothing for a null graphic or without an open window;
  // it starts from an empty text (the group dump only at its top level)
  // and shows the text at its end.
  static void DumpPlain(CGraphic* graphic);
  static void DumpPowerSupply(CGraphic* graphic);
  static void DumpLEDParams(CGraphic* graphic);
  static void DumpBitmap(CGraphic* graphic);
  static void DumpGroup(CGroup* group, int indent);

  const std::string& GetText() const { return text_; }
  void AppendLine(const char* line);
  HWND GetEditWindow() const { return edit_; }

  RECT m_Rect{0, 0, 0, 0};
  bool m_Initialised = false;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  void SaveRect() const;

  std::string text_;
  HWND edit_ = nullptr;
};

// The open window, or null.
// Only the tests call it; defined in tests/support/probes.
CSelectionDlg* GetOpenSelectionWindow();
// Opens the window (owned by the parent) when there is none or it is
// hidden; the open window otherwise.
CSelectionDlg* ShowSelectionWindow(HWND parent);
// The dump the selection asks for: an LED graphic's LED parameters, a power
// supply's record, a plain dump of other parts, the bitmap dump of a part
// with an image, the group dump of a group that is not the selection.
void DumpSelectionInfo(CBaseGraphic* graphic);
// Hooks the window to the selection changes and to its command.
void InstallSelectionWindow();
