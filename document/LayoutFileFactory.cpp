/*
 * Ties each layout format to the class that reads and writes it, to the name shown in messages and
 * to the extension its files carry. Loading and saving code reaches Make through Current, so a
 * factory placed in g_current answers in place of the static one. The save dialog helpers share
 * kSaveTypes and count its rows from 1: LayoutSaveTypeList tells which rows are on offer, and
 * ResolveLayoutSaveType settles name and row together. SaveLayout asks IsForeignLayoutExtension
 * once its kind is final.
 */
#include "document/LayoutFileFactory.h"
#include "document/LayoutFileFactoryInternals.h"

#include <cctype>
#include <filesystem>
#include <iterator>
#include <string>

#include "document/LayoutFile.h"
#include "document/binary/LayoutFile5.h"
#include "document/binary/LayoutFile6.h"
#include "document/binary/LayoutFile7.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "document/database/LayoutFileSQL.h"

namespace layout_file_factory_internals {

CLayoutFileFactory* g_current = nullptr;

}  // namespace layout_file_factory_internals

std::unique_ptr<CLayoutFile> CLayoutFileFactory::Make(LayoutFileKind kind) {
  switch (kind) {
    case LayoutFileKind::V4:
      return std::make_unique<CLayoutFile>();
    case LayoutFileKind::V5:
      return std::make_unique<CLayoutFile5>();
    case LayoutFileKind::V6:
      return std::make_unique<CLayoutFile6>();
    case LayoutFileKind::V7:
      return std::make_unique<CLayoutFile7>();
    case LayoutFileKind::XML:
      return std::make_unique<CLayoutFile7XML>();
    case LayoutFileKind::SQL:
      return std::make_unique<CLayoutFileSQL>();
    // Each kind has its case, so only a number outside the enumeration gets here. Callers test for
    // null all the same, since a factory set in g_current may return it.
    default:
      return nullptr;
  }
}

CLayoutFileFactory& CLayoutFileFactory::Current() {
  // Built on the first call and kept until the program ends. g_current is read on each call, so a
  // change of it takes effect at once.
  static CLayoutFileFactory program;
  using layout_file_factory_internals::g_current;
  return g_current ? *g_current : program;
}

const char* LayoutFormatName(LayoutFileKind kind) {
  switch (kind) {
    case LayoutFileKind::V4:
      return "version 4";
    case LayoutFileKind::V5:
      return "version 5";
    case LayoutFileKind::V6:
      return "version 6";
    case LayoutFileKind::V7:
      return "version 7";
    case LayoutFileKind::XML:
      return "XML (.lm)";
    case LayoutFileKind::SQL:
      return "database (.kvq)";
  }
  return "unknown";
}

namespace {

using layout_file_factory_internals::kSaveTypeCount;
using layout_file_factory_internals::kSaveTypes;

// Takes the last dot of the file name alone, so dots in folder names do not count. "Shop.V2.LYT"
// gives ".lyt"; "Shop" and ".lyt" both give an empty string.
std::string LowerExtension(const std::string& name) {
  const std::string file = std::filesystem::path(name).filename().string();
  const std::size_t dot = file.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::string();
  std::string extension = file.substr(dot);
  // tolower is undefined for negative values other than EOF, which a char of a non-ASCII name can
  // be, hence the cast.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

bool IsLayoutExtension(const std::string& extension) {
  return extension == ".lm" || extension == ".lyt" || extension == ".kvq";
}

}  // namespace

const LayoutSaveType* LayoutSaveTypeAt(int index) {
  return index >= 1 && index <= kSaveTypeCount ? &kSaveTypes[index - 1] : nullptr;
}

int ResolveLayoutSaveType(std::string& name, int index, bool legacyAllowed) {
  const LayoutSaveType* chosen = LayoutSaveTypeAt(index);
  if (!chosen) return 0;
  const std::string extension = LowerExtension(name);
  if (!IsLayoutExtension(extension)) {
    // No extension, or one of no layout format ("Shop.v2"): the type's
    // extension goes behind it, so the file opens again as what it holds.
    name += chosen->extension;
    return index;
  }
  // Tested before the loop to keep the binary rows apart: index 4 with "a.lyt" stays 4, whereas
  // the loop would stop at row 2.
  if (extension == chosen->extension) return index;
  for (int i = 0; i < kSaveTypeCount; ++i) {
    if (extension != kSaveTypes[i].extension) continue;
    if (kSaveTypes[i].legacy && !legacyAllowed) break;
    return i + 1;
  }
  // A legacy extension while legacy saves are off: the name and the type
  // disagree, and SaveLayout's refusal tells the user.
  return extension == ".lyt" ? 2 : index;
}

std::string LayoutSaveTypeList(const std::string& allTypes, bool legacyAllowed,
                               std::vector<int>& rows) {
  rows.clear();
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : allTypes) {
    if (c != '|') {
      piece += c;
      continue;
    }
    pieces.push_back(piece);
    piece.clear();
  }
  std::string list;
  // Pieces go in pairs of name and pattern. "A|*.lm|B|*.lyt||" without legacy types gives
  // "A|*.lm||" and rows {1}. An empty name ends the list.
  for (std::size_t i = 0; i + 1 < pieces.size() && !pieces[i].empty(); i += 2) {
    const int index = static_cast<int>(i / 2) + 1;
    const LayoutSaveType* type = LayoutSaveTypeAt(index);
    if (!type) break;
    if (type->legacy && !legacyAllowed) continue;
    list += pieces[i] + "|" + pieces[i + 1] + "|";
    rows.push_back(index);
  }
  return list + "|";
}

const char* LayoutKindExtension(LayoutFileKind kind) {
  switch (kind) {
    case LayoutFileKind::XML:
      return ".lm";
    case LayoutFileKind::SQL:
      return ".kvq";
    default:
      return ".lyt";
  }
}

bool IsForeignLayoutExtension(const std::string& path, LayoutFileKind kind) {
  const std::string extension = LowerExtension(path);
  return IsLayoutExtension(extension) && extension != LayoutKindExtension(kind);
}
