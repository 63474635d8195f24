/*
 * Keeps a graphic's blend record: its life cycle, copying, node geometry, node overlay and the
 * placement of its image. Init is the common starting point; constructors and CopyFrom run it
 * before anything else is filled in. Held bitmaps leave the record through GiveBack, which tells
 * pool leases from plain bitmaps. Changes to the look raise RebuildMark, and Invalidate also
 * clears the cache's valid flag, so the next drawing renders again. Nodes are stored in the
 * owner's units and mapped to layout units for the overlay.
 */
#include "bitmaps/blends/Blender.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/ImageAdjustments.h"
#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "core/GeomConstants.h"
#include "core/logs/FuncTrace.h"
#include "core/logs/Trace.h"
#include "exchange/PSOut.h"
#include "geometry/curves/bez.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/GraphicHost.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "services/settings/GlobalSettings.h"

namespace {

// One member copied; an array element by element.
template <class Value>
void CopyValue(Value& to, const Value& from) {
  to = from;
}
// Calls itself for nested arrays: ControlPoints, a 2 by 20 array, is copied as two rows of twenty
// points, each point by plain assignment.
template <class Value, std::size_t N>
void CopyValue(Value (&to)[N], const Value (&from)[N]) {
  for (std::size_t i = 0; i < N; ++i) CopyValue(to[i], from[i]);
}

// The listed members of one record copied from another, in the list's
// order.
template <auto... Members, class Record>
void CopyMembers(Record& to, const Record& from) {
  (CopyValue(to.*Members, from.*Members), ...);
}

}  // namespace

// Planes are deleted directly and not through the pool, so a slot must hold a plain bitmap, never
// a pool lease. Records share the list through a shared pointer, so this runs when the last of
// them lets go.
BLENDPLANES::~BLENDPLANES() {
  for (CLeadBitmap*& plane : Planes) {
    delete plane;
    plane = nullptr;
  }
}

CBlender::~CBlender() {
  GiveBack(Bitmap);
  GiveBack(m_pFeatherBitmap);
  GiveBack(m_InvAlpha.Mask);
}

// Takes the pointer by reference and clears it, so giving the same member back twice does nothing
// the second time. The pool is asked whether it made the bitmap, because a lease must be released
// and a plain bitmap deleted.
void CBlender::GiveBack(CLeadBitmap*& bitmap) {
  if (!bitmap) return;
  CBitmapPool& pool = CBitmapPool::Get();
  if (pool.Made(bitmap))
    pool.Release(bitmap);
  else
    delete bitmap;
  bitmap = nullptr;
}

// Copies by an explicit list of member pointers. A field added to the record must be added here as
// well; otherwise a copy made by CopyFrom keeps the value that Init gave it.
void CBlender::CopySettings(const CBlender& other) {
  // clang-format off
  CopyMembers<
      &CBlender::BitmapRect,
      &CBlender::Type,
      &CBlender::Kind,
      &CBlender::Feather,
      &CBlender::ControlPoints,
      &CBlender::m_fNodeMid,
      &CBlender::m_fNodeMidSaved,
      &CBlender::m_WorkPoints,
      &CBlender::m_nGradNodeCount,
      &CBlender::m_nCurNode,
      &CBlender::m_nHotNode,
      &CBlender::m_wRecordVersion,
      &CBlender::m_nStoredParam,
      &CBlender::m_nTransNodeCount,
      &CBlender::m_fTransExtra,
      &CBlender::m_rcBlend,
      &CBlender::m_nBitmapIndex,
      &CBlender::m_szFileName,
      &CBlender::m_Tiling,
      &CBlender::ImageScale,
      &CBlender::ImageOffset,
      &CBlender::PhotomaskPadding,
      &CBlender::RebuildMark,
      &CBlender::BitmapPath,
      &CBlender::CopyFailed,
      &CBlender::m_nDrawParam,
      &CBlender::m_rcStored,
      &CBlender::m_nEndParams,
      &CBlender::m_ptDrag,
      &CBlender::m_BackColor,
      &CBlender::m_bInStateStore,
      &CBlender::m_bStateBitmapDirty,
      &CBlender::m_szStateFile,
      &CBlender::m_SubState,
      &CBlender::Bevel,
      &CBlender::DynOutline,
      &CBlender::DynShadow,
      &CBlender::DynContour,
      &CBlender::m_DynContour2,
      &CBlender::DynOutline2,
      &CBlender::DynOutline3,
      &CBlender::m_bFeatherDone,
      &CBlender::m_fFeatherOffset,
      &CBlender::m_fFeatherExtra,
      &CBlender::m_nDrawFlags,
      &CBlender::m_bDrawFlags,
      &CBlender::m_nStoredParam2,
      &CBlender::m_bOwnsPointers,
      &CBlender::m_nRainbowPeer,
      &CBlender::m_nDragState,
      &CBlender::m_nBeforeNodeSet,
      &CBlender::m_nNodeSet,
      &CBlender::m_nPerSetFlag,
      &CBlender::Colors,
      &CBlender::ColorSlot,
      &CBlender::FileSettings,
      &CBlender::Rect,
      &CBlender::NoOutput
  >(*this, other);
  // clang-format on
  CopyTransparencySettings(other);
}

// Takes type before kind, while the overload it calls takes kind before type. Both are LONG, so
// the compiler does not notice a swapped pair.
void CBlender::Init(CLeadBitmap* bitmap, LONG type, LONG kind, CGraphic* owner) {
  // The reset gives back whatever Bitmap holds. Clearing the member first keeps the caller's
  // bitmap alive when it is the one already held.
  if (bitmap == Bitmap) Bitmap = nullptr;  // kept through the reset
  Init(false, kind, type, owner);
  Bitmap = bitmap;
  // Set after the reset, which clears the flag, so that the state store writes the new bitmap.
  m_bStateBitmapDirty = 1;
}

void CBlender::Init(bool newBitmap, LONG kind, LONG type, CGraphic* owner) {
  // Must come before the presets below, which take their node positions and colours from the
  // owner.
  Owner = owner;
  m_pEditor = CGraphicHost::GetCurrent();
  m_nCurNode = 0;
  m_nHotNode = 0;
  m_nStoredParam = 150;
  m_rcBlend = RECT{0, 0, 0, 0};
  m_bInStateStore = 0;
  m_bStateBitmapDirty = 0;
  std::memset(m_szStateFile, 0, sizeof m_szStateFile);
  TransparencyByte = 0;
  m_nTransNodeCount = 0;
  Transparency = 0;
  TransparencyStrength = 0;
  Type = type;
  TransparencyFlags = 0;
  TransparencyReverse = 0;
  m_fTransExtra = 0.2f;
  m_nBitmapIndex = -1;
  ImageScale = 1.0f;
  ImageOffset = FPOINT(0, 0);
  PhotomaskPadding = Globals.PhotomaskPadding;
  m_nEndParams[0] = m_nEndParams[1] = 0;
  std::memset(m_szFileName, 0, sizeof m_szFileName);
  FileSettings = BLENDFILESETTINGS();
  FileSettings.TilingFlags = Globals.EmbedTiledImages ? 1 : 0;
  m_Tiling = BLENDTILING();
  std::memset(BitmapPath, 0, sizeof BitmapPath);
  ResetEffectSettings();
  m_DynContour2 = InitialDynContourSettings();
  m_nDrawParam = 0;
  m_rcStored[0] = FRECT();
  BitmapRect = FRECT();
  RebuildMark = 0;
  // A null rectangle spares nothing, so the cache surface goes too and not merely its valid flag.
  m_Cache.Delete(nullptr);
  m_Cache.bValid = 0;
  FreeBitmap();  // the bitmap, the feather bitmap and the alpha mask
  m_InvAlpha = BLENDINVALPHA();
  m_nDrawFlags = 0;
  std::memset(m_bDrawFlags, 0, sizeof m_bDrawFlags);
  m_nStoredParam2 = 0;
  m_nRainbowPeer = 0;
  m_nDragState = 0;
  m_nBeforeNodeSet = 0;
  m_nNodeSet = 0;
  m_nPerSetFlag[0] = m_nPerSetFlag[1] = 0;
  m_bOwnsPointers = 1;
  m_bFeatherDone = 0;
  Feather = 0;
  m_fFeatherOffset = 0;
  m_fFeatherExtra = 0;
  // Drops only this record's reference; another record sharing the planes keeps them.
  m_pImageList.reset();
  m_ptDrag = POINT{0, 0};
  m_SubState = BLENDTRANSFORM();
  // Set ahead of the presets, because the four-corner preset raises the count to 4.
  m_nGradNodeCount = 2;
  for (int i = 0; i < kControlPoints; ++i) {
    ControlPoints[0][i] = m_WorkPoints[i] = ControlPoints[1][i] = FPOINT(0, 0);
    m_fNodeMid[i] = m_fNodeMidSaved[i] = 0.5f;
    Colors[i] = CColor6();
  }
  ColorSlot = CColor6();
  // The presets, for a kind newly chosen on an owner.
  if (owner) {
    // Kind still holds the previous kind here. Kind 1 chosen on a record of kind 0 gets the
    // two-node preset, but on a record of kind 13 it gets none and its nodes stay at (0, 0).
    if ((kind == BLEND_KIND_LINEAR && Kind == BLEND_KIND_NONE) || kind == BLEND_KIND_TWO_NODE)
      InitTwoNodePreset();
    else if (kind == BLEND_KIND_FOUR_CORNER)
      InitFourCornerPreset();
  }
  // Stored only now because the preset test above needs the old kind.
  Kind = kind;
  if (newBitmap) Bitmap = CBitmapPool::Get().NewBitmap();
  CopyFailed = 0;
  FileSettings.BitmapHue = FileSettings.BitmapContrast = FileSettings.BitmapBrightness =
      FileSettings.BitmapSaturation = 0;
  m_rcStored[1] = FRECT();
  m_BackColor = BLENDBACKCOLOR();
}

bool CBlender::CopyFrom(const CBlender& other, bool copyBitmap) {
  // Without this test a self-copy would reset the record before reading it.
  if (&other == this) return true;
  // Kept aside because the reset below clears the owner.
  CGraphic* owner = Owner;
  Init(false, 0, 0, nullptr);
  CopySettings(other);
  Owner = owner;
  // Also picks the editor anew from the kept owner, since the reset fell back to the current one.
  SetOwner(owner);
  // Copied by assignment only.
  m_DynContour2 = DynEffectSettings();
  // The remembered transform came from the other record's owner, so it does not count as seen for
  // this one.
  m_SubState.Valid = 0;
  // Builds a separate plane list instead of sharing the pointer, so later work on either record's
  // planes leaves the other alone. Empty slots stay null at the same index.
  if (other.m_pImageList) {
    auto planes = std::make_shared<BLENDPLANES>();
    planes->Count = other.m_pImageList->Count;
    for (int i = 0; i < 5; ++i) {
      const CLeadBitmap* plane = other.m_pImageList->Planes[i];
      if (!plane) continue;
      planes->Planes[i] = new CLeadBitmap;
      planes->Planes[i]->CopyFrom(*plane);
    }
    m_pImageList = std::move(planes);
  }
  // The settings list brought over the other record's flag; from here it speaks for this copy
  // alone.
  CopyFailed = 0;
  CBitmapPool& pool = CBitmapPool::Get();
  if (copyBitmap && other.Bitmap) {
    // A null duplicate makes the whole call answer false, yet the remaining steps still run, so
    // the settings are usable without the bitmap.
    Bitmap = pool.Duplicate(other.Bitmap);
    if (!Bitmap) CopyFailed = 1;
  }
  if (other.m_pFeatherBitmap) m_pFeatherBitmap = pool.Duplicate(other.m_pFeatherBitmap);
  // The copy draws its own cache.
  RebuildMark = 1;
  m_InvAlpha = BLENDINVALPHA();
  return CopyFailed == 0;
}

void CBlender::CopyTransparencySettings(const CBlender& other) {
  Transparency = other.Transparency;
  TransparencyStrength = other.TransparencyStrength;
  TransparencyFlags = other.TransparencyFlags;
  TransparencyReverse = other.TransparencyReverse;
  TransparencyByte = other.TransparencyByte;
}

int CBlender::GetTransparencyPointCount() const {
  if (Type == 3 || Type == 4) return 3;
  return Type == 15 ? 4 : 2;
}

void CBlender::FreeBitmap() {
  GiveBack(Bitmap);
  GiveBack(m_pFeatherBitmap);
  // The mask must go back before the structure is reset, since the reset overwrites the only
  // pointer to the lease.
  GiveBack(m_InvAlpha.Mask);
  m_InvAlpha = BLENDINVALPHA();
}

bool CBlender::NewBitmap(int width, int height, int bitsPerPixel) {
  GiveBack(Bitmap);
  Bitmap = CBitmapPool::Get().NewBitmap();
  m_bStateBitmapDirty = 1;
  // When the pixels cannot be made, the record still holds the new bitmap object without pixels.
  // HasBitmap tells the two states apart; a null test on Bitmap does not.
  return Bitmap->Create(width, height, bitsPerPixel) == LEAD_SUCCESS;
}

void CBlender::SetBitmap(CLeadBitmap* bitmap) {
  // Handing in the bitmap already held neither gives it back nor marks it as changed. A null
  // bitmap is accepted and leaves a kind 4 record that IsActive reports as unused.
  if (bitmap != Bitmap) {
    GiveBack(Bitmap);
    m_bStateBitmapDirty = 1;
  }
  Bitmap = bitmap;
  // The checked kind setter comes with the fill-effect settings; a bitmap
  // record is kind 4 whatever it held.
  Kind = BLEND_KIND_BITMAP;
  Invalidate();
}

int CBlender::NormalizeBitmapOrientation() {
  if (!Bitmap) return LEAD_ERROR_NO_BITMAP;
  return Bitmap->ChangeViewPerspective(IMAGE_TOP_LEFT);
}

// Stores the editor as it is at this moment. GetEditor looks at the owner again on each call and
// does not read the stored member.
void CBlender::SetOwner(CGraphic* owner) {
  Owner = owner;
  m_pEditor = owner && owner->Editor ? owner->Editor : CGraphicHost::GetCurrent();
}

void CBlender::Invalidate() {
  RebuildMark = 1;
  m_Cache.bValid = 0;
}

void CBlender::InvalidateAndUpdate() {
  Invalidate();
  if (Owner) Owner->Update(0, 0);
}

void CBlender::InvalidateAndRefresh() {
  Invalidate();
  if (Owner) Owner->Refresh(0);
}

// The overlay inverts pixels, so the first drawing removes the marks and the second restores them
// around the update. handlesShown must match what is on the window: if the handles were not there,
// the first call would draw them instead of erasing them.
void CBlender::UpdateWithHandles(bool handlesShown) {
  if (!Owner) return;
  if (handlesShown) DrawNodeHandles();
  Owner->Update(0, 0);
  if (handlesShown) DrawNodeHandles();
}

bool CBlender::IsActive() const {
  // Pixels alone decide for kind 4: a bitmap record without them is inactive even when a
  // transparency type or feather is set.
  if (Kind == BLEND_KIND_BITMAP) return HasPixels();
  return Kind != BLEND_KIND_NONE || Type != 0 || Feather != 0;
}

// Asks only whether the bitmap object exists, not whether it has pixels; HasPixels makes the
// stricter test.
bool CBlender::HasImage() const {
  return (Kind == BLEND_KIND_BITMAP && Bitmap) || (Kind == BLEND_KIND_CMYK_PLANES && HasPlanes());
}

bool CBlender::HasBitmap() const { return Bitmap && Bitmap->IsAllocated(); }

bool CBlender::IsThreePointMode() const {
  return m_nNodeSet ? Kind == BLEND_KIND_ELLIPTICAL : Type == BLEND_TRANS_THREE_POINT;
}

bool CBlender::HasColorAdjustments() const {
  return FileSettings.BitmapHue != 0 || FileSettings.BitmapContrast != 0 ||
         FileSettings.BitmapBrightness != 0 || FileSettings.BitmapSaturation != 0;
}

// Compares the floats exactly, so the smallest change of a value counts as a difference.
bool CBlender::AdjustmentsDiffer(float hue, float contrast, float brightness,
                                 float saturation) const {
  return FileSettings.BitmapHue != hue || FileSettings.BitmapContrast != contrast ||
         FileSettings.BitmapBrightness != brightness || FileSettings.BitmapSaturation != saturation;
}

bool CBlender::IsTileFound() const {
  return Kind == BLEND_KIND_IMAGE_FILL && !GetTileFileName().empty() && Owner &&
         (Owner->Flags5 & PF5_IMAGE_FILL) && m_Tiling.Found;
}

bool CBlender::IsPdfDriver() const {
  CPSOut* driver = GetOutputDriver();
  return driver && driver->GetDriverKind() == 3;
}

bool CBlender::IsTile32Bit(const std::string& fileName, const std::string& folder) {
  const std::string path = CImageFillLibrary::FindImage(fileName, folder);
  if (path.empty()) return false;
  // The depth is learned by reading the file whole and decoding it, so each call costs a full
  // image load. An unreadable file gives no bytes and answers false.
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CLeadBitmap image;
  return !bytes.empty() && image.LoadMemory(bytes, nullptr) == LEAD_SUCCESS &&
         image.GetBitsPerPixel() == 32;
}

void CBlender::SetTilePath(const std::string& fileName, const std::string& folder) {
  // A path longer than 259 characters is cut to fit the buffer and its terminator, and the file
  // name at the end suffers first.
  std::snprintf(BitmapPath, sizeof BitmapPath, "%s/%s", folder.c_str(), fileName.c_str());
}

std::string CBlender::GetTileFileName() const {
  // The length is bounded by the buffer, so an array filled to its last byte without a terminator
  // is still read within its limits.
  const std::string path(BitmapPath, strnlen(BitmapPath, sizeof BitmapPath));
  // Either slash separates. For "woods/light/oak.png" the name is "oak.png" and GetTileFolder
  // gives "woods/light"; a path without a slash is all name and has an empty folder.
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CBlender::GetTileFolder() const {
  const std::string path(BitmapPath, strnlen(BitmapPath, sizeof BitmapPath));
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Leaves m_DynContour2 alone; Init resets that one itself.
void CBlender::ResetEffectSettings() {
  Bevel = InitialBevelSettings();
  DynOutline = DynOutline2 = DynOutline3 = InitialDynOutlineSettings();
  DynShadow = InitialDynShadowSettings();
  DynContour = InitialDynContourSettings();
}

// Looks at the first outline only; the second and third do not count.
bool CBlender::HasAnyDynamicEffect() const {
  return Bevel.IsOn() || DynOutline.IsOn() || DynShadow.IsOn() || DynContour.IsOn();
}

// Nodes, colours and the feather amount keep their values here; Init is the call that resets them.
void CBlender::Delete() {
  CFuncTrace trace("CBlender::Delete", Owner ? Owner->Name : "");
  ResetEffectSettings();
  Kind = BLEND_KIND_NONE;
  Type = 0;
  DeleteCache(nullptr);
  FreeBitmap();
  m_SubState = BLENDTRANSFORM();
}

void CBlender::InitKind(LONG kind) {
  if (kind != BLEND_KIND_LINEAR) return;
  Colors[1] = CColor6(nullptr, nullptr, 0xFFFFFF);
  Colors[1].MakeAutoName();
  FRECT bounds;
  bounds.InitLBRT(0, 0, 1, 0);
  if (Owner) bounds = Owner->Actual;
  const float middle = (bounds.bottom + bounds.top) / 2;
  ControlPoints[0][0] = FPOINT(bounds.left, middle);
  ControlPoints[0][1] = FPOINT(bounds.right, middle);
  RebuildMark = 1;
}

namespace {

// The colour at saturation 0 and value 100, its hue kept.
CColor6 MakeWhiteVariant(const CColor6& color) {
  // Keeping the hue matters for blends stepped in hue, saturation and value: the run from the
  // colour to this white then has no other hues to pass through.
  CColor6 white = color;
  white.ConvertToHSV();
  SetColorValueHSV(white.value, white.GetComponent(0), 0, 100);
  return white;
}

FPOINT Midpoint(const FPOINT& a, const FPOINT& b) {
  return FPOINT((a.x + b.x) / 2, (a.y + b.y) / 2);
}

}  // namespace

void CBlender::InitTwoNodePreset() {
  if (!Owner) return;
  FPOINT* nodes = ControlPoints[0];
  Owner->LayoutToLocalInto(Owner->GetBottomMiddle(), nodes[0]);
  Owner->LayoutToLocalInto(Owner->GetTopMiddle(), nodes[1]);
  // Node 2 is skipped and keeps its value; the node count also stays at 2, so this point is not
  // among the colour nodes in use.
  nodes[3] = Midpoint(nodes[0], nodes[1]);
  if (Owner->HasColor(true)) {
    Colors[0] = Owner->GetFillColor();
    Colors[1] = MakeWhiteVariant(Colors[0]);
  } else {
    Colors[0] = CColor6(nullptr, nullptr, 0x000000);
    Colors[1] = CColor6(nullptr, nullptr, 0xFFFFFF);
  }
}

void CBlender::InitFourCornerPreset() {
  if (!Owner) return;
  FPOINT* nodes = ControlPoints[0];
  Owner->LayoutToLocalInto(Owner->GetBottomLeft(), nodes[0]);
  Owner->LayoutToLocalInto(Owner->GetBottomRight(), nodes[1]);
  Owner->LayoutToLocalInto(Owner->GetTopRight(), nodes[2]);
  Owner->LayoutToLocalInto(Owner->GetTopLeft(), nodes[3]);
  m_nGradNodeCount = 4;
  if (Owner->HasColor(true)) {
    // Nodes 0 and 1 are the bottom corners and 2 and 3 the top ones, so the fill colour lies along
    // the bottom edge and fades to white upwards.
    Colors[0] = Colors[1] = Owner->GetFillColor();
    Colors[2] = Colors[3] = MakeWhiteVariant(Colors[0]);
  } else {
    // A COLORREF keeps red in its low byte, so 0x0000FF is red and 0xFF0000 is blue.
    const COLORREF corners[4] = {0x000000, 0x0000FF, 0xFF0000, 0xFFFFFF};
    for (int i = 0; i < 4; ++i) Colors[i] = CColor6(nullptr, nullptr, corners[i]);
  }
}

const CColor6& CBlender::GetFirstColor() const {
  return Kind == BLEND_KIND_COLOR_SLOT ? ColorSlot : Colors[0];
}

void CBlender::SetFirstColor(const CColor6& color) {
  (Kind == BLEND_KIND_COLOR_SLOT ? ColorSlot : Colors[0]) = color;
  RebuildMark = 1;
}

void CBlender::SetStartColor(const CColor6& color) {
  Colors[0] = color;
  RebuildMark = 1;
}

void CBlender::SetFeather(float amount) {
  Feather = amount;
  // Clearing the flag makes the feather mask count as out of date, since it was drawn for the old
  // amount.
  m_bFeatherDone = 0;
  RebuildMark = 1;
}

// The index runs opposite to the flag: a non-zero m_nNodeSet selects row 0, the colour nodes, and
// zero selects row 1, the transparency nodes.
const FPOINT* CBlender::GetActiveNodes() const { return ControlPoints[m_nNodeSet ? 0 : 1]; }

void CBlender::MapControlPoints(const CBaseGraphic& graphic, FPOINT* out) const {
  for (int set = 0; set < 2; ++set)
    for (int i = 0; i < kControlPoints; ++i) {
      const FPOINT& p = ControlPoints[set][i];
      // The output is flat, one set after the other: node 3 of set 1 lands at 1 * 20 + 3 = 23.
      // SetControlPoints reads the same layout.
      out[set * kControlPoints + i] = graphic.LocalToLayoutPoint(p.x, p.y);
    }
}

void CBlender::SetControlPoints(const CBaseGraphic& graphic, const FPOINT* in) {
  for (int set = 0; set < 2; ++set)
    for (int i = 0; i < kControlPoints; ++i)
      graphic.LayoutToLocalInto(in[set * kControlPoints + i], ControlPoints[set][i]);
  RebuildMark = 1;
}

// Turns positions into fractions of the base bounds. With left 10, bottom 20, width 100 and height
// 50, the node (60, 45) becomes (0.5, 0.5). A second call would scale the fractions again, so each
// call needs its counterpart before the next.
void CBlender::NodesToUnitSpace() {
  if (!Owner) return;
  const FRECT base = Owner->GetBaseBounds();
  const float w = base.right - base.left, h = base.top - base.bottom;
  // A base without width or height would divide by zero, so the nodes are left as they are.
  if (w == 0 || h == 0) return;
  for (auto& set : ControlPoints)
    for (FPOINT& p : set) p = FPOINT((p.x - base.left) / w, (p.y - base.bottom) / h);
}

void CBlender::NodesFromUnitSpace() {
  if (!Owner) return;
  // The bounds are read afresh, so nodes held as fractions follow a resize made between the two
  // calls: (0.5, 0.5) in a base now 200 wide and 50 high at (10, 20) becomes (110, 45).
  const FRECT base = Owner->GetBaseBounds();
  const float w = base.right - base.left, h = base.top - base.bottom;
  for (auto& set : ControlPoints)
    for (FPOINT& p : set) p = FPOINT(p.x * w + base.left, p.y * h + base.bottom);
}

// Converts in place: source and target are the same point, so LayoutToLocalInto has to finish
// reading before it writes.
void CBlender::NodesFromLayout() {
  if (!Owner) return;
  for (auto& set : ControlPoints)
    for (FPOINT& p : set) Owner->LayoutToLocalInto(p, p);
}

const CRealWnd* CBlender::GetWindow() const {
  if (!Owner) return nullptr;
  const CGraphicHost* editor = GetEditor();
  return editor ? editor->GetMappingWindow() : nullptr;
}

// Paints solid black and white, so unlike the marks of DrawNodeHandles a second drawing does not
// bring the window back.
void CBlender::DrawNodeHandle(int index) const {
  const CRealWnd* window = GetWindow();
  if (!window || index < 0 || index >= kControlPoints) return;
  const FPOINT* nodes = GetActiveNodes();
  const FPOINT p = Owner->LocalToLayoutPoint(nodes[index].x, nodes[index].y);
  const int size = index == m_nHotNode ? 10 : 8;
  auto& target = const_cast<CRealWnd&>(*window);
  target.PatBltSquare(p, size, BLACKNESS, false);
  target.PatBltSquare(p, size - 2, WHITENESS, false);
}

void CBlender::DrawNodeHandles() const {
  const CRealWnd* mapping = GetWindow();
  if (!mapping || !IsActive()) return;
  const bool colourSet = m_nNodeSet != 0;
  // A plain colour slot has no nodes to drag, and neither has uniform transparency on the next
  // line, so both show no overlay.
  if (colourSet && (Kind == BLEND_KIND_NONE || Kind == BLEND_KIND_COLOR_SLOT)) return;
  if (!colourSet && (Type == 0 || Type == BLEND_TRANS_UNIFORM)) return;
  auto& window = const_cast<CRealWnd&>(*mapping);
  const FPOINT* nodes = GetActiveNodes();
  auto layout = [this, nodes](int i) { return Owner->LocalToLayoutPoint(nodes[i].x, nodes[i].y); };
  // Every mark inverts what lies beneath it, so that drawing the overlay
  // again restores the window: a handle is the frame between its square
  // and the square 2 pixels smaller.
  auto handle = [this, &window, &layout](int i) {
    const FPOINT p = layout(i);
    const int size = i == m_nHotNode ? 10 : 8;
    window.PatBltSquare(p, size, DSTINVERT, false);
    window.PatBltSquare(p, size - 2, DSTINVERT, false);
  };
  auto line = [&window, &layout](int a, int b) {
    window.DrawLineROP(layout(a), layout(b), R2_NOT);
  };
  if (!colourSet && Type == BLEND_TRANS_CURVED) {
    // The nodes are not in curve order: 0 and 1 are the ends, 2 and 3 the control points between
    // them.
    BEZ curve(layout(0), layout(2), layout(3), layout(1));
    FPOINT points[33];
    const int n = curve.Flatten(32, points);
    for (int i = 0; i + 1 < n; ++i) window.DrawLineROP(points[i], points[i + 1], R2_NOT);
    // Node 0 gets no frame in this branch; the small square drawn last is its only mark.
    handle(1);
    handle(2);
    handle(3);
  } else if (colourSet && Kind == BLEND_KIND_FOUR_CORNER) {
    for (int i = 1; i < 4; ++i) line(0, i);
    for (int i = 0; i < 4; ++i) handle(i);
  } else {
    line(0, 1);
    // Only colour gradients show more than two nodes, and the stored count is capped at the array
    // size: a count of 5 gives handles 0 to 4.
    const int count =
        colourSet && m_nGradNodeCount > 2 ? std::min(m_nGradNodeCount, kControlPoints) : 2;
    for (int i = 0; i < count; ++i) handle(i);
    if (IsThreePointMode()) {
      line(0, 2);
      // With three or more nodes the loop above has already drawn handle 2; inverting it again
      // would erase it.
      if (count <= 2) handle(2);
    }
  }
  // Marks the start node, so the direction of the blend can be seen.
  window.PatBltSquare(layout(0), 4, DSTINVERT, false);
}

// A group that the source does not use is skipped, so copying can replace a gradient,
// transparency, feather or effect here but cannot switch one off. The rainbow and reflect switches
// are the exception: they are taken over even when zero.
bool CBlender::CopySelected(const CBlender& other, DWORD flags) {
  if (&other == this) return true;
  if ((flags & BLEND_COPY_GRADIENT) && other.Kind != BLEND_KIND_NONE) {
    FileSettings.GradientOptions = other.FileSettings.GradientOptions;
    Kind = other.Kind;
    std::memcpy(ControlPoints[0], other.ControlPoints[0], sizeof ControlPoints[0]);
    std::copy(std::begin(other.Colors), std::end(other.Colors), Colors);
    ColorSlot = other.ColorSlot;
    std::copy(std::begin(other.FileSettings.GradientNodeFlags),
              std::end(other.FileSettings.GradientNodeFlags), FileSettings.GradientNodeFlags);
    std::copy(std::begin(other.m_fNodeMid), std::end(other.m_fNodeMid), m_fNodeMid);
    std::copy(std::begin(other.m_fNodeMidSaved), std::end(other.m_fNodeMidSaved), m_fNodeMidSaved);
    std::copy(std::begin(other.m_WorkPoints), std::end(other.m_WorkPoints), m_WorkPoints);
    m_nGradNodeCount = other.m_nGradNodeCount;
    m_nCurNode = other.m_nCurNode;
  }
  if ((flags & BLEND_COPY_TRANSPARENCY) && other.Type != 0) {
    std::memcpy(ControlPoints[1], other.ControlPoints[1], sizeof ControlPoints[1]);
    m_nTransNodeCount = other.m_nTransNodeCount;
    Type = other.Type;
    CopyTransparencySettings(other);
    m_fTransExtra = other.m_fTransExtra;
  }
  if ((flags & BLEND_COPY_FEATHER) && other.Feather != 0) {
    Feather = other.Feather;
    m_fFeatherOffset = other.m_fFeatherOffset;
    m_fFeatherExtra = other.m_fFeatherExtra;
    // The mask in hand belongs to the old feather and has to be drawn again.
    m_bFeatherDone = 0;
  }
  // Can bring over the kind without the gradient's nodes and colours. The tiling settings follow
  // only when the source names a tile, so a source without one leaves this record's tile in place.
  if (flags & BLEND_COPY_KIND_AND_TILING) {
    if (other.Kind != BLEND_KIND_NONE) Kind = other.Kind;
    if (!other.GetTileFileName().empty()) {
      m_Tiling = other.m_Tiling;
      std::memcpy(BitmapPath, other.BitmapPath, sizeof BitmapPath);
      ImageScale = other.ImageScale;
      ImageOffset = other.ImageOffset;
      FileSettings.TilingFlags = other.FileSettings.TilingFlags;
      FileSettings.TilingAdjust = other.FileSettings.TilingAdjust;
      FileSettings.TilingLevelAdjust = other.FileSettings.TilingLevelAdjust;
      FileSettings.TilingLevelSaturation = other.FileSettings.TilingLevelSaturation;
      FileSettings.TilingLevelContrast = other.FileSettings.TilingLevelContrast;
      FileSettings.TilingLevelHue = other.FileSettings.TilingLevelHue;
    }
  }
  FileSettings.GradientRainbow = other.FileSettings.GradientRainbow;
  FileSettings.GradientReflect = other.FileSettings.GradientReflect;
  m_nRainbowPeer = other.m_nRainbowPeer;
  if ((flags & (BLEND_COPY_DYN_OUTLINE | BLEND_COPY_OUTLINE_LOOK)) && other.DynOutline.IsOn())
    DynOutline = other.DynOutline;
  if (other.DynContour.IsOn()) DynContour = other.DynContour;
  if ((flags & BLEND_COPY_DYN_SHADOW) && other.DynShadow.IsOn()) DynShadow = other.DynShadow;
  if ((flags & BLEND_COPY_BEVEL) && other.Bevel.IsOn()) Bevel = other.Bevel;
  RebuildMark = 1;
  // Returned first, then forgotten; the reset alone would lose the lease.
  GiveBack(m_InvAlpha.Mask);
  m_InvAlpha = BLENDINVALPHA();
  return true;
}

int CBlender::GetWidth() const {
  if (m_pImageList && m_pImageList->Planes[0]) return m_pImageList->Planes[0]->GetWidth();
  return Bitmap ? Bitmap->GetWidth() : 0;
}

int CBlender::GetHeight() const {
  if (m_pImageList && m_pImageList->Planes[0]) return m_pImageList->Planes[0]->GetHeight();
  return Bitmap ? Bitmap->GetHeight() : 0;
}

int CBlender::GetBitsPerPixel() const {
  // Follows the number of planes in use, so four planes report 32 bits although each plane holds
  // 8.
  if (m_pImageList) return m_pImageList->Count * 8;
  return Bitmap ? Bitmap->GetBitsPerPixel() : 0;
}

// The returned mask remains the record's lease: callers must not release it, and it is gone once
// the mask is rebuilt or FreeBitmap, Init or CopySelected runs.
CLeadBitmap* CBlender::GetInvertedAlphaMask(const CLeadBitmap* source, bool force, double param) {
  if (!source || !source->IsAllocated()) return nullptr;
  const int w = source->GetWidth(), h = source->GetHeight();
  // The key is the parameter and the size, not the pixels or the source's identity. After pixels
  // change at the same size, force is what brings a new mask.
  if (m_InvAlpha.Valid && m_InvAlpha.Mask && m_InvAlpha.Param == param && !force &&
      m_InvAlpha.Width == w && m_InvAlpha.Height == h)
    return m_InvAlpha.Mask;
  GiveBack(m_InvAlpha.Mask);
  m_InvAlpha = BLENDINVALPHA();
  CLeadBitmap* mask = CBitmapPool::Get().NewBitmap();
  if (mask->Create(w, h, 32) != LEAD_SUCCESS) {
    // The mask is still local here, so the failure leaves an empty cache rather than a half-made
    // entry.
    GiveBack(mask);
    return nullptr;
  }
  // The alpha channel as grey, inverted: opaque pixels give black.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The top byte is the alpha. An alpha of 64 gives 255 - 64 = 191, written as the opaque grey
      // 0xFFBFBFBF; alpha 0 gives white.
      const unsigned v = 255u - (source->GetPixel(x, y) >> 24);
      mask->SetPixel(x, y, 0xFF000000u | (v << 16) | (v << 8) | v);
    }
  m_InvAlpha.Mask = mask;
  m_InvAlpha.Width = w;
  m_InvAlpha.Height = h;
  m_InvAlpha.Param = param;
  m_InvAlpha.Valid = 1;
  return mask;
}

CGraphicHost* CBlender::GetEditor() const {
  if (Owner && Owner->Editor) return Owner->Editor;
  return CGraphicHost::GetCurrent();
}

namespace {

// A pixel value truncated toward zero; values beyond the range stop at its
// ends instead of wrapping.
LONG TruncPixel(double v) {
  // NaN passes through a clamp unchanged, and converting it to an integer is undefined, so it is
  // answered here. Ordinary values lose their fraction: -2.7 becomes -2.
  if (std::isnan(v)) return 0;
  return static_cast<LONG>(std::clamp(std::trunc(v),
                                      static_cast<double>(std::numeric_limits<LONG>::min()),
                                      static_cast<double>(std::numeric_limits<LONG>::max())));
}

// Converts before subtracting, so that edges at opposite ends of the LONG range cannot overflow.
double Width(const RECT& r) { return static_cast<double>(r.right) - r.left; }
double Height(const RECT& r) { return static_cast<double>(r.bottom) - r.top; }

}  // namespace

FRECT CBlender::GetMaskArea() const {
  if (!Owner) return FRECT();
  FRECT area = Owner->GetRotatedBounds();
  const CGraphicHost* editor = GetEditor();
  const CRealWnd* mapping = editor ? editor->GetMappingWindow() : nullptr;
  const RECT image = CalcBitmapDeviceRect(nullptr, mapping);
  // The rectangle is all zero when there is no image. Uniting that would stretch the area to the
  // window's origin, so only a rectangle with an extent is added.
  if (mapping && image.right > image.left && image.bottom > image.top)
    area.Union(mapping->WindowToRealRect(image));
  return area;
}

RECT CBlender::CalcBitmapDeviceRect(const CLeadBitmap* bitmap, const CRealWnd* mapping) const {
  RECT r{0, 0, 0, 0};
  if (!bitmap) bitmap = Bitmap;
  if (!bitmap || !Owner) return r;
  const double bw = bitmap->GetWidth();
  const double bh = bitmap->GetHeight();
  // Both sizes are used as divisors below.
  if (bw <= 0 || bh <= 0) return r;
  if (!mapping) {
    const CGraphicHost* editor = GetEditor();
    mapping = editor ? editor->GetMappingWindow() : nullptr;
  }
  if (!mapping) return r;

  r = mapping->RealToWindowRect(Owner->GetRotatedBounds());
  // The difference of two mapped points leaves the displacement alone, without the owner's
  // position on the device.
  const POINT shift = Owner->ToDevicePoint(ImageOffset.x, ImageOffset.y);
  const POINT origin = Owner->ToDevicePoint(0, 0);
  const double dx = static_cast<double>(shift.x) - origin.x;
  const double dy = static_cast<double>(shift.y) - origin.y;
  // Truncation can bring a quarter turn stored as a float down to 89, so each turn is tested with
  // the whole degree below it. Other angles, negative ones included, take the last branch.
  const int degrees = static_cast<int>(Owner->Rotation * kRadToDeg);
  const double gw = Owner->GetWidth();
  const double gh = Owner->GetHeight();
  // The padding, then the image scale.
  const auto padded = [this](double length) { return length * PhotomaskPadding * ImageScale; };

  // Each side is set from the one before it, so the second length follows
  // the bitmap's aspect ratio from the first.
  int offsetSign = 1;  // +1: moved by (dx, -dy); -1: by (-dx, dy)
  if (degrees == 89 || degrees == 90) {
    // At a quarter turn the bitmap's width runs down the window, so the ratio compared is width to
    // height, where the upright cases use height to width.
    const double ratio = bw / bh;
    if (ratio < gw / gh) {
      r.top = TruncPixel(r.bottom - padded(Height(r)));
      // Height(r) already includes the padding and scale from the line before. Swapping the two
      // statements would compute this side from the unpadded bounds and break the aspect ratio.
      r.right = TruncPixel(r.left + Height(r) / ratio);
    } else {
      r.right = TruncPixel(r.left + padded(Width(r)));
      r.top = TruncPixel(r.bottom - Width(r) * ratio);
    }
    offsetSign = -1;
  } else if (degrees == 179 || degrees == 180) {
    const double ratio = bh / bw;
    if (ratio < gh / gw) {
      r.top = TruncPixel(r.bottom - padded(Height(r)));
      r.left = TruncPixel(r.right - Height(r) / ratio);
    } else {
      r.left = TruncPixel(r.right - padded(Width(r)));
      r.top = TruncPixel(r.bottom - Width(r) * ratio);
    }
  } else if (degrees == 269 || degrees == 270) {
    const double ratio = bw / bh;
    if (ratio < gw / gh) {
      r.bottom = TruncPixel(r.top + padded(Height(r)));
      r.left = TruncPixel(r.right - Height(r) / ratio);
    } else {
      r.left = TruncPixel(r.right - padded(Width(r)));
      r.bottom = TruncPixel(r.top + Width(r) * ratio);
    }
    offsetSign = -1;
  } else {
    // The image covers the bounds and overhangs on one side. In bounds of 200 by 100 pixels at
    // scale and padding 1, a 100 by 100 bitmap has ratio 1, not below 0.5, and becomes 200 by 200;
    // a 400 by 100 bitmap has ratio 0.25 and becomes 400 by 100.
    const double ratio = bh / bw;
    if (ratio < gh / gw) {
      r.bottom = TruncPixel(r.top + padded(Height(r)));
      r.right = TruncPixel(r.left + Height(r) / ratio);
    } else {
      r.right = TruncPixel(r.left + padded(Width(r)));
      r.bottom = TruncPixel(r.top + Width(r) * ratio);
    }
  }
  // The shift is truncated once and added to both opposite edges, so moving the image cannot
  // change its size by a rounding pixel.
  const LONG mx = TruncPixel(offsetSign * dx);
  const LONG my = TruncPixel(-offsetSign * dy);
  r.left = TruncPixel(static_cast<double>(r.left) + mx);
  r.right = TruncPixel(static_cast<double>(r.right) + mx);
  r.top = TruncPixel(static_cast<double>(r.top) + my);
  r.bottom = TruncPixel(static_cast<double>(r.bottom) + my);
  return r;
}
