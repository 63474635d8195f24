// Seeding the user's data folder from the program's default data set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "services/DataFolderSeed.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& text) {
  // An ofstream creates a file but not the folders above it, so these come first.
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST(DataFolderSeedTest, CopiesWhatIsMissingAndKeepsTheUsersFiles) {
  fs::path root = fs::path(std::getenv("LUMAFORM_DATA")) / "seed-test";
  // What an earlier run left behind after stopping midway would change the counts below, so the
  // tree starts empty.
  fs::remove_all(root);
  fs::path source = root / "data";
  fs::path target = root / "user";
  Write(source / "language.dat", "en\n1033\n");
  Write(source / "Options.dat", "shipped");
  Write(source / "FontKeywords" / "Standard.db", "keywords");
  Write(target / "Options.dat", "the user's own");

  // Three files are in the source and Options.dat already stands in the target, so 3 - 1 = 2 are
  // counted; the FontKeywords folder made on the way adds nothing.
  EXPECT_EQ(SeedDataFolder(source.string(), target.string()), 2);
  EXPECT_EQ(Read(target / "language.dat"), "en\n1033\n");
  EXPECT_EQ(Read(target / "FontKeywords" / "Standard.db"), "keywords");
  EXPECT_EQ(Read(target / "Options.dat"), "the user's own");

  // A second start copies nothing, and a file the user deleted comes back.
  EXPECT_EQ(SeedDataFolder(source.string(), target.string()), 0);
  fs::remove(target / "language.dat");
  EXPECT_EQ(SeedDataFolder(source.string(), target.string()), 1);

  // A source folder that does not exist counts as nothing to copy.
  EXPECT_EQ(SeedDataFolder((root / "missing").string(), target.string()), 0);
  fs::remove_all(root);
}

}  // namespace
