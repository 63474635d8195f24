// Keeps the program's module database as it was: its rows and its last
// used brand, module and index are put back at the end, so that rows a
// test adds, or the module a tool makes the last used one, never become
// the current module of the tests after it.
#pragma once

#include <string>
#include <vector>

#include "led/database/LEDModules.h"
#include "led/modules/LEDModule.h"
#include "platform/windows/WinTypes.h"

class ModuleDatabaseScope {
 public:
  ModuleDatabaseScope()
      : rows_(GetLEDModules().begin(), GetLEDModules().end()),
        index_(GetLEDModules().LastUsedIndex),
        brand_(GetLEDModules().LastUsedBrand),
        module_(GetLEDModules().LastUsedModule),
        brands_(GetLEDModules().SelectedBrands) {}
  ~ModuleDatabaseScope() {
    CLEDModules& database = GetLEDModules();
    database.clear();
    for (const CLEDModule& row : rows_) database.push_back(CLEDModule(row));
    database.LastUsedIndex = index_;
    database.LastUsedBrand = brand_;
    database.LastUsedModule = module_;
    database.SelectedBrands = brands_;
  }
  // An empty database with nothing last used, for a test that fills it
  // with rows of its own.
  void Empty() {
    CLEDModules& database = GetLEDModules();
    database.clear();
    database.LastUsedIndex = 0;
    database.LastUsedBrand.clear();
    database.LastUsedModule.clear();
    database.SelectedBrands.clear();
  }
  ModuleDatabaseScope(const ModuleDatabaseScope&) = delete;
  ModuleDatabaseScope& operator=(const ModuleDatabaseScope&) = delete;

 private:
  std::vector<CLEDModule> rows_;
  LONG index_;
  std::string brand_;
  std::string module_;
  std::vector<std::string> brands_;
};
