/*
 * Edits the spacing of a character pair by changing one byte in the current character's CharTable.
 * Start notes the character's place and sets up a copy of a preceding character as glyph_;
 * SetPrecedingChar points byte_ at the table entry for that pair. Keys, commands and mouse drags
 * end in AdjustSpacing, which changes the byte and lets PlacePair move the current character to
 * match. Since byte_ points into the table itself, a change takes effect at once and remains when
 * the tool ends. OnDestroy removes the copy and puts the character back in its place.
 */
#include "editor/tools/SpaceEditTool.h"

#include "core/logs/Trace.h"
#include "editor/FontEditing.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "editor/tools/PartEditorToolProc.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "text/fonts/FontPart.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

constexpr unsigned kCursorSpacing = 22;
constexpr UINT kCmdLeft = 179;
constexpr UINT kCmdRight = 180;
constexpr UINT kCmdUp = 181;
constexpr UINT kCmdDown = 182;
// The Down command stops its search here, while WM_CHAR accepts codes up to 255.
constexpr int kHighestPrecedingCode = 127;
// The fixed view of the pair, in design units.
constexpr float kViewWidth = 30;
constexpr float kViewHeight = 12;
const char kHint[] = "CHAR SPACING: <Other Letters>=<letter>/Up/Down   <Adjust>=Left/Right/Drag Mouse";

// Reading the name byte as unsigned keeps codes above 127 positive: 0xE9 gives 233, not -23.
int CodeOf(const CGraphic& part) { return static_cast<unsigned char>(part.Name[0]); }

}  // namespace

bool SPACEEDITTOOL::Start(CPartEditor* editor) {
  parts_ = editor;
  auto* current = editor ? dynamic_cast<CGraphic*>(editor->GetCurrentObject()) : nullptr;
  if (!current || !(current->Type & EO_CHAR) || CodeOf(*current) == 0) return false;
  currentCode_ = CodeOf(*current);
  m_ToolId = kSpaceEditToolId;
  current_ = editor->FindChar(currentCode_);
  if (!current_) return false;
  // Saved before SetPrecedingChar, whose PlacePair call overwrites the origin. OnDestroy needs
  // these values.
  savedX_ = current_->Org.x;
  savedY_ = current_->Org.y;
  m_hCursor = LoadResCursor(kCursorSpacing);
  editor->DeselectObj(false);
  CGraphic* first = editor->FindChar('A');
  if (!first) first = editor->GetCharacters().front();
  SetPrecedingChar(CodeOf(*first), first);
  // Must follow SetPrecedingChar, as it measures glyph_ and returns early without one.
  ShowFixedView();
  editor->RecalcLayout(true, true);
  if (m_hCursor) SetCursor(m_hCursor);
  ShowToolHint();
  return true;
}

void SPACEEDITTOOL::ShowFixedView() {
  if (!glyph_) return;
  // The layout units of one design unit, from the glyph's place on the
  // page against its cell.
  const FRECT placed = glyph_->GetRotatedBounds();
  // Example: a cell 10 wide at scale 0.5 measures 5 design units; if it covers 100 layout units on
  // the page, one design unit is 20 and the view becomes 600 by 240. The height serves for a glyph
  // without width, such as a blank.
  const float cellWidth = (glyph_->Actual.right - glyph_->Actual.left) * glyph_->scale;
  const float cellHeight = (glyph_->Actual.top - glyph_->Actual.bottom) * glyph_->scale;
  float unit = 0;
  if (cellWidth > 0) {
    unit = (placed.right - placed.left) / cellWidth;
  } else if (cellHeight > 0) {
    unit = (placed.top - placed.bottom) / cellHeight;
  }
  // Written as a negation so that a NaN is turned away along with zero and negative values.
  if (!(unit > 0)) return;
  // The design rectangle (0, 0) to (30, 12) on the page.
  FRECT view;
  // Steps back from the glyph's placed edge to the design origin. With Org.x at 1, a left bound of
  // 0 and a unit of 20, the view starts 20 to the left of the glyph.
  view.left = placed.left - (glyph_->Org.x + glyph_->Actual.left * glyph_->scale) * unit;
  view.bottom = placed.bottom - (glyph_->Org.y + glyph_->Actual.bottom * glyph_->scale) * unit;
  view.right = view.left + kViewWidth * unit;
  view.top = view.bottom + kViewHeight * unit;
  parts_->SetView(view);
  parts_->TakeWorldFromView();
  parts_->UpdateMapping();
}

void SPACEEDITTOOL::ShowToolHint() { SetInfoBarText(kHint, RGB(0, 0, 0), 0); }

bool SPACEEDITTOOL::SetPrecedingChar(int code, CGraphic* part) {
  if (!parts_ || !part) return false;
  if (glyph_) parts_->DeleteGraphic(glyph_, false, false);
  // Working on a copy leaves the font's own character where it is, and lets a character be paired
  // with itself. The copy's first name byte is cleared, so CodeOf gives 0 for it.
  glyph_ = parts_->AddPartCopy(*part, false, false);
  if (glyph_) glyph_->Name[0] = 0;
  precedingCode_ = code;
  // The entry of the preceding character in the current one's table; a
  // map index past the table has none.
  const int column = static_cast<int>(parts_->GetFontState().charMap[code & 0xFF]) - 1;
  byte_ = column >= 0 && column < kLargeTableBytes ? &current_->CharTable[column] : nullptr;
  PlacePair();
  parts_->DBUpdate(kRedrawAll, nullptr);
  return true;
}

float SPACEEDITTOOL::PairOffset() const {
  if (!byte_ || !current_) return 0;
  // One step of the byte is 0.02 design units before scaling. Ten steps above kNoSpacing at scale
  // 0.5 give 0.1; values below it pull the pair together. The casts to int keep the difference
  // signed.
  return (static_cast<int>(*byte_) - static_cast<int>(kNoSpacing)) * 0.02f * current_->scale;
}

void SPACEEDITTOOL::PlacePair() {
  if (!glyph_ || !current_) return;
  // With a right bound of 10, a scale of 0.5 and an offset of 0.1 the current character goes to
  // 6.1. Regeneration is flagged only for a real change of place, which matters because OnPrePaint
  // calls this too.
  const float x = 1 + glyph_->Actual.right * glyph_->scale + PairOffset();
  if (glyph_->Org.x != 1 || glyph_->Org.y != 1) {
    glyph_->Org.x = 1;
    glyph_->Org.y = 1;
    glyph_->FlagRegen(0, 0, 0, 0);
  }
  if (current_->Org.x != x || current_->Org.y != 1) {
    current_->Org.x = x;
    current_->Org.y = 1;
    current_->FlagRegen(0, 0, 0, 0);
  }
}

void SPACEEDITTOOL::AdjustSpacing(int delta) {
  if (!byte_) return;
  // The window position is taken before the byte changes, to compare with the one after it. The
  // mask would wrap at the ends, but the key and drag handlers check the range before they call.
  const int shownAt = parts_->RealToWindow(current_->Org).x;
  *byte_ = static_cast<BYTE>((*byte_ + delta) & 0xFF);
  PlacePair();
  TraceMsg("AdjustSpacing(%d, %.2f)", static_cast<int>(*byte_), PairOffset());
  // Under a pixel the screen stays as it is; the place is kept exact so
  // that the steps add up.
  if (parts_->RealToWindow(current_->Org).x == shownAt) return;
  adjusted_ = true;
  parts_->DBUpdate(kRedrawAll, nullptr);
}

int SPACEEDITTOOL::OnPrePaint() {
  PlacePair();
  // Hands the flag to the coming paint and clears it, so the larger marks show for one paint after
  // an adjustment and the next plain repaint returns to the normal ones.
  paintAdjusted_ = adjusted_;
  adjusted_ = false;
  return 1;
}

void SPACEEDITTOOL::OnPaint() {
  CollectMarks(paintAdjusted_);
  paintAdjusted_ = false;
  DrawMarks();
}

void SPACEEDITTOOL::CollectMarks(bool adjusted) {
  marks_.clear();
  if (!glyph_ || !current_) return;
  const int precedingSide = adjusted ? 8 : 6;
  marks_.push_back({glyph_->Org, precedingSide});
  marks_.push_back({FPOINT(glyph_->Org.x + glyph_->Actual.right * glyph_->scale, glyph_->Org.y),
                    precedingSide});
  // Taking the offset away gives the place without spacing, which is the preceding glyph's right
  // edge. This small square therefore falls on the mark pushed just before it, and inverting twice
  // restores the pixels where the two overlap.
  if (adjusted) marks_.push_back({FPOINT(current_->Org.x - PairOffset(), current_->Org.y), 4});
  marks_.push_back({current_->Org, 6});
  marks_.push_back(
      {FPOINT(current_->Org.x + current_->Actual.right * current_->scale, current_->Org.y), 6});
}

void SPACEEDITTOOL::DrawMarks() {
  for (const Mark& mark : marks_) parts_->PatBltSquare(mark.at, mark.side, DSTINVERT, false);
}

namespace {
// The commands the tool's window procedure takes, beside its switch; it
// hands no command to the base tool. Ids off the list reach nothing of the
// editor, so the probe's tool needs no current character.
const bool kSpaceEditCommandsListed = RegisterLayoutSwitchCommands(
    {"SPACEEDITTOOL::OnCommandId",
     {kCmdLeft, kCmdRight, kCmdUp, kCmdDown},
     [](CLayoutEditor& editor, UINT command) {
       SPACEEDITTOOL tool;
       InitToolForCommand(tool, editor);
       // WindowProc answers 0 for a command it took; the registered function reports that as 1.
       return tool.WindowProc(WM_COMMAND, command, 0) == 0 ? 1 : 0;
     }});
}  // namespace

// Answers 0 for its four commands, even when nothing could change, and 1 for other ids. At 0 or
// 255, or without a table entry, the arrows beep and the byte does not wrap round.
LRESULT SPACEEDITTOOL::OnCommandId(UINT id) {
  switch (id) {
    case kCmdLeft:
      if (byte_ && *byte_ != 0) {
        AdjustSpacing(-1);
      } else {
        MessageBeep(MB_OK);
      }
      return 0;
    case kCmdRight:
      if (byte_ && *byte_ != 255) {
        AdjustSpacing(1);
      } else {
        MessageBeep(MB_OK);
      }
      return 0;
    case kCmdUp:
      // Codes without a character are skipped: from 67, with no 66 in the font, the search goes on
      // to 65. If none is found the pair stays as it is. The comma expression drops the result of
      // SetPrecedingChar and answers 0.
      for (int code = precedingCode_ - 1; code >= 1; --code)
        if (CGraphic* part = parts_->FindChar(code)) return SetPrecedingChar(code, part), 0;
      return 0;
    case kCmdDown:
      for (int code = precedingCode_ + 1; code <= kHighestPrecedingCode; ++code)
        if (CGraphic* part = parts_->FindChar(code)) return SetPrecedingChar(code, part), 0;
      return 0;
    default:
      return 1;
  }
}

LRESULT SPACEEDITTOOL::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR: {
      const int code = static_cast<int>(wParam & 0xFF);
      CGraphic* part = code ? parts_->FindChar(code) : nullptr;
      if (!part) return 1;
      SetPrecedingChar(code, part);
      return 0;
    }
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_LEFT:
          return OnCommandId(kCmdLeft);
        case VK_RIGHT:
          return OnCommandId(kCmdRight);
        case VK_UP:
          return OnCommandId(kCmdUp);
        case VK_DOWN:
          return OnCommandId(kCmdDown);
        default:
          return 1;
      }
    case WM_COMMAND:
      return OnCommandId(LOWORD(wParam));
    case WM_LBUTTONDOWN:
      dragging_ = true;
      lastX_ = static_cast<short>(LOWORD(lParam));
      return 0;
    case WM_LBUTTONUP:
      dragging_ = false;
      return 0;
    case WM_MOUSEMOVE: {
      const int x = static_cast<short>(LOWORD(lParam));
      if ((wParam & MK_LBUTTON) && dragging_ && byte_ && x != lastX_) {
        // A drag keeps the byte strictly inside 0 to 255.
        const int moved = static_cast<int>(*byte_) + (x - lastX_);
        // One pixel is one step of the byte. A move that would reach or pass an end is dropped
        // whole, not clamped: at 250, a move of 10 pixels leaves 250.
        if (moved > 0 && moved < 255) AdjustSpacing(x - lastX_);
      }
      if (wParam & MK_LBUTTON) {
        // Updated even when the step was dropped, so the next move counts from here. If the button
        // went down unseen by the tool, the first move merely records the position and starts the
        // drag, which avoids a jump.
        lastX_ = x;
        dragging_ = true;
      }
      if (m_hCursor) SetCursor(m_hCursor);
      ShowToolHint();
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      return 0;
    default:
      return CEditTool::WindowProc(message, wParam, lParam);
  }
}

void SPACEEDITTOOL::OnDestroy() {
  if (parts_) {
    if (glyph_) parts_->DeleteGraphic(glyph_, false, false);
    glyph_ = nullptr;
    if (current_) {
      // Org is restored before the characters are laid out again, so that the layout does not
      // start from the pair's editing position.
      current_->FlagRegen(0, 0, 0, 0);
      current_->Org.x = savedX_;
      current_->Org.y = savedY_;
    }
    parts_->DeselectObj(false);
    parts_->LayoutCharacters(false);
    parts_->RecalcLayout(true, true);
  }
  CEditTool::OnDestroy();
}

LRESULT SpaceEditToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  return PartEditorToolProc<SPACEEDITTOOL>(tool, editor, message, wParam, lParam);
}
