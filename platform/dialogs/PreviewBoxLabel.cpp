/*
 * Turns left-button drags over the centred picture into a box stored as fractions from 0 to 1. A
 * press fixes the anchor, each move rebuilds the box from anchor to pointer, and the release
 * finishes it and calls boxChanged; paintEvent maps the fractions back to pixels. The dragging_
 * flag ties the mouse handlers together: without a press on a shown picture, moves and releases go
 * to QLabel.
 */
#include "platform/dialogs/PreviewBoxLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

PreviewBoxLabel::PreviewBoxLabel(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  setCursor(Qt::CrossCursor);
}

void PreviewBoxLabel::ClearBox() {
  box_ = QRectF();
  dragging_ = false;
  update();
}

// Works out again where AlignCenter puts the pixmap, with its size in device-independent pixels,
// since a high-resolution pixmap has more pixels than it covers in the label.
QRect PreviewBoxLabel::PictureRect() const {
  const QPixmap shown = pixmap();
  if (shown.isNull()) return {};
  const QRect inside = contentsRect();
  QRect picture(QPoint(0, 0), shown.deviceIndependentSize().toSize());
  picture.moveCenter(inside.center());
  return picture;
}

QPointF PreviewBoxLabel::Fraction(const QPoint& point) const {
  const QRect picture = PictureRect();
  if (picture.isEmpty()) return {};
  // For a picture 100 wide that starts at 40, x 65 gives 0.25, and x 200 gives 1.6, which is
  // clamped to 1.
  const double x = static_cast<double>(point.x() - picture.left()) / picture.width();
  const double y = static_cast<double>(point.y() - picture.top()) / picture.height();
  return {std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0)};
}

void PreviewBoxLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || PictureRect().isEmpty()) {
    QLabel::mousePressEvent(event);
    return;
  }
  dragging_ = true;
  anchor_ = Fraction(event->position().toPoint());
  box_ = QRectF(anchor_, anchor_);
  update();
}

void PreviewBoxLabel::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) {
    QLabel::mouseMoveEvent(event);
    return;
  }
  // Dragging up or left would give a negative size; normalized swaps the edges.
  box_ = QRectF(anchor_, Fraction(event->position().toPoint())).normalized();
  update();
}

void PreviewBoxLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_ || event->button() != Qt::LeftButton) {
    QLabel::mouseReleaseEvent(event);
    return;
  }
  dragging_ = false;
  box_ = QRectF(anchor_, Fraction(event->position().toPoint())).normalized();
  // A click marks nothing: the whole picture is meant again.
  if (box_.width() <= 0 || box_.height() <= 0) box_ = QRectF();
  update();
  if (boxChanged) boxChanged(box_);
}

void PreviewBoxLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  const QRect picture = PictureRect();
  if (box_.isEmpty() || picture.isEmpty()) return;
  QPainter painter(this);
  const QRectF frame(picture.left() + box_.left() * picture.width(),
                     picture.top() + box_.top() * picture.height(),
                     box_.width() * picture.width(), box_.height() * picture.height());
  painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
  painter.drawRect(frame);
}
