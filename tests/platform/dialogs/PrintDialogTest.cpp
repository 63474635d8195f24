// The print dialog as the program asks for it, answered by its script:
// a chosen PDF file gives a printer DC that writes it, a cancel or a
// printer that does not exist gives none.
#include "platform/dialogs/PrintDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/dialogs/PrintDialogScript.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiPrinting.h"
#include "platform/gdi/text/GdiText.h"

namespace fs = std::filesystem;

namespace {

// Each test pushes an answer, calls PrintDlg and checks the request it filled in and the record it
// left. A chosen file must lead to a DC that can carry a whole document, while a cancel or an
// unknown printer must return false with a null DC. The script is static state, so the fixture
// clears it on both sides of a test and also disables it afterwards.
class PrintDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrintDialogScript::Enable();
    PrintDialogScript::Clear();
  }
  void TearDown() override {
    PrintDialogScript::Clear();
    PrintDialogScript::Disable();
  }
};

TEST_F(PrintDialogTest, AChosenFileGivesAPrinterDCThatWritesIt) {
  const fs::path pdf =
      fs::temp_directory_path() / ("lumaform-print-dialog-" + std::to_string(getpid()) + ".pdf");
  // A file left under the same name by an earlier process would satisfy the size check at the end
  // without anything being printed.
  fs::remove(pdf);
  PrintDialogScript::Push(PrintDialogChoice{"", pdf.string(), 3});
  PRINTDLG request;
  request.hwndOwner = nullptr;
  request.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_PAGENUMS;
  ASSERT_TRUE(PrintDlg(&request));
  ASSERT_NE(request.hDC, nullptr);
  // PD_PAGENUMS went in set and must come back cleared, while PD_PRINTTOFILE went in clear and
  // must come back set.
  EXPECT_EQ(request.Flags & (PD_PAGENUMS | PD_PRINTTOFILE), PD_PRINTTOFILE);
  EXPECT_EQ(request.nCopies, 3);
  EXPECT_GT(GetDeviceCaps(request.hDC, LOGPIXELSX), 0);
  ASSERT_GT(StartDoc(request.hDC, "dialog test"), 0);
  ASSERT_GT(StartPage(request.hDC), 0);
  TextOut(request.hDC, 100, 100, "Printed", 7);
  EXPECT_GT(EndPage(request.hDC), 0);
  EXPECT_GT(EndDoc(request.hDC), 0);
  // The DC belongs to the caller once PrintDlg returns it, so the test deletes it.
  DeleteDC(request.hDC);
  EXPECT_GT(fs::file_size(pdf), 0u);
  fs::remove(pdf);

  const std::vector<PrintDialogRecord> shown = PrintDialogScript::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].chosen);
  EXPECT_EQ(shown[0].flags & PD_RETURNDC, PD_RETURNDC);
}

TEST_F(PrintDialogTest, CancelOrAMissingPrinterGivesNoDC) {
  const struct {
    const char* what;
    std::optional<PrintDialogChoice> answer;
  } cases[] = {
      {"cancelled", std::nullopt},
      {"no such printer", PrintDialogChoice{"No Such Printer 7071", "", 1}},
  };
  for (const auto& c : cases) {
    PrintDialogScript::Push(c.answer);
    PRINTDLG request;
    request.Flags = PD_RETURNDC;
    EXPECT_FALSE(PrintDlg(&request)) << c.what;
    EXPECT_EQ(request.hDC, nullptr) << c.what;
  }
  // A request that yields no DC is still recorded, one entry per call.
  EXPECT_EQ(PrintDialogScript::Shown().size(), 2u);
  EXPECT_FALSE(PrintDialogScript::Shown()[0].chosen);
}

}  // namespace
