// The names of the LED report workbook's files in the data folder: the two
// configuration files and the report template, chosen by the user-interface
// language ("fr", "de", otherwise English) and, for the template, by the
// display units ("Globals.Metric").
#pragma once

#include <string>

// "LEDXLZUMAL_FR.DAT", "LEDXLZUMAL_DE.DAT" or "LEDXLZUMAL_EN.DAT".
const char* GetLEDExcelConfigDatName();
// "LEDXLZUMAL_FR.xml", "LEDXLZUMAL_DE.xml" or "LEDXLZUMAL_EN.xml".
const char* GetLEDExcelConfigXmlName();
// The full path of the report template in the data folder: with metric
// units "LEDTemplateZUMAL_FR.xlsx", "LEDTemplateZUMAL_DE.xlsx" or
// "LEDTemplateZUMAL_EN.xlsx", with inches "LEDTemplate.xlsx". Every call
// appends "GetLEDTemplateFileName(<metric>): <path>" to "ledxl.log".
std::string GetLEDTemplateFileName();
// The template's file name for the units and a language code, without the
// folder and without the log line.
std::string LEDTemplateName(bool metric, const std::string& language);

// A workbook file is there: the file itself, or for an old ".xls" name the
// ".xlsx" of the same name, which the link opens in its place.
bool LEDWorkbookExists(const char* name);
