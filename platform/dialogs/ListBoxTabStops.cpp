#include "platform/dialogs/ListBoxTabStops.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QVariant>
#include <algorithm>

namespace {

constexpr int kDefaultStop = 32;  // dialog units between stops when none is set

std::vector<int> StopsOf(const QListWidget* list) {
  std::vector<int> stops;
  for (const QVariant& v : list->property("tabStops").toList()) stops.push_back(v.toInt());
  return stops;
}

// Draws a row's tab-separated parts at the list's tab stops.
class TabStopRowDelegate : public QStyledItemDelegate {
 public:
  explicit TabStopRowDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    if (!text.contains(QLatin1Char('\t'))) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    const QStringList parts = text.split(QLatin1Char('\t'));
    std::vector<int> widths;
    for (const QString& part : parts) widths.push_back(opt.fontMetrics.horizontalAdvance(part));
    const std::vector<int> lefts =
        ListTabPositions(StopsOf(list_), opt.fontMetrics.averageCharWidth(), widths);
    painter->save();
    const bool selected = (opt.state & QStyle::State_Selected) != 0;
    painter->setPen(opt.palette.color(QPalette::Normal,
                                      selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    painter->setClipRect(textRect);
    for (int i = 0; i < parts.size(); ++i) {
      const QRect cell(textRect.left() + lefts[static_cast<std::size_t>(i)], textRect.top(),
                       widths[static_cast<std::size_t>(i)] + 1, textRect.height());
      painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts[i]);
    }
    painter->restore();
  }

 private:
  QListWidget* list_;
};

}  // namespace

std::vector<int> ListTabPositions(const std::vector<int>& stops, int averageCharWidth,
                                  const std::vector<int>& partWidths) {
  const int average = std::max(1, averageCharWidth);
  // Dialog units to pixels: a quarter of the average character width.
  auto pixels = [average](int units) { return units * average / 4; };
  std::vector<int> lefts;
  int x = 0;
  for (std::size_t i = 0; i < partWidths.size(); ++i) {
    if (i > 0) {
      if (stops.size() > 1) {
        int next = -1;
        for (int stop : stops) {
          if (pixels(stop) > x) {
            next = pixels(stop);
            break;
          }
        }
        x = next >= 0 ? next : x + average;
      } else {
        const int step = std::max(1, pixels(stops.empty() ? kDefaultStop : std::max(1, stops[0])));
        x = (x / step + 1) * step;
      }
    }
    lefts.push_back(x);
    x += partWidths[i];
  }
  return lefts;
}

void SetListTabStops(QListWidget* list, const std::vector<int>& stops) {
  if (!list) return;
  QList<QVariant> kept;
  for (int stop : stops) kept.push_back(stop);
  list->setProperty("tabStops", kept);
  // Only the plain drawing is replaced: an owner-drawn list or one with
  // columns draws its rows itself.
  QAbstractItemDelegate* drawing = list->itemDelegate();
  if (drawing && !dynamic_cast<TabStopRowDelegate*>(drawing) &&
      drawing->metaObject() == &QStyledItemDelegate::staticMetaObject)
    list->setItemDelegate(new TabStopRowDelegate(list));
  list->viewport()->update();
}
