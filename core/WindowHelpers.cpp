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

WORD g_fileDialogHelpContext = 0;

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

std::string GetWindowTextString(HWND window) {
  char buffer[200];
  GetWindowText(window, buffer, sizeof buffer);
  return buffer;
}

bool IsAltKeyDown() { return (GetKeyState(VK_MENU) & 0x8000) != 0; }

bool IsCtrlKeyDown() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

int GetProcessorCount() {
  unsigned n = std::thread::hardware_concurrency();
  return n ? static_cast<int>(n) : 1;
}

std::string GetCommandName(unsigned commandId, bool withNumber) {
  if (commandId == 0) return "Separator";
  const char* text = GetResString(commandId);
  if (const char* lineFeed = std::strchr(text, '\n')) return lineFeed + 1;
  return withNumber ? "<" + std::to_string(commandId) + ">" : std::string();
}

void SetFileDialogHelpContext(WORD context) { g_fileDialogHelpContext = context; }

const char* DescribeCommErrors(DWORD errors) {
  static std::string text;
  static const struct {
    DWORD bit;
    unsigned id;
  } kErrors[] = {{0x10, 7511},   {0x800, 7513},  {0x8, 7515},  {0x400, 7516},
                 {0x8000, 7517}, {0x1000, 7518}, {0x2, 7519},  {0x200, 7520},
                 {0x1, 7522},    {0x4, 7523},    {0x100, 7524}};
  text.clear();
  for (const auto& e : kErrors) {
    if (errors & e.bit) text += std::string(GetResString(e.id)) + "\r\n";
  }
  if (text.empty()) text = FormatResText(7900, static_cast<unsigned>(errors));
  return text.c_str();
}

bool AskDiskSpace(const char* path, const char* reason) {
  std::string drive = GetFileDrive(path ? path : "");
  if (drive.empty()) drive = GetFileFolder(path ? path : "");
  std::string text = FormatResText(7150, drive.c_str(), reason ? reason : "");
  return AppMessageBox(text.c_str(), GetProductCaption(), MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}
