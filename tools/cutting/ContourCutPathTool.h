// CContourCutPathTool, the contour cut path tool (command 25291, tool id
// 55): a live preview of a cut contour at the gap outside the current
// object (a part, or a group's combined outline), shown by Preview and
// added by Done as one undo step "Contour Cut Path". The gap is typed as a
// length or as a share of the object's height taken when the tool starts; a
// share of a height of 0 is refused with a message. The five settings are
// read when the tool starts and written when it ends.
//
// Ownership: the tool owns its preview graphic. User-interface thread
// only.
#pragma once

#include <memory>

#include "editor/tools/EditTool.h"

class CGraphic;
class CPartEditor;

constexpr UINT kCmdContourCutPathTool = 25291;
constexpr int kContourCutBarId = 33066;
constexpr int kContourCutToolId = 55;
// The bar's items.
constexpr int kCCPNameList = 17233;
constexpr int kCCPGap = 7486;
constexpr int kCCPGapPercent = 7728;
constexpr int kCCPKeepInterior = 7492;
constexpr int kCCPKeepArcs = 7847;
constexpr int kCCPPreview = 18000;
constexpr int kCCPDone = 23366;

class CContourCutPathTool : public CEditTool {
 public:
  CContourCutPathTool();
  ~CContourCutPathTool() override;

  void Start(CPartEditor* editor);

  void OnPaint() override;
  LRESULT OnLButtonDown(WPARAM, LPARAM) override { return 0; }
  LRESULT OnMouseMove(WPARAM keys, LPARAM lParam) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM lParam) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CContourCutPathTool"; }
  void OnToolCreated() override;
  // Gap percent from the gap; both shown with the two switches.
  void UpdatePropBar() override;
  // Bit 0 applies (the built preview as it stands, else a new one); other
  // modes preview.
  int Process(UINT mode) override;

  std::unique_ptr<CGraphic> preview;
  float gap = 0.5f;
  float gapPercent = 2;
  int type = 0;
  int keepInterior = 0;
  int keepArcs = 1;
  float referenceHeight = 0;
  int guard = 0;

 private:
  void ResetPreview();
  bool Rebuild();
  CPartEditor* m_pParts = nullptr;
};

// The running contour cut path tool, or null.
CContourCutPathTool* GetContourCutPathTool();
LRESULT ContourCutPathToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                               WPARAM wParam, LPARAM lParam);
// Registers the tool's factory for command 25291.
void InstallContourCutPathTool();
