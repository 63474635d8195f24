// The text note's text: the "%lm%" block, the split into title, field
// names and body, the label and the paragraph text built from the parts,
// and the size and collapse state.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "text/TextNote.h"
#include "text/TextNoteFormatInternals.h"

namespace {

constexpr const char* kLEDMark = "%lm%";
constexpr const char* kLEDTableMark = "%led_table%";
using text_note_format_internals::kFieldsMark;
using text_note_format_internals::kNoTitle;
using text_note_format_internals::kTitleMark;
constexpr std::size_t kNameColumnLimit = 4999;

// An empty column stays empty, so a missing column does not turn into one blank line.
void EndWithLineBreak(std::string& column) {
  if (!column.empty() && column.back() != '\n') column += "\r\n";
}

// The lines of a column; a line break at its end opens no further line, and
// a carriage return before a line feed is not part of the line.
std::vector<std::string> ColumnLines(const std::string& column) {
  // Blank lines inside the column are kept, which holds names and values on matching rows:
  // "a\r\n\r\nb\r\n" gives "a", "" and "b".
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < column.size()) {
    std::size_t end = column.find('\n', start);
    if (end == std::string::npos) end = column.size();
    std::string line = column.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

// Puts the labels before the fields mark and the values after it, so ParseTextNote splits the
// expanded block into two columns. Letter A with 12 modules and 3.5 watts gives the values A, 12
// and "3.50 w", one to a line.
std::string TextNoteLEDBlock(const TextNoteLEDInfo& info) {
  char values[96];
  std::snprintf(values, sizeof values, "%c\r\n%d\r\n%.2f w\r\n", info.letter, info.modules,
                static_cast<double>(info.watts));
  std::string block = "Letter\r\nModules\r\nPower\r\n";
  block += kFieldsMark;
  block += values;
  return block;
}

// Holds label and value on the same line, aligned with spaces, and brings no fields mark, so it
// does not split the note.
std::string TextNoteLEDTable(const TextNoteLEDInfo& info) {
  char table[128];
  std::snprintf(table, sizeof table, "Letter  %c\r\nModules %d\r\nPower   %.2f w", info.letter,
                info.modules, static_cast<double>(info.watts));
  return table;
}

namespace {

// The search goes on behind the inserted text, so a replacement that contained its own mark would
// not be expanded without end.
void ReplaceAll(std::string& text, const char* mark, const std::string& by) {
  const std::size_t length = std::char_traits<char>::length(mark);
  for (std::size_t at = text.find(mark); at != std::string::npos;
       at = text.find(mark, at + by.size()))
    text.replace(at, length, by);
}

}  // namespace

// Works on a copy, and expands the LED marks before splitting because the block brings a fields
// mark of its own. "Sign|TITLE|%lm%" gives the title "Sign", the three labels as names and the
// three values as body.
TextNoteParts ParseTextNote(const std::string& source, const TextNoteLEDInfo& info) {
  std::string text = source;
  ReplaceAll(text, kLEDMark, TextNoteLEDBlock(info));
  ReplaceAll(text, kLEDTableMark, TextNoteLEDTable(info));

  TextNoteParts parts;
  std::size_t rest = 0;
  if (const std::size_t title = text.find(kTitleMark); title != std::string::npos) {
    parts.title = text.substr(0, title);
    rest = title + std::char_traits<char>::length(kTitleMark);
  }
  // Searched only behind the title mark, so a fields mark inside the title stays part of it.
  if (const std::size_t fields = text.find(kFieldsMark, rest); fields != std::string::npos) {
    parts.fields = true;
    parts.names = text.substr(rest, fields - rest);
    parts.body = text.substr(fields + std::char_traits<char>::length(kFieldsMark));
  } else {
    parts.body = text.substr(rest);
  }
  if (!parts.title.empty()) {
    EndWithLineBreak(parts.names);
    EndWithLineBreak(parts.body);
  }
  return parts;
}

// Adds a colon before a carriage return unless a line feed stands right before it, so blank lines
// get none: "Width\r\n\r\n" becomes "Width:\r\n\r\n". The limit counts the characters taken, not
// the added colons.
std::string TextNoteNameColumn(const std::string& names) {
  const std::string taken = names.substr(0, std::min(names.size(), kNameColumnLimit));
  std::string column;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    if (taken[i] == '\r' && (i == 0 || taken[i - 1] != '\n')) column += ':';
    column += taken[i];
  }
  return column;
}

// Parses anew on each call, so a change to Text or LEDInfo shows at once.
TextNoteParts CTextNote::GetParts() const { return ParseTextNote(Text, LEDInfo); }

std::string CTextNote::GetParagraphText() const {
  const TextNoteParts parts = GetParts();
  std::string text = parts.title.empty() ? kNoTitle : parts.title;
  if (!IsCollapsed()) {
    text += "\n\n";
    const std::vector<std::string> names =
        parts.fields ? ColumnLines(parts.names) : std::vector<std::string>{};
    const std::vector<std::string> values = ColumnLines(parts.body);
    const std::size_t rows = std::max(names.size(), values.size());
    // The longer column sets the row count and the shorter one is filled with empty cells, so a
    // value without a name still starts with the separator.
    for (std::size_t row = 0; row < rows; ++row) {
      text += row < names.size() ? names[row] : std::string();
      text += "\\ ";
      text += row < values.size() ? values[row] : std::string();
      text += "\n";
    }
  }
  return text + " ";
}

// The flag alone is not enough: a note without a title counts as open even while the flag is set.
bool CTextNote::IsCollapsed() const { return (Flags & TN_COLLAPSED) && !GetParts().title.empty(); }

// Returns false and leaves the flags alone when there is no title; otherwise returns true, even if
// the state was already the wanted one.
bool CTextNote::SetCollapsed(bool collapsed) {
  if (GetParts().title.empty()) return false;
  if (collapsed)
    Flags |= TN_COLLAPSED;
  else
    Flags &= ~TN_COLLAPSED;
  return true;
}

// The fraction is stored in any case, but size changes only with apply set, a fraction other than
// 0 and a known page height. For example, 0.05 of a page height of 200 hands 10 to TextNoteSize.
void CTextNote::SetSizePercent(float fraction, bool apply, float pageHeight, float& size) {
  Percent = fraction;
  if (apply && fraction != 0 && pageHeight > 0) size = TextNoteSize(fraction * pageHeight);
}
