/*
 * Edits spreadsheet workbooks as models in memory. OpenWorkbook, UseFirstWorkbook or NewWorkbook
 * makes one held workbook current, and the other calls work on that one and do nothing useful
 * without it. The changing methods turn cell references into a sorted rectangle through Range,
 * alter the sheet's cells and mark the workbook dirty. Save writes the current workbook only, and
 * only when it is dirty, so a caller working on several must save each one before switching away
 * or calling CloseAll.
 */
#include "led/excel/XlsxWorkbookBackend.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/XlsxReader.h"
#include "platform/files/XlsxWriter.h"
#include "platform/system/ShellOpen.h"

namespace fs = std::filesystem;

namespace {

// Only text is lowered before comparing, so end must be given in lower case.
bool EndsWithNoCase(const std::string& text, const std::string& end) {
  if (text.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i])
      return false;
  return true;
}

// A text that reads whole as a decimal number.
bool ReadsAsNumber(const std::string& text, double& value) {
  // strtod skips leading white space by itself; a text such as " 5" is to stay text.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // The whole text must be used up, so "12 in" stays text. strtod also takes hexadecimal, infinity
  // and NaN, which the letters x, p and n rule out, and isfinite refuses an overflow such as
  // "1e999". "1e3" passes as 1000.
  return end && *end == 0 && std::isfinite(value) &&
         text.find_first_of("xXpPnN") == std::string::npos;
}

std::uint32_t BgrToRgb(int bgr) {
  const auto c = static_cast<std::uint32_t>(bgr);
  // Red and blue change places and green stays: 0x336699 becomes 0x996633. The masks drop whatever
  // the top byte holds.
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The file format's line style for the automation's.
int LineStyle(int excel) {
  switch (excel) {
    case kExcelContinuous:
      return 1;
    case kExcelDash:
      return 3;
    case kExcelDot:
      return 4;
    case kExcelDouble:
      return 6;
    case 4:
      return 9;  // dash-dot
    case 5:
      return 11;  // dash-dot-dot
    case 13:
      return 13;  // slanted dash-dot
    default:
      return 0;
  }
}

void AddBlankSheets(CWorkbook& workbook) {
  for (const char* name : {"Sheet1", "Sheet2", "Sheet3"}) workbook.AddSheet(name);
}

}  // namespace

std::string CXlsxWorkbookBackend::ReportFileBeside(const std::string& path) {
  const fs::path p(path);
  // The old extension goes with stem(): "jobs/sign.xlsm" gives "jobs/sign LED report.xlsx".
  return (p.parent_path() / (p.stem().string() + " LED report.xlsx")).string();
}

bool CXlsxWorkbookBackend::OpenWorkbook(const std::string& path, std::string& error) {
  // A workbook already held becomes current again with its unsaved changes; the file is not read a
  // second time and the notice about foreign parts is not repeated.
  for (auto& held : held_)
    if (held->path == path) {
      current_ = held.get();
      return true;
    }
  std::string file = path;
  if (EndsWithNoCase(path, ".xls")) {
    // "Report.xls" is looked up as "Report.xlsx" by adding one letter.
    const std::string xlsx = path + "x";
    std::error_code ec;
    if (!fs::exists(xlsx, ec)) {
      error = "The workbook \"" + path +
              "\" is in the old .xls format, which cannot be written. Save it as an .xlsx "
              "workbook in your spreadsheet program, or choose an .xlsx workbook in LED Excel "
              "Setup.";
      return false;
    }
    file = xlsx;
  }
  auto held = std::make_unique<Held>();
  // The path as asked for is kept even when the .xlsx beside it is read, so a later call with the
  // same .xls name finds this entry.
  held->path = path;
  held->saveFile = file;
  // On failure neither held_ nor current_ has been touched, so the former workbook stays current.
  if (!XlsxReader::Read(file, held->workbook, error)) return false;
  if (!held->workbook.foreignParts.empty()) {
    // Only the target of Save changes. The contents still come from the original file, so opening
    // it again after CloseAll starts from the original, not from an earlier report.
    held->saveFile = ReportFileBeside(file);
    std::string what;
    for (const std::string& part : held->workbook.foreignParts)
      what += (what.empty() ? "" : ", ") + part;
    const std::string text = "The workbook \"" + file + "\" holds " + what +
                             ", which would be lost if it were written again. The LED report "
                             "is written to \"" +
                             held->saveFile + "\" beside it instead.";
    AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONINFORMATION);
  }
  // The raw pointer is taken before the move empties held. It stays valid while held_ grows,
  // because the vector moves the unique_ptr and not the Held it owns.
  current_ = held.get();
  held_.push_back(std::move(held));
  return true;
}

void CXlsxWorkbookBackend::UseFirstWorkbook() {
  if (!held_.empty()) {
    current_ = held_.front().get();
    return;
  }
  // With nothing held, a workbook without a path is made; it can be edited, but Save refuses it
  // for lack of a file.
  NewWorkbook(std::string());
}

void CXlsxWorkbookBackend::NewWorkbook(const std::string& path) {
  auto held = std::make_unique<Held>();
  held->path = path;
  held->saveFile = EndsWithNoCase(path, ".xls") ? path + "x" : path;
  AddBlankSheets(held->workbook);
  // Marked dirty at once so that Save creates the file even if no cell is ever set.
  held->dirty = true;
  current_ = held.get();
  held_.push_back(std::move(held));
}

std::string CXlsxWorkbookBackend::CurrentFile() const {
  return current_ ? current_->saveFile : std::string();
}

bool CXlsxWorkbookBackend::HasSheet(const std::string& sheet) const {
  return current_ && current_->workbook.FindSheet(sheet);
}

bool CXlsxWorkbookBackend::Range(const std::string& sheet, const std::string& first,
                                 const std::string& last, WorkbookSheet*& target, int& r1, int& c1,
                                 int& r2, int& c2) {
  if (!current_) return false;
  target = current_->workbook.FindSheet(sheet);
  if (!target || !ParseCellReference(first, r1, c1) || !ParseCellReference(last, r2, c2))
    return false;
  // The corners may be given in any order: C5 to A2 becomes A2 to C5. Callers rely on r1 <= r2 and
  // c1 <= c2 in their loops and edge tests.
  if (r2 < r1) std::swap(r1, r2);
  if (c2 < c1) std::swap(c1, c2);
  return true;
}

void CXlsxWorkbookBackend::SetValue(const std::string& sheet, const std::string& first,
                                    const std::string& last, const std::string& text) {
  WorkbookSheet* s = nullptr;
  int r1, c1, r2, c2;
  if (!Range(sheet, first, last, s, r1, c1, r2, c2)) return;
  double number = 0;
  const bool isNumber = ReadsAsNumber(text, number);
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) {
      // An empty text clears contents but keeps formatting. Cells are looked up with find so that
      // clearing a blank area adds none, and a cell left with neither contents nor format is
      // dropped from the map.
      if (text.empty()) {
        auto it = s->cells.find({r, c});
        if (it == s->cells.end()) continue;
        it->second.kind = WorkbookCell::Empty;
        it->second.text.clear();
        it->second.number = 0;
        if (!it->second.HasFormat()) s->cells.erase(it);
        continue;
      }
      WorkbookCell& cell = s->At(r, c);
      cell.kind = isNumber ? WorkbookCell::Number : WorkbookCell::Text;
      // The text is kept for numbers too, because GetValueText returns it: "007" is stored as the
      // number 7 with the text "007". For a text cell kind decides, and number may hold a partly
      // read value.
      cell.text = text;
      cell.number = number;
    }
  current_->dirty = true;
}

void CXlsxWorkbookBackend::ClearFormats(const std::string& sheet, const std::string& first,
                                        const std::string& last) {
  WorkbookSheet* s = nullptr;
  int r1, c1, r2, c2;
  if (!Range(sheet, first, last, s, r1, c1, r2, c2)) return;
  // The cells are ordered by row, then column, so the walk starts at the first cell of row r1 and
  // ends once the row passes r2. Only existing cells are visited; those in other columns are
  // stepped over.
  for (auto it = s->cells.lower_bound({r1, 0}); it != s->cells.end() && it->first.first <= r2;) {
    const int c = it->first.second;
    if (c < c1 || c > c2) {
      ++it;
      continue;
    }
    WorkbookCell& cell = it->second;
    cell.bold = false;
    cell.fill = -1;
    for (WorkbookBorder& b : cell.borders) b = WorkbookBorder{};
    // A cell without contents has nothing left once its format is gone. erase returns the next
    // cell, which replaces the increment.
    if (cell.kind == WorkbookCell::Empty)
      it = s->cells.erase(it);
    else
      ++it;
  }
  current_->dirty = true;
}

void CXlsxWorkbookBackend::SetInteriorColor(const std::string& sheet, const std::string& first,
                                            const std::string& last, int bgr) {
  WorkbookSheet* s = nullptr;
  int r1, c1, r2, c2;
  if (!Range(sheet, first, last, s, r1, c1, r2, c2)) return;
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) s->At(r, c).fill = BgrToRgb(bgr);
  current_->dirty = true;
}

void CXlsxWorkbookBackend::SetBorder(const std::string& sheet, const std::string& first,
                                     const std::string& last, int index, int bgr, int lineStyle) {
  WorkbookSheet* s = nullptr;
  int r1, c1, r2, c2;
  if (!Range(sheet, first, last, s, r1, c1, r2, c2)) return;
  const WorkbookBorder border{LineStyle(lineStyle), BgrToRgb(bgr)};
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) {
      // The index chooses which cells get a line and on which side. For A1:C2,
      // kExcelInsideVertical sets the right side of columns A and B only, and kExcelEdgeBottom the
      // bottom side of row 2 only. A range one column wide has no inside vertical line. Cells that
      // get no line are not touched, so At is called only in the matching cases.
      WorkbookBorder* b = nullptr;  // left, right, top, bottom
      switch (index) {
        // The old side numbers 1 to 4: left, right, top, bottom.
        case 1:
          if (c == c1) b = &s->At(r, c).borders[0];
          break;
        case 2:
          if (c == c2) b = &s->At(r, c).borders[1];
          break;
        case 3:
          if (r == r1) b = &s->At(r, c).borders[2];
          break;
        case 4:
          if (r == r2) b = &s->At(r, c).borders[3];
          break;
        case kExcelEdgeLeft:
          if (c == c1) b = &s->At(r, c).borders[0];
          break;
        case kExcelEdgeRight:
          if (c == c2) b = &s->At(r, c).borders[1];
          break;
        case kExcelEdgeTop:
          if (r == r1) b = &s->At(r, c).borders[2];
          break;
        case kExcelEdgeBottom:
          if (r == r2) b = &s->At(r, c).borders[3];
          break;
        case kExcelInsideVertical:
          if (c < c2) b = &s->At(r, c).borders[1];
          break;
        case kExcelInsideHorizontal:
          if (r < r2) b = &s->At(r, c).borders[3];
          break;
        default:
          break;
      }
      if (b) *b = border;
    }
  current_->dirty = true;
}

std::string CXlsxWorkbookBackend::GetValueText(const std::string& sheet, const std::string& cell,
                                               bool& isError) const {
  // Reset first, so that the early returns with an empty text do not leave the caller's old flag
  // standing.
  isError = false;
  if (!current_) return std::string();
  const WorkbookSheet* s = current_->workbook.FindSheet(sheet);
  int r = 0, c = 0;
  if (!s || !ParseCellReference(cell, r, c)) return std::string();
  const WorkbookCell* found = s->Find(r, c);
  if (!found) return std::string();
  isError = found->kind == WorkbookCell::Error;
  return found->text;
}

std::vector<std::string> CXlsxWorkbookBackend::PictureNames(const std::string& sheet) const {
  // The names come in the order of the pictures vector, so a position in this list is the index
  // DeletePicture takes.
  std::vector<std::string> names;
  if (!current_) return names;
  if (const WorkbookSheet* s = current_->workbook.FindSheet(sheet))
    for (const WorkbookPicture& p : s->pictures) names.push_back(p.name);
  return names;
}

void CXlsxWorkbookBackend::DeletePicture(const std::string& sheet, int index) {
  if (!current_) return;
  WorkbookSheet* s = current_->workbook.FindSheet(sheet);
  if (!s || index < 0 || index >= static_cast<int>(s->pictures.size())) return;
  // Later pictures move down by one, so a caller deleting several by index should go from the last
  // to the first.
  s->pictures.erase(s->pictures.begin() + index);
  current_->dirty = true;
}

bool CXlsxWorkbookBackend::InsertPicture(const std::string& sheet, const std::string& pngFile,
                                         const std::string& name, double left, double top,
                                         double width, double height) {
  if (!current_) return false;
  WorkbookSheet* s = current_->workbook.FindSheet(sheet);
  if (!s) return false;
  std::ifstream in(pngFile, std::ios::binary);
  if (!in) return false;
  WorkbookPicture picture;
  // The picture's bytes are copied into the model here, so the file is not needed again when Save
  // runs. Apart from the minimum length below, its contents are not examined.
  picture.png.assign(std::istreambuf_iterator<char>(in), {});
  if (picture.png.size() < 8) return false;
  picture.name = name;
  picture.left = left;
  picture.top = top;
  picture.width = width;
  picture.height = height;
  s->pictures.push_back(std::move(picture));
  current_->dirty = true;
  return true;
}

bool CXlsxWorkbookBackend::Save(std::string& error) {
  // Nothing to write counts as success, also when no workbook is current.
  if (!current_ || !current_->dirty) return true;
  if (current_->saveFile.empty()) {
    error = "The new workbook has no file to be saved to.";
    return false;
  }
  // A failed write leaves dirty set, so a later Save tries again.
  if (!XlsxWriter::Write(current_->workbook, current_->saveFile, error)) return false;
  current_->dirty = false;
  return true;
}

void CXlsxWorkbookBackend::Show() {
  // What opens is the file on disk, so changes not yet saved do not appear in it.
  if (current_ && !current_->saveFile.empty()) PlatformShellOpen(current_->saveFile);
}

void CXlsxWorkbookBackend::CloseAll() {
  // Unsaved changes are dropped without a question. current_ points into held_ and must be reset
  // along with it.
  held_.clear();
  current_ = nullptr;
}
