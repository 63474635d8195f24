// Reads an .xlsx workbook (Office Open XML spreadsheet) into a CWorkbook:
// the worksheets in their order, cell values (shared and inline strings,
// numbers, booleans, errors), the bold font, solid fills and borders of the
// cell styles, column widths, and the PNG pictures of each sheet's drawing
// with their names, places and sizes.
//
// The file is outside input: its size, the number of its parts and every
// part's inflated size are bounded, every index (shared string, style,
// relationship, sheet) is checked, and a damaged file fails with a clear
// message; nothing of it is ever written to disk. What the model does not
// keep is listed in CWorkbook::foreignParts, so that a caller can refuse
// to rewrite the file.
#pragma once

#include <string>

#include "platform/files/Workbook.h"

class XlsxReader {
 public:
  // The largest file read (64 MiB).
  static constexpr std::size_t kMaxFileSize = 64u << 20;

  // The workbook of the file. False, with a message naming the file and
  // the reason, when it cannot be read.
  static bool Read(const std::string& path, CWorkbook& workbook, std::string& error);
  // The same over the file's bytes (the message then names "the workbook").
  static bool ReadBytes(const std::string& bytes, CWorkbook& workbook, std::string& reason);
};
