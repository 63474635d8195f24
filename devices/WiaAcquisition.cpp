/*
 * Acquires images from a scanner or a camera into a list of byte streams. AcquireWIA settles the
 * session and the device, asking the user when no name is given, and then branches on the name:
 * one made by CameraDeviceName goes to AcquireFromCamera, another is selected as a scanner source.
 * Scanned pages are turned into bitmap files in memory by PageStream, while camera pictures are
 * passed on as stored. Both paths report through the same progress callback, and an answer other
 * than kAcquireOk stops the transfer.
 */
#include "devices/WiaAcquisition.h"

#include <cstdio>
#include <memory>

#include "core/logs/Trace.h"
#include "devices/DibStream.h"
#include "devices/ProgressDlg.h"
#include "devices/ScanSettingsDlg.h"
#include "devices/SelectPicturesDlg.h"
#include "devices/SelectSourceDlg.h"
#include "devices/TwainConnection.h"
#include "platform/dialogs/Dialog.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/system/CameraSession.h"
#include "platform/system/ScannerSession.h"

namespace {

using devices::DibCompleteHeader;
using devices::DibFillFileHeader;
using devices::DibRowBytes;
using devices::kDibFileHeaderSize;

// Low byte first, as bitmap headers need it: 40 is stored as 28 00 00 00 in hexadecimal.
void Put32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// The page as a device delivers a memory bitmap: room for the file header,
// an info header whose height and image size are left open, and the rows
// top-down; then the header is completed from the bytes received and the
// file header filled.
bool PageStream(const ImageBitmap& page, std::vector<unsigned char>& out, std::string& error) {
  const int width = page.Width(), height = page.Height();
  const std::size_t row = DibRowBytes(width, 24);
  const std::size_t headerAt = kDibFileHeaderSize;
  // The zero fill matters: it leaves the height and image size open for DibCompleteHeader, clears
  // the unused header fields and supplies any padding at the row ends.
  out.assign(headerAt + 40 + row * static_cast<std::size_t>(height), 0);
  Put32(out, headerAt, 40);
  Put32(out, headerAt + 4, static_cast<std::uint32_t>(width));
  // Offsets 12 and 14 are the plane count and the bits per pixel. Both are 16-bit fields whose
  // high byte is already 0.
  out[headerAt + 12] = 1;
  out[headerAt + 14] = 24;
  for (int y = 0; y < height; ++y) {
    unsigned char* p = out.data() + headerAt + 40 + row * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x) {
      const unsigned argb = page.GetPixel(x, y);
      // Stored as blue, green, red without alpha: 0xFF112233 becomes 33 22 11.
      p[3 * x] = static_cast<unsigned char>(argb);
      p[3 * x + 1] = static_cast<unsigned char>(argb >> 8);
      p[3 * x + 2] = static_cast<unsigned char>(argb >> 16);
    }
  }
  unsigned char* header = out.data() + headerAt;
  // The lengths leave out the file header in front. The info header has to be completed first,
  // because DibFillFileHeader is given it to work from.
  if (!DibCompleteHeader(header, out.size() - headerAt, true, &error)) return false;
  DibFillFileHeader(out.data(), header, out.size() - headerAt);
  return true;
}

constexpr const char* kCameraMark = " (camera on ";

// The camera a device name stands for; false for a scanner's name.
bool ParseCameraName(const std::string& name, CameraEntry& out) {
  // Undoes CameraDeviceName. For "X (camera on usb:1)" the mark is at 1 and is 12 long, so the
  // port starts at 13 and has 19 - 1 - 13 = 5 characters. Searching from the end lets a model name
  // contain the mark itself.
  const std::size_t at = name.rfind(kCameraMark);
  if (at == std::string::npos || name.empty() || name.back() != ')') return false;
  out.model = name.substr(0, at);
  const std::size_t start = at + std::string(kCameraMark).size();
  out.port = name.substr(start, name.size() - 1 - start);
  return true;
}

// The pictures chosen from the camera's files, each as it is stored, in
// the list's order; the ones read before a cancel or a failure stay.
long AcquireFromCamera(HWND parent, const CameraEntry& entry, AcquireProgressProc progress,
                       void* data, int* count, std::vector<std::vector<unsigned char>>* streams,
                       std::string& why) {
  CameraSession camera;
  if (!camera.Open(entry)) {
    why = camera.GetErrorText();
    return kAcquireFailed;
  }
  const std::vector<std::string> files = camera.ListFiles();
  if (files.empty()) {
    why = "The camera holds no pictures.";
    return kAcquireFailed;
  }
  TraceMsg("WIA: DeviceDlg()");
  CSelectPicturesDlg choose(parent, files);
  if (choose.DoModal() != IDOK) return kAcquireCancelled;
  TraceMsg("WIA: CProgressDlg()");
  std::unique_ptr<CProgressDlg> dialog;
  if (!progress) {
    dialog = std::make_unique<CProgressDlg>(parent);
    // The callback casts data to CProgressDlg, so the two are replaced together. The dialog is
    // owned by this function and outlives the transfer.
    progress = &WiaProgressCallback;
    data = dialog.get();
  }
  TraceMsg("WIA: Starting Transfer");
  // The percent is of the whole: picture i of n covers i/n to (i + 1)/n.
  const int total = static_cast<int>(choose.chosenAll.size());
  for (int i = 0; i < total; ++i) {
    // Of 4 pictures, the second starts at 25, and at half its transfer shows 25 + 50 / 4 = 37.
    // Whole-number division can end short of 100 (99 for 3 pictures), which the call after the
    // loop makes up.
    const int from = 100 * i / total;
    if (progress(kStatusTransferFromDevice, from, data) != kAcquireOk) return kAcquireCancelled;
    std::vector<unsigned char> bytes;
    const bool read = camera.GetFile(
        choose.chosenAll[static_cast<std::size_t>(i)], bytes, [&](int percent) {
          return progress(kStatusTransferFromDevice, from + percent / total, data) == kAcquireOk;
        });
    if (!read) {
      // GetFile also fails when the progress function stops it, so a cancel has to be told apart
      // from a camera error.
      if (camera.WasCancelled()) return kAcquireCancelled;
      why = camera.GetErrorText();
      return kAcquireFailed;
    }
    streams->push_back(std::move(bytes));
    ++*count;
  }
  // The answer is ignored: with the pictures already read, a cancel no longer changes the result.
  progress(kStatusTransferToClient, 100, data);
  return kAcquireOk;
}

}  // namespace

std::string CameraDeviceName(const std::string& model, const std::string& port) {
  return model + kCameraMark + port + ")";
}

long WiaProgressCallback(int status, int percent, void* data) {
  auto* dialog = static_cast<CProgressDlg*>(data);
  // Without a dialog the transfer simply goes on, with nothing to show or cancel.
  if (!dialog) return kAcquireOk;
  // Messages are handled before the test, so a click on Cancel that is still waiting counts in
  // this call.
  dialog->PumpMessages();
  if (dialog->IsCancelled()) return kAcquireCancelled;
  const char* format = nullptr;
  switch (status) {
    case kStatusTransferFromDevice:
      format = "Reading data from the device (%d%% complete)";
      break;
    case kStatusProcessingData:
      format = "Processing data (%d%% complete)";
      break;
    case kStatusTransferToClient:
      format = "Transferring data (%d%% complete)";
      break;
    default:
      return kAcquireInvalidArgument;
  }
  char text[256];
  std::snprintf(text, sizeof text, format, percent);
  dialog->SetText(text);
  dialog->SetPercent(percent);
  return kAcquireOk;
}

long AcquireWIA(HWND parent, int /*deviceType*/, int flags, int /*intent*/,
                ScannerSession* manager, const char* rootItem, AcquireProgressProc progress,
                void* data, const char* /*format*/, int* count,
                std::vector<std::vector<unsigned char>>* streams, std::string* error) {
  // The other pointers may be null: rootItem then means asking the user, manager the program's own
  // connection, progress a dialog made here.
  if (!count || !streams) return kAcquireNoPointer;
  *count = 0;
  streams->clear();
  std::string ignored;
  // Bound to the caller's string or a local one, so the steps below can set a reason without
  // testing for null.
  std::string& why = error ? *error : ignored;
  why.clear();
  ScannerSession* session = manager;
  if (!session) {
    // TwainOpenDSM has already shown its message box when it fails; the same text is also returned
    // to the caller.
    if (!TwainOpenDSM()) {
      why = TwainErrorText();
      return kAcquireFailed;
    }
    session = TwainSession();
  }
  // This covers a session handed in by the caller, which has not been checked until now.
  if (!session || !session->IsOpen()) {
    why = "The scanner library could not be set up.";
    return kAcquireFailed;
  }
  std::string device = rootItem ? rootItem : "";
  if (device.empty()) {
    TraceMsg("WIA: SelectDeviceDlg()");
    std::vector<std::string> devices = session->ListSources();
    CameraSession cameras;
    for (const CameraEntry& camera : cameras.Detect())
      devices.push_back(CameraDeviceName(camera.model, camera.port));
    if (devices.empty()) {
      why = "No scanner or camera was found. Using a scanner needs the user in the \"scanner\" "
            "group, a camera in the \"plugdev\" group.";
      return kAcquireFailed;
    }
    CSelectSourceDlg choose(parent, devices, session->GetSelectedSource());
    choose.caption = "Select Device";
    if (choose.DoModal() != IDOK) return kAcquireCancelled;
    device = choose.chosen;
  }
  CameraEntry camera;
  // Has to come before SelectSource, since camera names were added to the list here and are not
  // among the session's sources.
  if (ParseCameraName(device, camera))
    return AcquireFromCamera(parent, camera, progress, data, count, streams, why);
  if (!session->SelectSource(device)) {
    why = session->GetErrorText();
    return kAcquireFailed;
  }
  TraceMsg("WIA: DeviceDlg()");
  ScanChoices choices;
  if (!session->ReadChoices(choices)) {
    why = session->GetErrorText();
    return kAcquireFailed;
  }
  CScanSettingsDlg settings(parent, device, choices);
  if (settings.DoModal() != IDOK) return kAcquireCancelled;
  // The accepted settings must reach the session before AcquirePages starts.
  session->SetSettings(settings.settings);

  TraceMsg("WIA: CProgressDlg()");
  std::unique_ptr<CProgressDlg> dialog;
  if (!progress) {
    dialog = std::make_unique<CProgressDlg>(parent);
    progress = &WiaProgressCallback;
    data = dialog.get();
  }
  TraceMsg("WIA: Starting Transfer");
  long result = kAcquireOk;
  std::string streamError;
  session->AcquirePages(
      (flags & kAcquireSingleImage) != 0,
      [&](const ImageBitmap& page) {
        std::vector<unsigned char> stream;
        // A page that cannot be converted is left out and the scan continues. The reason waits in
        // streamError until the end, and the pages already stored stay in streams.
        if (!PageStream(page, stream, streamError)) return;
        streams->push_back(std::move(stream));
        ++*count;
      },
      [&](int percent) {
        // Returning false asks the session to stop, for a cancel as for another refusal by the
        // callback.
        result = progress(kStatusTransferFromDevice, percent, data);
        return result == kAcquireOk;
      });
  // The cancel is tested first, so it is answered as one even if an error text is also set. A
  // device error in turn comes before a conversion error.
  if (session->WasCancelled()) return kAcquireCancelled;
  if (!session->GetErrorText().empty()) {
    why = session->GetErrorText();
    return kAcquireFailed;
  }
  if (!streamError.empty()) {
    why = streamError;
    return kAcquireFailed;
  }
  return kAcquireOk;
}
