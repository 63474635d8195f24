/*
 * Opens a device context for the current printer or the PDF file, reads its capabilities into one
 * shared record, and keeps copies of such records by printer name. GetPrinterInfo drives the work:
 * it settles which printer is current, makes sure there is a device mode, and calls CreateDC,
 * which ends in ReadCaps. The fields describing resolution and paper are therefore meaningful only
 * after a context was created. The current name, the shared record and the cache are static state
 * that these functions change without locking.
 */
#include "editor/print/PrinterInfo.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLog.h"
#include "core/undo/HistoryLogging.h"
#include "editor/print/PrintJob.h"
#include "editor/print/PrintOptions.h"
#include "editor/print/PrinterInfoInternals.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/PrintDialog.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/system/Printers.h"
#include "platform/system/ProcessMemory.h"
#include "services/resources/ResourceStrings.h"

// Appending may move the records, so a reference into the vector must not be held across a lookup
// or store; LookupPrinterRecord hands out copies.
std::vector<CPrinterInfo>& printer_info_internals::Cache() {
  static std::vector<CPrinterInfo> records;
  return records;
}

namespace {

constexpr unsigned kIdCannotCreateDC = 7314;
constexpr unsigned kIdCannotUsePrinter = 7315;

// Pairs a number with its printed name; the number is a GetDeviceCaps index in ReadCaps but a bit
// mask in kRasterCaps.
struct CapName {
  int value;
  const char* name;
};

// The raster capabilities the memory report lists.
constexpr CapName kRasterCaps[] = {
    {0x1, "RC_BITBLT"},         {0x4, "RC_SCALING"},       {0x8, "RC_BITMAP64"},
    {0x10, "RC_GDI20_OUTPUT"},  {0x20, "RC_GDI20_STATE"},  {0x40, "RC_SAVEBITMAP"},
    {0x80, "RC_DI_BITMAP"},     {0x100, "RC_PALETTE"},     {0x100, "RC_PALETTE"},
    {0x200, "RC_DIBTODEV"},     {0x400, "RC_BIGFONT"},     {0x1000, "RC_FLOODFILL"},
    {0x2000, "RC_STRETCHDIB"},  {0x4000, "RC_OP_DX_OUTPUT"}, {0x8000, "RC_DEVBITS"},
};

void LogCaps(const char* text, const char* format) { GetPrintLog().LogDoFormatted(text, format); }

// The PDF printer gets a fixed port, so the empty-port check in GetPrinterInfo rejects system
// printers only.
std::string PortOf(const std::string& name) {
  return name == kPrintToFilePrinter ? "FILE:" : PlatformPrinterPort(name);
}

}  // namespace

std::string CPrinterInfo::BitList(unsigned value) {
  std::string text;
  for (int bit = 0; bit < 32; ++bit)
    if (value & (1u << bit)) text += FormatTemp(" 0x%X", 1u << bit);
  return text;
}

// Clearing the handle makes a repeated call harmless. The class has no destructor, so the context
// lives until this is called.
void CPrinterInfo::DeleteDC() {
  if (DC) ::DeleteDC(DC);
  DC = nullptr;
  DCOutputFile.clear();
}

// The old context goes first, so a handle obtained earlier is invalid after this call, even when
// creating the new one fails. If neither the argument nor the record supplies a device mode, null
// is passed on.
HDC CPrinterInfo::CreateDC(const DEVMODE* mode) {
  DeleteDC();
  const DEVMODE* use = mode ? mode : (HasDevMode ? &DevMode : nullptr);
  // A print file is always a PDF, also before its name is known: the
  // default printer must not take the job of a file.
  if (Name == kPrintToFilePrinter)
    DC = CreatePdfFileDC(OutputFile.c_str(), use);
  else
    DC = CreatePrinterDCWithMode(Name.c_str(), nullptr, use);
  // HasCurrentDC compares this with OutputFile to notice that the file was changed after the
  // context was made.
  DCOutputFile = Name == kPrintToFilePrinter ? OutputFile : std::string();
  if (!DC) {
    const std::string where = FormatTemp("%s  on  %s\n\n%s", Name.c_str(), PortOf(Name).c_str(),
                                         "The printer cannot be opened.");
    AppMessageBox(FormatTemp(GetResString(kIdCannotCreateDC), where.c_str()), nullptr,
                  MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  ReadCaps();
  return DC;
}

void CPrinterInfo::ReadCaps() {
  if (!DC) return;
  ResolutionX = GetDeviceCaps(DC, LOGPIXELSX);
  ResolutionY = GetDeviceCaps(DC, LOGPIXELSY);
  RasterCaps = GetDeviceCaps(DC, RASTERCAPS);
  TraceMsg("printer bpp: %d", GetDeviceCaps(DC, BITSPIXEL));
  TraceMsg("printer can bitblt: %d", RasterCaps & RC_BITBLT);
  const CapName numbers[] = {{TECHNOLOGY, "TECHNOLOGY"}, {PLANES, "PLANES"},
                             {BITSPIXEL, "BITSPIXEL"},   {NUMCOLORS, "NUMCOLORS"},
                             {COLORRES, "COLORRES"}};
  for (const CapName& c : numbers)
    LogCaps(FormatTemp("[%s] DEVICECAP '%s' : %d", Name.c_str(), c.name,
                       GetDeviceCaps(DC, c.value)),
            "Device Caps: %s");
  const CapName lists[] = {{RASTERCAPS, "RASTERCAPS"}, {COLORMGMTCAPS, "COLORMGMTCAPS"}};
  for (const CapName& c : lists) {
    const std::string bits = BitList(static_cast<unsigned>(GetDeviceCaps(DC, c.value)));
    TraceMsg("[%s] DEVICECAP '%s' : %s", Name.c_str(), c.name, bits.c_str());
    LogCaps(bits.c_str(), "Device caps: %s");
  }
  // The exception is a std::string, so a handler for std::exception does not catch it. The context
  // stays in the record, and the paper fields below keep their previous values.
  if (RasterCaps & RC_BANDING) throw std::string("Device requires banding support");
  PaperWidth = GetDeviceCaps(DC, PHYSICALWIDTH);
  PaperHeight = GetDeviceCaps(DC, PHYSICALHEIGHT);
  OffsetX = GetDeviceCaps(DC, PHYSICALOFFSETX);
  OffsetY = GetDeviceCaps(DC, PHYSICALOFFSETY);
  // The offset is taken off both sides, assuming equal margins: a width of 2550 with an offset of
  // 75 leaves 2400.
  PrintableWidth = PaperWidth - 2 * OffsetX;
  PrintableHeight = PaperHeight - 2 * OffsetY;
}

// The capability lines come from the stored RasterCaps, so they reflect the last ReadCaps and need
// no open context.
void CPrinterInfo::LogMemoryReport() const {
  constexpr double kMB = 1048576.0;
  const double ws = WorkingSetBytes();
  // The working set has no minimum and maximum of its own here: both are
  // the resident size.
  GetPrintLog().LogPrinting(
      FormatTemp("Memory Used: %.1f MB  WS Min %.1f  WS Max: %.1f  Avail: %.1f MB", ws / kMB,
                 ws / 1024.0 / 1024.0, ws / 1024.0 / 1024.0, AvailableVirtualMemoryBytes() / kMB));
  Dump();
  LogName();
  for (const CapName& c : kRasterCaps)
    LogCaps(FormatTemp("%s %s", (RasterCaps & c.value) ? "set: " : "     ", c.name),
            "Printer caps: %s");
}

void CPrinterInfo::Dump() const {
  TraceMsg("CPrinterInfo Dump");
  TraceMsg("=================");
  TraceMsg("DPI        %d %d", ResolutionX, ResolutionY);
  TraceMsg("PaperSize  %d %d", PaperWidth, PaperHeight);
  TraceMsg("Offset     %d %d", OffsetX, OffsetY);
  TraceMsg("Printable  %d %d", PrintableWidth, PrintableHeight);
  TraceMsg("Banding    %d", RasterCaps & RC_BANDING);
  TraceMsg("Read Dest  %d", RasterCaps & 0x4000);
  TraceMsg("====");
  char text[1024];
  std::snprintf(text, sizeof text,
                "Name\t   %s\nDPI        %d %d\nPaperSize  %d %d\nOffset     %d %d\n"
                "Printable  %d %d\nBanding    %d\nRead Dest  %d\n",
                Name.c_str(), ResolutionX, ResolutionY, PaperWidth, PaperHeight, OffsetX, OffsetY,
                PrintableWidth, PrintableHeight, RasterCaps & RC_BANDING, RasterCaps & 0x4000);
  LogCaps(FormatTemp("CPrinterInfo Dump: \n%s", text), "CPrinterInfo: %s");
}

void CPrinterInfo::LogName() const {
  LogCaps(FormatTemp("Printer: %s", Name.c_str()), "Printer caps: %s");
}

int CPrinterInfo::AdvancedSetup(HWND dialog) {
  // Opening serves only as a test that the printer can be reached; the handle is closed before the
  // dialog appears. The PDF printer skips the test.
  HPRINTER printer = Name == kPrintToFilePrinter ? nullptr : OpenPrinter(Name.c_str());
  if (!printer && Name != kPrintToFilePrinter) {
    AppMessageBox(FormatTemp("The printer \"%s\" cannot be opened.", Name.c_str()),
                  "Advanced Printer Setup", MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  ClosePrinter(printer);
  if (!HasDevMode) {
    GetPrinterDeviceMode(Name == kPrintToFilePrinter ? nullptr : Name.c_str(), &DevMode);
    HasDevMode = true;
  }
  DevMode.dmSize = 156;
  return PrinterSetupDlg(dialog, Name.c_str(), &DevMode) ? 1 : 0;
}

// Device y runs down from the paper's top while layout y runs up, hence the subtraction from the
// layout height. At 300 dpi, with paper height 3300, offset 75, printable height 3150 and a layout
// 11 high, bottom is 0.25 and top 10.75. Without a resolution the rectangle stays as constructed.
FRECT CPrinterInfo::GetPrintableAreaInLayout(float layoutHeight) const {
  FRECT r;
  if (!ResolutionX || !ResolutionY) return r;
  const float rx = static_cast<float>(ResolutionX), ry = static_cast<float>(ResolutionY);
  r.left = OffsetX / rx;
  r.right = (OffsetX + PrintableWidth) / rx;
  r.bottom = layoutHeight - (PaperHeight - OffsetY) / ry;
  r.top = layoutHeight - (PaperHeight - OffsetY - PrintableHeight) / ry;
  return r;
}

CPrinterInfo& PrinterRecord() {
  static CPrinterInfo record;
  return record;
}

std::string& CurrentPrinterName() {
  static std::string name;
  return name;
}

bool ShouldSwitchOrientation(float a, float b) {
  if (a <= 0 || b <= 0) return false;
  const double d = std::fabs((1.0 / a) / b - 1.0);
  return std::fabs(a / b - 1.0) > d;
}

// The printer that is opened is the one in CurrentPrinterName(); the argument only sets the
// record's name. A caller who wants another printer must change the current name first, as
// LookupPrinterRecord does.
HDC GetPrinterInfo(const char* name) {
  CPrinterInfo& record = PrinterRecord();
  record.DeleteDC();
  if (name) record.SetName(name);
  std::string& current = CurrentPrinterName();
  const std::vector<std::string> printers = PlatformPrinterNames();
  bool known = current == kPrintToFilePrinter;
  for (const std::string& p : printers) known = known || p == current;
  // A printer the system no longer offers gives way to the default one;
  // without any printer the job goes into a PDF file.
  if (!known) current = printers.empty() ? std::string(kPrintToFilePrinter) : printers.front();
  const std::string port = current.empty() ? std::string() : PortOf(current);
  TraceMsg("GetPrinterInfo(): szDevice[%s]  szDriver[%s]  szPort[%s]", current.c_str(),
           current == kPrintToFilePrinter ? "PDF" : "CUPS", port.c_str());
  // The record has already given up its old context here, so after this return it holds none.
  if (current.empty() || port.empty()) {
    const std::string where = FormatTemp("%s  on  %s", current.c_str(), port.c_str());
    AppMessageBox(FormatTemp(GetResString(kIdCannotUsePrinter), where.c_str()), nullptr,
                  MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  if (record.Name != current) {
    record.SetName(current);
    record.HasDevMode = false;
  }
  if (!record.HasDevMode)
    record.HasDevMode = GetPrinterDeviceMode(
        current == kPrintToFilePrinter ? nullptr : current.c_str(), &record.DevMode);
  // The PDF printer can work from a default device mode; a system printer whose mode cannot be
  // read goes on without one and is never turned.
  if (!record.HasDevMode && current == kPrintToFilePrinter) {
    record.DevMode = DEVMODE{};
    record.HasDevMode = true;
  }
  // A print file has the resolution of a common printer.
  if (current == kPrintToFilePrinter && record.DevMode.dmPrintQuality <= 0)
    record.DevMode.dmPrintQuality = 300;
  HDC dc = record.CreateDC(nullptr);
  // The printable aspect is known only once a context has been read, so the first one is needed to
  // decide. Turning the device mode does not affect it; the second CreateDC deletes it and reads
  // the new sizes.
  if (dc && PrintOptions().AutoOrientation && record.HasDevMode &&
      ShouldSwitchOrientation(record.PrintableAspect(), static_cast<float>(PrintJob().AreaAspect))) {
    record.DevMode.dmOrientation = record.DevMode.dmOrientation == DMORIENT_LANDSCAPE
                                       ? DMORIENT_PORTRAIT
                                       : DMORIENT_LANDSCAPE;
    dc = record.CreateDC(nullptr);
  }
  return dc;
}

// A hit leaves the shared state alone. A miss changes the current printer and rebuilds the global
// record, and may show a warning box.
CPrinterInfo LookupPrinterRecord(const std::string& name) {
  for (const CPrinterInfo& r : printer_info_internals::Cache())
    if (r.Name == name) return r;
  CurrentPrinterName() = name;
  GetPrinterInfo(name.c_str());
  CPrinterInfo copy = PrinterRecord();
  // The global record keeps ownership of the context; a second holder of the handle could delete
  // it twice.
  copy.DC = nullptr;
  printer_info_internals::Cache().push_back(copy);
  return copy;
}

// The copy is filed under the given name, whatever name the record carried, and loses the context
// handle because it does not own it.
void StorePrinterRecord(const CPrinterInfo& record, const std::string& name) {
  CPrinterInfo copy = record;
  copy.DC = nullptr;
  copy.SetName(name);
  for (CPrinterInfo& r : printer_info_internals::Cache()) {
    if (r.Name == name) {
      r = copy;
      return;
    }
  }
  printer_info_internals::Cache().push_back(copy);
}
