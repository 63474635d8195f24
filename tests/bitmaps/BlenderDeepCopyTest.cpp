// Blend records of every kind keep every stored field through a copy (the
// copy constructor, assignment, CopyFrom) and through the active store's
// archive and its bitmap companion file: a field-by-field compare.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/Archive.h"
#include "tests/support/TestFolder.h"

namespace {

// Builds blend records with values in their stored fields, sends them through a copy or an
// archive, and compares the result with the source. Make fills a record through FillEveryField and
// then attaches the bitmap or planes its table entry asks for. Differences takes source and result
// and collects the names of the fields that disagree, so a test asks None for the verdict and
// prints Text on failure. The archive test switches a record into the active store for the length
// of one SerializeV701 call, first on the writing side and then on the reading side.
CColor6 Colour(COLORREF value, const char* name) { return CColor6(name, "Deep", value); }

// Planes are plain bitmaps their list owns; a placed bitmap is a lease of
// the bitmap pool, as every maker of one hands it over.
CLeadBitmap* Picture(int w, int h, int bits, DWORD seed) {
  CLeadBitmap* bitmap = bits == 8 ? new CLeadBitmap : CBitmapPool::Get().NewBitmap();
  // A failed Create still hands back the bitmap, without a pattern, so the caller has an object to
  // own either way.
  if (bitmap->Create(w, h, bits) != LEAD_SUCCESS) return bitmap;
  // The pattern depends on seed, column and row, so shifted or exchanged pictures compare unequal.
  // With 8 bits, seed 20 at (1, 1) gives 20 + 37 + 11 = 68, repeated in three channels as
  // 0xFF444444. With 32 bits, seed 5 at (1, 1) gives 0xFF052F59.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bitmap->SetPixel(x, y,
                       bits == 8 ? 0xFF000000u | 0x010101u * ((seed + 37 * x + 11 * y) & 0xFF)
                                 : 0xFF000000u | (seed * 0x10305u + x * 0x2010u + y * 0x30u));
  return bitmap;
}

// Distinct values in every field that a stored form of the record keeps.
void FillEveryField(CBlender& b, LONG kind, LONG type) {
  b.Kind = kind;
  b.Type = type;
  b.m_nStoredParam = 77;
  // Values change with the index, so an element copied to the wrong place shows up: node 2 gets
  // colour 0x030609 and the points (1, -0.5) and (3, 0).
  for (int i = 0; i < CBlender::kControlPoints; ++i) {
    b.Colors[i] = Colour(static_cast<COLORREF>(0x010203 * (i + 1)), "Node");
    b.ControlPoints[0][i] = FPOINT(0.5f * i, -0.25f * i);
    b.ControlPoints[1][i] = FPOINT(1.0f + i, 2.0f - i);
    b.FileSettings.GradientNodeFlags[i] = static_cast<WORD>(0x100 + i);
    // One set rises from 0.3 and the other falls from 0.6, so mixing up the two arrays is noticed.
    b.m_fNodeMid[i] = 0.3f + 0.01f * i;
    b.m_fNodeMidSaved[i] = 0.6f - 0.01f * i;
  }
  b.ColorSlot = Colour(0x123456, "Slot");
  // Smaller than the arrays on purpose of coverage: the nodes past the fifth are filled above and
  // compared too, so a copy that stops at the node count fails.
  b.m_nGradNodeCount = 5;
  b.TransparencyByte = 3;
  b.Transparency = 0.25f;
  b.TransparencyStrength = 0.75f;
  b.TransparencyFlags = 1;
  b.TransparencyReverse = 1;
  b.Feather = 0.125f;
  b.m_fFeatherOffset = 0.0625f;
  b.ImageOffset = FPOINT(0.5f, -0.5f);
  b.ImageScale = 1.5f;
  b.PhotomaskPadding = 1.25f;
  b.m_Tiling.Scale = 2;
  b.m_Tiling.Shift = FPOINT(3, 4);
  // A reference, so the assignments through s land in the record itself.
  BLENDFILESETTINGS& s = b.FileSettings;
  s.GradientOptions = 0x21;
  s.GradientReflect = 1;
  s.GradientRainbow = 1;
  s.TilingFlags = 1;
  s.TilingAdjust = 0.5f;
  s.TilingLevelAdjust = 6;
  s.TilingLevelSaturation = 7;
  s.TilingLevelContrast = 8;
  s.TilingLevelHue = 0.375;
  s.BitmapHue = 13;
  s.BitmapContrast = 10;
  s.BitmapBrightness = 11;
  s.BitmapSaturation = 12;
  s.LevelsInputMin = 14;
  s.LevelsGamma = 1.25f;
  s.LevelsInputMax = 240;
  s.LevelsOutputMin = 15;
  s.LevelsOutputMax = 250;
  // The compare sees the tile name and folder only through BitmapPath.
  b.SetTilePath("brick.png", "Stone");
  b.m_nStoredParam2 = 31;
  b.m_nEndParams[0] = 41;
  b.m_nEndParams[1] = 42;
  // Bounded by the size of the field and terminated, which the strcmp in Differences relies on.
  std::snprintf(b.m_szFileName, sizeof b.m_szFileName, "%s", "/nowhere/old-blend.bmp");
  b.Bevel.Options = 1;
  b.Bevel.Width = 0.02f;
  b.Bevel.Shift = 0.03f;
  b.Bevel.ShadowOn = 0;
  b.Bevel.Feather = 0.07f;
  b.Bevel.Color = Colour(0xAABBCC, "Bevel");
  b.Bevel.HighlightOpacity = 0.6f;
  b.Bevel.HighlightScaleRatio = 1.1f;
  b.Bevel.ShadowOpacity = 0.5f;
  b.Bevel.ShadowColor = Colour(0x112233, "Bevel shadow");
  b.Bevel.ScaleRatio = 1.2f;
  b.DynOutline.Options = 0x3;
  // The three rings share one loop but stay distinct: the third gets width 0.3, ratio 3 and colour
  // 0x445568. Options is set for the first ring alone; the other two keep their initial one.
  DynEffectSettings* rings[3] = {&b.DynOutline, &b.DynOutline2, &b.DynOutline3};
  for (int i = 0; i < 3; ++i) {
    rings[i]->Width = 0.1f * (i + 1);
    rings[i]->ScaleRatio = 1.0f + i;
    rings[i]->Color = Colour(0x445566u + i, "Ring");
  }
  b.DynShadow.Options = 0x5;
  b.DynShadow.Width = 0.01f;
  // Opposite signs and different sizes, so exchanged offsets cannot pass.
  b.DynShadow.OffsetX = 0.04f;
  b.DynShadow.OffsetY = -0.05f;
  b.DynShadow.ScaleRatio = 0.9f;
  b.DynShadow.Color = Colour(0x778899, "Shadow");
  b.DynContour.Options = 0x9;
  b.DynContour.GroupId = 9;
  b.DynContour.Width = 0.2f;
  b.DynContour.Spread = 0.3f;
  b.DynContour.StrokeWidth = 0.5f;
  b.DynContour.Color = Colour(0x0A0B0C, "Contour");
}

// The field names in which the two records differ.
class Differences {
 public:
  // All comparing happens here. Afterwards the object holds only names, so it no longer needs
  // either record.
  Differences(const CBlender& a, const CBlender& b) {
    Same("kind", a.Kind == b.Kind);
    Same("type", a.Type == b.Type);
    Same("stored parameter", a.m_nStoredParam == b.m_nStoredParam);
    for (int i = 0; i < CBlender::kControlPoints; ++i) {
      // The index becomes part of the name, so a failure reads "midpoint 7" and points at one
      // element.
      const std::string n = std::to_string(i);
      Same("colour " + n, Equal(a.Colors[i], b.Colors[i]));
      Same("colour node " + n, a.ControlPoints[0][i] == b.ControlPoints[0][i]);
      Same("transparency node " + n, a.ControlPoints[1][i] == b.ControlPoints[1][i]);
      Same("node flags " + n,
           a.FileSettings.GradientNodeFlags[i] == b.FileSettings.GradientNodeFlags[i]);
      // Floats are compared exactly, without a tolerance: a copy or a binary archive has to return
      // the same value, not a near one.
      Same("midpoint " + n, a.m_fNodeMid[i] == b.m_fNodeMid[i]);
      Same("saved midpoint " + n, a.m_fNodeMidSaved[i] == b.m_fNodeMidSaved[i]);
    }
    Same("colour slot", Equal(a.ColorSlot, b.ColorSlot));
    Same("node count", a.m_nGradNodeCount == b.m_nGradNodeCount);
    Same("transparency byte", a.TransparencyByte == b.TransparencyByte);
    Same("transparency", a.Transparency == b.Transparency);
    Same("transparency strength", a.TransparencyStrength == b.TransparencyStrength);
    Same("transparency flags", a.TransparencyFlags == b.TransparencyFlags);
    Same("transparency reverse", a.TransparencyReverse == b.TransparencyReverse);
    Same("feather", a.Feather == b.Feather);
    Same("feather offset", a.m_fFeatherOffset == b.m_fFeatherOffset);
    Same("image offset", a.ImageOffset == b.ImageOffset);
    Same("image scale", a.ImageScale == b.ImageScale);
    Same("photomask padding", a.PhotomaskPadding == b.PhotomaskPadding);
    Same("tiling scale", a.m_Tiling.Scale == b.m_Tiling.Scale);
    Same("tiling shift", a.m_Tiling.Shift == b.m_Tiling.Shift);
    Same("tile path", std::strcmp(a.BitmapPath, b.BitmapPath) == 0);
    const BLENDFILESETTINGS& s = a.FileSettings;
    const BLENDFILESETTINGS& t = b.FileSettings;
    Same("gradient options", s.GradientOptions == t.GradientOptions);
    Same("reflect", s.GradientReflect == t.GradientReflect);
    Same("rainbow", s.GradientRainbow == t.GradientRainbow);
    Same("tiling flags", s.TilingFlags == t.TilingFlags);
    Same("tiling adjust", s.TilingAdjust == t.TilingAdjust);
    // One name stands for four fields, so a failure here tells the group but not the member.
    Same("tile levels",
         s.TilingLevelAdjust == t.TilingLevelAdjust &&
             s.TilingLevelSaturation == t.TilingLevelSaturation &&
             s.TilingLevelContrast == t.TilingLevelContrast && s.TilingLevelHue == t.TilingLevelHue);
    Same("bitmap adjustments", s.BitmapHue == t.BitmapHue && s.BitmapContrast == t.BitmapContrast &&
                                   s.BitmapBrightness == t.BitmapBrightness &&
                                   s.BitmapSaturation == t.BitmapSaturation);
    Same("levels", s.LevelsInputMin == t.LevelsInputMin && s.LevelsGamma == t.LevelsGamma &&
                       s.LevelsInputMax == t.LevelsInputMax &&
                       s.LevelsOutputMin == t.LevelsOutputMin &&
                       s.LevelsOutputMax == t.LevelsOutputMax);
    Same("second stored parameter", a.m_nStoredParam2 == b.m_nStoredParam2);
    Same("end parameters",
         a.m_nEndParams[0] == b.m_nEndParams[0] && a.m_nEndParams[1] == b.m_nEndParams[1]);
    Same("file name", std::strcmp(a.m_szFileName, b.m_szFileName) == 0);
    Same("bevel", Equal(a.Bevel, b.Bevel));
    Same("dynamic outline", Equal(a.DynOutline, b.DynOutline));
    Same("second outline ring", Equal(a.DynOutline2, b.DynOutline2));
    Same("third outline ring", Equal(a.DynOutline3, b.DynOutline3));
    Same("dynamic shadow", Equal(a.DynShadow, b.DynShadow));
    Same("dynamic contour", Equal(a.DynContour, b.DynContour));
    Same("bitmap", Equal(a.GetLeadBitmap(), b.GetLeadBitmap()));
    // A record without a list counts as having 0 planes, which lets the kinds without planes pass
    // through the same compare.
    const int planes = a.m_pImageList ? a.m_pImageList->Count : 0;
    Same("plane count", planes == (b.m_pImageList ? b.m_pImageList->Count : 0));
    // Runs over five slots although Make fills four, so a stray plane in the last slot is caught
    // as well. If just one record has a list the loop is skipped, and the plane count above
    // reports a filled list that went missing.
    for (int i = 0; i < 5 && a.m_pImageList && b.m_pImageList; ++i)
      Same("plane " + std::to_string(i),
           Equal(a.m_pImageList->Planes[i], b.m_pImageList->Planes[i]));
  }
  // Joins the names in the order they were compared, for example "feather; levels; ".
  std::string Text() const {
    std::ostringstream out;
    for (const std::string& name : names_) out << name << "; ";
    return out.str();
  }
  bool None() const { return names_.empty(); }

 private:
  // The bounded compares stay inside the name and palette fields even when a text fills its field
  // with no terminator. The model counts too: equal components in another colour model are another
  // colour.
  static bool Equal(const CColor6& a, const CColor6& b) {
    return std::strncmp(a.name, b.name, sizeof a.name) == 0 &&
           std::strncmp(a.palette, b.palette, sizeof a.palette) == 0 &&
           std::memcmp(a.value.comp, b.value.comp, sizeof a.value.comp) == 0 &&
           a.value.model == b.value.model;
  }
  // Compares the whole structure for each effect, including members that FillEveryField leaves
  // alone for that effect; these must keep their initial values.
  static bool Equal(const DynEffectSettings& a, const DynEffectSettings& b) {
    return a.Options == b.Options && a.Width == b.Width && a.Shift == b.Shift &&
           a.OffsetX == b.OffsetX && a.OffsetY == b.OffsetY && a.ScaleRatio == b.ScaleRatio &&
           a.Spread == b.Spread && a.StrokeWidth == b.StrokeWidth && a.GroupId == b.GroupId &&
           a.ShadowOn == b.ShadowOn && a.Feather == b.Feather &&
           a.HighlightOpacity == b.HighlightOpacity && a.ShadowOpacity == b.ShadowOpacity &&
           a.HighlightScaleRatio == b.HighlightScaleRatio && Equal(a.Color, b.Color) &&
           Equal(a.ShadowColor, b.ShadowColor);
  }
  // The same pixels (alpha left aside for 8-bit planes, which carry none).
  static bool Equal(const CLeadBitmap* a, const CLeadBitmap* b) {
    // A null pointer and a bitmap without pixels both count as no picture.
    const bool pa = a && a->IsAllocated();
    const bool pb = b && b->IsAllocated();
    // With a picture missing on either side the two are equal only if both are missing; past this
    // line both pointers can be used.
    if (!pa || !pb) return pa == pb;
    if (a->GetWidth() != b->GetWidth() || a->GetHeight() != b->GetHeight()) return false;
    const DWORD mask = a->GetBitsPerPixel() == 8 ? 0xFFFFFFu : 0xFFFFFFFFu;
    for (int y = 0; y < a->GetHeight(); ++y)
      for (int x = 0; x < a->GetWidth(); ++x)
        if ((a->GetPixel(x, y) & mask) != (b->GetPixel(x, y) & mask)) return false;
    return true;
  }
  void Same(const std::string& name, bool same) {
    if (!same) names_.push_back(name);
  }
  std::vector<std::string> names_;
};

// The text in what labels failures and also names the companion file, so it must be unique in the
// table and valid as a file name.
struct KindCase {
  const char* what;
  LONG kind, type;
  bool bitmap, planes;
};

// Order matters for the second entry, which OtherArchivesKeepTheirOwnForm picks by index; new
// kinds are best added at the end.
const KindCase kKinds[] = {
    {"linear gradient", BLEND_KIND_LINEAR, 0, false, false},
    {"two-node gradient with curved transparency nodes", BLEND_KIND_TWO_NODE, BLEND_TRANS_CURVED,
     false, false},
    {"three-point transparency alone", BLEND_KIND_NONE, BLEND_TRANS_THREE_POINT, false, false},
    {"flat colour slot", BLEND_KIND_COLOR_SLOT, BLEND_TRANS_UNIFORM, false, false},
    {"placed bitmap", BLEND_KIND_BITMAP, 0, true, false},
    {"CMYK planes", BLEND_KIND_CMYK_PLANES, 0, false, true},
    {"image-fill tile", BLEND_KIND_IMAGE_FILL, 0, false, false},
};

// Used for source records only; the records that receive a copy start out with their initial
// values, so a field that is not carried over stands out.
void Make(CBlender& b, const KindCase& c) {
  FillEveryField(b, c.kind, c.type);
  if (c.bitmap) b.SetBitmap(Picture(6, 4, 32, 5));
  if (c.planes) {
    auto planes = std::make_shared<BLENDPLANES>();
    // The seeds are 20, 60, 100 and 140, so planes restored in the wrong order differ from their
    // first pixel on.
    for (int i = 0; i < 4; ++i) planes->Planes[i] = Picture(5, 3, 8, 40 * i + 20);
    planes->Count = 4;
    b.m_pImageList = planes;
  }
}

// Gives each test an emptied list of shown messages and a fresh folder. Without the first, a box
// left by an earlier test would break the check that none was shown; without the second, an old
// companion file could pass for a new one.
class BlenderDeepCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    folder = FreshTestFolder("blend-deep-copy");
  }
  void TearDown() override { MessageBoxScript::Clear(); }
  std::filesystem::path folder;
};

}  // namespace

TEST_F(BlenderDeepCopyTest, CopiesOfEveryKindKeepEveryStoredField) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.what);
    CBlender source;
    Make(source, c);
    const CBlender constructed(source);
    // Declared first and assigned on the next line, because an initialiser would call the copy
    // constructor again and leave assignment untested.
    CBlender assigned;
    assigned = source;
    CBlender copied;
    EXPECT_TRUE(copied.CopyFrom(source));
    // The casts give the list a single element type; a mix of const and non-const pointers would
    // not compile.
    for (const CBlender* copy : {&constructed, static_cast<const CBlender*>(&assigned),
                                 static_cast<const CBlender*>(&copied)}) {
      const Differences d(source, *copy);
      EXPECT_TRUE(d.None()) << d.Text();
    }
    // A deep copy has planes of its own.
    if (c.planes) {
      // Compares the addresses of the lists. Their contents were found equal above, so together
      // the two checks ask for equal planes in a separate list.
      EXPECT_NE(copied.m_pImageList, source.m_pImageList);
    }
  }
}

TEST_F(BlenderDeepCopyTest, TheActiveStoreRestoresEveryStoredFieldOfEveryKind) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.what);
    const std::string companion = (folder / (std::string(c.what) + ".tif")).string();
    CBlender source;
    Make(source, c);
    // The flag and the companion path must both be set before the call. The flag is taken back
    // right after it, so the rest of the pass runs with the record outside the store.
    source.m_bInStateStore = 1;
    std::snprintf(source.m_szStateFile, sizeof source.m_szStateFile, "%s", companion.c_str());
    CArchive out(CArchive::store);
    source.SerializeV701(out);
    source.m_bInStateStore = 0;

    CBlender restored;
    // The reader gets the same flag and path as the writer, since the archive bytes are passed on
    // without them.
    restored.m_bInStateStore = 1;
    std::snprintf(restored.m_szStateFile, sizeof restored.m_szStateFile, "%s", companion.c_str());
    CArchive in(out.Bytes().data(), out.Bytes().size());
    restored.SerializeV701(in);
    restored.m_bInStateStore = 0;
    // Nothing may be left over: a reader that skips a trailing value would otherwise go unnoticed.
    EXPECT_EQ(in.BytesLeft(), 0u);
    // Checked both ways: the placed bitmap must produce the file and the other kinds must not, the
    // planes included, although their pixels have to come back too.
    EXPECT_EQ(std::filesystem::exists(companion), c.bitmap) << "the bitmap's companion file";
    const Differences d(source, restored);
    EXPECT_TRUE(d.None()) << d.Text();
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
  }
}

TEST_F(BlenderDeepCopyTest, OtherArchivesKeepTheirOwnForm) {
  // Outside the active store the record keeps the form other readers
  // know: its leading number is 701.
  CBlender source;
  Make(source, kKinds[1]);
  CArchive out(CArchive::store);
  source.SerializeV701(out);
  // Stops the test before the bytes are indexed if the archive is too short.
  ASSERT_GE(out.Bytes().size(), 4u);
  // Puts the number together from its low byte first: 0xBD | 0x02 << 8 is 701.
  EXPECT_EQ(out.Bytes()[0] | out.Bytes()[1] << 8, 701);
}
