// The blend record in archives (the graphic's archive record, the active
// store), little-endian, colours in their 57-byte form, points as two
// floats, names as 260-byte fields:
//
//   oldest form    kind, type, stored parameter (i32); 4 x (colour as
//                  0x00BBGGRR u32, colour node, transparency node); the
//                  transparency byte (u8)
//   650 and 701    i32 650 or 701; kind, type, stored parameter (i32);
//                  20 x (colour, colour node, transparency node); the
//                  transparency byte (u8); transparency start and end
//                  (f32), [701: transparency options (i32)], feather amount
//                  and offset (f32); node count (i32), shift, image scale,
//                  tiling scale and adjust (f32), tiling shift; [701: tile
//                  level adjust, saturation (i32), hue (f64), contrast
//                  (i32)]; tile name, tile folder; embedded tile (u16; 650
//                  always 0; 701: 1 in the active store for a named tile
//                  with tiling flags, then u32 N and the tile file's N
//                  bytes); [701: the effect records (below); contrast,
//                  brightness, saturation, hue and the five levels (f32)]
//   then, in all   has image (i32), the bitmap when it has one, the rainbow
//                  switch (i32)
//   702            the active store's form: 701's fields, then what the
//                  record keeps beyond them, so that a graphic restored
//                  from the store is the graphic stored: 20 x node flags
//                  (u16), 20 x midpoints, 20 x saved midpoints (f32), the
//                  transparency reverse switch (i32), the tiling flags
//                  (i16), the gradient options (u32) and reflect switch
//                  (i32), the colour slot (colour), the second stored
//                  parameter and the two end parameters (i32), the file
//                  name (260 bytes), the photomask padding (f32), then the
//                  plane count P (u32) and P x (u32 N, N bytes of a PNG
//                  file of one 8-bit plane)
//
// The effect records, each behind a version byte: bevel (0): options, a,
// b, c (i32), d, colour A, f, g, h, colour B, i; dynamic outline (1):
// options, distances 1-3, widths 1-3, colours 1-3; dynamic shadow (1):
// options, spread, offset x, offset y, scale ratio, colour; dynamic
// contour (0): options, group (i32), offset, spread, stroke width, colour.
//
// The bitmap: in the active store nothing (the companion file); else u32 N
// (0: none), i32 bits per pixel, N bytes of a TIFF file.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/FileFormatError.h"
#include "core/logs/Trace.h"
#include "geometry/forms/ArchiveForms.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/Archive.h"
#include "platform/gdi/images/ImageFiles.h"

namespace {

constexpr LONG kForm650 = 650;
constexpr LONG kForm701 = 701;
constexpr LONG kForm702 = 702;
// At most this many planes (four colour planes and a spare slot).
constexpr DWORD kMaxPlanes = 5;
constexpr std::size_t kNameField = 260;
constexpr int kOldestColors = 4;

void WriteName(CArchive& ar, const std::string& text) {
  char field[kNameField] = {};
  std::memcpy(field, text.data(), std::min(text.size(), kNameField - 1));
  ar.Write(field, kNameField);
}

std::string ReadName(CArchive& ar) {
  char field[kNameField];
  ar.Read(field, kNameField);
  field[kNameField - 1] = 0;
  return field;
}

// Both directions of one value.
template <typename T>
void Value(CArchive& ar, T& v) {
  if (ar.IsStoring())
    ar << v;
  else
    ar >> v;
}

void Point(CArchive& ar, FPOINT& p) {
  if (ar.IsStoring())
    ArchiveWritePoint(ar, p);
  else
    ArchiveReadPoint(ar, p);
}

void Color(CArchive& ar, CColor6& c) {
  if (ar.IsStoring())
    c.WriteArchive(ar);
  else
    c.ReadArchive(ar);
}

void VersionByte(CArchive& ar, BYTE version) {
  // Written for readers that tell record forms apart; not checked here.
  if (ar.IsStoring()) {
    ar << version;
  } else {
    BYTE read = 0;
    ar >> read;
  }
}

void ShowError(const std::string& text) {
  AppMessageBox(TranslateText(text.c_str()), nullptr, MB_OK | MB_ICONWARNING);
}

// The planes of kind 9 in the active store's form: each a PNG file of its
// 8-bit pixels, a plane that cannot be encoded written empty (and read
// back as none).
void SerializePlanes(CArchive& ar, std::shared_ptr<BLENDPLANES>& list) {
  if (ar.IsStoring()) {
    std::vector<std::string> files;
    if (list)
      for (const CLeadBitmap* plane : list->Planes) {
        if (!plane) continue;
        std::string bytes;
        if (!EncodePngBytes(plane->Pixels(), bytes) || bytes.size() > 0xFFFFFFFFu) bytes.clear();
        files.push_back(std::move(bytes));
      }
    ar << static_cast<DWORD>(files.size());
    for (const std::string& bytes : files) {
      ar << static_cast<DWORD>(bytes.size());
      if (!bytes.empty()) ar.Write(bytes.data(), bytes.size());
    }
    return;
  }
  DWORD count = 0;
  ar >> count;
  if (count > kMaxPlanes)
    throw CFileFormatError("a blend record of " + std::to_string(count) + " bitmap planes");
  list.reset();
  if (count == 0) return;
  auto planes = std::make_shared<BLENDPLANES>();
  for (DWORD i = 0; i < count; ++i) {
    DWORD size = 0;
    ar >> size;
    if (size > ar.BytesLeft())
      throw CArchiveException(CArchiveException::endOfFile, "a bitmap plane beyond the end");
    std::string bytes(size, '\0');
    if (size) ar.Read(bytes.data(), size);
    auto plane = std::make_unique<CLeadBitmap>();
    std::string error;
    if (bytes.empty() || plane->LoadMemory(bytes, &error) != LEAD_SUCCESS) {
      TraceMsgUngated("Blender: bitmap plane %u could not be read: %s", static_cast<unsigned>(i),
                      error.c_str());
      continue;
    }
    planes->Planes[i] = plane.release();
  }
  planes->Count = static_cast<int>(count);
  list = std::move(planes);
}

}  // namespace

// ---- Effect records.

void CBlender::SerializeBevel(CArchive& ar) {
  DynEffectSettings& b = Bevel;
  VersionByte(ar, 0);
  Value(ar, b.Options);
  Value(ar, b.Width);
  Value(ar, b.Shift);
  Value(ar, b.ShadowOn);
  Value(ar, b.Feather);
  Color(ar, b.Color);
  Value(ar, b.HighlightOpacity);
  Value(ar, b.HighlightScaleRatio);
  Value(ar, b.ShadowOpacity);
  Color(ar, b.ShadowColor);
  Value(ar, b.ScaleRatio);
}

void CBlender::SerializeDynOutline(CArchive& ar) {
  DynEffectSettings* rings[3] = {&DynOutline, &DynOutline2, &DynOutline3};
  VersionByte(ar, 1);
  Value(ar, DynOutline.Options);
  for (DynEffectSettings* ring : rings) Value(ar, ring->Width);
  for (DynEffectSettings* ring : rings) Value(ar, ring->ScaleRatio);
  for (DynEffectSettings* ring : rings) Color(ar, ring->Color);
}

void CBlender::SerializeDynShadow(CArchive& ar) {
  DynEffectSettings& s = DynShadow;
  VersionByte(ar, 1);
  Value(ar, s.Options);
  Value(ar, s.Width);
  Value(ar, s.OffsetX);
  Value(ar, s.OffsetY);
  Value(ar, s.ScaleRatio);
  Color(ar, s.Color);
}

void CBlender::SerializeDynContour(CArchive& ar) {
  DynEffectSettings& c = DynContour;
  VersionByte(ar, 0);
  Value(ar, c.Options);
  Value(ar, c.GroupId);
  Value(ar, c.Width);
  Value(ar, c.Spread);
  Value(ar, c.StrokeWidth);
  Color(ar, c.Color);
}

void CBlender::SerializeEffectSettings(CArchive& ar) {
  SerializeBevel(ar);
  SerializeDynOutline(ar);
  SerializeDynShadow(ar);
  SerializeDynContour(ar);
}

// ---- The bitmap.

void CBlender::SerializeBitmap(CArchive& ar, CLogFile* log) {
  if (m_bInStateStore) {
    if (ar.IsStoring())
      SaveBitmapToAS(m_szStateFile, log);
    else
      LoadBitmapFromAS(log);
    return;
  }
  if (ar.IsStoring()) {
    std::string bytes;
    std::string error;
    const int bits = Bitmap && Bitmap->GetSurface() ? 32 : (Bitmap ? Bitmap->GetBitsPerPixel() : 0);
    if (EncodeBitmap(IMAGE_FORMAT_TIFF, 100, bytes, error) != LEAD_SUCCESS ||
        bytes.size() > 0xFFFFFFFFu) {
      if (Bitmap && Bitmap->IsAllocated()) ShowError(error);
      ar << static_cast<DWORD>(0);
      return;
    }
    ar << static_cast<DWORD>(bytes.size()) << static_cast<LONG>(bits);
    ar.Write(bytes.data(), bytes.size());
    return;
  }
  DWORD size = 0;
  LONG bits = 0;
  ar >> size;
  if (size == 0) return;
  ar >> bits;
  if (size > ar.BytesLeft())
    throw CArchiveException(CArchiveException::endOfFile,
                            "a bitmap of " + std::to_string(size) + " bytes, more than the " +
                                std::to_string(ar.BytesLeft()) + " bytes left hold");
  std::string bytes(size, '\0');
  ar.Read(bytes.data(), size);
  FreeBitmap();
  CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
  std::string error;
  if (bitmap->LoadMemory(bytes, &error) != LEAD_SUCCESS) {
    CBitmapPool::Get().Release(bitmap);
    ShowError(error.empty() ? "The bitmap could not be read." : error);
    return;
  }
  // The image file holds every depth as 32 bits; the record keeps its own.
  if ((bits == 1 || bits == 8 || bits == 24) && bitmap->GetBitsPerPixel() != bits)
    bitmap->ColorRes(bits);
  Bitmap = bitmap;
}

// ---- The forms.

void CBlender::FinishArchiveLoad() {
  Invalidate();
  m_Cache.Delete(nullptr);
  m_nPerSetFlag[0] = m_nPerSetFlag[1] = 1;
}

void CBlender::SerializeV1(CArchive& ar) {
  if (ar.IsLoading()) FreeBitmap();
  Value(ar, Kind);
  Value(ar, Type);
  Value(ar, m_nStoredParam);
  for (int i = 0; i < kOldestColors; ++i) {
    if (ar.IsStoring()) {
      ar << static_cast<DWORD>(Colors[i].ToCOLORREF());
    } else {
      DWORD color = 0;
      ar >> color;
      Colors[i].InitFromCOLORREF(color);
    }
    Point(ar, ControlPoints[0][i]);
    Point(ar, ControlPoints[1][i]);
  }
  Value(ar, TransparencyByte);
  LONG image = ar.IsStoring() && HasImage() && Bitmap ? 1 : 0;
  Value(ar, image);
  if (image) SerializeBitmap(ar);
  Value(ar, FileSettings.GradientRainbow);
  if (ar.IsLoading()) FinishArchiveLoad();
}

void CBlender::SerializeV650(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kForm650;
    SerializeNodeForm(ar, kForm650, nullptr);
    return;
  }
  LONG form = 0;
  ar >> form;
  SerializeNodeForm(ar, form, nullptr);
}

void CBlender::SerializeV701(CArchive& ar, CLogFile* log) {
  if (ar.IsStoring()) {
    // The active store keeps the whole record; other archives the form
    // other readers know.
    const LONG form = m_bInStateStore ? kForm702 : kForm701;
    ar << form;
    SerializeNodeForm(ar, form, log);
    return;
  }
  LONG form = 0;
  ar >> form;
  SerializeNodeForm(ar, form, log);
}

void CBlender::SerializeNodeForm(CArchive& ar, LONG form, CLogFile* log) {
  const bool storing = ar.IsStoring();
  if (!storing) {
    if (form != kForm650 && form != kForm701 && form != kForm702)
      throw CFileFormatError("a blend record of the unknown archive form " + std::to_string(form));
    Kind = 0;
    m_nStoredParam = 0;
    FreeBitmap();
  }
  const bool v701 = form == kForm701 || form == kForm702;
  Value(ar, Kind);
  Value(ar, Type);
  Value(ar, m_nStoredParam);
  for (int i = 0; i < kControlPoints; ++i) {
    Color(ar, Colors[i]);
    Point(ar, ControlPoints[0][i]);
    Point(ar, ControlPoints[1][i]);
  }
  Value(ar, TransparencyByte);
  Value(ar, Transparency);
  Value(ar, TransparencyStrength);
  if (v701) Value(ar, TransparencyFlags);
  Value(ar, Feather);
  Value(ar, m_fFeatherOffset);
  LONG nodes = m_nGradNodeCount;
  Value(ar, nodes);
  // Kept inside the node arrays whatever the archive says.
  m_nGradNodeCount = std::clamp<LONG>(nodes, 2, kControlPoints);
  Point(ar, ImageOffset);
  Value(ar, ImageScale);
  Value(ar, m_Tiling.Scale);
  Value(ar, FileSettings.TilingAdjust);
  Point(ar, m_Tiling.Shift);
  if (v701) {
    Value(ar, FileSettings.TilingLevelAdjust);
    Value(ar, FileSettings.TilingLevelSaturation);
    Value(ar, FileSettings.TilingLevelHue);
    Value(ar, FileSettings.TilingLevelContrast);
  }
  std::string name = GetTileFileName();
  std::string folder = GetTileFolder();
  if (storing) {
    WriteName(ar, name);
    WriteName(ar, folder);
  } else {
    name = ReadName(ar);
    folder = ReadName(ar);
    if (name.empty() && folder.empty())
      std::memset(BitmapPath, 0, sizeof BitmapPath);
    else
      SetTilePath(name, folder);
  }
  WORD embedded =
      storing && v701 && m_bInStateStore && !name.empty() && FileSettings.TilingFlags != 0 ? 1 : 0;
  Value(ar, embedded);
  if (embedded) {
    // The tile's picture: the image-fill library's embedded record.
    if (storing) {
      theImageFillLibrary.WriteEmbeddedTileToArchive(name, folder, ar);
    } else if (theImageFillLibrary.ReadEmbeddedTileFromArchive(name, folder, ar) > 0) {
      SetTilePath(name, folder);
    }
  }
  if (!storing) m_Tiling.Found = !name.empty() && IsTile32Bit(name, folder) ? 1 : 0;
  if (v701) {
    SerializeEffectSettings(ar);
    BLENDFILESETTINGS& s = FileSettings;
    for (float* v : {&s.BitmapContrast, &s.BitmapBrightness, &s.BitmapSaturation, &s.BitmapHue,
                     &s.LevelsInputMin, &s.LevelsGamma, &s.LevelsInputMax, &s.LevelsOutputMin,
                     &s.LevelsOutputMax})
      Value(ar, *v);
  }
  LONG image = storing && HasImage() && Bitmap ? 1 : 0;
  Value(ar, image);
  if (image) SerializeBitmap(ar, log);
  Value(ar, FileSettings.GradientRainbow);
  if (form == kForm702) {
    BLENDFILESETTINGS& s = FileSettings;
    for (WORD& flags : s.GradientNodeFlags) Value(ar, flags);
    for (float& mid : m_fNodeMid) Value(ar, mid);
    for (float& mid : m_fNodeMidSaved) Value(ar, mid);
    Value(ar, TransparencyReverse);
    Value(ar, s.TilingFlags);
    Value(ar, s.GradientOptions);
    Value(ar, s.GradientReflect);
    Color(ar, ColorSlot);
    Value(ar, m_nStoredParam2);
    Value(ar, m_nEndParams[0]);
    Value(ar, m_nEndParams[1]);
    if (storing) {
      ar.Write(m_szFileName, kNameField);
    } else {
      ar.Read(m_szFileName, kNameField);
      m_szFileName[kNameField - 1] = 0;
    }
    Value(ar, PhotomaskPadding);
    SerializePlanes(ar, m_pImageList);
  }
  if (!storing) FinishArchiveLoad();
}
