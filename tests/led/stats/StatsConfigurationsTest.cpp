// Statistics configurations: reading the file's values, the round trip
// through the file, the factory set and an unreadable file at start-up.
#include "led/stats/StatsConfigurations.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/files/FileHelpers.h"

namespace {

// The values cover the reader's special cases: a decimal comma in the font height, a missing
// width, a width of 0 and a fractional one. The items are also out of order, with 2, 1, 3.
const char* kTwoActive = R"(<?xml version="1.0" encoding="UTF-8"?>
<configurations>
<stat-config name="First" active="1" font-height-pct="0,02">
<stats>
<stat name="A" template="$A" desc="a" order="2" notes="x" status="3"/>
<stat name="B" template="$B" desc="b" order="1" notes="" status="0" width-pct="0"/>
<stat name="C" template="$C" desc="c" order="3" notes="" status="0" width-pct="55.5"/>
</stats>
</stat-config>
<stat-config name="Second" active="1" font-height-pct="0.5">
<stats/>
</stat-config>
</configurations>
)";

TEST(StatsConfigurationsTest, ReadsTheFileValues) {
  StatsConfigurations list;
  ASSERT_TRUE(list.ReadText(kTwoActive));
  ASSERT_EQ(list.GetCount(), 2);
  StatsConfiguration* active = list.GetActive();
  ASSERT_NE(active, nullptr);
  // Both configurations are marked active, and the first in the list is returned.
  EXPECT_EQ(active->GetName(), "First");
  // A decimal comma reads as the same number.
  EXPECT_FLOAT_EQ(active->GetFontHeight(), 0.02f);
  ASSERT_EQ(active->GetItemCount(), 3);
  // Missing and 0 widths read as 100.
  EXPECT_FLOAT_EQ(active->GetItem(0)->GetWidthPercentage(), 100.0f);
  EXPECT_FLOAT_EQ(active->GetItem(1)->GetWidthPercentage(), 100.0f);
  EXPECT_FLOAT_EQ(active->GetItem(2)->GetWidthPercentage(), 55.5f);
  // Status 3 has both bits set, 1 for shown and 2 for a letter item.
  EXPECT_TRUE(active->GetItem(0)->IsShown());
  EXPECT_TRUE(active->GetItem(0)->IsLetterItem());
  // Sorting rearranges the items themselves, so positions used above no longer hold: A, B, C with
  // orders 2, 1, 3 become B, A, C.
  active->SortItemsByOrder();
  EXPECT_EQ(active->GetItem(0)->GetName(), "B");

  // An unparsable text leaves the list as it was.
  EXPECT_FALSE(list.ReadText("<configurations><stat-config"));
  EXPECT_EQ(list.GetCount(), 2);
  StatsConfigurations none;
  // An empty list has no active configuration, so callers must expect a null pointer.
  EXPECT_EQ(none.GetActive(), nullptr);
}

TEST(StatsConfigurationsTest, SaveLoadSaveIsByteEqual) {
  StatsConfigurations list;
  list.ResetToFactory();
  StatItem item;
  item.SetName("NOTE");
  // Brackets, an ampersand and quotes have to be escaped when written and come back unchanged when
  // read.
  item.SetTemplate("<$A & \"B\">");
  // An XML reader turns raw line breaks inside an attribute into spaces, so these survive only if
  // they are written as character references.
  item.SetNotes("first line\r\nsecond line\r\nthird");
  list.GetAt(1)->AddItem(item);
  const std::string path = StatsConfigurations::GetFilePath();
  ASSERT_TRUE(list.Save());
  EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
  const std::string first = ReadFileToString(path.c_str());

  StatsConfigurations again;
  ASSERT_TRUE(again.Load());
  // The second factory configuration has six items, at 0 to 5, so the added one is at 6.
  const StatItem* read = again.GetAt(1)->GetItem(6);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetNotes(), "first line\r\nsecond line\r\nthird");
  EXPECT_EQ(read->GetTemplate(), "<$A & \"B\">");
  ASSERT_TRUE(again.Save());
  // Saving what was just loaded must give the same bytes, so nothing drifts from one save to the
  // next.
  EXPECT_EQ(ReadFileToString(path.c_str()), first);
  // The path is the one Save and Load use by default, so the file is removed to keep it from later
  // tests.
  std::remove(path.c_str());
}

TEST(StatsConfigurationsTest, FactorySet) {
  StatsConfigurations list;
  list.ResetToFactory();
  ASSERT_EQ(list.GetCount(), 2);
  StatsConfiguration* english = list.GetAt(0);
  EXPECT_EQ(english->GetName(), "English");
  EXPECT_TRUE(english->IsActive());
  EXPECT_FLOAT_EQ(english->GetFontHeight(), 0.013f);
  ASSERT_EQ(english->GetItemCount(), 17);
  // Orders run from 1 to 17 without a gap and match the positions, so sorting the factory set
  // changes nothing.
  for (int i = 0; i < 17; ++i) EXPECT_EQ(english->GetItem(i)->GetOrder(), i + 1);
  EXPECT_EQ(english->GetItem(0)->GetStatus(), 7);
  EXPECT_FLOAT_EQ(english->GetItem(1)->GetWidthPercentage(), 70.0f);
  EXPECT_EQ(english->GetItem(16)->GetTemplate(), "$CANDEPTH");
  StatsConfiguration* metric = list.GetAt(1);
  EXPECT_FALSE(metric->IsActive());
  ASSERT_EQ(metric->GetItemCount(), 6);
  EXPECT_EQ(metric->GetItem(1)->GetTemplate(), "$CMD2 cd/m2");
  EXPECT_EQ(list.GetActive(), english);
}

TEST(StatsConfigurationsTest, StartupKeepsAnUnreadableFileAside) {
  const std::string path = StatsConfigurations::GetFilePath();
  // The folder may not exist yet, and WriteStringToFile is given only the file's path. An existing
  // folder is no error.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(WriteStringToFile(path.c_str(), "<configurations><stat-config name='x'"));
  StatsConfigurations list;
  list.LoadAtStartup();
  // The unreadable text is kept unchanged under the added ".bad" ending.
  EXPECT_EQ(ReadFileToString((path + ".bad").c_str()), "<configurations><stat-config name='x'");
  StatsConfigurations written;
  // The usual path now holds a readable file with the two configurations that stand in for the
  // broken one.
  ASSERT_TRUE(written.Load());
  EXPECT_EQ(written.GetCount(), 2);

  // A readable file is kept as it is.
  StatsConfigurations one;
  ASSERT_TRUE(one.ReadText(kTwoActive));
  ASSERT_TRUE(one.Save());
  StatsConfigurations startup;
  startup.LoadAtStartup();
  EXPECT_EQ(startup.GetCount(), 2);
  // The name settles it: the factory set also has two configurations, but its first is called
  // "English".
  EXPECT_EQ(startup.GetAt(0)->GetName(), "First");
  std::remove(path.c_str());
  std::remove((path + ".bad").c_str());
}

}  // namespace
