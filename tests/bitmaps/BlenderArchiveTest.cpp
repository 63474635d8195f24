// The blend record in archives: what each of the three forms carries, the
// embedded bitmap, and readers on damaged input.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/files/FileFormatError.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/Archive.h"

namespace {

// Distinct values in every field some form carries.
void Fill(CBlender& b) {
  b.Kind = BLEND_KIND_TWO_NODE;
  b.Type = BLEND_TRANS_CURVED;
  b.m_nStoredParam = 77;
  for (int i = 0; i < CBlender::kControlPoints; ++i) {
    b.Colors[i] = CColor6(nullptr, nullptr, static_cast<COLORREF>(0x010203 * (i + 1)));
    b.ControlPoints[0][i] = FPOINT(0.5f * i, -0.25f * i);
    b.ControlPoints[1][i] = FPOINT(1.0f + i, 2.0f - i);
  }
  b.TransparencyByte = 3;
  b.Transparency = 0.25f;
  b.TransparencyStrength = 0.75f;
  b.TransparencyFlags = 1;
  b.Feather = 0.125f;
  b.m_fFeatherOffset = 0.0625f;
  b.m_nGradNodeCount = 5;
  b.ImageOffset = FPOINT(0.5f, -0.5f);
  b.ImageScale = 1.5f;
  b.m_Tiling.Scale = 2;
  b.m_Tiling.Shift = FPOINT(3, 4);
  b.FileSettings.TilingAdjust = 0.5f;
  b.FileSettings.TilingLevelAdjust = 6;
  b.FileSettings.TilingLevelSaturation = 7;
  b.FileSettings.TilingLevelHue = 0.375;
  b.FileSettings.TilingLevelContrast = 8;
  b.SetTilePath("brick.png", "Stone");
  b.FileSettings.BitmapContrast = 10;
  b.FileSettings.BitmapBrightness = 11;
  b.FileSettings.BitmapSaturation = 12;
  b.FileSettings.BitmapHue = 13;
  b.FileSettings.LevelsInputMin = 14;
  b.FileSettings.LevelsGamma = 1.25f;
  b.FileSettings.LevelsInputMax = 240;
  b.FileSettings.LevelsOutputMin = 15;
  b.FileSettings.LevelsOutputMax = 250;
  b.FileSettings.GradientRainbow = 1;
  b.Bevel.Options = 1;
  b.Bevel.Width = 0.02f;
  b.Bevel.ShadowOn = 0;
  b.Bevel.ShadowColor = CColor6(nullptr, nullptr, 0x112233);
  b.DynOutline.Options = 0x3;
  b.DynOutline3.Width = 0.3f;
  b.DynOutline2.ScaleRatio = 2;
  b.DynOutline3.Color = CColor6(nullptr, nullptr, 0x445566);
  b.DynShadow.OffsetX = 0.04f;
  b.DynShadow.Width = 0.01f;
  b.DynContour.GroupId = 9;
  b.DynContour.StrokeWidth = 0.5f;
}

std::string Bytes(const CArchive& ar) {
  return std::string(reinterpret_cast<const char*>(ar.Bytes().data()), ar.Bytes().size());
}

using Form = std::function<void(CBlender&, CArchive&)>;

struct FormCase {
  const char* name;
  Form serialize;
  std::size_t size;  // of the record of Fill without a bitmap
  bool nodes;        // twenty nodes, transparency, feather and tiling
  bool v701;         // options, tile levels, effects and adjustments
};

const FormCase kForms[] = {
    {"oldest", [](CBlender& b, CArchive& ar) { b.SerializeV1(ar); }, 101, false, false},
    {"650", [](CBlender& b, CArchive& ar) { b.SerializeV650(ar); }, 2055, true, false},
    {"701", [](CBlender& b, CArchive& ar) { b.SerializeV701(ar); }, 2622, true, true},
};

// Where the TIFF file of an embedded bitmap begins.
std::size_t TiffStart(const std::string& bytes) { return bytes.find(std::string("II*\0", 4)); }

std::string Write(CBlender& b, const Form& form) {
  CArchive ar(CArchive::store);
  form(b, ar);
  return Bytes(ar);
}

void Read(CBlender& b, const std::string& bytes, const Form& form) {
  CArchive ar(bytes.data(), bytes.size());
  form(b, ar);
  EXPECT_EQ(ar.BytesLeft(), 0u);
}

class BlenderArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override { MessageBoxScript::Clear(); }
};

TEST_F(BlenderArchiveTest, EachFormCarriesItsFieldsAndWritesTheSameBytesAgain) {
  for (const FormCase& c : kForms) {
    SCOPED_TRACE(c.name);
    CBlender source;
    Fill(source);
    const std::string bytes = Write(source, c.serialize);
    EXPECT_EQ(bytes.size(), c.size);
    CBlender read;
    Read(read, bytes, c.serialize);
    EXPECT_TRUE(Write(read, c.serialize) == bytes) << "written again";
    // Every form: the kinds, four nodes with their colours, the rainbow.
    EXPECT_EQ(read.Kind, BLEND_KIND_TWO_NODE);
    EXPECT_EQ(read.Type, BLEND_TRANS_CURVED);
    EXPECT_EQ(read.ControlPoints[1][3], source.ControlPoints[1][3]);
    EXPECT_EQ(read.Colors[3].ToCOLORREF(), source.Colors[3].ToCOLORREF());
    EXPECT_EQ(read.FileSettings.GradientRainbow, 1);
    const bool nodes = c.nodes;
    const bool v701 = c.v701;
    // The newer forms: twenty nodes, transparency, feather and tiling.
    EXPECT_EQ(read.ControlPoints[0][19] == source.ControlPoints[0][19], nodes);
    EXPECT_EQ(read.Colors[19].ToCOLORREF() == source.Colors[19].ToCOLORREF(), nodes);
    EXPECT_EQ(read.m_nGradNodeCount, nodes ? 5 : 2);
    EXPECT_FLOAT_EQ(read.TransparencyStrength, nodes ? 0.75f : 0);
    EXPECT_FLOAT_EQ(read.m_fFeatherOffset, nodes ? 0.0625f : 0);
    EXPECT_EQ(read.GetTileFolder(), nodes ? "Stone" : "");
    EXPECT_FLOAT_EQ(read.m_Tiling.Shift.y, nodes ? 4 : 0);
    // 701 alone: options, tile levels, effects, adjustments.
    EXPECT_EQ(read.TransparencyFlags, v701 ? 1u : 0u);
    EXPECT_EQ(read.FileSettings.TilingLevelContrast, v701 ? 8 : 0);
    EXPECT_EQ(read.DynContour.GroupId, v701 ? 9 : 0);
    EXPECT_FLOAT_EQ(read.DynOutline3.Width, v701 ? 0.3f : 0);
    EXPECT_EQ(read.Bevel.ShadowOn, v701 ? 0 : 1);
    EXPECT_FLOAT_EQ(read.FileSettings.LevelsGamma, v701 ? 1.25f : 1);
    EXPECT_FLOAT_EQ(read.FileSettings.BitmapHue, v701 ? 13 : 0);
  }
}

TEST_F(BlenderArchiveTest, ABitmapTravelsInsideTheArchiveWithItsPixelsAndDepth) {
  for (int bits : {32, 24}) {
    SCOPED_TRACE(bits);
    CBlender source;
    CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
    ASSERT_EQ(bitmap->Create(5, 3, bits), LEAD_SUCCESS);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        bitmap->SetPixel(
            x, y,
            (bits == 32 ? (40u * x) << 24 : 0xFF000000u) | (30u * y) << 16 | (50u * x) << 8 | 7u);
    source.SetBitmap(bitmap);
    const std::string bytes = Write(source, kForms[2].serialize);
    CBlender read;
    Read(read, bytes, kForms[2].serialize);
    ASSERT_TRUE(read.HasBitmap());
    EXPECT_EQ(read.Kind, BLEND_KIND_BITMAP);
    EXPECT_EQ(read.GetBitsPerPixel(), bits);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        EXPECT_EQ(read.GetLeadBitmap()->GetPixel(x, y), bitmap->GetPixel(x, y)) << x << "," << y;
    EXPECT_TRUE(Write(read, kForms[2].serialize) == bytes);
  }
}

TEST_F(BlenderArchiveTest, DamagedRecordsThrowAndUndecodableBitmapsAreDropped) {
  CBlender source;
  Fill(source);
  CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
  ASSERT_EQ(bitmap->Create(4, 4, 32), LEAD_SUCCESS);
  source.SetBitmap(bitmap);
  for (const FormCase& c : kForms) {
    SCOPED_TRACE(c.name);
    const std::string good = Write(source, c.serialize);
    for (std::size_t size = 0; size < good.size(); size += 13) {
      CBlender read;
      EXPECT_THROW(Read(read, good.substr(0, size), c.serialize), CArchiveException)
          << "cut at " << size;
    }
  }
  // Another leading number than 650 or 701.
  std::string bytes = Write(source, kForms[2].serialize);
  bytes[0] = 0x7F;
  CBlender read;
  EXPECT_THROW(Read(read, bytes, kForms[2].serialize), CFileFormatError);
  // A bitmap that is no image: the record is read, without a bitmap.
  bytes = Write(source, kForms[2].serialize);
  const std::size_t image = TiffStart(bytes);
  ASSERT_NE(image, std::string::npos);
  bytes[image] = 'X';
  CBlender noImage;
  Read(noImage, bytes, kForms[2].serialize);
  EXPECT_FALSE(noImage.HasBitmap());
  EXPECT_EQ(noImage.FileSettings.GradientRainbow, 1);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
}

}  // namespace
