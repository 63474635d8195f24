// The housings library: the file the program ships loads, saves and loads
// back the same; names, scales and ids follow the file's rules; a missing,
// unwritable or damaged file loses nothing.
#include "neon/Housings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/curves/Lines.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"
#include "tests/support/VecListCompare.h"

namespace {

const std::string kShippedLibrary = FixturesFolder() + "/../../data/housings.dat";

class HousingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    folder_ = FreshTestFolder("housings");
  }
  void TearDown() override {
    MessageBoxScript::Clear();
    MessageBoxScript::Disable();
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path) << text;
    return path;
  }
  std::filesystem::path folder_;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(HousingsTest, TheShippedLibrarySavesAndLoadsBackTheSame) {
  CHousingList list;
  ASSERT_EQ(LoadHousingsFile(list, kShippedLibrary.c_str()), 1);
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetAt(0)->GetName(), "Round");
  EXPECT_EQ(list.GetIDByName("Rounded Box"), 3);
  EXPECT_STREQ(list.GetNameByID(2), "Square");
  EXPECT_EQ(list.GetNameByID(4), nullptr);
  // The round housing is one closed arc of a full turn; the box has four
  // quarter arcs and is closed exactly at its start.
  VECLIST& round = list.GetAt(0)->GetVectors();
  ASSERT_EQ(round.GetCount(), 2);
  EXPECT_TRUE(round.GetLast()->flags & VT_ARC);
  EXPECT_NEAR(round.GetLast()->GetSweep(), 2 * 3.14159265358979, 1e-5);
  EXPECT_TRUE(round.IsLoopClosed(round.GetFirst()));
  VECLIST& box = list.GetAt(2)->GetVectors();
  EXPECT_TRUE(box.IsLoopClosed(box.GetFirst()));
  EXPECT_TRUE(box.GetLast()->flags & VT_END);

  const std::string saved = (folder_ / "housings.dat").string();
  ASSERT_EQ(list.Save(saved.c_str()), 1);
  EXPECT_FALSE(std::filesystem::exists(saved + ".new"));
  CHousingList again;
  ASSERT_EQ(LoadHousingsFile(again, saved.c_str()), 1);
  ASSERT_EQ(again.GetCount(), list.GetCount());
  for (int i = 0; i < list.GetCount(); ++i) {
    EXPECT_EQ(again.GetAt(i)->GetName(), list.GetAt(i)->GetName());
    EXPECT_EQ(again.GetAt(i)->GetId(), list.GetAt(i)->GetId());
    EXPECT_TRUE(NearVectors(again.GetAt(i)->GetVectors(), list.GetAt(i)->GetVectors(), 1e-5));
  }
  EXPECT_NE(ReadAll(saved).find("PDAA0.00000,0.00000,360.0000\nCL\n"), std::string::npos);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(HousingsTest, NamesScalesAndIdsFollowTheFile) {
  CHousingList list;
  // No "Scale=" line: thousandths of an inch. A long name keeps 28
  // characters after trimming, and its tail is no command.
  const std::string path =
      Write("a.dat",
            "Name=  A name that is longer than the field PU9,9\nPU1000,0\nPD2000,0\n"
            "Name=Half\nScale=2\nPU1,1\nPD3,1\n");
  ASSERT_EQ(LoadHousingsFile(list, path.c_str()), 1);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetAt(0)->GetName(), "A name that is longer than t");
  VECLIST& first = list.GetAt(0)->GetVectors();
  ASSERT_EQ(first.GetCount(), 2);
  EXPECT_FLOAT_EQ(first.GetFirst()->end.x, 1.0f);
  EXPECT_FLOAT_EQ(first.GetLast()->end.x, 2.0f);
  EXPECT_FLOAT_EQ(list.GetAt(1)->GetVectors().GetLast()->end.x, 1.5f);
  // The scale carries into the next load of the same collection.
  EXPECT_FLOAT_EQ(list.loadScale, 0.5f);

  // Missing ids are the lowest free ones; item ids are the id + 8000.
  list.GetAt(1)->SetId(2);
  list.GetAt(0)->SetId(0);
  list.NewHousing();
  list.AssignMissingIDs();
  EXPECT_EQ(list.GetAt(0)->GetId(), 1);
  EXPECT_EQ(list.GetAt(2)->GetId(), 3);
  EXPECT_EQ(CHousingList::ItemIdOf(3), 8003);

  CGraphic a, b;
  a.Create(nullptr, nullptr, false);
  b.Create(nullptr, nullptr, false);
  a.SetName("Oval");
  b.SetName("Slot");
  list.SetFromGraphics({&a, &b});
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetIDByName("Oval"), 1);
  EXPECT_EQ(list.GetIDByName("Slot"), 2);
  CGraphic shown;
  shown.Create(nullptr, nullptr, false);
  list.GetAt(1)->ToGraphic(shown);
  EXPECT_STREQ(shown.Name, "Slot");
  EXPECT_EQ(shown.HousingID, 2);
  a.Delete();
  b.Delete();
  shown.Delete();
}

// The outline of a list as points: each element after its start, arcs at
// a fine step and curves flattened finely.
std::vector<FPOINT> OutlinePoints(VECLIST& vecs) {
  std::vector<FPOINT> out;
  FPOINT at;
  for (VEC* v = vecs.GetFirst(); v; v = vecs.GetNext(v)) {
    if (v->flags & VT_START) {
      out.push_back(v->end);
    } else {
      std::vector<FPOINT> points;
      v->ToPoints(at, 0.01, 200, points);
      out.insert(out.end(), points.begin(), points.end());
    }
    at = v->end;
  }
  return out;
}

TEST_F(HousingsTest, ACurvedHousingKeepsItsOutlineThroughASave) {
  // A closed loop an inch wide, a housing's size: a line along the bottom
  // and one curve back over the top. The curve becomes arcs within the
  // arc tolerance's angle, which keeps a profile this size within 0.01.
  CGraphic graphic;
  graphic.Create(nullptr, nullptr, false);
  graphic.SetName("Arch");
  graphic.AddVector(VEC(VT_START, 0, 0), true, true, true);
  graphic.AddVector(VEC(VT_LINE, 1, 0), true, true, true);
  VEC curve;
  curve.SetBezier(FPOINT(1.25f, 0.75f), FPOINT(-0.25f, 0.75f), FPOINT(0, 0));
  curve.flags = VT_BEZIER | VT_END;
  graphic.AddVector(curve, true, true, true);
  const std::vector<FPOINT> original = OutlinePoints(*graphic.Vecs);

  CHousingList list;
  list.SetFromGraphics({&graphic});
  const std::string saved = (folder_ / "housings.dat").string();
  ASSERT_EQ(list.Save(saved.c_str()), 1);
  CHousingList again;
  ASSERT_EQ(LoadHousingsFile(again, saved.c_str()), 1);
  ASSERT_EQ(again.GetCount(), 1);
  const std::vector<FPOINT> loaded = OutlinePoints(again.GetAt(0)->GetVectors());
  double worst = 0;
  for (const FPOINT& p : original) worst = std::max(worst, DistanceToPolyline(p, loaded));
  for (const FPOINT& p : loaded) worst = std::max(worst, DistanceToPolyline(p, original));
  EXPECT_LT(worst, 0.01) << "the saved outline strays from the curve";
  graphic.Delete();
}

TEST_F(HousingsTest, AMissingUnwritableOrDamagedFileLosesNothing) {
  CHousingList list;
  EXPECT_EQ(LoadHousingsFile(list, (folder_ / "none.dat").string().c_str()), 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("Cannot open file"), std::string::npos);
  MessageBoxScript::Clear();

  // Scale 0 and an over-long command run are refused with a message; the
  // housings read before them stay.
  for (const std::string& tail :
       {std::string("Name=B\nScale=0\nPU1,1\n"), "Name=B\nPU1,1\n" + std::string(600, ';')}) {
    ASSERT_EQ(LoadHousingsFile(list, Write("d.dat", "Name=A\nScale=1\nPU0,0\nPD1,0\n" + tail).c_str()),
              1);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0)->GetVectors().GetCount(), 2);
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u) << tail.substr(0, 20);
    MessageBoxScript::Clear();
  }

  // A library whose new file cannot be made leaves the old file whole
  // (here a folder stands where the new file would go).
  const std::string old = Write("housings.dat", "Name=Old\n");
  std::filesystem::create_directory(old + ".new");
  EXPECT_EQ(list.Save(old.c_str()), 0);
  EXPECT_EQ(ReadAll(old), "Name=Old\n");
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  // A new file written whole that cannot take the old one's place (here a
  // folder with a file in it stands at the library's path): the folder is
  // left as it was and the new file goes.
  const std::filesystem::path taken = folder_ / "taken.dat";
  std::filesystem::create_directory(taken);
  std::ofstream(taken / "keep.txt") << "kept";
  EXPECT_EQ(list.Save(taken.string().c_str()), 0);
  EXPECT_TRUE(std::filesystem::is_directory(taken));
  EXPECT_EQ(ReadAll((taken / "keep.txt").string()), "kept");
  EXPECT_FALSE(std::filesystem::exists(taken.string() + ".new"));
}

}  // namespace
