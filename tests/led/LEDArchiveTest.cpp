// The archive forms of a graphic's LED data: the power-supply record, the
// module's record form and the LED data block.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "core/files/FileFormatError.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/runs/LEDRuns.h"
#include "platform/files/Archive.h"

namespace {

// Stores sample supplies, modules and LED data blocks in an in-memory archive, reads them back
// through a second archive over the same bytes, and compares the fields. Each target is a fresh
// object, some with marker values set beforehand, so a field that the form leaves out can be told
// from one that was read as zero. The block tests embed the module record and the power-supply
// record, so a change to either form also moves the block's bytes. Older, shortened and falsified
// inputs are built from the same writers or streamed by hand in field order.
CLEDPowerSupply SampleSupply() {
  CLEDPowerSupply s;
  std::strcpy(s.MM, "MM");
  std::strcpy(s.Brand, "Brand");
  std::strcpy(s.Maker, "Maker");
  std::strcpy(s.Name, "PS-60");
  std::strcpy(s.Part_Number, "P-1");
  std::strcpy(s.Sort, "A");
  s.Watts = 60;
  s.Margin = 0.8f;
  s.Short_Dimension = 1;
  s.Long_Dimension = 2;
  s.Height = 3;
  s.Voltage = 12;
  s.Flags = PSF_SELECTED;
  s.PlacementIndex = 4;
  s.Number = 5;
  s.Load = 42;
  s.ModuleCount = 7;
  s.Link = {0x1234, 0x5678};
  s.Color = 0x123456;
  return s;
}

}  // namespace

// The part number and the number are set in the source but have no place in the record. The target
// therefore gets its own values for them, "X" and 99, which must survive the read.
TEST(PowerSupplyArchiveTest, KeepsTheFormAndLeavesTheRest) {
  const CLEDPowerSupply s = SampleSupply();
  CArchive ar(CArchive::store);
  WritePowerSupply(ar, s);
  // Five archive strings (1 + text bytes each), eleven 4-byte numbers.
  EXPECT_EQ(ar.Bytes().size(), 5 + 2 + 5 + 5 + 5 + 1 + 13 * 4u);

  CLEDPowerSupply read;
  std::strcpy(read.Part_Number, "X");
  read.Number = 99;
  CArchive in(ar.Bytes().data(), ar.Bytes().size());
  ReadPowerSupply(in, read);
  EXPECT_STREQ(read.Brand, "Brand");
  EXPECT_STREQ(read.Maker, "Maker");
  EXPECT_STREQ(read.Sort, "A");
  EXPECT_FLOAT_EQ(read.Voltage, 12);
  EXPECT_EQ(read.PlacementIndex, 4);
  EXPECT_EQ(read.ModuleCount, 7);
  EXPECT_EQ(read.Link, s.Link);
  EXPECT_EQ(read.Color, 0x123456u);
  EXPECT_TRUE(read.IsSelected());
  EXPECT_STREQ(read.Part_Number, "X") << "the part number is not in the form";
  EXPECT_EQ(read.Number, 99);

  // Texts longer than their fields are cut to them.
  CArchive longer(CArchive::store);
  // The record is streamed by hand because the sample's texts are short: four strings, six floats,
  // the sort text, then seven 4-byte integers. This order must match what ReadPowerSupply expects.
  // The 40-letter brand comes back with 29 letters and "SORTED" as "SORT".
  longer << std::string("ABCDEF") << std::string(40, 'b') << std::string("m") << std::string("n");
  for (int i = 0; i < 6; ++i) longer << 0.0f;
  longer << std::string("SORTED");
  for (int i = 0; i < 7; ++i) longer << DWORD{0};
  CArchive cut(longer.Bytes().data(), longer.Bytes().size());
  ReadPowerSupply(cut, read);
  EXPECT_STREQ(read.MM, "AB");
  EXPECT_EQ(std::strlen(read.Brand), 29u);
  EXPECT_STREQ(read.Sort, "SORT");

  // A short record changes nothing.
  CLEDPowerSupply kept = SampleSupply();
  // Dropping one byte leaves the last 4-byte number incomplete, so the failure comes at the very
  // end of the record, when the values before it are already there to be read.
  CArchive shortInput(ar.Bytes().data(), ar.Bytes().size() - 1);
  EXPECT_THROW(ReadPowerSupply(shortInput, kept), CArchiveException);
  EXPECT_FLOAT_EQ(kept.Watts, 60);
}

TEST(LEDModuleArchiveTest, RecordFormRoundTripsAndDropsPositionsThatAreNoNumbers) {
  CLEDModule m;
  m.Length = 1.2f;
  m.Width = 0.5f;
  m.Depth = 0.3f;
  m.x = 2000000;
  // NaN would spoil later comparisons and sums, so it has to leave the archive as 0, while the
  // large but finite x beside it passes unchanged.
  m.y = std::numeric_limits<float>::quiet_NaN();
  m.forward_angle = 0.7853981633974483;
  // A nonzero rotation is stored on purpose: the 0 found after loading then shows that the value
  // was dropped, not that it was 0 from the start.
  m.rotation_angle = 1;
  m.Edge_Gap_Margin = 0.125f;
  std::strcpy(m.Brand, "Brand");
  std::strcpy(m.Module_Name, "Mod");
  CArchive ar(CArchive::store);
  m.Serialize(ar);
  EXPECT_EQ(ar.Bytes().size(), 253u);

  CLEDModule read;
  // The flag is raised before loading so that the check at the end proves the load itself cleared
  // it. A cache still marked valid would describe the module as it was before the read.
  read.Wire[LEDMODULE_WIRE_VALID] = 1;
  CArchive in(ar.Bytes().data(), ar.Bytes().size());
  read.Serialize(in);
  EXPECT_FLOAT_EQ(read.x, 2000000) << "a far position is a position: it is kept";
  EXPECT_FLOAT_EQ(read.y, 0) << "a position that is no number is stored as 0";
  // Compared as double: an angle narrowed to float on its way through the archive would fail here.
  EXPECT_DOUBLE_EQ(read.forward_angle, m.forward_angle);
  EXPECT_DOUBLE_EQ(read.rotation_angle, 0) << "the record form has no rotation";
  EXPECT_FLOAT_EQ(read.Edge_Gap_Margin, 0.125f);
  EXPECT_STREQ(read.Brand, "Brand");
  EXPECT_TRUE(read.IsValid());
  EXPECT_EQ(read.Wire[LEDMODULE_WIRE_VALID], 0) << "the wire cache is rebuilt";
}

TEST(LEDDataArchiveTest, BlockRoundTripsWithItsRuns) {
  CLEDData data;
  CLEDModule module;
  module.Watts = 2;
  data.AssignModule(&module);
  data.Flags = 3;
  data.ChannelEdgeLength = 12.5;
  data.ChannelArea = 7.25;
  data.RunGapUsed = 0.5;
  data.MaxModulesPerRun = 40;
  data.ChannelLetterID = {9, 10};
  data.SpacingPct = 80;
  data.PowerSupply = SampleSupply();
  CArchive ar(CArchive::store);
  data.Serialize(ar);

  CLEDData read;
  CArchive in(ar.Bytes().data(), ar.Bytes().size());
  read.Serialize(in);
  // No bytes may be left over. Whatever follows the block in a larger archive would otherwise be
  // read from the wrong place.
  EXPECT_EQ(in.BytesLeft(), 0u);
  ASSERT_NE(read.Module, nullptr);
  EXPECT_FLOAT_EQ(read.Module->Watts, 2);
  EXPECT_DOUBLE_EQ(read.ChannelArea, 7.25);
  EXPECT_EQ(read.MaxModulesPerRun, 40);
  EXPECT_EQ(read.ChannelLetterID, data.ChannelLetterID);
  EXPECT_FLOAT_EQ(read.PowerSupply.Watts, 60);
  EXPECT_EQ(read.Runs, nullptr) << "a run count of 0 leaves the runs as they were";

  // Without a module the block stores a default record and loads one.
  CLEDData bare;
  // A module record is written even when the block has none, so the layout stays the same and the
  // reader needs no marker for a missing module. After loading, the pointer is set and End_Gap has
  // the default.
  CArchive plain(CArchive::store);
  bare.Serialize(plain);
  CLEDData loaded;
  CArchive back(plain.Bytes().data(), plain.Bytes().size());
  loaded.Serialize(back);
  ASSERT_NE(loaded.Module, nullptr);
  EXPECT_FLOAT_EQ(loaded.Module->End_Gap, CLEDModule().End_Gap);

  // Version 1 holds the flags, the module and the run count only.
  CArchive v1(CArchive::store);
  // The version byte comes first, then the flags, the module record and a run count of 0.
  // SpacingPct is preset to 33 because this layout has no value for it.
  v1 << BYTE{1} << DWORD{5};
  CLEDModule().Serialize(v1);
  v1 << LONG{0};
  CLEDData old;
  old.SpacingPct = 33;
  CArchive oldIn(v1.Bytes().data(), v1.Bytes().size());
  old.Serialize(oldIn);
  EXPECT_EQ(old.Flags, 5u);
  EXPECT_FLOAT_EQ(old.SpacingPct, 33) << "values a version-1 block lacks stay";

  // The runs follow the run count; a count with no runs behind it is an
  // archive error.
  CLEDRuns runs;
  runs.AddRun(std::make_unique<CLEDRun>(FPOINT(1, 2), nullptr));
  read.SetRuns(&runs);
  CArchive withRuns(CArchive::store);
  read.Serialize(withRuns);
  CLEDData target;
  CArchive runsIn(withRuns.Bytes().data(), withRuns.Bytes().size());
  target.Serialize(runsIn);
  EXPECT_EQ(runsIn.BytesLeft(), 0u);
  ASSERT_EQ(target.GetRunCount(), 1);
  EXPECT_EQ(target.Runs->GetAt(0)->RunPts[0], FPOINT(1, 2));
  // In the first archive the run count of 0 ends the block, so changing the last byte makes the
  // count nonzero with no run data behind it. The read must throw instead of inventing runs.
  std::vector<BYTE> announced = ar.Bytes();
  announced.back() = 1;
  CArchive announcedIn(announced.data(), announced.size());
  CLEDData nothing;
  EXPECT_THROW(nothing.Serialize(announcedIn), CArchiveException);
  nothing.Release();

  // The blocks that were given or loaded a module are released explicitly, while the local module
  // and runs handed to them are still in scope. The bare block never received one and needs no
  // call.
  data.Release();
  read.Release();
  loaded.Release();
  old.Release();
  target.Release();
}
