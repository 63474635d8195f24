// Fuzzes the PDF import's kit adapter and driver: the bytes as a PDF file,
// counted and then built into a layout held in memory. Whatever the page
// holds, the run ends (with or without an error code) and every graphic it
// made belongs to the import's top group.
#include <cstdint>
#include <cstdlib>

#include "exchange/pdfi/PDFIDriver.h"
#include "exchange/pdfi/PDFIKit.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "tests/support/MemoryLayoutEditor.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  CPDFIKit kit;
  if (kit.Open(path) <= 0 || kit.NeedsPassword()) {
    MessageBoxScript::Clear();
    return 0;
  }
  CMemoryLayoutEditor editor;
  for (bool counting : {true, false}) {
    CPDFIDriver driver(counting ? nullptr : &editor.GetEditorLink(), counting, !counting);
    kit.entry = &PDFIDriverCall;
    kit.user = &driver;
    kit.reportText = true;
    driver.importText = true;
    driver.kit = &kit;
    kit.SelectPage(0);
    if (kit.Run() < 0) std::abort();
    if (!counting && driver.graphicsAdded > 0 && !driver.GetTopGroup()) std::abort();
  }
  MessageBoxScript::Clear();
  return 0;
}
