// An item of a list of distinct module types: a module record and the sort
// key that the users of the list set and sort on.
#pragma once

#include <vector>

#include "led/modules/LEDModule.h"

struct CLEDModuleItem {
  explicit CLEDModuleItem(const CLEDModule& module, LONG key = 0) : Module(module), SortKey(key) {}

  CLEDModule Module;
  LONG SortKey;
};

using CLEDModuleList = std::vector<CLEDModuleItem>;
