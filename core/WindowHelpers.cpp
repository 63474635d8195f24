#include "core/WindowHelpers.h"

#include <cstdio>
#include <cstring>
#include <thread>

#include "services/settings/ProfileHelpers.h"
#include "services/resources/ResourceStrings.h"
#include "core/AppMessageBox.h"
#include "core/files/PathHelpers.h"
#include "core/ProductCaption.h"
#include "platform/windows/KeyState.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

namespace {

// A string-table text used as a format with one argument. The table's texts
// are the program's own, with the conversions their callers expect.
template <typename T>
std::string FormatResText(unsigned id, T first, const char* second = nullptr) {
  char buffer[1024];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
  if (second) {
    std::snprintf(buffer, sizeof buffer, GetResString(id), first, second);
  } else {
    std::snprintf(buffer, sizeof buffer, GetResString(id), first);
  }
#pragma GCC diagnostic pop
  return buffer;
}

std::string RectKey(const char* name, const char* side) {
  return std::string(name ? name : "") + "-" + side;
}

}  // namespace

RECT SaveWindowRect(HWND window, const char* name) {
  RECT r{};
  if (!IsWindow(window) || IsIconic(window) || IsZoomed(window) || !GetWindowRect(window, &r))
    return RECT{};
  RegistryWriteInt(RectKey(name, "Left").c_str(), r.left);
  RegistryWriteInt(RectKey(name, "Top").c_str(), r.top);
  RegistryWriteInt(RectKey(name, "Right").c_str(), r.right);
  RegistryWriteInt(RectKey(name, "Bottom").c_str(), r.bottom);
  return r;
}

RECT LoadWindowRect(const char* name) {
  return RECT{RegistryGetInt(RectKey(name, "Left").c_str(), kWindowRectNotStored),
              RegistryGetInt(RectKey(name, "Top").c_str(), kWindowRectNotStored),
              RegistryGetInt(RectKey(name, "Right").c_str(), kWindowRectNotStored),
              RegistryGetInt(RectKey(name, "Bottom").c_str(), kWindowRectNotStored)};
}

bool IsAltKeyDown() { return (GetKeyState(VK_MENU) & 0x8000) != 0; }

std::string GetCommandName(unsigned commandId, bool withNumber) {
  if (commandId == 0) return "Separator";
  const char* text = GetResString(commandId);
  if (const char* lineFeed = std::strchr(text, '\n')) return lineFeed + 1;
  return withNumber ? "<" + std::to_string(commandId) + ">" : std::string();
}
