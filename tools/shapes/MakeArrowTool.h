// CMakeArrowTool: draws a block arrow with one drag (command 24067) and
// reshapes it through handles on its nodes. The arrow is a part flagged
// `PF4_ARROW` whose outline is built from its `ARROW` record; the first
// drag holds the tip at the press and lets the tail follow the pointer,
// and every later handle drag changes one or two of the record's values
// (or the arrow's place) and rebuilds the outline, one undo step "Edit
// Arrow" each. The move handle lies halfway between the tail and the tip,
// the rotation handle halfway between the tail and the barbs' middle.
// Ctrl snaps the direction to the nearest quarter; with the arrow bar's
// constrain switch ("ArrowConstrain") a barb drag changes only the head
// width unless Shift is held. A second press away from the handles
// starts another arrow only with Alt or "Globals.ModalShapeTools".
#pragma once

#include "geometry/fpoint.h"
#include "tools/shapes/ShapeTool.h"

struct VEC;

class CMakeArrowTool : public CShapeTool {
 public:
  class CArrowMode {
   public:
    explicit CArrowMode(CMakeArrowTool* tool) : m_pTool(tool) {}
    virtual ~CArrowMode() = default;
    virtual int Query00() { return 0; }
    void OnMouseMove(WPARAM flags, const FPOINT& cursor);
    virtual void OnLButtonUp(WPARAM, const FPOINT&) {}
    // The change a move makes (layout cursor).
    virtual void Change(CGraphic& arrow, WPARAM flags, const FPOINT& cursor) = 0;
    virtual int Cursor() const;

   protected:
    CMakeArrowTool* m_pTool;
  };
  class CTotalLengthMoveFromTail;
  class CBaseMove;
  class CRotation;
  class CTipMove;
  class CMoveTipOnly;
  class CTipLengthMove;
  class CTipWidthMove;
  class CTrunkWidthMove;
  class CMove;

  // Handle codes beside the node indexes.
  static constexpr int kMoveHandle = 20;
  static constexpr int kRotationHandle = 21;

  explicit CMakeArrowTool(CPartEditor* editor);
  ~CMakeArrowTool() override;

  LRESULT OnLButtonDown(WPARAM flags, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM flags, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM flags, LPARAM point) override;
  LRESULT OnColorPicked(WPARAM flags, const TOOLCOLORRECORD* record) override;
  const char* GetClassName() const override { return "CMakeArrowTool"; }
  bool HasExtent() const override;
  void OnToolCreated() override;
  void UpdatePropBar() override;
  void DrawHandles() override;
  void OnToolDestroy() override;
  void AfterShapeDone() override;
  // Nothing is selected: the handles show with the next paint.
  void SelectShape() override;
  void DrawShapeMarkers() override;

  // The handle under the layout point: kMoveHandle, kRotationHandle, a
  // node index (the node remembered), or -1.
  int HitTest(const FPOINT& point, bool select);
  // The tail's place kept as the anchor, the vectors moved so that the tail
  // is the own origin (the graphic moved to keep it in place, the blend
  // points kept where they are) and the angle read back from the nodes;
  // at the start and after every change of the record.
  void Reanchor();
  // The direction snapped to the nearest quarter (exact boundaries stay).
  static double SnapDirection(double angle);

  FPOINT m_Anchor;
  CArrowMode* GetMode() const { return m_pMode; }
  int GetArrowsMade() const { return m_ArrowsMade; }

 private:
  void StartMode(CArrowMode* mode);

  CArrowMode* m_pMode = nullptr;
  VEC* m_pHitNode = nullptr;
  int m_ArrowsMade = 0;
};

LRESULT MakeArrowToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam);
