// CRadiusCornersTool: the marker clicks, the single corners and the
// markers.
#include "tools/shapes/RadiusCornersTool.h"

#include <cmath>

#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "editor/selection/SelectionMarks.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/WinMessages.h"
#include "render/device/DeviceHelpers.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/GlobalSettings.h"
#include "tools/shapes/ShapeStrings.h"
#include "ui/propbars/RadiusCornersPropBar.h"

namespace {

// Turns clicks on a part or group into corner rounding, which the radius-corners bar carries out.
// The constructor takes the current object and registers the tool with the bar; the destructor
// withdraws it. A press first tries the bar's markers and then a single corner, and DrawHandles
// paints the two marker lists that the bar owns. The tool holds no radii or markers itself, so its
// methods check that the bar exists before they use it.
constexpr DWORD kRopBlackness = 0x00000042;
constexpr DWORD kRopPatCopy = 0x00F00021;
constexpr int kMarkerPixels = 6;
constexpr int kMarkerPickPixels = 10;
constexpr UINT kMsgShowPropBar = 2106;

}  // namespace

CRadiusCornersTool::CRadiusCornersTool(CPartEditor* editor) : m_pParts(editor) {
  Init(editor);
  m_hCursor = LoadResCursor(kShapeCursorNode);
  m_Type = kRadiusCornersToolType;
  m_ToolId = kCmdRadiusCorners;
  m_PropBarId = kRadiusCornersPropBarId;
  CBaseGraphic* current = editor ? editor->GetCurrentObject() : nullptr;
  // At most one of m_pPart and m_pGroup is set here, and OnLButtonDown chooses its path by them.
  // With neither set, a press only redraws the view.
  if (CGraphic* part = CBaseGraphic::GetAsPartSafe(current)) {
    m_pDrawGraphic = part;
    m_pPart = part;
    m_pGraphic = part;
    DrawSelectionHandles(part, editor, 0, false);
  } else if (CGroup* group = CBaseGraphic::GetAsGroupSafe(current)) {
    m_pGroup = group;
    m_pGraphic = group;
  }
  if (CRadiusCornersPropBar* bar = Bar()) bar->SetTool(this, true);
}

CRadiusCornersTool::~CRadiusCornersTool() {
  // The bar is cleared only while it still points to this tool, so a tool registered later keeps
  // its place when this one is deleted.
  if (CRadiusCornersPropBar* bar = Bar(); bar && bar->GetTool() == this) bar->SetTool(nullptr, false);
}

CRadiusCornersPropBar* CRadiusCornersTool::Bar() const { return GetRadiusCornersPropBar(); }

void CRadiusCornersTool::Cancel() {
  if (CRadiusCornersPropBar* bar = Bar())
    bar->ToLayoutTool();
  else if (m_pParts)
    m_pParts->PostMessage(WM_COMMAND, 1117, 0);
}

int CRadiusCornersTool::Process(UINT) {
  if (CRadiusCornersPropBar* bar = Bar()) bar->Apply(nullptr, 1);
  return 1;
}

LRESULT CRadiusCornersTool::OnMouseMove(WPARAM, LPARAM) {
  if (m_hCursor) SetCursor(m_hCursor);
  return 1;
}

LRESULT CRadiusCornersTool::OnLButtonDown(WPARAM, LPARAM point) {
  CRadiusCornersPropBar* bar = Bar();
  auto* layout = dynamic_cast<CLayoutEditor*>(m_pParts);
  if (!bar || !m_pParts) return 1;
  // The casts to SHORT keep the sign: a low word of 0xFFFB is the coordinate -5, not 65531.
  const FPOINT press = m_pParts->WindowToReal(static_cast<SHORT>(LOWORD(point)),
                                              static_cast<SHORT>(HIWORD(point)));
  if (m_pPart) {
    const float tolerance = m_pParts->WindowToRealLength(kMarkerPickPixels);
    // Markers come first, because a marker sits on a corner that the search below could also hit.
    // A toggled marker ends the click here, without the redraw at the end.
    if (bar->ToggleMarkerAt(layout, press, tolerance)) return 1;
  }
  // The diagonal of a square of twice the pick proximity.
  const float side = m_pParts->WindowToRealLength(2.0f * static_cast<float>(Globals.VecProx));
  // With a VecProx of 5 the side spans 10 pixels and the tolerance about 14.1, both in real units,
  // so the reach on the drawing changes with the zoom.
  const float tolerance = side * std::sqrt(2.0f);
  if (m_pPart) {
    bar->RoundSingleCorner(m_pPart, press, tolerance);
  } else if (m_pGroup) {
    // The first member that reports success ends the search, so members after it are not tried.
    for (CBaseGraphic* member : m_pGroup->GetMembers())
      if (bar->RoundSingleCorner(CBaseGraphic::GetAsPartSafe(member), press, tolerance)) break;
  }
  m_pParts->DBUpdate(kRedrawAll, nullptr);
  return 1;
}

void CRadiusCornersTool::OnToolCreated() {
  if (m_pParts) m_pParts->PostMessage(kMsgShowPropBar, 1, kRadiusCornersPropBarId);
  CEditTool::OnToolCreated();
}

void CRadiusCornersTool::DrawHandles() {
  CRadiusCornersPropBar* bar = Bar();
  if (!bar || !m_pParts) return;
  for (const FPOINT& p : bar->rounded) m_pParts->PatBltSquare(p, kMarkerPixels, kRopBlackness, false);
  HDC dc = m_pParts->GetDeviceContext();
  if (!dc) return;
  // Red squares need a brush colour, so they are filled through the device context in window
  // pixels, while the black ones above need only the raster operation.
  for (const FPOINT& p : bar->excluded) {
    const POINT w = m_pParts->RealToWindow(p);
    // The square is centred on the corner: a window x of 100 gives 97 to 103.
    const RECT r{w.x - kMarkerPixels / 2, w.y - kMarkerPixels / 2, w.x + kMarkerPixels / 2,
                 w.y + kMarkerPixels / 2};
    PatBltRect(dc, r, RGB(255, 0, 0), kRopPatCopy);
  }
}

LRESULT RadiusCornersToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                              WPARAM wParam, LPARAM lParam) {
  // Creation is handled before the null test because no tool exists yet; the new pointer travels
  // back as the LRESULT.
  if (message == kToolMsgCreate)
    return reinterpret_cast<LRESULT>(new CRadiusCornersTool(dynamic_cast<CPartEditor*>(editor)));
  if (!tool) return 1;
  switch (message) {
    case WM_DESTROY:
      tool->OnDestroy();
      // The tool is gone after this message, so the caller must drop its pointer.
      delete tool;
      return 1;
    case 7:
      return 1;
    case WM_PAINT:
      tool->DrawHandles();
      return 0;
    case 2083:
      return 0;
    default:
      return tool->WindowProc(message, wParam, lParam);
  }
}
