// Starts a test with no toolbox families and gives the program's families
// back at the end, so that a test adding a command finds it new whatever
// toolbox an earlier test loaded, and the tests after it find the families
// it had.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "ui/toolbox/ToolboxFamilies.h"

class ToolboxFamiliesScope {
 public:
  ToolboxFamiliesScope() : saved_(TheToolboxFamilies().GetFamilies()) {
    TheToolboxFamilies().Clear();
  }
  ~ToolboxFamiliesScope() {
    CToolboxFamilies& families = TheToolboxFamilies();
    families.Clear();
    // Single commands come back past the family limit too, as the flat set
    // holds them.
    for (const CToolFamily& family : saved_) {
      if (family.size() == 1)
        families.AddSingle(family.front());
      else
        families.AddFamily(family);
    }
    EXPECT_EQ(families.GetFamilies(), saved_) << "the families were not given back whole";
  }
  ToolboxFamiliesScope(const ToolboxFamiliesScope&) = delete;
  ToolboxFamiliesScope& operator=(const ToolboxFamiliesScope&) = delete;

 private:
  std::vector<CToolFamily> saved_;
};
