// The metafile output pieces: the mapping of a metafile's device rectangle
// and its scales, the world's margin, the fitted frame, the group comments
// read back as groups through the import entry, and the file copy of a
// graphic's metafile (a copy that fails still answers the picture and
// tells the user once); the EMF rows of the filter table.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/GraphicsMetafile.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/metafile/EMFImporter.h"
#include "exchange/metafile/MetafileFilters.h"
#include "exchange/metafile/MetafileImportGroup.h"
#include "exchange/metafile/MetafileOutput.h"
#include "exchange/metafile/WMFImport.h"
#include "geometry/device/RealWnd.h"
#include "geometry/vec.h"
#include "graphics/groups/Group.h"
#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Metafile.h"
#include "tests/exchange/PeerPicture.h"
#include "tests/support/ExportLayoutFixture.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

TEST(MetafileOutput, FittedFrame) {
  // 14 x 3.5 inches at 100 device units per inch: a frame of 7 x 1.75.
  FRECT wide;
  wide.InitLBRT(0, 0, 14, 3.5f);
  const RECT device{0, 0, 1400, 350};
  const RECT fitted = MetafileFrame(device, wide, 100, true, true);
  EXPECT_EQ(fitted.right, 7 * 2540);
  EXPECT_EQ(fitted.bottom, 4445);  // 1.75 inch
  const RECT plain = MetafileFrame(device, wide, 100, false, true);
  EXPECT_EQ(plain.right, 14 * 2540);
  const RECT unframed = MetafileFrame(device, wide, 100, true, false);
  EXPECT_EQ(unframed.right, 1400 * 2540);
}

class MetafileRowsTest : public ExportLayoutFixture {
 protected:
  std::string Write(HENHMETAFILE metafile, const std::string& name) {
    const std::string path = (FreshTestFolder("metafilerows") / name).string();
    HENHMETAFILE copy = CopyEnhMetaFile(metafile, path.c_str());
    EXPECT_NE(copy, nullptr);
    DeleteEnhMetaFile(copy);
    DeleteEnhMetaFile(metafile);
    return path;
  }
};

TEST_F(MetafileRowsTest, GroupCommentsComeBackAsAGroupInTheImportGroup) {
  HDC dc = CreateEnhMetaFile(400, 200, 100);
  HBRUSH brush = CreateSolidBrush(0x00FF00);
  HGDIOBJ old = SelectObject(dc, brush);
  ASSERT_TRUE(WriteGdiBeginGroup(dc, RECT{10, 10, 60, 60}));
  Rectangle(dc, 10, 10, 60, 60);
  Rectangle(dc, 70, 10, 120, 60);
  ASSERT_TRUE(WriteGdiEndGroup(dc));
  Rectangle(dc, 200, 10, 260, 60);
  SelectObject(dc, old);
  DeleteObject(brush);
  const std::string path = Write(CloseEnhMetaFile(dc), "groups.emf");

  const FILTERSPEC* row = GetFilterSpec(20);
  ASSERT_EQ(row->importEntry, &ImportEMFFile);
  ASSERT_EQ(row->exportEntry, &ExportEMFFile);
  EXPECT_EQ(GetFilterSpec(21)->importEntry, &ImportWMFFile);
  EXPECT_EQ(GetFilterSpec(21)->exportEntry, nullptr);
  pImportedGroup = nullptr;
  ASSERT_EQ(ImportEMFFile(&editor, nullptr, path.c_str(), FLT_NOPLACE), kImportGroup);
  auto* group = dynamic_cast<CGroup*>(pImportedGroup);
  ASSERT_NE(group, nullptr);
  // The nested group of two squares, and the square after it.
  ASSERT_EQ(group->GetMemberCount(), 2);
  int nested = 0, parts = 0;
  void* position = nullptr;
  while (CBaseGraphic* member = group->NextMember(position)) {
    if (auto* inner = dynamic_cast<CGroup*>(member)) {
      ++nested;
      EXPECT_EQ(inner->GetMemberCount(), 2);
    } else {
      ++parts;
    }
  }
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(parts, 1);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  pImportedGroup = nullptr;
}

TEST_F(MetafileRowsTest, FileThatIsNoMetafileImportsNothing) {
  const std::string path = (FreshTestFolder("metafilerows") / "text.emf").string();
  std::ofstream(path) << "not a metafile";
  EXPECT_EQ(ImportEMFFile(&editor, nullptr, path.c_str(), FLT_NOPLACE), kImportNothing);
  EXPECT_EQ(ImportWMFFile(&editor, nullptr, path.c_str(), FLT_NOPLACE), kImportNothing);
  // The empty group left the layout again.
  EXPECT_EQ(editor.GetGraphicCount(), 0);

  // A metafile refused after some of its shapes were read (a negative
  // device width) leaves nothing either, and says why once.
  HDC dc = CreateEnhMetaFile(100, 100, 100);
  Rectangle(dc, 10, 10, 50, 50);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  std::vector<BYTE> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  DeleteEnhMetaFile(metafile);
  bytes[8] = 200;  // rclBounds.left past its right
  const std::string negative = (FreshTestFolder("metafilerows") / "negative.emf").string();
  std::ofstream(negative, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  MessageBoxScript::Clear();
  EXPECT_EQ(ImportEMFFile(&editor, nullptr, negative.c_str(), FLT_NOPLACE), kImportNothing);
  EXPECT_EQ(editor.GetGraphicCount(), 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "EMF Import: device width is negative");
}

TEST_F(MetafileRowsTest, GraphicMetafileWithItsFileCopy) {
  CGraphic* g = Part("square");
  g->AddRectLoop(0.5f, 1.5f, 1.5f, 0.5f);
  g->FillColor = CColor6(nullptr, nullptr, 0x0000FF);
  g->CalcBoundsFromVectors();
  g->Org = FPOINT(0, 0);
  const fs::path folder = FreshTestFolder("metafilecopy");
  const std::string path = (folder / "square.emf").string();
  RECT device{};
  HENHMETAFILE metafile =
      RenderGraphicsToEMF(&editor, g, nullptr, &device, 100, 0, 0, path.c_str());
  ASSERT_NE(metafile, nullptr);
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), GetEnhMetaFileBits(metafile, 0, nullptr));
  DeleteEnhMetaFile(metafile);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  const std::string bad = (folder / "none" / "square.emf").string();
  metafile = RenderGraphicsToEMF(&editor, g, nullptr, &device, 100, 0, 0, bad.c_str());
  EXPECT_NE(metafile, nullptr);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("square.emf"), std::string::npos)
      << MessageBoxScript::Shown()[0].text;
  DeleteEnhMetaFile(metafile);
}

// The frame of a rendered graphic: the picture's size at the resolution,
// or with the fit flag its larger side at 7 inches, which the EMF reader and
// emf2svg-conv take as the picture's size; the description names it.
TEST_F(MetafileRowsTest, RenderedGraphicFrameFitsAndNamesIt) {
  CGraphic* g = Part("wide");
  g->AddRectLoop(0, 3.5f, 14, 0);  // 14 x 3.5 inches
  g->FillColor = CColor6(nullptr, nullptr, 0x00FF00);
  g->CalcBoundsFromVectors();
  g->Org = FPOINT(0, 0);
  const fs::path folder = FreshTestFolder("metafileframe");
  struct Case {
    const char* name;
    bool fit, frame;
    LONG frameRight, frameBottom;  // hundredths of a millimetre
    float inches;                  // width read back
  } cases[] = {
      {"without a frame", true, false, 14 * 2540, 8890, 14.0f},
      {"framed", false, true, 14 * 2540, 8890, 14.0f},
      {"framed and fitted", true, true, 7 * 2540, 4445, 7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder / (std::to_string(&c - cases) + ".emf")).string();
    RECT device{};
    HENHMETAFILE metafile =
        RenderGraphicsToEMF(&editor, g, nullptr, &device, 100, 0, 0, path.c_str(), c.fit, c.frame);
    ASSERT_NE(metafile, nullptr);
    EXPECT_EQ(device.right, 1400);
    ENHMETAHEADER header{};
    ASSERT_EQ(GetEnhMetaFileHeader(metafile, sizeof header, &header), sizeof header);
    EXPECT_EQ(header.rclFrame.right, c.frameRight);
    EXPECT_EQ(header.rclFrame.bottom, c.frameBottom);
    // "wide", then two NULs, in UTF-16 after the header's fields.
    ASSERT_EQ(header.nDescription, 6u);
    const std::vector<BYTE> bytes = [&] {
      std::vector<BYTE> b(GetEnhMetaFileBits(metafile, 0, nullptr));
      GetEnhMetaFileBits(metafile, static_cast<UINT>(b.size()), b.data());
      return b;
    }();
    ASSERT_GE(bytes.size(), header.offDescription + 12u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[header.offDescription]), 12),
              std::string("w\0i\0d\0e\0\0\0\0\0", 12));
    DeleteEnhMetaFile(metafile);
    peer::ExpectClean(
        peer::Command("emf2svg-conv -i '" + path + "' -o '" + path + ".svg'", path + ".err"),
        "emf2svg-conv");
    CMetafileImportGroup group(nullptr);
    HENHMETAFILE back = GetEnhMetaFileA(path.c_str());
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(ImportEMF(nullptr, back, group, nullptr));
    DeleteEnhMetaFile(back);
    ASSERT_EQ(group.Finished().size(), 1u);
    const FRECT b = group.Finished()[0]->Actual;
    EXPECT_NEAR(b.right - b.left, c.inches, 0.02f);
  }
  // An area (no graphic) is described as a vector graphic.
  FRECT area;
  area.InitLBRT(0, 0, 2, 1);
  HENHMETAFILE metafile = RenderGraphicsToEMF(&editor, nullptr, &area, nullptr, 100, 0, 0);
  ASSERT_NE(metafile, nullptr);
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(metafile, sizeof header, &header);
  EXPECT_EQ(header.nDescription, 16u);
  DeleteEnhMetaFile(metafile);
}

// The logos of the import scenario: each shape one graphic in its colour.
TEST_F(MetafileRowsTest, FixtureLogosComeInFilledInTheirColours) {
  struct Case {
    const char* file;
    ImportEntry entry;
    std::vector<COLORREF> colours;
  } cases[] = {
      {"logo.emf", &ImportEMFFile, {0x0000FF, 0xFF0000}},
      {"logo.wmf", &ImportWMFFile, {0x00FF00, 0xFF00FF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    pImportedGroup = nullptr;
    const std::string path = FixturesFolder() + "/metafile/" + c.file;
    ASSERT_EQ(c.entry(&editor, nullptr, path.c_str(), FLT_NOPLACE), kImportGroup);
    auto* group = dynamic_cast<CGroup*>(pImportedGroup);
    ASSERT_NE(group, nullptr);
    std::vector<COLORREF> colours;
    void* position = nullptr;
    while (CBaseGraphic* member = group->NextMember(position))
      if (auto* g = dynamic_cast<CGraphic*>(member)) colours.push_back(g->FillColor.ToCOLORREF() & 0xFFFFFF);
    EXPECT_EQ(colours, c.colours);
    pImportedGroup = nullptr;
  }
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(MetafileRowsTest, ExportEntryWritesThePageAsAnEMF) {
  CGraphic* g = Part("square");
  g->AddRectLoop(0.5f, 1.5f, 1.5f, 0.5f);
  g->FillColor = CColor6(nullptr, nullptr, 0x0000FF);
  g->CalcBoundsFromVectors();
  g->Org = FPOINT(0, 0);
  const std::string path = (FreshTestFolder("emfentry") / "page.emf").string();
  ASSERT_EQ(ExportEMFFile(&editor, nullptr, 0, 2, 4, 0, path.c_str(), "page", 0, 0), 1);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  HENHMETAFILE metafile = GetEnhMetaFileA(path.c_str());
  ASSERT_NE(metafile, nullptr);
  ENHMETAHEADER header;
  GetEnhMetaFileHeader(metafile, sizeof header, &header);
  // The 4 x 2 inch page at 200 units an inch.
  EXPECT_EQ(header.rclBounds.right, 799);
  EXPECT_EQ(header.rclBounds.bottom, 399);
  DeleteEnhMetaFile(metafile);
}

// The comment records of a rendering of the page: their types in order.
std::vector<std::uint32_t> GroupComments(HENHMETAFILE metafile) {
  std::vector<std::uint32_t> types;
  EnumEnhMetaFile(
      nullptr, metafile,
      [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, void* data) {
        if (record->iType == EMR_GDICOMMENT && EmfU32(*record, 12) == kGdiCommentIdentifier)
          static_cast<std::vector<std::uint32_t>*>(data)->push_back(EmfU32(*record, 16));
        return 1;
      },
      &types, nullptr);
  return types;
}

TEST_F(MetafileRowsTest, GroupsOfTheLayoutAreBracketedByComments) {
  FRECT page;
  page.InitLBRT(0, 0, 4, 2);
  const auto square = [&](const char* name, float left) {
    CGraphic* g = Part(name);
    g->AddRectLoop(left, 1.5f, left + 0.5f, 1.0f);
    g->FillColor = CColor6(nullptr, nullptr, 0x0000FF);
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(0, 0);
    return g;
  };
  CGraphic* a = square("a", 0.25f);
  CGraphic* b = square("b", 1.0f);
  RECT device{};
  HENHMETAFILE plain = RenderGraphicsToEMF(&editor, nullptr, &page, &device, 50, 0, 0);
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(GroupComments(plain).empty());
  DeleteEnhMetaFile(plain);

  CGraphic* c = square("c", 2.0f);
  CGraphic* d = square("d", 3.0f);
  for (auto members : {std::pair{a, b}, std::pair{c, d}}) {
    CGroup* group = editor.AddNewGroup(false);
    CBaseGraphic::SetOwner(members.first, group, false, false);
    CBaseGraphic::SetOwner(members.second, group, false, false);
    group->Rebuild(true);
  }
  HENHMETAFILE grouped = RenderGraphicsToEMF(&editor, nullptr, &page, &device, 50, 0, 0);
  ASSERT_NE(grouped, nullptr);
  EXPECT_EQ(GroupComments(grouped),
            (std::vector<std::uint32_t>{kGdiCommentBeginGroup, kGdiCommentEndGroup,
                                        kGdiCommentBeginGroup, kGdiCommentEndGroup}));
  DeleteEnhMetaFile(grouped);
}

// A white picture of width x height pixels with the rectangles (pixels,
// y down) filled in their colours: the picture a metafile's peers must
// draw.
QImage KeptPicture(int width, int height,
                   const std::vector<std::pair<QRect, QColor>>& fills) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (const auto& [rect, colour] : fills) painter.fillRect(rect, colour);
  painter.end();
  return image;
}

// A filled square of the layer from left to right, 0.5 to 1.5 inches up.
CGraphic* FilledSquare(CLayoutEditor& editor, const char* name, float left, float right,
                       COLORREF colour) {
  CGraphic* g = editor.EmplaceGraphic<CGraphic>();
  g->Create(nullptr, &editor, false);
  g->SetName(name);
  g->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
  g->AddRectLoop(left, 1.5f, right, 0.5f);
  g->FillColor = CColor6(nullptr, nullptr, colour);
  g->CalcBoundsFromVectors();
  g->Org = FPOINT(0, 0);
  return g;
}

// The records that draw, with the group comments, in order: 'b' and 'e'
// for the comments, 'd' for a record that draws a shape.
std::string DrawingOrder(HENHMETAFILE metafile) {
  std::string order;
  EnumEnhMetaFile(
      nullptr, metafile,
      [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, void* data) {
        std::string& text = *static_cast<std::string*>(data);
        switch (record->iType) {
          case EMR_GDICOMMENT:
            if (EmfU32(*record, 12) == kGdiCommentIdentifier)
              text += EmfU32(*record, 16) == kGdiCommentBeginGroup ? 'b' : 'e';
            break;
          case EMR_POLYGON:
          case EMR_POLYPOLYGON:
          case EMR_POLYGON16:
          case EMR_POLYPOLYGON16:
          case EMR_FILLPATH:
          case EMR_STROKEANDFILLPATH:
            if (text.empty() || text.back() != 'd') text += 'd';
            break;
          default:
            break;
        }
        return 1;
      },
      &order, nullptr);
  return order;
}

// A group of a red and a blue square: the metafile holds its members, and
// nothing else of the layout, between one pair of group comments, and its
// peers draw the two squares.
TEST_F(MetafileRowsTest, AGroupIsDrawnAsItsMembersBetweenGroupComments) {
  CGraphic* red = FilledSquare(editor, "red", 0.5f, 1.5f, 0x0000FF);
  CGraphic* blue = FilledSquare(editor, "blue", 2.0f, 3.0f, 0xFF0000);
  // A green square outside the group, where the group's picture lies.
  FilledSquare(editor, "green", 1.6f, 1.9f, 0x00FF00);
  CGroup* group = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(red, group, false, false);
  CBaseGraphic::SetOwner(blue, group, false, false);
  group->Rebuild(true);
  const std::string path = (FreshTestFolder("groupemf") / "group.emf").string();
  RECT device{};
  HENHMETAFILE metafile =
      RenderGraphicsToEMF(&editor, group, nullptr, &device, 100, 0, 0, path.c_str());
  ASSERT_NE(metafile, nullptr);
  EXPECT_EQ(device.right, 250);
  EXPECT_EQ(device.bottom, 100);
  EXPECT_EQ(DrawingOrder(metafile), "bde");
  DeleteEnhMetaFile(metafile);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  const QImage picture = peer::RenderMetafile(path, 250, 100);
  const QImage kept =
      KeptPicture(250, 100, {{QRect(0, 0, 100, 100), Qt::red}, {QRect(150, 0, 100, 100), Qt::blue}});
  peer::ExpectSamePicture(picture, kept, 128, 2, 0.03);
}

}  // namespace
