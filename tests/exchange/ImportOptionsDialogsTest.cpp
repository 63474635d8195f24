// The PostScript import options and the PDF export options, worked as a
// user works them: sizes that follow each other, clamping while typing,
// and Cancel that leaves every setting as it was.
#include <gtest/gtest.h>

#include <string>

#include "bitmaps/LeadBitmap.h"
#include "exchange/pdf/PDFImageObject.h"
#include "exchange/pdfi/PDFOptionsDlg.h"
#include "exchange/pdfi/PostscriptImportOptionsDlg2.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/DialogActor.h"

namespace {

// The buffer holds 63 characters and the terminator, which is ample for the numbers read here.
std::string Text(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// SendMessage returns only after the dialog has handled the change, so fields that follow this one
// can be read straight after the call.
void Type(HWND dialog, int id, const char* text) {
  SetDlgItemText(dialog, id, text);
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE),
              reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Sends the notification only. A test that needs a certain check state sets it with CheckDlgButton
// first.
void Click(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
              reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

TEST(ImportOptionsDialogs, PixelSizeFollowsTheResolutionAndTheRealSize) {
  CPostscriptImportOptionsDlg2 options;
  options.realWidth = 8.5f;
  options.realHeight = 11;
  options.rasterizeFile = true;
  options.fileName = "/art/LOGO.PDF";
  // A global mode, so it is set to a known value for the dialog and put back once DoModal has
  // returned.
  const int simplyLED = Globals.SimplyLEDMode;
  Globals.SimplyLEDMode = 0;
  DialogActor actor;
  std::string before, after;
  bool previewOn = false, illustratorOn = true;
  // The script is registered before DoModal because that call does not return until the dialog
  // closes. For the same reason the script has to end with a click that closes it.
  actor.OnNext("Postscript Import ", [&](HWND dialog) {
    // 8.5 x 11 inches at 200 dpi make 1700 x 2200 pixels. Halving the width to 4.25 halves the
    // height to 5.5 and the pixels to 850 x 1100.
    Type(dialog, kPSOptDPI, "200");
    before = Text(dialog, kPSOptPixelWidth) + " x " + Text(dialog, kPSOptPixelHeight);
    Type(dialog, kPSOptRealWidth, "4.25");
    after = Text(dialog, kPSOptRealHeight) + " " + Text(dialog, kPSOptPixelWidth) + " x " +
            Text(dialog, kPSOptPixelHeight);
    previewOn = IsWindowEnabled(GetDlgItem(dialog, kPSOptPreview));
    illustratorOn = IsWindowEnabled(GetDlgItem(dialog, kPSOptUseIllustrator));
    Click(dialog, IDOK);
  });
  EXPECT_EQ(options.DoModal(), IDOK);
  Globals.SimplyLEDMode = simplyLED;
  EXPECT_EQ(before, "1700 x 2200");
  EXPECT_EQ(after, "5.5 850 x 1100");
  EXPECT_TRUE(previewOn);
  // No Illustrator on this system.
  EXPECT_FALSE(illustratorOn);
  EXPECT_EQ(options.dpi, 200);
  EXPECT_FLOAT_EQ(options.realWidth, 4.25f);

  options.fileName = "logo.eps";
  // The preview goes by the file's type: LOGO.PDF above had it, in spite of its upper-case
  // extension, and an EPS does not.
  EXPECT_FALSE(options.PreviewOffered());
}

TEST(ImportOptionsDialogs, PdfOptionsClampTheQualityAndCancelChangesNothing) {
  // Known starting values, so that the checks after Cancel can tell whether anything was written.
  Globals.PDFEncoding = 3;
  Globals.PDF_JPEGComp100 = 80;
  Globals.PDF_ExportTextAsText = 0;
  DialogActor actor;
  std::string low, high;
  bool jpegChecked = false;
  actor.OnNext("PDF Options", [&](HWND dialog) {
    jpegChecked = IsDlgButtonChecked(dialog, kPDFOptJPEG) == BST_CHECKED;
    // The quality stays within 1 to 100 and is corrected on each change, not only on OK: 0 turns
    // into 1 and 250 into 100.
    Type(dialog, kPDFOptQuality, "0");
    low = Text(dialog, kPDFOptQuality);
    Type(dialog, kPDFOptQuality, "250");
    high = Text(dialog, kPDFOptQuality);
    CheckDlgButton(dialog, kPDFOptTextAsText, BST_CHECKED);
    Click(dialog, kPDFOptTextAsText);
    Click(dialog, kPDFOptFlate);
    Click(dialog, IDCANCEL);
  });
  CPDFOptionsDlg cancelled;
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_TRUE(jpegChecked);
  EXPECT_EQ(low, "1");
  EXPECT_EQ(high, "100");
  EXPECT_EQ(Globals.PDFEncoding, 3);
  EXPECT_EQ(Globals.PDF_JPEGComp100, 80);
  EXPECT_EQ(Globals.PDF_ExportTextAsText, 0);

  // OK without touching the radio buttons keeps the stored 3.
  actor.OnNext("PDF Options", [&](HWND dialog) {
    // This time the values have to reach the globals, and ticking the height box has to switch on
    // the limit in CPDFImageObject.
    Type(dialog, kPDFOptQuality, "55");
    CheckDlgButton(dialog, kPDFOptMaxHeightOn, BST_CHECKED);
    Click(dialog, IDOK);
  });
  CPDFOptionsDlg accepted;
  EXPECT_EQ(accepted.DoModal(), IDOK);
  EXPECT_EQ(Globals.PDFEncoding, 3);
  EXPECT_EQ(Globals.PDF_JPEGComp100, 55);
  EXPECT_TRUE(CPDFImageObject::IsMaxImageHeightLimitOn());
  // The limit is static and outlives the dialog, so it is switched off again for the tests that
  // follow.
  CPDFImageObject::SetMaxImageHeightLimit(false);
  Globals.PDFEncoding = 2;
  Globals.PDF_JPEGComp100 = 100;
}

}  // namespace

namespace {

// A limit of 50 on a 40 x 100 bitmap scales both sides by one half, to 20 x 50, which keeps the
// proportions. With the switch off the same height setting has no effect.
TEST(ImportOptionsDialogs, TheHeightLimitResamplesTallImagesWhileOn) {
  const int stored = Globals.PDFMaxImageHeight;
  Globals.PDFMaxImageHeight = 50;
  for (bool on : {false, true}) {
    CLeadBitmap bitmap;
    bitmap.Create(40, 100, 24);
    ASSERT_EQ(bitmap.GetLibraryHeight(), 100);
    CPDFImageObject::SetMaxImageHeightLimit(on);
    CPDFImageObject::Reduce(bitmap, false);
    EXPECT_EQ(bitmap.GetLibraryHeight(), on ? 50 : 100);
    EXPECT_EQ(bitmap.GetLibraryWidth(), on ? 20 : 40);
  }
  CPDFImageObject::SetMaxImageHeightLimit(false);
  Globals.PDFMaxImageHeight = stored;
}

}  // namespace
