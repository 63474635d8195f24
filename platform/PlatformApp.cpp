#include "platform/PlatformApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<QApplication> g_app;

// Qt registers its own global objects while the application object is being
// made, so they would be destroyed before g_app at exit; an exit handler
// registered after them destroys the application object first.
void DestroyApp() { g_app.reset(); }
}  // namespace

void PlatformStart(int& argc, char** argv) {
  if (g_app || QCoreApplication::instance()) return;
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") &&
      !std::getenv("WAYLAND_DISPLAY")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  g_app = std::make_unique<QApplication>(argc, argv);
  std::atexit(DestroyApp);
  QCoreApplication::setApplicationName("Lumaform");
  QCoreApplication::setOrganizationName("Lumaform");
}

bool PlatformStarted() { return QCoreApplication::instance() != nullptr; }

int PlatformRun() { return QApplication::exec(); }

void PlatformQuit(int code) { QCoreApplication::exit(code); }

void PlatformProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void PlatformProcessEventsFor(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  } while (timer.elapsed() < milliseconds);
}
