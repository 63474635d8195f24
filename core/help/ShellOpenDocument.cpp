#include "core/help/ShellOpenDocument.h"

#include <string>

#include "core/FormatText.h"
#include "core/ProductCaption.h"
#include "core/logs/LogFile.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/ShellOpen.h"

namespace {
constexpr std::size_t kMaxShownPath = 499;
}  // namespace

bool ShellOpenDocument(HWND window, const char* path) {
  const std::string target = path ? path : "";
  const int result = PlatformShellOpen(target);
  AppendToLog("exec-open-file.log", FormatTemp("%s, err %d", target.c_str(), result), "at", false);
  if (result > 32) return true;

  const std::string shown = target.substr(0, kMaxShownPath);
  const char* caption = GetProductCaption();
  switch (result) {
    case kShellFileNotFound:
      MessageBox(nullptr, FormatTemp("Error opening\n\n%s\n\nFile not found", shown.c_str()), caption,
                    MB_OK | MB_ICONWARNING);
      break;
    case kShellPathNotFound:
      MessageBox(nullptr, FormatTemp("Error opening\n\n%s\n\nPath not found", shown.c_str()), caption,
                    MB_OK | MB_ICONWARNING);
      break;
    case kShellNoAssociation:
      if (MessageBox(nullptr, FormatTemp("Error opening\n\n%s\n\nClick Ok to launch Explorer to open the "
                                   "PDF manual from Windows.\n\nYou may need to install a PDF "
                                   "reader such as Adobe Reader.",
                                   shown.c_str()),
                        caption, MB_OKCANCEL | MB_ICONWARNING) == IDOK)
        PlatformShowInFolder(target);
      break;
    default:
      MessageBox(nullptr, FormatTemp("Error opening\n\n%s\n\nError %d", shown.c_str(), result), caption,
                    MB_OK | MB_ICONWARNING);
      break;
  }
  return false;
}
