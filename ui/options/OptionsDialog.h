// DoOptionsDialog: Tools > Options (command 30010), the modal "Options"
// sheet of the program's preferences, in ten page slots (index from 0):
// General, View, Edit, Save, Text, LED, Tools, Directories, Keyboard and
// High Color Toolbox. The slot of the page that comes with another part of
// the program (Directories) is filled through
// SetOptionsPageMaker; an empty slot is left out of the sheet without
// moving the others' indexes. On OK the unit chosen on the General page
// becomes "Globals.Metric", the page then shown becomes
// "Globals.LastOptionTab", the LED report set-up is read again, the
// current property bar shows the new values, the layout is regenerated
// and all settings are saved; Cancel commits none of that (what the pages
// applied stays applied). User-interface thread only.
#pragma once

#include <functional>
#include <memory>

class CPropertyPage;

// The slots of the sheet.
enum : int {
  kOptionsGeneralPage = 0,
  kOptionsViewPage = 1,
  kOptionsEditPage = 2,
  kOptionsSavePage = 3,
  kOptionsTextPage = 4,
  kOptionsLEDPage = 5,
  kOptionsToolsPage = 6,
  kOptionsDirectoriesPage = 7,
  kOptionsKeyboardPage = 8,
  kOptionsToolboxPage = 9,
  kOptionsPageSlots = 10,
};

// Makes the page of a slot for one run of the sheet; null leaves the slot
// out.
using OptionsPageMaker = std::function<std::unique_ptr<CPropertyPage>()>;
// Sets (or, with an empty maker, clears) the maker of a slot; the built-in
// slots cannot be replaced (false).
bool SetOptionsPageMaker(int slot, OptionsPageMaker maker);

// Opens the sheet on the page of the slot, or on "Globals.LastOptionTab"
// when the slot is negative (a slot not in the sheet opens the first
// page). 1 when the user closed it with OK, 0 otherwise.
int DoOptionsDialog(int page);
