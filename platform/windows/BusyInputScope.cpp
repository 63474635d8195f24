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

// The filter on the application object and what it holds.
class BusyInputFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Delivers the held events to the receivers still alive, in order.
  void Release();

  std::vector<std::function<void()>> cancelCalls;
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held;
};

BusyInputFilter*& Filter() {
  static BusyInputFilter* filter = nullptr;
  return filter;
}

bool PassesThrough(QObject* watched) {
  for (QObject* o = watched; o; o = o->parent())
    if (o->property(kPassProperty).toBool()) return true;
  return false;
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

}  // namespace

CBusyInputScope::CBusyInputScope(std::function<void()> onCancel) {
  BusyInputFilter*& filter = Filter();
  if (!filter) {
    filter = new BusyInputFilter();
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(filter);
  }
  filter->cancelCalls.push_back(std::move(onCancel));
}

CBusyInputScope::~CBusyInputScope() {
  BusyInputFilter*& filter = Filter();
  if (!filter) return;
  filter->cancelCalls.pop_back();
  if (!filter->cancelCalls.empty()) return;
  BusyInputFilter* done = filter;
  filter = nullptr;
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(done);
  done->Release();
  delete done;
}

bool CBusyInputScope::IsActive() { return Filter() != nullptr; }

int CBusyInputScope::GetHeldCount() {
  return Filter() ? static_cast<int>(Filter()->held.size()) : 0;
}

void CBusyInputScope::AllowWindow(HWND window) {
  if (QWidget* widget = window ? WindowWidget(window) : nullptr)
    widget->setProperty(kPassProperty, true);
}
