// The channel fill of "LED Channel".
#include "led/channel/TurboLEDChannelFill.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bitmaps/Color6.h"
#include "bitmaps/blends/Blender.h"
#include "core/FormatText.h"
#include "core/logs/LogTab.h"
#include "core/dialogs/ProcessDialog.h"
#include "effects/StrokeWidth.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/LINKID.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/loops/LetterLoops.h"
#include "led/LEDData.h"
#include "led/channel/ChannelBounds.h"
#include "led/channel/turbo/TurboFill.h"
#include "led/channel/turbo/TurboRuns.h"
#include "led/database/LEDDensityDB.h"
#include "led/database/LEDModules.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/FreehandModuleHelpers.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WindowDC.h"
#include "render/DIBRenderSurface.h"
#include "services/resources/ResourceStrings.h"

namespace {

// The channel's look once it is filled.
constexpr float kChannelStrokeWidth = 0.05f;
constexpr COLORREF kChannelStroke = RGB(255, 255, 0);
// The rows stand this share of the stroke width in from the walls.
constexpr float kRowInset = 0.25f;
// Without a measured stroke width: this share of the letter's smaller side.
constexpr float kFallbackStrokeShare = 0.2f;
// OffsetOutline: the bounds recomputed where the graphic lies.
constexpr BYTE kUpdateBounds = 1;

// The log tab's note when the module cannot be laid out in rows: a detail of
// the fill, nothing the user has to act on.
constexpr int kTextTurboNeedsRows = 40137;
// The turbo fill's modules of the channel under the "Turbo LED" process
// dialog, which the first progress report opens. False when the user
// cancels the analysis.
bool TurboPlaceModules(CGraphic& channel, const CLEDModule& module, float scale,
                       std::vector<TurboModule>& placed, CTurboGrid& grid) {
  placed.clear();
  if (!channel.Vecs) return true;
  std::unique_ptr<CProcessDialog> dialog;
  return TurboFillModules(*channel.Vecs, module, scale, placed, [&](int done, int columns) {
    if (!dialog)
      dialog = std::make_unique<CProcessDialog>(nullptr, "Turbo LED",
                                                FormatTemp("Analyzing: Polygon %d", 1), columns);
    ProcessDialogSetPos(dialog->GetWindow(), done);
    return !ProcessDialogPump(dialog->GetWindow());
  }, &grid);
}

// The analysis shown straight on the editor's window, not in the layout
// (the next repaint covers it): every banded cell a square of its size
// round its point, as red as it is close to its row line, and every chain
// start a black square half a cell across.
void ShowTurboCells(const CTurboGrid& grid, const CGraphic& channel) {
  CGraphicHost* host = channel.Editor ? channel.Editor : CGraphicHost::GetCurrent();
  const CRealWnd* mapping = host ? host->GetMappingWindow() : nullptr;
  HWND window = mapping ? mapping->GetWindow() : nullptr;
  HDC dc = window ? GetDC(window) : nullptr;
  if (!dc) return;
  auto square = [&](const FPOINT& p, float half, COLORREF color) {
    const FPOINT a = CBaseGraphic::GetLayoutPoint(&channel, FPOINT(p.x - half, p.y - half));
    const FPOINT b = CBaseGraphic::GetLayoutPoint(&channel, FPOINT(p.x + half, p.y + half));
    FRECT r;
    r.InitLBRT(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    RECT device = mapping->RealToWindowRect(r);
    if (device.right == device.left) ++device.right;
    if (device.bottom == device.top) ++device.bottom;
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &device, brush);
    DeleteObject(brush);
  };
  const float half = grid.CellSize() / 2;
  for (int j = 0; j < grid.Rows(); ++j)
    for (int i = 0; i < grid.Columns(); ++i) {
      const TurboCell& cell = grid.At(i, j);
      if (cell.IsBanded())
        square(cell.point, half,
               RGB(static_cast<BYTE>(255.0f * cell.Closeness()), 0, 0));
    }
  for (const TurboCell* cell : grid.Chain())
    if (cell->flags & kTurboChainStart) square(cell->point, half / 2, RGB(0, 0, 0));
  ReleaseDC(window, dc);
}

// The closeness pictures made for the channel before.
std::vector<CGraphic*> ClosenessPicturesOf(CEditorLink& editor, const CGraphic* channel) {
  std::vector<CGraphic*> found;
  if (!channel->LinkID.IsSet()) return found;
  void* at = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(at))
    if (g != channel && g->SourceID == channel->LinkID && !(g->Flags3 & PF3_LED) && g->Blender &&
        g->Blender->Kind == BLEND_KIND_BITMAP)
      found.push_back(g);
  return found;
}

// The placed modules into the letter's runs, wired along its walls
// (TurboRuns.h): a module farther than twice the module's largest spacing
// from the one before along its row starts a new run.
void AddTurboRuns(CGraphic* letter, const CLEDModule& module,
                  const std::vector<TurboModule>& placed, float scale) {
  if (!letter->LEDParams.Runs) {
    const CLEDRuns empty;
    letter->LEDParams.SetRuns(&empty);
  }
  CLEDRuns* runs = letter->LEDParams.Runs;
  const double limit = 2.0 * module.GetMaxSpacing() / scale;
  const std::unique_ptr<CLEDRuns> walls = letter->MakeOutlineRuns();
  const CLEDRuns none;
  for (const std::vector<TurboModule>& row : TurboWallRuns(placed, walls ? *walls : none, limit)) {
    auto fresh = std::make_unique<CLEDRun>();
    fresh->Graphic = letter;
    CLEDRun& run = runs->AddRun(std::move(fresh));
    for (const TurboModule& m : row) {
      CLEDModule copy;
      copy.Assign(module);
      copy.x = m.centre.x;
      copy.y = m.centre.y;
      copy.forward_angle = m.angle;
      copy.rotation_angle = 0;
      copy.ChangeFlags(LED_MOD_START, &m == &row.front());
      copy.UpdateGeometry(scale);
      run.AddModuleCopy(copy);
    }
  }
  runs->MarkStartModules(true);
}

// The spacing factor the rows are laid at: the density guide's spacing
// for the module at the can depth the freehand LED bar holds and the
// measured stroke (real-world units), never below the module's smallest
// spacing; the module's own factor where the guide gives no spacing.
float GuideSpacingFactor(const CLEDModule& module, float stroke) {
  const float own = module.GetScale();
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const float largest = module.GetMaxCenterToCenter();
  if (!bar || !(largest > 0)) return own;
  float clearance = 0, spacing = 0;
  int runs = 0;
  bool notApplicable = false;
  if (!GetLEDDensityDB().GetClearanceAndRuns_For_CanDepthAndStrokeWidth(
          module, bar->GetCanDepth(), stroke, &clearance, &runs, &spacing, &notApplicable) ||
      !(spacing > 0))
    return own;
  return std::max(spacing / largest, SmallestSpacingFactor(module, 0.0f));
}

// The LED letters made from the channel before.
std::vector<CGraphic*> LEDLettersOf(CEditorLink& editor, const CGraphic* channel) {
  std::vector<CGraphic*> found;
  if (!channel->LinkID.IsSet()) return found;
  void* at = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(at))
    if (g != channel && g->SourceID == channel->LinkID && (g->Flags3 & PF3_LED)) found.push_back(g);
  return found;
}

}  // namespace

CGraphic* TurboLEDChannelFill(CGraphic* channel, bool* cancelled) {
  if (cancelled) *cancelled = false;
  if (!channel || !HasClosedNonNeonLoop(channel)) return nullptr;
  CEditorLink* editor = dynamic_cast<CEditorLink*>(channel->Editor);
  if (!editor) editor = CEditorLink::GetCurrent();
  if (!editor) return nullptr;
  // A record without a part number is no module.
  const CLEDModule* module = channel->LEDParams.Module;
  if (!module || !module->Part_Number[0]) module = GetLEDModules().GetCurrentModule();
  if (!module || !module->Part_Number[0]) return nullptr;
  const float scale = channel->scale != 0 ? channel->scale : 1.0f;

  // With the module's row values the turbo fill lays the modules in rows
  // along the walls; the analysis runs before anything changes, so that a
  // cancel leaves the letter as it was.
  const bool turbo = HasTurboRowValues(*module);
  std::vector<TurboModule> placed;
  CTurboGrid grid;
  if (turbo && !TurboPlaceModules(*channel, *module, scale, placed, grid)) {
    if (cancelled) *cancelled = true;
    return nullptr;
  }
  if (!turbo)
    LogTabPrintf("%s: %s\r\n", CBaseGraphic::GetNameSafe(channel), GetResString(kTextTurboNeedsRows));

  for (CGraphic* old : LEDLettersOf(*editor, channel)) editor->DeleteGraphic(old, true, true);
  // The raster of the closeness picture: the letter drawn black, a pixel a
  // cell.
  CDIBRenderSurface raster;
  if (turbo) {
    for (CGraphic* old : ClosenessPicturesOf(*editor, channel))
      editor->DeleteGraphic(old, true, true);
    ShowTurboCells(grid, *channel);
    channel->SetFillColor(CColor6("", "", RGB(0, 0, 0)), 0);
    channel->RenderToDIBAtHeight(raster, grid.Rows());

  }
  if (!channel->LinkID.IsSet()) channel->LinkID = LINKID::New();
  channel->Update(0, 0);
  channel->ReorderLoops(0, 0);
  channel->MarkLetterStarts();
  channel->SetFillColor(CColor6(), 0);
  channel->SetStroke(CColor6("", "", kChannelStroke), false, -1);
  channel->SetStrokeWidth(kChannelStrokeWidth, true, false);

  float stroke = FindStrokeWidth3(channel, false, nullptr);
  if (!(stroke > 0)) {
    const FRECT r = channel->GetRotatedBounds();
    stroke = kFallbackStrokeShare * std::min(r.Width(), r.Height());
  }
  // The copy set in from the walls: the LED letter. A row stands far
  // enough in that a module centred on it keeps twice the clearance from
  // the wall; where the stroke is too narrow for two such rows the set-in
  // loops of both walls meet in the middle, and where it is too narrow for
  // one the stroke gets no row.
  if (turbo) {
    // The LED letter is the channel's outline holding the placed modules;
    // manual mode keeps them where they are through the layout's rebuild.
    CGraphic outline(*channel, 0);
    outline.ClearPF4Flags(PF4_LED_CHANNEL);
    outline.LinkID = LINKID::New();
    outline.SourceID = channel->LinkID;
    outline.SetStroke(CColor6("", "", RGB(0, 0, 0)), false, -1);
    outline.AssignLEDModule(module);
    outline.LEDParams.SetRuns(nullptr);
    outline.LEDParams.Flags =
        (outline.LEDParams.Flags & ~(LED_DATA_MODE_MASK | LEDF_FREEHAND_FILLED)) | LEDF_MANUAL;
    outline.SetFlag(3, PF3_LED, true);
    CGraphic* letter = editor->AddPart(outline, true, false, 0);
    if (!letter) return nullptr;
    AddTurboRuns(letter, *module, placed, scale);
    letter->Update(0, 0);
    // The closeness picture right below the channel, over the letter's
    // place.
    CGraphic blank;
    blank.Create(nullptr, nullptr, false);
    blank.SetName("Turbo LED");
    blank.SourceID = channel->LinkID;
    if (CGraphic* picture = editor->InsertPartBefore(channel, blank, true))
      grid.MakeCellBitmap(&raster, *picture, channel->GetRotatedBounds());
    return letter;
  }
  const float fit = (module->Width / 2 + 2 * ChannelClearance(*module)) / scale;
  CGraphic rows(*channel, 0);
  rows.OffsetOutline(-std::max(kRowInset * stroke, fit), 0, -1, kUpdateBounds, 0, nullptr, 0);
  if (!HasClosedNonNeonLoop(&rows)) return nullptr;
  rows.ClearPF4Flags(PF4_LED_CHANNEL);
  rows.LinkID = LINKID::New();
  rows.SourceID = channel->LinkID;
  rows.SetStroke(CColor6("", "", RGB(0, 0, 0)), false, -1);
  rows.AssignLEDModule(module);
  if (rows.LEDParams.Module)
    rows.LEDParams.Module->spacing_adjust = GuideSpacingFactor(*module, stroke * scale);
  rows.LEDParams.Flags =
      (rows.LEDParams.Flags & ~(LED_DATA_MODE_MASK | LEDF_FREEHAND_FILLED)) | LEDF_FULLAUTO;
  rows.SetFlag(3, PF3_LED, true);
  CGraphic* letter = editor->AddPart(rows, true, false, 0);
  if (!letter) return nullptr;
  letter->Update(0, 0);
  letter->ReorderLoops(0, 0);
  letter->MarkLetterStarts();
  // The rebuild lays the runs and places the modules of an LED letter.
  letter->RegenNeonTube(1, 1);
  return letter;
}
