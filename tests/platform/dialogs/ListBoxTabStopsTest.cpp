// The tab stops of a plain list box's rows.
#include "platform/dialogs/ListBoxTabStops.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <vector>

namespace {

struct TabCase {
  const char* what;
  std::vector<int> stops;  // dialog units
  std::vector<int> widths;  // pixels of each part
  std::vector<int> lefts;   // expected, average character width 8 (2 px a unit)
};

TEST(ListBoxTabStops, PartsStartAtTheFirstStopRightOfTheTextBefore) {
  // A dialog unit is a quarter of the average character width, so at width 8 the stops 80 and 250
  // lie at 160 and 500 pixels. In the first case the text ends at 60 and moves on to 160, then
  // ends at 190 and moves on to 500.
  const std::vector<TabCase> cases = {
      {"short and long names meet at one stop", {80, 250}, {60, 30, 10}, {0, 160, 500}},
      {"a long name passes to the next stop", {80, 250}, {170, 30}, {0, 500}},
      {"past the last stop a character's width", {80, 250}, {520, 10}, {0, 528}},
      {"no stops: every 32 units", {}, {10, 70, 5}, {0, 64, 192}},
      {"one stop: each multiple of it", {20}, {45, 5}, {0, 80}},
      {"a part ending on a stop goes to the next", {80, 250}, {160, 5}, {0, 500}},
  };
  for (const TabCase& c : cases)
    EXPECT_EQ(ListTabPositions(c.stops, 8, c.widths), c.lefts) << c.what;
}

// The left edge of the dark pixels of a row's image right of column from.
int FirstInkFrom(const QImage& image, int top, int bottom, int from) {
  // Columns are the outer loop, so the first dark pixel found is the leftmost in the whole row.
  for (int x = from; x < image.width(); ++x)
    for (int y = top; y < bottom; ++y)
      if (qGray(image.pixel(x, y)) < 100) return x;
  return -1;
}

TEST(ListBoxTabStops, TheSecondColumnOfShortAndLongNamesStartsAtOneEdge) {
  QListWidget list;
  list.resize(500, 80);
  list.addItem(QStringLiteral("Alpha\tSL-A1"));
  list.addItem(QStringLiteral("Beta Channel Long Name\tSL-B2"));
  SetListTabStops(&list, {120});
  // The second call replaces the first one's stops.
  SetListTabStops(&list, {120, 250});
  list.show();
  QApplication::processEvents();
  const QImage image = list.viewport()->grab().toImage();
  const QRect first = list.visualItemRect(list.item(0));
  const QRect second = list.visualItemRect(list.item(1));
  const int average = list.fontMetrics().averageCharWidth();
  const int longName = list.fontMetrics().horizontalAdvance(QStringLiteral("Beta Channel Long Name"));
  // At an average width of 8 the stop lies at 240 pixels. A longer name would push its number to
  // the next stop, and the two rows could not line up.
  ASSERT_LT(longName, 120 * average / 4) << "the long name must end before the stop";
  // Starts just past the longer name, so neither row's name is mistaken for its number.
  const int from = second.left() + longName + 4;
  const int a = FirstInkFrom(image, first.top(), first.bottom(), from);
  const int b = FirstInkFrom(image, second.top(), second.bottom(), from);
  // Also fails on the -1 that means nothing dark was found.
  ASSERT_GT(a, 0);
  EXPECT_NEAR(a, b, 1) << "the part numbers start at different places";
}

TEST(ListBoxTabStops, APlainListDrawsByItsStopsOnce) {
  QListWidget list;
  QAbstractItemDelegate* before = list.itemDelegate();
  SetListTabStops(&list, {80});
  EXPECT_NE(list.itemDelegate(), before);  // a plain list draws by its stops
  QAbstractItemDelegate* tabs = list.itemDelegate();
  SetListTabStops(&list, {80, 120});
  EXPECT_EQ(list.itemDelegate(), tabs);  // set again, the same drawing
  // Two stops, not three: the new list replaced the old one.
  EXPECT_EQ(list.property("tabStops").toList().size(), 2);
}

}  // namespace
