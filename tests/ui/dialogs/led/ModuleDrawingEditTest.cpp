// "Edit Module Drawing" of the module editor in a hosted layout: the
// module's drawing laid out one graphic per loop, the body first and
// unfilled, every LED a "Light" filled with the module's colour, each
// graphic carrying the module, and the editor closed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDModules.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/modules/ModuleTexts.h"
#include "platform/windows/Window.h"
#include "tests/support/HostedLayoutView.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/dialogs/led/LEDModuleEditorDlg.h"

namespace {

class ModuleDrawingEditTest : public HostedLayoutViewTest {};

TEST_F(ModuleDrawingEditTest, TheDrawingBecomesOneGraphicPerLoop) {
  store_.SetString(kLEDServerURLSetting, "https://127.0.0.1:1");
  CLEDModule m;
  CopyStr51(m.Brand, "My Shop");
  CopyStr51(m.Module_Name, "Three");
  CopyStr51(m.Part_Number, "T-3");
  m.Length = 3;
  m.Width = 1;
  m.LEDs = 3;
  m.Color = 0x0000FF;
  m.ChangeFlags(LED_MOD_CUSTOM, true);
  GetLEDModules().clear();
  GetLEDModules().Add(m);
  CLEDModuleEditorDlg dlg(view_->GetSafeHwnd());
  HWND dialog = dlg.Create();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dlg.OnEditModuleDrawing(), 4);
  EXPECT_FALSE(IsWindow(dialog)) << "the editor closes";

  std::vector<CGraphic*> parts;
  void* position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position)) parts.push_back(g);
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(CBaseGraphic::GetNameString(parts[0]), "");
  EXPECT_FALSE(parts[0]->FillColor.IsSet());
  for (std::size_t i = 1; i < parts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CBaseGraphic::GetNameString(parts[i]), "Light");
    EXPECT_TRUE(parts[i]->FillColor.IsSet());
  }
  for (CGraphic* g : parts) {
    ASSERT_NE(g->LEDParams.Module, nullptr);
    EXPECT_TRUE(g->LEDParams.Module->IsSameModule(m));
  }
  GetLEDModules().clear();
}

TEST_F(ModuleDrawingEditTest, ADrawingWithAFileIsImportedFromIt) {
  store_.SetString(kLEDServerURLSetting, "https://127.0.0.1:1");
  CLEDModule m;
  CopyStr51(m.Brand, "My Shop");
  CopyStr51(m.Module_Name, "Drawn");
  CopyStr51(m.Part_Number, "D-1");
  m.Length = 2;
  m.Width = 1;
  m.LEDs = 1;
  m.ChangeFlags(LED_MOD_CUSTOM, true);
  CLEDModuleDrawing where;
  where.Module.Assign(m);
  const std::string file = where.GetFilePath(true);
  ASSERT_FALSE(file.empty());
  auto square = [](const char* name, float left) {
    return std::string("<graphic name=\"") + name + "\" type=\"1\"><vectors>" +
           "<v t=\"1\" x=\"" + std::to_string(left) + "\" y=\"0\"/>" +
           "<v t=\"2\" x=\"" + std::to_string(left + 1) + "\" y=\"0\"/>" +
           "<v t=\"2\" x=\"" + std::to_string(left + 1) + "\" y=\"1\"/>" +
           "<v t=\"18\" x=\"" + std::to_string(left) + "\" y=\"1\"/></vectors></graphic>";
  };
  std::ofstream(file) << "<drawing><graphics>" << square("Body", 0) << square("Light", 3)
                      << "</graphics></drawing>";
  GetLEDModules().clear();
  GetLEDModules().Add(m);
  CLEDModuleEditorDlg dlg(view_->GetSafeHwnd());
  ASSERT_NE(dlg.Create(), nullptr);
  // The file's two graphics as it drew them, with no label, each the module's.
  EXPECT_EQ(dlg.OnEditModuleDrawing(), 2);
  std::vector<std::string> names;
  void* position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position)) {
    names.push_back(CBaseGraphic::GetNameString(g));
    ASSERT_NE(g->LEDParams.Module, nullptr);
    EXPECT_TRUE(g->LEDParams.Module->IsSameModule(m));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Body", "Light"}));
  // The page is fitted to the drawing (4 by 1 with a 2 % margin, and the
  // room a selection takes on the screen), not left several times its size.
  EXPECT_GE(Editor().GetPageWidth(), 4.16f);
  EXPECT_LT(Editor().GetPageWidth(), 4.16f * 1.2f);
  EXPECT_LT(Editor().GetPageHeight(), 1.04f * 1.6f);
  // The info bar describes the new layout, not the cleared one.
  ASSERT_NE(CInfoBar::GetViewBar(), nullptr);
  EXPECT_NE(CInfoBar::GetViewBar()->GetLeftText().find("2 Objects"), std::string::npos)
      << CInfoBar::GetViewBar()->GetLeftText();
  // The drawing stays once the view has handled what was posted to it.
  Pump();
  EXPECT_EQ(Editor().GetGraphicCount(), 2);
  GetLEDModules().clear();
}

}  // namespace
