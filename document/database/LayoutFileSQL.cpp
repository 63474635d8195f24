/*
 * Saves and loads a layout as an SQLite database, the same IO methods serving both directions by a
 * write flag. A save runs in one transaction: the header row yields the layout key, then layers,
 * guides, thumbnail, graphics and groups follow. Failed statements travel as sql::Exception to the
 * entry points, which warn the user, and a save is rolled back. Load leaves the header, layers and
 * guides to an earlier DBF_ReadHeader, whereas LoadIntoGroup calls it itself. Both loads end in
 * AfterLoad, which repairs links and rebuilds what the database does not hold.
 */
#include "document/database/LayoutFileSQL.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "core/AppMessageBox.h"
#include "core/BottomProgress.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "document/binary/LayoutFile7.h"
#include "document/sql/SqlBlob.h"
#include "document/sql/SqlException.h"
#include "document/sql/SqlTable.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr int I = CSqlField::kInteger;
constexpr int R = CSqlField::kReal;
constexpr int T = CSqlField::kText;
constexpr int B = CSqlField::kBlob;
// A layout file's connection is used by the one thread that loads or saves
// it, so SQLite takes no lock of its own round every call (each bind and
// step took the connection's mutex).
constexpr bool kOneThread = true;

// HeaderIO sets and reads Revision, the sizes, the grid, the flags and the background colour; the
// name, description, keyword and customer columns are declared here but left unset by it.
CSqlFieldSet LayoutsFields() {
  return LayoutTableFields({{"Revision", I},
                            {"SizeW", R},
                            {"SizeH", R},
                            {"Name", T},
                            {"Description", T},
                            {"Keywords", T},
                            {"CustomerFirstName", T},
                            {"CustomerLastName", T},
                            {"CustomerCompany", T},
                            {"CustomerAddress1", T},
                            {"CustomerAddress2", T},
                            {"CustomerCity", T},
                            {"CustomerState", T},
                            {"CustomerZIP", T},
                            {"GridSizeW", R},
                            {"GridSizeH", R},
                            {"GridFlags", I},
                            {"Flags", I},
                            {"LayoutFlags", I},
                            {"BackgroundColor", T}});
}

// _LayoutID holds the key of the Layouts row. BitmapFileData is not set through the record:
// WriteFileToBlob fills it once the row exists.
CSqlFieldSet ThumbnailsFields() {
  return LayoutTableFields({{"_LayoutID", I}, {"Revision", I}, {"BitmapFileData", B}});
}

void ShowWarning(const std::string& text) {
  AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
}

}  // namespace

// Turns a failed statement into the exception that the save and load entry points catch. Without a
// text from SQLite the message names the table, as in "a statement on table Layouts failed".
void CheckSql(bool ok, const CSqlTable& table) {
  if (ok) return;
  std::string message = table.GetErrorText();
  if (message.empty()) message = "a statement on table " + table.GetName() + " failed";
  throw sql::Exception(message);
}

// The key field comes first, then the given columns in their order. An empty list gives the key
// alone, which is enough for a table object that only runs a statement of its own.
CSqlFieldSet LayoutTableFields(std::initializer_list<std::pair<const char*, int>> columns) {
  CSqlFieldSet fields;
  fields.Add(CSqlField(CSqlField::kKey));
  for (const auto& [name, type] : columns) fields.Add(CSqlField(name, type, 0));
  return fields;
}

CLayoutFileSQL::CLayoutFileSQL(CLayoutFileEditor* editor) { LayoutEditor = editor; }

CLayoutFileSQL::~CLayoutFileSQL() { Close(); }

void CLayoutFileSQL::ForgetSaveTables() {
  vectorRows_.clear();
  saveTables_.clear();
}

// The kept tables were built on the connection's handle, so they have to go before the connection
// closes.
int CLayoutFileSQL::Close() {
  ForgetSaveTables();
  database_.Close();
  return 1;
}

// Closes whatever was open before. Mode create deletes an existing file and starts a new database;
// every other mode opens read-only, so a save needs create. A file that cannot be deleted raises
// no error here, and its tables are then met by PrepareTable as existing ones.
CLayoutFile* CLayoutFileSQL::Open(const std::string& path, int mode, CLayoutFileEditor* editor) {
  Close();
  path_ = path;
  Path = path;
  if (mode == DBFILE::create) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    database_.Open(path, kOneThread);
  } else {
    database_.OpenReadOnly(path, kOneThread);
  }
  LayoutID = 1;
  Revision = 1;
  LayoutEditor = editor;
  Editor = editor;
  MergeGroup = nullptr;
  return this;
}

// While saving, one table object per name is kept in saveTables_ until ForgetSaveTables, so
// repeated calls for the same name share it. While reading, the table belongs to the caller's
// local pointer, and the reference returned is valid only as long as that pointer holds it.
CSqlTable& CLayoutFileSQL::TableFor(bool write, std::unique_ptr<CSqlTable>& local, const char* name,
                                    CSqlFieldSet (*fields)()) {
  if (!write) {
    local = std::make_unique<CSqlTable>(database_.GetHandle(), name, fields());
    return *local;
  }
  std::unique_ptr<CSqlTable>& kept = saveTables_[name];
  if (!kept) kept = std::make_unique<CSqlTable>(database_.GetHandle(), name, fields());
  return *kept;
}

// Answers whether the table was there before this save, not whether it is there now. The first
// answer is remembered, because after Create a second look would find the table the save itself
// has just made.
bool CLayoutFileSQL::PrepareTable(CSqlTable& table) {
  auto known = tablesBefore_.find(table.GetName());
  if (known != tablesBefore_.end()) return known->second;
  const bool existed = table.Exists();
  CheckSql(table.Create(), table);
  tablesBefore_[table.GetName()] = existed;
  return existed;
}

// The counter runs on without a meter, as progress_ is set only during a save.
void CLayoutFileSQL::StepProgress() {
  ++ProgressCounter;
  if (progress_) progress_->SetPos(ProgressCounter);
}

// Answers 1 whether or not the save worked: a caller learns of a failure from errorText, which is
// empty after a successful save.
int CLayoutFileSQL::AltSaveLayoutData(const std::string& fileName, const std::string& thumbnailPath,
                                      std::string& errorText) {
  (void)fileName;
  errorText.clear();
  if (!IsOpen() || !LayoutEditor) {
    errorText = "SQLite Save failed: the database is not open";
    return 1;
  }
  bool inTransaction = false;
  try {
    if (!database_.BeginTransaction())
      throw sql::Exception("cannot begin a transaction: " + database_.GetErrorText());
    inTransaction = true;
    // What is remembered about existing tables holds for one save only, since a rollback also
    // takes back the tables that the save created.
    tablesBefore_.clear();
    ForgetSaveTables();
    newGraphicLED_.clear();
    // One step for each graphic and one for the header with its thumbnail: a layout of 20 graphics
    // gives a meter of 21.
    CBottomProgress meter("Saving to SQL", LayoutEditor->GetEditorLink().GetGraphicCount() + 1);
    progress_ = &meter;
    meter.SetPos(0);
    ProgressCounter = 0;
    DBF_WriteHeader();
    if (!thumbnailPath.empty()) ThumbnailIO(true, thumbnailPath, false);
    StepProgress();
    GraphicsIO(true);
    GroupsIO(true);
    progress_ = nullptr;
    // SQLite refuses to commit while a writing statement is still under way, so the kept tables
    // are released first.
    ForgetSaveTables();
    if (!database_.CommitTransaction())
      throw sql::Exception("cannot commit the transaction: " + database_.GetErrorText());
    // Cleared only after the commit has succeeded, so that a failed commit is still rolled back
    // below.
    inTransaction = false;
  } catch (const sql::Exception& error) {
    // The meter was destroyed when the exception left the try block, so the pointer to it must not
    // outlive this point.
    progress_ = nullptr;
    ForgetSaveTables();
    if (inTransaction) database_.RollbackTransaction();
    errorText = FormatTemp511(TranslateText("SQLite Save failed: %s"), error.what());
    ShowWarning(errorText);
    TraceMsg("[@KVQ]: Save failed: %s\r\n", error.what());
  }
  return 1;
}

// HeaderIO comes first because its insert sets LayoutID, which ThumbnailIO stores in its own row
// afterwards.
int CLayoutFileSQL::DBF_WriteHeader() {
  HeaderIO(true);
  LayersIO(true);
  GuidesIO(true);
  return 1;
}

// Answers 0 with the reason in LastError when the file is no database, and 0 without a text when
// nothing is open. An sql::Exception from the readers is not caught here; LoadIntoGroup calls this
// inside its own try block.
int CLayoutFileSQL::DBF_ReadHeader() {
  PartCounter = 0;
  LayoutID = 1;
  Revision = 1;
  LastError.clear();
  if (!IsOpen()) return 0;
  // Opening reads nothing: the first statement tells whether the file is a
  // database at all.
  CSqlTable master(database_.GetHandle(), "sqlite_master", LayoutTableFields({}));
  if (!master.Query("select count(*) from sqlite_master")) {
    LastError = "The file is not a layout database (" + master.GetErrorText() + ").";
    TraceMsg("[@KVQ]: Read header failed: %s\r\n", LastError.c_str());
    return 0;
  }
  HeaderIO(false);
  ThumbnailIO(false, std::string(), false);
  LayersIO(false);
  GuidesIO(false);
  return 1;
}

// Writes or reads the row of the current revision. When reading, a missing table or row is no
// error: the editor keeps the size, grid and options it has.
int CLayoutFileSQL::HeaderIO(bool write) {
  TraceMsg("[@KVQ] HeaderIO()");
  CLayoutFileEditor& editor = *LayoutEditor;
  LAYOUTPAGE& page = editor.GetLayoutPage();
  CSqlTable table(database_.GetHandle(), "Layouts", LayoutsFields());
  float width = 0, height = 0, gridX = 0, gridY = 0;
  editor.GetLayoutSizeAndGrid(width, height, gridX, gridY);
  if (write) {
    // Only a table that was there before the save can hold an older row of this revision; it is
    // removed so that one row per revision remains.
    if (PrepareTable(table)) {
      CheckSql(table.DeleteWhere("Revision = ?", {SqlInteger(Revision)}), table);
      TraceMsg("[@KVQ] Deleted existing Layout record for Revision %d", static_cast<int>(Revision));
    }
    CSqlRecord record(&table.GetFields());
    // Options 0x8001 become the signed word -32767 and are stored as 4294934529 (0xFFFF8001). The
    // cast to WORD on reading keeps the low 16 bits, 0x8001 again.
    record.SetInteger("Revision", Revision);
    // The display options go in sign-extended, as an unsigned word.
    record.SetInteger("Flags", static_cast<std::uint32_t>(static_cast<std::int32_t>(
                                   static_cast<SHORT>(page.DisplayOptions))));
    record.SetInteger("LayoutFlags", static_cast<std::uint32_t>(page.DisplayOptions2));
    record.SetDouble("GridSizeW", gridX);
    record.SetDouble("GridSizeH", gridY);
    // Stored as a signed word, so 0x8001 goes in as -32767; the cast to WORD on reading restores
    // it.
    record.SetInteger("GridFlags", static_cast<SHORT>(page.GridFlags));
    record.SetDouble("SizeW", width);
    record.SetDouble("SizeH", height);
    record.SetString("BackgroundColor", page.Background.ToText());
    std::int64_t id = 0;
    CheckSql(table.AddRecord(&record, &id), table);
    LayoutID = static_cast<LONG>(id);
    return 1;
  }
  table.SetMatchByName(true);
  if (!table.OpenWhere("Revision = ?", {SqlInteger(Revision)})) return 1;
  const CSqlRecord* row = table.GetRecord(0);
  if (!row) return 1;
  width = static_cast<float>(row->GetDouble("SizeW"));
  height = static_cast<float>(row->GetDouble("SizeH"));
  gridX = static_cast<float>(row->GetDouble("GridSizeW"));
  gridY = static_cast<float>(row->GetDouble("GridSizeH"));
  editor.SetLayoutSizeAndGrid(width, height, gridX, gridY);
  page.DisplayOptions = static_cast<WORD>(row->GetInteger("Flags"));
  page.GridFlags = static_cast<WORD>(row->GetInteger("GridFlags"));
  page.DisplayOptions2 = static_cast<DWORD>(row->GetInteger("LayoutFlags"));
  page.Background.FromText(row->GetString("BackgroundColor").c_str());
  return 1;
}

// Copies a file into the blob column of an existing row, piece by piece, so that the file is never
// held in memory whole. Answers false when the file cannot be opened; later failures throw.
bool CLayoutFileSQL::WriteFileToBlob(const std::string& table, const std::string& column,
                                     std::int64_t row, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::int64_t length = static_cast<std::int64_t>(in.tellg());
  in.seekg(0, std::ios::beg);
  // A new limit of -1 changes nothing and only returns the present one.
  const int limit = sqlite3_limit(database_.GetHandle(), SQLITE_LIMIT_LENGTH, -1);
  if (length < 0 || length > limit)
    throw sql::Exception("the file " + path + " is too large for a blob");
  CSqlTable update(database_.GetHandle(), table, LayoutTableFields({}));
  // An open blob handle cannot change a blob's size, so the column first gets zeros of the file's
  // full length, which the loop then overwrites.
  CheckSql(update.Query("UPDATE " + table + " SET " + column + " = zeroblob(?) WHERE _ID = ?",
                        {SqlInteger(length), SqlInteger(row)}),
           update);
  CSqlBlob blob;
  if (!blob.Open(database_.GetHandle(), "main", table, column, row, true))
    throw sql::Exception(blob.GetErrorText());
  std::vector<char> buffer(static_cast<std::size_t>(std::min<std::int64_t>(length, kBlobChunk)));
  int offset = 0;
  while (offset < length) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last read may fall short of the buffer, so the count really read is what gets written.
    // With a chunk of 1000, a file of 2500 bytes is written at offsets 0, 1000 and 2000, the last
    // time 500 bytes. An empty file skips the loop.
    const int got = static_cast<int>(in.gcount());
    if (got <= 0) throw sql::Exception("the file " + path + " could not be read whole");
    if (!blob.Write(buffer.data(), got, offset)) throw sql::Exception(blob.GetErrorText());
    offset += got;
  }
  return true;
}

// An empty string stands for every failure alike: no such blob, an empty one, one above
// kMaxImageBlob, or a read that breaks off. Bytes read before a break are dropped.
std::string CLayoutFileSQL::ReadBlob(const std::string& table, const std::string& column,
                                     std::int64_t row) {
  CSqlBlob blob;
  if (!blob.Open(database_.GetHandle(), "main", table, column, row, false)) return std::string();
  const int size = blob.Bytes();
  if (size <= 0 || size > kMaxImageBlob) {
    if (size > kMaxImageBlob)
      TraceMsg("[@KVQ] %s.%s of row %lld is too large (%d bytes)", table.c_str(), column.c_str(),
               static_cast<long long>(row), size);
    return std::string();
  }
  std::string data(static_cast<std::size_t>(size), '\0');
  for (int offset = 0; offset < size; offset += kBlobChunk) {
    // The last piece is cut to what remains, so the read ends exactly at the blob's size.
    const int count = std::min(kBlobChunk, size - offset);
    if (!blob.Read(data.data() + offset, count, offset)) return std::string();
  }
  return data;
}

// Answers the key of the thumbnail's row, or 0. When writing, 0 means that the image file could
// not be opened, and the row already added stays. When reading, the key comes back even if the
// image could not be decoded; Thumbnail is then null, while ThumbnailData keeps the bytes read.
std::int64_t CLayoutFileSQL::ThumbnailIO(bool write, const std::string& path, bool libraryLoader) {
  CSqlTable table(database_.GetHandle(), "Thumbnails", ThumbnailsFields());
  if (write) {
    PrepareTable(table);
    CSqlRecord record(&table.GetFields());
    record.SetInteger("_LayoutID", LayoutID);
    record.SetInteger("Revision", Revision);
    std::int64_t id = 0;
    CheckSql(table.AddRecord(&record, &id), table);
    return WriteFileToBlob("Thumbnails", "BitmapFileData", id, path) ? id : 0;
  }
  table.SetMatchByName(true);
  if (!table.OpenWhere("_LayoutID = ? AND Revision = ?",
                       {SqlInteger(LayoutID), SqlInteger(Revision)}))
    return 0;
  const CSqlRecord* row = table.GetRecord(0);
  if (!row) return 0;
  const std::int64_t id = row->GetKeyInteger();
  ThumbnailData = ReadBlob("Thumbnails", "BitmapFileData", id);
  Thumbnail = std::make_unique<CLeadBitmap>();
  DecodeBlobToBitmap(*Thumbnail, ThumbnailData, 1, libraryLoader, "The thumbnail");
  if (!Thumbnail->IsAllocated()) Thumbnail.reset();
  return id;
}

// The order matters at the end: the LED graphics are made again only after the corrupt ones are
// deleted, and the supplies come last, since their figures are taken from the modules then in
// place.
void CLayoutFileSQL::AfterLoad(CLayoutFileEditor& editor) {
  editor.GetLayoutFormat().Database = true;
  editor.GetLayoutFormat().Xml = false;
  editor.RebuildImageFillCategories();
  editor.ResolveGraphicLinks();
  editor.FixDuplicateLayerIDs();
  editor.ApplyNeonCenterlineScales();
  editor.AttachGroups();
  editor.VerifyLayers();
  editor.UpdateAllGroups();
  editor.DeleteCorruptGraphics(0);
  // The pass above deletes the LED data graphics the database holds (their
  // sources are no neon centre lines): they are made again from the runs
  // read, keeping the modules, as the other layout loads do.
  CLayoutFile7::RegenLEDGraphicsKeepingModules(editor);
  editor.RegenParaTexts();
  editor.RefreshAllTexts();
  editor.CheckImageFillReferences();
  // The database stores no supply's label: every placed supply gets its
  // label and figures again from the modules it feeds, or it would show as
  // an empty box.
  UpdateAllPowerSupplies(editor.GetEditorLink(), false);
}

// Answers 1 on success and 0 after a failure. Graphics read before an exception are not removed
// here.
int CLayoutFileSQL::Load(CLayoutFileEditor* editor, const std::string& path) {
  (void)path;
  if (!editor || !IsOpen()) return 0;
  try {
    LoadedGraphics.clear();
    LoadedGroups.clear();
    GraphicsIO(false);
    GroupsIO(false);
    AfterLoad(*editor);
    return 1;
  } catch (const sql::Exception& error) {
    ShowWarning(FormatTemp511(TranslateText("SQLite Load failed: %s"), error.what()));
    TraceMsg("[@KVQ]: Load failed: %s\r\n", error.what());
    return 0;
  }
}

// Merges the file into the open layout, under the given group if there is one. Unlike Load it
// reads the header itself, and a file that is no database answers 0 without a warning from here.
int CLayoutFileSQL::LoadIntoGroup(CLayoutFileEditor* editor, const std::string& path,
                                  CGroup* group) {
  (void)path;
  if (!editor || !IsOpen()) return 0;
  MergeGroup = group;
  // Taken before any graphic or group of the file is read; without a group the shift is 0.
  GroupIdShift = group ? editor->GetEditorLink().GetNextGroupID() : 0;
  try {
    if (!DBF_ReadHeader()) return 0;
    // Emptied so that the loops below hang only this file's objects under the group, not those of
    // an earlier load.
    LoadedGraphics.clear();
    LoadedGroups.clear();
    GraphicsIO(false);
    GroupsIO(false);
    // The owner links of the file's objects are made from their owner ids
    // by AttachGroups, so the top-level objects are those without one.
    if (group) {
      // Done before AfterLoad, so that the group already owns these objects when UpdateAllGroups
      // runs. An object with an owner id, say 5, is passed over here and gets its link from
      // AttachGroups.
      for (CGraphic* g : LoadedGraphics)
        if (g->dwOwnerID == 0) CBaseGraphic::SetOwnerLink(g, group);
      for (CGroup* g : LoadedGroups)
        if (g->dwOwnerID == 0) CBaseGraphic::SetOwnerLink(g, group);
    }
    AfterLoad(*editor);
    return 1;
  } catch (const sql::Exception& error) {
    ShowWarning(FormatTemp511(TranslateText("SQLite Load failed: %s"), error.what()));
    TraceMsg("[@KVQ]: Load failed: %s\r\n", error.what());
    return 0;
  }
}
