// Look-ups, ordering, the last used module and the supplier file writers
// of the module database.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "services/settings/SettingsStore2.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "led/database/LEDDataCipher.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "led/database/ModulePrices.h"
#include "led/modules/ModuleTexts.h"
#include "platform/files/PlatformFiles.h"

namespace {

std::string NameAndPart(const CLEDModule& row) {
  return std::string(row.Module_Name) + " - " + row.Part_Number;
}

bool SameBrandAndPart(const CLEDModule& a, const CLEDModule& b) {
  return EqualStr51(a.Brand, b.Brand) && EqualStr51(a.Part_Number, b.Part_Number);
}

}  // namespace

CLEDModule* CLEDModules::FindModule(const CLEDModule& module) {
  const bool loose =
      module.HasFlags(LED_MOD_MATCH_PART) || EqualStr51(module.Brand, "GE Lighting Solutions");
  for (CLEDModule& row : *this)
    if (SameBrandAndPart(row, module) && (loose || EqualStr51(row.Module_Name, module.Module_Name)))
      return &row;
  return nullptr;
}

CLEDModule* CLEDModules::FindDatabaseModule(const CLEDModule& module, bool skipCustom) {
  for (CLEDModule& row : *this) {
    if (skipCustom && row.HasFlags(LED_MOD_CUSTOM)) continue;
    if (SameBrandAndPart(row, module) &&
        (row.HasFlags(LED_MOD_MATCH_PART) || EqualStr51(row.Module_Name, module.Module_Name)))
      return &row;
  }
  return nullptr;
}

CLEDModule* CLEDModules::FindByBrandAndName(const std::string& brand, const std::string& module) {
  for (CLEDModule& row : *this)
    if (EqualStr51(row.Brand, brand.c_str()) && NameAndPart(row) == module) return &row;
  return nullptr;
}

CLEDModule* CLEDModules::FindByBrandAndPartNumber(const std::string& brand,
                                                  const std::string& partNumber) {
  for (CLEDModule& row : *this)
    if (EqualStr51(row.Brand, brand.c_str()) && EqualStr51(row.Part_Number, partNumber.c_str()))
      return &row;
  return nullptr;
}

CLEDModule* CLEDModules::GetModuleAt(std::size_t index, CLEDModule* out) {
  if (index >= size()) return nullptr;
  if (out) out->Assign((*this)[index]);
  return &(*this)[index];
}

int CLEDModules::GetModulesOfBrand(std::vector<CLEDModule>& out, const std::string& brand) const {
  out.clear();
  for (const CLEDModule& m : *this)
    if (brand == std::string(m.Brand, strnlen(m.Brand, sizeof m.Brand))) out.emplace_back(m);
  return static_cast<int>(out.size());
}

int CLEDModules::GetModuleBrands(std::vector<std::string>& out) const {
  std::set<std::string> brands;
  for (const CLEDModule& m : *this) {
    std::string brand(m.Brand, strnlen(m.Brand, sizeof m.Brand));
    if (!brand.empty()) brands.insert(std::move(brand));
  }
  out.assign(brands.begin(), brands.end());
  return static_cast<int>(out.size());
}

int CLEDModules::CountBrandModules(const std::string& brand) const {
  // Exact, as the supplier file writer compares: a row counted is a row
  // written.
  return static_cast<int>(std::count_if(
      begin(), end(), [&](const CLEDModule& row) { return EqualStr51(row.Brand, brand.c_str()); }));
}

bool CLEDModules::HasBrandModules(const std::string& brand) const {
  return std::any_of(begin(), end(), [&](const CLEDModule& row) {
    return !row.HasFlags(LED_MOD_CUSTOM) && EqualStr51(row.Brand, brand.c_str());
  });
}

bool CLEDModules::RemoveModule(const CLEDModule& module) {
  for (auto it = begin(); it != end(); ++it)
    if (it->IsSameModule(module)) {
      erase(it);
      return true;
    }
  return false;
}

int CLEDModules::FillList(std::vector<std::string>& texts, const std::string* brand,
                          std::vector<std::size_t>* indexes, bool renumber) {
  texts.clear();
  if (indexes) indexes->clear();
  int counter = 1;
  for (std::size_t i = 0; i < size(); ++i) {
    CLEDModule& row = (*this)[i];
    if (brand && !EqualStr51(row.Brand, brand->c_str())) continue;
    if (indexes) indexes->push_back(i);
    if (renumber) {
      const std::string number = FormatTemp("%03d", counter++);
      std::snprintf(row.Sort, sizeof row.Sort, "%s", number.c_str());
    }
    texts.push_back(row.GetDisplayName());
  }
  return static_cast<int>(size());
}

int CLEDModules::FillMissingMaxSpacing() {
  int changed = 0;
  for (CLEDModule& row : *this)
    if (row.Max_Center_To_Center == 0) {
      row.Max_Center_To_Center = row.Gap;
      ++changed;
    }
  return changed;
}

void CLEDModules::LogBrandModules(const std::string& brand, const char* heading) const {
  CLogFile log("modules-brand.log", "at", true);
  log.Write(FormatTemp("-- %s --", heading));
  for (const CLEDModule& row : *this)
    if (EqualStr51(row.Brand, brand.c_str())) log.Write(row.GetDisplayName().c_str());
}

void CLEDModules::MoveModuleUp(std::size_t index) {
  if (index == 0 || index >= size()) return;
  const std::string brand = (*this)[index].Brand;
  LogBrandModules(brand, "move up before");
  for (std::size_t j = index; j-- > 0;)
    if (EqualStr51((*this)[j].Brand, brand.c_str())) {
      SwapRows(index, j);
      LogBrandModules(brand, "move up after");
      return;
    }
}

void CLEDModules::MoveModuleDown(std::size_t index) {
  if (index + 1 >= size()) return;
  const std::string brand = (*this)[index].Brand;
  LogBrandModules(brand, "move down before");
  for (std::size_t j = index + 1; j < size(); ++j)
    if (EqualStr51((*this)[j].Brand, brand.c_str())) {
      SwapRows(index, j);
      LogBrandModules(brand, "move down after");
      return;
    }
}

void CLEDModules::SwapWithPrevious(std::size_t index) {
  if (index > 0 && index < size()) SwapRows(index, index - 1);
}

void CLEDModules::SwapWithNext(std::size_t index) {
  if (index + 1 < size()) SwapRows(index, index + 1);
}

void CLEDModules::SwapRows(std::size_t a, std::size_t b) {
  // Records are copied whole, each row keeping its own storage.
  CLEDModule kept;
  kept.Assign((*this)[a]);
  (*this)[a].Assign((*this)[b]);
  (*this)[b].Assign(kept);
}

void CLEDModules::SetLastUsedModule(const CLEDModule* module) {
  if (module) {
    LastUsedBrand = module->Brand;
    LastUsedModule = NameAndPart(*module);
  }
  SaveLastUsedSettings();
}

CLEDModule* CLEDModules::GetCurrentModule() {
  if (CLEDModule* row = FindByBrandAndName(LastUsedBrand, LastUsedModule)) return row;
  return LastUsedIndex >= 0 ? GetModuleAt(static_cast<std::size_t>(LastUsedIndex)) : nullptr;
}

CLEDModule* CLEDModules::GetDefaultModule() {
  if (CLEDModule* row = FindByBrandAndName(LastUsedBrand, LastUsedModule)) return row;
  LastUsedBrand = "Zumal";
  LastUsedModule = "COB35 - ZUMAL - ZLCOB35";
  if (CLEDModule* row = FindByBrandAndName(LastUsedBrand, LastUsedModule)) return row;
  if (empty()) return nullptr;
  // The house module is not installed: the first row stands in for it,
  // never a blank record.
  CLEDModule& first = front();
  LastUsedBrand = first.Brand;
  LastUsedModule = NameAndPart(first);
  return &first;
}

bool CLEDModules::CopyDefaultModule(CLEDModule& record) {
  CLEDModule* row = GetDefaultModule();
  if (!row) return false;
  CLEDRun* run = record.Run;
  const float x = record.x;
  const float y = record.y;
  const double forward = record.forward_angle;
  const double rotation = record.rotation_angle;
  const float position = record.pos_on_run;
  record.Assign(*row);
  record.Run = run;
  record.x = x;
  record.y = y;
  record.forward_angle = forward;
  record.rotation_angle = rotation;
  record.pos_on_run = position;
  return true;
}

int CLEDModules::SaveLastUsedSettings() {
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetInt("LEDModLastUsedIndex", LastUsedIndex);
    CurrentSettingsStore->SetString("LEDLastUsedBrand", LastUsedBrand.c_str());
    CurrentSettingsStore->SetString("LEDLastUsedModule", LastUsedModule.c_str());
  }
  return static_cast<int>(size());
}

int CLEDModules::SaveDatabase(const std::string& prefix) {
  SaveLastUsedSettings();
  if (empty()) return 0;
  std::vector<std::string> codes;
  GetBrandList(codes);
  for (const std::string& code : codes) WriteSupplierModulesToXML_Names(*this, code, prefix);
  return static_cast<int>(codes.size());
}

std::string CLEDModules::GetBrandDisplayName(const std::string& code) {
  for (const LEDBrandRow& row : LEDBrandTable())
    if (code == row.code) return row.name;
  return std::string();
}

void CLEDModules::GetTitleBlockSuppliers(std::vector<std::string>& codes) const {
  codes.clear();
  std::vector<std::string> brands;
  if (GetBrandList(brands) > 0) codes.push_back(brands.front());
}

void CLEDModules::EnsureModulesFolder() {
  std::error_code ec;
  std::filesystem::create_directories(GetDataFilePath("LED\\Modules"), ec);
}

bool WriteSupplierModulesToXML_Names(const std::string& code, const std::string& prefix) {
  return WriteSupplierModulesToXML_Names(GetLEDModules(), code, prefix);
}

bool WriteSupplierModulesToXML_Names(const CLEDModules& modules, const std::string& code,
                                     const std::string& prefix, bool writeEmpty) {
  AppendToLog("moduledb.log", FormatTemp("WriteSupplierModulesToXML_Names(%s)", code.c_str()),
              "at");
  const std::string name = CLEDModules::GetBrandDisplayName(code);
  std::string path = modules.GetBrandXMLPath(code, prefix);
  CLEDModules::EnsureModulesFolder();
  if (path.empty()) return false;
  if (modules.CountBrandModules(name) == 0 && !writeEmpty) return true;
  std::vector<CLEDModule> rows;
  for (const CLEDModule& row : modules)
    if (EqualStr51(row.Brand, name.c_str())) rows.push_back(row);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::string text = WriteModuleDocument(rows);
  if (modules.ProtectedModuleFiles) {
    if (path.size() < 5 || path.compare(path.size() - 5, 5, ".xmle") != 0) path += "e";
    const std::string sealed = EncryptLEDData(text);
    return PlatformWriteFileAtomically(path, sealed.data(), sealed.size());
  }
  return PlatformWriteFileAtomically(path, text.data(), text.size());
}

float CLEDModules::GetModulePrice(const CLEDModule& module) const {
  return GetModulePrices().PriceOf(module);
}
