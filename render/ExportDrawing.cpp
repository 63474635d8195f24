// The export drawing of a layout: collect the graphics that belong in the
// output, pre-render them with the raster engine, then draw the layers from
// the bottom one up, writing each graphic to "draw-for-export.log".
#include "render/ExportDrawing.h"
#include "text/TextNote.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/DeveloperMode.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "core/FormatText.h"
#include "exchange/metafile/MetafileOutput.h"
#include "geometry/device/RealWnd.h"
#include "led/LEDTubeDraw.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/host/UserInterrupt.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/Metafile.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "render/DrawFlags.h"
#include "render/DrawingEngineSelection.h"
#include "render/ExportHost.h"
#include "render/OutputRendering.h"
#include "render/ScreenDrawingEngine.h"
#include "render/UserCancel.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr const char* kLogName = "draw-for-export.log";
// The render state of the LED report's picture: only LED graphics with runs
// are drawn into it.
constexpr int kLEDReportRenderMode = 100;

// Every graphic is a candidate, whatever the rectangle: printing, or the
// layout rendered into a bitmap.
bool AllGraphicsMode() { return g_bPrinting || g_bRenderingBitmap; }

// Whether a print strip leaves out the graphics that lie wholly above or
// below its rows (off only for the tests that compare with every graphic).
bool& StripRowSkip() {
  static bool on = true;
  return on;
}

// Whether the graphic draws more, or draws for others, than its own
// effect rectangle tells: a soft shadow or its source, a graphic with
// dependants, a paragraph frame or quick copies, a 3D effect, an
// LED graphic (modules, wires, labels, tubes), a statistics label, a
// member of a group while the layout has clipping groups (the group's
// clip mask is drawn from its members whichever member is drawn), a note,
// a text (its letters may be moved in place by the text engine) or a
// graphic the standard engine draws.
// A graphic's link id is its identity (every graphic the crash store
// keeps has one), not something it draws: it does not count here.
bool DrawsBeyondItsRectangle(CGraphic& g, bool clipGroups) {
  if ((g.Flags3 & PF3_SOFTSHADOW_SOURCE) || (g.Flags4 & PF4_SOFTSHADOW_ALPHA) ||
      g.SoftShadow.Shadow || g.IsDynamicDependant())
    return true;
  if ((g.Flags5 & PF5_HAS_DEPENDANT) || g.DependantLinks.pDO1 || g.DependantLinks.pDO2 ||
      g.DependantLinks.pDO3 || g.DependantLinks.pDSH || g.ParaTextFrame ||
      g.ParaTextFrameLink2 || g.QuickCopies.IsActive() || (g.Flags6 & PF6_CP_REG_MARK_SRC))
    return true;
  if (g.Has3DEffect() || g.IsLED() || HasLEDTube(g) || g.TTDrawObj || g.TextNote ||
      g.ParaText || g.IsTextOnPath() || (g.Flags5 & PF5_FORCE_STD_MODE))
    return true;
  return g.HasActiveClipPath() || (clipGroups && g.OwnerGroup);
}

// Whether everything the graphic draws certainly lies above or below the
// rows of the rectangle: its effect rectangle (stroke, feather, the
// selection margin) grown again by twice its stroke's width (a mitred
// corner), its feather's reach and its raster offset.
bool MissesRows(CGraphic& g, const RECT& rect, bool clipGroups) {
  if (DrawsBeyondItsRectangle(g, clipGroups)) return false;
  RECT r;
  g.GetEffectDeviceRect(r, 0x867);
  if (r.right <= r.left && r.bottom <= r.top) return false;
  const float stroke = g.IsStroked(true) ? g.GetStrokeWidthDevice() : 0.0f;
  const LONG grow = static_cast<LONG>(2 * stroke) + 2 * std::max<LONG>(0, g.FeatherExtent) +
                    std::abs(g.RasterOffset.y) + 8;
  return r.bottom + grow <= rect.top || r.top - grow >= rect.bottom;
}

// Whether the layer's graphics belong in the output.
bool LayerExports(const CLayer* layer, DWORD flags) {
  if (!layer || !layer->HasFlag(LF_EXPORT) || !layer->HasFlag(LF_VIEW)) return false;
  return !(flags & DE_FORPRINT) || layer->HasFlag(LF_PRINT);
}

// "Globals.ShowParaTextFrames" off for the drawing, and the log open; both
// given back on every way out.
class ExportSession {
 public:
  ExportSession() : frames_(Globals.ShowParaTextFrames) {
    log_.Open(kLogName, "at", false, true);
    Globals.ShowParaTextFrames = 0;
  }
  ~ExportSession() { RestoreFrames(); }
  void RestoreFrames() { Globals.ShowParaTextFrames = frames_; }
  ExportSession(const ExportSession&) = delete;
  ExportSession& operator=(const ExportSession&) = delete;

  void Log(const std::string& text) { log_.Write(text.c_str()); }

 private:
  int frames_;
  CLogFile log_;
};

COutputFilter*& OutputFilter() {
  static COutputFilter* filter = nullptr;
  return filter;
}

const LEDOVERLAY*& InstalledLEDOverlay() {
  static const LEDOVERLAY* overlay = nullptr;
  return overlay;
}

LEDOVERLAY ExportLEDOverlay(HDC dc) {
  if (const LEDOVERLAY* installed = InstalledLEDOverlay()) return *installed;
  const LEDOVERLAY screen = ScreenLEDOverlay();
  LEDOVERLAY overlay;
  overlay.wires = screen.wires;
  overlay.modules = screen.modules;
  overlay.device = IsEnhMetaFileDC(dc);
  return overlay;
}

class CExportPaint {
 public:
  CExportPaint(CExportHost& host, const DRAWREQUEST& request, ExportSession& session)
      : host_(host), link_(host.GetLink()), request_(request), session_(session) {}

  void Run();

 private:
  // Whether selection export leaves the graphic out (logged).
  bool SkippedBySelection(CGraphic* g);
  void DrawOne(CGraphic* g, CDrawingEngine* engine);
  void CheckCancel();

  CExportHost& host_;
  CEditorLink& link_;
  const DRAWREQUEST& request_;
  ExportSession& session_;
  CBaseGraphic* selectedGroup_ = nullptr;
  CGraphic* selectedPart_ = nullptr;
};

void CExportPaint::CheckCancel() {
  const bool escape = CheckUserInterrupt(VK_ESCAPE, 0, WM_KEYDOWN, true);
  if (!escape && !host_.IsCancelRequested()) return;
  host_.ShowCancelling();
  session_.Log("User cancel");
  throw UserCancel{};
}

bool CExportPaint::SkippedBySelection(CGraphic* g) {
  if (!(host_.GetExportFlags() & kExportSelectionOnly)) return false;
  CBaseGraphic* linkedTop = nullptr;
  CGraphic* linked = nullptr;
  if (!(host_.GetExportFlags() & kExportNoLinks) && g->LinkID.IsSet()) {
    linked = link_.FindByLinkId(g->LinkID, g);
    if (linked) linkedTop = CBaseGraphic::GetTopGroup(linked);
  }
  if (!linked && selectedGroup_ && g->ContourGroup == selectedGroup_) {
    TraceMsg("'%s': including group contour", g->Name);
    return false;
  }
  if (selectedGroup_) {
    CBaseGraphic* top = CBaseGraphic::GetTopGroup(g);
    if (top != selectedGroup_ && (!linkedTop || linkedTop != selectedGroup_)) {
      session_.Log(FormatTemp("Not drawing '%s' - not in selected group", g->Name));
      return true;
    }
  } else if (selectedPart_ && g != selectedPart_ && !g->IsDependantOf(selectedPart_) &&
             linked != selectedPart_) {
    session_.Log(
        FormatTemp("Not drawing '%s' - not selected graphic or dependant object", g->Name));
    return true;
  }
  return false;
}

void CExportPaint::DrawOne(CGraphic* g, CDrawingEngine* engine) {
  if (g->IsContourCutPath()) {
    if (request_.flags & DE_NOCONTOURPATHS)
      g->Flags4 |= PF4_HIDECONTOUR;
    else
      g->Flags4 &= ~PF4_HIDECONTOUR;
  }
  if (g->Blender) g->Blender->DeleteCache(nullptr);
  if (CGraphicHost* host = CGraphicHost::GetCurrent()) g->Editor = host;
  TraceMsg("[@RIP] \nDrawForExport(%s)", g->Name);
  TraceMsg("[@RIP] Drawing: %s enter", g->Name);
  session_.Log(FormatTemp("Drawing '%s'", g->Name));
  DWORD flags = request_.flags;
  if (link_.GetViewFlags() & kViewShowLoopDir) flags |= DE_SHOWLOOPDIRS;
  HDC dc = host_.GetDC();
  if (engine) engine->DrawGraphic(g, dc, request_, flags);
  const int tube = DrawLEDTubeOnDC(*g, dc);
  if (tube == 1) session_.Log(FormatTemp("Drawing tubes for '%s'", g->Name));
  if (tube == 2) session_.Log(FormatTemp("Drawing tubes for '%s' (outline)", g->Name));
  LEDOVERLAY overlay = ExportLEDOverlay(dc);
  if (tube == 1 && Globals.HideModulesInLTPreview) overlay.wires = overlay.modules = false;
  if (g->IsLEDWithRuns()) {
    if (overlay.wires) session_.Log(FormatTemp("Drawing wires for '%s'", g->Name));
    if (overlay.modules) session_.Log(FormatTemp("Drawing LED modules for '%s'", g->Name));
  }
  DrawLEDOverlay(*g, dc, overlay);
  g->Flags4 &= ~PF4_HIDECONTOUR;
}

void CExportPaint::Run() {
  host_.SetPaintRect(request_.rect);
  CLayerList* layers = link_.GetLayerList();
  if (layers) layers->OrderTopLayers();
  host_.ClearCancelRequest();
  if (!layers || (link_.GetGraphicCount() == 0 && host_.GetGuideCount() == 0)) return;

  CBaseGraphic* selected = link_.GetCurrentObject();
  if (selected && (selected->Type & EO_GROUP)) selectedGroup_ = selected;
  if (selected && (selected->Type & EO_PART)) selectedPart_ = selected->GetAsPart();
  for (int i = 0; i < layers->GetCount(); ++i) layers->GetAt(i)->DrawList.RemoveAll();
  CollectForExport(host_, request_.rect, request_.flags);

  // A metafile keeps GDI calls: the anti-aliased engines paint pixels it
  // would never see, so the standard engine draws into it.
  CDrawingEngine* engine =
      IsMetaFileDC(host_.GetDC()) ? GetStandardDrawingEngine() : GetDrawingEngine();
  const int total = link_.GetGraphicCount();
  // Into an enhanced metafile (not for one selected graphic: for the whole
  // layout or a selected group), the members of each group are bracketed
  // by group comments, which the EMF import turns back into groups.
  const bool comments = (!(request_.flags & DE_SELECTEDONLY) || selectedGroup_) &&
                        IsEnhMetaFileDC(host_.GetDC());
  CGroup* previousOwner = nullptr;
  bool open = false;
  for (int i = layers->GetCount() - 1; i >= 0; --i) {
    CLayer* layer = layers->GetAt(i);
    // A print leaves out the layers not marked for printing, whichever way
    // the draw lists were filled.
    if ((request_.flags & DE_FORPRINT) && layer && !layer->HasFlag(LF_PRINT)) {
      session_.Log(FormatTemp("[%s] not drawing unprintable layer (DE_FORPRINT)",
                              CLayer::GetName(layer)));
      if (request_.stepProgress) host_.StepProgress(layer->DrawList.GetSize());
      continue;
    }
    const int listed = layer->DrawList.GetSize();
    for (int n = 0; n < layer->DrawList.GetSize(); ++n) {
      CGraphic* g = CBaseGraphic::GetAsPartSafe(layer->DrawList.GetAt(n));
      if (!g) continue;
      session_.Log(FormatTemp("Graphic: %s", g->Name));
      if (CRealWnd::RenderToBitmapMode == kLEDReportRenderMode && !g->IsLEDWithRuns()) continue;
      CheckCancel();
      if (request_.stepProgress) host_.StepProgress(1);
      // A graphic shown as its note is a note; a note that only rides on a
      // graphic (read without TN_NEW) leaves the graphic drawn as on the
      // screen.
      if (g->TextNote && g->TextNote->ShowsOnItsGraphic()) {
        session_.Log(FormatTemp("Not drawing text note '%s'", g->Name));
        continue;
      }
      if (SkippedBySelection(g)) continue;
      COutputFilter* filter = OutputFilter();
      if (filter && filter->Skip(*g)) continue;
      if (comments) {
        CGroup* owner = CBaseGraphic::GetOwnerGroup(g);
        if (owner != previousOwner) {
          if (previousOwner && open) {
            WriteGdiEndGroup(host_.GetDC());
            open = false;
          }
          // A group nested at least as deep as the one before opens.
          const int depth = owner ? CBaseGraphic::GetGroupDepth(owner) : -1;
          const int before = previousOwner ? CBaseGraphic::GetGroupDepth(previousOwner) : 0;
          if (owner && depth >= before) {
            RECT bounds{0, 0, 0, 0};
            owner->GetDeviceBounds(bounds, link_.GetRealWnd(), 0, false);
            WriteGdiBeginGroup(host_.GetDC(), bounds);
            open = true;
          }
          previousOwner = owner;
        }
      }
      if (filter) {
        filter->Before(*g);
        try {
          DrawOne(g, engine);
        } catch (...) {
          filter->After(*g);
          throw;
        }
        filter->After(*g);
      } else {
        DrawOne(g, engine);
      }
    }
    if (request_.stepProgress && total > listed) host_.StepProgress(total - listed);
  }
  // A group comment still open after the last graphic is closed.
  if (open) WriteGdiEndGroup(host_.GetDC());
  if (Globals.ShowNeonSummaryTubeNumbers) {
    session_.Log("Drawing tube IDs");
    host_.DrawTubeNumberLabels(3, 1.0f);
  }
  if (Globals.ShowLEDNumbers) {
    session_.Log("Drawing LED run IDs");
    host_.DrawLEDRunLabels(3, 1.0f);
  }
}

}  // namespace

void SetStripRowSkipForTest(bool on) { StripRowSkip() = on; }

COutputFilterScope::COutputFilterScope(COutputFilter* filter) : previous_(OutputFilter()) {
  OutputFilter() = filter;
}

COutputFilterScope::~COutputFilterScope() { OutputFilter() = previous_; }

CLEDOverlayScope::CLEDOverlayScope(const LEDOVERLAY& overlay)
    : previous_(InstalledLEDOverlay()), overlay_(overlay) {
  InstalledLEDOverlay() = &overlay_;
}

CLEDOverlayScope::~CLEDOverlayScope() { InstalledLEDOverlay() = previous_; }

int CollectForExport(CExportHost& host, const RECT& rect, DWORD flags) {
  CEditorLink& link = host.GetLink();
  CLayerList* layers = link.GetLayerList();
  if (!layers) return 0;
  CDrawingEngine* engine = GetDrawingEngine();
  void* position = nullptr;
  if (IsAGG2DrawingEngine() && Globals.PreCalcMode && engine) {
    const bool all = AllGraphicsMode();
    bool clipGroups = false;
    std::vector<CGraphic*> candidates;
    while (CGraphic* g = link.GetNextGraphic(position)) {
      CBaseGraphic::GetTopGroup(g);
      if (g->LinkID.IsSet()) host.SetLinkedGraphicsDrawn(true);
      if (CBaseGraphic::ClipsWithinGroup(g)) clipGroups = true;
      if (!all && !g->GetEffectBounds(rect, true, nullptr)) continue;
      candidates.push_back(g);
    }
    host.SetHasClipGroups(clipGroups);
    // A print strip draws only the graphics that can reach its rows; every
    // other one would be regenerated and rasterized to put no pixel in it.
    const bool rows = all && g_bPrinting && StripRowSkip();
    std::vector<CGraphic*> listed;
    for (CGraphic* g : candidates) {
      if (rows && MissesRows(*g, rect, clipGroups)) continue;
      CLayer* layer = layers->GetLayerById(g->LayerID);
      if (!LayerExports(layer, flags) || (g->Type & EO_NODRAW)) continue;
      layer->DrawList.Add(g);
      listed.push_back(g);
    }
    for (CGraphic* g : listed) engine->PartialRegen(g, flags);
    for (CGraphic* g : listed) engine->DrawToClipScratch(g, flags);
    return 1;
  }
  bool clipGroups = false;
  while (CGraphic* g = link.GetNextGraphic(position)) {
    CBaseGraphic::GetTopGroup(g);
    if (CLayer* layer = layers->GetLayerById(g->LayerID)) layer->DrawList.Add(g);
    if (g->LinkID.IsSet()) host.SetLinkedGraphicsDrawn(true);
    CBaseGraphic::GetTopGroup(g);
    g->GetEffectBounds(rect, false, nullptr);
    if (CBaseGraphic::ClipsWithinGroup(g)) clipGroups = true;
  }
  host.SetHasClipGroups(clipGroups);
  return 0;
}

int DrawForExport(CExportHost& host, const DRAWREQUEST& request) {
  ExportSession session;
  CExportPaint paint(host, request, session);
  paint.Run();
  session.RestoreFrames();
  // The grid, like the guides, helps on the screen only: a print, an
  // export or a preview of the page shows none of its points.
  return 1;
}
