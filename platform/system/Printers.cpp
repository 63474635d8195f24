#include "platform/system/Printers.h"

#include <QPrinterInfo>
#include <optional>

namespace {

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

void SetDefaultPrinterForTest(const char* name) {
  if (name)
    TestPrinter() = std::string(name);
  else
    TestPrinter().reset();
}
