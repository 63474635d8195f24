#include "exchange/GraphicsMetafile.h"

#include <cerrno>
#include <cstdio>
#include <exception>

#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/host/RenderImage.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/Metafile.h"
#include "render/DrawFlags.h"
#include "render/OutputRendering.h"
#include "render/UserCancel.h"

HENHMETAFILE RenderGraphicsToEMF(CGraphicHost* editor, CGraphic* graphic, const FRECT* area,
                                 RECT* deviceRect, int resolution, DWORD flags, int option,
                                 const char* path) {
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
  HDC dc = CreateEnhMetaFile(width, height, resolution);
  if (!dc) return nullptr;
  {
    COffscreenRenderScope offscreen;
    CBaseGraphic* previous = area ? nullptr : host->ExchangeCurrentObject(graphic);
    try {
      host->RenderRectToDC(dc, width, height, bounds, area ? flags : flags | DE_SELECTEDONLY);
    } catch (const UserCancel&) {
      TraceMsg("RenderGraphicsToEMF(): User cancel");
    } catch (const std::exception& error) {
      TraceMsg("RenderGraphicsToEMF(): %s", error.what());
    }
    if (!area) host->ExchangeCurrentObject(previous);
  }
  ResetRenderCaches();
  // The drawing regenerated the graphics for the metafile's mapping.
  host->RegenAllGraphics(true, false);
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
