#include "led/powersupplies/LEDPowerSupplyDB.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "led/database/LEDModules.h"

namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(a[k])) !=
        std::tolower(static_cast<unsigned char>(b[k])))
      return false;
  return true;
}

}  // namespace

CLEDPowerSupplyDB& GetLEDPowerSupplyDB() {
  static CLEDPowerSupplyDB database;
  return database;
}

int CLEDPowerSupplyDB::ReloadFromFolder() {
  const std::vector<std::string> files = ListPowerSupplyBrandFiles();
  if (files.empty()) return GetBrandCount();
  brands_.clear();
  for (const std::string& file : files) {
    const std::string name = BrandFromFileName(std::filesystem::path(file).stem().string());
    if (name.empty()) continue;
    brands_.push_back(std::make_unique<CLEDPowerSupplyBrand>(name));
  }
  return GetBrandCount();
}

int CLEDPowerSupplyDB::EnsureLoaded() {
  return brands_.empty() ? ReloadFromFolder() : GetBrandCount();
}

CLEDPowerSupplyBrand* CLEDPowerSupplyDB::FindBrand(const std::string& displayName) {
  const bool known = IsKnownBrandName(displayName);
  for (const auto& brand : brands_) {
    if (brand->GetName() == displayName) return brand.get();
    if (!known && EqualIgnoringCase(brand->GetName(), "Generic")) return brand.get();
  }
  return nullptr;
}

CLEDPowerSupplyBrand* CLEDPowerSupplyDB::AddBrand(const std::string& displayName) {
  brands_.push_back(std::make_unique<CLEDPowerSupplyBrand>(displayName));
  return brands_.back().get();
}

float CLEDPowerSupplyDB::GetPrice(const CLEDPowerSupply& record) {
  EnsureLoaded();
  CLEDPowerSupplyBrand* brand = FindBrand(record.BrandText());
  const CLEDPowerSupply* found = brand ? brand->FindByName(record.NameText()) : nullptr;
  return found ? found->GetPrice() : 0.0f;
}

bool CLEDPowerSupplyDB::SetPrice(const CLEDPowerSupply& record, float price) {
  EnsureLoaded();
  CLEDPowerSupplyBrand* brand = FindBrand(record.BrandText());
  return brand && brand->SetPrice(record.NameText(), price);
}

void CLEDPowerSupplyDB::FillMissingPrice(CLEDPowerSupply& record) {
  if (record.Price == 0) record.Price = GetPrice(record);
}

int CLEDPowerSupplyDB::CopyBrand(const std::string& displayName, CLEDPowerSupplyBrand& list) {
  if (CLEDPowerSupplyBrand* brand = FindBrand(displayName)) {
    list.clear();
    for (const CLEDPowerSupply& s : *brand) {
      CLEDPowerSupply copy;
      copy.CopyPowerSupplyRecord(s);
      list.push_back(copy);
    }
  }
  return static_cast<int>(list.size());
}

int CLEDPowerSupplyDB::SaveAll() const {
  for (const auto& brand : brands_) brand->SaveXML();
  return static_cast<int>(brands_.size());
}

void CLEDPowerSupplyDB::SaveAllPricing() {
  for (const auto& brand : brands_) brand->SavePricingXML();
}

std::string CLEDPowerSupplyDB::GetPricingPath(const std::string& displayName) {
  for (const auto& brand : brands_)
    if (brand->GetName() == displayName) return CLEDPowerSupplyBrand::PricingFilePath(displayName);
  return std::string();
}

std::string CLEDPowerSupplyDB::ReadPricingText(const std::string& code) {
  const std::string path = GetPricingPath(PowerSupplyBrandName(code));
  if (path.empty()) return std::string();
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
