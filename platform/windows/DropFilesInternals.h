#pragma once
// The drop record of DropFiles.cpp, shared with the functions of it that
// only the tests call (tests/support/probes).

#include <string>
#include <vector>

#include "platform/windows/DropFiles.h"

struct DROPRECORD {
  std::vector<std::string> paths;
  POINT point{0, 0};
};

// Whether the handle was given out and is not yet finished, so that a stale
// or foreign handle is recognised instead of read.
bool IsLiveDrop(HDROP drop);
