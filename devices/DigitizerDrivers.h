// The tablet drivers of the program's run: one object of each driver, the
// current one and its index, and the Digitize menu's driver items (command
// 2000 + index).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class DIGITIZER;

constexpr UINT kCmdFirstDigitizer = 2000;
constexpr int kDigitizerDriverCount = 6;

struct DigitizerRegistry {
  DIGITIZER* current = nullptr;
  std::vector<std::unique_ptr<DIGITIZER>> drivers;
  int currentIndex = -1;
  int count = 0;
  std::string currentName;  // "Tablet.Current"
};

DigitizerRegistry& Digitizers();

// Fills the Digitize submenu, the item at the position of the menu (the last
// one for -1), with the driver items; the driver list is made once, on the
// first call, and the current driver is the one "Tablet.Current" names.
void BuildDigitizerMenu(HMENU menu, int position);
// Makes the six drivers into the list, loads their settings and appends
// their items to the submenu (when given); the driver "Tablet.Current" names
// is current (index -1 and null when none).
DIGITIZER* AddDigitizerDrivers(std::vector<std::unique_ptr<DIGITIZER>>& list, int& currentIndex,
                               HMENU submenu);
// Makes driver index current: traces "Digitizer: %s", runs its set-up on
// the window and stores its name in "Tablet.Current".
void SelectDigitizer(int index, HWND parent);
// Stores the current driver's name in "Tablet.Current" and runs its set-up.
void SetupCurrentDigitizer(HWND parent);
