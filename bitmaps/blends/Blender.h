// The blend record of a graphic: its bitmap, gradient and transparency
// fills, feather and image fill, and the settings of its dynamic effects
// (outline, shadow, contour, bevel). Each graphic owns its blend records;
// copies go through CopyFrom.
//
// The bitmaps a record holds (the placed bitmap, the feather mask, the
// inverted alpha mask) are leases of the bitmap pool: every record gives
// back exactly the leases it holds, and a record that shares a bitmap by
// assignment takes a lease of its own on it, so no bitmap is released
// twice. A deep copy (CopyFrom) gets a pool duplicate of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/Color6.h"
#include "bitmaps/blends/BlenderCache.h"
#include "bitmaps/blends/ModifiedImageCache.h"
#include "effects/DynEffectSettings.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/system/GlobalMemory.h"
#include "platform/windows/WinTypes.h"

class CArchive;
class CBaseGraphic;
class CBinFile;
class CBottomProgress;
class CGraphic;
class CGraphicHost;
class CLeadBitmap;
class CLogFile;
class CDib;
class CDIBRenderSurface;
class CPSOut;
class CRealWnd;
class COVBitmap;
struct ImageFileInfo;

// Blend kinds.
constexpr LONG BLEND_KIND_NONE = 0;
constexpr LONG BLEND_KIND_LINEAR = 1;
constexpr LONG BLEND_KIND_CIRCULAR = 2;
constexpr LONG BLEND_KIND_ELLIPTICAL = 3;
constexpr LONG BLEND_KIND_BITMAP = 4;
// A bitmap record whose pixels lie in an autosave side file: written in
// place of 4 while an autosave writes its bitmaps beside the layout.
constexpr LONG BLEND_KIND_SIDE_FILE = 15;
// The kind whose colour is a single colour slot rather than two colours.
constexpr LONG BLEND_KIND_COLOR_SLOT = 7;

// The transparency type of a soft shadow.
constexpr LONG BLEND_TRANS_SOFT_SHADOW = 8;
// Flag of PSDrawBlendType: never rasterize.
constexpr DWORD PSBLEND_NO_RASTER = 0x1000;

// Groups of a blend record that CopySelected copies, by flag bit (each
// only when the source has that part in use).
constexpr DWORD BLEND_COPY_GRADIENT = 0x4;         // kind, nodes, colours, flags, midpoints
constexpr DWORD BLEND_COPY_KIND_AND_TILING = 0x8;  // the kind; the tiling settings
constexpr DWORD BLEND_COPY_OUTLINE_LOOK = 0x20;    // the dynamic outline (as 0x800)
constexpr DWORD BLEND_COPY_FEATHER = 0x80;         // feather amount and offset
constexpr DWORD BLEND_COPY_DYN_SHADOW = 0x100;
constexpr DWORD BLEND_COPY_BEVEL = 0x200;
constexpr DWORD BLEND_COPY_TRANSPARENCY = 0x400;  // transparency nodes and settings
constexpr DWORD BLEND_COPY_DYN_OUTLINE = 0x800;

// Kinds with their own node layouts.
constexpr LONG BLEND_KIND_HORIZONTAL = 5;
constexpr LONG BLEND_KIND_VERTICAL = 6;
constexpr LONG BLEND_KIND_CMYK_PLANES = 9;
constexpr LONG BLEND_KIND_FOUR_CORNER = 13;
constexpr LONG BLEND_KIND_TWO_NODE = 14;
// Transparency types with their own node layouts.
constexpr LONG BLEND_TRANS_UNIFORM = 1;
constexpr LONG BLEND_TRANS_THREE_POINT = 4;
constexpr LONG BLEND_TRANS_VERTICAL = 12;
constexpr LONG BLEND_TRANS_HORIZONTAL = 13;
constexpr LONG BLEND_TRANS_CURVED = 15;

// Settings of a blend that layout files keep and that nothing draws yet:
// the gradient's options, the reflect switch (bit 0: the gradient repeats
// mirrored beyond its ends), the rainbow switch (non-zero: hue steps take
// the longer way round the colour circle) and the flags of its nodes; the
// image fill's tiling flags (bit 0: the tile image travels inside layout
// databases), adjust value and level adjustments; the bitmap's colour
// adjustments and levels.
struct BLENDFILESETTINGS {
  DWORD GradientOptions = 0;
  LONG GradientReflect = 0;
  LONG GradientRainbow = 0;
  WORD GradientNodeFlags[20] = {};
  SHORT TilingFlags = 0;
  float TilingAdjust = 1;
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

// The image fill's settings beside those of BLENDFILESETTINGS: whether the
// tile library knows the tile as a 32-bit image, and the tiling levels its
// picture was last asked for with (saturation and contrast, then hue).
struct BLENDTILING {
  BYTE Found = 0;
  // The tile's scale and shift as binary layout files keep them.
  float Scale = 1;
  FPOINT Shift;
  LONG Stored[2] = {0, 0};
  double StoredValue = 0;
};

// The cached inverted alpha mask of a bitmap (GetInvertedAlphaMask).
struct BLENDINVALPHA {
  int Width = 0;
  int Height = 0;
  BYTE Valid = 0;
  double Param = 0;
  CLeadBitmap* Mask = nullptr;  // a pool lease
};

// The CMYK planes of kind 9: four 8-bit bitmaps in five slots.
struct BLENDPLANES {
  CLeadBitmap* Planes[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  int Count = 0;
  BLENDPLANES() = default;
  BLENDPLANES(const BLENDPLANES&) = delete;
  BLENDPLANES& operator=(const BLENDPLANES&) = delete;
  // Frees the planes, then deletes the slots.
  ~BLENDPLANES();

  // Each operation works on the planes in use (`Count`) and answers
  // LEAD_SUCCESS or the first failure (Blender_planes.cpp).
  // Makes a plane in every empty slot in use and gives each the size and
  // depth, its pixels 0.
  int InitializeAll(int width, int height, int bitsPerPixel);
  // Turns every plane by hundredths of a degree with the rotate flags; the
  // corners uncovered get the fill value (0: no ink).
  int RotateAll(int hundredths, int flags, int fill);
  // The colour separation of the bitmap into cyan, magenta, yellow and
  // black planes of 8 bits (255 full ink): black is 255 less the largest
  // of red, green and blue, each colour ink is taken from what the black
  // leaves. Needs four planes in use.
  int SeparateFrom(const CLeadBitmap& bitmap);
  // The colour merge of the four planes into the bitmap, made 32 bits and
  // opaque: each channel is white less its ink, darkened by the black.
  int MergeInto(CLeadBitmap& bitmap) const;
  // The four planes exist with one size and pixels; their width and height.
  bool AreReady(int& width, int& height) const;
};

// The owner's transform when the bitmap tools last looked.
struct BLENDTRANSFORM {
  BYTE Valid = 0;
  float Values[5] = {0, 0, 0, 0, 0};
};

// The background colour value of the record.
struct BLENDBACKCOLOR {
  COLORREF Color = 0xFFFFFF;
  LONG Value = 0;
  BYTE Flag = 0;
};

// The blend kind of an image fill: a tile of the image-fill library,
// named by its folder and file name in `BitmapPath` ("folder/name").
constexpr LONG BLEND_KIND_IMAGE_FILL = 12;

class CBlender {
 public:
  static constexpr int kControlPoints = 20;

  // An empty record of the gradient kind and transparency type, no owner.
  CBlender() : CBlender(0, 0) {}
  CBlender(LONG kind, LONG type) { Init(false, kind, type, nullptr); }
  // An empty record of the gradient kind bound to its owner, as
  // Init(nullptr, 0, 0, owner) leaves one.
  explicit CBlender(CGraphic* owner) { Init(nullptr, 0, 0, owner); }
  // A deep copy (CopyFrom with the bitmap); the copy has no owner.
  CBlender(const CBlender& other) { CopyFrom(other); }
  // Every setting of the other record; the bitmap, the feather bitmap, the
  // alpha mask and the planes become shared: this record takes its own pool
  // lease on each, and gives back what it held before.
  // Only the tests call it; defined in tests/support/probes.
  CBlender& operator=(const CBlender& other);
  // Gives back every lease the record holds.
  ~CBlender();

  // Resets every field, applies the preset of the kind (kind 1 from kind
  // 0, and 14: the two-node preset; 13: the four-corner preset; each needs
  // an owner), stores the kind and type, and with newBitmap takes a new
  // pool bitmap (else none). A bitmap held before is given back.
  void Init(bool newBitmap, LONG kind, LONG type, CGraphic* owner);
  // The form that takes over a bitmap (a pool lease or a plain bitmap,
  // which the record then owns).
  void Init(CLeadBitmap* bitmap, LONG type, LONG kind, CGraphic* owner);
  // Copies the other record, a pool duplicate of its bitmap and feather
  // bitmap included when copyBitmap is set; the owner is kept (bind with
  // SetOwner). Answers false, with `CopyFailed` set, when the pool could
  // not duplicate the bitmap; the copy is complete but for the bitmap.
  bool CopyFrom(const CBlender& other, bool copyBitmap = true);
  // Gives the bitmap, the feather bitmap and the alpha mask back to the
  // pool (a plain bitmap is deleted) and forgets them.
  void FreeBitmap();
  // A new pool bitmap of the size and depth in place of none (callers
  // free the old one first); false when the pixels could not be made.
  bool NewBitmap(int width, int height, int bitsPerPixel);
  // Stores the bitmap, whose pool lease the caller hands over, as the
  // record's own and makes the kind 4.
  void SetBitmap(CLeadBitmap* bitmap);
  // The bitmap's rows reordered so that row 0 is the top row (view
  // perspective top-left); the library's result, LEAD_ERROR_NO_BITMAP
  // without a bitmap.
  int NormalizeBitmapOrientation();

  // ---- Replacing the bitmap (Blender_replace.cpp); each answers 1 and
  // leaves kind 4.
  // A new pool bitmap of the size and depth (the TIFF import holds a place
  // with 1 x 1 at 32 bits for the surface it attaches).
  int ResetBitmap(int width, int height, int bitsPerPixel);
  // A 32-bit bitmap of height rows of width pixel words, top row first:
  // with swap bytes 0 and 2 of each word exchanged (red and blue); with
  // alpha byte 3 kept as the pixel's alpha, else every pixel opaque.
  int SetBitmapFromPixels(const DWORD* pixels, int width, int height, bool swap, bool alpha);
  // The clipboard's picture at 24 bits, top row first, with the surface
  // flag also as the main surface while the raster engine draws; the
  // owner's profile becomes "sRGB IEC61966-2.1". A clipboard without a
  // picture leaves a 1 x 1 bitmap and the profile as it was.
  int PasteBitmap(bool surface);

  // ---- Bitmap coordinates and pixels (Blender_pixels.cpp). The owner's
  // rotated bounds L, R, Bt, T (y up) span the bitmap's W x H pixels
  // (GetWidth, GetHeight; Wp, Hp of the active surface); pixel results
  // are truncated toward zero. Top-down rows count from the top edge,
  // bottom-up rows from the bottom edge. Each needs an owner.
  // Column (x - L) Wp / (R - L); row Hp - (y - Bt) Hp / (T - Bt).
  POINT GraphicToPixelTopDown(const FPOINT& point) const;
  // The graphic point of a top-down pixel corner: (0, 0) is (L, T),
  // (Wp, Hp) is (R, Bt).
  FPOINT PixelToGraphicPoint(int column, int row) const;
  // A bottom-up pixel place, fractions allowed, as a graphic point.
  FPOINT FractionalPixelToGraphic(float column, float row) const;
  // Graphic units per pixel across.
  float UnitsPerPixelX() const;
  // The rectangle (layout units, y up) the whole bitmap covers: its pixel
  // corners (0, 0) and (Wp, Hp) mapped; empty without a bitmap.
  FRECT GetBitmapRect() const;
  // With a main surface its pixel word at the top-down place (blue in the
  // low byte), otherwise the library's colour (a COLORREF); otherwise for
  // a place outside the bitmap; 0 without a bitmap.
  DWORD GetPixel(int column, int row, DWORD otherwise) const;
  // The bounds (in the owner's units) of the pixels whose alpha exceeds
  // the threshold, grown by margin pixels: the whole bitmap when none
  // does; the empty rectangle without a surface (raster engine) or an
  // alpha mask (otherwise).
  FRECT GetTrimmedBounds(int margin, int threshold) const;
  // The pixel grid in the current editor's window, drawn in not-xor so
  // that a second drawing removes it; nothing below 15 device pixels a
  // bitmap pixel.
  void DrawPixelGrid();
  // The bitmap's shift inside the owner, in the owner's units.
  FPOINT m_ptShift;

  // ---- Loading image files (Blender_load.cpp). The load reads PNG, JPEG,
  // BMP, GIF, TGA, WebP and TIFF, refuses an image with more pixels than a
  // render surface holds before taking memory, takes over the file's
  // embedded colour profile (TakeOverEmbeddedProfile), and keeps the
  // record's previous bitmap when it fails or is stopped; it shows no
  // message. The file is path, or the record's `m_szFileName` for null;
  // progress goes to the bar window when given, else to a Process dialog.
  // Page (0 the first) of the file goes into the library form (kind 4),
  // or with toSurface into a 32-bit engine surface attached as the
  // bitmap's main surface (written back into the library form when the
  // raster engine does not draw), the owner's size following the pixels;
  // read, when given, receives what the reader knew of the file.
  // kBitmapLoadDone, kBitmapLoadStopped or kBitmapLoadFailed
  // (OVBitmapImporter.h) with the reason in error.
  int LoadImageFile(const char* path, int page, HWND progressBar, bool decipher, bool showProgress,
                    bool toSurface, std::string* error, ImageFileInfo* read = nullptr);
  // The pixels alone: the file's page into a new bitmap that replaces the
  // record's (kind 4), without the file name or the profile; icc, when
  // given, receives the file's profile. The results of LoadImageFile.
  int ReplaceBitmapFromFile(const std::string& file, int page, HWND progressBar, bool decipher,
                            bool showProgress, bool toSurface, std::string* error,
                            ImageFileInfo* read = nullptr, std::string* icc = nullptr);
  // The small preview some files store: 1 when read into the bitmap, 0
  // when the file stores none (the record unchanged).
  int LoadStamp(const char* path);
  // The profile an image file carried (its ICC bytes, empty for none)
  // given to the owner without undo: the description of an RGB profile;
  // a profile of another colour space or without description changes
  // nothing. Without a profile the file's XMP profile name
  // (FindPhotoshopProfileName), else "sRGB IEC61966-2.1"; a profile that
  // cannot be parsed also gives the warning "This file contains an
  // invalid ICC Profile.".
  void TakeOverEmbeddedProfile(const char* path, const std::string& icc);
  CLeadBitmap* GetLeadBitmap() const { return Bitmap; }
  // Drops the cached rendering of the blend (Blender_cache.cpp): it is
  // rebuilt the next time the blend is drawn. The cache surface is freed
  // unless keep equals the cached rectangle; whether it was freed.
  bool DeleteCache(const RECT* keep);
  // Prepares the cache for the window rectangle inside the editor's
  // client area (the owner's window); 0 when no surface could be made.
  int CreateCache(LONG left, LONG top, LONG right, LONG bottom);
  // Binds the record to its graphic; the editor becomes the graphic's,
  // else the current one.
  void SetOwner(CGraphic* owner);
  // Marks the cached rendering for rebuilding; the owner's update, refresh
  // or the drawing engine's cache flush follow in the longer forms.
  void Invalidate();
  void InvalidateAndUpdate();
  void InvalidateAndRefresh();
  // The owner's update with the node handles erased before and drawn
  // after, when they are shown.
  void UpdateWithHandles(bool handlesShown);

  // ---- Kinds and state.
  LONG GetGradientType() const { return Kind; }
  void SetGradientTypeRaw(LONG kind) { Kind = kind; }
  bool IsGradientType(LONG kind) const { return Kind == kind; }
  LONG GetTransType() const { return Type; }
  // In use: for kind 4 when it has pixels; else with a kind, a
  // transparency type or a feather.
  bool IsActive() const;
  // Kind 4 with a bitmap, or kind 9 with planes.
  bool HasImage() const;
  // A bitmap with pixels.
  bool HasBitmap() const;
  bool HasPlanes() const { return m_pImageList != nullptr; }
  bool HasPixels() const { return HasBitmap() || HasPlanes(); }
  // Kind 3 for the colour nodes, transparency type 4 for the others.
  bool IsThreePointMode() const;
  bool IsFourCorner() const { return Kind == BLEND_KIND_FOUR_CORNER; }
  bool IsCurvedTrans() const { return Type == BLEND_TRANS_CURVED; }
  bool IsColorNodeSet() const { return m_nNodeSet != 0; }
  float GetFeather() const { return Feather; }
  void SetTransparency(float value) { Transparency = value; }
  float GetTransparency() const { return Transparency; }
  bool HasColorAdjustments() const;
  bool AdjustmentsDiffer(float hue, float contrast, float brightness, float saturation) const;
  bool IsTileFound() const;
  // The output driver the owner is written through; null outside exports.
  CPSOut* GetOwnerDriver() const { return GetOutputDriver(); }
  bool HasOutputDriver() const { return GetOutputDriver() != nullptr; }
  // The owner's driver places a 32-bit bitmap with its alpha
  // (CPSOut::TakesImageAlpha), so transparency and feather go out in it.
  bool IsMaskDriver() const;
  // The bitmap through the driver with the owner's transparency and
  // feather written into a 32-bit copy's alpha (CTransEnginePS) when the
  // driver takes image alpha and the owner shows either; else as it is,
  // transparent when told so. The driver's result.
  int PSDrawBitmapWithTrans(CPSOut* driver, const RECT& at, const CLeadBitmap& bitmap,
                            bool transparent, const char* profile, int intent, double rotation);
  // A transparency or feather the output must write.
  bool HasOutputTransparency() const;
  // The owner is written by the PDF driver (driver kind 3).
  bool IsPdfDriver() const;
  // The tile image by file name and folder ("." for null); the found flag
  // comes from the tile library, the owner gets fill option bit 4 and the
  // kind becomes 12. The path is kept as "folder/name" in `BitmapPath`.
  // Only the tests call it; defined in tests/support/probes.
  void SetTileImage(const char* fileName, const char* folder);
  std::string GetTileFileName() const;
  std::string GetTileFolder() const;
  // The library's picture of the image fill adjusted by the fill's tiling
  // levels (hue in degrees, saturation and contrast in hundredths), for
  // output or for the screen; the levels asked for are kept, so that the
  // next request with other levels frees the copy of these. Null when the
  // levels now and at the last request are all 0 (the plain picture
  // serves), when the library holds no such picture or could not read it,
  // or when its copy cannot be made.
  CLeadBitmap* GetLevelledTile(bool output);
  // Bit 0 of any of the four dynamic effect settings.
  bool HasAnyDynamicEffect() const;

  // ---- Kinds, colours, feather and control points.
  // Gives the pixels back and returns to no fill and no transparency, with
  // the effect settings reset; traced as "CBlender::Delete".
  void Delete();
  // Runs the initialisation of a newly chosen kind. Kind 1 (linear) gets a
  // white second colour and its first two control points on the middle of
  // the left and right edges of the owner's bounds (the origin and (1, 0)
  // without an owner). Other kinds keep what they hold.
  void InitKind(LONG kind);
  // The presets (none without an owner). Two nodes: node 0 at the middle
  // of the owner's bottom edge, node 1 at the middle of its top edge, node
  // 3 between them, colours the owner's fill colour and its white variant
  // (black and white for an owner without colour). Four corners: nodes 0
  // to 3 at the bottom-left, bottom-right, top-right and top-left corners,
  // colours the fill colour twice and its white variant twice (black, red,
  // blue, white without one).
  void InitTwoNodePreset();
  void InitFourCornerPreset();
  // The first colour of the blend: the colour slot for kind 7, else the
  // first of the colours. Setting it marks the rendering for rebuild.
  const CColor6& GetFirstColor() const;
  void SetFirstColor(const CColor6& color);
  // The start colour: the first of the colours, whatever the kind.
  const CColor6& GetStartColor() const { return Colors[0]; }
  void SetStartColor(const CColor6& color);
  bool HasFeather() const { return Feather != 0; }
  void SetFeather(float amount);

  const FPOINT* GetActiveNodes() const;
  // The two sets mapped from the graphic's units to layout units, set
  // after set, into out (2 x kControlPoints points).
  void MapControlPoints(const CBaseGraphic& graphic, FPOINT* out) const;
  // The inverse: the layout points (2 x kControlPoints) mapped into the
  // graphic's units become the control points.
  void SetControlPoints(const CBaseGraphic& graphic, const FPOINT* in);
  // Every position of the colour (or transparency) nodes mirrored about
  // the centre of the owner's bounds, across x when horizontally and
  // across y when vertically. Nothing without an owner.
  void MirrorColorNodes(bool horizontally, bool vertically);
  void MirrorTransNodes(bool horizontally, bool vertically);
  // Every node into the unit square of the owner's base bounds, and back.
  void NodesToUnitSpace();
  void NodesFromUnitSpace();
  void NodesFromLayout();
  // The handle of a node of the active set in the editor's window: a black
  // square of 8 pixels (10 for `m_nHotNode`) with a white one 2 pixels
  // smaller inside.
  void DrawNodeHandle(int index) const;
  // The node editor's overlay in XOR, so that drawing it twice erases it.
  void DrawNodeHandles() const;

  // Copies the groups of the other record that the flags (BLEND_COPY_)
  // select and the source has in use; the rainbow and reflect switches,
  // and the dynamic contour when the source has it on, are always copied.
  // The owner and the bitmap stay.
  bool CopySelected(const CBlender& other, DWORD flags);

  // The pixel width and height: of the first plane with planes, else of
  // the bitmap; 0 without either. The pixel forms answer the same until
  // bitmaps carry engine surfaces.
  int GetWidth() const;
  int GetHeight() const;
  int GetPixelWidth() const { return GetWidth(); }
  int GetPixelHeight() const { return GetHeight(); }
  // Planes x 8 with planes, else the bitmap's depth; 0 without either.
  int GetBitsPerPixel() const;
  // The inverted alpha channel of the source as a 32-bit bitmap, cached:
  // the same parameter and size give the cached mask back unless force is
  // set. Null for a source without pixels.
  CLeadBitmap* GetInvertedAlphaMask(const CLeadBitmap* source, bool force, double param);
  // The editor whose window shows the record: the owner's, else the
  // current layout editor.
  CGraphicHost* GetEditor() const;
  // The window pixels in which the bitmap (the record's own for null) is
  // drawn inside the owner: the owner's rotated bounds mapped through the
  // mapping (null: the editor's window), cut to the bitmap's aspect ratio
  // at the corner the rotation brings to the top left, scaled by the
  // photomask padding and the image scale and moved by `ImageOffset`. All
  // zero without a bitmap with pixels, an owner or a window.
  // The owner's rotated bounds united with the rectangle its image covers
  // (CalcBitmapDeviceRect mapped back into layout units): the area a
  // change of the image's shift, scale or feather redraws.
  FRECT GetMaskArea() const;
  RECT CalcBitmapDeviceRect(const CLeadBitmap* bitmap = nullptr,
                            const CRealWnd* mapping = nullptr) const;
  // The active store's companion of the bitmap (Blender_store.cpp): saves
  // the bitmap as a TIFF file at the path, skipping the write when neither
  // the pixels nor the record's bitmap changed since its last save
  // (`m_bStateBitmapDirty`) and the file exists. A failed save shows the
  // reason as a warning box and answers false; without a bitmap nothing is
  // written (true).
  bool SaveBitmapToAS(const char* path, CLogFile* log = nullptr);
  // Loads the companion file `m_szStateFile` as the record's bitmap. A
  // missing or unreadable file leaves the record without bitmap, traces
  // and shows the reason as a warning box, and answers false.
  bool LoadBitmapFromAS(CLogFile* log = nullptr);

  // ---- The record in archives (Blender_archive.cpp), by the archive's
  // direction: the oldest form (four colours as screen colours), the forms
  // that begin with 650 and 701 (twenty nodes, the transparency, feather
  // and tiling settings; 701 adds the tile levels, the embedded tile, the
  // effect settings and the colour adjustments). The 650 and 701 readers
  // take either of the two, by the leading number, and throw
  // CFileFormatError for another. A record cut short throws
  // CArchiveException. The log (or null) gets the companion file's name.
  void SerializeV1(CArchive& ar);
  void SerializeV650(CArchive& ar);
  void SerializeV701(CArchive& ar, CLogFile* log = nullptr);
  // The bitmap part of the archive forms: in the active store
  // (`m_bInStateStore`) the companion file, nothing in the archive; else
  // its length, depth and an image file (length 0 when it cannot be
  // saved, so that the archive stays readable).
  void SerializeBitmap(CArchive& ar, CLogFile* log = nullptr);
  // The four dynamic-effect records, each behind a version byte.
  void SerializeEffectSettings(CArchive& ar);
  void SerializeBevel(CArchive& ar);
  void SerializeDynOutline(CArchive& ar);
  void SerializeDynShadow(CArchive& ar);
  void SerializeDynContour(CArchive& ar);

  // ---- The record in binary layouts (Blender_file.cpp), fixed-width
  // little-endian fields one by one. The record version written for a
  // layout version: 6022 for 7 and later, 6008 for 6, 4006 before.
  static WORD RecordVersionFor(int layoutVersion);
  // Writes the record, the bitmap (kind 4) as an image file, the planes
  // (kind 9) as PNG files, else the file name. 0 on success; 1 when
  // a write fell short (the record is still written to its end) or the
  // bitmap could not be saved (the record ends before its bitmap).
  int Write(CBinFile& file, int layoutVersion, CBottomProgress* progress);
  // Reads a record into one reset by Init: 1 for a version outside 4003 to
  // 6022 (only the version is read) or pixels that cannot be decoded; a
  // record cut short throws CFileFormatError.
  int Read(CBinFile& file, CBottomProgress* progress);
  // Whether Read knows the record version (4003 to 6022).
  static bool IsKnownRecordVersion(WORD version);
  // Whether the image-fill library holds the tile as a 32-bit image.
  static bool IsTile32Bit(const std::string& fileName, const std::string& folder);
  // The tile's folder and file name kept as "folder/name" in `BitmapPath`,
  // nothing else changed.
  void SetTilePath(const std::string& fileName, const std::string& folder);

  // ---- Colour tables (Blender_colors.cpp).
  // count colours along the gradient's nodes in drawing order (0, 2, 3,
  // ..., 1), each segment's share in proportion to its length, stepped in
  // hue, saturation and value (the longer way round with the rainbow
  // switch); entries the shares leave over repeat the last colour. The
  // entries are HSV colour records.
  std::vector<CColor6> BlendColors(int count) const;
  // The same as 0xRRGGBB values (alpha 0).
  std::vector<DWORD> BlendColorValues(int count) const;
  // Maps a table of 0xAARRGGBB pixels through colour management from the
  // owner's profile and intent: to the device profile while drawing on the
  // screen, else to the workspace profile; nothing while it is off or the
  // owner is written by the PDF driver.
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
  // A soft shadow (transparency type 8 over its mask bitmap) as a 32-bit
  // bitmap of the fill colour whose alpha is the mask at the shadow's
  // level, for a driver that takes image alpha.
  int PSDrawSoftShadow(CPSOut* driver, const RECT& rect, int surfaceWidth, int surfaceHeight);
  // The driver of the owner's export; null outside one.
  CPSOut* GetOutputDriver() const;
  // The gradient point i in device units relative to `Rect`'s top-left,
  // multiplied by s and truncated.
  POINT PSGradientPoint(int i, double s) const;

  // ---- Drawing the fill on the screen and for output (Blender_draw.cpp).
  // Draws the fill into the device context, which the caller clipped to
  // the owner's outline: rendered into the cache surface when the cache is
  // not valid, moved inside it when the graphic only moved, stretched from
  // it in preview mode, mixed with the background when the graphic is
  // transparent, feathered or a transparent bitmap, and copied into the
  // context. Flags are the drawing flags (DE_FASTDRAW, DE_META). True when
  // drawn or nothing is visible; false on failure (in output mode a failure
  // throws its text).
  bool Draw(HDC dc, DWORD flags);
  // Renders the fill into the cache's device context over the window
  // rectangle (the gradient, flat blend, bitmap, planes or a plain colour).
  int DrawBlendType2(HDC dc, const RECT& rect, DWORD flags);
  // Mixes the cache surface over the background scratch inside the device
  // bounds cut to the visible rectangle, with the record's transparency,
  // feather or soft-shadow mask and bitmap alpha. 0 when a surface is
  // missing or nothing is visible, else 1.
  int CombineTransparently(const RECT& bounds, const RECT& visible);
  // A transparency type or a feather is set, or a raster engine draws.
  bool NeedsCombine() const;
  bool IsTransType5or6() const { return Type == 5 || Type == 6; }

  // ---- Gradients into the cache surface (Blender_gradients.cpp). Each
  // paints the cached rectangle cut to `m_rcBlend` and answers 1.
  int RenderLinearGradient(CDIBRenderSurface& surface);
  int RenderCircularGradient(CDIBRenderSurface& surface);
  int RenderEllipticalGradient(CDIBRenderSurface& surface);
  // The same with the nodes kept in float pixels (output).
  int RenderEllipticalGradientPrecise(CDIBRenderSurface& surface);
  // The pixel value (0x00RRGGBB and alpha) into every pixel of the window
  // rectangle cut to `m_rcBlend`.
  void FillBlendRect(CDIBRenderSurface& surface, const RECT& rect, DWORD pixel);

  // ---- The placed bitmap (Blender_bitmap.cpp).
  // Draws the bitmap (the replacement when given) into the owner's bounds
  // of the device context, clipped to the rectangle while rendering for
  // output and to the window's client area otherwise; through the owner's
  // output driver while one writes it. With PF4_TRANSBITMAP the inverted
  // alpha of a 32-bit bitmap goes into the cache's alpha scratch.
  bool DrawBitmap(HDC dc, const RECT& clip, CLeadBitmap* replacement = nullptr);
  // Draws the CMYK planes over the owner's rotated bounds the same way:
  // through a CMYK-to-RGB transform of the owner's profile when that is a
  // CMYK profile, else by plain ink subtraction.
  bool DrawCMYKBitmap(HDC dc, const RECT& clip, bool replacement);
  // Makes the bitmap (null: the placed one) 32 bits with an opaque alpha
  // channel; a 32-bit placed bitmap of kind 4 keeps its alpha.
  void EnsureOpaqueAlpha(CLeadBitmap* bitmap = nullptr);

  // ---- CMYK planes (Blender_planes.cpp).
  // A new plane list of four 1 x 1 8-bit planes in place of any old one.
  void NewPlanes();
  // Deletes the plane list.
  void FreePlanes();
  // Separates the placed bitmap into four new planes and makes the record
  // kind 9 (the bitmap stays); a library failure is shown in a warning
  // box. 0 without a bitmap, else the library's result.
  int SplitToCMYKPlanes();
  // Merges the planes into a new pool bitmap that replaces the placed one
  // (given back to the pool), frees the planes and makes the record kind
  // 4. 0 also without planes.
  int MergeCMYKPlanes();
  // The image fill (Blender_tiles.cpp): the library's tile picture
  // repeated over the owner's bounds from their top-left corner moved by
  // the image offset, each picture pixel (bounds height x image scale) /
  // (picture height - 2) window pixels, as the raster engine's fill places
  // it; at most 1000 pixels on its longer side on the screen, the full
  // picture for output. False when the tile cannot be found or read.
  bool DrawImageFill(HDC dc, const RECT& clip);

  // ---- The feather mask (Blender_feather.cpp).
  // Draws the owner's shape black on white into `m_pFeatherBitmap` (which
  // the caller provides) for the device bounds, at most "Globals.SSPreview
  // Size" pixels high on the screen ("Globals.SSFinalSize" for output, 120
  // in the print preview) and never larger than the bounds, then blurs it
  // by twice the feather inset unless the owner has PF6_HIDE_FEATHER.
  // Answers 0.
  int MakeFeatherMask(const RECT& bounds, bool fullRefresh);

  // ---- Cropping the bitmap (Blender_crop.cpp).
  // The crop tool's cut: the part of the bitmap under the rectangle in
  // layout units (y up) over the owner graphic's rotated bounds, the pixel
  // rectangle clamped to the image. The owner becomes a rectangle of the
  // cut's size at the rectangle's lower-left corner, at scale 1. Answers
  // (0, 0, pixel width, pixel height); without a bitmap or owner the
  // empty rectangle, and nothing changes. With measureOnly only the answer.
  RECT CropBitmap(const FRECT& rect, bool measureOnly);
  RECT GetCropPixelRect(const FRECT& rect) { return CropBitmap(rect, true); }

  // ---- The record. Colour nodes: ControlPoints[0] with `Colors`,
  // FileSettings.GradientNodeFlags and the midpoints; transparency nodes:
  // ControlPoints[1].
  CGraphic* Owner = nullptr;
  CGraphicHost* m_pEditor = nullptr;  // the owner's editor, else the current one
  // The placed bitmap: a pool lease, or a plain bitmap the record owns.
  CLeadBitmap* Bitmap = nullptr;
  FRECT BitmapRect;
  LONG Type = 0;      // the transparency type
  LONG Kind = 0;      // the fill kind
  float Feather = 0;  // the feather amount
  FPOINT ControlPoints[2][kControlPoints];
  // The colour-transition midpoint after each node (a fraction of the way
  // to the next node), a second kept copy, and scratch positions.
  float m_fNodeMid[kControlPoints];
  float m_fNodeMidSaved[kControlPoints];
  FPOINT m_WorkPoints[kControlPoints];
  int m_nGradNodeCount = 2;  // colour nodes in use, 2 to 20
  int m_nCurNode = 0;
  int m_nHotNode = 0;          // drawn enlarged by DrawNodeHandle
  WORD m_wRecordVersion = 0;   // of the last binary record read
  LONG m_nStoredParam = 150;   // kept in files; nothing reads it
  int m_nTransNodeCount = 0;   // transparency nodes in use
  float m_fTransExtra = 0.2f;  // kept with the transparency settings
  RECT m_rcBlend{0, 0, 0, 0};  // the area drawing may paint
  BLENDINVALPHA m_InvAlpha;
  // The adjusted and turned copy of the image the raster engine paints
  // (its scratch-image fill); never shared by copies.
  ModifiedImageCache m_ModifiedImage;
  // The colour-adjusted, unturned copy a photomask is sampled from (the
  // photomask places and turns the image itself); never shared by copies.
  ModifiedImageCache m_AdjustedPhotomask;
  int m_nBitmapIndex = -1;  // the bitmap's index in an XML layout's table
  char m_szFileName[260] = {};
  // The CMYK planes of kind 9, shared between assigned records.
  std::shared_ptr<BLENDPLANES> m_pImageList;
  BLENDTILING m_Tiling;
  float ImageScale = 1;
  // The shift of the bitmap inside the owner, in the owner's units (the
  // image fill's tiling shift in layout files).
  FPOINT ImageOffset;
  // The factor by which a photomask's bitmap outgrows the mask
  // ("Globals.PhotomaskPadding" when the record is made).
  float PhotomaskPadding = 1;
  BYTE RebuildMark = 0;  // the cached rendering must be rebuilt
  // The cached rendering; never shared by copies.
  CBlenderCache m_Cache;
  char BitmapPath[260] = {};
  BYTE CopyFailed = 0;  // the last copy could not get its own bitmap
  LONG m_nDrawParam = 0;
  FRECT m_rcStored[2];  // kept and copied with the record
  LONG m_nEndParams[2] = {0, 0};
  POINT m_ptDrag{0, 0};
  BLENDBACKCOLOR m_BackColor;
  // While the owner's archive record goes to or comes from the active
  // store: the bitmap is its companion file `m_szStateFile` (set by the
  // graphic's store code), not part of the archive.
  LONG m_bInStateStore = 0;
  LONG m_bStateBitmapDirty = 0;  // another bitmap since the store wrote the file
  char m_szStateFile[260] = {};
  BLENDTRANSFORM m_SubState;
  DynEffectSettings Bevel;
  DynEffectSettings DynOutline;
  DynEffectSettings DynShadow;
  DynEffectSettings DynContour;
  DynEffectSettings m_DynContour2;  // copied by assignment only
  // The second and third dynamic outline of the graphic.
  DynEffectSettings DynOutline2;
  DynEffectSettings DynOutline3;
  // The feather: done flag (cleared when it changes), offset, a kept value
  // and the feather mask (a pool lease).
  BYTE m_bFeatherDone = 0;
  float m_fFeatherOffset = 0;
  float m_fFeatherExtra = 0;
  CLeadBitmap* m_pFeatherBitmap = nullptr;
  LONG m_nDrawFlags = 0;
  BYTE m_bDrawFlags[3] = {0, 0, 0};
  LONG m_nStoredParam2 = 0;  // kept in files; nothing reads it
  LONG m_bOwnsPointers = 1;
  LONG m_nRainbowPeer = 0;  // copied with the rainbow and reflect switches
  LONG m_nDragState = 0;
  LONG m_nBeforeNodeSet = 0;
  LONG m_nNodeSet = 0;  // non-zero: the node editor works on the colour nodes
  LONG m_nPerSetFlag[2] = {0, 0};
  // The colours of the nodes (the first is the start colour) and the
  // colour slot of kind 7.
  CColor6 Colors[kControlPoints];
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
  // The last device rectangle drawn, grown by 2 pixels on each side; not
  // stored.
  RECT m_rcDevice{0, 0, 0, 0};

 private:
  // Every setting of the other record but the leased objects (bitmap,
  // feather bitmap, alpha mask, planes), owner and editor.
  void CopySettings(const CBlender& other);
  // Gives one held bitmap back: a pool lease is released, a plain bitmap
  // deleted.
  static void GiveBack(CLeadBitmap*& bitmap);
  // A pool lease of its own on a shared bitmap; a plain bitmap cannot be
  // shared and is duplicated into the pool instead.
  // Only the tests call it; defined in tests/support/probes.
  static CLeadBitmap* Share(CLeadBitmap* bitmap);
  // The transparency settings beside `Type`.
  void CopyTransparencySettings(const CBlender& other);
  // The four dynamic-effect records (and the second and third outline
  // rings) back to their initial values.
  void ResetEffectSettings();
  // The parts of Write and Read (Blender_file.cpp).
  bool WriteEffectSettings(CBinFile& file, WORD version) const;
  void ReadEffectSettings(CBinFile& file, WORD version);
  bool WriteBitmapHeader(CBinFile& file, WORD version) const;
  void ReadBitmapHeader(CBinFile& file, WORD version);
  bool WriteEmbeddedTile(CBinFile& file) const;
  void ReadEmbeddedTile(CBinFile& file);
  // The bitmap as an image file of the format in memory: at 32 bits from
  // an engine surface, else at the bitmap's depth. LEAD_SUCCESS or the
  // library's error, with the reason in error.
  int EncodeBitmap(int format, int quality, std::string& bytes, std::string& error) const;
  // The autosave side file of the bitmap (kind 15 in binary layouts).
  int WriteSideFilePayload(CBinFile& file, bool& ok);
  void ReadSideFilePayload(CBinFile& file);
  // The archive form of 650 or 701 after its leading number.
  void SerializeNodeForm(CArchive& ar, LONG form, CLogFile* log);
  // The end of every archive read.
  void FinishArchiveLoad();
  int WriteBitmapPayload(CBinFile& file, WORD version, CBottomProgress* progress, bool& ok);
  bool WritePlanes(CBinFile& file, WORD version) const;
  int ReadBitmapPayload(CBinFile& file, WORD version);
  int ReadPlanes(CBinFile& file, WORD version);
  // The owner's window, null without an owner or editor.
  const CRealWnd* GetWindow() const;
  // Both elliptical gradients (Blender_gradients.cpp).
  int RenderEllipse(CDIBRenderSurface& surface, bool precise);
  // The feather bitmap made when missing and drawn unless it is done.
  void EnsureFeatherMask(const RECT& bounds);
};

// Adds the step to a fraction: below 0 it restarts at 1 + step, above 1 at
// step (one step into the range, not one turn back).
double WrapAddUnit(double value, double step);
// The name of the ICC profile that the XMP packet of an image file names
// ("<photoshop:ICCProfile>...</photoshop:ICCProfile>" within its first
// 65,000 bytes); false when there is none.
bool FindPhotoshopProfileName(const char* path, std::string& name);
// Paints the bitmap through the imaging layer from the source rectangle
// (clipped) into the destination rectangle (clipped) of the device
// context with the raster operation; 1 for a null bitmap.
int PaintLeadBitmap(const CLeadBitmap* bitmap, HDC dc, const RECT& source,
                    const RECT& clippedSource, const RECT& destination,
                    const RECT& clippedDestination, DWORD rop);
// Prints the bitmap into the rectangle of the device context; 1 on
// success and for a null bitmap.
int PrintLeadBitmap(const CLeadBitmap* bitmap, HDC dc, const RECT& rect);
