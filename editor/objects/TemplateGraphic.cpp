/*
 * Keeps one shared graphic as a template and resets its fields at each request, so that nothing
 * set through an earlier call remains in them.
 */
#include "editor/objects/TemplateGraphic.h"

CBaseGraphic& MakeTemplateGraphic(const char* name, DWORD type, GRAPHICHANDLER callback) {
  // Allocated once and never deleted, so the returned reference stays valid until the process
  // ends.
  static CBaseGraphic* graphic = new CBaseGraphic;
  CBaseGraphic& t = *graphic;
  t.Size = {0, 0};
  t.Actual.left = t.Actual.top = t.Actual.right = t.Actual.bottom = 0;
  t.xScale = t.scale = 1.0f;
  t.Shear = t.Italic = t.Rotation = 0;
  t.SetName(name);
  t.ObjType = 0;
  t.Type = type;
  t.Handler = callback;
  t.FileVersion = 6;
  t.OwnerGroup = nullptr;
  t.TopGroup = nullptr;
  t.dwOwnerID = 0;
  t.InView = 0;
  t.ZOrder = 0;
  t.RasterOffset = {0, 0};
  t.TextRight = 0;
  t.DrawCycles = 0;
  t.DrawTime = t.FullDrawTime = 0;
  return t;
}

LONG DefaultGraphicCallback(CBaseGraphic* graphic, UINT message, void* data, LPARAM value) {
  return 0;
}
