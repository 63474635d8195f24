/*
 * Turns a toolbox configuration into text and back, edits its icon list in memory and picks the
 * one the process uses. LoadCurrentToolboxConfig takes the stored name, resets the icon groups,
 * lets LoadToolboxDefinition read the file through ParseDefinition, and falls back to
 * FillBuiltInToolboxSet when that yields no icons. The order of the icon vector is the toolbox
 * order, while collapsing and expanding change flags alone. Index and VIndex are a snapshot taken
 * by Number, which has to run again after an edit before PositionOfButton is asked. Edits stay in
 * memory until SaveToolboxDefinition writes them.
 */
#include "ui/toolbox/ToolboxConfig.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/StringHelpers.h"
#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"
#include "services/resources/LanguageResources.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/toolbox/HCIconFile.h"
#include "ui/toolbox/IconGroups.h"
#include "ui/toolbox/ToolboxFamilies.h"

namespace {

// ParseDefinition sizes its group buffer from this, plus one for the terminator. The sscanf format
// there spells out the same 20 as its field width, so the two must change together: a larger width
// would write past the buffer.
constexpr int kGroupReadLimit = 20;

// The rest of the line after a word, trimmed and cut to 99 characters.
std::string RestAfter(const char*& p, const char* word) {
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  // The word is optional: a line that does not start with it is taken whole as the value. The skip
  // above also passes newlines, so p may still stand at the end of the previous line.
  const std::size_t n = std::strlen(word);
  if (std::strncmp(p, word, n) == 0) p += n;
  const char* end = std::strchr(p, '\n');
  if (!end) end = p + std::strlen(p);
  std::string rest(p, static_cast<std::size_t>(end - p));
  // p belongs to the caller and is left at the start of the next line, so two calls in a row read
  // two lines. At the end of the text it stays on the terminator.
  p = *end ? end + 1 : end;
  rest = StrippedText(rest);
  if (rest.size() > 99) rest.resize(99);
  return rest;
}

}  // namespace

std::string ConfigurationBaseName(const std::string& file) {
  std::string base = std::filesystem::path(file).filename().string();
  const std::size_t dot = base.rfind('.');
  // "Icons/My.Set.tbx" gives "My.Set". A dot in first place is kept, so ".tbx" stays as it is
  // instead of becoming an empty name.
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  return StrippedText(base);
}

std::string ToolboxConfig::IconsFolder() {
  std::string folder = GetDataFilePath("Icons");
  // Asking for a path also creates the folder, so a first save finds it there. A failure goes into
  // ec and is dropped; it shows later, when the file itself cannot be read or written.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder + "/";
}

std::string ToolboxConfig::GetTbxPath() const { return IconsFolder() + name + ".tbx"; }

std::string ToolboxConfig::GetHciPath() const { return IconsFolder() + name + ".hci"; }

std::string ToolboxConfig::GetGrpPath() const { return IconsFolder() + name + ".grp"; }

std::string ToolboxConfig::GetSortPath(const std::string& bar) const {
  // Name "Complete" and bar "Select" give "Complete - Select.srt". A longer result is cut to 599
  // characters by the buffer, extension included.
  char file[600];
  std::snprintf(file, sizeof file, "%s - %s.srt", name.c_str(), bar.c_str());
  return IconsFolder() + file;
}

std::string ToolboxConfig::FormatDefinition() const {
  // The line order is the one ParseDefinition expects: version, sizes, source file, toolbars, then
  // the icons. The commands string is not written, as the reader rebuilds it from the icon lines.
  std::string text;
  char line[600];
  std::snprintf(line, sizeof line, "V %d\n", 3);
  text += line;
  std::snprintf(line, sizeof line, " Size %d  Margin %f  Grayscale %d\n", iconSize,
                static_cast<double>(margin), grayscale);
  text += line;
  text += " SourceFile " + sourceFile + "\n";
  text += " DefaultToolbars " + defaultToolbars + "\n";
  for (const ToolboxIcon& icon : icons) {
    std::snprintf(line, sizeof line, "Icon ID %d  Flags %d  Group {%s}  Shift %d\n", icon.id,
                  icon.flags, icon.group.c_str(), icon.Shift);
    text += line;
  }
  return text;
}

bool ToolboxConfig::ParseDefinition(const std::string& text) {
  // Both lists are emptied before anything is checked, so a text that is refused still costs the
  // object its icons.
  icons.clear();
  commands.clear();
  const char* p = text.c_str();
  int version = 1;
  int used = 0;
  // %n stores how many characters were read and does not count in the result, so 1 means the
  // number was found. A text without a version line is read as version 1 from its very start.
  if (std::sscanf(p, " V %d%n", &version, &used) == 1)
    p += used;
  else
    version = 1;
  if (version < 1 || version > 3) return false;
  // The values go into locals first, so a damaged size line leaves the three members as they were.
  int size = iconSize;
  float readMargin = margin;
  int grey = grayscale;
  used = 0;
  // A blank in the format matches any run of white space, which is why the double spaces of
  // FormatDefinition read back.
  if (std::sscanf(p, " Size %d Margin %f Grayscale %d%n", &size, &readMargin, &grey, &used) != 3)
    return false;
  p += used;
  iconSize = size;
  margin = readMargin;
  grayscale = grey;
  sourceFile = RestAfter(p, "SourceFile");
  // Version 3 has a toolbar line of its own, version 2 has none and gets a fixed value, and
  // version 1 gets an empty one. Reading the line for version 2 would swallow its first icon.
  if (version >= 3) {
    defaultToolbars = RestAfter(p, "DefaultToolbars");
  } else if (version == 2) {
    defaultToolbars = "Standard";
  }
  if (version == 1) {
    defaultToolbars.clear();
    const char* at = p;
    while (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n') ++at;
    if (std::strncmp(at, "Commands", 8) == 0) at += 8;
    const char* end = std::strchr(at, '\n');
    if (!end) end = at + std::strlen(at);
    std::string list = StrippedText(std::string(at, static_cast<std::size_t>(end - at)));
    if (list.size() > 4998) list.resize(4998);
    // Here commands holds the "|"-separated list as read; for versions 2 and 3 it is built below
    // as ids with a blank after each.
    commands = list;
    std::size_t start = 0;
    while (start < list.size()) {
      std::size_t bar = list.find('|', start);
      if (bar == std::string::npos) bar = list.size();
      const std::string part = list.substr(start, bar - start);
      // Blank parts are skipped, so "12||15|" gives the two icons 12 and 15. They carry no group,
      // as version 1 lists ids alone.
      if (!StrippedText(part).empty()) {
        ToolboxIcon icon(std::atoi(part.c_str()), "");
        TraceMsg("[%d] InitFrom: %d", static_cast<int>(icons.size()), icon.id);
        icons.push_back(icon);
      }
      start = bar + 1;
    }
    return true;
  }
  // One icon a line; a line of command 0 ends the list.
  while (*p) {
    const char* end = std::strchr(p, '\n');
    if (!end) end = p + std::strlen(p);
    std::string line(p, static_cast<std::size_t>(end - p));
    p = *end ? end + 1 : end;
    if (line.size() > 198) line.resize(198);
    if (StrippedText(line).empty()) continue;
    ToolboxIcon icon;
    icon.id = 0;
    char group[kGroupReadLimit + 1] = {};
    int shift = 0;
    int flags = kIconShown;
    // The result counts the fields that were read, and two, id and flags, are enough to keep the
    // icon. A group text over 20 characters stops the scan before Shift, so the result is 3 and
    // shift keeps its 0.
    const int got = std::sscanf(line.c_str(), " Icon ID %d Flags %d Group {%20[^}]} Shift %d",
                                &icon.id, &flags, group, &shift);
    if (got < 2 || icon.id == 0) {
      // An empty group text reads as no group.
      if (got < 2 &&
          std::sscanf(line.c_str(), " Icon ID %d Flags %d Group {} Shift %d", &icon.id, &flags,
                      &shift) >= 2 &&
          icon.id != 0) {
        group[0] = 0;
      } else {
        // Ends the list without an error: the icons read so far stay and the caller gets true.
        break;
      }
    }
    icon.flags = flags;
    icon.group = group;
    icon.Shift = shift;
    icons.push_back(icon);
    commands += std::to_string(icon.id) + " ";
  }
  return true;
}

bool ToolboxConfig::LoadToolboxDefinition(const std::string& file) {
  // The name comes first because GetTbxPath and GetHciPath are built from it. It stays changed
  // when the load fails.
  name = ConfigurationBaseName(file);
  std::string text;
  if (!PlatformReadFile(GetTbxPath(), text)) return false;
  if (!ParseDefinition(text)) {
    icons.clear();
    return false;
  }
  // The icon file's size wins over the one written in the definition.
  const int stored = PeekHighColorIconSize(GetHciPath());
  // A size of 0 leaves the one from the definition in force.
  if (stored != 0 && stored != iconSize) iconSize = stored;
  return true;
}

bool ToolboxConfig::SaveToolboxDefinition(const std::string& file, std::string* outPath) {
  // The name has to be settled before the path is built. Without a file the present name is used,
  // as the callers that save in place do.
  if (!file.empty()) name = ConfigurationBaseName(file);
  name = StrippedText(name);
  const std::string path = GetTbxPath();
  if (outPath) *outPath = path;
  // *outPath is already set here. With no icons the disk is not touched, so an existing file keeps
  // its former content.
  if (icons.empty()) return true;
  const std::string text = FormatDefinition();
  return PlatformWriteFileAtomically(path, text.data(), text.size());
}

// ---- The icon list.

int ToolboxConfig::RemoveCommand(int id, ToolboxIcon* removed) {
  // After an erase the next icon slides into place i, so i moves on only past icons that stay. The
  // result is counted in the already shortened list: ids 5, 7, 5 with 5 removed give 1, not 2.
  int last = -1;
  for (int i = 0; i < GetCount();) {
    if (icons[static_cast<std::size_t>(i)].id != id) {
      ++i;
      continue;
    }
    if (removed) *removed = icons[static_cast<std::size_t>(i)];
    last = i;
    icons.erase(icons.begin() + i);
  }
  return last;
}

bool ToolboxConfig::InsertCommand(int index, int id, const std::string& groupText) {
  if (HasCommand(id)) return false;
  InsertIconAt(index, ToolboxIcon(id, groupText));
  return true;
}

void ToolboxConfig::InsertIconAt(int index, const ToolboxIcon& icon) {
  if (index >= 0 && index < GetCount())
    icons.insert(icons.begin() + index, icon);
  else
    icons.push_back(icon);
}

const ToolboxIcon* ToolboxConfig::FindIcon(int id) const {
  // The first match wins if a command occurs twice. The pointer leads into the vector, so it must
  // not be kept across an insert or erase.
  for (const ToolboxIcon& icon : icons)
    if (icon.id == id) return &icon;
  return nullptr;
}

bool ToolboxConfig::IsShown(int id) const {
  const ToolboxIcon* icon = FindIcon(id);
  return icon && icon->IsShown();
}

bool ToolboxConfig::IsCollapsed(int id) const {
  const ToolboxIcon* icon = FindIcon(id);
  return icon && icon->IsCollapsed();
}

std::string ToolboxConfig::GetGroupText(int id) const {
  const ToolboxIcon* icon = FindIcon(id);
  return icon ? icon->group : std::string();
}

std::string ToolboxConfig::GetFirstGroup(int id) const {
  const ToolboxIcon* icon = FindIcon(id);
  return icon ? icon->FirstGroup() : std::string();
}

std::vector<int> ToolboxConfig::FindGroupMembers(const std::string& group) const {
  // An empty name matches the icons without a group, so callers test for it first. The positions
  // hold until the list changes.
  std::vector<int> members;
  for (int i = 0; i < GetCount(); ++i)
    if (icons[static_cast<std::size_t>(i)].FirstGroup() == group) members.push_back(i);
  return members;
}

void ToolboxConfig::CollapseGroup(int id) {
  // The given command becomes the one visible icon of its group; the other members are hidden but
  // keep their places, so ExpandGroup can bring them back.
  const std::string group = GetFirstGroup(id);
  if (group.empty()) return;
  for (int at : FindGroupMembers(group)) {
    ToolboxIcon& icon = icons[static_cast<std::size_t>(at)];
    icon.flags |= kIconCollapsed;
    if (icon.id == id)
      icon.flags |= kIconShown;
    else
      icon.flags &= ~kIconShown;
  }
}

void ToolboxConfig::ExpandGroup(int id) {
  const std::string group = GetFirstGroup(id);
  if (group.empty()) return;
  for (int at : FindGroupMembers(group)) {
    ToolboxIcon& icon = icons[static_cast<std::size_t>(at)];
    icon.flags = (icon.flags & ~kIconCollapsed) | kIconShown;
  }
}

void ToolboxConfig::ExpandAll() {
  for (ToolboxIcon& icon : icons) icon.flags = (icon.flags & ~kIconCollapsed) | kIconShown;
}

void ToolboxConfig::CollapseAll() {
  std::string previous;
  for (ToolboxIcon& icon : icons) {
    icon.flags |= kIconCollapsed;
    const std::string group = icon.FirstGroup();
    // Compares with the neighbour before, not with all earlier icons, so each run shows its first:
    // groups A, A, B, A come out shown, hidden, shown, shown.
    if (group.empty() || group != previous)
      icon.flags |= kIconShown;
    else
      icon.flags &= ~kIconShown;
    previous = group;
  }
}

void ToolboxConfig::SetGroupRepresentative(int id, const std::string& group) {
  for (ToolboxIcon& icon : icons) {
    // Unlike CollapseGroup this asks IsInGroup rather than the first group name and leaves the
    // collapsed flag alone. If the command is not among the matches, all of them end up hidden.
    if (!icon.IsInGroup(group)) continue;
    if (icon.id == id)
      icon.flags |= kIconShown;
    else
      icon.flags &= ~kIconShown;
  }
}

void ToolboxConfig::MoveGroupTo(const std::string& group, int index) {
  std::vector<ToolboxIcon> taken;
  for (int i = 0; i < GetCount();) {
    if (icons[static_cast<std::size_t>(i)].FirstGroup() != group) {
      ++i;
      continue;
    }
    taken.push_back(icons[static_cast<std::size_t>(i)]);
    icons.erase(icons.begin() + i);
    // Each icon taken from before the target shifts the target down. With A1, B, A2, C and index
    // 3, index falls to 1, and the result is B, A1, A2, C.
    if (i < index) --index;
  }
  for (const ToolboxIcon& icon : taken) {
    InsertIconAt(index, icon);
    // Steps past the icon just placed so the next one follows it. A negative index stays negative
    // and keeps appending.
    if (index >= 0 && index < GetCount()) ++index;
  }
}

void ToolboxConfig::RemoveDuplicates() {
  std::vector<ToolboxIcon> kept;
  for (const ToolboxIcon& icon : icons)
    if (std::none_of(kept.begin(), kept.end(),
                     [&](const ToolboxIcon& k) { return k.id == icon.id; }))
      kept.push_back(icon);
  icons = std::move(kept);
}

void ToolboxConfig::GatherGroups() {
  // Each group once, at the place of its first member; the walk ends, as
  // every group is moved at most once.
  std::vector<std::string> done;
  for (int i = 0; i < GetCount(); ++i) {
    const std::string group = icons[static_cast<std::size_t>(i)].FirstGroup();
    if (group.empty() || std::find(done.begin(), done.end(), group) != done.end()) continue;
    done.push_back(group);
    // No member can lie before i, since this is where the group is first met, so MoveGroupTo puts
    // the first one back at i.
    MoveGroupTo(group, i);
  }
}

void ToolboxConfig::Number() {
  int button = 0;
  for (int i = 0; i < GetCount(); ++i) {
    ToolboxIcon& icon = icons[static_cast<std::size_t>(i)];
    icon.Index = i;
    // Shown, hidden, shown gives the buttons 0, -1, 1.
    icon.VIndex = icon.IsShown() ? button++ : -1;
  }
}

int ToolboxConfig::PositionOfButton(int vindex) const {
  // Hidden icons carry VIndex -1, so without this test a negative button would match the first of
  // them. The count returned instead makes InsertIconAt append.
  if (vindex < 0) return GetCount();
  for (const ToolboxIcon& icon : icons)
    if (icon.VIndex == vindex) return icon.Index;
  return GetCount();
}

// ---- The current configuration.

ToolboxConfig& CurrentToolboxConfig() {
  // Created at the first call. LoadCurrentToolboxConfig assigns into this same object, so
  // references held elsewhere stay valid across a reload.
  static ToolboxConfig config;
  return config;
}

namespace {

constexpr const char* kDefaultConfiguration = "Lumaform";
constexpr const char* kFrenchConfiguration = "French Lumaform";

}  // namespace

std::string DefaultConfigurationName() {
  if (TheLanguageResources().LanguageCodeText() != "fr") return kDefaultConfiguration;
  // A throwaway object, used just to build the path of the French set.
  ToolboxConfig french;
  french.name = kFrenchConfiguration;
  std::error_code ec;
  if (std::filesystem::exists(french.GetTbxPath(), ec)) return kFrenchConfiguration;
  static bool told = false;
  if (!told) {
    told = true;
    TraceMsg("The icon set '%s' is not installed; '%s' is used", kFrenchConfiguration,
             kDefaultConfiguration);
  }
  return kDefaultConfiguration;
}

std::string StoredConfigurationName() {
  const std::string fallback = DefaultConfigurationName();
  char name[200] = {};
  // The fallback is in the buffer beforehand, so it is the answer when there is no settings store.
  std::snprintf(name, sizeof name, "%s", fallback.c_str());
  if (CurrentSettingsStore)
    CurrentSettingsStore->GetStringBuf(name, "CurConfig.Name", fallback.c_str(), sizeof name);
  return StrippedText(name);
}

void FillBuiltInToolboxSet(ToolboxConfig& config) {
  config.icons.clear();
  // Works on its own families object, not on TheToolboxFamilies().
  CToolboxFamilies families;
  families.Reset(false, false);
  int number = 0;
  for (const CToolFamily& family : families.GetFamilies()) {
    // Families of one tool are counted too, so a nameless group that is third in the list is
    // called "Group 3" even if the first two have no group.
    ++number;
    std::string group;
    if (family.size() > 1) {
      group = GetResStringAfterNewline(family.front());
      if (group.empty()) group = "Group " + std::to_string(number);
    }
    for (unsigned command : family)
      if (!config.HasCommand(static_cast<int>(command)))
        config.AppendIcon(ToolboxIcon(static_cast<int>(command), group));
  }
}

std::string BuiltInGroupText(int id) {
  static ToolboxConfig builtIn;
  // Filled at the first call and then kept; an empty icon list serves as the mark for not yet
  // filled.
  if (builtIn.icons.empty()) FillBuiltInToolboxSet(builtIn);
  return builtIn.GetGroupText(id);
}

bool LoadCurrentToolboxConfig() {
  ToolboxConfig& config = CurrentToolboxConfig();
  config = ToolboxConfig{};
  const std::string name = StoredConfigurationName();
  config.name = name;
  // The icon groups are those of this configuration from now on.
  TheIconGroups().Reset();
  const bool exists = std::filesystem::exists(config.GetTbxPath());
  // A file that parses but holds no icons counts as unreadable, so the toolbox does not come up
  // empty because of it.
  if (exists && config.LoadToolboxDefinition(name) && !config.icons.empty()) {
    ApplyIconGroups(config);
    return true;
  }
  // A missing file leads to the built-in set without a message.
  if (exists) {
    char text[800];
    std::snprintf(text, sizeof text,
                  TranslateText("The toolbox configuration %s could not be read; the built-in "
                                "toolbox is shown instead."),
                  config.GetTbxPath().c_str());
    AppMessageBox(text, nullptr, MB_OK | MB_ICONWARNING);
  }
  // Starts afresh because the failed load may have left its size, margin or name behind. The
  // stored name is put back, so a later save goes to that file.
  config = ToolboxConfig{};
  config.name = name;
  FillBuiltInToolboxSet(config);
  return false;
}

void ApplyIconGroups(ToolboxConfig& config) {
  bool changed = false;
  for (ToolboxIcon& icon : config.icons) {
    const std::string known = TheIconGroups().GetGroupText(static_cast<unsigned>(icon.id));
    // An empty answer means the groups have no text for the command, and the icon keeps its own.
    // "Rectangular Selectio", cut at 20 characters, becomes "Rectangular Selection Tools" again if
    // the groups say so.
    if (known.empty() || known == icon.group) continue;
    icon.group = known;
    changed = true;
  }
  if (changed) config.SaveToolboxDefinition();
}

bool SaveCurrentToolboxConfig() {
  ToolboxConfig& config = CurrentToolboxConfig();
  if (config.SaveToolboxDefinition()) return true;
  char text[800];
  std::snprintf(text, sizeof text,
                TranslateText("The toolbox configuration %s could not be saved."),
                config.GetTbxPath().c_str());
  AppMessageBox(text, nullptr, MB_OK | MB_ICONWARNING);
  return false;
}
