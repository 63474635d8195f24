// The blend record in binary layouts: the field layout of each record
// version, byte-exact round trips, bitmaps and planes, and bad records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "platform/dialogs/MessageBoxScript.h"

namespace {

// Writes blend records to files in a chosen layout version, reads them back, and checks both the
// raw bytes and the restored fields. Written and ReadInto are the two halves of a round trip: one
// turns a record into a byte string, the other turns a byte string into a record, and a test may
// alter the bytes in between to imitate an older or damaged record. Both go through fixed file
// names in the data folder, which an environment variable must name before the tests run. Fill
// supplies the gradient that most size and field checks are based on.
std::string TempPath(const std::string& name) {
  return (std::filesystem::path(std::getenv("LUMAFORM_DATA")) / name).string();
}

// Opened in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string, which then fails the size and content checks.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is closed and flushed at the end of the statement, before
// ReadInto opens the file.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The bytes of the record written for the layout version.
std::string Written(CBlender& blend, int layoutVersion, int* result = nullptr) {
  // Each call uses this same path, so the bytes are returned as a string and two records can be
  // compared after the file has been replaced.
  const std::string path = TempPath("blend-write.bin");
  auto file = CBinFile::Open(path, CBinFile::kOpenCreate);
  const int r = blend.Write(*file, layoutVersion, nullptr);
  // Callers that pass no pointer do not see the return code; 0 means the record was written.
  if (result) *result = r;
  // Closed before it is read back, so the string holds the complete record.
  CBinFile::Close(file);
  return ReadBytes(path);
}

// Reads the bytes into the record; the bytes consumed go to `consumed`.
int ReadInto(CBlender& blend, const std::string& bytes, std::int64_t* consumed = nullptr) {
  const std::string path = TempPath("blend-read.bin");
  WriteBytes(path, bytes);
  auto file = CBinFile::Open(path, 0);
  const int r = blend.Read(*file, nullptr);
  // The position has to be taken while the file is still open. It shows where the reader stopped,
  // which can be before the end of the bytes.
  if (consumed) *consumed = file->Tell();
  CBinFile::Close(file);
  return r;
}

CColor6 Rgb(COLORREF c) { return CColor6(nullptr, nullptr, c); }

// A linear gradient with every stored group set to something other than
// its initial value.
void Fill(CBlender& b) {
  b.Kind = BLEND_KIND_LINEAR;
  b.Type = 3;
  b.m_nStoredParam = 77;
  for (int i = 0; i < CBlender::kControlPoints; ++i) {
    // The components stay between 0 and 255 up to the last node: node 2 is (20, 235, 6) and node
    // 19 is (190, 65, 57).
    b.Colors[i] = Rgb(RGB(10 * i, 255 - 10 * i, 3 * i));
    b.ControlPoints[0][i] = FPOINT(0.5f * i, -1.25f * i);
    b.ControlPoints[1][i] = FPOINT(2.0f + i, 3.0f - i);
    b.FileSettings.GradientNodeFlags[i] = static_cast<WORD>(i * 3);
    b.m_fNodeMidSaved[i] = 0.01f * i;
  }
  // Differs from the initial count of 2, which the test of older records relies on.
  b.m_nGradNodeCount = 5;
  b.TransparencyByte = 1;
  b.Transparency = 0.25f;
  b.Feather = 0.5f;
  b.m_fFeatherOffset = 0.125f;
  b.ImageOffset = FPOINT(1.5f, -2.5f);
  b.TransparencyReverse = 1;
  b.TransparencyStrength = 0.75f;
  b.TransparencyFlags = 1;
  b.m_Tiling.Scale = 2;
  b.m_Tiling.Shift = FPOINT(0.25f, 0.5f);
  b.FileSettings.TilingAdjust = 0.5f;
  b.SetTilePath("brick.png", "Walls");
  // Stays 0 because a tile is named just above; the sizes the tests expect are those of a record
  // without an embedded picture.
  b.FileSettings.TilingFlags = 0;
  b.FileSettings.TilingLevelAdjust = 4;
  b.FileSettings.TilingLevelSaturation = -3;
  b.FileSettings.TilingLevelHue = 12.5;
  b.FileSettings.TilingLevelContrast = 7;
  b.Bevel.Options = 1;
  b.Bevel.HighlightScaleRatio = 0.3f;
  b.Bevel.ShadowColor = Rgb(RGB(1, 2, 3));
  b.DynOutline.Options = 0x3;
  b.DynOutline.Width = 0.1f;
  b.DynOutline2.Width = 0.2f;
  b.DynOutline3.ScaleRatio = 2;
  b.DynOutline3.Color = Rgb(RGB(9, 8, 7));
  b.DynShadow.Options = 1;
  b.DynShadow.Width = 0.3f;
  b.DynShadow.OffsetX = 0.1f;
  b.DynShadow.OffsetY = -0.2f;
  b.DynContour.Options = 0x11;
  b.DynContour.GroupId = 3;
  b.DynContour.StrokeWidth = 0.9f;
  b.DynContour.Color = Rgb(RGB(200, 100, 0));
  b.ImageScale = 1.5f;
  b.m_nStoredParam2 = -9;
  b.m_nEndParams[0] = 11;
  b.m_nEndParams[1] = 12;
  std::strcpy(b.m_szFileName, "");
  // Must not be 0: it is the last field written, and the tests look for this 1 in the final four
  // bytes.
  b.FileSettings.GradientRainbow = 1;
}

// Clears the shown messages around each test, since one test counts them exactly.
class BlenderFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override { MessageBoxScript::Clear(); }
};

// Checks each record from both ends: the version in the first two bytes, the rainbow switch in the
// last four, and the total size for everything in between. Layouts 7 and 8 share one record
// version and so one size.
TEST_F(BlenderFileTest, EachLayoutVersionWritesItsRecordVersionAndFields) {
  // 4006: COLORREF colours and no node data; 6008: nodes 4 to 19 with
  // their flags but no tiling or effects; 6022: every field.
  struct Case {
    int layoutVersion;
    WORD recordVersion;
    std::size_t size;
  } cases[] = {{5, 4006, 375}, {6, 6008, 1899}, {7, 6022, 2964}, {8, 6022, 2964}};
  for (const Case& c : cases) {
    CBlender blend;
    Fill(blend);
    const std::string bytes = Written(blend, c.layoutVersion);
    // Asserted before the copies below, which index from the start and the end of the string.
    ASSERT_EQ(bytes.size(), c.size) << c.layoutVersion;
    WORD version = 0;
    std::memcpy(&version, bytes.data(), 2);
    EXPECT_EQ(version, c.recordVersion);
    // The rainbow switch is the last field.
    LONG rainbow = 0;
    // Copied out with memcpy because the offset need not be aligned: in the 375-byte record the
    // switch starts at byte 371.
    std::memcpy(&rainbow, bytes.data() + bytes.size() - 4, 4);
    EXPECT_EQ(rainbow, 1);
  }
}

// Compares bytes first and fields second. The older layouts drop fields, so their copies cannot
// equal the source, but writing such a copy again must give the same bytes.
TEST_F(BlenderFileTest, RecordsRoundTripByteForByte) {
  for (int layoutVersion : {5, 6, 7}) {
    CBlender source;
    Fill(source);
    const std::string first = Written(source, layoutVersion);
    CBlender copy;
    std::int64_t consumed = 0;
    ASSERT_EQ(ReadInto(copy, first, &consumed), 0) << layoutVersion;
    // The reader must end exactly at the end of the record, or whatever follows it in a layout
    // file would be read from the wrong place.
    EXPECT_EQ(consumed, static_cast<std::int64_t>(first.size()));
    EXPECT_EQ(Written(copy, layoutVersion), first) << layoutVersion;
  }
  // The full record brings every field back.
  CBlender source;
  Fill(source);
  CBlender copy;
  ASSERT_EQ(ReadInto(copy, Written(source, 7)), 0);
  EXPECT_EQ(copy.m_wRecordVersion, 6022);
  EXPECT_EQ(copy.m_nGradNodeCount, 5);
  // The last node, far beyond the node count of 5: the whole array is stored, not just the nodes
  // in use.
  EXPECT_TRUE(copy.Colors[19].Equals(source.Colors[19]));
  // Node 17 has x = 2 + 17 = 19 in the second set of points.
  EXPECT_FLOAT_EQ(copy.ControlPoints[1][17].x, source.ControlPoints[1][17].x);
  EXPECT_EQ(copy.GetTileFileName(), "brick.png");
  EXPECT_EQ(copy.GetTileFolder(), "Walls");
  EXPECT_DOUBLE_EQ(copy.FileSettings.TilingLevelHue, 12.5);
  EXPECT_FLOAT_EQ(copy.DynShadow.OffsetY, -0.2f);
  EXPECT_FLOAT_EQ(copy.DynOutline3.ScaleRatio, 2);
  EXPECT_TRUE(copy.DynContour.Color.Equals(source.DynContour.Color));
  EXPECT_FLOAT_EQ(copy.Bevel.HighlightScaleRatio, 0.3f);
  EXPECT_EQ(copy.m_nEndParams[1], 12);
  EXPECT_EQ(copy.m_nPerSetFlag[0], 1);
}

// The effect settings are stored in the fields the effects build from, so
// a bevel, shadow or contour keeps its look through a layout file.
TEST_F(BlenderFileTest, EffectSettingsTravelInTheFieldsTheEffectsUse) {
  // Starts from an untouched record instead of Fill, so the values set here are the ones under
  // test.
  CBlender source;
  DynEffectSettings& bevel = source.Bevel;
  bevel.ShadowOn = 0;
  bevel.Feather = 0.125f;
  bevel.HighlightOpacity = 0.5f;
  bevel.HighlightScaleRatio = 1.5f;
  bevel.ShadowOpacity = 0.25f;
  bevel.ScaleRatio = 2.5f;
  bevel.ShadowColor = Rgb(RGB(4, 5, 6));
  source.DynOutline2.ScaleRatio = 0.75f;
  source.DynShadow.OffsetX = 0.3f;
  source.DynShadow.OffsetY = -0.4f;
  source.DynShadow.ScaleRatio = 1.25f;
  source.DynContour.GroupId = 7;
  source.DynContour.Spread = 0.2f;
  source.DynContour.StrokeWidth = 0.05f;

  CBlender copy;
  ASSERT_EQ(ReadInto(copy, Written(source, 7)), 0);
  EXPECT_EQ(copy.Bevel.ShadowOn, 0);
  EXPECT_FLOAT_EQ(copy.Bevel.Feather, 0.125f);
  EXPECT_FLOAT_EQ(copy.Bevel.HighlightOpacity, 0.5f);
  EXPECT_FLOAT_EQ(copy.Bevel.HighlightScaleRatio, 1.5f);
  EXPECT_FLOAT_EQ(copy.Bevel.ShadowOpacity, 0.25f);
  EXPECT_FLOAT_EQ(copy.Bevel.ScaleRatio, 2.5f);
  // Compared as a packed RGB value, which leaves names and palettes out of it.
  EXPECT_EQ(copy.Bevel.ShadowColor.ToCOLORREF(), RGB(4, 5, 6));
  EXPECT_FLOAT_EQ(copy.DynOutline2.ScaleRatio, 0.75f);
  EXPECT_FLOAT_EQ(copy.DynShadow.OffsetX, 0.3f);
  EXPECT_FLOAT_EQ(copy.DynShadow.OffsetY, -0.4f);
  EXPECT_FLOAT_EQ(copy.DynShadow.ScaleRatio, 1.25f);
  EXPECT_EQ(copy.DynContour.GroupId, 7);
  EXPECT_FLOAT_EQ(copy.DynContour.Spread, 0.2f);
  EXPECT_FLOAT_EQ(copy.DynContour.StrokeWidth, 0.05f);
}

TEST_F(BlenderFileTest, OlderRecordsReadOnlyTheFieldsOfTheirVersion) {
  CBlender source;
  Fill(source);
  std::string bytes = Written(source, 5);  // version 4006
  // 4004 differs from 4006 only in the bitmap payloads, 4003 also lacks
  // the rainbow switch at the end.
  const WORD v4003 = 4003;
  // Only the version word changes; the body is still that of 4006, so the reader must choose its
  // fields by the version alone.
  std::memcpy(bytes.data(), &v4003, 2);
  CBlender old;
  std::int64_t consumed = 0;
  ASSERT_EQ(ReadInto(old, bytes, &consumed), 0);
  // The four bytes left over are the rainbow switch: 371 of 375 bytes are read.
  EXPECT_EQ(consumed, static_cast<std::int64_t>(bytes.size()) - 4);
  // The unread bytes hold 1, so a 0 shows that the switch was really not taken from them.
  EXPECT_EQ(old.FileSettings.GradientRainbow, 0);
  EXPECT_EQ(old.Colors[2].ToCOLORREF(), source.Colors[2].ToCOLORREF());
  // Fields the version does not carry keep their initial values.
  EXPECT_EQ(old.Feather, 0);
  EXPECT_EQ(old.m_nGradNodeCount, 2);
}

TEST_F(BlenderFileTest, BitmapAndPlanesRoundTrip) {
  CBlender source;
  CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
  ASSERT_EQ(bitmap->Create(4, 3, 32), LEAD_SUCCESS);
  // The alpha of 0x80 makes the pixels half transparent, so losing alpha would show. Pixel (3, 2)
  // is 0x80B400B4, as 3 * 60 and 2 * 90 are both 180.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) bitmap->SetPixel(x, y, 0x80000000u | (x * 60) << 16 | y * 90);
  source.SetBitmap(bitmap);
  source.FileSettings.LevelsGamma = 1.5f;
  const std::string first = Written(source, 7);
  CBlender copy;
  ASSERT_EQ(ReadInto(copy, first), 0);
  ASSERT_TRUE(copy.HasBitmap());
  EXPECT_EQ(copy.GetWidth(), 4);
  EXPECT_EQ(copy.GetHeight(), 3);
  // The source still holds the bitmap here, so the pointer can serve as the reference; all 32 bits
  // are compared.
  EXPECT_EQ(copy.GetLeadBitmap()->GetPixel(3, 2), bitmap->GetPixel(3, 2));
  EXPECT_FLOAT_EQ(copy.FileSettings.LevelsGamma, 1.5f);
  EXPECT_EQ(Written(copy, 7), first);

  CBlender planes;
  planes.Kind = BLEND_KIND_CMYK_PLANES;
  planes.m_pImageList = std::make_shared<BLENDPLANES>();
  // One marked pixel per plane, with greys 20, 60, 100 and 140, is enough to tell the planes
  // apart.
  for (int i = 0; i < 4; ++i) {
    auto* plane = new CLeadBitmap;
    ASSERT_EQ(plane->Create(5, 2, 8), LEAD_SUCCESS);
    plane->SetPixel(1, 1, 0xFF000000u | 0x010101u * (40 * i + 20));
    planes.m_pImageList->Planes[i] = plane;
  }
  planes.m_pImageList->Count = 4;
  const std::string planeBytes = Written(planes, 7);
  CBlender planesCopy;
  ASSERT_EQ(ReadInto(planesCopy, planeBytes), 0);
  ASSERT_TRUE(planesCopy.HasPlanes());
  EXPECT_EQ(planesCopy.m_pImageList->Count, 4);
  // Four planes of 8 bits each are reported as one 32-bit picture.
  EXPECT_EQ(planesCopy.GetBitsPerPixel(), 32);
  EXPECT_EQ(planesCopy.m_pImageList->Planes[3]->GetPixel(1, 1) & 0xFFFFFF,
            planes.m_pImageList->Planes[3]->GetPixel(1, 1) & 0xFFFFFF);
  // A record read from a file is written back byte for byte.
  const std::string read = Written(planesCopy, 7);
  // The compare begins with the bytes written from the first copy, so it covers records that have
  // already come from a file.
  CBlender again;
  ASSERT_EQ(ReadInto(again, read), 0);
  EXPECT_EQ(Written(again, 7), read);
}

TEST_F(BlenderFileTest, ABitmapHeldOnlyByItsEngineSurfaceIsWrittenFromTheSurface) {
  CBlender source;
  CLeadBitmap* bitmap = CBitmapPool::Get().NewSurfaceBitmap(3, 2);
  ASSERT_TRUE(bitmap && bitmap->GetSurface());
  // Writes straight into the surface's rows; pixel (2, 1) becomes 2 * 80 + 1 = 161, the value
  // checked at the end.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      bitmap->GetSurface()->GetScanLine(y)[x] = 0xFF000000u | (x * 80 + y);
  // Drops the bitmap's own pixels after the surface is filled, leaving the surface as the one
  // source for Write.
  bitmap->FreeImageData();
  source.SetBitmap(bitmap);
  // Starts at 1 so that the 0 asserted below has to come from Write.
  int result = 1;
  const std::string bytes = Written(source, 7, &result);
  ASSERT_EQ(result, 0);
  CBlender copy;
  ASSERT_EQ(ReadInto(copy, bytes), 0);
  ASSERT_TRUE(copy.HasBitmap());
  EXPECT_EQ(copy.GetLeadBitmap()->GetPixel(2, 1) & 0xFFFFFF, 161u);
}

TEST_F(BlenderFileTest, BadRecordsAreRefused) {
  CBlender source;
  Fill(source);
  const std::string good = Written(source, 7);
  // Versions outside 4003..6022: only the version word is read.
  for (WORD version : {WORD(4002), WORD(6023)}) {
    // Each pass begins with an intact record, so the version word is the only thing wrong with it.
    std::string bytes = good;
    std::memcpy(bytes.data(), &version, 2);
    CBlender blend;
    std::int64_t consumed = 0;
    EXPECT_EQ(ReadInto(blend, bytes, &consumed), 1) << version;
    EXPECT_EQ(consumed, 2);
  }
  // A record cut short.
  CBlender cut;
  // With three bytes gone the last field has a single byte left. A record that ends too early
  // throws, while an unknown version or a bad image is reported by the return value 1.
  EXPECT_THROW(ReadInto(cut, good.substr(0, good.size() - 3)), CFileFormatError);

  // Bitmap bytes that are no image: refused with the library's reason.
  CBlender withBitmap;
  CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
  ASSERT_EQ(bitmap->Create(2, 2, 24), LEAD_SUCCESS);
  withBitmap.SetBitmap(bitmap);
  // The length stays, the image signature is spoiled.
  std::string spoiled = Written(withBitmap, 7);
  const std::size_t signature = spoiled.find("\x89PNG");
  // Without this stop, npos + 1 would wrap to 0 and the next line would spoil the version word
  // instead of the image.
  ASSERT_NE(signature, std::string::npos);
  spoiled[signature + 1] = 'X';
  CBlender reader;
  EXPECT_EQ(ReadInto(reader, spoiled), 1);
  EXPECT_FALSE(reader.HasBitmap());
  // Exactly one box for the whole test so far, so the refused versions and the cut record showed
  // none.
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);

  // A node count beyond the arrays stays inside them.
  std::string counted = good;
  // The sum is 319, the byte where the node count starts in this layout. It must follow if a field
  // before the count is added or resized.
  const std::size_t countAt = 2 + 12 + 4 * 57 + 64 + 1 + 12;
  const LONG huge = 100000;
  std::memcpy(counted.data() + countAt, &huge, 4);
  CBlender clamped;
  ASSERT_EQ(ReadInto(clamped, counted), 0);
  // The record is still accepted: 100000 is cut down to the array size instead of being refused.
  EXPECT_EQ(clamped.m_nGradNodeCount, CBlender::kControlPoints);
}

TEST_F(BlenderFileTest, AnEmbedFlagWithoutATileNameCarriesNoPicture) {
  CBlender source;
  source.FileSettings.TilingFlags = 1;  // no tile named
  const std::string bytes = Written(source, 7);
  // The same size as a filled record with the flag at 0, so the flag alone adds no bytes.
  EXPECT_EQ(bytes.size(), 2964u);
  CBlender copy;
  std::int64_t consumed = 0;
  ASSERT_EQ(ReadInto(copy, bytes, &consumed), 0);
  // The reader must not look for a picture either; if it did, it would run past the end of the
  // record.
  EXPECT_EQ(consumed, static_cast<std::int64_t>(bytes.size()));
  // The flag itself survives, although there was nothing to embed.
  EXPECT_EQ(copy.FileSettings.TilingFlags, 1);
}

}  // namespace
