// The custom modules of the module database: the values a layout file's
// custom module gives a database entry, and the user's custom module files.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "core/files/DataFiles.h"
#include "core/files/PlainFileName.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "platform/files/PlatformFiles.h"

namespace fs = std::filesystem;

namespace {

std::string BrandText(const CLEDModule& m) { return std::string(m.Brand, strnlen(m.Brand, 51)); }

// The file is a module document holding modules of that brand only.
bool IsCustomModuleFileOf(const fs::path& path, const std::string& brand) {
  std::vector<CLEDModule> rows;
  std::string error;
  if (!ReadModuleDocumentFile(path.string(), rows, error) || rows.empty()) return false;
  return std::all_of(rows.begin(), rows.end(),
                     [&](const CLEDModule& m) { return BrandText(m) == brand; });
}

}  // namespace

void CLEDModules::CopyFileModule(CLEDModule& entry, const CLEDModule& file) {
  std::memcpy(entry.MM, file.MM, sizeof entry.MM);
  std::memcpy(entry.Brand, file.Brand, sizeof entry.Brand);
  std::memcpy(entry.Module_Name, file.Module_Name, sizeof entry.Module_Name);
  std::memcpy(entry.Part_Number, file.Part_Number, sizeof entry.Part_Number);
  std::memcpy(entry.Series, file.Series, sizeof entry.Series);
  entry.Length = file.Length;
  entry.Width = file.Width;
  entry.Depth = file.Depth;
  entry.LEDs = file.LEDs;
  entry.Watts = file.Watts;
  entry.Color = file.Color;
  entry.Modules_Per_Foot = file.Modules_Per_Foot;
  entry.Max_Center_To_Center = file.Max_Center_To_Center;
  entry.Spread_Angle = file.Spread_Angle;
  entry.Output_Lumens = file.Output_Lumens;
  entry.Gap = file.Gap;
  std::memcpy(entry.Sort, file.Sort, sizeof entry.Sort);
}

int CLEDModules::SaveCustomModules() {
  std::map<std::string, std::vector<CLEDModule>> brands;
  for (CLEDModule& m : *this) {
    if (!IsKnownBrandName(BrandText(m))) m.ChangeFlags(LED_MOD_CUSTOM, true);
    if (m.HasFlags(LED_MOD_CUSTOM)) brands[BrandText(m)].push_back(m);
  }
  const fs::path folder = GetDataFilePath("LED\\CustomModules");
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The file of a brand that no longer has custom modules goes; only a
  // module document whose modules are all of the brand it is named after
  // is such a file, so anything else the user keeps in the folder stays.
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    const std::string brand = path.stem().string();
    if (path.extension() != ".xml" || brands.count(brand)) continue;
    if (IsCustomModuleFileOf(path, brand)) stale.push_back(path);
  }
  for (const fs::path& path : stale) fs::remove(path, ec);
  int written = 0;
  for (const auto& [brand, rows] : brands) {
    if (!IsPlainFileNamePart(brand)) continue;
    const std::string text = WriteModuleDocument(rows);
    const std::string path = (folder / (brand + ".xml")).string();
    if (PlatformWriteFileAtomically(path, text.data(), text.size())) ++written;
  }
  return written;
}

int CLEDModules::LoadCustomModules() {
  const fs::path folder = GetDataFilePath("LED\\CustomModules");
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".xml") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  int appended = 0;
  for (const fs::path& path : files) {
    std::vector<CLEDModule> rows;
    std::string error;
    if (!ReadModuleDocumentFile(path.string(), rows, error)) continue;
    for (CLEDModule& row : rows) {
      bool known = false;
      for (const CLEDModule& m : *this) known = known || m.IsSameModule(row);
      if (known) continue;
      row.ChangeFlags(LED_MOD_CUSTOM, true);
      push_back(row);
      ++appended;
    }
  }
  return appended;
}
