/*
 * Locates the flags file beside the registry file and hands it to the desktop, while flag lookups
 * never read it.
 */
#include "debug/DebugFlags.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/files/RegistryFile.h"
#include "platform/system/ShellOpen.h"

namespace {

constexpr std::size_t kPathBufferSize = 260;
char g_debugIniPath[kPathBufferSize];

}  // namespace

const char* GetDebugIniPath() {
  const std::string folder = std::filesystem::path(RegistryFilePath()).parent_path().string();
  std::snprintf(g_debugIniPath, sizeof(g_debugIniPath), "%s/KV32_DEBUG.INI", folder.c_str());
  return g_debugIniPath;
}

bool EditDebugFlags() {
  // Copied out of the shared buffer, so that a later GetDebugIniPath call cannot change the path
  // between the steps below.
  const std::string path = GetDebugIniPath();
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream(path) << "[DebugFlags]\n";
  }
  // Only this call decides the answer; errors while creating the folder or file are not reported
  // separately.
  return PlatformShellOpen(path) == kShellOpenDone;
}

int GetDebugFlag(const char* /*name*/, int defaultValue) { return defaultValue; }
