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
#include <vector>

#include "editor/LayoutEditor.h"
#include "platform/framework/View.h"
#include "platform/windows/DropFiles.h"

class CInfoBar;
class CFrameWnd;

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

  // The one view; null while there is none.
  static CLayoutView* GetView();

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // The layout window procedure first: an answer of 0 is handled. The
  // command is marked offered for the rest of this dispatch, so that the
  // catch-all range does not offer it a second time.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The files dropped on the program; what they open comes with the file
  // commands. The drop handle is finished here.
  virtual void OnDropFiles(HDROP drop);

 private:
  int OnCreate();
  BOOL OnEraseBkgnd(HDC dc);
  void OnChar(WPARAM wParam, LPARAM lParam);
  // The catch-all range: a command no specific entry took goes to the
  // layout window procedure, unless this dispatch offered it already.
  void ForwardCommand(UINT id);
  void BuildCommandMap();
  // The Redo command: one whole step of the layout's history made again.
  void OnRedoSteps() { editor_.RedoSteps(); }
  CFrameWnd* Frame() const;

  CLayoutEditor editor_;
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
