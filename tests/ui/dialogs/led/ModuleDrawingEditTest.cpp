// "Edit Module Drawing" of the module editor in a hosted layout: the
// module's drawing laid out one graphic per loop, the body first and
// unfilled, every LED a "Light" filled with the module's colour, each
// graphic carrying the module, and the editor closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDModules.h"
#include "led/modules/ModuleTexts.h"
#include "platform/windows/Window.h"
#include "tests/support/HostedLayoutView.h"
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

}  // namespace
