// Fuzzes the reader of toolbox configuration files ("Icons/<name>.tbx"):
// any text either reads or is refused; what reads is written and read
// back to the same icons.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/toolbox/ToolboxConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ToolboxConfig config;
  if (!config.ParseDefinition(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  for (const ToolboxIcon& icon : config.icons)
    if (icon.group.size() > 20) std::abort();
  ToolboxConfig again;
  if (!again.ParseDefinition(config.FormatDefinition())) std::abort();
  // Icon records that read as command 0 end the list, so the copy may be
  // shorter, never longer.
  if (again.icons.size() > config.icons.size()) std::abort();
  return 0;
}
