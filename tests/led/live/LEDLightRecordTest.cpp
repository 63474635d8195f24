// The stored form of live LED lights: the list's lead byte and count, each
// light's record, the fixed LED offsets after reading, the direction fix-up
// along a chain, and a count the data cannot hold.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/GeomConstants.h"
#include "core/files/BinFile.h"
#include "led/live/LEDLight.h"
#include "led/modules/LEDModule.h"
#include "led/modules/ModuleTexts.h"
#include "led/runs/LEDRunDataError.h"
#include "tests/support/TestPaths.h"

namespace {

CLEDModule LightModule(int leds) {
  CLEDModule m;
  m.Length = 0.5f;
  m.Width = 0.3f;
  m.LEDs = leds;
  CopyStr51(m.Brand, "Acme");
  CopyStr51(m.Part_Number, "L-1");
  CopyStr51(m.Module_Name, "Light");
  return m;
}

// The list written into a temporary file and read back from its start.
struct Stored {
  std::unique_ptr<CBinFile> file = CBinFile::OpenTemporary();
  void Rewind() { file->Seek(0, CBinFile::begin); }
};

struct OwnedLights : LEDLightArray {
  ~OwnedLights() {
    for (LEDLight* l : *this) delete l;
  }
};

}  // namespace

TEST(LEDLightRecordTest, EmptyListsReadBackEmpty) {
  for (BYTE lead : {BYTE(0), BYTE(1)}) {
    SCOPED_TRACE(lead);
    Stored s;
    if (lead == 0) {
      s.file->WriteU8(0);
      s.file->WriteU32(12345);  // nothing more is read
    } else {
      ASSERT_TRUE(LEDLightArray().Write(*s.file));
    }
    s.Rewind();
    OwnedLights back;
    EXPECT_TRUE(back.Read(*s.file));
    EXPECT_TRUE(back.empty());
    EXPECT_EQ(s.file->Tell(), lead == 0 ? 1 : 5);
  }
}

TEST(LEDLightRecordTest, LightsReadBackWithTheFixedOffsetsOfTheirLEDCount) {
  const CLEDModule two = LightModule(2);
  LEDLight light(1.5f, 2.5f, 0.1f, &two, nullptr);
  light.flags = kLightFixed;
  for (auto& offset : light.offsets) offset[0] = offset[1] = 0.7f;  // whatever was stored
  LEDLightArray list;
  list.push_back(&light);
  Stored s;
  ASSERT_TRUE(list.Write(*s.file));
  s.Rewind();
  OwnedLights back;
  ASSERT_TRUE(back.Read(*s.file));
  ASSERT_EQ(back.size(), 1u);
  const LEDLight& r = *back[0];
  EXPECT_EQ(r.x, 1.5f);
  EXPECT_EQ(r.y, 2.5f);
  EXPECT_EQ(r.flags, kLightFixed);
  EXPECT_EQ(r.GetStoredId(), light.GetId());
  EXPECT_FLOAT_EQ(r.offsets[0][0], -0.3f);
  EXPECT_FLOAT_EQ(r.offsets[1][0], 0.3f);
  EXPECT_FLOAT_EQ(r.dotSize, 0.1f);
  EXPECT_TRUE(r.module.IsSameModule(two));
  EXPECT_EQ(r.owner, nullptr);
  EXPECT_EQ(r.dbModule, nullptr);
}

TEST(LEDLightRecordTest, UnfixedLightsFaceAlongTheirChain) {
  const CLEDModule one = LightModule(1);
  // Three in a line heading up and to the right, all stored facing -x;
  // the third fixed in one case.
  for (bool fixLast : {false, true}) {
    SCOPED_TRACE(fixLast);
    OwnedLights lights;
    for (int i = 0; i < 3; ++i) {
      auto* l = new LEDLight(static_cast<float>(i), static_cast<float>(i), 0.1f, &one, nullptr);
      l->module.forward_angle = kPi;
      lights.push_back(l);
    }
    if (fixLast) lights[2]->flags = kLightFixed;
    lights.FixAngles();
    EXPECT_NEAR(lights[0]->module.forward_angle, kPi / 4, 1e-6);
    EXPECT_NEAR(lights[1]->module.forward_angle, kPi / 4, 1e-6);
    EXPECT_NEAR(lights[2]->module.forward_angle, fixLast ? kPi : kPi / 4, 1e-4);
  }
  // A light that starts a chain looks only ahead.
  OwnedLights chain;
  for (FPOINT p : {FPOINT(0, 0), FPOINT(1, 0), FPOINT(1, 2)})
    chain.push_back(new LEDLight(p.x, p.y, 0.1f, &one, nullptr));
  chain[1]->flags = kLightRunStart;
  chain.FixAngles();
  EXPECT_NEAR(chain[1]->module.forward_angle, kPi / 2, 1e-6);
}

TEST(LEDLightRecordTest, ACountBeyondTheDataIsCorruptLEDData) {
  struct Case {
    LONG count;
    long long bound;
  } cases[] = {{3, 1000000}, {-1, 1000000}, {2000000, 1000000}, {1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Stored s;
    s.file->WriteU8(1);
    s.file->WriteI32(c.count);
    const CLEDModule one = LightModule(1);
    LEDLight light(0, 0, 0.1f, &one, nullptr);
    light.Write(*s.file);  // room for one light only
    s.Rewind();
    OwnedLights back;
    EXPECT_THROW(back.Read(*s.file, c.bound), CLEDRunDataError);
    // At most the one light the data holds.
    EXPECT_LE(back.size(), 1u);
  }
}

TEST(LEDLightRecordTest, TheStoredSeedListReadsAsThreeLights) {
  // The fuzz target's seed: the three lights of a letter as a layout's
  // live LED block holds them.
  auto file = CBinFile::Open(FixturesFolder() + "/led/live-lights.bin", 0);
  ASSERT_TRUE(file);
  OwnedLights back;
  ASSERT_TRUE(back.Read(*file));
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(file->Remaining(), 0);
  EXPECT_TRUE(back[2]->StartsChain());
  EXPECT_FLOAT_EQ(back[1]->x, 1.5f);
  CBinFile::Close(file);
}
