#include "platform/windows/PlatformApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/VectorIcons.h"
#include "platform/system/ProcessMemory.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowInternals.h"

namespace {
// The application object keeps a reference to the argument count and the
// argument vector for its whole life, which lasts past main's return (it is
// destroyed with the other statics), so it gets copies that live as long.
int g_argc = 0;
std::vector<std::string> g_arguments;
std::vector<char*> g_argv;
std::unique_ptr<QApplication> g_app;

// The program's top-level windows hear WM_ACTIVATEAPP (TRUE when the
// program became the active one, FALSE when another took over) each time
// the desktop moves the activation across the program's edge. The message
// is posted, so it arrives from the message loop like any other.
void PostActivateApp(Qt::ApplicationState state) {
  static bool active = false;
  const bool now = state == Qt::ApplicationActive;
  if (now == active) return;
  active = now;
  for (HWND window : WindowTopLevels())
    PostMessage(window, WM_ACTIVATEAPP, now ? TRUE : FALSE, 0);
}
}  // namespace

void PlatformStart(int& argc, char** argv) {
  if (g_app || QCoreApplication::instance()) return;
  KeepFreedHeapMemory();
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") &&
      !std::getenv("WAYLAND_DISPLAY")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  for (int i = 0; i < argc; ++i) g_arguments.emplace_back(argv[i]);
  for (std::string& a : g_arguments) g_argv.push_back(a.data());
  g_argv.push_back(nullptr);
  g_argc = argc;
  g_app = std::make_unique<QApplication>(g_argc, g_argv.data());
  // Qt's own statics, made while the program runs, are destroyed at exit
  // before the statics made earlier, and the application object cannot be
  // destroyed after them. Unless PlatformStop destroyed it already, it is
  // left to the end of the process.
  std::atexit([] { (void)g_app.release(); });
  // Buttons of the common actions take the desktop theme's icons; without
  // a desktop theme (or for icons it lacks) they come from Breeze.
  SetFallbackIconTheme("breeze");
  QCoreApplication::setApplicationName("Lumaform");
  QCoreApplication::setOrganizationName("Lumaform");
  QObject::connect(g_app.get(), &QGuiApplication::applicationStateChanged, &PostActivateApp);
}

void PlatformStop() { g_app.reset(); }

bool PlatformStarted() { return QCoreApplication::instance() != nullptr; }

void PlatformProcessEventsFor(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  } while (timer.elapsed() < milliseconds);
}
