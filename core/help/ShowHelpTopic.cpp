#include "core/help/ShowHelpTopic.h"

#include <filesystem>
#include <system_error>

#include "services/ApplicationFolders.h"
#include "services/settings/GlobalSettings.h"
#include "services/resources/LanguageResources.h"
#include "services/settings/SettingsStore2.h"
#include "core/startup/AppGlobals.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/logs/LogTab.h"
#include "core/logs/Trace.h"
#include "platform/system/ShellOpen.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/WindowPosition.h"

namespace {
constexpr const char* kDefaultHelpFile = "Lumaform.chm";

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string HelpFileName() {
  const char* name = GetHelpFileName();
  return name && *name ? name : kDefaultHelpFile;
}

// The folder of the unpacked HTML help in the program folder.
std::string HelpFolder() {
  std::string name = HelpFileName();
  std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return ApplicationFolders::ProgramFolder() + "/" + name;
}

std::string WebAddress() {
  std::string base = kDefaultHelpWebAddress;
  if (CurrentSettingsStore) base = CurrentSettingsStore->GetString("HelpWebAddress", base.c_str());
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}
}  // namespace

std::string HelpTopicTarget(const char* topic) {
  std::string page = topic ? topic : "";
  if (Globals.WebHelpModeHND) return HelpFolder() + "/" + page + ".htm";
  if (Globals.WebHelpMode) {
    std::string address = WebAddress() + "/" + page;
    if (!EndsWith(address, ".htm")) address += ".htm";
    return address;
  }
  if (page.compare(0, 2, "c/") == 0) page.replace(0, 2, "cmds_ver7/");
  return HelpFolder() + "/" + page;
}

void ShowHelpTopic(const char* topic) {
  if (!TheLanguageResources().IsHelpAvailable()) return;
  CBusyScope busy;
  if (Globals.WebHelpModeHND)
    LogTabPrintf("CHM: %s\r\n", FormatTemp("%s::/%s.htm", HelpFileName().c_str(), topic ? topic : ""));
  const std::string target = HelpTopicTarget(topic);
  int result = PlatformShellOpen(target);
  if (result <= 32) TraceMsg("Help page not opened (%d): %s", result, target.c_str());
}

bool IsHelpTopicInstalled(const char* topic) {
  if (!TheLanguageResources().IsHelpAvailable()) return false;
  if (Globals.WebHelpMode && !Globals.WebHelpModeHND) return true;
  std::error_code error;
  return std::filesystem::is_regular_file(HelpTopicTarget(topic), error);
}

void SetHelpButtonState(HWND button, const char* topic) {
  if (!button) return;
  const bool installed = IsHelpTopicInstalled(topic);
  EnableWindow(button, installed ? TRUE : FALSE);
  SetControlToolTip(button, installed ? "" : kHelpNotInstalledTip);
}
