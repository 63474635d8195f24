/*
 * Passes calls from any thread to one watchdog object, built on first use; its destructor at exit
 * stops the thread and waits for it.
 */
#include "core/startup/SplashWatchdog.h"

#include "core/startup/SplashWatchdogInternals.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"

SplashWatchdogThread& TheSplashWatchdog() {
  static SplashWatchdogThread watchdog;
  return watchdog;
}

void SetSplashWindow(HWND splash) { TheSplashWatchdog().splash = splash; }

HWND GetSplashWindow() { return TheSplashWatchdog().splash.load(); }

bool StartSplashWatchdog(unsigned delayMilliseconds) {
  return TheSplashWatchdog().Start(delayMilliseconds);
}
