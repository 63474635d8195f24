// What the current tool tells the application's message pre-translation
// about the keyboard: its own accelerator table, a window its accelerators
// go to instead of the main window, whether it keeps the keyboard to
// itself, and whether the space bar pans before anything else sees it. The
// tool base implements it beside CEditTool; a tool that does not leaves
// every switch off.
#pragma once

#include "platform/windows/Accelerators.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinTypes.h"

class CToolKeyRouting {
 public:
  virtual ~CToolKeyRouting() = default;

  // The tool's accelerator table; null when it has none.
  virtual HACCEL ToolAccelTableHandle() const { return nullptr; }
  // The window the tool's accelerators are translated for while the
  // redirect switch is on; null for none.
  virtual HWND RedirectWindow() const { return nullptr; }
  virtual bool RedirectAccelerators() const { return false; }
  // On: the tool keeps the keyboard (the editable accelerator tables and
  // the final space-bar pan are skipped).
  virtual bool KeepsKeyboard() const { return false; }
  // On: the space bar pans first.
  virtual bool SpaceBarPans() const { return false; }
  // Whether the editable accelerator table may translate the message.
  virtual bool AcceptsCustomAccelerator(const MSG& msg) const { return true; }
};
