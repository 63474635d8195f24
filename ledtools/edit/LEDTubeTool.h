// CLEDTubeTool: tunes how the LED tube of the editor's current graphic
// looks (led/LEDTubeBuild.h). Its property bar "Glow" shows the seven tube
// settings and regenerates the graphic on every change; the colour picker
// sets the tube's colour; the mouse wheel tunes the graphic's glow (its
// soft shadow): Ctrl the opacity, Shift the softness (both kept within 0 to
// 1), alone the glow's size (its inset, not clamped). Done writes the
// glow's opacity and softness to "GlowOpacity" and "GlowSoftness" and ends
// the tool. A press shows a line from the nearest point of the letter's
// outline to the cursor; dragging keeps it while the cursor is outside the
// outline and changes nothing. Over a glow (a soft-shadow graphic) the
// letter's outline is drawn thin and black.
//
// The tool reaches its bar through CLEDTubeBarLink, which the bar installs.
// User-interface thread only.
#pragma once

#include "editor/tools/EditTool.h"
#include "geometry/curves/lineseg.h"

class CGraphic;
class CLayoutEditor;
struct TOOLCOLORRECORD;

// "LT Tool" starts the tool; "LT" rebuilds the tubes of the current
// object's parts, then starts the tool for a part.
constexpr UINT IDM_LED_TUBE_TOOL = 26447;
constexpr UINT IDM_LED_TUBE_REBUILD = 26445;
constexpr int kLEDTubeToolType = 84;
// The show command of the bar "Glow".
constexpr int kLEDTubeBarId = 33094;
constexpr int kLEDTubeHint = 7651;
constexpr unsigned kLEDTubeCursor = 411;
constexpr unsigned kLEDTubeDragCursor = 404;
constexpr unsigned kLEDTubeMoveCursor = 23;
// The colour-record flags of a picked tube colour.
constexpr WPARAM kPickedTubeColorFlags = 0x11;

class CLEDTubeBarLink {
 public:
  virtual ~CLEDTubeBarLink() = default;
  virtual void AttachTool(CEditTool* tool) = 0;
  virtual void UpdateBar() = 0;
  virtual void OnPreview() = 0;
  virtual void CloseUndoGroup() = 0;
  virtual void SetPickedColor(WPARAM flags, const TOOLCOLORRECORD* record) = 0;
  // Whether the bar holds back its change notifications now.
  virtual bool IsHoldingNotifications() const = 0;
};
CLEDTubeBarLink* GetLEDTubeBarLink();
void SetLEDTubeBarLink(CLEDTubeBarLink* link);

class CLEDTubeTool : public CEditTool {
 public:
  CLEDTubeTool();
  ~CLEDTubeTool() override;

  // Start: the edited graphic (the current object; a group's first
  // member), the help topic, the bar, PF6_GLOW, drawing, the hint, the
  // cursor.
  int InitTool(CGraphicsEditor* editor);

  void OnPaint() override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM lParam) override;
  LRESULT OnLButtonDblClk(WPARAM, LPARAM) override { return Process(1); }
  LRESULT OnMouseMove(WPARAM keys, LPARAM lParam) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM lParam) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  // The bar's edit-box changes of the preview commands run the bar's
  // preview; true when the command was one of them. The command slot then
  // answers "not taken", so that the bar goes on with the notice.
  bool OnBarControl(WPARAM id, LPARAM lParam);
  void OnDestroy() override;
  LRESULT OnColorPicked(WPARAM flags, const TOOLCOLORRECORD* record) override;
  // wParam: the key state in its low word, the wheel delta in its high.
  LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam) override;
  const char* GetClassName() const override { return "CLEDTubeTool"; }
  bool Query72() override { return true; }
  void Cancel() override;
  // Bit 0x1: the glow's settings written, the bar's undo group closed, the
  // tool finished and ended. Answers 1.
  int Process(UINT flags) override;
  void DrawHandles() override;

  // The wheel's step on the glow: (delta / 120) x 0.08 into opacity (Ctrl),
  // softness (Shift) or, without either, out of the size.
  void StepGlow(int delta, bool ctrl, bool shift);

  // The point of the outline nearest to the layout point, and the distance
  // to it, negative inside the outline; false without a graphic or an
  // outline line to project onto.
  bool NearestOutlinePoint(const FPOINT& cursor, FPOINT& nearest, double& signedDistance) const;
  // The feedback line shown now (from the outline to the cursor).
  bool IsLineShown() const { return lineShown_; }
  const LINESEG& FeedbackLine() const { return dragLine_; }

  CGraphic* Edited() const { return graphic_; }
  DWORD LastChange() const { return lastChange_; }
  void NoteChange();

 private:
  void EndNow();
  // Draws the shown line in XOR (once shows it, twice takes it away).
  void DrawFeedbackLine();
  // The old line erased and, at a press or outside the outline, the new
  // one drawn from the nearest outline point to the cursor.
  void ShowFeedbackTo(const FPOINT& cursor, bool firstPress);

  CGraphic* graphic_ = nullptr;
  LINESEG dragLine_;
  LINESEG previousLine_;
  FPOINT lastDrag_{0, 0};
  FPOINT glowOrigin_{0, 0};
  bool dragging_ = false;
  bool lineShown_ = false;
  bool finished_ = false;
  DWORD lastChange_ = 0;
};

// The edited graphic of an object: the object as a graphic, a group's
// first member; null for none.
CGraphic* LEDTubeGraphicOf(CBaseGraphic* object);

// The tool's factory: 1 makes and starts the tool; 2065 hands the picked
// colour to the bar as the tube's and answers 0 (taken); everything else
// to the tool.
LRESULT LEDTubeToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                        LPARAM lParam);
// "LT Tool": the tool for the current object (nothing without one).
void StartLEDTubeToolCommand(CLayoutEditor& editor);
// "LT": in the diagnostic mode, a tube for each part of the current object
// laid without a source path; then, for a part, "LT Tool".
void RebuildLEDTubesCommand(CLayoutEditor& editor);
