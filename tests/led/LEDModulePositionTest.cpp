// Placed modules found and changed by their position in a graphic's runs.
#include "led/runs/LEDModulePosition.h"

#include <gtest/gtest.h>

#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "tests/led/stats/LEDLayoutFixture.h"

namespace {

const ledtest::ModuleFields kCell{"P-1", 0.5f, "Cell", "Maker", 40, 0};

TEST(LEDModulePositionTest, PositionsFindReplaceAndMoveModules) {
  ledtest::Layout layout;
  // Run 0 gets two modules and run 1 three; positions count from zero, so {1, 2} is the last
  // module.
  CGraphic& g = layout.AddLetter("A", 0, 0, {2, 3}, &kCell);
  CLEDModule* second = g.LEDParams.Runs->GetAt(1)->GetModule(2);
  EXPECT_EQ(FindModuleInRuns(&g, second), (LEDModulePosition{1, 2}));
  // The search goes by the module's address, so a module outside the graphic is not found.
  CLEDModule stranger;
  EXPECT_EQ(FindModuleInRuns(&g, &stranger), kModuleNotFound);
  EXPECT_EQ(FindModuleInRuns(nullptr, second), kModuleNotFound);
  EXPECT_FALSE(GetModuleAtPosition(&g, kModuleNotFound));

  // {0, 2} fails although run 1 has a module 2: the index is checked against its own run. Negative
  // indexes fail too.
  const struct {
    LEDModulePosition at;
    bool found;
  } cases[] = {{{0, 0}, true},  {{0, 1}, true},   {{1, 2}, true},  {{0, 2}, false},
               {{2, 0}, false}, {{-1, 0}, false}, {{1, -1}, false}};
  for (const auto& t : cases) {
    SCOPED_TRACE(testing::Message() << t.at.run << "," << t.at.module);
    CLEDModule* m = GetModuleAtPosition(&g, t.at);
    EXPECT_EQ(m != nullptr, t.found);
    EXPECT_EQ(SetModuleAtPosition(&g, 4.5f, -2.0f, t.at), t.found);
    if (m) {
      EXPECT_FLOAT_EQ(m->x, 4.5f);
      EXPECT_FLOAT_EQ(m->y, -2.0f);
    }
  }
  CLEDModule record;
  record.Assign(*second);
  CopyStr51(record.Part_Number, "P-9");
  EXPECT_TRUE(ReplaceModuleAtPosition(&g, record, {1, 2}));
  // The record is written into the existing module, so pointers to it stay valid and show the new
  // part number.
  EXPECT_STREQ(second->Part_Number, "P-9");
  EXPECT_FALSE(ReplaceModuleAtPosition(&g, record, {5, 0}));
}

}  // namespace
