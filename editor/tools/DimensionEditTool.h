// CDimensionEditTool, the dimension tool (command 22031, tool type 34): a
// press and drag draws a new dimension (horizontal or vertical by the
// drag's slope, angled with "Create Angled Dimension" or Shift), a click
// after a still release places the dimension line; a press on a handle of
// any dimension drags that handle as one undo step "Adjust Dimension".
// Handles snap to the page edges, the guides and the edges and vertices of
// the other graphics (CDimensionSnapper) with "Globals.SnapDimensionsToGraphics"
// or Alt; with "Globals.DimLink" a snapped handle is tied to the graphic it
// snapped to and follows it (CDimension::ReposDimToSource). The tool's
// commands set the kind, the arrowheads, the fixed length and the link; its
// bar is the Dimension bar (CDimPropBar). After each drag step the tool's
// idle handler repaints its area once the user pauses.
//
// Ownership: DimensionToolProc makes the tool on message 1 and deletes it
// on WM_DESTROY; the tool owns its idle handler and takes it out of the
// program's set when it goes. User-interface thread only.
#pragma once

#include <memory>

#include "editor/tools/DimensionSnapper.h"
#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"
#include "graphics/base/LINKID.h"
#include "services/ToolKeyRouting.h"

class COVDeepAction;
class CDimensionIdleHandler;
class CGraphic;
class CPartEditor;

constexpr UINT kCmdDimensionTool = 22031;
constexpr int kDimensionToolType = 34;
constexpr int kDimPropBarShowId = 33016;
constexpr UINT kDimPropBarCreationId = 1062;

// The tool's commands.
constexpr UINT kCmdDimHorizontal = 23395;
constexpr UINT kCmdDimVertical = 23396;
constexpr UINT kCmdDimAngled = 23398;
constexpr UINT kCmdDimCreateAngled = 23404;
constexpr UINT kCmdDimCreateMode = 23405;
constexpr UINT kCmdDimArrow1 = 23420;
constexpr UINT kCmdDimArrow2 = 23421;
constexpr UINT kCmdDimArrow3 = 23423;
constexpr UINT kCmdDimDelete = 23448;
constexpr UINT kCmdDimAutoLength = 23503;
constexpr UINT kCmdDimDiagonalSnaps = 23545;
constexpr UINT kCmdDimLink = 23606;
constexpr UINT kCmdWhiteDimensions = 6518;

// The layout editor's option bit of "White Dimensions".
constexpr DWORD kOptionWhiteDimensions = 0x400;

class CDimensionEditTool : public CEditTool, public CToolKeyRouting {
 public:
  CDimensionEditTool();
  ~CDimensionEditTool() override;

  // The creation steps with the editor; a given graphic that is a
  // dimension becomes the current one and create mode goes off.
  void Start(CPartEditor* editor, CGraphic* dimension);

  void OnPaint() override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CDimensionEditTool"; }
  bool IgnoresGuides() override { return true; }
  bool IsCommandChecked(UINT id) override;
  void UpdateCmdUI() override {}
  void DrawHandles() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  HACCEL ToolAccelTableHandle() const override;

  // Whether the command is enabled now (the bar's and menu's state).
  bool IsCommandEnabled(UINT id) const;

  // The redraw of the tool's area the idle handler asks for.
  void IdleRedraw();

  // Sets the kind of the current dimension (one "Set Dimension Type" step).
  void SetKind(DWORD kind);
  // Arrow bits 0x10, 0x20 or 0x40 for the current dimension (one "Set Arrow
  // Type" step) and for the next new one ("DimArrowEndType").
  void SetArrowBits(DWORD bits);
  // Turns "Globals.DimLink" on or off; off clears the snap flags of every
  // dimension as one undo step.
  void ToggleLink();
  // Toggles DIM_FIXED_LENGTH of the current dimension and rebuilds it.
  void ToggleAutoLength();
  void DeleteCurrent();

  CGraphic* GetCurrentDimension() const { return current_; }
  int GetStage() const { return stage_; }
  bool IsDragging() const { return dragging_; }
  bool IsLinkOn() const { return link_; }
  bool IsCreateMode() const { return createMode_; }
  int GetDragSteps() const { return dragSteps_; }
  CDimensionIdleHandler* GetIdleHandler() const { return idle_.get(); }
  CDimensionSnapper& GetSnapper() { return snapper_; }
  // The running dimension tool, or null.
  static CDimensionEditTool* GetCurrent();

  // The kind of a new dimension dragged from `from` to `to` (no angled
  // mode): vertical when the slope is above 1, else horizontal.
  static DWORD KindOfDrag(const FPOINT& from, const FPOINT& to);

 private:
  FPOINT PointOf(LPARAM lParam) const;
  // The snap of point p for handle index i; p moves on success.
  bool SnapPoint(FPOINT& p, int index, WPARAM keys);
  void EraseSnapLines();
  void CreateDimension(const FPOINT& at, WPARAM keys);
  void Recalc(bool withLabel);
  // The dimension handle within 12 pixels of the window point, or null.
  CGraphic* HandleAt(POINT at, int& index) const;
  void MarkHandles(CGraphic* dimension, bool grab);
  void NotifyBar(CGraphic* dimension);
  void UpdateBar();
  void TriggerIdle();

  CPartEditor* parts_ = nullptr;
  int stage_ = 0;
  CGraphic* current_ = nullptr;
  int handle_ = -1;
  bool dragging_ = false;
  COVDeepAction* dragAction_ = nullptr;
  bool createMode_ = true;
  bool angledCreate_ = false;
  bool shiftAngled_ = false;
  bool diagonalSnaps_ = false;
  bool vertexSnap_ = true;
  bool link_ = false;
  FPOINT grab_;
  FPOINT lastPress_;
  POINT lastMouse_{0, 0};
  RECT dragRect_{0, 0, 0, 0};
  CDimensionSnapper snapper_;
  bool snapLinesShown_ = false;
  Guideline shownLines_[2];
  int shownCount_ = 0;
  DWORD pendingSnap_ = 0;
  LINKID pendingLink_;
  FPOINT pendingPoint_;
  bool lastSnapAngled_ = false;
  double lastSnapAngle_ = 0;
  HCURSOR cursorCreate_ = nullptr;
  HCURSOR cursorMove_ = nullptr;
  HCURSOR cursorSnapped_ = nullptr;
  HCURSOR cursorIdle_ = nullptr;
  int dragSteps_ = 0;
  std::unique_ptr<CDimensionIdleHandler> idle_;
};

// The option word of "White Dimensions" (kOptionWhiteDimensions); toggling
// it gives every dimension of the editor a white (or black) fill and
// stroke and redraws.
DWORD GetDimensionOptions();
void ToggleWhiteDimensions(CPartEditor& editor);

LRESULT DimensionToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam);
// Registers the tool's factory for command 22031.
void InstallDimensionTool();
