// Shared by the LED Excel tests: a data folder without configuration files
// holding the report template, cell texts of a sheet, a small PNG and the peer's Python.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "core/files/DataFiles.h"
#include "led/excel/LEDExcelFiles.h"
#include "platform/files/Workbook.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"
#include "tests/support/TestPaths.h"

// Removes the configuration files and the pictures of the data folder.
inline void ResetExcelDataFolder() {
  std::error_code ec;
  for (const char* name : {GetLEDExcelConfigDatName(), GetLEDExcelConfigXmlName()})
    std::filesystem::remove(GetDataFilePath(name), ec);
  std::filesystem::remove_all(GetDataFilePath("led_img"), ec);
}

// The delivered template copied over the data folder's; its path there.
inline std::string CopyTemplateToDataFolder(const std::string& name) {
  const std::string target = GetDataFilePath(name.c_str());
  std::filesystem::copy_file(DefaultDataFolder() + "/" + name, target,
                             std::filesystem::copy_options::overwrite_existing);
  return target;
}

// The text of a cell ("B12"); empty when it holds none.
inline std::string CellText(const WorkbookSheet& sheet, const std::string& reference) {
  int row = 0, column = 0;
  if (!ParseCellReference(reference, row, column)) return std::string();
  const WorkbookCell* cell = sheet.Find(row, column);
  return cell ? cell->text : std::string();
}

// A PNG of the size in one colour at the path; the path.
inline std::string WriteTestPng(const std::string& path, int width, int height) {
  ImageBitmap bitmap;
  bitmap.Allocate(width, height, 24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, 0xFF3366CC);
  SaveImageBitmapFile(bitmap, path, IMAGE_FORMAT_PNG, 0);
  return path;
}

// Debian's Python, which has python3-openpyxl; empty when it has not.
inline std::string PeerPython() {
  if (std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") == 0)
    return "/usr/bin/python3";
  return std::string();
}

// Runs the Python program with the arguments; its standard output, and
// false when it failed.
inline bool RunPython(const std::string& python, const std::string& program,
                      const std::string& args, std::string& output) {
  const std::string script = GetDataFilePath("peer-check.py");
  {
    std::FILE* f = std::fopen(script.c_str(), "wb");
    if (!f) return false;
    std::fwrite(program.data(), 1, program.size(), f);
    std::fclose(f);
  }
  output.clear();
  std::FILE* pipe = popen((python + " " + script + " " + args + " 2>&1").c_str(), "r");
  if (!pipe) return false;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  return pclose(pipe) == 0;
}
