/*
 * Walks the source tree once, a folder before its contents, and recreates under the target the
 * folders and regular files it lacks, counting only the files.
 */
#include "app/startup/DataFolderSeed.h"

#include <filesystem>
#include <system_error>

#include "services/ApplicationFolders.h"

namespace fs = std::filesystem;

int SeedDataFolder(const std::string& source, const std::string& target) {
  std::error_code ec;
  if (source.empty() || target.empty() || !fs::is_directory(source, ec)) return 0;
  fs::create_directories(target, ec);
  int copied = 0;
  fs::recursive_directory_iterator it(source, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    // With source "d", the entry "d/a/b.txt" gives "a/b.txt" and lands at target/a/b.txt.
    fs::path relative = fs::relative(entry.path(), source, ec);
    if (ec) break;
    fs::path destination = fs::path(target) / relative;
    // Kept apart from ec, which the loop tests, so one entry that fails does not end the walk.
    std::error_code step;
    // Tested first because is_directory and is_regular_file follow a link and would answer for its
    // target.
    if (entry.is_symlink(step)) continue;
    if (entry.is_directory(step)) {
      fs::create_directories(destination, step);
      continue;
    }
    if (!entry.is_regular_file(step)) continue;
    // symlink_status: a dangling link the user left is theirs too.
    if (fs::exists(fs::symlink_status(destination, step))) continue;
    if (fs::copy_file(entry.path(), destination, fs::copy_options::skip_existing, step) && !step)
      ++copied;
  }
  return copied;
}

std::string DefaultDataSetFolder() { return ApplicationFolders::ProgramFolder() + "/data"; }
