// One cell of the SQL layer: a text with a null flag and a column type;
// conversions happen on demand.
#pragma once

#include <cstdint>
#include <string>

#include "document/sql/SqlTime.h"

struct sqlite3_stmt;

class CSqlValue {
 public:
  CSqlValue() = default;
  // Null when the text is null; the type is kept either way.
  CSqlValue(const char* text, int type);
  CSqlValue(const std::string& text, int type);

  void SetFromText(const char* text, int type);
  void SetFromText(const std::string& text, int type);

  bool IsNull() const { return null_; }
  int GetType() const { return type_; }
  // The stored text itself (empty when null).
  const std::string& GetText() const { return Text(); }

  void SetString(const std::string& text);
  void SetInteger(std::int64_t value);
  // Written with eight decimals; magnitudes below 1e-6 are written as 0.
  void SetDouble(double value);

  // A time value's local date and time text, else the text.
  std::string AsString() const;
  std::int64_t AsInteger() const;
  double AsDouble() const;
  // The value in the form a column of the given type receives it: a text
  // column gets the text (type text), a time its seconds (type integer),
  // other columns the text that the numeric rules apply to.
  CSqlValue ForColumn(int columnType) const;
  // Binds the value to a statement parameter as an SQL literal reads: null,
  // a text for the text type, else an integer or real number when the text
  // is one, else a text. Returns SQLite's result code.
  int Bind(sqlite3_stmt* statement, int parameter) const;
  // ForColumn(columnType).Bind(...) without the copy. With `sharedText` a
  // text is bound without a copy of its own, and *sharedText is set when
  // one was: the value must then stay unchanged until the statement has run
  // and that parameter is bound again.
  int BindAs(sqlite3_stmt* statement, int parameter, int columnType,
             bool* sharedText = nullptr) const;

  // Counts the changes of the value: every setter that changes what it
  // binds moves it, and so does an assignment (whatever the other value
  // counted), so a statement that bound the value knows whether it still
  // holds it. Setting a number the value already holds leaves it.
  std::uint32_t Changes() const { return changes_.count; }

 private:
  // A number text as an integer or a real, any other text as a text.
  int BindNumberOrText(sqlite3_stmt* statement, int parameter, bool* sharedText) const;
  // The text, written first when its setter left it to be written.
  const std::string& Text() const {
    if (textPending_) WriteText();
    return text_;
  }
  void WriteText() const;

  // What a number text means to the binding, kept by SetInteger and
  // SetDouble, which made the text, so that it is not read again: the
  // integer, or the real number the text stands for.
  enum class Number : unsigned char { kNone, kInteger, kReal };

  // SetInteger and SetDouble leave the text to be written when it is first
  // read (textPending_): a save binds their numbers and most texts of its
  // numbers are never read (so a value is not to be read from two threads
  // at once, as a std::string is not to be written). The integer's text is its decimal digits; a
  // real's eight-decimal text is that of integer_, its digits, over 10^8,
  // negative when real_ is.
  // A count that an assignment moves on rather than copies.
  struct ChangeCount {
    std::uint32_t count = 0;
    ChangeCount() = default;
    ChangeCount(const ChangeCount& other) = default;
    ChangeCount& operator=(const ChangeCount&) {
      ++count;
      return *this;
    }
  };

  mutable std::string text_;
  mutable bool textPending_ = false;
  bool null_ = true;
  int type_ = 0;
  Number number_ = Number::kNone;
  std::int64_t integer_ = 0;
  double real_ = 0;
  ChangeCount changes_;
};
