/*
 * Pairs the formats' name ids and patterns with the functions that read and write them, and
 * answers whether a row may be used. Callers get a row through GetFilterSpec as a pointer into the
 * one static table, then combine the mode, QD and entry tests as they need. A null entry means
 * that the row lacks that direction, while RefuseImport marks a format that is recognised but only
 * answered with a message. Two pieces of state are shared by all callers: the import entries,
 * which ReplaceImportEntryForTest can swap, and the static buffer behind GetName.
 */
#include "exchange/filters/FilterTable.h"

#include <cstring>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "exchange/dxf/DXFFilter.h"
#include "exchange/eps/ImportEPS.h"
#include "exchange/filters/BitmapImportFilter.h"
#include "exchange/filters/Filters.h"
#include "exchange/filters/LayoutBitmapExport.h"
#include "exchange/filters/VectorExportFilters.h"
#include "exchange/hpgl/HPGLFilter.h"
#include "exchange/metafile/MetafileFilters.h"
#include "exchange/pdfi/ImportPDFI.h"
#include "platform/dialogs/MessageBox.h"
#include "services/AppSwitches.h"
#include "services/resources/ResourceStrings.h"

namespace {

// Row 0's entry: never called, since importer 0 means that the extension
// decides.
int ImportNothing(CPartEditor*, CGraphic*, const char*, std::uint64_t) { return 0; }

// The PostScript and plotter bits lie inside FS_FORMAT, so GetFormat means something for bitmap
// rows only: on a row with these flags it would answer 0x20, and on a DXF or HPGL row 0x40.
constexpr DWORD kPdfExport = FS_POSTSCRIPT | FS_GROUP | FS_OPTIONS | FS_WHOLELAYOUT;
constexpr DWORD kIllustratorExport = FS_POSTSCRIPT | FS_GROUP | FS_WHOLELAYOUT;
constexpr DWORD kDxf = FS_PLOTTER | FS_GROUP | FS_OPTIONS;
// Without FS_GROUP these rows pass IsAvailableFor in any mode, unlike the DXF rows.
constexpr DWORD kHpgl = FS_PLOTTER | FS_OPTIONS;

// Until each filter of its own is in the program, a row that reads a
// format refuses it with the same message as the formats never read.
constexpr ImportEntry kLater = &RefuseImport;
// The image files read into a bitmap graphic.
constexpr ImportEntry kBitmap = &BitmapImportFilter;
// The layout rendered into an image file, for the formats the program
// writes.
constexpr ExportEntry kBitmapOut = &ExportLayoutBitmap;

// clang-format off
FILTERSPEC g_FilterTable[kFilterRowCount + 1] = {
  /*  0 */ {&ImportNothing, nullptr, 7166, "*.*", FS_BITMAP, 0, 0},
  /*  1 */ {kBitmap, nullptr, 6025, "*.jpg;*.jpeg;*.tif;*.psd;*.png;*.pcx;*.bmp;*.wpg;*.gif;*.tga",
            FS_BITMAP, 0x14, 0},
  /*  2 */ {&ImportPDFI, nullptr, 7830, "*.eps;*.ai;*.pdf", FS_POSTSCRIPT | FS_GROUP | FS_OPTIONS, 0, 0},
  /*  3 */ {nullptr, &PDFFitExportFilter<0>, 6204, "*.pdf", kPdfExport, 0, 0},
  /*  4 */ {nullptr, &PDFFitExportFilter<1>, 6206, "*.pdf", kPdfExport, 0, 0},
  /*  5 */ {nullptr, &PDFFitExportFilter<2>, 6205, "*.pdf", kPdfExport, 0, 0},
  /*  6 */ {nullptr, &PDFFitExportFilter<3>, 6207, "*.pdf", kPdfExport, 0, 0},
  /*  7 */ {nullptr, &PDFFitExportFilter<4>, 6280, "*.pdf", kPdfExport, 0, 0},
  /*  8 */ {nullptr, &PDFFitExportFilter<5>, 6281, "*.pdf", kPdfExport, 0, 0},
  /*  9 */ {nullptr, &PDFFitExportFilter<6>, 6282, "*.pdf", kPdfExport, 0, 0},
  /* 10 */ {nullptr, &PDFFitExportFilter<7>, 6283, "*.pdf", kPdfExport, 0, 0},
  /* 11 */ {&ImportModuleDrawing, nullptr, 6279, "*.lmmd", FS_GROUP, 0, FSX_KEEPMEMBERNAMES},
  /* 12 */ {&ImportEPS, nullptr, 7227, "*.ai", FS_POSTSCRIPT | FS_GROUP, 0, 0},
  /* 13 */ {nullptr, &AI3ExportFilter, 7186, "*.ai", kIllustratorExport, 0, 0},
  /* 14 */ {nullptr, &AI3FitExportFilter, 7993, "*.ai", kIllustratorExport, 0, 0},
  /* 15 */ {&ImportPDFI, nullptr, 7147, "*.eps", FS_POSTSCRIPT | FS_GROUP, 0, 0},
  /* 16 */ {&RefuseImport, &EPSExportFilter, 7168, "*.eps", FS_POSTSCRIPT | FS_OPTIONS | FS_WHOLELAYOUT, 0, 0},
  /* 17 */ {&DXFImportFilter, &DXFExportFilter, 7146, "*.dxf", kDxf, 0, 0},
  /* 18 */ {nullptr, &DXFExportNoArcs, 7468, "*.dxf", kDxf, 0, 0},
  /* 19 */ {nullptr, &DXFExportWithArcs, 7469, "*.dxf", kDxf, 0, 0},
  /* 20 */ {&ImportEMFFile, &ExportEMFFile, 17160, "*.emf", FS_GROUP | FS_NOTINQD, 0, 0},
  /* 21 */ {&ImportWMFFile, nullptr, 7153, "*.wmf", FS_GROUP, 0, 0},
  /* 22 */ {&RefuseImport, &GADExportFilter, 6069, "*.gad", FS_POSTSCRIPT, 0, 0},
  /* 23 */ {&LayoutImportFilter, &LayoutExportFilter, 7989, "*.lm;*.lmobj", FS_GROUP, 0, FSX_KEEPMEMBERNAMES},
  /* 24 */ {&HPGLImportFilter, &HPGLExportFilter, 7144, "*.plt", kHpgl, 0, 0},
  /* 25 */ {&HPGLImportFilter, &HPGL2ExportFilter, 7145, "*.plt", kHpgl, 0, 0},
  /* 26 */ {&RecordFileImportFilter, &RecordFileExportFilter, 7149, "*.lgo", 0, 0, 0},
  /* 27 */ {&LYTImportFilter, nullptr, 7151, "*.lyt", FS_GROUP | FS_NOTINQD, 0, FSX_KEEPMEMBERNAMES},
  /* 28 */ {&KVQImportFilter, nullptr, 7151, "*.kvq", FS_GROUP | FS_NOTINQD, 0, 0},
  /* 29 */ {&RecordFileImportFilter, &RecordFileExportFilter, 7156, "*.tem", 0, 0, 0},
  /* 30 */ {&RefuseImport, &CornerExportFilter, 7155, "*.cnr", FS_GRAPHICSFOLDER, 0, 0},
  /* 31 */ {kBitmap, nullptr, 6021, "*.jpg;*.jpeg", FS_BITMAP | 10, 0x14, 0},
  /* 32 */ {nullptr, kBitmapOut, 6021, "*.jpg", FS_BITMAP | 10, 0x14, 0},
  /* 33 */ {kBitmap, nullptr, 7196, "*.tif", FS_BITMAP | 3, 0x3F, 0},
  /* 34 */ {&ImportTiffPagesFilter, nullptr, 7296, "*.tif", FS_BITMAP | 3, 0x30, 0},
  /* 35 */ {nullptr, kBitmapOut, 7184, "*.tif", FS_BITMAP | 0x57, 0x3F, 0},
  /* 36 */ {nullptr, kBitmapOut, 7197, "*.tif", FS_BITMAP | 0x11, 0x3F, 0},
  /* 37 */ {nullptr, kBitmapOut, 7143, "*.tif", FS_BITMAP | 3, 0x3F, 0},
  /* 38 */ {kBitmap, nullptr, 6022, "*.psd", FS_BITMAP | 0x4C, 0x10, 0},
  /* 39 */ {kBitmap, kBitmapOut, 6028, "*.png", FS_BITMAP | 0x4B, 0x37, 0},
  /* 40 */ {kBitmap, nullptr, 7142, "*.pcx", FS_BITMAP | 1, 0x16, 0},
  /* 41 */ {kBitmap, kBitmapOut, 7159, "*.bmp", FS_BITMAP | 6, 0x37, 0},
  /* 42 */ {kBitmap, nullptr, 6026, "*.tga", FS_BITMAP | 4, 0x1C, 0},
  /* 43 */ {kBitmap, nullptr, 6075, "*.tga", FS_BITMAP | 0x106, 0x1C, 0},
  /* 44 */ {kBitmap, kBitmapOut, 6023, "*.gif", FS_BITMAP | 2, 0x7, 0},
  /* 45 */ {kBitmap, nullptr, 6073, "*.wpg", FS_BITMAP | 0x36, 0x7, 0},
  /* 46 */ {&TextImportFilter, nullptr, 23818, "*.txt", FS_GROUP, 0, 0},
  /* end */ {nullptr, nullptr, 0, nullptr, 0, 0, 0},
};
// clang-format on

}  // namespace

// The next call on any row overwrites the buffer, so two results used in one expression would both
// show the same text. Name makes a copy and is the one to use for a name that must last.
const char* FILTERSPEC::GetName() const {
  if (IsEnd()) return nullptr;
  static char buffer[100];
  // strncpy writes no terminator when the text fills the 99 bytes, so the last byte is set by
  // hand. With a shorter text it pads with zeros, and nothing of a longer earlier name remains.
  std::strncpy(buffer, GetResString(nameId), sizeof buffer - 1);
  buffer[sizeof buffer - 1] = '\0';
  return buffer;
}

// Building a std::string from a null pointer is undefined, so the end row's null is turned into an
// empty string first.
std::string FILTERSPEC::Name() const {
  const char* name = GetName();
  return name ? name : "";
}

// A name without a line break comes back whole, because find then gives npos and substr takes
// everything. "A\nB" gives "A".
std::string FILTERSPEC::ListName() const {
  const std::string name = Name();
  return name.substr(0, name.find('\n'));
}

// The two tests are independent: a row with neither flag passes every mode, and a row with both
// would need both bits. With mode 0x200000, row 17 passes and row 1 does not; with mode 0, row 24
// still passes.
bool FILTERSPEC::IsAvailableFor(DWORD mode) const {
  if ((flags & FS_GROUP) && !(mode & kModeGroupRows)) return false;
  if ((flags & FS_BITMAP) && !(mode & kModeBitmapRows)) return false;
  return true;
}

// In QD mode this holds back rows 20, 27 and 28.
bool FILTERSPEC::IsOffered() const { return !(IsQDMode() && (flags & FS_NOTINQD)); }

// Stricter than HasImporter: row 16 has an import entry, but it is RefuseImport, so the answer is
// false. The test compares addresses, so a new entry that merely refuses in its own way would
// count as able to import.
bool FILTERSPEC::CanImport() const {
  return importEntry != nullptr && importEntry != &RefuseImport;
}

// Index 47 is accepted and gives the end row, whose patterns pointer is null. A caller with an
// index from outside must therefore test both for null and for IsEnd before using the row.
const FILTERSPEC* GetFilterSpec(int index) {
  if (index < 0 || index > kFilterRowCount) return nullptr;
  return &g_FilterTable[index];
}

// The 0 equals kImportNothing, which tells the caller that the user has already had a message. A
// null path is traced as empty text, since "%s" must not be given a null pointer.
int RefuseImport(CPartEditor*, CGraphic*, const char* path, std::uint64_t) {
  TraceMsg("Import refused: %s", path ? path : "");
  AppMessageBox(TranslateText(GetResString(6054)), nullptr, MB_OK | MB_ICONWARNING);
  return 0;
}

// The bound is one tighter than in GetFilterSpec, so the end row can never be given an entry. A
// null answer has two meanings: the index was out of range, or the row had no importer, as with
// row 3. The change shows at once in CanImport and so in the import type list.
ImportEntry ReplaceImportEntryForTest(int index, ImportEntry entry) {
  if (index < 0 || index >= kFilterRowCount) return nullptr;
  ImportEntry old = g_FilterTable[index].importEntry;
  g_FilterTable[index].importEntry = entry;
  return old;
}
