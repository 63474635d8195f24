// Clip-art packages written from a vector list while a layout is open: the
// skip flag, and a container that deciphers with the default password into
// a version-5 package of one part holding the vectors, the name, the origin
// (0, 0) and the vectors' bounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/crypt/FileCrypt.h"
#include "document/binary/LayoutFile5.h"
#include "exchange/CMLFile.h"
#include "exchange/filters/ClipartPackage.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/records/ObjectHeader.h"
#include "tests/support/HostedLayoutView.h"

namespace {

namespace fs = std::filesystem;

class ClipartPackageTest : public HostedLayoutViewTest {};

TEST_F(ClipartPackageTest, TheSkipFlagWritesNothing) {
  VECLIST vectors("VEC");
  const std::string path = (root_ / "skip.cms").string();
  EXPECT_EQ(
      WritePackage(&Editor(), &vectors, 0, 0, 0, 0, path.c_str(), "x", kPackageExportSkipFlag, 0),
      0);
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(ClipartPackageTest, TheContainerHoldsOnePartWithTheVectorsNameOriginAndBounds) {
  CGraphic shape;
  shape.Create(nullptr, nullptr, false);
  shape.AddRectLoop(2, 5, 6, 3);
  VECLIST vectors("VEC");
  for (VEC* v = shape.Vecs->GetFirst(); v; v = shape.Vecs->GetNext(v)) vectors.AddVec(*v);
  shape.Delete();
  const int count = vectors.GetCount();

  const std::string container = (root_ / "star.cms").string();
  ASSERT_EQ(WritePackage(&Editor(), &vectors, 0, 0, 0, 0, container.c_str(), "Star", 0, 0), 1);
  // The caller's list is untouched.
  EXPECT_EQ(vectors.GetCount(), count);
  // The container is no readable package without the password.
  {
    std::ifstream in(container, std::ios::binary);
    char word[2] = {};
    in.read(word, 2);
    EXPECT_FALSE(word[0] == 54 && word[1] == 0);
  }
  const std::string plain = (root_ / "star.cml").string();
  ASSERT_EQ(
      CFileCrypt::DecryptFileRC4(container.c_str(), plain.c_str(), kDefaultPackagePassword, true),
      1);

  CCMLFile file;
  file.Open(plain, DBFILE::readExisting, &Editor());
  ASSERT_TRUE(file.IsOpen());
  ASSERT_EQ(file.DBF_ReadHeader(), 1);
  EXPECT_EQ(file.VersionWord, CLayoutFile5::kVersionWord5);
  EXPECT_EQ(file.PartCount, 1);
  EXPECT_EQ(file.FirstPart, file.LastPart);
  file.NextPart();
  EXPECT_EQ(file.NextPartOffset, 0);
  CBaseGraphic header;
  header.FileVersion = 5;
  const LONG read = LoadHeader(header, file, 0);
  ASSERT_GE(read, 0);
  CGraphic part;
  part.Create(&header, nullptr, false);
  part.FileVersion = 5;
  part.LoadPartData(read, file);
  file.CloseNoWrite();
  EXPECT_STREQ(part.Name, "Star");
  EXPECT_EQ(part.Org.x, 0);
  EXPECT_EQ(part.Org.y, 0);
  ASSERT_NE(part.Vecs, nullptr);
  EXPECT_EQ(part.Vecs->GetCount(), count);
  EXPECT_NEAR(part.Size.cx, 4, 1e-5);
  EXPECT_NEAR(part.Size.cy, 2, 1e-5);
  EXPECT_NEAR(part.Actual.left, 2, 1e-5);
  EXPECT_NEAR(part.Actual.top, 5, 1e-5);
  EXPECT_NEAR(part.Actual.right, 6, 1e-5);
  EXPECT_NEAR(part.Actual.bottom, 3, 1e-5);
  part.Delete();
}

TEST_F(ClipartPackageTest, PartsThatRememberTheirFileAreWrittenBesideIt) {
  CGraphic part;
  part.Create(nullptr, nullptr, false);
  part.AddRectLoop(0, 1, 1, 0);
  part.RecalcBoundsAndOrigin(0, 0, nullptr);
  CGraphic* from = Editor().AppendGraphic(part);
  CGraphic* plain = Editor().AppendGraphic(part);
  part.Delete();
  const std::string source = (root_ / "logo.eps").string();
  from->SetSourceFile(source.c_str());
  // Nothing current: every graphic with a source file.
  Editor().NoSelection();
  EXPECT_EQ(ExportPartsAsCMS(Editor()), 1);
  EXPECT_TRUE(fs::exists(root_ / "logo.cms"));
  (void)plain;
}

}  // namespace
