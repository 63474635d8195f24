// The layout editor's view command table: the grid, colours, strokes,
// gradient blends and transparency shown or not, the help and info bars,
// fills of the current part, the path-length display and stepping through
// the layout's objects. Each handled command writes its name to the
// activity log first and answers 1, whether or not it could act.
#include "core/logs/ActivityLog.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/guides/Grid.h"
#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"
#include "graphics/base/GraphicFlags.h"
#include "raster/FillDispatch.h"
#include "render/ViewFlags.h"
#include "render/RenderSurface.h"
#include "services/settings/GlobalSettingLookup.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr UINT kCmdShowGrid = 143;
constexpr UINT kCmdShowColors = 184;
constexpr UINT kCmdNextObject = 321;
constexpr UINT kCmdPrevObject = 322;
constexpr UINT kCmdShowHelpBar = 23042;
constexpr UINT kCmdShowInfoBar = 23043;
constexpr UINT kCmdShowFills = 23255;
constexpr UINT kCmdShowStrokes = 23891;
constexpr UINT kCmdShowGradientBlends = 23971;
constexpr UINT kCmdShowTransparency = 23973;
constexpr UINT kCmdDisplayPathLength = 24482;

// The display-buffer update flag of a view change that redraws everything.
constexpr UINT kViewChangeRedraw = 0x10000;

}  // namespace

void CLayoutEditor::ToggleViewFlag(WORD bit) { SetViewFlags(bit, !(CPartEditor::GetViewFlags() & bit)); }

void CLayoutEditor::StepCurrentObject(bool forward) {
  CBaseGraphic* current = GetCurrentObject();
  if (!current) {
    void* position = nullptr;
    CGraphic* first = GetNextGraphic(position);
    if (!first) return;
    SelectGraphic(first, false, false, 1, 1, 1, false, true);
    return;
  }
  // A group steps from its first member.
  CBaseGraphic* from = current;
  if (current->GetAsGroup()) {
    current->RefreshGroup();
    void* position = nullptr;
    from = GetNextPart(current, position);
  }
  DeselectObj(false);
  CGraphic* next = from ? (forward ? GetNextGraphic(from) : GetPrevGraphic(from)) : nullptr;
  if (!next) {
    // Past either end the step wraps round to the other.
    void* position = nullptr;
    CGraphic* edge = nullptr;
    while (CGraphic* g = GetNextGraphic(position)) {
      if (!edge || !forward) edge = g;
      if (forward) break;
    }
    next = edge;
  }
  if (next) SelectGraphic(next, false, false, 1, 1, 1, false, true);
}

namespace {
// The commands OnViewCommand takes, beside its switch.
const bool kOnViewCommandListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnViewCommand",
     {143, 184, 23042, 23043, 23255, 23891, 23971, 23973, 24482, 321, 322},
     [](CLayoutEditor& e, UINT c) { return e.OnViewCommand(c); }});
}  // namespace

int CLayoutEditor::OnViewCommand(UINT command) {
  CActivityLog& log = CActivityLog::Global();
  switch (command) {
    case kCmdShowGrid:
      log.LogCommand("IDM_VIEW_SHOWGRID");
      GetGrid().flags ^= kGridShown;
      RecalcLayout(false, true);
      // The relayout repaints the host window; the view's picture is drawn
      // anew so that the grid shows or goes at once.
      DBUpdate(kRedrawAll, nullptr);
      return 1;
    case kCmdShowColors:
      log.LogCommand("IDM_VIEW_SHOWCOLORS");
      ToggleViewFlag(kViewShowColors);
      if (Globals.LinkToShowStrokes)
        SetViewFlags(kViewShowStrokes, (CPartEditor::GetViewFlags() & kViewShowColors) != 0);
      RegenLayout(false);
      SetCurrentRenderSurface(nullptr);
      RecalcMainViewLayout();
      DBUpdate(kViewChangeRedraw, nullptr);
      LayoutRulers(true);
      return 1;
    case kCmdNextObject:
    case kCmdPrevObject:
      log.LogCommand(command == kCmdNextObject ? "IDM_NEXTOBJECT" : "IDM_PREVOBJECT");
      StepCurrentObject(command == kCmdNextObject);
      return 1;
    case kCmdShowHelpBar:
      log.LogCommand("IDM_VIEW_SHOWHELPBAR");
      ToggleGlobalSetting("Globals.ShowHelpBar", 1, true);
      RecalcMainViewLayout();
      RecalcLayout(true, true);
      return 1;
    case kCmdShowInfoBar:
      log.LogCommand("IDM_VIEW_SHOWINFOBAR");
      ToggleGlobalSetting("Globals.ShowInfoBar", 1, true);
      RecalcMainViewLayout();
      RecalcLayout(true, true);
      return 1;
    case kCmdShowFills: {
      log.LogCommand("IDM_SHOWFILLS");
      CGraphic* part = CBaseGraphic::GetAsPartSafe(GetCurrentObject());
      if (!part) return 1;
      if (part->Flags & PF_NOCOLOR) {
        part->Flags &= static_cast<WORD>(~PF_NOCOLOR);
        part->UpdateIfPending();
      } else {
        part->Flags |= PF_NOCOLOR;
        part->Update(0, 0);
      }
      part->Update(0, 0);
      return 1;
    }
    case kCmdShowStrokes:
    case kCmdShowGradientBlends:
    case kCmdShowTransparency:
      if (command == kCmdShowStrokes) {
        log.LogCommand("IDM_VIEW_SHOWSTROKES");
        ToggleViewFlag(kViewShowStrokes);
      } else {
        const bool blends = command == kCmdShowGradientBlends;
        log.LogCommand(blends ? "IDM_SHOWGRADIENTBLENDS" : "IDM_SHOWTRANSPARENCY");
        const WORD bit = blends ? kViewHideGradients : kViewHideTransparency;
        ToggleViewFlag(bit);
        if (!(CPartEditor::GetViewFlags() & bit)) SetViewFlags(kViewShowColors, true);
        if (blends) RefreshBlends();
      }
      RegenAllGraphics(true, false);
      LayoutRulers(true);
      return 1;
    case kCmdDisplayPathLength:
      log.LogCommand("IDM_TOOLS_DISPLAYPATHLENGTH");
      ToggleGlobalSetting("Globals.DisplayPathLength", 0, true);
      DBUpdate(kViewChangeRedraw, nullptr);
      return 1;
    default:
      return 0;
  }
}
