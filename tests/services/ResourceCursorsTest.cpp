// Cursor resources: the XPM reader with its hot spot and its refusals, and
// the program's own cursors, loaded once each.
#include <gtest/gtest.h>

#include <string>

#include "services/resources/ResourceCursors.h"
#include "platform/windows/Cursors.h"

namespace {

std::string Xpm(const char* values, int rows = 4) {
  std::string text = "/* XPM */\nstatic const char* c[] = {\n\"";
  text += values;
  text += "\",\n\"  c None\",\n\"# c #000000\",\n";
  for (int i = 0; i < rows; ++i) text += "\"#  #\",\n";
  return text + "};\n";
}

TEST(ResourceCursorsTest, AnImageGivesACursorWithTheHotSpotOfItsValuesLine) {
  struct Case {
    const char* values;
    POINT hot;
  };
  // The hot spot is kept inside the image.
  for (const Case& c :
       {Case{"4 4 2 1 3 2", {3, 2}}, Case{"4 4 2 1", {0, 0}}, Case{"4 4 2 1 9 -5", {3, 0}}}) {
    const std::string text = Xpm(c.values);
    HCURSOR cursor = CreateCursorFromXpm(text.data(), text.size());
    ASSERT_NE(cursor, nullptr) << c.values;
    POINT hot{};
    ASSERT_TRUE(GetCursorHotSpot(cursor, &hot));
    EXPECT_EQ(hot.x, c.hot.x) << c.values;
    EXPECT_EQ(hot.y, c.hot.y) << c.values;
    EXPECT_FALSE(IsStandardCursor(cursor));
    EXPECT_TRUE(DestroyCursor(cursor));
  }
  for (const std::string& bad :
       {std::string("not an image"), Xpm("300 4 2 1"), Xpm("4 4 2 1", 2), std::string()}) {
    EXPECT_EQ(CreateCursorFromXpm(bad.data(), bad.size()), nullptr) << bad;
  }
  EXPECT_FALSE(DestroyCursor(LoadCursor(nullptr, IDC_ARROW)));
}

TEST(ResourceCursorsTest, TheProgramsCursorsAreItsOwnImagesLoadedOnce) {
  // The layout tool's, the handles', the text handles' and the mover's;
  // the freehand LED tool's turning, inserting and measuring ones and the
  // tool move cursor.
  for (unsigned id : {22u, 23230u, 2322u, 23236u, 23237u, 23235u, 232u, 24u, 25u, 34u, 35u, 36u,
                      23247u, 21u, 39u, 31021u, 31022u, 31024u, 404u}) {
    HCURSOR cursor = LoadResCursor(id);
    ASSERT_NE(cursor, nullptr) << id;
    EXPECT_FALSE(IsStandardCursor(cursor)) << id;
    EXPECT_EQ(LoadResCursor(id), cursor) << id;
    POINT hot{-1, -1};
    ASSERT_TRUE(GetCursorHotSpot(cursor, &hot));
    EXPECT_TRUE(hot.x >= 0 && hot.x < 32 && hot.y >= 0 && hot.y < 32) << id;
  }
  // The pointers point with their tip, the others with their middle.
  POINT hot{};
  GetCursorHotSpot(LoadResCursor(22), &hot);
  EXPECT_EQ(hot.x, 1);
  GetCursorHotSpot(LoadResCursor(2322), &hot);
  EXPECT_EQ(hot.x, 16);
  EXPECT_EQ(LoadResCursor(64999), nullptr);
  EXPECT_EQ(LoadResCursorByName("NOSUCHCURSOR"), nullptr);
}

}  // namespace
