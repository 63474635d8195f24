// The map of the code (ARCHITECTURE.md and each area's README.md) agrees
// with the tree, and the geometry stays below the user interface.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path SourceRoot() { return fs::path(LUMAFORM_FIXTURES).parent_path().parent_path(); }

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The texts in backquotes that look like paths: words joined by '/', with
// or without a file extension.
std::vector<std::string> QuotedPaths(const std::string& text) {
  static const std::regex quoted("`([A-Za-z0-9_.]+(/[A-Za-z0-9_.]*)+)`");
  std::vector<std::string> paths;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted);
       it != std::sregex_iterator(); ++it)
    paths.push_back((*it)[1]);
  return paths;
}

bool HasCode(const fs::path& folder) {
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const auto ext = entry.path().extension();
    if (ext == ".cpp" || ext == ".h") return true;
  }
  return false;
}

const std::set<std::string> kNotAreas = {"tests", "bench", "fuzz", "scripts", "cmake", "resources",
                                         "data"};

std::vector<std::string> AreaFolders() {
  std::vector<std::string> areas;
  for (const auto& entry : fs::directory_iterator(SourceRoot())) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || name[0] == '.' || name.rfind("build", 0) == 0) continue;
    if (kNotAreas.count(name) || !HasCode(entry.path())) continue;
    areas.push_back(name);
  }
  return areas;
}

TEST(HouseMap, EveryAreaIsNamedAndEveryNamedPathExists) {
  const std::string map = ReadText(SourceRoot() / "ARCHITECTURE.md");
  ASSERT_FALSE(map.empty());
  for (const std::string& area : AreaFolders())
    EXPECT_NE(map.find("`" + area + "/`"), std::string::npos) << area << " is not on the map";
  for (const std::string& path : QuotedPaths(map))
    EXPECT_TRUE(fs::exists(SourceRoot() / path)) << "ARCHITECTURE.md names " << path;
}

TEST(HouseMap, EachAreaReadmeNamesItsSubAreasAndItsFiles) {
  for (const std::string& area : AreaFolders()) {
    const fs::path folder = SourceRoot() / area;
    const std::string readme = ReadText(folder / "README.md");
    ASSERT_FALSE(readme.empty()) << area << " has no README.md";
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (!entry.is_directory() || !HasCode(entry.path())) continue;
      const std::string sub = area + "/" + entry.path().filename().string() + "/";
      EXPECT_NE(readme.find("`" + sub + "`"), std::string::npos) << sub << " is not in its README";
    }
    // Paths are written from the repository root or from the area folder.
    for (const std::string& path : QuotedPaths(readme))
      EXPECT_TRUE(fs::exists(SourceRoot() / path) || fs::exists(folder / path))
          << area << "/README.md names " << path;
  }
}

// The geometry reports progress through the core's progress sink and never
// reaches the editor, the user interface or the effects.
TEST(HouseMap, GeometryIncludesNothingOfTheUserInterface) {
  static const std::regex include("#include \"(ui|editor|effects)/[^\"]*\"");
  for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / "geometry")) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string text = ReadText(entry.path());
    std::smatch found;
    EXPECT_FALSE(std::regex_search(text, found, include))
        << entry.path().lexically_relative(SourceRoot()) << ": " << found[0];
  }
}

}  // namespace
