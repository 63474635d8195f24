#include "ui/update/SoftwareUpdate.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProductCaption.h"
#include "core/ProgramVersion.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/update/UpdateSettings.h"
#include "core/update/UpdateStatus.h"
#include "document/web/ProcessDialogProgress.h"
#include "document/web/WebRequests.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"
#include "platform/files/ProgramFile.h"
#include "platform/system/ShellOpen.h"
#include "services/FileSHA1.h"

namespace {
constexpr const char* kCaption = "Update";
constexpr const char* kCancelled = "-- Cancelled --";
constexpr int kStatusRange = 205;

int Box(const char* text, UINT style) { return AppMessageBox(text, GetProductCaption(), style); }

void Warn(const std::string& text) { Box(TranslateText(text.c_str()), MB_OK | MB_ICONWARNING); }

void SoftwareIsCurrent() {
  Box(TranslateText("Your software is current."), MB_OK | MB_ICONINFORMATION);
}

// The process dialog of one request, closed when the request is over.
class RequestDialog {
 public:
  RequestDialog(const char* stage, int range)
      : dialog_(CreateProcessDialog(nullptr, TranslateText(kCaption), TranslateText(stage), range)),
        progress_(dialog_) {}
  ~RequestDialog() { Close(); }
  void Close() {
    CloseProcessDialog(dialog_);
    dialog_ = nullptr;
  }
  CWebProgressTarget* Progress() { return &progress_; }

 private:
  HWND dialog_;
  CProcessDialogProgress progress_;
};

// Writes the bytes to a new temporary file beside the installer; its path,
// or empty after showing the system's error.
std::string WriteDownload(const std::string& installerPath, const std::vector<std::uint8_t>& bytes) {
  namespace fs = std::filesystem;
  fs::path target(installerPath);
  std::string folder = target.parent_path().string();
  std::string temporary =
      PlatformCreateUniqueFile(folder.empty() ? "." : folder, target.filename().string() + ".part-");
  if (temporary.empty()) {
    ShowSystemError(installerPath.c_str(), errno, MB_OK | MB_ICONINFORMATION);
    return {};
  }
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    int error = errno;
    std::remove(temporary.c_str());
    ShowSystemError(installerPath.c_str(), error, MB_OK | MB_ICONINFORMATION);
    return {};
  }
  return temporary;
}

// Offers to start the verified installer; it is checked once more right
// before it is started.
void OfferToLaunch(const std::string& installerPath, const std::string& digest) {
  if (Box(TranslateText("Download complete and verified. \n\nLaunch installer now?"),
          MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (!VerifyFileSHA1(installerPath, digest)) {
    Warn("Update did not download successfully.");
    return;
  }
  if (!PlatformStartProgram(installerPath, {}))
    ShowSystemError(installerPath.c_str(), errno, MB_OK | MB_ICONWARNING);
}

enum class Next { Stop, Again };

Next CheckOnce() {
  const UpdateSettings settings = GetUpdateSettings();
  for (const std::string* address : {&settings.statusUrl, &settings.installerUrl}) {
    if (!IsSecureUpdateAddress(*address)) {
      Box(FormatTemp(TranslateText("The update address must begin with https://\n\n%s"),
                     settings.host.c_str()),
          MB_OK | MB_ICONWARNING);
      return Next::Stop;
    }
  }

  RequestDialog checking("Checking update status...", kStatusRange);
  std::string answer;
  int code = 0;
  const char* user = settings.withCredentials ? settings.user.c_str() : nullptr;
  const char* password =
      settings.withCredentials && !settings.password.empty() ? settings.password.c_str() : nullptr;
  GetWebResponse(answer, settings.statusUrl, code, false, user, password, checking.Progress(), true);
  if (code != 200) {
    checking.Close();
    Warn(answer);
    return Next::Stop;
  }
  if (HasLowerCaseLetter(answer)) {
    checking.Close();
    Box(FormatTemp(TranslateText("Error:\n\n%s"), answer.c_str()), MB_OK | MB_ICONWARNING);
    return Next::Stop;
  }
  UpdateStatus status;
  const bool read = ParseUpdateStatus(answer, status);
  const std::string programDigest = FileSHA1Text(GetProgramFilePath());
  const std::string installerDigest = FileSHA1Text(settings.installerPath);
  const std::string embeddedDigest = GetInstallerExeHash(settings.installerPath);
  const std::string version = GetVersionText();
  checking.Close();

  if (!read) {
    Box(TranslateText("Unable to retrieve update stats"), MB_OK);
    return Next::Stop;
  }
  if (!programDigest.empty() && programDigest == status.programDigest) {
    SoftwareIsCurrent();
    return Next::Stop;
  }
  if (!installerDigest.empty() && installerDigest == status.installerDigest &&
      !embeddedDigest.empty() && embeddedDigest == programDigest) {
    SoftwareIsCurrent();
    return Next::Stop;
  }
  if (!IsVersionOlder(version, status.version) &&
      Box(TranslateText("The available update is not newer than your installed version. \n\nDo you "
                        "want to continue?"),
          MB_YESNO | MB_ICONWARNING) != IDYES)
    return Next::Stop;

  std::vector<std::uint8_t> bytes;
  {
    const int range = status.installerSize > INT32_MAX ? INT32_MAX
                                                       : static_cast<int>(status.installerSize);
    RequestDialog downloading("Downloading Software Update...", range);
    GetWebResponse(answer, settings.installerUrl, code, true, nullptr, nullptr,
                   downloading.Progress(), true, &bytes);
  }
  if (answer == kCancelled) return Next::Stop;
  if (code != 200) {
    Warn(answer);
    return Next::Stop;
  }
  // A transfer that broke off carries its failure after the byte count.
  if (answer != std::to_string(bytes.size()) + " bytes") {
    Warn(answer);
    return Next::Stop;
  }
  if (bytes.empty()) return Next::Stop;

  const std::string temporary = WriteDownload(settings.installerPath, bytes);
  if (temporary.empty()) return Next::Stop;
  if (!VerifyFileSHA1(temporary, status.installerDigest)) {
    std::remove(temporary.c_str());
    return Box(TranslateText("Update did not download successfully. \n\nTry again?"),
               MB_YESNO | MB_ICONWARNING) == IDYES
               ? Next::Again
               : Next::Stop;
  }
  std::error_code error;
  std::filesystem::rename(temporary, settings.installerPath, error);
  if (error) {
    std::remove(temporary.c_str());
    ShowSystemError(settings.installerPath.c_str(), error.value(), MB_OK | MB_ICONINFORMATION);
    return Next::Stop;
  }
  chmod(settings.installerPath.c_str(), S_IRWXU);
  OfferToLaunch(settings.installerPath, status.installerDigest);
  return Next::Stop;
}
}  // namespace

void CheckForSoftwareUpdate() {
  while (CheckOnce() == Next::Again) {
  }
}
