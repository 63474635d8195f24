// LED letters in the graphic records of binary layouts: eight letters with
// their runs, modules and power supplies written one after another as a
// layout file holds them, in version 7 and in version 6.5 records, and read
// back the same; damaged runs in two graphics of one load, which warn once;
// the short record of files before 6.5; and the live LED lights of a
// letter that shows its preview, reopened light by light.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/files/BinFile.h"
#include "document/binary/LayoutV6.h"
#include "document/dbfile.h"
#include "graphics/Graphic.h"
#include "graphics/records/ObjectHeader.h"
#include "led/live/LEDLight.h"
#include "led/live/LightCache.h"
#include "led/live/LiveLEDGraphic.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

struct Version {
  int number;
  float fileVersion;
  int (CGraphic::*save)(DBFILE*);
};
const Version kV6{6, 6.5f, &CGraphic::Save6};
const Version kV7{7, 7.0f, &CGraphic::Save7};

class LEDLayoutRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    for (int i = 0; i < 8; ++i) {
      letters.push_back(std::make_unique<CGraphic>());
      letters.back()->Create(nullptr, nullptr, false);
      MakeLEDLetter(*letters.back(), i);
    }
  }
  void TearDown() override {
    for (auto& g : letters) g->Delete();
    MessageBoxScript::Clear();
  }

  // The records of every letter, one after another.
  std::string Save(const Version& v, float fileVersion) {
    const std::string path = TempPath("letters.bin");
    DBFILE file(path, DBFILE::create, nullptr);
    file.Version = fileVersion;
    starts.clear();
    for (auto& g : letters) {
      starts.push_back(file.GetFile()->Tell());
      EXPECT_EQ(((*g).*v.save)(&file), 1);
    }
    starts.push_back(file.GetFile()->Tell());
    file.CloseNoWrite();
    return ReadBytes(path);
  }

  // Reads the records back in one load, each from where it starts (as the
  // layout readers follow their chain); answers LoadPartData's results.
  std::vector<LONG> Load(const Version& v, float fileVersion, const std::string& bytes,
                         std::vector<std::unique_ptr<CGraphic>>& out) {
    DBFILE file(WriteTemp("letters-in.bin", bytes), DBFILE::readExisting, nullptr);
    file.Version = fileVersion;
    CLayoutV6::BeginLoad();
    std::vector<LONG> results;
    for (std::size_t i = 0; i < letters.size(); ++i) {
      file.GetFile()->Seek(starts[i], CBinFile::begin);
      CBaseGraphic header;
      header.FileVersion = v.number;
      const LONG count = LoadHeader(header, file, 0);
      if (count < 0) break;
      out.push_back(std::make_unique<CGraphic>());
      out.back()->Create(&header, nullptr, false);
      out.back()->FileVersion = v.number;
      results.push_back(out.back()->LoadPartData(count, file));
      if (results.back() > 0) {
        EXPECT_EQ(file.GetFile()->Tell(), starts[i + 1]);
      }
    }
    file.CloseNoWrite();
    return results;
  }

  CMemoryLayoutEditor editor;
  std::vector<std::unique_ptr<CGraphic>> letters;
  std::vector<std::int64_t> starts;  // of each record, and the end
};

}  // namespace

TEST_F(LEDLayoutRecordTest, LEDLettersReopenWithTheirRunsModulesAndSupplies) {
  for (const Version* v : {&kV7, &kV6}) {
    SCOPED_TRACE(v->number);
    int modules = 0;
    for (auto& g : letters) modules += g->LEDParams.Runs->GetModuleCount();
    ASSERT_GT(modules, 100);
    letters[2]->LEDParams.PowerSupply.Watts = 100;
    std::strcpy(letters[2]->LEDParams.PowerSupply.Name, "Main");
    letters[3]->LEDParams.ChannelLetterID = {5, 6};

    const std::string saved = Save(*v, v->fileVersion);
    std::vector<std::unique_ptr<CGraphic>> back;
    const std::vector<LONG> results = Load(*v, v->fileVersion, saved, back);
    ASSERT_EQ(results.size(), letters.size());
    for (std::size_t i = 0; i < letters.size(); ++i) {
      EXPECT_EQ(results[i], letters[i]->Vecs->GetCount());
      // Version 6 part data carry neither the runs' supplies nor the
      // block's values beyond its first marker.
      ExpectSameLEDData(*letters[i], *back[i], {true, v->number == 7, false, v->number == 7});
    }
    if (v->number == 7) {
      EXPECT_STREQ(back[2]->LEDParams.PowerSupply.Name, "Main");
      EXPECT_EQ(back[3]->LEDParams.ChannelLetterID, (LINKID{5, 6}));
    }
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    for (auto& g : back) g->Delete();
  }
}

TEST_F(LEDLayoutRecordTest, DamagedRunsWarnOncePerLoad) {
  const std::string saved = Save(kV7, 7.0f);
  // The stamp of the first run of letters 1 and 4 becomes 0xFEEE9224.
  std::string damaged = saved;
  const std::string stamp("\x23\x92\xEE\xFE", 4);
  for (int letter : {1, 4}) {
    const std::size_t at = damaged.find(stamp, static_cast<std::size_t>(starts[letter]));
    ASSERT_LT(at, static_cast<std::size_t>(starts[letter + 1]));
    damaged[at] = 0x24;
  }
  for (int load = 0; load < 2; ++load) {
    std::vector<std::unique_ptr<CGraphic>> back;
    const std::vector<LONG> results = Load(kV7, 7.0f, damaged, back);
    ASSERT_EQ(results.size(), letters.size());
    for (std::size_t i = 0; i < results.size(); ++i)
      EXPECT_EQ(results[i] == 0, i == 1 || i == 4) << i;
    for (auto& g : back) g->Delete();
  }
  // Two loads, each warning once.
  ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "Error reading file: This file contains corrupt LED run data\n\n"
            "Some graphics will be incomplete.");
}

TEST_F(LEDLayoutRecordTest, FilesBefore65HoldAShortRecordOfNoGraphicsModule) {
  letters.resize(1);
  const std::string saved = Save(kV6, 6.0f);
  std::vector<std::unique_ptr<CGraphic>> back;
  const std::vector<LONG> results = Load(kV6, 6.0f, saved, back);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_GT(results[0], 0);
  EXPECT_EQ(back[0]->LEDParams.GetRunCount(), 0);
  for (auto& g : back) g->Delete();
}

TEST_F(LEDLayoutRecordTest, LiveLightsReopenLightByLight) {
  CGraphic& letter = *letters[0];
  letter.Flags5 |= PF5_LIVE_LED_PREVIEW;
  const CLEDModule module = LetterModule();
  struct Light {
    float x, y;
    double heading;
  } made[] = {{0.5f, 0.25f, 0}, {1.5f, 0.75f, 1.25}, {2.5f, 1.0f, 3.0}};
  std::vector<LEDLight*> lights;
  for (const Light& m : made) {
    LEDLight* l = LightCache::CreateLight(m.x, m.y, 0.1f, &module, &letter, nullptr);
    // Fixed, so that the direction fix-up after reading keeps each one's.
    l->flags = kLightFixed;
    l->SetForwardAngle(m.heading, false);
    lights.push_back(l);
  }
  lights[2]->flags |= kLightRunStart;
  const std::string saved = Save(kV7, 7.0f);
  std::vector<std::unique_ptr<CGraphic>> back;
  const std::vector<LONG> results = Load(kV7, 7.0f, saved, back);
  ASSERT_EQ(results.size(), letters.size());
  EXPECT_EQ(results[0], letter.Vecs->GetCount());
  EXPECT_TRUE(back[0]->Flags5 & PF5_LIVE_LED_PREVIEW);
  const std::vector<LEDLight*> read = LightCache::LightsOf(back[0].get());
  ASSERT_EQ(read.size(), lights.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(i);
    const LEDLight& a = *lights[i];
    const LEDLight& b = *read[i];
    EXPECT_EQ(b.x, a.x);
    EXPECT_EQ(b.y, a.y);
    EXPECT_EQ(b.flags, a.flags);
    EXPECT_EQ(b.GetStoredId(), a.GetId());
    EXPECT_NE(b.GetId(), a.GetId()) << "a light read gets an identity of its own";
    EXPECT_EQ(b.module.forward_angle, a.module.forward_angle);
    EXPECT_EQ(b.module.x, a.module.x);
    EXPECT_TRUE(b.module.IsSameModule(a.module));
    for (int k = 0; k < LEDLight::kMaxLEDs; ++k) {
      EXPECT_EQ(b.offsets[k][0], a.offsets[k][0]) << k;
      EXPECT_EQ(b.offsets[k][1], a.offsets[k][1]) << k;
    }
  }
  // A letter without the preview bit stores no list: the others read as
  // before.
  for (std::size_t i = 1; i < letters.size(); ++i)
    EXPECT_TRUE(LightCache::LightsOf(back[i].get()).empty());
  for (LEDLight* l : lights) LightCache::RemoveLight(l);
  for (LEDLight* l : read) LightCache::RemoveLight(l);
  for (auto& g : back) g->Delete();
}
