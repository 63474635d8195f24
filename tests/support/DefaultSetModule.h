// A module of the default module data set ("data/LED/Modules/SIGNLED.xml")
// by its part number, for tests that place real modules.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "led/database/ModuleDocument.h"
#include "led/modules/LEDModule.h"
#include "tests/support/TestPaths.h"

inline CLEDModule DefaultSetModule(const char* part = "SL-1B") {
  std::vector<CLEDModule> rows;
  std::string error;
  const std::string path = FixturesFolder() + "/../../data/LED/Modules/SIGNLED.xml";
  EXPECT_TRUE(ReadModuleDocumentFile(path, rows, error)) << error;
  for (const CLEDModule& m : rows)
    if (std::strcmp(m.Part_Number, part) == 0) return m;
  ADD_FAILURE() << "no " << part << " in " << path;
  return CLEDModule();
}
