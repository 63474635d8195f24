// The batches of the batched compile (scripts/unity-groups.py) never put
// together sources whose file-local names could meet: a redefinition, an
// ambiguity or, worse, another source's overload silently chosen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Runs the grouping script with python3 over small source trees written to a temporary folder and
// compares the batches it lists with the expected ones. The tests reach the script through
// Batches, which writes the files, builds the command line, reads the listing back and checks that
// a batch file includes its sources. A source missing from the result was compiled apart, so an
// empty result means that no two sources were put together. The script is found from the fixtures
// folder by two parent steps.
fs::path SourceRoot() { return fs::path(FixturesFolder()).parent_path().parent_path(); }

// Writes the files (name, text) under a fresh root, runs the script with
// batches of at most `size` over the .cpp files in the order given and
// returns the batches, each the names of its sources; a source compiled
// apart is in no batch.
std::vector<std::vector<std::string>> Batches(const std::vector<std::pair<std::string, std::string>>& files,
                                              int size = 8) {
  // Calls from one test share this path, because it is made of the seed and the test's name only.
  const fs::path root = fs::temp_directory_path() /
                        ("unity-groups-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Clears what an aborted run left under the same name; a stale header or batches.txt would
  // otherwise mix into this result.
  fs::remove_all(root);
  fs::create_directories(root / "area");
  std::string command = "python3 " + (SourceRoot() / "scripts" / "unity-groups.py").string() +
                        " " + root.string() + " " + std::to_string(size) + " " + (root / "out").string();
  for (const auto& [name, text] : files) {
    std::ofstream(root / name) << text;
    // Headers are written but not passed on, so the script can learn of geo.h only through the
    // sources that include it.
    if (name.ends_with(".cpp")) command += " " + (root / name).string();
  }
  // ASSERT_EQ cannot be used in a function that returns a value, so a failed script is reported
  // here and the reading goes on.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::map<std::string, std::vector<std::string>> byBatch;
  std::ifstream listing(root / "out" / "batches.txt");
  std::string line;
  while (std::getline(listing, line)) {
    // A line is the source's path, a tab and the batch file's path; the batch file is the key and
    // the bare name, such as a.cpp, is what gets collected.
    const auto tab = line.find('\t');
    byBatch[line.substr(tab + 1)].push_back(fs::path(line.substr(0, tab)).filename().string());
  }
  std::vector<std::vector<std::string>> batches;
  for (auto& [file, sources] : byBatch) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The batch file includes its sources by their path under the root.
    for (const auto& source : sources) EXPECT_NE(text.str().find("#include \"area/" + source + "\""), std::string::npos);
    batches.push_back(sources);
  }
  fs::remove_all(root);
  return batches;
}

using Batching = std::vector<std::vector<std::string>>;

TEST(UnityGroupsTest, SourcesWhoseFileLocalNamesCouldMeetAreNeverInOneBatch) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    // A source left alone is not listed as a batch of one: where a.cpp and b.cpp both define
    // Scale, only b.cpp with c.cpp is expected. In the last case a.cpp and e.cpp are plain, yet
    // they are not joined across the three sources between them.
    Batching expected;
  };
  const std::string plain = "int Area() { return 1; }\n";
  const std::vector<Case> cases = {
      {"plain sources share a batch",
       {{"area/a.cpp", plain}, {"area/b.cpp", "int Width() { return 2; }\n"}, {"area/c.cpp", "int Depth();\n"}},
       {{"a.cpp", "b.cpp", "c.cpp"}}},
      {"the same helper in two unnamed namespaces",
       {{"area/a.cpp", "namespace {\nbool Fail(int) { return false; }\n}\n"},
        {"area/b.cpp", "namespace {\nbool Fail(int) { return true; }\n}\n"}},
       {}},
      {"a static overload of another type would be chosen silently",
       {{"area/a.cpp", "static int Scale(int v) { return v; }\nint A() { return Scale(1); }\n"},
        {"area/b.cpp", "static double Scale(double v) { return v; }\ndouble B() { return Scale(1); }\n"},
        {"area/c.cpp", plain}},
       {{"b.cpp", "c.cpp"}}},
      {"an earlier source's constant met in a later source's header",
       {{"area/a.cpp", "constexpr double kTwoPi = 6.28;\n"},
        {"area/geo.h", "inline double Turn(double a) { return a / kTwoPi; }\n"},
        {"area/b.cpp", "#include \"geo.h\"\n"}},
       {}},
      {"a later source's own constant named in an earlier source's header",
       {{"area/geo.h", "extern const double kTwoPi;\n"},
        {"area/a.cpp", "#include \"area/geo.h\"\n"},
        {"area/b.cpp", "namespace {\nconstexpr double kTwoPi = 6.28;\n}\n"}},
       {}},
      {"a source that defines a macro or opens a namespace is alone",
       {{"area/a.cpp", plain}, {"area/b.cpp", "#define AREA 1\n"}, {"area/c.cpp", plain + "namespace x {}\n"},
        {"area/d.cpp", "namespace x {}\nusing namespace x;\n"}, {"area/e.cpp", "int E();\n"}},
       {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Batches(c.files), c.expected) << c.what;
}

TEST(UnityGroupsTest, ABatchHoldsAtMostItsSize) {
  std::vector<std::pair<std::string, std::string>> files;
  for (char name = 'a'; name <= 'e'; ++name)
    files.push_back({std::string("area/") + name + ".cpp", std::string("int F") + name + "();\n"});
  // Five sources at two a batch give a b and c d; e.cpp is left over alone and so is not listed.
  EXPECT_EQ(Batches(files, 2), (Batching{{"a.cpp", "b.cpp"}, {"c.cpp", "d.cpp"}}));
  // With a size of one no two sources can share, so no batch is listed at all.
  EXPECT_EQ(Batches(files, 1), Batching{});
}

}  // namespace
