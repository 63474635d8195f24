/*
 * Creates and deletes memory contexts and reads and changes the state record behind each handle.
 * Every call first resolves the handle with DcFromHandle and fails with its own error value when
 * that gives null. Attributes, mapping, position, path and selected bitmap all live in St(), so
 * SaveDC and RestoreDC handle them by copying that one record onto a stack and back. A bitmap also
 * carries a selectedIn mark naming its context, which has to be kept in step whenever the state's
 * bitmap changes or the context goes away.
 */
#include "platform/gdi/GdiDeviceContexts.h"

#include <cmath>

#include "platform/gdi/DeviceContextRecord.h"
#include "platform/gdi/GdiObjectRegistry.h"
#include "platform/gdi/WindowDC.h"

namespace {

GdiObjectRegistry& Reg() { return GdiObjectRegistry::Instance(); }

// Moves the selected-bitmap mark when a state change replaces the bitmap.
void ReselectBitmap(DeviceContextRecord* dc, HBITMAP from, HBITMAP to) {
  // The old mark is cleared only if it names this context, so another context's claim survives.
  // Stock bitmaps are left unmarked, which lets many contexts hold the same one.
  if (from == to) return;
  if (BitmapObject* old = Reg().Find<BitmapObject>(from, GdiKind::Bitmap)) {
    if (old->selectedIn == dc) old->selectedIn = nullptr;
  }
  if (BitmapObject* now = Reg().Find<BitmapObject>(to, GdiKind::Bitmap)) {
    bool stock = false;
    Reg().KindOf(to, nullptr, &stock);
    if (!stock) now->selectedIn = dc;
  }
}

}  // namespace

HDC CreateCompatibleDC(HDC reference) {
  // The reference is only checked for validity; none of its attributes are taken over.
  if (reference && !DcFromHandle(reference)) return nullptr;
  return RegisterDC(new DeviceContextRecord(nullptr));
}

BOOL DeleteDC(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  // Window DCs go back with ReleaseDC or EndPaint.
  if (!dc || (dc->Target() && dc->Target()->Window())) return FALSE;
  // The mark must go before the context is deleted, or the bitmap would keep pointing at a dead
  // record.
  if (BitmapObject* bitmap = Reg().Find<BitmapObject>(dc->St().bitmap, GdiKind::Bitmap)) {
    if (bitmap->selectedIn == dc) bitmap->selectedIn = nullptr;
  }
  Reg().RemoveDC(dc);
  delete dc;
  return TRUE;
}

int SaveDC(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return 0;
  // A recorder keeps its own save stack, which has to grow in step with this one for RestoreDC to
  // address both.
  if (dc->recorder) dc->recorder->Save();
  dc->Saved().push_back(dc->St());
  return static_cast<int>(dc->Saved().size());
}

BOOL RestoreDC(HDC hdc, int level) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return FALSE;
  std::vector<DeviceContextRecord::State>& saved = dc->Saved();
  const int depth = static_cast<int>(saved.size());
  // With three saves, level -1 becomes 3 + -1 + 1 = 3, the latest, and -3 becomes 1. Level -4
  // becomes 0 and is refused, as is level 0 itself.
  const int target = level < 0 ? depth + level + 1 : level;
  if (level == 0 || target < 1 || target > depth) return FALSE;
  // The recorder is given a level relative to the top: restoring level 2 of 3 passes 2 - 3 - 1 =
  // -2.
  if (dc->recorder) dc->recorder->Restore(target - depth - 1);
  // The state is moved out first because the resize drops the target level too, not just those
  // above it. Restoring level 2 of 3 leaves one save.
  DeviceContextRecord::State state = std::move(saved[static_cast<std::size_t>(target - 1)]);
  saved.resize(static_cast<std::size_t>(target - 1));
  if (dc->IsMemory()) {
    // A saved bitmap that died or moved to another DC is not brought back.
    BitmapObject* bitmap = Reg().Find<BitmapObject>(state.bitmap, GdiKind::Bitmap);
    if (!bitmap || (bitmap->selectedIn && bitmap->selectedIn != dc)) state.bitmap = dc->St().bitmap;
    // Must run while St() still holds the outgoing bitmap; after the assignment below its mark
    // could no longer be found.
    ReselectBitmap(dc, dc->St().bitmap, state.bitmap);
  }
  dc->St() = std::move(state);
  return TRUE;
}

BOOL GdiFlush() {
  WindowDcFlushAll();
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return 0;
  int own = 0;
  // A target may answer an index itself; the values below are used when there is no target or it
  // declines.
  if (dc->Target() && dc->Target()->DeviceCaps(index, &own)) return own;
  PixelSurface* s = dc->Surface();
  switch (index) {
    case HORZRES:
      return s ? s->Width() : 0;
    case VERTRES:
      return s ? s->Height() : 0;
    case HORZSIZE:
      // Millimetres at 96 pixels per inch: 1920 pixels give 1920 * 25.4 / 96 = 508.
      return s ? static_cast<int>(std::lround(s->Width() * 25.4 / 96)) : 0;
    case VERTSIZE:
      return s ? static_cast<int>(std::lround(s->Height() * 25.4 / 96)) : 0;
    case BITSPIXEL:
      return s ? s->BitsPerPixel() : 32;
    case PLANES:
      return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    default:
      return 0;
  }
}

// The check expression is pasted in and may refer to value. A bad context or a rejected value
// returns 0 and leaves the field alone; otherwise the old value is returned.
#define LUMAFORM_DC_SETTER(Type, SetName, field, check) \
  Type SetName(HDC hdc, Type value) {                   \
    DeviceContextRecord* dc = DcFromHandle(hdc);        \
    if (!dc || !(check)) return 0;                      \
    const Type old = static_cast<Type>(dc->St().field); \
    dc->St().field = value;                             \
    return old;                                         \
  }
#define LUMAFORM_DC_ATTRIBUTE(Type, SetName, GetName, field, check) \
  LUMAFORM_DC_SETTER(Type, SetName, field, check)                   \
  Type GetName(HDC hdc) {                                           \
    DeviceContextRecord* dc = DcFromHandle(hdc);                    \
    return dc ? static_cast<Type>(dc->St().field) : 0;              \
  }

LUMAFORM_DC_ATTRIBUTE(int, SetROP2, GetROP2, rop2, value >= R2_BLACK && value <= R2_WHITE)
LUMAFORM_DC_ATTRIBUTE(int, SetBkMode, GetBkMode, bkMode, value == TRANSPARENT || value == OPAQUE)
LUMAFORM_DC_SETTER(UINT, SetTextAlign, textAlign, true)
LUMAFORM_DC_SETTER(int, SetPolyFillMode, polyFillMode, value == ALTERNATE || value == WINDING)
LUMAFORM_DC_SETTER(int, SetStretchBltMode, stretchMode, value >= BLACKONWHITE && value <= HALFTONE)
#undef LUMAFORM_DC_ATTRIBUTE
#undef LUMAFORM_DC_SETTER

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return CLR_INVALID;
  const COLORREF old = dc->St().bkColor;
  // Dropping the high byte means a stored colour cannot equal CLR_INVALID, so the error result
  // stays unambiguous. SetTextColor does the same.
  dc->St().bkColor = color & 0x00FFFFFF;
  return old;
}

COLORREF GetBkColor(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  return dc ? dc->St().bkColor : CLR_INVALID;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return CLR_INVALID;
  const COLORREF old = dc->St().textColor;
  dc->St().textColor = color & 0x00FFFFFF;
  return old;
}

COLORREF GetTextColor(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  return dc ? dc->St().textColor : CLR_INVALID;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->St().brushOrg;
  dc->St().brushOrg = POINT{x, y};
  return TRUE;
}

int SetICMMode(HDC hdc, int mode) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  // ICM_QUERY passes the range check but is not stored, so the mode held is ICM_OFF or ICM_ON once
  // set here.
  if (!dc || mode < ICM_OFF || mode > ICM_QUERY) return 0;
  const int old = dc->St().icmMode;
  if (mode != ICM_QUERY) dc->St().icmMode = mode;
  return old;
}

int SetMapMode(HDC hdc, int mode) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  const int old = dc->St().mapMode;
  // Setting the current mode again changes nothing, so extents already chosen for a scaling mode
  // survive. Switching between the two scaling modes keeps them as well.
  if (mode != old) {
    dc->St().mapMode = mode;
    if (mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC) {
      // Scaling modes start from the scale the previous mode had.
      if (old == MM_TEXT) {
        dc->St().windowExt = {1, 1};
        dc->St().viewportExt = {1, 1};
      }
    }
    dc->UpdateMapping();
  }
  return old;
}

namespace {

bool Scalable(const DeviceContextRecord* dc) {
  const int mode = const_cast<DeviceContextRecord*>(dc)->St().mapMode;
  return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC;
}

}  // namespace

BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE* old) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return FALSE;
  // The old extent is handed out before any check, so it is filled in even when a zero extent is
  // then refused.
  if (old) *old = dc->St().windowExt;
  if (!Scalable(dc)) return TRUE;  // fixed modes ignore extents
  // A zero extent gives no usable ratio between window and viewport. Negative ones are accepted.
  // This test comes after the mode test, so a fixed mode answers TRUE even for zeros.
  if (x == 0 || y == 0) return FALSE;
  dc->St().windowExt = SIZE{x, y};
  dc->UpdateMapping();
  return TRUE;
}

BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE* old) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->St().viewportExt;
  if (!Scalable(dc)) return TRUE;
  if (x == 0 || y == 0) return FALSE;
  dc->St().viewportExt = SIZE{x, y};
  // The mapping is derived from both extents together, so it is worked out again after either one
  // changes.
  dc->UpdateMapping();
  return TRUE;
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* old) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->St().windowOrg;
  // Origins are stored in every mapping mode and, unlike extents, need no UpdateMapping call.
  dc->St().windowOrg = POINT{x, y};
  return TRUE;
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->St().viewportOrg;
  dc->St().viewportOrg = POINT{x, y};
  return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->St().position;
  dc->St().position = POINT{x, y};
  DeviceContextRecord::Path& path = dc->St().path;
  if (path.recording) {
    // A move starts a new figure of the path.
    const PointD d = dc->ToDevice(x, y);
    path.figures.push_back(Figure2D{{d}, false});
    path.figureOpen = true;
  }
  return TRUE;
}
