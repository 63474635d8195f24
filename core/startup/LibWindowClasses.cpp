#include "core/startup/LibWindowClasses.h"

#include "core/StringHelpers.h"
#include "core/dialogs/StatusMeter.h"
#include "core/logs/Trace.h"
#include "core/startup/LibInit.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/WinStyles.h"

namespace {

struct LibWindowClass {
  int group;
  const char* name;
  UINT style;
  int windowExtraBytes;
  bool whiteBackground;  // else no background brush
  WNDPROC proc;          // supplied by the part of the program that owns the windows
  ATOM atom;
};

// In registration order. The owners of the status, ruler and preview windows
// write their classes' style and extra bytes here, or give them with their
// procedures (the status meter of the user interface gives its own).
LibWindowClass g_classes[] = {
    {kLibClassesFirst, "kvstatus", CS_GLOBALCLASS, 0, false, nullptr, 0},
    {kLibClassesFirst, "kvruler", CS_GLOBALCLASS, 8, false, nullptr, 0},
    {kLibClassesFirst, "printruler", 0, 0, false, nullptr, 0},
    {kLibClassesFirst, "kvsnapshot", CS_GLOBALCLASS | CS_OWNDC, 100, true, nullptr, 0},
    {kLibClassesFirst, "kvstatusbar", 0, 0, false, nullptr, 0},
    {kLibClassesFirst, "ArtPreview", CS_GLOBALCLASS, 0, true, nullptr, 0},
    {kLibClassesExportPreview, "ExportPreview", CS_GLOBALCLASS, 0, true, nullptr, 0},
};

LibWindowClass* Find(const char* name) {
  if (!name) return nullptr;
  for (LibWindowClass& c : g_classes) {
    if (EqualsNoCase(c.name, name)) return &c;
  }
  return nullptr;
}

}  // namespace

bool SetLibWindowClassProc(const char* className, WNDPROC proc) {
  LibWindowClass* c = Find(className);
  if (!c) return false;
  c->proc = proc;
  return true;
}

int RegisterLibWindowClasses(HINSTANCE instance, int group) {
  int registered = 0;
  for (LibWindowClass& c : g_classes) {
    if (c.group != group || c.atom) continue;
    if (!c.proc) {
      TraceMsg("InitLib: no window procedure for class '%s' yet", c.name);
      continue;
    }
    HBRUSH background =
        c.whiteBackground ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)) : nullptr;
    c.atom = RegisterWndClass(instance, static_cast<WORD>(c.style), c.proc, 0,
                              static_cast<WORD>(c.windowExtraBytes), nullptr,
                              LoadCursor(nullptr, IDC_ARROW), background, nullptr, c.name);
    if (c.atom) ++registered;
  }
  return registered;
}

bool SetLibWindowClass(const char* className, WNDPROC proc, int windowExtraBytes) {
  LibWindowClass* c = Find(className);
  if (!c) return false;
  c->proc = proc;
  c->windowExtraBytes = windowExtraBytes;
  return true;
}

ATOM GetLibWindowClassAtom(const char* className) {
  LibWindowClass* c = Find(className);
  return c ? c->atom : 0;
}
