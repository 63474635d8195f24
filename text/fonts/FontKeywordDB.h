// The font keyword database: a hierarchy of keywords ("Sans Serif" with
// "Modern" and "Simple" below it, ...) and the native font files each
// keyword carries. One SQLite file per keyword set, "<set>.db" in the data
// folder's "FontKeywords", with the tables "Keywords" (_ID, Keyword,
// ParentID; 0 for a top keyword) and "FontAssign" (_ID, FontFileName,
// Keyword, KeywordID). Every value goes to SQLite as a bound parameter and
// ids are 64-bit. Without an open file every lookup answers nothing.
// Opening and the lookups of children write their steps to the log
// "fontmanager.log".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/sql/SqlDatabase.h"

class CFontManager;

struct FontKeywordNode {
  static constexpr std::uint32_t kOpen = 0x1;
  static constexpr std::uint32_t kRoot = 0x2;
  static constexpr std::uint32_t kNoChildren = 0x4;
  static constexpr std::size_t kNameBytes = 50;

  FontKeywordNode() = default;
  // Flags and depth 0; the name is cut to 49 characters.
  FontKeywordNode(const std::string& name, std::int64_t id, std::int64_t parentId);
  void SetName(const std::string& name);

  std::uint32_t Flags = 0;
  std::int32_t Depth = 0;
  char Name[kNameBytes] = {};
  std::int64_t Id = 0;
  std::int64_t ParentId = 0;
};

class CFontKeywordDB : public CSqlDatabase {
 public:
  // The program's database, over the data folder's "FontKeywords" and the
  // program's font list.
  static CFontKeywordDB& Instance();
  // A database of its own folder for the sets (empty: the data folder's
  // "FontKeywords") and font list (null: the program's).
  explicit CFontKeywordDB(std::string folder = {}, CFontManager* fonts = nullptr);

  // The current set: "CurrentFontKeywordSet" (default "Standard").
  static std::string GetKeywordSet();
  // Makes the set current (stored as "CurrentFontKeywordSet") and opens it.
  bool SetKeywordSet(const std::string& name);
  // The file of the current set.
  std::string GetSetPath() const;

  // Opens the current set's file, creating it and its tables when missing;
  // with deleteFirst the file is deleted first. False when it cannot be
  // opened (the database then stays closed).
  bool Open(bool deleteFirst = false);
  bool CreateTables();

  // The new keyword's id; 0 when it cannot be added.
  std::int64_t AddKeyword(const std::string& name, std::int64_t parentId);
  // Assigns the keyword to a font file; false when it cannot be stored.
  bool AssignFont(const std::string& fontFileName, const FontKeywordNode& keyword);
  bool GetKeywordById(FontKeywordNode& node, std::int64_t id);
  // The top keyword (parent 0) of the exact name.
  bool FindTopKeyword(FontKeywordNode& node, const std::string& name);
  // Appends the children of the parent (its keywords in the order SQLite
  // gives them; empty names left out); answers the number of rows found.
  int GetChildren(std::int64_t parentId, std::vector<FontKeywordNode>& nodes, bool clearFirst);
  // The font files of the keyword that the font list knows.
  int CountFontsOfKeyword(std::int64_t keywordId);
  void GetFontsOfKeyword(std::vector<std::string>& fonts, const FontKeywordNode& node);
  // The fonts of a path of up to three keyword names joined by '>', the
  // first a top keyword; answers the number of names.
  int GetFontsOfKeywordPath(std::vector<std::string>& fonts, const std::string& path);
  void TraceKeywordNodes(const std::vector<FontKeywordNode>& nodes, const char* title);

 private:
  CFontManager& Fonts() const;

  std::string folder_;
  CFontManager* fonts_;
  std::string set_;
};
