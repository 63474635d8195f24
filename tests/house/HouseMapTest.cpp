// The map of the code (ARCHITECTURE.md and each area's README.md) agrees
// with the tree, the areas call only their own layer and the layers below
// it (save the named exceptions), and no folder of code grows past 60
// files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

fs::path SourceRoot() { return fs::path(FixturesFolder()).parent_path().parent_path(); }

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

const std::set<std::string> kNotAreas = {"tests", "bench",     "fuzz",       "scripts",
                                         "cmake", "resources", "third_party", "data"};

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

// The layer of each area, from the first two columns of the map's table:
// "| 4 | `layers/`, `text/` | ...".
std::map<std::string, int> AreaLayers() {
  static const std::regex row(R"(^\| (\d) \| ([^|]*)\|)");
  static const std::regex folder("`([a-z]+)/`");
  std::map<std::string, int> layers;
  std::istringstream map(ReadText(SourceRoot() / "ARCHITECTURE.md"));
  std::string line;
  while (std::getline(map, line)) {
    std::smatch found;
    if (!std::regex_search(line, found, row)) continue;
    const int layer = std::stoi(found[1]);
    const std::string folders = found[2];
    for (auto it = std::sregex_iterator(folders.begin(), folders.end(), folder);
         it != std::sregex_iterator(); ++it)
      layers[(*it)[1]] = layer;
  }
  return layers;
}

// An include from an area into a higher layer that stays, with its reason.
// `from` names one file, or the files of one class without an extension
// ("layers/TitleBlock": TitleBlock.h, TitleBlock.cpp, TitleBlock_*.cpp),
// never a folder; `to` names one header.
struct UpwardInclude {
  const char* from;
  const char* to;
  const char* reason;
};

const UpwardInclude kAllowedUpwardIncludes[] = {
    {"services/settings/GlobalSettings.cpp", "bitmaps/DefaultColors.h",
     "the settings record loads and saves the default colours, which are colours of the bitmaps' "
     "colour model"},
    {"geometry/vec_draw.cpp", "graphics/base/BaseGraphic.h",
     "element drawing places its points through a graphic's placement fields"},
    {"geometry/GraphicTransform.cpp", "graphics/base/BaseGraphic.h",
     "arc chords and transforms read a graphic's origin, scales, slants and rotation"},
    {"exchange/filters/FileFilter", "editor/LayoutEditor.h",
     "the import and export front end imports into and exports from the layout editor: its "
     "import target, imported group, last export path and dialog owner"},
    {"exchange/filters/Filters", "editor/LayoutEditor.h",
     "the layout, record and module-drawing filters read into and write from the layout editor"},
    {"exchange/filters/ExportDlgState.cpp", "editor/LayoutEditor.h",
     "the export dialog's state reads the layout editor's selection and page"},
    {"exchange/filters/VectorExportFilters.cpp", "editor/LayoutEditor.h",
     "the vector export entries export the layout editor's graphics"},
    {"exchange/filters/LayoutBitmapExport.cpp", "editor/LayoutEditor.h",
     "the bitmap export renders the layout editor's page"},
    {"exchange/filters/ClipartPackage.cpp", "editor/LayoutEditor.h",
     "a clip-art package is imported into the layout editor"},
    {"exchange/dxf/DXFImport_entry.cpp", "editor/LayoutEditor.h",
     "the import entry hands a drawing to the layout editor: its texts become template-text "
     "graphics, a group import its parts"},
    {"exchange/filters/FileFilter_import.cpp", "debug/CutContourPaths.h",
     "an import runs the cut-contour pass over what it imported"},
    {"exchange/metafile/MetafileFilters.cpp", "editor/PartEditor.h",
     "the EMF export runs the part editor's export walk with the metafile output driver"},
    {"exchange/ClipboardPaste", "editor/PartEditor.h",
     "the paste handler pastes into the part editor: its selection, text lines, imports and "
     "groups"},
    {"exchange/ClipboardPaste.cpp", "editor/modes/Placer.h",
     "the paste handler hands a pasted part to the placer mode"},
    {"exchange/ClipboardPaste.cpp", "editor/modes/GroupPlacer.h",
     "the paste handler hands a pasted group to the group placer"},
    {"exchange/ClipboardPaste.cpp", "editor/modes/ParaPlacer.h",
     "the paste handler hands pasted paragraph text to the paragraph placer"},
    {"exchange/ClipboardPaste.cpp", "editor/modes/TextPlacerMode.h",
     "the paste handler hands pasted text lines to the text placer"},
    {"exchange/ClipboardPaste_aix.cpp", "editor/page/GrowLayoutToContents.h",
     "an Illustrator paste grows the page to what it pasted"},
};

// The upward include lines that the list above allows may not grow past
// this count, nor the list past its length: each is a call the lower layer
// should get through an interface of its own.
constexpr std::size_t kMostUpwardIncludeLines = 26;
constexpr std::size_t kMostAllowedEntries = 19;

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Whether the entry's `from` names the file: the file itself, or a file of
// the class it names ("X.h", "X.cpp", "X_part.cpp").
bool NamesFile(const char* from, const std::string& file) {
  if (file == from) return true;
  if (fs::path(from).has_extension()) return false;
  const std::string stem(from);
  return file == stem + ".h" || file == stem + ".cpp" ||
         (StartsWith(file, (stem + "_").c_str()) && fs::path(file).extension() == ".cpp");
}

TEST(HouseMap, NoAreaIncludesAHigherLayerButTheNamedExceptions) {
  const std::map<std::string, int> layers = AreaLayers();
  ASSERT_GE(layers.size(), 15u) << "the map's table lost its layer column";
  for (const std::string& area : AreaFolders())
    EXPECT_TRUE(layers.count(area)) << area << " has no layer on the map";
  for (const UpwardInclude& entry : kAllowedUpwardIncludes) {
    EXPECT_NE(std::string(entry.from).back(), '/') << entry.from << " names a folder";
    EXPECT_TRUE(fs::exists(SourceRoot() / entry.to) && fs::path(entry.to).extension() == ".h")
        << entry.to << " is no header";
  }
  static const std::regex include("#include \"([a-z]+)/([^\"]*)\"");
  std::vector<std::string> unrouted;
  std::size_t upwardLines = 0;
  std::vector<bool> used(std::size(kAllowedUpwardIncludes), false);
  for (const auto& [area, layer] : layers) {
    if (!fs::exists(SourceRoot() / area)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / area)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string file = entry.path().lexically_relative(SourceRoot()).generic_string();
      const std::string text = ReadText(entry.path());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), include);
           it != std::sregex_iterator(); ++it) {
        const auto to = layers.find((*it)[1]);
        if (to == layers.end() || to->second <= layer) continue;
        ++upwardLines;
        const std::string header = std::string((*it)[1]) + "/" + std::string((*it)[2]);
        bool allowed = false;
        for (std::size_t i = 0; i < std::size(kAllowedUpwardIncludes); ++i) {
          if (NamesFile(kAllowedUpwardIncludes[i].from, file) &&
              header == kAllowedUpwardIncludes[i].to) {
            allowed = used[i] = true;
            break;
          }
        }
        if (!allowed) unrouted.push_back(file + " -> " + header);
      }
    }
  }
  for (std::size_t i = 0; i < std::size(kAllowedUpwardIncludes); ++i)
    EXPECT_TRUE(used[i]) << "the allow-list entry " << kAllowedUpwardIncludes[i].from << " -> "
                         << kAllowedUpwardIncludes[i].to << " names no include any more";
  std::ostringstream list;
  for (const std::string& line : unrouted) list << "  " << line << "\n";
  EXPECT_TRUE(unrouted.empty())
      << "upward includes; route them through an interface of the lower layer:\n"
      << list.str();
  // The exceptions stay few: a long list would be a map that no longer
  // holds.
  EXPECT_LE(upwardLines, kMostUpwardIncludeLines) << "upward include lines";
  EXPECT_LE(std::size(kAllowedUpwardIncludes), kMostAllowedEntries);
}

// The tests of the geometry and of the model link with the program below
// the editors and the user interface alone (lumaform_base): a call from
// those areas into an editor, a tool or the user interface breaks their
// link. Their tests that host an editor or a tool live in folders that link
// the whole program.
TEST(HouseMap, TheModelTestsLinkWithoutTheEditors) {
  const std::string cmake = ReadText(SourceRoot() / "tests" / "CMakeLists.txt");
  static const std::regex list(R"(set\(LUMAFORM_TESTS_WITHOUT_UI ([a-z ]+)\))");
  std::smatch found;
  ASSERT_TRUE(std::regex_search(cmake, found, list)) << "tests/CMakeLists.txt lost the list";
  std::set<std::string> folders;
  std::istringstream words(found[1].str());
  for (std::string word; words >> word;) folders.insert(word);
  for (const char* folder :
       {"geometry", "services", "platform", "core", "graphics", "document", "text", "led"})
    EXPECT_TRUE(folders.count(folder)) << "test_" << folder << " links the editors";
}

// The folders of the tests keep the same measure as those of the program.
TEST(HouseMap, NoFolderOfCodeHoldsMoreThanSixtyFiles) {
  std::vector<std::string> roots = AreaFolders();
  roots.push_back("tests");
  for (const std::string& area : roots) {
    std::vector<fs::path> folders = {SourceRoot() / area};
    for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / area))
      if (entry.is_directory()) folders.push_back(entry.path());
    for (const fs::path& folder : folders) {
      int files = 0;
      for (const auto& entry : fs::directory_iterator(folder)) {
        const auto ext = entry.path().extension();
        if (ext == ".cpp" || ext == ".h") ++files;
      }
      EXPECT_LE(files, 60) << folder.lexically_relative(SourceRoot()) << " holds " << files
                           << " files of code";
    }
  }
}

// pugixml is built into the program in its header-only form through one
// header, and no pugixml library is linked: a file that included the
// library's own header would call its functions out of line, which only a
// second copy of the library would define.
TEST(HouseMap, PugixmlIsIncludedThroughItsOneHeader) {
  static const std::regex include(R"(#\s*include\s*[<"]([^>"]*pugi[^>"]*)[>"])");
  std::vector<std::string> others;
  for (auto it = fs::recursive_directory_iterator(SourceRoot());
       it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory()) {
      if (name[0] == '.' || name.rfind("build", 0) == 0 || name == "third_party")
        it.disable_recursion_pending();
      continue;
    }
    const auto ext = it->path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string file = it->path().lexically_relative(SourceRoot()).generic_string();
    const std::string text = ReadText(it->path());
    for (auto found = std::sregex_iterator(text.begin(), text.end(), include);
         found != std::sregex_iterator(); ++found)
      if (file != "platform/files/Pugixml.h" && (*found)[1] != "platform/files/Pugixml.h")
        others.push_back(file + ": " + std::string((*found)[1]));
  }
  std::ostringstream list;
  for (const std::string& line : others) list << "  " << line << "\n";
  EXPECT_TRUE(others.empty()) << "include platform/files/Pugixml.h instead:\n" << list.str();
}


// Two classes of one name at the top level of the program are one class to
// the linker: each file's inline members and layout would be taken for the
// other's. A class or struct defined outside every namespace is named once
// in the program's code (its own header or source file); a second one lives
// in a namespace of its area.
TEST(HouseMap, NoTwoClassesOfTheProgramShareATopLevelName) {
  static const std::regex opens(R"(^namespace\b[^;]*\{)");
  static const std::regex closes(R"(^\}\s*//\s*namespace)");
  static const std::regex defines(R"(^(struct|class)\s+(\w+)(\s+final)?\s*(\{.*|:(?!:)[^;]*)?$)");
  std::map<std::string, std::vector<std::string>> where;
  for (const std::string& area : AreaFolders()) {
    for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / area)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::istringstream lines(ReadText(entry.path()));
      std::string line;
      int depth = 0;
      while (std::getline(lines, line)) {
        // Only lines that start a namespace, close one or define a class.
        if (line.empty() || (line[0] != 'n' && line[0] != '}' && line[0] != 's' && line[0] != 'c'))
          continue;
        if (std::regex_search(line, opens)) ++depth;
        else if (std::regex_search(line, closes)) --depth;
        std::smatch found;
        if (depth == 0 && std::regex_match(line, found, defines))
          where[found[2]].push_back(entry.path().lexically_relative(SourceRoot()).generic_string());
      }
    }
  }
  std::ostringstream list;
  for (const auto& [name, files] : where) {
    if (files.size() < 2) continue;
    list << "  " << name << ":";
    for (const std::string& file : files) list << " " << file;
    list << "\n";
  }
  EXPECT_TRUE(list.str().empty()) << "classes defined twice at the top level:\n" << list.str();
}

}  // namespace
