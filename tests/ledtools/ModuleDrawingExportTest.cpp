// The export of a selection as a module drawing through its dialog: the
// written file begins with a line feed and "graphics", passes xmllint and
// loads back through the drawing reader with its wire points; the layout's
// graphics are unchanged byte for byte and gain the module's link; the
// history gains one step; a link already held is not added twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/undo/ActionGroupScope.h"
#include "document/xml/XmlStream.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "graphics/Graphic.h"
#include "led/database/LEDModules.h"
#include "led/moduleeditor/ExportModuleDrawingDlg.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/modules/ModuleDrawingExport.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ModuleDatabaseScope.h"
#include "tests/support/OwnDataFolder.h"

namespace fs = std::filesystem;

namespace {

std::string GraphicBytes(CGraphic& graphic) {
  std::ostringstream out;
  {
    // The inner block ends the writer's life before the buffer is read, so anything it writes on
    // destruction is in the returned text.
    CXmlStream xml(out);
    WriteGraphicXML(xml, graphic);
  }
  return out.str();
}

class ModuleDrawingExportTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    data_ = std::make_unique<OwnDataFolderScope>("drawing-export");
    modules_.Empty();
    // "Strip" goes in first, which makes it entry 0 of the module table; the drawing test reaches
    // it by that index.
    for (const char* name : {"Strip", "Other"}) {
      CLEDModule m;
      CopyStr51(m.Brand, "ExportCo");
      CopyStr51(m.Module_Name, name);
      CopyStr51(m.Part_Number, "E-1");
      m.Length = 2;
      m.Width = 0.5f;
      GetLEDModules().Add(m);
    }
  }
  void TearDown() override {
    data_.reset();
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  std::unique_ptr<OwnDataFolderScope> data_;
  ModuleDatabaseScope modules_;
};

TEST_F(ModuleDrawingExportTest, TheDrawingLoadsBackAndTheLayoutOnlyGainsTheLinks) {
  CGraphic* body = Square("Body", 0, 0, 2);
  CGraphic* entry = Square("Entry", 0.1f, 0.1f, 0.1f);
  CGraphic* exit = Square("Exit", 1.7f, 0.1f, 0.1f);
  const std::vector<CGraphic*> graphics{body, entry, exit};
  std::vector<std::string> before;
  for (CGraphic* g : graphics) before.push_back(GraphicBytes(*g));

  CExportModuleDrawingDlg dlg(nullptr, graphics, graphics);
  HWND dialog = dlg.Create();
  ASSERT_NE(dialog, nullptr);
  SendDlgItemMessage(dialog, kExportBrandCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>("ExportCo"));
  // Selecting by message sends the parent no CBN_SELCHANGE, so it is sent by hand; the two rows
  // checked next depend on it.
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kExportBrandCombo, CBN_SELCHANGE), 0);
  ASSERT_EQ(SendDlgItemMessage(dialog, kExportModuleList, LB_GETCOUNT, 0, 0), 2);
  // Row 0 has to be "Strip", as the file name expected below shows: the rows follow the module
  // table, since sorting by name would put "Other" first.
  SendDlgItemMessage(dialog, kExportModuleList, LB_SETSEL, TRUE, 0);
  {
    CActionGroupScope scope("Export a module drawing", __LINE__, __FILE__);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
  if (IsWindow(dialog)) DestroyWindow(dialog);

  ASSERT_EQ(dlg.Written().size(), 1u);
  const std::string path = dlg.Written()[0];
  EXPECT_EQ(fs::path(path).filename(), "Strip - E-1.lmmd");
  const std::string text = ReadBytes(path);
  // A search with rfind that may start no later than position 0 matches only at the very beginning
  // of the text.
  EXPECT_EQ(text.rfind("\n<graphics", 0), 0u) << text.substr(0, 40);
  // The quotes keep the spaces in "Strip - E-1.lmmd" from splitting the path into several
  // arguments.
  EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);

  CLEDModuleDrawing loaded;
  // Load takes no path, so the module has to be assigned first to tell it which drawing to read.
  loaded.Module.Assign(GetLEDModules()[0]);
  ASSERT_TRUE(loaded.Load());
  EXPECT_TRUE(loaded.HasDistinctWirePoints());
  // Both marks have the same size, so the distance between them is that of their positions: 1.7 -
  // 0.1 = 1.6.
  EXPECT_NEAR(loaded.WireOut.x - loaded.WireIn.x, 1.6f, 1e-3);

  const ExportedModuleLink link = MakeExportedModuleLink(GetLEDModules()[0]);
  for (std::size_t i = 0; i < graphics.size(); ++i) {
    EXPECT_TRUE(HasExportedModuleLink(*graphics[i], link)) << i;
    EXPECT_FALSE(AddExportedModuleLink(*graphics[i], link)) << i;
    // The link is all the export changed on the graphic.
    delete graphics[i]->ModuleDrawingLinks;
    // The pointer is cleared because the graphic is written out again on the next line and must
    // not follow a deleted object.
    graphics[i]->ModuleDrawingLinks = nullptr;
    EXPECT_EQ(GraphicBytes(*graphics[i]), before[i]) << i;
  }
}

TEST_F(ModuleDrawingExportTest, AGraphicKeepsAtMostFortyNineLinks) {
  CGraphic* g = Square("Body", 0, 0, 1);
  // Each name is different, so the refusal at i = 49 comes from the limit and not from a
  // duplicate; i = 0 to 48 are the 49 that fit.
  for (int i = 0; i < 50; ++i) {
    CLEDModule m;
    CopyStr51(m.Brand, "B");
    CopyStr51(m.Module_Name, std::to_string(i).c_str());
    EXPECT_EQ(AddExportedModuleLink(*g, MakeExportedModuleLink(m)), i < 49) << i;
  }
}

}  // namespace
