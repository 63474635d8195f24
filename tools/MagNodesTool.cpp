// The magnetic nodes tool of the diagnostics.
#include "tools/MagNodesTool.h"

#include <cmath>

#include "core/AppMessageBox.h"
#include "editor/BasePartEditor.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceAccelerators.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "tools/ToolStart.h"
#include "ui/BusyCursor.h"

namespace {

constexpr unsigned kMagNodesKeys = 31117;
constexpr int kCursorMagNodes = 23227;
constexpr int kCursorArrow = 22;
constexpr int kCursorRadar = 404;

}  // namespace

void CMagNodesTool::Start(CPartEditor* editor, CGraphic* graphic) {
  m_pParts = editor;
  m_pPart = graphic;
  // No distance is given, so the requested distance is 0 and the travel command, which passes 0 as
  // well, moves the nodes by a single step.
  processor.Prepare(graphic);
  m_hCursor = LoadResCursor(kCursorMagNodes);
}

HACCEL CMagNodesTool::ToolAccelTableHandle() const {
  // Loaded at the first call and then shared by all instances of the tool.
  static const HACCEL keys = LoadResAccelerators(kMagNodesKeys);
  return keys;
}

void CMagNodesTool::Redraw() {
  if (m_pParts) m_pParts->DBUpdate(kRedrawAll, nullptr);
}

void CMagNodesTool::OnUndone() {
  // Prepare renews the source and working nodes but not the path or the scratch copy, which would
  // still describe the outline before the undo.
  processor.Reset();
  processor.Prepare(m_pPart);
}

LRESULT CMagNodesTool::OnLButtonDown(WPARAM, LPARAM point) {
  if (!m_pParts || radarMode) return 0;
  // The words are cast to signed values because window coordinates can be negative: 0xFFFE has to
  // read as -2, not 65534.
  const POINT at{static_cast<SHORT>(LOWORD(point)), static_cast<SHORT>(HIWORD(point))};
  pressPoint = currentPoint = m_pParts->WindowToReal(at.x, at.y);
  // Each drag starts from nodes that have not moved, whatever the travel and back commands did
  // before.
  processor.workingNodes = processor.sourceNodes;
  return 0;
}

LRESULT CMagNodesTool::OnMouseMove(WPARAM keys, LPARAM point) {
  if (m_hCursor) SetCursor(m_hCursor);
  const int cursor = radarMode ? kCursorRadar : kCursorArrow;
  if (!(keys & MK_LBUTTON) || !m_pParts) {
    SetCursor(LoadResCursor(cursor));
    return 0;
  }
  const POINT at{static_cast<SHORT>(LOWORD(point)), static_cast<SHORT>(HIWORD(point))};
  if (radarMode) {
    // The probe: the nodes and module edges around the pointer.
    if (m_pPart) {
      // The nodes are kept in the graphic's own units, so the pointer is converted from window to
      // layout to local before it is compared with them.
      radarPoint = m_pPart->LayoutToLocal(m_pParts->WindowToReal(at.x, at.y));
      radarHits = processor.NearbyNodes(radarPoint, nearbyCount);
      nearbyEdgeNodes = CMagNodes::NearbyOf(processor.moduleEdgeNodes, radarPoint, nearbyCount);
    }
  } else {
    currentPoint = m_pParts->WindowToReal(at.x, at.y);
  }
  SetCursor(LoadResCursor(cursor));
  Redraw();
  return 0;
}

LRESULT CMagNodesTool::OnLButtonUp(WPARAM keys, LPARAM) {
  // A press and release on one point builds nothing.
  if (radarMode || currentPoint == pressPoint || !m_pParts || !m_pPart) return 0;
  const bool ctrl = (keys & MK_CONTROL) != 0;
  // Overrides what the PreserveHoles command set, and the new value stays after the drag.
  processor.preserveHoles = !ctrl;
  CBusyCursorScope busy;
  // The previous drag ended with Reset, which left the lists empty.
  if (processor.sourceNodes.empty()) processor.Prepare(m_pPart);
  // The drag's length in the graphic's units.
  const float length =
      m_pPart->LayoutToLocalLength(static_cast<float>(pressPoint.DistanceTo(currentPoint)));
  processor.Travel(length);
  // One slot for each kind of drag, so a repeated drag rebuilds its own earlier result and leaves
  // the other alone. As a reference, it also stores the new graphic below.
  CGraphic*& built = ctrl ? ctrlBuilt : plainBuilt;
  // The graphic may have been deleted since the last drag; null makes BuildOutline create a new
  // one.
  if (built && !CGraphic::IsValidGraphic(built)) built = nullptr;
  built = processor.BuildOutline(m_pParts, built, (keys & MK_SHIFT) == 0);
  processor.Reset();
  // Equal points keep OnPaint from drawing the drag line after the release.
  currentPoint = pressPoint;
  Redraw();
  return 0;
}

// Both raster operations can be undone by drawing the same shape again. Nodes and path are
// converted from local to layout units, while the two drag points are in layout units already.
void CMagNodesTool::OnPaint() {
  if (!m_pParts || !m_pPart) return;
  if (radarMode) {
    PaintRadar();
    return;
  }
  auto layout = [this](float x, float y) { return m_pPart->LocalToLayoutPoint(x, y); };
  for (const SRCNODE& n : processor.workingNodes) {
    if (n.IsRemoved()) continue;
    const int size = (n.flags & SN_USED) ? 2 : 6;
    m_pParts->PatBltSquare(layout(n.x, n.y), size, DSTINVERT, false);
  }
  for (size_t i = 0; i < processor.path.size(); ++i) {
    const VEC& v = processor.path[i];
    m_pParts->PatBltSquare(layout(v.end.x, v.end.y), 4, DSTINVERT, false);
    // The first point of a loop is not joined to the element before it, which belongs to another
    // loop.
    if (i > 0 && !v.IsStart()) {
      const VEC& before = processor.path[i - 1];
      m_pParts->DrawLineROP(layout(before.end.x, before.end.y), layout(v.end.x, v.end.y),
                            R2_NOTXORPEN);
    }
  }
  if (!(pressPoint == currentPoint)) m_pParts->DrawLineROP(pressPoint, currentPoint, R2_NOTXORPEN);
}

namespace {
// The commands the tool's command slot takes, beside its switch.
using Mag = CMagNodesTool;
// The call is the initializer of a namespace-scope constant, so the registration runs during
// static initialization, without an install function.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CMagNodesTool::OnCommand",
     {Mag::kTravel, Mag::kBack, Mag::kChain, Mag::kHoles, Mag::kBuild, Mag::kSmooth,
      Mag::kMoreNearby, Mag::kFewerNearby, Mag::kRays, Mag::kRadar, Mag::kRadarStep,
      Mag::kRadarStep2, Mag::kRadarAll, Mag::kRadarLED},
     &RunToolCommandHook<CMagNodesTool>, 0, 0,
     // Taken to stop them going further, doing nothing.
     {Mag::kNothing, Mag::kNothing2}});
}  // namespace

LRESULT CMagNodesTool::OnCommand(WPARAM id, LPARAM lParam) {
  // The high word of a command's wParam tells a menu from an accelerator, so only the low word is
  // compared.
  switch (LOWORD(id)) {
    case kTravel:
      processor.Travel(0);
      Redraw();
      return 0;
    case kBack:
      processor.StepBack();
      Redraw();
      return 0;
    case kChain:
      // Adds one element and goes on from the node taken last, so repeated commands grow the path
      // step by step.
      processor.ChainOne();
      Redraw();
      return 0;
    case kHoles: {
      processor.preserveHoles = !processor.preserveHoles;
      char text[96];
      std::snprintf(text, sizeof text, "PreserveHoles mode is %s",
                    processor.preserveHoles ? "On" : "Off");
      AppMessageBox(text, nullptr, MB_OK | MB_ICONINFORMATION);
      return 0;
    }
    case kBuild:
      // Without a target each command makes a new graphic, from the nodes where they now stand.
      // Unlike the release of a drag, it keeps the node lists.
      if (m_pParts) processor.BuildOutline(m_pParts, nullptr, false);
      return 0;
    case kSmooth:
      processor.SmoothSpikes();
      Redraw();
      return 0;
    case kMoreNearby:
      ++nearbyCount;
      return 0;
    case kFewerNearby:
      // At least one nearby node is always asked for.
      if (nearbyCount > 1) --nearbyCount;
      return 0;
    case kRays:
      showRays = !showRays;
      Redraw();
      return 0;
    case kRadar:
      radarMode = !radarMode;
      if (radarMode) ChooseModule();
      SetCursor(LoadResCursor(radarMode ? kCursorRadar : kCursorArrow));
      Redraw();
      return 0;
    case kRadarStep:
    case kRadarStep2:
      // Without a module chosen yet the step takes the current one.
      if (!toolModule.Module_Name[0]) ChooseModule();
      // The beep tells the user that the step returned false.
      if (!RadarStep(true)) MessageBeep(MB_OK);
      return 0;
    case kRadarAll:
      PlaceAlongOutline();
      return 0;
    case kRadarLED:
      MakeRadarLED();
      return 0;
    case kNothing:
    case kNothing2:
      return 0;
    default:
      return CEditTool::OnCommand(id, lParam);
  }
}

LRESULT MagNodesToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  // On creation the result is the new tool's pointer, or 0 when the editor is not a part editor or
  // has no current part. The tool argument is not used in that case.
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    CGraphic* graphic = parts ? parts->GetCurPart() : nullptr;
    if (!graphic) return 0;
    auto* made = new CMagNodesTool();
    made->Init(editor);
    made->Start(parts, graphic);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CMagNodesTool>(tool, message, wParam, lParam);
}

bool StartMagNodesTool(CPartEditor* editor) {
  // The same condition as in the procedure, tested before the replacement of the current tool is
  // even asked for.
  if (!editor || !editor->GetCurPart()) return false;
  return ReplaceEditTool<CMagNodesTool>(editor, &MagNodesToolProc, 0) != nullptr;
}

void InstallMagNodesTool() { SetLayoutToolFactory(kCmdMagNodes, &MagNodesToolProc); }
