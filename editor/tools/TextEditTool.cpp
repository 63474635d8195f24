// CTextEditTool: start, typing, the caret index, clicks, the text bar's
// calls around a font change, and the end of the tool.
#include "editor/tools/TextEditTool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/GeomConstants.h"
#include "core/TextRing.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/modes/TextPlacerMode.h"
#include "editor/selection/SelectionHooks.h"
#include "editor/tools/PartEditTool.h"
#include "editor/tools/SpellPopup.h"
#include "editor/tools/TextEditAction.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/VGAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/TextEditHook.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Timers.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "render/device/DeviceHelpers.h"
#include "services/resources/ResourceAccelerators.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FillFontList.h"
#include "text/fonts/FontBase.h"
#include "text/fonts/FontManager.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/propbars/PropBar.h"

namespace {

constexpr const char* kSourceFile = "TextEditTool";
// Hints of the tool.
constexpr int kHintEditing = 6010;
// Undo names: "Create Text" and "Add '%c'".
constexpr unsigned kCreateTextName = 50206;
constexpr unsigned kAddCharName = 50207;
constexpr unsigned kBreakLineName = 40198;
// The caret commands of the tool's keys, and the editor's commands.
// The tool's key table.
constexpr unsigned kTextEditAccelerators = 31018;
constexpr UINT kCmdCaretLeft = 179;
constexpr UINT kCmdCaretRight = 180;
constexpr UINT kCmdCaretUp = 181;
constexpr UINT kCmdCaretDown = 182;
constexpr UINT kCmdOk = 1;
constexpr UINT kCmdApply = 23366;
// The editor's Tab command: while text is typed it moves to the text bar.
constexpr UINT kCmdTab = 23028;
constexpr UINT kCmdParaTextTool = 24614;
// PF2 bit set on a text while a character goes in.
constexpr DWORD kPF2Inserting = 0x80000000u;

// The one running tool. Start sets it, OnDestroy and the destructor clear it, and the factory
// refuses to make a second tool while it is set. The blink timer's callback finds the tool through
// it too.
CTextEditTool* g_running = nullptr;
TextToolBarLink g_barLink;

CTextEngine& Engine() { return CTextEngine::Instance(); }

// The fallback covers both a missing string and an empty one, so an undo step does not end up
// without a name.
const char* ResText(unsigned id, const char* fallback) {
  const char* text = GetResString(id);
  return text && *text ? text : fallback;
}

// The words of lParam are signed coordinates: the cast to SHORT turns 0xFFFF into -1, where the
// plain word would give 65535 for a point just left of the window.
FPOINT LayoutPoint(CGraphicsEditor* editor, LPARAM lParam) {
  return editor->WindowToReal(static_cast<SHORT>(LOWORD(lParam)),
                              static_cast<SHORT>(HIWORD(lParam)));
}

// The topmost visible text line whose bounds hold the point, or null.
CGraphic* TextLineAt(CPartEditor& editor, const FPOINT& at) {
  // The walk does not stop at a hit. A later graphic in the list replaces an earlier one, so of
  // two overlapping lines the later wins.
  CGraphic* found = nullptr;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (!(g->Type & EO_TEXTLINE) || (g->Type & EO_NODRAW)) continue;
    const FRECT r = g->GetRotatedBounds();
    if (at.x >= r.left && at.x <= r.right && at.y >= r.bottom && at.y <= r.top) found = g;
  }
  return found;
}

}  // namespace

// ---- Program-wide.

CTextEditTool* GetRunningTextEditTool() { return g_running; }

// Turns false as soon as OnDestroy sets the closing flag, although the tool still holds its text
// for a moment after that.
bool IsTextBeingEdited(const CBaseGraphic* graphic) {
  return g_running && !g_running->IsClosing() && graphic && g_running->GetText() == graphic;
}

// The graphics ask through their hook whether a text is being edited.
[[maybe_unused]] const TextEditTest g_textEditTestBefore = SetTextEditTest(&IsTextBeingEdited);

void SetTextToolBarLink(TextToolBarLink link) { g_barLink = std::move(link); }
const TextToolBarLink& GetTextToolBarLink() { return g_barLink; }

void SetTextPropBarObject(CBaseGraphic* graphic) {
  if (CGraphic* text = CBaseGraphic::GetAsGraphicSafe(graphic))
    if (text->FontFileName[0]) SetCurrentFont(text->FontFileName);
  if (g_barLink.bar) g_barLink.bar->SetObject(graphic, true);
}

// Opens a pair that OnTextFontChanged closes. The suspension is counted even for a null text, so
// each call here needs its counterpart or the caret stays away.
void OnTextFontChanging(CGraphic* text) {
  if (g_running) g_running->NotifyTool(1);
  if (text) text->Update(0, 0);
}

void OnTextFontChanged(CGraphic* text) {
  if (!g_running) return;
  if (text) {
    text->Update(0, 0);
    if (g_running->GetText() == text) {
      // SelectText loads a font only when the text differs from the edited one. Here it is the
      // same text, so the new font has to be loaded by hand; the -1 then leaves the caret index as
      // it was.
      g_running->LoadFont();
      Engine().ConvertToNewSpacing(text);
      g_running->SelectText(text, -1);
    }
  }
  g_running->NotifyTool(2);
}

// ---- The tool.

CTextEditTool::~CTextEditTool() {
  // OnDestroy sets the timer id to 0, so this acts only on a tool deleted without it.
  if (m_BlinkTimer) KillTimer(nullptr, m_BlinkTimer);
  if (g_running == this) g_running = nullptr;
}

const std::string& CTextEditTool::GetHelpTopic() {
  static const std::string topic = "c/IDH_TEXTEDITTOOLBAR";
  return topic;
}

const std::string& CTextEditTool::GetModeName() {
  static const std::string name = "EditingText";
  return name;
}

void CTextEditTool::Start(CPartEditor* editor) {
  TraceMsg("CTextEditTool::Start");
  m_pTextEditor = editor;
  m_ToolId = kTextEditToolCommand;
  m_Type = kTextEditToolType;
  m_PropBarId = kTextEditToolBarId;
  g_running = this;
  // A timer without a window passes its callback no tool pointer, hence the detour through
  // g_running. The id returned here is the one KillTimer needs.
  m_BlinkTimer = SetTimer(nullptr, 0, kCaretBlinkMs, [](HWND, UINT, UINT_PTR, DWORD) {
    if (g_running) g_running->BlinkTick();
  });
  m_pText = nullptr;
  m_pFont = nullptr;
  m_Suspended = 0;
  // The cursor's place is read now so that a character typed before the first mouse move already
  // has a point for its new line.
  if (HWND work = editor->GetWorkWindow()) {
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(work, &cursor);
    m_Mouse = editor->WindowToReal(cursor.x, cursor.y);
  }
  CBaseGraphic* current = editor->GetCurrentObject();
  CGraphic* text = CBaseGraphic::GetAsGraphicSafe(current);
  // The caret starts behind the last letter of the current text, at index 3 for a text of three
  // letters. Without a text the selection is emptied and the index is 0.
  SelectText(text, text ? Engine().GetTextLen(text) : 0);
  editor->ShowHint(kHintEditing);
  m_hCursor = LoadCursor(nullptr, IDC_IBEAM);
  CGraphicsEditor::EnableCommand(kTextEditToolCommand);
  if (HWND work = editor->GetWorkWindow()) ::PostMessage(work, WM_SETFOCUS, 0, 0);
  if (g_barLink.bar) g_barLink.bar->SetTool(this, true);
  if (m_pText) m_pText->Update(0, 0);
  // The frame shows the text bar.
  editor->ActivatePropBar(kShowTextBarCommand, 1, false);
}

// False keeps a custom accelerator from swallowing the key press of a digit or letter that is
// meant as typing. Messages other than WM_KEYDOWN are let through.
bool CTextEditTool::AcceptsCustomAccelerator(const MSG& msg) const {
  if (msg.message != WM_KEYDOWN) return true;
  const WPARAM key = msg.wParam;
  return !((key >= 48 && key <= 57) || (key >= 65 && key <= 90) || (key >= 97 && key <= 122));
}

HACCEL CTextEditTool::ToolAccelTableHandle() const {
  static const HACCEL table = LoadResAccelerators(kTextEditAccelerators);
  return table;
}

// Leaves m_pFont null when there is no text, no font name or no such font. The typing and deleting
// methods test that pointer and refuse to edit without it.
void CTextEditTool::LoadFont() {
  m_pFont = nullptr;
  if (!m_pText || !m_pText->FontFileName[0]) return;
  m_pFont = CFontManager::Instance().GetFont(m_pText->FontFileName, true);
  if (m_pFont) {
    TraceMsg("LoadFont(): loading %s with font %s", m_pText->Name, m_pText->FontFileName);
    m_pText->FontAvgCharWidth = m_pFont->GetAvgCapWidth();
  }
}

void CTextEditTool::FinishText() {
  if (m_pText && CBaseGraphic::IsValidPtr(m_pText)) m_pText->Update(0, 0);
}

// Makes a graphic the edited text, or ends editing when given null. A negative caretIndex keeps
// the old index and leaves the caret hidden, so the caller must follow with SetCaret. The answer
// is true only when a text line is being edited afterwards.
bool CTextEditTool::SelectText(CBaseGraphic* graphic, int caretIndex) {
  CGraphic* text = CBaseGraphic::GetAsGraphicSafe(graphic);
  HideCaret();
  if (graphic && graphic != m_pText) {
    if (m_pText) FinishText();
    if (text && text->ParaText) {
      // A paragraph text is the paragraph tool's.
      if (m_pTextEditor) {
        m_pTextEditor->SimpleSelectGraphic(graphic);
        m_pTextEditor->PostCommand(kCmdParaTextTool);
      }
      // Leaves before m_pText changes: the former line remains the edited one until the posted
      // command is handled.
      return false;
    }
    // A graphic that is no text line counts as no text, so the tool goes on with m_pText null and
    // the next character starts a new line.
    if (text && !(text->Type & EO_TEXTLINE)) text = nullptr;
    TraceMsg("--- selecting new text ---");
    m_pText = text;
    LoadFont();
    if (m_pText && !(m_pText->Flags & PF_NEWSPACING)) Engine().ConvertToNewSpacing(m_pText);
  } else if (!graphic) {
    if (m_pText) FinishText();
    m_pText = nullptr;
    m_pFont = nullptr;
  }
  SetGraphic(m_pText);
  SetTextPropBarObject(m_pText);
  if (caretIndex >= 0) SetCaret(caretIndex, true);
  // The tool's own hint, over the selection's move hint.
  if (m_pTextEditor) m_pTextEditor->ShowHint(kHintEditing);
  return m_pText != nullptr;
}

// Limits the index to 0 up to the text's length: with three letters, -1 becomes 0 and 5 becomes 3.
// The old caret is erased before the index moves.
void CTextEditTool::SetCaret(int index, bool show) {
  HideCaret();
  const int length = m_pText ? Engine().GetTextLen(m_pText) : 0;
  m_CaretIndex = index < 0 ? 0 : (index > length ? length : index);
  if (show) ShowCaret();
}

// Works out the caret's two end points in window pixels. In a text of three letters, index 1 stops
// at the second letter's marker; index 3 finds no fourth marker and takes the third letter's
// origin plus its width. A text without letters keeps the local point (0, 0).
bool CTextEditTool::GetCaretLine(POINT& bottom, POINT& top) const {
  if (!m_pText || !m_pTextEditor) return false;
  // The caret stands before letter caret index + 1 (its marker holds the
  // letter's origin), or after the last letter at the end.
  FPOINT local(0, 0);
  int letter = 0;
  const VEC* last = nullptr;
  bool found = false;
  if (m_pText->Vecs) {
    for (VEC* v = m_pText->Vecs->GetFirst(); v; v = m_pText->Vecs->GetNext(v)) {
      if (!v->IsNewPart()) continue;
      last = v;
      if (++letter == m_CaretIndex + 1) {
        local = FPOINT(v->end.x + m_pText->Actual.left, v->end.y);
        found = true;
        break;
      }
    }
  }
  if (!found && last)
    local = FPOINT(last->end.x + m_pText->Actual.left + static_cast<float>(last->GetWidth()),
                   last->end.y);
  // A text is 10 units high in its own units.
  bottom = m_pTextEditor->RealToWindow(m_pText->LocalToLayoutPoint(local.x, local.y));
  // Both ends go through the same local-to-layout conversion, so the caret follows the text's
  // rotation instead of standing upright.
  top = m_pTextEditor->RealToWindow(m_pText->LocalToLayoutPoint(local.x, local.y + 10));
  return true;
}

// Inverting the same pixels twice restores them, so this one call both draws and erases.
// m_CaretBottom and m_CaretTop must therefore not change while m_CaretDrawn is true.
void CTextEditTool::InvertCaret() {
  if (!m_pTextEditor || !m_pTextEditor->m_hWorkDC) return;
  DrawDeviceLine(m_pTextEditor->m_hWorkDC, m_CaretBottom.x, m_CaretBottom.y, m_CaretTop.x,
                 m_CaretTop.y, RGB(255, 255, 255), 2, PS_SOLID, true);
  GdiFlush();
}

// Clears the hidden mark before asking whether the caret is drawn, so blinking resumes as well.
// While the tool is suspended or closing it changes nothing.
void CTextEditTool::ShowCaret() {
  if (m_Suspended > 0 || m_Closing) return;
  m_CaretHidden = false;
  if (m_CaretDrawn) return;
  if (!GetCaretLine(m_CaretBottom, m_CaretTop)) return;
  InvertCaret();
  m_CaretDrawn = true;
  m_BlinkState = 1;
}

// Besides erasing, this sets the hidden mark, which keeps BlinkTick from drawing the caret again
// until ShowCaret is called.
void CTextEditTool::HideCaret() {
  m_CaretHidden = true;
  m_BlinkState = 0;
  if (!m_CaretDrawn) return;
  InvertCaret();
  m_CaretDrawn = false;
}

// One blink takes three ticks. A caret just drawn is in state 1; the first tick only moves it to
// state 2, the second erases it and sets 0, the third draws it again. It is thus visible for two
// ticks and gone for one.
void CTextEditTool::BlinkTick() {
  if (!m_pText || m_Suspended > 0 || m_Closing || m_CaretHidden) return;
  if (m_BlinkState == 1) {
    m_BlinkState = 2;
    return;
  }
  if (m_CaretDrawn) {
    InvertCaret();
    m_CaretDrawn = false;
    m_BlinkState = 0;
  } else if (GetCaretLine(m_CaretBottom, m_CaretTop)) {
    InvertCaret();
    m_CaretDrawn = true;
    m_BlinkState = 1;
  }
}

// Returns the caret index nearest to a layout point, measured in the text's own units. Two letters
// give the stops 0, 1 and 2, the last one behind the second letter. At equal distance the earlier
// stop wins, and a text without letters keeps the present index.
int CTextEditTool::CaretFromPoint(const FPOINT& layoutPoint) const {
  if (!m_pText || !m_pText->Vecs) return m_CaretIndex;
  const FPOINT at = m_pText->LayoutToLocal(layoutPoint);
  // The caret stops: before each letter (its marker holds the letter's
  // origin) and after the last one.
  int index = m_CaretIndex;
  int stop = 0;
  double best = 1e7;
  const VEC* last = nullptr;
  auto consider = [&](float x, float y) {
    const double d = std::hypot(static_cast<double>(x - at.x), static_cast<double>(y - at.y));
    if (d < best) {
      best = d;
      index = stop;
    }
    ++stop;
  };
  for (VEC* v = m_pText->Vecs->GetFirst(); v; v = m_pText->Vecs->GetNext(v)) {
    if (!v->IsNewPart()) continue;
    last = v;
    consider(v->end.x + m_pText->Actual.left, v->end.y);
  }
  if (last)
    consider(last->end.x + m_pText->Actual.left + static_cast<float>(last->GetWidth()),
             last->end.y);
  return index;
}

// The inverted line has to be gone before the window is painted: erasing it afterwards would
// invert fresh pixels and leave a stray line.
void CTextEditTool::OnBeforeRedraw() { HideCaret(); }

void CTextEditTool::DrawHandlesOnRealDC() { ShowCaret(); }

// Kind 1 suspends the caret and kind 2 releases it. The calls are counted, so after two
// suspensions the first release changes nothing visible and the second shows the caret. A release
// at count 0 is ignored.
int CTextEditTool::NotifyTool(int kind) {
  TraceMsg("NotifyTool(%d)", kind);
  if (kind == 1) {
    HideCaret();
    ++m_Suspended;
  }
  if (kind == 2 && m_Suspended > 0 && --m_Suspended == 0) ShowCaret();
  return 0;
}

void CTextEditTool::RefreshBar() {
  if (g_barLink.refreshMeasures) g_barLink.refreshMeasures();
  // The info bar's summary of the text follows its size; the bars are not
  // told again.
  const SelectionHooks& hooks = GetSelectionHooks();
  if (m_pText && m_pTextEditor && hooks.drawSelInfo)
    hooks.drawSelInfo(*m_pTextEditor, m_pText, m_pText, false, false, 0);
}

// A valid pointer is not enough here: the graphic must also be found in the editor's own list.
bool CTextEditTool::IsInLayout(const CGraphic* graphic) const {
  if (!graphic || !m_pTextEditor || !CBaseGraphic::IsValidPtr(graphic)) return false;
  void* position = nullptr;
  while (CGraphic* g = m_pTextEditor->GetNextGraphic(position))
    if (g == graphic) return true;
  return false;
}

void CTextEditTool::AfterHistoryStep() {
  CGraphic* given = m_pStepText;
  const int caret = m_StepCaret;
  // The note is used up by this step, so a later step cannot pick up a text left from an earlier
  // one.
  m_pStepText = nullptr;
  if (m_pText && !IsInLayout(m_pText)) {
    // The step took the edited line away (the undo of a line break): the
    // keys go on into the line it gave back, else into none, never into a
    // line that is no longer drawn.
    m_pText = nullptr;
    // The pointers are dropped without FinishText. With m_pText already null, SelectText does not
    // try to update the line that has left the layout.
    m_pFont = nullptr;
    m_pGraphic = nullptr;
    m_pPart = nullptr;
    m_CaretIndex = 0;
    if (IsInLayout(given)) {
      SelectText(given, caret);
      return;
    }
  }
  // The edited line is still there but may have become shorter, so the index is limited again and
  // the caret drawn at its new place.
  SetCaret(m_CaretIndex, true);
  RefreshBar();
}

// Changes the view only if the setting is on and the text no longer fits in it, so typing inside
// the visible area does not move the picture.
void CTextEditTool::AutoZoom() {
  if (!Globals.TextAutoZoomOut || !m_pText || !m_pTextEditor) return;
  if (!m_pTextEditor->ViewEnclosesGraphic(m_pText, 1.0f))
    m_pTextEditor->ZoomToGraphic(m_pText, 0.05f, true);
}

// Builds an empty line in a local graphic and inserts it as an undo step of its own. The pointer
// returned is the graphic the editor inserted, not the local one; null means that creation or
// insertion failed.
CGraphic* CTextEditTool::CreateTextAt(float x, float y) {
  if (!m_pTextEditor) return nullptr;
  CTextEngine& engine = Engine();
  // The height the bar showed last; 1 before it showed one.
  float height = GetLastTextHeight();
  if (height <= 0) height = 1.0f;
  CGraphic defaults;
  engine.InitDefaults(&defaults);
  engine.SetTextHeight(&defaults, height);
  TEXTDEF def;
  def.InitFromGraphic(defaults);
  def.Text[0] = 0;
  CopyText(def.FontName, sizeof def.FontName, Globals.CurFont);
  def.Height = height;
  def.Origin = FPOINT(x, y);
  def.TypeBits = EO_PART | EO_TEXTLINE;
  CGraphic line;
  if (!engine.CreateText(&line, def, nullptr, 1)) return nullptr;
  line.Name[0] = 0;
  line.Org = FPOINT(x, y);
  line.SetAlign(Globals.DefAlign, false, false);
  CGraphic* made =
      m_pTextEditor->InsertPartOnLayer(line, ResText(kCreateTextName, "Create Text"), false, 0);
  // Selecting the new line also loads its font, which TypeChar needs to put in the first
  // character.
  if (made) SelectText(made, 0);
  return made;
}

void CTextEditTool::TypeChar(int code) {
  TraceMsg("TET WM_CHAR: %c", code & 0xFF);
  if (code == 27) {
    // Posted rather than carried out here, so that the command is handled after this method has
    // returned.
    if (m_pTextEditor) m_pTextEditor->PostCommand(kLayoutToolEndCommand);
    return;
  }
  // A text whose font is absent cannot be changed by typing. Backspace and Enter are stopped here
  // as well; Escape has already been dealt with.
  if (!m_pFont && m_pText) {
    AppMessageBeep(0);
    char message[300];
    std::snprintf(message, sizeof message, "No editing allowed - font not present: %s",
                  m_pText->FontFileName);
    SetInfoBarText(message, 0, 0);
    return;
  }
  if (code == 8) {
    if (!m_pText || !m_pText->Name[0] || m_CaretIndex <= 0) return;
    CTextEngine& engine = Engine();
    const int before = engine.GetTextLen(m_pText);
    HideCaret();
    // The before copy is taken now, but the step is committed only if the text really became
    // shorter. Otherwise the unique_ptr discards it and no empty undo step remains.
    auto action = std::make_unique<CTextEditAction>("Delete Prior", m_pText, m_CaretIndex, __LINE__,
                                                    kSourceFile);
    engine.DeleteChar(m_pText, m_CaretIndex - 1, m_pFont);
    if (engine.GetTextLen(m_pText) < before) {
      UpdateTrackRect(m_pText, 16);
      // The index drops before Finish stores it. With the caret at 3, the letter at index 2 goes
      // and 2 is recorded, so redo shows the caret at 2 and undo at 3.
      --m_CaretIndex;
      engine.RebuildLetterPositions(m_pText);
      action.release()->Finish(m_CaretIndex);
    }
    // A deletion the engine refused leaves no step.
    SetCaret(m_CaretIndex, true);
    RefreshBar();
    return;
  }
  if (code == 13) {
    if (m_pText) BreakLine();
    return;
  }
  if (code < 32) {
    TraceMsg("Ignoring keycode: %d", code);
    return;
  }
  if (!m_pText) {
    // Typing into empty space starts a line at the mouse, with the font
    // the bar shows.
    CFontBase* font = CFontManager::Instance().GetFont(Globals.CurFont, true);
    // Tested before the line is created, so a space or a character the font lacks does not leave
    // an empty line in the layout.
    if (!font || !font->HasChar(code) || code == ' ') {
      AppMessageBeep(0);
      return;
    }
    if (!CreateTextAt(m_Mouse.x, m_Mouse.y)) return;
  }
  // A line created just above may still have no font, because SelectText succeeds even when
  // loading the font fails.
  if (!m_pFont) {
    AppMessageBeep(0);
    return;
  }
  if (static_cast<int>(std::strlen(m_pText->Name)) >= kMaxTextChars || !m_pFont->HasChar(code) ||
      (code == ' ' && m_CaretIndex == 0)) {
    AppMessageBeep(0);
    return;
  }
  HideCaret();
  char name[64];
  std::snprintf(name, sizeof name, ResText(kAddCharName, "Add '%c'"), code & 0xFF);
  // The action copies the text before the inserting flag is set, so undo does not restore a text
  // marked as being in the middle of an insertion.
  auto action =
      std::make_unique<CTextEditAction>(name, m_pText, m_CaretIndex, __LINE__, kSourceFile);
  m_pText->AddPF2Flags(kPF2Inserting);
  Engine().InsertChar(m_pText, m_pFont, m_CaretIndex, code & 0xFFFF);
  m_pText->RecalcBoundsAndOrigin(0, 0, nullptr);
  UpdateTrackRect(m_pText, 16);
  m_pText->Flags2 &= ~kPF2Inserting;
  // The flag is cleared and the caret moved on before Finish is called below, so the step records
  // the completed text and the index behind the new character.
  SetCaret(m_CaretIndex + 1, true);
  RefreshBar();
  action.release()->Finish(m_CaretIndex);
  if (m_pTextEditor) m_pTextEditor->DBUpdate(kRedrawAll, nullptr);
  AutoZoom();
}

// Removes the letter behind the caret and leaves the index alone: in "abc" with the caret at 1 the
// "b" goes and the caret stays at 1. At the end of the text there is nothing to remove.
void CTextEditTool::DeleteAfterCaret() {
  if (!m_pText || !m_pFont) return;
  CTextEngine& engine = Engine();
  const int before = engine.GetTextLen(m_pText);
  if (m_CaretIndex >= before) return;
  HideCaret();
  auto action =
      std::make_unique<CTextEditAction>("Delete", m_pText, m_CaretIndex, __LINE__, kSourceFile);
  engine.DeleteChar(m_pText, m_CaretIndex, m_pFont);
  if (engine.GetTextLen(m_pText) < before) {
    UpdateTrackRect(m_pText, 16);
    engine.RebuildLetterPositions(m_pText);
    SetCaret(m_CaretIndex, true);
    action.release()->Finish(m_CaretIndex);
    RefreshBar();
  }
  // Brings the caret back after a deletion the engine refused; after a successful one it is
  // already drawn and this does nothing.
  ShowCaret();
}

FPOINT CTextEditTool::NextLineOrigin() const {
  // One line down in the text's own direction: its height and its line
  // spacing, along its rotation less a quarter turn.
  const float distance = Engine().GetTextHeight(m_pText) + m_pText->LineSpacing;
  // At rotation 0 the angle is -90 degrees, so a distance of 1.5 takes the origin (2, 10) to (2,
  // 8.5). Text turned by 90 degrees gets the angle 0 and its next line lies to the right.
  const double angle = m_pText->Rotation - kPi / 2;
  return FPOINT(m_pText->Org.x + distance * static_cast<float>(std::cos(angle)),
                m_pText->Org.y + distance * static_cast<float>(std::sin(angle)));
}

void CTextEditTool::BreakLine() {
  if (!m_pText || !m_pFont || !m_pTextEditor) return;
  CTextEngine& engine = Engine();
  // The scope gathers the cut and the insertion below into one group, so that a line break is a
  // single entry in the history.
  CActionGroupScope scope(ResText(kBreakLineName, "Break Line"), __LINE__, kSourceFile);
  // Read while the line is still whole, because the cut further down recalculates its bounds and
  // origin.
  const FPOINT next = NextLineOrigin();
  HideCaret();
  if (m_CaretIndex == 0) {
    // The whole line moves down one line.
    auto move = std::make_unique<CVGAction>("Move", m_pText, false, false, __LINE__, kSourceFile);
    m_pText->Update(0, 0);
    m_pText->Org = next;
    m_pText->Update(0, 0);
    move.release()->CommitAt(__LINE__, kSourceFile);
    SetCaret(0, true);
    m_pTextEditor->DBUpdate(kRedrawAll, nullptr);
    RefreshBar();
    return;
  }
  // The part after the caret leaves this line for the new one.
  std::string rest;
  const int length = engine.GetTextLen(m_pText);
  // With the caret behind the last letter nothing is cut, rest stays empty and the new line starts
  // without text.
  if (m_CaretIndex < length) {
    int position = 0;
    // The caret counts characters but Name is indexed in bytes. If the first character takes two
    // bytes and the second one, caret 2 gives position 3.
    for (int k = 0; k < m_CaretIndex && m_pText->Name[position]; ++k)
      position += TextCharBytes(m_pText->Name + position);
    rest.assign(m_pText->Name + position);
    auto cut =
        std::make_unique<CTextEditAction>("Delete", m_pText, m_CaretIndex, __LINE__, kSourceFile);
    engine.DeleteChars(m_pText, m_pFont, m_CaretIndex, length);
    m_pText->RecalcBoundsAndOrigin(0, 0, nullptr);
    UpdateTrackRect(m_pText, 16);
    // When the break is undone the tool is editing the new line, not this one, so the action
    // leaves a note with this line and caret index. AfterHistoryStep then returns to it.
    cut.release()->Finish(m_CaretIndex);
  }
  m_pText->Update(0, 0);
  m_pText->Regenerate(0, false, true);
  m_pText->Update(0, 0);
  // The new line: a copy of this one with the cut text, after it in the
  // list.
  CGraphic copy(*m_pText, 0);
  copy.Org = next;
  engine.SetText(&copy, rest.c_str(), 0);
  engine.Regenerate(&copy);
  // Its place directly behind this line in the list matters to SetNewLine, which follows list
  // order: Down from the old line reaches the new one.
  CGraphic* made = m_pTextEditor->InsertPartAfter(m_pText, copy, true, 0, false);
  if (made) {
    engine.Regenerate(made);
    SelectText(made, 0);
  }
  m_pTextEditor->DBUpdate(kRedrawAll, nullptr);
  RefreshBar();
}

// Moves to a neighbouring line by order in the graphics list, not by position on the layout: down
// goes towards the end of the list, up towards its start.
void CTextEditTool::SetNewLine(bool down) {
  TraceMsg("------------ SetNewLine ------------");
  if (!m_pTextEditor || !m_pText) return;
  std::vector<CGraphic*> list;
  void* position = nullptr;
  while (CGraphic* g = m_pTextEditor->GetNextGraphic(position)) list.push_back(g);
  auto at = std::find(list.begin(), list.end(), m_pText);
  if (at == list.end()) return;
  // The next text line (or grouped graphic) in the list's direction; at the
  // end of the list the last graphic visited.
  std::ptrdiff_t i = at - list.begin();
  const std::ptrdiff_t step = down ? 1 : -1;
  CGraphic* taken = m_pText;
  for (i += step; i >= 0 && i < static_cast<std::ptrdiff_t>(list.size()); i += step) {
    taken = list[static_cast<std::size_t>(i)];
    if ((taken->Type & EO_TEXTLINE) || taken->OwnerGroup) break;
  }
  // The -1 keeps the caret index across the change of line, and the SetCaret below then limits it:
  // index 8 becomes 5 in a line of five letters.
  if (taken != m_pText) SelectText(taken, -1);
  SetCaret(m_CaretIndex, true);
}

// True means the key was used, even if the caret could not move, as with Left at index 0. The
// callers turn true into the answer 0 and false into 1.
bool CTextEditTool::OnCaretKey(int key) {
  // In vertical text Up and Down step through the letters.
  if (m_pText && (m_pText->Flags2 & PF2_VERTICALTEXT)) {
    if (key == VK_UP) key = VK_LEFT;
    if (key == VK_DOWN) key = VK_RIGHT;
  }
  switch (key) {
    case VK_UP:
      SetNewLine(false);
      return true;
    case VK_DOWN:
      SetNewLine(true);
      return true;
    case VK_LEFT:
      if (m_CaretIndex > 0) SetCaret(m_CaretIndex - 1, true);
      return true;
    case VK_RIGHT:
      // Needs no test for the end of the text, since SetCaret limits the index to the length.
      SetCaret(m_CaretIndex + 1, true);
      return true;
    case VK_HOME:
      SetCaret(0, true);
      return true;
    case VK_END:
      if (m_pText) SetCaret(Engine().GetTextLen(m_pText), true);
      return true;
    case VK_DELETE:
      DeleteAfterCaret();
      return true;
    default:
      return false;
  }
}

LRESULT CTextEditTool::OnLButtonDown(WPARAM, LPARAM lParam) {
  if (!m_pTextEditor) return 1;
  // Takes the focus back from the text bar, so that the next keys reach the work window.
  if (HWND work = m_pTextEditor->GetWorkWindow()) SetFocus(work);
  m_Mouse = LayoutPoint(m_pTextEditor, lParam);
  CGraphic* hit = TextLineAt(*m_pTextEditor, m_Mouse);
  if (hit) {
    // The caret goes to the letter nearest to the click.
    SelectText(hit, -1);
    // The line has to be selected first, since CaretFromPoint measures the letters of m_pText.
    SetCaret(CaretFromPoint(m_Mouse), true);
  } else {
    // A click into empty space ends the edited line; the next character
    // starts a line there.
    SelectText(nullptr, 0);
  }
  return 0;
}

LRESULT CTextEditTool::OnMouseMove(WPARAM, LPARAM lParam) {
  CGraphicsEditor::EnableCommand(kTextEditToolCommand);
  // TypeChar reads this point when no line is being edited: the new line begins where the mouse
  // was last seen.
  if (m_pTextEditor) m_Mouse = LayoutPoint(m_pTextEditor, lParam);
  SetCursor(m_hCursor ? m_hCursor : LoadCursor(nullptr, IDC_IBEAM));
  return 0;
}

namespace {
// The commands the tool's command slot takes, beside its switch.
// The spelling popup's suggestions are its own menu's while it is open.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CTextEditTool::OnCommand",
     {kCmdOk, kCmdApply, kCmdDeleteSelection, kCmdCaretLeft, kCmdCaretRight, kCmdCaretUp,
      kCmdCaretDown, kCmdTab},
     &RunToolCommandHook<CTextEditTool>});
}  // namespace

LRESULT CTextEditTool::OnCommand(WPARAM id, LPARAM lParam) {
  const UINT command = LOWORD(id);
  // The popup is asked before the tool's own commands, so an id it owns is not taken for one of
  // those below.
  if (GetSpellPopup().Owns(command)) return GetSpellPopup().OnCommand(m_pText, command) ? 0 : 1;
  if (command == kCmdOk || command == kCmdApply) {
    // The bar's values are applied before the focus goes back to the work window, where typing
    // continues.
    if (m_pPropBar) m_pPropBar->Apply(nullptr, 0);
    if (m_pTextEditor)
      if (HWND work = m_pTextEditor->GetWorkWindow()) SetFocus(work);
    return 0;
  }
  if (command == kCmdTab) {
    if (m_pPropBar) m_pPropBar->FocusFirstItem();
    return 0;
  }
  if (command == kCmdDeleteSelection) {
    // Delete removes the character after the caret, never the line.
    TraceMsg("TE IDM_DELETE");
    DeleteAfterCaret();
    return 0;
  }
  if (command == kCmdCaretLeft) return OnCaretKey(VK_LEFT) ? 0 : 1;
  if (command == kCmdCaretRight) return OnCaretKey(VK_RIGHT) ? 0 : 1;
  if (command == kCmdCaretUp) return OnCaretKey(VK_UP) ? 0 : 1;
  if (command == kCmdCaretDown) return OnCaretKey(VK_DOWN) ? 0 : 1;
  return CEditTool::OnCommand(id, lParam);
}

int CTextEditTool::Process(UINT) {
  if (m_pPropBar) m_pPropBar->Apply(nullptr, 0);
  return 1;
}

void CTextEditTool::Cancel() {
  if (m_pTextEditor) m_pTextEditor->PostCommand(kLayoutToolCommand);
}

void CTextEditTool::OnDestroy() {
  HideCaret();
  // From here on ShowCaret and BlinkTick do nothing, so the text update below cannot bring back
  // the caret that was just erased.
  m_Closing = 1;
  if (m_BlinkTimer) KillTimer(nullptr, m_BlinkTimer);
  m_BlinkTimer = 0;
  CGraphicsEditor::DisableCommand(kTextEditToolCommand);
  if (m_pText) FinishText();
  if (g_running == this) g_running = nullptr;
  m_pText = nullptr;
  m_pFont = nullptr;
  CEditTool::OnDestroy();
}

// ---- The factory.

LRESULT TextEditToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    // An answer of 0 means that no tool was made: the editor is no part editor, a text tool is
    // already running, or the current object is a paragraph text.
    if (!parts || g_running) return 0;
    if (CBaseGraphic* current = parts->GetCurrentObject(); current && current->IsParaText(0))
      return 0;
    auto* made = new CTextEditTool();
    made->Init(editor);
    made->Start(parts);
    // The new tool travels back as the message result and lives until WM_DESTROY arrives with it,
    // where it is closed and deleted.
    return reinterpret_cast<LRESULT>(made);
  }
  auto* self = dynamic_cast<CTextEditTool*>(tool);
  if (!self) return 0;
  switch (message) {
    case WM_DESTROY:
      self->OnDestroy();
      delete self;
      return 0;
    case WM_CHAR:
      // Tab is no character of a text (it would be dropped): left to the
      // view, which makes it the Tab command, the step to the text bar.
      if (wParam == VK_TAB) return 1;
      self->TypeChar(static_cast<int>(wParam));
      return 0;
    case WM_KEYDOWN:
      return self->OnCaretKey(static_cast<int>(wParam)) ? 0 : 1;
    case WM_RBUTTONDOWN:
      // An answer of 0 means that the spelling popup took the click; otherwise it is handled like
      // an ordinary right click.
      if (ShowSpellPopupIfCtrl(self, wParam, lParam) == 0) return 0;
      return self->WindowProc(message, wParam, lParam);
    case WM_ACTIVATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      return 1;
    default:
      return self->WindowProc(message, wParam, lParam);
  }
}

void InstallTextEditTool() { SetLayoutToolFactory(kTextEditToolCommand, &TextEditToolProc); }
