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
// An entry names the including file or folder (a path prefix) and the
// included header or folder (a path prefix).
struct UpwardInclude {
  const char* from;
  const char* to;
  const char* reason;
};

const UpwardInclude kAllowedUpwardIncludes[] = {
    {"services/settings/GlobalSettings.cpp", "bitmaps/DefaultColors.h",
     "the settings record loads and saves the default colours, which are colours of the bitmaps' "
     "colour model"},
    {"geometry/", "graphics/base/BaseGraphic.h",
     "element drawing, arc chords and segment chains place their points through a graphic's "
     "placement fields (origin, scales, slants and rotation)"},
    {"editor/LayoutEditor", "app/KV_MFC_App.h",
     "the layout editor reads the application object's accelerator tables and printer and has it "
     "lay out the frame around the view"},
    {"editor/view/LayoutView", "app/",
     "the layout view registers its editor with the application object, answers its activation "
     "message, reads the command line and mails the layout through the program's document"},
    {"ui/frame/MainFrame", "app/",
     "the main frame's start-up runs the application object's second start-up, applies its "
     "accelerator tables, processes the command line and answers the activation message"},
    {"ui/options/", "app/",
     "the Options sheet gives its Keyboard page the application object's accelerator tables, has "
     "the application lay out the view area after the View page applies and has the Save page "
     "write the desktop's thumbnailer entry through the application's shell registration"},
    {"led/LEDCommands", "editor/",
     "the LED commands are the layout editor's own command table (run by its guarded LED "
     "command): they act on the layout editor, its tools, page size and regeneration undo steps"},
    {"led/LEDInfoTexts.cpp", "editor/",
     "the LED information labels are laid out on the layout editor's page, which they fit with "
     "its page-size undo step"},
    {"led/freehand/", "editor/",
     "the freehand LED tool is a tool of the part editor and draws and inserts through the "
     "layout editor"},
    {"led/holes/", "editor/",
     "the automatic mounting holes tool is a tool of the layout editor: it lays its hole rows as "
     "the editor's guides and adds its hole graphics through the layout editor"},
    {"led/tools/", "editor/",
     "the LED edit tools are tools of the part editor, made by the layout editor's tool "
     "factories, that pick, select and redraw through it"},
    {"led/freehand/FreeHandDraw_channel.cpp", "debug/FixBezierDoublebacks.h",
     "the freehand tool repairs its heavy letters' artwork with the doubleback repair"},
    {"led/", "tools/",
     "Recreate as Beziers of the LED commands and of the freehand tool is the tools' Bezier fit, "
     "one undo step; the run edit tool picks a letter's centreline path with the node tool's "
     "pick records (tools/vecedit/SelVec.h)"},
    {"exchange/filters/", "editor/LayoutEditor.h",
     "the import and export front end imports into and exports from the layout editor: its "
     "import target, imported group, last export path and dialog owner"},
    {"exchange/metafile/MetafileFilters.cpp", "editor/PartEditor.h",
     "the EMF export runs the part editor's export walk with the metafile output driver"},
    {"exchange/dxf/DXFImport.cpp", "editor/LayoutEditor.h",
     "the texts of an imported drawing become template-text graphics made by the layout editor"},
    {"exchange/filters/Filters_layout.cpp", "editor/actions/LayoutInsertAction.h",
     "a layout read into the open layout records each graphic it added in the import's undo "
     "step, which the group placer's Escape takes back"},
    {"exchange/ClipboardPaste", "editor/",
     "the paste handler pastes into the part editor: its selection, text lines, imports and "
     "groups, and hands a pasted part to the placer modes"},
    {"exchange/filters/FileFilter_import.cpp", "debug/CutContourPaths.h",
     "an import runs the cut-contour pass over what it imported"},
    {"render/DrawToScreen.cpp", "editor/",
     "the screen painter paints the part editor's guides, grid and number labels around the "
     "graphics"},
    {"raster/RenderGraphicToBitmap.cpp", "editor/PartEditor.h",
     "a graphic is rendered alone through a private part editor whose lists hold the copy drawn"},
    {"graphics/groups/Group_contours.cpp", "editor/LayoutEditor.h",
     "taking a contour group apart deletes its registration marks through the layout editor "
     "that holds them, which is set apart from the current part editor"},
    {"text/TextEngine.cpp", "editor/",
     "a text whose font is missing says so on the current editor's info bar, and a rebuilt text "
     "rebuilds its effects through the layout editor"},
    {"render/partdraw_fill.cpp", "editor/BasePartEditor.h",
     "the filled drawing tells the preparation of an image for colour display on the current "
     "editor's info bar"},
    {"render/DIBRenderSurface.cpp", "editor/BasePartEditor.h",
     "a window render surface makes its memory context compatible with the current editor's work "
     "window"},
    {"raster/AGG2DrawingEngine.cpp", "editor/BasePartEditor.h",
     "the raster engine blits into the main editor's window it finds through the editors' "
     "program-wide window table"},
    {"render/RealWnd_figures.cpp", "editor/drawing/DeviceHelpers.h",
     "a window mapping's figures are stroked and filled through the editors' device drawing "
     "helpers, one of which draws on the current editor"},
    {"raster/blur/SoftShadowBitmaps.cpp", "tools/Mover.h",
     "soft shadows are rebuilt at the lower resolution while the mouse mover drags (its active "
     "count)"},
    {"layers/TitleBlock", "editor/",
     "title blocks are set into the layout, merged and imported through the layout editor: its "
     "page, view, format, size and grid, its insertion and page-size undo steps"},
};

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

TEST(HouseMap, NoAreaIncludesAHigherLayerButTheNamedExceptions) {
  const std::map<std::string, int> layers = AreaLayers();
  ASSERT_GE(layers.size(), 15u) << "the map's table lost its layer column";
  for (const std::string& area : AreaFolders())
    EXPECT_TRUE(layers.count(area)) << area << " has no layer on the map";
  static const std::regex include("#include \"([a-z]+)/([^\"]*)\"");
  std::vector<std::string> unrouted;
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
        const std::string header = std::string((*it)[1]) + "/" + std::string((*it)[2]);
        bool allowed = false;
        for (std::size_t i = 0; i < std::size(kAllowedUpwardIncludes); ++i) {
          if (StartsWith(file, kAllowedUpwardIncludes[i].from) &&
              StartsWith(header, kAllowedUpwardIncludes[i].to)) {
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
  EXPECT_LT(std::size(kAllowedUpwardIncludes), 30u);
}

TEST(HouseMap, NoFolderOfCodeHoldsMoreThanSixtyFiles) {
  for (const std::string& area : AreaFolders()) {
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

}  // namespace
