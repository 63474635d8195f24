// The stored forms of LED runs against hand-made fixtures
// (tests/fixtures/led/records, written by make_records.py there): placed
// module records, the short record, the power-supply record, run and runs
// records of both binary forms and the archive forms, each read into the
// expected fields and written back byte for byte; the edge cases of the
// readers; and damaged records, which must give the corrupt-run error and
// never a crash or a huge allocation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "core/GeomConstants.h"
#include "core/files/BinFile.h"
#include "led/LEDData.h"
#include "led/modules/ModuleTexts.h"
#include "led/runs/LEDRunDataError.h"
#include "led/runs/LEDRuns.h"
#include "platform/files/Archive.h"
#include "tests/support/FileBytes.h"

namespace {

std::string Fixture(const std::string& name) { return ReadFixture("led/records/" + name); }

// Runs the reader over the bytes; answers the bytes it left unread.
std::int64_t ReadFrom(const std::string& bytes, const std::function<void(CBinFile&)>& read) {
  auto file = CBinFile::Open(WriteTemp("record-in.bin", bytes), 0);
  read(*file);
  const std::int64_t left = file->Remaining();
  CBinFile::Close(file);
  return left;
}

// The bytes the writer writes; the writer must report success.
std::string Written(const std::function<bool(CBinFile&)>& write) {
  const std::string path = TempPath("record-out.bin");
  auto file = CBinFile::Open(path, CBinFile::kOpenCreate);
  EXPECT_TRUE(write(*file));
  CBinFile::Close(file);
  return ReadBytes(path);
}

std::string Stored(const std::function<void(CArchive&)>& store) {
  CArchive ar(CArchive::store);
  store(ar);
  return std::string(ar.Bytes().begin(), ar.Bytes().end());
}

void ExpectFixtureModule(const CLEDModule& m) {
  EXPECT_FLOAT_EQ(m.Length, 1.5f);
  EXPECT_FLOAT_EQ(m.Width, 0.5f);
  EXPECT_EQ(m.flags, 0x48u);
  EXPECT_DOUBLE_EQ(m.forward_angle, 0.5);
  EXPECT_STREQ(m.Brand, "Acme");
  EXPECT_STREQ(m.Part_Number, "P-15");
  EXPECT_STREQ(m.Module_Name, "Cell");
  EXPECT_EQ(m.Color, 0x0000FFu);
}

}  // namespace

TEST(LEDRunRecordsTest, FixturesReadIntoTheirFieldsAndWriteBackByteForByte) {
  {
    SCOPED_TRACE("module record of version 15");
    const std::string bytes = Fixture("module-v15.bin");
    ASSERT_EQ(bytes.size(), LEDMODULE_BINARY_SIZE);
    CLEDModule m;
    EXPECT_EQ(ReadFrom(bytes, [&](CBinFile& f) { EXPECT_TRUE(m.ReadBinary(f)); }), 0);
    ExpectFixtureModule(m);
    EXPECT_FLOAT_EQ(m.Spread_Angle, 110);
    EXPECT_FLOAT_EQ(m.x, 2.5f);
    EXPECT_FLOAT_EQ(m.y, -1.25f);
    EXPECT_FLOAT_EQ(m.Max_Center_To_Center, 4);
    EXPECT_EQ(m.LEDs, 3);
    EXPECT_FLOAT_EQ(m.Output_Lumens, 42);
    EXPECT_EQ(m.CatalogueValue, 7);
    EXPECT_DOUBLE_EQ(m.rotation_angle, 0);
    EXPECT_EQ(m.Mult, 1);
    EXPECT_EQ(Written([&](CBinFile& f) { return m.WriteBinary(f); }), bytes);
  }
  {
    SCOPED_TRACE("module record of version 13 with no LEDs");
    CLEDModule m;
    const std::string bytes = Fixture("module-v13-leds0.bin");
    EXPECT_EQ(ReadFrom(bytes, [&](CBinFile& f) { EXPECT_TRUE(m.ReadBinary(f)); }), 0);
    EXPECT_EQ(m.LEDs, 1);
    EXPECT_EQ(m.CatalogueValue, 0) << "version 15's field is not in the record";
    std::string expected = bytes;
    expected[257] = 1;  // the LEDs field as read
    EXPECT_EQ(Written([&](CBinFile& f) { return m.WriteBinary(f, 13); }), expected);
  }
  {
    SCOPED_TRACE("short record");
    const std::string bytes = Fixture("module-short.bin");
    ASSERT_EQ(bytes.size(), LEDMODULE_SHORT_RECORD_SIZE);
    CLEDModule m;
    EXPECT_EQ(ReadFrom(bytes, [&](CBinFile& f) { m.ReadShortBinary(f); }), 0);
    EXPECT_FLOAT_EQ(m.Gap, 1.25f);
    EXPECT_STREQ(m.Brand, "Acme");
    EXPECT_STREQ(m.Module_Name, "Cell");
    EXPECT_EQ(Written([&](CBinFile& f) { return m.WriteShortBinary(f); }), bytes);
  }
  {
    SCOPED_TRACE("power-supply record");
    const std::string bytes = Fixture("power-supply-v4.bin");
    ASSERT_EQ(bytes.size(), POWERSUPPLY_BINARY_SIZE);
    CLEDPowerSupply s;
    s.Color = 0x123456;
    EXPECT_EQ(ReadFrom(bytes, [&](CBinFile& f) { s.ReadBinary(f); }), 0);
    EXPECT_STREQ(s.Brand, "PowerCo");
    EXPECT_STREQ(s.Sort, "S1");
    EXPECT_FLOAT_EQ(s.Watts, 60);
    EXPECT_FLOAT_EQ(s.Voltage, 12);
    EXPECT_EQ(s.Link.Id1, 0x1234u);
    EXPECT_EQ(s.ModuleCount, 7);
    EXPECT_EQ(s.Color, 0x123456u) << "not in the record";
    EXPECT_EQ(Written([&](CBinFile& f) { return s.WriteBinary(f); }), bytes);
    std::string selected = bytes;
    selected[2 + 4 + 8 + 4 + 5 + 80 + 20] |= PSF_SELECTED;
    ReadFrom(selected, [&](CBinFile& f) { s.ReadBinary(f); });
    EXPECT_EQ(s.Flags, 0x2u) << "a supply is never read selected";
  }
  struct RunCase {
    const char* fixture;
    bool second;
    DWORD flags;
    int modules;
    const char* letter;
    LONG loop;
  } runs[] = {
      {"run-plain.bin", false, 0x4, 1, "", 0},
      {"run-letter-loop.bin", false, 0xC0, 2, "A", 3},
      {"run-v2.bin", true, 0xC0, 1, "A", 3},
  };
  for (const RunCase& c : runs) {
    SCOPED_TRACE(c.fixture);
    const std::string bytes = Fixture(c.fixture);
    CLEDRun run;
    EXPECT_EQ(
        ReadFrom(bytes, [&](CBinFile& f) { EXPECT_TRUE(c.second ? run.ReadV2(f) : run.Read(f)); }),
        0);
    EXPECT_EQ(run.Flags, c.flags);
    EXPECT_STREQ(run.Letter, c.letter);
    EXPECT_EQ(run.SourceLoopNum, c.loop);
    ASSERT_EQ(run.GetPointCount(), 2);
    EXPECT_EQ(run.RunPts[1], FPOINT(10, 0));
    ASSERT_EQ(run.GetModuleCount(), c.modules);
    ExpectFixtureModule(*run.GetFirstModule());
    EXPECT_EQ(run.GetFirstModule()->GetRun(), &run);
    if (c.second) {
      EXPECT_STREQ(run.PowerSupply.Name, "PS-60");
    }
    EXPECT_EQ(Written([&](CBinFile& f) { return c.second ? run.WriteV2(f) : run.Write(f); }),
              bytes);
  }
  struct RunsCase {
    const char* fixture;
    bool second;
    int runs;
    std::size_t sources;
    std::size_t flags;
  } collections[] = {
      {"runs-empty.bin", false, 0, 2, 3},
      {"runs-two.bin", false, 2, 1, 1},
      {"runs-v2.bin", true, 1, 0, 0},
  };
  for (const RunsCase& c : collections) {
    SCOPED_TRACE(c.fixture);
    const std::string bytes = Fixture(c.fixture);
    CLEDRuns read;
    EXPECT_EQ(ReadFrom(bytes, [&](CBinFile& f) { c.second ? (void)read.ReadV2(f) : read.Read(f); }),
              0)
        << "the source points and flags are read too";
    EXPECT_EQ(read.GetCount(), c.runs);
    EXPECT_EQ(read.SrcPts.size(), c.sources);
    EXPECT_EQ(read.Flags.size(), c.flags);
    EXPECT_EQ(Written([&](CBinFile& f) {
                return c.second ? CLEDRuns::WriteV2(&read, f) : read.Write(f);
              }),
              bytes);
  }
  {
    SCOPED_TRACE("run and runs in archive form");
    const std::string runBytes = Fixture("run-archive.bin");
    CLEDRun run;
    CArchive in(runBytes.data(), runBytes.size());
    run.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(run.RunNumber, 9);
    EXPECT_STREQ(run.PowerSupply.Brand, "PowerCo");
    ASSERT_EQ(run.GetModuleCount(), 1);
    const CLEDModule& m = *run.GetFirstModule();
    ExpectFixtureModule(m);
    EXPECT_DOUBLE_EQ(m.rotation_angle, 0.25) << "the full form keeps the rotation";
    EXPECT_FLOAT_EQ(m.PowerSupply.Watts, 60) << "and the module's supply";
    EXPECT_EQ(Stored([&](CArchive& ar) { run.Serialize(ar); }), runBytes);

    const std::string runsBytes = Fixture("runs-archive.bin");
    CLEDRuns runs;
    CArchive in2(runsBytes.data(), runsBytes.size());
    runs.Serialize(in2);
    EXPECT_EQ(in2.BytesLeft(), 0u);
    EXPECT_EQ(runs.GetCount(), 1);
    EXPECT_EQ(runs.LoopRuns.size(), 1u);
    EXPECT_DOUBLE_EQ(runs.aSharpThreshold, 30);
    EXPECT_EQ(Stored([&](CArchive& ar) { runs.Serialize(ar); }), runsBytes);
  }
}

TEST(LEDRunRecordsTest, ModuleRecordEdgeCases) {
  struct Case {
    const char* name;
    std::function<void(CLEDModule&)> give;
    std::function<void(const CLEDModule&)> expect;
  } cases[] = {
      {"the angle is written as the heading", [](CLEDModule& m) { m.rotation_angle = kPi / 4; },
       [](const CLEDModule& m) {
         EXPECT_NEAR(m.forward_angle, kPi / 4, 1e-12);
         EXPECT_EQ(m.rotation_angle, 0);
       }},
      {"the brand's old name becomes its new one",
       [](CLEDModule& m) { CopyStr51(m.Brand, "Lumination"); },
       [](const CLEDModule& m) { EXPECT_STREQ(m.Brand, "GE Lighting Solutions"); }},
      {"another spelling stays", [](CLEDModule& m) { CopyStr51(m.Brand, "LUMINATION"); },
       [](const CLEDModule& m) { EXPECT_STREQ(m.Brand, "LUMINATION"); }},
      {"a far position is kept", [](CLEDModule& m) { m.x = 2000000; },
       [](const CLEDModule& m) { EXPECT_FLOAT_EQ(m.x, 2000000); }},
      {"a position that is no number is stored as 0",
       [](CLEDModule& m) { m.y = std::numeric_limits<float>::infinity(); },
       [](const CLEDModule& m) { EXPECT_FLOAT_EQ(m.y, 0); }},
      {"a selected module stays selected in the binary record",
       [](CLEDModule& m) { m.SetSelected(true); },
       [](const CLEDModule& m) { EXPECT_TRUE(m.IsSelected()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLEDModule m;
    c.give(m);
    const std::string bytes = Written([&](CBinFile& f) { return m.WriteBinary(f); });
    ASSERT_EQ(bytes.size(), LEDMODULE_BINARY_SIZE);
    CLEDModule back;
    ReadFrom(bytes, [&](CBinFile& f) { back.ReadBinary(f); });
    c.expect(back);
    // The archive's full form follows the same position rule.
    CLEDModule archived;
    const std::string stored = Stored([&](CArchive& ar) { ar << m; });
    CArchive in(stored.data(), stored.size());
    in >> archived;
    if (!std::isfinite(m.y)) {
      EXPECT_FLOAT_EQ(archived.y, 0);
    }
    EXPECT_FLOAT_EQ(archived.x, m.x);
  }
  // The second spread angle overwrites the first.
  std::string twoSpreads = Fixture("module-v15.bin");
  const float first = 120;
  std::memcpy(&twoSpreads[36], &first, 4);
  CLEDModule spread;
  ReadFrom(twoSpreads, [&](CBinFile& f) { spread.ReadBinary(f); });
  EXPECT_FLOAT_EQ(spread.Spread_Angle, 110);

  // A record of a version below 2 is refused after its version word.
  std::string old(4, '\0');
  old[0] = 1;
  CLEDModule m;
  EXPECT_EQ(ReadFrom(old + "more", [&](CBinFile& f) { EXPECT_FALSE(m.ReadBinary(f)); }), 4);
}

TEST(LEDRunRecordsTest, RunsRecordEdgeCases) {
  // A run of no points and no modules disappears; one of a point stays; a
  // run whose module record is of version 1 stops there, is left out, and
  // reading goes on behind the version word.
  CLEDRuns runs;
  runs.AddRun(std::make_unique<CLEDRun>());
  runs.AddRun(std::make_unique<CLEDRun>(FPOINT(1, 2), nullptr));
  std::string bytes = Written([&](CBinFile& f) { return runs.Write(f); });
  CLEDRuns read;
  EXPECT_EQ(ReadFrom(bytes, [&](CBinFile& f) { read.Read(f); }), 0);
  ASSERT_EQ(read.GetCount(), 1);
  EXPECT_EQ(read.GetAt(0)->RunPts[0], FPOINT(1, 2));

  // Second form: a presence byte of 0 is the whole record.
  EXPECT_EQ(Written([&](CBinFile& f) { return CLEDRuns::WriteV2(nullptr, f); }),
            std::string(1, '\0'));
  CLEDRuns none;
  EXPECT_EQ(ReadFrom(std::string(1, '\0') + "rest", [&](CBinFile& f) { none.ReadV2(f); }), 4);
  EXPECT_EQ(none.GetCount(), 0);

  // A run announcing two modules whose second record is of version 1,
  // then a whole run.
  const std::string plain = Fixture("run-plain.bin");
  std::string shortRun = plain;
  shortRun[plain.size() - LEDMODULE_BINARY_SIZE - 4] = 2;
  const std::string stop("\x01\0\0\0", 4);
  const std::string two =
      std::string("\x02\0\0\0", 4) + shortRun + stop + plain + std::string(8, '\0');
  CLEDRuns partly;
  EXPECT_EQ(ReadFrom(two, [&](CBinFile& f) { partly.Read(f); }), 0);
  ASSERT_EQ(partly.GetCount(), 1) << "the run that fell short is left out";
  EXPECT_EQ(partly.GetAt(0)->GetModuleCount(), 1);
}

TEST(LEDRunRecordsTest, DamagedRecordsGiveTheCorruptRunError) {
  // A wrong marker: the runs before it stay.
  std::string bytes = Fixture("runs-two.bin");
  const std::size_t secondMarker = 4 + 309 + 4 + 8 + 4;
  bytes[secondMarker] = 0x24;
  CLEDRuns runs;
  try {
    ReadFrom(bytes, [&](CBinFile& f) { runs.Read(f); });
    ADD_FAILURE() << "read";
  } catch (const CLEDRunDataError& error) {
    EXPECT_STREQ(error.what(), "This file contains corrupt LED run data");
  }
  EXPECT_EQ(runs.GetCount(), 1);

  // Every truncation of the records of both forms, and every byte of them
  // turned over, reads or gives the error, never anything else.
  for (const char* name : {"runs-two.bin", "runs-v2.bin"}) {
    SCOPED_TRACE(name);
    const std::string whole = Fixture(name);
    const bool second = name[5] == 'v';
    auto readAll = [&](const std::string& b) {
      CLEDRuns r;
      ReadFrom(b, [&](CBinFile& f) { second ? (void)r.ReadV2(f) : r.Read(f); });
    };
    for (std::size_t n = second ? 1 : 0; n < whole.size(); ++n)
      EXPECT_THROW(readAll(whole.substr(0, n)), CLEDRunDataError) << n;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      std::string flipped = whole;
      flipped[i] = static_cast<char>(~flipped[i]);
      try {
        readAll(flipped);
      } catch (const CLEDRunDataError&) {
      }
    }
  }
  // A huge count is refused before anything is allocated.
  std::string huge = std::string("\x01\0\0\0", 4) + std::string("\xff\xff\xff\x7f", 4);
  EXPECT_THROW(ReadFrom(huge, [&](CBinFile& f) { runs.Read(f); }), CLEDRunDataError);

  // The archive forms: every truncation throws the archive's error.
  const std::string archive = Fixture("runs-archive.bin");
  for (std::size_t n = 0; n < archive.size(); ++n) {
    CLEDRuns r;
    CArchive in(archive.data(), n);
    EXPECT_THROW(r.Serialize(in), CArchiveException) << n;
  }
}

TEST(LEDDataFileTest, TheBlockCarriesItsRunsInArchivesAndCopies) {
  const std::string bytes = Fixture("runs-two.bin");
  CLEDData block;
  ReadFrom(bytes, [&](CBinFile& f) { block.ReadRuns(f); });
  ASSERT_EQ(block.GetRunCount(), 2);
  CLEDModule module;
  CopyStr51(module.Brand, "Acme");
  block.AssignModule(&module);
  block.GroupTag = 5;

  CArchive ar(CArchive::store);
  block.Serialize(ar);
  CLEDData back;
  CArchive in(ar.Bytes().data(), ar.Bytes().size());
  back.Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  ASSERT_EQ(back.GetRunCount(), 2);
  EXPECT_EQ(back.Runs->GetAt(0)->GetFirstModule()->GetRun(), back.Runs->GetAt(0));
  EXPECT_STREQ(back.Module->Brand, "Acme");
  EXPECT_EQ(back.GroupTag, 5);

  // A block without runs stores a count of 0; loading it keeps the runs.
  CLEDData empty;
  CArchive ar2(CArchive::store);
  empty.Serialize(ar2);
  CArchive in2(ar2.Bytes().data(), ar2.Bytes().size());
  back.Serialize(in2);
  EXPECT_EQ(back.GetRunCount(), 2);

  // A copy has runs and a module record of its own.
  CLEDData copy;
  copy.CopyFromIfAny(&block, true);
  ASSERT_EQ(copy.GetRunCount(), 2);
  EXPECT_NE(copy.Runs, block.Runs);
  EXPECT_NE(copy.Module, block.Module);
  EXPECT_EQ(copy.GroupTag, 5);
  copy.CopyFromIfAny(nullptr, true);
  EXPECT_EQ(copy.GetRunCount(), 2);

  // Without runs the first form is an empty record, the second one byte.
  EXPECT_EQ(Written([&](CBinFile& f) { return empty.WriteRuns(f); }), std::string(12, '\0'));
  EXPECT_EQ(Written([&](CBinFile& f) { return empty.WriteRunsV2(f); }), std::string(1, '\0'));
  copy.Release();
  back.Release();
  block.Release();
}
