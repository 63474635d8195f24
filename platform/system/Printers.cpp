/*
 * Answers printer questions from Qt's QPrinterInfo, unless SetDefaultPrinterForTest has set a
 * name, which then stands in for the printing system in every query. Names are asked for anew at
 * each call, and OpenPrinter accepts only one that PlatformPrinterNames lists at that moment. The
 * handle holds just a copy of that name.
 */
#include "platform/system/Printers.h"

#include <QPrinterInfo>
#include <optional>

namespace {

// Has three states: no value asks the printing system, an empty string plays a system without
// printers, and a name plays the only printer.
std::optional<std::string>& TestPrinter() {
  static std::optional<std::string> name;
  return name;
}

}  // namespace

std::string PlatformDefaultPrinterName() {
  if (TestPrinter()) return *TestPrinter();
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  return printer.isNull() ? std::string() : printer.printerName().toStdString();
}

bool PlatformHasDefaultPrinter() { return !PlatformDefaultPrinterName().empty(); }

std::vector<std::string> PlatformPrinterNames() {
  if (TestPrinter())
    return TestPrinter()->empty() ? std::vector<std::string>{} : std::vector<std::string>{*TestPrinter()};
  std::vector<std::string> names;
  const std::string first = PlatformDefaultPrinterName();
  if (!first.empty()) names.push_back(first);
  for (const QString& name : QPrinterInfo::availablePrinterNames()) {
    const std::string n = name.toStdString();
    // The default already leads the list, so it is passed over here and not named twice.
    if (n != first) names.push_back(n);
  }
  return names;
}

std::string PlatformPrinterPort(const std::string& name) {
  // Without the test for an empty name, "" would match an empty test printer and get a port.
  if (TestPrinter()) return name == *TestPrinter() && !name.empty() ? "FILE:" : std::string();
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
  if (info.isNull()) return {};
  if (!info.location().isEmpty()) return info.location().toStdString();
  return "CUPS";
}

struct PrinterHandle {
  std::string name;
};

HPRINTER OpenPrinter(const char* name) {
  if (!name || !*name) return nullptr;
  const std::vector<std::string> names = PlatformPrinterNames();
  for (const std::string& n : names)
    if (n == name) return new PrinterHandle{n};
  return nullptr;
}

// Deleting null does nothing, so the result of a failed OpenPrinter may be passed in.
void ClosePrinter(HPRINTER printer) { delete printer; }

void SetDefaultPrinterForTest(const char* name) {
  if (name)
    TestPrinter() = std::string(name);
  else
    TestPrinter().reset();
}
