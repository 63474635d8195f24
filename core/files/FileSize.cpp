#include "core/files/FileSize.h"

#include <filesystem>
#include <system_error>

long long SizeOfFile(const std::string& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  return ec ? -1 : static_cast<long long>(size);
}
