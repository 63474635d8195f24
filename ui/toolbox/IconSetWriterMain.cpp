// lumaform_iconsets: writes the icon sets a fresh installation has into a
// folder (data/Icons of the source tree through scripts/make-icon-sets.sh):
// for each set its toolbox configuration ("<name>.tbx", the tools of the
// default toolbox families) and its icon file ("<name>.hci"), the icons
// drawn from the program's own toolbar images.
//
//   lumaform_iconsets FOLDER
//
// "Lumaform" has 30-pixel icons; "Lumaform Large" 40-pixel icons with every
// image pixel doubled, and shows the shape tools' group ("Rectangle") as a
// toolbar of its own when it is chosen.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/files/PlatformFiles.h"
#include "platform/windows/PlatformApp.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/toolbars/ToolBarImages.h"
#include "ui/toolbox/HCIconFile.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/ToolboxConfig.h"

namespace {

struct IconSet {
  const char* name;
  int size;
  int scale;
  // The group shown as a toolbar when the set is chosen; "" for none.
  const char* toolbar;
};

constexpr IconSet kSets[] = {{"Lumaform", 30, 1, ""}, {"Lumaform Large", 40, 2, "Rectangle"}};

bool WriteSet(const IconSet& set, const std::filesystem::path& folder) {
  ToolboxConfig config;
  FillBuiltInToolboxSet(config);
  config.name = set.name;
  config.iconSize = set.size;
  if (*set.toolbar) {
    if (config.FindGroupMembers(set.toolbar).empty()) {
      std::fprintf(stderr, "%s: the toolbox has no group %s\n", set.name, set.toolbar);
      return false;
    }
    config.defaultToolbars = set.toolbar;
  }
  CHCIcons table;
  if (table.BuildFromToolbarImages(config, set.scale) <= 2) {
    std::fprintf(stderr, "%s: no toolbar image was found\n", set.name);
    return false;
  }
  const std::string tbx = (folder / (std::string(set.name) + ".tbx")).string();
  const std::string hci = (folder / (std::string(set.name) + ".hci")).string();
  const std::string text = config.FormatDefinition();
  if (!PlatformWriteFileAtomically(tbx, text.data(), text.size()) ||
      !SaveHighColorIcons(hci, table)) {
    std::fprintf(stderr, "%s: the files could not be written\n", set.name);
    return false;
  }
  std::printf("%s: %d icons of %d pixels\n", set.name, table.GetCount(), set.size);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lumaform_iconsets FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  PlatformStart(argc, argv);
  CSimpleSettingsStore store;
  CurrentSettingsStore = &store;
  TheToolBarImages().LoadStandardStrips();
  for (const IconSet& set : kSets)
    if (!WriteSet(set, folder)) return 1;
  return 0;
}
