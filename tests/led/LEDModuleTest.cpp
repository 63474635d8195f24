/*
 * Checks the module record from its defaults through reading, copying and comparing to its place
 * in runs and in the LED data that owns it. Lengths go through ReadXML and must equal what the
 * general number conversion yields. The copying tests separate what belongs to a module type from
 * what belongs to one placement, such as the run link, the cache and the power supply. The run and
 * data tests then show which records are duplicated and which links must be set again afterwards.
 */
#include "led/modules/LEDModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "led/LEDData.h"
#include "led/modules/LEDModuleItem.h"
#include "led/runs/LEDRuns.h"
#include "led/modules/ModuleTexts.h"
#include "services/NumberText.h"

namespace {

CLEDModule Module(const char* brand, const char* part, const char* name) {
  CLEDModule m;
  CopyStr51(m.Brand, brand);
  CopyStr51(m.Part_Number, part);
  CopyStr51(m.Module_Name, name);
  return m;
}

TEST(LEDModuleTest, Defaults) {
  CLEDModule m;
  EXPECT_EQ(m.flags, LED_MOD_RECT);
  EXPECT_EQ(m.Color, 0xFFFFFFu);
  EXPECT_EQ(m.LEDs, 1);
  EXPECT_EQ(m.Mult, 1);
  EXPECT_FLOAT_EQ(m.spacing_adjust, 1.0f);
  EXPECT_FLOAT_EQ(m.End_Gap, 3.0f);
  EXPECT_FLOAT_EQ(m.Middle_Gap, 2.0f);
  EXPECT_FLOAT_EQ(m.Edge_Gap, 2.5f);
  EXPECT_FLOAT_EQ(m.Middle_Gap_Margin, 0.5f);
  EXPECT_FLOAT_EQ(m.Edge_Gap_Margin, 0.5f);
  EXPECT_EQ(m.Index, -1);
  EXPECT_TRUE(m.IsValid());
  EXPECT_EQ(m.PowerSupply.Color, POWERSUPPLY_COLOR);
  EXPECT_EQ(m.Run, nullptr);
  EXPECT_EQ(m.Outline.GetCount(), 0);
  // A link of -1 means none, since 0 would be a usable index.
  EXPECT_EQ(m.Sides[0].link, -1);
  EXPECT_FLOAT_EQ(m.GetScale(), 1.0f);
  // Scales of zero or below count as 1, so -2 leaves sizes unchanged.
  m.spacing_adjust = -2;
  EXPECT_FLOAT_EQ(m.GetScale(), 1.0f);
  m.spacing_adjust = 1.5f;
  EXPECT_FLOAT_EQ(m.GetScale(), 1.5f);
}

// A module file's lengths read as the general number conversion reads them,
// whatever form they take: plain decimals (read on a quick path), signs,
// blanks, exponents, hexadecimal, long digit strings, decimal commas and
// millimetres.
TEST(LEDModuleTest, LengthsReadAsTheNumberConversionReadsThem) {
  struct Case {
    const char* text;
    float expected;
  };
  // Expected values for the long digit strings come from the conversion itself, narrowed to float
  // just as Length is.
  const auto general = [](const char* text) {
    return static_cast<float>(NumberTextToDouble(text));
  };
  const Case cases[] = {
      {"12", 12.0f},
      {"-0.375", -0.375f},
      {"0.1", general("0.1")},
      {"3.14159265358979", general("3.14159265358979")},
      {"123456789012345", general("123456789012345")},
      {"1234567890123456789", general("1234567890123456789")},
      {"0.000000000000001", general("0.000000000000001")},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"-0", -0.0f},
      {"+2.5", 2.5f},
      {" 7.25", 7.25f},
      {"1e2", 100.0f},
      {"0x10", 16.0f},
      {"2.5in", 2.5f},
      {"3,5", 3.5f},
      {"25.4mm", 1.0f},
      {"", 0.0f},
      {"-", 0.0f},
  };
  for (const Case& c : cases) {
    CXmlDocumentWrapper document;
    ASSERT_TRUE(document.Load(std::string("<Module Length=\"") + c.text + "\"/>")) << c.text;
    CLEDModule module;
    module.ReadXML(CXmlNodeWrapper(document.GetRootNode()), false);
    // The comparison is exact on purpose: the quick path may not differ from the general one even
    // in the last bit.
    EXPECT_EQ(module.Length, c.expected) << c.text;
    // -0 equals 0 in a comparison, so the sign has to be checked separately.
    EXPECT_EQ(std::signbit(module.Length), std::signbit(c.expected)) << c.text;
  }
}

TEST(LEDModuleTest, AssignDropsRunLinksAndKeepsOwnPowerSupply) {
  // Declared before the modules that point to it, so it outlives them.
  CLEDRun run;
  CLEDModule placed = Module("Maker", "P-1", "Cell");
  placed.Length = 1.2f;
  placed.x = 4;
  placed.Run = &run;
  placed.SourceVecCount = 5;
  placed.SourceLoopCount = 2;
  placed.Reference = &run;
  placed.Wire[LEDMODULE_WIRE_VALID] = 1;
  placed.Outline.Add(VEC(VT_START, 1, 1));
  placed.Points.push_back(FPOINT(2, 2));
  placed.Cache.push_back(FPOINT(3, 3));
  placed.Items.push_back({FPOINT(4, 4), 1});
  placed.PowerSupply.Margin = 60;

  CLEDModule target;
  // The target gets values of its own first, to show which ones Assign leaves alone.
  target.PowerSupply.Watts = 75;
  target.Cache.push_back(FPOINT(9, 9));
  target.Assign(placed);
  EXPECT_EQ(target.Run, nullptr);
  EXPECT_EQ(target.Reference, nullptr);
  EXPECT_EQ(target.SourceVecCount, 0);
  EXPECT_EQ(target.SourceLoopCount, 0);
  EXPECT_FLOAT_EQ(target.PowerSupply.Watts, 75);
  // The source's margin of 60 must not arrive: the power supply stays the target's as a whole.
  EXPECT_FLOAT_EQ(target.PowerSupply.Margin, 0);
  // The cache is neither replaced nor emptied; the target's own point at 9 is still there.
  ASSERT_EQ(target.Cache.size(), 1u);
  EXPECT_FLOAT_EQ(target.Cache[0].x, 9);
  EXPECT_FLOAT_EQ(target.Length, 1.2f);
  EXPECT_FLOAT_EQ(target.x, 4);
  EXPECT_EQ(target.Wire[LEDMODULE_WIRE_VALID], 1);
  EXPECT_EQ(target.Outline.GetCount(), 1);
  EXPECT_EQ(target.Points.size(), 1u);
  EXPECT_EQ(target.Items.size(), 1u);

  // A copy has its own vectors and no cache.
  {
    CLEDModule copy(placed);
    EXPECT_TRUE(copy.Cache.empty());
    EXPECT_EQ(copy.Run, nullptr);
    EXPECT_FLOAT_EQ(copy.PowerSupply.Margin, 0);
    // Changing the copy's vectors must leave the source's untouched, which a shared buffer would
    // not.
    copy.Outline[0].end.x = 50;
    copy.Points.clear();
  }
  EXPECT_FLOAT_EQ(placed.Outline[0].end.x, 1);
  EXPECT_EQ(placed.Points.size(), 1u);
  EXPECT_EQ(placed.Items.size(), 1u);
}

TEST(LEDModuleTest, IdentityOfAModuleType) {
  CLEDModule a = Module("Maker", "P-1", "Cell");
  CLEDModule b = Module("Maker", "P-1", "Cell");
  // Length is no part of a type's identity; brand, part number and name are, and the name is
  // case-sensitive.
  b.Length = 9;
  EXPECT_TRUE(a.IsSameModule(b));
  CLEDModule c = Module("Maker", "P-1", "cell");
  EXPECT_FALSE(a.IsSameModule(c));
  CLEDModule d = Module("Maker", "P-2", "Cell");
  EXPECT_FALSE(a.IsSameModule(d));

  CLEDModuleList list;
  a.AddIfNew(list);
  // b equals the entry a has made, so the list stays at one.
  b.AddIfNew(list);
  EXPECT_EQ(list.size(), 1u);
  c.AddIfNew(list);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].SortKey, 0);
  EXPECT_STREQ(list[1].Module.Module_Name, "cell");
}

TEST(ModuleTextsTest, CopyAndCompare) {
  char buffer[51];
  // Filling with 'x' first makes bytes that the copy fails to write visible.
  std::memset(buffer, 'x', sizeof buffer);
  const std::string sixty(60, 'a');
  CopyStr51(buffer, sixty.c_str());
  EXPECT_EQ(std::string(buffer), std::string(50, 'a'));
  EXPECT_EQ(buffer[50], 0);
  CopyStr51(buffer, "ab");
  // The rest of the buffer is zeroed, not just the terminator written, so no old text remains
  // behind a shorter one.
  for (int i = 2; i < 51; ++i) EXPECT_EQ(buffer[i], 0) << i;
  EXPECT_TRUE(EqualStr51(buffer, "ab"));
  EXPECT_FALSE(EqualStr51(buffer, "AB"));
  EXPECT_FALSE(EqualStr51(buffer, "abc"));
  CopyStr51(buffer, nullptr);
  EXPECT_EQ(buffer[0], 0);
  // Null counts as empty text, both when copying and when comparing.
  EXPECT_TRUE(EqualStr51(buffer, nullptr));
}

TEST(LEDRunsTest, CloneLinksModulesLaterAndOffsetMovesThem) {
  CLEDRuns runs;
  CLEDRun& run = runs.AddRun(nullptr);
  // The run and its modules get different watts, so a mix-up between the two supplies would show.
  run.PowerSupply.Watts = 1;
  CLEDModule m;
  m.x = 1;
  m.PowerSupply.Watts = 60;
  for (int i = 0; i < 3; ++i) run.AddModule(m);
  run.RunPts.push_back(FPOINT(1, 1));
  for (auto& placed : run.Modules) EXPECT_EQ(placed->Run, &run);

  auto copy = runs.Clone(false);
  ASSERT_EQ(copy->GetCount(), 1);
  CLEDRun& copied = *copy->GetAt(0);
  EXPECT_NE(&copied, &run);
  for (auto& placed : copied.Modules) {
    EXPECT_EQ(placed->Run, nullptr) << "a copied module links to no run until the runs are set";
    // Unlike Assign, cloning the runs carries each module's power supply along.
    EXPECT_FLOAT_EQ(placed->PowerSupply.Watts, 60);
  }
  // The result counts runs, not the three modules.
  EXPECT_EQ(copy->SetModuleRuns(), 1);
  for (auto& placed : copied.Modules) EXPECT_EQ(placed->Run, &copied);
  EXPECT_EQ(CLEDRuns::Offset(copy.get(), 2, 3), 1);
  EXPECT_FLOAT_EQ(copied.Modules[2]->x, 3);
  EXPECT_FLOAT_EQ(copied.RunPts[0].y, 4);
  // The original stays at 1 while the copy moves from 1 to 3, so the two share no modules.
  EXPECT_FLOAT_EQ(run.Modules[2]->x, 1);
  EXPECT_EQ(CLEDRuns::Offset(nullptr, 1, 1), 0);
}

TEST(LEDDataTest, ResetCopyAndOwnedRecords) {
  CLEDData data;
  EXPECT_EQ(data.Info.Index, -1);
  EXPECT_EQ(data.PowerSupply.Color, POWERSUPPLY_COLOR);
  CLEDModule module;
  module.Watts = 2;
  data.AssignModule(&module);
  ASSERT_NE(data.Module, nullptr);
  // The data keeps a record of its own, so the caller's module may go away.
  EXPECT_NE(data.Module, &module);
  data.AssignModule(data.Module);  // the same record: nothing happens
  // Null does not clear the record; the watts of 2 are still there afterwards.
  data.AssignModule(nullptr);
  EXPECT_FLOAT_EQ(data.Module->Watts, 2);
  CLEDRuns runs;
  runs.AddRun(nullptr);
  data.SetRuns(&runs);
  EXPECT_EQ(data.GetRunCount(), 1);
  data.Flags = 3;
  // Levels are held between 0 and 1: 1.5 becomes 1 and -1 becomes 0.
  data.TextRecords[0].SetLevel(1.5f);
  EXPECT_FLOAT_EQ(data.TextRecords[0].Level, 1);
  data.TextRecords[0].SetLevel(-1);
  EXPECT_FLOAT_EQ(data.TextRecords[0].Level, 0);

  CLEDData other;
  other.CopyValues(data);
  EXPECT_EQ(other.Flags, 3u);
  // CopyValues takes plain values such as Flags and leaves the module and runs behind, so two data
  // objects never share them.
  EXPECT_EQ(other.Module, nullptr);
  EXPECT_EQ(other.Runs, nullptr);
  data.Release();
  EXPECT_EQ(data.Module, nullptr);
  EXPECT_EQ(data.GetRunCount(), 0);
}

}  // namespace
