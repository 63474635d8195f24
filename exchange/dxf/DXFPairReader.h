// The group-code/value pairs of an ASCII DXF text: a line with the group
// code (a whole number, blanks around it allowed) and the line of its
// value. Line ends are LF or CR LF. One pair can be put back, so that an
// entity reader leaves the code-0 pair that ends its entity to the driver.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/files/FileFormatError.h"

// A line that should hold a group code and holds none: the file is damaged
// from the byte where that line starts.
class DXFDamageError : public CFileFormatError {
 public:
  DXFDamageError(std::size_t byte, std::size_t line);
  std::size_t Byte() const { return byte_; }

 private:
  std::size_t byte_;
};

class DXFPairReader {
 public:
  explicit DXFPairReader(std::string_view text) : text_(text) {}

  // The next pair; false at the end of the text (a code line without its
  // value line ends it too). Throws DXFDamageError when a code line is no
  // whole number.
  bool Next();
  // The pair just read is given again by the next call of Next.
  void PutBack() { putBack_ = true; }

  int Code() const { return code_; }
  // The value line as it stands (without its line end).
  std::string_view Value() const { return value_; }
  // The value without blanks around it.
  std::string_view Trimmed() const;
  // The value as a number; 0 for a text that is none.
  double Number() const;
  // The value as a whole number, cut towards zero and kept within int.
  int Integer() const;
  // The number of a text (blanks around it and a leading "+" allowed); 0
  // for a text that is none or a value that is not finite.
  static double ParseNumber(std::string_view text);
  // Bytes read so far, and the number of the code line of the last pair.
  std::size_t Position() const { return pos_; }
  std::size_t LineNumber() const { return line_; }

 private:
  bool ReadLine(std::string_view& line);

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t line_ = 0;
  int code_ = 0;
  std::string_view value_;
  bool putBack_ = false;
};
