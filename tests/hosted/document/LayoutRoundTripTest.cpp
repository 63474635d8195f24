// What a layout saved and opened again keeps, over the file formats: a
// graphic's transparency settings and a group made in code. The binary
// format has no blend record writer yet, so a graphic with a transparency
// is refused there with a clear message instead of losing it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/blends/Blender.h"
#include "document/LayoutIO.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

// One file format to run the tests with: the file name, the two flags handed to SaveLayout, and
// storesBlends, which decides whether a graphic with a transparency should come back or be
// refused.
struct Format {
  const char* name;
  const char* file;
  BYTE database, xml;
  bool storesBlends;
};

// Both flags at 0 ask for the binary format. The extension has to agree with the flags, because
// SaveLayout refuses to write one format under another's name.
const Format kFormats[] = {
    {"binary 7", "round.lyt", 0, 0, true},
    {"XML", "round.lm", 0, 1, true},
    {"database", "round.kvq", 1, 0, true},
};

// GoogleTest finds this function through the namespace of Format and uses it to name the parameter
// in failure messages, in place of a dump of its bytes.
void PrintTo(const Format& format, std::ostream* out) { *out << format.name; }

class LayoutRoundTripTest : public ::testing::TestWithParam<Format> {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    // The old values must be stored before the switches are changed. TearDown puts them back even
    // when a test leaves early through a failed ASSERT.
    kept_[0] = Globals.CreateBackupFiles;
    kept_[1] = Globals.AllowLYTSaveLM7;
    Globals.CreateBackupFiles = 0;
    Globals.AllowLYTSaveLM7 = 1;
  }
  void TearDown() override {
    Globals.CreateBackupFiles = kept_[0];
    Globals.AllowLYTSaveLM7 = kept_[1];
    MessageBoxScript::Clear();
  }
  // Saves the editor's layout in the format and opens it in `again`; false
  // when the save was refused.
  bool SaveAndOpen(CMemoryLayoutEditor& editor, CMemoryLayoutEditor& again) {
    const Format& f = GetParam();
    const std::string folder = TempPath(std::string("roundtrip-") + f.file);
    // The folder is named after the format's file, so the tests of one format share it and each
    // has to start by emptying it.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + f.file;
    if (SaveLayout(editor, path.c_str(), 7, 1, 0, f.database, f.xml, 0, "") != 1) return false;
    // The load is meant to fill the second editor, so its parts are made current first.
    CPartEditor::SetCurrent(&again.parts);
    // An EXPECT and not an ASSERT, since an ASSERT returns without a value and cannot be used in a
    // function that returns bool.
    EXPECT_EQ(LoadLayout(again, path.c_str(), 0, 0), 1);
    // The text behind << is evaluated when the expectation fails, and then there is a first box to
    // read.
    EXPECT_TRUE(MessageBoxScript::Shown().empty()) << MessageBoxScript::Shown()[0].text;
    return true;
  }

 private:
  // Index 0 holds CreateBackupFiles and index 1 holds AllowLYTSaveLM7.
  std::int32_t kept_[2] = {};
};

TEST_P(LayoutRoundTripTest, TransparencySettingsComeBack) {
  CMemoryLayoutEditor editor;
  CGraphic* clear = editor.AddSquare("Clear", 0, 1, 1);
  ASSERT_TRUE(clear->Blender);
  CBlender& blend = *clear->Blender;
  // A three-point transparency: its third point comes back too.
  blend.Type = 4;
  blend.Transparency = 0.5f;
  blend.TransparencyStrength = 0.75f;
  blend.TransparencyReverse = 1;
  // Row 1 holds the transparency's points; the gradient test below fills row 0. The points differ
  // from one another, so a mixed-up order would be noticed.
  blend.ControlPoints[1][0] = FPOINT(0.25f, 0.5f);
  blend.ControlPoints[1][1] = FPOINT(0.75f, 0.5f);
  blend.ControlPoints[1][2] = FPOINT(0.5f, 0.9f);
  blend.TransparencyFlags = 1;
  // A uniform transparency beside it: only the amount.
  CGraphic* uniform = editor.AddSquare("Uniform", 0, 3, 1);
  uniform->Blender->Type = 1;
  uniform->Blender->Transparency = 0.3f;

  CMemoryLayoutEditor again;
  const bool saved = SaveAndOpen(editor, again);
  if (!GetParam().storesBlends) {
    EXPECT_FALSE(saved);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_NE(MessageBoxScript::Shown()[0].text.find("'Clear' has a bitmap or transparency blend"),
              std::string::npos)
        << MessageBoxScript::Shown()[0].text;
    return;
  }
  ASSERT_TRUE(saved);
  std::map<std::string, CGraphic*> byName;
  // Looked up by name, so the test does not depend on the order in which the graphics come back.
  for (CGraphic* g : again.Graphics()) byName[g->Name] = g;
  // Indexing the map with an unknown name inserts a null pointer, so the pointer is tested before
  // its Blender is touched.
  ASSERT_TRUE(byName["Clear"] && byName["Clear"]->Blender);
  const CBlender& read = *byName["Clear"]->Blender;
  EXPECT_EQ(read.Type, 4);
  EXPECT_FLOAT_EQ(read.Transparency, 0.5f);
  EXPECT_FLOAT_EQ(read.TransparencyStrength, 0.75f);
  EXPECT_EQ(read.TransparencyReverse, 1);
  EXPECT_FLOAT_EQ(read.ControlPoints[1][0].x, 0.25f);
  EXPECT_FLOAT_EQ(read.ControlPoints[1][1].x, 0.75f);
  EXPECT_FLOAT_EQ(read.ControlPoints[1][2].y, 0.9f);
  // The XML "trans" element has no place for the options word.
  EXPECT_EQ(read.TransparencyFlags, GetParam().xml ? 0u : 1u);
  ASSERT_TRUE(byName["Uniform"] && byName["Uniform"]->Blender);
  EXPECT_EQ(byName["Uniform"]->Blender->Type, 1);
  EXPECT_FLOAT_EQ(byName["Uniform"]->Blender->Transparency, 0.3f);
}

TEST_P(LayoutRoundTripTest, EveryGradientNodeComesBack) {
  CMemoryLayoutEditor editor;
  CGraphic* graded = editor.AddSquare("Graded", 0, 1, 1);
  CBlender& blend = *graded->Blender;
  blend.Kind = BLEND_KIND_LINEAR;
  blend.m_nGradNodeCount = 3;
  // Three different colours, so that nodes coming back in another order would fail.
  const COLORREF colours[3] = {0xFF0000, 0x0000FF, 0x00FF00};
  for (int i = 0; i < 3; ++i) {
    blend.Colors[i] = CColor6(nullptr, nullptr, colours[i]);
    // The nodes sit at x 0.25, 0.5 and 0.75.
    blend.ControlPoints[0][i] = FPOINT(0.25f * (i + 1), 0.5f);
  }
  blend.FileSettings.GradientNodeFlags[2] = 0x10;

  CMemoryLayoutEditor again;
  if (!SaveAndOpen(editor, again)) {
    // A refused save is accepted just for a format that is marked as not storing blends.
    EXPECT_FALSE(GetParam().storesBlends);
    return;
  }
  ASSERT_EQ(again.Graphics().size(), 1u);
  const CBlender& read = *again.Graphics()[0]->Blender;
  EXPECT_EQ(read.Kind, BLEND_KIND_LINEAR);
  EXPECT_EQ(read.m_nGradNodeCount, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(read.Colors[i].ToCOLORREF(), colours[i]) << i;
    EXPECT_FLOAT_EQ(read.ControlPoints[0][i].x, 0.25f * (i + 1)) << i;
  }
  // The binary record keeps no flags for the first four nodes.
  const bool binary = !GetParam().database && !GetParam().xml;
  EXPECT_EQ(read.FileSettings.GradientNodeFlags[2], binary ? 0 : 0x10);
}

TEST_P(LayoutRoundTripTest, AGroupMadeInCodeComesBackWithItsMembers) {
  CMemoryLayoutEditor editor;
  CGraphic* letter = editor.AddSquare("Letter", 0, 1, 1);
  CGraphic* path = editor.AddSquare("Path", 0, 1.5f, 1);
  editor.AddSquare("Alone", 0, 5, 1);
  CGroup* group = editor.parts.AddNewGroup(false);
  // Both owners are set before Rebuild, so that it works on the complete group.
  CBaseGraphic::SetOwner(letter, group, false, false);
  CBaseGraphic::SetOwner(path, group, false, false);
  group->Rebuild(true);

  CMemoryLayoutEditor again;
  ASSERT_TRUE(SaveAndOpen(editor, again));
  ASSERT_EQ(again.Groups().size(), 1u);
  CGroup* read = again.Groups()[0];
  std::map<std::string, CGraphic*> byName;
  for (CGraphic* g : again.Graphics()) byName[g->Name] = g;
  // Graphics that lost their names would fall together in the map. Checking the size first also
  // makes sure that the lookups below find real entries.
  ASSERT_EQ(byName.size(), 3u);
  EXPECT_EQ(CBaseGraphic::GetOwnerGroup(byName["Letter"]), read);
  EXPECT_EQ(CBaseGraphic::GetOwnerGroup(byName["Path"]), read);
  EXPECT_EQ(CBaseGraphic::GetOwnerGroup(byName["Alone"]), nullptr);
  EXPECT_EQ(read->GetMembers().size(), 2u);
}

TEST_P(LayoutRoundTripTest, AnArrowKeepsItsRecordAndOutline) {
  CMemoryLayoutEditor editor;
  CGraphic* arrow = editor.AddSquare("Arrow", 0, 2, 3);
  arrow->Flags4 |= PF4_ARROW;
  // The defaults go in first, since they would overwrite the three values set after them. Build
  // comes last and makes the outline from the final record.
  arrow->Arrow.InitFromDefaults(4);
  arrow->Arrow.Width = 0.45f;
  arrow->Arrow.TrunkAdjust = 0.05f;
  arrow->Arrow.Angle = 0.75;
  arrow->Arrow.Build(*arrow);
  // A copy taken after Build, so the comparison includes whatever Build may have changed in the
  // record.
  const ARROW written = arrow->Arrow;

  CMemoryLayoutEditor again;
  ASSERT_TRUE(SaveAndOpen(editor, again));
  ASSERT_EQ(again.Graphics().size(), 1u);
  CGraphic* read = again.Graphics()[0];
  EXPECT_TRUE(read->IsArrow());
  // The database keeps the outline, from which the record is read back.
  const double near = GetParam().database ? 1e-5 : 0;
  EXPECT_NEAR(read->Arrow.InnerLength, written.InnerLength, near);
  EXPECT_NEAR(read->Arrow.Width, written.Width, near);
  EXPECT_NEAR(read->Arrow.TipLength, written.TipLength, near);
  EXPECT_NEAR(read->Arrow.StrokeWidth, written.StrokeWidth, near);
  EXPECT_NEAR(read->Arrow.TrunkAdjust, written.TrunkAdjust, near);
  EXPECT_NEAR(read->Arrow.Angle, written.Angle, near);
  ASSERT_TRUE(read->Vecs);
  EXPECT_EQ(read->Vecs->GetCount(), 9);
}

INSTANTIATE_TEST_SUITE_P(Formats, LayoutRoundTripTest, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<Format>& info) {
                           // GoogleTest allows letters, digits and underscores in these names, so
                           // other characters are dropped: "binary 7" becomes "binary7". The
                           // shortened names must still differ from one another.
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
