// Input files a benchmark writes for itself, in the temporary folder under
// a name of this run's own: two programs measured side by side (two builds
// in the same minute) must not read a file the other is writing. The
// files, and folders made under such a name, go when the program ends.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

// The path for the file named `name` (its stem and extension kept, a
// number of the run put between), removed, with all it holds, when the
// program ends.
inline std::string TempPath(const std::string& name) {
  struct Made {
    std::vector<std::filesystem::path> paths;
    ~Made() {
      std::error_code ignored;
      for (const auto& path : paths) std::filesystem::remove_all(path, ignored);
    }
  };
  static Made made;
  static const std::string run = std::to_string(std::random_device{}());
  const std::filesystem::path plain(name);
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     (plain.stem().string() + "-" + run + plain.extension().string());
  made.paths.push_back(path);
  return path.string();
}

}  // namespace bench
