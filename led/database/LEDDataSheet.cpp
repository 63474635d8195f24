#include "led/database/LEDDataSheet.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "core/FormatText.h"
#include "core/Units.h"
#include "core/dialogs/MeasurementFields.h"
#include "led/database/LEDModules.h"
#include "led/modules/ModuleTexts.h"
#include "platform/files/Workbook.h"
#include "platform/gdi/GdiTypes.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The text of a cell as the sheet shows it; a number without its written
// text in the shortest form that keeps it.
std::string CellText(const WorkbookSheet& sheet, int row, char column) {
  const WorkbookCell* cell = sheet.Find(row, column - 'A' + 1);
  if (!cell) return std::string();
  if (cell->kind == WorkbookCell::Number && cell->text.empty())
    return FormatTemp("%.10g", cell->number);
  return cell->kind == WorkbookCell::Error ? std::string() : cell->text;
}

// The trademark sign, as the one byte of the old code page and as UTF-8,
// becomes a blank.
std::string WithoutTrademark(std::string text) {
  for (std::size_t at; (at = text.find("\xE2\x84\xA2")) != std::string::npos;)
    text.replace(at, 3, " ");
  for (char& c : text)
    if (static_cast<unsigned char>(c) == 153) c = ' ';
  return text;
}

// Reads one row's numbers; a text that is there but is no number marks
// the row bad and counts as 0.
class RowReader {
 public:
  RowReader(const WorkbookSheet& sheet, int row, bool millimetres)
      : sheet_(sheet), row_(row), mm_(millimetres) {}

  std::string Text(char column) const { return CellText(sheet_, row_, column); }

  float Length(char column) {
    const double inches = Figure(column);
    return static_cast<float>(mm_ ? inches / 25.4 : inches);
  }

  float PerLength(char column) {
    const double count = Figure(column);
    return static_cast<float>(mm_ ? count * 0.3048 : count);
  }

  double Number(const std::string& raw) {
    const std::string text = Trimmed(raw);
    if (text.empty()) return 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
      bad = true;
      return 0;
    }
    return value;
  }
  double Number(char column) { return Number(Text(column)); }

  bool bad = false;

 private:
  // The column's length text as a number, 0 for an empty cell; a text that
  // is no length marks the row bad.
  double Figure(char column) {
    const std::string text = Trimmed(Text(column));
    if (text.empty()) return 0;
    if (!IsLengthText(text)) {
      bad = true;
      return 0;
    }
    return ParseLengthInches(text.c_str(), nullptr);
  }

  const WorkbookSheet& sheet_;
  int row_;
  bool mm_;
};

bool Contains(const std::string& text, const char* word) {
  return text.find(word) != std::string::npos;
}

}  // namespace

DWORD DataSheetColor(const std::string& b, const std::string& i) {
  // The database workbook writes the colour as "red,green,blue": read back,
  // it is the colour itself.
  int red = 0, green = 0, blue = 0, used = 0;
  if (std::sscanf(i.c_str(), "%d,%d,%d%n", &red, &green, &blue, &used) == 3 &&
      used == static_cast<int>(i.size()) && red >= 0 && red < 256 && green >= 0 &&
      green < 256 && blue >= 0 && blue < 256)
    return RGB(red, green, blue);
  auto either = [&](const char* word) { return Contains(b, word) || Contains(i, word); };
  if (either("red") || i == "r") return RGB(255, 0, 0);
  if (either("orange") || i == "o") return RGB(255, 128, 0);
  if (i == "ro") return RGB(255, 69, 0);
  if (either("white") || i == "w" || i == "ww") return RGB(220, 220, 220);
  if (either("blue") || i == "b") return RGB(0, 0, 255);
  if (either("green") || i == "g") return RGB(0, 255, 0);
  if (either("amber") || i == "a") return RGB(190, 178, 68);
  return RGB(200, 200, 200);
}

DataSheetImport ReadDataSheet(const WorkbookSheet& sheet, const std::string& brand,
                              bool millimetres) {
  DataSheetImport result;
  for (int row = kDataSheetFirstRow; row <= kWorkbookMaxRows; ++row) {
    RowReader read(sheet, row, millimetres);
    const std::string rawName = read.Text('B');
    std::string name = WithoutTrademark(rawName);
    std::string part = read.Text('C');
    if (name.empty()) name = part;
    if (part.empty()) part = name;
    const float length = read.Length('D');
    const float width = read.Length('E');
    const float depth = read.Length('F');
    const LONG leds = static_cast<LONG>(read.Number('G'));
    const float watts = static_cast<float>(read.Number('H'));
    const std::string colour = read.Text('I');
    const float perFoot = read.PerLength('J');
    const float edgeGap = read.Length('K');
    const float middleGap = read.Length('L');
    const float endGap = read.Length('M');
    const float spread = static_cast<float>(read.Number('N'));
    const std::string lumensText = read.Text('O');
    float lumens = static_cast<float>(read.Number(lumensText));
    if (Contains(lumensText, "mcd")) lumens = static_cast<float>(lumens * 0.01257);
    const float maxSpacing = read.Length('P');
    const float minSpacing = read.Length('Q');
    const float aux3 = read.Length('R');
    const float aux4 = read.Length('S');
    const float auxInt = read.Length('T');
    // A length that is there but does not parse does not end the sheet:
    // the row is reported and the next one read.
    const bool hasLength = length != 0 || !Trimmed(read.Text('D')).empty();
    if (read.bad) {
      result.badRows.push_back(row);
    } else if (length != 0 && width != 0) {
      // Without a per-foot count there is no spacing to derive.
      const float gap =
          perFoot != 0 ? length + (12.0f - perFoot * length) / perFoot : 0.0f;
      CLEDModule module(width, length, depth, perFoot, gap, watts, spread, brand.c_str(),
                        name.c_str(), part.c_str(), DataSheetColor(Lower(rawName), Lower(colour)),
                        LED_MOD_RECT, middleGap, edgeGap, 0.2f, 0.2f, endGap, 0.0f, minSpacing,
                        maxSpacing, leds, lumens, nullptr);
      module.CatalogueReals[0] = aux3;
      module.CatalogueReals[1] = aux4;
      module.CatalogueValue = static_cast<LONG>(auxInt);
      result.rows.push_back(module);
    }
    if (!hasLength) break;
  }
  return result;
}

void WriteDataSheetRows(const CLEDModules& modules, WorkbookSheet& sheet, int& row,
                        const std::string& brand, bool brandColumn) {
  auto put = [&](char column, const std::string& text) {
    WorkbookCell& cell = sheet.At(row, column - 'A' + 1);
    cell.kind = WorkbookCell::Text;
    cell.text = text;
  };
  auto inches = [](float value) { return FormatTemp("%.3f\"", value); };
  auto number = [](double value) { return FormatTemp("%.3f", value); };
  for (const CLEDModule& m : modules) {
    if (!EqualStr51(m.Brand, brand.c_str())) continue;
    if (brandColumn) put('A', m.Brand);
    put('B', m.Module_Name);
    put('C', m.Part_Number);
    put('D', inches(m.Length));
    put('E', inches(m.Width));
    put('F', inches(m.Depth));
    put('G', FormatTemp("%d", static_cast<int>(m.LEDs)));
    put('H', number(m.Watts));
    put('I', FormatTemp("%d,%d,%d", GetRValue(m.Color), GetGValue(m.Color), GetBValue(m.Color)));
    put('J', number(m.Modules_Per_Foot));
    put('K', number(m.Edge_Gap));
    put('L', number(m.Middle_Gap));
    put('M', number(m.End_Gap));
    put('N', number(m.Spread_Angle));
    put('O', number(m.Output_Lumens));
    // The columns the import reads: P the maximum, Q the minimum spacing.
    put('P', number(m.Max_Center_To_Center));
    put('Q', number(m.Min_Center_To_Center));
    ++row;
  }
}

bool SaveBrandSupplierFile(const CLEDModules& modules, const std::string& brandName) {
  const std::string code = BrandKeyFromName(brandName);
  if (code.empty()) return false;
  return WriteSupplierModulesToXML_Names(modules, code, "", true);
}
