// The program's entry point: the platform, the start-up list of global
// objects, and the run of the application object (start-up, message loop,
// shut-down), after which the list is destroyed in reverse order; or, for
// the desktop's thumbnailer, the thumbnail mode alone.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/KV_MFC_App.h"
#include "app/startup/CommandLine.h"
#include "app/startup/StartupGlobals.h"
#include "platform/framework/CommandLineInfo.h"
#include "platform/windows/PlatformApp.h"
#include "ui/ProgramProgressSink.h"
#include "ui/ProgramPrompts.h"

int main(int argc, char** argv) {
  // The desktop's thumbnailer runs the program for one picture, without a
  // window.
  const bool thumbnail = argc > 1 && std::string(argv[1]) == "--thumbnail";
  if (thumbnail) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PlatformStart(argc, argv);
  if (thumbnail) {
    const int code = RunThumbnailMode(std::vector<std::string>(argv + 1, argv + argc));
    PlatformStop();
    return code < 0 ? 2 : code;
  }
  // Long computations report through the progress strip, busy cursor and
  // info bar, and ask the user through the program's dialogs.
  InstallProgramProgress();
  InstallProgramPrompts();
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  SetAppCommandLine(JoinCommandLine(arguments));

  CStartupGlobals globals;
  AddProgramGlobals(globals);
  globals.ConstructAll();

  int code = 1;
  if (CKV_MFC_App* app = TheApp()) {
    app->m_lpCmdLine = GetAppCommandLine();
    code = AfxWinMain(*app);
  }

  globals.DestroyAll();
  PlatformStop();
  return code;
}
