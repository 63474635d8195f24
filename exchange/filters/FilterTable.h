// The filter table: the one list of every file format the program reads or
// writes, in a fixed order. A row's index is how the settings and callers
// name a filter ("nImporter", "nExporter"); the order decides which row a
// file extension finds (the first match wins) and the order of the types in
// the file dialogs. The table ends with a row whose name id is 0.
//
// The table is built into the program; tests replace an import entry
// through ReplaceImportEntryForTest and put it back afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows/WinTypes.h"

class CPartEditor;
class CGraphic;
class VECLIST;

// Import flags: one 64-bit word handed to an import entry. The bits the
// front end sets; the others belong to the filters.
constexpr std::uint64_t FLT_PREVIEW = 0x1;
constexpr std::uint64_t FLT_NOPLACE = 0x8;
constexpr std::uint64_t FLT_SHOWOPTIONS = 0x40000;
constexpr std::uint64_t FLT_SKIPBITMAPS = 0x100000;
constexpr std::uint64_t FLT_GROUP = 0x200000;
constexpr std::uint64_t FLT_REORDERLOOPS = 0x40000000;
constexpr std::uint64_t FLT_SKIPCLIPPATHS = 0x100000000ull;
constexpr std::uint64_t FLT_SKIPGRADIENTS = 0x200000000ull;

// What an import entry answers.
constexpr int kImportNothing = 0;      // nothing read; the entry told the user why
constexpr int kImportIntoTarget = 1;   // read into the target graphic
constexpr int kImportPreviewOnly = 2;  // the target holds a picture for the preview
constexpr int kImportGroup = 10;       // read into a new group kept in pImportedGroup

// Import entry: (editor, target graphic, path, import flags).
using ImportEntry = int (*)(CPartEditor* editor, CGraphic* target, const char* path,
                            std::uint64_t flags);
// Export entry: (target editor, the gathered vectors, the export area left,
// top, right, bottom in layout units with y up, the output path, the export
// name, the export flags, the row's bit-depth mask).
using ExportEntry = int (*)(CPartEditor* editor, VECLIST* vectors, float left, float top,
                            float right, float bottom, const char* path, const char* name,
                            DWORD flags, DWORD depthMask);

// Row flags.
constexpr DWORD FS_FORMAT = 0xFFF;  // bitmap rows: the file format code of the bitmap exporter
constexpr DWORD FS_POSTSCRIPT = 0x20;
constexpr DWORD FS_PLOTTER = 0x40;
constexpr DWORD FS_GRAPHICSFOLDER = 0x2000;
constexpr DWORD FS_BITMAP = 0x8000;
constexpr DWORD FS_NOTINQD = 0x80000;
constexpr DWORD FS_GROUP = 0x200000;
constexpr DWORD FS_OPTIONS = 0x800000;
constexpr DWORD FS_WHOLELAYOUT = 0x4000000;

// Extra flags: the members of a group read by the filter keep their names.
constexpr DWORD FSX_KEEPMEMBERNAMES = 0x20;

// The mode word's bits that admit rows.
constexpr DWORD kModeGroupRows = 0x200000;
constexpr DWORD kModeBitmapRows = 0x8000;

struct FILTERSPEC {
  ImportEntry importEntry;
  ExportEntry exportEntry;
  DWORD nameId;  // string id; 0 ends the table
  const char* patterns;
  DWORD flags;
  DWORD depthMask;  // bitmap export: 0x1 1 bit ... 0x20 32 bits per pixel
  DWORD extraFlags;

  // The name text cut to 99 bytes, in a shared 100-byte buffer; null for
  // the end row.
  const char* GetName() const;
  // The same as a string ("" for the end row).
  std::string Name() const;
  // The name as a file dialog's type list shows it: the text before a line
  // break, as a name string may carry a second part after one.
  std::string ListName() const;
  // False when a group row meets a mode without 0x200000 or a bitmap row a
  // mode without 0x8000.
  bool IsAvailableFor(DWORD mode) const;
  // False in QD mode for a row with FS_NOTINQD.
  bool IsOffered() const;
  // An import entry that is neither missing nor the refusing entry.
  bool CanImport() const;
  bool HasImporter() const { return importEntry != nullptr; }
  bool CanExport() const { return exportEntry != nullptr; }
  bool IsGroupImport() const { return (flags & FS_GROUP) != 0; }
  bool IsBitmap() const { return (flags & FS_BITMAP) != 0; }
  bool DrawsWholeLayout() const { return (flags & FS_WHOLELAYOUT) != 0; }
  DWORD GetFormat() const { return flags & FS_FORMAT; }
  bool IsEnd() const { return nameId == 0; }
};

// The number of rows before the end row (47).
constexpr int kFilterRowCount = 47;

// Row index (0 to kFilterRowCount, the last being the end row); null past it.
const FILTERSPEC* GetFilterSpec(int index);

// The import entry of the rows whose format this program refuses to read
// (its own EPS export form, GAD, border corners) and of the rows whose
// filter is not in the program yet: shows message 6054 and answers 0.
int RefuseImport(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags);

// Test seam: puts entry in the row and answers the entry it replaces.
ImportEntry ReplaceImportEntryForTest(int index, ImportEntry entry);
