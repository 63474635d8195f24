// The part editor's side of the layout tool: nudging the current object
// with the arrow keys and handling a click.
#include <cstring>

#include "core/Units.h"
#include "core/WindowHelpers.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/modes/DirectEditOp.h"
#include "editor/selection/SelectionMarks.h"
#include "editor/tools/PartEditTool.h"
#include "editor/tools/WordSpacer.h"
#include "graphics/Graphic.h"
#include "graphics/actions/VGAction.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/SettingsStore2.h"
#include "tools/Arcer.h"
#include "tools/Italicizer.h"
#include "tools/Rotator.h"
#include "tools/Scaler.h"
#include "tools/ShearScaler.h"
#include "tools/textspacing/CharMover.h"
#include "tools/textspacing/CharSpacer.h"
#include "tools/textspacing/LineSpacer.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

// GetKeyState reports a held key in its high bit and the toggle state in bit 0. The mask leaves
// bit 0 out, so a key that is merely toggled on does not count as held.
bool KeyHeld(int key) { return (GetKeyState(key) & 0xE000) != 0; }

}  // namespace

// Builds a direction of one unit from the key, scales it by the modifiers and then by the step
// from the settings, and moves the graphic inside one action. Without a current object nothing
// happens and no action is made.
void CPartEditor::Nudge(UINT key) {
  CBaseGraphic* graphic = GetCurrentObject();
  if (!graphic) return;
  const bool shift = KeyHeld(VK_SHIFT);
  const bool control = KeyHeld(VK_CONTROL);
  // Layout y grows upward, so the up arrow is positive here, unlike in window coordinates.
  float dy = key == static_cast<UINT>(VK_UP) ? 1.0f : key == static_cast<UINT>(VK_DOWN) ? -1.0f : 0;
  float dx = key == static_cast<UINT>(VK_RIGHT)  ? 1.0f
             : key == static_cast<UINT>(VK_LEFT) ? -1.0f
                                                 : 0;
  // Shift wins when both keys are held. With the default of 5 pixels a plain arrow moves 5, with
  // Shift 25 and with Ctrl 1.
  if (shift) {
    dx *= 5;
    dy *= 5;
  } else if (control) {
    dx /= 5;
    dy /= 5;
  }
  // Constructed before the graphic is touched and committed after the move, so the change lies
  // wholly between the two.
  auto* action = new CVGAction("Nudge", graphic, true, true);
  // Without a settings store the nudge counts in pixels, the same as the stored default.
  const bool byPixels =
      !CurrentSettingsStore || CurrentSettingsStore->GetInt(nullptr, "Globals.NudgeByPixels", "1");
  const float amount = CurrentSettingsStore
                           ? CurrentSettingsStore->GetFloat(nullptr, "Globals.NudgeAmt", "5")
                           : 5.0f;
  // In pixel mode the step depends on the zoom: one window pixel is a shorter layout length the
  // closer the view, so the graphic shifts equally far on screen. In unit mode the layout distance
  // is fixed and the shift on screen varies.
  const float step = byPixels ? amount * WindowToRealLength(1.0f)
                              : static_cast<float>(DisplayUnitsToInches(amount));
  dx *= step;
  dy *= step;
  // The marks and the bounds are handled twice, around Translate: first at the old place, which
  // must be repainted, then at the new one. Moving either call across Translate would leave one of
  // the two places stale.
  DrawSelectionHandles(graphic, this, 0, true);
  graphic->InvalidateBounds(this, nullptr);
  graphic->Translate(dx, dy, 0);
  graphic->InvalidateBounds(this, nullptr);
  graphic->OnMoveGraphic(0, 0);
  DrawSelectionHandles(graphic, this, 0, true);
  action->Commit();
  // The info bar and the property bars show the new place.
  DrawSelInfo(*this, graphic, graphic, true, false, 1);
}

// Answers 0 when a handle or a selection took the press and 1 when nothing did, which includes an
// editor without graphics and groups. The handles of the current object are tried before any new
// selection.
int CPartEditor::LeftButtonDown(CEditTool* tool, WPARAM flags, LPARAM lParam) {
  TraceMsg("CPartEditor::LeftButtonDown");
  if (GetGraphicCount() == 0 && GetGroupCount() == 0) return 1;
  // The cast to SHORT keeps the sign: a low word of 0xFFFF means -1, not 65535.
  const int x = static_cast<SHORT>(LOWORD(lParam));
  const int y = static_cast<SHORT>(HIWORD(lParam));
  CBaseGraphic* current = GetCurrentObject();
  if (current) {
    // Text handles go first because they share points with the transform handles. A plain press on
    // the lower-left corner of a text line is thus taken for letter spacing before the scaler can
    // see it.
    if (((current->Type & (EO_TEXTLINE | EO_TEXTGROUP)) || current->IsParaText(0)) &&
        TextHandleHitTest(x, y, flags, true))
      return 0;
    if (TransformHandleHitTest(x, y, flags, true)) return 0;
    // No handle was hit, so an operator still open on the old object is ended before the selection
    // can change.
    if (m_pDirEditOp) m_pDirEditOp = EndDirectEditOp(m_pDirEditOp);
    TraceMsg("Deselecting currently selected '%s'", current->Name);
    DrawSelectionHandles(current, this, 0, true);
  }
  (void)tool;
  return SelectAtPoint(flags, lParam, current, false, nullptr) ? 0 : 1;
}

namespace {

// The handle box: 15 pixels square around the handle's window position.
constexpr int kHandleBox = 15;
// A letter's kerning handle: 6 pixels square.
constexpr int kKernBox = 6;
constexpr int kCursorSpacing = 36;
constexpr int kHintRespaceLine = 7088;
constexpr int kHintKern = 7091;
constexpr int kHintRespaceWords = 7123;
// The second flag word's bit of a graphic that always scales freely.
constexpr DWORD kEO2FreeScale = 0x1000000;

// The hover cursor of a handle: through the layout tool when it runs.
void ShowHandleCursor(CPartEditor& editor, int resource) {
  // If the cursor cannot be loaded, the one on show stays.
  if (auto* tool = dynamic_cast<CPartEditTool*>(editor.GetTool()))
    tool->SetToolCursor(resource);
  else if (HCURSOR cursor = LoadResCursor(static_cast<unsigned>(resource)))
    SetCursor(cursor);
}

}  // namespace

// Returns true when the point belongs to a handle of the current object. With act false it just
// sets the cursor and hint; with act true it also starts the operation. The tests run in order and
// the first match wins. A locked graphic, or a part with a shown text note, offers no handles.
bool CPartEditor::TransformHandleHitTest(int x, int y, WPARAM flags, bool act) {
  CBaseGraphic* g = GetCurrentObject();
  if (!g || (g->Type2 & EO2_LOCKED)) return false;
  if (CGraphic* part = g->GetAsPart(); part && part->HasShownTextNote(true)) return false;
  const bool shift = (flags & MK_SHIFT) != 0;
  auto near = [&](const FPOINT& p) { return IsNearRealPoint(p, x, y, kHandleBox); };
  // Starts an operator: the marks go first, while the graphic still shows
  // them.
  auto start = [&](auto&& make) {
    DrawSelectionHandles(g, this, 0, true);
    m_pDirEditOp = make();
  };
  auto scale = [&](int code, bool free) {
    start([&] { return StartScaler(this, g, code, flags, free, 0); });
  };

  // Free-corner mode: every frame handle scales, x and y apart.
  if (IsAltKeyDown() || (g->Type2 & kEO2FreeScale)) {
    struct FreeHandle {
      FPOINT point;
      int code;
      int cursor;
    };
    // The codes name the grabbed handle for the scaler: 1 to 4 are the corners clockwise from the
    // upper left, 5 and 6 the left and right sides, 7 and 8 the bottom and top. The ordinary mode
    // below uses the same codes for corners and sides.
    const FreeHandle handles[] = {
        {g->GetAnchorLL(), 4, 23237}, {g->GetAnchorML(), 5, 23235}, {g->GetAnchorUL(), 1, 23236},
        {g->GetAnchorUM(), 8, 232},   {g->GetAnchorUR(), 2, 23237}, {g->GetAnchorMR(), 6, 23235},
        {g->GetAnchorLR(), 3, 23236}, {g->GetAnchorLM(), 7, 232},
    };
    // A miss here falls through to the tests below, where just the centre can still match, since
    // the other handles sit at points already tried.
    for (const FreeHandle& h : handles) {
      if (!near(h.point)) continue;
      ShowHandleCursor(*this, h.cursor);
      ShowHint(7058);
      if (act) scale(h.code, true);
      return true;
    }
  }

  // The centre: a press there arms the layout tool's move, which starts
  // once the pointer has moved beyond its threshold.
  if (near(g->GetAnchorMM())) {
    // An effect-dependent graphic still claims its centre, but shows no cursor and arms no move.
    if (g->IsNotEffectDependant()) {
      ShowHandleCursor(*this, 2322);
      ShowHint(7101);
      if (act) {
        // No operator starts here: the press is just noted in the layout tool, and without that
        // tool as the current one nothing is armed.
        if (auto* tool = dynamic_cast<CPartEditTool*>(GetTool())) {
          tool->m_ClickPoint = POINT{x, y};
          tool->m_Armed = 1;
        }
      }
    }
    return true;
  }

  const bool distort = g->CanDistort();
  // The side handles: Shift shears, else the width extends or condenses.
  for (int code : {5, 6}) {
    const FPOINT p = code == 5 ? g->GetAnchorML() : g->GetAnchorMR();
    if (!near(p) || !distort) continue;
    // The left side asks for more than the right one: the graphic must be able to shear vertically
    // and to scale, even for a plain change of width.
    if (code == 5 && !(g->CanVerticalShear() && g->CanScale())) continue;
    if (shift && g->CanVerticalShear()) {
      ShowHandleCursor(*this, 232);
      ShowHint(7206);
      if (act) start([&] { return StartShearScaler(this, g, code); });
      return true;
    }
    // Also reached with Shift held on a graphic that cannot shear, which then changes its width.
    // If it cannot do that either, the point is left to the later tests.
    if (g->CanExtendCondense()) {
      ShowHandleCursor(*this, 23235);
      ShowHint(7059);
      if (act) scale(code, false);
      return true;
    }
  }

  if (g->CanScale()) {
    struct Corner {
      FPOINT point;
      int code;
      int heightCode;
      int cursor;
    };
    // The height codes are listed because they do not follow from the corner codes by one sum: 1
    // pairs with 9 and 2 with 10, but 4 with 11 and 3 with 12.
    const Corner corners[] = {
        {g->GetAnchorUR(), 2, 10, 23237},
        {g->GetAnchorLL(), 4, 11, 23237},
        {g->GetAnchorUL(), 1, 9, 23236},
        {g->GetAnchorLR(), 3, 12, 23236},
    };
    for (const Corner& c : corners) {
      if (!near(c.point)) continue;
      const bool diagonal = c.code == 2 || c.code == 4;
      // Upper right and lower left also need the graphic to extend or condense. Where that is
      // missing, Shift at the upper right scales normally with code 2 instead of 10.
      const bool heightOnly =
          shift && distort && (!diagonal || (g->CanExtendCondense() && g->CanScale()));
      if (heightOnly) {
        ShowHandleCursor(*this, 232);
        ShowHint(7053);
        if (act) scale(c.heightCode, false);
        return true;
      }
      ShowHandleCursor(*this, c.cursor);
      ShowHint(7058);
      if (act) {
        // A text keeps the edge away from the grabbed corner: a
        // left-aligned part grabbed at its lower left becomes
        // right-aligned, a right-aligned one grabbed at its upper right
        // left-aligned.
        auto* layout = dynamic_cast<CLayoutEditor*>(this);
        // The alignment is changed before the scaler starts, so the operator begins on the
        // realigned text.
        if (layout && !g->IsParaText(0) && g->GetAsPart()) {
          const int alignment = CBaseGraphic::GetAlignment(g);
          if (c.code == 4 && alignment == 0) layout->JustifyText(2);
          if (c.code == 2 && alignment == 2) layout->JustifyText(0);
        }
        scale(c.code, false);
      }
      return true;
    }
  }

  if (near(g->GetAnchorUM()) && distort && g->CanSlant()) {
    ShowHandleCursor(*this, 24);
    ShowHint(7062);
    if (act) {
      const FPOINT press = WindowToReal(x, y);
      start([&] { return StartItalicizer(this, g, press.x, press.y); });
    }
    return true;
  }
  // Shift on this same handle may already have been taken by TextHandleHitTest, which
  // LeftButtonDown asks first for texts.
  if (near(g->GetAnchorLM()) && distort && g->CanRotate()) {
    ShowHandleCursor(*this, 25);
    ShowHint(7061);
    if (act) start([&] { return StartRotator(this, g); });
    return true;
  }
  return false;
}

// Follows the same contract as TransformHandleHitTest: true claims the point, and act decides
// whether an operator starts. The modifiers choose the handle's meaning, so each block checks them
// before the position.
bool CPartEditor::TextHandleHitTest(int x, int y, WPARAM flags, bool act) {
  CBaseGraphic* g = GetCurrentObject();
  if (!g) return false;
  // A line with an empty Name gets none of the line handles.
  const bool line = (g->Type & EO_TEXTLINE) && g->Name[0] != 0;
  const bool para = g->IsParaText(0) != 0;
  // Alt leaves the handles to the free-corner mode of TransformHandleHitTest.
  if (IsAltKeyDown()) return false;
  CGraphic* part = g->GetAsPart();
  if (part && (part->Flags3 & PF3_EFFECTED) && !para) return false;
  // Ctrl at the free end of a line's baseline respaces its words: the right
  // end, or the left end of a right-aligned line.
  if (line && part && (flags & MK_CONTROL) && std::strchr(g->Name, ' ')) {
    const FPOINT end = (g->Type & EO_RIGHT) ? g->GetAnchorLL() : g->GetAnchorLR();
    if (IsNearRealPoint(end, x, y, kHandleBox)) {
      ShowHandleCursor(*this, 23235);
      ShowHint(7122);
      if (act) {
        DrawSelectionHandles(g, this, 0, true);
        m_pDirEditOp = StartWordSpacer(this, part, true);
      }
      return true;
    }
  }
  // Shift on the lower-left or lower-right handle respaces the words, the
  // pressed end dragged and the other kept.
  if (line && part && (flags & MK_SHIFT) && !(flags & MK_CONTROL) && std::strchr(g->Name, ' ')) {
    // Side 0 is the left end and 1 the right. If the line is so short that both boxes cover the
    // point, the left end wins.
    for (int side = 0; side < 2; ++side) {
      const FPOINT end = side == 0 ? g->GetAnchorLL() : g->GetAnchorLR();
      if (!IsNearRealPoint(end, x, y, kHandleBox)) continue;
      ShowHandleCursor(*this, kCursorSpacing);
      ShowHint(kHintRespaceWords);
      if (act) {
        DrawSelectionHandles(g, this, 0, true);
        m_pDirEditOp = StartWordSpacer(this, part, side == 1, side);
      }
      return true;
    }
  }
  if (line && part && !(flags & (MK_SHIFT | MK_CONTROL))) {
    // The lower-left and lower-right handles respace the letters.
    for (int side = 0; side < 2; ++side) {
      const FPOINT end = side == 0 ? g->GetAnchorLL() : g->GetAnchorLR();
      if (!IsNearRealPoint(end, x, y, kHandleBox)) continue;
      ShowHandleCursor(*this, kCursorSpacing);
      ShowHint(kHintRespaceLine);
      if (act) {
        DrawSelectionHandles(g, this, 0, true);
        m_pDirEditOp = BeginLetterSpacing(this, part, side);
      }
      return true;
    }
    // The handle at the start of the second or a later letter kerns it.
    if (part->PointList) {
      const std::vector<FPOINT>& letters = part->PointList->Points;
      // Starts at index 1, as the first letter has no letter before it to be kerned against.
      // BeginKerning gets the number counted from 1, so index 1 is passed as 2.
      for (std::size_t i = 1; i < letters.size(); ++i) {
        // The stored points are in the part's own coordinates and must be converted before they
        // are compared with the pointer.
        const FPOINT at = part->LocalToLayoutPoint(letters[i].x, letters[i].y);
        if (!IsNearRealPoint(at, x, y, kKernBox)) continue;
        ShowHandleCursor(*this, kCursorSpacing);
        ShowHint(kHintKern);
        if (act) {
          DrawSelectionHandles(g, this, 0, true);
          m_pDirEditOp = BeginKerning(this, part, WindowToReal(x, y), static_cast<int>(i) + 1);
        }
        return true;
      }
    }
  }
  // What follows concerns just the bottom middle handle with Shift. A press there without Shift
  // returns false, which leaves the handle free for rotation.
  if (!(flags & MK_SHIFT) || !IsNearRealPoint(g->GetAnchorLM(), x, y, kHandleBox)) return false;
  // A group of text lines: the line spacer drags the spacing of its lines.
  if (CGroup* group = g->GetAsGroup(); group && (g->Type & EO_TEXTGROUP)) {
    ShowHandleCursor(*this, 34);
    if (act) {
      DrawSelectionHandles(g, this, 0, true);
      m_pDirEditOp = StartLineSpacer(this, group);
    }
    return true;
  }
  if (line) {
    ShowHandleCursor(*this, 34);
    ShowHint(7099);
    if (act) {
      const FPOINT press = WindowToReal(x, y);
      DrawSelectionHandles(g, this, 0, true);
      m_pDirEditOp = BeginArcLine(this, g, press);
    }
    return true;
  }
  // A paragraph starts no operator: the press posts a command, and the marks and m_pDirEditOp stay
  // untouched.
  if (para) {
    ShowHandleCursor(*this, 34);
    if (act) PostCommand(25254);
    return true;
  }
  return false;
}

namespace {

constexpr int kRudevUvedToolType = 93;

}  // namespace

// Answers 1 when the command belongs to this family, even if the running tool stays in place, and
// 0 for an unknown command or an empty factory slot.
LRESULT CPartEditor::StartVecEditTool(UINT command) {
  struct Starter {
    UINT id;
    const char* name;
    int skipWhenToolId;  // 0: none
    DWORD mode;
    bool postConnectMode;
  };
  // A 0 in the third column means the command starts afresh even while its own tool runs. All rows
  // share VecEditToolProc and differ in the mode handed to it.
  static constexpr Starter kStarters[] = {
      {kCmdNeonDig, "IDM_NEONDIG", 0, VEM_ADD | VEM_NEON | VEM_NEONDIG, true},
      {kCmdVecEditTool, "IDM_TOOLS_VECEDIT", kVecEditToolId, 0, false},
      {kCmdOnScreenDig, "IDM_TOOLS_OSDIG", kVecEditAddToolId, VEM_ADD, false},
      {kCmdLEDDigitize, "IDPB_LED_DIGITIZE", 0, VEM_ADD | VEM_LED, false},
  };
  if (command == kCmdPopupOSDMenu) {
    CActivityLog::Global().LogCommand("IDM_POPUP_OSD_MENU");
    if (CurrentSettingsStore) {
      // The setting flips between 0 and 1, and any non-zero value counts as 1. As the default is
      // 1, the first use writes 0.
      const int clickMode = CurrentSettingsStore->GetInt(nullptr, "Globals.NewOSDigMode", "1");
      CurrentSettingsStore->SetInt("Globals.NewOSDigMode", clickMode ? 0 : 1);
    }
    return 1;
  }
  // The tools of the family that other areas build start through their
  // factory slots; an empty slot leaves the command to nobody.
  if (command == kCmdLoopEditTool || command == kCmdFreehandDraw) {
    EDITTOOLPROC factory = GetLayoutToolFactory(command);
    if (!factory) return 0;
    CActivityLog::Global().LogCommand(command == kCmdLoopEditTool ? "IDM_TOOLS_LOOPEDITTOOL"
                                                                  : "IDM_FREEHAND_DRAW");
    const int own = command == kCmdLoopEditTool ? 7 : 99;
    // The command counts as handled when its tool already runs or the current one refuses to be
    // replaced.
    if (IsCurrentTool(own) || (m_pTool && !m_pTool->CanReplace())) return 1;
    if (m_pTool) {
      // m_pTool is cleared first, so code that runs during the destruction finds no current tool
      // instead of one being torn down.
      CEditTool* old = m_pTool;
      m_pTool = nullptr;
      DestroyEditTool(old, this);
    }
    SetEditTool(CreateEditTool(factory, this, 0, 0));
    return 1;
  }
  const Starter* row = nullptr;
  for (const Starter& s : kStarters)
    if (s.id == command) row = &s;
  if (!row) return 0;
  CActivityLog::Global().LogCommand(row->name);
  if (m_pTool && !m_pTool->CanReplace()) return 1;
  if (row->skipWhenToolId && IsCurrentTool(row->skipWhenToolId)) return 1;
  // The LED command also leaves a running tool of this type alone, although its row names no tool
  // to skip.
  if (IsCurrentTool(kRudevUvedToolType) && command == kCmdLEDDigitize) return 1;
  if (m_pTool) {
    CEditTool* old = m_pTool;
    m_pTool = nullptr;
    DestroyEditTool(old, this);
  }
  SetEditTool(CreateEditTool(&VecEditToolProc, this, row->mode, 0));
  // Posted after SetEditTool, so the new tool is already in place when the command is sent.
  if (row->postConnectMode) PostCommand(kCmdConnectMode);
  return 1;
}
