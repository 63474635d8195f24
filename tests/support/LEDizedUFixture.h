// The fixture layout's LEDized letters in a hosted layout view with the
// "U" selected and the freehand bar set to two runs 0.8 apart at a
// clearance of 0.3: the tests of the tool's population commands run in the
// layout editor.
#pragma once

#include <gtest/gtest.h>

#include "graphics/Graphic.h"
#include "led/freehand/FreehandLEDBarValues.h"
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
  CGraphic* letter_ = nullptr;
  CFakeFreehandBar bar_;
};
