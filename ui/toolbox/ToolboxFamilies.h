// The toolbox's tool families: lists of command ids that share one button
// of the toolbox, the first id standing for the family. The families are
// kept as one definition text in the settings ("sToolboxDef60", with the
// older "sToolboxDef" taken over when the newer holds none): each id
// written "%d " and each family followed by " | ". Three built-in sets
// restore them: the default families, families close to the 4.1 toolbox
// and a flat set of one command per family.
//
// One program-wide instance (TheToolboxFamilies). User-interface thread
// only.
#pragma once

#include <string>
#include <vector>

// One family: its command ids in order.
using CToolFamily = std::vector<unsigned>;

class CToolboxFamilies {
 public:
  // At most this many families come from a definition or AddFamily.
  static constexpr int kMaxFamilies = 200;

  int GetCount() const { return static_cast<int>(families_.size()); }
  const CToolFamily& GetFamily(int index) const { return families_.at(index); }
  const std::vector<CToolFamily>& GetFamilies() const { return families_; }

  // The definition text, loading the settings first when it is empty.
  const std::string& GetDefinition();
  void SetDefinition(const std::string& text) { definition_ = text; }
  // Reads "Globals.Use41Tools" into the program's switch (set to 1 by
  // use41); builds the one-per-family set when onePerFamily is set, else
  // the 4.1 set when the switch is on, else the default set; the
  // definition is rewritten from the families.
  void Reset(bool use41, bool onePerFamily);
  // Rebuilds the families from the definition ("Parse: Add Family: %s"
  // traced per piece); a definition without any piece, or whose pieces
  // name no command, gives the default reset.
  void Parse();
  // A family of the ids (words that were no number are 0 until the
  // families are pruned); false when 200 exist already or the list is
  // empty.
  bool AddFamily(const std::vector<unsigned>& ids);
  // A family of one id, without the limit.
  void AddSingle(unsigned id);
  // A one-command family before position (at the end when past it).
  void InsertSingle(int position, unsigned id);
  // Removes family index; false when there is none.
  bool RemoveFamily(int index);
  // The definition text made from the families.
  std::string MakeDefinition() const;
  // Rewrites the definition from the families and stores it under
  // "sToolboxDef60".
  void Save();
  void Clear() { families_.clear(); }

 private:
  std::vector<CToolFamily> families_;
  std::string definition_;
};

CToolboxFamilies& TheToolboxFamilies();

// Reads the definition from the settings into the program's families:
// "sToolboxDef60", or "sToolboxDef" when the newer holds none; with
// neither the one-per-family set; otherwise the parsed families, pruned
// (the default families when pruning leaves none).
void LoadToolboxSettings();

// Removes from each list every 0 and every command the toolbar image
// library has no image for (the high-colour icon table comes with the
// high-colour toolbox; it is never consulted here).
void PruneCommandLists(std::vector<CToolFamily>& lists);
