// CShadowTool: gives the current graphic, or every member of the current
// group, a shadow of its own placed behind it: a drop shadow (the graphic
// outlined a little and moved by the shift), a cast shadow (standing on the
// graphic's base, slanted by the horizontal shift, taller or shorter by the
// vertical one) or an extruded shadow (the side walls between the graphic
// and its moved copy, optionally in perspective). Dragging moves the
// shadow; Shift-dragging on an outline sets the outline amount; the bar
// "Shadow" (CShadowPropBar) shows and edits the values. Apply (the bar's
// Done or a double click) makes the shadows as one undo step "Shadow"; Esc
// leaves the layout as it was.
//
// The tool is started by 305 (drop), 23481 (extruded), 23506 (extruded in
// perspective) and 22025 (cast); the command's start flags say which.
// Ownership: the tool owns its preview graphics. User-interface thread.
#pragma once

#include <memory>
#include <vector>

#include "editor/drawing/ToolPreviewBuffers.h"
#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"
#include "bitmaps/Color6.h"

class CGraphic;
class CGroup;
class CPartEditor;
class CShadowPropBar;
struct VEC;
class VECLIST;

constexpr UINT kCmdShadowTool = 305;
constexpr UINT kCmdExtrudedShadowTool = 23481;
constexpr UINT kCmdPerspectiveShadowTool = 23506;
constexpr UINT kCmdCastShadowTool = 22025;
constexpr int kShadowBarId = 33037;
// Start flags.
constexpr DWORD kShadowStartExtruded = 0x1;
constexpr DWORD kShadowStartPerspective = 0x2;
constexpr DWORD kShadowStartCast = 0x4;
// The bar's items and buttons.
constexpr int kShOutline = 6080;
constexpr int kShOutlinePct = 6081;
constexpr int kShTolerance = 20007;
constexpr int kShShiftX = 8965;
constexpr int kShShiftY = 8966;
constexpr int kShPerspPct = 17047;
constexpr int kShPreview = 20009;
constexpr int kShNoWeld = 1310;
constexpr int kShToleranceZero = 2514;
constexpr int kShTolerance120 = 2513;
constexpr int kShDropOn = 23688;
constexpr int kShDropOff = 23689;
constexpr int kShExtruded = 23692;
constexpr int kShPerspective = 23693;
constexpr int kShCast = 24036;
constexpr int kShDone = 23366;

class CShadowTool : public CEditTool {
 public:
  CShadowTool();
  ~CShadowTool() override;

  // The start on the editor's current graphic or group: the settings read,
  // the previews made, the default shift where none is stored or the
  // stored one would put the shadow out of the window. False with nothing
  // to shadow.
  bool Start(CPartEditor* editor, DWORD startFlags);

  void OnPaint() override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonDblClk(WPARAM keys, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  // A colour picked (the colour palette, the colour picker): with flag bit 0
  // the face colour (none without a colour), else the shadow's colour
  // (black without one); the preview follows.
  LRESULT OnColorPicked(WPARAM flags, const TOOLCOLORRECORD* record) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  // The bar's edit boxes and check boxes: true when the command is one of
  // them (acted on, or for a box only its change notice counts). The
  // command slot answers such a command "not taken", so that the bar and
  // the control go on with the notice.
  bool OnBarControl(WPARAM id, LPARAM lParam);
  LRESULT OnChar(WPARAM key, LPARAM lParam) override;
  void OnDestroy() override;
  void OnToolCreated() override;
  const char* GetClassName() const override { return "CShadowTool"; }
  bool IgnoresGuides() override { return true; }
  bool IsToolId(int id) override;
  void Cancel() override;
  void UpdatePropBar() override;
  // Apply: the shadows made as one undo step. 1 when made; 0 (after a
  // beep) for a zero shift, the tool staying.
  int Process(UINT flags) override;

  // The drags at layout points, as the mouse handlers do them.
  void PressAt(const FPOINT& point, bool outline);
  void DragTo(const FPOINT& point);
  void ReleaseAt(const FPOINT& point);
  // The outline drag: the point's signed distance outwards from the
  // handle element becomes the outline amount, 0 inside.
  void DragOutline(const FPOINT& point);

  // The bar's buttons.
  void SetDropShadow(bool on);
  void ToggleExtruded();
  void TogglePerspective();
  void ToggleCast();
  // Recomputes the previews from the values.
  void CalcShadow();
  // The flat or the extruded shadow of one graphic, inserted behind it (or
  // behind before, when given).
  CGraphic* CreateExtrudedShadowObject(CGraphic* graphic, float shiftX, float shiftY,
                                       CGraphic* before = nullptr);
  // Writes the values into the bar; the full form also the percentages.
  void _UpdatePropBar(bool full);

  // The state, read by the bar and the tests.
  FPOINT shift;
  float outline = 0;
  float outlinePct = 0;
  float perspectivePct = 75;
  float referenceSize = 0;
  bool dropShadow = true;
  bool extruded = false;
  bool perspective = false;
  bool cast = false;
  bool merge = true;
  bool noWeld = false;
  bool fullPreview = true;
  int updating = 0;
  CColor6 faceColor;
  CColor6 shadowColor;

  CGraphic* GetSource() const { return graphics_.empty() ? nullptr : graphics_.front(); }
  CGraphic* GetShadowPreview() const { return shadowPreview_.get(); }
  CGraphic* GetFacePreview() const { return facePreview_.get(); }
  CGraphic* GetPlanesPreview() const { return planesPreview_.get(); }
  bool IsDragging() const { return buttonDown_; }
  const CToolPreviewBuffers& GetBuffers() const { return buffers_; }

 private:
  // The shadow preview at the source copy plus the shift (or slanted and
  // resized for a cast shadow).
  void PlaceShadowPreview();
  void Redraw();
  // The previews shown: over the saved background in the area they leave
  // and enter when the view is the one last drawn, else by a redraw of the
  // layout.
  void DrawPreview();
  // The shadow, the face or the walls and the face, the graphic on top,
  // into the editor's device context.
  void PaintPreviews();
  // The device rectangle the previews cover.
  RECT PreviewRect() const;
  void SaveSettings();
  void ShowGraphics();
  void FinishEnd();

  CPartEditor* parts_ = nullptr;
  CGroup* group_ = nullptr;
  // The group the shadows of a group's members were gathered in.
  CGroup* shadowGroup_ = nullptr;
  std::vector<CGraphic*> graphics_;
  std::unique_ptr<CGraphic> sourceCopy_;
  std::unique_ptr<CGraphic> shadowPreview_;
  std::unique_ptr<CGraphic> facePreview_;
  std::unique_ptr<CGraphic> planesPreview_;
  std::unique_ptr<VECLIST> startVectors_;
  CToolPreviewBuffers buffers_;
  // The outline drag measures from this element of the source copy.
  int handleIndex_ = -1;
  FPOINT downPoint_;
  FPOINT shiftAtDown_;
  bool buttonDown_ = false;
  bool outlineDrag_ = false;
  bool applied_ = false;
  bool ended_ = false;
};

// The running shadow tool, or null.
CShadowTool* GetShadowTool();
LRESULT ShadowToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                       LPARAM lParam);
// Registers the tool's factory for its four commands.
void InstallShadowTool();
