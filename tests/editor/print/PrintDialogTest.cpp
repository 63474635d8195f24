// The print dialog's sizes and scales, the printer record's orientation,
// bit lists and printable area, and the dialog itself run through its
// script: it opens on Fit to Page, Summary Only needs a summary table, an
// edited width rescales, and its preview shows the layout.
#include <gtest/gtest.h>

#include <string>

#include "core/FormatText.h"
#include "core/Units.h"
#include "editor/print/PrintDialogHook.h"
#include "editor/print/PrintJob.h"
#include "editor/print/PrintOptions.h"
#include "editor/print/PrintPreview.h"
#include "editor/print/PrintSizes.h"
#include "editor/print/PrinterInfo.h"
#include "graphics/groups/Graphics.h"
#include "led/stats/LEDSummary.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/dialogs/PrintDialog.h"
#include "platform/dialogs/PrintDialogScript.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/system/Printers.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SettingsStore2.h"
#include "tests/led/stats/LEDLayoutFixture.h"
#include "tests/support/ExportLayoutFixture.h"
#include "tests/support/LayoutSquare.h"
#include "tests/support/TestFolder.h"

namespace {

// Checks print set-up at three levels: size and scale arithmetic on a hand-filled printer record,
// the choice of a printer when the current one is gone, and the whole dialog driven from inside.
// For the last, Run queues a scripted choice with a callback, and ShowPrintDialog hands that
// callback the dialog's window, where the test clicks, types and reads back. The options, the
// printer record and the current printer's name are shared by the whole program, so the dialog
// fixture resets them both before and after its tests.
CPrinterInfo Printer(int dpiX, int dpiY, int paperW, int paperH, int offset) {
  CPrinterInfo p;
  p.ResolutionX = dpiX;
  p.ResolutionY = dpiY;
  p.PaperWidth = paperW;
  p.PaperHeight = paperH;
  p.OffsetX = p.OffsetY = offset;
  p.PrintableWidth = paperW - 2 * offset;
  p.PrintableHeight = paperH - 2 * offset;
  return p;
}

}  // namespace

TEST(PrintSizesTest, ScaleTypesGiveThePrintoutSize) {
  const CPrinterInfo printer = Printer(300, 300, 2550, 3300, 75);  // 2400 x 3150 printable
  struct Case {
    const char* what;
    int type;
    float areaW, areaH;
    // The scale going in. Actual size and fit replace it, while kPrintScale prints by it: 6
    // against 12 turns 4 inches into 2, or 600 pixels.
    double scale;
    unsigned width, height;
    // The scale coming out, measured against 12. For the wide layout 95 % of 2400 is 2280 pixels
    // or 7.6 inches; 7.6 / 40 * 12 = 2.28. The tall one is bound by its height: 95 % of 3150 gives
    // 2992 whole pixels, and a quarter of that is the width, 748.
    double scaleAfter;
  } cases[] = {
      {"actual size", kPrintActualSize, 4, 2, 1, 1200, 600, 12},
      {"fit, wide layout: 95 % of the width", kPrintFitToPage, 40, 10, 1, 2280, 570, 2.28},
      {"fit, tall layout: 95 % of the height", kPrintFitToPage, 10, 40, 1, 748, 2992, 2.992},
      {"scale 6 = 12: half size", kPrintScale, 4, 2, 6, 600, 300, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPrintJob job;
    CPrintOptions options;
    job.AreaWidth = c.areaW;
    job.AreaHeight = c.areaH;
    job.ScaleValue = c.scale;
    options.ScaleType = c.type;
    ASSERT_TRUE(ComputePrintoutSize(job, options, printer));
    EXPECT_EQ(job.PrintoutPixelWidth, c.width);
    EXPECT_EQ(job.PrintoutPixelHeight, c.height);
    EXPECT_NEAR(job.ScaleValue, c.scaleAfter, 1e-3);
    EXPECT_FLOAT_EQ(job.PrintoutWidthInches, c.width / 300.0f);
  }
  CPrintJob job;
  CPrintOptions options;
  // A record with no printer data in it yields no size, and the call says so by returning false.
  EXPECT_FALSE(ComputePrintoutSize(job, options, CPrinterInfo()));
}

TEST(PrintSizesTest, AnEditedWidthRescalesAndZeroIsIgnored) {
  CPrintJob job;
  CPrintOptions options;
  options.ScaleType = kPrintFitToPage;
  job.ScaleValue = 6;
  job.RealValue = 12;
  // The new length comes first, then the old one: 8 / 4 doubles the scale from 6 to 12. The type
  // moves to kPrintScale too, as fitting would work out a scale of its own again.
  ASSERT_TRUE(ApplyEditedPrintoutLength(job, options, 8.0, 4.0));
  EXPECT_DOUBLE_EQ(job.ScaleValue, 12);
  EXPECT_EQ(options.ScaleType, kPrintScale);
  options.ScaleType = kPrintFitToPage;
  // A zero length is turned down before anything changes, so both the scale and the scale type
  // keep their values.
  EXPECT_FALSE(ApplyEditedPrintoutLength(job, options, 0, 4.0));
  EXPECT_DOUBLE_EQ(job.ScaleValue, 12);
  EXPECT_EQ(options.ScaleType, kPrintFitToPage);
  // Several spaces in a row separate only once, and a number without a leading zero is kept as
  // typed.
  EXPECT_EQ(SplitPrintScales("6 3 1.5  .125"), (std::vector<std::string>{"6", "3", "1.5", ".125"}));
  // The longer side decides, so the page fits the 300 by 300 box whichever way it is turned.
  EXPECT_DOUBLE_EQ(ComputePreviewScale(2400, 3150, 300, 300), 300.0 / 3150);
  EXPECT_DOUBLE_EQ(ComputePreviewScale(3150, 2400, 300, 300), 300.0 / 3150);
}

TEST(PrinterInfoTest, OrientationBitsAndPrintableArea) {
  struct Orientation {
    // Both are side ratios. The page turns when they lie on opposite sides of 1, as 1.29 and 0.5
    // do; 0.77 and 0.5 already agree, and a ratio of 0 gives nothing to compare, so the page
    // stays.
    float printable, area;
    bool turns;
  } turns[] = {{1.29f, 0.5f, true}, {1.29f, 1.3f, false}, {0.77f, 0.5f, false}, {1.29f, 0, false}};
  for (const Orientation& o : turns) {
    SCOPED_TRACE(o.area);
    EXPECT_EQ(ShouldSwitchOrientation(o.printable, o.area), o.turns);
  }
  // Each set bit is written as its own hex value after a space, lowest first: 5 is 1 + 4.
  EXPECT_EQ(CPrinterInfo::BitList(5), " 0x1 0x4");
  EXPECT_EQ(CPrinterInfo::BitList(0), "");

  // 600 dots per inch across, 300 down.
  CPrinterInfo p = Printer(600, 300, 5100, 3300, 60);
  // The argument is the layout height of the paper's top edge. The 60-dot offset is 0.1 inch
  // across at 600 dots per inch but 0.2 down at 300, and since layout y grows upwards the area's
  // top is 11 - 0.2 = 10.8.
  const FRECT area = p.GetPrintableAreaInLayout(11);
  EXPECT_FLOAT_EQ(area.Width(), p.PrintableWidth / 600.0f);
  EXPECT_FLOAT_EQ(area.Height(), p.PrintableHeight / 300.0f);
  EXPECT_FLOAT_EQ(area.left, 0.1f);
  EXPECT_FLOAT_EQ(area.top, 11 - 0.2f);
}

class PrintDialogHookTest : public ExportLayoutFixture {
 protected:
  void SetUp() override {
    ExportLayoutFixture::SetUp();
    folder = FreshTestFolder("printdialog");
    PrintDialogScript::Enable();
    PrintDialogScript::Clear();
    // Copied before the defaults go in, so that tear-down can hand back the options as they were.
    saved = PrintOptions();
    PrintOptions() = CPrintOptions();
    CurrentPrinterName().clear();
    PrinterRecord().Reset();
    ClearPrinterRecords();
    PrintJob().SetArea(editor, false);
  }
  void TearDown() override {
    PrintOptions() = saved;
    PrinterRecord().Reset();
    PrinterRecord().OutputFile.clear();
    CurrentPrinterName().clear();
    ClearPrinterRecords();
    PrintDialogScript::Clear();
    PrintDialogScript::Disable();
    ExportLayoutFixture::TearDown();
  }
  // Runs the dialog answered with a PDF file; step runs inside it.
  int Run(std::function<void(HWND)> step) {
    PrintDialogChoice choice{"", (folder / "dialog.pdf").string(), 1};
    choice.inDialog = std::move(step);
    PrintDialogScript::Push(choice);
    // The result is 1 when the dialog was accepted, which is what the tests expect of each run.
    return ShowPrintDialog(editor, nullptr);
  }
  void Click(HWND dialog, int id, bool check) {
    // CheckDlgButton only sets the mark and notifies nobody, so the click message has to follow
    // for the dialog to act on it.
    CheckDlgButton(dialog, id, check ? 1 : 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  }
  std::filesystem::path folder;
  CPrintOptions saved;
};

// Whatever was saved for the printer, the dialog opens on Fit to Page.
TEST_F(PrintDialogHookTest, OpensOnFitToPageAndAnEditedWidthScales) {
  // Both the stored setting and the live option say kPrintScale, so opening on Fit to Page cannot
  // come from a value that was there already.
  CurrentSettingsStore->SetInt((std::string(kPrintToFilePrinter) + "PrintScaleType").c_str(),
                               kPrintScale);
  PrintOptions().ScaleType = kPrintScale;
  int typeAtOpen = 0;
  double widthBefore = 0, widthAfter = 0;
  ASSERT_EQ(Run([&](HWND dialog) {
              typeAtOpen = PrintOptions().ScaleType;
              EXPECT_EQ(IsDlgButtonChecked(dialog, kPrintFitToPage), 1u);
              widthBefore = PrintJob().PrintoutWidthInches;
              // A known start for the edit: scale 6 = 12 at 4 inches wide. Typing 8 inches doubles
              // the width, and so the scale, to 12.
              PrintJob().ScaleValue = 6;
              PrintJob().RealValue = 12;
              PrintJob().PrintoutWidthInches = 4;
              // The field holds display units, so the 8 inches are converted before they are
              // typed.
              SetDlgItemText(dialog, 28, FormatTemp("%.3f", InchesToDisplayUnits(8)));
              // The notification is sent by hand with the control's handle, as the control would
              // do. SendMessage returns once the dialog has handled it, so the new width can be
              // read on the next line.
              SendMessage(dialog, WM_COMMAND, MAKEWPARAM(28, 0x200),
                          reinterpret_cast<LPARAM>(GetDlgItem(dialog, 28)));
              widthAfter = PrintJob().PrintoutWidthInches;
            }),
            1);
  // Noted inside the callback, because the edit has changed the type to kPrintScale by the time
  // the dialog closes.
  EXPECT_EQ(typeAtOpen, kPrintFitToPage);
  EXPECT_GT(widthBefore, 0);
  EXPECT_EQ(PrintOptions().ScaleType, kPrintScale);
  EXPECT_DOUBLE_EQ(PrintJob().ScaleValue, 12);
  // Scale 12 = 12: the 4-inch layout at its own size.
  EXPECT_NEAR(widthAfter, PrintJob().AreaWidth, 0.01);
}

TEST_F(PrintDialogHookTest, SummaryOnlyNeedsASummaryTable) {
  PrintOptions().SummaryTable.Kind = CSummaryTable::kNone;
  ASSERT_EQ(Run([&](HWND dialog) {
              Click(dialog, 1601, true);
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1599)));
              // A sent message reaches the dialog even for a disabled box, so the handler itself
              // has to take the mark off again.
              Click(dialog, 1599, true);
              EXPECT_EQ(IsDlgButtonChecked(dialog, 1599), 0u);
            }),
            1);
  EXPECT_EQ(PrintOptions().SummaryTable.Only, 0);
}

// The preview shows the layout's square where the page has it.
TEST_F(PrintDialogHookTest, ThePreviewShowsTheLayout) {
  CGraphic* red = AddSquare(editor, "red", 0.5f, 0.5f, 1);
  red->FillColor = CColor6(nullptr, nullptr, RGB(255, 0, 0));
  int reds = 0, pixels = 0;
  ASSERT_EQ(Run([&](HWND) {
              // ASSERT inside a callback leaves only the callback; the failure is recorded and the
              // dialog runs on to its end.
              ASSERT_NE(PrintPreview().Window(), nullptr);
              HDC memory = CreateCompatibleDC(nullptr);
              void* bits = nullptr;
              HBITMAP bitmap = CreateDIBSection32(400, 400, &bits);
              HGDIOBJ old = SelectObject(memory, bitmap);
              PrintPreview().Render(memory);
              const auto* p = static_cast<const std::uint32_t*>(bits);
              for (int i = 0; i < 400 * 400; ++i) {
                ++pixels;
                // A pixel of the 32-bit bitmap holds red, green and blue below its top byte; the
                // mask drops that byte, so pure red is 0x00FF0000 whatever the top byte holds.
                if ((p[i] & 0x00FFFFFF) == 0x00FF0000) ++reds;
              }
              // The old bitmap goes back first, since GDI objects must not be deleted while a
              // device context has them selected.
              SelectObject(memory, old);
              DeleteObject(bitmap);
              DeleteDC(memory);
            }),
            1);
  // The message prints the number of pixels looked at: 160000 after a full count, 0 if the
  // callback never got that far.
  EXPECT_GT(reds, 50) << pixels;
}

// A printer the system no longer offers gives way to the default printer,
// which becomes the current one; without any printer, to the PDF file.
TEST(PrinterInfoTest, AMissingPrinterFallsBackToTheDefaultOneOrAPdfFile) {
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  struct Case {
    const char* defaultPrinter;
    const char* current;
    const char* becomes;
    // Whether a printer record comes back. In the first case the default printer becomes the
    // current one although its device context fails; that failure is what the message box reports.
    bool dc;
    const char* box;  // the message, or null for none
  } cases[] = {
      {"Office", "Gone", "Office", false,
       "unable to create the device context for the printer: Office"},
      {"", "Gone", kPrintToFilePrinter, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defaultPrinter);
    SetDefaultPrinterForTest(c.defaultPrinter);
    CurrentPrinterName() = c.current;
    EXPECT_EQ(GetPrinterInfo(nullptr) != nullptr, c.dc);
    EXPECT_EQ(CurrentPrinterName(), c.becomes);
    // ASSERT, because the text check below reads the first box and needs one to be there. The
    // boxes are cleared after each case, so the count is for this case alone.
    ASSERT_EQ(MessageBoxScript::Shown().size(), c.box ? 1u : 0u);
    if (c.box)
      EXPECT_NE(MessageBoxScript::Shown()[0].text.find(c.box), std::string::npos)
          << MessageBoxScript::Shown()[0].text;
    MessageBoxScript::Clear();
  }
  // Null withdraws the test's default printer; the empty string is a setting of its own, used
  // above for a system without one.
  SetDefaultPrinterForTest(nullptr);
  CurrentPrinterName().clear();
  PrinterRecord().Reset();
}

// Print to File checked before the file is typed: the job writes the file
// typed last, never the default printer; without a file name the dialog
// says so and stays open.
TEST_F(PrintDialogHookTest, PrintToFileWritesTheFileTypedLast) {
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  const std::string typed = (folder / "typed.pdf").string();
  ASSERT_EQ(Run([&](HWND dialog) {
              SetDlgItemText(dialog, kPrintDlgFileName, "");
              Click(dialog, kPrintDlgToFile, true);
              // The OK handler has run by the time SendMessage returns, so IsWindow tells at once
              // whether it closed the dialog.
              SendMessage(dialog, WM_COMMAND, IDOK, 0);
              EXPECT_TRUE(IsWindow(dialog));
              ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
              EXPECT_NE(MessageBoxScript::Shown()[0].text.find("PDF file"), std::string::npos);
              // Typed after the box was checked and OK refused: the name has to be read at the
              // final OK, not kept from the click.
              SetDlgItemText(dialog, kPrintDlgFileName, typed.c_str());
            }),
            1);
  MessageBoxScript::Disable();
  CPrinterInfo& printer = PrinterRecord();
  EXPECT_EQ(CurrentPrinterName(), kPrintToFilePrinter);
  EXPECT_EQ(printer.DCOutputFile, typed);
  ASSERT_NE(printer.DC, nullptr);
  // One blank page is printed for real, as the recorded name alone does not show where the output
  // goes.
  ASSERT_GT(StartDoc(printer.DC, "typed"), 0);
  ASSERT_GT(StartPage(printer.DC), 0);
  EndPage(printer.DC);
  ASSERT_GT(EndDoc(printer.DC), 0);
  EXPECT_TRUE(std::filesystem::exists(typed));
  EXPECT_FALSE(std::filesystem::exists(folder / "dialog.pdf"));

  // A PDF DC with no file refuses its document.
  HDC nowhere = CreatePdfFileDC("", nullptr);
  // The device context is made and answers for its resolution even without a file; only starting
  // the document fails.
  ASSERT_NE(nowhere, nullptr);
  EXPECT_GT(GetDeviceCaps(nowhere, LOGPIXELSX), 0);
  EXPECT_EQ(StartDoc(nowhere, "nowhere"), SP_ERROR);
  DeleteDC(nowhere);
}

// With the LED summary's pages after the graphics page, the page scroll bar
// steps the preview one page at a time, never past the first or the last.
TEST_F(PrintDialogHookTest, ThePageScrollBarStepsThroughThePreviewPages) {
  const ledtest::ModuleFields module{"P-1", 0.5f, "Cell"};
  CGraphic* letter = editor.EmplaceGraphic<CGraphic>();
  ledtest::FillLetter(*letter, "A", 0.5f, 0.5f, {3, 2}, &module);
  CLEDSummary summary;
  CGraphics graphics;
  graphics.Add(letter);
  summary.BuildLEDSummary(graphics, false, nullptr);
  ASSERT_FALSE(summary.IsEmpty());
  PrintOptions().SummaryTable.TakeLEDSummary(summary);
  PrintOptions().SummaryTable.Kind = CSummaryTable::kLED;
  CurrentSettingsStore->SetInt("PrintEngine.SumTable.Include", 1);
  int total = 0;
  UINT shownAtLast = 0;
  std::vector<int> pages;
  ASSERT_EQ(Run([&](HWND dialog) {
              HWND bar = GetDlgItem(dialog, 1603);
              ASSERT_NE(bar, nullptr);
              PrintPreview().Invalidate(true);
              total = PrintPreview().PageTotal();
              auto scroll = [&](WORD code) {
                // A scroll bar control sends its own handle along with WM_HSCROLL. The page is
                // noted after every step, including those that should not move.
                SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(bar));
                pages.push_back(PrintOptions().PreviewPage);
              };
              scroll(SB_LINELEFT);
              // As many steps as there are pages, starting from page 1, is one too many, so the
              // last step pushes against the end.
              for (int i = 0; i < total; ++i) scroll(SB_LINERIGHT);
              // The page number on display is read here, before the step back changes it.
              shownAtLast = GetDlgItemInt(dialog, 1598, nullptr, FALSE);
              scroll(SB_LINELEFT);
            }),
            1);
  // Switched off before the check below, whose failure would leave the test at once with the
  // setting still on.
  CurrentSettingsStore->SetInt("PrintEngine.SumTable.Include", 0);
  ASSERT_GE(total, 2);
  EXPECT_EQ(shownAtLast, static_cast<UINT>(total));
  // With three pages the list is 1, 2, 3, 3, 2: the step left at the first page stays, two steps
  // reach the last, the third stays there, and the final one goes back.
  std::vector<int> expected{1};
  for (int p = 2; p <= total; ++p) expected.push_back(p);
  expected.push_back(total);
  expected.push_back(total - 1);
  EXPECT_EQ(pages, expected);
}
