#include "services/DataFolderSeed.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "services/ApplicationFolders.h"

namespace fs = std::filesystem;

namespace {

std::string LowerExtension(const fs::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

bool Wanted(const DataSeedOptions& options, const fs::path& path) {
  if (options.extensions.empty()) return true;
  const std::string extension = LowerExtension(path);
  return std::find(options.extensions.begin(), options.extensions.end(), extension) !=
         options.extensions.end();
}

}  // namespace

DataSeedResult SeedDataFiles(const std::string& source, const std::string& target,
                             const DataSeedOptions& options) {
  DataSeedResult result;
  std::error_code ec;
  if (source.empty() || target.empty() || !fs::is_directory(source, ec)) return result;
  fs::create_directories(target, ec);
  auto fail = [&](const fs::path& file, const std::error_code& why) {
    if (!result.failedFile.empty()) return;
    result.failedFile = file.string();
    result.reason = why.message();
  };
  fs::recursive_directory_iterator it(source, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    fs::path relative = fs::relative(entry.path(), source, ec);
    if (ec) break;
    fs::path destination = fs::path(target) / relative;
    std::error_code step;
    if (entry.is_symlink(step)) continue;
    if (entry.is_directory(step)) {
      if (options.recursive)
        fs::create_directories(destination, step);
      else
        it.disable_recursion_pending();
      continue;
    }
    if (!entry.is_regular_file(step) || !Wanted(options, entry.path())) continue;
    // symlink_status: a dangling link the user left is theirs too.
    if (fs::exists(fs::symlink_status(destination, step))) {
      if (options.onFile) options.onFile(relative.string(), false);
      continue;
    }
    step.clear();
    const bool copied =
        fs::copy_file(entry.path(), destination, fs::copy_options::skip_existing, step) && !step;
    if (copied)
      ++result.copied;
    else
      fail(entry.path(), step ? step : std::make_error_code(std::errc::io_error));
    if (options.onFile) options.onFile(relative.string(), copied);
  }
  return result;
}

int SeedDataFolder(const std::string& source, const std::string& target) {
  return SeedDataFiles(source, target, DataSeedOptions{}).copied;
}

std::string DefaultDataSetFolder() { return ApplicationFolders::ProgramFolder() + "/data"; }
