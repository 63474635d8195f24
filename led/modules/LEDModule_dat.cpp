// The record of a legacy module file: one line of "|"-separated fields.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "core/StringHelpers.h"
#include "led/modules/LEDModule.h"

namespace {

// A line is read into a buffer of this size, as the files' writer read it.
constexpr std::size_t kMaxLine = 999;
constexpr int kFieldCount = 25;
// The version from which each field (1 to 25) is in a line.
constexpr int kFieldVersion[kFieldCount] = {2, 2, 2, 2,  2,  2,  2,  2,  2,  3,  4,  5, 5,
                                            6, 6, 7, 9, 10, 11, 11, 13, 13, 14, 14, 15};

// The record's texts hold 50 characters.
constexpr std::size_t kTextLength = 50;

// "_" stands for a blank (the writer ends every text with one, so that an
// empty text still makes a field); the text is cut to the record's length,
// then white space at both ends goes, so that it reads back the same.
std::string LegacyText(std::string text) {
  std::replace(text.begin(), text.end(), '_', ' ');
  if (text.size() > kTextLength) text.resize(kTextLength);
  return StrippedText(text);
}

// A text written into a field: the separator and line ends would split the
// line, so they are written as blanks.
std::string FieldText(const char* text) {
  std::string out(text);
  for (char& c : out)
    if (c == '|' || c == '\r' || c == '\n') c = ' ';
  return out;
}

}  // namespace

bool CLEDModule::ReadDATRecord(std::istream& in, int version) {
  std::string line;
  if (!std::getline(in, line)) return false;
  if (line.size() > kMaxLine) line.resize(kMaxLine);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (version < 2) return false;
  std::vector<std::string> fields;
  SplitString(fields, line.c_str(), "|", false);
  // The field of number n (1 first): "" when the version has it but the
  // line does not (read as 0), null when the version does not have it.
  auto field = [&](int n) -> const std::string* {
    static const std::string kMissing;
    if (kFieldVersion[n - 1] > version) return nullptr;
    return static_cast<std::size_t>(n) <= fields.size() ? &fields[static_cast<std::size_t>(n - 1)]
                                                        : &kMissing;
  };
  auto real = [&](int n, float fallback) {
    const std::string* text = field(n);
    return text ? static_cast<float>(std::atof(text->c_str())) : fallback;
  };
  auto whole = [&](int n, long long fallback) {
    const std::string* text = field(n);
    return text ? std::strtoll(text->c_str(), nullptr, 10) : fallback;
  };
  const std::string name = LegacyText(*field(2));
  if (name.empty()) return false;
  const std::string brand = LegacyText(*field(1));
  const std::string part = LegacyText(*field(3));
  CLEDModule made(real(4, 0), real(5, 0), real(6, 0), real(7, 0), real(8, 0), real(11, 0),
                  real(17, 0), brand.c_str(), name.c_str(), part.c_str(),
                  static_cast<DWORD>(whole(10, 0xFFFFFF)), static_cast<DWORD>(whole(9, 0)),
                  real(12, 2.0f), real(13, 2.5f), real(14, 10.0f), real(15, 10.0f), real(16, 3.0f),
                  real(18, 0), real(19, 0), real(20, 0),
                  static_cast<LONG>(std::max<long long>(whole(21, 0), 1)), real(22, 0), nullptr);
  made.CatalogueReals[0] = real(23, 0);
  made.CatalogueReals[1] = real(24, 0);
  made.CatalogueValue = static_cast<LONG>(whole(25, 0));
  Assign(made);
  return true;
}

void CLEDModule::WriteDATRecord(std::ostream& out) const {
  char numbers[1024];
  std::snprintf(numbers, sizeof numbers,
                "|%f|%f|%f|%f|%f|%d|%d|%f|%f|%f|%f|%f|%f|%f|%f|%f|%f|%d|%f|%f|%f|%d\n",
                static_cast<double>(Width), static_cast<double>(Length),
                static_cast<double>(Depth), static_cast<double>(Modules_Per_Foot),
                static_cast<double>(Gap), static_cast<int>(flags), static_cast<int>(Color),
                static_cast<double>(Watts), static_cast<double>(Middle_Gap),
                static_cast<double>(Edge_Gap), static_cast<double>(Middle_Gap_Margin),
                static_cast<double>(Edge_Gap_Margin), static_cast<double>(End_Gap),
                static_cast<double>(Spread_Angle), static_cast<double>(Pair_Gap),
                static_cast<double>(Min_Center_To_Center),
                static_cast<double>(Max_Center_To_Center), static_cast<int>(LEDs),
                static_cast<double>(Output_Lumens), static_cast<double>(CatalogueReals[0]),
                static_cast<double>(CatalogueReals[1]), static_cast<int>(CatalogueValue));
  out << "|" << FieldText(Brand) << "_|" << FieldText(Module_Name) << "_|"
      << FieldText(Part_Number) << "_" << numbers;
}
