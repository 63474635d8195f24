// The fixture of the freehand tool's hosted tests: a layout view in a frame
// with the LED fixture layout loaded and LEDized with the default data
// set's "SL-1B" module, and the calls that work the view and start the
// tool. Call SetUpLetters from the test's SetUp inside
// ASSERT_NO_FATAL_FAILURE.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "ledtools/commands/LEDCommands.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ModuleDatabaseScope.h"
#include "tests/support/TestPaths.h"

class CLEDizedLetterFixture : public ::testing::Test {
 protected:
  // The view's size in pixels sets the zoom the layout opens at.
  void SetUpLetters(int width = 800, int height = 500) {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    ResetLayoutCommandHandlers();
    onDemand_ = Globals.DrawLEDModulesOnDemand;
    // The letters' module, from the default data set.
    std::vector<CLEDModule> rows;
    std::string error;
    ASSERT_TRUE(ReadModuleDocumentFile(
        FixturesFolder() + "/../../data/LED/Modules/SIGNLED.xml", rows, error))
        << error;
    for (const CLEDModule& m : rows)
      if (std::strcmp(m.Part_Number, "SL-1B") == 0 && !GetLEDModules().FindModule(m))
        GetLEDModules().Add(m);
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, width, height));
    const std::string fixture = FixturesFolder() + "/led/lumaform.lm";
    ASSERT_TRUE(Editor().LoadLayout(fixture.c_str(), 0, 0));
    // The modules as outlines of an LED data graphic; off after the load,
    // whose settings save switches it on.
    Globals.DrawLEDModulesOnDemand = 0;
    Pump();
    Command(23754);  // Select All
    Command(IDM_LEDIZE);
  }
  // Ends the tool the editor has, closes the frame and puts the settings
  // back; the test's TearDown calls it last.
  void TearDownLetters() {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    frame_.reset();
    Globals.DrawLEDModulesOnDemand = onDemand_;
    MessageBoxScript::Clear();
    Pump();
  }
  static void Pump() { DispatchQueuedMessages(); }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  void Command(UINT id) {
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, id, 0);
    Pump();
  }
  // The freehand tool made the editor's current tool with its message
  // procedure, in place of the tool the editor had.
  CRudevUvedTool* StartTool() {
    CEditTool* old = Editor().GetTool();
    Editor().SetTool(nullptr);
    if (old) DestroyEditTool(old, &Editor());
    Editor().SetEditTool(CreateEditTool(&RudevUvedToolProc, &Editor(), 0, 0));
    Pump();
    return dynamic_cast<CRudevUvedTool*>(Editor().GetTool());
  }

  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;
  int onDemand_ = 0;
  // The module database is put back after the test.
  ModuleDatabaseScope modules_;
};
