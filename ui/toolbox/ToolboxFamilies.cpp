#include "ui/toolbox/ToolboxFamilies.h"

#include <algorithm>
#include <cstdlib>

#include "services/settings/SettingsStore2.h"
#include "core/logs/Trace.h"
#include "ui/toolbars/ToolBarImages.h"

namespace {

// The default families. The fill toggle 23025 has no command behind it and
// gets no button.
const std::vector<CToolFamily> kDefaultFamilies = {
    {117},
    {161, 160},
    {198},
    {130},
    {15116},
    {309, 163},
    {24614},
    {152, 153, 23649},
    {139},
    {127},
    {184},
    {144, 192, 145, 193, 191, 22015, 24067},
    {24771, 25238, 25242, 24500, 25281},
    {154, 289, 22016, 23534, 305, 22025, 23481, 23506, 23546, 207, 221, 282, 220, 155, 33086,
     33085},
    {231, 232, 233, 23251, 23349, 23252, 240, 242, 249, 22014},
    {22031, 22018},
    {11001, 1163, 23825, 23724, 23077},
    {23821},
    {24187},
    {24190},
    {24564},
    // Freehand drawing last, so that the buttons before it stay in place.
    {25196},
};

// The families close to the 4.1 toolbox.
std::vector<CToolFamily> Families41() {
  return {{117},
          {161, 160},
          {198, 130},
          {309},
          {163},
          {152, 153},
          {139},
          {127},
          {184},
          {144, 192, 145, 193, 191, 22015},
          kDefaultFamilies[13],
          kDefaultFamilies[14],
          {22031, 22018},
          {11001, 1163, 23077}};
}

// One command per family.
constexpr unsigned kFlatCommands[] = {
    117,   161, 160,   198,   130,   15116, 309,   24614, 152,   153,   23649, 139,   127,   144,
    145,   191, 22015, 24067, 184,   24500, 24771, 25238, 25242, 25281, 154,   289,   23534,
    23546, 305, 22025, 23481, 23506, 207,   221,   22031, 22018, 11001, 23821, 24187, 24190, 24564,
    25196};

// The program's 4.1-tools switch.
int g_Use41Tools = 0;

bool NoDefinition(const std::string& text) { return text.empty() || text == "1"; }

// The ids of one piece of a definition: its blank-separated words, each
// read as an integer.
CToolFamily ParsePiece(const std::string& piece) {
  CToolFamily ids;
  std::size_t at = 0;
  while (at < piece.size()) {
    const std::size_t end = std::min(piece.find(' ', at), piece.size());
    if (end > at) {
      const std::string word = piece.substr(at, end - at);
      ids.push_back(static_cast<unsigned>(std::atoi(word.c_str())));
    }
    at = end + 1;
  }
  return ids;
}

}  // namespace

CToolboxFamilies& TheToolboxFamilies() {
  static CToolboxFamilies families;
  return families;
}

const std::string& CToolboxFamilies::GetDefinition() {
  if (definition_.empty()) LoadToolboxSettings();
  return definition_;
}

void CToolboxFamilies::Reset(bool use41, bool onePerFamily) {
  g_Use41Tools =
      CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault("Globals.Use41Tools", 0) : 0;
  if (use41) g_Use41Tools = 1;
  families_.clear();
  if (onePerFamily) {
    for (unsigned id : kFlatCommands) AddSingle(id);
  } else if (g_Use41Tools == 1) {
    families_ = Families41();
  } else {
    families_ = kDefaultFamilies;
  }
  definition_ = MakeDefinition();
}

void CToolboxFamilies::Parse() {
  std::vector<std::string> pieces;
  std::size_t at = 0;
  while (at <= definition_.size()) {
    const std::size_t end = std::min(definition_.find('|', at), definition_.size());
    const std::string piece = definition_.substr(at, end - at);
    if (!piece.empty()) {
      TraceMsg("Parse: Add Family: %s", piece.c_str());
      pieces.push_back(piece);
    }
    at = end + 1;
  }
  if (pieces.empty()) {
    Reset(false, false);
    return;
  }
  families_.clear();
  for (const std::string& piece : pieces) AddFamily(ParsePiece(piece));
  // Pieces that name no command would leave the toolbox empty, and its
  // definition would be written back as none: the default families instead.
  if (families_.empty()) Reset(false, false);
}

bool CToolboxFamilies::AddFamily(const std::vector<unsigned>& ids) {
  if (GetCount() >= kMaxFamilies || ids.empty()) return false;
  families_.push_back(ids);
  return true;
}

void CToolboxFamilies::AddSingle(unsigned id) { families_.push_back(CToolFamily{id}); }

void CToolboxFamilies::InsertSingle(int position, unsigned id) {
  if (position < 0 || position > GetCount()) position = GetCount();
  families_.insert(families_.begin() + position, CToolFamily{id});
}

bool CToolboxFamilies::RemoveFamily(int index) {
  if (index < 0 || index >= GetCount()) return false;
  families_.erase(families_.begin() + index);
  return true;
}

std::string CToolboxFamilies::MakeDefinition() const {
  std::string text;
  for (const CToolFamily& family : families_) {
    if (family.empty()) continue;
    for (unsigned id : family) text += std::to_string(id) + " ";
    text += " | ";
  }
  return text;
}

void CToolboxFamilies::Save() {
  definition_ = MakeDefinition();
  if (CurrentSettingsStore) CurrentSettingsStore->SetString("sToolboxDef60", definition_.c_str());
}

void LoadToolboxSettings() {
  CToolboxFamilies& families = TheToolboxFamilies();
  std::string older = "1";
  std::string definition = "1";
  if (CurrentSettingsStore) {
    older = CurrentSettingsStore->GetString("sToolboxDef", "1");
    definition = CurrentSettingsStore->GetString("sToolboxDef60", "1");
  }
  if (NoDefinition(definition) && !NoDefinition(older)) definition = older;
  families.SetDefinition(definition);
  if (NoDefinition(definition)) {
    families.Reset(false, true);
    return;
  }
  families.Parse();
  std::vector<CToolFamily> lists = families.GetFamilies();
  PruneCommandLists(lists);
  families.Clear();
  for (const CToolFamily& family : lists) {
    if (!family.empty()) families.AddFamily(family);
  }
  if (families.GetCount() == 0) families.Reset(false, false);
}

void PruneCommandLists(std::vector<CToolFamily>& lists) {
  const CToolBarImages& images = TheToolBarImages();
  for (CToolFamily& list : lists) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](unsigned id) {
                                return id == 0 ||
                                       images.FindImage(static_cast<int>(id), nullptr) < 0;
                              }),
               list.end());
  }
}
