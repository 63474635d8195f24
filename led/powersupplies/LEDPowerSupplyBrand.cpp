/*
 * Loads, edits, searches and saves a brand's supplies, the object itself being the vector of
 * records. The display name leads through the brand table to a code, and the code to the paths of
 * the brand file and the pricing file. Loading must take the brand file first, because prices are
 * matched by name to records already in the list. Edits change memory only, until SaveXML or
 * SavePricingXML writes them. The find methods answer pointers into the vector, which adding,
 * removing or reordering records can invalidate or leave on another record.
 */
#include "led/powersupplies/LEDPowerSupplyBrand.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "core/AppMessageBox.h"
#include "core/files/DataFiles.h"
#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "led/database/LEDModules.h"
#include "led/powersupplies/PowerSupplyLabels.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr std::size_t kNameWidth = 50;
constexpr const char* kFolder = "LED\\PS";
constexpr const char* kPricingFolder = "LED\\PS\\Pricing";

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which a signed char above 127 would give.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Opened as binary, so line ends arrive unchanged. A file that cannot be opened looks the same to
// callers as an empty one.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A path of the data folder, its folder made when missing.
std::string DataPathIn(const char* folder, const std::string& file) {
  std::error_code ec;
  // With the error code given, a failure to make the folder does not throw; it shows up later,
  // when the file is opened.
  std::filesystem::create_directories(GetDataFilePath(folder), ec);
  return GetDataFilePath((std::string(folder) + "\\" + file).c_str());
}

int WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << text;
  // Output is buffered, so a write error may appear only at the flush; success is reported after
  // it.
  if (out && out.flush()) return 1;
  AppMessageBox(FormatTemp(TranslateText("Unable to open file for writing: %s"), path.c_str()),
                nullptr, MB_ICONWARNING);
  return 0;
}

}  // namespace

// Letter case counts here, unlike in PowerSupplyBrandName: a listed name typed in another case
// gets "Generic" and so leads to the GENERIC files.
std::string PowerSupplyBrandCode(const std::string& displayName) {
  for (const LEDBrandRow& row : LEDBrandTable())
    if (displayName == row.name) return row.code;
  return "Generic";
}

std::string PowerSupplyBrandName(const std::string& code) {
  const std::string lower = Lower(code);
  for (const LEDBrandRow& row : LEDBrandTable())
    if (Lower(row.code) == lower) return row.name;
  return std::string();
}

std::string BrandFromFileName(const std::string& baseName) {
  std::string lower = Lower(baseName);
  // Undoes the short file name that BrandFilePath gives this code, so that the table can be
  // searched by the code itself.
  if (lower == "ge") lower = "gelighting";
  if (lower == "generic") return "Generic";
  return PowerSupplyBrandName(lower);
}

namespace {

// The code as a file name: codes are upper case, and so is the file of the
// generic supplies, which a file system that tells case apart must find.
std::string FileCode(const std::string& displayName) {
  const std::string code = PowerSupplyBrandCode(displayName);
  return code == "Generic" ? std::string("GENERIC") : code;
}

}  // namespace

std::vector<std::string> ListPowerSupplyBrandFiles() {
  std::vector<std::string> files;
  std::error_code ec;
  // If the folder cannot be opened, the iterator equals the end and the answer is an empty list.
  for (const auto& entry : std::filesystem::directory_iterator(GetDataFilePath(kFolder), ec)) {
    if (!entry.is_regular_file(ec)) continue;
    if (Lower(entry.path().extension().string()) == ".xml") files.push_back(entry.path().string());
  }
  // The system lists a folder in no given order.
  std::sort(files.begin(), files.end());
  return files;
}

// The name must be set first, since both paths are built from it, and the pricing file comes last
// because it only prices records already loaded.
CLEDPowerSupplyBrand::CLEDPowerSupplyBrand(const std::string& displayName) {
  SetName(displayName);
  LoadXMLFile(BrandFilePath(name_), true);
  LoadPricingFile(PricingFilePath(name_));
}

void CLEDPowerSupplyBrand::SetName(const std::string& displayName) {
  name_ = displayName.substr(0, kNameWidth - 1);
}

std::string CLEDPowerSupplyBrand::BrandFolderPath() {
  std::error_code ec;
  std::filesystem::create_directories(GetDataFilePath(kFolder), ec);
  return GetDataFilePath(kFolder);
}

std::string CLEDPowerSupplyBrand::BrandFilePath(const std::string& displayName) {
  std::string code = FileCode(displayName);
  // Only the brand file has the short name; PricingFilePath keeps the full code.
  if (code == "GELIGHTING") code = "GE";
  return DataPathIn(kFolder, code + ".xml");
}

std::string CLEDPowerSupplyBrand::PricingFilePath(const std::string& displayName) {
  return DataPathIn(kPricingFolder, FileCode(displayName) + ".xml");
}

// With clear set, an unreadable file leaves the list empty; without it, the records already there
// stay and the count covers them too.
int CLEDPowerSupplyBrand::LoadXMLFile(const std::string& path, bool clear) {
  const std::string text = ReadWhole(path);
  if (clear) this->clear();
  ReadPowerSupplyBrandFile(text, *this);
  return static_cast<int>(size());
}

int CLEDPowerSupplyBrand::LoadPricingFile(const std::string& path) {
  ReadPowerSupplyPricingFile(ReadWhole(path), *this);
  return static_cast<int>(size());
}

int CLEDPowerSupplyBrand::SaveXML() const {
  // front() is undefined on an empty vector, hence the test; the brand is used only in the log
  // line.
  const std::string brand = empty() ? std::string() : front().BrandText();
  const std::string path = BrandFilePath(name_);
  AppendToLog("write-ps.log", FormatTemp("SaveXML(): %s", brand.c_str()), "at");
  // If the brand file fails, the pricing file is left untouched and the user sees one message.
  if (!WriteText(path, PowerSupplyBrandFileText(*this))) return 0;
  return SavePricingXML();
}

int CLEDPowerSupplyBrand::SavePricingXML() const {
  return WriteText(PricingFilePath(name_), PowerSupplyPricingFileText(*this));
}

int CLEDPowerSupplyBrand::LoadAllBrands() {
  CLogFile log("load-ps-array.log", "at");
  log.Write("---");
  clear();
  for (const std::string& file : ListPowerSupplyBrandFiles()) {
    log.Write(std::filesystem::path(file).stem().string().c_str());
    // The list was cleared once before the loop; passing false lets the records of all files
    // gather in sorted file order.
    LoadXMLFile(file, false);
    LoadPricingFile(PricingFilePath(name_));
  }
  return static_cast<int>(size());
}

void CLEDPowerSupplyBrand::MoveUp(std::size_t i) {
  if (i > 0 && i < size()) std::swap((*this)[i], (*this)[i - 1]);
}

void CLEDPowerSupplyBrand::MoveDown(std::size_t i) {
  // Adding to i, not subtracting from size(), keeps an empty list from wrapping round to a huge
  // unsigned limit.
  if (i + 1 < size()) std::swap((*this)[i], (*this)[i + 1]);
}

// Keys compare as text, so "10" comes before "2" but after "02". Records with equal keys keep
// their order.
void CLEDPowerSupplyBrand::SortBySortKey() {
  std::stable_sort(begin(), end(), [](const CLEDPowerSupply& a, const CLEDPowerSupply& b) {
    return Lower(a.SortText()) < Lower(b.SortText());
  });
}

void CLEDPowerSupplyBrand::SortByVoltage() {
  // A voltage that is no number sorts last, so that the order stays strict.
  std::stable_sort(begin(), end(), [](const CLEDPowerSupply& a, const CLEDPowerSupply& b) {
    // Voltages 24, NaN, 12 become 12, 24, NaN, and the records then get the keys "01", "02", "03".
    // Two NaNs count as equal and keep their order; a bare < would break the ordering
    // std::stable_sort requires.
    return !std::isnan(a.Voltage) && (std::isnan(b.Voltage) || a.Voltage < b.Voltage);
  });
  RenumberSortKeys();
}

// Overwrites every Sort text with the record's present position, so a later SortBySortKey brings
// this order back. The leading zero makes text order follow number order.
void CLEDPowerSupplyBrand::RenumberSortKeys() {
  for (std::size_t k = 0; k < size(); ++k)
    (*this)[k].SetSort(FormatTemp("%02d", static_cast<int>(k + 1)));
}

void CLEDPowerSupplyBrand::AddOrUpdate(const CLEDPowerSupply& record) {
  AddOrReplacePowerSupply(*this, record);
}

CLEDPowerSupply* CLEDPowerSupplyBrand::FindByName(const std::string& name) {
  for (CLEDPowerSupply& s : *this)
    if (s.NameText() == name) return &s;
  return nullptr;
}

CLEDPowerSupply* CLEDPowerSupplyBrand::FindByPartNumber(const std::string& part) {
  for (CLEDPowerSupply& s : *this)
    if (s.PartNumberText() == part) return &s;
  return nullptr;
}

// Each record compared is logged up to and including the match, so the log shows why a search
// failed.
CLEDPowerSupply* CLEDPowerSupplyBrand::FindByNameAndPartNumber(const std::string& name,
                                                               const std::string& part) {
  CLogFile log("psa.log", "at");
  log.Write(FormatTemp("\nSearching for: %s, %s", name.c_str(), part.c_str()));
  for (CLEDPowerSupply& s : *this) {
    log.Write(
        FormatTemp("Name: %s  PartNum: %s", s.NameText().c_str(), s.PartNumberText().c_str()));
    if (s.NameText() == name && s.PartNumberText() == part) return &s;
  }
  return nullptr;
}

// The text holds the watts rounded to a whole number, so records of the same name and brand with
// 99.9 and 100.2 watts both read "100w", and the first is answered.
CLEDPowerSupply* CLEDPowerSupplyBrand::FindByListText(const std::string& text) {
  for (CLEDPowerSupply& s : *this)
    if (s.ListText() == text) return &s;
  return nullptr;
}

// Prices only the first record of that name.
bool CLEDPowerSupplyBrand::SetPrice(const std::string& name, float price) {
  CLEDPowerSupply* s = FindByName(name);
  if (!s) return false;
  s->Price = price;
  return true;
}

void CLEDPowerSupplyBrand::RemoveAt(std::size_t i) {
  if (i < size()) erase(begin() + static_cast<std::ptrdiff_t>(i));
}
