// The graphic archive record in its four generations, against the fixtures
// of tests/fixtures/archive (written field by field by make_fixtures.py
// there), and its readers on damaged input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/files/FileFormatError.h"
#include "effects/EffectList.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/records/ArchiveElement.h"
#include "graphics/records/TTDrawObj.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "platform/files/Archive.h"
#include "tests/support/FileBytes.h"
#include "text/NewLetter.h"
#include "text/ParaText.h"
#include "text/TextNote.h"

namespace {

std::string Fixture(const std::string& name) { return ReadFixture("archive/" + name); }

// Copies the whole record with its length, so comparisons run past zero bytes instead of stopping
// at the first.
std::string Bytes(const CArchive& ar) {
  return std::string(reinterpret_cast<const char*>(ar.Bytes().data()), ar.Bytes().size());
}

// The elements of the element fixtures: a loop start, a line, an arc and a
// Bezier.
std::vector<VEC> Elements() {
  // Flags and points together describe one closed loop: it starts at (0, 0), and the Bezier
  // carries VT_END and returns there. The fixtures hold these same elements, so a changed value
  // here no longer matches them.
  VEC start(VT_START, 0, 0);
  VEC line(VT_LINE, 1, 0);
  VEC arc(VT_ARC | VT_CCW, 1, 2);
  arc.SetCentre(FPOINT(1, 1));
  arc.SetSweep(1.5707963267948966);
  VEC bezier(VT_BEZIER | VT_END, 0, 0);
  bezier.SetCP2(FPOINT(0.25f, 2));
  bezier.SetCP1(FPOINT(0.75f, 2.5f));
  return {start, line, arc, bezier};
}

// The part every fixture holds: distinctive values in every stored field,
// no colours, the standard effects, the default LED data.
void MakePart(CGraphic& g) {
  g.Create(nullptr, nullptr, false);
  // Cleared first so that the bytes behind the terminator are known too, as the records are
  // compared byte for byte. The font file name below is treated alike.
  std::memset(g.Name, 0, sizeof g.Name);
  std::strcpy(g.Name, "Archive");
  g.Org = FPOINT(1.5f, 2.5f);
  g.Size.cx = 3;
  g.Size.cy = 4;
  g.Actual.left = 0;
  g.Actual.top = 5;
  g.Actual.right = 3;
  g.Actual.bottom = 0;
  g.scale = g.xScale = 1;
  g.Rotation = 0.25f;
  g.Italic = 0.125f;
  g.ObjType = 2;
  g.Type = 0x10;
  g.Type2 = 0x20;
  g.Shear = 0.0625f;
  g.dwOwnerID = 7;
  std::memset(g.FontFileName, 0, sizeof g.FontFileName);
  std::strcpy(g.FontFileName, "font.ttf");
  g.LineSpacing = 0.5f;
  g.WordSpacing = 100;
  g.CharSpacing = 1;
  g.Align = 1;
  g.Flags = 0x4;
  g.Flags2 = 0x100;
  g.Flags3 = 0x200;
  g.Flags4 = 0x400;
  // Starts these words at zero, so that a bit found in them later was put there by the case or by
  // the writer.
  g.Flags5 = g.Flags6 = g.Flags7 = 0;
  g.ZOrder = 0;
  g.LayerID = 3;
  g.LinkID = {0x11, 0x22};
  g.SourceID = {0x33, 0x44};
  g.Stroke.Style = 1;
  g.Stroke.Width = 0.02f;
  g.Stroke.Color = CColor6();
  g.Stroke.EndCap = 0x100;
  g.Stroke.Join = 0x1000;
  g.FillColor = CColor6();
  g.Arrow.InnerLength = 1;
  g.Arrow.Width = 2;
  g.Arrow.TipLength = 3;
  g.Arrow.StrokeWidth = 4;
  g.Arrow.Angle = 0.5;
  g.Arrow.TrunkAdjust = 6;
  g.SoftShadow.Options = 1;
  g.SoftShadow.Opacity = 0.5f;
  g.SoftShadow.HorzShift = 1;
  g.SoftShadow.VertShift = -1;
  g.SoftShadow.SlantAngle = 0;
  g.SoftShadow.HeightPct = 1;
  g.SoftShadow.Softness = 0.5f;
  g.SoftShadow.Inset = 0;
  g.SoftShadow.Color = CColor6();
  g.NeonParams.nNeonTubeDiameter = 10;
  g.NeonParams.DiameterIndex = 0;
  g.NeonParams.Flag = 1;
  g.NeonParams.nClearance = 0.25f;
  g.NeonParams.nElevationChangeThreshold = 0.75f;
  g.NeonParams.nDoubleBackLength = 3;
  g.NoteValues.Init();
}

// Takes the graphic by plain reference because writing can change it: the tests below find
// PF6_HAS_SERIALIZE_VER and PF2_TEXTNOTE set in the graphic afterwards.
std::string Write7(CGraphic& g) {
  CArchive ar(CArchive::store);
  g.Serialize7(ar, true);
  return Bytes(ar);
}

// Pairs MakePart with Delete, so the part is taken down even when an ASSERT leaves the test early.
// Graphics that are read into are not wrapped and need their own Delete call.
struct Owned {
  CGraphic g;
  Owned() { MakePart(g); }
  ~Owned() { g.Delete(); }
};

// A good record must be used up exactly, since a reader that stops short has missed a field. If
// the reader throws, this last check is not reached and the exception goes to the caller.
void Read7(CGraphic& g, const std::string& bytes, bool header = true) {
  CArchive ar(bytes.data(), bytes.size());
  g.Serialize7(ar, header);
  EXPECT_EQ(ar.BytesLeft(), 0u);
}

void ExpectSameElements(CGraphic& a, CGraphic& b) {
  // Equal counts keep y from running out before x. A failed ASSERT leaves just this helper, not
  // the test that called it.
  ASSERT_EQ(a.GetVectorCount(), b.GetVectorCount());
  for (VEC *x = a.Vecs->GetFirst(), *y = b.Vecs->GetFirst(); x;
       x = a.Vecs->GetNext(x), y = b.Vecs->GetNext(y)) {
    // Compares the stored bytes, so two elements that differ by rounding count as different.
    BYTE bx[VEC::kStoredSize], by[VEC::kStoredSize];
    x->ToBytes(bx);
    y->ToBytes(by);
    EXPECT_EQ(std::memcmp(bx, by, sizeof bx), 0);
  }
}

}  // namespace

TEST(GraphicArchiveTest, TheStandardEffectsAreTheFixturesOwn) {
  // The fixtures embed the archive records of the standard effect list;
  // this keeps them honest when an effect record changes.
  CEffectList list;
  list.AddStandardEffects();
  CArchive ar(CArchive::store);
  list.Serialize(ar);
  EXPECT_EQ(Bytes(ar), Fixture("standard-effects.bin"));
}

TEST(GraphicArchiveTest, GenerationSevenMatchesTheFixtures) {
  // Each case changes the standard part before it is written. The first three must give the same
  // file, which shows that a stale paragraph bit and pending marks leave no trace in the record.
  struct Case {
    const char* name;
    const char* fixture;
    void (*prepare)(CGraphic&);
  } cases[] = {
      {"empty part: presence words, effects, LED data, template byte, no knives, power supply",
       "gen7-empty.bin", [](CGraphic&) {}},
      {"a stale paragraph-text bit is cleared", "gen7-empty.bin",
       [](CGraphic& g) { g.Flags5 |= PF5_PARATEXT; }},
      {"the marks of a pending draw and regeneration are not stored, and stay", "gen7-empty.bin",
       [](CGraphic& g) { g.FlagRegen(0, 0, 0, 0); g.MarkDepsForRegen(); }},
      {"order key, knife lines and one element of each form", "gen7-knives.bin",
       [](CGraphic& g) {
         g.ZOrder = 9;
         // The third number is the length of the line: the square root of 2 from (0, 0) to (1, 1),
         // and 3 from (2, 0) to (2, 3).
         std::vector<KNIFELINE> knives = {{FPOINT(0, 0), FPOINT(1, 1), 1.4142135623730951},
                                          {FPOINT(2, 0), FPOINT(2, 3), 3.0}};
         g.LEDParams.SetKnifeLines(&knives);
         for (const VEC& v : Elements()) g.Vecs->AddVec(v);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owned part;
    c.prepare(part.g);
    // Noted after the preparation and before the write, to show that marks kept out of the record
    // are still on the graphic.
    const DWORD type = part.g.Type;
    const std::string bytes = Write7(part.g);
    EXPECT_EQ(bytes, Fixture(c.fixture));
    EXPECT_EQ(part.g.Type, type);
    EXPECT_EQ(part.g.Flags6 & PF6_HAS_SERIALIZE_VER, PF6_HAS_SERIALIZE_VER);

    CGraphic read;
    Read7(read, bytes);
    EXPECT_STREQ(read.Name, "Archive");
    EXPECT_EQ(read.ZOrder, part.g.ZOrder) << "the order key comes back with version 7002";
    EXPECT_EQ(read.LEDParams.GetKnifeLineCount(), part.g.LEDParams.GetKnifeLineCount());
    EXPECT_EQ(read.LEDParams.PowerSupply.Color, POWERSUPPLY_COLOR);
    ExpectSameElements(read, part.g);
    // Catches fields that were read wrongly but are not named in the checks above, because a
    // second write must reproduce the whole record.
    EXPECT_EQ(Write7(read), bytes) << "what was read writes the same record";
    read.Delete();
  }
}

TEST(GraphicArchiveTest, OlderGenerationsMatchTheFixturesAndReadBack) {
  {
    SCOPED_TRACE("generation 6 round trip");
    Owned part;
    for (const VEC& v : Elements()) part.g.Vecs->AddVec(v);
    CArchive ar(CArchive::store);
    part.g.Serialize6(ar, true);
    EXPECT_EQ(Bytes(ar), Fixture("gen6.bin"));
    CGraphic read;
    // Reads from the buffer of the first archive, which therefore has to stay alive and unchanged
    // until the reading is done.
    CArchive in(ar.Bytes().data(), ar.Bytes().size());
    read.Serialize6(in, true);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(read.LinkID, part.g.LinkID);
    EXPECT_EQ(read.Flags4, 0x400u);
    EXPECT_FLOAT_EQ(read.Arrow.TrunkAdjust, 6);
    ExpectSameElements(read, part.g);
    read.Delete();
  }
  {
    SCOPED_TRACE("generation 5: the legacy colours keep fill and stroke apart");
    Owned part;
    // Colour values have blue in the high byte and red in the low one, so 0xFF0000 is blue and
    // 0x0000FF red. Two different colours reveal a reader that swaps fill and stroke.
    part.g.FillColor.SetRGB(0xFF0000, "Blue", "Pal");
    part.g.Stroke.Color.SetRGB(0x0000FF, "Red", "");
    part.g.Vecs->AddVec(Elements()[1]);
    CArchive ar(CArchive::store);
    part.g.Serialize5(ar);
    EXPECT_EQ(Bytes(ar), Fixture("gen5.bin"));
    EXPECT_EQ(part.g.Flags2 & PF2_USECOLORREF, 0u) << "the bit is a note to the reader only";
    CGraphic read;
    // A generation 5 record goes through the generation 7 reader, which has to recognise the older
    // form by itself.
    Read7(read, Bytes(ar));
    EXPECT_EQ(read.FillColor.ToCOLORREF(), 0xFF0000u);
    EXPECT_STREQ(read.FillColor.name, "Blue");
    EXPECT_EQ(read.Stroke.Color.ToCOLORREF(), 0x0000FFu);
    // Back to the value the part started with: the note about the colour form is gone from the
    // flags after reading.
    EXPECT_EQ(read.Flags2, 0x100u);
    EXPECT_EQ(read.GetVectorCount(), 1);
    read.Delete();
  }
  {
    SCOPED_TRACE("the oldest form, packed elements");
    Owned part;
    std::strcpy(part.g.Name, "Oldest");
    part.g.Vecs->AddVec(Elements()[1]);
    CArchive ar(CArchive::store);
    part.g.SerializeOld(ar);
    EXPECT_EQ(Bytes(ar), Fixture("oldest.bin"));
    // Three newer readers must accept the oldest form. A fresh archive is opened for each, since
    // reading uses it up.
    for (int reader = 0; reader < 3; ++reader) {
      CGraphic read;
      CArchive in(ar.Bytes().data(), ar.Bytes().size());
      if (reader == 0) read.Serialize7(in, true);
      if (reader == 1) read.Serialize6(in, true);
      if (reader == 2) read.Serialize5(in);
      EXPECT_STREQ(read.Name, "Oldest") << "reader " << reader;
      EXPECT_EQ(read.GetVectorCount(), 1);
      read.Delete();
    }
  }
}

TEST(GraphicArchiveTest, ElementFormsOfBothOrders) {
  CArchive record(CArchive::store);
  CArchive plain(CArchive::store);
  for (const VEC& v : Elements()) {
    WriteArchiveElement(record, v);
    // Serialize works in both directions and needs an element it may change, while v is const.
    VEC copy = v;
    copy.Serialize(plain);
  }
  // The same elements give two different byte layouts, one for graphic records and one for VEC on
  // its own. Each has its own fixture, so mixing them up shows at once.
  EXPECT_EQ(Bytes(record), Fixture("elements-archive.bin"));
  EXPECT_EQ(Bytes(plain), Fixture("elements-plain.bin"));
  CArchive in(record.Bytes().data(), record.Bytes().size());
  for (const VEC& v : Elements()) {
    const VEC read = ReadArchiveElement(in);
    EXPECT_EQ(read.flags, v.flags);
    EXPECT_EQ(read.aux.x, v.aux.x);
    EXPECT_EQ(read.aux.y, v.aux.y);
    EXPECT_EQ(std::memcmp(read.last, v.last, sizeof v.last), 0);
  }
}

TEST(GraphicArchiveTest, DamagedRecordsStopWithAClearError) {
  const std::string good = Fixture("gen7-knives.bin");
  // Offsets of the effect count and the vector count (make_fixtures.py).
  const std::size_t effects = 1328;
  // Counted from the end, where the record holds a 4-byte count followed by four elements.
  const std::size_t vectors = good.size() - 4 - 4 * kArchiveElementSize;
  // Overwrites four bytes, lowest byte first, so 5 becomes 05 00 00 00. The size stays the same,
  // and the count is the one thing wrong with the record.
  auto patched = [&](std::size_t at, DWORD value) {
    std::string bytes = good;
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
    return bytes;
  };
  // says is a piece of text that the message must contain, such as the refused count, so that the
  // error tells what was wrong. 0xFFFFFFFF is reported as -1 because the count is read as a signed
  // number.
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"eight effects", patched(effects, 8), "8"},
      {"a negative effect count", patched(effects, 0xFFFFFFFF), "-1"},
      {"vectors past the end", patched(vectors, 5), "5 vector elements"},
      {"a vector count no file holds", patched(vectors, 0x7FFFFFFF), "vector elements"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic read;
    try {
      Read7(read, c.bytes);
      // Reached only when nothing was thrown; an exception of another type is not caught here and
      // fails the test by itself.
      ADD_FAILURE() << "read without complaint";
    } catch (const CArchiveException& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    EXPECT_LE(read.GetVectorCount(), 4) << "nothing was made for the announced count";
    read.Delete();
  }
  // Every truncation, whichever sub-record it cuts, is an archive error.
  for (std::size_t size = 0; size < good.size(); size += 7) {
    CGraphic read;
    const std::string cut = good.substr(0, size);
    EXPECT_THROW(Read7(read, cut), CArchiveException) << "cut at " << size;
    // Delete has to cope with a graphic whose reading broke off at an arbitrary point.
    read.Delete();
  }
}

TEST(GraphicArchiveTest, RecordsWithoutAnArchiveFormAreRefusedBeforeAnyByte) {
  struct Case {
    const char* name;
    void (*prepare)(CGraphic&);
    const char* says;
    bool newest;  // generation 7 refuses it too
  } cases[] = {
      {"an owner id above 65535", [](CGraphic& g) { g.dwOwnerID = 70000; }, "70000", true},
      {"a dynamic effect", [](CGraphic& g) { g.Blender->DynShadow.Options = 1; }, "dynamic", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owned part;
    c.prepare(part.g);
    // 0 stands for the oldest form, written by SerializeOld.
    for (int generation : {7, 6, 5, 0}) {
      CArchive ar(CArchive::store);
      try {
        if (generation == 7) part.g.Serialize7(ar, true);
        if (generation == 6) part.g.Serialize6(ar, true);
        if (generation == 5) part.g.Serialize5(ar);
        if (generation == 0) part.g.SerializeOld(ar);
        // One combination may succeed: generation 7 has a form for dynamic effects. Everything
        // else that gets this far without an exception is a failure.
        if (generation != 7 || c.newest)
          ADD_FAILURE() << "generation " << generation << " wrote it";
      } catch (const CFileFormatError& e) {
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        // The refusal has to come before the first write, or the archive would be left with the
        // beginning of a record that nobody can read.
        EXPECT_TRUE(ar.Bytes().empty()) << "generation " << generation << " wrote half a record";
      }
    }
  }
}

TEST(GraphicArchiveTest, TheBlendTravelsInTheFormOfEachGeneration) {
  struct Case {
    int generation;
    // For generation 7 this comes to 2622 + 3 * 2752 = 10878 bytes. The figure is the difference
    // between the records of two parts that are alike except for the blend, so fields common to
    // both cancel out.
    std::size_t blendSize;  // what the blend adds to the record
  } cases[] = {{7, 2622 + 3 * (73 + 57 + 2622)}, {6, 2055}, {5, 101}, {0, 101}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.generation);
    Owned plain, part;
    CBlender& b = *part.g.Blender;
    b.Kind = BLEND_KIND_LINEAR;
    b.Colors[1] = CColor6(nullptr, nullptr, 0x00FF00);
    b.ControlPoints[0][1] = FPOINT(3, 0);
    b.Type = BLEND_TRANS_UNIFORM;
    b.Transparency = 0.5f;
    // Set for generation 7 alone, because the older writers refuse a part with a dynamic effect.
    if (c.generation == 7) {
      b.DynOutline.Options = 1;
      b.DynOutline.Width = 0.05f;
      part.g.Appearance.Strokes[2].Width = 0.125f;
    }
    const auto write = [&](CGraphic& g) {
      CArchive ar(CArchive::store);
      if (c.generation == 7) g.Serialize7(ar, true);
      if (c.generation == 6) g.Serialize6(ar, true);
      if (c.generation == 5) g.Serialize5(ar);
      if (c.generation == 0) g.SerializeOld(ar);
      return Bytes(ar);
    };
    const std::string bytes = write(part.g);
    EXPECT_EQ(bytes.size(), write(plain.g).size() + c.blendSize);
    CGraphic read;
    {
      CArchive ar(bytes.data(), bytes.size());
      if (c.generation == 7) read.Serialize7(ar, true);
      if (c.generation == 6) read.Serialize6(ar, true);
      if (c.generation == 5) read.Serialize5(ar);
      if (c.generation == 0) read.SerializeOld(ar);
      EXPECT_EQ(ar.BytesLeft(), 0u);
    }
    ASSERT_TRUE(read.Blender);
    // The blend that was read must point to the graphic it now belongs to, not to the one that was
    // written.
    EXPECT_EQ(read.Blender->Owner, &read);
    EXPECT_EQ(read.Blender->Kind, BLEND_KIND_LINEAR);
    EXPECT_EQ(read.Blender->Colors[1].ToCOLORREF(), 0x00FF00u);
    EXPECT_EQ(read.Blender->ControlPoints[0][1], FPOINT(3, 0));
    EXPECT_EQ(read.Blender->Type, BLEND_TRANS_UNIFORM);
    // The oldest header does not come back field for field; the newer
    // generations write the same bytes again.
    const std::string again = write(read);
    // The form with four iterators stops at the end of the shorter string, so records of unequal
    // length can be compared too.
    const auto differ = std::mismatch(again.begin(), again.end(), bytes.begin(), bytes.end());
    if (c.generation != 0)
      EXPECT_TRUE(again == bytes) << "written again differs at " << (differ.first - again.begin());
    if (c.generation == 7) {
      EXPECT_FLOAT_EQ(read.Blender->DynOutline.Width, 0.05f);
      EXPECT_EQ(read.Appearance.Present, 1);
      EXPECT_FLOAT_EQ(read.Appearance.Strokes[2].Width, 0.125f);
    }
    read.Delete();
  }
}

TEST(GraphicArchiveTest, LEDRunsTravelWithTheGraphic) {
  Owned part;
  CLEDRuns runs;
  CLEDRun& run = runs.AddRun(std::make_unique<CLEDRun>(FPOINT(1, 2), nullptr));
  // AddModule hands back the module as it is stored in the run, so the x set here is the one that
  // goes into the archive.
  run.AddModule(CLEDModule()).x = 3;
  part.g.SetLEDRuns(&runs);
  const std::string bytes = Write7(part.g);
  CGraphic read;
  Read7(read, bytes);
  // Asserted, not merely expected, because the next line takes run 0 and must not do so on an
  // empty list.
  ASSERT_EQ(read.LEDParams.GetRunCount(), 1);
  const CLEDRun& back = *read.LEDParams.Runs->GetAt(0);
  EXPECT_EQ(back.RunPts[0], FPOINT(1, 2));
  ASSERT_EQ(back.GetModuleCount(), 1);
  EXPECT_FLOAT_EQ(back.GetFirstModule()->x, 3);
  read.Delete();
}

TEST(GraphicArchiveTest, TemplateTextAndLinksComeBack) {
  Owned part;
  part.g.TTDrawObj = new CTTDrawObj;
  part.g.TTDrawObj->Text = "{JOB}";
  const std::string bytes = Write7(part.g);
  CGraphic read;
  Read7(read, bytes);
  ASSERT_NE(read.TTDrawObj, nullptr);
  EXPECT_EQ(read.TTDrawObj->Text, "{JOB}");

  // A paste keeps a source that exists and a layer that exists only.
  read.LayerID = 123456;
  read.FixLinksAfterLoad();
  // No layer has this number, so the graphic must be given another one instead of keeping a link
  // to nothing.
  EXPECT_NE(read.LayerID, 123456);
  EXPECT_FALSE(read.SourceID.IsSet()) << "no graphic of the editor carries the source id";
  read.Delete();

  CArchive ar(CArchive::store);
  part.g.Serialize6(ar, true);
  CGraphic pasted;
  // Takes the bytes of a generation 6 record, so the write above must use that same generation.
  pasted.PasteFromGlobal6(ar.Bytes().data(), ar.Bytes().size());
  EXPECT_EQ(pasted.LinkID, part.g.LinkID);
  pasted.Delete();
}

TEST(GraphicArchiveTest, TextNotesAndParagraphTextsTravelAndCutRecordsStopWithAnError) {
  Owned part;
  part.g.TextNote = new CTextNote;
  part.g.TextNote->Text = "Sign|TITLE|120 cm";
  part.g.TextNote->FontName = "DejaVu Sans";
  part.g.TextNote->Flags = 0x400;
  part.g.NoteValues.Values[0] = 2;
  part.g.ParaText = new CParaText;
  part.g.ParaText->Text = "A";
  CNewLetter& letter = *part.g.ParaText->AddLetter();
  letter.Name[0] = 'A';
  letter.AddVector(VEC(VT_START, 0, 0));
  letter.AddVector(VEC(VT_LINE | VT_END, 1, 1));
  part.g.ParaText->TextMap.Count = 2;
  part.g.ParaFrame.Columns = 2;
  const std::string bytes = Write7(part.g);
  // The part began with Flags2 at 0x100, so the writer has added the bit because a note is
  // present. The flag follows the object and need not be set by hand.
  EXPECT_EQ(part.g.Flags2 & PF2_TEXTNOTE, PF2_TEXTNOTE) << "set as the part has a note";

  CGraphic read;
  Read7(read, bytes);
  ASSERT_TRUE(read.TextNote && read.ParaText);
  EXPECT_EQ(read.TextNote->Text, "Sign|TITLE|120 cm");
  // The test never sets this name, so what comes back is the default.
  EXPECT_EQ(read.TextNote->DefinitionsFile, "notedefs.dat");
  EXPECT_FLOAT_EQ(read.NoteValues.Values[0], 2);
  ASSERT_EQ(read.ParaText->GetLetterCount(), 1);
  EXPECT_EQ(read.ParaText->Letters[0].GetPointCount(), 2);
  EXPECT_EQ(read.ParaText->TextMap.Count, 2);
  EXPECT_EQ(read.ParaFrame.Columns, 2);
  EXPECT_EQ(Write7(read), bytes);
  read.Delete();

  // Every cut inside the note and the paragraph stops with the archive's
  // error; nothing is left half made.
  for (std::size_t size = 0; size < bytes.size(); size += 7) {
    CGraphic cut;
    EXPECT_THROW(Read7(cut, bytes.substr(0, size)), CArchiveException) << size;
    cut.Delete();
  }

  // Counts that no archive holds are refused before anything is made.
  struct Case {
    const char* name;
    DWORD letters;
    LONG mapElements;
    const char* says;
  } cases[] = {
      {"a billion letters", 0x40000000, 0, "letters"},
      {"eleven text map elements", 0, 11, "text map"},
      {"a negative text map count", 0, -1, "text map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CArchive out(CArchive::store);
    // Builds the start of a paragraph record by hand, in the order the reader expects: a byte, the
    // text, the letter count, ten floats, two words, eight floats, a word and the text map count.
    // A change to that order in CParaText has to be repeated here, or the bad count lands in
    // another field.
    out << static_cast<BYTE>(3) << std::string("A") << c.letters;
    for (int i = 0; i < 10; ++i) out << 0.0f;  // the sizes and margins
    out << static_cast<DWORD>(0) << static_cast<DWORD>(0);
    for (int i = 0; i < 8; ++i) out << 0.0f;  // the frame
    out << static_cast<DWORD>(0) << c.mapElements;
    // Leaves 1600 more bytes to read behind the bad count, so that the refusal comes from the
    // count itself and not from running out of data.
    for (int i = 0; i < 400; ++i) out << static_cast<DWORD>(0);
    CArchive in(out.Bytes().data(), out.Bytes().size());
    CParaText text;
    try {
      text.Serialize(in);
      ADD_FAILURE() << "read without complaint";
    } catch (const CArchiveException& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

namespace {

// A letter's archive holds its own box (left, top, right, bottom) and, after
// it, its layout bounds in the rectangle's archive form (left, bottom,
// right, top); reading it back takes each from its place.
TEST(GraphicArchiveTest, ALettersLayoutBoundsTakeTheRectanglesArchiveForm) {
  CNewLetter letter;
  letter.Actual.left = 1;
  letter.Actual.top = 4;
  letter.Actual.right = 3;
  letter.Actual.bottom = 2;
  CArchive out(CArchive::store);
  letter.Serialize(out);
  const std::vector<BYTE>& bytes = out.Bytes();
  // Both rectangles hold the same box, left 1, top 4, right 3, bottom 2, in two orders: 1, 4, 3, 2
  // and then 1, 2, 3, 4. The test sets Actual alone, and the layout bounds come out equal to it.
  const float expected[] = {1, 4, 3, 2, 1, 2, 3, 4};
  std::vector<BYTE> pattern(sizeof expected);
  std::memcpy(pattern.data(), expected, sizeof expected);
  // Looks for the eight floats as one run of bytes, which fixes their order and that they are
  // neighbours, but not where in the record they stand.
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end()), bytes.end());

  CArchive in(bytes.data(), bytes.size());
  CNewLetter back;
  back.Serialize(in);
  // Top and bottom are the values that a mix-up of the two orders would exchange.
  EXPECT_EQ(back.Actual.top, 4);
  EXPECT_EQ(back.Actual.bottom, 2);
  EXPECT_EQ(in.BytesLeft(), 0u);
}

}  // namespace
