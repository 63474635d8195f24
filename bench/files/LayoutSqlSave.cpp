// Saving a layout database of 10,000 graphics of 20 path elements each
// against SQLite's own prepared inserts of the same rows (one "Graphics"
// row and twenty "Vectors" rows per graphic) in one transaction: what the
// writer adds is its records, the value texts and the checks.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "document/database/LayoutFileSQL.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/PlatformApp.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

// With one row for the graphic and twenty for its elements, an iteration writes 10,000 * 21 =
// 210,000 rows.
constexpr int kGraphics = 10000;
constexpr int kElements = 20;

class CBenchEditor : public CMemoryLayoutEditor {
 public:
  // Hands out this editor's own layer list, which lives exactly as long as the editor.
  CLayerList& GetLayerList() override { return layers; }
  CLayerList layers;
};

void Fill(CBenchEditor& editor) {
  editor.SetLayoutSizeAndGrid(96, 48, 1, 1);
  for (int i = 0; i < kGraphics; ++i) {
    CGraphic g;
    std::snprintf(g.Name, sizeof g.Name, "Letter %d", i);
    g.Type = EO_PART;
    // A hundred graphics to a row, rows half a unit apart: number 250 is at (50, 1). The integer
    // division has to come before the multiplication, or the rows would slant.
    g.Org = FPOINT(static_cast<float>(i % 100), static_cast<float>(i / 100) * 0.5f);
    g.Size.cx = g.Size.cy = 0.4f;
    g.scale = g.xScale = 1;
    g.FillColor.InitFromCOLORREF(0x0000FF);
    g.Vecs = new VECLIST("VEC");
    g.Vecs->AddVec(VEC(VT_START, 0, 0));
    // Counts from 1 because the start element is already in: 1 + 19 makes kElements.
    for (int j = 1; j < kElements; ++j)
      g.Vecs->AddVec(VEC(VT_LINE, 0.02f * static_cast<float>(j), 0.01f * static_cast<float>(j)));
    editor.parts.AppendGraphic(g);
  }
}

std::string BenchPath(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// FNV-1a over the bytes, 32 bits so that a counter holds it exactly.
void Mix(std::uint32_t& hash, const void* bytes, std::size_t size) {
  // The product wraps modulo 2 to the 32nd, as unsigned arithmetic does. A size of 0 leaves the
  // hash as it was and never reads the pointer, so the null that SQLite returns for an empty blob
  // does no harm.
  for (std::size_t i = 0; i < size; ++i)
    hash = (hash ^ static_cast<const unsigned char*>(bytes)[i]) * 16777619u;
}

// Every row of every table of the database, each value with its storage
// class and its exact bytes (a real's eight bytes, not a text of it).
std::uint32_t RowsHash(const std::string& path) {
  std::uint32_t hash = 2166136261u;
  sqlite3* db = nullptr;
  // Opened read-only, a missing file is not created; the result is then 0.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 0;
  std::vector<std::string> tables;
  sqlite3_stmt* list = nullptr;
  // Sorting by name makes the hash independent of the order in which the tables were created.
  sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'table' order by name", -1,
                     &list, nullptr);
  while (sqlite3_step(list) == SQLITE_ROW)
    tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
  sqlite3_finalize(list);
  for (const std::string& table : tables) {
    // With the name mixed in, the same rows under another table name give another hash.
    Mix(hash, table.data(), table.size());
    sqlite3_stmt* rows = nullptr;
    const std::string sql = "select * from \"" + table + "\" order by rowid";
    // A table whose query does not prepare, such as one without a rowid, adds its name but no
    // rows.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &rows, nullptr) != SQLITE_OK) continue;
    while (sqlite3_step(rows) == SQLITE_ROW)
      for (int i = 0; i < sqlite3_column_count(rows); ++i) {
        // The type is read before the value, since SQLite leaves it undefined after a conversion.
        // Mixing it in tells the integer 1 from the real 1.0 and the text "1"; for a null it is
        // all that is added.
        const int type = sqlite3_column_type(rows, i);
        Mix(hash, &type, sizeof type);
        if (type == SQLITE_INTEGER) {
          const sqlite3_int64 v = sqlite3_column_int64(rows, i);
          Mix(hash, &v, sizeof v);
        } else if (type == SQLITE_FLOAT) {
          const double v = sqlite3_column_double(rows, i);
          Mix(hash, &v, sizeof v);
        } else if (type != SQLITE_NULL) {
          // Covers text and blobs. The pointer is fetched before the length, so that the length
          // belongs to the form the bytes are in.
          const void* bytes = sqlite3_column_blob(rows, i);
          Mix(hash, bytes, static_cast<std::size_t>(sqlite3_column_bytes(rows, i)));
        }
      }
    sqlite3_finalize(rows);
  }
  sqlite3_close(db);
  return hash;
}

void BM_SaveLayoutSql(benchmark::State& state) {
  CBenchEditor editor;
  // The graphics are made once, outside the timed loop; every iteration saves the same editor to
  // the same path.
  Fill(editor);
  const std::string path = BenchPath("lumaform-bench-save.kvq");
  for (auto _ : state) {
    CLayoutFileSQL file(&editor);
    file.Open(path, DBFILE::create, &editor);
    std::string error;
    file.AltSaveLayoutData(path, "", error);
    file.Close();
    // The error text is the sign of failure here: an empty string means the save went through.
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
  // The count is for one iteration; the flag makes the library multiply it by the iterations and
  // divide by the time.
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kGraphics) * (kElements + 1),
                                                benchmark::Counter::kIsIterationInvariantRate);
  // Runs after the loop, so hashing is not timed, and reads what the last iteration left on disk.
  state.counters["rows-hash"] = static_cast<double>(RowsHash(path));
}

// The same rows through SQLite's own prepared statements.
void BM_SqliteInserts(benchmark::State& state) {
  const std::string path = BenchPath("lumaform-bench-raw.kvq");
  for (auto _ : state) {
    // CREATE TABLE fails on a table that exists, so each iteration starts without the file.
    // Removing a file that is not there is no error.
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The closing BEGIN holds all the inserts in one transaction until COMMIT. Without it each
    // insert would commit by itself, and the disk would be measured rather than the inserts.
    sqlite3_exec(db,
                 "CREATE TABLE Graphics (_ID INTEGER PRIMARY KEY, _LayoutID INTEGER, Revision "
                 "INTEGER, Name TEXT, OrgX REAL, OrgY REAL, FillColor TEXT);"
                 "CREATE TABLE Vectors (_ID INTEGER PRIMARY KEY, Revision INTEGER, "
                 "VectorsRevision INTEGER, _GraphicID INTEGER, _LayoutID INTEGER, type INTEGER, "
                 "end_x REAL, end_y REAL, center_x REAL, center_y REAL, bits INTEGER);"
                 "BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* graphic = nullptr;
    sqlite3_stmt* vector = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into Graphics (_LayoutID, Revision, Name, OrgX, OrgY, FillColor) "
                       "values (1, 1, ?, ?, ?, ?)",
                       -1, &graphic, nullptr);
    sqlite3_prepare_v2(db,
                       "insert into Vectors (Revision, _GraphicID, _LayoutID, type, end_x, end_y, "
                       "center_x, center_y, bits) values (1, ?, 1, ?, ?, ?, 0, 0, 0)",
                       -1, &vector, nullptr);
    char name[32];
    for (int i = 0; i < kGraphics; ++i) {
      std::snprintf(name, sizeof name, "Letter %d", i);
      // The buffer is rewritten for every graphic, so SQLite is told to copy it. The colour below
      // is a literal that outlives the statement and can be bound as static.
      sqlite3_bind_text(graphic, 1, name, -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(graphic, 2, i % 100);
      sqlite3_bind_double(graphic, 3, (i / 100) * 0.5);
      sqlite3_bind_text(graphic, 4, "(1)()()(255)(0)(0)(0)", -1, SQLITE_STATIC);
      sqlite3_step(graphic);
      // A statement must be reset before it can be bound and stepped again.
      sqlite3_reset(graphic);
      // Taken before the inner loop, because every insert into Vectors changes the last rowid. The
      // twenty rows refer to their graphic by it.
      const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
      for (int j = 0; j < kElements; ++j) {
        sqlite3_bind_int64(vector, 1, id);
        // The first element gets type 1 and the others 2, for one start and nineteen lines as in
        // Fill; the last one ends at (0.38, 0.19).
        sqlite3_bind_int64(vector, 2, j ? 2 : 1);
        sqlite3_bind_double(vector, 3, 0.02 * j);
        sqlite3_bind_double(vector, 4, 0.01 * j);
        sqlite3_step(vector);
        sqlite3_reset(vector);
      }
    }
    // Both statements go before the close, since sqlite3_close refuses while a statement is still
    // open.
    sqlite3_finalize(graphic);
    sqlite3_finalize(vector);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kGraphics) * (kElements + 1),
                                                benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_SaveLayoutSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteInserts)->Unit(benchmark::kMillisecond);

// The BENCHMARK lines register their functions during static initialisation, before main runs.
int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
