// Regenerate-and-update: the regeneration flag, the update unless 0x80, and
// the dependants with the caller's flags, in that order.
#include <gtest/gtest.h>

#include <string>

#include "graphics/Graphic.h"

namespace {

// Logs the three calls in the order they arrive. Only FlagRegen goes on to the base class, because
// the test also checks the real EO_REGEN bit.
class RecordingGraphic : public CGraphic {
 public:
  void FlagRegen(int a, int b, int c, int d) override {
    log += "regen;";
    CGraphic::FlagRegen(a, b, c, d);
  }
  void Update(DWORD flags, int option) override {
    log += "update " + std::to_string(flags) + "," + std::to_string(option) + ";";
  }
  void UpdateDependants(int option) override { log += "deps " + std::to_string(option) + ";"; }
  std::string log;
};

TEST(RegenAndUpdate, FlagsUpdatesUnless0x80AndPassesTheFlagsToDependants) {
  // Update gets 1024 whatever the caller passes, while the dependants get the caller's flags,
  // logged in decimal: 0x80 as 128, 0x200 as 512.
  const struct {
    int flags;
    const char* log;
  } cases[] = {
      {0, "regen;update 1024,0;deps 0;"},
      {0x80, "regen;deps 128;"},
      {0x200, "regen;update 1024,0;deps 512;"},
  };
  for (const auto& c : cases) {
    RecordingGraphic g;
    // Cleared first, so the bit found at the end was set by the call.
    g.Type &= ~EO_REGEN;
    g.RegenAndUpdate(c.flags);
    EXPECT_EQ(g.log, c.log) << c.flags;
    EXPECT_NE(g.Type & EO_REGEN, 0u);
  }
}

}  // namespace
