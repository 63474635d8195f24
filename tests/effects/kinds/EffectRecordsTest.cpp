// The stored forms of the effects against hand-made fixtures: each kind's
// layout-file record read from its fixture, written back byte for byte,
// and its archive form read and stored again; the effect list record with
// the seven standard effects; records the readers refuse.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "effects/EffectList.h"
#include "effects/kinds/ArcTextEffect.h"
#include "effects/kinds/CylinderEffect.h"
#include "effects/kinds/OutlineEffect.h"
#include "effects/kinds/PerspectiveEffect.h"
#include "effects/kinds/SphereEffect.h"
#include "effects/kinds/TextOnPathEffect.h"
#include "effects/kinds/WarpEffect.h"
#include "platform/files/Archive.h"
#include "services/settings/SettingsStore2.h"
#include "tests/support/FileBytes.h"

namespace {

std::string Fixture(const std::string& name) { return ReadFixture("effects/" + name); }

// The bytes the writer gives, through a real file.
std::string Written(const std::function<int(CBinFile&)>& write, int expected = 1) {
  const std::string path = TempPath("effect.bin");
  auto file = CBinFile::Open(path, CBinFile::kOpenCreate);
  EXPECT_EQ(write(*file), expected);
  CBinFile::Close(file);
  return ReadBytes(path);
}

// Reads the bytes with the reader; answers what is left unread.
std::int64_t ReadFrom(const std::string& bytes, const std::function<void(CBinFile&)>& read) {
  auto file = CBinFile::Open(WriteTemp("effect-in.bin", bytes), 0);
  read(*file);
  const std::int64_t left = file->Remaining();
  CBinFile::Close(file);
  return left;
}

std::string Stored(CEffect& effect) {
  CArchive ar(CArchive::store);
  effect.Serialize(ar);
  return std::string(ar.Bytes().begin(), ar.Bytes().end());
}

void Load(CEffect& effect, const std::string& bytes) {
  CArchive ar(bytes.data(), bytes.size());
  effect.Serialize(ar);
  EXPECT_EQ(ar.BytesLeft(), 0u);
}

}  // namespace

// Each kind's fixture reads into the kind, and the kind writes it back.
TEST(EffectRecordsTest, FileRecordsReadAndWriteBackByteForByte) {
  struct Case {
    const char* fixture;
    std::size_t size;
    SHORT type;
    std::function<void(CEffect&)> check;
  } cases[] = {
      {"warp-default.bin", 203, EFFECT_WARP,
       [](CEffect& e) {
         const WARPSHAPE& s = static_cast<CWarpEffect&>(e).Shape;
         EXPECT_EQ(s.Edges[0].kind, 2);
         EXPECT_FLOAT_EQ(s.Edges[0].p1.y, 0.4f);
         EXPECT_FLOAT_EQ(s.Edges[0].p2.y, 0.6f);
         EXPECT_FLOAT_EQ(s.Edges[2].p3.y, 0.0f);
         EXPECT_EQ(s.Name[0], 0);
       }},
      {"sphere.bin", 19, EFFECT_SPHERE,
       [](CEffect& e) {
         auto& s = static_cast<CSphereEffect&>(e);
         EXPECT_FLOAT_EQ(s.Anchor.y, -2.25f);
         EXPECT_FLOAT_EQ(s.Amount, 0.75f);
         EXPECT_FLOAT_EQ(s.Factor, 3.0f);
       }},
      {"perspective.bin", 27, EFFECT_PERSPECTIVE,
       [](CEffect& e) {
         auto& p = static_cast<CPerspectiveEffect&>(e);
         EXPECT_DOUBLE_EQ(p.YAngle, -0.5);
         EXPECT_DOUBLE_EQ(p.Distance, 20.0);
       }},
      {"text-on-path.bin", 95, EFFECT_TEXTONPATH,
       [](CEffect& e) {
         auto& t = static_cast<CTextOnPathEffect&>(e);
         EXPECT_EQ(t.Version, 2);
         ASSERT_EQ(t.PathCount, 3);
         EXPECT_FLOAT_EQ(t.Path[2].end.y, 3.0f);
       }},
      {"arc-text.bin", 11, EFFECT_ARC,
       [](CEffect& e) { EXPECT_EQ(static_cast<CArcTextEffect&>(e).Setting2, 1); }},
      {"cylinder.bin", 23, EFFECT_CYLINDER,
       [](CEffect& e) {
         auto& c = static_cast<CCylinderEffect&>(e);
         EXPECT_FLOAT_EQ(c.RadiusRect.top, 1.0f);
         EXPECT_FLOAT_EQ(c.RadiusRect.bottom, 0.0f);
       }},
      {"outline-17.bin", 17, EFFECT_OUTLINE,
       [](CEffect& e) {
         auto& o = static_cast<COutlineEffect&>(e);
         EXPECT_FLOAT_EQ(o.m_nOutline, 0.5f);
         EXPECT_EQ(o.m_OutlineFlags, 0x3);
         // No second pair: no second outline, and the percentage of a new
         // effect.
         EXPECT_EQ(o.m_nOutline2, 0.0f);
         EXPECT_FLOAT_EQ(o.m_nOutline2Pct, 3.5f);
       }},
      {"outline-25.bin", 25, EFFECT_OUTLINE,
       [](CEffect& e) { EXPECT_FLOAT_EQ(static_cast<COutlineEffect&>(e).m_nOutline2, 0.35f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string fixture = Fixture(c.fixture);
    ASSERT_EQ(fixture.size(), c.size);
    std::unique_ptr<CEffect> effect = MakeEffect(c.type);
    EXPECT_EQ(ReadFrom(fixture, [&](CBinFile& in) { EXPECT_EQ(effect->Read(in), 1); }), 0);
    // The default warp is the one record without options.
    EXPECT_EQ(effect->Options, c.type == EFFECT_WARP ? 0u : 1u);
    c.check(*effect);
    EXPECT_EQ(Written([&](CBinFile& out) { return effect->Write(out); }), fixture);
  }
}

// New effects write their defaults: the warp round the unit square with
// straight edges at 0.4, and the whole standard list.
TEST(EffectRecordsTest, DefaultsWriteTheHandMadeRecords) {
  CWarpEffect warp;
  EXPECT_EQ(Written([&](CBinFile& out) { return warp.Write(out); }), Fixture("warp-default.bin"));

  CEffectList list;
  list.AddStandardEffects();
  const std::string fixture = Fixture("effect-list-standard.bin");
  EXPECT_EQ(Written([&](CBinFile& out) { return list.Write(out); }), fixture);

  CEffectList back;
  EXPECT_EQ(ReadFrom(fixture, [&](CBinFile& in) { EXPECT_EQ(back.Read(in), 7); }), 0);
  ASSERT_EQ(back.GetCount(), 7);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back.GetAt(i)->GetType(), list.GetAt(i)->GetType());
    // A record does not carry the name.
    EXPECT_STREQ(back.GetAt(i)->GetName(), "");
  }
  EXPECT_EQ(Written([&](CBinFile& out) { return back.Write(out); }), fixture);
}

// Older records: an outline record that starts with its distance, a
// text-on-path record of version 1 without a path.
TEST(EffectRecordsTest, OlderRecordsRead) {
  COutlineEffect outline(COutlineEffect::ForRecord{});
  const std::string old = Fixture("outline-old.bin");
  ASSERT_LE(static_cast<unsigned char>(old[0]), 100);
  EXPECT_EQ(ReadFrom(old, [&](CBinFile& in) { outline.Read(in); }), 0);
  EXPECT_FLOAT_EQ(outline.m_nOutline, 2.0f);
  EXPECT_FLOAT_EQ(outline.m_nOutlinePct, 20.0f);
  EXPECT_EQ(outline.m_OutlineFlags, 0x1);
  EXPECT_EQ(outline.Options, 0u);

  CTextOnPathEffect path;
  EXPECT_EQ(ReadFrom(Fixture("text-on-path-v1.bin"), [&](CBinFile& in) { path.Read(in); }), 0);
  EXPECT_EQ(path.PathCount, 0);
  EXPECT_FLOAT_EQ(path.CurveComp, 0.75f);
  // Written again it is a version-2 record with an empty path.
  EXPECT_EQ(Written([&](CBinFile& out) { return path.Write(out); }).size(), 11u);
  EXPECT_EQ(path.Version, 2);
}

// A text-on-path record with more path elements than the effect holds, a
// count that runs past the end, a short record, and an unknown kind in a
// list, which yields no effect.
TEST(EffectRecordsTest, DamagedRecordsAreRefusedWithAClearMessage) {
  std::string negative = Fixture("text-on-path.bin");
  negative[3] = negative[4] = negative[5] = negative[6] = '\xFF';
  std::string beyond = Fixture("text-on-path.bin");
  beyond[3] = 4;
  for (const auto& [bytes, message] :
       {std::pair{Fixture("text-on-path-51.bin"), "51 path elements (at most 50)"},
        std::pair{negative, "-1 path elements"}, std::pair{beyond, "runs past the end"}}) {
    SCOPED_TRACE(message);
    CTextOnPathEffect path;
    try {
      ReadFrom(bytes, [&](CBinFile& in) { path.Read(in); });
      ADD_FAILURE() << "read";
    } catch (const CFileFormatError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
    EXPECT_EQ(path.PathCount, 0);
  }

  const std::string sphere = Fixture("sphere.bin");
  CSphereEffect shortSphere(0, 0, 0, 3);
  EXPECT_THROW(ReadFrom(sphere.substr(0, 10), [&](CBinFile& in) { shortSphere.Read(in); }),
               CFileFormatError);

  // An arc entry, then an unknown code 7 whose body cannot be skipped:
  // reading stops there with the message and keeps the arc.
  const std::string list = std::string("\x01\x02\x00\x08\x00", 5) + Fixture("arc-text.bin") +
                           std::string("\x07\x00\x01\x02\x03", 5);
  CEffectList effects;
  try {
    ReadFrom(list, [&](CBinFile& in) { effects.Read(in); });
    ADD_FAILURE() << "read";
  } catch (const CFileFormatError& error) {
    EXPECT_NE(std::string(error.what()).find("unknown effect type code 7"), std::string::npos)
        << error.what();
  }
  ASSERT_EQ(effects.GetCount(), 1);
  EXPECT_EQ(effects.GetAt(0)->GetType(), EFFECT_ARC);
}

// Each kind's archive form reads from its fixture and stores the same
// bytes; the outline's always holds the second pair.
TEST(EffectRecordsTest, ArchiveFormsLoadAndStoreBackByteForByte) {
  struct Case {
    const char* fixture;
    SHORT type;
  } cases[] = {{"archive-warp.bin", EFFECT_WARP},
               {"archive-sphere.bin", EFFECT_SPHERE},
               {"archive-perspective.bin", EFFECT_PERSPECTIVE},
               {"archive-text-on-path.bin", EFFECT_TEXTONPATH},
               {"archive-arc-text.bin", EFFECT_ARC},
               {"archive-cylinder.bin", EFFECT_CYLINDER},
               {"archive-outline.bin", EFFECT_OUTLINE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string fixture = Fixture(c.fixture);
    std::unique_ptr<CEffect> effect = MakeEffect(c.type);
    Load(*effect, fixture);
    EXPECT_EQ(effect->GetType(), c.type);
    EXPECT_EQ(effect->Options, 1u);
    EXPECT_EQ(Stored(*effect), fixture);
  }
  // The warp's rectangle is stored left, bottom, right, top.
  CWarpEffect warp;
  Load(warp, Fixture("archive-warp.bin"));
  EXPECT_FLOAT_EQ(warp.Shape.Rect.bottom, 2.0f);
  EXPECT_FLOAT_EQ(warp.Shape.Rect.top, 4.0f);
  EXPECT_STREQ(warp.Shape.Name, "Arch");
  CArcTextEffect arc;
  Load(arc, Fixture("archive-arc-text.bin"));
  EXPECT_DOUBLE_EQ(arc.Arc.radius, 3.0);

  // A path count beyond the effect's buffer is refused.
  std::string tooMany = Fixture("archive-text-on-path.bin");
  tooMany[9] = 51;
  CTextOnPathEffect path;
  EXPECT_THROW(Load(path, tooMany), CArchiveException);
}

// The archive form of a whole list matches records to effects by
// position; a record of another kind at a position is refused.
TEST(EffectRecordsTest, ListArchiveMatchesRecordsByPosition) {
  CEffectList list;
  list.AddStandardEffects();
  static_cast<CCylinderEffect*>(list.Find(EFFECT_CYLINDER))->Bend = 2.5f;
  list.Find(EFFECT_WARP)->SetEnabled(true);
  CArchive ar(CArchive::store);
  list.Serialize(ar);

  CEffectList back;
  back.AddStandardEffects();
  CArchive in(ar.Bytes().data(), ar.Bytes().size());
  back.Serialize(in);
  EXPECT_FLOAT_EQ(static_cast<CCylinderEffect*>(back.Find(EFFECT_CYLINDER))->Bend, 2.5f);
  EXPECT_TRUE(back.Find(EFFECT_WARP)->IsEnabled());

  CEffectList other;
  other.Add(MakeEffect(EFFECT_WARP));
  for (int i = 1; i < list.GetCount(); ++i) other.Add(MakeEffect(list.GetAt(i)->GetType()));
  CArchive wrong(ar.Bytes().data(), ar.Bytes().size());
  EXPECT_THROW(other.Serialize(wrong), CArchiveException);
  EXPECT_EQ(other.GetAt(0)->GetType(), EFFECT_WARP);
}

// Copies go only between effects of one kind; clones keep the working
// fields that the stored forms leave out; the text-on-path and outline
// defaults live in the settings store.
TEST(EffectRecordsTest, CopiesClonesAndDefaults) {
  CSphereEffect sphere(1, 2, 0.5f, 3);
  CPerspectiveEffect perspective;
  perspective.Distance = 7;
  sphere.CopyFrom(perspective);
  perspective.CopyFrom(sphere);
  EXPECT_FLOAT_EQ(sphere.Amount, 0.5f);
  EXPECT_DOUBLE_EQ(perspective.Distance, 7);
  std::unique_ptr<CEffect> clone = sphere.Clone();
  EXPECT_FLOAT_EQ(static_cast<CSphereEffect&>(*clone).Point.y, 2);
  EXPECT_STREQ(clone->GetName(), "Sphere");
  perspective.Matrix.m[3] = 9;
  EXPECT_FLOAT_EQ(static_cast<CPerspectiveEffect&>(*perspective.Clone()).Matrix.m[3], 9);

  CTextOnPathEffect path;
  EXPECT_FLOAT_EQ(path.CurveComp, 0.5f);
  path.CurveComp = 0.25f;
  path.SaveDefaults();
  EXPECT_FLOAT_EQ(CTextOnPathEffect().CurveComp, 0.25f);
  CurrentSettingsStore->SetFloat("TOPCurveComp", 0.5);

  COutlineEffect outline;
  outline.m_OutlineFlags = OUTLINE_COMBINE;
  outline.m_nOutline = 0.4f;
  outline.SaveDefaults();
  float pct = 0;
  CurrentSettingsStore->GetFloat(&pct, "DefOutlinePct", "0");
  EXPECT_FLOAT_EQ(pct, 4);
  COutlineEffect loaded;
  loaded.LoadDefaults();
  EXPECT_EQ(loaded.m_OutlineFlags, OUTLINE_COMBINE | OUTLINE_HAS_SECOND);
  CurrentSettingsStore->SetInt("OutlineOptions", 0);
}
