// CGraphicsEditor, the window side of every layout editor: the work window
// (class "kvworkspace") in which the layout is drawn, fitted into the host
// window between the rulers and bars; the view (the visible part of the
// layout) and the page; zoom, zoom history and scrolling; hints in the info
// bar and progress in the help bar; zoom listeners; and the default window
// procedure that turns window messages, mouse modes and the view, help and
// diagnostic commands into editor actions.
//
// The host window, the bars, the hint record and the command-state map are
// program-wide: one editor window exists at a time. The editor does not own
// the host window; it owns its work window, its undo history pointer's
// object is the part editor's, and the mode and progress objects it starts
// are freed when they end or with the editor. User-interface thread only.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

#include "editor/drawing/ZoomHistory.h"
#include "geometry/device/RealWnd.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CActionHistory;
class CBottomProgress;
class CEditTool;
class CGraphicsEditor;
struct CEditorMode;
struct DIREDITOP;

// The procedure the work window calls: (editor, window, message, wParam,
// lParam) -> result.
using EDITORWNDPROC = LRESULT (*)(CGraphicsEditor* editor, HWND window, UINT message,
                                  WPARAM wParam, LPARAM lParam);

// Messages of the editor's own protocol.
constexpr UINT kMsgZoomBoxDone = 2053;     // apply the pending zoom box
constexpr UINT kMsgClearEditor = 2067;     // clear the editor
constexpr UINT kMsgEndModes = 2068;        // end direct edit and mode, forget zooms
constexpr UINT kMsgQuerySave = 2069;       // may the layout be discarded?
constexpr UINT kMsgRecalcLayout = 2074;    // relayout of the host window
constexpr UINT kMsgOutlinesToggled = 2081;  // to the command window
constexpr UINT kMsgShowPopupMenu = 2085;   // to the host window
constexpr UINT kMsgToolBeforePaint = 2100;
constexpr UINT kMsgToolAfterPaint = 2101;
constexpr UINT kMsgToTool = 0x7FF0;  // passed straight to the current tool
// What the default procedure answers for a host-window message it leaves
// alone: the view then runs the class library's own handling.
constexpr LRESULT kNotHandledByEditor = 100;
// DBUpdate flag of a full redraw.
constexpr UINT kRedrawAll = 0x10000;
// The command that returns to the layout tool.
constexpr UINT kCmdLayoutTool = 1117;

// Page-edge kinds of HitPageEdge.
enum PageEdge {
  kEdgeNone = 0,
  kEdgeTopLeft = 1,
  kEdgeTop = 2,
  kEdgeTopRight = 3,
  kEdgeRight = 4,
  kEdgeBottomRight = 5,
  kEdgeBottom = 6,
  kEdgeBottomLeft = 7,
  kEdgeLeft = 8,
};

class CGraphicsEditor : public CRealWnd {
 public:
  // Cleared view and zoom box, empty zoom history and listener list.
  CGraphicsEditor();
  // Destroys the work window; the editor stops being the current one.
  ~CGraphicsEditor() override;
  CGraphicsEditor(const CGraphicsEditor&) = delete;
  CGraphicsEditor& operator=(const CGraphicsEditor&) = delete;

  // ---- The four operations derived editors override.
  // Whether the layout is saved; false in the base.
  virtual bool QueryHistoryState();
  // Redraw request with flags (kRedrawAll) and a device rectangle or null;
  // nothing in the base.
  virtual void DBUpdate(UINT flags, const RECT* rect);
  // DBUpdate with the flags and a device rectangle.
  void DBUpdateRect(const RECT& rect, UINT flags) { DBUpdate(flags, &rect); }
  virtual void BlankLayout(int flag);
  // The editor's last-graphic slot: the graphic a tool or an insertion
  // handled last (not owned; null for none).
  void SetLastGraphic(CGraphic* graphic) { m_pLastGraphic = graphic; }
  CGraphic* GetLastGraphic() const { return m_pLastGraphic; }

  // The editor whose work window takes the messages now; null when none.
  static CGraphicsEditor* GetCurrentEditor();
  static void SetCurrentEditor(CGraphicsEditor* editor);

  // ---- Creation.
  // Made by the view after it set the window procedure: reads the display
  // depth, fits the view, creates the work window (WS_CHILD |
  // WS_CLIPSIBLINGS, parent the host window), keeps its window and device
  // context, shows it and reads the bar settings. The class is registered
  // first when nobody did. False when the window cannot be made.
  bool CreateWorkWindow(const char* className);

  // ---- View, page and zoom.
  using CRealWnd::GetWorld;
  // The view when set (true), else the whole page (false); a null out traces
  // "Error - GetWorld(NULL)" and answers false.
  bool GetWorld(FRECT* out) const;
  // The world becomes the view (or the page) and the mapping's scales
  // follow it, so that points and pixels convert the same way both ways.
  bool TakeWorldFromView();
  FRECT GetViewRect() const;
  float GetPageWidth() const { return m_PageWidth; }
  float GetPageHeight() const { return m_PageHeight; }
  // With zoomAll the view goes back to the whole page; then a full redraw.
  void SetPageSize(float width, float height, bool zoomAll = false);
  // Fits the device rectangle into the host window's free area, the page
  // centred; true when the device origin or size changed.
  // When only the host's top edge moved since the last fit (a bar above the
  // view came, went or changed its rows), the view first becomes what the
  // new free area shows at the current scale, so that the layout keeps its
  // place on the screen. It does so only once the user worked in the view
  // and while nothing holds the pointer (no window has the mouse, no mode
  // runs: see PointerHoldsWork).
  bool RecalcView();
  // A button, a wheel turn or a key reached the work window: from now on a
  // bar that moves the view's top keeps the layout in place. A new or
  // opened layout forgets it.
  void NoteUserWorkedInView() { m_bUserWorkedInView = true; }
  // True while the editor runs a mode of its own that places by window
  // pixels (a mode object: zoom box, pan, placers, sizers); a bar that
  // moves the view's top then refits the view rather than keeping it.
  virtual bool PointerHoldsWork() const { return m_pMode != nullptr; }
  // RecalcView, then the work window takes the host's client size at the
  // bottom of the z-order.
  void ResizeWorkWindow();
  // Sends the host window kMsgRecalcLayout.
  void RecalcLayout(bool updateRulers, bool erase);
  // The relayout itself (kMsgRecalcLayout): margins from the rulers and the
  // info bar, tool told before and after, host invalidated, work window
  // re-sized, rulers updated when asked.
  void DoRecalcLayout(bool updateRulers, bool erase);
  // Records the old view in the zoom history (once per distinct view) and
  // shows rect.
  void SetView(const FRECT& rect);
  // Shrinks the shown rectangle by the fraction of its size on each side; a
  // negative fraction zooms out.
  // Only the tests call it; defined in tests/support/probes.
  void ZoomInByPct(float fraction);
  // Reset: the whole page, history emptied. Else the previous view, or,
  // with no history, a view wider by a twentieth on every side (when forced
  // or the layout size is not fixed).
  void ZoomOut(bool reset, bool force);
  // The whole page, the zoom history emptied; with relayout the host lays
  // the editor out again (rulers and scroll bars), with erase erased.
  void ZoomToLayout(bool relayout, bool erase);
  // The wheel turned by delta with the cursor at the screen point: the view
  // widens (delta <= 0) or narrows by "Globals.MouseWheelZoomPct" with the
  // layout point under the cursor fixed; no history entry.
  void WheelZoom(int delta, POINT screenPoint);
  // Scrolling by a WM_HSCROLL / WM_VSCROLL word; answers 0.
  LRESULT OnScroll(bool vertical, WPARAM wParam);
  // Sends every listener "WM_ZOOM_NOTIFY" (0, 0).
  void NotifyZoom();
  static UINT GetZoomNotifyMessage();
  // The scroll ranges and positions for the view, then the rulers laid
  // along the device area as it stands.
  void UpdateScrollBars(bool redraw);
  void EraseZoomBox();
  const FRECT& NormalizeZoomBox();
  // Which page edge or corner the window point lies on, within tolerance
  // pixels (PageEdge); also stored in kindOut when given.
  int HitPageEdge(int x, int y, int tolerance, int* kindOut) const;

  // ---- Hints, bars and progress.
  int ShowHint(int id);
  int ShowHintEx(int id, int extra);
  // No hint replaces the current one for ms milliseconds.
  void HoldHint(DWORD ms);
  // The bottom progress bar while the help bar is on: made once with the
  // text and flag, range set when not zero; answers its control's window
  // (null when the help bar is off or there is no control).
  HWND BeginProgress(int flag, const char* text, int range);
  void ShowProgressText(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void SetProgressRange(int max);
  void SetProgress(int pos);
  void SetProgressPos(int pos);
  void EndProgress();
  CBottomProgress* GetProgress() const { return m_pProgress; }

  // ---- Rulers (BasePartEditor_bars.cpp): two "kvruler" windows on the
  // host window, the vertical one (id 15001) along the left and the
  // horizontal one (id 15002) along the top, below the info bar.
  // Makes both rulers unless they exist, then sets the drawing margins.
  void CreateRulerWindow();
  // Destroys both rulers when they exist, then sets the drawing margins.
  void DestroyRulerWindows();
  // Destroys the rulers when they exist, else makes them; the host window
  // is laid out again.
  void ToggleRulers();
  bool HasRulerWindows() const;
  // offset + the ruler thickness while the info bar is shown, else 0.
  int GetRulerTop(int offset) const;
  // Places the rulers along the work area and gives them the view's edges
  // and pixel span; a ruler whose range, span or size changed (or every
  // one with force) is moved and repainted.
  void LayoutRulers(bool force);
  // The pointer at the window point (a mouse message's lParam) of the work
  // window: each ruler marks its coordinate.
  void ShowRulerMarkers(HWND window, LPARAM lParam);

  // ---- Commands, titles and painting.
  static void EnableCommand(UINT id);
  static void DisableCommand(UINT id);
  // The host window's text, at most 259 characters.
  const char* GetTitle() const;
  // The file part of the host window's text, or "(Untitled)".
  std::string GetLayoutName() const;
  // Tool told before and after an immediate repaint of the work window.
  void UpdateNow();
  void NotifyToolBeforePaint();
  void NotifyToolAfterPaint();
  // True when the layout may be discarded: saved, or the user answered No,
  // or Yes and the save succeeded.
  bool QuerySave();
  bool BlankAndReset();
  // The host client rectangle less the rulers and the info bar.
  RECT GetWorkAreaRect() const;
  // Posts a command to the command window.
  void PostCommand(UINT id, LPARAM lParam = 0);
  // Tracks sub-menu 0 of the menu resource at the pointer less (dx, dy)
  // with the flags, owned by the command window; the menu is loaded into
  // the cache on first use. The choice comes to the command window as a
  // command. False when the resource has no such menu.
  bool ShowContextMenu(HMENU& cache, unsigned resource, int ignored, int dx, int dy, UINT flags);
  // The default window procedure.
  static LRESULT DefaultWindowProc(CGraphicsEditor* editor, HWND window, UINT message,
                                   WPARAM wParam, LPARAM lParam);
  // The editor's window procedure pointer through which the work window's
  // messages go; the default procedure when none is set.
  LRESULT CallWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND GetWorkWindow() const { return m_hWnd; }
  CEditTool* GetTool() const { return m_pTool; }
  void SetTool(CEditTool* tool) { m_pTool = tool; }
  CEditorMode* GetMode() const { return m_pMode; }
  void SetMode(CEditorMode* mode) { m_pMode = mode; }
  const CZoomHistory& GetZoomHistory() const { return m_ZoomHistory; }

  // Fields after the mapping, in the order the editors keep them.
  HINSTANCE m_hInstance = nullptr;
  HDC m_hWorkDC = nullptr;
  DIREDITOP* m_pDirEditOp = nullptr;
  CEditorMode* m_pMode = nullptr;
  CActionHistory* m_pHistory = nullptr;
  RECT m_Margins{0, 0, 0, 0};
  FRECT m_View;
  FRECT m_ZoomBox;
  float m_PageWidth = 0;
  float m_PageHeight = 0;
  CZoomHistory m_ZoomHistory;
  CEditTool* m_pTool = nullptr;
  HPEN* m_pRubberBandPen = nullptr;
  HWND m_hCommandWnd = nullptr;
  EDITORWNDPROC m_pWndProc = nullptr;
  std::vector<HWND> m_ZoomListeners;
  // The host window's screen rectangle at the last fit (empty before the
  // first).
  RECT m_LastHostRect{0, 0, 0, 0};
  bool m_bUserWorkedInView = false;
  CBottomProgress* m_pProgress = nullptr;

  // Handles a WM_COMMAND id; false when it is not one of the editor's.
  bool OnCommand(UINT id, LPARAM lParam);

 private:
  CGraphic* m_pLastGraphic = nullptr;
  int ShowHintText(int id, HINSTANCE module);
  void ClearEditor();
  bool MakeWorkWindow(const char* className, DWORD style, const RECT& rect);
  void SetRulerMargins();
  // The fit of RecalcView: the world, its aspect kept, centred in the host's
  // free area.
  void FitDeviceArea();
  // RecalcView's step for a host whose top edge alone moved: sets the view
  // and gives the layout point that is to keep its place and that place on
  // the screen; false (nothing changed) otherwise.
  bool KeepLayoutOverMovedTop(FPOINT& held, POINT& heldOnScreen);
  // The pointer's layout position the rulers mark; they read it through
  // its address.
  FPOINT m_RulerMarker;
};

// ---- Program-wide windows of the editor.
// The host window (the main view's window), stored by the view.
void SetEditorHostWindow(HWND window);
HWND GetEditorHwnd();
// The info bar window (class "InfoBar", child id 9115), the help bar window
// and the two rulers, each null when absent.
HWND GetInfoBarHwnd();
HWND GetHelpBarHwnd();
void SetRulerWindows(HWND vertical, HWND horizontal);
HWND GetVerticalRulerHwnd();
HWND GetHorizontalRulerHwnd();
// The main window handle of the program's global record.
HWND* GetMainEditorHwndPtr();
// Stores the display depth in bits per pixel.
void SetDisplayDepth(int bitsPerPixel);

// The editor the default window procedure saw last; null before it ran.
// Only the tests call it; defined in tests/support/probes.
CGraphicsEditor* GetLastEditorSeen();

// ---- Info-bar texts of the editor.
// Diagnostic texts: formatted into the info bar only in diagnostic mode with
// "MsgDisabled" 0, once the default window procedure has run.
void InfoBarPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Once the default window procedure has run: into the info bar, in QD mode
// into the help bar's text.
void InfoBarPrintfAlways(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Not "MsgDisabled" (read once, default "1").
bool IsInfoMessagesEnabled();
// "Globals.ShowHelpBar".
bool IsHelpBarProgressOn();
// "Globals.ShowInfoBar" and not QD mode.
bool IsInfoBarShown();

// ---- Small helpers of the editor family.
inline bool TestFlagBits(DWORD word, DWORD mask) { return (word & mask) != 0; }
// Does nothing; answers 1.
inline int IgnorePoint(int, int) { return 1; }

// For tests: forgets the hint record, the info bar's hold, the command map,
// the last editor seen and the cached bar settings.
void ResetEditorWindowStateForTest();
