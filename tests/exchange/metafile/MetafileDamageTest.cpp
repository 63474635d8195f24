// The metafile readers over damaged copies of the logo fixtures: every
// truncation and a fixed series of changed bytes is read without a fault.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "exchange/metafile/EMFImporter.h"
#include "exchange/metafile/MetafileImportGroup.h"
#include "exchange/metafile/WMFImport.h"
#include "geometry/veclist.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/gdi/Metafile.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace {

// A file that cannot be opened gives an empty vector. Both tests check the size before they call
// Damaged, which needs at least one byte because it takes a remainder by the size.
std::vector<std::uint8_t> Fixture(const char* name) {
  std::ifstream in(FixturesFolder() + "/metafile/" + name, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The damaged copies: every prefix, then 300 copies with up to four bytes
// changed (a fixed seed, so that a failure comes back).
std::vector<std::vector<std::uint8_t>> Damaged(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::vector<std::uint8_t>> out;
  // Lengths run from 0 to size - 1, so the undamaged file is not among the prefixes.
  for (std::size_t n = 0; n < bytes.size(); ++n) out.emplace_back(bytes.begin(), bytes.begin() + n);
  std::mt19937 random(171);
  for (int i = 0; i < 300; ++i) {
    std::vector<std::uint8_t> copy = bytes;
    // i = 0 changes one byte, i = 3 four, and i = 4 one again. A position may come up twice or get
    // its old value back.
    for (int k = 0; k < 1 + i % 4; ++k)
      copy[random() % copy.size()] = static_cast<std::uint8_t>(random());
    out.push_back(std::move(copy));
  }
  return out;
}

class MetafileDamageTest : public ::testing::Test {
 protected:
  void SetUp() override { MessageBoxScript::Enable(); }
  void TearDown() override { MessageBoxScript::Clear(); }
};

TEST_F(MetafileDamageTest, DamagedEnhancedMetafilesAreReadWithoutFault) {
  const std::vector<std::uint8_t> logo = Fixture("logo.emf");
  ASSERT_GT(logo.size(), 88u);
  int read = 0;
  for (const std::vector<std::uint8_t>& bytes : Damaged(logo)) {
    HENHMETAFILE metafile = SetEnhMetaFileBits(bytes.size(), bytes.data());
    // A copy that is refused here has nothing to import and counts neither way.
    if (!metafile) continue;
    CEMFImporter importer;
    CMetafileImportGroup group(nullptr);
    importer.Init(nullptr);
    // No result is demanded of a single copy; the final count only shows that some got through the
    // whole import.
    if (importer.Import(metafile, group, nullptr)) ++read;
    DeleteEnhMetaFile(metafile);
    MessageBoxScript::Clear();
  }
  EXPECT_GT(read, 0);
}

TEST_F(MetafileDamageTest, DamagedWindowsMetafilesAreReadWithoutFault) {
  const std::vector<std::uint8_t> logo = Fixture("logo.wmf");
  ASSERT_GT(logo.size(), 40u);
  const std::string path = (FreshTestFolder("wmfdamage") / "d.wmf").string();
  int read = 0;
  for (const std::vector<std::uint8_t>& bytes : Damaged(logo)) {
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // ReadWMFFile opens it. Truncation keeps the tail of a longer copy out of a shorter one.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    CMetafileImportGroup group(nullptr);
    read += ReadWMFFile(group, path.c_str());
    // The same bytes also go through the second reader from memory. It must answer 1 for every
    // copy accepted as a metafile, however damaged its records are.
    if (HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data())) {
      VECLIST vectors("VEC");
      EXPECT_EQ(MetaFileToVectors(nullptr, metafile, &vectors, nullptr), 1);
      DeleteMetaFile(metafile);
    }
  }
  EXPECT_GT(read, 0);
}

}  // namespace
