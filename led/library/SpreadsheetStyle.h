// One cell style of a spreadsheet in the XML Spreadsheet 2003 form, as far
// as the LED spec list reads it: its id, name, font name and font colour.
#pragma once

#include <string>

struct CSpreadsheetStyle {
  std::string ID;
  std::string Name;
  std::string FontName;
  std::string Color;
};
