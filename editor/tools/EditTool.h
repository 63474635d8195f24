// CEditTool, the base of every interactive tool: made by CreateEditTool
// from a factory procedure, fed the work window's messages through
// WindowProc, drawing its rubber bands and previews through DrawStart,
// DrawNew and DrawFinal (the last one from a 20 ms window-less timer once
// the mouse has rested for "Globals.UpdateDelay" ms), and ended by
// DestroyEditTool.
//
// Ownership: the factory procedure is the tool's message procedure; it
// makes the tool on message 1 and deletes it on WM_DESTROY (message 2),
// which only DestroyEditTool sends. The editor keeps one current tool and
// never deletes it itself. The timer callbacks reach the tool through the
// program-wide timed and interval tool pointers, which the tool clears when
// it goes. User-interface thread only.
//
// The virtual operations are declared in their slot order; the unnamed
// query and hook slots keep their slot number in their name and answer the
// base's constant until a derived tool gives them a meaning.
#pragma once

#include <string>

#include "geometry/fpoint.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinTypes.h"

class CAction;
class CBaseGraphic;
class CGraphics;
class CEditTool;
class CGraphic;
class CGraphicsEditor;
class CPropBar;

// (tool or null, editor, message, wParam, lParam) -> answer; message 1
// answers the new tool (null: refused).
using EDITTOOLPROC = LRESULT (*)(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                                 WPARAM wParam, LPARAM lParam);

// Messages between the editor and its tool.
constexpr UINT kToolMsgCreate = 1;
constexpr UINT kToolMsgPrePaint = 1032;
constexpr UINT kToolMsgColorPicked = 2065;
constexpr UINT kToolMsgCreated = 2097;
constexpr UINT kToolMsgRedraw = 2125;  // posted to the host window

// Draw flags of DrawStart and call flags of the drawing operations.
constexpr UINT kDrawNoModeBit2 = 0x10;    // call: mode without bit 2 (unless 0x200)
constexpr UINT kDrawRestoreOnly = 0x20;   // call: no drawing, only restore
constexpr UINT kDrawFinalPass = 0x40;     // call: no regeneration, mode 5
constexpr UINT kDrawWholeLayout = 0x80;   // start: through DBUpdate, no tool background
constexpr UINT kDrawTrackClient = 0x100;  // start: track the client rectangle
constexpr UINT kDrawKeepModeBit2 = 0x200;
constexpr UINT kDrawSecondFirst = 0x800;
constexpr UINT kDrawSecondLast = 0x1000;

// The colour record of message 2065: sixteen values.
struct TOOLCOLORRECORD {
  DWORD values[16];
};

class CEditTool {
 public:
  CEditTool();
  // Refreshes the editor's screen caches, forgets the timed and interval
  // tools and kills the timers; the editor forgets the tool when it is its
  // current one.
  virtual ~CEditTool();
  CEditTool(const CEditTool&) = delete;
  CEditTool& operator=(const CEditTool&) = delete;

  // ---- Slots 1 to 6.
  // Clears graphic, part, bar and its id, cursor, tool id, reserved
  // pointer, message procedure, a flag and both timer ids; stores the
  // editor; answers 0.
  virtual int Init(CGraphicsEditor* editor);
  virtual void OnPaint() {}
  // Paints under the layout's graphics, after the background and page.
  virtual void OnPaintUnder(HDC dc) { (void)dc; }
  // 1: the editor paints normally; 0 makes it skip its own painting.
  virtual int OnPrePaint() { return 1; }
  virtual void OnPreRefresh() {}
  // Called before a redraw renders into the display buffer.
  virtual void OnBeforeRedraw() {}
  // ---- Slots 7 to 13.
  virtual int Query07() { return 1; }
  virtual LRESULT OnLButtonDown(WPARAM, LPARAM) { return 1; }
  virtual LRESULT OnLButtonDblClk(WPARAM, LPARAM) { return 1; }
  // Shows the tool's cursor (the standard one without); 1.
  virtual LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnLButtonUp(WPARAM, LPARAM) { return 1; }
  // OK, Apply and their kin finish the tool, Cancel cancels it (unless the
  // cancel veto swallows it), 23711 shows help; 0 for those, 1 for others.
  virtual LRESULT OnCommand(WPARAM id, LPARAM lParam);
  virtual LRESULT OnCommandId(UINT id) { return OnCommand(LOWORD(id), 0); }
  // ---- Slots 14 to 21.
  // Forgets the timed and interval tools and kills both timers.
  virtual void OnDestroy();
  // With a bar and a record: the bar's colour operation; else 1.
  virtual LRESULT OnColorPicked(WPARAM flags, const TOOLCOLORRECORD* record);
  virtual void Slot16() {}
  virtual int Query17() { return 1; }
  virtual LRESULT OnNotify(WPARAM, LPARAM) { return 0; }
  virtual LRESULT OnMouseWheel(WPARAM, LPARAM) { return 1; }
  // Called before the editor starts its zoom-box mode.
  virtual void OnRightButtonDown() {}
  virtual int Query21() { return 0; }
  // Makes the tool's own picture of the layout again after the layout
  // changed under it (undo or redo of a mapping); tools without one ignore it.
  virtual void SetupBackBuffer() {}
  // ---- Slots 22 to 29.
  virtual const char* GetClassName() const { return "EditTool"; }
  virtual void SetDrawTarget(LONG_PTR value) { m_DrawTarget = value; }
  virtual int NotifyTool(int) { return 0; }
  virtual int Query25() { return 0; }
  virtual void Slot26() {}
  virtual bool Query27() { return false; }
  virtual int Query28() { return 0; }
  virtual FPOINT Query29() { return FPOINT(0, 0); }
  // ---- Slots 30 to 41.
  virtual void TakeText30(std::string) {}
  virtual void TakeText31(std::string) {}
  virtual void Slot32() {}
  virtual int Query33() { return 0; }
  virtual void Slot34() {}
  // True unless "Globals.SelectableGuidelines" is on.
  virtual bool IgnoresGuides();
  virtual bool Query36() { return false; }
  virtual bool Query37() { return false; }
  virtual bool Query38() { return false; }
  virtual CBaseGraphic* Query39() { return nullptr; }
  virtual void Slot40() {}
  virtual void Slot41() {}
  // ---- Slots 42 and 43.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The reduced table derived tools call for what they leave alone.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // ---- Slots 44 to 57.
  virtual int Query44() { return 0; }
  virtual bool Query45() { return false; }
  virtual void Slot46() {}
  virtual void Slot47() {}
  virtual void Slot48() {}
  virtual void Slot49() {}
  virtual int GetPropBarId() { return m_PropBarId; }
  virtual const std::string& GetHelpTopic() { return m_HelpTopic; }
  virtual const std::string& GetModeName() { return m_ModeName; }
  virtual int Query53() { return 0; }
  virtual void Hook54() {}
  virtual void Reserved55() {}
  virtual void Hook56() {}
  // Whether the tool is drawing interactively: the final-draw timer acts
  // only while it is; false in the base.
  virtual bool IsDrawing() { return false; }
  // ---- Slots 58 to 68.
  virtual CGraphic* GetCurPart() { return m_pPart; }
  virtual void Slot59() {}
  virtual bool Query60() { return true; }
  // Activates the tool's property bar, then UpdatePropBar.
  virtual void OnToolCreated();
  virtual int Hook62() { return 1; }
  virtual LRESULT OnMouseActivate(WPARAM, LPARAM) { return 1; }
  virtual LRESULT OnActivateApp(WPARAM, LPARAM) { return 1; }
  virtual int Query65() { return 0; }
  // The tool's graphic, its part (when the graphic is a part) and the
  // editor's current graphic.
  virtual void SetGraphic(CBaseGraphic* graphic);
  virtual bool Query67() { return true; }
  virtual LRESULT OnChar(WPARAM, LPARAM) { return 1; }
  // ---- Slots 69 to 76.
  // Posts the command that returns to the layout tool.
  virtual void EndTool();
  // A full redraw, then EndTool.
  virtual void Cancel();
  virtual void Reserved71() {}
  virtual bool Query72() { return false; }
  virtual void UpdateCmdUI() {}
  virtual bool IsToolId(int id) { return id == m_ToolId; }
  virtual int ShowHint(int id);
  virtual void UpdatePropBar() {}
  // ---- Slots 77 to 83.
  // With bit 1 the layout tool command is posted; answers 1.
  virtual int Process(UINT flags);
  virtual void CallDrawFinal(UINT flags) { DrawFinal(flags); }
  virtual void OnIntervalElapsed() {}
  virtual float Query80() { return 0.0f; }
  virtual bool Query81() { return true; }
  virtual void DrawFinal(UINT flags);
  virtual void UpdateTrackRect(CBaseGraphic* graphic, UINT flags);
  // ---- Slots 84 to 88.
  virtual void DrawHandles() {}
  virtual void DrawHandlesOnRealDC() {}
  virtual void Reserved86() {}
  virtual void Finish() { Process(1); }
  // The message procedure with the tool and its editor; 0 without one.
  virtual LRESULT SendToCallback(UINT message, WPARAM wParam, LPARAM lParam);

  // ---- Replacement.
  // Asked before a command destroys the tool to start another one (or the
  // layout tool); a tool that answers false keeps running. True in the
  // base.
  virtual bool CanReplace() { return true; }

  // ---- After a multi-step undo or redo of the layout editor: the marker
  // action of the finished step, then the notice that the step was undone
  // or redone. Tools that keep pointers into the layout drop or refresh
  // them; the base does nothing.
  virtual void OnHistoryAction(CAction* marker) { (void)marker; }
  virtual void OnUndone() {}
  virtual void OnRedone() {}

  // ---- Queries and hooks of tools that work on a set of letters; the
  // base answers that it has nothing.
  // The object of a kind the tool keeps current (a derived tool names its
  // kinds); null in the base.
  virtual void* GetObjectOfKind(int /*kind*/) { return nullptr; }
  // A value of a kind the tool measures; 0 in the base.
  virtual double GetValueOfKind(int /*kind*/) { return 0.0; }
  // The checked state of a command of the tool; false in the base.
  virtual bool IsCommandChecked(UINT /*id*/) { return false; }
  // Fills the list with the graphics the tool works on; false (the list
  // untouched) in the base.
  virtual bool GetWorkingSet(CGraphics& /*out*/) { return false; }
  // The group the tool started on; null in the base.
  virtual CBaseGraphic* GetStartGroup() { return nullptr; }
  // Called after every graphic of the editor moved by (dx, dy).
  virtual void MoveBy(float /*dx*/, float /*dy*/) {}
  // Whether the tool works on the graphics' GDI device nodes (the node and
  // loop editing tools), which the raster engine then keeps up to date
  // beside its own node arrays; false in the base.
  virtual bool NeedsDeviceNodes() const { return false; }
  // Named settings and queries of a tool; the base knows no name and
  // answers false.
  virtual bool SetNamedValue(const char* /*name*/, double /*value*/) { return false; }
  virtual bool OnNamedQuery(const char* /*name*/) { return false; }

  // ---- Interactive drawing.
  void DrawStart(CBaseGraphic* graphic, CBaseGraphic* second, UINT flags);
  void DrawNew(UINT flags);
  void Draw(const RECT* rect, UINT flags);

  // ---- Timers.
  // Starts the 20 ms final-draw timer (the tool becoming the timed tool
  // when asked).
  void StartFinalDrawTimer(bool becomeTimed);
  // Makes the tool the interval tool and starts the second timer. At each
  // tick the tool's OnIntervalElapsed runs once more than m_Interval ms
  // have passed since m_IntervalStart (the last mouse action; 0 means
  // idle, and nothing runs).
  void StartIntervalTimer(UINT elapse);
  // The second timer's tick at the time now (GetTickCount's count).
  void IntervalTickAt(DWORD now);
  void KillTimers();
  // The tools the two timers watch.
  // Only the tests call it; defined in tests/support/probes.
  static CEditTool* GetTimedTool();

  // ---- Queries.
  static bool HasType(const CEditTool* tool, int type) { return tool && tool->m_Type == type; }
  // The tool's help; the program has no help viewer yet, so nothing is
  // shown and the answer is 0.
  int ShowToolHelp();

  CGraphicsEditor* GetEditor() const { return m_pEditor; }
  CBaseGraphic* GetGraphic() const { return m_pGraphic; }
  EDITTOOLPROC GetMessageProc() const { return m_pMsgProc; }

  // Fields, in the order the tools keep them.
  CGraphicsEditor* m_pEditor = nullptr;
  CGraphic* m_pPart = nullptr;
  CBaseGraphic* m_pGraphic = nullptr;
  HCURSOR m_hCursor = nullptr;
  EDITTOOLPROC m_pMsgProc = nullptr;
  int m_Type = 0;
  void* m_pReserved = nullptr;
  int m_ToolId = 0;
  HWND m_hWnd = nullptr;
  CPropBar* m_pPropBar = nullptr;
  int m_PropBarId = 0;
  std::string m_HelpTopic;
  std::string m_ModeName;
  int m_Destroyed = 0;
  BYTE m_Flag0 = 0;
  BYTE m_PreviewFlag = 0;  // adds kDrawFinalPass to DrawFinal's flags
  BYTE m_Flag2 = 0;
  BYTE m_Flag3 = 0;
  CBaseGraphic* m_pDrawGraphic = nullptr;
  CBaseGraphic* m_pSecondGraphic = nullptr;
  UINT m_DrawFlags = 0;
  RECT m_ClientRect{0, 0, 0, 0};
  RECT m_DirtyRect{0, 0, 0, 0};
  RECT m_TrackRect{0, 0, 0, 0};
  DWORD m_DrawStart = 0;  // 0: no final drawing pending
  DWORD m_Timeout = 250;
  UINT_PTR m_Timer = 0;
  BYTE m_TimerFlag = 0;
  DWORD m_Interval = 3000;
  DWORD m_IntervalStart = 0;  // 0: idle
  UINT_PTR m_SecondTimer = 0;
  LONG_PTR m_DrawTarget = 0;
};

// Makes a tool through the factory (message 1 with wParam and lParam); a
// factory that refuses gives the part edit tool of the registered fallback
// factory. Null while the program shuts down, or when no fallback is
// registered and the factory refuses.
CEditTool* CreateEditTool(EDITTOOLPROC factory, CGraphicsEditor* editor, WPARAM wParam,
                          LPARAM lParam);
// Ends the tool: WM_DESTROY to its procedure (which deletes it), every
// undo group it left open closed, the current object's state saved and a
// redraw posted. Always answers null.
CEditTool* DestroyEditTool(CEditTool* tool, CGraphicsEditor* editor);

// What a tool procedure does with the messages after creation, for a tool
// of the given class: WM_DESTROY ends and deletes it, any other message goes
// to its window procedure; 0 for a tool of another class.
template <class Tool>
LRESULT DispatchToTool(CEditTool* tool, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = dynamic_cast<Tool*>(tool);
  if (!self) return 0;
  if (message == WM_DESTROY) {
    self->OnDestroy();
    delete self;
    return 0;
  }
  return self->WindowProc(message, wParam, lParam);
}

// The factory CreateEditTool falls back to (the part edit tool's).
void SetPartEditToolFactory(EDITTOOLPROC factory);
EDITTOOLPROC GetPartEditToolFactory();

// The layer list's in-place name editor registers this while it is open:
// its answer whether to swallow a cancel.
class CCancelVeto {
 public:
  virtual ~CCancelVeto() = default;
  virtual bool SwallowCancel() = 0;
};
// Only the tests call it; defined in tests/support/probes.
void SetCancelVeto(CCancelVeto* veto);
