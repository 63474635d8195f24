// The fixture layout's LEDized letters in a hosted layout view with the
// "U" selected and the freehand bar set to two runs 0.8 apart at a
// clearance of 0.3: the tests of the tool's population commands run in the
// layout editor.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "geometry/fpoint.h"
#include "graphics/Graphic.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/modules/LEDModule.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/LEDizedLetterFixture.h"

class CLEDizedUFixture : public CLEDizedLetterFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SetUpLetters());
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (g->Name[0] == 'U' && g->IsLED()) letter_ = g;
    ASSERT_NE(letter_, nullptr);
    Editor().SelectGraphic(letter_, false, false, 1, 1, 1, true, true);
    bar_.clearance = 0.3f;
    bar_.runGap = bar_.actualRunGap = 0.8f;
    bar_.runs = 2;
    SetFreehandLEDBar(&bar_);
  }
  void TearDown() override {
    TearDownLetters();
    SetFreehandLEDBar(nullptr);
  }
  // The tool started on the "U" with its inline rings laid, and the
  // letter's module places before the command under test.
  CRudevUvedTool* StartWithInlines(std::vector<FPOINT>& before) {
    CRudevUvedTool* tool = StartTool();
    EXPECT_NE(tool, nullptr);
    if (!tool) return nullptr;
    EXPECT_EQ(tool->GetCurPart(), letter_);
    tool->CreateInlines(2, false);
    EXPECT_FALSE(tool->OrigClearanceInline.empty());
    before = ModulePlaces();
    return tool;
  }
  std::vector<FPOINT> ModulePlaces() const {
    std::vector<FPOINT> places;
    for (CLEDModule* m : letter_->LEDParams.Runs->GetModuleList()) places.emplace_back(m->x, m->y);
    return places;
  }
  // Undo twice through the editor (the population, then the deletion
  // before it): the letter's modules are where they were.
  void ExpectTwoUndosRestore(const std::vector<FPOINT>& before) {
    for (int i = 0; i < 2; ++i) {
      SendMessage(view_->GetSafeHwnd(), WM_COMMAND, CRudevUvedTool::kCmdEditorUndo, 0);
      Pump();
    }
    EXPECT_EQ(ModulePlaces(), before);
  }

  CGraphic* letter_ = nullptr;
  CFakeFreehandBar bar_;
};
