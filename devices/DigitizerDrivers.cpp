/*
 * Keeps one list of tablet drivers for the whole run and ties it to the menu and to the stored
 * choice. BuildDigitizerMenu must run first: it reads the saved name, creates the drivers and
 * marks the matching one as current. Selection and set-up then work on that shared registry and
 * write the name back to the settings.
 */
#include "devices/DigitizerDrivers.h"

#include <strings.h>

#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"
#include "devices/CalComp.h"
#include "devices/HIPAD.h"
#include "devices/Kurta.h"
#include "devices/Numonics.h"
#include "devices/Summa.h"
#include "devices/WinTabDigitizer.h"
#include "platform/windows/Menus.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr const char* kCurrentKey = "Tablet.Current";

// The name in the registry is updated even when there is no settings store, so the choice then
// holds for this run only.
void StoreCurrentName(const DIGITIZER& driver) {
  Digitizers().currentName = driver.GetName();
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(kCurrentKey, driver.GetName().c_str());
}

}  // namespace

DigitizerRegistry& Digitizers() {
  static DigitizerRegistry registry;
  return registry;
}

DIGITIZER* AddDigitizerDrivers(std::vector<std::unique_ptr<DIGITIZER>>& list, int& currentIndex,
                               HMENU submenu) {
  // Clearing destroys the earlier drivers, so pointers into the list become invalid and the caller
  // must take the returned one. BuildDigitizerMenu calls this only while its list is empty.
  list.clear();
  list.push_back(std::make_unique<Summa>());
  list.push_back(std::make_unique<Kurta>());
  list.push_back(std::make_unique<CalComp>());
  list.push_back(std::make_unique<Numonics>());
  list.push_back(std::make_unique<HIPAD>());
  list.push_back(std::make_unique<WinTabDigitizer>());
  currentIndex = -1;
  DIGITIZER* current = nullptr;
  const std::string& wanted = Digitizers().currentName;
  for (std::size_t i = 0; i < list.size(); ++i) {
    DIGITIZER& driver = *list[i];
    driver.LoadSettings();
    // The comparison ignores case and the first match wins. Without a match the result is null and
    // the index stays -1.
    if (!current && strcasecmp(driver.GetName().c_str(), wanted.c_str()) == 0) {
      current = &driver;
      currentIndex = static_cast<int>(i);
    }
    // Command numbers follow the list order, so the third driver gets the first number plus 2;
    // reordering the list changes what each number selects.
    if (submenu)
      AppendMenu(submenu, MF_STRING, kCmdFirstDigitizer + static_cast<UINT>(i),
                 driver.GetName().c_str());
  }
  return current;
}

void BuildDigitizerMenu(HMENU menu, int position) {
  // Position -1 stands for the last item: a menu of 9 items gives index 8.
  const int at = position == -1 && menu ? GetMenuItemCount(menu) - 1 : position;
  HMENU submenu = menu ? GetSubMenu(menu, at) : nullptr;
  if (!submenu) {
    AppMessageBox("Can't find Digitize menu!", nullptr, MB_OK);
    return;
  }
  DigitizerRegistry& registry = Digitizers();
  if (!registry.drivers.empty()) {
    // The list lives for the run; a menu made again gets its items.
    if (GetMenuState(submenu, kCmdFirstDigitizer, MF_BYCOMMAND) == kMenuNoItem)
      for (int i = 0; i < registry.count; ++i)
        AppendMenu(submenu, MF_STRING, kCmdFirstDigitizer + static_cast<UINT>(i),
                   registry.drivers[static_cast<std::size_t>(i)]->GetName().c_str());
    return;
  }
  std::string name = CurrentSettingsStore ? CurrentSettingsStore->GetString(kCurrentKey, "\"\"")
                                          : std::string("\"\"");
  if (name.size() > 260) name.resize(260);
  // The name must be in the registry before the next call, which looks there for the driver to
  // make current.
  registry.currentName = name;
  registry.current = AddDigitizerDrivers(registry.drivers, registry.currentIndex, submenu);
  // This constant has to equal the number of drivers created above, because SelectDigitizer checks
  // its index against the count and then indexes the list unchecked.
  registry.count = kDigitizerDriverCount;
}

void SelectDigitizer(int index, HWND parent) {
  DigitizerRegistry& registry = Digitizers();
  // Choosing the current driver again does nothing, so it does not reopen the set-up dialog.
  if (index < 0 || index >= registry.count || index == registry.currentIndex) return;
  registry.currentIndex = index;
  registry.current = registry.drivers[static_cast<std::size_t>(index)].get();
  TraceMsg("Digitizer: %s", registry.current->GetName().c_str());
  // The dialog's answer is not used: the new driver stays current and its name is stored even when
  // the dialog is not accepted.
  registry.current->Setup(parent);
  StoreCurrentName(*registry.current);
}

void SetupCurrentDigitizer(HWND parent) {
  DIGITIZER* current = Digitizers().current;
  if (!current) return;
  StoreCurrentName(*current);
  current->Setup(parent);
}
