// The import front end: the program's one CFileFilter, which holds the
// options of the import dialog and the remembered filter choices, finds the
// filter of a file, builds the dialogs' type lists, loads and stores the
// per-filter settings, and runs an import through a row of the filter table
// (exchange/filters/FilterTable.h), handing the result to the layout editor.
//
// One instance for the whole run (g_FileFilter), used on the user-interface
// thread only; one import at a time. pImportedGroup is the group of the
// last group import, owned by the editor it was read into.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/filters/FilterTable.h"
#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class FileDialogControl;
class CBaseGraphic;
class CGraphic;
class CPartEditor;

// The group a filter read and left unplaced (FLT_NOPLACE), or handed to the
// placement; null until a group import.
extern CBaseGraphic* pImportedGroup;

// The fields of a "Filters" profile value: "%s,%d,%.0f,%d,%d,%d" with the
// folder, preview on, the maximum preview size in megabytes, show filter
// options, the spare flag and reorder loops.
struct FilterSettingsFields {
  std::string folder;
  int previewOn = 1;
  float maxPreviewMB = 100;
  int showFilterOptions = 0;
  int spareFlag = 1;
  int reorderLoops = 1;
};

// Reads a "Filters" value over the fields: an empty value changes nothing
// but the preview (on) and the size (100); a missing second field turns the
// preview off, a third outside 0 < n < 100 or missing gives 100, missing
// fourth to sixth fields leave their options. The folder is cut to 259
// bytes on a character boundary.
void ParseFilterSettingsValue(const std::string& value, FilterSettingsFields& fields);
// The value text of the fields.
std::string FormatFilterSettingsValue(const FilterSettingsFields& fields);

class CFileFilter {
 public:
  CFileFilter() = default;

  // ---- Finding a filter.
  // The first row, available for the mode word and offered, whose patterns
  // hold "*" and the path's extension (letter case ignored); -1 for none.
  int FindFilterForFile(const char* path) const;
  // A row other than 0 as given; else the row found; else 1 ("Bitmaps").
  int ResolveImporter(int index, const char* path) const;

  // ---- Type lists ("name (patterns)|patterns|" per row, table order).
  // Import: the rows available, offered and able to import; export: the
  // rows with an export entry.
  std::string BuildFilterString(bool forImport) const;
  // The row of the n-th type of the list (from 1), traced; 0 past the end.
  int FilterFromOrdinal(int ordinal, bool forImport) const;
  // The place (from 1) of the row in the list; 1 when it is not in it.
  int OrdinalFromFilter(int index, bool forImport) const;

  // ---- Settings.
  // Loads the row's folder and options from section "Filters" and makes the
  // folder current; the graphics folder when the row asks for it, when the
  // value names none or when its folder no longer exists. Answers the folder.
  const std::string& GetFilterSettings(int index);
  // Writes the row's value with the folder of path (the current folder when
  // null); answers the row's name.
  std::string SaveFilterSettings(int index, const char* path);
  // The seven option keys of the settings store.
  void LoadOptions();
  void SaveOptions() const;

  // ---- Importing.
  // Imports the file through the row (0: by extension) into a new graphic
  // for the target editor. Answers the graphic, the unplaced group (with
  // FLT_NOPLACE in extraFlags), or null. A mode other than 0 becomes the
  // mode word. Exceptions are logged and answer null.
  CBaseGraphic* ImportFile2(const char* path, int index, DWORD mode, std::uint64_t extraFlags);
  // The import flags ImportFile2 hands to the entry for the options.
  std::uint64_t ImportFlags(std::uint64_t extraFlags) const;
  // Deletes the parts of the dialog's preview graphic and forgets it.
  void ClearPreview();
  // Whether the file exists and is smaller than the maximum preview size
  // (megabytes of 1024 x 1024 bytes).
  bool IsPreviewable(const char* path) const;
  // The drop import dialog's preview: the file read in preview mode through
  // its row (the importer index's, else the extension's) into the preview
  // graphic, which the preview window (an "ArtPreview") is given and
  // repaints. The dialog's progress bar and Esc label show while it reads.
  // 1 when a preview is shown; 0, the preview window cleared, for a file
  // too large or missing, a row that cannot import, a read that gave
  // nothing or threw (logged as "Exception handled in
  // CFileFilter::PreviewFile()").
  int PreviewFile(HWND dialog, HWND previewWindow, const char* path);

  // ---- Exporting (FileFilter_export.cpp).
  // Exports the layout editor's graphics (or, with exportSelectionOnly,
  // the current object) through the exporter chosen in the save dialog: a
  // name id other than 0 makes the first row of that name the exporter at
  // once ("nExporter"); with fixedFilter the dialog offers only the rows of
  // that name. The vectors of every exported graphic (on a layer with
  // LF_EXPORT or on none, not a bitmap) go into one list in layout units,
  // each behind a colour element when it has a colour, followed by the LED
  // modules and wires; the area is the page unless only the current object
  // goes. Nothing exported shows message 7911 and writes nothing. A text
  // thrown by the entry is shown. path, when given, supplies the start
  // file and receives the file written. Answers the exporter's name id, or
  // the given id when the dialog was cancelled. Without askForFile a
  // given path is written without the dialog.
  DWORD Export(DWORD nameId, bool remember, bool fixedFilter, std::string* path,
               CBaseGraphic* current, bool askForFile = true);
  // The save dialog of an export: 1 with the chosen file (given the type's
  // extension when it has none) and, unless the list is fixed, the
  // exporter of the chosen type; 2 when cancelled, the file as it was.
  int DoExportFileDialog(HWND owner, std::string& file, const char* title,
                         const std::string& typeList, int startingExporter, bool fixedList);
  // The type list of the rows named by the string id.
  std::string BuildExportFilterString(DWORD nameId) const;

  // ---- The Import dialog (FileFilter_dialog.cpp).
  // The Import command: with reimportLast the last imported file
  // ("LastImportedFile") is imported again without a dialog; otherwise the
  // import dialog runs and the chosen file is imported with its options.
  // placement (in and out, may be null): 0 drag to size, 1 full scale, 2
  // original position. pathOut receives the chosen path when given. The
  // imported graphic, or null when cancelled or nothing was read.
  CBaseGraphic* ImportInteractive(int* placement, DWORD mode, std::string* pathOut, bool toClipart,
                                  std::uint64_t extraFlags, bool reimportLast);
  // The import dialog over the platform's file dialog, with the import
  // options as check boxes and the "To Clipart" button: 1 when a file was
  // chosen (fileName holds it, importerIndex its type's row), 2 otherwise
  // (fileName as it was).
  int DoImportFileDialog(HWND owner, std::string& fileName, const char* title,
                         const std::string& typeList, bool toClipart);
  // The import dialog's previews of the file (empty: none): the kit's page
  // picture, else the art preview of what the file's importer reads.
  void ShowPreviews(FileDialogControl& dialog, const std::string& path);
  // Loads the importer's settings into the dialog's options and takes the
  // default extension from the last pattern of its row.
  void FilterSettingsToDialog();

  // ---- The drop import dialog (FileFilter_dropdialog.cpp).
  // The dialog procedure of the Import dialog (kDropImportDialogId) that a
  // dropped artwork file gets: the import options as check boxes, "Import"
  // and "Cancel". It ends with IDOK or IDCANCEL; the options it leaves are
  // the fields that an import with the dialog's options reads.
  static INT_PTR DropImportDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

  // ---- Fields, in the order of the stored record.
  HWND cancelLabel = nullptr;
  DWORD groupMode = 0;
  CGraphic* previewGraphic = nullptr;
  bool droppedFileMode = false;
  float maxPreviewMB = 100;
  int placement = 1;  // 0 drag to size, 1 full scale, 2 original position
  int originalPosition = 0;
  int skipBitmaps = 0;
  int skipGradients = 0;
  int skipClipPaths = 0;
  int convertExplodedVectorPaths = 0;
  int previewOn = 1;
  int bitmapPreviewOn = 1;
  int updatingControls = 0;
  UINT_PTR previewTimer = 0;
  CPartEditor* importEditor = nullptr;
  CPartEditor* targetEditor = nullptr;
  int exportSelectionOnly = 0;
  int showFilterOptions = 0;
  int spareFlag = 1;
  int reorderLoops = 1;
  std::string fileName;
  bool toClipartStep = false;
  std::string filterFolder;  // 260-character field
  std::string selectedFile;  // 260-character field
  std::string defaultExtension;
  std::string exportName;
  int importerIndex = 0;
  int exporterIndex = 0;
  int bitmapImporterIndex = 0;
  DWORD modeWord = 0;
  std::string lastExportPath;
  std::string initialFileName;
  // The layer names the DXF writer reads, set only while an export runs.
  std::vector<std::string> exportLayerNames;

 private:
  int PreviewFileUnguarded(HWND dialog, HWND previewWindow, const char* path);
  CBaseGraphic* ImportFile2Unguarded(const char* path, int index, DWORD mode,
                                     std::uint64_t extraFlags);
};

extern CFileFilter g_FileFilter;

// The mode word of the open-file check: group and bitmap rows and the
// layout bit.
constexpr DWORD kOpenFileMode = 0x10209000;
// The mode word of the Import command and of drops.
constexpr DWORD kImportMode = 0x209000;

// The Import dialog of a dropped file (or of a file the loader hands over).
constexpr WORD kDropImportDialogId = 30768;
// The file that the Import dialog will show and import (the selected file).
void SetImportDialogPath(const char* path);
// Prepares the dialog's state before it runs: dropped-file mode, the layout
// editor as import and target editor, the stored options, the filter row
// of the selected file, page 1 and no box on the preview.
void PrepareImportDialog();
// After the dialog's import (or its Cancel): the box dragged on its preview
// was for that import only and is forgotten, and so is the preview graphic.
void EndImportDialog();

// Imports one file at full scale without a dialog into the editor's work
// graphic (built on first use, made afresh each time); the drop point, when
// given, centres a group there. Answers the work graphic (the caller copies
// what it keeps) or null.
CGraphic* ImportFileDetectType(CPartEditor* editor, const char* path, bool useDialogOptions,
                               bool applySkipOptions, const FPOINT* dropPoint,
                               std::uint64_t extraFlags);
// ImportFileDetectType, with exceptions logged and answered by null.
CGraphic* ImportFullScale(CPartEditor* editor, const char* path, bool useDialogOptions,
                          bool applySkipOptions, const FPOINT* dropPoint, std::uint64_t extraFlags);
// ImportFullScale (editor, path, false, false, none, 0).
CGraphic* ImportFileDefault(CPartEditor* editor, const char* path);
// False for the layout extensions ".kvq", ".lm", ".lyt" and ".asl" (any
// letter case); otherwise the mode word becomes kOpenFileMode: true.
bool CanImportFile(const char* path);

// Logs an exception caught in an import as the program does: the
// exception filter's entry, then "C> <where>" (kind 19).
void LogImportException(const char* where, const char* what);
