// CShapeTool: the base of the tools that draw a new closed shape with one
// drag of the left button. The press adds one new part to the editor (on
// the current layer, beneath the other graphics unless "Globals.
// AddShapesTop"), every move rebuilds its outline from scratch through
// TrackCursor and BuildShape, and the release selects it and records its
// insertion; a release with no extent (a press and release on one pixel)
// takes the empty part away again and records nothing. The tool
// stays after a shape with Alt held at the press or "Globals.
// ModalShapeTools", else the editor returns to its default tool.
//
// New outlines are clockwise with y up, in the graphic's own units with
// the origin at the lower-left corner of their box. The view follows a
// shape that grows out of it ("Globals.TextAutoZoomOut") through the
// tool's AutoZoomTracker. The plain shape tools record no action of
// their own beside the new part's insertion.
// User-interface thread only.
#pragma once

#include <functional>
#include <string>

#include "bitmaps/Color6.h"
#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"
#include "graphics/Graphic.h"
#include "tools/AutoZoomTracker.h"

class COVDeepAction;
class CPartEditor;

// The command that ends a shape tool (posted by Process and Cancel).
constexpr UINT kShapeToolEndCommand = 1117;

class CShapeTool : public CEditTool {
 public:
  // The cursor resource, the tool's command, the name new shapes get, the
  // hint shown at creation (a string id) and the editor.
  CShapeTool(int cursorId, int toolId, const char* name, int hintId, CPartEditor* editor);
  ~CShapeTool() override;

  LRESULT OnLButtonDown(WPARAM flags, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM flags, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM flags, LPARAM point) override;
  LRESULT OnColorPicked(WPARAM flags, const TOOLCOLORRECORD* record) override;
  const char* GetClassName() const override { return "CShapeTool"; }
  bool IgnoresGuides() override { return true; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Cancel() override;
  int Process(UINT flags) override;

  // Neither the width nor the height of the size is 0.
  virtual bool HasExtent() const { return m_Size.x != 0 && m_Size.y != 0; }
  // Reshapes the created graphic for the cursor (layout units); answers
  // whether the view was zoomed.
  virtual bool TrackCursor(WPARAM flags, const FPOINT& cursor) {
    (void)flags;
    (void)cursor;
    return false;
  }
  virtual void ShowShapeInfo() {}
  virtual bool AllowsCornerSnap() const { return true; }
  // Message 2097: the tool was created.
  virtual void OnToolStart();
  void RedrawShape();
  void RedrawAfterDrag(bool zoomed);
  // WM_DESTROY: the capture released, the open action committed.
  virtual void OnToolDestroy();
  virtual bool IsAspectFree() const { return true; }
  // Rebuilds the created graphic's outline with its origin at (x, y);
  // answers whether the view was zoomed out.
  virtual bool BuildShape(float x, float y, float width, float height);
  // A negative size moved into the origin; the corners offered to the
  // editor's snapping unless Shift is held.
  void NormalizeAndSnap(FPOINT& origin, FPOINT& size, const FPOINT& cursor, WPARAM flags);
  virtual void AfterShapeDone();
  virtual void SelectShape();
  // WM_PAINT: the node markers of the attached graphic.
  virtual void DrawShapeMarkers();

  CGraphic* GetCreated() const { return m_pCreated; }
  const FPOINT& GetStart() const { return m_Start; }
  const FPOINT& GetSize() const { return m_Size; }
  CPartEditor* Parts() const { return m_pParts; }
  // The layout point of a mouse message's lParam.
  FPOINT ToLayout(LPARAM point) const;
  // Commits the open action (when there is one) and opens a new deep-copy
  // action of that name on the created graphic.
  void RenewAction(const char* name);
  void CommitAction();

 protected:
  // Starts the shape: the work graphic made a new part and attached.
  void StartShape(WPARAM flags, LPARAM point);
  // Views enclose the graphic or the auto zoom is off: false; else the
  // view follows it.
  bool FollowShape(bool redrawAtOnce);
  // The work graphic made the rectangle loop of the size with its origin at
  // the point, then followed (the rectangle and the square build alike).
  bool BuildRectangle(float x, float y, float width, float height);
  // At the end of a tool that edits its shape after the drag (the arrow,
  // the rounded rectangle): the shape stays the selection, its bounds are
  // recomputed in place, the open step is recorded and its effects follow.
  void KeepEditedShape();

  FPOINT m_Start;
  FPOINT m_Size;
  int m_ButtonDown = 0;
  int m_Started = 0;  // the tool's start ran (once per tool)
  CGraphic* m_pCreated = nullptr;
  COVDeepAction* m_pAction = nullptr;
  int m_KeepGraphic = 0;
  std::string m_Name;
  RECT m_Dirty{0, 0, 0, 0};
  CColor6 m_Stroke;
  CColor6 m_Fill;
  BYTE m_AltAtPress = 0;
  AutoZoomTracker m_Zoom;
  POINT m_LastCursor{0, 0};
  FPOINT m_PrevCursor;
  CPartEditor* m_pParts = nullptr;
};

// The window procedure every shape tool shares once it exists: the
// messages to the tool's WindowProc, WM_DESTROY deleting it.
LRESULT ShapeToolMessages(CEditTool* tool, UINT message, WPARAM wParam, LPARAM lParam);

// Runs a change of the graphic's vectors and placement that keeps its
// outline in place (a re-basing) with its blend points carried through
// layout units, so that they keep their place too.
void KeepBlendPointsInPlace(CGraphic& graphic, const std::function<void()>& change);
