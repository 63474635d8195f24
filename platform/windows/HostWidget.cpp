#include "platform/windows/HostWidget.h"

#include <QCloseEvent>
#include <algorithm>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QUrl>
#include <QWheelEvent>
#include <cstdint>

#include "platform/windows/DropDataObject.h"
#include "platform/windows/DropFiles.h"
#include "platform/windows/InputTranslation.h"
#include "platform/windows/MenuRecord.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowInternals.h"

namespace {
int g_eventDepth = 0;

// The local files of a drag; empty when it carries none.
std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  return paths;
}

// The data of a drag as a drop target sees it: the local files as one
// CF_HDROP entry where the URL list stands, every other format by name.
DropDataObject DropDataFromMime(const QMimeData* data) {
  std::vector<DropDataFormat> formats;
  if (!data) return DropDataObject();
  const std::vector<std::string> files = LocalFiles(data);
  for (const QString& name : data->formats()) {
    DropDataFormat format;
    format.name = name.toStdString();
    if (name == QStringLiteral("text/uri-list") && !files.empty()) {
      format.format = CF_HDROP;
      format.paths = files;
    }
    formats.push_back(std::move(format));
  }
  return DropDataObject(std::move(formats));
}

// The drag's point in the window's client coordinates.
POINT ClientPoint(HWND hwnd, const QPoint& at) {
  const WindowState* w = WindowLookup(hwnd);
  const QPoint client = at - QPoint(0, w ? w->menuBand : 0);
  return POINT{client.x(), client.y()};
}

// Draws the window's device-resolution pictures that still hold over the
// enlarged backing pixels of the region, dropping those that no longer do.
void DrawSharpPictures(QPainter& painter, WindowState& w, const QImage& image,
                       const QRegion& region) {
  // A picture whose backing pixels changed since it was made is gone: what
  // was drawn over it shows, enlarged.
  auto stale = [&](const WindowState::SharpPicture& p) {
    if (!image.rect().contains(p.rect)) return true;
    const std::uint32_t* shown = p.shown.data();
    for (int y = p.rect.top(); y <= p.rect.bottom(); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
      for (int x = p.rect.left(); x <= p.rect.right(); ++x, ++shown)
        if (((row[x] ^ *shown) & 0xFFFFFFu) != 0) return true;
    }
    return false;
  };
  w.sharp.erase(std::remove_if(w.sharp.begin(), w.sharp.end(), stale), w.sharp.end());
  painter.save();
  painter.setClipRegion(region);
  for (const WindowState::SharpPicture& p : w.sharp) {
    const QRect at = p.rect.translated(0, w.menuBand);
    if (region.intersects(at)) painter.drawImage(QRectF(at), p.device);
  }
  painter.restore();
}

struct EventScope {
  EventScope() { ++g_eventDepth; }
  ~EventScope() { --g_eventDepth; }
};
}  // namespace

HostWidget::HostWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), hwnd_(hwnd) {
  // The backing image covers every pixel, so Qt need not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_KeyCompression, false);
  setMouseTracking(true);
  // Focus moves only where the program's SetFocus puts it.
  setFocusPolicy(Qt::NoFocus);
}

HostWidget::~HostWidget() {
  if (hwnd_) WindowWidgetGone(hwnd_);
}

bool HostWidget::InsideEvent() { return g_eventDepth > 0; }

bool HostWidget::event(QEvent* event) {
  EventScope scope;
  if (!hwnd_) return QWidget::event(event);
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      InputFromMouse(hwnd_, this, static_cast<QMouseEvent*>(event));
      event->accept();
      return true;
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
      InputFromTablet(hwnd_, this, static_cast<QTabletEvent*>(event));
      return false;
    case QEvent::Wheel:
      InputFromWheel(hwnd_, this, static_cast<QWheelEvent*>(event));
      event->accept();
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // Taken before QWidget::event so Tab reaches the window rather than
      // moving Qt's focus.
      InputFromKey(hwnd_, static_cast<QKeyEvent*>(event));
      event->accept();
      return true;
    case QEvent::ShortcutOverride:
      // Alt with a key is the window's (WM_SYSKEYDOWN, WM_SYSCHAR): the menu
      // bar opens through SC_KEYMENU, not through Qt's own shortcuts.
      if (static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier) {
        event->accept();
        return true;
      }
      break;
    case QEvent::ContextMenu:
      // WM_CONTEXTMENU comes from the right button and the menu key.
      event->accept();
      return true;
    case QEvent::WindowStateChange:
      WindowGeometryFromWidget(hwnd_);
      break;
    case QEvent::WindowActivate:
      if (isWindow()) WindowActivate(hwnd_, true);
      break;
    case QEvent::WindowDeactivate:
      if (isWindow()) WindowActivate(hwnd_, false);
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void HostWidget::paintEvent(QPaintEvent* event) {
  QImage* image = hwnd_ ? WindowBackingImage(hwnd_) : nullptr;
  QPainter painter(this);
  if (!image || image->isNull()) {
    painter.fillRect(event->rect(), palette().window());
    return;
  }
  // The client area starts below the menu band.
  WindowState* w = WindowLookup(hwnd_);
  const int band = w ? w->menuBand : 0;
  const QRect client(0, band, width(), std::max(height() - band, 0));
  for (const QRect& r : event->region()) {
    const QRect target = r & client;
    if (!target.isEmpty()) painter.drawImage(target, *image, target.translated(0, -band));
  }
  if (w && !w->sharp.empty()) DrawSharpPictures(painter, *w, *image, event->region() & client);
}

void HostWidget::closeEvent(QCloseEvent* event) {
  // The window decides: WM_CLOSE reaches its procedure, whose default
  // handling destroys the window.
  event->ignore();
  EventScope scope;
  if (hwnd_) PostMessage(hwnd_, WM_CLOSE, 0, 0);
}

void HostWidget::resizeEvent(QResizeEvent*) {
  EventScope scope;
  if (!hwnd_) return;
  WindowGeometryFromWidget(hwnd_);
  if (hwnd_) MenuBarPlace(hwnd_);
}

void HostWidget::moveEvent(QMoveEvent*) {
  EventScope scope;
  if (hwnd_) WindowGeometryFromWidget(hwnd_);
}

void HostWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (hwnd_ && FindDropTarget(hwnd_)) {
    DropDataObject data = DropDataFromMime(event->mimeData());
    const POINT at = ClientPoint(hwnd_, event->position().toPoint());
    if (DeliverDataDrop(hwnd_, DropStage::Enter, data, at) != DROPEFFECT_NONE)
      event->acceptProposedAction();
    else
      event->ignore();
    return;
  }
  if (hwnd_ && !LocalFiles(event->mimeData()).empty())
    event->acceptProposedAction();
  else
    event->ignore();
}

void HostWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (hwnd_ && FindDropTarget(hwnd_)) {
    DropDataObject data = DropDataFromMime(event->mimeData());
    const POINT at = ClientPoint(hwnd_, event->position().toPoint());
    if (DeliverDataDrop(hwnd_, DropStage::Over, data, at) != DROPEFFECT_NONE)
      event->acceptProposedAction();
    else
      event->ignore();
    return;
  }
  if (hwnd_ && !LocalFiles(event->mimeData()).empty())
    event->acceptProposedAction();
  else
    event->ignore();
}

void HostWidget::dropEvent(QDropEvent* event) {
  EventScope scope;
  if (hwnd_ && FindDropTarget(hwnd_)) {
    DropDataObject data = DropDataFromMime(event->mimeData());
    const POINT at = ClientPoint(hwnd_, event->position().toPoint());
    if (DeliverDataDrop(hwnd_, DropStage::Drop, data, at) != DROPEFFECT_NONE)
      event->acceptProposedAction();
    else
      event->ignore();
    return;
  }
  const std::vector<std::string> paths = LocalFiles(event->mimeData());
  if (!hwnd_ || paths.empty()) {
    event->ignore();
    return;
  }
  const WindowState* w = WindowLookup(hwnd_);
  const QPoint at = event->position().toPoint() - QPoint(0, w ? w->menuBand : 0);
  if (DeliverDroppedFiles(hwnd_, paths, POINT{at.x(), at.y()}))
    event->acceptProposedAction();
  else
    event->ignore();
}
