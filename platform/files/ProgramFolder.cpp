/*
 * Follows the system's link to the running executable and drops the last part.
 */
#include "platform/files/ProgramFolder.h"

#include <filesystem>
#include <system_error>

std::string GetProgramFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path().string();
}
