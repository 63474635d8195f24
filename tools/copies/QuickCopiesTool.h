// CQuickCopiesTool, the quick copies tool (command 25314, tool id 91): sets
// the quick-copies record of the selected graphic (and of its dynamic
// dependants) from its bar "Quick Copies" (33087) and from the grid handles
// (CCopyGridTool). Each change is previewed at once from the records as
// they were when the tool started, so previews never pile up; Done applies
// the values as one undo step "Quick Copies" and returns to the layout
// tool; Remove switches the copies off as one step "Remove Quick Copies",
// keeping the counts and steps.
//
// Ownership: QuickCopiesToolProc makes the tool on message 1; it owns
// nothing. One tool runs at a time (GetQuickCopiesTool).
// User-interface thread only.
#pragma once

#include <map>
#include <vector>

#include "graphics/records/QuickCopies.h"
#include "tools/copies/CopyGridTool.h"

class CGraphic;
class CLayoutEditor;

constexpr UINT kCmdQuickCopiesTool = 25314;
constexpr int kQuickCopiesBarId = 33087;
constexpr int kQuickCopiesToolId = 91;

// Bar items besides the grid's.
constexpr int kQcTotal = kGridTotal;
constexpr int kQcGapX = kGridStepX;
constexpr int kQcGapY = kGridStepY;
constexpr int kQcColumns = kGridColumns;
constexpr int kQcRows = kGridRows;
constexpr int kQcFixedTotal = kGridFixedTotal;
constexpr int kQcFast = 9161;
constexpr int kQcTransparency = 6622;
constexpr int kQcRemove = 6159;
constexpr int kQcDone = kGridDone;

class CQuickCopiesTool : public CCopyGridTool {
 public:
  CQuickCopiesTool();
  ~CQuickCopiesTool() override;

  void Start(CPartEditor* editor);

  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CQuickCopiesTool"; }
  void OnToolCreated() override;
  void UpdatePropBar() override;
  // 1 applies with undo and ends the tool, 2 previews, 4 ends the tool.
  int Process(UINT mode) override;
  // The bar's Remove.
  void RemoveQuickCopies();

  CGraphic* GetShown() const { return shown_; }
  float GapX() const { return stepX_; }
  float GapY() const { return stepY_; }

 protected:
  CPropBar* Bar() const override;

 private:
  // The graphics whose records the tool sets: every part of the current
  // object with its dynamic dependants.
  std::vector<CGraphic*> Targets() const;
  void ReadBar();
  CLayoutEditor* LayoutEditor() const;

  CGraphic* shown_ = nullptr;
  bool fast_ = false;
  // The records as they were when the tool started: every preview starts
  // from them.
  std::map<CGraphic*, QUICKCOPIES> saved_;
};

// The running quick copies tool, or null.
CQuickCopiesTool* GetQuickCopiesTool();
LRESULT QuickCopiesToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                            LPARAM lParam);
// Registers the tool's factory for command 25314.
void InstallQuickCopiesTool();
