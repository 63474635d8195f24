#include <gtest/gtest.h>
#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "document/sql/SqlDatabase.h"
#include "document/sql/SqlField.h"
#include "document/sql/SqlFieldSet.h"
#include "document/sql/SqlRecord.h"
#include "document/sql/SqlRecordSet.h"
#include "document/sql/SqlTable.h"
#include "document/sql/SqlText.h"
#include "document/sql/SqlTime.h"
#include "document/sql/SqlValue.h"

namespace {
std::string TempPath(const std::string& name) {
  return std::string(std::getenv("LUMAFORM_DATA")) + "/" + name;
}

// A table of modules as the statistics store keeps them.
CSqlField* ObjectFields() {
  static CSqlField fields[] = {
      CSqlField(CSqlField::kKey),
      CSqlField("Name", CSqlField::kText, CSqlField::kNotNull),
      CSqlField("ModuleCount", CSqlField::kInteger, 0),
      CSqlField("Width", CSqlField::kReal, 0),
      CSqlField("Lit", CSqlField::kBoolean, 0),
      CSqlField("Saved", CSqlField::kTime, 0),
      CSqlField(CSqlField::kEnd),
  };
  return fields;
}

// A record's values as "v|v|...", a null value as "null".
std::string RowText(const CSqlRecord& record) {
  std::string text;
  for (int i = 0; i < record.ColumnCount(); ++i) {
    const CSqlValue* value = record.GetValue(i);
    if (i) text += "|";
    text += value->IsNull() ? "null" : value->AsString();
  }
  return text;
}

// The number of rows of a table, counted by the database.
std::int64_t RowCount(sqlite3* handle, const std::string& table) {
  CSqlFieldSet count;
  count.Add(CSqlField("count", CSqlField::kInteger, 0));
  CSqlRecordSet rows(handle, count);
  if (!rows.Query("select count(*) from " + table)) return -1;
  return rows.GetTopValue()->AsInteger();
}

// The table's row of that id, or null.
CSqlRecord* RowById(CSqlTable& table, std::int64_t id) {
  if (!table.OpenWhere("_ID = ?", {CSqlValue(std::to_string(id), CSqlField::kInteger)}))
    return nullptr;
  return table.GetTopRecord();
}

// A null integer value.
CSqlValue NullValue() { return CSqlValue(static_cast<const char*>(nullptr), CSqlField::kInteger); }

class SqlTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = TempPath(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                     ".db");
    std::remove(path_.c_str());
    ASSERT_TRUE(db_.Open(path_)) << db_.GetErrorText();
    table_ = std::make_unique<CSqlTable>(db_.GetHandle(), "Objects", ObjectFields());
    ASSERT_TRUE(table_->Create()) << table_->GetErrorText();
  }

  std::int64_t Add(const std::string& name, std::int64_t count) {
    CSqlRecord record(&table_->GetFields());
    record.SetString("Name", name);
    record.SetInteger("ModuleCount", count);
    std::int64_t id = 0;
    EXPECT_TRUE(table_->AddRecord(&record, &id)) << table_->GetErrorText();
    return id;
  }

  std::string path_;
  CSqlDatabase db_;
  std::unique_ptr<CSqlTable> table_;
};
}  // namespace

TEST(SqlField, Definitions) {
  EXPECT_EQ(CSqlField(CSqlField::kKey).GetDefinition(), "_ID INTEGER PRIMARY KEY");
  EXPECT_EQ(
      CSqlField("Data", CSqlField::kBlob, CSqlField::kNotNull | CSqlField::kUnique).GetDefinition(),
      "Data BLOB UNIQUE NOT NULL");
  EXPECT_EQ(CSqlField("Loose", CSqlField::kUndefined, 0).GetDefinition(), "Loose");
  EXPECT_EQ(CSqlField("Odd", 17, 0).GetTypeName(), "");
  // A name that is not a plain identifier cannot break out of its place.
  EXPECT_EQ(CSqlField("a\"b); drop table x; --", CSqlField::kText, 0).GetDefinition(),
            "\"a\"\"b); drop table x; --\" TEXT");
}

TEST(SqlFieldSet, NumbersAndNames) {
  CSqlField fields[] = {CSqlField(CSqlField::kKey), CSqlField("Name", CSqlField::kText, 1),
                        CSqlField("Width", CSqlField::kReal, 0), CSqlField(CSqlField::kEnd)};
  CSqlFieldSet set(fields);
  EXPECT_EQ(set.Count(), 3);
  EXPECT_EQ(fields[2].GetIndex(), 2);
  EXPECT_EQ(set.GetDefinition(), "_ID INTEGER PRIMARY KEY, Name TEXT NOT NULL, Width REAL");
  EXPECT_EQ(set.GetNames(), "_ID, Name, Width");
  EXPECT_EQ(set.GetByName("Width")->GetIndex(), 2);
  EXPECT_EQ(set.GetByName("width"), nullptr);
  EXPECT_EQ(set.GetByIndex(3), nullptr);
  EXPECT_EQ(set.GetByIndex(-1), nullptr);

  CSqlFieldSet copy = set;  // NOLINT(performance-unnecessary-copy-initialization): the copy is what is tested
  EXPECT_EQ(copy.GetByName("Name")->GetIndex(), 1);
  EXPECT_NE(copy.GetByName("Name"), set.GetByName("Name"));
  EXPECT_EQ(CSqlFieldSet(nullptr).Count(), 0);
}

TEST(SqlText, Helpers) {
  std::string padded = " \t x y \r\n";
  EXPECT_EQ(SqlTrimLeft(padded), "x y \r\n");
  EXPECT_EQ(SqlTrimRight(padded), "x y");
  std::string both = "\v a b \f";
  EXPECT_EQ(SqlTrim(both), "a b");
  EXPECT_EQ(SqlIdentifier("Plain_1"), "Plain_1");
  EXPECT_EQ(SqlIdentifier("two words"), "\"two words\"");
  for (const char* number : {"12", "-7", "+1.5", ".5", "5.", "1e-6", "2.5E+10"}) {
    EXPECT_TRUE(SqlIsNumberText(number)) << number;
  }
  for (const char* other : {"", "-", ".", "1e", "0x10", "1 ", "12abc", "1;drop"}) {
    EXPECT_FALSE(SqlIsNumberText(other)) << other;
  }
}

TEST(SqlTime, EqualityAndFormats) {
  EXPECT_TRUE(CSqlTime(5) == CSqlTime(5));
  EXPECT_FALSE(CSqlTime(5) == CSqlTime(6));

  setenv("TZ", "UTC", 1);
  CSqlTime monday(1797284220);  // 2026-12-14 21:37 UTC
  EXPECT_EQ(monday.AsString(), "14-12-2026 21:37, Mon");
  std::string longPattern(64, 'x');
  longPattern += "%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y";
  EXPECT_EQ(monday.Format(longPattern.c_str()), "");
  EXPECT_EQ(monday.Format(nullptr), "");
}

TEST(SqlValue, FormsAndConversions) {
  CSqlValue value;
  EXPECT_TRUE(value.IsNull());

  struct DoubleCase {
    double in;
    const char* text;
  } doubles[] = {{0.0000005, "0.00000000"},
                 {-2.5, "-2.50000000"},
                 {1e-6, "0.00000100"},
                 {-0.0000001, "0.00000000"},
                 {1234.5, "1234.50000000"}};
  for (const DoubleCase& c : doubles) {
    value.SetDouble(c.in);
    EXPECT_EQ(value.GetText(), c.text) << c.in;
  }

  // Every real's text is the fixed conversion's to eight decimals: ties (a
  // multiple of 1/512 has an exact half at the ninth decimal) go to even,
  // and the values of every size and sign read as that conversion writes
  // them.
  std::vector<double> reals = {1.0 / 512, 3.0 / 512, 5.0 / 512, -7.0 / 512, 1.0 / 1024,
                               0.1,       1.0 / 3,   2.5,       123456.125, -0.00000151,
                               4e7,       4e7 - 1e-3, -39999999.99999999, 1e300, 7e15};
  std::mt19937_64 random(238);
  for (int i = 0; i < 20000; ++i) {
    const double mantissa = std::uniform_real_distribution<double>(-1.0, 1.0)(random);
    reals.push_back(std::ldexp(mantissa, std::uniform_int_distribution<int>(-20, 30)(random)));
  }
  for (double real : reals) {
    value.SetDouble(real);
    char expected[400];
    const double zeroed = std::fabs(real) < 1e-6 ? 0.0 : real;
    const auto end = std::to_chars(expected, expected + sizeof expected, zeroed,
                                   std::chars_format::fixed, 8).ptr;
    ASSERT_EQ(value.GetText(), std::string(expected, end)) << std::hexfloat << real;
  }

  CSqlValue number;
  number.SetInteger(-7);
  EXPECT_EQ(number.GetText(), "-7");

  EXPECT_EQ(CSqlValue(" -12xyz", 1).AsInteger(), -12);
  EXPECT_EQ(CSqlValue("2,5", 3).AsDouble(), 2.0);
  EXPECT_EQ(CSqlValue(static_cast<const char*>(nullptr), 1).AsInteger(), 0);

  setenv("TZ", "UTC", 1);
  CSqlValue time("1797284220", CSqlField::kTime);
  EXPECT_EQ(time.AsString(), "14-12-2026 21:37, Mon");
}

TEST(SqlRecord, StatementsAndAccess) {
  CSqlField fields[] = {CSqlField(CSqlField::kKey), CSqlField("A", CSqlField::kInteger, 0),
                        CSqlField("B", CSqlField::kText, 0), CSqlField(CSqlField::kEnd)};
  CSqlFieldSet set(fields);
  CSqlRecord record(&set);
  EXPECT_EQ(record.ColumnCount(), 3);
  record.SetInteger("_ID", 5);
  record.SetInteger("A", 1);
  record.SetString("B", "x");
  record.SetString("Missing", "ignored");
  record.SetInteger(7, 1);
  EXPECT_EQ(record.GetValue(3), nullptr);
  EXPECT_EQ(record.GetString("Missing"), "");
  EXPECT_EQ(record.GetInteger(9), 0);
  EXPECT_EQ(record.GetKeyInteger(), 5);
  EXPECT_EQ(RowText(record), "5|1|x");
  EXPECT_EQ(record.GetInsertSql("my table"),
            "insert into \"my table\" (_ID, A, B) values (?, ?, ?)");
}

TEST(SqlDatabase, OpenAndFailures) {
  CSqlDatabase db;
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(db.GetErrorText(), "");
  EXPECT_FALSE(db.Open(TempPath("no-such-folder/x.db")));
  EXPECT_FALSE(db.IsOpen());
  EXPECT_NE(db.GetErrorText(), "");
  db.Close();
  EXPECT_EQ(db.GetErrorText(), "");
  EXPECT_FALSE(db.OpenReadOnly(TempPath("missing.db")));

  std::string path = TempPath("readonly.db");
  ASSERT_TRUE(db.Open(path));
  CSqlTable table(db.GetHandle(), "T", ObjectFields());
  ASSERT_TRUE(table.Create());
  ASSERT_TRUE(db.OpenReadOnly(path));
  CSqlTable readOnly(db.GetHandle(), "T", ObjectFields());
  EXPECT_TRUE(readOnly.Exists());
  CSqlRecord record(&readOnly.GetFields());
  record.SetString("Name", "n");
  EXPECT_FALSE(readOnly.AddRecord(&record));
  EXPECT_FALSE(readOnly.DeleteWhere(""));
  EXPECT_NE(readOnly.GetErrorText(), "");
}

TEST(SqlRecord, SettersByNameFindTheFirstOfFieldsOfOneName) {
  CSqlFieldSet set;
  for (const char* name : {"A", "B", "A"}) set.Add(CSqlField(name, CSqlField::kInteger, 0));
  CSqlRecord record(&set);
  record.SetInteger("B", 1);
  record.SetInteger("A", 2);  // after "B" comes the second "A": the first is meant
  EXPECT_EQ(RowText(record), "2|1|null");
}

// One record stored twice with its values changed between: each row has
// the values of its own statement, and a real is stored as the value of
// its eight-decimal text.
TEST_F(SqlTableTest, ReusedRecordStoresEachRowAsItWas) {
  CSqlRecord record(&table_->GetFields());
  record.SetString("Name", "first");
  record.SetDouble("Width", 0.1f);
  ASSERT_TRUE(table_->AddRecord(&record)) << table_->GetErrorText();
  const std::string second = "second, a name long enough for a buffer of its own";
  record.SetString("Name", second);
  record.SetDouble("Width", 1.0 / 3);
  ASSERT_TRUE(table_->AddRecord(&record)) << table_->GetErrorText();
  record.SetString("Name", "changed after the step");
  // Numbers set into a text column are stored as their texts.
  record.SetInteger("Name", -42);
  ASSERT_TRUE(table_->AddRecord(&record)) << table_->GetErrorText();
  record.SetDouble("Name", 2.5);
  ASSERT_TRUE(table_->AddRecord(&record)) << table_->GetErrorText();
  ASSERT_TRUE(table_->OpenWhereOrdered("", "_ID", {}));
  ASSERT_EQ(table_->RecordCount(), 4);
  EXPECT_EQ(table_->GetRecord(0)->GetString("Name"), "first");
  EXPECT_EQ(table_->GetRecord(0)->GetDouble("Width"), 0.1);
  EXPECT_EQ(table_->GetRecord(1)->GetString("Name"), second);
  EXPECT_EQ(table_->GetRecord(1)->GetDouble("Width"), 0.33333333);
  EXPECT_EQ(table_->GetRecord(2)->GetString("Name"), "-42");
  EXPECT_EQ(table_->GetRecord(3)->GetString("Name"), "2.50000000");
}

// The insert keeps the values it bound and rebinds only those changed since
// the same record was inserted last: each row must still hold every value
// the record held at its insert, through nulls, copies and a new record
// made where the last one was.
TEST_F(SqlTableTest, EachRowHoldsTheRecordsValuesAtItsInsert) {
  CSqlRecord record(&table_->GetFields());
  record.SetString("Name", "a");
  record.SetInteger("ModuleCount", 5);
  record.SetDouble("Width", 0.5);
  ASSERT_TRUE(table_->AddRecord(&record)) << table_->GetErrorText();
  record.SetString("Name", "b");       // the numbers as they were
  record.SetInteger("ModuleCount", 5);  // set again to the same number
  ASSERT_TRUE(table_->AddRecord(&record)) << table_->GetErrorText();
  *record.GetValue(2) = NullValue();  // ModuleCount
  record.SetDouble("Width", 0.25);
  ASSERT_TRUE(table_->AddRecord(&record)) << table_->GetErrorText();
  record.SetInteger("ModuleCount", 5);
  *record.GetValue(3) = CSqlValue("2.5", CSqlField::kReal);  // Width
  ASSERT_TRUE(table_->AddRecord(&record)) << table_->GetErrorText();
  // Another table's insert of the record between two of this table's.
  CSqlTable other(db_.GetHandle(), "Others", ObjectFields());
  ASSERT_TRUE(other.Create()) << other.GetErrorText();
  record.SetInteger("ModuleCount", 6);
  ASSERT_TRUE(other.AddRecord(&record)) << other.GetErrorText();
  ASSERT_TRUE(table_->AddRecord(&record)) << table_->GetErrorText();
  // Two records made one after the other in the same place, each with its
  // count set once: the second's count is stored, not the first's.
  std::optional<CSqlRecord> slot;
  slot.emplace(&table_->GetFields());
  slot->SetString("Name", "c");
  slot->SetInteger("ModuleCount", 7);
  ASSERT_TRUE(table_->AddRecord(&*slot)) << table_->GetErrorText();
  slot.reset();
  slot.emplace(&table_->GetFields());
  slot->SetString("Name", "d");
  slot->SetInteger("ModuleCount", 9);
  ASSERT_TRUE(table_->AddRecord(&*slot)) << table_->GetErrorText();
  // A copy of a record inserted is a record of its own.
  CSqlRecord copy(*slot);
  copy.SetDouble("Width", 3);
  ASSERT_TRUE(table_->AddRecord(&copy)) << table_->GetErrorText();
  ASSERT_TRUE(table_->OpenWhereOrdered("", "_ID", {}));
  ASSERT_EQ(table_->RecordCount(), 8);
  const char* const expected[] = {
      "1|a|5|0.5|null|null",  "2|b|5|0.5|null|null",     "3|b|null|0.25|null|null",
      "4|b|5|2.5|null|null",  "5|b|6|2.5|null|null",     "6|c|7|null|null|null",
      "7|d|9|null|null|null", "8|d|9|3.0|null|null"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(RowText(*table_->GetRecord(i)), expected[i]) << i;
}

// Records inserted several to a statement give the rows and row numbers
// that inserting them one by one gives: for every count of rows, with the
// same records filled again between the calls, nulls, texts and a record
// over another field set among them, and under a low limit of parameters.
TEST_F(SqlTableTest, RecordsInsertedTogetherAreTheRowsOfInsertsOneByOne) {
  CSqlTable single(db_.GetHandle(), "Single", ObjectFields());
  ASSERT_TRUE(single.Create()) << single.GetErrorText();
  CSqlFieldSet another(ObjectFields());
  std::vector<CSqlRecord> rows(40, CSqlRecord(&table_->GetFields()));
  rows[5] = CSqlRecord(&another);
  int serial = 0;
  ASSERT_TRUE(db_.BeginTransaction());
  for (const int parameterLimit : {0, 20})
    for (const int count : {0, 1, 2, 3, 7, 16, 20, 31, 32, 33, 40, 3}) {
      if (parameterLimit) sqlite3_limit(db_.GetHandle(), SQLITE_LIMIT_VARIABLE_NUMBER, parameterLimit);
      for (int i = 0; i < count; ++i, ++serial) {
        CSqlRecord& row = rows[static_cast<std::size_t>(i)];
        row.SetString("Name", "row " + std::to_string(i % 3 ? i : serial));
        if (serial % 4) row.SetInteger("ModuleCount", serial / 3);
        else *row.GetValue(2) = NullValue();  // ModuleCount
        row.SetDouble("Width", i % 2 ? 0.5 : serial * 0.25);
        ASSERT_TRUE(single.AddRecord(&row)) << single.GetErrorText();
      }
      ASSERT_TRUE(table_->AddRecords(rows.data(), count)) << table_->GetErrorText();
    }
  ASSERT_TRUE(db_.CommitTransaction());
  ASSERT_TRUE(single.OpenWhereOrdered("", "_ID", {}));
  ASSERT_TRUE(table_->OpenWhereOrdered("", "_ID", {}));
  ASSERT_EQ(table_->RecordCount(), serial);
  ASSERT_EQ(single.RecordCount(), serial);
  for (int i = 0; i < serial; ++i)
    EXPECT_EQ(RowText(*table_->GetRecord(i)), RowText(*single.GetRecord(i))) << i;
}

TEST_F(SqlTableTest, CreateInsertQueryDelete) {
  EXPECT_TRUE(table_->Exists());
  EXPECT_TRUE(table_->Create());  // existing table: nothing to run
  CSqlTable missing(db_.GetHandle(), "Missing", ObjectFields());
  EXPECT_FALSE(missing.Exists());

  std::int64_t first = Add("A", 3);
  std::int64_t second = Add("B", 5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(table_->LastInsertId(), 2);
  EXPECT_EQ(RowCount(db_.GetHandle(), "Objects"), 2);

  ASSERT_TRUE(table_->OpenWhere(""));
  EXPECT_EQ(table_->RecordCount(), 2);
  ASSERT_TRUE(table_->OpenWhereOrdered("ModuleCount > ?", "Name desc",
                                       {CSqlValue("2", CSqlField::kInteger)}));
  ASSERT_EQ(table_->RecordCount(), 2);
  EXPECT_EQ(table_->GetRecord(0)->GetString("Name"), "B");
  EXPECT_EQ(table_->GetRecord(2), nullptr);

  CSqlRecord* row = RowById(*table_, second);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetString("Name"), "B");
  EXPECT_EQ(row->GetInteger("ModuleCount"), 5);
  EXPECT_EQ(RowById(*table_, 99), nullptr);

  EXPECT_TRUE(table_->DeleteWhere("_ID = ?", {CSqlValue(std::to_string(first), 1)}));
  EXPECT_EQ(RowCount(db_.GetHandle(), "Objects"), 1);
  EXPECT_TRUE(table_->DeleteWhere(""));  // no condition: every row
  EXPECT_EQ(RowCount(db_.GetHandle(), "Objects"), 0);
  EXPECT_FALSE(missing.OpenWhere(""));
  EXPECT_NE(missing.GetErrorText(), "");
  EXPECT_EQ(missing.RecordCount(), 0);
}

TEST_F(SqlTableTest, HostileTextIsStoredUnchanged) {
  const std::string hostile =
      "Robert'); DROP TABLE Objects; -- \"quoted\" ''double'' \\ %s ? :name \xc3\xa9";
  std::int64_t id = Add(hostile, 1);
  // A numeric-looking text in a text column stays a text.
  std::int64_t digits = Add("007", 2);
  CSqlRecord* row = RowById(*table_, id);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetString("Name"), hostile);
  EXPECT_EQ(RowById(*table_, digits)->GetString("Name"), "007");
  EXPECT_TRUE(table_->Exists());
  ASSERT_TRUE(table_->OpenWhere("Name = ?", {CSqlValue(hostile, CSqlField::kText)}));
  EXPECT_EQ(table_->RecordCount(), 1);

  // The stored forms are those of the column types.
  CSqlRecordSet types(db_.GetHandle());
  CSqlFieldSet one;
  one.Add(CSqlField("t", CSqlField::kText, 0));
  CSqlRecordSet typed(db_.GetHandle(), one);
  ASSERT_TRUE(
      typed.Query("select typeof(Name) || ',' || typeof(ModuleCount) from Objects "
                  "where _ID = ?",
                  {CSqlValue(std::to_string(digits), 1)}));
  EXPECT_EQ(typed.GetTopValue()->GetText(), "text,integer");
}

TEST_F(SqlTableTest, Transactions) {
  ASSERT_TRUE(db_.BeginTransaction());
  Add("kept", 1);
  ASSERT_TRUE(db_.CommitTransaction());
  ASSERT_TRUE(db_.BeginTransaction());
  Add("discarded", 2);
  ASSERT_TRUE(table_->DeleteWhere("_ID = ?", {CSqlValue("1", CSqlField::kInteger)}));
  EXPECT_EQ(RowCount(db_.GetHandle(), "Objects"), 1);
  ASSERT_TRUE(db_.RollbackTransaction());
  EXPECT_EQ(RowCount(db_.GetHandle(), "Objects"), 1);
  ASSERT_NE(RowById(*table_, 1), nullptr);
  EXPECT_EQ(RowById(*table_, 1)->GetString("Name"), "kept");
  EXPECT_EQ(RowById(*table_, 2), nullptr);
  EXPECT_FALSE(db_.CommitTransaction());  // none open
}

TEST_F(SqlTableTest, RecordSets) {
  Add("A", 1);
  Add("B", 2);
  // A row with more columns than the field set keeps the extra values null.
  CSqlFieldSet two;
  two.Add(CSqlField("Name", CSqlField::kText, 0));
  CSqlRecordSet narrow(db_.GetHandle(), two);
  ASSERT_TRUE(narrow.Query("select Name, ModuleCount from Objects order by _ID"));
  ASSERT_EQ(narrow.Count(), 2);
  EXPECT_EQ(narrow.GetRecord(0)->ColumnCount(), 2);
  EXPECT_TRUE(narrow.GetRecord(0)->GetValue(1)->IsNull());
  EXPECT_EQ(RowText(*narrow.GetRecord(0)), "A|null");
  EXPECT_EQ(RowText(*narrow.GetRecord(1)), "B|null");
  EXPECT_FALSE(narrow.Query("select nonsense from"));
  EXPECT_EQ(narrow.Count(), 0);
  EXPECT_EQ(narrow.GetTopRecord(), nullptr);
  EXPECT_NE(narrow.GetErrorText(), "");
  EXPECT_FALSE(narrow.Query("select ?", {}));
  EXPECT_FALSE(narrow.Query("select 1", {CSqlValue("1", 1)}));
  narrow.Close();
  EXPECT_EQ(narrow.GetErrorText(), "");
  EXPECT_FALSE(narrow.IsResult());

  EXPECT_FALSE(table_->AddRecord(nullptr));
  EXPECT_EQ(table_->GetCreateSql(),
            "CREATE TABLE Objects (_ID INTEGER PRIMARY KEY, Name TEXT NOT NULL, ModuleCount "
            "INTEGER, Width REAL, Lit INTEGER, Saved INTEGER)");
}
