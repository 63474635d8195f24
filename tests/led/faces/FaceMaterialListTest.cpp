// The face-material lists on real files of a data folder of the test's
// own: any child of the root loads as a face, "mm" and comma decimals,
// non-ASCII names through an XML file that xmllint accepts, byte-equal
// second saves of the defaults, and the start-up's treatment of missing
// and damaged files. Also the face texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/Units.h"
#include "led/FaceMaterial.h"
#include "led/faces/FaceMaterialList.h"
#include "platform/files/PlatformFiles.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& path) {
  std::string text;
  PlatformReadFile(path, text);
  return text;
}

void Write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  ASSERT_TRUE(PlatformWriteFileAtomically(path, text.data(), text.size()));
}

class FaceMaterialListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::getenv("LUMAFORM_DATA") ? std::getenv("LUMAFORM_DATA") : "";
    data_ = FreshTestFolder("faces");
    setenv("LUMAFORM_DATA", data_.c_str(), 1);
    savedPlex_ = PlexFaces;
    savedVinyl_ = VinylFaces;
    PlexFaces.clear();
    VinylFaces.clear();
  }
  void TearDown() override {
    setenv("LUMAFORM_DATA", saved_.c_str(), 1);
    PlexFaces = savedPlex_;
    VinylFaces = savedVinyl_;
  }
  fs::path data_;
  std::string saved_;
  FaceMaterialList savedPlex_, savedVinyl_;
};

}  // namespace

TEST_F(FaceMaterialListTest, AnyChildLoadsWithMillimetresCommasAndMissingNumbers) {
  Write(GetPlexFacesPath(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plexfaces>\n"
        "<plexface make=\"Acme\" name=\"A\" color=\"white\" thickness=\"3mm\" trans=\"0,25\"/>\n"
        "<sheet name=\"B\" thickness=\"0.125\"/>\n<!-- a comment -->\n</plexfaces>\n");
  FaceMaterialList list;
  ASSERT_TRUE(list.LoadPlexFaces());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[0].make, "Acme");
  EXPECT_FLOAT_EQ(list[0].thickness, static_cast<float>(3 / 25.4));
  EXPECT_FLOAT_EQ(list[0].trans, 0.25f);
  EXPECT_STREQ(list[1].name, "B");
  EXPECT_STREQ(list[1].make, "");
  EXPECT_FLOAT_EQ(list[1].trans, 0);  // no "trans" attribute
  // Read values are not clamped, as the plexiglass form would.
  Write(GetPlexFacesPath(), "<plexfaces><plexface trans=\"1.5\"/></plexfaces>");
  ASSERT_TRUE(list.LoadPlexFaces());
  EXPECT_FLOAT_EQ(list[0].trans, 1.5f);
}

TEST_F(FaceMaterialListTest, UserTextsRoundTripThroughAFileXmllintAccepts) {
  FaceMaterialList list;
  FaceMaterial face;
  face.SetPlex("Société <&> \"ü\"", "Grün's", "weiß", 0.125f, 0.5f);
  list.push_back(face);
  ASSERT_TRUE(list.SavePlexFaces());
  const std::string text = Read(GetPlexFacesPath());
  EXPECT_NE(text.find("Société &lt;&amp;&gt;"), std::string::npos) << text;
  EXPECT_EQ(text.find("&eacute;"), std::string::npos);
  const std::string command = "xmllint --noout '" + GetPlexFacesPath() + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << text;
  FaceMaterialList back;
  ASSERT_TRUE(back.LoadPlexFaces());
  ASSERT_EQ(back.size(), 1u);
  EXPECT_TRUE(back[0] == face);
}

TEST_F(FaceMaterialListTest, SecondSavesOfTheDefaultsAreByteEqual) {
  LoadFaceMaterialsAtStartup();
  ASSERT_EQ(PlexFaces.size(), 7u);
  ASSERT_EQ(VinylFaces.size(), 15u);
  EXPECT_STREQ(VinylFaces[5].color, "Sunflower");
  EXPECT_FLOAT_EQ(PlexFaces[6].thickness, 0.0787402f);
  for (const auto& [path, root] :
       {std::pair{GetPlexFacesPath(), "plexfaces"}, std::pair{GetVinylFacesPath(), "vinylfaces"}}) {
    SCOPED_TRACE(root);
    const std::string first = Read(path);
    FaceMaterialList list;
    ASSERT_TRUE(list.LoadFile(path, root));
    ASSERT_TRUE(list.SaveFile(path, root));
    EXPECT_EQ(Read(path), first);
  }
  // A start with the files in place reads them and changes nothing.
  const std::string plex = Read(GetPlexFacesPath());
  PlexFaces.clear();
  LoadFaceMaterialsAtStartup();
  EXPECT_EQ(PlexFaces.size(), 7u);
  EXPECT_EQ(Read(GetPlexFacesPath()), plex);
}

TEST_F(FaceMaterialListTest, MissingOrDamagedFilesKeepTheListAndTheUsersFile) {
  FaceMaterialList list;
  CreateDefaultVinylFaces(list);
  EXPECT_FALSE(list.LoadVinylFaces()) << "no file";
  EXPECT_EQ(list.size(), 15u);
  const std::string damaged = "<plexfaces><plexface name=\"mine\"></plexfaces";
  Write(GetPlexFacesPath(), damaged);
  EXPECT_FALSE(list.LoadPlexFaces());
  EXPECT_EQ(list.size(), 15u);
  // The start-up writes the defaults but keeps the damaged file aside.
  LoadFaceMaterialsAtStartup();
  EXPECT_EQ(PlexFaces.size(), 7u);
  EXPECT_EQ(Read(GetPlexFacesPath() + ".bad"), damaged);
  FaceMaterialList back;
  EXPECT_TRUE(back.LoadPlexFaces());
  EXPECT_EQ(back.size(), 7u);
}

TEST(FaceMaterialText, PlexAndVinylTexts) {
  FaceMaterial face;
  face.SetPlex("", "", "white", 0.25f, 0.2f);
  EXPECT_EQ(face.GetPlexText(true), "");
  const std::string thickness = FormatLengthWithUnit(0.25, -1, true);
  EXPECT_EQ(face.GetPlexText(false), "  " + thickness);
  face.SetPlex("3M", "FS-1", "white", 0.25f, 0.2f);
  EXPECT_EQ(face.GetPlexText(true), "FS-1 3M " + thickness);
  // A long name keeps 98 bytes, never half of a character.
  const std::string name = std::string(97, 'a') + "\xC3\xA9";
  face.SetPlex("", name.c_str(), "", 0, 0);
  EXPECT_EQ(std::string(face.name), std::string(97, 'a'));
  face.SetPlex("", std::string(120, 'b').c_str(), "", 0, 0);
  EXPECT_EQ(std::strlen(face.name), 98u);
}
