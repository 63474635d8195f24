/*
 * Reads an .xlsx file, a ZIP package of XML parts, into a workbook. The path runs from the
 * package's relationships to the workbook part, then to the shared strings and cell styles, and
 * last to the sheets, whose cells refer to those two lists by position. Links between parts are
 * ids that Relations turns into part names. What the model cannot hold is noted in the workbook's
 * list of foreign parts along the way. Broken content is thrown as XlsxError and becomes a false
 * result with a reason in ReadBytes, which also empties the workbook.
 */
#include "platform/files/XlsxReader.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/files/Pugixml.h"
#include "platform/files/ZipMemoryReader.h"

namespace {

// A reason the workbook cannot be read.
struct XlsxError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The local name of an element ("x:row" and "row" alike).
const char* LocalName(const pugi::xml_node& node) {
  // The result points into the document's own text and must not outlive it.
  const char* name = node.name();
  const char* colon = std::strrchr(name, ':');
  return colon ? colon + 1 : name;
}

bool Is(const pugi::xml_node& node, const char* name) {
  return std::strcmp(LocalName(node), name) == 0;
}

// Gives the first match, or an empty node. pugixml lets an empty node be asked for children and
// attributes, so calls can be nested without testing each step.
pugi::xml_node Child(const pugi::xml_node& node, const char* name) {
  for (pugi::xml_node c : node.children())
    if (Is(c, name)) return c;
  return pugi::xml_node();
}

// An attribute by its local name.
pugi::xml_attribute Attr(const pugi::xml_node& node, const char* name) {
  for (pugi::xml_attribute a : node.attributes()) {
    const char* n = a.name();
    const char* colon = std::strrchr(n, ':');
    if (std::strcmp(colon ? colon + 1 : n, name) == 0) return a;
  }
  // An empty attribute reads as "" through value(), so a missing attribute and an empty one look
  // alike to callers that do not test it.
  return pugi::xml_attribute();
}

// The relationship id attribute ("r:id", "r:embed"), whatever its prefix.
std::string RelId(const pugi::xml_node& node, const char* name) {
  for (pugi::xml_attribute a : node.attributes()) {
    const char* n = a.name();
    const char* colon = std::strrchr(n, ':');
    // Unlike Attr this demands a prefix: a plain "id" attribute on the same element is passed
    // over, and only one such as "r:id" counts.
    if (colon && std::strcmp(colon + 1, name) == 0) return a.value();
  }
  return std::string();
}

// A non-negative index attribute below the count.
std::size_t Index(const char* text, std::size_t count, const char* what) {
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  // Empty text, trailing characters and values at or above the count are refused. "-1" wraps to
  // the greatest value and fails the same test, and an empty list accepts no index, so the result
  // can be used without another check.
  if (!text[0] || *end || value >= count)
    throw XlsxError(std::string("it names ") + what + " " + text + " of " + std::to_string(count));
  return static_cast<std::size_t>(value);
}

// Reads the leading number and ignores what follows; text that starts with no number gives 0, so
// missing attributes become 0 too.
double Number(const char* text) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  return end == text ? 0.0 : value;
}

// "FFRRGGBB" or "RRGGBB" into 0xRRGGBB; -1 for other colours (themes,
// indexed colours).
std::int64_t Rgb(const pugi::xml_node& color) {
  const std::string rgb = Attr(color, "rgb").value();
  // A missing colour element or attribute gives an empty text and leaves here with -1.
  if (rgb.size() != 8 && rgb.size() != 6) return -1;
  char* end = nullptr;
  const unsigned long value = std::strtoul(rgb.c_str(), &end, 16);
  if (*end) return -1;
  // The mask drops the leading alpha pair: "FF336699" becomes 0x336699.
  return static_cast<std::int64_t>(value & 0xFFFFFF);
}

// The opened ZIP file with part access that throws: a part that cannot be read or parsed ends the
// whole reading, so callers need not test results. Callers ask Has first where a part may be
// absent.
class Package {
 public:
  explicit Package(const std::string& bytes) {
    if (!zip_.Open(bytes)) throw XlsxError(zip_.Error());
  }

  pugi::xml_document Xml(const std::string& part) {
    std::string text;
    if (!zip_.Read(part, text)) throw XlsxError(zip_.Error());
    pugi::xml_document document;
    // load_buffer works on its own copy of the text, so the returned document does not depend on
    // the local string.
    if (!document.load_buffer(text.data(), text.size()))
      throw XlsxError("its part \"" + part + "\" is not well-formed XML");
    return document;
  }
  std::string Bytes(const std::string& part) {
    std::string bytes;
    if (!zip_.Read(part, bytes)) throw XlsxError(zip_.Error());
    return bytes;
  }
  bool Has(const std::string& part) const { return zip_.Has(part); }
  const std::vector<std::string>& Names() const { return zip_.Names(); }

  // The relationships of a part: id to the target's part name.
  std::map<std::string, std::string> Relations(const std::string& part) {
    std::map<std::string, std::string> relations;
    // The relationships of a part lie in a "_rels" folder beside it: for
    // "xl/worksheets/sheet1.xml" the part is "xl/worksheets/_rels/sheet1.xml.rels".
    const std::size_t slash = part.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? part : part.substr(slash + 1);
    const std::string rels = folder + "_rels/" + name + ".rels";
    // A part without links need not have this file, so its absence gives an empty map and no
    // error.
    if (!Has(rels)) return relations;
    pugi::xml_document document = Xml(rels);
    for (pugi::xml_node r : Child(document, "Relationships").children()) {
      if (!Is(r, "Relationship")) continue;
      // External targets lie outside the package and name no part of it, so their ids stay unknown
      // to callers.
      if (std::string(Attr(r, "TargetMode").value()) == "External") continue;
      relations[Attr(r, "Id").value()] = Resolve(folder, Attr(r, "Target").value());
    }
    return relations;
  }

 private:
  // A relationship target relative to the part's folder, as a part name.
  static std::string Resolve(const std::string& folder, const std::string& target) {
    // A leading slash counts from the package root, anything else from the part's folder. From
    // "xl/worksheets/" the target "../drawings/drawing1.xml" becomes "xl/drawings/drawing1.xml",
    // the form in which parts are looked up.
    std::string path = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
      const std::size_t end = path.find('/', start);
      const std::string piece = path.substr(start, end == std::string::npos ? end : end - start);
      if (piece == "..") {
        // A ".." above the root has nothing to remove and is ignored.
        if (!parts.empty()) parts.pop_back();
      } else if (!piece.empty() && piece != ".") {
        parts.push_back(piece);
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
    std::string resolved;
    for (const std::string& p : parts) resolved += (resolved.empty() ? "" : "/") + p;
    return resolved;
  }

  ZipMemoryReader zip_;
};

struct Style {
  bool bold = false;
  std::int64_t fill = -1;
  WorkbookBorder borders[4];
};

// The cell styles: for each entry of "cellXfs" its bold font, solid fill
// and borders.
std::vector<Style> ReadStyles(Package& package, const std::string& part, CWorkbook& workbook) {
  std::vector<Style> styles;
  // A workbook may have no styles; the empty list then makes ReadSheet accept style 0 alone, as a
  // plain cell.
  if (part.empty() || !package.Has(part)) return styles;
  pugi::xml_document document = package.Xml(part);
  pugi::xml_node sheet = Child(document, "styleSheet");
  // Fonts, fills and borders are gathered first, because the "cellXfs" entries below refer to them
  // by position.
  std::vector<bool> bold;
  for (pugi::xml_node font : Child(sheet, "fonts").children())
    if (Is(font, "font")) bold.push_back(static_cast<bool>(Child(font, "b")));
  std::vector<std::int64_t> fills;
  for (pugi::xml_node fill : Child(sheet, "fills").children()) {
    if (!Is(fill, "fill")) continue;
    pugi::xml_node pattern = Child(fill, "patternFill");
    // Stays -1 for patterns that are not solid and for colours not given as RGB.
    std::int64_t color = -1;
    if (pattern && std::string(Attr(pattern, "patternType").value()) == "solid")
      color = Rgb(Child(pattern, "fgColor"));
    if (Child(fill, "gradientFill")) workbook.AddForeignPart("gradient fills");
    // An entry is added even when it has no usable colour; leaving it out would shift the
    // positions that later "fillId" values count on.
    fills.push_back(color);
  }
  std::vector<std::vector<WorkbookBorder>> borders;
  static const char* kSides[4] = {"left", "right", "top", "bottom"};
  // The position in this list is the style number the model keeps, so "medium" is 2. The order
  // must not change, and the loop bound below must match its length.
  static const char* kStyles[] = {"none",
                                  "thin",
                                  "medium",
                                  "dashed",
                                  "dotted",
                                  "thick",
                                  "double",
                                  "hair",
                                  "mediumDashed",
                                  "dashDot",
                                  "mediumDashDot",
                                  "dashDotDot",
                                  "mediumDashDotDot",
                                  "slantDashDot"};
  for (pugi::xml_node border : Child(sheet, "borders").children()) {
    if (!Is(border, "border")) continue;
    std::vector<WorkbookBorder> sides(4);
    for (int i = 0; i < 4; ++i) {
      pugi::xml_node side = Child(border, kSides[i]);
      const std::string style = Attr(side, "style").value();
      // An unknown or missing style name matches nothing and leaves 0, no line.
      for (int s = 0; s < 14; ++s)
        if (style == kStyles[s]) sides[i].style = s;
      const std::int64_t color = Rgb(Child(side, "color"));
      // A border colour has no value for "none", so theme, indexed and missing colours become
      // black.
      sides[i].color = color < 0 ? 0 : static_cast<std::uint32_t>(color);
    }
    borders.push_back(sides);
  }
  // The order of these entries is what a cell's "s" attribute counts, so one Style is added for
  // each "xf".
  for (pugi::xml_node xf : Child(sheet, "cellXfs").children()) {
    if (!Is(xf, "xf")) continue;
    Style style;
    if (pugi::xml_attribute a = Attr(xf, "fontId"))
      style.bold = bold[Index(a.value(), bold.size(), "font")];
    if (pugi::xml_attribute a = Attr(xf, "fillId"))
      style.fill = fills[Index(a.value(), fills.size(), "fill")];
    if (pugi::xml_attribute a = Attr(xf, "borderId")) {
      const auto& sides = borders[Index(a.value(), borders.size(), "border")];
      for (int i = 0; i < 4; ++i) style.borders[i] = sides[i];
    }
    // The model keeps no number formats; any id other than 0 is noted, since writing the workbook
    // back would lose it.
    if (std::atoi(Attr(xf, "numFmtId").value()) != 0) workbook.AddForeignPart("number formats");
    if (Child(xf, "alignment")) workbook.AddForeignPart("cell alignment");
    styles.push_back(style);
  }
  return styles;
}

// Gives the texts in the order that cells refer to them, or an empty list when the workbook has no
// such part.
std::vector<std::string> ReadSharedStrings(Package& package, const std::string& part) {
  std::vector<std::string> strings;
  if (part.empty() || !package.Has(part)) return strings;
  pugi::xml_document document = package.Xml(part);
  for (pugi::xml_node si : Child(document, "sst").children()) {
    if (!Is(si, "si")) continue;
    std::string text;
    if (pugi::xml_node t = Child(si, "t")) {
      text = t.text().get();
    } else {
      for (pugi::xml_node run : si.children())
        if (Is(run, "r")) text += Child(run, "t").text().get();
    }
    // An entry without text is added as an empty string, to keep the positions of those after it.
    strings.push_back(text);
  }
  return strings;
}

// Adds the PNG pictures of one drawing part to the sheet. Other drawing objects and other image
// formats are noted as foreign and skipped, while a picture whose image link is broken ends the
// reading.
void ReadPictures(Package& package, const std::string& drawingPart, WorkbookSheet& sheet,
                  CWorkbook& workbook) {
  pugi::xml_document document = package.Xml(drawingPart);
  const auto relations = package.Relations(drawingPart);
  for (pugi::xml_node anchor : Child(document, "wsDr").children()) {
    pugi::xml_node pic = Child(anchor, "pic");
    // Each anchor holds one object; if it is no picture, its kind decides what is noted.
    if (!pic) {
      if (Child(anchor, "graphicFrame"))
        workbook.AddForeignPart("charts");
      else if (Child(anchor, "sp") || Child(anchor, "grpSp") || Child(anchor, "cxnSp"))
        workbook.AddForeignPart("shapes");
      continue;
    }
    WorkbookPicture picture;
    picture.name = Attr(Child(Child(pic, "nvPicPr"), "cNvPr"), "name").value();
    // The picture names its image by a relationship id of the drawing part, not of the sheet,
    // which is why the drawing's relations are used.
    const std::string embed = RelId(Child(Child(pic, "blipFill"), "blip"), "embed");
    auto target = relations.find(embed);
    if (target == relations.end())
      throw XlsxError("the picture \"" + picture.name + "\" names no image");
    picture.png = package.Bytes(target->second);
    // Checks the eight-byte PNG signature and not the part's name; the length is tested first so
    // that memcmp stays inside the data.
    if (picture.png.size() < 8 || std::memcmp(picture.png.data(), "\x89PNG\r\n\x1a\n", 8) != 0) {
      workbook.AddForeignPart("pictures other than PNG");
      continue;
    }
    // The place and size in EMU (12700 a point), from the picture's own
    // transform where it has one, else from an absolute anchor.
    pugi::xml_node xfrm = Child(Child(pic, "spPr"), "xfrm");
    pugi::xml_node off = Child(xfrm, "off"), ext = Child(xfrm, "ext");
    // Position and size fall back separately, so a transform that has just one of them still
    // supplies it.
    if (!off) off = Child(anchor, "pos");
    if (!ext) ext = Child(anchor, "ext");
    // For example 914400 / 12700 = 72 points. Where neither source has a value the result is 0.
    picture.left = Number(Attr(off, "x").value()) / 12700.0;
    picture.top = Number(Attr(off, "y").value()) / 12700.0;
    picture.width = Number(Attr(ext, "cx").value()) / 12700.0;
    picture.height = Number(Attr(ext, "cy").value()) / 12700.0;
    sheet.pictures.push_back(std::move(picture));
  }
}

// Fills one sheet: column widths, then cells, then notes on what is not kept, then pictures. The
// strings and styles must be complete, since cells are resolved against them at once.
void ReadSheet(Package& package, const std::string& part, WorkbookSheet& sheet,
               const std::vector<std::string>& strings, const std::vector<Style>& styles,
               CWorkbook& workbook) {
  pugi::xml_document document = package.Xml(part);
  pugi::xml_node root = Child(document, "worksheet");
  for (pugi::xml_node col : Child(root, "cols").children()) {
    if (!Is(col, "col") || !Attr(col, "width")) continue;
    const int first = std::atoi(Attr(col, "min").value());
    const int last = std::atoi(Attr(col, "max").value());
    // A missing "min" or "max" reads as 0 and is refused here too. A range from 1 to 16384 passes,
    // but gives widths for columns 1 to 256.
    if (first < 1 || last < first || last > kWorkbookMaxColumns)
      throw XlsxError("it names the columns " + std::to_string(first) + " to " +
                      std::to_string(last));
    // A range over many columns (a default width to the sheet's end) is
    // kept for its first 256 columns only.
    for (int c = first; c <= last && c < first + 256; ++c)
      sheet.widths[c] = Number(Attr(col, "width").value());
  }
  for (pugi::xml_node row : Child(root, "sheetData").children()) {
    if (!Is(row, "row")) continue;
    for (pugi::xml_node c : row.children()) {
      if (!Is(c, "c")) continue;
      int r = 0, column = 0;
      // The position comes from the reference alone and not from the order of cells, so a cell
      // without one is refused.
      if (!ParseCellReference(Attr(c, "r").value(), r, column))
        throw XlsxError(std::string("it names the cell \"") + Attr(c, "r").value() + "\"");
      // Only the stored result of a formula is read below; the formula itself is noted as lost.
      if (Child(c, "f")) workbook.AddForeignPart("formulas");
      WorkbookCell cell;
      if (pugi::xml_attribute s = Attr(c, "s")) {
        // Without any styles, index 0 means a plain cell; other indexes go to Index, which refuses
        // them on an empty list. The expression yields a new Style, which the const reference
        // keeps alive to the end of the block.
        const Style& style = styles.empty() && std::string(s.value()) == "0"
                                 ? Style()
                                 : styles[Index(s.value(), styles.size(), "style")];
        cell.bold = style.bold;
        cell.fill = style.fill;
        for (int i = 0; i < 4; ++i) cell.borders[i] = style.borders[i];
      }
      // The type decides where the value is found; an absent type means a number.
      const std::string type = Attr(c, "t").value();
      pugi::xml_node v = Child(c, "v");
      if (type == "s") {
        if (v) {
          cell.kind = WorkbookCell::Text;
          // The value is a position in the shared strings, not the text itself. A cell of this
          // type without a value stays empty.
          cell.text = strings[Index(v.text().get(), strings.size(), "shared string")];
        }
      } else if (type == "inlineStr") {
        cell.kind = WorkbookCell::Text;
        // The text sits in the cell itself, either plain or in runs, and is read the same way as a
        // shared string.
        pugi::xml_node is = Child(c, "is");
        if (pugi::xml_node t = Child(is, "t")) {
          cell.text = t.text().get();
        } else {
          for (pugi::xml_node run : is.children())
            if (Is(run, "r")) cell.text += Child(run, "t").text().get();
        }
      } else if (type == "str") {
        // A text held directly in the value element, as formulas give it; without that element the
        // text is empty.
        cell.kind = WorkbookCell::Text;
        cell.text = v.text().get();
      } else if (type == "e") {
        cell.kind = WorkbookCell::Error;
        cell.text = v.text().get();
      } else if (v) {
        // Numbers, and booleans as 0 and 1.
        cell.kind = WorkbookCell::Number;
        // The text is kept as written beside the parsed number, so "0.10" keeps its last zero
        // while the number is 0.1.
        cell.text = v.text().get();
        cell.number = Number(cell.text.c_str());
      }
      // Cells with neither value nor visible format are left out, which keeps the map small. If a
      // reference occurs twice, the later stored cell replaces the earlier one.
      if (cell.kind != WorkbookCell::Empty || cell.HasFormat()) sheet.cells[{r, column}] = cell;
    }
  }
  // Children of the worksheet element that the model does not keep, with the name to note for
  // each. Several may share a name, as AddForeignPart notes it once.
  static const char* kForeign[][2] = {{"mergeCells", "merged cells"},
                                      {"conditionalFormatting", "conditional formats"},
                                      {"dataValidations", "data validations"},
                                      {"hyperlinks", "hyperlinks"},
                                      {"legacyDrawing", "comments"},
                                      {"tableParts", "tables"},
                                      {"autoFilter", "filters"},
                                      {"oleObjects", "embedded objects"},
                                      {"controls", "controls"},
                                      {"protection", "sheet protection"},
                                      {"sheetProtection", "sheet protection"}};
  for (const auto& foreign : kForeign)
    if (Child(root, foreign[0])) workbook.AddForeignPart(foreign[1]);
  if (pugi::xml_node drawing = Child(root, "drawing")) {
    // The drawing's id is looked up in this sheet's own relationships, since ids are unique only
    // within one part.
    const auto relations = package.Relations(part);
    auto target = relations.find(RelId(drawing, "id"));
    if (target == relations.end())
      throw XlsxError("the sheet \"" + sheet.name + "\" names no drawing");
    ReadPictures(package, target->second, sheet, workbook);
  }
}

// Works in a fixed order: note foreign parts by name, find the workbook part, find its styles and
// strings, then read the sheets. It throws on failure and may leave the workbook half filled;
// ReadBytes clears it.
void ReadPackage(const std::string& bytes, CWorkbook& workbook) {
  Package package(bytes);
  // Beginnings of part names, not whole names: "xl/comments" also matches "xl/comments1.xml".
  static const char* kForeignParts[][2] = {{"xl/charts/", "charts"},
                                           {"xl/chartsheets/", "chart sheets"},
                                           {"xl/vbaProject", "macros"},
                                           {"xl/macrosheets/", "macros"},
                                           {"xl/pivotTables/", "pivot tables"},
                                           {"xl/pivotCache/", "pivot tables"},
                                           {"xl/externalLinks/", "external links"},
                                           {"xl/comments", "comments"},
                                           {"xl/tables/", "tables"},
                                           {"xl/embeddings/", "embedded objects"},
                                           {"xl/activeX/", "controls"},
                                           {"xl/ctrlProps/", "controls"},
                                           {"xl/queryTables/", "queries"},
                                           {"xl/connections", "queries"},
                                           {"xl/slicers/", "slicers"},
                                           {"xl/threadedComments/", "comments"}};
  for (const std::string& name : package.Names())
    for (const auto& foreign : kForeignParts)
      if (name.compare(0, std::strlen(foreign[0]), foreign[0]) == 0)
        workbook.AddForeignPart(foreign[1]);

  // The workbook part, from the package's relationships.
  std::string workbookPart = "xl/workbook.xml";
  {
    pugi::xml_document rels = package.Xml("_rels/.rels");
    for (pugi::xml_node r : Child(rels, "Relationships").children())
      if (std::string(Attr(r, "Type").value()).ends_with("/officeDocument")) {
        std::string target = Attr(r, "Target").value();
        // These relationships belong to the package itself, so the target counts from the root and
        // loses just a leading slash.
        workbookPart = !target.empty() && target[0] == '/' ? target.substr(1) : target;
      }
  }
  pugi::xml_document book = package.Xml(workbookPart);
  pugi::xml_node root = Child(book, "workbook");
  if (!root) throw XlsxError("it holds no workbook");
  if (Child(Child(root, "definedNames"), "definedName")) workbook.AddForeignPart("defined names");
  const auto relations = package.Relations(workbookPart);
  std::string stylesPart, stringsPart;
  {
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the name is the whole text and
    // the folder is empty.
    const std::size_t slash = workbookPart.rfind('/');
    const std::string name = workbookPart.substr(slash + 1);
    const std::string folder = workbookPart.substr(0, slash + 1);
    // Read a second time because Relations keeps ids and targets but not types, and the type is
    // what tells styles from strings. Unlike there, a missing part is an error here.
    pugi::xml_document rels = package.Xml(folder + "_rels/" + name + ".rels");
    for (pugi::xml_node r : Child(rels, "Relationships").children()) {
      const std::string type = Attr(r, "Type").value();
      auto target = relations.find(Attr(r, "Id").value());
      // External targets are not in the map and are skipped.
      if (target == relations.end()) continue;
      if (type.ends_with("/styles")) stylesPart = target->second;
      if (type.ends_with("/sharedStrings")) stringsPart = target->second;
    }
  }
  // Both lists must be ready before the first sheet is read.
  const std::vector<std::string> strings = ReadSharedStrings(package, stringsPart);
  const std::vector<Style> styles = ReadStyles(package, stylesPart, workbook);
  for (pugi::xml_node s : Child(root, "sheets").children()) {
    if (!Is(s, "sheet")) continue;
    const std::string name = Attr(s, "name").value();
    // Sheets are found by name, so a second one of the same name could never be reached. The
    // comparison is with the sheets added so far.
    if (name.empty() || workbook.FindSheet(name))
      throw XlsxError("it names the sheet \"" + name + "\" twice or without a name");
    auto target = relations.find(RelId(s, "id"));
    if (target == relations.end()) throw XlsxError("the sheet \"" + name + "\" has no part");
    // The kind of sheet is told by the folder in its resolved part name; one outside "worksheets/"
    // is noted and skipped.
    if (target->second.find("worksheets/") == std::string::npos) {
      workbook.AddForeignPart("chart sheets");
      continue;
    }
    // The reference stays valid during ReadSheet because no sheet is added there.
    WorkbookSheet& sheet = workbook.AddSheet(name);
    ReadSheet(package, target->second, sheet, strings, styles, workbook);
  }
  // Also reached when the workbook holds nothing but skipped sheets.
  if (workbook.sheets.empty()) throw XlsxError("it holds no worksheet");
}

}  // namespace

// Turns exceptions into a result: the workbook is emptied first, so nothing from an earlier
// reading remains. The reason is set only on failure.
bool XlsxReader::ReadBytes(const std::string& bytes, CWorkbook& workbook, std::string& reason) {
  workbook = CWorkbook();
  try {
    ReadPackage(bytes, workbook);
    return true;
  } catch (const XlsxError& e) {
    // XlsxError must be caught before its base class; its texts are phrases made to follow "cannot
    // be read: " in Read. Other exceptions, such as running out of memory, get a general phrase
    // around them.
    reason = e.what();
  } catch (const std::exception& e) {
    reason = std::string("it could not be read (") + e.what() + ")";
  }
  // Drops what was read before the failure, so a caller never sees half a workbook.
  workbook = CWorkbook();
  return false;
}

// Loads the whole file into memory and passes it to ReadBytes. When the file cannot be opened or
// loaded, the caller's workbook is left as it was.
bool XlsxReader::Read(const std::string& path, CWorkbook& workbook, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "The workbook \"" + path + "\" cannot be opened.";
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0);
  // The sign is tested before the cast, which would turn -1 into a huge number, and the limit
  // before the buffer is made.
  if (size < 0 || static_cast<std::size_t>(size) > kMaxFileSize) {
    error = "The workbook \"" + path + "\" is larger than 64 MiB.";
    return false;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), size);
  std::string reason;
  // A short read sets the stream's fail state, so ReadBytes is not called and the empty reason
  // becomes "read error".
  if (!in || !ReadBytes(bytes, workbook, reason)) {
    error = "The workbook \"" + path +
            "\" cannot be read: " + (reason.empty() ? "read error" : reason) + ".";
    return false;
  }
  return true;
}
