/*
 * Turns palettes into the text files of the palette folder and back, and reads vinyl colour files
 * made of fixed-size records. A load goes from the name or path to the file's bytes, then through
 * a parser into a local list that reaches the palette only when parsing succeeds. Print colours
 * are split off after each load; a save merges them back for formatting and splits them off again.
 * The parsers touch no files and show no messages: they hand an error text to the loaders.
 */
#include "bitmaps/palettes/PaletteFiles.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "bitmaps/palettes/ColorPalette.h"
#include "bitmaps/palettes/PaletteFilesInternals.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"
#include "services/resources/ResourceStrings.h"

std::string palette_files_internals::Printf(const char* format, ...) {
  // The result is cut at 511 characters without a sign of it, so this suits short lines only.
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

std::string palette_files_internals::FieldText(const char* field, std::size_t size) {
  // strnlen stops at the end of the field, so a text that fills its array without a closing zero
  // is taken whole and nothing behind it is read.
  return std::string(field, strnlen(field, size));
}

namespace {

constexpr std::size_t kVinylNameChars = 26;
constexpr const char* kPaletteFolder = "Palettes/";

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The lines of a text without their line ends ("\r\n" or "\n").
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Stops at the end of the text, so "a\r\n" gives one line, while "a\r\n\r\nb" gives three with
  // an empty one in the middle. Empty lines are kept because the parser finds its lines by
  // position.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = next;
  }
  return lines;
}

// The fields of "|numbers|name|palette|": the text between the bars.
std::vector<std::string> SplitBars(const std::string& rest) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // `<=` lets a text that ends in a bar yield an empty last field. "|1 2 3|Red|Std|" gives five
  // fields: empty, "1 2 3", "Red", "Std" and empty.
  while (start <= rest.size()) {
    const std::size_t bar = rest.find('|', start);
    if (bar == std::string::npos) {
      fields.push_back(rest.substr(start));
      break;
    }
    fields.push_back(rest.substr(start, bar - start));
    start = bar + 1;
  }
  return fields;
}

// One colour line after its model code into the colour; false for a model
// code the reader skips.
void ReadColorLine(int code, const std::string& rest, CColor6& color) {
  // Field 0 is what stands between the model code and the first bar; it is ignored. Fields that
  // are missing read as empty texts.
  const std::vector<std::string> fields = SplitBars(rest);
  const std::string numbers = fields.size() > 1 ? fields[1] : std::string();
  const std::string name = fields.size() > 2 ? fields[2].substr(0, 27) : std::string();
  const std::string palette = fields.size() > 3 ? fields[3].substr(0, 19) : std::string();
  if (code == 1) {
    int r = 0, g = 0, b = 0;
    // Unless all three numbers are read, the colour stays as the caller set it and the name is not
    // taken. Each number keeps its low byte only, so 300 becomes 44.
    if (std::sscanf(numbers.c_str(), "%d %d %d", &r, &g, &b) == 3)
      color.SetRGB(static_cast<COLORREF>(r & 0xFF) | static_cast<COLORREF>(g & 0xFF) << 8 |
                       static_cast<COLORREF>(b & 0xFF) << 16,
                   name.c_str(), palette.c_str());
  } else if (code == 2 || code == 4) {
    // Read in single precision, as the components were written.
    float c = 0, m = 0, y = 0, k = 0;
    if (std::sscanf(numbers.c_str(), "%f %f %f %f", &c, &m, &y, &k) == 4)
      color.SetProcess(c, m, y, k, name.c_str(), palette.c_str());
    // Set last, so that a line of model 4 keeps its code although both models go through
    // SetProcess. This happens even when the numbers could not be read.
    color.value.model = static_cast<BYTE>(code);
  } else {
    // Only model 3 gets here: ParsePaletteText refuses codes outside 1 to 6 and passes over 5 and
    // 6.
    float h = 0, s = 0, v = 0;
    if (std::sscanf(numbers.c_str(), "%f %f %f", &h, &s, &v) == 3)
      color.SetHSV(h, s, v, name.c_str(), palette.c_str());
  }
}

}  // namespace

std::string PaletteBaseName(const std::string& name) {
  std::string base = FileNameOf(name);
  const std::size_t dot = base.find_last_of('.');
  // A dot in first place is no extension, so ".PAL" stays as it is. Only the last extension goes:
  // "Reds.2.PAL" gives "Reds.2".
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  return base;
}

bool IsPlainPaletteName(const std::string& name) {
  // ".." is refused anywhere in the name, so "Reds..old" fails as well as "../Reds".
  return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
         name.find("..") == std::string::npos;
}

std::string PaletteFolderPath() {
  return std::filesystem::path(GetDataFilePath((kPaletteFolder + std::string(".")).c_str()))
      .parent_path()
      .string();
}

std::string PalettePath(const CColorPalette& palette, const char* name) {
  // Only a null name falls back to the palette's own; an empty one is refused below.
  const std::string given = name ? std::string(name) : palette.GetName();
  // A name may carry an extension; it never carries a folder.
  if (!IsPlainPaletteName(given)) return std::string();
  // Any extension given is replaced: "Reds.txt" leads to "Reds.PAL".
  const std::string base = PaletteBaseName(given);
  if (base.empty()) return std::string();
  return GetDataFilePath((kPaletteFolder + base + ".PAL").c_str());
}

bool PaletteFileExists(const CColorPalette& palette, const char* name) {
  const std::string path = PalettePath(palette, name);
  // With the error code is_regular_file does not throw; a path that cannot be examined counts as
  // no file.
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool ParsePaletteText(const std::string& text, std::vector<CColor6>& colors, std::string& error) {
  // Cleared first, so that on failure the caller gets an empty list and the error text, not a part
  // of the colours.
  colors.clear();
  const std::vector<std::string> lines = SplitLines(text);
  float version = 0;
  int count = 0;
  // Catches text after the count: a good header fills exactly two values, and a third means that
  // something other than blanks follows.
  char tail = 0;
  if (lines.empty() ||
      std::sscanf(lines[0].c_str(), "KV6 PAL %f %d %c", &version, &count, &tail) != 2 ||
      count < 0) {
    error = "line 1: not a palette header";
    return false;
  }
  std::size_t at = 1;
  // Versions from 6.1 on (as a single-precision number read and compared
  // in double precision, so that a written 6.1 reads as below) carry one
  // more header line, whose value is not used.
  if (static_cast<double>(version) >= 6.1) ++at;
  // The test keeps the subtraction from wrapping below zero when the second header line is absent.
  // A version 6.11 file of 12 lines has 10 colour lines: a count of 10 passes, 11 fails, and with
  // 8 the last two lines are ignored.
  const std::size_t present = lines.size() > at ? lines.size() - at : 0;
  if (static_cast<std::size_t>(count) > present) {
    error = palette_files_internals::Printf(
        "line %zu: the header counts %d colours, the file has %zu colour lines", lines.size() + 1,
        count, present);
    return false;
  }
  std::vector<CColor6> read;
  // `at` moves on for skipped lines too, since the header's count includes them; the result can
  // therefore hold fewer colours than the header says.
  for (int i = 0; i < count; ++i, ++at) {
    const std::string& line = lines[at];
    int code = 0;
    int used = 0;
    // `%n` stores how many characters the code took but does not add to sscanf's result, so 1
    // means success. The rest of the line starts at `used`.
    if (std::sscanf(line.c_str(), "%d%n", &code, &used) != 1 || code < 1 || code > 6) {
      error = palette_files_internals::Printf("line %zu: no colour model", at + 1);
      return false;
    }
    const std::string rest = line.substr(static_cast<std::size_t>(used));
    if (rest.size() > kPaletteLineLimit) {
      error = palette_files_internals::Printf("line %zu: longer than %zu characters", at + 1,
                                              kPaletteLineLimit + 1);
      return false;
    }
    // Models 5 and 6 are written but not read back.
    if (code > 4) continue;
    CColor6 color;
    // Gives the colour a value in case the numbers of the line cannot be read; ReadColorLine then
    // changes at most the model.
    color.SetRGB(0);
    ReadColorLine(code, rest, color);
    read.push_back(color);
  }
  colors = std::move(read);
  return true;
}

std::string FormatPaletteText(const std::vector<CColor6>& colors) {
  // Gathered before the header is made, because the header carries the count of lines written.
  std::string lines;
  int count = 0;
  for (const CColor6& c : colors) {
    const std::string name = palette_files_internals::FieldText(c.name, sizeof c.name);
    // The palette text is written as a base name: "Reds.PAL" becomes "Reds".
    const std::string palette =
        PaletteBaseName(palette_files_internals::FieldText(c.palette, sizeof c.palette));
    const int model = c.value.model;
    switch (model) {
      case CM_NONE:
        // Continues the loop over the colours, so a colour without a model gets no line and is not
        // counted.
        continue;
      case CM_RGB:
        lines += palette_files_internals::Printf("%d|%3d %3d %3d|%s|%s|\r\n", model,
                                                 c.value.comp[0], c.value.comp[1], c.value.comp[2],
                                                 name.c_str(), palette.c_str());
        break;
      case CM_PROCESS:
      case CM_SPOT:
        lines += palette_files_internals::Printf(
            "%d|%.2f %.2f %.2f %.2f|%s|%s|\r\n", model, c.GetComponent(0), c.GetComponent(1),
            c.GetComponent(2), c.GetComponent(3), name.c_str(), palette.c_str());
        break;
      case CM_HSV:
        lines += palette_files_internals::Printf("%d|%.2f %.2f %.2f|%s|%s|\r\n", model,
                                                 c.GetComponent(0), c.GetComponent(1),
                                                 c.GetComponent(2), name.c_str(), palette.c_str());
        break;
      default:
        lines += palette_files_internals::Printf(
            "%d|%.2f %.2f %.2f %.2f %d|%s|%s|\r\n", model, c.GetComponent(0), c.GetComponent(1),
            c.GetComponent(2), c.GetComponent(3), 100, name.c_str(), palette.c_str());
        break;
    }
    ++count;
  }
  // The count is that of the lines written, so that a reader finds every
  // colour the header promises.
  return palette_files_internals::Printf("KV6 PAL %f %d\r\n%d\r\n", 6.11, count, 0) + lines;
}

// Every failure returns before the palette is changed, so a failed load leaves its name, colours
// and print colours alone. `report` decides only whether the user is told.
bool LoadPaletteFile(CColorPalette& palette, const char* text, bool asName, bool report) {
  if (!text) return false;
  const std::string path = asName ? PalettePath(palette, text) : std::string(text);
  std::string bytes;
  if (path.empty()) {
    if (report)
      AppMessageBox(
          FormatTemp("%s: %s", text, TranslateText("not a palette name of the palette folder")),
          nullptr, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  if (!PlatformReadFile(path, bytes)) {
    // errno belongs to the read that just failed; another call in between could change it.
    if (report) ShowSystemError(text, errno, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  std::vector<CColor6> colors;
  std::string error;
  if (!ParsePaletteText(bytes, colors, error)) {
    if (report)
      AppMessageBox(FormatTemp("%s: %s", path.c_str(), error.c_str()), nullptr,
                    MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // The name loses its folder but keeps an extension: the path "x/Reds.PAL" names the palette
  // "Reds.PAL".
  palette.SetName(FileNameOf(text).c_str());
  // Must be emptied before SplitPrintColors, which first merges what is held here and would bring
  // the previous file's print colours into the new list.
  palette.printColors.clear();
  palette.GetColors() = std::move(colors);
  // Has to run before the split, after which the list holds no print colours.
  for (const CColor6& c : palette.GetColors())
    if (IsPrintColor(c)) TraceMsg("Loading print color (%s): %s", text, c.name);
  SplitPrintColors(palette);
  return true;
}

bool SavePaletteFile(CColorPalette& palette, const char* text, bool asName) {
  if (!text) return false;
  const std::string path = asName ? PalettePath(palette, text) : std::string(text);
  if (path.empty()) return false;
  // The palette is changed for the time of the formatting only, which is why it cannot be const.
  // The split comes before the write, so the print colours are apart again whether or not the
  // write succeeds.
  MergePrintColors(palette);
  const std::string bytes = FormatPaletteText(palette.GetColors());
  SplitPrintColors(palette);
  // The folder is made for names only; for a path it must already exist. An error here is not
  // reported, as the result of the write is the answer.
  if (asName) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  }
  return PlatformWriteFileAtomically(path, bytes.data(), bytes.size());
}

bool ParseVinylColors(const std::string& bytes, const std::string& paletteText,
                      std::vector<CColor6>& colors, std::string& error) {
  colors.clear();
  // An empty file passes this test and gives an empty list.
  if (bytes.size() % kVinylRecordSize != 0) {
    error = palette_files_internals::Printf("%zu bytes are not whole records of %zu bytes",
                                            bytes.size(), kVinylRecordSize);
    return false;
  }
  // The limit counts colours kept, not records read, so separators do not use it up.
  for (std::size_t at = 0; at < bytes.size() && colors.size() < kVinylColorLimit;
       at += kVinylRecordSize) {
    const std::string record = bytes.substr(at, palette_files_internals::kVinylTextEnd);
    // A record that starts with enough dashes is a separator. For one of dashes only the search
    // gives npos, the largest value, which passes the test as well.
    if (record.find_first_not_of('-') >= palette_files_internals::kVinylSeparatorChars) continue;
    std::string name = record.substr(0, kVinylNameChars);
    // Cuts the name at its first zero; blanks that pad it are kept.
    name.resize(strnlen(name.c_str(), name.size()));
    const std::string numbers = record.substr(palette_files_internals::kVinylSeparatorChars);
    int r = 0, g = 0, b = 0;
    // A record whose numbers cannot be read is kept, black.
    if (std::sscanf(numbers.c_str(), "%d %d %d", &r, &g, &b) != 3) r = g = b = 0;
    colors.emplace_back(name.c_str(), paletteText.c_str(),
                        static_cast<COLORREF>(r & 0xFF) | static_cast<COLORREF>(g & 0xFF) << 8 |
                            static_cast<COLORREF>(b & 0xFF) << 16);
  }
  return true;
}

bool LoadVinylColors(CColorPalette& palette, const char* path) {
  if (!path) return false;
  std::string bytes;
  if (!PlatformReadFile(path, bytes)) {
    ShowSystemError(path, errno, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  TraceMsg("Loading vinyl colors from file: %s", path);
  std::vector<CColor6> colors;
  std::string error;
  if (!ParseVinylColors(bytes, FileNameOf(path), colors, error)) {
    // The user sees the resource text with the path; the parser's own error text is not shown.
    AppMessageBox(TranslateText(FormatResString(6507, path)), nullptr, MB_OK);
    return false;
  }
  // The palette is named by the path as given, while its colours carry just the file name as
  // palette text. With a folder in that name PalettePath gives an empty path for the palette's own
  // name.
  palette.SetName(path);
  palette.printColors.clear();
  palette.GetColors() = std::move(colors);
  // Relies on `printColors` having been emptied above, as in LoadPaletteFile.
  SplitPrintColors(palette);
  return true;
}
