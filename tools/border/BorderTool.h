// CBorderTool, the border tool (command 312): a corner piece from a corner
// file placed in the top right corner of a rectangle, reflected into the
// other three corners and joined by straight sides (RecalcBorderFour); the
// closed path is the border graphic, outlined into a band when it has a
// thickness. The sides, the corners and the thickness line are dragged on
// the canvas; the "Borders" bar (33036) sets the corner, the sizes and the
// thickness. Every undoable apply is one step "Change Border".
//
// Ownership: BorderToolProc makes the tool on message 1 and deletes it on
// WM_DESTROY; the tool owns its dragger, never the graphic or the corner
// entries (the bar's list). One tool is current at a time
// (GetBorderTool). User-interface thread only.
#pragma once

#include <memory>

#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"

class CBorderCorner;
class CBorderDragger;
class CGraphic;
class COVDeepAction;
class CPartEditor;

constexpr UINT kCmdLayoutBorder = 312;
constexpr int kBorderPropBarShowId = 33036;
// The bar's items.
constexpr int kBorderCornerWidth = 9095;
constexpr int kBorderCornerHeight = 9096;
constexpr int kBorderThickness = 9097;
constexpr int kBorderCornerList = 9098;
constexpr int kBorderWidth = 9102;
constexpr int kBorderHeight = 9103;
constexpr int kBorderDeleteCorner = 24060;
constexpr int kBorderApply = 23366;
// The flag word bits that make a graphic a border.
constexpr DWORD kBorderTypeBits = 0x680;

// The border record, in layout units.
struct BORDERREC {
  float thickness = 0;  // negative: the band lies inside; 0 a single line
  float cornerWidth = 1;
  float cornerHeight = 1;
  float insetX = 0;
  float insetY = 0;
  float width = 0;
  float height = 0;
};

class CBorderTool : public CEditTool {
 public:
  CBorderTool();
  ~CBorderTool() override;

  // The creation steps: the editor's current part is the graphic.
  void Start(CPartEditor* editor);

  void OnPaint() override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CBorderTool"; }
  int GetPropBarId() override { return 107; }
  void OnToolCreated() override;
  void UpdatePropBar() override;
  // Applies the border (with undo when bit 0 is set).
  int Process(UINT flags) override;
  // After undo and redo the rectangle is the border's again.
  void OnUndone() override { TakeGraphicsRect(); }
  void OnRedone() override { TakeGraphicsRect(); }
  void TakeGraphicsRect();

  // Builds the border from the corner entry (the current one when null)
  // into the graphic: 1 when built or when there is no graphic, 0 without
  // a corner.
  int ApplyBorder(bool undo, CBorderCorner* corner = nullptr);
  // Redraws the border after a change (with undo at the end of a drag).
  void Redraw(bool undo);
  // The eight handle points from the rectangle and the corner size.
  void RecalcHandles();
  // What a press at the layout point hits: a dragger, or null.
  std::unique_ptr<CBorderDragger> HitTest(const FPOINT& point, WPARAM keys);

  // Typed values (the bar's boxes): each accepted one redraws the border.
  void SetCornerWidth(float value);
  void SetCornerHeight(float value);
  void SetThicknessValue(float value);
  void SetBorderWidth(float value);
  void SetBorderHeight(float value);

  // Makes a border around the part (or the page without one): a new empty
  // graphic on the current layer, the rectangle, the corner size.
  CGraphic* CreateBorderGraphic(CGraphic* around);

  CGraphic* GetGraphic() const { return m_pBorder; }
  void SetBorderGraphic(CGraphic* graphic) { m_pBorder = graphic; }
  CPartEditor* GetEditor() const { return m_pEditor; }
  FRECT m_Rect;
  BORDERREC m_Border;
  FPOINT m_Handles[8];
  float m_Aspect = 1.0f;
  CBorderCorner* m_pCorner = nullptr;
  int m_HitHandle = -1;
  bool m_Updating = false;
  bool m_Applied = false;
  bool m_Dragging = false;

 private:
  void ShowValue(int id, float value);
  CPartEditor* m_pEditor = nullptr;
  CGraphic* m_pBorder = nullptr;
  std::unique_ptr<CBorderDragger> m_pDragger;
  // The undo step of the drag in progress, taken at the press.
  COVDeepAction* m_pDragAction = nullptr;
  LPARAM m_LastMouse = -1;
};

// The current border tool, or null.
CBorderTool* GetBorderTool();
// Whether the graphic's flag word marks it a border.
bool IsBorderGraphic(const CGraphic* graphic);
LRESULT BorderToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                       LPARAM lParam);
// Registers the tool's factory for command 312.
void InstallBorderTool();
