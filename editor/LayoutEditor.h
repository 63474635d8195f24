// CLayoutEditor, the editor of the one layout the program shows. It lives
// inside the main view (editor/LayoutView.h), owns the layout's graphics,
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
#include <vector>

#include "document/LayoutFileEditor.h"
#include "editor/PartEditor.h"
#include "editor/tools/ToolDrawingServices.h"
#include "graphics/GraphicHost.h"

class CActionHistory;
class CCmdUI;
class CCommandStates;
class CDIBRenderSurface;

class CLayoutEditor : public CPartEditor,
                      public CLayoutFileEditor,
                      public CToolDrawingServices,
                      public CGraphicHost {
 public:
  CLayoutEditor();
  ~CLayoutEditor() override;
  CLayoutEditor(const CLayoutEditor&) = delete;
  CLayoutEditor& operator=(const CLayoutEditor&) = delete;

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
  // Renders the layout without the graphic into the direct-edit buffers;
  // non-zero when the last copy succeeded.
  int DBDEInit(CBaseGraphic* graphic, DWORD flags);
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
  void RepaintTool();
  // Not while printing or rendering for output.
  static bool IsScreenRendering();

  // ---- The layout as a bitmap (LayoutEditor_bitmap.cpp).
  // Paints the layout, or the area of it (layout units; null: the graphics
  // with a margin of 1% of their width), through the screen painter into a
  // picture whose longer side is size pixels, the other side in the
  // proportions the view would give the area: the page white, guides never,
  // colours and strokes always, only the selection when selectedOnly. The
  // editor's view, mapping, device context and view flags, and the raster
  // engine's clip and target, are as before afterwards, also after a throw.
  // No pixels when there is nothing to paint.
  ImageBitmap PaintToBitmap(int size, bool selectedOnly, const FRECT* area);
  // The picture with a visible "Notes" layer hidden, as a BMP file of the
  // depth: named as the path with the extension in place of its own, or
  // the path itself without an extension; 1 written, 0 not.
  int WriteBitmapFile(const std::string& path, int size, int bitsPerPixel, const char* extension);
  // The same picture appended to the end of the existing file, its start
  // offset and the snapshot marker behind it; 1 written, 0 not.
  int AppendBitmapToFile(const std::string& path, int size, int bitsPerPixel);
  // The file classes' picture: PaintToBitmap of the whole layout.
  bool PaintSnapshotPixels(int maxSize, ImageBitmap& pixels) override;

  // ---- Whole-layout regeneration.
  // Rebuilds every graphic, removes dependants whose source is gone, and
  // redraws; the option changes nothing.
  void RegenLayout(bool option);
  // Rebuilds the derived drawing data of every graphic; with redraw each
  // graphic is updated and the whole window redrawn.
  void RegenAllGraphics(bool redraw, bool regenNeonAndLED);

  // ---- Loading.
  // Loads the layout through the load front end, which picks the file
  // class by extension and version. A layout file the front end cannot
  // read (a version this build has no reader for) is refused with a
  // message before anything is cleared, so the current layout stays. An
  // empty path gives the empty start layout. True on success.
  bool LoadLayout(const char* path, int redraw, int interactive);
  // LoadLayout (path, 1, 0); throws "Cannot open file: <path>" on failure.
  void OpenLayoutOrThrow(const char* path);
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
  int OnArrangeCommands(HWND window, UINT command, LPARAM lParam);
  int OnTextCommands(HWND window, UINT command, LPARAM lParam);
  // Import Text: asks for a text file and imports its lines.
  void ImportTextFileCommand();
  int OnContourCommands(HWND window, UINT command, LPARAM lParam);
  int OnHelpCommands(HWND window, UINT command, LPARAM lParam);
  // The tool and mode commands.
  int OnModeCommands(HWND window, UINT command, LPARAM lParam);
  // Opens the bug-report page ("Globals.BugReportURL") with the program's
  // version in its query; says so when no address is set.
  void SubmitBugReport();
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
  // edits it takes over (a text: the text editing command). Answers the
  // answer of the tool's start; 1 when no tool edits the object.
  LRESULT OnDoubleClickTool(CBaseGraphic* current);

  // ---- Undo and redo of whole steps (the Undo and Redo commands).
  // Undoes one whole step; with a target, steps until the one whose undo
  // information equals it has been undone. The redraws wait meanwhile;
  // then the current tool hears of it, the selection becomes its outermost
  // group, the selection text, a redraw and the layers panel follow.
  void UndoUntil(std::intptr_t target);
  // Redoes one whole step, the same way; the selection is made again.
  void RedoSteps();

  // ---- The LED commands (led/LEDCommands.cpp).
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

  // ---- CLayoutFileEditor.
  const char* GetRecordTitle() const override { return title_; }
  void SetRecordTitle(const char* title) override;
  void GetLayoutSizeAndGrid(float& width, float& height, float& gridX, float& gridY) const override;
  void SetLayoutSizeAndGrid(float width, float height, float gridX, float gridY) override;
  LAYOUTPAGE& GetLayoutPage() override { return page_; }
  CPartEditor& GetPartEditor() override { return *this; }
  CLayerList& GetLayerList() override;
  // Empties the layout; mode 1 leaves a new layout with the default page.
  void BlankLayout(int mode) override;
  void RecalcViewAfterLoad(bool redraw) override;
  // A file that is no layout and that the import front end reads
  // (CanImportFile) is not loaded: it is handed to the layout view as
  // message 2128, which imports it once the load has ended.
  bool IsImportable(const std::string& path) override;
  void HandOverToImport(const std::string& path) override;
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
  // marks keep their colours. The editor redraws at once.
  void SetColor(const CColor6* color, DWORD flags, CBaseGraphic* graphic);
  std::string GetWindowPath() const override { return documentPath_; }
  // The open command's question: a changed layout asks to be saved first.
  bool QueryCloseLayout() override { return QuerySave(); }
  void SetDocumentPath(const std::string& path) override;

  // ---- CToolDrawingServices.
  void PrepareToolBackground(CBaseGraphic* graphic, int flags) override;
  void DrawToolGraphic(CBaseGraphic* graphic, int mode) override;
  void DrawToolGraphics(CBaseGraphic* first, CBaseGraphic* second, int mode) override;
  void RestoreToolArea() override;
  RECT RepaintGraphicArea(CBaseGraphic* graphic, UINT flags, const RECT& extra) override;
  void RefreshScreenCaches() override {}

  // ---- CGraphicHost: the graphics of the layout reach their editor.
  // A copy of the graphic, made with the copy flags and moved by (dx, dy),
  // inserted after it with undo.
  CGraphic* DuplicateGraphic(CGraphic* graphic, float dx, float dy, DWORD copyFlags, int grouped,
                             int dependant) override;
  const CRealWnd* GetMappingWindow() const override { return this; }
  using CRealWnd::InvalidateDeviceRect;
  void InvalidateDeviceRect(const RECT& rect, bool erase) override;

  // ---- Data graphics of LED parts (LayoutEditor_neon.cpp).
  // The LED part's data graphic on the layer "LED" rebuilt: the one it had
  // is deleted, a new one (a copy of the part's attributes, empty vectors,
  // linked to the part) receives the outlines of the part's placed modules;
  // none is made when there are no modules. 0 at once for a graphic without
  // `PF3_LED`, and without force for one not flagged `PF2_REGENNEON`; -1
  // for a graphic that is not in this editor's list. With recordUndo the
  // insertion and deletion join the open undo group. 1 otherwise.
  int CreateNeonData(CGraphic* graphic, bool force, bool recordUndo) override;
  // The data graphic of the source on the named layer (created when
  // missing and put in front, so the data draw over the letters), after the
  // old data graphics of the source on that layer were deleted when asked.
  CGraphic* CreateNeonDataObj(CGraphic* source, const char* layerName, const CColor6& color,
                              bool deleteOld, bool recordUndo);
  // Deletes every graphic on the layer; with a source, only the graphics
  // other than it that depend on its link id (none when that is not set).
  // With undo every deletion is recorded in the open group. Answers the
  // union of their rotated bounds; empty without a layer.
  FRECT DeleteAllPartsOnLayer(CLayer* layer, CGraphic* source, bool withUndo);

  // The main frame's window, which the frame's creation steps name.
  void SetMainFrameWindow(HWND frame) { mainFrameWindow_ = frame; }
  HWND GetMainFrameWindow() const { return mainFrameWindow_; }

  // The XOR rubber rectangle shown (all zero when none).
  RECT m_RubberRect{0, 0, 0, 0};
  // New layouts are saved as databases; the view rectangle is saved with
  // the layout.
  bool m_UseSqlDefault = false;
  int m_SaveZoomToFile = 0;

 private:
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
  LRESULT OnMouseMove(HWND window, WPARAM wParam, LPARAM lParam);
  LRESULT OnMenuSelect(HWND window, WPARAM wParam, LPARAM lParam);

  LAYOUTPAGE page_;
  char title_[CRecordFileEditor::kTitleSize] = {};
  std::string documentPath_;
  std::string handedOverPath_;
  std::string fileNames_[4];
  std::unique_ptr<CActionHistory> history_;
  bool firstPaintDone_ = false;
  HWND mainFrameWindow_ = nullptr;
};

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
