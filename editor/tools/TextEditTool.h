// CTextEditTool: the text tool that edits a text line where it stands on
// the layout. Command 309 starts it (not over a paragraph text, and not
// while it runs). Typed characters go in at the caret index, each one an
// undo step "Add 'c'"; Backspace removes the character before the caret
// ("Delete Prior") when the text engine can delete; the caret keys move the
// index; a click edits the text line under the mouse or starts a new, empty
// line at the click ("Create Text"); Escape ends the tool. While it runs
// the text property bar shows the edited line and refreshes its measures
// after every change; a font picked on the bar suspends the tool around
// the change and gives the line back to it (OnTextFontChanging and
// OnTextFontChanged).
//
// At most one text tool runs at a time (GetRunningTextEditTool). Made and
// deleted by TextEditToolProc on messages 1 and WM_DESTROY, as every tool.
// User-interface thread only.
#pragma once

#include <functional>
#include <string>

#include "services/ToolKeyRouting.h"
#include "editor/tools/EditTool.h"

class CFontBase;
class CPartEditor;

// The tool's command, type and bar.
constexpr int kTextEditToolCommand = 309;
constexpr int kTextEditToolType = 25;
constexpr int kTextEditToolBarId = 342;
// The command that shows the text bar (editor message 2106's lParam).
constexpr int kShowTextBarCommand = 33007;

class CTextEditTool : public CEditTool, public CToolKeyRouting {
 public:
  CTextEditTool() = default;
  ~CTextEditTool() override;

  // Takes the editor's current text line (caret at its end), becomes the
  // running tool, attaches to the text bar and asks the frame to show it.
  void Start(CPartEditor* editor);

  // ---- CEditTool.
  const char* GetClassName() const override { return "CTextEditTool"; }
  int GetPropBarId() override { return kTextEditToolBarId; }
  const std::string& GetHelpTopic() override;
  const std::string& GetModeName() override;
  LRESULT OnLButtonDown(WPARAM flags, LPARAM lParam) override;
  LRESULT OnMouseMove(WPARAM flags, LPARAM lParam) override;
  // OK and Apply make the bar apply; the caret commands move the caret.
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  void OnDestroy() override;
  // Kind 1 suspends the tool, kind 2 resumes it.
  int NotifyTool(int kind) override;
  // Posts the layout tool command.
  void Cancel() override;
  // The bar applies its values.
  int Process(UINT flags) override;
  // A repaint takes the caret off the window first and draws it again
  // after.
  void OnBeforeRedraw() override;
  void DrawHandlesOnRealDC() override;
  // After an undo or redo: a text the step removed is no longer edited, and
  // the bar shows the text as it now is.
  void OnUndone() override { AfterHistoryStep(); }
  void OnRedone() override { AfterHistoryStep(); }

  // ---- CToolKeyRouting: letters and digits reach the text, not the
  // program's editable accelerators.
  bool AcceptsCustomAccelerator(const MSG& msg) const override;
  // Its own keys: Ctrl with C, X, V, A, Z and Y, and the caret keys.
  HACCEL ToolAccelTableHandle() const override;

  // ---- Editing.
  // Handles a typed character (the WM_CHAR code).
  void TypeChar(int code);
  // Enter: one undo group "Break Line". At the start the whole line moves
  // down one line; elsewhere the text after the caret goes to a new line
  // below (empty at the end), which is then edited with the caret at 0.
  void BreakLine();
  // The origin one line below the text, in its direction.
  FPOINT NextLineOrigin() const;
  // Up (false) or Down (true): editing moves to the next text line before
  // or after the edited one in the editor's list (or the first grouped
  // graphic there); at the end of the list the last graphic passed.
  void SetNewLine(bool down);
  // The caret keys (WM_KEYDOWN); true when the key was one of them.
  bool OnCaretKey(int virtualKey);
  // Removes the character after the caret as one step "Delete"; no step
  // when the text engine removes nothing.
  void DeleteAfterCaret();
  // Makes the graphic the edited text (none when it is no text line) with
  // the caret at the index (-1 keeps it); false when no text is edited.
  bool SelectText(CBaseGraphic* graphic, int caretIndex);
  // A new, empty text line at the layout point, inserted as "Create Text"
  // and edited.
  CGraphic* CreateTextAt(float x, float y);
  // The index clamped to 0 .. the text's length; the tool's caret is shown
  // unless suspended.
  void SetCaret(int index, bool show);
  // Loads the text's font (none when it is not present).
  void LoadFont();
  // Ends editing the current text.
  void FinishText();

  // The caret's line in window pixels, from the baseline to the top of the
  // letters at the caret index; false without a text.
  bool GetCaretLine(POINT& bottom, POINT& top) const;
  bool IsCaretDrawn() const { return m_CaretDrawn; }
  // The caret index of the caret stop nearest to a layout point (the
  // letters' origins and the end of the text); the present index without
  // a text or letters.
  int CaretFromPoint(const FPOINT& layoutPoint) const;
  // One step of the caret's blinking, run every kCaretBlinkMs: a shown
  // caret stays up for two steps and is off for one, so it is drawn for
  // 400 ms and off for 200 ms. Nothing while no text is edited, the tool is
  // suspended or the caret is hidden.
  void BlinkTick();
  static constexpr unsigned kCaretBlinkMs = 200;

  CGraphic* GetText() const { return m_pText; }
  // An undo or redo step gave this text back with its caret: the text the
  // tool takes when the step takes away the one it edits.
  void NoteTextOfStep(CGraphic* text, int caretIndex) {
    m_pStepText = text;
    m_StepCaret = caretIndex;
  }
  CFontBase* GetFont() const { return m_pFont; }
  int GetCaretIndex() const { return m_CaretIndex; }
  bool IsSuspended() const { return m_Suspended > 0; }
  bool IsClosing() const { return m_Closing != 0; }
  CPartEditor* GetPartEditor() const { return m_pTextEditor; }
  // The last mouse point in layout units.
  FPOINT GetMousePoint() const { return m_Mouse; }

 private:
  // Whether the graphic is one of the layout's (not one a step took away).
  bool IsInLayout(const CGraphic* graphic) const;
  CGraphic* m_pStepText = nullptr;
  int m_StepCaret = 0;
  void RefreshBar();
  void AutoZoom();
  void AfterHistoryStep();
  // The caret is an inverting line on the work window: drawn twice it
  // leaves the picture as it was.
  void ShowCaret();
  void HideCaret();
  void InvertCaret();

  CPartEditor* m_pTextEditor = nullptr;
  CGraphic* m_pText = nullptr;
  CFontBase* m_pFont = nullptr;
  int m_CaretIndex = 0;
  int m_Suspended = 0;
  FPOINT m_Mouse{0, 0};
  BYTE m_Closing = 0;
  bool m_CaretDrawn = false;
  // Hidden by the tool (edits, repaints); blinking draws only a caret that
  // is not hidden.
  bool m_CaretHidden = true;
  // 0 not drawn, 1 drawn, 2 drawn and held for one more blink step.
  int m_BlinkState = 0;
  UINT_PTR m_BlinkTimer = 0;
  POINT m_CaretBottom{0, 0};
  POINT m_CaretTop{0, 0};
};

// The tool's factory: message 1 makes and starts the tool (null over a
// paragraph text); other messages go to the tool.
LRESULT TextEditToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                         LPARAM lParam);
// Registers the factory for command 309.
void InstallTextEditTool();

// The running text tool, or null.
CTextEditTool* GetRunningTextEditTool();
// True while a text tool runs, is not ending, and edits exactly this text.
bool IsTextBeingEdited(const CBaseGraphic* graphic);
// The text bar shows the graphic: its font becomes the current font and
// the bar takes it as its object.
void SetTextPropBarObject(CBaseGraphic* graphic);
// Around a font change of the text bar: the running tool is suspended and
// the text updated; afterwards the tool reloads the font, the text takes
// the new spacing model and the tool edits it again (nothing without a
// running tool).
void OnTextFontChanging(CGraphic* text);
void OnTextFontChanged(CGraphic* text);

// What the tool asks of the text bar, which installs it when it is made:
// the bar itself and its measure refresh.
struct TextToolBarLink {
  CPropBar* bar = nullptr;
  std::function<void()> refreshMeasures;
};
void SetTextToolBarLink(TextToolBarLink link);
const TextToolBarLink& GetTextToolBarLink();
