// Loading the module database from 84 brand files of 50 modules each (the
// whole brand table) against pugixml's own parse of the same files read
// from disk: what the loader adds is reading the records, its logs, the
// sort of each document and the copies into the database.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/Pugixml.h"
#include "services/ApplicationFolders.h"
#include "bench/BenchMain.h"
#include "document/xml/XmlStream.h"
#include "led/database/LEDModules.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/PlatformApp.h"

namespace {

constexpr int kModules = 50;

std::string XmlAttr(const char* text) { return CXmlStream::EscapeText(text); }

namespace fs = std::filesystem;

// The program folder holding the brand files, made once.
const fs::path& DataFolder() {
  static const fs::path folder = [] {
    const fs::path root = fs::temp_directory_path() / "lumaform-bench-moddb";
    fs::remove_all(root);
    const fs::path modules = root / "LED" / "Modules";
    fs::create_directories(modules);
    for (const LEDBrandRow& row : LEDBrandTable()) {
      std::ofstream out(modules / (std::string(row.name) + ".xml"), std::ios::binary);
      out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<modules>\n";
      for (int i = 0; i < kModules; ++i) {
        out << "<module Brand=\"" << XmlAttr(row.name) << "\" Module_Name=\"Module " << i
            << "\" Part_Number=\"P-" << i << "\" Series=\"S\" Length=\"2.8\" Width=\"0.7\" "
            << "Depth=\"0.4\" LEDs=\"3\" Watts=\"0.9\" Color=\"RGB:255-255-255\" "
            << "Spread_Angle=\"165\" Output_Lumens=\"75\" Min_Center_To_Center=\"2.8\" "
            << "Max_Center_To_Center=\"10\" Gap=\"3.2\" Edge_Gap=\"2.5\" End_Gap=\"3\" Sort=\""
            << (kModules - i) % 17 << "\"/>\n";
      }
      out << "</modules>\n";
    }
    return root;
  }();
  return folder;
}

// FNV-1a over the bytes, 32 bits so that a counter holds it exactly.
void Mix(std::uint32_t& hash, const void* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i)
    hash = (hash ^ static_cast<const unsigned char*>(bytes)[i]) * 16777619u;
}

// Every field the reader fills, of every module in database order.
std::uint32_t ModulesHash(const CLEDModules& modules) {
  std::uint32_t hash = 2166136261u;
  for (const CLEDModule& m : modules) {
    const auto text = [&hash](const auto& field) {
      Mix(hash, field, strnlen(field, sizeof field));
      Mix(hash, "", 1);
    };
    text(m.Brand), text(m.Module_Name), text(m.Part_Number), text(m.Series);
    text(m.Sort), text(m.Codes), text(m.MM);
    for (float v : {m.Length, m.Width, m.Depth, m.Watts, m.Modules_Per_Foot, m.Edge_Gap, m.Gap,
                    m.End_Gap, m.Spread_Angle, m.Output_Lumens, m.Max_Center_To_Center,
                    m.Min_Center_To_Center})
      Mix(hash, &v, sizeof v);
    Mix(hash, &m.Color, sizeof m.Color);
    Mix(hash, &m.LEDs, sizeof m.LEDs);
    Mix(hash, &m.Mult, sizeof m.Mult);
    Mix(hash, &m.flags, sizeof m.flags);
  }
  return hash;
}

void BM_LoadDatabase(benchmark::State& state) {
  ApplicationFolders::SetProgramFolderFromPath((DataFolder() / "lumaform").string());
  setenv("LUMAFORM_DATA", DataFolder().c_str(), 1);
  CLEDModules modules;
  for (auto _ : state) {
    if (modules.LoadDatabase() != 84 * kModules) state.SkipWithError("modules missing");
  }
  state.counters["modules-hash"] = static_cast<double>(ModulesHash(modules));
}

void BM_PugixmlParse(benchmark::State& state) {
  const fs::path modules = DataFolder() / "LED" / "Modules";
  std::vector<fs::path> files;
  for (const LEDBrandRow& row : LEDBrandTable())
    files.push_back(modules / (std::string(row.name) + ".xml"));
  for (auto _ : state) {
    for (const fs::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      const std::string text(std::istreambuf_iterator<char>(in), {});
      pugi::xml_document document;
      benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
    }
  }
}

}  // namespace

BENCHMARK(BM_LoadDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
