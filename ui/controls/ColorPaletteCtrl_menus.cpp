// CColorPaletteCtrl: the palette menus of button 0, the palette file
// lists, the held-button repeat and the wheel routed from the layout.
#include <algorithm>
#include <filesystem>

#include "bitmaps/palettes/ColorPalette.h"
#include "bitmaps/palettes/LoadedPalettes.h"
#include "bitmaps/palettes/PaletteFiles.h"
#include "core/StringHelpers.h"
#include "core/logs/Trace.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/Menus.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SettingsStore2.h"
#include "ui/controls/ColorPaletteCtrl.h"

namespace {

// The value kept under this key is the base name, without folder or extension, as
// ChooseStandardPalette writes it.
constexpr const char* kStandardKey = "Globals.ResourceColorPalette";
constexpr const char* kScrollSpeedKey = "Globals.ColorPaletteScrollSpeed";

std::filesystem::path PaletteFolder() { return PaletteFolderPath(); }

// The base names of the palette folder's files with the extension (letter
// case aside), sorted.
std::vector<std::string> ListPaletteFiles(const char* extension) {
  // A folder that cannot be opened gives an empty list instead of an exception, because the
  // error_code form of the iterator then starts at its end.
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(PaletteFolder(), ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::filesystem::path& path = entry.path();
    if (EqualsNoCase(path.extension().string(), extension)) names.push_back(path.stem().string());
  }
  // The directory hands out its entries in no fixed order. Sorting matters because a name's index
  // is also its offset in the menu commands. The comparison is by byte, so capitals come before
  // small letters.
  std::sort(names.begin(), names.end());
  return names;
}

// Each vinyl list without a palette file of its name becomes one.
void ConvertVinylLists() {
  for (const std::string& base : ListPaletteFiles(".CLR")) {
    CColorPalette probe;
    // A list whose palette file already exists is passed over, so calling this on each menu
    // opening converts a list only once and never overwrites a palette.
    if (!IsPlainPaletteName(base) || PaletteFileExists(probe, base.c_str())) continue;
    const std::string source = (PaletteFolder() / (base + ".CLR")).string();
    CColorPalette vinyl;
    // An unreadable list is skipped without stopping the others, and is tried again on the next
    // call.
    if (!LoadVinylColors(vinyl, source.c_str())) continue;
    TraceMsg("Converting %s to %s", source.c_str(), PalettePath(probe, base.c_str()).c_str());
    SavePaletteFile(vinyl, base.c_str(), true);
  }
}

}  // namespace

UINT CColorPaletteCtrl::ScrollRepeatDelay() {
  // Without a settings store, or without the setting, the delay is 50; a stored zero or negative
  // value gives 50 as well.
  const int ms =
      CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault(kScrollSpeedKey, 50) : 50;
  return ms <= 0 ? 50u : static_cast<UINT>(ms);
}

void CColorPaletteCtrl::OnInitPalettes() {
  standardNames_ = ListPaletteFiles(".PAL");
  if (jobPalette_) {
    // Converting has to come before the listing, or the new palette files would be missing from
    // the menu.
    ConvertVinylLists();
    jobNames_ = ListPaletteFiles(".PAL");
  }
  // The picker's palettes may have changed on disk too.
  PickerPalettes().ReloadAll();
  if (HWND parent = GetParent()) ::InvalidateRect(parent, nullptr, TRUE);
}

void CColorPaletteCtrl::ShowPaletteMenu() {
  // The job list is read from disk at each opening, while the standard menu shows the list
  // OnInitPalettes made last.
  if (jobPalette_) {
    ConvertVinylLists();
    jobNames_ = ListPaletteFiles(".PAL");
  }
  const std::vector<std::string>& names = jobPalette_ ? jobNames_ : standardNames_;
  const UINT first = jobPalette_ ? kJobMenuFirst : kStandardMenuFirst;
  HMENU menu = CreatePopupMenu();
  const std::string shown = palette_ ? PaletteBaseName(palette_->GetName()) : std::string();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Only the standard menu marks an entry: the one whose name matches the palette shown, letter
    // case aside.
    const bool checked = !jobPalette_ && EqualsNoCase(names[i], shown);
    AppendMenu(menu, MF_STRING | (checked ? MF_CHECKED : 0), first + static_cast<UINT>(i),
               names[i].c_str());
  }
  POINT at{buttons_[0].x, buttons_[0].y};
  ::ClientToScreen(GetSafeHwnd(), &at);
  // TPM_RETURNCMD makes the call return the chosen command instead of posting it. A dismissed menu
  // returns 0, which lies below either first command and so ends at the range check.
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_BOTTOMALIGN, at.x, at.y, 0, GetSafeHwnd(), nullptr));
  DestroyMenu(menu);
  // The button is released before the check, so that it is also drawn raised when nothing was
  // chosen.
  pressed_ = -1;
  InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
  // With three standard names, 26000 to 26002 pass and become index 0 to 2.
  if (chosen < first || chosen >= first + names.size()) return;
  if (jobPalette_)
    ChooseJobPalette(static_cast<int>(chosen - first));
  else
    ChooseStandardPalette(static_cast<int>(chosen - first));
}

void CColorPaletteCtrl::ChooseStandardPalette(int index) {
  if (!palette_ || index < 0 || index >= static_cast<int>(standardNames_.size())) return;
  const std::string name = standardNames_[static_cast<std::size_t>(index)];
  // Compared before the load, while the palette still carries its former name.
  const bool same = EqualsNoCase(PaletteBaseName(palette_->GetName()), name);
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(kStandardKey, name.c_str());
  LoadPaletteFile(*palette_, name.c_str(), true, true);
  scroll_ = 0;
  moreCells_ = false;
  // Loading the same file again keeps the selected cell if it still exists; with cell 12 selected
  // and only 10 colours loaded, the selection is dropped.
  if (!same || selected_ >= palette_->GetCount()) selected_ = -1;
  if (CFrameWnd* frame = GetDockSite()) frame->RecalcLayout(true);
  InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
}

// Unlike the standard choice, this one is not written to the settings, and the selection stays
// whenever its index still fits, even if another file was loaded.
void CColorPaletteCtrl::ChooseJobPalette(int index) {
  if (!palette_ || index < 0 || index >= static_cast<int>(jobNames_.size())) return;
  palette_->LoadFromDataFolder(jobNames_[static_cast<std::size_t>(index)].c_str());
  scroll_ = 0;
  if (selected_ >= palette_->GetCount()) selected_ = -1;
  if (CFrameWnd* frame = GetDockSite()) frame->RecalcLayout(true);
  InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
}

bool CColorPaletteCtrl::RouteWheel(WPARAM wParam, POINT screen) {
  if (!GetSafeHwnd() || !IsVisible()) return false;
  RECT window{};
  ::GetWindowRect(GetSafeHwnd(), &window);
  if (screen.x < window.left || screen.x >= window.right || screen.y < window.top ||
      screen.y >= window.bottom)
    return false;
  TraceMsg("handling cp mw");
  const bool towardUser = GET_WHEEL_DELTA_WPARAM(wParam) < 0;
  TraceMsg(towardUser ? "mw down" : "mw up");
  // The size of the wheel delta does not count: a delta of -120 or -240 both give two calls of
  // Scroll(1).
  for (int step = 0; step < 2; ++step) Scroll(towardUser ? 1 : -1);
  return true;
}

// The timer's id is the scroll button's number. The running timer is killed first, so at most one
// repeats at a time.
void CColorPaletteCtrl::StartRepeat(int timer) {
  if (!GetSafeHwnd()) return;
  if (repeatTimer_) ::KillTimer(GetSafeHwnd(), repeatTimer_);
  repeatTimer_ = static_cast<UINT>(timer);
  ::SetTimer(GetSafeHwnd(), repeatTimer_, ScrollRepeatDelay(), nullptr);
}

void CColorPaletteCtrl::StopRepeat() {
  if (repeatTimer_ && GetSafeHwnd()) ::KillTimer(GetSafeHwnd(), repeatTimer_);
  repeatTimer_ = 0;
}

void CColorPaletteCtrl::OnRepeat(UINT timer) {
  if (timer != 1 && timer != 3) return;
  // Held with the left button a back button steps back; with the right
  // button the two swap; with no button held nothing happens.
  if (heldButton_ == 0 || pressed_ < 0) {
    StopRepeat();
    return;
  }
  // Button 1 held left gives true == true, back; button 1 held right gives true == false, forward;
  // button 3 held right gives false == false, back.
  const bool back = (pressed_ == 1) == (heldButton_ == 1);
  Scroll(back ? -1 : 1);
}
