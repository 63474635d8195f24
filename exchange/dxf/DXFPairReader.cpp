/*
 * Splits a DXF text into pairs of lines without copying it: the values handed out are views into
 * the caller's text, which must outlive them. Next moves through the text, and the value methods
 * interpret the pair it read last.
 */
#include "exchange/dxf/DXFPairReader.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/files/FileFormatError.h"

namespace {

std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool DXFPairReader::ReadLine(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  const std::size_t end = text_.find('\n', pos_);
  const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
  line = text_.substr(pos_, stop - pos_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // A last line without a line end still counts; the position then equals the size, so the next
  // call answers false.
  pos_ = end == std::string_view::npos ? text_.size() : end + 1;
  ++line_;
  return true;
}

DXFDamageError::DXFDamageError(std::size_t byte, std::size_t line)
    : CFileFormatError("the file is damaged at byte " + std::to_string(byte) + ": line " +
                       std::to_string(line) + " should hold a group code"),
      byte_(byte) {}

bool DXFPairReader::Next() {
  // The pair is still in code_ and value_, so giving it again moves nothing.
  if (putBack_) {
    putBack_ = false;
    return true;
  }
  std::string_view codeLine;
  // Taken before ReadLine moves the position, so that an error names the start of the line.
  const std::size_t codeStart = pos_;
  if (!ReadLine(codeLine)) return false;
  const std::size_t codeLineNumber = line_;
  codeLine = TrimBlanks(codeLine);
  int code = 0;
  const auto result = std::from_chars(codeLine.data(), codeLine.data() + codeLine.size(), code);
  // The end pointer must reach the end of the line, or "10x" would pass as 10.
  if (codeLine.empty() || result.ec != std::errc() ||
      result.ptr != codeLine.data() + codeLine.size()) {
    throw DXFDamageError(codeStart, codeLineNumber);
  }
  std::string_view value;
  if (!ReadLine(value)) return false;
  code_ = code;
  value_ = value;
  line_ = codeLineNumber + 1;
  return true;
}

std::string_view DXFPairReader::Trimmed() const { return TrimBlanks(value_); }

double DXFPairReader::Number() const { return ParseNumber(value_); }

double DXFPairReader::ParseNumber(std::string_view raw) {
  const std::string_view text = TrimBlanks(raw);
  double value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // std::from_chars accepts a minus sign but no plus sign.
  if (first != last && *first == '+') ++first;
  const auto result = std::from_chars(first, last, value);
  if (result.ec != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

int DXFPairReader::Integer() const {
  const double value = Number();
  // Clamped before the cast, which is undefined for values outside int.
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}
