// The blend record in binary layouts: fixed-width little-endian fields
// written one by one in the order of the record version, then the pixels
// (an image file, or one 8-bit image file per plane) or the file name.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "bitmaps/EmbeddedOVBitmapLoader.h"
#include "bitmaps/BitmapPool.h"
#include "bitmaps/EmbeddedBitmapFormat.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/AutoSaveBitmaps.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "core/AppMessageBox.h"
#include "core/BottomProgress.h"
#include "core/FormatText.h"
#include "core/files/BinFile.h"
#include "core/files/FileHelpers.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLogging.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"
#include "services/settings/GlobalSettings.h"

namespace fs = std::filesystem;

namespace {

// Turns a blend into a binary record and back. Write picks a record version from the layout
// version, and each version test in it has a counterpart in Read, because the fields carry no tags
// or lengths that would let a reader skip one it does not expect. After the common fields and
// effect settings, Kind selects the payload: a side file, an embedded bitmap, a set of planes or a
// file name. The gradient rainbow value follows the payload. Write and Read both return 0 on
// success and 1 on failure, and the payload helpers that return an int do the same.
constexpr WORD kOldestVersion = 4003;
constexpr WORD kNewestVersion = 6022;
// The width of a path field in the layout. Changing it would shift everything that follows such a
// field in existing records.
constexpr std::size_t kNameField = 260;
// The bitmap file is copied into the layout in blocks of this size.
constexpr std::size_t kCopyBlock = 5 * 1024 * 1024;
// The progress a record without pixels advances by.
constexpr int kRecordSteps = 99;
// At most this many planes (four colour planes and a spare slot).
constexpr DWORD kMaxPlanes = 5;

bool WritePoint(CBinFile& file, const FPOINT& p) { return file.WriteF32(p.x) & file.WriteF32(p.y); }

// Two statements fix the order of the reads. As constructor arguments the calls could run in
// either order and swap x and y.
FPOINT ReadPoint(CBinFile& file) {
  const float x = file.ReadF32();
  const float y = file.ReadF32();
  return FPOINT(x, y);
}

void ShowLibraryError(const std::string& error) {
  AppMessageBox(TranslateText(error.empty() ? "The bitmap could not be read." : error.c_str()),
                nullptr, MB_OK | MB_ICONWARNING);
}

// A temporary file removed when it goes out of scope.
struct TempFile {
  std::string path;
  // An empty path means that no file could be made, so users of this type test it before saving.
  TempFile() : path(PlatformCreateUniqueFile(fs::temp_directory_path().string(), "bm")) {}
  ~TempFile() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!path.empty()) fs::remove(path, ignored);
  }
};

// N bytes of an image file, or CFileFormatError when fewer are left.
std::string ReadBlock(CBinFile& file, DWORD size) {
  // The length comes from the file, so it is checked against what is left before memory is set
  // aside. A damaged length near 4 GB thus fails here and not in the allocation.
  if (static_cast<std::int64_t>(size) > file.Remaining()) file.Fail("image data beyond the end");
  std::string bytes(size, '\0');
  if (size) file.ReadExact(bytes.data(), size);
  return bytes;
}

}  // namespace

// Layout 7 and above gives 6022, layout 6 gives 6008 and anything lower gives 4006. The version
// tests in Write then drop what the older record cannot hold: 6008 keeps the gradient nodes and
// the feather offset but has no tiling fields, and 4006 has neither.
WORD CBlender::RecordVersionFor(int layoutVersion) {
  if (layoutVersion >= 7) return 6022;
  if (layoutVersion == 6) return 6008;
  return 4006;
}

// ---- Effect settings.

bool CBlender::WriteEffectSettings(CBinFile& f, WORD v) const {
  // Having no effect block is a success, not a failure. Of the versions RecordVersionFor returns,
  // only 6022 gets past this test.
  if (v < 6014) return true;
  bool ok = true;
  const DynEffectSettings& b = Bevel;
  // The easy bevel: the highlight's opacity, scale ratio and colour, then
  // the shadow piece's (its scale ratio is `ScaleRatio`).
  ok &= f.WriteU32(b.Options) & f.WriteF32(b.Width) & f.WriteF32(b.Shift) & f.WriteI32(b.ShadowOn) &
        f.WriteF32(b.Feather);
  // Only version 6014 has this field, in the middle of the bevel block, and ReadEffectSettings
  // takes it at the same place.
  if (v == 6014) ok &= f.WriteF32(b.SpareFraction);
  ok &= f.WriteF32(b.HighlightOpacity) & f.WriteF32(b.HighlightScaleRatio) & b.Color.WriteFile(f) &
        f.WriteF32(b.ShadowOpacity) & f.WriteF32(b.ScaleRatio) & b.ShadowColor.WriteFile(f);
  // A 6014 record ends its effect settings with the bevel.
  if (v == 6014) return ok;
  // The outlines are stored field by field, not ring by ring: the widths of all rings, then the
  // scale ratios, then the colours. Versions 6015 and 6016 hold two rings, later ones three. Only
  // the first ring's options are stored.
  const DynEffectSettings* rings[3] = {&DynOutline, &DynOutline2, &DynOutline3};
  const int ringCount = v >= 6017 ? 3 : 2;
  ok &= f.WriteU32(DynOutline.Options);
  for (int i = 0; i < ringCount; ++i) ok &= f.WriteF32(rings[i]->Width);
  for (int i = 0; i < ringCount; ++i) ok &= f.WriteF32(rings[i]->ScaleRatio);
  for (int i = 0; i < ringCount; ++i) ok &= rings[i]->Color.WriteFile(f);
  if (v >= 6016) {
    const DynEffectSettings& s = DynShadow;
    ok &= f.WriteU32(s.Options) & f.WriteF32(s.Width) & f.WriteF32(s.OffsetX) &
          f.WriteF32(s.OffsetY) & f.WriteF32(s.ScaleRatio) & s.Color.WriteFile(f);
  }
  if (v >= 6018) {
    const DynEffectSettings& c = DynContour;
    ok &=
        f.WriteU32(c.Options) & f.WriteF32(c.Width) & f.WriteI32(c.GroupId) & f.WriteF32(c.Spread);
    // A 6018 record stops after the spread; the contour's stroke width and colour came with 6019.
    if (v >= 6019) ok &= f.WriteF32(c.StrokeWidth) & c.Color.WriteFile(f);
  }
  return ok;
}

void CBlender::ReadEffectSettings(CBinFile& f, WORD v) {
  // Settings that the version lacks keep the values they had before the call, here and at the
  // later version tests.
  if (v < 6014) return;
  DynEffectSettings& b = Bevel;
  b.Options = f.ReadU32();
  b.Width = f.ReadF32();
  b.Shift = f.ReadF32();
  b.ShadowOn = f.ReadI32();
  b.Feather = f.ReadF32();
  if (v == 6014) b.SpareFraction = f.ReadF32();
  b.HighlightOpacity = f.ReadF32();
  b.HighlightScaleRatio = f.ReadF32();
  b.Color.ReadFile(f);
  b.ShadowOpacity = f.ReadF32();
  b.ScaleRatio = f.ReadF32();
  b.ShadowColor.ReadFile(f);
  if (v == 6014) return;
  DynEffectSettings* rings[3] = {&DynOutline, &DynOutline2, &DynOutline3};
  // The count has to agree with the one in WriteEffectSettings. With three rings assumed for a
  // 6016 record, the first scale ratio would be taken as a third width and all later fields would
  // be misplaced.
  const int ringCount = v >= 6017 ? 3 : 2;
  DynOutline.Options = f.ReadU32();
  for (int i = 0; i < ringCount; ++i) rings[i]->Width = f.ReadF32();
  for (int i = 0; i < ringCount; ++i) rings[i]->ScaleRatio = f.ReadF32();
  for (int i = 0; i < ringCount; ++i) rings[i]->Color.ReadFile(f);
  if (v >= 6016) {
    DynEffectSettings& s = DynShadow;
    s.Options = f.ReadU32();
    s.Width = f.ReadF32();
    s.OffsetX = f.ReadF32();
    s.OffsetY = f.ReadF32();
    s.ScaleRatio = f.ReadF32();
    s.Color.ReadFile(f);
  }
  if (v >= 6018) {
    DynEffectSettings& c = DynContour;
    c.Options = f.ReadU32();
    c.Width = f.ReadF32();
    c.GroupId = f.ReadI32();
    c.Spread = f.ReadF32();
    if (v >= 6019) {
      c.StrokeWidth = f.ReadF32();
      c.Color.ReadFile(f);
    }
  }
}

// ---- Bitmap header: the colour adjustments and the levels.

bool CBlender::WriteBitmapHeader(CBinFile& f, WORD v) const {
  const BLENDFILESETTINGS& s = FileSettings;
  bool ok = f.WriteF32(s.BitmapContrast) & f.WriteF32(s.BitmapBrightness) &
            f.WriteF32(s.BitmapSaturation);
  // The hue stands before the levels although it came one version later, so a 6012 record goes
  // straight from the saturation to the levels.
  if (v >= 6013) ok &= f.WriteF32(s.BitmapHue);
  if (v >= 6012)
    ok &= f.WriteF32(s.LevelsInputMin) & f.WriteF32(s.LevelsGamma) & f.WriteF32(s.LevelsInputMax) &
          f.WriteF32(s.LevelsOutputMin) & f.WriteF32(s.LevelsOutputMax);
  return ok;
}

void CBlender::ReadBitmapHeader(CBinFile& f, WORD v) {
  BLENDFILESETTINGS& s = FileSettings;
  // Before 4006 the three adjustments were written but are not taken.
  const float contrast = f.ReadF32();
  const float brightness = f.ReadF32();
  const float saturation = f.ReadF32();
  if (v >= 4006) {
    s.BitmapContrast = contrast;
    s.BitmapBrightness = brightness;
    s.BitmapSaturation = saturation;
  }
  // Without these fields in the record, the hue and the levels stay as they were.
  if (v >= 6013) s.BitmapHue = f.ReadF32();
  if (v >= 6012) {
    s.LevelsInputMin = f.ReadF32();
    s.LevelsGamma = f.ReadF32();
    s.LevelsInputMax = f.ReadF32();
    s.LevelsOutputMin = f.ReadF32();
    s.LevelsOutputMax = f.ReadF32();
  }
}

// ---- The embedded tile: the image-fill library's record of the tile's
// picture (a 32-bit length and the picture file's bytes, a length of 0
// when the library no longer holds the tile).

bool CBlender::WriteEmbeddedTile(CBinFile& f) const {
  const std::string name = GetTileFileName(), folder = GetTileFolder();
  // A tile the library lacks is written as a record without a picture.
  const bool known = theImageFillLibrary.FindEntry(name, folder) != nullptr;
  return theImageFillLibrary.WriteEmbeddedTile(name, folder, f) || !known;
}

void CBlender::ReadEmbeddedTile(CBinFile& f) {
  // The tile path must already be set from the record's text fields, because the name and folder
  // to look for are taken from it. The path is replaced only when the library reports a positive
  // result.
  std::string name = GetTileFileName(), folder = GetTileFolder();
  if (theImageFillLibrary.ReadEmbeddedTile(name, folder, f) > 0) SetTilePath(name, folder);
}

// Goes through a temporary file: the bitmap is saved there and the file is read back into the
// string. The string is empty after any failure. The error text stays untouched when there is no
// bitmap or no temporary file, so callers need a text of their own for those cases.
int CBlender::EncodeBitmap(int format, int quality, std::string& bytes, std::string& error) const {
  bytes.clear();
  if (!Bitmap || !Bitmap->IsAllocated()) return LEAD_ERROR_NO_BITMAP;
  TempFile temp;
  if (temp.path.empty()) return LEAD_ERROR_NO_MEMORY;
  // An engine surface may hold the only copy of the pixels: it is saved at
  // 32 bits; else the library form at its own depth.
  const int result =
      Bitmap->GetSurface()
          ? Bitmap->SaveFile(temp.path, format, 32, quality, false)
          : Bitmap->SaveFile(temp.path, format, Bitmap->GetBitsPerPixel(), quality, false);
  if (result != LEAD_SUCCESS) {
    error = "The bitmap could not be saved.";
    return result;
  }
  bytes = ReadFileToString(temp.path.c_str());
  // An empty file counts as a failed save even though the save itself reported success.
  if (bytes.empty()) {
    error = "The bitmap could not be saved.";
    return LEAD_ERROR_NO_MEMORY;
  }
  return LEAD_SUCCESS;
}

// ---- The autosave side file: the side file's size (0 when an identical
// file was there already), the colour order and the side file's path.

int CBlender::WriteSideFilePayload(CBinFile& f, bool& ok) {
  std::string bytes;
  std::string error;
  // TIFF at quality 100, whatever embedded format the settings ask for.
  const int result = EncodeBitmap(IMAGE_FORMAT_TIFF, 100, bytes, error);
  std::int64_t size = 0;
  const std::string path =
      result == LEAD_SUCCESS ? AutoSaveBitmapFile(bytes, &size) : std::string();
  // An empty path covers both a failed encoding and a failed side file. The path must leave room
  // for a terminator in its field, so 259 characters is the longest accepted, and the size has to
  // fit the 32-bit field.
  if (path.empty() || path.size() >= kNameField || size > 0xFFFFFFFF) {
    AppMessageBox(TranslateText(error.empty() ? "The bitmap could not be saved." : error.c_str()),
                  nullptr, MB_OK | MB_ICONWARNING);
    LogHistoryText("Blender::Write() fails writing bitmap, returning 1, disk full indicator");
    return 1;
  }
  ok &= f.WriteU32(static_cast<DWORD>(size)) &
        f.WriteU8(static_cast<BYTE>(Bitmap->GetColorOrder())) &
        f.WriteTextField(path.c_str(), path.size(), kNameField);
  return 0;
}

void CBlender::ReadSideFilePayload(CBinFile& f) {
  const DWORD size = f.ReadU32();
  // The byte still has to be consumed, or the path would be read one byte early.
  f.ReadU8();  // the colour order: the image file carries its own
  char field[kNameField];
  f.ReadTextField(field, kNameField);
  // The old bitmap goes first, so that a failure below leaves the blend with no pixels instead of
  // those of an earlier record.
  FreeBitmap();
  // The record stays a bitmap record; without its side file it has no
  // pixels, and the rest of the layout is read as usual.
  Kind = BLEND_KIND_BITMAP;
  std::string error;
  const std::string bytes = ReadAutoSaveBitmapFile(field, size, &error);
  CLeadBitmap* bitmap = bytes.empty() ? nullptr : CBitmapPool::Get().NewBitmap();
  // A bitmap that fails to decode goes back to the pool it came from; the null pointer then leads
  // into the common error report.
  if (bitmap && bitmap->LoadMemory(bytes, &error) != LEAD_SUCCESS) {
    CBitmapPool::Get().Release(bitmap);
    bitmap = nullptr;
  }
  if (!bitmap) {
    const std::string text = FormatTemp("The bitmap of '%s' could not be read: %s",
                                        Owner ? Owner->Name : "", error.c_str());
    // The failure is reported here only. Nothing is returned, so Read carries on and can still end
    // with 0.
    TraceMsgUngated("%s", text.c_str());
    AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  bitmap->Modified = false;
  Bitmap = bitmap;
}

// ---- Payloads.

int CBlender::WriteBitmapPayload(CBinFile& f, WORD v, CBottomProgress* progress, bool& ok) {
  // The adjustments come before the image size, and they are written even when there are no
  // pixels.
  ok &= WriteBitmapHeader(f, v);
  if (!Bitmap || !Bitmap->IsAllocated()) {
    // No pixels to keep: an empty image, which reads back as none.
    ok &= f.WriteU32(0);
    // The same value that ReadBitmapPayload assumes for records older than 6001, which have no
    // such byte.
    if (v >= 6001) ok &= f.WriteU8(1);
    return 0;
  }
  const int bits = Bitmap->GetBitsPerPixel();
  const bool lossless = Owner && (Owner->Flags4 & PF4_LOSSLESSBITMAP);
  const EMBEDDEDBITMAPFORMAT chosen =
      ChooseEmbeddedBitmapFormat(bits, lossless, Globals.EmbeddedBitmapFormat);
  TempFile temp;
  std::string error;
  // The quality factor from the settings matters for JPEG alone; the other formats are saved at
  // 100.
  const int quality =
      chosen.Format == IMAGE_FORMAT_JPEG ? JpegQualityOfFactor(chosen.Quality) : 100;
  // With an engine surface its pixels are saved (the surface may hold the
  // only copy); else the library form.
  int result = LEAD_ERROR_NO_MEMORY;
  if (!temp.path.empty())
    result = Bitmap->GetSurface() ? Bitmap->SaveFile(temp.path, chosen.Format, bits, quality, false)
                                  : Bitmap->SaveFile(temp.path, chosen.Format, quality, &error);
  if (result != LEAD_SUCCESS) {
    AppMessageBox(
        result == LEAD_ERROR_USER_ABORT
            ? TranslateText("User cancel.")
            : TranslateText(error.empty() ? "The bitmap could not be saved." : error.c_str()),
        nullptr, MB_OK | MB_ICONWARNING);
    LogHistoryText("Blender::Write() fails writing bitmap, returning 1, disk full indicator");
    return 1;
  }
  // Declared after the temporary file, so it is destroyed first and the file is closed by the time
  // it is removed.
  std::ifstream in(temp.path, std::ios::binary);
  std::error_code sizeError;
  const std::uintmax_t size = fs::file_size(temp.path, sizeError);
  // The size field has 32 bits, so a file of 4 GB or more cannot be recorded.
  if (!in || sizeError || size > 0xFFFFFFFFu) {
    LogHistoryText("Blender::Write() fails writing bitmap, returning 1, disk full indicator");
    return 1;
  }
  ok &= f.WriteU32(static_cast<DWORD>(size));
  if (v >= 6001) ok &= f.WriteU8(static_cast<BYTE>(Bitmap->GetColorOrder()));
  if (progress) progress->SetScale(static_cast<float>(size), kRecordSteps);
  // A small image gets a buffer of its own size, not a full block. An image of 12 MB is copied as
  // blocks of 5, 5 and 2 MB.
  std::vector<char> block(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kCopyBlock)));
  std::uintmax_t copied = 0;
  while (copied < size) {
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uintmax_t>(size - copied, kCopyBlock));
    in.read(block.data(), static_cast<std::streamsize>(n));
    // The size is already in the layout, so a short read leaves a record that cannot be read back.
    // Clearing the flag makes Write return 1.
    if (static_cast<std::size_t>(in.gcount()) != n) {
      ok = false;
      break;
    }
    if (f.Write(block.data(), n) < n) ok = false;
    copied += n;
    // The position is an int while the size may reach 4 GB, hence the cap.
    if (progress)
      progress->SetScaledPos(static_cast<int>(std::min<std::uintmax_t>(copied, 0x7FFFFFFF)));
  }
  TraceMsg("-- END -- Bitmap save: %s ", Owner ? Owner->Name : "");
  return 0;
}

bool CBlender::WritePlanes(CBinFile& f, WORD v) const {
  // Collected beforehand because the count is written ahead of the planes. Empty slots are not
  // counted.
  std::vector<const CLeadBitmap*> planes;
  if (m_pImageList)
    for (const CLeadBitmap* plane : m_pImageList->Planes)
      if (plane) planes.push_back(plane);
  bool ok = f.WriteU32(static_cast<DWORD>(planes.size()));
  ok &= WriteBitmapHeader(f, v);
  for (const CLeadBitmap* plane : planes) {
    // Each plane as a lossless PNG file of its pixels.
    CLeadBitmap copy;
    // The planes are held as const here, so the save works on a copy.
    copy.CopyFrom(*plane);
    TempFile temp;
    std::string bytes;
    if (!temp.path.empty() &&
        copy.SaveFile(temp.path, IMAGE_FORMAT_PNG, 100, nullptr) == LEAD_SUCCESS)
      bytes = ReadFileToString(temp.path.c_str());
    ok &= f.WriteU32(static_cast<DWORD>(bytes.size()));
    if (!bytes.empty()) ok &= f.Write(bytes.data(), bytes.size()) == bytes.size();
  }
  return ok;
}

// A failed field write clears the flag but does not stop the rest; the flag decides the result at
// the end. A bitmap or side file that cannot be saved ends the record at once.
int CBlender::Write(CBinFile& f, int layoutVersion, CBottomProgress* progress) {
  const WORD v = RecordVersionFor(layoutVersion);
  // While an autosave writes its bitmaps beside the layout, a bitmap with
  // pixels goes to a side file and the record says so by its kind.
  const bool sideFile =
      Kind == BLEND_KIND_BITMAP && AutoSaveBitmapsActive() && Bitmap && Bitmap->IsAllocated();
  // The version comes first because Read needs it to know which fields follow.
  bool ok = f.WriteU16(v);
  // Only the stored kind changes for a side file. The blend in memory stays a bitmap, and
  // ReadSideFilePayload sets that kind again on loading.
  ok &= f.WriteI32(sideFile ? BLEND_KIND_SIDE_FILE : Kind) & f.WriteI32(Type) &
        f.WriteI32(m_nStoredParam);
  // Before 6000 a colour is stored as a plain 32-bit screen colour, later in the colour's own file
  // form.
  for (int i = 0; i < 4; ++i)
    ok &= v >= 6000 ? Colors[i].WriteFile(f) : f.WriteU32(Colors[i].ToCOLORREF());
  for (int i = 0; i < 4; ++i) ok &= WritePoint(f, ControlPoints[0][i]);
  for (int i = 0; i < 4; ++i) ok &= WritePoint(f, ControlPoints[1][i]);
  ok &= f.WriteU8(TransparencyByte);
  if (v >= 6002) ok &= f.WriteF32(Transparency) & f.WriteF32(Feather);
  if (v >= 6008) ok &= f.WriteF32(m_fFeatherOffset);
  if (v >= 6003) {
    ok &= f.WriteI32(m_nGradNodeCount);
    // The first four nodes are already written above. All remaining slots follow whatever the node
    // count is, so the size of this part does not depend on it.
    for (int i = 4; i < kControlPoints; ++i) {
      ok &= WritePoint(f, ControlPoints[0][i]) & WritePoint(f, ControlPoints[1][i]) &
            Colors[i].WriteFile(f);
      if (v >= 6007) ok &= f.WriteU16(FileSettings.GradientNodeFlags[i]);
    }
    for (float mid : m_fNodeMidSaved) ok &= f.WriteF32(mid);
  }
  if (v >= 6004) ok &= WritePoint(f, ImageOffset);
  if (v >= 6005) ok &= f.WriteI32(TransparencyReverse);
  if (v >= 6006) ok &= f.WriteF32(TransparencyStrength);
  if (v >= 6022) ok &= f.WriteU32(TransparencyFlags);
  if (v >= 6009) {
    ok &= f.WriteF32(m_Tiling.Scale) & f.WriteF32(FileSettings.TilingAdjust) &
          WritePoint(f, m_Tiling.Shift);
    const std::string name = GetTileFileName();
    ok &= f.WriteTextField(name.c_str(), name.size(), kNameField);
  }
  if (v >= 6011) {
    const std::string folder = GetTileFolder();
    ok &= f.WriteTextField(folder.c_str(), folder.size(), kNameField);
  }
  if (v >= 6020)
    ok &= f.WriteI32(FileSettings.TilingLevelAdjust) &
          f.WriteI32(FileSettings.TilingLevelSaturation) & f.WriteF64(FileSettings.TilingLevelHue);
  if (v >= 6021) ok &= f.WriteI32(FileSettings.TilingLevelContrast);
  // The embedded tile came with 6010 but stands after the level fields of 6020 and 6021. New
  // fields have to respect the position, not the version number.
  if (v >= 6010) {
    // A blend in the state store never embeds its tile's picture, even with the tiling flag set.
    const WORD embedded = !m_bInStateStore && (FileSettings.TilingFlags & 1) ? 1 : 0;
    ok &= f.WriteU16(embedded);
    // The flag can be 1 with no picture behind it, when the tile has no name. Read makes the same
    // test on the name before it looks for a picture.
    if (embedded && !GetTileFileName().empty()) ok &= WriteEmbeddedTile(f);
  }
  ok &= WriteEffectSettings(f, v);
  ok &= f.WriteF32(ImageScale) & f.WriteI32(m_nStoredParam2) & f.WriteI32(m_nEndParams[0]) &
        f.WriteI32(m_nEndParams[1]);

  // Tells whether the payload has moved the progress bar itself. If not, the whole share of the
  // record is advanced in one step below.
  bool pixels = false;
  if (sideFile) {
    // The helper has already written its message to the history log, so nothing is logged here.
    if (WriteSideFilePayload(f, ok) != 0) return 1;
  } else if (Kind == BLEND_KIND_BITMAP) {
    pixels = Bitmap && Bitmap->IsAllocated();
    if (WriteBitmapPayload(f, v, progress, ok) != 0) return 1;
  } else if (Kind == BLEND_KIND_CMYK_PLANES) {
    ok &= WritePlanes(f, v);
  } else {
    ok &= f.WriteTextField(m_szFileName, sizeof m_szFileName, kNameField);
  }
  ok &= f.WriteI32(FileSettings.GradientRainbow);
  if (!pixels && progress) progress->Advance(kRecordSteps);
  if (ok) return 0;
  LogHistoryText("Blender::Write() is returning 1, disk full indicator");
  return 1;
}

// ---- Reading.

int CBlender::ReadBitmapPayload(CBinFile& f, WORD v) {
  ReadBitmapHeader(f, v);
  const DWORD size = f.ReadU32();
  const BYTE colorOrder = v >= 6001 ? f.ReadU8() : 1;
  (void)colorOrder;  // the image file carries its own channel order
  FreeBitmap();
  const std::string bytes = ReadBlock(f, size);
  // A length of 0 is how a blend without pixels is stored. The old bitmap is gone by now and the
  // record is valid.
  if (size == 0) return 0;
  CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
  std::string error;
  if (DecodeEmbeddedImage(*bitmap, bytes, &error) != LEAD_SUCCESS) {
    CBitmapPool::Get().Release(bitmap);
    ShowLibraryError(error);
    return 1;
  }
  bitmap->Modified = false;
  // Handed to the blend only after a successful decode; a failed one has been released and the
  // blend has no bitmap.
  Bitmap = bitmap;
  return 0;
}

int CBlender::ReadPlanes(CBinFile& f, WORD v) {
  const DWORD count = f.ReadU32();
  ReadBitmapHeader(f, v);
  // The count indexes a fixed array below, so it is checked before the first plane is stored.
  if (count > kMaxPlanes) f.Fail("too many bitmap planes");
  auto planes = std::make_shared<BLENDPLANES>();
  for (DWORD i = 0; i < count; ++i) {
    const std::string bytes = ReadBlock(f, f.ReadU32());
    auto* plane = new CLeadBitmap;
    planes->Planes[i] = plane;
    std::string error;
    // A plane without data is an error here, unlike an embedded bitmap of length 0.
    if (bytes.empty() || plane->LoadMemory(bytes, &error) != LEAD_SUCCESS) {
      ShowLibraryError(error);
      return 1;
    }
  }
  planes->Count = static_cast<int>(count);
  // The blend takes the new set only when every plane has loaded. After a failure it still has the
  // set it had before.
  m_pImageList = planes;
  return 0;
}

bool CBlender::IsKnownRecordVersion(WORD version) {
  // Both ends count as known: 4003 and 6022 pass, 6023 does not. Numbers in between are accepted
  // without a list.
  return version >= kOldestVersion && version <= kNewestVersion;
}

int CBlender::Read(CBinFile& f, CBottomProgress* progress) {
  const WORD v = f.ReadU16();
  // Kept even when the version is refused below.
  m_wRecordVersion = v;
  if (!IsKnownRecordVersion(v)) {
    // The bar still gets this record's share. Apart from the version nothing has been consumed,
    // and the record holds no total length to skip by.
    if (progress) progress->Advance(kRecordSteps);
    return 1;
  }
  Kind = f.ReadI32();
  Type = f.ReadI32();
  m_nStoredParam = f.ReadI32();
  for (int i = 0; i < 4; ++i) {
    if (v >= 6000)
      Colors[i].ReadFile(f);
    else
      Colors[i].InitFromCOLORREF(f.ReadU32());
  }
  for (int i = 0; i < 4; ++i) ControlPoints[0][i] = ReadPoint(f);
  for (int i = 0; i < 4; ++i) ControlPoints[1][i] = ReadPoint(f);
  TransparencyByte = f.ReadU8();
  // Here and in the tests below, a field missing from an older record leaves the member as it was
  // before the call.
  if (v >= 6002) {
    Transparency = f.ReadF32();
    Feather = f.ReadF32();
  }
  if (v >= 6008) m_fFeatherOffset = f.ReadF32();
  if (v >= 6003) {
    // Kept inside the node arrays whatever the file says.
    m_nGradNodeCount = std::clamp<LONG>(f.ReadI32(), 2, kControlPoints);
    for (int i = 4; i < kControlPoints; ++i) {
      ControlPoints[0][i] = ReadPoint(f);
      ControlPoints[1][i] = ReadPoint(f);
      Colors[i].ReadFile(f);
      if (v >= 6007) FileSettings.GradientNodeFlags[i] = f.ReadU16();
    }
    for (float& mid : m_fNodeMidSaved) mid = f.ReadF32();
  }
  if (v >= 6004) ImageOffset = ReadPoint(f);
  if (v >= 6005) TransparencyReverse = f.ReadI32();
  if (v >= 6006) TransparencyStrength = f.ReadF32();
  if (v >= 6022) TransparencyFlags = f.ReadU32();
  std::string tileName;
  std::string tileFolder;
  if (v >= 6009) {
    m_Tiling.Scale = f.ReadF32();
    FileSettings.TilingAdjust = f.ReadF32();
    m_Tiling.Shift = ReadPoint(f);
    char field[kNameField];
    f.ReadTextField(field, kNameField);
    tileName = field;
    // Nested in the 6009 test because the two text fields share a buffer. A record of 6009 or 6010
    // has a name and no folder.
    if (v >= 6011) {
      f.ReadTextField(field, kNameField);
      tileFolder = field;
    }
    if (tileName.empty() && tileFolder.empty())
      std::memset(BitmapPath, 0, sizeof BitmapPath);
    else
      SetTilePath(tileName, tileFolder);
  }
  if (v >= 6020) {
    FileSettings.TilingLevelAdjust = f.ReadI32();
    FileSettings.TilingLevelSaturation = f.ReadI32();
    FileSettings.TilingLevelHue = f.ReadF64();
  }
  if (v >= 6021) FileSettings.TilingLevelContrast = f.ReadI32();
  if (v >= 6010) {
    const WORD embedded = f.ReadU16();
    // Write stores only the lowest tiling flag, as 0 or 1, so other bits do not survive a round
    // trip.
    FileSettings.TilingFlags = static_cast<SHORT>(embedded);
    if (embedded && !tileName.empty()) ReadEmbeddedTile(f);
  }
  // Has to wait until the embedded tile is read, which may change the tile path. That is why the
  // lookup asks for the current name and folder instead of using the strings read above.
  if (v >= 6009)
    m_Tiling.Found = !tileName.empty() && IsTile32Bit(GetTileFileName(), GetTileFolder()) ? 1 : 0;
  ReadEffectSettings(f, v);
  ImageScale = f.ReadF32();
  m_nStoredParam2 = f.ReadI32();
  m_nEndParams[0] = f.ReadI32();
  m_nEndParams[1] = f.ReadI32();

  int result = 0;
  // Records before 4005 always go to the file name branch, whatever kind they state.
  if (v >= 4005 && Kind == BLEND_KIND_SIDE_FILE) {
    ReadSideFilePayload(f);
  } else if (v >= 4005 && Kind == BLEND_KIND_BITMAP) {
    result = ReadBitmapPayload(f, v);
  } else if (v >= 4005 && Kind == BLEND_KIND_CMYK_PLANES) {
    result = ReadPlanes(f, v);
  } else {
    f.ReadTextField(m_szFileName, kNameField);
    std::error_code error;
    // With the error code, an unreadable path counts as no file instead of throwing. The stored
    // name is then cleared.
    if (m_szFileName[0] && fs::is_regular_file(m_szFileName, error)) {
      // The bitmap of an older record comes from the file it names.
      ::LoadOVBitmap(*this, m_szFileName, nullptr);
    } else {
      std::memset(m_szFileName, 0, sizeof m_szFileName);
    }
  }
  // After a failed payload the rest of the record is left unread and the progress is not advanced.
  if (result != 0) return 1;
  if (v >= 4004) FileSettings.GradientRainbow = f.ReadI32();
  m_nPerSetFlag[0] = m_nPerSetFlag[1] = 1;
  if (progress) progress->Advance(kRecordSteps);
  return 0;
}
