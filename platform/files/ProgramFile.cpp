/*
 * Follows the system's link to the running executable; an error gives an empty string.
 */
#include "platform/files/ProgramFile.h"

#include <filesystem>
#include <system_error>

std::string GetProgramFilePath() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}
