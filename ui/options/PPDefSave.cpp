/*
 * Exchanges the saving, thumbnail and export preferences with Globals and carries some of them to
 * the desktop and the layout editor. Two lists need more than a plain exchange: the PDF encoding
 * is converted between stored value and list position, and the bitmap format is written as soon as
 * the selection changes.
 */
#include "ui/options/PPDefSave.h"

#include "platform/dialogs/Dialog.h"
#include "platform/windows/MessageQueue.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/GlobalSettingsHelpers.h"
#include "ui/frame/AppLink.h"
#include "ui/options/PPDefEdit.h"

CPPDefSave::CPPDefSave() : COptionsPage("OPTIONS_SAVE", "Save", "OptionsSave") {}

bool CPPDefSave::OnInitDialog() {
  FillCombo(kSavePdfEncoding, {"Hex", "ASCII85", "Flate", "JPEG"});
  // The order is part of the stored setting: the format is kept as a position, so 1 means PNG, and
  // moving an entry would change what saved settings mean.
  FillCombo(kSaveBitmapFormat, {"JPEG (smallest)", "PNG", "TIF (largest)"});
  for (int id : {kSaveAutoSaveMinutes, kSaveMinutesLabel, kSaveLargestLabel, kSaveLargestUnit,
                 kSaveLargestFile})
    HideControl(id);
  return COptionsPage::OnInitDialog();
}

bool CPPDefSave::OnCommand(int id, int code, HWND control) {
  if (id == kSaveBitmapFormat && code == CBN_SELCHANGE) {
    // Stored at once, as the list's position.
    const auto index = static_cast<int>(SendMessage(control, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL answers -1 when nothing is selected; the old format is then kept.
    if (index >= 0) Globals.EmbeddedBitmapFormat = index;
    return true;
  }
  return COptionsPage::OnCommand(id, code, control);
}

void CPPDefSave::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kSaveAutoSave, Globals.UseRobustAS);
  DDX_Check(dx, kSaveThumbnailInFile, Globals.BmpHeader);
  DDX_Check(dx, kSaveThumbnailViewing, Globals.ThumbnailViewing);
  DDX_Check(dx, kSaveJpegSnapshots, Globals.JPEGSnapshots);
  DDX_Check(dx, kSaveBackups, Globals.CreateBackupFiles);
  DDX_Check(dx, kSaveZoom, Globals.SaveZoomToFile);
  DDX_Text(dx, kSaveMaxRecents, Globals.MaxRecents);
  DDX_Text(dx, kSaveThumbnailSize, Globals.ThumbnailSize);
  DDX_Text(dx, kSavePdfImageHeight, Globals.PDFMaxImageHeightEmail);
  DDX_Text(dx, kSaveLargestFile, Globals.LargestToAutoSave);
  // Saving starts from the stored value's position, and the exchange replaces it with the
  // selection before it is turned back into a stored value. A negative position leaves PDFEncoding
  // alone.
  int encoding = GetPDFEncodingIndex(Globals.PDFEncoding);
  DDX_CBIndex(dx, kSavePdfEncoding, encoding);
  if (dx->IsSaving() && encoding >= 0) Globals.PDFEncoding = GetPDFEncodingFromIndex(encoding);
  // The bitmap format is shown here but not read back, as OnCommand has stored it by then.
  if (!dx->IsSaving())
    SendDlgItemMessage(dx->GetDialog(), kSaveBitmapFormat, CB_SETCURSEL,
                       static_cast<WPARAM>(Globals.EmbeddedBitmapFormat), 0);
}

void CPPDefSave::ApplyBeforeSave() {
  // The desktop shows layout files' thumbnails through the thumbnailer
  // entry, written or removed here (no outside program is run; an entry in
  // place is not written again).
  if (CAppLink* app = CAppLink::Get()) app->SetLayoutThumbnailer(Globals.ThumbnailViewing != 0);
}

void CPPDefSave::ApplyAfterSave() { ApplyEditFlagsToLayout(); }
