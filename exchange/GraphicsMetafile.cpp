#include "exchange/GraphicsMetafile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <exception>

#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "exchange/metafile/MetafileOutput.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/host/RenderImage.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/gdi/Metafile.h"
#include "render/DrawFlags.h"
#include "render/OutputRendering.h"
#include "render/TrueTypeStatistics.h"
#include "render/UserCancel.h"
#include "render/ViewFlags.h"
#include "services/settings/GlobalSettings.h"

namespace {

// The view flags the last rendering published.
WORD& MetafileViewFlags() {
  static WORD flags = 0;
  return flags;
}

// The drawing of the graphic alone (or of the area) through the editor
// into the recording DC of width x height device units.
void RenderIntoRecording(CGraphicHost* host, CBaseGraphic* graphic, const FRECT* area, HDC dc,
                         int width, int height, const FRECT& bounds, DWORD flags,
                         const char* caller) {
  {
    COffscreenRenderScope offscreen;
    CBaseGraphic* previous = area ? nullptr : host->ExchangeCurrentObject(graphic);
    try {
      host->RenderRectToDC(dc, width, height, bounds, area ? flags : flags | DE_SELECTEDONLY);
    } catch (const UserCancel&) {
      TraceMsg("%s(): User cancel", caller);
    } catch (const std::exception& error) {
      TraceMsg("%s(): %s", caller, error.what());
    }
    if (!area) host->ExchangeCurrentObject(previous);
  }
  ResetRenderCaches();
  // The drawing regenerated the graphics for the metafile's mapping.
  host->RegenAllGraphics(true, false);
}

}  // namespace

HENHMETAFILE RenderGraphicsToEMF(CGraphicHost* editor, CBaseGraphic* graphic, const FRECT* area,
                                 RECT* deviceRect, int resolution, DWORD flags, int option,
                                 const char* path, bool fit, bool frame) {
  (void)option;
  CGraphicHost* host = editor ? editor : CGraphicHost::GetCurrent();
  if (!host || (!graphic && !area) || resolution <= 0) return nullptr;
  PublishMetafileViewFlags(host->GetViewFlags());
  FRECT bounds;
  if (area)
    bounds = *area;
  else
    graphic->CalcTrueBounds(bounds, 1, 1, 0, 0);
  int width = 0;
  int height = 0;
  if (!RenderPixelSize(bounds, resolution, 0, width, height)) return nullptr;
  // With the frame flag the header's frame is given (fitted so that the
  // larger side measures 7 inches with the fit flag); the description
  // names the graphic.
  const RECT device{0, 0, width, height};
  const RECT frameRect = MetafileFrame(device, bounds, resolution, fit, true);
  HDC dc = CreateEnhMetaFile(width, height, resolution, frame ? &frameRect : nullptr,
                             graphic && !area ? graphic->Name : "Vector Graphic");
  if (!dc) return nullptr;
  RenderIntoRecording(host, graphic, area, dc, width, height, bounds, flags, "RenderGraphicsToEMF");
  if (deviceRect) *deviceRect = RECT{0, 0, width, height};
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  if (metafile && path && *path) {
    std::remove(path);
    errno = 0;
    HENHMETAFILE copy = CopyEnhMetaFile(metafile, path);
    if (copy) {
      DeleteEnhMetaFile(copy);
    } else {
      ShowSystemError(path, errno, MB_OK | MB_ICONINFORMATION);
    }
  }
  return metafile;
}

void PublishMetafileViewFlags(WORD flags) { MetafileViewFlags() = flags; }

WORD PublishedMetafileViewFlags() { return MetafileViewFlags(); }

void DrawMeta(CGraphic* graphic, HDC dc, bool colourView, bool emf) {
  if (!graphic || !dc) return;
  // An EMF reader may not know arcs: the drawing takes a copy of the
  // vectors with Bezier curves in their place, and the graphic gets its
  // own list back afterwards, whatever the drawing throws.
  struct Restore {
    CGraphic& g;
    VECLIST* own;
    DWORD flags3;
    ~Restore() {
      if (g.Vecs != own) {
        delete g.Vecs;
        g.Vecs = own;
      }
      g.Flags3 = flags3;
      g.FlagRegen(0, 0, 0, 0);
    }
  } restore{*graphic, graphic->Vecs, graphic->Flags3};
  if (emf && Globals.ArcsToBeziersEMF && graphic->Vecs) {
    VECLIST* beziers = graphic->Vecs->Clone();
    beziers->ArcsToBeziers(VECLIST::kLinesKeep);
    graphic->Vecs = beziers;
  }
  if (emf) graphic->Flags3 |= PF3_EMFMODE;
  graphic->Regenerate(0, false, true);
  if (!DrawTrueTypeStatistics(*graphic, dc)) {
    if (colourView && graphic->HasColor(false)) {
      graphic->DrawWithColor(dc, DE_META);
    } else if (!CBaseGraphic::ClipsWithinGroup(graphic)) {
      const bool loops = (PublishedMetafileViewFlags() & kViewShowLoopDir) != 0;
      graphic->DrawOutlinedEx(dc, DE_META | (loops ? DE_SHOWLOOPDIRS : 0), 0);
    }
  }
  if (graphic->IsLEDWithRuns()) {
    if (Globals.DrawLEDModulesOnDemand) graphic->DrawLEDModulesOnDemand(dc, true);
    if (Globals.ShowConnectingWires) graphic->DrawAccurateLEDWires(dc, false, true);
  }
  SelectClipRgn(dc, nullptr);
}
