// The outline as 3D data: the OBJ faces with relative indices (loops of
// fewer than three points left out), holes as faces of their own, the
// scene's polygon, walls, camera and lights, numbers with a full stop under
// a comma locale; the files read by their peers (assimp reads the OBJ of
// the sample letters with one face per loop, POV-Ray renders the scene),
// and a file that cannot be written leaving nothing behind.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <regex>
#include <string>

#include "exchange/Export3D.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/exchange/PdfTools.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/TestFolder.h"

namespace {

void MakePart(CGraphic& g, VECLIST& list) {
  g.Create(nullptr, nullptr, false);
  g.SetVectors(&list, false, true, false);
  g.CalcBoundsFromVectors();
  g.Type |= EO_PART;
}

void MakePart(CGraphic& g, const std::string& shape) {
  VECLIST list("VEC");
  AddShape(list, shape);
  MakePart(g, list);
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(Export3DTest, ObjFacesNumberEachLoopFromItsOwnFirstVertex) {
  CGraphic square;
  MakePart(square, "S 0,0 L 2,0 L 2,2 L 0,2 L 0,0 E");
  EXPECT_EQ(Build3DObjText(&square),
            "v 0.00000 0.00000 0.00000\nv 2.00000 0.00000 0.00000\n"
            "v 2.00000 2.00000 0.00000\nv 0.00000 2.00000 0.00000\nf -4 -3 -2 -1 \n");

  // A square with a square hole: two faces of four; a two-point loop makes
  // no face.
  CGraphic holed;
  MakePart(holed,
           "S 0,0 L 4,0 L 4,4 L 0,4 L 0,0 E S 1,1 L 1,3 L 3,3 L 3,1 L 1,1 E S 5,5 L 6,5 L 5,5 E");
  const std::string obj = Build3DObjText(&holed);
  EXPECT_EQ(Count(obj, "f -4 -3 -2 -1 \n"), 2);
  EXPECT_EQ(Count(obj, "f "), 2);
  EXPECT_EQ(Count(obj, "v "), 10);
  EXPECT_EQ(Build3DObjText(nullptr), "");
}

TEST(Export3DTest, SceneOfARectangleHasItsWallsCameraAndFourLights) {
  // Numbers keep their full stop under a locale with a decimal comma.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  CGraphic rect;
  MakePart(rect, "S 0,0 L 40,0 L 40,20 L 0,20 L 0,0 E");
  CColor6 red;
  red.InitFromCOLORREF(RGB(255, 0, 51));
  rect.SetFillColor(red, 0);
  const std::string pov = BuildPOVSceneText(&rect);
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_NE(pov.find("\npolygon { 5,\n<0.000, 0.000, 0>,\n<40.000, 0.000, 0>"), std::string::npos)
      << pov;
  EXPECT_NE(pov.find("pigment { color rgb <1.000, 0.000, 0.200> }"), std::string::npos);
  // Four walls 0.2 x 20 deep.
  EXPECT_EQ(Count(pov, "pigment { color rgb <.1, .1, .1> } }"), 4);
  EXPECT_NE(pov.find("polygon { 5, <0.000, 0.000, 0>, <40.000, 0.000, 0>, <40.000, 0.000, 4.000>, "
                     "<0.000, 0.000, 4.000>, <0.000, 0.000, 0> pigment"),
            std::string::npos);
  EXPECT_NE(pov.find("location <10.000, 5.000, -44.000>"), std::string::npos);
  EXPECT_NE(pov.find("look_at <20.000, 10.000, 0.000>"), std::string::npos);
  EXPECT_EQ(Count(pov, "light_source"), 4);
  for (const char* x : {"<0.000, 10.000, 5.000>", "<10.000, 10.000, 5.000>",
                        "<20.000, 10.000, 5.000>", "<30.000, 10.000, 5.000>"})
    EXPECT_NE(pov.find(std::string("translate ") + x), std::string::npos) << x;
  EXPECT_EQ(pov.find(','), pov.find(",\n<"));
}

TEST(Export3DTest, PeersReadTheSampleLettersAndRenderTheScene) {
  const std::filesystem::path folder = FreshTestFolder("export3d");
  VECLIST list("VEC");
  int loops = 0;
  loops += AddLetterO(list, FPOINT(0, 0)).loops;
  loops += AddLetterB(list, FPOINT(3, 0)).loops;
  loops += AddLetter8(list, FPOINT(6, 0)).loops;
  CGraphic letters;
  MakePart(letters, list);
  int status = 0;
  const std::string obj = (folder / "3d.obj").string();
  ASSERT_TRUE(Write3DObjFile(&letters, obj));
  if (pdf_tools::Run("command -v assimp", status).empty())
    GTEST_SKIP() << "assimp is not installed";
  // Raw: no triangulation, one face per loop.
  const std::string info = pdf_tools::Run("assimp info " + pdf_tools::Quoted(obj) + " -r", status);
  ASSERT_EQ(status, 0) << info;
  std::smatch faces;
  ASSERT_TRUE(std::regex_search(info, faces, std::regex("Faces:\\s+(\\d+)"))) << info;
  EXPECT_EQ(std::stoi(faces[1]), loops);

  const std::string pov = (folder / "3d.pov").string();
  ASSERT_TRUE(WritePOVScene(&letters, pov));
  if (pdf_tools::Run("command -v povray", status).empty())
    GTEST_SKIP() << "povray is not installed";
  const std::string png = (folder / "3d.png").string();
  const std::string said = pdf_tools::Run(
      "povray +W64 +H64 -D +I" + pdf_tools::Quoted(pov) + " +O" + pdf_tools::Quoted(png), status);
  EXPECT_EQ(status, 0) << said;
  EXPECT_TRUE(std::filesystem::exists(png)) << said;
}

TEST(Export3DTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
  const std::filesystem::path folder = FreshTestFolder("export3d-fail");
  CGraphic square;
  MakePart(square, "S 0,0 L 2,0 L 2,2 L 0,2 L 0,0 E");
  const std::filesystem::path missing = folder / "no-such-folder" / "3d.obj";
  EXPECT_FALSE(Write3DObjFile(&square, missing.string()));
  EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
  // An existing file is replaced whole.
  const std::string path = (folder / "3d.pov").string();
  ASSERT_TRUE(WritePOVScene(&square, path));
  EXPECT_EQ(pdf_tools::ReadAll(path), BuildPOVSceneText(&square));
}

}  // namespace
