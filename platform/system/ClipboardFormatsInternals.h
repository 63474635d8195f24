#pragma once
// The registered clipboard formats of ClipboardFormats.cpp, shared with the
// functions of it that only the tests call (tests/support/probes).

#include <map>
#include <mutex>
#include <string>

#include "platform/windows/WinTypes.h"

struct ClipboardFormat {
  std::string name;  // as first registered
  std::string mimeType;
};

struct ClipboardFormats {
  std::mutex lock;
  std::map<UINT, ClipboardFormat> byNumber;
};

ClipboardFormats& ClipboardFormatTable();
