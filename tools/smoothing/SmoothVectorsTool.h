// CSmoothVectorsTool, the smooth vectors tool (Tools > Optimize Vectors):
// optimises the outline of the current graphic. Each part's Beziers become
// tangent arcs, loops whose ends nearly meet are closed and reordered, runs
// of short lines become arcs (Lines To Arcs) or the outline is rebuilt with
// Beziers (Lines To Beziers), and tangency is forced at the joints that are
// almost smooth. While the tool runs the graphic is hidden: green copies
// show the outline as it was and brighter green copies the live preview,
// reworked from fresh copies on every change. Done (or a double click)
// applies the same steps to the graphic as one undo step "Smooth Vectors"
// (one deep copy per part); Escape and Cancel leave it untouched.
//
// Ownership: the tool owns both copy arrays. The factory makes the tool on
// message 1 when the editor has a current graphic. User-interface thread.
#pragma once

#include "editor/tools/EditTool.h"
#include "tools/smoothing/GraphicCopies.h"
#include "tools/smoothing/VectorPreviewTool.h"

class CBaseGraphic;
class CGraphic;
class CPartEditor;

constexpr UINT kCmdOptimizeVectors = 1294;
constexpr int kSmoothVectorsBarId = 33061;
// The bar's items.
constexpr int kSVShowOrigNodes = 7461;
constexpr int kSVCloseLoops = 7537;
constexpr int kSVReorderLoops = 7539;
constexpr int kSVLinesToArcs = 7464;
constexpr int kSVLinesToBeziers = 7969;
constexpr int kSVLTATolerance = 7459;
constexpr int kSVMaxDev = 7859;
constexpr int kSVSmoothTolerance = 7213;
constexpr int kSVMinLength = 7282;
constexpr int kSVAlternative = 7289;
constexpr int kSVPreview = 10062;
constexpr int kSVDone = 23366;

class CSmoothVectorsTool : public CVectorPreviewTool {
 public:
  CSmoothVectorsTool() = default;
  ~CSmoothVectorsTool() override;

  using CEditTool::Init;
  // The set-up with the editor: argument 1 starts with Lines To Arcs on.
  void Init(CPartEditor* editor, int argument, CBaseGraphic* graphic);

  LRESULT OnLButtonDblClk(WPARAM, LPARAM) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CSmoothVectorsTool"; }
  void Cancel() override;
  // Flag 2: a preview; anything else applies.
  int Process(UINT flags) override;

  // An edited box of the bar (EN_CHANGE only): its value into the tool's
  // field; 0 keeps the tolerances and the deviation as they were.
  LRESULT OnItemChanged(int id, UINT notification);
  // The steps on the graphic's parts (apply) or on the preview copies.
  void Recalc(bool apply, bool draw);
  void MakePreviewCopies();
  void DrawCopies(bool update) override;
  // The editor redrawn and the preview recalculated without drawing.
  void RefreshPreview();
  // The steps on one part.
  void ProcessPart(CGraphic* part);

  CPartEditor* m_pParts = nullptr;
  CBaseGraphic* graphic = nullptr;
  CGraphicCopies reference;
  CGraphicCopies preview;
  int reserved = 0;
  float ltaTolerance = 6;
  float maxDeviation = 0.001f;
  float smoothTolerance = 6;
  float minLength = 0;
  int showOrigNodes = 0;
  int linesToArcs = 0;
  int linesToBeziers = 0;
  int alternative = 1;
  int closeLoops = 1;
  int reorderLoops = 1;
};

// The running smooth vectors tool, or null.
CSmoothVectorsTool* GetSmoothVectorsTool();
LRESULT SmoothVectorsToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                              LPARAM lParam);
// Registers the tool's factory for Tools > Optimize Vectors.
void InstallSmoothVectorsTool();
