// CLinesToArcsTool, lines to arcs (command 23047, tool type 50): runs of
// short straight lines of the current graphic (a traced or imported
// outline) replaced by circular arcs within a tolerance given in ten
// thousandths of the graphic's height (setting "m_nLTATolerance", default
// 6, range 1 to 30). While the tool runs the graphic is hidden and an XOR
// preview shows the result, rebuilt from the unchanged graphic whenever the
// tolerance changes; Done or a double click applies it as one undo step
// "Lines To Arcs", Esc changes nothing.
//
// Ownership: the tool owns its preview graphic. User-interface thread
// only.
#pragma once

#include <memory>

#include "editor/tools/EditTool.h"

class CGraphic;
class CPartEditor;
class VECLIST;

constexpr UINT kCmdLinesToArcs = 23047;
constexpr int kLinesToArcsBarId = 33060;
constexpr int kLinesToArcsToolType = 50;
// The bar's items.
constexpr int kLTASlider = 7460;
constexpr int kLTATolerance = 7459;
constexpr int kLTASmooth = 7213;
constexpr int kLTADone = 23366;

class CLinesToArcsTool : public CEditTool {
 public:
  CLinesToArcsTool() = default;
  ~CLinesToArcsTool() override;

  // The set-up: the preview cloned from the current part, which is hidden.
  // False without a current part.
  bool Start(CPartEditor* editor);

  void OnPaint() override;
  LRESULT OnLButtonDown(WPARAM, LPARAM) override { return 0; }
  LRESULT OnLButtonDblClk(WPARAM, LPARAM) override;
  LRESULT OnMouseMove(WPARAM, LPARAM) override { return 1; }
  LRESULT OnLButtonUp(WPARAM, LPARAM) override { return 0; }
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  void OnDestroy() override;
  LRESULT OnMouseWheel(WPARAM, LPARAM) override { return 0; }
  const char* GetClassName() const override { return "CLinesToArcsTool"; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnChar(WPARAM key, LPARAM lParam) override;
  void OnToolCreated() override;
  void Cancel() override;
  // Applies the conversion as one undo step "Lines To Arcs". Answers 0.
  int Process(UINT flags) override;
  // An edit change of the tolerance box: a value other than 0 becomes the
  // tolerance and the preview follows unless suspended. Answers 1.
  virtual LRESULT OnToleranceChange(WPARAM wParam);

  // The conversion onto the graphic (apply, under its undo action) or onto
  // a fresh preview; a tolerance of 0 beeps and changes nothing.
  void Recalc(bool apply, bool redraw);

  std::unique_ptr<CGraphic> preview;
  int suspend = 0;
  float tolerance = 6;

 private:
  void ShowGraphic();
  CPartEditor* m_pParts = nullptr;
};

// The running lines-to-arcs tool, or null.
CLinesToArcsTool* GetLinesToArcsTool();
LRESULT LinesToArcsToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                            LPARAM lParam);
// Registers the tool's factory for command 23047.
void InstallLinesToArcsTool();
// Converts the list: runs of lines within height x tolerance x 0.0001 of an
// arc become that arc, lines longer than a tenth of the height start no
// run. Nothing for a list without height.
void ConvertLinesToArcs(VECLIST& list, float tolerance);
