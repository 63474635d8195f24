/*
 * Reads PDF pages and turns them into pixels through QPdfDocument, kept behind Impl. Load puts a
 * document in place only once it has opened with at least one page, so PageSize and Render need to
 * test just the pointer and the page index, which counts from 0. After a failed Load no document
 * is left, and both answer failure.
 */
#include "platform/system/PdfPageSource.h"

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QString>

struct CPdfPageSource::Impl {
  std::unique_ptr<QPdfDocument> document;
};

CPdfPageSource::CPdfPageSource() : impl_(std::make_unique<Impl>()) {}

// Defined here because Impl is incomplete in the header, and unique_ptr needs the full type to
// delete it.
CPdfPageSource::~CPdfPageSource() = default;

bool CPdfPageSource::Load(const std::string& path) {
  impl_->document.reset();
  auto document = std::make_unique<QPdfDocument>();
  if (document->load(QString::fromStdString(path)) != QPdfDocument::Error::None ||
      document->pageCount() < 1)
    return false;
  impl_->document = std::move(document);
  return true;
}

bool CPdfPageSource::PageSize(int page, double& width, double& height) const {
  if (!impl_->document || page < 0 || page >= impl_->document->pageCount()) return false;
  const QSizeF size = impl_->document->pagePointSize(page);
  width = size.width();
  height = size.height();
  return width > 0 && height > 0;
}

std::vector<std::uint32_t> CPdfPageSource::Render(int page, int width, int height) const {
  if (!impl_->document || width <= 0 || height <= 0 || page < 0 ||
      page >= impl_->document->pageCount())
    return {};
  const QImage rendered = impl_->document->render(page, QSize(width, height));
  QImage out(width, height, QImage::Format_ARGB32);
  // The rendered page can have transparent parts; drawn over white, they come out as white paper.
  out.fill(Qt::white);
  {
    // The inner scope ends the painter before the pixels of out are read.
    QPainter painter(&out);
    painter.drawImage(0, 0, rendered);
  }
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(out.constScanLine(y));
    // Row y starts at y * width: at a width of 100, row 2 begins at pixel 200.
    std::copy(row, row + width, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  return pixels;
}
