// Fuzzes the reader of the toolbox definition text ("sToolboxDef60" and
// "sToolboxDef" of the settings): any text gives at most 200 families, none
// of them empty, and the definition written from them reads back as the
// same families.
#include <cstdint>
#include <string>

#include "ui/toolbox/ToolboxFamilies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CToolboxFamilies families;
  families.SetDefinition(std::string(reinterpret_cast<const char*>(data), size));
  families.Parse();
  if (families.GetCount() > CToolboxFamilies::kMaxFamilies) __builtin_trap();
  for (const CToolFamily& family : families.GetFamilies())
    if (family.empty()) __builtin_trap();
  const std::vector<CToolFamily> first = families.GetFamilies();
  families.SetDefinition(families.MakeDefinition());
  families.Parse();
  if (families.GetFamilies() != first) __builtin_trap();
  return 0;
}
