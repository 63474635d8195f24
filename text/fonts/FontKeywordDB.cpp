/*
 * Keeps the font keywords of one named set in an SQL database file of its own, opened by Open,
 * which must succeed before the other calls find anything. Keywords form a tree through ParentID,
 * with 0 for the top level, and FontAssign rows tie font file names to keyword ids. Queries build
 * a table object over the open handle with the field lists below, then copy rows into nodes or
 * strings. Path lookups chain the single steps: top keyword, children, grandchildren, then fonts.
 */
#include "text/fonts/FontKeywordDB.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "services/settings/SettingsStore2.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "core/StringHelpers.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "document/sql/SqlField.h"
#include "document/sql/SqlFieldSet.h"
#include "document/sql/SqlRecord.h"
#include "document/sql/SqlTable.h"
#include "text/fonts/FontManager.h"

namespace {

constexpr const char* kLog = "fontmanager.log";
constexpr const char* kSetKey = "CurrentFontKeywordSet";

// The format attribute lets the compiler check the arguments against the format string; messages
// beyond 1023 bytes are cut by vsnprintf.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Log(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  AppendToLog(kLog, text, "at");
}

CSqlFieldSet KeywordsFields() {
  CSqlFieldSet fields;
  fields.Add(CSqlField(CSqlField::kKey));
  fields.Add(CSqlField("Keyword", CSqlField::kText, 0));
  fields.Add(CSqlField("ParentID", CSqlField::kInteger, 0));
  return fields;
}

// The keyword's text is stored beside its id, but the lookups here go by KeywordID alone.
CSqlFieldSet FontAssignFields() {
  CSqlFieldSet fields;
  fields.Add(CSqlField(CSqlField::kKey));
  fields.Add(CSqlField("FontFileName", CSqlField::kText, 0));
  fields.Add(CSqlField("Keyword", CSqlField::kText, 0));
  fields.Add(CSqlField("KeywordID", CSqlField::kInteger, 0));
  return fields;
}

// The id travels as decimal text marked integer, so 42 is bound as "42" and the full 64-bit range
// fits.
CSqlValue IdValue(std::int64_t id) { return CSqlValue(std::to_string(id), CSqlField::kInteger); }

}  // namespace

FontKeywordNode::FontKeywordNode(const std::string& name, std::int64_t id, std::int64_t parentId)
    : Id(id), ParentId(parentId) {
  SetName(name);
}

// Zeroing the whole buffer first removes the tail of a longer earlier name and supplies the
// terminator, since at most kNameBytes - 1 bytes are copied. A longer name is cut at that byte.
void FontKeywordNode::SetName(const std::string& name) {
  std::memset(Name, 0, sizeof Name);
  std::memcpy(Name, name.data(), std::min(name.size(), kNameBytes - 1));
}

CFontKeywordDB& CFontKeywordDB::Instance() {
  static CFontKeywordDB database;
  return database;
}

// Only reads the set's name; the database stays closed until Open.
CFontKeywordDB::CFontKeywordDB(std::string folder, CFontManager* fonts)
    : folder_(std::move(folder)), fonts_(fonts), set_(GetKeywordSet()) {}

// Resolved at each call, so the shared font manager is touched only when no manager was passed in
// and one is needed.
CFontManager& CFontKeywordDB::Fonts() const { return fonts_ ? *fonts_ : CFontManager::Instance(); }

std::string CFontKeywordDB::GetKeywordSet() {
  return CurrentSettingsStore ? CurrentSettingsStore->GetString(kSetKey, "Standard") : "Standard";
}

// The set's name is the file's base name: the set "Standard" lives in "Standard.db".
std::string CFontKeywordDB::GetSetPath() const {
  const std::string folder = folder_.empty() ? GetDataFilePath("FontKeywords") : folder_;
  return JoinPath(folder.c_str(), (set_ + ".db").c_str());
}

// The setting is written before Open because Open reads the set's name back from the settings.
bool CFontKeywordDB::SetKeywordSet(const std::string& name) {
  set_ = name;
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(kSetKey, name.c_str());
  return Open(false);
}

bool CFontKeywordDB::Open(bool deleteFirst) {
  set_ = GetKeywordSet();
  const std::string folder = folder_.empty() ? GetDataFilePath("FontKeywords") : folder_;
  std::error_code ec;
  // The error code overload keeps a failure from throwing; a folder that cannot be made shows up
  // as a failed open below.
  std::filesystem::create_directories(NativePath(folder), ec);
  const std::string path = GetSetPath();
  Log("Opening fontkeyword db at %s", path.c_str());
  // The previous database is closed before the removal, since Windows refuses to delete a file
  // still held open.
  Close();
  if (deleteFirst) std::filesystem::remove(NativePath(path), ec);
  if (!CSqlDatabase::Open(NativePath(path))) {
    Log("Failed to open db");
    return false;
  }
  Log("Opened db");
  CreateTables();
  return true;
}

bool CFontKeywordDB::CreateTables() {
  if (!IsOpen()) return false;
  CSqlTable keywords(GetHandle(), "Keywords", KeywordsFields());
  CSqlTable fonts(GetHandle(), "FontAssign", FontAssignFields());
  const bool made = keywords.Create();
  // Create stands left of the && so that FontAssign is attempted even when Keywords failed.
  return fonts.Create() && made;
}

// Answers the new row's id, or 0 on failure. Existing names are not looked up first.
std::int64_t CFontKeywordDB::AddKeyword(const std::string& name, std::int64_t parentId) {
  if (!IsOpen()) return 0;
  CSqlTable table(GetHandle(), "Keywords", KeywordsFields());
  CSqlRecord row(&table.GetFields());
  row.SetString("Keyword", name);
  row.SetInteger("ParentID", parentId);
  std::int64_t id = 0;
  return table.AddRecord(&row, &id) ? id : 0;
}

// The node must carry the id of a stored keyword, as the font is found again through it.
bool CFontKeywordDB::AssignFont(const std::string& fontFileName, const FontKeywordNode& keyword) {
  if (!IsOpen()) return false;
  CSqlTable table(GetHandle(), "FontAssign", FontAssignFields());
  CSqlRecord row(&table.GetFields());
  row.SetString("FontFileName", fontFileName);
  row.SetString("Keyword", keyword.Name);
  row.SetInteger("KeywordID", keyword.Id);
  return table.AddRecord(&row);
}

bool CFontKeywordDB::GetKeywordById(FontKeywordNode& node, std::int64_t id) {
  if (!IsOpen()) return false;
  CSqlTable table(GetHandle(), "Keywords", KeywordsFields());
  // Anything but exactly one row counts as not found, and the node is left as it was.
  if (!table.OpenWhere("_ID = ?", {IdValue(id)}) || table.RecordCount() != 1) return false;
  const CSqlRecord* row = table.GetTopRecord();
  node = FontKeywordNode(row->GetString("Keyword"), id, row->GetInteger("ParentID"));
  return true;
}

// With several top keywords of the same name, the first row returned wins.
bool CFontKeywordDB::FindTopKeyword(FontKeywordNode& node, const std::string& name) {
  if (!IsOpen()) return false;
  CSqlTable table(GetHandle(), "Keywords", KeywordsFields());
  if (!table.OpenWhere("Keyword = ? AND ParentID = 0", {CSqlValue(name, CSqlField::kText)}))
    return false;
  for (int i = 0; i < table.RecordCount(); ++i) {
    const CSqlRecord* row = table.GetRecord(i);
    if (row->GetInteger("ParentID") != 0) continue;
    node = FontKeywordNode(row->GetString("Keyword"), row->GetKeyInteger(), 0);
    return true;
  }
  return false;
}

int CFontKeywordDB::GetChildren(std::int64_t parentId, std::vector<FontKeywordNode>& nodes,
                                bool clearFirst) {
  // Cleared ahead of the open check, so a closed database leaves an empty list rather than old
  // nodes.
  if (clearFirst) nodes.clear();
  if (!IsOpen()) return 0;
  CSqlTable table(GetHandle(), "Keywords", KeywordsFields());
  if (!table.OpenWhere("ParentID = ?", {IdValue(parentId)})) return 0;
  const int count = table.RecordCount();
  Log("GetChildren(%" PRId64 "): count %d", parentId, count);
  for (int i = 0; i < count; ++i) {
    const CSqlRecord* row = table.GetRecord(i);
    const std::string name = row->GetString("Keyword");
    const std::int64_t id = row->GetKeyInteger();
    TraceMsg("[@FONTKW] GetChildren(parentID %" PRId64 "): keyword %s, id %" PRId64, parentId,
             name.c_str(), id);
    Log("[@FONTKW] GetChildren(parentID %" PRId64 "): keyword %s, id %" PRId64, parentId,
        name.c_str(), id);
    // Rows without a name are skipped here yet included in the returned count, so 4 rows with one
    // unnamed add 3 nodes and answer 4.
    if (!name.empty()) nodes.emplace_back(name, id, parentId);
  }
  return count;
}

int CFontKeywordDB::CountFontsOfKeyword(std::int64_t keywordId) {
  if (!IsOpen()) return 0;
  CSqlTable table(GetHandle(), "FontAssign", FontAssignFields());
  if (!table.OpenWhere("KeywordID = ?", {IdValue(keywordId)})) return 0;
  int count = 0;
  for (int i = 0; i < table.RecordCount(); ++i) {
    const std::string file = table.GetRecord(i)->GetString("FontFileName");
    // Only fonts the manager can find are counted: of 5 assignments with 2 unknown files the
    // answer is 3, while GetFontsOfKeyword lists all 5.
    if (Fonts().FindEntry(nullptr, file.c_str())) ++count;
  }
  return count;
}

// Appends without clearing, which lets the path lookup gather the fonts of several nodes in one
// list.
void CFontKeywordDB::GetFontsOfKeyword(std::vector<std::string>& fonts,
                                       const FontKeywordNode& node) {
  if (!IsOpen()) return;
  CSqlTable table(GetHandle(), "FontAssign", FontAssignFields());
  if (!table.OpenWhere("KeywordID = ?", {IdValue(node.Id)})) return;
  for (int i = 0; i < table.RecordCount(); ++i)
    fonts.push_back(table.GetRecord(i)->GetString("FontFileName"));
}

// Answers the number of levels in the path, not of fonts: "Script>Formal" gives 2 even when no
// keyword matches. Paths of no level or more than three add nothing.
int CFontKeywordDB::GetFontsOfKeywordPath(std::vector<std::string>& fonts,
                                          const std::string& path) {
  std::vector<std::string> names;
  SplitString(names, path.c_str(), ">", true);
  const int count = static_cast<int>(names.size());
  if (count == 0 || count > 3) return count;
  FontKeywordNode top;
  if (!FindTopKeyword(top, names[0])) return count;
  if (count == 1) {
    GetFontsOfKeyword(fonts, top);
    return count;
  }
  std::vector<FontKeywordNode> children;
  GetChildren(top.Id, children, true);
  // The loop goes on after a match, so siblings sharing a name all contribute their fonts.
  for (const FontKeywordNode& child : children) {
    if (names[1] != child.Name) continue;
    if (count == 2) {
      GetFontsOfKeyword(fonts, child);
      continue;
    }
    std::vector<FontKeywordNode> grandChildren;
    GetChildren(child.Id, grandChildren, true);
    for (const FontKeywordNode& grandChild : grandChildren)
      if (names[2] == grandChild.Name) GetFontsOfKeyword(fonts, grandChild);
  }
  return count;
}

void CFontKeywordDB::TraceKeywordNodes(const std::vector<FontKeywordNode>& nodes,
                                       const char* title) {
  TraceMsg("[@FONTKW] ");
  TraceMsg("[@FONTKW] %s", title ? title : "");
  TraceMsg("[@FONTKW] -------");
  for (std::size_t i = 0; i < nodes.size(); ++i)
    TraceMsg("[@FONTKW] [%zu] [ID %" PRId64 "  ParID %" PRId64 "] = %s", i, nodes[i].Id,
             nodes[i].ParentId, nodes[i].Name);
  TraceMsg("[@FONTKW] -------");
}
