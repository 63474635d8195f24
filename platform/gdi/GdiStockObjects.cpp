/*
 * Creates one shared set of brushes, pens, fonts, a palette and a bitmap on first use and hands
 * out their handles. The constructor registers each object and files its handle under its stock
 * number, the same number that Get takes. The handles with an accessor of their own are also kept
 * in typed fields, which spares callers a cast from HGDIOBJ. The bitmap has no stock number and is
 * reached through DefaultBitmap alone.
 */
#include "platform/gdi/GdiStockObjects.h"

#include <cstring>

#include "platform/gdi/GdiObjectRegistry.h"

namespace {

HBRUSH MakeBrush(UINT style, COLORREF color) {
  auto* b = new BrushObject;
  b->style = style;
  b->color = color;
  return GdiObjectRegistry::Instance().Add(b, GdiKind::Brush, true);
}

HPEN MakePen(UINT style, COLORREF color) {
  auto* p = new PenObject;
  p->style = style;
  p->color = color;
  return GdiObjectRegistry::Instance().Add(p, GdiKind::Pen, true);
}

HFONT MakeFont(const char* face, LONG height, LONG weight, BYTE pitch) {
  auto* f = new FontObject;
  f->logFont.lfHeight = height;
  f->logFont.lfWeight = weight;
  f->logFont.lfCharSet = DEFAULT_CHARSET;
  f->logFont.lfPitchAndFamily = pitch;
  // Copies at most 31 bytes and pads shorter names with zeros, so the names used below, 9 and 10
  // bytes long, end inside the array.
  std::strncpy(f->logFont.lfFaceName, face, LF_FACESIZE - 1);
  return GdiObjectRegistry::Instance().Add(f, GdiKind::Font, true);
}

}  // namespace

GdiStockObjects& GdiStockObjects::Instance() {
  // Allocated and never deleted, so the handles stay usable while other static objects are
  // destroyed at exit.
  static GdiStockObjects* stock = new GdiStockObjects;
  return *stock;
}

GdiStockObjects::GdiStockObjects() {
  // The typed field is assigned first and its value then converts to the base handle type of the
  // table; the reverse order would not compile.
  objects_[WHITE_BRUSH] = whiteBrush_ = MakeBrush(BS_SOLID, RGB(255, 255, 255));
  objects_[LTGRAY_BRUSH] = MakeBrush(BS_SOLID, RGB(192, 192, 192));
  objects_[GRAY_BRUSH] = MakeBrush(BS_SOLID, RGB(128, 128, 128));
  objects_[DKGRAY_BRUSH] = MakeBrush(BS_SOLID, RGB(64, 64, 64));
  objects_[BLACK_BRUSH] = MakeBrush(BS_SOLID, RGB(0, 0, 0));
  objects_[NULL_BRUSH] = MakeBrush(BS_NULL, 0);
  objects_[WHITE_PEN] = MakePen(PS_SOLID, RGB(255, 255, 255));
  objects_[BLACK_PEN] = blackPen_ = MakePen(PS_SOLID, RGB(0, 0, 0));
  objects_[NULL_PEN] = MakePen(PS_NULL, 0);
  // Generic family names: the font configuration picks the installed face.
  objects_[OEM_FIXED_FONT] = MakeFont("monospace", 16, FW_NORMAL, 1);
  objects_[ANSI_FIXED_FONT] = MakeFont("monospace", 13, FW_NORMAL, 1);
  objects_[ANSI_VAR_FONT] = MakeFont("sans-serif", 13, FW_NORMAL, 2);
  objects_[SYSTEM_FONT] = systemFont_ = MakeFont("sans-serif", 16, FW_BOLD, 2);
  objects_[DEVICE_DEFAULT_FONT] = MakeFont("sans-serif", 16, FW_NORMAL, 2);
  objects_[SYSTEM_FIXED_FONT] = MakeFont("monospace", 16, FW_NORMAL, 1);
  // By the LOGFONT convention a negative height asks for a character height, here 11, while the
  // positive heights above give the cell height including internal leading.
  objects_[DEFAULT_GUI_FONT] = MakeFont("sans-serif", -11, FW_NORMAL, 2);

  auto* palette = new PaletteObject;
  // The twenty colours every palette device reserves.
  static const BYTE kColors[20][3] = {
      {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
      {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
      {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
      {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
  for (const auto& c : kColors) palette->entries.push_back({c[0], c[1], c[2], 0});
  objects_[DEFAULT_PALETTE] = defaultPalette_ =
      GdiObjectRegistry::Instance().Add(palette, GdiKind::Palette, true);

  auto* bitmap = new BitmapObject;
  bitmap->surface.Allocate(1, 1, 32, true);
  defaultBitmap_ = GdiObjectRegistry::Instance().Add(bitmap, GdiKind::Bitmap, true);
}

HGDIOBJ GdiStockObjects::Get(int index) const {
  // The bound must match the size of objects_. Slots 9, 18 and 19 are never filled, so these
  // numbers also give null.
  if (index < 0 || index >= 20) return nullptr;
  return objects_[index];
}
