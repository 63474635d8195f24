#include "platform/system/ThreadId.h"

#include <sys/types.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>

DWORD GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }

// The application object lives on the process's main thread, whose thread
// id is the process id.
DWORD PlatformUiThreadId() { return static_cast<DWORD>(getpid()); }

bool PlatformOnUiThread() {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    return QThread::currentThread() == app->thread();
  }
  return gettid() == getpid();
}
