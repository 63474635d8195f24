// The keyword tree of the keyword category combo: every keyword of the
// keyword database that carries a font the font list knows, with its depth
// (top keywords 1) and open flag, and the keywords shown (those whose
// parents are open, depth first). The combo lists "(All Fonts)" and
// "(TrueType)" at indexes 0 and 1 and visible keyword i at index 2 + i,
// indented by three blanks per depth.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"
#include "text/fonts/FontKeywordDB.h"

class CFontKeywordTree {
 public:
  // The database read (not owned); clears the tree's two spare values.
  void SetDatabase(CFontKeywordDB* database);
  CFontKeywordDB* GetDatabase() const { return database_; }

  // Collects every keyword from the root; answers how many.
  int BuildKeywords(bool countFonts, bool open);
  // Collects the node (unless it is the root or has no known font) and the
  // keywords below it.
  void AddChildren(FontKeywordNode node, const FontKeywordNode& parent, int depth, bool countFonts,
                   bool open);
  // The keywords whose parents are open, depth first; each marked when it
  // has no children.
  void BuildVisibleKeywords();
  // Resets the combo (a combo box window) and adds the two fixed entries and
  // the visible keywords.
  void FillKeywordCombo(HWND combo) const;
  // Opens a closed visible keyword or closes an open one; an index outside
  // the visible keywords changes nothing.
  void ToggleKeyword(int visibleIndex);
  // The category path text of a combo index: "(All Fonts)", "(TrueType)",
  // or the keyword's names from the top down joined by " > " (the tree is
  // built first when it is empty); the keyword goes to record when given.
  // False for an index beyond the keywords.
  bool GetCategoryPath(int index, std::string& path, FontKeywordNode* record);

  // The combo text of a visible keyword: 3 x depth blanks and the name.
  static std::string DisplayText(const FontKeywordNode& node);

  const std::vector<FontKeywordNode>& GetKeywords() const { return keywords_; }
  const std::vector<FontKeywordNode>& GetVisibleKeywords() const { return visible_; }

 private:
  void AddVisible(const FontKeywordNode& node);

  CFontKeywordDB* database_ = nullptr;
  // Cleared with each database change; read nowhere yet.
  int spare1_ = 0;
  int spare2_ = 0;
  std::vector<FontKeywordNode> keywords_;
  std::vector<FontKeywordNode> visible_;
};
