/*
 * Creates pens, brushes, fonts and palettes on the heap, enters them in the shared registry and
 * hands their addresses out as handles. SelectObject, DeleteObject and GetObject look a handle up
 * there first and then act by its kind. Selecting writes the handle into the device context's
 * state; DeleteObject reads that state, and the selectedIn mark on bitmaps, to refuse objects in
 * use. An object therefore has to be replaced in its device context before it can be deleted.
 */
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/BitmapObject.h"
#include "platform/gdi/BrushObject.h"
#include "platform/gdi/DeviceContextRecord.h"
#include "platform/gdi/FontObject.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiObjectRegistry.h"
#include "platform/gdi/GdiStockObjects.h"
#include "platform/gdi/PaletteObject.h"
#include "platform/gdi/PenObject.h"
#include "platform/gdi/RegionObject.h"

namespace {

GdiObjectRegistry& Reg() { return GdiObjectRegistry::Instance(); }

}  // namespace

HPEN CreatePen(int style, int width, COLORREF color) {
  const UINT dash = static_cast<UINT>(style) & PS_STYLE_MASK;
  // PS_USERSTYLE and PS_ALTERNATE lie above PS_INSIDEFRAME, so they are refused here; ExtCreatePen
  // takes them.
  if (dash > PS_INSIDEFRAME) return nullptr;
  auto* pen = new PenObject;
  // Pens wider than one unit draw solid whatever dash style is asked for.
  pen->style = (width > 1 && dash != PS_NULL) ? PS_SOLID : dash;
  // A negative width becomes 0: PS_DASH with width -4 gives a dashed pen of width 0, while PS_DASH
  // with width 3 gives a solid one.
  pen->width = std::max(width, 0);
  // Only the three colour bytes are kept, so 0x02112233 is stored as 0x00112233 and GetObject
  // reports it that way.
  pen->color = color & 0x00FFFFFF;
  return Reg().Add(pen, GdiKind::Pen);
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) return nullptr;
  return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                  const DWORD* styles) {
  if (!brush) return nullptr;
  const bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
  const UINT dash = style & PS_STYLE_MASK;
  // Cosmetic pens are one pixel wide; user styles need their dash lengths.
  if (!geometric && width != 1) return nullptr;
  // A user style needs 1 to 16 lengths, and the next check refuses lengths given with another
  // style, so userStyle is filled only when PS_USERSTYLE was asked for.
  if (dash == PS_USERSTYLE && (styleCount == 0 || styleCount > 16 || !styles)) return nullptr;
  if (dash != PS_USERSTYLE && styleCount != 0) return nullptr;
  auto* pen = new PenObject;
  pen->extended = true;
  pen->style = style;
  // Capped at 1048576 while still unsigned, so a huge DWORD cannot turn negative in the int field.
  pen->width = static_cast<int>(std::min<DWORD>(width, 1u << 20));
  pen->color = brush->lbStyle == BS_NULL ? 0 : (brush->lbColor & 0x00FFFFFF);
  // A null brush turns the pen into a PS_NULL pen: only the dash bits are swapped, the other style
  // bits stay.
  if (brush->lbStyle == BS_NULL) pen->style = (style & ~PS_STYLE_MASK) | PS_NULL;
  if (dash == PS_USERSTYLE) pen->userStyle.assign(styles, styles + styleCount);
  return Reg().Add(pen, GdiKind::Pen);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto* brush = new BrushObject;
  brush->style = BS_SOLID;
  brush->color = color & 0x00FFFFFF;
  return Reg().Add(brush, GdiKind::Brush);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  auto* brush = new BrushObject;
  brush->style = BS_HATCHED;
  brush->color = color & 0x00FFFFFF;
  brush->hatch = hatch;
  return Reg().Add(brush, GdiKind::Brush);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  switch (brush->lbStyle) {
    case BS_SOLID:
      return CreateSolidBrush(brush->lbColor);
    case BS_HATCHED:
      return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_NULL: {
      auto* b = new BrushObject;
      b->style = BS_NULL;
      return Reg().Add(b, GdiKind::Brush);
    }
    default:
      return nullptr;
  }
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* faceName) {
  // The zeroed record leaves an empty face name when faceName is null, and keeps a terminator
  // behind the at most LF_FACESIZE - 1 characters copied below.
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic != 0);
  lf.lfUnderline = static_cast<BYTE>(underline != 0);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return nullptr;
  auto* f = new FontObject;
  f->logFont = *font;
  // A caller's record may fill the whole face array; overwriting the last character makes sure the
  // stored name ends.
  f->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
  return Reg().Add(f, GdiKind::Font);
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palNumEntries == 0) return nullptr;
  auto* p = new PaletteObject;
  p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return Reg().Add(p, GdiKind::Palette);
}

// Every surface of this layer holds true colour, so no palette entries need
// mapping into a hardware palette.
UINT RealizePalette(HDC hdc) { return DcFromHandle(hdc) ? 0 : GDI_ERROR; }

HGDIOBJ GetStockObject(int index) { return GdiStockObjects::Instance().Get(index); }

namespace {

// Puts a bitmap into a memory device context and keeps selectedIn, the mark DeleteObject checks,
// in step. A refusal gives null and changes nothing.
HGDIOBJ SelectBitmap(DeviceContextRecord* dc, HBITMAP handle) {
  if (!dc->IsMemory()) return nullptr;
  BitmapObject* bitmap = Reg().Find<BitmapObject>(handle, GdiKind::Bitmap);
  if (!bitmap) return nullptr;
  bool stock = false;
  Reg().KindOf(handle, nullptr, &stock);
  // A non-stock bitmap can be in one device context at a time; selecting it again into the same
  // one is allowed. Stock bitmaps carry no mark, so several contexts can share them.
  if (!stock && bitmap->selectedIn && bitmap->selectedIn != dc) return nullptr;
  HBITMAP old = dc->St().bitmap;
  // The old mark is cleared before the new one is set. When the same bitmap is selected again, the
  // other order would leave selectedIn null and DeleteObject would free a bitmap still in use.
  if (BitmapObject* previous = Reg().Find<BitmapObject>(old, GdiKind::Bitmap)) {
    if (previous->selectedIn == dc) previous->selectedIn = nullptr;
  }
  if (!stock) bitmap->selectedIn = dc;
  dc->St().bitmap = handle;
  return old;
}

}  // namespace

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  GdiKind kind;
  if (!dc || !Reg().KindOf(object, &kind, nullptr)) return nullptr;
  DeviceContextRecord::State& st = dc->St();
  switch (kind) {
    case GdiKind::Pen: {
      HGDIOBJ old = st.pen;
      st.pen = static_cast<HPEN>(object);
      return old;
    }
    case GdiKind::Brush: {
      HGDIOBJ old = st.brush;
      st.brush = static_cast<HBRUSH>(object);
      return old;
    }
    case GdiKind::Font: {
      HGDIOBJ old = st.font;
      st.font = static_cast<HFONT>(object);
      return old;
    }
    case GdiKind::Bitmap:
      return SelectBitmap(dc, static_cast<HBITMAP>(object));
    case GdiKind::Region: {
      const RegionObject* region = Reg().Find<RegionObject>(object, GdiKind::Region);
      // The device context takes the shape and does not record the handle, so DeleteObject does
      // not refuse the region afterwards.
      st.clip = region->shape;
      st.hasClip = true;
      // The complexity number travels in the handle type; it is not a handle to select back or
      // delete.
      return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(st.clip.Complexity()));
    }
    case GdiKind::Palette:
      return nullptr;  // palettes are selected with SelectPalette
  }
  return nullptr;
}

namespace {

// Looks for the handle in the pen, brush, font and palette slots of each live device context.
// ForEachDC holds the registry lock during the scan, so no other thread can add or remove a
// context meanwhile. Bitmaps are tracked by selectedIn instead.
bool SelectedAnywhere(const void* handle) {
  bool found = false;
  GdiObjectRegistry::Instance().ForEachDC([&](DeviceContextRecord* dc) {
    const DeviceContextRecord::State& st = dc->St();
    if (st.pen == handle || st.brush == handle || st.font == handle || st.palette == handle)
      found = true;
  });
  return found;
}

}  // namespace

BOOL DeleteObject(HGDIOBJ object) {
  GdiKind kind;
  bool stock = false;
  if (!Reg().KindOf(object, &kind, &stock)) return FALSE;
  if (stock) return TRUE;
  if (kind == GdiKind::Bitmap) {
    const BitmapObject* bitmap = Reg().Find<BitmapObject>(object, GdiKind::Bitmap);
    if (bitmap->selectedIn) return FALSE;
  } else if (SelectedAnywhere(object)) {
    return FALSE;
  }
  return Reg().Remove(object) ? TRUE : FALSE;
}

int GetObject(HGDIOBJ object, int size, void* buffer) {
  GdiKind kind;
  if (!Reg().KindOf(object, &kind, nullptr)) return 0;
  // Returns the number of bytes copied: asking for 20 bytes of a LOGFONT gives its first 20. With
  // a buffer, a zero or negative size gives 0; without one, size is ignored.
  auto give = [&](const void* data, int needed) {
    if (!buffer) return needed;
    const int n = std::min(size, needed);
    if (n <= 0) return 0;
    std::memcpy(buffer, data, static_cast<std::size_t>(n));
    return n;
  };
  switch (kind) {
    case GdiKind::Pen: {
      const PenObject* pen = Reg().Find<PenObject>(object, GdiKind::Pen);
      if (pen->extended) {
        EXTLOGPEN e{};
        e.elpPenStyle = pen->style;
        e.elpWidth = static_cast<DWORD>(pen->width);
        e.elpBrushStyle = pen->DashStyle() == PS_NULL ? BS_NULL : BS_SOLID;
        e.elpColor = pen->color;
        e.elpNumEntries = static_cast<DWORD>(pen->userStyle.size());
        return give(&e, sizeof e);
      }
      LOGPEN lp{pen->style, POINT{pen->width, 0}, pen->color};
      return give(&lp, sizeof lp);
    }
    case GdiKind::Brush: {
      const BrushObject* b = Reg().Find<BrushObject>(object, GdiKind::Brush);
      LOGBRUSH lb{b->style, b->color, static_cast<ULONG_PTR>(b->hatch)};
      return give(&lb, sizeof lb);
    }
    case GdiKind::Font: {
      const FontObject* f = Reg().Find<FontObject>(object, GdiKind::Font);
      return give(&f->logFont, sizeof f->logFont);
    }
    case GdiKind::Bitmap: {
      const BitmapObject* b = Reg().Find<BitmapObject>(object, GdiKind::Bitmap);
      const PixelSurface& s = b->surface;
      DIBSECTION ds{};
      ds.dsBm.bmWidth = s.Width();
      ds.dsBm.bmHeight = s.Height();
      ds.dsBm.bmWidthBytes = s.BytesPerRow();
      ds.dsBm.bmPlanes = 1;
      ds.dsBm.bmBitsPixel = static_cast<WORD>(s.BitsPerPixel());
      // A monochrome bitmap is described as 1 bit per pixel with a matching row length, whatever
      // depth its surface has.
      if (b->monochrome) {
        ds.dsBm.bmBitsPixel = 1;
        ds.dsBm.bmWidthBytes = MonochromeRowBytes(s.Width());
      }
      if (b->dibSection) {
        ds.dsBm.bmBits = s.Bits();
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = s.Width();
        ds.dsBmih.biHeight = s.TopDown() ? -s.Height() : s.Height();
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = static_cast<WORD>(s.BitsPerPixel());
        ds.dsBmih.biCompression = BI_RGB;
        ds.dsBmih.biSizeImage = static_cast<DWORD>(s.SizeBytes());
        // The full DIBSECTION goes out only when the buffer can hold it or when just the size is
        // asked for; a smaller buffer falls through to the plain BITMAP, whose bmBits is already
        // filled in.
        if (size >= static_cast<int>(sizeof(DIBSECTION)) || !buffer) return give(&ds, sizeof ds);
      }
      return give(&ds.dsBm, sizeof ds.dsBm);
    }
    case GdiKind::Palette: {
      const PaletteObject* p = Reg().Find<PaletteObject>(object, GdiKind::Palette);
      // The answer for a palette is its entry count in a WORD, so a 256-entry palette stores 256
      // and returns 2.
      const WORD count = static_cast<WORD>(p->entries.size());
      return give(&count, sizeof count);
    }
    case GdiKind::Region:
      return 0;
  }
  return 0;
}

DWORD GetObjectType(const void* handle) {
  if (DeviceContextRecord* dc = DcFromHandle(static_cast<HDC>(const_cast<void*>(handle))))
    return dc->IsMemory() ? OBJ_MEMDC : OBJ_DC;
  GdiKind kind;
  if (!Reg().KindOf(handle, &kind, nullptr)) return 0;
  switch (kind) {
    case GdiKind::Pen:
      return Reg().Find<PenObject>(handle, GdiKind::Pen)->extended ? OBJ_EXTPEN : OBJ_PEN;
    case GdiKind::Brush:
      return OBJ_BRUSH;
    case GdiKind::Font:
      return OBJ_FONT;
    case GdiKind::Bitmap:
      return OBJ_BITMAP;
    case GdiKind::Region:
      return OBJ_REGION;
    case GdiKind::Palette:
      return OBJ_PAL;
  }
  return 0;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN:
    // Both pen types share one slot, so the pen returned may be of either type.
    case OBJ_EXTPEN:
      return dc->St().pen;
    case OBJ_BRUSH:
      return dc->St().brush;
    case OBJ_FONT:
      return dc->St().font;
    case OBJ_BITMAP:
      return dc->IsMemory() ? dc->St().bitmap : nullptr;
    case OBJ_PAL:
      return dc->St().palette;
    default:
      return nullptr;
  }
}

GdiObjectCounts GdiLiveObjectCounts() {
  GdiObjectCounts c;
  // Each call locks the registry by itself, so the figures belong together only while no other
  // thread creates or deletes objects.
  c.dcs = Reg().CountDCs();
  c.pens = Reg().Count(GdiKind::Pen);
  c.brushes = Reg().Count(GdiKind::Brush);
  c.fonts = Reg().Count(GdiKind::Font);
  c.bitmaps = Reg().Count(GdiKind::Bitmap);
  c.regions = Reg().Count(GdiKind::Region);
  c.palettes = Reg().Count(GdiKind::Palette);
  return c;
}
