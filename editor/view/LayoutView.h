// CLayoutView, the program's one view: the main frame's client, which
// carries the layout editor inside itself and hosts its work window. Every
// user action reaches the layout through it: window messages pass through
// the view's window procedure to the editor's procedure first (from the
// initial update on), commands pass through the view's routing (the
// frame's visible bars, the frame's further target, the view's own map
// with its catch-all range to the editor, the document), and files dropped
// on the program arrive at the view's drop handler.
//
// Ownership: the view owns its editor (by value), its info bar and the
// modeless dialogs left in its list. The three current-editor pointers and
// the application's layout-editor pointer name the view's editor while the
// view lives. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/LayoutEditor.h"
#include "platform/framework/View.h"
#include "platform/windows/DropDataObject.h"
#include "platform/windows/DropFiles.h"

class CInfoBar;
class CLayoutDocLink;
class CFrameWnd;
class CMainFrame;

// Where the files of one drop go, decided by the first file: fonts to the
// font import dialog, a layout file is opened (the rest of the drop is
// ignored), one artwork file (".ai", ".eps", ".pdf") to the Import dialog,
// one other file to the import front end, several files imported side by
// side in one group without the dialog.
enum class DropRoute { Nothing, Fonts, Layout, ImportDialog, ImportOne, ImportSeveral };
DropRoute RouteDroppedFiles(const std::vector<std::string>& paths);

// The view's private messages.
constexpr UINT kMsgLayoutEditorWindow = 2081;  // lay the editor out inside the view
constexpr UINT kMsgRunOldAutoSave = 2088;
constexpr UINT kMsgImportFilePath = 2128;
constexpr UINT kMsgPasteArtwork = 2133;
// The info bar's child id.
constexpr UINT kInfoBarId = 9115;
// The Undo and Redo commands of the Edit menu and the toolbar.
constexpr UINT kCmdUndo = 23694;
constexpr UINT kCmdRedo = 23695;
// Edit in Image Editor: the current bitmap part in the outside editor.
constexpr UINT kCmdEditInImageEditor = 23648;
// Select Source: the scanner source choice of the layout editor.
constexpr UINT kCmdSelectScannerSource = 31164;
// The catch-all command range handed to the layout window procedure.
constexpr UINT kLastForwardedCommand = 30000;

class CLayoutView : public CView {
 public:
  // The editor becomes the current layout, part and graphics editor and
  // the application's layout editor.
  CLayoutView();
  // Deletes the dialogs left in the list and forgets the editor pointers.
  ~CLayoutView() override;
  CLayoutView(const CLayoutView&) = delete;
  CLayoutView& operator=(const CLayoutView&) = delete;

  // The view's window: no border, a client edge.
  bool Create(HWND parent, int id) override;
  // Selects the drawing engine, makes the editor's work window, sets the
  // editor up and opens the start-up file: the first recent file with
  // "--lastfile", else the command line's file (an empty path gives the
  // empty layout).
  void OnInitialUpdate() override;

  // The frame's visible bars in list order, the frame's further target,
  // then the view's own map and the document.
  bool OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

  CLayoutEditor& GetEditor() { return editor_; }
  // Set once the editor has its procedure and window; until then the
  // editor hears no message.
  bool IsEditorReady() const { return editorReady_; }
  bool IsInitialUpdateDone() const { return initialUpdateDone_; }
  // The frame whose bars and target the commands are offered to; by
  // default the parent window's frame object.
  void SetFrame(CFrameWnd* frame) { frame_ = frame; }
  // The Import command's dialog runs; drops are refused meanwhile.
  void SetImportDialogRunning(bool running) { importDialogRunning_ = running; }
  bool IsImportDialogRunning() const { return importDialogRunning_; }
  // The view's modeless dialogs; those left are deleted with the view.
  void AddDialog(CWnd* dialog) { dialogs_.push_back(dialog); }

  // The view's command and update entries (read by the table's tests).
  const CCommandMap& GetViewCommandMap() { return GetCommandMap(); }

  // The one view; null while there is none.
  static CLayoutView* GetView();

  // ---- The file commands (LayoutView_file.cpp).
  // A new, empty layout of the default page, after the user agreed to give
  // up the current one; the size and grid command follows. False when the
  // user kept the current layout.
  bool OnFileNew();
  // The open dialogs: layouts, the data folder's snapshots, older layouts
  // (questions may be asked while those load).
  void OnFileOpen();
  void OnOpenSnapshot();
  void OnOpenOlderLayout();
  // Saves to the current file in the layout's own format; a layout without
  // a file (or a save that fails) goes on to Save As.
  void OnFileSave();
  // Asks for a file and a format until a save succeeds or the dialog is
  // cancelled: 1 saved, else the dialog's answer. A copy leaves the current
  // file and the title as they are.
  int SaveAs(bool copy);
  // Saves the layout as the next free numbered XML file of the
  // "Snapshots" data folder ("<name>-<n>.lm"); 1 when it was written.
  int SaveNewSnapshot();
  // An autosave now, with its message.
  // Save Font (26564): refused while a letter has no cap height; the font
  // being edited is saved, else the layout without its thumbnail.
  void OnSaveFont();
  // Message 2088: the autosave once, with no message; not while a save or
  // another autosave is under way (a message box of theirs lets timers in).
  void OnRunOldAutoSave();
  // Refuses with a message when there is no printer.
  void OnFilePrint();
  // Starts a second program window.
  void OnNewWindow();
  // Mails the layout as the command's attachment (EPS, PDF, sized PDF,
  // Illustrator); a layout without a file is saved first when the user
  // agrees.
  void OnMailLayout(UINT command);
  // Export (LayoutView_export.cpp): command 153 asks for a file and writes
  // the layout to it as encapsulated PostScript, answering 1 when it was
  // written; command 23574 exports the layout, or the current object, as
  // a border corner through the export front end (answers 0).
  int OnFileExport(UINT command = 153);
  // Command 4600 (LayoutView_welcome.cpp): the welcome page, when
  // "Globals.ShowWelcomeDlg" is on and the recent-file list has a first
  // entry; the file it chose is loaded. Answers the page's result, 0 when
  // it was not shown.
  INT_PTR OnWelcomePage();
  // Import (152) and the import command 23649, which opens the dialog in
  // the clip-art folder and refuses drops while the dialog runs: the
  // editor's import with placement.
  void OnFileImport(UINT command);

  // Edit in Image Editor (LayoutView_imageeditor.cpp): the current part's
  // bitmap goes to "Globals.ImageEditingApp" (asked for on the Options
  // sheet's Edit page while none is set). A part without a source file
  // gets one written first (PNG, or a Photoshop document for Photoshop
  // when "PhotoshopPSDEdit" is on and the image is not 32-bit); the editor
  // is started with that file as its one argument. A picture that cannot
  // be written starts nothing; a failed start is explained.
  void OnEditInImageEditor();

  // ---- Drag and drop (LayoutView_drop.cpp).
  // Data dragged over the view: copy while there is data, else none.
  DWORD OnDragEnter(DropDataObject* data, DWORD keyState, POINT point);
  DWORD OnDragOver(DropDataObject* data, DWORD keyState, POINT point);
  // Data dropped on the view: the drop handler runs once for every list of
  // files the data offers; any data is taken (copy), also data without
  // files (mail attachments), which imports nothing. None without data.
  DWORD OnDropEx(DropDataObject* data, DWORD dropDefault, DWORD dropList, POINT point);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // The layout window procedure first: an answer of 0 is handled. The
  // command is marked offered for the rest of this dispatch, so that the
  // catch-all range does not offer it a second time.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The files dropped on the program (also those dropped on the frame),
  // refused while the Import dialog runs, else routed by
  // RouteDroppedFiles. The drop handle is finished here.
  virtual void OnDropFiles(HDROP drop);
  // Message 2128: the Import dialog for the file, then (on OK) imports it
  // with the dialog's options into an empty layout of the imported
  // object's size, the object at the origin. 1 when something was
  // imported, else 0 (the front end or its filter has told the user why).
  LRESULT OnImportFileMessage(const char* path);

 private:
  int OnCreate();
  BOOL OnEraseBkgnd(HDC dc);
  void OnChar(WPARAM wParam, LPARAM lParam);
  // The catch-all range: a command no specific entry took goes to the
  // layout window procedure, unless this dispatch offered it already.
  void ForwardCommand(UINT id);
  void BuildCommandMap();
  // The file commands' entries of the map.
  void BuildFileCommandMap();
  // The view and display commands, the program commands, the object
  // toggles, the pin range and the update families' entries
  // (LayoutView_commands.cpp).
  void BuildViewCommandMap();
  // The object and bitmap commands (LayoutView_objects.cpp).
  void BuildObjectCommandMap();
  // The guides at the selection (LayoutView_guides.cpp).
  void BuildGuideCommandMap();
  // The template-text and title-block commands (LayoutView_templates.cpp).
  void BuildTemplateCommandMap();
  // A command without a handler here: traced once per run.
  static void TraceNoHandler(UINT id);
  // Lock (4800), Editable (25221) and Select Only On Edge (26188) on the
  // selection, each one undo step "Lock"/"Unlock", "Make Editable"/"Not
  // Editable" or "Select Only On Edge"; nothing without a selection.
  void OnToggleLock();
  void OnToggleEditable();
  void OnToggleSelectOnEdge();
  // A guide at the selection (23437 to 23441, 25119, 25120, 23496, 23497):
  // vertical at the left, right or centre of the selection's box,
  // horizontal at the top, bottom or centre of its outline, or at the top
  // (cap height) or bottom (base line) of its box. A text line's box runs
  // from its base line to its cap height and its outline is its drawn
  // letters; for anything else both are its rotated bounds. Nothing
  // without a selection; 23439 does nothing.
  void OnAddGuideAtSelection(UINT id);
  // Add variable text (26526): a new text line "[template]" at the page
  // centre, its template asked for (kept after Cancel too), then in
  // "HELVM.FNT" at 3% of the page height showing its filled-in template.
  void OnAddVariableText();
  // Edit Variable Text (26528): the current part's template in the
  // template dialog (a plain text's own text when it has none); OK shows
  // the new template filled in, as one undo step.
  void OnEditVariableText();
  // Remove Variable Text (26552): the current part's template cleared, one
  // undo step.
  void OnRemoveVariableText();
  // Mark title block (26539): every title-block mark of the layout goes and
  // the parts of the current group get it, as one undo step; a message
  // tells how many were marked. Without a current group only the marks go.
  void OnMarkTitleBlock();
  // Sign blank (13476): the current part's sign-blank flag flips; a part
  // that became a sign blank moves to the "Sign Blanks" layer (made when
  // missing), which becomes the list's last.
  void OnToggleSignBlank();
  // An icon-set item (9300 + the set's index): false for an index past the
  // frame's sets; else the frame makes the set current (CMainFrame::
  // SelectIconSet), or says why it cannot and keeps the current set.
  bool OnIconSet(UINT id);
  // A custom toolbar group item: 9500 + n shows group n's bar (false when
  // there is none); 9560 attaches and 9561 floats the current group's bar
  // and answer false, so the command travels on.
  bool OnToolbarGroup(UINT id);
  // Add Selection Icon to Toolbox (25329): the icon command every part of
  // the current object carries joins the toolbox; 0, after saying so, when
  // the parts carry none or different ones.
  int AddSelectionIconToToolbox();
  // Apply (23366): the property bar that holds the keyboard focus applies
  // its values.
  void ApplyFocusedPropBar();
  // Update Excel with LED data (24249): a link that is off is turned on
  // when the user agrees; then the workbook is connected, the LED report and
  // the layout's picture written into it, and the workbook opened.
  static void UpdateExcelWithLEDData();
  // Message 2133: the artwork-exchange clipboard format
  // ("Lumaform 7 AIX") pasted into the layout; nothing without it.
  void OnPasteArtwork();
  // The flag-word-2 bit on the selection and all its members: set on all
  // when none has it, else cleared from all; no undo step.
  void ToggleLockBit(DWORD bit);
  // Whether the bar of a show command (33000 to 33148) is shown: the first
  // side bar for 33129, the main toolbox for 33130, else the frame's bar
  // registered for the command.
  bool IsBarShown(UINT id) const;
  // The frame as the program's main frame; null in a host without one.
  CMainFrame* MainFrame() const;
  // The open commands' shared steps: 0 layouts, 1 snapshots, 2 older.
  void RunOpenDialog(int kind);
  // The platform's drag and drop message, by stage.
  LRESULT OnDataDrop(DropRequest* request);
  // The font files of a drop through the font import dialog, modeless and
  // imported at once, when the current layout may be given up.
  void ImportDroppedFonts(const std::vector<std::string>& paths);
  // The files of one drop side by side on the base line, left to right,
  // 5% of the first one's width apart, in one new group and one undo step
  // "Import Files"; files that give nothing are left out.
  void ImportDroppedFiles(const std::vector<std::string>& paths);
  // One dropped file imported through the front end: a part starts the
  // "Placer" with it, a group stays where it was read.
  void ImportAndPlace(const std::string& path);
  // The Import dialog for one artwork file, owned by the view window: true
  // when it ended with OK (its options are then the front end's).
  bool RunDropImportDialog(const std::string& path);
  // One dropped artwork file through the Import dialog; OK imports it with
  // the dialog's options and a part follows the mouse until it is placed.
  void ImportThroughDialog(const std::string& path);
  // The current property bar finishes its pending input.
  static void CommitPropBarInput();
  // The Redo command: one whole step of the layout's history made again.
  void OnRedoSteps() { editor_.RedoSteps(); }
  CFrameWnd* Frame() const;

  CLayoutEditor editor_;
  // What the document asks of the layout (its mails among them).
  std::unique_ptr<CLayoutDocLink> docLink_;
  std::vector<CWnd*> dialogs_;
  std::unique_ptr<CInfoBar> infoBar_;
  CFrameWnd* frame_ = nullptr;
  bool editorReady_ = false;
  bool initialUpdateDone_ = false;
  bool importDialogRunning_ = false;
  // The command id whose dispatch offered it to the layout window
  // procedure already; 0 when none is under way.
  UINT offeredCommand_ = 0;
  bool commandOffered_ = false;
};

// The view's window, the parent of the editor's work window and the owner
// of the layout commands' dialogs; null before the view made it.
HWND GetLayoutViewHwnd();
