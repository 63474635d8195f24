// Functions of the app code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include <string>
#include <vector>

#include "app/document/SendJPEGDlg.h"
#include "app/document/SendJPEGDlgInternals.h"
#include "app/spelling/Speller.h"
#include "app/splash/Splash.h"
#include "app/splash/SplashInternals.h"
#include "app/startup/StartupGlobals.h"
#include "platform/dialogs/Dialog.h"
#include "platform/spell/SpellEngine.h"

void CSpeller::ClearSuggestions() {
  suggestions_[0] = '\0';
  suggestions_[1] = '\0';
}

HWND CSendJPEGDlg::Create(HWND owner) {
  return CreateDialogParam(nullptr, send_jpeg_dlg_internals::kTemplate, owner, DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

bool CSpeller::HasMainLexicon() const { return engine_->IsOpen(); }

HWND GetSplashWindowHandle() { return splash_internals::g_splash; }

std::vector<std::string> CStartupGlobals::Names() const {
  std::vector<std::string> names;
  for (const Entry& entry : entries_) names.push_back(entry.file + ": " + entry.name);
  return names;
}
