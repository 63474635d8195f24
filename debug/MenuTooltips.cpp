#include "debug/MenuTooltips.h"

#include <cstring>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbox/MenuCommands.h"

std::vector<unsigned> CheckMenuTooltips(HMENU menu) {
  if (!menu && g_MainFrame) menu = g_MainFrame->GetMainMenu();
  std::vector<unsigned> missing;
  if (!menu) return missing;
  CMenuCommands commands;
  CollectMenuCommands(menu, commands);
  for (const MenuCommand& command : commands.GetRecords()) {
    const std::string text = GetResString(command.id);
    const std::size_t split = text.find('\n');
    const std::string tip = split == std::string::npos ? std::string() : text.substr(split + 1);
    if (!tip.empty()) continue;
    missing.push_back(command.id);
    TraceMsgUngated("No tooltip: %u %s", command.id, command.name.c_str());
  }
  AppMessageBox(FormatTemp(TranslateText("%d of %d menu commands have no tooltip."),
                           static_cast<int>(missing.size()), commands.GetCount()),
                nullptr, MB_OK | MB_ICONINFORMATION);
  return missing;
}
