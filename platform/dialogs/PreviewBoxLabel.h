// The preview picture of the file dialog: a label showing a picture, on
// which the user drags a box with the left button to mark a part of it.
// The box is kept as fractions of the picture (left, top, right, bottom,
// measured from its top left corner), drawn as a dashed frame, and told to
// the owner when the button is released; a click without a drag clears it.
// Platform-internal: it exposes Qt types.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QRectF>
#include <functional>

class PreviewBoxLabel : public QLabel {
 public:
  explicit PreviewBoxLabel(QWidget* parent = nullptr);

  // The box as fractions of the picture; an empty rectangle for none.
  QRectF Box() const { return box_; }
  void ClearBox();
  // Where the picture lies in the label (empty without a picture).
  QRect PictureRect() const;
  // Told the box after each drag (an empty rectangle when cleared).
  std::function<void(const QRectF&)> boxChanged;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The label point as fractions of the picture, kept inside it.
  QPointF Fraction(const QPoint& point) const;

  QRectF box_;
  QPointF anchor_;
  bool dragging_ = false;
};
