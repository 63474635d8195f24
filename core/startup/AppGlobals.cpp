/*
 * Keeps one record of shared drawing objects and start-up values for the whole program.
 * InitAppGlobals fills it through GetAppGlobals and creates only the handles that are still null,
 * while FreeAppGlobals releases them and sets them back to null, so the pair can run again.
 * Caption and light font depend on the string table, which is why the resource instance is set
 * early.
 */
#include "core/startup/AppGlobals.h"

#include "services/resources/ResourceStrings.h"
#include "core/startup/LibInit.h"
#include "core/LibSettings.h"
#include "core/files/PathHelpers.h"
#include "core/ProductCaption.h"
#include "core/startup/SharedFonts.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/MessageQueue.h"
#include "platform/gdi/WindowDC.h"

namespace {

void DeletePen(HPEN& pen) {
  if (pen) DeleteObject(pen);
  pen = nullptr;
}

}  // namespace

APPGLOBALS& GetAppGlobals() {
  static APPGLOBALS globals;
  return globals;
}

void InitAppGlobals(HINSTANCE instance, std::int32_t value) {
  APPGLOBALS& g = GetAppGlobals();
  g.instance = instance;
  // Has to come before GetResString and CreateLightUIFont, which take their texts from the
  // resources of this instance.
  SetResourceInstance(instance);
  g.value = value;
  SafeStrCopy(g.caption, GetResString(6114), sizeof g.caption);
  SetProductCaption(g.caption);
  g.flag = 0;
  g.vecProx = GetVecProxSetting();
  if (!g.lightFont) g.lightFont = CreateLightUIFont();
  if (!g.smallFont) g.smallFont = CreateSmallUIFont();
  // The first pen stands for all nine: while it is set, a repeated call makes none of them again.
  if (!g.dottedRedPen) {
    g.dottedRedPen = CreatePen(PS_DOT, 0, RGB(255, 0, 0));
    g.dottedRedPen2 = CreatePen(PS_DOT, 0, RGB(255, 0, 0));
    g.dottedGreyPen = CreatePen(PS_DOT, 0, RGB(128, 128, 128));
    g.whitePen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    g.bluePen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    g.redPen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    g.blackPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    g.dottedBluePen = CreatePen(PS_DOT, 0, RGB(0, 0, 255));
    g.lightGreyPen = CreatePen(PS_SOLID, 1, RGB(180, 180, 180));
  }
  // The program carries no bitmap resources: the record's bitmap stays
  // empty until they exist.
  if (!g.screenDC) g.screenDC = GetDC(nullptr);
}

void FreeAppGlobals() {
  APPGLOBALS& g = GetAppGlobals();
  for (HPEN* pen : {&g.dottedRedPen, &g.dottedRedPen2, &g.dottedGreyPen, &g.whitePen, &g.bluePen,
                    &g.redPen, &g.blackPen, &g.dottedBluePen, &g.lightGreyPen}) {
    DeletePen(*pen);
  }
  for (HFONT* font : {&g.lightFont, &g.smallFont}) {
    if (*font) DeleteObject(*font);
    *font = nullptr;
  }
  if (g.bitmap) DeleteObject(g.bitmap);
  g.bitmap = nullptr;
  // A context from GetDC is given back with ReleaseDC, not deleted like the pens and fonts.
  if (g.screenDC) ReleaseDC(nullptr, g.screenDC);
  g.screenDC = nullptr;
}

const char* GetHelpFileName() { return GetAppGlobals().helpFileName; }
