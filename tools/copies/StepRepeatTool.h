// CStepRepeatTool, the step and repeat tool (command 8269, tool id 31):
// makes real copies of the selected graphic on a grid of columns and rows
// and puts the source and the copies into one new group, as one undo step
// "Step & Repeat". Before it applies, the grid is previewed as outline
// rectangles. With steps by bounding box the steps are the gaps between
// the copies' bounds, else the distances between their origins. When a
// part's name (a text line's text) holds '#', the copies are numbered:
// each '#' becomes a running number (start number, increment); the source
// takes the first number. When the numbers make a copy wider than the
// step allows, the next column moves right so that the gap stays after
// the widest copy so far. A graphic with a dynamic contour is copied with
// its contour as a plain cut path, or, with "dynamic", each copy gets a
// dynamic contour of its own. Esc during the run takes it back.
//
// Ownership: StepRepeatToolProc makes the tool on message 1 when the
// editor has a current object; it owns nothing. One tool runs at a time
// (GetStepRepeatTool). User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "tools/copies/CopyGridTool.h"

class CGraphic;
class CGroup;
class CLayoutEditor;

constexpr UINT kCmdStepRepeatTool = 8269;
constexpr int kStepRepeatBarId = 33050;
constexpr int kStepRepeatToolId = 31;

// Bar items besides the grid's.
constexpr int kSrStepsByBox = 20073;
constexpr int kSrDynamic = 6546;
constexpr int kSrGhost = 7824;
constexpr int kSrStartNumber = 7041;
constexpr int kSrIncrement = 7043;
constexpr int kSrEndNumber = 7045;

class CStepRepeatTool : public CCopyGridTool {
 public:
  CStepRepeatTool();
  ~CStepRepeatTool() override;

  void Start(CPartEditor* editor);

  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  void OnPaint() override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CStepRepeatTool"; }
  void OnToolCreated() override;
  void UpdatePropBar() override;
  // 1 applies with undo and ends the tool, 2 previews (the outline list),
  // 4 ends the tool. 0 when nothing was done.
  int Process(UINT mode) override;

  const std::vector<FRECT>& GetOutlines() const { return outlines_; }
  bool IsNumberingAvailable() const { return numbering_; }
  bool IsStepsByBox() const { return stepsByBox_; }
  // The last run's group of the source and its copies.
  CGroup* GetMadeGroup() const { return made_; }

 protected:
  CPropBar* Bar() const override;
  float OriginStepX() const override { return stepX_ + (stepsByBox_ ? start_.Width() : 0); }
  float OriginStepY() const override { return stepY_ + (stepsByBox_ ? start_.Height() : 0); }
  void DragStepLine(bool xLine, const FPOINT& point) override;
  void OnGridShown() override;

 private:
  // Numbers a text line whose template holds '#', or the text members of
  // a group (each from its own template); true when the graphic was one
  // of those. The number grows by the increment for each text numbered.
  bool SerializeText(const std::string& sourceTemplate, CBaseGraphic* graphic, int& number);
  // When the current object has dynamic contours, the source of the copies
  // (applying only): the object wrapped in a new group unless it is one;
  // without "dynamic" its parts' contours are switched off and each
  // contour graphic joins that group as a plain cut path, so that every
  // copy carries one. Otherwise the current object. The pattern is the
  // object's template before its numbering.
  CBaseGraphic* ContourSource(const std::string& pattern);
  void ReadNumbers();
  void SaveSettings();
  void DrawOutlines();
  CLayoutEditor* LayoutEditor() const;

  bool dynamic_ = false;
  bool stepsByBox_ = true;
  bool ghost_ = false;
  int startNumber_ = 1;
  int increment_ = 0;
  bool numbering_ = false;
  std::vector<FRECT> outlines_;
  // The templates of a group source's text members, in member order.
  std::vector<std::string> memberTemplates_;
  CGroup* made_ = nullptr;
};

// The running step and repeat tool, or null.
CStepRepeatTool* GetStepRepeatTool();
LRESULT StepRepeatToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam);
// Registers the tool's factory for command 8269.
void InstallStepRepeatTool();
