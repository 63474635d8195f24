/*
 * Reads a spec sheet into a sorted list of specs in one pass over its rows. Font, sizes, series
 * and depth range are remembered as their rows go by, and each density cell of a "Pop:" row
 * combines the values known at that moment into a spec, so the order of the rows matters. AddSpec
 * merges adjoining depth ranges during the pass; copying to the other fonts and sorting follow
 * once all rows are read. The styles are read first, because the cells refer to them by id.
 */
#include "led/library/LEDSpecList.h"

#include <algorithm>
#include <cstdlib>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/LogFile.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeListWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// The first and last columns of letter sizes and populations.
constexpr int kFirstValueColumn = 3;
constexpr int kLastValueColumn = 11;
// The font colour of cells that are left out.
constexpr const char* kExcludedColor = "#FF0000";

// What the first cell of the current row announced; under None the row's other cells are ignored.
enum class RowMode { None, Font, Sizes, Series, Pop };

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string CellValue(const CXmlNodeWrapper& cell) {
  // A cell without a Data element counts as empty text.
  const XmlNodeRef data = cell.FindNode("Data");
  return data.IsNull() ? std::string() : Trimmed(CXmlNodeWrapper(data).GetText());
}

}  // namespace

CLEDSpecList& GetLEDSpecList() {
  static CLEDSpecList list;
  return list;
}

std::string ExpandProgramFolderPath(const std::string& path) {
  // "~\specs.xml" becomes the data folder's "specs.xml"; a lone "~" or "~name" is returned
  // unchanged.
  if (path.size() >= 2 && path[0] == '~' && (path[1] == '\\' || path[1] == '/'))
    return GetDataFilePath(path.substr(2).c_str());
  return path;
}

bool CLEDSpecList::LoadSpreadsheet(const std::string& givenPath) {
  const std::string path = ExpandProgramFolderPath(givenPath);
  // Cleared before the file is read, so a failed load leaves an empty list rather than the
  // previous sheet's specs.
  Clear();
  std::string text;
  if (!ReadFileIntoString(text, path.c_str()) || text.empty() || !LoadText(text)) {
    AppMessageBox(
        FormatTemp511(TranslateText("Cannot load LED spec file from:\n\n%s"), path.c_str()),
        nullptr, MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

bool CLEDSpecList::LoadText(const std::string& text) {
  Clear();
  CXmlDocumentWrapper document;
  if (!document.Load(text)) return false;
  const CXmlNodeWrapper root(document.GetRootNode());
  if (!root.IsValid()) return false;

  CXmlNodeListWrapper styles(root.FindNodes("//Workbook/Styles/*"));
  for (int i = 0; styles.IsValid() && i < styles.Count(); ++i) {
    const CXmlNodeWrapper style(styles.GetNode(i));
    CSpreadsheetStyle record;
    record.ID = style.GetAttribute("ss:ID");
    record.Name = style.GetAttribute("ss:Name");
    record.FontName = style.GetNodeText("Font/@ss:FontName", "");
    record.Color = style.GetNodeText("Font/@ss:Color", "");
    styles_.push_back(record);
  }

  // Two zeros stand for columns 1 and 2, so that a column's size lies at index column - 1. Sizes 8
  // and 10 in columns 3 and 4 give {0, 0, 8, 10}, and a density in column 4 finds sizes[3], which
  // is 10. This relies on the size cells following each other from column 3; an empty cell among
  // them still adds a 0 and keeps the places aligned.
  std::vector<float> sizes{0, 0};
  std::vector<std::string> fonts;
  std::string font, series, depthRange;
  int rows = 0;
  bool stop = false;
  CXmlNodeListWrapper nodes(root.FindNodes("//Workbook/Worksheet/Table/*"));
  for (int n = 0; !stop && nodes.IsValid() && n < nodes.Count(); ++n) {
    const CXmlNodeWrapper row(nodes.GetNode(n));
    // Other elements of the table are passed over and do not count towards the row limit.
    if (row.GetBaseName() != "Row") continue;
    if (++rows > kMaxRows) break;
    RowMode mode = RowMode::None;
    int column = 0;
    for (const CXmlNodeWrapper& cell : row.GetChildElements()) {
      if (cell.GetBaseName() != "Cell") continue;
      const std::string index = cell.GetAttribute("ss:Index");
      // A cell may state its own column, which happens after skipped cells; those that follow
      // count on from it. Two plain cells, one with ss:Index 5 and another plain one lie in
      // columns 1, 2, 5 and 6.
      column = index.empty() ? column + 1 : std::atoi(index.c_str());
      const std::string value = CellValue(cell);
      if (column == 1) {
        if (value == "END") {
          // The break leaves only the loop over cells; the flag ends the loop over rows as well.
          stop = true;
          break;
        }
        if (value == "Font:")
          mode = RowMode::Font;
        else if (value == "Letter Sizes:")
          mode = RowMode::Sizes;
        else if (value == "Series:")
          mode = RowMode::Series;
        else if (value == "Pop:")
          mode = RowMode::Pop;
      } else if (column == 2) {
        if (mode == RowMode::Font) {
          // All fonts are collected for the copies made at the end, while the specs built in this
          // pass take the latest one.
          fonts.push_back(value);
          font = value;
        } else if (mode == RowMode::Series) {
          series = value;
        } else if (mode == RowMode::Pop) {
          depthRange = value;
        }
      } else if (column >= kFirstValueColumn && column <= kLastValueColumn) {
        if (mode == RowMode::Sizes) {
          sizes.push_back(static_cast<float>(std::atof(value.c_str())));
        } else if (mode == RowMode::Pop && !value.empty()) {
          // A density under a column that has no letter size has no size to
          // populate for: it is left out, never read past the size list.
          const auto at = static_cast<std::size_t>(column - 1);
          if (at >= sizes.size()) {
            WriteDeveloperLog(
                "led-specs.log",
                FormatTemp511("Pop value '%s' in column %d has no letter size, skipped",
                              value.c_str(), column),
                "at", false);
            continue;
          }
          CSpreadsheetStyle style;
          // A cell whose style is not found is kept; the colour must match the constant exactly,
          // letter case included.
          if (FindStyle(cell.GetAttribute("ss:StyleID"), style) && style.Color == kExcludedColor)
            continue;
          AddSpec(CLEDSpec(depthRange, font, value, sizes[at], series));
        }
      }
    }
  }

  // One table serves every font named: the specs read carry the last font,
  // and each earlier font gets a copy of them all.
  const std::vector<CLEDSpec> read = specs_;
  // Walking the copy keeps the loop valid while specs_ grows, and keeps new entries from being
  // copied again. With fonts A, B, C and 10 specs read, A and B add 10 each, making 30. Writing f
  // + 1 < size instead of subtracting avoids wrapping round when no font was named.
  for (std::size_t f = 0; f + 1 < fonts.size(); ++f)
    for (CLEDSpec spec : read) {
      spec.font = fonts[f];
      specs_.push_back(spec);
    }
  // Specs that compare equal, such as those differing only in series, stay in the order they were
  // added.
  std::stable_sort(specs_.begin(), specs_.end());
  return true;
}

bool CLEDSpecList::AddSpec(const CLEDSpec& spec) {
  CLogFile log("led-specs.log", "at", false);
  // Only growth at the upper end is merged: 2-4 followed by 4-6 becomes 2-6, but 4-6 followed by
  // 2-4 stays two specs. The floats are compared exactly, so the touching depths must parse to the
  // same value.
  for (CLEDSpec& existing : specs_) {
    if (existing.font == spec.font && existing.size == spec.size &&
        existing.series == spec.series && existing.mpf == spec.mpf &&
        existing.depthStop == spec.depthStart) {
      // Written before the stop is changed, so that the line shows both the old and the new end.
      log.Write(FormatTemp511(
          "Extending '%s' / %f size / %f mpf / %f-%f  to %f", existing.font.c_str(),
          static_cast<double>(existing.size), static_cast<double>(existing.mpf),
          static_cast<double>(existing.depthStart), static_cast<double>(existing.depthStop),
          static_cast<double>(spec.depthStop)));
      existing.depthStop = spec.depthStop;
      return false;
    }
  }
  log.Write(FormatTemp511("Add '%s' / %.1f size / %.1f mpf / %f-%f", spec.font.c_str(),
                          static_cast<double>(spec.size), static_cast<double>(spec.mpf),
                          static_cast<double>(spec.depthStart),
                          static_cast<double>(spec.depthStop)));
  specs_.push_back(spec);
  return true;
}

bool CLEDSpecList::FindStyle(const std::string& id, CSpreadsheetStyle& out) const {
  for (const CSpreadsheetStyle& style : styles_)
    if (style.ID == id) {
      out = style;
      return true;
    }
  return false;
}

bool CLEDSpecList::GetSpec(int index, CLEDSpec& out) const {
  // On a bad index the caller's spec is left untouched.
  if (index < 0 || index >= Count()) return false;
  out = specs_[static_cast<std::size_t>(index)];
  return true;
}
