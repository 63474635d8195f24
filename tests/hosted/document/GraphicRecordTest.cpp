// The graphic records of binary layouts of versions 5, 6 and 7 against
// hand-made fixtures of one plain vector graphic "Sign" (a closed loop of
// five elements), each read, written back and compared byte for byte:
// - version 5: neon values, the stroke and fill colours as screen colours
//   (the fill with its palette text and name), a dimension;
// - version 6.5: arrow, dimension, design style, colour profile and intent,
//   one further stroke and a Flags5 word;
// - version 7: the stamped id, registration-mark data, corner placement,
//   Flags6 and the last value.
// Soft shadows and quick copies; older tags, refused tags, records this
// build cannot store or read yet, text notes, sign blanks, LED statistics,
// paragraph texts with their letters and frames, the LED point-list word,
// and owner ids that do not fit the 16 bits of versions 6 and 7.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "document/binary/LayoutV6.h"
#include "document/dbfile.h"
#include "effects/EffectList.h"
#include "effects/kinds/OutlineEffect.h"
#include "effects/kinds/SphereEffect.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/records/ObjectHeader.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "text/ParaText.h"
#include "text/TextNote.h"

namespace {

// Where the fixtures' fields lie: the object headers are 75 bytes in
// version 5 and 76 in versions 6 and 7.
constexpr std::size_t kPart5 = 75;
constexpr std::size_t kDimension5 = kPart5 + 274;
constexpr std::size_t kFlags5Word = kPart5 + 404;  // the flag word of version 5
constexpr std::size_t kPart6 = 76;
constexpr std::size_t kCapJoin6 = kPart6 + 247;
constexpr std::size_t kArrow6 = kPart6 + 312;
constexpr std::size_t kFlags6 = kPart6 + 804;  // the flag word; Flags2 at +2, Flags3 at +6
constexpr std::size_t kStamped7 = kPart6 + 166;
constexpr std::size_t kFlags7 = kPart6 + 812;
constexpr std::size_t kFlags6Of7 = 930;  // Flags6 of the version-7 fixture
constexpr std::size_t kVectors = 5 * 28;

void PutU32(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

void OrU32(std::string& bytes, std::size_t at, std::uint32_t bits) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  PutU32(bytes, at, v | bits);
}

struct Version {
  int number;
  float fileVersion;
  const char* fixture;
  int (CGraphic::*save)(DBFILE*);
};
const Version kV5{5, 5.0f, "graphic-record-v5.bin", &CGraphic::Save5};
const Version kV6{6, 6.5f, "graphic-record-v6.bin", &CGraphic::Save6};
const Version kV7{7, 7.0f, "graphic-record-v7.bin", &CGraphic::Save7};

class GraphicRecordTest : public ::testing::Test {
 protected:
  // Reads the header and the body of the record in the bytes into the
  // graphic, as the layout readers do: the result of LoadPartData, or -1
  // for a refused header. The whole record must be consumed.
  LONG Read(const Version& v, const std::string& bytes, CGraphic& g, bool wholly = true) {
    DBFILE file(WriteTemp("record.bin", bytes), DBFILE::readExisting, nullptr);
    file.Version = v.fileVersion;
    CBaseGraphic header;
    header.FileVersion = v.number;
    const LONG count = LoadHeader(header, file, 0);
    if (count < 0) return -1;
    g.Create(&header, nullptr, false);
    g.FileVersion = v.number;
    LONG read = 0;
    try {
      read = g.LoadPartData(count, file);
    } catch (...) {
      file.CloseNoWrite();
      throw;
    }
    if (wholly && read > 0) {
      EXPECT_EQ(file.GetFile()->Remaining(), 0);
    }
    file.CloseNoWrite();
    return read;
  }
  // The record the graphic's saver writes into a fresh file of the version.
  std::string Saved(const Version& v, CGraphic& g, float fileVersion = 0) {
    const std::string path = TempPath("saved.bin");
    DBFILE file(path, DBFILE::create, nullptr);
    file.Version = fileVersion ? fileVersion : v.fileVersion;
    EXPECT_EQ((g.*v.save)(&file), 1);
    file.CloseNoWrite();
    return ReadBytes(path);
  }

  CMemoryLayoutEditor editor;
};

TEST_F(GraphicRecordTest, VersionFiveReadsAndWritesBackByteForByte) {
  const std::string fixture = ReadFixture(kV5.fixture);
  CGraphic g;
  ASSERT_EQ(Read(kV5, fixture, g), 5);
  EXPECT_STREQ(g.Name, "Sign");
  EXPECT_EQ(g.Org.y, 2);
  EXPECT_STREQ(g.FontFileName, "Swiss");
  EXPECT_EQ(g.Align, 2);
  EXPECT_EQ(g.LayerID, 4);
  EXPECT_EQ(g.LinkID.Id2, 7u);
  EXPECT_EQ(g.TextLayout[3], 40);
  EXPECT_EQ(g.Stroke.Color.ToCOLORREF(), 0x0000FFu);
  EXPECT_EQ(g.Stroke.Style, 1);
  // The fill colour comes back from its screen colour, palette and name,
  // and the note that asked for it is gone.
  EXPECT_EQ(g.FillColor.ToCOLORREF(), 0xFF0000u);
  EXPECT_STREQ(g.FillColor.name, "Blue");
  EXPECT_STREQ(g.FillColor.palette, "Basic");
  EXPECT_EQ(g.Flags2 & PF2_USECOLORREF, 0u);
  EXPECT_EQ(g.Flags, PF_NEON);
  EXPECT_EQ(g.NeonParams.nStockTubeLength, 48);
  EXPECT_EQ(g.Dimension.Length, 12);
  EXPECT_STREQ(g.Dimension.Label, "12 in");
  EXPECT_EQ(g.Flags3, 0x1000u);
  EXPECT_EQ(g.Vecs->GetLast()->flags, VT_LINE | VT_END);

  EXPECT_EQ(Saved(kV5, g), fixture);
  g.Delete();
}

TEST_F(GraphicRecordTest, VersionSixReadsAndWritesBackByteForByte) {
  const std::string fixture = ReadFixture(kV6.fixture);
  CGraphic g;
  ASSERT_EQ(Read(kV6, fixture, g), 5);
  EXPECT_EQ(g.dwOwnerID, 3u);
  EXPECT_EQ(g.ObjType, 0);
  EXPECT_EQ(g.SourceID.Id1, 5u);
  EXPECT_STREQ(g.Stroke.Color.name, "Red");
  EXPECT_EQ(g.Stroke.Width, 0.05f);
  EXPECT_EQ(g.Stroke.EndCap, STROKE_CAP_FLAT);
  EXPECT_EQ(g.Stroke.Join, STROKE_JOIN_MITER);
  EXPECT_EQ(g.FillColor.ToCOLORREF(), 0xFF0000u);
  EXPECT_EQ(g.Arrow.Angle, 0.75);
  EXPECT_EQ(g.Arrow.TipLength, 30);
  EXPECT_STREQ(g.Style.GetName(), "Shop");
  EXPECT_EQ(g.Style.WordSpacing, 100);
  EXPECT_STREQ(g.Style.StrokeColor.name, "Red");
  EXPECT_STREQ(g.ColorProfile, "sRGB IEC61966-2.1");
  EXPECT_EQ(g.RenderingIntent, 1);
  EXPECT_STREQ(g.Strokes[0].Color.name, "Green");
  EXPECT_FALSE(g.Strokes[1].IsSet());
  EXPECT_EQ(g.Flags5, PF5_CHANNEL_LETTER);

  EXPECT_EQ(Saved(kV6, g), fixture);
  g.Delete();
}

TEST_F(GraphicRecordTest, VersionSixStoresProfileAndIntentOnlyWhileSet) {
  const std::string fixture = ReadFixture(kV6.fixture);
  CGraphic g;
  ASSERT_EQ(Read(kV6, fixture, g), 5);
  ASSERT_EQ(g.Flags4 & (PF4_COLORPROFILE | PF4_CUSTOM_RI), PF4_COLORPROFILE | PF4_CUSTOM_RI);
  g.SetProfileAndIntent("", 0, 0);
  const std::string saved = Saved(kV6, g);
  EXPECT_EQ(saved.size(), fixture.size() - 264) << "no 260-byte profile, no intent";
  CGraphic back;
  ASSERT_EQ(Read(kV6, saved, back), 5);
  EXPECT_EQ(back.Flags4 & (PF4_COLORPROFILE | PF4_CUSTOM_RI), 0u);
  EXPECT_STREQ(back.ColorProfile, "");
  EXPECT_EQ(back.RenderingIntent, 0);
  EXPECT_STREQ(back.Strokes[0].Color.name, "Green") << "the fields after them still line up";
  g.Delete();
  back.Delete();
}

TEST_F(GraphicRecordTest, VersionSevenReadsAndWritesBackByteForByte) {
  const std::string fixture = ReadFixture(kV7.fixture);
  CGraphic g;
  ASSERT_EQ(Read(kV7, fixture, g), 5);
  EXPECT_EQ(g.StampedID.Id1, 9u);
  EXPECT_EQ(g.RegMarkData[1], 0.5f);
  EXPECT_EQ(g.CornerPlacement[2], 3);
  EXPECT_EQ(g.CornerPlacementID.Id2, 12u);
  EXPECT_EQ(g.Flags6, PF6_HAS_FLAGS7 | PF6_SINGLE_CONTOUR);
  EXPECT_EQ(g.LayoutValue7, 5u);
  EXPECT_STREQ(g.Style.FillColor.name, "Blue");

  EXPECT_EQ(Saved(kV7, g), fixture);
  g.Delete();
}

// Records of older tags hold fewer fields; what they lack keeps the value
// of a new graphic. Tags outside a version's range are refused.
TEST_F(GraphicRecordTest, OlderTagsReadFewerFieldsAndUnknownTagsAreRefused) {
  constexpr std::size_t kLastValue7 = 1078 - kVectors - 4;
  struct Cut {
    std::size_t at, bytes;
  };
  struct Case {
    const Version* version;
    std::uint32_t tag;
    std::vector<Cut> cuts;  // the fields the tag does not have, from the back
  } cases[] = {
      {&kV5, 50004, {{kDimension5, 130}}},
      {&kV6, 60003, {{kArrow6, 28}, {kCapJoin6, 8}}},
      {&kV7, 70003, {{kLastValue7, 4}, {kStamped7, 8}}},
      {&kV7, 70005, {{kLastValue7, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    std::string bytes = ReadFixture(c.version->fixture);
    PutU32(bytes, c.version == &kV5 ? kPart5 : kPart6, c.tag);
    for (const Cut& cut : c.cuts) bytes.erase(cut.at, cut.bytes);
    CGraphic g;
    ASSERT_EQ(Read(*c.version, bytes, g), 5);
    EXPECT_EQ(g.Dimension.Length, c.tag == 50004 ? 0 : 12);
    if (c.version != &kV5) {
      EXPECT_EQ(g.Stroke.EndCap, c.tag == 60003 ? STROKE_CAP_ROUND : STROKE_CAP_FLAT);
      EXPECT_EQ(g.Arrow.TipLength, c.tag == 60003 ? 0 : 30);
    }
    if (c.version == &kV7) {
      EXPECT_EQ(g.StampedID.Id1 == 9u, c.tag != 70003);
      EXPECT_EQ(g.LayoutValue7, 0u);
    }
    g.Delete();
  }

  for (const auto& [version, tag] :
       {std::pair{&kV5, 50003u}, std::pair{&kV5, 50007u}, std::pair{&kV6, 60000u},
        std::pair{&kV6, 60007u}, std::pair{&kV6, 70007u}, std::pair{&kV7, 70008u}}) {
    SCOPED_TRACE(tag);
    std::string bytes = ReadFixture(version->fixture);
    PutU32(bytes, version == &kV5 ? kPart5 : kPart6, tag);
    CGraphic g;
    EXPECT_EQ(Read(*version, bytes, g, false), 0);
    g.Delete();
  }
}

// A flag announcing a blend record over bytes that hold none: its version
// is unknown and nothing behind it can be found, so the read fails with the
// graphic's name rather than reading on at the wrong place.
TEST_F(GraphicRecordTest, ABlendRecordOfUnknownVersionFailsTheRead) {
  struct ReadCase {
    const Version* version;
    std::size_t at;
    std::uint32_t bits;
    const char* message;
  } reads[] = {
      {&kV5, kFlags5Word, PF_BLEND, "blend record of unknown version"},
      {&kV6, kFlags6, PF_BLEND, "blend record of unknown version"},
  };
  for (const ReadCase& c : reads) {
    SCOPED_TRACE(c.message);
    std::string bytes = ReadFixture(c.version->fixture);
    // The 16-bit flag word is widened by the bytes after it, which the
    // bits given for it do not reach.
    OrU32(bytes, c.at, c.bits);
    CGraphic g;
    try {
      Read(*c.version, bytes, g);
      ADD_FAILURE() << "read";
    } catch (const CFileFormatError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("'Sign'"), std::string::npos) << error.what();
    }
    g.Delete();
  }
}

// A gradient, a placed bitmap and (version 7) a switched-on dynamic effect
// travel in the record after the neon values: read back the same, and
// written once more to the same bytes. An inactive blend record is not
// written at all.
TEST_F(GraphicRecordTest, BlendRecordsTravelInEveryVersion) {
  enum Blend { kGradient, kBitmap, kShadow };
  struct Case {
    Blend blend;
    const Version* version;
  } cases[] = {
      {kGradient, &kV5}, {kGradient, &kV6}, {kGradient, &kV7}, {kBitmap, &kV5},
      {kBitmap, &kV6},   {kBitmap, &kV7},   {kShadow, &kV7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.blend) + " in version " + std::to_string(c.version->number));
    const Version& v = *c.version;
    CGraphic g;
    ASSERT_EQ(Read(v, ReadFixture(v.fixture), g), 5);
    ASSERT_NE(g.Blender, nullptr);
    CBlender& blend = *g.Blender;
    // Inactive: the record is the plain one.
    blend.DynShadow.Options = 0;
    const std::string plain = Saved(v, g);
    EXPECT_EQ(g.Flags & PF_BLEND, 0);
    if (c.blend == kShadow) {
      blend.DynShadow.Options = 1;
    } else if (c.blend == kBitmap) {
      CLeadBitmap* pixels = CBitmapPool::Get().NewBitmap();
      ASSERT_EQ(pixels->Create(4, 3, 32), LEAD_SUCCESS);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) pixels->SetPixel(x, y, 0xFF000000u | (x * 60) << 16 | y * 90);
      blend.SetBitmap(pixels);
    } else {
      blend.Kind = BLEND_KIND_LINEAR;
      blend.Colors[0] = CColor6(nullptr, nullptr, 0x0000FF);
      blend.Colors[1] = CColor6(nullptr, nullptr, 0x00FF00);
      blend.ControlPoints[0][0] = FPOINT(0.5f, 1.25f);
      blend.ControlPoints[0][1] = FPOINT(3.5f, -2);
      blend.Feather = 0.25f;
    }
    const std::string saved = Saved(v, g);
    EXPECT_NE(g.Flags & PF_BLEND, 0);
    EXPECT_GT(saved.size(), plain.size());

    CGraphic back;
    ASSERT_EQ(Read(v, saved, back), 5);
    ASSERT_NE(back.Blender, nullptr);
    const CBlender& read = *back.Blender;
    EXPECT_EQ(read.Owner, &back);
    EXPECT_EQ(read.Kind, blend.Kind);
    EXPECT_EQ(read.DynShadow.Options, blend.DynShadow.Options);
    if (c.blend == kBitmap) {
      ASSERT_TRUE(read.HasBitmap());
      EXPECT_EQ(read.GetWidth(), 4);
      EXPECT_EQ(read.GetLeadBitmap()->GetPixel(3, 2), blend.GetLeadBitmap()->GetPixel(3, 2));
    } else if (c.blend == kGradient) {
      EXPECT_EQ(read.Colors[1].ToCOLORREF(), 0x00FF00u);
      EXPECT_FLOAT_EQ(read.ControlPoints[0][1].x, 3.5f);
      // Version 5's record has no feather.
      EXPECT_FLOAT_EQ(read.Feather, v.number == 5 ? 0.0f : 0.25f);
    }
    EXPECT_EQ(Saved(v, back), saved);
    g.Delete();
    back.Delete();
  }
}

// A graphic with an effect list (its flags announcing it) keeps the list
// through the records of versions 6 and 7: the list follows Flags4, the
// rest of the record is unchanged behind it, and the record read back
// writes the same bytes again.
TEST_F(GraphicRecordTest, EffectListsTravelInVersionSixAndSevenRecords) {
  for (const Version* v : {&kV6, &kV7}) {
    SCOPED_TRACE(v->number);
    CGraphic g;
    ASSERT_EQ(Read(*v, ReadFixture(v->fixture), g), 5);
    const std::string plain = Saved(*v, g);
    g.Flags3 |= PF3_EFFECTED;
    delete g.EffectList;
    g.EffectList = nullptr;
    CEffectList* list = g.EnsureEffectList();
    auto* outline = static_cast<COutlineEffect*>(list->Find(EFFECT_OUTLINE));
    outline->SetEnabled(true);
    outline->SetOutlinePct(5);
    static_cast<CSphereEffect*>(list->Find(EFFECT_SPHERE))->Amount = 0.25f;

    const std::string saved = Saved(*v, g);
    const std::string listBytes = ReadFixture("effects/effect-list-standard.bin");
    ASSERT_EQ(saved.size(), plain.size() + listBytes.size());

    CGraphic back;
    ASSERT_EQ(Read(*v, saved, back), 5);
    ASSERT_NE(back.EffectList, nullptr);
    ASSERT_EQ(back.EffectList->GetCount(), 7);
    EXPECT_EQ(back.EffectList->GetAt(0)->GetType(), EFFECT_ARC);
    const auto* outlineBack = static_cast<COutlineEffect*>(back.EffectList->Find(EFFECT_OUTLINE));
    EXPECT_TRUE(outlineBack->IsEnabled());
    EXPECT_FLOAT_EQ(outlineBack->m_nOutline, 0.5f);
    EXPECT_FLOAT_EQ(static_cast<CSphereEffect*>(back.EffectList->Find(EFFECT_SPHERE))->Amount,
                    0.25f);
    EXPECT_EQ(Saved(*v, back), saved);
    back.Delete();
    g.Delete();
  }
}

// The soft-shadow block (version 3 in a 6.0 file, 5 with its colour
// otherwise) and version 7's quick copies travel with the graphic; the
// alignment 5 is written as 1, and a text-note bit without a note is
// cleared.
TEST_F(GraphicRecordTest, SoftShadowsAndQuickCopiesTravelInTheirRecords) {
  struct Case {
    const Version* version;
    float fileVersion;
    bool quick;
    std::size_t extra;  // bytes the blocks add
  } cases[] = {
      {&kV6, 6.0f, false, 1 + 8 * 4},
      {&kV6, 6.5f, false, 1 + 10 * 4 + 57},
      {&kV7, 7.0f, true, 1 + 10 * 4 + 57 + 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileVersion);
    CGraphic g;
    ASSERT_EQ(Read(*c.version, ReadFixture(c.version->fixture), g), 5);
    const std::string plain = Saved(*c.version, g, c.fileVersion);
    g.Flags3 |= PF3_SOFTSHADOW_SOURCE;
    g.SoftShadow.Options = 0x21;
    g.SoftShadow.Opacity = 0.5f;
    g.SoftShadow.Softness = 3;
    g.SoftShadow.Inset = 0.25f;
    g.SoftShadow.Value = -4;
    g.SoftShadow.ClosingScale = 1.5f;
    g.SoftShadow.Color.InitFromCOLORREF(RGB(9, 8, 7));
    g.Align = 5;
    g.Flags2 |= PF2_TEXTNOTE;
    if (c.quick) {
      g.QuickCopies.Flags = QC_ACTIVE;
      g.QuickCopies.Count = 3;
      g.QuickCopies.SpacingX = 2;
      g.QuickCopies.Point = FPOINT(1, -1);
      g.QuickCopies.Stored = 77;
    }
    const std::string saved = Saved(*c.version, g, c.fileVersion);
    EXPECT_EQ(saved.size(), plain.size() + c.extra);
    EXPECT_EQ(g.Align, 1);

    CGraphic back;
    ASSERT_EQ(Read(Version{c.version->number, c.fileVersion, nullptr, nullptr}, saved, back), 5);
    EXPECT_EQ(back.Align, 1);
    EXPECT_EQ(back.Flags2 & PF2_TEXTNOTE, 0u);
    EXPECT_EQ(back.SoftShadow.Options, 0x21u);
    EXPECT_EQ(back.SoftShadow.Softness, 3);
    EXPECT_EQ(back.SoftShadow.Inset, 0.25f);
    const bool full = c.fileVersion > 6.0f;
    // Older blocks leave the rest at the new graphic's settings.
    if (full) {
      EXPECT_EQ(back.SoftShadow.Value, -4);
      EXPECT_EQ(back.SoftShadow.Color.ToCOLORREF(), RGB(9, 8, 7));
    }
    EXPECT_EQ(back.QuickCopies.Count, c.quick ? 3 : 0);
    EXPECT_EQ(back.QuickCopies.Point.y, c.quick ? -1.0f : 0.0f);
    EXPECT_EQ(back.QuickCopies.Stored, c.quick ? 77u : 0u);
    EXPECT_EQ(Saved(*c.version, back, c.fileVersion), saved);
    back.Delete();
    g.Delete();
  }
}

// Little-endian fields appended one by one, for the expected bytes of a
// block.
struct Packed {
  std::string bytes;
  Packed& U8(std::uint8_t v) {
    bytes += static_cast<char>(v);
    return *this;
  }
  Packed& U16(std::uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
  Packed& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  Packed& F32(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    return U32(u);
  }
  Packed& F64(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    U32(static_cast<std::uint32_t>(u));
    return U32(static_cast<std::uint32_t>(u >> 32));
  }
  Packed& Text(const std::string& text, std::size_t field) {
    std::string padded = text;
    padded.resize(field, '\0');
    bytes += padded;
    return *this;
  }
  // A colour record: name (28), palette name (20), four components, model.
  Packed& Color(const std::string& name, std::uint16_t c1, std::uint16_t c2, std::uint16_t c3,
                std::uint8_t model, bool withName = true) {
    if (withName) Text(name, 28);
    return Text("", 20).U16(c1).U16(c2).U16(c3).U16(0).U8(model);
  }
};

// A graphic's text note (its record version following the file's), its
// sign-blank record and a letter label's LED statistics travel in the records of versions 6 and 7,
// field by field; the record read back writes the same bytes.
TEST_F(GraphicRecordTest, TextNotesSignBlanksAndLEDStatisticsTravelInTheirRecords) {
  struct Case {
    const Version* version;
    float fileVersion;
    std::uint32_t noteVersion;
    bool stats;  // Flags5 and its blocks are stored
  } cases[] = {
      {&kV6, 6.0f, 20000, false},
      {&kV6, 6.5f, 20002, true},
      {&kV7, 7.0f, 20004, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileVersion);
    CGraphic g;
    ASSERT_EQ(Read(*c.version, ReadFixture(c.version->fixture), g), 5);
    const std::string plain = Saved(*c.version, g, c.fileVersion);

    g.TextNote = new CTextNote;
    CTextNote& note = *g.TextNote;
    note.Text = "Job|TITLE|Size|FIELDS|12";
    note.Font.lfHeight = -13;
    note.Font.lfWeight = 700;
    note.Font.lfItalic = 1;
    std::strcpy(note.Font.lfFaceName, "Courier New");
    note.FontName = "Courier New Bold";
    note.Percent = 0.05f;
    note.BorderPixWidth = 5;
    note.Flags = 0x412;
    note.BackgroundColor.InitFromCOLORREF(RGB(192, 192, 192));
    note.Color.InitFromCOLORREF(RGB(0, 0, 0));
    note.FieldColor.InitFromCOLORREF(RGB(0, 0, 255));
    note.Extra = 2.5f;
    g.NoteValues.Values[0] = 0.75f;
    g.Flags3 |= PF3_SIGNBLANK;
    g.SignBlank.Values[0] = 0.125;
    g.SignBlank.Values[1] = -2;
    std::strcpy(g.SignBlank.Name, "Oval blank");
    g.Flags5 |= PF5_LEDSTATS;
    g.LEDInfo.Index = 3;
    std::strcpy(g.LEDInfo.Char, "B");
    g.LEDInfo.Strokes = 2;
    g.LEDInfo.Modules = 41;
    g.LEDInfo.Watts = 20.5f;
    g.LEDInfo.Bounds.InitLBRT(1, 2, 6, 9);
    g.LEDInfo.FirstRun = 4;
    g.LEDInfo.LastRun = 6;

    Packed n;
    n.U32(c.noteVersion).U32(25).Text(note.Text, 25);
    n.U32(static_cast<std::uint32_t>(-13)).U32(0).U32(0).U32(0).U32(700);
    n.U8(1).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).Text("Courier New", 32);
    if (c.noteVersion >= 20003) n.Text("Courier New Bold", 128);
    n.F32(0.75f);
    if (c.noteVersion >= 20004) n.F32(0.05f);
    n.F32(5).U32(0x412);
    std::string colours;
    for (const CColor6* colour : {&note.BackgroundColor, &note.Color, &note.FieldColor}) {
      std::vector<BYTE> record;
      colour->Write(record);
      if (colour == &note.FieldColor && c.noteVersion < 20002)
        record.erase(record.begin(), record.begin() + 28);
      colours.append(record.begin(), record.end());
    }
    n.bytes += colours;
    n.F32(2.5f);
    // The sign-blank record follows the note.
    n.F64(0.125).F64(-2).Text("Oval blank", 100);

    Packed stats;
    stats.U8(2).U32(3).Text("B", 300).U32(2).U32(41).F32(20.5f);
    stats.F32(1).F32(9).F32(6).F32(2).U32(4).U32(6);

    const std::string saved = Saved(*c.version, g, c.fileVersion);
    const std::size_t noteAt = saved.find(n.bytes);
    ASSERT_NE(noteAt, std::string::npos);
    std::size_t extra = saved.size() - plain.size() - n.bytes.size();
    if (c.stats) {
      EXPECT_NE(saved.find(stats.bytes), std::string::npos);
      extra -= stats.bytes.size();
      // The Flags5 word itself, when the plain record had none.
      EXPECT_TRUE(extra == 0 || extra == 4) << extra;
    } else {
      EXPECT_EQ(extra, 0u);
    }

    CGraphic back;
    ASSERT_EQ(Read(Version{c.version->number, c.fileVersion, nullptr, nullptr}, saved, back), 5);
    ASSERT_NE(back.TextNote, nullptr);
    EXPECT_EQ(back.TextNote->Text, note.Text);
    EXPECT_STREQ(back.TextNote->Font.lfFaceName, "Courier New");
    EXPECT_EQ(back.TextNote->Font.lfWeight, 700);
    EXPECT_EQ(back.TextNote->FontName, c.noteVersion >= 20003 ? "Courier New Bold" : "Courier New");
    EXPECT_EQ(back.NoteValues.Values[0], 0.75f);
    EXPECT_EQ(back.TextNote->Flags, 0x412u);
    EXPECT_EQ(back.TextNote->FieldColor.ToCOLORREF(), RGB(0, 0, 255));
    EXPECT_EQ(back.TextNote->Extra, 2.5f);
    // Records before 20004 take the size percent from the setting.
    EXPECT_FLOAT_EQ(back.TextNote->Percent,
                    c.noteVersion >= 20004 ? 0.05f : Globals.PTNSizePctDefault / 100.0f);
    EXPECT_EQ(back.SignBlank.Values[1], -2.0);
    EXPECT_STREQ(back.SignBlank.Name, "Oval blank");
    if (c.stats) {
      EXPECT_EQ(back.LEDInfo.Modules, 41);
      EXPECT_STREQ(back.LEDInfo.Char, "B");
      EXPECT_EQ(back.LEDInfo.LastRun, 6);
      EXPECT_EQ(back.LEDInfo.Bounds.top, 9.0f);
    }
    EXPECT_EQ(Saved(*c.version, back, c.fileVersion), saved);
    back.Delete();
    g.Delete();
  }
}

// A paragraph text with a letter of its own outline and one that draws
// its font's, and the frame record of a paragraph-text frame, travel in the
// records of versions 6.5 and 7 field by field; read back, the paragraph
// is not dirty and writes the same block again.
TEST_F(GraphicRecordTest, ParagraphTextsAndFramesTravelInTheirRecords) {
  for (const Version* v : {&kV6, &kV7}) {
    SCOPED_TRACE(v->number);
    CGraphic g;
    ASSERT_EQ(Read(*v, ReadFixture(v->fixture), g), 5);
    g.ParaText = new CParaText;
    CParaText& p = *g.ParaText;
    p.Text = "AB";
    p.TextHeight = 1.5f;
    p.LineSpacing = 1.25f;
    p.Flags = PT_DIRTY | PT_SEP_LETTER_DRAW | PT_FIT_FRAME_TO_PARA;
    p.Reserved = 0xABCD;
    p.BeforeSpacing = 0.5f;
    p.AfterSpacing = 0.75f;
    p.WrapWidth = 12;
    p.WrapHeight = 4;
    p.TextMapID = LINKID{0x1111, 0x2222};
    p.Frame.Margins.InitLBRT(0.1f, 0.2f, 0.3f, 0.4f);
    p.Frame.Columns = 2;
    p.Frame.Gutter = 0.25f;
    p.Frame.Indent = 0.125f;
    p.Frame.FirstLineIndent = 0.375f;
    p.TextMap.Options = 5;
    p.TextMap.Count = 1;
    p.TextMap.Elements[0] = VEC(1, 7, 8);
    p.AddLetter();
    p.AddLetter()->Name[0] = 'B';
    CNewLetter& a = *p.GetLetter(0);
    a.Name[0] = 'A';
    a.ScaleX = 2;
    a.MoveX = 0.5;
    a.Rotation = 0.25;
    a.ManualKerning = 0.3f;
    a.TypeCode = 7;
    a.OrgX = 1;
    a.SizeW = 3;
    a.Actual.InitLBRT(0, 0, 3, 4);
    a.PlacementY = 6;
    a.ExtraValue = 0x99;
    a.SetFontFileName("ARIAL.FNT");
    a.FillColor.InitFromCOLORREF(RGB(255, 0, 0));
    a.AddVector(VEC(1, 0, 0));
    a.AddVector(VEC(0x12, 3, 4));
    a.Ascent = 0.75f;
    a.Descent = 0.25f;
    a.ManualLineKerning = 0.5f;
    g.Flags5 |= PF5_PARATEXT_FRAME;
    g.ParaFrame.Margins.InitLBRT(1, 2, 3, 4);
    g.ParaFrame.Columns = 3;
    g.ParaFrame.FirstLineIndent = 0.5f;

    auto letterHead = [](Packed& b, const CNewLetter& l, std::uint16_t version) {
      b.U16(version).Text(std::string(l.Name, 1), 3);
      b.F64(l.ScaleX).F64(l.ScaleY).F64(l.MoveX).F64(l.MoveY).F64(l.Slant).F64(l.Rotation);
      b.F32(l.ManualKerning).U32(l.TypeCode).F32(l.OrgX).F32(l.OrgY).F32(l.SizeW).F32(l.SizeH);
      b.F32(l.Actual.left).F32(l.Actual.top).F32(l.Actual.right).F32(l.Actual.bottom);
      b.F32(l.PlacementX).F32(l.PlacementY).U32(l.ExtraValue).Text(l.FontFileName, 128);
      std::vector<BYTE> colour;
      l.FillColor.Write(colour);
      b.bytes.append(colour.begin(), colour.end());
    };
    auto element = [](Packed& b, std::uint32_t flags, float x, float y) {
      b.U32(flags).F32(x).F32(y).F32(0).F32(0).U32(0).U32(0);
    };
    Packed e;
    e.U16(8).U16(2).Text("AB", 2).U32(2);
    letterHead(e, a, 4);
    e.U32(2);
    element(e, 1, 0, 0);
    element(e, 0x12, 3, 4);
    e.F32(0.75f).F32(0.25f).F32(0.5f);
    letterHead(e, *p.GetLetter(1), 2);
    e.F32(1.5f).F32(1.25f).U32(PT_DIRTY | PT_SEP_LETTER_DRAW | PT_FIT_FRAME_TO_PARA).U32(0xABCD);
    e.F32(0.5f).F32(0.75f).F32(12).F32(4).U32(0x1111).U32(0x2222);
    e.U16(3).F32(0.1f).F32(0.4f).F32(0.3f).F32(0.2f).U32(2).F32(0.25f).F32(0.125f).F32(0.375f);
    e.U32(5).U32(1);
    element(e, 1, 7, 8);
    for (int i = 1; i < 10; ++i) element(e, 0, 0, 0);
    // The frame graphic's own frame record follows the paragraph.
    e.U16(3).F32(1).F32(4).F32(3).F32(2).U32(3).F32(0).F32(0).F32(0.5f);

    const std::string saved = Saved(*v, g);
    EXPECT_NE(saved.find(e.bytes), std::string::npos);

    CGraphic back;
    ASSERT_EQ(Read(*v, saved, back), 5);
    ASSERT_NE(back.ParaText, nullptr);
    const CParaText& r = *back.ParaText;
    EXPECT_EQ(r.Text, "AB");
    EXPECT_EQ(r.Flags, PT_FIT_FRAME_TO_PARA);
    EXPECT_EQ(r.SelFirst, -1);
    EXPECT_TRUE(r.TextMapID == (LINKID{0x1111, 0x2222}));
    EXPECT_EQ(r.Frame.Columns, 2);
    EXPECT_EQ(r.Frame.FirstLineIndent, 0.375f);
    EXPECT_EQ(r.TextMap.Elements[0].end.x, 7.0f);
    ASSERT_EQ(r.GetLetterCount(), 2);
    EXPECT_EQ(r.Letters[0].Points.GetCount(), 2);
    EXPECT_EQ(r.Letters[0].Points[1].end.y, 4.0f);
    EXPECT_STREQ(r.Letters[0].FontFileName, "ARIAL.FNT");
    EXPECT_EQ(r.Letters[0].ManualLineKerning, 0.5f);
    EXPECT_EQ(r.Letters[1].Name[0], 'B');
    EXPECT_EQ(r.Letters[1].Points.GetCount(), 0);
    EXPECT_EQ(back.ParaFrame.Columns, 3);
    EXPECT_EQ(back.ParaFrame.Margins.top, 4.0f);
    // The vectors after the block are those the text refresh made.
    back.ParaText->Flags = p.Flags;
    EXPECT_NE(Saved(*v, back).find(e.bytes), std::string::npos);
    back.Delete();
    g.Delete();
  }
}

// Flags5's bit 0x20000 (also the live LED preview mark) announces the LED
// point-list block: a graphic without lights writes its presence word 0
// and keeps the bit through a read; a word that says a list follows, with a
// light count the record cannot hold, is corrupt LED data: the graphic ends
// there with the one warning of the load.
TEST_F(GraphicRecordTest, TheLEDPointListBlockOfAGraphicWithoutLightsIsItsPresenceWord) {
  for (const Version* v : {&kV6, &kV7}) {
    SCOPED_TRACE(v->number);
    CGraphic g;
    ASSERT_EQ(Read(*v, ReadFixture(v->fixture), g), 5);
    g.Flags5 |= PF5_LEDSTATS | 0x20000;
    Packed tail;
    tail.U32(6789).U32(0);  // the statistics' last run, then the presence word
    g.LEDInfo.LastRun = 6789;
    const std::string withRun = Saved(*v, g);
    const std::size_t at = withRun.find(tail.bytes);
    ASSERT_NE(at, std::string::npos);

    CGraphic back;
    ASSERT_EQ(Read(*v, withRun, back), 5);
    EXPECT_TRUE(back.Flags5 & 0x20000);
    EXPECT_EQ(Saved(*v, back), withRun);
    back.Delete();

    Packed list;
    list.U32(1).U8(1).U8(1).U32(0).U8(1).U32(1000);  // a thousand lights announced
    const std::string listed = withRun.substr(0, at + 4) + list.bytes + withRun.substr(at + 8);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    CLayoutV6::BeginLoad();
    CGraphic damaged;
    EXPECT_EQ(Read(*v, listed, damaged, false), 0);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_NE(MessageBoxScript::Shown()[0].text.find("corrupt LED run data"), std::string::npos);
    MessageBoxScript::Clear();
    damaged.Delete();
    g.Delete();
  }
}

// A text note record without version (its first word is the font's
// height) holds the font, size, margin and flags alone; one whose text
// length runs past the file is corrupt.
TEST_F(GraphicRecordTest, OldAndDamagedTextNoteRecords) {
  const std::string path = TempPath("note.bin");
  auto write = [&](const std::string& bytes) {
    std::unique_ptr<CBinFile> f = CBinFile::Open(path, CBinFile::kOpenCreate);
    f->Write(bytes.data(), bytes.size());
    CBinFile::Close(f);
    return CBinFile::Open(path, 0);
  };
  Packed old;
  old.U32(16).U32(0).U32(0).U32(0).U32(400).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0);
  old.Text("Arial", 32).F32(0).F32(3).U32(0x10);
  {
    std::unique_ptr<CBinFile> in = write(old.bytes);
    CTextNote note;
    note.Text = "stale";
    float size = 9;
    note.Read(*in, size);
    EXPECT_EQ(in->Remaining(), 0);
    EXPECT_EQ(note.Text, "");
    EXPECT_EQ(note.Font.lfHeight, 16);
    EXPECT_EQ(note.FontName, "Arial");
    EXPECT_EQ(size, 1.0f);  // 0 or less becomes 1
    EXPECT_EQ(note.BorderPixWidth, 3.0f);
    EXPECT_EQ(note.Flags, 0x10u);
  }
  Packed damaged;
  damaged.U32(20004).U32(0x7FFFFFF0).Text("x", 8);
  std::unique_ptr<CBinFile> in = write(damaged.bytes);
  CTextNote note;
  float size = 0;
  EXPECT_THROW(note.Read(*in, size), CFileFormatError);
}

// Versions 6 and 7 hold the owner id in 16 bits: a graphic of a group
// above 65535 is refused rather than attached to group 70000 - 65536.
TEST_F(GraphicRecordTest, OwnerIdsBeyondSixteenBitsAreRefused) {
  for (const Version* v : {&kV6, &kV7}) {
    SCOPED_TRACE(v->number);
    CGraphic g;
    ASSERT_EQ(Read(*v, ReadFixture(v->fixture), g), 5);
    g.dwOwnerID = 70000;
    const std::string path = TempPath("owner.bin");
    DBFILE file(path, DBFILE::create, nullptr);
    file.Version = v->fileVersion;
    try {
      (g.*v->save)(&file);
      ADD_FAILURE() << "an owner id above 65535 was saved";
    } catch (const CFileFormatError& error) {
      EXPECT_NE(std::string(error.what()).find("65535"), std::string::npos) << error.what();
    }
    EXPECT_EQ(file.GetFile()->GetLength(), 0);
    file.CloseNoWrite();
    g.dwOwnerID = 65535;
    EXPECT_EQ(Saved(*v, g).substr(kPart6 - 2, 2), "\xFF\xFF");
    g.Delete();
  }
}

// A 6.0 file gets tag 60005 and none of the 6.5 data, and its flag word
// does not announce the strokes and Flags5 it leaves out; a 6.5 file gets
// 60005 only with "CompatibleV65Layout".
TEST_F(GraphicRecordTest, VersionSixTagAndDataFollowTheFileVersion) {
  const std::string fixture = ReadFixture(kV6.fixture);
  CGraphic g;
  ASSERT_EQ(Read(kV6, fixture, g), 5);

  const std::string old = Saved(kV6, g, 6.0f);
  EXPECT_EQ(old.substr(kPart6, 4), std::string("\x65\xEA\x00\x00", 4));  // 60005
  EXPECT_EQ(old.size(), fixture.size() - 260 - 4 - 4 * 73 - 4);
  CGraphic back;
  ASSERT_EQ(Read(Version{6, 6.0f, nullptr, nullptr}, old, back), 5);
  EXPECT_EQ(back.Flags4 & (PF4_MORESTROKES | PF4_HAS_FLAGS5), 0u);
  EXPECT_STREQ(back.ColorProfile, "");
  EXPECT_FALSE(back.Strokes[0].IsSet());
  back.Delete();

  CurrentSettingsStore->SetInt("CompatibleV65Layout", 1);
  const std::string compatible = Saved(kV6, g);
  CurrentSettingsStore->SetInt("CompatibleV65Layout", 0);
  EXPECT_EQ(compatible.substr(kPart6, 4), std::string("\x65\xEA\x00\x00", 4));
  EXPECT_EQ(compatible.substr(kPart6 + 4), fixture.substr(kPart6 + 4));
  g.Delete();
}

}  // namespace
