#pragma once
// The state of SideBarSet.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/frame/SideBarSet.h"

namespace side_bar_set_internals {

struct PaneRow {
  const char* name;
  unsigned textId;  // 0: the name is the text
  CSideBarSet::PaneMaker maker;
};

PaneRow* FindRow(const char* name);

}  // namespace side_bar_set_internals
