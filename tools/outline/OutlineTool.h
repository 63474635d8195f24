// COutlineTool, the outline tool: outlines (offsets outward), inlines
// (offsets inward) or offsets the editor's current object. The amount is
// typed in the outline bar as a length or as a percentage of the object's
// height, or set by dragging a line or arc of the object in or out; the
// preview follows. Apply (Done, Enter, a double click) replaces each source
// object by its outline, or adds the outline as a new object beside it
// ("LeaveOriginal"), as one undo step "Outline", and returns to the layout
// tool. The options and amounts are kept in the settings store per kind.
//
// Ownership: the tool owns its two working graphics (the copy of the
// current object and the preview). The factory OutlineToolProc makes the
// tool on message 1 with the kind as wParam, only when the editor has a
// current object. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bitmaps/Color6.h"
#include "editor/drawing/ToolPreviewBuffers.h"
#include "editor/tools/EditTool.h"

class CBaseGraphic;
class CGraphic;
class CPartEditor;
class VECLIST;

// Commands that start the tool.
constexpr UINT kCmdOffset = 154;
constexpr UINT kCmdOffsetAlt = 167;
constexpr UINT kCmdInOutline = 208;
constexpr UINT kCmdToolsOutline = 1525;
constexpr UINT kCmdInline = 24220;
constexpr int kOutlineToolId = 26;
constexpr int kOutlineBarCommand = 33035;

// Tool kinds.
constexpr int kOutlineKindOffset = 0;
constexpr int kOutlineKindOutline = 1;
constexpr int kOutlineKindInline = 2;

// The outline bar's items.
constexpr int kOTAmount = 9039;
constexpr int kOTPercent = 9038;
constexpr int kOTAmount2 = 9139;
constexpr int kOTPercent2 = 9143;
constexpr int kOTAngleTolerance = 20007;
constexpr int kOTLeaveOriginal = 20010;
constexpr int kOTOutlineOnly = 20012;
constexpr int kOTCombine = 20013;
constexpr int kOTCombineGroup = 7286;
constexpr int kOTGroup = 7221;
constexpr int kOTPreview = 7225;
constexpr int kOTStrokePreview = 7265;
constexpr int kOTNoCleanup = 7199;
constexpr int kOTPresetMitre = 2514;
constexpr int kOTPresetRound = 2513;

// Hints of the tool.
constexpr int kHintOutlineStart = 6001;
constexpr int kHintOutlineDragging = 6002;
constexpr int kHintOutlineDone = 6003;

class COutlineTool : public CEditTool {
 public:
  COutlineTool() = default;
  ~COutlineTool() override;

  using CEditTool::Init;
  // Reads the kind's settings, loads the working graphics from the current
  // object, opens the undo group "Outline" and attaches the bar.
  void Start(CPartEditor* editor, int kind);

  void OnPaint() override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonDblClk(WPARAM, LPARAM) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  // The bar's edit boxes and check boxes: true when the command is one of
  // them (acted on, or for a box only its change notice counts). The
  // command slot answers such a command "not taken", so that the bar and
  // the control go on with the notice.
  bool OnBarControl(WPARAM id, LPARAM lParam);
  LRESULT OnColorPicked(WPARAM flags, const TOOLCOLORRECORD* record) override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "COutlineTool"; }
  bool IgnoresGuides() override { return true; }
  void Cancel() override;
  void UpdatePropBar() override;
  // Apply: 1 when applied, 0 (with a beep) for a first amount of 0.
  int Process(UINT flags) override;

  // The preview recomputed and the editor redrawn; weld asks the outline to
  // weld. Nothing before the tool started or while the first amount is 0.
  void DrawOutline(bool full, const char* trace, bool weld);
  // The working copy and the preview graphic made again from the current
  // object.
  void RebuildWorking();
  // A typed value of one of the amount boxes: the companion box follows.
  void SetValue(int id, float value);
  // A check box's new state.
  void SetOption(int id, bool on);
  // Whether a dragged amount is taken (a kind's limit of 20 % the wrong way).
  bool AcceptsDrag(float amount) const;
  // The bar's OAT value (180 - the round/pointy threshold).
  float GetAngleTolerance() const { return 180.0f - threshold; }
  void SetAngleTolerance(float oat);

  const CGraphic* GetPreview() const { return preview_.get(); }
  const std::vector<CBaseGraphic*>& GetSources() const { return sources_; }
  bool IsApplied() const { return applied_; }

  int kind = kOutlineKindOffset;
  float amount = 0, percent = 0, amount2 = 0, percent2 = 0;
  float referenceHeight = 0;
  float threshold = 110;
  int leaveOriginal = 1, outlineOnly = 0, groupWithOriginal = 0, combineGroup = 0,
      combineWithOriginal = 0, strokePreview = 0, fullPreview = 1, weldAdjust = 1, noCleanup = 0;
  CColor6 fillColor;
  CColor6 outlineColor;
  int updatingControls = 0;

 private:
  void LoadSettings();
  // The preview shown over the saved layout (ShowPreview), drawn into the
  // editor's device context (PaintPreview), and the device rectangle of
  // the working copy and the preview.
  void ShowPreview();
  void PaintPreview();
  RECT PreviewRect() const;
  // The new object moved, with undo, in front of the last of the source
  // members in the editor's list or behind the first of them.
  void PlaceBesideMembers(CGraphic* made, bool inFront);
  void DiscardUndoGroup();
  void SaveSettings();
  void ShowValue(int id, float value);
  void EnableDone();
  // The amount of the cursor point: its distance from the object's
  // outline, negative inside the object's fill.
  float DragAmount(const FPOINT& point) const;
  FPOINT CursorPoint(LPARAM lParam) const;
  // The outline flags of this run.
  std::uint64_t OutlineFlags() const;
  // One source object outlined in place by the amounts.
  void OutlineObject(CGraphic* object);
  // The source outlined by the amounts for the preview, welded when asked.
  VECLIST* OutlinePreviewSource(VECLIST* source, bool weld) const;

  CPartEditor* parts_ = nullptr;
  std::unique_ptr<CGraphic> copy_;
  std::unique_ptr<CGraphic> preview_;
  CToolPreviewBuffers buffers_;
  std::vector<CBaseGraphic*> sources_;
  CBaseGraphic* group_ = nullptr;
  bool dragging_ = false;
  bool started_ = false;
  bool applied_ = false;
  bool cancelled_ = false;
  bool undoOpen_ = false;
};

// The running outline tool, or null.
// Only the tests call it; defined in tests/support/probes.
COutlineTool* GetOutlineTool();
LRESULT OutlineToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                        LPARAM lParam);
