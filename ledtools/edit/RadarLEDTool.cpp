/*
 * Turns pointer and key input into calls on one radar processor and paints that processor's state.
 * The tool procedure creates the tool and afterwards routes messages to it; Init must run before
 * any handler, since it sets up the processor, the cell grid and the inset outline they work with.
 * Handlers change the processor's modules, nodes and hits and mostly ask for a redraw, and OnPaint
 * reads them back. The clearance read at the start scales the distances used in most of the
 * searches and fills.
 */
#include "ledtools/edit/RadarLEDTool.h"

#include "bitmaps/Color6.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/WindowHelpers.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/ToolSwitch.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/WindowPosition.h"
#include "raster/RenderGraphicToBitmap.h"
#include "services/resources/ResourceAccelerators.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr unsigned kRadarKeys = 31117;
constexpr int kCursorTool = 23227;
constexpr int kCursorProbe = 404;
constexpr int kGridHeight = 300;
// The starting value of m_ScanLimit, which two of the commands then raise or lower by one.
constexpr int kNearestNodes = 150;
constexpr unsigned kTextSelectFirst = 50147;  // "Select a graphic or group first."
constexpr COLORREF kSegmentGrey = 0xA0A0A0;
constexpr COLORREF kInsetColour = RGB(0, 160, 80);
constexpr int kRayPixels = 20;

// Gives 0 when there is no settings store.
float ReadClearance() {
  float value = 0;
  if (CurrentSettingsStore) CurrentSettingsStore->GetFloat(&value, "m_nDefLEDClearance", "0");
  return value;
}

LRESULT RadarLEDToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  // The create message comes before there is a tool: lParam carries the letter, and 0 is returned
  // if the editor is not a layout editor or the letter is missing.
  if (message == kToolMsgCreate) {
    auto* layout = dynamic_cast<CLayoutEditor*>(editor);
    auto* letter = reinterpret_cast<CGraphic*>(lParam);
    if (!layout || !letter) return 0;
    auto* made = new CRadarLEDTool();
    // Named with its class because the tool's own two-argument Init hides the base one.
    made->CEditTool::Init(editor);
    made->Init(layout, letter);
    // The cast to CEditTool comes first because the tool has two bases: the caller needs the
    // address of the CEditTool part, which need not be that of the whole object.
    return reinterpret_cast<LRESULT>(static_cast<CEditTool*>(made));
  }
  if (!tool) return 0;
  return DispatchToTool<CRadarLEDTool>(tool, message, wParam, lParam);
}

}  // namespace

CRadarLEDTool::~CRadarLEDTool() {
  rendered.Delete();
  // The inset is set up only in Init, so a tool that never got that far has none to delete.
  if (hasInset) inset.Delete();
}

void CRadarLEDTool::Init(CLayoutEditor* editor, CGraphic* graphic) {
  layout_ = editor;
  letter = graphic;
  SetGraphic(graphic);
  processor.m_pEditor = editor;
  processor.m_ScanLimit = kNearestNodes;
  wMode = showRadar = showDebug = true;
  showCells = false;
  clearance = ReadClearance();
  processor.m_Clearance = clearance;

  // Rendering, offsetting and restyling work on two clones, so the letter's own outline is not
  // touched by them.
  CGraphic::CloneInto(*letter, rendered, 0);
  RenderGraphicToBitmap(&rendered, kGridHeight, false, 0);

  CGraphic::CloneInto(*letter, inset, 0);
  hasInset = true;
  inset.NormalizePart(0x8000, false);
  inset.SetFillColor(CColor6(), 0);
  if (clearance != 0)
    inset.OffsetOutline(-inset.LayoutToLocalLength(clearance), 0, -1.0f, 1, 1, nullptr, 0);
  CColor6 stroke;
  stroke.InitFromCOLORREF(kInsetColour);
  inset.SetStroke(stroke, false, -1);
  inset.SetStrokeWidth(0.1f, false, true);
  // OnPaint joins the element ends with straight lines, so curves must be broken into chords here
  // or they would be drawn as single straight cuts.
  inset.ToChords(0.0872664600610733, 20, 0.01, 0);

  InitProcessor();
  letter->RecalcBoundsDefault();
  m_hCursor = LoadResCursor(kCursorTool);
  if (m_hCursor) SetCursor(m_hCursor);

  // The order matters: the grid is built from the bitmap rendered above, and the edges, opposing
  // edges and inline cells are then searched for in turn.
  processor.m_Grid.BuildFromBitmap(rendered);
  processor.SetPresetModule();
  processor.m_Grid.FindEdges(0.1f, processor.m_SourceNodes);
  processor.FindOpposingEdges(3 * clearance);
  processor.FindInline(clearance);
}

void CRadarLEDTool::InitProcessor() {
  // The processor's set-up clears the letter's fill (the freehand tool's
  // look); this tool leaves the letter as it was, having no undo step of
  // its own for it.
  const bool filled = letter->HasFillColor();
  const CColor6 fill = letter->GetFillColor();
  processor.Init(letter, nullptr, 0, true);
  processor.OrientNodesInward();
  if (filled) letter->SetFillColor(fill, 0);
}

// Loaded on the first call and shared by every instance of the tool from then on.
HACCEL CRadarLEDTool::ToolAccelTableHandle() const {
  static const HACCEL keys = LoadResAccelerators(kRadarKeys);
  return keys;
}

void CRadarLEDTool::Redraw() {
  if (layout_) layout_->DBUpdate(kRedrawAll, nullptr);
}

FPOINT CRadarLEDTool::PointOf(LPARAM point) const {
  // The halves are signed. During a drag the pointer can be left of or above the window, and
  // without the cast to SHORT an x of -10 would read as 65526.
  const int x = static_cast<SHORT>(LOWORD(point)), y = static_cast<SHORT>(HIWORD(point));
  return layout_ ? layout_->WindowToReal(x, y) : FPOINT(0, 0);
}

// With a letter height of 20 the step is 1, and the callers pass 0.05 of that, 0.05, as the finer
// value.
float CRadarLEDTool::WalkStep() const { return 0.05f * processor.m_LetterHeight; }

void CRadarLEDTool::OnUndone() {
  // The node lists are emptied before the set-up so that nothing found on the outline from before
  // the undo stays in them. Placed and hand-placed modules are not touched here.
  processor.m_SourceNodes.clear();
  processor.m_WorkNodes.clear();
  processor.m_CandidatePool.clear();
  processor.m_PlacedNodes.clear();
  processor.m_Hits.clear();
  processor.m_SegmentNodes.clear();
  InitProcessor();
}

void CRadarLEDTool::OnDestroy() {
  if (letter) letter->RecalcBoundsDefault();
  CEditTool::OnDestroy();
}

LRESULT CRadarLEDTool::OnLButtonDown(WPARAM keys, LPARAM point) {
  if (!layout_) return 0;
  // Alt or W mode takes the click before Shift is looked at. As W mode is on at the start, a
  // Shift-click walks the module only after kToggleW has turned it off.
  if (IsAltKeyDown() || wMode) {
    lastMouse = PointOf(point);
    processor.PlaceAtPoint(lastMouse, 2 * clearance);
  } else if (keys & MK_SHIFT) {
    lastMouse = PointOf(point);
    dragPath.clear();
    const float step = WalkStep();
    processor.RunFromPoint(&lastMouse, step, 0.05f * step);
  }
  Redraw();
  return 0;
}

LRESULT CRadarLEDTool::OnMouseMove(WPARAM keys, LPARAM point) {
  if (m_hCursor) SetCursor(m_hCursor);
  // Without the left button only the cursor changes; the scans run during drags alone.
  if (!(keys & MK_LBUTTON) || !layout_) {
    SetCursor(LoadResCursor(kCursorProbe));
    return 0;
  }
  lastMouse = PointOf(point);
  processor.m_ScanPoint = lastMouse;
  SetCursor(LoadResCursor(kCursorProbe));
  // Emptied on every drag move, so the painted hits belong to the present pointer position only.
  processor.m_Hits.clear();
  if (keys & MK_SHIFT) {
    const float step = WalkStep();
    processor.RunFromPoint(&lastMouse, step, 0.05f * step);
    dragPath.push_back(processor.m_Module.GetCenter());
  } else if (!IsAltKeyDown() && !wMode) {
    if (keys & MK_CONTROL) {
      CMagNodeArray cone;
      // Ctrl scans in a direction from the pointer and a plain drag gathers up to m_ScanLimit
      // nodes around it. Both leave their result in m_Hits, which OnPaint draws.
      processor.ScanDirection(cone, lastMouse, 0, 10, 5, 0, true);
      processor.m_Hits.swap(cone);
    } else {
      processor.GatherCandidates(processor.m_Hits, lastMouse, processor.m_ScanLimit);
    }
  }
  Redraw();
  return 0;
}

LRESULT CRadarLEDTool::OnLButtonUp(WPARAM keys, LPARAM) {
  // Only a Shift walk leaves something behind on release: its module is copied into handPlaced and
  // its outline added to the processor's nodes.
  if (IsAltKeyDown() || wMode || !(keys & MK_SHIFT)) return 0;
  processor.AddModuleOutlineNodes(processor.m_Module);
  handPlaced.push_back(processor.m_Module);
  Redraw();
  return 0;
}

namespace {
// The commands the tool's command slot takes, beside its switch.
using Radar = CRadarLEDTool;
// The constant exists for its initializer, which registers the commands at program start. A
// command added to the switch in OnCommand has to be listed here too.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CRadarLEDTool::OnCommand",
     {Radar::kMoreNodes, Radar::kFewerNodes, Radar::kStep, Radar::kAllSteps,
      Radar::kToggleRadar, Radar::kMakeLED, Radar::kProcessorFlag, Radar::kCrossingLines,
      Radar::kStepModule, Radar::kFillInline, Radar::kToggleW, Radar::kToggleCells,
      Radar::kFillAll},
     &RunToolCommandHook<CRadarLEDTool>,
     0, 0,
     // Taken to stop them going further, doing nothing.
     {Radar::kNothing, Radar::kNothing2}});
}  // namespace

LRESULT CRadarLEDTool::OnCommand(WPARAM id, LPARAM lParam) {
  switch (static_cast<UINT>(id)) {
    case kMoreNodes:
      ++processor.m_ScanLimit;
      return 0;
    case kFewerNodes:
      // Never below one node: a count of 0 would make the queries take
      // every node.
      if (processor.m_ScanLimit > 1) --processor.m_ScanLimit;
      return 0;
    case kStep:
      // The beep tells the user that no further module could be placed.
      if (processor.PlaceNextModule()) {
        processor.SkipPassedNodes();
        Redraw();
      } else {
        MessageBeep(MB_OK);
      }
      return 0;
    case kAllSteps:
      processor.SetPresetModule();
      processor.PlaceAllModules();
      processor.RebuildPathNodes();
      return 0;
    case kToggleRadar:
      showRadar = !showRadar;
      Redraw();
      return 0;
    case kMakeLED:
      processor.CreateLEDGraphic(true);
      return 0;
    case kProcessorFlag:
      processor.m_DebugDraw = !processor.m_DebugDraw;
      return 0;
    case kCrossingLines:
      SetCursor(LoadCursor(nullptr, IDC_WAIT));
      processor.FindCrossingLines(0.03f, 0.2f, true);
      if (m_hCursor) SetCursor(m_hCursor);
      Redraw();
      return 0;
    case kStepModule:
      // The setting is read anew here, so a clearance changed while the tool runs counts for this
      // step, while the other commands keep the value from Init.
      processor.StepCurrentModule(ReadClearance(), 0.02f);
      Redraw();
      return 0;
    case kFillInline:
      processor.FillByCoverage(2 * clearance, kCellInline, false);
      return 0;
    case kToggleW:
      wMode = !wMode;
      return 0;
    case kToggleCells:
      showCells = !showCells;
      processor.m_Grid.FindEdges(0.1f, processor.m_SourceNodes);
      return 0;
    case kFillAll:
      // Unlike kFillInline this passes no cell flag and uses three clearances instead of two.
      processor.FillByCoverage(3 * clearance, 0, false);
      return 0;
    case kNothing:
    case kNothing2:
      return 0;
    default:
      return CEditTool::OnCommand(id, lParam);
  }
}

void CRadarLEDTool::OnPaint() {
  if (!layout_) return;
  CLayoutEditor& view = *layout_;
  const RadarCellGrid& grid = processor.m_Grid;
  grid.DrawCells(view);
  if (showDebug && showRadar) {
    for (const MagNode& node : processor.m_SourceNodes)
      view.PatBltSquare(FPOINT(node.x, node.y), 4, DSTINVERT, false);
    // Converted from pixels on each paint, so the rays keep the same length on screen at any zoom.
    const float ray = view.WindowToRealLength(kRayPixels);
    auto rays = [&](const CMagNodeArray& nodes, COLORREF colour) {
      for (const MagNode& node : nodes) {
        const FPOINT at(node.x, node.y);
        view.DrawLinePen(processor.m_ScanPoint, at, colour, PS_SOLID, 1, R2_COPYPEN);
        view.DrawLinePen(at, at + FPOLAR(node.n, ray), colour, PS_SOLID, 1, R2_COPYPEN);
      }
    };
    rays(processor.m_Hits, 0);
    rays(processor.m_SegmentNodes, kSegmentGrey);
  }
  if (showDebug) {
    processor.m_Module.DrawOutline(&view, 0, PS_SOLID);
    for (const FPOINT& p : processor.m_PathPoints) view.PatBltSquare(p, 6, DSTINVERT, false);
    for (CLEDModule& m : handPlaced) m.DrawOutline(&view, 0, PS_SOLID);
  }
  for (CLEDModule& m : processor.m_PlacedModules) m.DrawOutline(&view, 0, PS_SOLID);
  for (std::size_t i = 1; i < grid.cells.size(); ++i) {
    const RadarCell& cell = grid.cells[i];
    if (!(cell.flags & kCellInline)) continue;
    const FPOINT at(grid.bounds.left + cell.px, grid.bounds.bottom + cell.py);
    // Centre cells get the smaller square, which tells them apart from the other inline cells.
    view.PatBltSquare(at, (cell.flags & kCellCentre) ? 4 : 8, DSTINVERT, false);
  }
  // The inset outline, its chords drawn in the preview's colour.
  if (hasInset && inset.Vecs) {
    FPOINT last;
    for (VEC* v = inset.Vecs->GetFirst(); v; v = inset.Vecs->GetNext(v)) {
      const FPOINT at = inset.LocalToLayoutPoint(v->end.x, v->end.y);
      // A start element only sets the pen position. Without this test a line would join the end of
      // one contour to the start of the next, and the first line would begin at an unset point.
      if (!v->IsStart()) view.DrawLinePen(last, at, kInsetColour, PS_SOLID, 2, R2_COPYPEN);
      last = at;
    }
  }
}

bool StartRadarLEDTool(CLayoutEditor& editor, CGraphic* letter) {
  if (!letter) return false;
  // A refusal gives the fallback part edit tool, which becomes the tool.
  CEditTool* tool = SwitchEditTool(editor, &RadarLEDToolProc, 0, reinterpret_cast<LPARAM>(letter));
  // The type of the returned tool is the only sign of success, as a refusal also gives back a
  // tool.
  if (!dynamic_cast<CRadarLEDTool*>(tool)) return false;
  editor.DBUpdate(kRedrawAll, nullptr);
  return true;
}

void StartRadarLEDToolCommand(CLayoutEditor& editor) {
  auto* letter = dynamic_cast<CGraphic*>(editor.GetCurrentObject());
  // The cast gives null both for no current object and for one that is not a graphic, so one
  // message serves these cases and a graphic without vectors.
  if (!letter || !letter->Vecs) {
    AppMessageBox(TranslateText(GetResString(kTextSelectFirst)), nullptr,
                  MB_OK | MB_ICONINFORMATION);
    return;
  }
  StartRadarLEDTool(editor, letter);
}
