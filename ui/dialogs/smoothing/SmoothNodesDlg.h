// CSmoothNodes: the modeless node smoothing dialog (template "SMOOTHNODES")
// over the part that is current when it opens. Three previews, each
// replacing the one before through the undo history: the smoothing passes
// (1003, Preview 1011), the passes followed by thinning the line nodes to
// a uniform spacing (1004, Preview 1012) and the passes followed by the
// arc and line re-fit (1005, Preview 1013). The spacing and the tolerance
// are percentages of the part's height. OK and Cancel close the dialog and
// leave the last preview in place (Undo removes it). While it is open the
// node handles show. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;
class CPartEditor;

constexpr int kSmoothNodesPasses = 1003;
constexpr int kSmoothNodesSpacing = 1004;
constexpr int kSmoothNodesTolerance = 1005;
constexpr int kSmoothNodesPassesPreview = 1011;
constexpr int kSmoothNodesSpacingPreview = 1012;
constexpr int kSmoothNodesTolerancePreview = 1013;

class CSmoothNodes {
 public:
  explicit CSmoothNodes(CPartEditor* editor);
  ~CSmoothNodes();
  CSmoothNodes(const CSmoothNodes&) = delete;
  CSmoothNodes& operator=(const CSmoothNodes&) = delete;

  // Makes and shows the dialog; null when the template is missing.
  HWND Create(HWND owner);
  HWND GetSafeHwnd() const { return window_; }

  // The three previews, as their buttons run them.
  void PassesPreview();
  void SpacingPreview();
  void TolerancePreview();

  int passes = 0;
  float spacing = 0.02f;    // fraction of the height
  float tolerance = 0.02f;  // fraction of the height

 private:
  static INT_PTR Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  // False (after a message) when a box holds no number in its range.
  bool ReadControls();
  void UndoPreview();
  void Close();
  void Redraw();
  void FocusBox(int id);
  // The preview of a box whose spinner was moved.
  void OnSpin(HWND box);

  CPartEditor* editor_;
  CGraphic* part_ = nullptr;
  HWND window_ = nullptr;
  int previewActive_ = 0;
  int savedHandles_ = 0;
  int savedGlobalHandles_ = 0;
};

// Opens the editor's node smoothing dialog (one at a time; a second request
// brings the open one forward).
void OpenSmoothNodesDialog(CPartEditor* editor);
// The open node smoothing dialog, or null.
CSmoothNodes* GetSmoothNodesDialog();
