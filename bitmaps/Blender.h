// The blend record of a graphic: its bitmap, gradient and transparency
// fills and the settings of its dynamic effects (outline, shadow, contour,
// bevel). Each graphic owns its blend records; copies go through CopyFrom.
//
// The record owns its bitmap: it frees it when it is destroyed or given
// another, and a copy of the record holds a duplicate of its own, so that
// no bitmap ever has two holders.
#pragma once

#include <string>
#include <vector>

#include "bitmaps/Color6.h"
#include "effects/DynEffectSettings.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CGraphicHost;
class CLeadBitmap;
class CDib;
class CPSOut;
class CRealWnd;

// Blend kinds.
constexpr LONG BLEND_KIND_NONE = 0;
constexpr LONG BLEND_KIND_LINEAR = 1;
constexpr LONG BLEND_KIND_CIRCULAR = 2;
constexpr LONG BLEND_KIND_ELLIPTICAL = 3;
constexpr LONG BLEND_KIND_BITMAP = 4;
// The kind whose colour is a single colour slot rather than two colours.
constexpr LONG BLEND_KIND_COLOR_SLOT = 7;

// The transparency type of a soft shadow.
constexpr LONG BLEND_TRANS_SOFT_SHADOW = 8;
// Flag of PSDrawBlendType: never rasterize.
constexpr DWORD PSBLEND_NO_RASTER = 0x1000;

// Parts of a blend record that CopySelected copies, by mask bit.
constexpr DWORD BLEND_COPY_GRADIENT = 0x1;      // kind, colours, control points
constexpr DWORD BLEND_COPY_TRANSPARENCY = 0x2;  // transparency kind
constexpr DWORD BLEND_COPY_IMAGE = 0x4;         // bitmap, its path, scale, offset, padding

// Settings of a blend that layout files keep and that nothing draws yet:
// the gradient's options, reflect and rainbow switches and the flags of
// its two nodes; the image fill's tiling flags (bit 0: the tile image
// travels inside layout databases), adjust value and level adjustments;
// the bitmap's colour adjustments and levels.
struct BLENDFILESETTINGS {
  DWORD GradientOptions = 0;
  LONG GradientReflect = 0;
  LONG GradientRainbow = 0;
  WORD GradientNodeFlags[2] = {0, 0};
  SHORT TilingFlags = 0;
  float TilingAdjust = 0;
  LONG TilingLevelAdjust = 0;
  LONG TilingLevelSaturation = 0;
  LONG TilingLevelContrast = 0;
  double TilingLevelHue = 0;
  float BitmapHue = 0;
  float BitmapContrast = 0;
  float BitmapBrightness = 0;
  float BitmapSaturation = 0;
  float LevelsInputMin = 0;
  float LevelsGamma = 1;
  float LevelsInputMax = 255;
  float LevelsOutputMin = 0;
  float LevelsOutputMax = 255;
};

// The blend kind of an image fill: a tile of the image-fill library,
// named by its folder and file name in `BitmapPath` ("folder/name").
constexpr LONG BLEND_KIND_IMAGE_FILL = 12;

class CBlender {
 public:
  static constexpr int kControlPoints = 20;

  CBlender() { Init(nullptr, 0, 0, nullptr); }
  CBlender(const CBlender&) = delete;
  CBlender& operator=(const CBlender&) = delete;
  ~CBlender();

  // An empty record with the given bitmap, which it takes over, type, kind
  // and owner; a bitmap it held before is freed.
  void Init(CLeadBitmap* bitmap, LONG type, LONG kind, CGraphic* owner);
  // Copies the other record, a duplicate of its bitmap included; the owner
  // is kept. Answers false, and sets `CopyFailed`, when the other's bitmap
  // could not be duplicated; the record then holds no bitmap.
  bool CopyFrom(const CBlender& other);
  // Frees the bitmap and forgets it.
  void FreeBitmap();
  // Drops the cached rendering of the blend (Blender_cache.cpp): it is
  // rebuilt the next time the blend is drawn. The argument is unused.
  void DeleteCache(void* unused);
  void SetOwner(CGraphic* owner) { Owner = owner; }
  // In use: it has a blend kind or holds a bitmap.
  bool IsActive() const { return Kind != BLEND_KIND_NONE || Bitmap != nullptr; }
  // Bit 0 of any of the four dynamic effect settings.
  bool HasAnyDynamicEffect() const;

  // ---- Kinds, colours, feather and control points.
  // Switches blend and transparency off and frees the bitmap; the cached
  // rendering is marked for rebuilding.
  void Delete();
  // Runs the initialisation of a newly chosen kind. Kind 1 (linear) gets a
  // white second colour and its first two control points on the middle of
  // the left and right edges of the owner's bounds (the origin and (1, 0)
  // without an owner). Other kinds keep what they hold.
  void InitKind(LONG kind);
  // The first colour of the blend: the colour slot for kind 7, else the
  // first of the two colours. Setting it marks the rendering for rebuild.
  const CColor6& GetFirstColor() const;
  void SetFirstColor(const CColor6& color);
  // The start colour: the first of the two colours, whatever the kind.
  const CColor6& GetStartColor() const { return Colors[0]; }
  void SetStartColor(const CColor6& color);
  bool HasFeather() const { return Feather != 0; }
  void SetFeather(float amount);
  // The two sets of control points mapped from the graphic's units to
  // layout units, set after set, into out (2 x kControlPoints points).
  void MapControlPoints(const CBaseGraphic& graphic, FPOINT* out) const;
  // The inverse: the layout points (2 x kControlPoints) mapped into the
  // graphic's units become the control points.
  void SetControlPoints(const CBaseGraphic& graphic, const FPOINT* in);
  // Copies the parts of the other record that the mask selects (the
  // BLEND_COPY_ bits); the feather and the dynamic effect settings are
  // never copied here (CopyFrom copies the whole record). The owner is
  // kept. Answers false, with `CopyFailed` set, when an image was selected
  // and its bitmap could not be duplicated.
  bool CopySelected(const CBlender& other, DWORD mask);

  // The pixel width and height of the bitmap; 0 without one.
  int GetWidth() const;
  int GetHeight() const;
  // The editor whose window shows the record: the owner's, else the
  // current layout editor.
  CGraphicHost* GetEditor() const;
  // The window pixels in which the bitmap (the record's own for null) is
  // drawn inside the owner: the owner's rotated bounds mapped through the
  // mapping (null: the editor's window), cut to the bitmap's aspect ratio
  // at the corner the rotation brings to the top left, scaled by the
  // photomask padding and the image scale and moved by `ImageOffset`. All
  // zero without a bitmap with pixels, an owner or a window.
  RECT CalcBitmapDeviceRect(const CLeadBitmap* bitmap = nullptr,
                            const CRealWnd* mapping = nullptr) const;
  // The active store's companion of the bitmap (Blender_store.cpp): saves
  // the bitmap as a TIFF file at the path, skipping the write when the
  // bitmap is unchanged since its last save and the file exists. A failed
  // save shows the reason as a warning box and answers false; without a
  // bitmap nothing is written (true).
  bool SaveBitmapToAS(const char* path);

  // ---- Colour tables (Blender_colors.cpp).
  // count entries (0xRRGGBB) running evenly from the first to the second
  // colour of the blend; one entry is the first colour.
  std::vector<DWORD> BlendColors(int count) const;
  // Maps a table of 0xAARRGGBB entries through colour management; the
  // program manages no colours yet, so the entries stay as they are.
  void MapColors(DWORD* table, int count) const;

  // ---- Gradients in vector output (Blender_ps.cpp). The gradient points
  // are ControlPoints[0][0..2] in the owner's units (device units without
  // an owner); `Rect` is the device rectangle of the output.
  // Writes the blend over the device rectangle into the owner's output
  // driver: a rendered bitmap for gradients and transparencies, the image
  // for an image fill, else a filled rectangle. `passOn` goes to the bitmap
  // outputs. 0 when nothing could be drawn (no driver, an empty
  // rectangle). A surface too large to make throws CPSOutError with the
  // reason, which the export shows as its error.
  int PSDrawBlendType(void* passOn, LONG left, LONG top, LONG right, LONG bottom, DWORD flags);
  // The surface size of a rectangle of the device size at dpi pixels per
  // inch of height (at least 50 high); false for an empty rectangle.
  static bool PSSurfaceSize(LONG width, LONG height, int dpi, int& surfaceWidth,
                            int& surfaceHeight);
  // The renderers: s is surface pixels per device unit. True when they
  // wrote every pixel of the surface; a degenerate blend leaves it as it is.
  bool PSRenderLinearBlend(CDib& surface, double s) const;
  bool PSRenderCircularBlend(CDib& surface, double s) const;
  bool PSRenderEllipticalBlend(CDib& surface, double s) const;
  // Every pixel of the rows the rectangle covers gets the value.
  static void PSFillSolid(CDib& surface, const RECT& rect, DWORD value);
  int PSDrawRenderedBitmap(CPSOut* driver, CDib& surface, const RECT& rect, int surfaceWidth,
                           int surfaceHeight);
  int PSDrawSolidRect(CPSOut* driver);
  // The driver of the owner's export; null outside one.
  CPSOut* GetOutputDriver() const;
  // The gradient point i in device units relative to `Rect`'s top-left,
  // multiplied by s and truncated.
  POINT PSGradientPoint(int i, double s) const;

  CGraphic* Owner;
  CLeadBitmap* Bitmap = nullptr;  // owned
  FRECT BitmapRect;
  LONG Type;
  LONG Kind;
  float Feather;
  FPOINT ControlPoints[2][kControlPoints];
  float ImageScale;
  // The shift of the bitmap inside the owner, in the owner's units.
  FPOINT ImageOffset;
  // The factor by which a photomask's bitmap outgrows the mask
  // ("Globals.PhotomaskPadding" when the record is made).
  float PhotomaskPadding;
  BYTE RebuildMark;  // the cached rendering must be rebuilt
  char BitmapPath[260];
  BYTE StoreFlag;   // the bitmap goes to the active store as a file
  BYTE CopyFailed;  // the last CopyFrom failed
  DynEffectSettings Bevel;
  DynEffectSettings DynOutline;
  DynEffectSettings DynShadow;
  DynEffectSettings DynContour;
  // The second and third dynamic outline of the graphic.
  DynEffectSettings DynOutline2;
  DynEffectSettings DynOutline3;
  // The two colours of a gradient (the first is the start colour) and the
  // colour slot of kind 7.
  CColor6 Colors[2];
  CColor6 ColorSlot;
  // The transparency settings beside `Type` (the transparency type): the
  // start transparency (0 opaque, 1 fully transparent), the ramp strength
  // (its absolute value, limited to 0..1, is used), the flags (bit 0: the
  // transparency scales the colour channels instead of the alpha) and the
  // reverse switch (non-zero reverses the ramp). The transparency points
  // P1, P2, P3 are ControlPoints[1][0..2], in the owner's units.
  float Transparency = 0;
  float TransparencyStrength = 0;
  DWORD TransparencyFlags = 0;
  LONG TransparencyReverse = 0;
  // The transparency byte that layout files keep with these settings;
  // nothing here reads it.
  BYTE TransparencyByte = 0;
  BLENDFILESETTINGS FileSettings;
  // The transparency points the type uses: three for the radial and
  // three-point types (3, 4), four for the curved profile (15), else two.
  int GetTransparencyPointCount() const;

  // The device rectangle of the vector output, and its switch that writes
  // nothing; neither is stored.
  RECT Rect{0, 0, 0, 0};
  BYTE NoOutput = 0;

 private:
  // A duplicate of the other's bitmap in place of this record's; a failed
  // duplicate leaves no bitmap and sets `CopyFailed`.
  void CopyBitmapFrom(const CBlender& other);
  // The four transparency settings beside `Type`.
  void CopyTransparencySettings(const CBlender& other);
};
