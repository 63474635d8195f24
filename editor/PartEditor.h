// The part editor's graphic and group lists: every part (and every member
// of every group) by value in the graphic list "CGraphic", in drawing
// order, and the groups by value in the group list "CGroup". A pointer to a
// graphic or group points into its list item and stays valid while the item
// exists; deleting only marks the item absent, so that undo puts the same
// item back. The editor constructs each record in its item and destroys it
// when the lists are emptied.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/BasePartEditor.h"
#include "editor/guides/Grid.h"
#include "editor/selection/LetterLabelClick.h"
#include "graphics/base/LINKID.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"
#include "platform/windows/WinTypes.h"
#include "platform/system/GlobalMemory.h"
#include "render/ViewFlags.h"

class CBaseGraphic;
class CEditTool;
class CColor6;
class VECLIST;
struct VEC;
class CEditTool;
class CGraphic;
class CGroup;
class CLayer;
class CLayerList;
class CPSOut;
class LIST;
struct Guideline;
struct FontEditState;
struct FontImportRequest;

// Layout flags of a part editor.
constexpr DWORD kLayoutCurrentGroupOnly = 0x1;
constexpr DWORD kLayoutSnapToGuides = 0x4;
constexpr DWORD kLayoutFixedPageSize = 0x8;
constexpr DWORD kLayoutColorManaged = 0x10;
constexpr DWORD kLayoutOverrideLineSpacing = 0x1000;

// The part editor is the editor window of CGraphicsEditor with the
// layout's lists; its page is the editor window's page.

class CPartEditor : public CGraphicsEditor, public CEditorLink {
 public:
  CPartEditor();
  // Empties and frees the lists when Close was not called.
  ~CPartEditor() override;
  CPartEditor(const CPartEditor&) = delete;
  CPartEditor& operator=(const CPartEditor&) = delete;

  // Makes the tool the editor's current tool.
  void SetEditTool(CEditTool* tool) { SetTool(tool); }
  // The vector edit tool while it lives (set and cleared by the tool).
  CEditTool* GetVecEditTool() const { return vecEditTool_; }
  void SetVecEditTool(CEditTool* tool) { vecEditTool_ = tool; }
  // The starter of the vector-edit tool family (PartEditor_tool.cpp):
  // 1 when the command is one of the family's.
  LRESULT StartVecEditTool(UINT command);
  // True when the current tool is of the tool type.
  bool IsCurrentTool(int type) const;
  // The type of the current edit tool; 0 without one.
  int GetCurrentToolId() const;
  // While the freehand LED tool (type 93) is the current tool: the warning
  // 16004 ("Please exit the RudevUved tool before using this command.")
  // and true; else false.
  bool WarnIfRudevUvedToolActive() const;
  // True when the shown part of the layout strictly encloses the graphic's
  // rotated bounds grown by percent per cent of their height on each side.
  bool ViewEnclosesGraphic(CBaseGraphic* graphic, float percent) const;
  // The info bar's line of the layout shown while nothing is selected: the
  // page size, the counts of graphics and groups and the bitmaps' size; the
  // second field (a selection's colours) is emptied.
  void ShowLayoutStatus();
  // The view grows to show the graphic (the current object when null): the
  // bounds, grown by a twentieth of their smaller side when the border is
  // 0, are included into the shown part, and each side that moved is pushed
  // out by the border times the new view's height or width. It never zooms
  // in.
  void ZoomToGraphic(CBaseGraphic* graphic, float border, bool redraw);
  // ---- Zoom, page fitting and hand pan (PartEditor_zoom.cpp).
  // A zoom click without a drag (also the middle button with
  // "Globals.MiddleButtonUsage" 0), by the key flags: Ctrl the whole layout
  // (history cleared), Shift the current object, Alt out by a twentieth,
  // else the previous view or, with an empty history, every graphic with
  // the configured gap.
  void ZoomClick(WPARAM keys);
  // Command 914: the current object's rotated bounds, grown by a twentieth
  // of their smaller side, become the zoom rectangle and the view; a view
  // the mapping cannot show (an object without width or height) is
  // refused as CheckZoomFits refuses it.
  void ZoomToCurrent();
  // The union of the graphics' effect rectangles grown by the margin
  // becomes the view (or, with fitPage, the page: FitPageToRect); true when
  // the page size changed.
  bool ZoomToGraphics(bool fitPage, float margin, bool outlineEach);
  // Command 214: ZoomToGraphics without page fit, margin 0.03, then a
  // relayout with redraw.
  void ZoomAllCmd();
  // The Zoom All command's steps with the margin.
  void ZoomAll(float margin);
  // Command 914: ZoomToCurrent.
  void ZoomToSelection() { ZoomToCurrent(); }
  // Reorder Loops (162) and Convert to Arcs (904), editor/commands/
  // PartEditor_loops.cpp: the current tool ends, then the loops of every
  // part of the selection go into nesting order (nothing without a
  // selection), or its parts' lines and Bezier curves are refitted as arcs
  // (without a selection every graphic, under the process window, which
  // can stop between graphics), as one undo step "Reorder Loops" or
  // "Convert To Arcs", with progress.
  void ReorderLoops();
  void ConvertToArcs();
  // ---- Repairs of the current part or of the whole layout (editor/
  // commands/PartEditor_repair.cpp). Each ends nothing but what it names
  // and does nothing without the part it needs.
  // Command 910: the current tool ends, and every loop of the current part
  // is reversed, as one undo step "Reverse All Loops".
  void ReverseAllLoops();
  // Command 1290 (level 1): the vectors of every graphic repaired
  // (CGraphic::RepairVectors), each repaired graphic's bounds and origin
  // recomputed, regenerated and recorded in one undo step "Fix" (none when
  // nothing was wrong); then the message "%d corrupt conditions fixed in
  // %d objects". Answers the corrections.
  int FixAllPartData(int level);
  // Command 293: the current part's vectors repaired, its bounds and
  // origin recomputed when anything was wrong, regenerated and updated, as
  // one undo step "Fix". Answers the corrections.
  int FixPartData();
  // Command 8292: the current part's loops put into nesting order (one
  // undo step "Reorder Loops"), then regenerated and updated.
  void SortPartData();
  // Command 296: the current part's bounds and origin recomputed, its place
  // kept, its selection marks following; without a current part every
  // graphic's, under the busy cursor, and the editor laid out and redrawn.
  void CalcBounds();
  // ---- The neon command (editor/commands/PartEditor_housings.cpp).
  // The neon handler of the command chain: 1 for "Connect Text" (22029),
  // which joins the open loops of the current part whose ends meet as one
  // undo step (reported handled also without a current part); 0 for any
  // other command.
  int OnNeonCommand(UINT command);
  // The housings library edited as graphics, which no menu, key or button
  // of the program starts: only the tests call these four; defined in
  // tests/support/probes.
  // Unless the user keeps the layout (the save question), the layout is
  // blanked and every housing of the library becomes a graphic, laid out
  // in a grid, for editing.
  void EditHousingsLibrary();
  // While the housings are edited, the library is rebuilt from the
  // graphics and saved; the housing combos are refilled in any case.
  void SaveHousingsLibrary();
  bool IsEditingHousings() const { return editingHousings_; }
  // The graphics in list order, in rows of floor(sqrt(count)) + 1 cells
  // as large as the largest graphic plus half its height; the page then
  // fits the graphics.
  void ArrangeGraphicsInGrid();
  // The largest width and the largest height among the graphics' rotated
  // bounds; zeros without graphics.
  FPOINT GetMaxGraphicSize() const;
  // The page fitted to the graphics grown by the margin: every object moved
  // so that the page starts at the origin (one "Zoom All" step with undo);
  // answers the new page size, also in pageSize when given.
  FPOINT CalcZoomAllRect(FPOINT* pageSize, float margin, bool useEffectRects, bool withUndo);
  // The page becomes the rectangle's size and everything moves by minus
  // its lower-left corner; the zoom history is cleared.
  void FitPageToRect(const FRECT& rect);
  // Whether the world rectangle can be shown: the device mapping must keep
  // every pixel of it in range. A refused zoom beeps and says so in the
  // info bar.
  bool CheckZoomFits(const FRECT& world);
  // The requested rectangle united with the rotated bounds of every
  // graphic whose mapped bounds meet it.
  FRECT GetObjectsDeviceRect(const FRECT& world);
  // The page size is fixed (layout flag 0x8).
  bool IsPageFixed() const { return (layoutFlags_ & kLayoutFixedPageSize) != 0; }
  // The effect rectangle of the graphic in layout units (full: with every
  // effect extent).
  FRECT GetGraphicDeviceRect(CBaseGraphic* graphic);
  FRECT GetGraphicDeviceRectFull(CBaseGraphic* graphic);
  // The hand pan's step: the view moved by the pixel delta from the last
  // position to the point, repainted off-screen and shown in one blit.
  void HandPanStep(const POINT& last, const POINT& now);
  // The whole client area painted off-screen and copied to the window at
  // once: here into a surface of the client's size; the layout editor
  // redraws through its display buffer.
  virtual void RepaintViewAtOnce();

  // The editor that new groups and the group code work in.
  static CPartEditor* GetCurrent();
  static void SetCurrent(CPartEditor* editor);

  // ---- The editor link's operations that the graphics editor's own
  // answer (asked by led, document, render, raster and exchange).
  void MakeCurrent(bool current) override { SetCurrent(current ? this : nullptr); }
  CRealWnd* GetRealWnd() override { return this; }
  float GetPageWidth() const override { return CGraphicsEditor::GetPageWidth(); }
  bool ToolNeedsDeviceNodes() const override;
  void PostEditorCommand(UINT id) override { PostCommand(id); }
  int ShowHint(int id) override { return CGraphicsEditor::ShowHint(id); }
  HWND BeginProgress(int flag, const char* text, int range) override {
    return CGraphicsEditor::BeginProgress(flag, text, range);
  }
  void SetProgressRange(int max) override { CGraphicsEditor::SetProgressRange(max); }
  void SetProgress(int pos) override { CGraphicsEditor::SetProgress(pos); }
  void EndProgress() override { CGraphicsEditor::EndProgress(); }
  // Asked by graphics, layers, effects, text and bitmaps.
  float GetPageHeight() const override { return CGraphicsEditor::GetPageHeight(); }
  // The graphic moved right after the item (to the front for none) in the
  // graphic list as one recorded move step of the name
  // (PartEditor_layout.cpp).
  void MoveGraphicAfterRecorded(CBaseGraphic* graphic, void* after, const char* name) override;

  // Creates the graphic, group and guide lists (once) and sets the grid,
  // view flags and layout flags from the settings.
  void CreateLists();
  // Empties the layout: the current tool ends, every graphic, group and
  // guide goes, the undo history is cleared and view flag 0x80 cleared.
  void DeleteAllData() override;
  // DeleteAllData, then frees the lists; a second call does nothing.
  void Close();

  LIST* GetGraphicList() const override { return graphics_; }
  LIST* GetGroupList() const override { return groups_; }
  LIST* GetGuideList() const { return guides_; }
  int GetGuideCount() const override;

  // The layers of the layout: the list the owner gave, else the program's.
  CLayerList* GetLayerList() const override;
  void SetLayerList(CLayerList* layers) { layers_ = layers; }
  // Layer buffering: a display that keeps each layer's picture apart, so a
  // move redraws only the layers it affects (the mover marks the others
  // through CLayer::MoveMarker). Off: the displays keep the layout whole.
  bool m_bLayerBuffering = false;

  WORD GetViewFlags() const override { return viewFlags_; }
  void SetViewFlags(WORD bits, bool on) {
    viewFlags_ = static_cast<WORD>(on ? viewFlags_ | bits : viewFlags_ & ~bits);
  }
  DWORD GetLayoutFlags() const { return layoutFlags_; }
  // The layout flags themselves, for colour management's switch.
  DWORD& LayoutFlagsRef() { return layoutFlags_; }
  void SetLayoutFlags(DWORD bits, bool on) {
    layoutFlags_ = on ? layoutFlags_ | bits : layoutFlags_ & ~bits;
  }
  CGrid& GetGrid() { return grid_; }
  // The paint rectangle of the paint under way (device pixels).
  const RECT& GetPaintRect() const { return paintRect_; }
  void SetPaintRect(const RECT& rect) override { paintRect_ = rect; }
  // The grid, while it is shown; the neon tube numbers on the device
  // context (the screen's labels).
  void DrawGridIfShown() override;
  void DrawTubeNumberLabels(HDC dc) override;

  // Paints the rectangle's background into the current device context
  // (nothing without useCurrentDC): the layout's background colour when
  // colours are shown and one is given, else white; for a fixed page the
  // page outline (dotted) and, outside the page, the default white. The
  // device context's state is kept (PartEditor_paint.cpp).
  void PaintBackground(const RECT& rect, bool useCurrentDC, const CColor6* background = nullptr);

  // The part editor's window procedure (PartEditor_winproc.cpp): each
  // message goes to the current mode, then the current tool, then the
  // guides, then the editor itself; 1117 ends the tool, 2067 empties the
  // layout and 2068 closes it (both ending a direct edit), 2084
  // regenerates every graphic; what is left goes to the graphics editor's
  // default procedure.
  static LRESULT WindowProc(CGraphicsEditor* editor, HWND window, UINT message, WPARAM wParam,
                            LPARAM lParam);
  // WM_DESTROY of the host window: the global settings are saved.
  void OnWindowDestroy();
  // Ends the current tool (unless it is the layout tool) and makes the
  // layout tool current when its factory is registered.
  void EndCurrentTool();

  // ---- Commands (PartEditor_commands.cpp).
  // 1 when handled, 0 when the tool consumed the command, -1 when nobody
  // handled it. Commands outside the editor's table go to OnExtraCommand,
  // then to the tool (unless the caller offered it already).
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
  // 1 when the id (as 16 bits) is one of the extra commands.
  int OnExtraCommand(WPARAM wParam);
  // The tool first (0 when it consumed the command); then the selection
  // to the clipboard, and for Cut (175) the selection deleted (command
  // 11109) once the copy succeeded. 1 otherwise.
  LRESULT CopyOrCut(UINT id);
  // Puts the current object on the clipboard (PartEditor_clipboard.cpp): a
  // "Kestrova 7 Object" block of the part or of the group with its members
  // and, for a part, CF_DIB and CF_ENHMETAFILE for delayed rendering from
  // the part in the layout; for a group, CF_ENHMETAFILE of its members
  // drawn at once (ClipboardMetafileBlock). False, after a message for a graphic the block
  // cannot carry, when nothing was put.
  virtual bool CopySelectionToClipboard();
  // The part last copied while it is still in the layout, else null.
  CGraphic* GetClipboardPart() const;
  // WM_RENDERFORMAT: renders CF_DIB (CopyCurrentAsBitmap of the copy) or
  // CF_ENHMETAFILE (RenderGraphicsToEMF at 100 pixels per inch) onto the
  // clipboard; 0 when it rendered, else 1. WM_DESTROYCLIPBOARD lets the
  // copy go.
  virtual LRESULT RenderClipboardFormat(UINT format);
  virtual void ReleaseClipboardData();
  // The graphic (null: the current object when it is a part) rendered as a
  // packed DIB at 100 pixels per inch, white behind it (a placed bitmap:
  // its own pixels); null when it cannot be rendered. The caller owns the
  // block.
  HGLOBAL CopyCurrentAsBitmap(CGraphic* graphic = nullptr);
  // Set by a caller that offered the command to the tool already.
  void SetToolHadCommand(bool on) { toolHadCommand_ = on; }
  bool IsScaledCopy() const { return scaledCopy_; }
  void ToggleLoopDirection();
  void ToggleAutoSquare();
  void ToggleShowGuides();
  // Asks for the tangency of the curve-to-arc conversion ("BezToArcTan",
  // degrees) in the one-value prompt and stores it, unchanged on Cancel.
  void EditBezierToArcTangency();
  // Tab (command 23028): the keyboard focus goes to the first field of the
  // default property bar or, without one shown, of the bar of the current
  // tool (the text edit tool takes the command itself, for its text bar).
  void OnTabKey();
  // Nothing is selected and the undo history (with its list) is emptied.
  void PurgeHistory();
  // The current object when it is a part; null otherwise.
  CGraphic* GetCurPart() const;
  // The current object when it is a group; null otherwise.
  CBaseGraphic* GetCurGroup() const;
  // The union of every graphic's true bounds, with the page when
  // includePage, grown on each side by its width x margin; without
  // graphics the page grown by the page width x margin.
  FRECT GetGraphicsExtent(bool includePage, float margin) override;
  // Calls fn for the graphic when it is a part, else for every part of
  // the group and its groups.
  template <class Fn>
  static void ForEachPartOf(CBaseGraphic* graphic, Fn fn);

  // ---- Guides under the pointer (PartEditor_winproc.cpp).
  // The guide within the snap distance of the window point of lParam.
  Guideline* GuideAtPoint(LPARAM lParam) const;
  // The pointer over a guide: true when that was handled.
  bool TrackGuideHover(WPARAM keys, LPARAM lParam);
  // Selects the guide at the point (and deselects the others); false when
  // there is none.
  bool SelectGuideAt(LPARAM lParam);
  // A press on a ruler: a new guide (horizontal from the top ruler,
  // vertical from the left one) at the pointer, added with undo and
  // dragged; false when no drag starts.
  bool StartRulerGuideDrag(bool horizontal);
  // Starts dragging the selected guide; false when it is not dragged.
  bool StartGuideDrag(WPARAM keys, LPARAM lParam);

  // ---- Painting (PartEditor_paint.cpp).
  // The paint of the work window: the tool's pre-paint (1032; an answer of
  // 0 means it painted), the view prepared and PaintLayout3 on the
  // rectangle (the paint structure's without one), and the tool's
  // WM_PAINT afterwards in every case.
  void PaintWorkWnd(HWND window, const RECT* rect);
  // Guides, graphics layer by layer through the drawing engine, number
  // labels and grid into the current device context; answers 1.
  int PaintLayout3(const RECT& rect, bool force, DWORD drawFlags);
  // Every graphic carrying a text note prepares the note for drawing.
  void PrepareTextNotes();
  // The nine wide highlight pens of the width (0: deleted).
  void CreateWidePens(int width);
  bool IsPaintSuspended() const { return paintSuspended_; }
  void SetPaintSuspended(bool on) { paintSuspended_ = on; }
  bool DrawsHidden() const { return drawHidden_; }
  // While set, PaintLayout3 draws only the current selection (its graphic,
  // or the members of its group) and their dependants.
  bool PaintsSelectedOnly() const { return paintSelectedOnly_; }
  void SetPaintSelectedOnly(bool on) { paintSelectedOnly_ = on; }
  void SetDrawHidden(bool on) { drawHidden_ = on; }
  // How many graphics the last PaintLayout3 drew.
  int GetDrawnObjectCount() const { return drawnObjects_; }

  // ---- Guides and snapping (PartEditor_guides.cpp).
  // Walks over the present guides; a null cursor starts, null ends.
  Guideline* GetNextGuide(void*& position) const;
  // Appends a copy of the guide; with undo the addition is recorded (an
  // "Add Guideline" step); then a full redraw. Null without a guide list.
  Guideline* AddGuide(const Guideline& guide, bool withUndo);
  // A guide at (0, y) with flags | 0x1, or at (x, 0) with flags | 0x2,
  // added with undo.
  Guideline* AddHorizontalGuide(float y, WORD flags);
  Guideline* AddHorizontalGuideEx(float y, DWORD flags);
  Guideline* AddVerticalGuide(float x, WORD flags);
  // Every guide in R2_NOTXORPEN, without anchor marks.
  void DrawGuides() override;
  // Removes every guide whose flags hold the kind's bits (the vector edit
  // tool's mirror guides); a redraw when any went. Answers how many.
  int DeleteGuidesOfKind(DWORD kind);
  // The next guide after the given one (from the first with null) whose
  // flags hold all the bits.
  Guideline* FindGuideWithFlags(const Guideline* after, DWORD bits) const;
  // The companion guide nearest in y (the guides with all bits 0x29, or
  // 0x808 for a guide with 0x400 and 0x800; only every second one for a
  // guide with 0x1000 or with 0x800 and 0x8), and the guide placed at the
  // distance from it on the side where it lies; false without companion.
  Guideline* FindNearestParallelGuide(const Guideline& guide) const;
  bool OffsetGuideFromNearest(Guideline& guide, float distance) const;
  // The layout length between the window points (0, 0) and (n, n), n =
  // "Globals.VecProx" pixels.
  float GetSnapDistance() const;
  // Pulls point + offset onto the guides within the capture distance (the
  // snap distance when 0); two caught guides give their crossing, or for
  // parallel ones the nearer foot. The first two guides caught are copied
  // into hitGuides when given. Answers the or-ed flags of the guides
  // caught (0: none) and the point in out.
  DWORD SnapToGuides(const FPOINT& point, const FPOINT& offset, float captureDistance,
                     Guideline* hitGuides, FPOINT& out) const;
  // A dragged point P (its original coordinates given) moved by (dx, dy)
  // and pulled onto the guides (layout flag 0x4), else onto the grid
  // (grid snapping on); the companion point follows P's move. Answers 0
  // when nothing snaps, 1 when P lands on its original place, else the
  // guides' flags or 3 for the grid.
  int SnapPoint(FPOINT& companion, FPOINT& point, float originalX, float originalY, float dx,
                float dy, Guideline* hitGuides) const;
  int SnapPointByOffset(FPOINT& point, float originalX, float originalY, float dx, float dy,
                        Guideline* hitGuides) const;

  // Posts the message to the command window.
  BOOL PostMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // Appends a deep copy of the template without undo; null on failure.
  CGraphic* AppendGraphic(const CGraphic& graphic) override;
  // The same by move: the graphic's records are taken over into the item.
  CGraphic* AppendMovedGraphic(CGraphic&& graphic) override;
  // A graphic made in a new item for a reader to fill in place, finished
  // or taken out again (see the editor link).
  CGraphic* PlaceNewGraphic(CGraphicHost* host) override;
  CGraphic* FinishPlacedPart(CGraphic* part, int changeFlags) override;
  void DiscardPlacedPart(CGraphic* part) override;
  // Appends a copy of the group (sharing no lists with it: the new item
  // gets lists of its own, emptied) to the group list.
  CGroup* AppendGroup(const CGroup& group) override;
  // Appends a new group made from the template and sets or clears its
  // temporary-selection bit.
  CGroup* AddNewGroup(bool selected) override;
  // Constructs a graphic of a class derived from CGraphic that adds no
  // fields (so it fits the item) in a new item of the graphic list.
  template <class T>
  T* EmplaceGraphic();

  // Walks over the present items; a null cursor starts, null ends.
  CGraphic* GetNextGraphic(void*& position) const override;
  // The graphic before (after) the graphic in the drawing order; null at
  // the list's end or for a graphic not in the list. The list's walk
  // cursor stays (LayoutEditor_zorder.cpp).
  CGraphic* GetPrevGraphic(const CBaseGraphic* graphic) const;
  CGraphic* GetNextGraphic(const CBaseGraphic* graphic) const;
  CGroup* GetNextGroup(void*& position) const override;
  int GetGraphicCount() const override;
  // Whether the graphic list has entries.
  bool HasGraphics() const { return GetGraphicCount() > 0; }
  int GetGroupCount() const override;

  // Null for id 0; else the first present group with that id.
  CGroup* FindGroupByID(DWORD id) const override;
  // One more than the highest id of the groups (present or not).
  DWORD GetNextGroupID() const override;
  // Rebuilds every group; true when one has an id above 0xFFFF.
  bool HasLargeGroupIDs() override;

  // Marks the group's item absent, or present again; false when the group
  // is not an item of this editor's group list.
  bool MarkGroupDeleted(CGroup* group) override;
  bool UndeleteGroup(CGroup* group) override;

  // The current selection.
  CBaseGraphic* GetCurrentObject() const override { return current_; }
  // Whether the current object is a part that is a text line, and that part
  // (null otherwise).
  bool IsCurTextLine() const;
  CGraphic* GetCurTextLine() const;
  // Whether the current object is a part whose blend holds an image, and
  // that part (null for a group, a part without one, or no current object).
  bool IsCurImagePart() const;
  CGraphic* GetCurImagePart() const;
  // Sets the current object with none of the selection's side effects (a
  // rendering draws that graphic) and answers the previous one.
  CBaseGraphic* SwapCurrentObject(CBaseGraphic* graphic) {
    CBaseGraphic* previous = current_;
    current_ = graphic;
    return previous;
  }
  // Makes the graphic (or nothing) the current object: the one place the
  // current object changes (PartEditor_select.cpp). A graphic that is no
  // longer in the editor's lists is replaced by nothing. With recordUndo a
  // selection undo step is recorded; erase and draw take the old marks off
  // and put the new ones on; the bar flag goes to the property bars'
  // notification; keepBar leaves the property bar as it is. Without a
  // current tool only the current object (and the undo step) change.
  void SelectGraphic(CBaseGraphic* graphic, bool erase, bool recordUndo, int ignored1, int ignored2,
                     int barFlag, bool keepBar, bool draw) override;
  // The full selection with erase, no undo step, bar flag 0 and draw.
  void SelectGraphic(CBaseGraphic* graphic) {
    SelectGraphic(graphic, true, false, 0, 0, 0, false, true);
  }
  // Nothing is current any more: the property bars hear it, the tool
  // forgets its graphic and the info bar describes the layout. The marks
  // are left to the caller's redraw.
  void NoSelection() override;
  // Clears the selection of the tool (the current one when null) and the
  // current object; a temporary selection group is dissolved when asked
  // (its members stay); the property bars hear that nothing is selected.
  void DeselectObj(CEditTool* tool, bool dissolveSelection) override;
  void DeselectObj(bool dissolveSelection) { DeselectObj(nullptr, dissolveSelection); }

  // Groups every top-level object of the layout ("Group All"), or makes
  // them a temporary selection group ("Select All"), as one undo step.
  // Answers the new group, the one object when only one qualifies (and no
  // force), or null.
  CBaseGraphic* GroupAll(bool group, bool select, bool force);
  // With through-delete the group goes with its members (DeleteGraphic);
  // otherwise it is dissolved and its members stay.
  void DeleteGroup(CGroup* group, bool throughDelete, bool undo) override;

  // ---- Text lines from text (PartEditor_text.cpp).
  // Each line of the file becomes a text line, stacked one under the other
  // in one new group, hidden, which the text placer then puts where the
  // user clicks; one undo group "Import Text". The file is read as UTF-8
  // when it is valid UTF-8, else as Windows-1252; a line longer than a text
  // holds is cut and the user told once. 0 when the file cannot be read.
  int ImportTextFile(const char* path);

  // ---- Importing through the filter table (PartEditor_import.cpp).
  // Import: ImportWithFilter with the same arguments.
  CBaseGraphic* Import(const char* path, int index = 0, DWORD mode = 0,
                       std::uint64_t extraFlags = 0);
  // Reads the file through the row (0: by extension; a mode other than 0
  // becomes the front end's mode word) into a new graphic of this editor:
  // answers the graphic when it has vectors, the group read with
  // FLT_NOPLACE in extraFlags, else null (a group without it has gone to
  // the placement). The members of a group are named after the file unless
  // the row keeps their names, and remember the file as their source.
  CBaseGraphic* ImportWithFilter(const char* path, int index, DWORD mode, std::uint64_t extraFlags);
  // The group of the last group import into this editor (null at the start
  // of each import); the editor owns it.
  CBaseGraphic* ImportedGroup = nullptr;
  // The file of the last export through the export front end.
  std::string LastExportPath;
  // The export front end for this editor's current object, after the
  // layers are checked (CFileFilter::Export); answers the exporter's name
  // id.
  DWORD Export(DWORD nameId, bool remember, bool fixedFilter, std::string* path,
               bool askForFile = true);
  // Adds a copy of the template as an imported object: on the current layer
  // with undo, linked with the paragraph-text frame when one is given, its
  // loops in nesting order and, unless the list place is kept, first in the
  // graphic list (drawn first); its effects updated and the view grown to
  // show it where the layout has a free size. With notify the work window
  // hears message 2083; with centre command 249 is posted. Answers the new
  // part, or null when nothing could be added.
  CGraphic* AddImportedObject(CGraphic& graphic, bool keepListPlace, bool centre, bool notify,
                              CGraphic* paraTextFrame);
  // The Import dialog of the front end (CFileFilter::ImportInteractive)
  // with this editor as the target.
  CBaseGraphic* ImportDialog(int* placement, DWORD mode, std::string* pathOut, bool toClipart,
                             std::uint64_t extraFlags, bool reimportLast);
  // A copy of the graphic made with the copy flags, moved by (dx, dy),
  // inserted after it (or added at the end) with undo, together with a copy
  // of its paragraph-text frame linked to the new part; with regenText the
  // paragraph text is laid out again. Null for a null graphic or one whose
  // copy is no valid graphic.
  CGraphic* DuplicateGraphic(CGraphic* graphic, float dx, float dy, DWORD copyFlags,
                             bool insertAfter, bool regenText);
  // After an object was added to a layout of free size: when the graphics
  // reach outside the shown part of the page, the view grows by 3 % to
  // show them all.
  void SelectAndZoomIfOutside(CBaseGraphic* graphic);
  // The text line builder: a text line of the text at (x, y) in the
  // current font and the last text height, added with the placement flag
  // (null when the text has no character to draw); answers the position of
  // the next line, the height plus the line spacing lower.
  FPOINT BuildTextLine(float x, float y, const char* text, int placement, CGraphic** made);

  // ---- Adding, deleting and selecting graphics.
  // Appends a copy of the template; with undo the insertion is recorded.
  // Null when the list gives no item.
  CGraphic* AddPart(const CGraphic& graphic, bool withUndo, bool refreshPalette,
                    int changeFlags) override;
  CGraphic* AddMovedPart(CGraphic&& graphic, bool withUndo, bool refreshPalette,
                         int changeFlags) override;
  // A copy of the source as a new part with an identity of its own (the
  // source stays as it is); with undo the insertion is recorded.
  void RecordInsertion(CGraphic* graphic) override;
  CGraphic* AddPartCopy(const CGraphic& source, bool withUndo, bool refreshPalette) override;
  // A new empty part of the editor (a copy of the creation record when one
  // is given), its insertion recorded with undo when asked.
  CGraphic* CreateNewPart(bool withUndo, const CGraphic* creation) override;
  // AddPart with the template put on the current layer first.
  CGraphic* AddPartOnLayer(CGraphic& graphic, bool withUndo, bool refreshPalette,
                           int changeFlags) override;
  // The current tool takes the graphic (PartEditor_import.cpp).
  void GiveToolGraphic(CBaseGraphic* graphic) override;
  // Puts the graphic on the current layer when that is shown, editable and
  // holds no neon data; else on the first editable layer without neon
  // data; else the graphic keeps its layer.
  void AssignCurrentLayer(CBaseGraphic* graphic);
  // AddPart, the undo step recorded (under that name) only when a name is
  // given.
  CGraphic* InsertPart(const CGraphic& graphic, const char* actionName, bool refreshPalette,
                       int changeFlags);
  CGraphic* InsertPartOnLayer(CGraphic& graphic, const char* actionName, bool refreshPalette,
                              int changeFlags);
  // A copy of the template right after or before the anchor (at the end
  // without an anchor in the list). Before always refreshes the palette.
  CGraphic* InsertPartAfter(CGraphic* anchor, const CGraphic& graphic, bool withUndo,
                            int changeFlags, bool refreshPalette);
  CGraphic* InsertPartBefore(CGraphic* anchor, const CGraphic& graphic, bool withUndo) override;
  // A clone of the source made with the copy flags, inserted with undo.
  CGraphic* InsertPartCopyAfter(CGraphic* anchor, const CGraphic& source, DWORD copyFlags);
  CGraphic* InsertPartCopyBefore(CGraphic* anchor, const CGraphic& source, DWORD copyFlags);
  // A normalised copy of the part (Beziers as tangent arcs unless the
  // options keep them, the vectors cleaned up, its loops in nesting order)
  // inserted right after the part in the stacking order, its insertion
  // recorded as an undo step; the part itself stays. Null when nothing
  // could be made (PartEditor_partcopy.cpp).
  CGraphic* NormalizePartInPlace(CGraphic* part, DWORD options);
  // A copy inserted before the index-th graphic (from 0, in list order) of
  // the template's layer and put on the layer; appended with AddPart when
  // the layer has no such graphic.
  CGraphic* InsertPartAtZOrder(const CGraphic& graphic, int index, CLayer* layer, bool withUndo,
                               bool refreshPalette);
  // The graphic's 1-based place in drawing order: across layers the layers
  // from the last in the list to the first, each in list order; else only
  // among the graphics of its own layer. 0 when it is not counted.
  int GetZOrderIndex(const CGraphic* graphic, bool acrossLayers) const;
  // Reorders the graphic list.
  void MoveGraphicBefore(CGraphic* graphic, CGraphic* other) override;
  void MoveGraphicAfter(CGraphic* graphic, CGraphic* other) override;
  // Marks the part's item absent (kept for undo), or present again; false
  // when the part is not an item of this editor's graphic list.
  bool UnlinkPart(CGraphic* part) override;
  bool RelinkPart(CGraphic* part) override;
  // ---- Dependants of a graphic (PartEditor_dependants.cpp): the graphics
  // whose owner group is the graphic or whose source id names it or one of
  // its parts.
  // Takes the dependants of the graphic that carry any of the filters' bits
  // (every one for a filter of 0) out of the layout, each with an undo step
  // when asked, into the out list; a text mapped onto the graphic is taken
  // off it, and without filters a dimension measuring it drops that link
  // (its handles stay). Answers how many were handled.
  int DeleteDependants(CGraphic* graphic, bool withUndo, DWORD pf5Filter, DWORD pf6Filter,
                       CGraphics* out = nullptr);
  // Every graphic hears that the graphic goes away: the LED runs drop their
  // power-supply links to it, with an undo step when asked.
  void NotifyDependantsDeleted(CGraphic* graphic, bool withUndo);
  // Takes the part out of the layout, with an undo step "Delete '<name>'".
  void DeletePart(CGraphic* part, bool withUndo, bool withDependants, bool refreshPalette,
                  bool selectOnUndo) override;
  // Deletes a part, or a group with every part and group below it, as one
  // undo step "Delete '<name>'" when undoable; with erase the graphic's
  // area is repainted and the selection dropped; with notify the editor
  // hears that graphics changed (the change flags).
  void DeleteGraphic(CBaseGraphic* graphic, bool erase, bool undoable, int changeFlags = 0,
                     bool ask = false, bool notify = true) override;
  // The light selection: with a current tool, the current object and the
  // tool's graphic, then the select request 2083 to the work window (whose
  // tool runs the full selection). Without a tool, the current object only.
  void SimpleSelectGraphic(CBaseGraphic* graphic) override;
  // After graphics were added or removed: flag 4 does nothing; otherwise
  // the layout is stored to the active store, unless flag 2 the layers
  // pane refreshes, unless flag 1 a list refresh is requested.
  void OnGraphicsChanged(int flags) override;
  void RedrawLayout(UINT flags) override { DBUpdate(flags, nullptr); }
  bool StartGroupPlacement(CGroup* group) override;
  // ---- Selection upkeep (PartEditor_select.cpp).
  // Posts (or with send sends) editor message 2106 (wParam, bar id) to the
  // work window when the frame has the bar; answers the bar's window, null
  // when the frame has none.
  HWND ActivatePropBar(int barId, WPARAM wParam, bool send);
  // Posts command 780 once per pending request; nothing while updates are
  // suspended.
  void RequestListRefresh();
  // With request, RequestListRefresh; without, the answer of the view's
  // command 780: the request is done.
  void OnListRefresh(bool request) override;
  bool IsListRefreshPending() const { return listRefreshPending_; }
  // Moves every graphic and group of the layout, and every guide, by the
  // offset (PartEditor_layout.cpp).
  void MoveAllBy(float dx, float dy);
  // While set (batch operations), a selection switches no property bar.
  static void SetPropBarSwitchLock(bool on);
  // The editor in which a font is being edited, null otherwise.
  static void SetFontEditingEditor(CPartEditor* editor);
  static CPartEditor* GetFontEditingEditor();
  // The window (the keyboard focus) or its parent answers
  // "KV7_WM_IS_EDIT_BOX": one of the program's edit boxes, which takes the
  // text copies and pastes itself.
  static bool IsInEditBox(HWND focus);
  // The tick count of the last selection.
  static DWORD GetSelectionTime();
  // The bar last activated for a selection (null after a selection that
  // activated none).
  static HWND GetDefaultPropBar();
  // Stores the layout to the active store (without force, not while batch
  // updates are open).
  void RefreshActiveStore(bool force) override;
  // The clip-group flag: some graphic clips within its group.
  void UpdateClipGroupFlag() override;
  bool HasClipGroups() const override { return hasClipGroups_; }
  void SetHasClipGroups(bool on) override { hasClipGroups_ = on; }
  // Set by drawing when it meets a graphic with a source link.
  bool LinkedGraphicsDrawn() const override { return linkedGraphicsDrawn_; }
  void SetLinkedGraphicsDrawn(bool on) override { linkedGraphicsDrawn_ = on; }
  // The layout writer and the part edit tool ask; groups have no errors.
  bool HasGroupErrors() const { return false; }
  // ---- Group commands (PartEditor_groups.cpp).
  // Groups every graphic whose fill colour equals the colour; bit 1 of the
  // options selects the new group. Null when no graphic has that colour.
  CGroup* GroupByColor(const CColor6& color, DWORD options);
  // One group per fill colour of the layout, packed side by side into
  // columns of the page's height, as one undo step; the page grows when
  // the groups need more room.
  void GroupAllColors();
  // Replaces a text graphic by one part per letter, appended to the list;
  // answers how many were made.
  int BreakTextIntoLetters(CGraphic* text, bool undo, bool asChars, CGraphics& letters);
  // Combines the graphic's parts (a group's members) into one part as one
  // undo step "Combine" (PartEditor_combine.cpp): flags are the normalised
  // copy's (NZ_DELETESOURCE takes the graphic away with undo; 0x200 leaves
  // the result out of the layout, the caller owning it); with redraw the
  // window follows at once; with reorder the loops are put in nesting
  // order. The result keeps the graphic's text alignment and effects. Null
  // for a locked graphic or when the user declines combining LED
  // centreline objects.
  CGraphic* CombineObjects(CBaseGraphic* graphic, DWORD flags, bool redraw, bool reorder);
  // A new part of the editor holding the vectors of every member of the
  // group (or of the graphic), merged without a weld, Beziers turned into
  // tangent arcs, the group's effective fill colour applied and, unless
  // flag 0x400000, the vectors cleaned up. NZ_UNDO (0x400) records the
  // insertion, NZ_DELETESOURCE (0x1) takes the graphic away with undo; the
  // weld passes 0x400441. Null for a locked graphic or one without vectors.
  CGraphic* CombineToGraphic(CBaseGraphic* graphic, DWORD flags);
  // Paste Style (23734): a design style on the clipboard applied to the
  // current object ("Apply Style"), its effects rebuilt. False when there is
  // no current object, the clipboard does not open or holds no style.
  bool PasteStyle();
  // Copy Style (23733): the current object's style put on the clipboard in
  // the design-style format. False without a current object or clipboard.
  bool CopyStyle();
  // Edit Style (23738): the design-style dialog with the current object's
  // style (a default style without one); on OK the bars are refreshed and,
  // with the dialog's apply option on, the style goes onto the current
  // object ("Apply Style"). False when the user cancelled.
  bool EditStyle();
  // Create New Style (23746): the dialog with a style named "New Style";
  // on OK the bars are refreshed. False when the user cancelled.
  bool CreateNewStyle();

  // ---- Click selection (PartEditor_pick.cpp).
  // Picks at the window point of lParam: a click (hover false) selects the
  // winner with an undo step (Shift extends the selection, Alt deselects);
  // a hover only stores the first unlocked graphic whose grown rectangle
  // holds the point in out. True when something was found or handled.
  bool SelectAtPoint(WPARAM flags, LPARAM lParam, CBaseGraphic* previous, bool hover,
                     CBaseGraphic** out);
  // The winner among the candidates (in drawing order), promoted to its
  // top group; unless testOnly it is selected (or extends the selection).
  CBaseGraphic* LayerSelect(CEditTool* tool, const FPOINT& point,
                            const std::vector<CBaseGraphic*>& candidates, bool extend,
                            CBaseGraphic* previous, bool testOnly);
  // The graphic a click at the window point would select (promoted to its
  // top group), without selecting it; null over no graphic.
  CBaseGraphic* PickAtPoint(const POINT& point);
  // A click on the name label of an LED letter (kept from the press to the
  // release).
  CLetterLabelClick& GetLetterLabelClick() { return letterLabel_; }
  // The graphics a click at the window point hits (fill, edge or, with
  // box, the grown rectangle; alt leaves the fill out), in drawing order.
  std::vector<CBaseGraphic*> ClickCandidates(const POINT& point, bool box, bool alt);
  // Puts the winner and the previous object into one selection group (or
  // extends the previous group) with an undo step; null when no extension
  // applies.
  CBaseGraphic* ExtendSelection(CBaseGraphic* winner, CBaseGraphic* previous);
  // The graphic really under the pointer in the last pick (before its
  // promotion to the top group).
  CBaseGraphic* GetHitGraphic() const { return hitGraphic_; }
  // The pick tolerance in window pixels (shared with the vector tools).
  static int GetPickTolerance();

  // ---- Picking graphics and vector elements (PartEditor_pick.cpp).
  // Flags of HitTestGraphics.
  static constexpr DWORD kHitNoGroups = 0x1;       // members compete, groups are not offered
  static constexpr DWORD kHitVectorsAtOnce = 0x2;  // the first vector hit wins at once
  static constexpr DWORD kHitParaTextInGroups = 0x4;
  // Flags of GetSelectedVector.
  static constexpr DWORD kVecWideTolerance = 0x20;
  static constexpr DWORD kVecLeaveSlot = 0x10;
  static constexpr DWORD kVecSlotOnly = 0x200;
  // At most this many candidates take part in one hit test.
  static constexpr int kMaxHitCandidates = 30;
  // The graphic under the window point, or null: groups whose area holds
  // the point and (among the graphics whose EO flags share a bit with the
  // mask) the parts whose area holds it are candidates, up to
  // kMaxHitCandidates; PickNearestGraphic decides among them.
  CBaseGraphic* HitTestGraphics(int x, int y, DWORD flags, DWORD eoMask);
  // A single candidate wins; of several, the first part with a vector
  // within the snap distance of the point, or the first group with such a
  // member. Null when none qualifies.
  CBaseGraphic* PickNearestGraphic(const FPOINT& point, CBaseGraphic* const* candidates, int count);
  // The vector element nearest to the layout point among the graphics
  // whose grown device bounds hold it (with kVecSlotOnly only the graphic
  // in the slot), within each graphic's hit distance; its index goes to
  // index. Unless kVecLeaveSlot, the slot takes the graphic hit (its node
  // markers moved on the device context with view flag 0x40). Null when
  // nothing is within reach.
  // The pick type of the hit (VEC::HitTest's SEL_ value) goes to pickType
  // when given.
  VEC* GetSelectedVector(CGraphic** slot, const FPOINT& point, int* index, HDC dc, DWORD flags,
                         int* pickType = nullptr);
  // The hit distance of a part in its own units: the pick tolerance in
  // pixels, or with wide the snap distance ("Globals.VecProx" pixels).
  double GetHitDistance(const CGraphic* part, bool wide) const;
  // Bit 0x200 of the vector filter admits only graphics that carry vector
  // data of their own, and neon graphics; 0 admits every graphic.
  void SetVectorFilter(DWORD filter) { vectorFilter_ = filter; }
  DWORD GetVectorFilter() const { return vectorFilter_; }

  // ---- Graphics generated from a graphic (PartEditor_blank.cpp).
  // The sign blank of the graphic: its outline pushed out by the blank
  // widths of its sign-blank settings. A blank that exists and whose
  // settings did not change is only recentred when onlyWhenNeeded.
  CGraphic* BuildSignBlank(CGraphic* graphic, bool onlyWhenNeeded) override;
  // The blank widths of a graphic, each a factor of its height: the first
  // blank width with its extra offset, and the second. The change key
  // tells whether a blank built before is still current.
  struct SignBlankSettings {
    float width[2] = {0, 0};
    float extra[2] = {0, 0};
    DWORD ChangeKey() const;
  };
  // The settings the blank of the graphic is built from (none: all 0).
  // Only the tests call it; defined in tests/support/probes.
  void SetSignBlankSettings(const CGraphic* graphic, const SignBlankSettings& settings);
  SignBlankSettings GetSignBlankSettings(const CGraphic* graphic) const;
  // The sign blank built from the graphic (its PF3_SIGNBLANK graphic whose
  // source id is the graphic's link id); null when there is none.
  CGraphic* FindSignBlank(const CGraphic* graphic) const;
  // The extruded block shadow of the graphic, inserted behind it as one
  // undo step (see PartEditor_blank.cpp); null when none can be made.
  struct BlockShadowRequest {
    float depthX = 0;
    float depthY = 0;   // the height change in angled mode
    float outline = 0;  // 0 means 0.005
    bool keepLoopDirection = false;
    bool angled = false;
    bool toBack = false;
    VECLIST* customVectors = nullptr;  // not owned
    const CColor6* fillColor = nullptr;
  };
  CGraphic* CreateBlockShadow(CGraphic* graphic, const BlockShadowRequest& request);

  // ---- The layout tool's keys and clicks (PartEditor_tool.cpp).
  // Moves the current object by the nudge step for the arrow key (37 to
  // 40); Shift five times, Control a fifth.
  void Nudge(UINT key);
  // A click of the layout tool: handles of the current object, else a
  // pick. 0 when handled.
  int LeftButtonDown(CEditTool* tool, WPARAM flags, LPARAM lParam);
  // The handle tests of the current object: the handle operators are not
  // built yet, so both answer that no handle is there.
  bool TransformHandleHitTest(int x, int y, WPARAM flags, bool act);
  bool TextHandleHitTest(int x, int y, WPARAM flags, bool act);

  // ---- Links between graphics (see PartEditor_links.cpp).
  // The first present graphic whose `LinkID` is the id, leaving out the
  // excluded graphic and, with a top group, graphics outside it; null for
  // an id that is not set.
  CGraphic* FindByLinkId(const LINKID& id, const CGraphic* excluded = nullptr,
                         const CBaseGraphic* topGroup = nullptr) const override;
  // The effect graphic of a source: the first graphic in list order (the
  // excluded one left out) whose `SourceID` is the key and whose name is
  // the name, or else the second name when one is given. Without
  // keepScanning it is answered at once; with it the walk goes on to the
  // end and every later match, a duplicate, is unlinked from the editor.
  // Null when none matches.
  CGraphic* FindDependant(const LINKID& key, const char* name, const char* secondName,
                          bool keepScanning, const CGraphic* excluded) override;
  // The graphics that depend on the graphic's `LinkID` (and, with clipped,
  // the graphics of its group when it clips within the group), added to
  // the given list or to a new one; null, with a list made here freed,
  // when there is none.
  CGraphics* CollectLinked(const CGraphic* graphic, CGraphics* list, bool clipped) const override;
  // A deep copy of the graphic (its `LinkID` kept) inserted right after the
  // existing graphic (at the end when that is not in the list), with an
  // insert undo action when asked; null when the list gives no item.
  CGraphic* InsertGraphicAfter(CGraphic* existing, const CGraphic& graphic, bool withUndo) override;

  // ---- Export through an output driver (PartEditor_export.cpp).
  // Writes the layout, or the selected part of it, into the file through
  // the driver (a new EPS driver when none is given; the export owns and
  // destroys it): the driver's capability asked, the layout mapped onto
  // the driver's device space (fitted onto a page of pageSize inches when
  // one is given; keepBounds keeps the bounds then), the file written
  // through a temporary file beside it and renamed over it once complete.
  // The view, the colours and every driver link are as before on every
  // way out. 1 when the file was written; 0 when the user declined or
  // cancelled, or the file could not be written (the user is told why,
  // unless he cancelled; the file at the path is then as it was).
  struct ExportRequest {
    const BYTE* leadingHeader = nullptr;  // 30 bytes at the file's start, or none
    CPSOut* driver = nullptr;
    const FRECT* bounds = nullptr;  // layout units
    DWORD drawFlags = 0;
    HWND progressBar = nullptr;
    HWND stageText = nullptr;
    std::uint64_t options = 0;  // 0x2000000: the selected graphics only
    const FPOINT* pageSize = nullptr;
    bool keepBounds = false;
    float unitScale = 1.0f;
    bool wholeUnits = false;
  };
  int ExportWithDriver(const char* path, const ExportRequest& request);
  // Writes the background, the power-supply wires and every drawable layer
  // into the current driver over the device rectangle; answers 1.
  int PSDrawLayout(LONG left, LONG top, LONG right, LONG bottom, DWORD drawFlags);
  // A layer "Module Markings" is the only one with LF_EXPORT.
  bool ExportsOnlyModuleMarkings() const;
  // The driver of the export under way (null outside one).
  CPSOut* GetOutputDriver() const { return outputDriver_; }
  // The export's selected-only switch.
  bool IsExportSelectedOnly() const { return exportSelectedOnly_; }

  // ---- The font being edited (PartEditor_font.cpp).
  // The editor's font-editing state (made on first use).
  FontEditState& GetFontState();
  bool IsFontMode() const;
  // A font edited in its row keeps the row's fit when a bar comes or goes.
  bool PointerHoldsWork() const override { return CGraphicsEditor::PointerHoldsWork() || IsFontMode(); }
  // The character part named by the code, null when the editor has none.
  CGraphic* FindChar(int code) const;
  // The character parts in list order.
  std::vector<CGraphic*> GetCharacters() const;
  // 10 divided by the top of the outline of the character of the code;
  // 1.0 when the editor has no such character (or its top is not above 0).
  static float GetCharScaleTo10(CPartEditor* editor, int code);
  // Scales every graphic's outline, cell and place about the origin.
  static void ScaleAllGraphics(CPartEditor* editor, float factor);
  // Map entry of each character = its 1-based list position.
  void RenumberCharacterMap();
  // Sorts the characters by the arrangement text (its characters first, in
  // its order; the others after them in their order), renumbers the map
  // and lays the rows out again.
  void ArrangeCharacters();
  // Places the characters in rows like a type specimen (baseline, capital
  // and x-height guides per row); with recalculate each character's bounds
  // and origin are computed again first.
  void LayoutCharacters(bool recalculate);
  // The row guides of a layout in place of the last layout's at the head
  // of the guide list, the user's guides kept after them.
  void PutRowGuides(const std::vector<Guideline>& guides);
  // The y of the first two guides when both are horizontal (the lower
  // first); false otherwise.
  bool IsGuidePairPresent(float& lower, float& upper) const;
  // Shift/Scale: the current character, or every character (one undo group,
  // then laid out again), moved so that its left edge lies at x = 0 and up
  // by yShift, and scaled by 10 / yCurStd; each character one undo step.
  // Stores both values ("yShift", "yCurStd"). A yCurStd of 0 does nothing.
  void ShiftScaleCharacters(float yShift, float yCurStd);
  // Squares up the current character, or every character in one undo
  // group, with the settings "MaxAngle" and "YSnap".
  void SquareUpCharacters();
  // The spacing tables with the settings of the dialog "GENSPACINGTABLE"
  // (kept for the next run) and the process dialog; 1 done, 0 cancelled.
  int GenerateSpacingTable();
  // The spacing tables with the default settings; 1 done, 0 cancelled.
  int GenerateSpacingTableDefault(HWND progress, const LONG* cancel);
  // Writes the characters as a native font file at the path (null: the
  // current document path), with its guide file beside it; 1 on success.
  int SaveFont(const char* path, HWND progress);
  // The user's guides (every guide not laid out automatically) into the
  // ".fgd" file; 1 written.
  int WriteFontGuides(const std::string& path);
  // Reads a native font into the cleared editor, one character part per
  // character in file order, lays the rows out and adds the user's guides
  // of its ".fgd" file; the editor then edits that font. 1 loaded, 0 when
  // the file cannot be read as a font ("Can't load font %s").
  int LoadFont(const char* path);
  // Adds the guides of a ".fgd" file (versions 10002 and 10001) after the
  // editor's guides, without undo; answers how many. A missing or foreign
  // file adds none.
  int ReadFontGuides(const std::string& path);
  // ---- The font editor's commands (PartEditor_fontcommands.cpp).
  // 1 when the command is one of the font editor's and was handled.
  int OnFontCommand(HWND window, UINT command);
  enum class FontOperation { kOpenLoops, kFillTable };
  // The operation (with its byte for kFillTable) on the current character,
  // or on every character with the layout recalculated; one undo step.
  void ApplyToCharacters(FontOperation operation, int value, const char* undoName);
  // Accented characters from the sources Í, í, Ñ, ñ, Ï and ï over their
  // bases (with strip each source is first cut to its accent loops), the
  // sources removed, and ¡ and ¿ when the font has both "!" and "?".
  void AutoCombineAccents(bool strip);
  // Ä, Ö, Ü from "{" and ä, ö, ü from "}", the accents removed.
  void AutoCombineGerman();
  // The part turned upside down in its own cell, appended as a character.
  void AddInvertedCharacter(CGraphic& part);
  // Serif guides 1.0 below and above the rows' guides, and below each
  // x-height guide.
  void AddSerifGuides();
  // Imports one font file's outlines into the editor (PartEditor_fontimport.cpp);
  // 0 when the user cancelled, 1 otherwise.
  int ImportFontFile(const FontImportRequest& request);

 private:
  // After a style command: the property bars read the current object again
  // and the layout is redrawn.
  void RefreshStyleBars();
  CLetterLabelClick letterLabel_;
  // A new item at the end of the graphic list, zeroed unless the caller
  // constructs a whole graphic in it at once; null when none could be had.
  void* NewGraphicItem(bool zeroed = true);
  // The union of the graphics' rectangles in layout units as the editor
  // maps them now (their effect rectangles or their full ones), grown by
  // the margin times its width and height.
  FRECT MeasureZoomAllRect(float margin, bool useEffectRects);
  void DestroyItems();
  int SnapPoint(FPOINT* companion, FPOINT& point, float originalX, float originalY, float dx,
                float dy, Guideline* hitGuides) const;

  // A copy of the template in a new item before or after the anchor.
  CGraphic* InsertCopyAt(CGraphic* anchor, const CGraphic& graphic, bool after);
  // Binds a new part and records its insertion; the rest of AddPart.
  CGraphic* FinishInsert(CGraphic* part, bool withUndo, const char* actionName, bool refreshPalette,
                         int changeFlags);

  LIST* graphics_ = nullptr;
  LIST* groups_ = nullptr;
  LIST* guides_ = nullptr;
  CLayerList* layers_ = nullptr;
  CGrid grid_;
  WORD viewFlags_ = 0;
  DWORD layoutFlags_ = 0;
  RECT paintRect_{0, 0, 0, 0};
  CBaseGraphic* current_ = nullptr;
  CEditTool* vecEditTool_ = nullptr;
  bool editingHousings_ = false;
  bool hasClipGroups_ = false;
  // The font being edited, made on first use.
  std::unique_ptr<FontEditState> fontState_;
  bool linkedGraphicsDrawn_ = false;
  bool listRefreshPending_ = false;
  bool scaledCopy_ = false;
  bool toolHadCommand_ = false;
  // The part last copied, which the delayed clipboard formats render while
  // it is in the layout (GetClipboardPart).
  CGraphic* clipboardPart_ = nullptr;
  LINKID clipboardLink_;
  bool paintSuspended_ = false;
  bool drawHidden_ = false;
  bool paintSelectedOnly_ = false;
  int drawnObjects_ = 0;
  CBaseGraphic* hitGraphic_ = nullptr;
  // The candidate table of HitTestGraphics, reused by every call.
  CBaseGraphic* hitCandidates_[kMaxHitCandidates] = {};
  DWORD vectorFilter_ = 0;
  // The two work graphics of CreateBlockShadow, made on first use.
  std::unique_ptr<CGraphic> shadowTop_;
  std::unique_ptr<CGraphic> shadowBottom_;
  std::map<const CGraphic*, SignBlankSettings> signBlankSettings_;
  CPSOut* outputDriver_ = nullptr;
  bool exportSelectedOnly_ = false;
};

// The dependants of the graphic in the editor that carry any of the filter's
// `Flags5` bits (every one for 0), added to the out list; answers how many.
int FindDependants(CPartEditor* editor, CGraphic* graphic, DWORD pf5Filter,
                   CGraphics* out = nullptr);
// Detaches the graphic from its source and every dependant of it from it:
// each becomes an ordinary graphic ("Detach" undo group when asked, the
// dependants made editable when asked, their families selected unless the
// selection is kept), and the graphic's dynamic effects are switched off.
// A paragraph text mapped onto a circle, with a dynamic effect on, asks
// first whether to unmap it instead.
void DetachDependants(CPartEditor* editor, CGraphic* graphic, bool withUndo, bool makeEditable,
                      CGraphics* out = nullptr, bool keepSelection = false);
// A group of letters (character or text-line parts, in member order) made
// one text line of their characters, in the first letter's font, height,
// rotation and slants, at the group's origin and with its alignment, as one
// undo step "Group to Text" that deletes the group; the new text is
// selected. Null, with an empty step, when no member is a letter.
CGraphic* GroupToText(CPartEditor* editor, CGroup* group);

#include <new>

#include "geometry/list.h"
#include "graphics/Graphic.h"

template <class Fn>
void CPartEditor::ForEachPartOf(CBaseGraphic* graphic, Fn fn) {
  if (!graphic) return;
  if (!graphic->IsGroup()) {
    if (CGraphic* part = graphic->GetAsPart()) fn(part);
    return;
  }
  void* position = nullptr;
  while (CBaseGraphic* member = graphic->NextMember(position)) ForEachPartOf(member, fn);
}

template <class T>
T* CPartEditor::EmplaceGraphic() {
  static_assert(sizeof(T) == sizeof(CGraphic), "the graphic list holds CGraphic records");
  void* item = NewGraphicItem();
  return item ? new (item) T() : nullptr;
}

// The loops' start elements of the part, at most 10, highest start point
// first (equal heights keep their order); 0 with a message for an 11th.
int GetLoops(std::vector<VEC*>& loops, int& count, CGraphic& part);
// A new character of the code made of the base with the accent centred
// over it (unshifted for Í and í, whose "i" loses its dot), appended to the
// editor's characters with undo; null when either is missing.
CGraphic* CombineChars(CPartEditor& editor, const CGraphic* base, const CGraphic* accent,
                       int code);
