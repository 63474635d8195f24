// The save dialog's types: which format a name and a chosen type write,
// and the type list the dialog offers with and without legacy saves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/resources/ResourceStrings.h"
#include "document/LayoutFileFactory.h"

namespace {

TEST(LayoutSaveTypes, TheNameAndTheChosenTypeGiveTheFormatWritten) {
  struct Case {
    const char* name;
    int chosen;
    bool legacy;
    const char* written;  // the name saved under
    int type;             // the type written
  };
  const Case cases[] = {
      // The type's extension goes behind a name without one, or with one of
      // no layout format.
      {"/w/Shop", 1, false, "/w/Shop.lm", 1},
      {"/w/Shop", 6, false, "/w/Shop.kvq", 6},
      {"/w/Shop", 3, true, "/w/Shop.lyt", 3},
      {"/w/Shop.v2", 1, false, "/w/Shop.v2.lm", 1},
      {"/w/.hidden", 6, false, "/w/.hidden.kvq", 6},
      // A name with the type's own extension, in any case.
      {"/w/Shop.lm", 1, false, "/w/Shop.lm", 1},
      {"/w/Shop.KVQ", 6, false, "/w/Shop.KVQ", 6},
      {"/w/Shop.lyt", 4, true, "/w/Shop.lyt", 4},
      // An extension of another format the program writes switches to it.
      {"/w/Shop.kvq", 1, false, "/w/Shop.kvq", 6},
      {"/w/Shop.lm", 6, false, "/w/Shop.lm", 1},
      {"/w/Shop.lm", 2, true, "/w/Shop.lm", 1},
      {"/w/Shop.lyt", 1, true, "/w/Shop.lyt", 2},
      {"/w/Shop.Lyt", 6, true, "/w/Shop.Lyt", 2},
      // Without legacy saves a ".lyt" name keeps a legacy type, which the
      // save refuses, rather than XML under ".lyt".
      {"/w/Shop.lyt", 1, false, "/w/Shop.lyt", 2},
      {"/w/Shop.lyt", 6, false, "/w/Shop.lyt", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " as type " + std::to_string(c.chosen));
    std::string name = c.name;
    EXPECT_EQ(ResolveLayoutSaveType(name, c.chosen, c.legacy), c.type);
    EXPECT_EQ(name, c.written);
  }
  std::string name = "/w/Shop.lm";
  EXPECT_EQ(ResolveLayoutSaveType(name, 0, true), 0);
  EXPECT_EQ(ResolveLayoutSaveType(name, 7, true), 0);
}

TEST(LayoutSaveTypes, EachTypeWritesItsFormatUnderItsExtension) {
  int count = 0;
  const LayoutSaveType* types = LayoutSaveTypes(count);
  ASSERT_EQ(count, 6);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i + 1);
    const LayoutSaveType& type = types[i];
    const LayoutFileKind kind = type.database ? LayoutFileKind::SQL
                                : type.xml    ? LayoutFileKind::XML
                                              : LayoutFileKind::V6;
    EXPECT_STREQ(LayoutKindExtension(kind), type.extension);
    EXPECT_EQ(type.legacy, !type.xml && !type.database);
    EXPECT_FALSE(IsForeignLayoutExtension(std::string("/w/a") + type.extension, kind));
  }
  EXPECT_EQ(types[0].version, 7.0f);
  EXPECT_EQ(types[1].version, 6.5f);
  EXPECT_EQ(types[4].version, 4.1f);
  EXPECT_TRUE(IsForeignLayoutExtension("/w/a.lyt", LayoutFileKind::XML));
  EXPECT_TRUE(IsForeignLayoutExtension("/w/a.LM", LayoutFileKind::SQL));
  EXPECT_TRUE(IsForeignLayoutExtension("/w/a.kvq", LayoutFileKind::V7));
  // Background saves and backups write under names of no layout format.
  EXPECT_FALSE(IsForeignLayoutExtension("/w/a.ASL", LayoutFileKind::V7));
  EXPECT_FALSE(IsForeignLayoutExtension("/w/Backup of a", LayoutFileKind::XML));
}

TEST(LayoutSaveTypes, TheDialogListsTheFormatsThatMayBeWritten) {
  const std::string all = GetResString2(19020);
  std::vector<int> rows;
  EXPECT_EQ(LayoutSaveTypeList(all, true, rows), all);
  EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  const std::string modern = LayoutSaveTypeList(all, false, rows);
  EXPECT_EQ(modern, "Lumaform 7 (*.lm)|*.lm|Lumaform Layout Database (*.kvq)|*.kvq||");
  EXPECT_EQ(rows, (std::vector<int>{1, 6}));
  // A translated list of fewer types lists what it has.
  EXPECT_EQ(LayoutSaveTypeList("Lumaform 7 (*.lm)|*.lm||", false, rows),
            "Lumaform 7 (*.lm)|*.lm||");
  EXPECT_EQ(rows, (std::vector<int>{1}));
}

}  // namespace
