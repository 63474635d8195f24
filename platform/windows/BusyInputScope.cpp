#include "platform/windows/BusyInputScope.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

#include "platform/windows/WindowInternals.h"

namespace {

constexpr const char* kPassProperty = "lumaformBusyPass";

bool PassesThrough(QObject* watched) {
  for (QObject* o = watched; o; o = o->parent())
    if (o->property(kPassProperty).toBool()) return true;
  return false;
}

}  // namespace

BusyInputFilter*& BusyInputActiveFilter() {
  static BusyInputFilter* filter = nullptr;
  return filter;
}

bool BusyInputFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::TabletMove:
      return !PassesThrough(watched);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // Escape is the operation's: its press cancels, and neither press
      // nor release reaches a window (where it could end the tool that
      // runs the operation).
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (event->type() == QEvent::KeyPress && !cancelCalls.empty() && cancelCalls.back())
          cancelCalls.back()();
        return true;
      }
      [[fallthrough]];
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      if (PassesThrough(watched)) return false;
      // Only widgets and windows take input; the rest is theirs to see.
      if (!watched->isWidgetType() && !watched->isWindowType()) return false;
      held.emplace_back(QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone()));
      return true;
    default:
      return false;
  }
}

void BusyInputFilter::Release() {
  auto events = std::move(held);
  held.clear();
  for (auto& [receiver, event] : events)
    if (receiver) QCoreApplication::postEvent(receiver, event.release());
}

CBusyInputScope::CBusyInputScope(std::function<void()> onCancel) {
  BusyInputFilter*& filter = BusyInputActiveFilter();
  if (!filter) {
    filter = new BusyInputFilter();
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(filter);
  }
  filter->cancelCalls.push_back(std::move(onCancel));
}

CBusyInputScope::~CBusyInputScope() {
  BusyInputFilter*& filter = BusyInputActiveFilter();
  if (!filter) return;
  filter->cancelCalls.pop_back();
  if (!filter->cancelCalls.empty()) return;
  BusyInputFilter* done = filter;
  filter = nullptr;
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(done);
  done->Release();
  delete done;
}

void CBusyInputScope::AllowWindow(HWND window) {
  if (QWidget* widget = window ? WindowWidget(window) : nullptr)
    widget->setProperty(kPassProperty, true);
}
