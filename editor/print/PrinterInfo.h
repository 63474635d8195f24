// The printer as the print code needs it: its device context, resolution,
// paper and printable size in device pixels, physical offsets, raster
// capabilities, device mode and name. One global record (PrinterRecord())
// serves the print dialog and the job; a cache of records by printer name
// keeps each printer's device mode between dialogs. The record owns its
// device context: a rebuild or a reset deletes the old one; cached copies
// hold none. The printer "Print to File (PDF)" is a PDF file at the
// record's output path. User-interface thread only.
#pragma once

#include <string>

#include "geometry/frect.h"
#include "platform/gdi/GdiPrinting.h"

// The name of the printer that prints into a PDF file.
constexpr const char* kPrintToFilePrinter = "Print to File (PDF)";

class CPrinterInfo {
 public:
  int OffsetX = 0, OffsetY = 0;                  // PHYSICALOFFSETX/Y
  int PaperWidth = 0, PaperHeight = 0;           // PHYSICALWIDTH/HEIGHT
  int PrintableWidth = 0, PrintableHeight = 0;   // paper less twice the offset
  HDC DC = nullptr;
  int ResolutionX = 0, ResolutionY = 0;          // LOGPIXELSX/Y
  DEVMODE DevMode;
  bool HasDevMode = false;
  std::string Name;                              // at most 159 characters
  int RasterCaps = 0;
  // The PDF file of kPrintToFilePrinter.
  std::string OutputFile;
  // The PDF file the DC writes into (OutputFile when the DC was made).
  std::string DCOutputFile;

  // Whether the DC is the one the record's printer and file need now.
  bool HasCurrentDC() const {
    return DC && (Name != kPrintToFilePrinter || DCOutputFile == OutputFile);
  }

  // A printer DC of the record's printer with the device mode (null: the
  // record's own, when it has one); the record keeps it and reads its
  // capabilities. On failure a warning (string 7314) and no DC. Throws
  // "Device requires banding support" for a device that needs banding.
  HDC CreateDC(const DEVMODE* mode);
  // The capability fields from the DC, logged to the print log; throws
  // "Device requires banding support" (RC_BANDING).
  void ReadCaps();
  void SetName(const std::string& name) { Name = name.substr(0, 159); }
  void DeleteDC();
  // The initial state (deleting the DC it had); with a DC, the record takes
  // it and reads its capabilities.
  // Only the tests call it; defined in tests/support/probes.
  void Reset(HDC dc = nullptr);

  float PaperWidthInches() const { return ResolutionX ? float(PaperWidth) / ResolutionX : 0; }
  float PaperHeightInches() const { return ResolutionY ? float(PaperHeight) / ResolutionY : 0; }
  // Printable height over width; 0 without a width.
  float PrintableAspect() const {
    return PrintableWidth ? float(PrintableHeight) / PrintableWidth : 0;
  }
  RECT PrintableRect() const {
    return RECT{OffsetX, OffsetY, OffsetX + PrintableWidth, OffsetY + PrintableHeight};
  }

  // "Printing: Memory Used: ..." with the process's memory, then Dump,
  // LogName and one "Printer caps: " line per raster capability.
  void LogMemoryReport() const;
  // The record's figures as trace lines and one print-log entry.
  void Dump() const;
  void LogName() const;
  // The printer's own set-up of paper and orientation for the device mode;
  // an information box "Advanced Printer Setup" when the printer cannot be
  // opened. Answers 1 when the user accepted, 0 otherwise.
  int AdvancedSetup(HWND dialog);
  // The printable area in layout units (y up) on a layout of the height:
  // left = offset x / rx, right = (offset x + printable width) / rx, bottom
  // = H - (paper height - offset y) / ry, top = H - (paper height - offset
  // y - printable height) / ry.
  FRECT GetPrintableAreaInLayout(float layoutHeight) const;

  // " 0x1 0x4" for 5: an item " 0x%X" for every set bit, from bit 0 up.
  static std::string BitList(unsigned value);
};

// The global record and the current printer's name.
CPrinterInfo& PrinterRecord();
std::string& CurrentPrinterName();

// Rebuilds the global record for the current printer (the name, when
// given, becomes the record's name): the current printer must be one the
// system offers or kPrintToFilePrinter, else the default printer becomes
// the current one, or kPrintToFilePrinter when the system offers none; a
// printer without a port gives a warning (string 7315) and null.
// With AutoOrientation on (PrintOptions()) the device mode turns to
// landscape or portrait when that fits the print job's area aspect better.
// Answers the record's DC.
HDC GetPrinterInfo(const char* name);
// Whether the device mode should turn: a is the printable aspect, b the
// area's aspect; true when |a / b - 1| > |(1 / a) / b - 1|.
bool ShouldSwitchOrientation(float printableAspect, float areaAspect);

// The cache by exact name: a copy of the cached record (without a DC), or
// a new one built with GetPrinterInfo and appended; Store replaces the
// record of that name or appends it.
CPrinterInfo LookupPrinterRecord(const std::string& name);
void StorePrinterRecord(const CPrinterInfo& record, const std::string& name);
// For tests: an empty cache.
// Only the tests call it; defined in tests/support/probes.
void ClearPrinterRecords();
