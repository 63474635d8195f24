// The text form of accelerator tables.
#include <gtest/gtest.h>

#include "services/resources/ResourceAccelerators.h"
#include "platform/windows/VirtualKeys.h"

namespace {

TEST(ResourceAcceleratorsTest, ReadsEntriesAndStopsAtTheFirstBadLine) {
  struct Case {
    const char* name;
    const char* text;
    bool ok;
    std::size_t count;
    const char* error;
  } cases[] = {
      {"empty", "", true, 0, ""},
      {"comments only", "# nothing yet\n\n   # still nothing\n", true, 0, ""},
      {"entries",
       "VK_DELETE 300 VIRTKEY\n'S' 0xE103 VIRTKEY CONTROL # save\nVK_F12 5 VIRTKEY SHIFT ALT\n",
       true, 3, ""},
      {"quoted hash", "'#' 7\n", true, 1, ""},
      {"unknown key", "VK_NOPE 3 VIRTKEY\n", false, 0, "line 1: no key"},
      {"no command", "'a'\n", false, 0, "line 1: no command"},
      {"command out of range", "'a' 70000\n", false, 0, "line 1: bad command"},
      {"zero command", "'a' 0\n", false, 0, "line 1: bad command"},
      {"unknown flag", "'a' 4 VIRTKEY\n'b' 5 HYPER\n", false, 1, "line 2: unknown flag"},
      {"function key out of range", "VK_F25 4 VIRTKEY\n", false, 0, "line 1: no key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ACCEL> entries;
    std::string error;
    EXPECT_EQ(ParseAcceleratorText(c.text, entries, &error), c.ok);
    EXPECT_EQ(entries.size(), c.count);
    if (!c.ok) {
      EXPECT_EQ(error, c.error);
    }
  }
  std::vector<ACCEL> entries;
  // The error text is optional and is left out here. The size is not checked before entries[0] and
  // entries[1] are used, so both lines have to parse.
  ASSERT_TRUE(ParseAcceleratorText("'S' 0xE103 VIRTKEY CONTROL\nVK_F12 5 VIRTKEY\n", entries));
  EXPECT_EQ(entries[0].key, 'S');
  // ACCEL keeps the command in 16 bits: 0xE103 is 57603 and fits, while the 70000 above does not.
  EXPECT_EQ(entries[0].cmd, 0xE103);
  EXPECT_EQ(entries[0].fVirt, FVIRTKEY | FCONTROL);
  EXPECT_EQ(entries[1].key, VK_F12);
}

TEST(ResourceAcceleratorsTest, BuiltInTablesLoad) {
  // The start-up tables exist; those without entries load as no table.
  for (unsigned id : {106u, 373u, 31015u, 51u, 31118u}) {
    SCOPED_TRACE(id);
    std::vector<ACCEL> entries;
    // True means that the table exists, even when entries stays empty. An id without a table gives
    // false below, so the two cases can be told apart.
    EXPECT_TRUE(LoadAcceleratorEntries(id, entries));
  }
  std::vector<ACCEL> entries;
  EXPECT_FALSE(LoadAcceleratorEntries(999, entries));
  EXPECT_EQ(LoadResAccelerators(999), nullptr);
}

}  // namespace
