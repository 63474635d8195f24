// The SVG dump of the current object: a letter gives a file that an XML
// checker accepts and an SVG renderer draws; no current object gives the
// bare frame; a part's name cannot break the markup.
#include "debug/SvgDump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/geometry/LetterShapes.h"

namespace {

class SvgDumpTest : public BareLayoutEditorTest {};

TEST_F(SvgDumpTest, LetterGivesAFileThatCheckersAcceptAndRenderersDraw) {
  CGraphic* letter = Square("B <&\"", 0, 0, 1);
  letter->ClearVectors();
  AddLetterB(*letter->Vecs);
  letter->CalcBoundsFromVectors();
  editor.SelectGraphic(letter);
  const std::string path = GetDataFilePath("vectors.svg");
  std::filesystem::remove(path);
  ASSERT_TRUE(ExportCurrentToSVG(editor));
  const std::string text = ReadFileToString(path.c_str());
  EXPECT_EQ(text.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\">\n<g name=\"B &lt;&amp;&quot;\"", 0),
            0u)
      << text;
  EXPECT_NE(text.find("<path d=\"M "), std::string::npos);
  EXPECT_NE(text.find("z\"/>\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 19), "z\"/>\r\n</g>\r\n</svg>\n");

  EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
  const std::string png = path + ".png";
  EXPECT_EQ(std::system(("rsvg-convert -o '" + png + "' '" + path + "'").c_str()), 0);
  EXPECT_TRUE(std::filesystem::exists(png));
  std::filesystem::remove(png);
  std::filesystem::remove(path);
}

TEST_F(SvgDumpTest, NothingCurrentGivesTheFrameAndAnEmptyPartItsGroup) {
  EXPECT_EQ(CurrentObjectSvgText(nullptr),
            "<svg xmlns=\"http://www.w3.org/2000/svg\">\n</svg>\n");
  CGraphic* empty = Square("Light");
  empty->ClearVectors();
  EXPECT_EQ(CurrentObjectSvgText(empty),
            "<svg xmlns=\"http://www.w3.org/2000/svg\">\n"
            "<g name=\"Light\" style=\"fill:$MODCOLOR;stroke-width:0.010;stroke:#333;\" >\r\n"
            "</g>\r\n</svg>\n");
}

}  // namespace
