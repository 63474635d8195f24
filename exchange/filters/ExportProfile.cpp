/*
 * Keeps named sets of layer names in the application's settings. One entry lists the profile
 * names, each profile has an entry under its own name holding its layers, and a third entry holds
 * the current profile's name. The array mirrors this in two parallel vectors, names and profiles,
 * which change together. Adding and removing write everything back at once, so Load or FillCombo
 * has to run first: otherwise the stored list would be replaced by the few names in memory.
 */
#include "exchange/filters/ExportProfile.h"

#include "core/logs/Trace.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/ProfileHelpers.h"

namespace {

constexpr const char* kProfileList = "ProfileList";
constexpr const char* kCurrentProfile = "CurrentExportProfile";

}  // namespace

// Either brace ends a piece and empty pieces are dropped, so "{A}{}{B}" gives A and B, and text
// without braces gives one piece.
std::vector<std::string> SplitBraced(const std::string& value) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : value) {
    if (c == '{' || c == '}') {
      if (!piece.empty()) pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

// Only names that are not empty and contain no brace come back unchanged from SplitBraced.
std::string JoinBraced(const std::vector<std::string>& names) {
  std::string value;
  for (const std::string& name : names) value += "{" + name + "}";
  return value;
}

void CExportProfile::Load(const char* section, const std::string& profileName) {
  name = profileName;
  layerNames = SplitBraced(GetAppProfileCString(section, profileName.c_str(), ""));
}

void CExportProfile::Save(const char* section) const {
  WriteAppProfileString(section, name.c_str(), JoinBraced(layerNames).c_str());
}

void CExportProfile::Dump() const {
  TraceMsg("CExportProfile(%s): ", name.c_str());
  for (std::size_t i = 0; i < layerNames.size(); ++i)
    TraceMsg("   layer name[%d] = %s", static_cast<int>(i), layerNames[i].c_str());
}

void CExportProfileArray::Clear() {
  profiles_.clear();
  names_.clear();
}

void CExportProfileArray::Load() {
  Clear();
  // The list alone decides which profiles exist; an entry it doesn't name is never read.
  names_ = SplitBraced(GetAppProfileCString(kExportProfilesSection, kProfileList, ""));
  for (const std::string& name : names_) {
    auto profile = std::make_unique<CExportProfile>();
    profile->Load(kExportProfilesSection, name);
    profile->Dump();
    profiles_.push_back(std::move(profile));
  }
}

void CExportProfileArray::Save() const {
  WriteAppProfileString(kExportProfilesSection, kProfileList, JoinBraced(names_).c_str());
  for (const auto& profile : profiles_) profile->Save(kExportProfilesSection);
}

int CExportProfileArray::Find(const std::string& name) const {
  for (std::size_t i = 0; i < profiles_.size(); ++i)
    if (profiles_[i]->name == name) return static_cast<int>(i);
  return -1;
}

// The array keeps ownership; the pointer ends with the next Load, Clear or removal of that
// profile.
CExportProfile* CExportProfileArray::Get(const std::string& name) {
  const int i = Find(name);
  return i < 0 ? nullptr : profiles_[static_cast<std::size_t>(i)].get();
}

std::string CExportProfileArray::GetCurrentName() const {
  return GetAppProfileCString(kExportProfilesSection, kCurrentProfile, "");
}

void CExportProfileArray::SetCurrent(const std::string& name) {
  WriteAppProfileString(kExportProfilesSection, kCurrentProfile, name.c_str());
}

void CExportProfileArray::FillCombo(HWND combo) {
  // Reloading comes before the check for a combo, so the array is refreshed even without one, and
  // changes not yet saved are lost.
  Load();
  if (!combo) return;
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  for (const std::string& name : names_)
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  const std::string current = GetCurrentName();
  // The row is looked up by text because a sorted combo may order its rows differently from the
  // list. No current name or no match gives -1, which makes CB_SETCURSEL clear the selection.
  const LRESULT at =
      current.empty()
          ? -1
          : SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(current.c_str()));
  SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

void CExportProfileArray::AddOrUpdate(const std::string& name,
                                      const std::vector<std::string>& layerNames) {
  if (name.empty()) return;
  // A known name only has its layers replaced and keeps its place; a new one goes to the end of
  // both vectors.
  if (CExportProfile* profile = Get(name)) {
    profile->layerNames = layerNames;
  } else {
    auto added = std::make_unique<CExportProfile>();
    added->name = name;
    added->layerNames = layerNames;
    profiles_.push_back(std::move(added));
    names_.push_back(name);
  }
  Save();
  SetCurrent(name);
}

void CExportProfileArray::Remove(const std::string& name) {
  const int i = Find(name);
  if (i < 0) return;
  profiles_.erase(profiles_.begin() + i);
  for (auto it = names_.begin(); it != names_.end(); ++it)
    if (*it == name) {
      names_.erase(it);
      break;
    }
  Save();
  // The profile that moved into the freed place becomes current: removing B from A, B, C selects
  // C, while removing C leaves none.
  SetCurrent(i < GetCount() ? profiles_[static_cast<std::size_t>(i)]->name : "");
}
