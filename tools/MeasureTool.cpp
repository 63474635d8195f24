// The measure tool: the ruler, its snapping and squaring, the numbers it
// shows and the scale to a typed length.
#include "tools/MeasureTool.h"

#include <cmath>
#include <string>

#include "core/Units.h"
#include "core/logs/Trace.h"
#include "core/undo/Action.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/drawing/BufferedDraw.h"
#include "geometry/curves/fpolar.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/VGAction.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/propbars/MeasurePropBar.h"

namespace {

constexpr int kCursorMeasure = 404;
constexpr int kInfoMeasure = 7040;
constexpr double kDegreesPerRadian = 57.29577950560105;
constexpr double kFullTurn = 6.283185308;
constexpr double kThreeQuarterTurn = 4.712388981;

// Set by Start, and cleared by OnDestroy or the destructor if it still names that tool.
CMeasureTool* g_measureTool = nullptr;

// The coordinates are signed: while the mouse is captured, a drag left of or above the window
// gives negative values. A low word of 0xFFFB must read as -5, not 65531.
POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

int SettingInt(const char* key, int fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault(key, fallback) : fallback;
}

// The foot of the perpendicular from p on the segment's infinite line.
FPOINT Foot(const LINESEG& line, const FPOINT& p) {
  // The parameter t is not clamped to the segment, which lets the unit-long snap lines act as
  // endless ones. For a line from (0, 0) to (1, 0) and the point (7, 3), t is 7 and the foot (7,
  // 0). A segment without length answers its start and avoids a division by zero.
  const double dx = line.end.x - line.start.x, dy = line.end.y - line.start.y;
  const double d2 = dx * dx + dy * dy;
  if (d2 == 0) return line.start;
  const double t = ((p.x - line.start.x) * dx + (p.y - line.start.y) * dy) / d2;
  return FPOINT(static_cast<float>(line.start.x + t * dx), static_cast<float>(line.start.y + t * dy));
}

// Pairs the begin and end of buffered drawing, so that the end runs on every way out of a block.
// Copying is barred because a copy would end the same drawing twice. A null editor makes it do
// nothing.
class BufferedScope {
 public:
  explicit BufferedScope(CPartEditor* editor) : editor_(editor) {
    if (editor_) BeginBufferedDraw(editor_);
  }
  ~BufferedScope() {
    if (editor_) EndBufferedDraw(editor_);
  }
  BufferedScope(const BufferedScope&) = delete;
  BufferedScope& operator=(const BufferedScope&) = delete;

 private:
  CPartEditor* editor_;
};

}  // namespace

CMeasureTool* GetMeasureTool() { return g_measureTool; }

CMeasureTool::~CMeasureTool() {
  // The test keeps a tool that is destroyed late from clearing the pointer of a newer one.
  if (g_measureTool == this) g_measureTool = nullptr;
}

// Needs a valid editor. The snap lines are gathered once here, and the tool begins with no ruler,
// so the first press lays one.
void CMeasureTool::Start(CPartEditor* editor) {
  m_pParts = editor;
  RebuildSnapLines();
  m_Tick = 1.0f;
  m_State = 0;
  m_AutoSquare = SettingInt("MeasureAutoSquare", 1);
  m_SnapToPath = SettingInt("MeasureSnap", 0);
  m_Persistent = 0;
  m_HelpTopic = "c/IDH_MEASURE";
  m_hCursor = LoadResCursor(kCursorMeasure);
  g_measureTool = this;
  m_PropBarId = kMeasurePropBarShowId;
  editor->ActivatePropBar(kMeasurePropBarShowId, 1, false);
  m_pPart = editor->GetCurPart();
  // The bar is fetched after its activation above, and may still be null. Linking it to this tool
  // is what OnDestroy later undoes.
  if (CMeasurePropBar* bar = GetMeasurePropBar()) bar->SetTool(this, true);
  editor->ShowHint(kHintMeasureStart);
  UpdatePropBar();
}

// Each line node of each graphic adds one horizontal and one vertical line through its layout
// position. The lines are a snapshot: graphics moved or added later count after another call.
void CMeasureTool::RebuildSnapLines() {
  m_Horizontal.clear();
  m_Vertical.clear();
  if (!m_pParts) return;
  void* position = nullptr;
  while (CGraphic* g = m_pParts->GetNextGraphic(position)) {
    if (!g->Vecs) continue;
    for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v)) {
      if (!(v->flags & VT_LINE)) continue;
      const FPOINT p = CBaseGraphic::GetLayoutPoint(g, v->end);
      LINESEG h, w;
      // The length of 1 merely gives the line a direction, since Foot treats it as endless.
      h.InitPolar(p, 0, 1.0f);
      w.InitPolar(p, kFullTurn / 4, 1.0f);
      m_Horizontal.push_back(h);
      m_Vertical.push_back(w);
    }
  }
}

// Takes the first line closer than the snap distance and stops, with all horizontal lines tried
// before the vertical ones. A point near both is therefore pulled in one axis: with lines y = 0
// and x = 0, (3, 2) becomes (3, 0). The point is unchanged when the answer is false.
bool CMeasureTool::SnapToNodeLines(FPOINT& point) const {
  if (!m_pParts) return false;
  const double distance = m_pParts->GetSnapDistance();
  for (const auto* lines : {&m_Horizontal, &m_Vertical}) {
    for (const LINESEG& line : *lines) {
      const FPOINT foot = Foot(line, point);
      if (foot.DistanceTo(point) < distance) {
        point = foot;
        return true;
      }
    }
  }
  return false;
}

// Draws the base line, a parallel one a tick away with its two end strokes, and another a quarter
// tick away. Erasing works by repeating the same strokes, so m_A, m_B and m_Tick must not change
// between drawing and erasing.
void CMeasureTool::DrawRuler() {
  if (!m_pParts || !m_pParts->GetDeviceContext()) return;
  HDC dc = m_pParts->GetDeviceContext();
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  // Equal ends have no direction, so the angle is taken as 0 for a ruler just begun.
  const double d = m_A == m_B ? 0.0 : m_A.AngleTo(m_B);
  const double n = d + kFullTurn / 4;
  FPOINT a2 = m_A, b2 = m_B;
  // For a ruler from (0, 0) to (10, 0) and a tick of 1, the normal is a quarter turn on and the
  // parallel runs from (0, 1) to (10, 1).
  a2 += FPOLAR(n, m_Tick);
  b2 += FPOLAR(n, m_Tick);
  HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
  m_pParts->DrawLine(m_A, a2);
  m_pParts->DrawLine(a2, b2);
  m_pParts->DrawLine(b2, m_B);
  SelectObject(dc, old);
  FPOINT qa = m_A, qb = m_B;
  qa += FPOLAR(n, m_Tick / 4);
  qb += FPOLAR(n, m_Tick / 4);
  m_pParts->DrawLine(m_B, m_A);
  m_pParts->DrawLine(qa, qb);
  SetROP2(dc, oldRop);
}

// With a ruler shown, a press picks up one of its ends; with Ctrl, or without a ruler, it starts a
// new one at the snapped point. Either way it sets a drag bit that MouseMove acts on and ButtonUp
// clears.
LRESULT CMeasureTool::ButtonDown(WPARAM keys, LPARAM lParam) {
  const POINT at = PointOf(lParam);
  m_Current = m_pParts->WindowToReal(at.x, at.y);
  SnapToNodeLines(m_Current);
  BufferedScope buffered(m_pParts);
  if ((m_State & kMeasureShown) && !(keys & MK_CONTROL)) {
    // The nearer end is taken.
    m_State &= ~(kMeasureDragA | kMeasureDragB);
    // At equal distances B is taken. The end does not jump to the pointer yet; the next mouse move
    // brings it there.
    m_State |= m_B.DistanceTo(m_Current) > m_A.DistanceTo(m_Current) ? kMeasureDragA
                                                                      : kMeasureDragB;
  } else {
    // The old ruler is erased while its ends are still known, before both are overwritten.
    if (m_State & kMeasureShown) DrawRuler();
    m_A = m_B = m_Current;
    m_State = kMeasureDragB | kMeasureShown;
    DrawRuler();
  }
  // With the capture, moves and the release still arrive when the pointer leaves the window.
  if (HWND work = m_pParts->GetWorkWindow()) SetCapture(work);
  return 0;
}

LRESULT CMeasureTool::MouseMove(WPARAM keys, LPARAM lParam) {
  m_pParts->ShowHint((m_State & kMeasureShown) ? kHintMeasureDrag : kHintMeasureStart);
  if (m_hCursor) SetCursor(m_hCursor);
  BufferedScope buffered(m_pParts);
  const POINT at = PointOf(lParam);
  m_Current = m_pParts->WindowToReal(at.x, at.y);
  if (m_State & (kMeasureDragA | kMeasureDragB)) {
    const bool dragA = (m_State & kMeasureDragA) != 0;
    // A reference, so assigning to it moves the ruler's end itself, while the held end is a copy.
    FPOINT& moving = dragA ? m_A : m_B;
    const FPOINT held = dragA ? m_B : m_A;
    // Squares the pointer to the held end before any snapping. The setting is in degrees: 5
    // becomes about 0.087 radians. From (0, 0) to (100, 5) the angle is about 2.9 degrees, so y
    // becomes 0. An angle near a full turn counts as near 0 too. The pointer on the held end is
    // left out, having no angle.
    if (m_AutoSquare && !(m_Current == held)) {
      const double t = (CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, "Globals.aSnapAngle", "5")
                                             : 5.0) /
                       kDegreesPerRadian;
      const double a = held.AngleTo(m_Current);
      if (std::fabs(a - kFullTurn / 4) < t || std::fabs(a - kThreeQuarterTurn) < t)
        m_Current.x = held.x;
      else if (std::fabs(a) < t || std::fabs(a - kFullTurn) < t || std::fabs(a - kFullTurn / 2) < t)
        m_Current.y = held.y;
    }
    // Erases the ruler at its old place; it must come before the end is changed, and the second
    // call below draws the new one.
    DrawRuler();
    FPOINT snapped = m_Current;
    // Shift or the snap option tries the node lines first. If none is near, the editor's own
    // snapping gets the offset from the end's old place to the pointer, and failing that the end
    // goes to the pointer.
    if (((keys & MK_SHIFT) || m_SnapToPath) && SnapToNodeLines(snapped)) {
      moving = snapped;
    } else {
      FPOINT p = moving;
      if (m_pParts->SnapPointByOffset(p, moving.x, moving.y, m_Current.x - moving.x,
                                      m_Current.y - moving.y, nullptr) > 1)
        moving = p;
      else
        moving = m_Current;
    }
    DrawRuler();
  }
  // "Measure   X: %s   Y: %s    D: %s", its three fields filled in order.
  std::string text = GetResString(kInfoMeasure);
  for (const char* field : {FormatLength(std::fabs(m_B.x - m_A.x), 0, -1),
                            FormatLength(std::fabs(m_B.y - m_A.y), 1, -1),
                            FormatLength(Length(), 2, -1)}) {
    // Each pass fills the first placeholder left, so the order of the list must match the text. A
    // text with fewer placeholders ends the loop early.
    const std::size_t at = text.find("%s");
    if (at == std::string::npos) break;
    text.replace(at, 2, field);
  }
  SetInfoBarField(nullptr, text.c_str());
  UpdatePropBar();
  return 0;
}

// Ends the drag but leaves the ruler on the layout, ready for one of its ends to be picked up
// again.
LRESULT CMeasureTool::ButtonUp(WPARAM, LPARAM) {
  m_State |= kMeasureShown;
  m_State &= ~(kMeasureDragA | kMeasureDragB);
  if (m_pParts && GetCapture() == m_pParts->GetWorkWindow()) ReleaseCapture();
  return 0;
}

// Does nothing until the bar exists and its items are built. Without a ruler the three lengths
// read 0 instead of the ends' old values.
void CMeasureTool::UpdatePropBar() {
  CMeasurePropBar* bar = GetMeasurePropBar();
  if (!bar || !bar->AreItemsBuilt()) return;
  const bool shown = (m_State & kMeasureShown) != 0;
  bar->ShowItemValue(kMeasureTotal, shown ? static_cast<float>(Length()) : 0, 1, 0, 0, 0);
  bar->ShowItemValue(kMeasureHorizontal, shown ? std::fabs(m_B.x - m_A.x) : 0, 1, 0, 0, 0);
  bar->ShowItemValue(kMeasureVertical, shown ? std::fabs(m_B.y - m_A.y) : 0, 1, 0, 0, 0);
  bar->SetCheck(kMeasureAutoSquare, m_AutoSquare != 0);
  bar->SetCheck(kMeasureSnapToPath, m_SnapToPath != 0);
}

// Scales the current object by the typed length over the measured one: 50 typed over a measured 20
// gives 2.5. The layout tool command is posted on each path, whether or not anything was scaled.
int CMeasureTool::Process(UINT) {
  CMeasurePropBar* bar = GetMeasurePropBar();
  int scaled = 0;
  const double measured = Length();
  const float target = bar ? bar->GetItemValue(kMeasureNewLength, 0, 0) : 0;
  CBaseGraphic* object = m_pParts ? m_pParts->GetCurrentObject() : nullptr;
  // Written as a negated comparison so that a length that is not a number is refused along with
  // zero.
  if (!(m_State & kMeasureShown) || !(measured > 0)) {
    // No ruler yet: nothing to scale by.
    if (m_pParts) m_pParts->ShowHint(-kHintMeasureStart);
  } else if (target > 0 && object && std::isfinite(target / measured)) {
    const float factor = static_cast<float>(target / measured);
    object->Update(1024, 0);
    // The undo action is made before the scaling and committed after it, so the change falls
    // between the two.
    auto* action = new CVGAction("Measure Tool Scale", object, false, false, __LINE__, __FILE__);
    object->MultiplyScaleFactor(factor);
    action->Commit();
    object->Update(1024, 0);
    // The measured length no longer holds after scaling. With the bit cleared, later paints and
    // OnDestroy leave the ruler alone.
    m_State &= ~kMeasureShown;
    scaled = 1;
  }
  if (auto* layout = dynamic_cast<CLayoutEditor*>(m_pParts)) layout->PostLayoutToolCommand();
  return scaled;
}

namespace {
// The commands the tool's command slot takes, beside its switch.
const bool kMeasureCommandsListed = RegisterLayoutSwitchCommands(
    {"CMeasureTool::OnCommand",
     {kMeasureNewLength, kMeasureScale, kMeasureDone, kMeasureScaleToo},
     &RunToolCommandHook<CMeasureTool>});
}  // namespace

// The ids handled here are the same four listed in the registration above; keep the two in step
// when adding a command.
LRESULT CMeasureTool::OnCommand(WPARAM id, LPARAM lParam) {
  switch (LOWORD(id)) {
    case kMeasureNewLength:
      // The high word holds the edit box's notification. A change enables Done when the typed
      // length is not zero; other notifications are swallowed.
      if (HIWORD(id) == EN_CHANGE) {
        if (CMeasurePropBar* bar = GetMeasurePropBar())
          bar->EnableDone(bar->GetItemValue(kMeasureNewLength, 0, 0) != 0);
      }
      return 0;
    case kMeasureScale:
    case kMeasureDone:
    case kMeasureScaleToo:
      Process(1);
      return 0;
    default:
      return CEditTool::OnCommand(id, lParam);
  }
}

// Stores the two options that Start reads back, then undoes the tool's ties to the window and the
// bar. The base class comes last, after the steps that use this tool's members.
void CMeasureTool::OnDestroy() {
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetInt("MeasureAutoSquare", m_AutoSquare);
    CurrentSettingsStore->SetInt("MeasureSnap", m_SnapToPath);
  }
  CGraphicsEditor::DisableCommand(kCmdMeasureTool);
  if (m_pParts && GetCapture() == m_pParts->GetWorkWindow()) ReleaseCapture();
  if (m_State & kMeasureShown) {
    BufferedScope buffered(m_pParts);
    // One more NOT-XOR drawing takes the ruler off the screen.
    DrawRuler();
  }
  // The bar is released if it still belongs to this tool; a newer tool may have taken it over.
  if (CMeasurePropBar* bar = GetMeasurePropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  if (g_measureTool == this) g_measureTool = nullptr;
  CEditTool::OnDestroy();
}

LRESULT CMeasureTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      // Drawn once, which assumes that the layout beneath has just been repainted without the
      // ruler. Over a ruler still visible it would erase it.
      if (m_State & kMeasureShown) DrawRuler();
      return 0;
    case WM_MOUSEMOVE:
      return MouseMove(wParam, lParam);
    case WM_LBUTTONDOWN:
      return ButtonDown(wParam, lParam);
    case WM_LBUTTONUP:
      return ButtonUp(wParam, lParam);
    default:
      return CEditTool::WindowProc(message, wParam, lParam);
  }
}

// The creation message answers the new tool's pointer as the result, or 0 when the editor is not a
// part editor. Init runs before Start. Other messages go to the existing tool.
LRESULT MeasureToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts) return 0;
    auto* made = new CMeasureTool();
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CMeasureTool>(tool, message, wParam, lParam);
}

void InstallMeasureTool() { SetLayoutToolFactory(kCmdMeasureTool, &MeasureToolProc); }
