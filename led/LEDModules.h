// The module database: the array of module rows that every LED feature
// reads, with the last used module and the brands that loading lets
// through. One program-wide instance, reached through GetLEDModules().
//
// Archive form (Serialize): the class library's element count, then every
// row as its whole record of LEDMODULE_RECORD_SIZE bytes
// (CLEDModule::SerializeRecord). The last used module and the brand list
// are settings and not part of it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "led/LEDModule.h"
#include "platform/windows/WinTypes.h"

class CArchive;

class CLEDModules : public std::vector<CLEDModule> {
 public:
  CLEDModules() = default;
  CLEDModules(const CLEDModules&) = delete;
  CLEDModules& operator=(const CLEDModules&) = delete;
  virtual ~CLEDModules() = default;

  // Storing writes the count and the rows. Loading reads the count, refuses
  // (CArchiveException, rows unchanged) a count the archive cannot hold,
  // and replaces the rows by those read.
  virtual void Serialize(CArchive& ar);

  // A copy appended at the end; answers its index.
  std::size_t Add(const CLEDModule& module);
  // A copy stored at the index; nothing when the index is out of range.
  void SetAt(std::size_t index, const CLEDModule& module);
  // True when no brand is selected or the brand is one of the selected
  // ones (exact comparison).
  bool IsBrandSelected(const std::string& brand) const;

  // Setting "LEDModLastUsedIndex".
  LONG LastUsedIndex = 0;
  // Setting "LEDLastUsedBrand".
  std::string LastUsedBrand;
  // Setting "LEDLastUsedModule".
  std::string LastUsedModule;
  // The brands loading lets through; empty lets every brand through.
  std::vector<std::string> SelectedBrands;
};

// The program's module database, made empty on first use and kept until
// the program ends. User-interface thread only.
CLEDModules& GetLEDModules();
