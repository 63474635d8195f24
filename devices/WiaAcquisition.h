// Acquiring images from scanners and cameras as streams, with a choice of
// device among the scanner sources and the cameras found, and a progress
// dialog. A scanner shows its scan dialog and every page of a document
// feeder becomes a BMP stream of its own (unless kAcquireSingleImage is
// set): a 14-byte file header, an info header and the rows top-down. A
// camera shows its pictures to choose from, several at once; each chosen
// one comes, in the list's order, as the camera stores it (a JPEG, say).
// User-interface thread only; the progress dialog takes its messages while
// the pages are read.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class ScannerSession;
class CProgressDlg;

// Results, with the numbers of the system's codes.
constexpr long kAcquireOk = 0;
constexpr long kAcquireCancelled = 1;  // the user cancelled a dialog or the transfer
constexpr long kAcquireNoPointer = static_cast<long>(0x80004003u);
constexpr long kAcquireNoInterface = static_cast<long>(0x80004002u);
constexpr long kAcquireFailed = static_cast<long>(0x80004005u);
constexpr long kAcquireInvalidArgument = static_cast<long>(0x80070057u);

// Flag: one image only, also from a document feeder.
constexpr int kAcquireSingleImage = 2;
// Progress states.
constexpr int kStatusTransferFromDevice = 1;
constexpr int kStatusProcessingData = 2;
constexpr int kStatusTransferToClient = 4;

// A progress callback: kAcquireOk goes on, kAcquireCancelled or a failure
// cancels.
using AcquireProgressProc = long (*)(int status, int percent, void* data);

// The default progress callback over a CProgressDlg given as data.
long WiaProgressCallback(int status, int percent, void* dialog);

// The name a camera has in the device choice and as rootItem.
std::string CameraDeviceName(const std::string& model, const std::string& port);

// Acquires from the device named by rootItem (or one the user chooses
// among the session's sources when it is null) after its scan dialog. A
// null session uses the program's scanner connection. Without a progress
// callback a progress dialog owned by parent shows the transfer. The
// streams are appended to streams and counted in count; pages finished
// before a cancel or a failure stay. error gets the failure's words.
long AcquireWIA(HWND parent, int deviceType, int flags, int intent, ScannerSession* manager,
                const char* rootItem, AcquireProgressProc progress, void* data,
                const char* format, int* count, std::vector<std::vector<unsigned char>>* streams,
                std::string* error);
