// CCookieCutterTool, the cookie cutter (command 22016, tool type 19): the
// selected graphic is the cutter; its outline can be grown by an offset
// (typed in the bar or dragged on the canvas), and Done cuts it out of
// every graphic the cutter overlaps that lies above it in the drawing order
// (or out of one target picked with Ctrl and a click, or only out of the
// selection), as one undo step "Cookie Cut". In "Remain Active" mode the
// cutter copy follows the pointer and every click cuts.
//
// A cut that leaves nothing of a dough graphic deletes it in the same step;
// a weld that fails leaves the dough as it was (CookieCut). Self-
// intersection warnings appear only while the first graphic is cut.
//
// Ownership: the tool owns its moving copy and outline preview. The cutter
// is hidden while the tool runs and shown again when it ends. User-
// interface thread only.
#pragma once

#include <memory>

#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"

class CGraphic;
class CPartEditor;
class VEC;

constexpr UINT kCmdCookieCutter = 22016;
constexpr int kCookieCutBarId = 33126;
constexpr int kCookieCutToolType = 19;
// The bar's items.
constexpr int kCCOffset = 9039;
constexpr int kCCRemainActive = 9104;
constexpr int kCCDone = 23366;

class CCookieCutterTool : public CEditTool {
 public:
  CCookieCutterTool();
  ~CCookieCutterTool() override;

  // The set-up with the editor: the hidden cutter, the moving copy, the
  // preview and the bar. False without a current part.
  bool Start(CPartEditor* editor);

  void OnPaint() override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM lParam) override;
  LRESULT OnLButtonDblClk(WPARAM, LPARAM) override { return 0; }
  LRESULT OnMouseMove(WPARAM keys, LPARAM lParam) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM lParam) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CCookieCutterTool"; }
  bool IgnoresGuides() override { return true; }
  void OnToolCreated() override;
  LRESULT OnChar(WPARAM, LPARAM) override { return 1; }
  void EndTool() override;
  void Cancel() override;
  void UpdatePropBar() override;
  // The cut; answers 1.
  int Process(UINT flags) override;
  // An edit change of the offset box: the offset follows it.
  virtual void OnEditChange(WPARAM wParam);

  // Rebuilds the outline preview at the offset and asks for a redraw.
  void Recalc();
  // The signed distance from the element (drawn from start) to the point:
  // for an arc the radius less the distance of the point from the centre
  // (negated for a clockwise sweep); for a line or curve the distance from
  // the line through its ends, positive to the left.
  static double SignedDistance(const VEC& element, const FPOINT& start, const FPOINT& point);

  CGraphic* cutter = nullptr;
  std::unique_ptr<CGraphic> moving;   // the copy that cuts
  std::unique_ptr<CGraphic> preview;  // the moving copy at the offset
  CGraphic* singleTarget = nullptr;
  float offset = 0;
  int remainActive = 0;
  int selectionOnly = 0;

 private:
  // Cuts one dough graphic by the cutting shape; the warn flag is lowered
  // after the first graphic cut.
  void CutGraphic(CGraphic* dough, const CGraphic& shape, const FRECT& cutterBounds,
                  int cutterIndex, bool& warn);
  bool HitTestPreview(const FPOINT& at);
  void DragStep(const FPOINT& at);

  CPartEditor* m_pParts = nullptr;
  bool buttonDown_ = false;
  bool offsetDrag_ = false;
  int updating_ = 0;
  VEC* grabbed_ = nullptr;
  FPOINT grabbedStart_;
};

// The running cookie cutter tool, or null.
CCookieCutterTool* GetCookieCutterTool();
LRESULT CookieCutterToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                             LPARAM lParam);
// Registers the cookie cutter's factory for command 22016.
void InstallCookieCutterTool();
