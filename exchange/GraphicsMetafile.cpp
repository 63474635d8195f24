#include "exchange/GraphicsMetafile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>

#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "exchange/metafile/MetafileOutput.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/host/RenderImage.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/Metafile.h"
#include "render/DrawFlags.h"
#include "render/OutputRendering.h"
#include "render/UserCancel.h"

namespace {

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
