// "Scale to Additional Sizes": from one sign layout, the same sign at each
// of a list of sizes, each filled with LED modules by the freehand LED tool.
// For every size the sign's group is duplicated and scaled so that the
// distance between the layout's two horizontal guidelines becomes the
// size; the tool then populates every letter. In the file mode each size
// ends in a layout file of its own, rebuilt from a template of the layout
// saved at the start; in the object mode all sizes stay in the layout,
// stacked above each other. A run is a chain of posted commands: the
// dialog hands the copy to the tool (25646, then 4900 to itself once the
// tool's bar is up, which asks the tool for 27023) and the tool's 19045,
// which the view forwards, goes on with the next size. Modeless, one at a
// time; user-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"
#include "ui/dialogs/led/FreehandBarCommand.h"

class CBaseGraphic;
class CLayoutEditor;

class CScaleToNewSizesDlg {
 public:
  static constexpr int kIdd = 580;
  // The tool's "done" for a size, forwarded by the view.
  static constexpr UINT kCmdNextStep = 19045;
  // Queued for the freehand bar: ask the tool to populate every letter.
  static constexpr UINT kCmdPopulateAll = 4900;

  struct SizeItem {
    float size = 0;        // layout units
    std::string fileName;  // the file the size is saved as (file mode)
  };

  // Command 26443: only in the diagnostic mode. An open dialog is
  // destroyed first; the new one is shown.
  static void Open(CLayoutEditor& editor, HWND parent);
  // Only the tests call it; defined in tests/support/probes.
  static CScaleToNewSizesDlg* GetCurrent();
  // The current dialog's window while it exists.
  // Only the tests call it; defined in tests/support/probes.
  static HWND GetCurrentWindow();
  // Command 19045 from the view: false when no dialog takes it.
  static bool OnForwardedCommand(UINT id);

  HWND GetWindow() const { return window_; }
  const std::vector<SizeItem>& GetSizes() const { return sizes_; }

 private:
  explicit CScaleToNewSizesDlg(CLayoutEditor& editor);
  ~CScaleToNewSizesDlg();
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  bool OnCommand(UINT id);
  void ReadControls();
  void FillList();
  void OnAdd();
  void OnRemove();
  void StartRun(bool fileMode);
  void FirstStep();
  void NextStep();
  // Scales the copy for the size at the run's index, or reports each
  // size that cannot be made and ends at the list's end.
  void SizeLoop();
  bool ScaleCopyForSize(CBaseGraphic* group, float target, float distance);
  bool SaveSizeFile(const SizeItem& item);
  void ShowProgress();

  CLayoutEditor& editor_;
  HWND window_ = nullptr;
  std::vector<SizeItem> sizes_;
  std::string addSize_;
  std::string currentSize_;
  std::string path_;
  std::string filenameBase_;
  bool fileMode_ = true;
  float referenceBottom_ = 0;
  float referenceTop_ = 0;
  CBaseGraphic* sourceGroup_ = nullptr;  // not owned
  CFreehandBarCommand barCommand_;
  // The open dialog's window, or null.
  static HWND currentWindow_;
};
