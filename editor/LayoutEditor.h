// CLayoutEditor, the editor of the one layout the program shows. It lives
// inside the main view (editor/view/LayoutView.h), owns the layout's graphics,
// groups and undo history through its part-editor bases, reads and writes
// the layout through the layout file classes (CLayoutFileEditor) and paints
// it: every redraw (DBUpdate) renders the layout with the current drawing
// engine into the display buffers (editor/LayoutDisplay.h) and copies the
// redrawn rectangle to the work window. A cached picture of the layout
// without tool marks gives tools fast feedback: rubber bands, handles and a
// moved graphic are drawn over a copy of it without rendering the layout
// again.
//
// The program reaches "the layout" through g_LayoutEditor, which the view
// sets. Painting, loading and the window procedure run on the user-interface
// thread only; the display buffers' busy mark and the suspend flags keep a
// paint from re-entering one that runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/LayoutFileEditor.h"
#include "editor/PartEditor.h"
#include "editor/bitmap/RenderRectArgs.h"
#include "editor/tools/ToolDrawingServices.h"
#include "exchange/PaintProgress.h"
#include "graphics/dyneffects/RegenEffects.h"
#include "graphics/stores/ActiveStoreEditor.h"
#include "graphics/host/GraphicHost.h"
#include "render/DrawRequest.h"

class CActionHistory;
class CActiveStore;
class CCmdUI;
class CGraphics;
class ImageBitmap;
class CGroup;
struct SAVEC;
class CLayer;
class CCommandStates;
class CDIBRenderSurface;

class CLayoutEditor : public CPartEditor,
                      public CActiveStoreEditor,
                      public CToolDrawingServices,
                      public CGraphicHost {
 public:
  CLayoutEditor();
  ~CLayoutEditor() override;
  // The ruler bit of the layout: whether the rulers exist, making or
  // removing them.
  bool HasRulers() const override { return HasRulerWindows(); }
  void ShowRulers(bool show) override {
    if (show != HasRulerWindows()) ToggleRulers();
  }
  CLayoutEditor(const CLayoutEditor&) = delete;
  CLayoutEditor& operator=(const CLayoutEditor&) = delete;
  // After an undo or redo, or a new unit of measure: the info bar and the
  // LED summary show the layout as it is now.
  void ShowLayoutAfterSteps();

  // ---- Set-up.
  // Page size from "Globals.DefFileSize", the database default and the
  // saved-zoom switch from the settings, the layer list, a new undo
  // history, empty file names, cleared rectangles, then ResetViewOptions.
  void InitLayoutEditor();
  // The view flags from the display settings (then 0x40 set, 0x200 and
  // 0x400 cleared), the view origin at 0, 0, the grid shown and snapping
  // from the settings.
  void ResetViewOptions();
  // The saved state of the undo history.
  bool QueryHistoryState() override;

  // ---- Redraw (LayoutEditor_paint.cpp).
  // Redraws the rectangle (window pixels; null: the whole client area)
  // through the display buffers; flags are DE_ flags.
  void DBUpdate(UINT flags, const RECT* rect) override;
  // A hand pan's step: the display buffer is drawn and copied at once.
  void RepaintViewAtOnce() override { DBUpdate(kRedrawAll, nullptr); }
  // The file classes' redraw request: the whole client area.
  void DBUpdate(std::uint32_t flags) override { DBUpdate(static_cast<UINT>(flags), nullptr); }
  // (Re)creates every display buffer at the rectangle's size, and the clip
  // scratch pair when the engine asks for it.
  void CreateDisplayBuffers(const RECT& rect, DWORD surfaceFlags);
  // Paints the update rectangle into the editor's current device context:
  // background and page, the tool's passes, the graphics through the
  // drawing engine; realDC is the window's.
  void PaintLayout2(const RECT& update, DWORD flags, HDC realDC);
  // WM_PAINT of the work window.
  void OnPaint();
  // Draws one graphic over the current layout picture into the rectangle.
  void DBUpdateObj(CBaseGraphic* graphic, DWORD flags, const RECT& rect, bool rubber);
  // Redraws the graphic's device bounds joined with previous (when that is
  // not empty); answers the graphic's device bounds.
  RECT RedrawGraphicArea(CGraphic* graphic, DWORD flags, const RECT* previous);
  // The tool overlays over the picture without tool marks.
  void RedrawToolLayer();
  void RenderWithoutGraphic(CBaseGraphic* graphic);
  void DrawGraphicOnTool(CBaseGraphic* graphic, DWORD flags);
  void DrawTwoGraphicsOnTool(CBaseGraphic* first, CBaseGraphic* second, DWORD flags);

  // ---- The layout as a bitmap (LayoutEditor_bitmap.cpp).
  // Paints the layout, or the area of it (layout units; null: the graphics
  // with a margin of 1% of their width), through the screen painter into a
  // picture whose longer side is size pixels, the other side in the
  // proportions the view would give the area: the page white, guides never,
  // colours and strokes always, only the selection when selectedOnly. The
  // editor's view, mapping, device context and view flags, and the raster
  // engine's clip and target, are as before afterwards, also after a throw.
  // No pixels when there is nothing to paint.
  ImageBitmap PaintToBitmap(int size, bool selectedOnly, const FRECT* area) override;
  // The file classes' picture: PaintToBitmap of the whole layout.
  bool PaintSnapshotPixels(int maxSize, ImageBitmap& pixels) override;
  // Renders the layout rectangle (layout units) into the surface, made
  // width x height pixels and white, through the export drawing
  // (DrawForExport) with the draw flags; with DE_SELECTEDONLY only the
  // current object (and its dependants) is drawn. The editor's view,
  // mapping, device context, view flags and export flags, and the raster
  // engine's clip and target, are as before afterwards, also when the
  // drawing throws (CRenderSurfaceError, UserCancel). 1 drawn, 0 for an
  // empty size or rectangle.
  int RenderRect(CDIBRenderSurface* surface, int width, int height, const FRECT& bounds,
                 DWORD flags) override;
  // Renders the world of the record (null: the page) in horizontal strips
  // into the target, made width x height pixels white (with DE_TRANS and
  // kRenderKeepTransparency: transparent), or, without a target, hands
  // the rows top first to the record's row sink, holding one strip at a
  // time. Each strip is drawn grown by the largest feather inset above and
  // below and cut back, so that feathers and soft shadows across a strip's
  // edge come out as in one strip; the last strip takes the rows the
  // division leaves. Throws a message text: "Invalid World: %f x %f" for
  // an empty world, "Invalid size: %d x %d" for an empty or too large
  // size, a surface's creation error; UserCancel (Esc or the process
  // dialog's cancel) passes through. The editor's state is as before on
  // every way out. With a progress window the editor's paint progress is
  // attached to it and begins three stages of its own, weighted 0.1, 0.7
  // and 0.2: the preparation (3 steps) and the drawing (layers x graphics x
  // strips), stepped here, and the caller's use of the rows (height steps).
  void RenderRect(const RENDERRECTARGS& args);
  CPaintProgress& GetPaintProgress() { return paintProgress_; }
  // Regenerates every graphic and recomputes the largest feather inset.
  void RegenerateLayout();
  // The raster engines' lighter form: the feather inset, and the graphics
  // with an active clip path regenerated.
  void RegenerateForRasterEngine();
  // The largest feather inset (pixels at the current mapping) over every
  // graphic and its soft-shadow graphic; recomputed only.
  void UpdateMaxFeatherInset();
  int GetMaxFeatherInset() const { return maxFeatherInset_; }
  // Renders the layout, or the world rectangle of it, into an image file:
  // resolution in dots per inch, or, negative, minus the pixel width;
  // format an export table code (exchange/bitmap/BitmapExportFormats.h);
  // quality the imaging library's factor (2..255, smaller the better).
  // GIF is written at 8 bits, PNG without a quality factor. The rows go
  // straight from the strips into the file writer. A failure or cancel
  // ("Cancelled by user.") is shown with a warning after the layout is
  // regenerated and redrawn, and leaves no file and the old target as it
  // was. True when the file was written.
  bool ExportToBitmapFile(const char* path, float resolution, int bitsPerPixel, int format,
                          int quality, int reserved, const FRECT* world, DWORD drawFlags);
  // Renders the layout's region (layout units) at resolution dots per inch
  // into an image file at path: a PNG with alpha when bitsPerPixel is 32,
  // else a 24-bit image. Only the editor's current graphic is drawn when
  // options hold kRenderRegionSelectedOnly. True when the file was written.
  bool RenderRegionToFile(const FRECT& region, float resolution, int bitsPerPixel, int quality,
                          DWORD options, const std::string& path);
  // The graphic rendered over its true bounds grown by margin (a length)
  // on every side at resolution dots per inch (a negative -N: N pixels
  // high), times oversampling (a whole factor, below 1 counts as 1), with
  // an alpha channel when alpha is set, and loaded into target, or a new
  // bitmap graphic, which stands beside the graphic scaled to the region's
  // height. Null, with the graphic and the target as they were, when the
  // region has no pixels, is larger than the raster engine renders, or the
  // rendering or the loading fails.
  CGraphic* RasterizeGraphic(CGraphic* graphic, float resolution, float oversampling, bool alpha,
                             float margin, CGraphic* target);
  // The quick commands' rasterizing: the graphic rasterized at resolution
  // with the stored oversampling and margin replaces the graphic in one
  // undo step "QuickRasterize"; the new graphic is selected. Null, nothing
  // changed, when it cannot be rasterized.
  CGraphic* QuickRasterize(CGraphic* graphic, float resolution, bool transparent,
                           const COLORREF* background);
  // The same drawing into the caller's device context through the GDI
  // drawing of the graphics (a metafile's recording DC).
  int RenderRectToDC(HDC dc, int width, int height, const FRECT& bounds, DWORD flags) override;
  // Makes the graphic the current object for a rendering, without the
  // selection's side effects; answers the one it replaces.
  CBaseGraphic* ExchangeCurrentObject(CBaseGraphic* graphic) override;
  // Draws the request through the export drawing into the editor's device
  // context (the print strips' and RenderRect's drawing).
  int DrawForExport(const DRAWREQUEST& request);
  // The view and the mapping that take the rectangle onto width x height
  // pixels from (0, -top): row top of the rendering is device row 0, so
  // that a strip of it is drawn with the whole rendering's mapping.
  void MapRectForRender(const FRECT& bounds, int width, int height, int top = 0);
  // Rows [top, top + rows) of the rectangle rendered at width x height into
  // the surface, made width x rows pixels; as RenderRect (the record-less
  // form) otherwise. banded: the raster engine draws in bands of at most
  // 4 million pixels, so that its scratch masks stay small; without, the
  // caller's rows are one band (the strip renderer's strips).
  int RenderRows(CDIBRenderSurface* surface, int width, int height, const FRECT& bounds, int top,
                 int rows, DWORD flags, bool banded);
  // The export flags (kExportSelectionOnly, kExportNoLinks of
  // render/ExportHost.h).
  WORD m_ExportFlags = 0;

  // ---- Whole-layout regeneration.
  // Rebuilds every graphic, removes dependants whose source is gone, and
  // redraws; the option changes nothing.
  void RegenLayout(bool option);
  // Rebuilds the derived drawing data of every graphic; with redraw each
  // graphic is updated and the whole window redrawn.
  void RegenAllGraphics(bool redraw, bool regenNeonAndLED) override;
  // The layer of that name in the current layout shown (on) or hidden;
  // a layout without it is left as it is, no layer is made.
  void SetLayerVisible(const char* name, bool on);
  // The data box of every placed power supply hidden exactly while
  // "Globals.ShowPowerSupplyDataBoxes" is off (PSF_LABEL_HIDDEN of its
  // record), so that the bit always follows the switch.
  void ApplyPowerSupplyDataBoxVisibility();

  // ---- Loading.
  // Loads the layout through the load front end, which picks the file
  // class by extension and version. A layout file the front end cannot
  // read (a version this build has no reader for) is refused with a
  // message before anything is cleared, so the current layout stays. An
  // empty path gives the empty start layout. True on success.
  bool LoadLayout(const char* path, int redraw, int interactive);
  // The open commands' load: a file without a reader is refused before
  // anything changes; the user is asked whether the current layout may
  // go; then the file replaces it and is drawn. 0 when the current layout
  // stays.
  int OpenFile(const char* path, int interactive);
  // The layout's estimated stored size in bytes, which autosave compares
  // with its limit: a record per graphic and its outline points.
  virtual std::int64_t EstimateStoredSize();

  // ---- The window procedure (LayoutEditor_winproc.cpp).
  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The hook installed as the editor's window procedure.
  static LRESULT WindowProcHook(CGraphicsEditor* editor, HWND window, UINT message, WPARAM wParam,
                                LPARAM lParam);

  // ---- Menu and command states (LayoutEditor_menu.cpp).
  // The layout editor's menu rules, in their order, into the record (after
  // the part editor's common rules when both go into one record).
  void CollectMenuStates(CCommandStates& states);
  // WM_INITMENU for the editor's own window: the rules written into the
  // menu, then the Undo and Redo texts with the keys of both editable
  // accelerator tables.
  void MenuUpdate(HWND window, HMENU menu);
  // A command-update request (a toolbar button's) answered from the same
  // rules as the menu: true when a rule speaks of the command.
  bool UpdateCommandUI(CCmdUI* ui);
  // The tool commands whose buttons show the running tool checked.
  static const std::vector<UINT>& GetToolCheckCommands();
  // The update of a tool command's button: the menu rules, then checked
  // while the current tool has the command's id (nothing changed without a
  // tool) and greyed while no subsystem has registered the tool.
  void UpdateToolCommandUI(CCmdUI* ui);
  // Whether the command's tool can be started: the layout tool, the text
  // entry once its placer is registered, a tool whose factory is registered.
  bool CanStartTool(UINT command) const;

  // ---- The command chain (LayoutEditor_commands.cpp).
  // Offers a command to the chain's steps in their fixed order and answers
  // at the first that takes it: 1, or the LED commands' own non-zero
  // answer; 0 when no step takes it.
  LRESULT DispatchLayoutCommand(HWND window, WPARAM wParam, LPARAM lParam);
  // The dispatchers of the layout commands: 1 when the command is theirs
  // and was handled, 0 when it is not theirs.
  int OnFileCommands(HWND window, UINT command, LPARAM lParam);
  int OnEditCommands(HWND window, UINT command, LPARAM lParam);
  // The image commands on the current part when it is a bitmap graphic
  // (mirror, flip, invert, quarter turns, blur, grey scale, colour
  // depth); a command of theirs on any other part does nothing.
  int OnImageCommands(HWND window, UINT command, LPARAM lParam);
  int OnArrangeCommands(HWND window, UINT command, LPARAM lParam);
  // ---- Edit commands on the selection (commands/LayoutEditor_edit.cpp).
  // Duplicate (256), Duplicate In Place (25483), Mirror Horizontal (258)
  // and Vertical (259), Properties (138) and Paste Fill, Stroke, Effects
  // and Font (24005, 24006, 24008, 25818): 1 when handled, 0 when the
  // command is passed on (Properties that the tool refuses), -1 for any
  // other command.
  int OnSelectionEditCommand(UINT command, LPARAM lParam);
  // A copy of the current object d to the right and d up, d a third of the
  // smaller side of its bounds (0 in place), selected, as one step
  // "Duplicate"; the copy's effects, linked graphics and LED runs made
  // anew. Null without a current object or when the copy fails.
  CBaseGraphic* DuplicateSelection(bool inPlace);
  // The current part mirrored about its own bounds, a group's parts about
  // the group's rotated bounds, as one step "Mirror".
  void MirrorSelection(bool horizontal);
  // The copied graphic's fill, stroke, effects or font onto the current
  // part or every part of the current group, as one step.
  void PasteFill();
  void PasteStroke();
  void PasteEffects();
  void PasteFont();
  // ---- Shape and conversion commands (commands/LayoutEditor_shapes.cpp).
  // Combine (222), Convert to Rounded Rectangle (24907), Convert Stroke to
  // Dynamic Outline (25270) and Add Border (23088: the current part's
  // outline saved as a new border corner file, exchange/filters/Filters.h):
  // 1 when handled, -1 for any other command.
  int OnShapeCommand(UINT command);
  // The part becomes a rounded rectangle of four sides, no inlines and no
  // corner radius, as one step "Convert to Rounded Rect"; false without one.
  bool ConvertToRoundedRect(CGraphic* part);
  // Every part of the current object loses its stroke for a dynamic outline
  // in the stroke's colour, as wide as the stroke shows (half of it with
  // "Globals.StrokeBehind"), as one step; a part whose stroke width is no
  // number is left and reported once. Answers how many were left.
  int ConvertStrokeToDynamicOutline();
  // A group combined into one part; a text line part made one outline; a
  // rounded-rectangle or polygon part made plain vectors.
  void CombineSelection();
  // ---- Text commands (commands/LayoutEditor_text.cpp).
  // Vertical text (23116), Change Copy (266), Break Up (229), letters to
  // text (248), Change Font (230), text entry (163) and the standard
  // TrueType line spacing (25542): 1 when the command is one of them,
  // else -1.
  int OnTextCommand(UINT command, LPARAM lParam);
  // Every part of the object but paragraph text turned between horizontal
  // and vertical text, as one step "Vertical Text"; the paragraph texts
  // skipped are told in one warning. Answers how many were skipped.
  int SetVerticalText(CBaseGraphic* object);
  // The form Change Copy opens for the object: 524 "Change Group Text" for
  // a group of texts (EO_TEXTGROUP), 523 "Change Copy" for a text,
  // paragraph text or graphic with a bitmap, else 0 (none).
  static unsigned ChangeCopyForm(CBaseGraphic* object);
  // Break Up: a part with dynamic effects loses its dependants; an unlocked
  // text becomes one text per letter; a group is dissolved; anything else
  // (a locked text among them) is broken into loops (command 284 posted).
  void BreakUpText(CBaseGraphic* object);
  // The text options: standard TrueType line spacing.
  static constexpr DWORD kTextOptionStdTTLineSpacing = 0x1000;
  DWORD m_TextOptions = 0;
  // ---- Contours and clip paths (commands/LayoutEditor_clip.cpp).
  // Make Static Contour (25442), the contour-group flags (25297, 25299),
  // hard edge (25334), the clipping mask of a group (25351), the clip path
  // of a part (23854), the three layout-wide clip-path commands (24608,
  // 24737, 24256), Lock Raster Effect (25485), Raster Weld (24372), the
  // clipping display (24302, 24263), dynamic effects in the layers panel
  // (25499), Swap RGB (24467) and Remove All Dynamic Effects (23927): 1
  // when the command is one of them, else -1.
  int OnClipCommand(UINT command);
  // The part's dynamic contour made a static cut path, as one step.
  void MakeContourStatic(CGraphic* owner);
  // Every part of the object to the opposite of the object's hard edge.
  void ToggleHardEdge(CBaseGraphic* object);
  // The members' clip paths off, or, when none had one, the first member's
  // on, as one step "Toggle Clipping Mask".
  void ToggleClippingGroup(CGroup* group);
  // Whether any graphic has a clip path, every group updated, the raster
  // engine's clip masks dropped (CSetHasClipPathAction).
  void RefreshClipPathState();
  // Every active clip path cleared, as one step "Convert Clip Paths"; the
  // w/Fill form gives each the fill of the first filled graphic of its
  // group, which goes (an empty fill when there is none).
  void ConvertClipPaths();
  void ConvertClipPathsKeepFills();
  // Every graphic with an active clip path deleted, between the marker
  // actions, as one step "Remove All Clipping Paths" (also when there are
  // none, so that undo names what was done).
  void RemoveAllClippingPaths();
  bool m_bHasClipPath = false;
  // Select Non-Contours (25431): the selection's dependants detached; its
  // contour cut paths and contour graphics go into one new group, the other
  // graphics into another, which is selected (one step "Select
  // Non-Contours" for a group; a single part's only gets its group).
  void SelectNonContours();
  // Extract Alpha Channel (24578): a copy of a part with transparency whose
  // bitmap is the part's alpha plane (each pixel grey, 255 minus its alpha,
  // opaque), placed 5 % of the part's width right of it and selected;
  // null for a part without transparency.
  CGraphic* ExtractAlphaChannel(CGraphic* part);
  // The layout-wide clipping display option (24263).
  bool m_bClipDisplayOption = false;
  // ---- Contours as a whole (commands/LayoutEditor_contours.cpp).
  // Remove All Contour Cut Paths (25290), the update of the waiting group
  // contours (23196) and Create Contour for Bitmap (25301): 1 when the
  // command is one of them, else -1.
  int OnContourCommand(UINT command);
  // Make Static Contour on a group, as one step "Convert Contours to
  // Static": every contour of the group's parts and the group's own made a
  // plain cut path, each part's contour switched off, between two
  // "Update Contours" markers of the group.
  void MakeGroupContoursStatic(CGroup* group);
  // Every contour switched off and every contour cut path deleted, between
  // the "Update Contours" markers of every group, as one step "Remove
  // Contour Cuts".
  void RemoveAllContourCutPaths();
  // The group contours that wait for their update (their members marked
  // by the last one) are built now; a waiting group no longer in the
  // layout is skipped. Answers how many were built.
  int RegenDirtyContours();
  // Create Contour for Bitmap: the object's graphics (a group dissolved
  // first); each whose bitmap is not a plain rectangle goes with a contour
  // cut path around its opaque pixels into a new group, which is selected
  // and answered (null when there was none), as one step "Create Contour
  // for Bitmap".
  CGroup* CreateContourForBitmap(CBaseGraphic* object);
  // ---- Photomask and bitmap alpha (commands/LayoutEditor_photomask.cpp).
  // Photomask (23091) and De-multiply Alpha (24769): 1 when the command is
  // one of them, else -1.
  int OnPhotomaskCommand(UINT command);
  // Photomask on the current object: a group of neon centre lines and
  // other graphics is refused with a warning; another group of an image
  // and a shape becomes the shape masking the image; a part that is a
  // photomask starts the photomask tool, another part becomes one (scale
  // 1, no shift). Answers the photomask part, null when none.
  CGraphic* Photomask();
  // ---- Weld and area (weld/LayoutEditor_weld.cpp).
  // The weld commands (289, 306, 22036, the newer weld's 24228, 24227 and
  // 24238), their switches (23675, 25288, 24230) and Calculate Area
  // (24441): 1 when the command is one of them, else -1.
  int OnWeldCommand(UINT command);
  // The current object merged into one graphic and welded in place (289:
  // loops of the wrong direction dropped; 306: renamed "Weld of"
  // its name), or welded into a copy named "Common Weld" (22036), as one
  // step "Weld" (289) or "Common Weld"; selected. A weld that fails is
  // taken back whole with a message; null then, and without a selection.
  CGraphic* WeldSelection(UINT command);
  // The area the loops of the graphic's parts enclose, in square inches.
  static double EnclosedArea(CBaseGraphic* graphic);
  // "Area is ..." in the display unit of "Globals.Metric", translated.
  static std::string FormatArea(double squareInches);
  void ShowArea(CBaseGraphic* graphic);
  // ---- Convert Exploded (commands/LayoutEditor_join.cpp).
  // Command 26167: 1 when it is this one, else 0.
  int OnConvertExplodedCommand(UINT command);
  // The graphics of the current object (every graphic without one) joined
  // at the tolerance the user gives ("ConvertExplodedTolerance", kept).
  void ConvertExploded();
  // The segments of the graphic in layout units.
  static std::vector<SAVEC> SegmentsFromGraphic(CGraphic* graphic);
  // The segments in chains: each chain starts at the first free segment
  // (marked 0x1) and grows at its end only, by the first free segment one
  // of whose ends lies nearer than the tolerance (reversed when it is its
  // end), until none does (its last segment marked 0x10).
  static std::vector<SAVEC> ChainSegments(std::vector<SAVEC> pool, double tolerance);
  // The graphics' segments chained into one new unfilled, unstroked part,
  // split into letters (a group of them when there are several), the
  // graphics deleted; one undo step "Convert Exploded". Answers the group,
  // or null when the result is one part.
  CGroup* JoinExplodedSegments(const std::vector<CGraphic*>& graphics, double tolerance);
  // ---- Coincident loops (LayoutEditor_loops.cpp).
  // Graphics whose outlines lie on top of an earlier graphic's (the same
  // elements at the same layout points within 0.001 inches, as imported
  // drawings often hold a filled and a stroked copy) are combined into the
  // earlier one: with testOnly only counted, else each later copy is
  // deleted, all as one undo step "Combine Coincident Loops". Answers the
  // number combined.
  int CombineCoincidentLoops(bool testOnly);
  // ---- Break Into Loops (LayoutEditor_loops.cpp).
  // Arrange > Break Into Loops (284), its group form (8965) and Break Into
  // Outer Loops (24723, outer loops kept with their holes) on the current
  // object; 0 for any other command.
  int OnBreakIntoLoopsCommand(UINT command);
  // One new graphic per loop of the graphic, in layout units, named "Loop
  // n"; with askCombine a colour-vector graphic asks whether pieces of one
  // colour merge again; with makeGroup the pieces are grouped (and the
  // group selected with selectGroup) and the group answered; reorderFirst
  // puts the loops in nesting order first. The graphic is deleted, and with
  // its dependants of an LED, neon or dependant graphic broken the same
  // way. An image-filled graphic is only wrapped into a group, which is
  // answered. With undo everything is one step "Break Into Loops".
  CGroup* BreakIntoLoops(CGraphic* graphic, bool makeGroup, bool isDependant, bool askCombine,
                         bool selectGroup, bool reorderFirst, bool withUndo);
  // A new group of the graphics (null entries left out), recorded for
  // undo; with select the selection is dropped first and the group
  // selected.
  CGroup* GroupGraphics(const std::vector<CGraphic*>& graphics, bool select);
  int OnTextCommands(HWND window, UINT command, LPARAM lParam);
  // Import Text: asks for a text file and imports its lines.
  void ImportTextFileCommand();
  // The text alignment (0 left, 1 centred, 2 right) of the current part,
  // or of the given graphic, as one "Align Text" step; with redraw the
  // selection marks and information are drawn again.
  void JustifyText(int alignment);
  void JustifyGraphicText(CBaseGraphic* graphic, int alignment, bool redraw);
  // ---- Arranging (LayoutEditor_arrange.cpp). Edges and centres are those
  // of the rotated bounds; each call is one undo step.
  // The members of the current group aligned on its left (0), centre (1)
  // or right (2); a character group stays as it is.
  void AlignGroupHorz(int mode);
  // The members of the current group aligned on the group's top (23251),
  // bottom (23252), vertical centre (23349) or both centres (22014), the
  // group's bounds taken before anything moves ("Align Vert").
  void AlignGroupVert(int command);
  // The current object flush with the page: left 239, horizontal centre
  // 240, right 241, vertical centre 242, top 243 (the page height), bottom
  // 244, both centres 249.
  void AlignToLayout(short command);
  // The members of the current group aligned with the reference ("Align"):
  // 231, 232, 233 also set a text's alignment; 23251 top, 23252 bottom;
  // 240, 242, 23349 and 249 put the centre of each member's rotated bounds
  // on the reference's centre (horizontally, vertically, both); any other
  // id moves nothing but is still one step.
  void AlignToRect(int command, const FRECT& reference);
  // The align dialog's call: AlignToRect for a group, the same moves of the
  // part itself for a part; nothing without a current object.
  void AlignSelection(int command, const FRECT& reference);
  // The page from (0, 0) to (page width, page height).
  FRECT GetPageRect() const;

  // ---- The drawing order (LayoutEditor_zorder.cpp).
  // Moves each graphic of the list (in drawing order) one place towards
  // the back (direction below 1) or the front, walking from the end that
  // moves first so that a run stays together; nothing when the first (for
  // the back) or last (for the front) graphic is already at the list's
  // end. With recordUndo one "Move Down" or "Move Up" action per graphic.
  // True when anything moved.
  bool StepGraphicsInOrder(const std::vector<CBaseGraphic*>& graphics, int direction,
                           bool recordUndo);
  // The group's graphics one step up or down as one step "Vertical Shift"
  // (nothing with one graphic in the layout); answers 0.
  int ShiftGroupInZOrder(CGroup* group, bool up);
  // Some part of the group is the last (first) graphic of the list.
  bool IsGroupAtTop(CGroup* group) const;
  bool IsGroupAtBottom(CGroup* group) const;
  // The neighbours decide whether a one-step move goes on: a graphic
  // between dependants of a source it is no dependant of, or between a
  // source and its dependant, keeps moving; so does one between two
  // members of one group.
  bool IsLinkedToNeighbours(const CBaseGraphic* graphic) const;
  bool MustKeepMoving(const CBaseGraphic* graphic) const;
  // The next (previous) graphic that is no dependant of the graphic.
  CGraphic* GetNextSkippingDependants(const CGraphic* graphic) const;
  CGraphic* GetPrevSkippingDependants(const CGraphic* graphic) const;
  // A graphic's source id; a zero id for anything that is no graphic.
  static LINKID GetSourceLinkId(const CBaseGraphic* graphic);
  // The graphics below the group that are in the list, in drawing order.
  std::vector<CBaseGraphic*> GraphicsInDrawingOrder(CGroup* group) const;
  // The graphic's number when every graphic is counted from 1, layer by
  // layer from the last layer of the layer list to the first and in list
  // order within a layer (0 when it is on no listed layer); total takes
  // the count.
  int DrawingPosition(const CBaseGraphic* graphic, int* total) const;
  // To Top (top) and To Bottom: the current part to the list's tail
  // (head), with questions 16036 and 16037 when layers keep it from being
  // the top (bottom) object, Yes putting it on the top (bottom) layer; the
  // current group stepped until one of its graphics is at the edge. One
  // step "To Top" or "To Bottom".
  void MoveToEdge(bool top);
  // One Up (up) and One Down: the current part past its next neighbour
  // that is not its own dependant, on past linked neighbours; the current
  // group one step. 0 for a group already at the edge (the command goes
  // on down the chain), else 1.
  int MoveOneStep(bool up);
  // The members of the group spaced evenly between the group's outer
  // members, top to bottom (text lines measured by their text) or left to
  // right (rotated bounds for every member); fewer than two members move
  // nothing. One step "Distribute Vertical" or "Distribute Horizontal".
  void SameSpacing(CGroup* group, bool vertical);
  int OnContourCommands(HWND window, UINT command, LPARAM lParam);
  int OnHelpCommands(HWND window, UINT command, LPARAM lParam);
  // The tool and mode commands.
  int OnModeCommands(HWND window, UINT command, LPARAM lParam);
  // Report a bug: the contact form (again while the e-mail is left empty),
  // then the report page with what the user typed (ReportBug).
  void SubmitBugReport();
  // Imports the file through the import front end: a part is added to the
  // layout where its importer put it (with undo), a group stays where the
  // filter read it into the layout. The part or group, null when nothing
  // was imported (the front end has said why).
  CBaseGraphic* ImportInPlace(const std::string& path);
  // Command 905: imports the file named by "PlottedFileName" (a plotter
  // program hands its output over by that name) as ImportInPlace does.
  void ImportPlottedFile();
  // Command IDM_BROWSE (LayoutEditor_browse.cpp): the clip-art browser; a
  // chosen ".LYT" file opens as the layout, any other file is imported and
  // added to the layout at once. 1 when a file was opened or imported.
  int OnBrowse();
  // The Import command: ends the current tool, runs the Import dialog
  // (toClipart opens it in the clip-art folder; reimportLast imports the
  // last file again without it) with the placement of "fFullScale", which
  // the dialog may change and which is stored back, and starts placing the
  // imported part. The part added or being placed (which the editor keeps
  // while it is placed), or null when nothing was imported or it is no
  // part.
  CBaseGraphic* ImportWithPlacement(unsigned toClipart, unsigned reimportLast, std::string* path,
                                    std::uint64_t extraFlags);
  // Places an imported part: mode 2 adds it at once where it is, 1 starts
  // the "Placer" (it follows the mouse at its own size), any other the
  // "Sizer" (its size is dragged out); the modes get the option word. The
  // editor takes the graphic over when it is not its own yet. Answers the
  // part added (mode 2) or the graphic being placed; null for no part.
  CBaseGraphic* PlaceImported(CBaseGraphic* graphic, int mode, int options = 0);
  // The imported part being placed; null when none is.
  const CGraphic* GetImportedGraphic() const { return importedGraphic_.get(); }
  // Scans from the source chosen with SelectScanner after its scan dialog:
  // each page (every page of a document feeder) becomes a bitmap graphic a
  // third of the page high, added to the layout; 1 when one was added, else
  // 0. A failure or a cancel says so in a message "<title>: <reason>"
  // (LayoutEditor_scan.cpp).
  int AcquireFromScanner(const char* title);
  // Adds the image as such a graphic; 1 when it was added.
  int PlaceScannedImage(const ImageBitmap& image, const char* title);
  // Command 31164: the scanner sources to choose from, the choice kept in
  // the settings.
  void SelectScanner();
  // Command 1163 (keeps "UseLeadTWAIN" in the settings) and command 23825.
  void AcquireScannedImage();
  void ScanWithWIA();
  // Back to the layout tool. With force, or another tool current, the
  // current tool is asked CanReplace: on yes a fresh layout tool replaces
  // it and is the answer; on no nothing changes and the answer is 0. With
  // the layout tool current and no force: with nothing selected the
  // empty-selection bar (SetNoSelectionTool), then the focus is posted back
  // to the work window and that is the answer.
  LRESULT ResetEditTool(bool force);
  // While the font editor is active, the empty-selection bar 33020;
  // otherwise nothing.
  void SetNoSelectionTool();
  // Posts the layout tool command (1117) the way menu commands come: the
  // current tool ends and the layout tool takes over.
  void PostLayoutToolCommand();

  // A double-click of the layout tool on the current object: the tool that
  // edits it takes over (a text: the text editing command; a border, shape,
  // arrow or, while a supply is chosen, a placed power supply:
  // EditCurrentObject). Answers the answer of the tool's start; 1 when no
  // tool edits the object.
  LRESULT OnDoubleClickTool(CBaseGraphic* current);
  // Starts the editing that suits the current object: with none the Layout
  // bar (33019) is shown; a locked object is left alone; a text line with
  // variable text, or a part holding a named drawn object, posts Edit
  // Variable Text (26528), paragraph text its editor (24614); a border
  // gets the border tool, a rounded rectangle or polygon StartShapeEdit,
  // an arrow the arrow tool; a placed power supply while a supply is chosen
  // in the pane is offered that supply ("Change to '%s'?", one undo step on
  // Yes); any other text line, part or group posts the freehand LED tool
  // (25646). Answers 0.
  LRESULT EditCurrentObject();
  // The current rounded rectangle or polygon edited by the shape tool: a
  // vector-edited one only after Yes to giving up its edits; a plain
  // five-node rectangle is offered the conversion into a rounded rectangle
  // (Yes posts 24907 and no tool starts). Answers 0.
  LRESULT StartShapeEdit();

  // ---- Undo and redo of whole steps (the Undo and Redo commands).
  // Undoes one whole step; with a target, steps until the one whose undo
  // information equals it has been undone. The redraws wait meanwhile;
  // then the current tool hears of it, the selection becomes its outermost
  // group, the selection text, a redraw and the layers panel follow.
  void UndoUntil(std::intptr_t target);
  // Redoes one whole step, the same way; the selection is made again.
  void RedoSteps();

  // ---- The LED commands (ledtools/commands/LEDCommands.cpp).
  // The LED step of the command chain: OnLEDCommand under the exception
  // guard. A command that throws is reported by the program's exception
  // filter, its undo groups are closed, "Exception handled" goes to the
  // activity log and the log tab, and the answer is 0.
  LRESULT OnLEDCommandGuarded(WPARAM command, LPARAM lParam, CBaseGraphic* graphic);
  // 1 for every id (the low 16 bits of the command) of the LED command
  // table, whatever the command did or refused; 0, with nothing done, for
  // any other id.
  LRESULT OnLEDCommand(WPARAM command, LPARAM lParam, CBaseGraphic* graphic);
  // The graphic of the current edit tool, set at every LED command.
  CBaseGraphic* m_pToolGraphic = nullptr;

  // ---- Repairs after a load (LayoutEditor_postload.cpp). Each walks the
  // graphics or groups once and changes nothing when run again.
  // Graphics without a layer go to the active layer; a source id that
  // names no graphic of the layout is cleared.
  void ResolveGraphicLinks() override;
  // The layer list's duplicate ids corrected, with warning 16021.
  void FixDuplicateLayerIDs() override;
  // Neon centre lines of a scale other than 1 get their vectors scaled and
  // scale 1; then FixSharedLinkIDs.
  void NormalizeNeonScale();
  void ApplyNeonCenterlineScales() override { NormalizeNeonScale(); }
  // A graphic whose own id an earlier graphic of the list holds gets a new
  // one (RenewLinkID); the first holder keeps it. Answers how many; told
  // (7979) only in the diagnostic mode.
  int FixSharedLinkIDs();
  // A new, unique own id for the graphic; every graphic whose source id
  // was the old id follows to the new one.
  void RenewLinkID(CGraphic* graphic);
  // Every group rebuilt with its bounds and contours; dynamic-contour
  // dependants whose contour group is gone are deleted.
  void UpdateAllGroups() override;
  // ---- Group commands and the arrange table (LayoutEditor_groups.cpp).
  // The arrange commands but Select All, Break Into Loops and the left,
  // centre and right alignments: 1 handled, 0 for One Up or One Down of a
  // group already at the edge, -1 for a command that is not in the table.
  int OnArrangeTable(UINT command);
  // The option switches (commands/LayoutEditor_options.cpp): each toggled,
  // stored under its "Globals." key when it has one, the editor redrawn or
  // regenerated as the switch needs; Snap To Grid; Show Notes (only an
  // existing "Notes" layer). 1 handled, -1 for any other command.
  int OnOptionCommand(UINT command);
  // The view command table (commands/LayoutEditor_view.cpp): the grid,
  // colours, strokes, gradient blends, transparency, the help and info
  // bars, the current part's fills, the path-length display and the next
  // and previous object. 1 handled, 0 for any other command.
  int OnViewCommand(UINT command);
  // Flips one bit of the view-flag word.
  void ToggleViewFlag(WORD bit);
  // The main window lays out its view again (bars shown or hidden).
  void RecalcMainViewLayout();
  // The next (previous) graphic of the drawing order becomes the
  // selection, wrapping round at the ends; with nothing selected the first.
  void StepCurrentObject(bool forward);
  // The drawing-mode commands (commands/LayoutEditor_modes.cpp): Standard
  // (24187) and Standard Plus (26281), High Quality Anti-alias (24190),
  // the next-generation engine (24564) and "Use Standard Mode when fills
  // are off" (24223). All but the last first ask ConfirmHistoryDelete
  // while the history holds steps (No ends the command, changing
  // nothing); Yes ends the selection and empties the history. Each ends by
  // regenerating all graphics. 1 handled, -1 for any other command.
  int OnDrawingModeCommand(UINT command);
  // "Switching drawing modes requires that the History be deleted ...":
  // true for Yes.
  bool ConfirmHistoryDelete();
  // Unless the next-generation engine draws already: the message
  // "Switching to Ultra drawing mode." when tellUser, then command 24564 to
  // the editor window.
  void SwitchToUltraMode(bool tellUser);
  // Registration mark (155): the data file "regmark.eps" read into the
  // editor's own mark graphic (PF_REGMARK), 0.75 high, handed to the
  // "Placer" mode; null (after a message) when the file cannot be read.
  CGraphic* InsertRegistrationMark();
  // Size to Fit (320): the page sized to the graphics with a margin of 3%
  // of their size on each side, everything moved off negative coordinates
  // with it, as one undo step; answers the new size, also in size when
  // given.
  FPOINT FitLayoutToContents(FPOINT* size);
  // Detach (315): -1 for any other command.
  int OnDetachCommand(UINT command);
  // The objects into a new group (a temporary selection group with
  // selection), recorded and selected; null for none.
  CGroup* GroupObjects(const std::vector<CBaseGraphic*>& objects, bool selection);
  // The current selection group made a lasting group as one step "Group";
  // false when the current object is no selection group.
  bool GroupSelection();
  // Select Same Fill (Stroke): the current part and every ungrouped
  // graphic of its fill (stroke) colour in a new selection group, one step;
  // without any, information box and nothing selected.
  void SelectSame(bool stroke);
  // Every object of the current layer in one new group ("Group Layer").
  // The dependants of the current part, or of each part of the current
  // group, lose their link to it and become graphics of their own
  // (DetachDependants, made editable when asked); with undo one step
  // "Detach". Answers how many were detached; the detached graphics are
  // added to the list when one is given.
  int DetachSelected(bool withUndo, bool makeEditable, CGraphics* detached = nullptr);
  // Layout clean-up. Outlines are compared in layout units within 0.002;
  // mode goes to VECLIST::Compare unchanged. RemoveDuplicates: a later
  // graphic of an earlier one's outline is deleted (the earlier one's fill
  // or stroke cleared when asked), then every loop repeating an earlier
  // loop; answers the number of duplicate graphics. countOnly changes
  // nothing; ownUndoGroup makes one undo step "Remove Duplicate Loops".
  int RemoveDuplicates(int mode, bool countOnly, bool clearFill, bool clearStroke,
                       bool ownUndoGroup);
  // The pairs (i < j, in that order) of boxes whose four sides agree within
  // the tolerance: the only pairs whose outlines can compare equal, found
  // through a sort on the left side instead of comparing every pair.
  // Every blend of the one-colour kind without a transparency becomes a
  // plain fill of its colour, one undo step; the number converted is shown.
  void ConvertFlatBlends();
  // Every group of the layout dissolved as one undo step "Ungroup All";
  // clipping groups only when asked, or when the user says yes to the
  // question about them.
  void UngroupAll(bool includeClipGroups);
  // Change Case (23108 cycles: small caps to upper case, upper to lower,
  // lower to capitalised words, mixed to small caps; 23110 small caps,
  // 23113 lower, 23114 upper, 23115 capitalised words, 23658 sentence case)
  // of every part of the current object, as one step "Change Case".
  void ChangeCase(int command);
  void ChangeCaseOf(CBaseGraphic* graphic, int command);
  static std::vector<std::pair<int, int>> PairsOfAgreeingBounds(const std::vector<FRECT>& boxes,
                                                                double tolerance);
  // The modal align dialog over the work window.
  void RunAlignDialog();
  // "Make Contiguous Group": the group's graphics, lowest z-order first, on
  // the layer of the first one and one after the other in the graphic list
  // (each in front of the one before); one undo step.
  void MakeContiguousGroup(CGroup* group);
  // Centre lines misfiled on "LED Centerlines" move to "LED" (with
  // modules) or "Layer 1", each step written to "layers.log".
  void VerifyLayers() override;
  void ResolveLinkedGraphics() override;
  void ClearNeonCenterlineFlags() override;
  // Diagnostic mode: graphics with invalid element flags removed; neon
  // graphics regenerated; then RemoveOrphanedNeonTubes; 7986 tells of
  // removals. The argument invalidates neon graphics around regeneration.
  void DeleteCorruptGraphics(int invalidate) override;
  // Tubes generated from neon whose source is missing or is no neon centre
  // line are deleted; answers how many.
  int RemoveOrphanedNeonTubes();
  void RegenLEDGraphics(bool invalidate) override;
  // RefreshLEDStatistics; RecountPowerSupplyModules with
  // "Globals.LEDPowerAutoUpdate"; CreateLEDInfoText (recreating) with
  // "Globals.LEDInfoAutoUpdate"; UpdateAllPowerSupplies.
  void RefreshLEDAfterLoad() override;
  // Every dimension graphic draws itself again from its dimension record
  // (with its label) and is updated.
  void RecalcDimensions();
  // A leftover "Soft Shadow" graphic of the list whose image is a stale
  // soft-shadow image (it needs transparency and its blend's transparency
  // type is the soft shadow's) is unlinked; other "Soft Shadow" graphics
  // stay as they are. Every other graphic gets RegenEffects. Answers how
  // many soft shadows were regenerated.
  int RegenSoftShadows() override;
  // After every load: the soft shadows regenerated and the dimensions
  // recomputed.
  void RefreshAfterLoad() override;
  // Marker elements at 10,000,000 removed; graphics of at most one
  // element go without asking, those of impossible size after question
  // 7984 (Yes removes, No keeps, Cancel ends), or all silently. Findings go
  // to "corrupt.log". Answers how many were removed.
  int RemoveCorruptGraphics(bool silent);

  // ---- Dependants and linked graphics (LayoutEditor_dependants.cpp).
  // Every graphic linked to the graphic's own id (every graphic with a
  // source id when none is given) regenerates its dependants (an orphan is
  // removed), as one pass of the neon pool that rebuilds each neon source
  // once; with groups the top groups of dynamic-contour
  // members update their contours once each. 0 while already running.
  int UpdateContours(CGraphic* graphic, int flags, bool withGroups);
  // The graphics linked to the graphic regenerate their dependants; a
  // failing one is unlinked. Refused while running.
  void RegenLinkedGraphics(CGraphic* graphic, int flags);
  // Takes a generated graphic whose source is gone out of the layout, with
  // an undo step while a command's undo group is open.
  void RemoveOrphan(CGraphic* orphan);
  // Bevel parts right after their source, dynamic outlines 1, 2, 3 right
  // before it (3 first).
  void ReorderEffectDependants();
  // The registration marks of the source id deleted (with undo as asked);
  // answers how many.
  int DeleteRegMarks(const LINKID& sourceId, bool undo);

  // ---- Services the commands call (LayoutEditor_services.cpp).
  // WM_COMMAND with the id (low 16 bits) to the frame window (the work
  // window without a frame); its answer, 0 without a window.
  LRESULT SendCommandNow(UINT command);
  // The graphic the current tool works on; null without a tool.
  CBaseGraphic* GetToolGraphic() const;
  // Every graphic with an active blend gets its blend rebuilt and updates.
  void RefreshBlends();
  // With both sides non-zero the page takes the size as one undo step
  // ("Change Layout") and the window is laid out again; otherwise only a
  // beep. True when the size was set.
  bool SetLayoutSize(float width, float height);
  // The layout's margins in per cent (left, top, right, bottom).
  float m_MarginPercent[4] = {0, 0, 0, 0};
  // Graphics with the page-bound flag (bit 0x40 of the seventh word): the
  // list of them with the union of their rotated bounds.
  bool GetPageBoundGraphics(FRECT& bounds, CGraphics& list);
  // Text notes laid out again; when some graphics are not page-bound, the
  // page-bound ones become one new group scaled to 98 % of the page.
  void FitPageBoundGraphics();
  // Imported files changed on disk since they were read are offered for
  // reloading (7181); No marks the graphic so that it is not asked again.
  // Off with "ReimportChangedFiles" 0. Answers 1.
  int ReimportChangedFiles();
  // A new part named after the text at (x, y) carrying a template-text
  // object of the font size and text (and template), its outline the
  // object's measured box; with record the insertion is an undo step.
  CGraphic* CreateTemplateTextGraphic(const char* text, float x, float y, float fontSize,
                                      const char* templateText, bool record);
  // The frame's palette bars take the working palette and the designer
  // palette (through the installed hook; nothing without one).
  void InitPaletteBars();
  // The path of the designer palette in the folder. Its name is kept for
  // the run; it starts as "Designer" and becomes "Designer.pal" once no
  // file of the current name exists there.
  static std::string ResolveDesignerPalette(const std::string& folder);
  // Frees the cached renderings of the blends before a large bitmap loads,
  // with "Reclaiming Memory" on the status line meanwhile.
  void ReclaimMemory() override;
  // The image graphic of the last placing; null before the first one.
  const CGraphic* GetImageGraphic() const { return imageGraphic_.get(); }

  // ---- CLayoutFileEditor.
  const char* GetRecordTitle() const override { return title_; }
  void SetRecordTitle(const char* title) override;
  void GetLayoutSizeAndGrid(float& width, float& height, float& gridX, float& gridY) const override;
  void SetLayoutSizeAndGrid(float width, float height, float gridX, float gridY) override;
  LAYOUTPAGE& GetLayoutPage() override { return page_; }
  CPartEditor& GetPartEditor() override { return *this; }
  CEditorLink& GetEditorLink() override { return *this; }
  CLayerList& GetLayerList() override;
  // Empties the layout. Mode 1 leaves a new layout: palette bars and view
  // options reset, the default page without background, format 7.0 (a
  // database when "Globals.UseSQLFilesDefault" is on), the default
  // rendering intent, the rulers as the view flags say, the window laid
  // out, the LED library tab and power-supply list reset and no document
  // path. Mode 0 only empties the layout for the load that follows.
  void BlankLayout(int mode) override;
  // Paragraph texts after a load, and every graphic's text refresh:
  // handed one by one to the paragraph text engine's hooks (nothing
  // without them).
  void RegenParaTexts() override;
  void RefreshAllTexts() override;
  void RecalcViewAfterLoad(bool redraw) override;
  // A file that is no layout and that the import front end reads
  // (CanImportFile) is not loaded: it is handed to the layout view as
  // message 2128, which imports it once the load has ended.
  bool IsImportable(const std::string& path) override;
  void HandOverToImport(const std::string& path) override;
  int OpenFontForEditing(const std::string& path) override;
  // The font editor's settings made the view's: loop directions, auto
  // square and guides as the switches say, node markers on, filled
  // drawing, strokes and a pending paint stop off, and the rulers shown or
  // hidden. With resetView the grid becomes 10 by 10. The characters are
  // laid out again when the arrangement text is the one last applied
  // (letter case aside).
  void ApplyFontEditorSettings(bool resetView);
  // The path message 2128 points to.
  const std::string& GetHandedOverPath() const { return handedOverPath_; }
  void PostDefaultToolCommand() override { PostLayoutToolCommand(); }
  // The editor's guide list from the page's guide records, replacing what
  // it held, and back.
  void TakeGuidesFromPage() override;
  void PutGuidesInPage() override;
  // The fill (flags 0x1) or stroke (0x2, which wins) colour of the graphic,
  // or of the current object when it is null, as one undo step ("Fill",
  // "Stroke", "Clear Fill", "Clear Stroke"; a null or model-less colour
  // clears); a colour with a model also becomes the default for new shapes.
  // A fill with no target only sets the default fill colour. Registration
  // marks keep their colours, and a part an open deep-copy action holds is
  // left alone. A graphic with colours on single elements becomes
  // single-coloured first (with undo). Colouring a linked dynamic outline
  // ring (or shadow) of a letter in a group colours the same ring (shadow)
  // of every letter of the group that has it on with a width of its own.
  // A neon part's cleared fill shows its layer's colour. Flag 0x1000 sets
  // the page background as one step "Change Background Color" (nothing for
  // the colour it has). The editor redraws at once.
  void SetColor(const CColor6* color, DWORD flags, CBaseGraphic* graphic);
  // A colour released over the layout window at the window point: the
  // graphic the hit test finds there (HitTestGraphics, else the one a
  // click there would select) becomes the selection and takes the colour with the flags (SetColor),
  // one step; over no graphic nothing changes. Without `select` the graphic only takes the colour
  // (a drag with Alt colours every graphic passed over). Answers the graphic, or null.
  CBaseGraphic* DropColorAt(const CColor6& color, DWORD flags, const POINT& point,
                            bool select = true);
  // With strokes hidden, asks (6221) whether to show them; Yes shows them.
  // True when strokes are shown afterwards.
  bool AskShowStrokes();
  std::string GetWindowPath() const override { return documentPath_; }
  // The open command's question: a changed layout asks to be saved first.
  bool QueryCloseLayout() override { return QuerySave(); }
  bool HasUnsavedChanges() override { return !QueryHistoryState(); }
  void AfterFailedOpen(bool unsaved) override;
  void SetDocumentPath(const std::string& path) override;

  // ---- The active store: the layout kept on disk for a restore after a
  // crash (graphics/stores/ActiveStore.h). The editor's store is made and
  // made current by InitLayoutEditor.
  CEditorLink& GetLayoutParts() override { return *this; }
  // Asks whether the layout may be discarded (the save-changes question);
  // when it may, clears it and starts a new blank layout.
  bool DiscardLayoutForRestore() override;
  // Views, scroll bars, shadows, dimensions, palette, panels and the
  // layout tool after a restore; the restored layout is unsaved and goes
  // to this editor's own store at once.
  void RefreshAfterRestore() override;
  void GiveGraphicsIds() override;
  // The layout file and every graphic's file written (after a load, a
  // paste, the LED tools' module changes); nothing without a store.
  void SaveActiveStore(bool force);
  // The store's files and folder deleted (the layout cleared, the editor
  // closed); the next write makes them again.
  void RemoveActiveStore();
  CActiveStore* GetActiveStore() const { return activeStore_.get(); }
  // Lets go of the store without removing it (its lock too), so that the
  // next start offers it; the editor keeps no store from here on.
  void KeepActiveStore();
  // Lets the closing keep the autosave file, so that the next start offers
  // it (a crash backup, a quit without the save question).
  void KeepAutoSaveFile() { keepAutoSaveFile_ = true; }

  // ---- CToolDrawingServices.
  void PrepareToolBackground(CBaseGraphic* graphic, int flags) override;
  void DrawToolGraphic(CBaseGraphic* graphic, int mode) override;
  void DrawToolGraphics(CBaseGraphic* first, CBaseGraphic* second, int mode) override;
  void RestoreToolArea() override;
  RECT RepaintGraphicArea(CBaseGraphic* graphic, UINT flags, const RECT& extra) override;
  void RefreshScreenCaches() override {}

  // ---- CGraphicHost: the graphics of the layout reach their editor.
  // A copy of the graphic, made with the copy flags and moved by (dx, dy),
  // inserted after it with undo, with a copy of its paragraph-text frame;
  // a dependant's paragraph text is regenerated.
  CGraphic* DuplicateGraphic(CGraphic* graphic, float dx, float dy, DWORD copyFlags, int grouped,
                             int dependant) override;
  const CRealWnd* GetMappingWindow() const override { return this; }
  using CRealWnd::InvalidateDeviceRect;
  void InvalidateDeviceRect(const RECT& rect, bool erase) override;

  // ---- Data graphics of LED parts and neon graphics (LayoutEditor_neon.cpp).
  // The LED part's data graphic on the layer "LED" rebuilt: the one it had
  // is deleted, a new one (a copy of the part's attributes, empty vectors,
  // linked to the part) receives the outlines of the part's placed modules;
  // none is made when there are no modules. A neon graphic (or one flagged
  // `PF2_NEWNEON`) gets its neon data instead (CreateNeonTubeData). 0 at
  // once for any other graphic, and without force for one not flagged `PF2_REGENNEON`; -1
  // for a graphic that is not in this editor's list. With recordUndo the
  // insertion and deletion join the open undo group. 1 otherwise.
  int CreateNeonData(CGraphic* graphic, bool force, bool recordUndo) override;
  // Asked by graphics, layers, effects, text and bitmaps.
  void SetToolGraphic(CGraphic* graphic) override;
  // The data graphic of the source on the named layer (created when
  // missing and put in front, so the data draw over the letters), after the
  // old data graphics of the source on that layer were deleted when asked.
  CGraphic* CreateNeonDataObj(CGraphic* source, const char* layerName, const CColor6& color,
                              bool deleteOld, bool recordUndo);
  // The neon branch of CreateNeonData: the tube outlines, blackouts,
  // housings, supports and holes of a neon graphic's centre lines, each kind
  // that got elements in its data graphic on the layer of its name, the
  // others' old data graphics deleted. A graphic of scale 0 is refused (0).
  // Answers the generator's result.
  int CreateNeonTubeData(CGraphic* graphic, bool recordUndo);
  // Deletes every graphic on the layer; with a source, only the graphics
  // other than it that depend on its link id (none when that is not set).
  // With undo every deletion is recorded in the open group. Answers the
  // union of their rotated bounds; empty without a layer.
  FRECT DeleteAllPartsOnLayer(CLayer* layer, CGraphic* source, bool withUndo);

  // The main frame's window, which the frame's creation steps name.
  void SetMainFrameWindow(HWND frame) { mainFrameWindow_ = frame; }
  HWND GetMainFrameWindow() const { return mainFrameWindow_; }

  // ---- Colour vectorizing (editor/bitmap/LayoutEditor_vectorize.cpp).
  // The bitmap graphic to vectorize, the colours picked on it (COLORREF,
  // in the order picked; at most 256 are used) and the colour the pick
  // tool frames the bitmap in before tracing (-1: no frame).
  void SetVectorizeSource(CGraphic* graphic, const std::vector<COLORREF>& colours,
                          long long frameColor = -1) {
    m_pVectorizeSource = graphic;
    m_VectorizeColors = colours;
    m_VectorizeFrameColor = frameColor;
  }
  CGraphic* GetVectorizeSource() const { return m_pVectorizeSource; }
  void ClearVectorizeSource() {
    m_pVectorizeSource = nullptr;
    m_VectorizeColors.clear();
    m_VectorizeFrameColor = -1;
  }
  // Traces the vectorize source's bitmap into outlines placed over it: one
  // graphic of coloured loops, or (g_bGroupResult) a group of one graphic
  // per loop in its colour, or in line art one graphic filled with the
  // darker of the first two picked colours (black with fewer), placed to
  // the right of the bitmap. With a vectorize transparency above 0 the
  // bitmap is made that transparent and brought to the top. An automatic
  // run reduces to white and black and records no undo steps of its own
  // (the insertion only with recordInsert). Null, nothing changed, without
  // a source with a bitmap; with a message for no picked colour, a bitmap
  // beyond the tracer's limit or nothing to trace; and after Cancel in the
  // process dialog.
  CBaseGraphic* ColorVectorizeBitmap(bool smooth, bool removeBorder, bool lineArt, bool automatic,
                                     bool recordInsert, bool linesOnly, bool bezier,
                                     float bezierTolerance, bool corners);

  // The XOR rubber rectangle shown (all zero when none).
  RECT m_RubberRect{0, 0, 0, 0};
  // New layouts are saved as databases; the view rectangle is saved with
  // the layout.
  bool m_UseSqlDefault = false;
  int m_SaveZoomToFile = 0;

 private:
  CGraphic* m_pVectorizeSource = nullptr;
  std::vector<COLORREF> m_VectorizeColors;
  long long m_VectorizeFrameColor = -1;

  // After an undo or redo of whole steps, a member's outermost group
  // becomes the current object (quietly).
  void SelectOutermostGroupAfterSteps();
  // The work window's client rectangle.
  RECT ClientRect() const;
  // After a load: a fresh undo history, the work window sized and drawn.
  void FinishLoad();
  // Copies the client rectangle of one buffer into another.
  static void CopyClient(const RECT& client, CDIBRenderSurface& from, CDIBRenderSurface& to);
  // The private messages and the command path of the window procedure.
  LRESULT OnCommandMessage(HWND window, WPARAM wParam, LPARAM lParam);
  LRESULT OnColorPicked(HWND window, WPARAM wParam, LPARAM lParam);
  void OnClear();
  void OnClosing();
  // Aligns each graphic of the list with the reference for the command, a
  // deep-copy (part) or placement (group) action for each.
  void AlignMembersToRect(const std::vector<CBaseGraphic*>& members, int command,
                          const FRECT& reference);
  // One graphic's fill or stroke set by SetColor, with its undo actions.
  void ColorOneGraphic(CBaseGraphic* graphic, const CColor6& color, bool stroke);
  LRESULT OnMouseMove(HWND window, WPARAM wParam, LPARAM lParam);
  LRESULT OnMenuSelect(HWND window, WPARAM wParam, LPARAM lParam);

  LAYOUTPAGE page_;
  // The largest feather inset in pixels (UpdateMaxFeatherInset).
  int maxFeatherInset_ = 0;
  // What RenderRows starts a surface with (words 0xAARRGGBB): white, white
  // of alpha 0 while a rendering keeps its transparency, or the page's
  // background colour.
  DWORD renderFill_ = 0xFFFFFFFFu;
  // The weighted stages of a rendering with a progress window.
  CPaintProgress paintProgress_;
  char title_[CRecordFileEditor::kTitleSize] = {};
  std::string documentPath_;
  std::string handedOverPath_;
  std::string fileNames_[4];
  std::unique_ptr<CActionHistory> history_;
  std::unique_ptr<CActiveStore> activeStore_;
  bool keepAutoSaveFile_ = false;
  bool firstPaintDone_ = false;
  HWND mainFrameWindow_ = nullptr;
  // Placed or scanned images are made in this graphic, which goes with the
  // editor.
  std::unique_ptr<CGraphic> imageGraphic_;
  // The registration mark being placed (InsertRegistrationMark).
  std::unique_ptr<CGraphic> regMarkGraphic_;
  // The imported part a placing mode shows; it goes with the next import
  // or the editor.
  struct ImportedGraphicDeleter {
    void operator()(CGraphic* graphic) const;
  };
  std::unique_ptr<CGraphic, ImportedGraphicDeleter> importedGraphic_;
};

// True when an element of the graphic's vector list carries bit 0x10000
// together with bit 0x2000000 or 0x20000: element flags only damaged files
// hold.
bool HasInvalidVecFlags(const CGraphic* graphic);

// The sort orders of the even spacing: the higher top of the rotated bounds
// first, and the smaller left first.
bool CompareRotatedTopDescending(const CBaseGraphic* a, const CBaseGraphic* b);
bool CompareRotatedLeftAscending(const CBaseGraphic* a, const CBaseGraphic* b);

// The one layout editor of the program (the main view's); null while there
// is none.
extern CLayoutEditor* g_LayoutEditor;

// Set during the run when the frame's maximised state or the current font
// changes: closing then writes the default page size, font and printer too.
extern bool g_LayoutSettingsChanged;

// The layout window's private messages beside those of the editor
// (kMsgClearEditor 0x813, kMsgEndModes 0x814, the closing message) and its
// tools (kToolMsgColorPicked 0x811, kToolMsgRedraw 0x84D).
constexpr UINT kMsgLoadLayout = 0x806;  // wParam interactive, lParam the path
constexpr UINT kMsgAnswerOne = 0x822;

// The first and last menu ids of the recent files.
constexpr UINT kFirstRecentFileId = 5001;
constexpr UINT kLastRecentFileId = 5050;
