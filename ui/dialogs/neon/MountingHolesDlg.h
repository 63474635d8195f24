// CMountingHolesDlg: the modeless dialog (template 235) in which the
// mounting-hole presets are added, changed and removed: a name box (1350,
// at most 20 characters kept as 19), a size box (1349, a length in display
// units), the preset list (1348, one "name<TAB>size" line each), Add
// (1011), Remove (4), Change (1013), Use (1014, also a double click in the
// list), Close and Help. The list is the program's (GetCustomMountingHoles);
// Use and Close save it and refill the hole box of the "Neon Tools" bar.
// Enter does nothing. User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

struct MountingHole;

constexpr unsigned kMountingHolesTemplateId = 235;
constexpr int kMhName = 1350;
constexpr int kMhSize = 1349;
constexpr int kMhList = 1348;
constexpr int kMhAdd = 1011;
constexpr int kMhRemove = 4;
constexpr int kMhChange = 1013;
constexpr int kMhUse = 1014;

class CMountingHolesDlg {
 public:
  // The dialog of the view's command 23465, made on top of the parent;
  // null when it cannot be made. The dialog deletes itself when closed.
  static CMountingHolesDlg* Open(HWND parent);

  HWND GetSafeHwnd() const { return hwnd_; }
  // The preset that Use chose last, or null.
  // Only the tests call it; defined in tests/support/probes.
  const MountingHole* GetCurrentHole() const;

  // The events, as the controls send them.
  void OnAdd();
  void OnRemove();
  void OnChange();
  void OnSelChange();
  void OnUse();
  void OnClose();

 private:
  CMountingHolesDlg() = default;
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  // The list filled from the presets, the index selected (-1 none).
  void Fill(int select);
  int Selected() const;
  // The name and size boxes read.
  void ReadFields(std::string& name, float& size) const;
  void SaveAndRefillBar();

  HWND hwnd_ = nullptr;
  int current_ = -1;
};
