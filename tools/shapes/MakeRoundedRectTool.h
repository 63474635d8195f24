// CMakeRoundedRectTool: draws and edits the parametric shapes, the rounded
// rectangle (kind 4, command 191) and the regular polygon (kind 5, command
// 22015). The graphic keeps the shape's values (`CharSpacing` sides,
// `WordSpacing` corner radius, `LineSpacing` and `SecondInline` inline
// amounts, stored negative, `SideMidAngle` and `SideMidRatio` the star
// offset) and its outline is regenerated from them after every change
// (RegenRR). After the first drag the tool keeps the shape and offers its
// handles: a corner node drags the radius (CCornerMove), a star midpoint
// node the star offset (CMidPointAdjust), an edge an inline
// (CInlineMove); each drag is one undo step "Edit Shape". Its bar is the
// polygon bar (33021), which sends it the regenerate command 8916.
#pragma once

#include "geometry/fpoint.h"
#include "tools/shapes/MakeRectTool.h"

struct VEC;

class CMakeRoundedRectTool : public CMakeRectTool {
 public:
  // The drag modes: made at the press, deleted at the release.
  class CRR_Mode {
   public:
    explicit CRR_Mode(CMakeRoundedRectTool* tool) : m_pTool(tool) {}
    virtual ~CRR_Mode() = default;
    virtual int Query00() { return 0; }
    virtual void OnMouseMove(WPARAM flags, const FPOINT& cursor) = 0;
    // Ends the drag; the tool deletes the mode afterwards.
    virtual void OnLButtonUp(WPARAM flags, const FPOINT& cursor) {
      (void)flags;
      (void)cursor;
    }

   protected:
    CMakeRoundedRectTool* m_pTool;
  };
  class CInlineMove;
  class CCornerMove;
  class CMidPointAdjust;

  CMakeRoundedRectTool(CPartEditor* editor, int kind);
  ~CMakeRoundedRectTool() override;

  LRESULT OnLButtonDown(WPARAM flags, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM flags, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM flags, LPARAM point) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  const char* GetClassName() const override { return "CMakeRoundedRectTool"; }
  bool TrackCursor(WPARAM flags, const FPOINT& cursor) override;
  void OnToolCreated() override;
  void UpdatePropBar() override;
  void DrawHandles() override;
  void OnToolDestroy() override;
  void AfterShapeDone() override;
  void DrawShapeMarkers() override;

  // Regenerates the attached graphic's outline from its values into the
  // box (read from the graphic's base bounds without refreshBox or while
  // the box is empty).
  void RegenRR(bool refreshBox, bool fitHeight, bool redraw, bool inlines);
  // The handle under the window point (lParam form): type 1 a node, 3 an
  // edge, 0 none; with select the hit is remembered for a drag. The slop
  // (graphic units) widens the edge test; 0 takes the pixel tolerance.
  bool IsHandleOrEdgeSelected(LPARAM point, int* type, bool select, float slop);

  int GetKind() const { return m_Kind; }
  int GetInlineChoice() const { return m_InlineChoice; }
  const FRECT& GetBox() const { return m_Box; }
  CRR_Mode* GetMode() const { return m_pMode; }

  // The sharp corner a node stands for, in the graphic's units.
  FPOINT CornerPointOf(VEC* node) const;

 private:
  void ReadBoxFromGraphic();
  // The 6-pixel square on the corner point of a corner drag (painted with
  // the handles).
  void DrawCornerMarker();
  void EndMode(WPARAM flags, const FPOINT& cursor);

  FRECT m_Box;
  FPOINT m_CornerPoint;
  float m_RadiusDrag = 0;
  int m_Kind = 4;
  VEC* m_pSelLine = nullptr;
  int m_CornerDrag = 0;
  int m_InlineChoice = 0;
  DWORD m_HitFlags = 0;
  int m_UseOrigin = 0;
  VEC* m_pSelected = nullptr;
  BYTE m_EditingExisting = 0;
  CRR_Mode* m_pMode = nullptr;

  friend class CInlineMove;
  friend class CCornerMove;
  friend class CMidPointAdjust;
};

// Command 191 (after its prompts) and 22015.
LRESULT MakeRoundedRectToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                                WPARAM wParam, LPARAM lParam);
// Also the factory that edits the current rounded rectangle or polygon,
// whatever its kind: the tool takes the kind from the part.
LRESULT MakePolygonToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                            WPARAM wParam, LPARAM lParam);
// The questions before the shape tool takes the part: a vector-edited
// part is taken only on Yes ("abandon those edits"); with offerConversion a
// plain rectangle whose blend is not in use is, on Yes, converted by the
// posted command 24907 instead. True when the tool is to take the part.
bool ConfirmShapeEdit(CPartEditor* parts, CGraphic* part, bool offerConversion);
// A part of five elements that is an axis-aligned closed rectangle.
bool IsPlainRectangle(const CGraphic* graphic);
