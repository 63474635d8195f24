#include "platform/dialogs/ListBoxColumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QSizePolicy>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/dialogs/DialogInternals.h"

// The header of a list given columns, kept on the list by name (it is a
// child of the control's window, beside the list).
QHeaderView* ListBoxColumnsHeaderOf(QListWidget* list) {
  return list ? qobject_cast<QHeaderView*>(list->property("listColumnsHeader").value<QObject*>())
              : nullptr;
}

QListWidget* ListBoxColumnsListOf(HWND list) {
  return qobject_cast<QListWidget*>(DialogControlWidget(list));
}

namespace {

constexpr int kPadding = 4;

// Draws a row's tab-separated parts at the header's column edges.
class ColumnRowDelegate : public QStyledItemDelegate {
 public:
  ColumnRowDelegate(QHeaderView* header, QObject* parent)
      : QStyledItemDelegate(parent), header_(header) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    const QStringList parts = text.split(QLatin1Char('\t'));
    painter->save();
    const bool selected = (opt.state & QStyle::State_Selected) != 0;
    painter->setPen(opt.palette.color(QPalette::Normal,
                                      selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    const int count = header_->count();
    for (int i = 0; i < parts.size(); ++i) {
      // Parts beyond the columns are not shown, as in a report list.
      if (i >= count) break;
      const int left = opt.rect.left() + header_->sectionViewportPosition(i);
      const int width = header_->sectionSize(i);
      const QRect cell(left + kPadding, opt.rect.top(), width - 2 * kPadding, opt.rect.height());
      if (cell.width() <= 0) continue;
      const QString shown = opt.fontMetrics.elidedText(parts[i], Qt::ElideRight, cell.width());
      painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
    painter->restore();
  }

 private:
  QHeaderView* header_;
};

}  // namespace

bool SetListBoxColumns(HWND hwnd, const std::vector<ListBoxColumn>& columns) {
  QListWidget* list = ListBoxColumnsListOf(hwnd);
  if (!list) return false;
  QWidget* host = list->parentWidget();
  auto* layout = host ? qobject_cast<QVBoxLayout*>(host->layout()) : nullptr;
  if (!layout) return false;
  QHeaderView* header = ListBoxColumnsHeaderOf(list);
  QStandardItemModel* model = nullptr;
  if (!header) {
    // The header sits in the control's window above the rows, as a
    // report list's does; it belongs to the list so that it goes with it.
    header = new QHeaderView(Qt::Horizontal, host);
    header->setObjectName(QStringLiteral("listColumns"));
    model = new QStandardItemModel(header);
    header->setModel(model);
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The rows below take the rest of the control.
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->insertWidget(0, header);
    list->setProperty("listColumnsHeader", QVariant::fromValue<QObject*>(header));
    list->setItemDelegate(new ColumnRowDelegate(header, list));
    QObject::connect(header, &QHeaderView::sectionResized, list,
                     [list] { list->viewport()->update(); });
    header->show();
  } else {
    model = qobject_cast<QStandardItemModel*>(header->model());
  }
  if (!model) return false;
  model->setColumnCount(static_cast<int>(columns.size()));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    model->setHorizontalHeaderItem(static_cast<int>(i),
                                   new QStandardItem(QString::fromStdString(columns[i].title)));
    header->resizeSection(static_cast<int>(i), columns[i].width);
  }
  // One row high (known once it has its titles).
  header->setFixedHeight(header->sizeHint().height());
  list->viewport()->update();
  return true;
}
