// The screen paint of a layout: collect the graphics of each layer that
// meet the paint rectangle, then draw the layers from the bottom one up,
// the graphics kept on top last.
#include <cstdio>
#include <string>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/logs/Trace.h"
#include "effects/GroupContourQueue.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/GPCommandList.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/host/UnassignedHighlight.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/LEDTubeDraw.h"
#include "led/live/LiveLEDGraphic.h"
#include "led/stats/LEDRunLabels.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "raster/AGG2DrawingEngine.h"
#include "render/DrawFlags.h"
#include "render/DrawingEngineSelection.h"
#include "render/RenderSurface.h"
#include "render/ScreenDrawingEngine.h"
#include "render/ScreenDrawingSuspension.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr int kTagPaint = 31;
constexpr int kTagDrawing = 36;
constexpr int kTagTiming = 37;
constexpr int kTagDrawGraphic = 50;
// The device extents the markers of unassigned icon artwork stand on: the
// artwork with its stroke, without the selection margin.
constexpr DWORD kMarkExtents = 0;

SCREENDRAWSTATS g_stats;

// The owner group is not drawn.
bool OwnerNotDrawn(const CGraphic* graphic) {
  const CGroup* owner = CBaseGraphic::GetOwnerGroup(graphic);
  return owner && (owner->Type & EO_NODRAW);
}

// Drawing one paint: the state the steps share.
class CScreenPaint {
 public:
  CScreenPaint(CEditorLink& editor, CRealWnd& view, const DRAWREQUEST& request)
      : editor_(editor), view_(view), request_(request), dc_(view.GetDeviceContext()) {}

  int Run();

 private:
  void Collect(bool raster);
  void DrawLayers(bool raster);
  void DrawOne(CGraphic* graphic, CDrawingEngine* engine);
  void DrawUnassignedMark(CGraphic* graphic);
  void CopyProgress();
  void DrawStatistics(bool raster);

  CEditorLink& editor_;
  // The editor's device mapping, which the layout is drawn through.
  CRealWnd& view_;
  const DRAWREQUEST& request_;
  HDC dc_;
  CDrawingEngine* engine_ = nullptr;
  DWORD progressTick_ = 0;
  DWORD progressInterval_ = 0;
  std::vector<CGraphic*> drawn_;
  std::vector<CGraphic*> onTop_;
  LONG sequence_ = 0;
  bool markUnassigned_ = false;
};

int CScreenPaint::Run() {
  DebugTrace(kTagPaint, "DrawToScreen");
  const DWORD start = GetTickCount();
  if (HasPendingGroupContours() && view_.GetWindow()) {
    KillTimer(view_.GetWindow(), kGroupContourTimerId);
    SetTimer(view_.GetWindow(), kGroupContourTimerId, kGroupContourTimerPeriod,
             GroupContourTimerProc);
  }
  engine_ = SelectDrawingEngine(0, false);
  const bool raster = IsAGG2DrawingEngine();
  CUnassignedHighlight& highlight = CUnassignedHighlight::Get();
  // The marks of unassigned icon artwork are the raster engine's.
  markUnassigned_ = raster && highlight.IsOn();
  if (highlight.IsOn()) highlight.CollectIfEmpty();
  // The high-quality engine draws into the paint's surface through the
  // raster engine it derives from.
  const bool rasterTarget = IsAnyAGGDrawingEngine();
  g_stats = SCREENDRAWSTATS{};
  progressTick_ = GetTickCount();
  progressInterval_ = Globals.RefreshTimeout > 0 ? static_cast<DWORD>(Globals.RefreshTimeout) : 0;
  // The engine's clip for this paint: the whole editor, clipped to the
  // paint rectangle.
  engine_->PushClip(view_.m_World, view_.GetDeviceRect(), GetPaintRect(), 0);
  // The raster engine draws into the surface of this paint.
  if (rasterTarget) CAGG2DrawingEngine::BeginScreenPaint(GetCurrentRenderSurface());

  editor_.SetPaintRect(request_.rect);
  const RECT updateBefore = CRealWnd::UpdateRect;
  CRealWnd::UpdateRect = request_.rect;
  CLayerList* layers = editor_.GetLayerList();
  layers->OrderTopLayers();
  const bool guides = (editor_.GetViewFlags() & kViewShowGuides) != 0;
  // Guides under the graphics unless "Globals.GuidesAreAbove".
  if (guides && !Globals.GuidesAreAbove) editor_.DrawGuides();

  for (int i = 0; i < layers->GetCount(); ++i) layers->GetAt(i)->DrawList.RemoveAll();
  editor_.SetLinkedGraphicsDrawn(false);
  Collect(raster);
  // A paint of the whole window leaves no label of an earlier paint: only
  // the graphics drawn now show theirs.
  const RECT device = view_.GetDeviceRect();
  if (request_.rect.left <= device.left && request_.rect.top <= device.top &&
      request_.rect.right >= device.right && request_.rect.bottom >= device.bottom) {
    void* position = nullptr;
    while (CGraphic* g = editor_.GetNextGraphic(position)) g->ClearLabelBoxes();
  }
  if (editor_.GetGraphicCount() > 0 || editor_.GetGuideCount() > 0) {
    DrawLayers(raster);
    if (Globals.ShowNeonSummaryTubeNumbers) editor_.DrawTubeNumberLabels(dc_);
    if (Globals.ShowLEDNumbers) GetLEDRunLabels().DrawAll(dc_, view_, Globals.TubeNumSizeScreen);
  }
  g_stats.paintMs = GetTickCount() - start;
  DebugTrace(kTagTiming, "Paint: %d ms", static_cast<int>(g_stats.paintMs));
  if (guides && Globals.GuidesAreAbove) editor_.DrawGuides();
  editor_.DrawGridIfShown();
  // The experimental GP mode: the paths the last import recorded, drawn
  // over the layout as they were received.
  if (Globals.GPMode) TheGPCommandList().Draw(dc_, view_);
  DrawStatistics(raster);
  engine_->PopClip();
  if (rasterTarget) CAGG2DrawingEngine::EndScreenPaint();
  CRealWnd::UpdateRect = updateBefore;
  return 1;
}

void CScreenPaint::Collect(bool raster) {
  CLayerList* layers = editor_.GetLayerList();
  bool clipGroups = false;
  void* position = nullptr;
  if (raster && Globals.PreCalcMode) {
    std::vector<CGraphic*> precalc;
    while (CGraphic* g = editor_.GetNextGraphic(position)) {
      CBaseGraphic::GetTopGroup(g);
      if (g->LinkID.IsSet()) editor_.SetLinkedGraphicsDrawn(true);
      CLayer* layer = layers->GetLayerById(g->LayerID);
      RECT bounds;
      if (g->GetEffectBounds(request_.rect, true, &bounds) && layer && layer->IsVisible() &&
          !(g->Type & EO_NODRAW)) {
        DebugTrace(kTagDrawing, "Drawing '%s' (%p): (%d, %d, %d, %d)", g->Name,
                   static_cast<void*>(g), static_cast<int>(bounds.left),
                   static_cast<int>(bounds.top), static_cast<int>(bounds.right),
                   static_cast<int>(bounds.bottom));
        layer->DrawList.Add(g);
        precalc.push_back(g);
      }
      if (CBaseGraphic::ClipsWithinGroup(g)) clipGroups = true;
    }
    if (!Globals.GPath && !precalc.empty()) {
      const DWORD start = GetTickCount();
      for (CGraphic* g : precalc) engine_->PartialRegen(g, request_.flags);
      for (CGraphic* g : precalc) {
        if (g->Flags5 & PF5_FORCE_STD_MODE) continue;
        RECT r;
        g->GetEffectDeviceRect(r, 0x877);
        if (r.left < -32000 || r.top < -32000 || r.top > 32000 || r.right > 32000) continue;
        engine_->DrawToClipScratch(g, request_.flags);
      }
      DebugTrace(kTagTiming, "Rasterize: %d ms", static_cast<int>(GetTickCount() - start));
    }
  } else {
    while (CGraphic* g = editor_.GetNextGraphic(position)) {
      if (CLayer* layer = layers->GetLayerById(g->LayerID)) layer->DrawList.Add(g);
      if (g->LinkID.IsSet()) editor_.SetLinkedGraphicsDrawn(true);
      CBaseGraphic::GetTopGroup(g);
      g->GetEffectBounds(request_.rect, false, nullptr);
      if (CBaseGraphic::ClipsWithinGroup(g)) clipGroups = true;
    }
  }
  editor_.SetHasClipGroups(clipGroups);
}

void CScreenPaint::DrawLayers(bool raster) {
  CLayerList* layers = editor_.GetLayerList();
  for (int i = layers->GetCount() - 1; i >= 0; --i) {
    CLayer* layer = layers->GetAt(i);
    for (int n = 0; n < layer->DrawList.GetSize(); ++n) {
      CGraphic* g = layer->DrawList.GetAt(n)->GetAsPart();
      if (!g) continue;
      if (!raster) {
        if (!layer->IsVisible() || !g->InView) continue;
        if (g->Type & EO_NODRAW) {
          TraceMsg("Not drawing '%s'", g->Name);
          continue;
        }
      }
      if (raster && Globals.ShowTimer) ++g_stats.passes;
      if (g->Flags3 & PF3_FORCETOP) {
        TraceMsg("%s: PF3_FORCETOP", g->Name);
        onTop_.push_back(g);
        continue;
      }
      if ((g->Flags3 & PF3_ONLYPREVIEW) || OwnerNotDrawn(g)) continue;
      if (!raster && g->IsParaTextFrame() && !Globals.ShowParaTextFrames) continue;
      CDrawingEngine* engine = engine_;
      // Paragraph-text notes are drawn by the raster engine when it runs.
      if (!raster && g->TextNote && Globals.ParaTextNotes && GetFirstAGG2DrawingEngine())
        engine = GetFirstAGG2DrawingEngine();
      DrawOne(g, engine);
      if (markUnassigned_) DrawUnassignedMark(g);
      CopyProgress();
    }
  }
  for (CGraphic* g : onTop_) {
    ++g_stats.onTop;
    DrawOne(g, engine_);
  }
  // The lights of the live LED graphics, over everything, while their
  // display switch is on.
  if (AreLiveLightsShown() && IsDeveloperMode())
    for (CGraphic* g : drawn_)
      if (g->Flags5 & PF5_LIVE_LED_PREVIEW) DrawLiveLEDPreview(*g, dc_, true);
}

void CScreenPaint::DrawOne(CGraphic* graphic, CDrawingEngine* engine) {
  if (CGraphicHost* host = CGraphicHost::GetCurrent()) graphic->Editor = host;
  graphic->ZOrder = ++sequence_;
  graphic->ClearLabelBoxes();
  ++g_stats.objects;
  drawn_.push_back(graphic);
  DebugTrace(kTagDrawGraphic, "DrawGraphic");
  DebugTrace(kTagPaint, " ");
  DWORD flags = request_.flags;
  if (editor_.GetViewFlags() & kViewShowLoopDir) flags |= DE_SHOWLOOPDIRS;
  if (engine->DrawGraphic(graphic, dc_, request_, flags) == 0) ++g_stats.failedDraws;
  // The live LED preview lies on the face, under the modules and wires.
  if (graphic->Flags5 & PF5_LIVE_LED_PREVIEW) DrawLiveLEDPreview(*graphic, dc_, false);
  // The tube of a flexible LED tube letter: its glowing preview (which may
  // stand in for the modules) or its outline; not while a band is dragged.
  const int tube = (flags & DE_RUBBER) ? 0 : DrawLEDTubeOnDC(*graphic, dc_);
  LEDOVERLAY overlay = ScreenLEDOverlay();
  if (tube == 1 && Globals.HideModulesInLTPreview) overlay.wires = overlay.modules = false;
  DrawLEDOverlay(*graphic, dc_, overlay);
}

// "U" (no command) or "I" (a command not in the menu) at the bottom-left
// corner of the graphic's group, or its own.
void CScreenPaint::DrawUnassignedMark(CGraphic* graphic) {
  const char mark = CUnassignedHighlight::Get().MarkFor(graphic->CommandID);
  if (!mark || !dc_) return;
  RECT r{};
  if (CGroup* owner = CBaseGraphic::GetOwnerGroup(graphic))
    owner->GetEffectDeviceRect(r, kMarkExtents);
  else
    graphic->GetEffectDeviceRect(r, kMarkExtents);
  const char text[2] = {mark, 0};
  SIZE size{};
  GetTextExtentPoint32(dc_, text, 1, &size);
  const int mode = SetBkMode(dc_, TRANSPARENT);
  TextOut(dc_, r.left, r.bottom - size.cy, text, 1);
  SetBkMode(dc_, mode);
}

void CScreenPaint::CopyProgress() {
  if (!request_.progress || progressInterval_ == 0) return;
  const DWORD now = GetTickCount();
  if (now - progressTick_ <= progressInterval_) return;
  const RECT& r = request_.rect;
  BitBlt(request_.progress, r.left, r.top, r.right - r.left, r.bottom - r.top, dc_, r.left, r.top,
         SRCCOPY);
  ++g_stats.progressCopies;
  progressTick_ = now;
}

void CScreenPaint::DrawStatistics(bool raster) {
  if (!IsDeveloperMode() || !Globals.ShowTimer || g_stats.paintMs == 0 || g_stats.objects == 0 ||
      !dc_)
    return;
  char text[512];
  const double perObject = static_cast<double>(g_stats.paintMs) / g_stats.objects;
  std::snprintf(text, sizeof text,
                "%d passes, %d ms, %d ms RO, %.1f%% fill chords skipped, %.1f%% stroke chords "
                "skipped, %d objs, %.3f ms / obj, %d vectors - %.2f / ms (%d chords, %.0f%% "
                "savings over %d), %d VECR nodes created - %.2f / ms, samples: %.2f/sec",
                g_stats.passes, static_cast<int>(g_stats.paintMs), 0, 0.0, 0.0, g_stats.objects,
                perObject, 0, 0.0, 0, 0.0, 0, 0, 0.0, 0.0);
  TextOut(dc_, 50, 50, text, static_cast<int>(std::string(text).size()));
  (void)raster;
}

}  // namespace

// The paint's own record, under the name the tests read it by.
SCREENDRAWSTATS& screen_draw_internals::g_stats = ::g_stats;

LEDOVERLAY ScreenLEDOverlay() {
  LEDOVERLAY overlay;
  overlay.wires = Globals.ShowConnectingWires != 0;
  overlay.modules = Globals.DrawLEDModulesOnDemand != 0;
  overlay.densityLabel = Globals.ShowDensityAndLettersForAll != 0;
  overlay.supplyLeads = Globals.ShowPowerSupplyWires != 0;
  return overlay;
}

void DrawLEDOverlay(CGraphic& graphic, HDC dc, const LEDOVERLAY& overlay) {
  if (!dc) return;
  if (graphic.IsLED()) {
    if (overlay.wires) graphic.DrawAccurateLEDWires(dc, !overlay.device, overlay.device);
    if (overlay.modules) graphic.DrawLEDModulesOnDemand(dc, overlay.device);
    if (overlay.densityLabel) graphic.DrawLEDDensityLabel(dc, overlay.labelScale);
  }
  if (overlay.supplyLeads && graphic.LEDParams.Runs)
    graphic.LEDParams.DrawPowerSupplyWires(&graphic, dc);
}

int DrawToScreen(CEditorLink* editor, const DRAWREQUEST& request) {
  CRealWnd* view = editor ? editor->GetRealWnd() : nullptr;
  if (!view || IsScreenDrawingSuspended()) return 0;
  CScreenPaint paint(*editor, *view, request);
  return paint.Run();
}
