// lumaform_iconsets: writes the icon sets a fresh installation has into a
// folder (data/Icons of the source tree through scripts/make-icon-sets.sh):
// for each set its toolbox configuration ("<name>.tbx", the tools of the
// default toolbox families, shown as a fresh toolbox shows them), its icon
// groups ("<name>.grp") and its icon file ("<name>.hci"), the icons
// drawn from the program's own toolbar images.
//
//   lumaform_iconsets FOLDER
//
// "Lumaform" has 30-pixel icons; "Lumaform Large" 40-pixel icons with every
// image pixel doubled, and shows the shape tools' group ("Rectangle") as a
// toolbar of its own when it is chosen.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/files/PlatformFiles.h"
#include "platform/windows/PlatformApp.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/toolbars/ToolBarImages.h"
#include "ui/toolbox/HCIconFile.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/IconGroups.h"
#include "ui/toolbox/ToolboxConfig.h"
#include "ui/toolbox/ToolboxFamilies.h"

namespace {

struct IconSet {
  const char* name;
  int size;
  int scale;
  // The group shown as a toolbar when the set is chosen; "" for none.
  const char* toolbar;
};

constexpr IconSet kSets[] = {{"Lumaform", 30, 1, ""}, {"Lumaform Large", 40, 2, "Rectangle"}};

// The configuration a fresh installation's toolbox shows: its buttons are
// the commands of the one-per-family toolbox, in that order, so that the
// high-colour toolbox has every tool where the classic one has it. Each
// such command brings its whole group along: a group of which only one
// command has a button of its own is folded behind it (the others in its
// fly-out); in a group of several the others are kept without a button.
// Groups none of whose commands has a button follow, folded.
void FillFreshToolboxSet(ToolboxConfig& config) {
  ToolboxConfig groups;
  FillBuiltInToolboxSet(groups);
  CToolboxFamilies flat;
  flat.Reset(false, true);
  std::vector<int> order;
  for (const CToolFamily& family : flat.GetFamilies())
    for (unsigned id : family) order.push_back(static_cast<int>(id));
  auto flatPosition = [&](int id) {
    const auto at = std::find(order.begin(), order.end(), id);
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
  };
  config.icons.clear();
  auto addGroup = [&](const std::string& group) {
    std::vector<int> members;
    for (int position : groups.FindGroupMembers(group))
      members.push_back(groups.icons[static_cast<std::size_t>(position)].id);
    // Those with a button first, in the toolbox's order.
    std::stable_sort(members.begin(), members.end(), [&](int a, int b) {
      const int pa = flatPosition(a);
      const int pb = flatPosition(b);
      return pa >= 0 && (pb < 0 || pa < pb);
    });
    int withButton = 0;
    for (int id : members)
      if (flatPosition(id) >= 0) ++withButton;
    for (std::size_t i = 0; i < members.size(); ++i) {
      ToolboxIcon icon(members[i], groups.GetGroupText(members[i]));
      if (withButton <= 1)
        icon.flags = kIconCollapsed | (i == 0 ? kIconShown : 0);
      else
        icon.flags = flatPosition(members[i]) >= 0 ? kIconShown : 0;
      config.AppendIcon(icon);
    }
  };
  for (int id : order) {
    if (config.HasCommand(id)) continue;
    const std::string group = groups.GetFirstGroup(id);
    if (group.empty())
      config.AppendIcon(ToolboxIcon(id, ""));
    else
      addGroup(group);
  }
  for (const ToolboxIcon& icon : std::vector<ToolboxIcon>(groups.icons))
    if (!config.HasCommand(icon.id)) addGroup(icon.FirstGroup());
}

bool WriteSet(const IconSet& set, const std::filesystem::path& folder) {
  ToolboxConfig config;
  FillFreshToolboxSet(config);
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
  const std::string grp = (folder / (std::string(set.name) + ".grp")).string();
  const std::string text = config.FormatDefinition();
  // The icon groups keep the whole group texts (the ".tbx" keeps 20
  // characters of each).
  CIconGroups groups;
  for (const ToolboxIcon& icon : config.icons) {
    if (icon.group.empty()) continue;
    MenuCommand record;
    record.id = static_cast<unsigned>(icon.id);
    record.group = icon.group;
    groups.Add(record);
  }
  if (!PlatformWriteFileAtomically(tbx, text.data(), text.size()) ||
      !SaveHighColorIcons(hci, table) || !groups.Save(grp)) {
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
