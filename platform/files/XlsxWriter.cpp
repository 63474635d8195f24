/*
 * Turns a CWorkbook into an .xlsx package in two passes over a temporary file, then moves that
 * file over the target. The first pass hands cells, formats, widths and pictures to libxlsxwriter;
 * the second repacks the finished file through ZipMemoryReader and ZipWriter to set the picture
 * names. Those names travel between the passes in the description attribute, so the second pass
 * depends on the first. Both passes report failure as false plus a reason, which Write puts into
 * one message.
 */
#include "platform/files/XlsxWriter.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <tuple>

#include "platform/files/Pugixml.h"
#include "platform/files/ZipMemoryReader.h"
#include "platform/files/ZipWriter.h"

namespace {

namespace fs = std::filesystem;

// The pixel size and resolution of a PNG image (96 dots per inch unless
// its "pHYs" chunk says otherwise); false when it is no PNG.
bool PngSize(const std::string& png, int& width, int& height, double& dpiX, double& dpiY) {
  // Reads four bytes, highest first; the casts keep bytes of 0x80 and above from being
  // sign-extended. The caller must make sure that at + 3 lies inside the string.
  auto u32 = [&png](std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at])) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  if (png.size() < 24 || std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8) != 0) return false;
  // The signature takes 8 bytes and the first chunk's length and type another 8, hence offsets 16
  // and 20. A value of 2^31 or more turns negative here and fails the final test.
  width = static_cast<int>(u32(16));
  height = static_cast<int>(u32(20));
  dpiX = dpiY = 96;
  for (std::size_t at = 8; at + 8 <= png.size();) {
    const std::uint32_t length = u32(at);
    // Keeps the chunk's data inside the buffer, which makes the reads up to at + 16 valid once
    // length is at least 9.
    if (length > png.size() - at - 8) break;
    if (png.compare(at + 4, 4, "pHYs") == 0 && length >= 9 && png[at + 16] == 1) {
      const double x = u32(at + 8), y = u32(at + 12);
      if (x > 0 && y > 0) {
        // Unit 1 means pixels per metre, and an inch is 0.0254 m: 2835 gives about 72 dots per
        // inch.
        dpiX = x * 0.0254;
        dpiY = y * 0.0254;
      }
    }
    if (png.compare(at + 4, 4, "IDAT") == 0) break;
    at += 12 + length;
  }
  return width > 0 && height > 0;
}

// libxlsxwriter takes 0 for "no colour": black has a value of its own.
lxw_color_t Color(std::uint32_t rgb) {
  return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

// One cell format for each distinct look.
class Formats {
 public:
  explicit Formats(lxw_workbook* book) : book_(book) {}
  // Finds the format by a text key of bold, fill and the four borders, and makes it on first use.
  // Null stands for a cell without a look. The workbook owns the formats, so the pointers hold
  // only until workbook_close.
  lxw_format* For(const WorkbookCell& cell) {
    if (!cell.HasFormat()) return nullptr;
    std::ostringstream key;
    key << cell.bold << ',' << cell.fill;
    for (const WorkbookBorder& b : cell.borders) key << ',' << b.style << ',' << b.color;
    auto it = formats_.find(key.str());
    if (it != formats_.end()) return it->second;
    lxw_format* format = workbook_add_format(book_);
    if (cell.bold) format_set_bold(format);
    if (cell.fill >= 0) {
      format_set_pattern(format, LXW_PATTERN_SOLID);
      format_set_bg_color(format, Color(static_cast<std::uint32_t>(cell.fill)));
    }
    // The borders stand in the order left, right, top, bottom; style 0 means no line, and its
    // colour is then ignored.
    const WorkbookBorder* b = cell.borders;
    if (b[0].style) format_set_left(format, static_cast<uint8_t>(b[0].style));
    if (b[0].style) format_set_left_color(format, Color(b[0].color));
    if (b[1].style) format_set_right(format, static_cast<uint8_t>(b[1].style));
    if (b[1].style) format_set_right_color(format, Color(b[1].color));
    if (b[2].style) format_set_top(format, static_cast<uint8_t>(b[2].style));
    if (b[2].style) format_set_top_color(format, Color(b[2].color));
    if (b[3].style) format_set_bottom(format, static_cast<uint8_t>(b[3].style));
    if (b[3].style) format_set_bottom_color(format, Color(b[3].color));
    formats_[key.str()] = format;
    return format;
  }

 private:
  lxw_workbook* book_;
  std::map<std::string, lxw_format*> formats_;
};

// libxlsxwriter takes a width in characters and stores it with the cell
// padding added (5 pixels on 7 a character): the width that stores the
// file's width again, so that widths do not grow at every rewrite.
double LibraryWidth(double fileWidth) {
  // Works in whole pixels: a file width of 10 is 70 pixels, so 65 / 7 = 9.29 goes to the library,
  // which adds the 5 back. Under 12 pixels the library's width is below one character and counts
  // 12 pixels to the character: 0.5 in the file is 4 pixels and becomes 0.33.
  const double pixels = std::floor(fileWidth * 7 + 0.5);
  return pixels >= 12 ? (pixels - 5) / 7.0 : pixels / 12.0;
}

std::string LxwText(lxw_error rc) { return lxw_strerror(rc); }

// Writes the workbook with libxlsxwriter; pictures carry their names as
// their descriptions, which NamePictures turns into their names.
bool WriteWithLibrary(const CWorkbook& workbook, const std::string& path, std::string& reason) {
  lxw_workbook* book = workbook_new(path.c_str());
  if (!book) {
    reason = "the file cannot be made";
    return false;
  }
  Formats formats(book);
  std::vector<std::string> descriptions;  // kept alive until the workbook is closed
  descriptions.reserve(64);
  for (const WorkbookSheet& sheet : workbook.sheets) {
    lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name.c_str());
    if (!ws) {
      reason = "the sheet name \"" + sheet.name + "\" cannot be used";
      // Closing also frees the book, so the early returns need it too; Write removes whatever it
      // leaves at the path.
      workbook_close(book);
      return false;
    }
    // Columns and rows count from 1 in the model and from 0 in the library: column 3 goes out as
    // 2.
    for (const auto& [column, width] : sheet.widths)
      worksheet_set_column(ws, static_cast<lxw_col_t>(column - 1),
                           static_cast<lxw_col_t>(column - 1), LibraryWidth(width), nullptr);
    for (const auto& [where, cell] : sheet.cells) {
      const auto row = static_cast<lxw_row_t>(where.first - 1);
      const auto col = static_cast<lxw_col_t>(where.second - 1);
      lxw_format* format = formats.For(cell);
      switch (cell.kind) {
        case WorkbookCell::Text:
          worksheet_write_string(ws, row, col, cell.text.c_str(), format);
          break;
        case WorkbookCell::Number:
          worksheet_write_number(ws, row, col, cell.number, format);
          break;
        case WorkbookCell::Error:
          // An error value without the formula that made it: kept as its
          // text ("#N/A").
          worksheet_write_string(ws, row, col, cell.text.c_str(), format);
          break;
        default:
          if (format) worksheet_write_blank(ws, row, col, format);
      }
    }
    for (const WorkbookPicture& picture : sheet.pictures) {
      int w = 0, h = 0;
      double dpiX = 96, dpiY = 96;
      if (!PngSize(picture.png, w, h, dpiX, dpiY)) continue;
      // libxlsxwriter sizes a picture from its pixels at its resolution and
      // places it by pixels at 96 a inch; points are 72 an inch.
      lxw_image_options options{};
      options.x_offset = static_cast<int32_t>(picture.left * 96.0 / 72.0 + 0.5);
      options.y_offset = static_cast<int32_t>(picture.top * 96.0 / 72.0 + 0.5);
      // Wanted inches times dots per inch, over the pixels: 72 points for an image 200 pixels wide
      // at 96 dpi give 1 * 96 / 200 = 0.48. A size of zero or less keeps the natural size.
      options.x_scale = picture.width > 0 ? picture.width / 72.0 * dpiX / w : 1.0;
      options.y_scale = picture.height > 0 ? picture.height / 72.0 * dpiY / h : 1.0;
      descriptions.push_back(picture.name);
      options.description = descriptions.back().data();
      // Anchored at the first cell, so that the offsets count from the sheet's top left corner.
      const lxw_error rc = worksheet_insert_image_buffer_opt(
          ws, 0, 0, reinterpret_cast<const unsigned char*>(picture.png.data()), picture.png.size(),
          &options);
      if (rc != LXW_NO_ERROR) {
        reason = "a picture cannot be placed (" + LxwText(rc) + ")";
        workbook_close(book);
        return false;
      }
    }
  }
  // The library assembles the package at closing, so errors in writing the file show up here.
  const lxw_error rc = workbook_close(book);
  if (rc != LXW_NO_ERROR) {
    reason = LxwText(rc);
    return false;
  }
  return true;
}

// Rewrites the package at the path with every picture of the drawings named
// after its description.
bool NamePictures(const std::string& path, std::string& reason) {
  // The reader keeps a pointer to this string, so it is declared first and outlives the reader.
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ZipMemoryReader reader;
  if (!reader.Open(bytes)) {
    reason = reader.Error();
    return false;
  }
  bool anyDrawing = false;
  for (const std::string& name : reader.Names())
    if (name.starts_with("xl/drawings/drawing")) anyDrawing = true;
  if (!anyDrawing) return true;
  const std::string renamed = path + ".names";
  ZipWriter zip;
  if (!zip.Create(renamed)) {
    reason = "the file cannot be made";
    return false;
  }
  bool ok = true;
  for (const std::string& name : reader.Names()) {
    std::string content;
    if (!reader.Read(name, content)) {
      reason = reader.Error();
      ok = false;
      break;
    }
    if (name.starts_with("xl/drawings/drawing") && name.ends_with(".xml")) {
      pugi::xml_document document;
      // A part that does not parse is copied unchanged. local-name() matches the element under any
      // namespace prefix; one without a description keeps its name.
      if (document.load_buffer(content.data(), content.size())) {
        for (pugi::xpath_node node : document.select_nodes("//*[local-name()='cNvPr']")) {
          pugi::xml_node n = node.node();
          if (pugi::xml_attribute descr = n.attribute("descr"))
            n.attribute("name").set_value(descr.value());
        }
        std::ostringstream out;
        document.save(out, "", pugi::format_raw);
        content = out.str();
      }
    }
    if (zip.AddBytes(content, name) != ZipWriter::kOk) {
      reason = "the file cannot be written";
      ok = false;
      break;
    }
  }
  if (zip.Close() != ZipWriter::kOk) ok = false;
  std::error_code ec;
  if (ok) fs::rename(renamed, path, ec);
  // The reason is still empty here when Close or the rename failed.
  if (!ok || ec) {
    fs::remove(renamed, ec);
    if (reason.empty()) reason = "the file cannot be written";
    return false;
  }
  return true;
}

}  // namespace

bool XlsxWriter::Write(const CWorkbook& workbook, const std::string& path, std::string& error) {
  const fs::path target(path);
  // For "out/a.xlsx" in process 12 this is "out/.a.xlsx.12.tmp". Staying in the target's directory
  // keeps the rename on one file system, where it replaces the target in one step.
  const std::string temporary = (target.parent_path() / ("." + target.filename().string() + "." +
                                                         std::to_string(getpid()) + ".tmp"))
                                    .string();
  std::string reason;
  std::error_code ec;
  // The order matters: NamePictures reads the package that WriteWithLibrary has closed.
  if (workbook.sheets.empty()) {
    reason = "it has no sheet";
  } else if (WriteWithLibrary(workbook, temporary, reason) && NamePictures(temporary, reason)) {
    fs::rename(temporary, target, ec);
    if (!ec) return true;
    reason = ec.message();
  }
  // Reached only on failure. The temporary file may not exist, so the outcome is ignored; the
  // reason was taken before ec is overwritten.
  fs::remove(temporary, ec);
  error = "The workbook \"" + path + "\" cannot be written: " + reason + ".";
  return false;
}
