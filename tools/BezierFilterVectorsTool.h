// CBezierFilterVectorsTool, the Bezier filter tool (command 25671): the
// outlines of the selected graphic (a part, or every member of a group)
// rebuilt as Beziers within a maximum deviation (a share of the height) by
// the graphic model's Bezier filter. While it runs the selection is hidden;
// grey copies show the outlines as they were and green copies the filtered
// result. Preview filters fresh copies again, Done filters the real
// graphics as one undo step "Bezier Filter Vectors" (one deep copy per
// part) and stores the options; Esc and Cancel change nothing.
//
// Corners, Smoothing and the minimum vector length are edited, shown and
// stored, but the filter takes only the deviation: they do not change the
// result.
//
// Ownership: the tool owns its copies. The factory makes the tool on
// message 1 when the editor has a selected graphic. User-interface thread
// only.
#pragma once

#include <memory>
#include <vector>

#include "editor/tools/EditTool.h"
#include "tools/smoothing/VectorPreviewTool.h"

class CBaseGraphic;
class CGraphic;
class CPartEditor;

constexpr UINT kCmdBezierFilterVectors = 25671;
constexpr int kBezierFilterBarId = 33090;
// The bar's items.
constexpr int kBFShowOrigNodes = 7461;
constexpr int kBFCloseLoops = 7537;
constexpr int kBFReorderLoops = 7539;
constexpr int kBFCorners = 6548;
constexpr int kBFMaxDev = 7859;
constexpr int kBFSmoothing = 6549;
constexpr int kBFMinLength = 7282;
constexpr int kBFPreview = 10062;
constexpr int kBFDone = 23366;

class CBezierFilterVectorsTool : public CVectorPreviewTool {
 public:
  CBezierFilterVectorsTool();
  ~CBezierFilterVectorsTool() override;

  // The set-up with the editor: the copies, the hidden selection, the
  // settings and the bar.
  void Start(CPartEditor* editor);

  LRESULT OnLButtonDblClk(WPARAM, LPARAM) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CBezierFilterVectorsTool"; }
  void Cancel() override;
  int Process(UINT flags) override;
  // An edit box of the bar changed (the code in the high word).
  LRESULT OnEditNotify(WPARAM wParam);

  // Filters the real graphics (apply) or fresh preview copies.
  void Filter(bool apply, bool redraw);
  // The parts of the graphic as entries: copies with deep, else the parts
  // themselves; Beziers become tangent arcs first.
  void CopyGraphics(std::vector<CGraphic*>& array, bool& owns, CBaseGraphic* graphic, bool deep);
  void ResetPreviews();
  void DrawCopies(bool regenerate) override;
  // The layout recomputed and repainted, then a preview without drawing.
  void OnRefresh();
  // The selection drawn again.
  void ShowSelection();

  CPartEditor* m_pParts = nullptr;
  CBaseGraphic* selection = nullptr;
  std::vector<CGraphic*> originals;
  bool ownsOriginals = true;
  std::vector<CGraphic*> previews;
  bool ownsPreviews = true;
  float maxDev = 0.001f;
  int corners = 1;
  float minLength = 0.1f;
  int showOrigNodes = 0;
  int optClose = 1;
  int optReorder = 1;
  int smoothing = 5;

 private:
  void FreeCopies(std::vector<CGraphic*>& array, bool owns);
  void Prepare(CGraphic* part);
};

// The running filter tool, or null.
CBezierFilterVectorsTool* GetBezierFilterVectorsTool();
LRESULT BezierFilterVectorsToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                                    WPARAM wParam, LPARAM lParam);
// Registers the tool's factory for command 25671.
void InstallBezierFilterVectorsTool();
// Closes each open loop whose end lies closer than the distance to its
// start with a line to the start; answers how many were closed.
int CloseNearLoops(CGraphic* part, double distance);
