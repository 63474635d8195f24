#include "platform/dialogs/Dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QUiLoader>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs/DialogInternals.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowPosition.h"

namespace {

struct DialogState {
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
};

std::map<HWND, DialogState>& Dialogs() {
  static std::map<HWND, DialogState> dialogs;
  return dialogs;
}

DialogState* Lookup(HWND hwnd) {
  auto it = Dialogs().find(hwnd);
  return it == Dialogs().end() ? nullptr : &it->second;
}

bool SameNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (std::tolower(static_cast<unsigned char>(*a)) !=
        std::tolower(static_cast<unsigned char>(*b)))
      return false;
  }
  return *a == *b;
}

LRESULT DialogWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(hwnd, DWLP_DLGPROC));
  if (proc) {
    SetWindowLongPtr(hwnd, DWLP_MSGRESULT, 0);
    INT_PTR handled = proc(hwnd, msg, wParam, lParam);
    if (!IsWindow(hwnd)) return 0;
    if (handled) return msg == WM_INITDIALOG ? handled : GetWindowLongPtr(hwnd, DWLP_MSGRESULT);
  }
  return DefDlgProc(hwnd, msg, wParam, lParam);
}

void RegisterDialogClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
  wc.lpfnWndProc = DialogWindowProc;
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
  wc.lpszClassName = kDialogClass;
  RegisterClass(&wc);
  RegisterDialogControlClasses();
}

// The first control that can take the focus: visible, enabled, a tab stop.
HWND FirstTabStop(HWND dialog) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    DWORD style = static_cast<DWORD>(GetWindowLong(c, GWL_STYLE));
    if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) return c;
  }
  return nullptr;
}

// The rectangle to centre a new dialog in: its owner's, else the screen's.
QRect CentreOf(HWND owner) {
  RECT r;
  if (owner && GetWindowRect(owner, &r))
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
  return QRect(0, 0, 1024, 768);
}

// Reads a template file: the widget it describes, not yet part of any
// window; null when the file cannot be read or describes no widget.
std::unique_ptr<QWidget> LoadTemplateFile(const char* path) {
  if (!path || !*path) return nullptr;
  QFile file(QString::fromUtf8(path));
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  QUiLoader loader;
  std::unique_ptr<QWidget> widget(loader.load(&file, nullptr));
  if (widget) widget->hide();
  return widget;
}

// Moves what a template file describes onto the dialog's widget, as the
// compiled templates' setupUi builds it there: caption, size, the widgets in
// template order with their places, and the layout.
void TakeOver(QWidget* form, std::unique_ptr<QWidget> loaded) {
  form->setWindowTitle(loaded->windowTitle());
  form->resize(loaded->size());
  std::vector<QWidget*> widgets;
  for (QObject* object : loaded->children()) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && !widget->isWindow()) widgets.push_back(widget);
  }
  // The layout first: a widget taken from under a layout would leave it.
  if (QLayout* layout = loaded->layout()) form->setLayout(layout);
  for (QWidget* widget : widgets) {
    if (widget->parentWidget() != form) {
      QRect place = widget->geometry();
      widget->setParent(form);
      widget->setGeometry(place);
    }
    widget->raise();  // keeps the template's order, which is the tab order
  }
}

// Whether the text holds a mnemonic: an "&" before a letter or digit ("&&"
// and an "&" before a blank are plain text).
bool HasMnemonic(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1].isLetterOrNumber()) return true;
    if (text[i + 1] == QLatin1Char('&')) ++i;
  }
  return false;
}

// The text as shown without mnemonics: "&x" gives "x", "&&" gives "&".
QString WithoutMnemonics(const QString& text) {
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// A label's mnemonic moves the focus to the control after it in template
// order, as a dialog's static text does, so the letter is underlined and
// the "&" never shown; a label with nothing after it to focus shows its
// text without the marks.
void BindLabelMnemonics(QWidget* form) {
  const QList<QWidget*> widgets = form->findChildren<QWidget*>();
  for (int i = 0; i < widgets.size(); ++i) {
    auto* label = qobject_cast<QLabel*>(widgets[i]);
    if (!label || label->buddy() || label->textFormat() == Qt::RichText ||
        !HasMnemonic(label->text()))
      continue;
    QWidget* next = nullptr;
    for (int j = i + 1; j < widgets.size() && !next; ++j)
      if (widgets[j]->focusPolicy() != Qt::NoFocus && !qobject_cast<QLabel*>(widgets[j]))
        next = widgets[j];
    if (next)
      label->setBuddy(next);
    else
      label->setText(WithoutMnemonics(label->text()));
  }
}

// The width the control needs to show its text on one line at its font;
// 0 for a control whose text may wrap or that carries no text of its own.
int NeededTextWidth(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText ||
        !label->pixmap(Qt::ReturnByValue).isNull())
      return 0;
    const QString shown = label->buddy() ? WithoutMnemonics(label->text()) : label->text();
    const int frame = label->frameWidth() * 2 + label->margin() * 2 + std::max(0, label->indent());
    return label->fontMetrics().horizontalAdvance(shown) + frame + 2;
  }
  if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
    return static_cast<QAbstractButton*>(widget)->sizeHint().width();
  return 0;
}

// The siblings right of the control that share its row, nearest first.
std::vector<QWidget*> RowNeighbours(QWidget* control) {
  std::vector<QWidget*> row;
  const QRect place = control->geometry();
  QWidget* parent = control->parentWidget();
  if (!parent) return row;
  for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other == control || other->isWindow()) continue;
    const QRect r = other->geometry();
    if (r.left() >= place.right() - 1 && r.top() < place.bottom() && r.bottom() > place.top())
      row.push_back(other);
  }
  std::sort(row.begin(), row.end(),
            [](QWidget* a, QWidget* b) { return a->geometry().left() < b->geometry().left(); });
  return row;
}

// Moves every sibling of the control that starts at or right of x by the
// shift; the parent grows when one of them now ends past its edge.
void ShiftColumnsFrom(QWidget* control, int x, int shift) {
  constexpr int kEdge = 8;
  QWidget* parent = control->parentWidget();
  if (!parent) return;
  int right = 0;
  for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other == control || other->isWindow() || other->geometry().left() < x) continue;
    other->move(other->x() + shift, other->y());
    right = std::max(right, other->geometry().right());
  }
  if (right + kEdge > parent->width()) parent->resize(right + kEdge, parent->height());
}

// Every label, check box and radio button of the template gets the width
// its text needs at the dialog's font. It grows into the free space beside
// it; a field after it on its row then gives up width from its left (down
// to what the field needs); when that is not enough, or the next control is
// the text of another column, the controls from there on move right, so
// that a column stays aligned, and the dialog grows with them.
void FitTextControls(QWidget* form) {
  constexpr int kGap = 4;
  for (QWidget* control : form->findChildren<QWidget*>()) {
    const int needed = NeededTextWidth(control);
    QRect place = control->geometry();
    if (needed <= place.width()) continue;
    const int missing = needed - place.width();
    const std::vector<QWidget*> row = RowNeighbours(control);
    place.setWidth(needed);
    if (row.empty()) {
      control->setGeometry(place);
      if (place.right() + kGap * 2 > control->parentWidget()->width())
        ShiftColumnsFrom(control, place.right() + 1, 0);
      continue;
    }
    QWidget* next = row.front();
    const int room = std::max(0, next->geometry().left() - control->geometry().right() - 1 - kGap);
    int shift = std::max(0, missing - room);
    if (shift > 0 && NeededTextWidth(next) == 0) {
      QRect r = next->geometry();
      const int floor = std::max(40, next->minimumSizeHint().width());
      const int give = std::min(shift, std::max(0, r.width() - floor));
      r.setLeft(r.left() + give);
      next->setGeometry(r);
      shift -= give;
    }
    control->setGeometry(place);
    if (shift > 0) ShiftColumnsFrom(control, next->geometry().left(), shift);
  }
}

using BuildForm = std::function<void(QWidget* form)>;

// Builds the dialog window, its controls and sends WM_INITDIALOG; the
// dialog is still hidden. focus receives the control to focus, if any.
HWND MakeDialog(HINSTANCE instance, const BuildForm& build, HWND owner, DLGPROC proc, LPARAM param,
                bool modal, bool* show, HWND* focus, bool asChild = false) {
  RegisterDialogClass();
  HWND hwnd = CreateWindowEx(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kDialogClass, "",
                             WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0, owner, nullptr,
                             instance, nullptr);
  QWidget* form = hwnd ? WindowWidget(hwnd) : nullptr;
  if (!form) return nullptr;
  Dialogs()[hwnd].modal = modal;

  build(form);
  BindLabelMnemonics(form);
  FitTextControls(form);
  *show = !(form->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
            form->testAttribute(Qt::WA_WState_Hidden));
  QSize size = form->size();
  if (form->layout()) size = size.expandedTo(form->minimumSizeHint());
  SetWindowText(hwnd, form->windowTitle().toUtf8().constData());
  if (!modal && owner && (asChild || form->property("childDialog").toBool())) {
    // A pane of another window (a side-bar tab): a child at the owner's
    // top-left corner, without caption or frame.
    SetWindowLong(hwnd, GWL_EXSTYLE, WS_EX_CONTROLPARENT);
    SetWindowLong(hwnd, GWL_STYLE, WS_CHILD | WS_CLIPCHILDREN);
    SetParent(hwnd, owner);
    SetWindowPos(hwnd, nullptr, 0, 0, size.width(), size.height(), SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    QRect centre = CentreOf(owner);
    SetWindowPos(hwnd, nullptr, centre.x() + (centre.width() - size.width()) / 2,
                 centre.y() + (centre.height() - size.height()) / 2, size.width(), size.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // Controls in template order, which is also their tab order.
  for (QWidget* widget : form->findChildren<QWidget*>()) {
    QVariant id = widget->property("ctrlId");
    bool ok = false;
    int value = id.isValid() ? id.toInt(&ok) : 0;
    if (!ok) continue;
    HWND control = AdoptDialogControl(hwnd, widget, value);
    if (control && qobject_cast<QScrollBar*>(widget)) ConnectScrollBarControl(control);
  }

  SetWindowLongPtr(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  HWND first = FirstTabStop(hwnd);
  LRESULT wantsFocus = SendMessage(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!IsWindow(hwnd)) return nullptr;
  *focus = (wantsFocus && IsWindow(first)) ? first : nullptr;
  return hwnd;
}

void ShowAndFocus(HWND hwnd, HWND focus) {
  ShowWindow(hwnd, SW_SHOW);
  if (focus && IsWindow(focus)) SetFocus(focus);
}

// The modal loop: the owner is disabled while the dialog runs; messages
// are dispatched until EndDialog.
INT_PTR RunModal(HINSTANCE instance, const std::function<void(QWidget*)>& build, HWND owner,
                 DLGPROC proc, LPARAM param) {
  bool show = true;
  HWND focus = nullptr;
  HWND hwnd = MakeDialog(instance, build, owner, proc, param, true, &show, &focus);
  if (!hwnd) return -1;
  bool disabledOwner = false;
  DialogState* d = Lookup(hwnd);
  if (d && !d->ended) {
    if (owner && IsWindowEnabled(owner)) {
      EnableWindow(owner, FALSE);
      disabledOwner = true;
    }
    ShowAndFocus(hwnd, focus);
    MSG msg;
    while ((d = Lookup(hwnd)) != nullptr && !d->ended) {
      BOOL got = GetMessage(&msg, nullptr, 0, 0);
      if (got == 0) {
        // The program is ending: the caller's own loop must see it too.
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (got == -1) break;
      if (TakeDialogHelpKey(hwnd, msg)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
  }
  d = Lookup(hwnd);
  INT_PTR result = (d && d->ended) ? d->result : 0;
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
  if (disabledOwner && IsWindow(owner)) SetActiveWindow(owner);
  return result;
}

}  // namespace

// Template names compare without regard to case, as resource names do.
const DialogTemplate* FindDialogTemplate(const char* name) {
  if (!name) return nullptr;
  for (const DialogTemplate* t = kDialogTemplates; t->name; ++t) {
    if (IS_INTRESOURCE(name)) {
      int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
      if (id != 0 && t->id == id) return t;
    } else if (SameNoCase(t->name, name)) {
      return t;
    }
  }
  return nullptr;
}

INT_PTR RunBuiltDialog(const std::function<void(QWidget* form)>& build, HWND owner, DLGPROC proc,
                       LPARAM param) {
  return RunModal(nullptr, build, owner, proc, param);
}

HWND CreateBuiltDialog(const std::function<void(QWidget* form)>& build, HWND owner, DLGPROC proc,
                       LPARAM param, HINSTANCE instance) {
  bool show = true;
  HWND focus = nullptr;
  HWND hwnd = MakeDialog(instance, build, owner, proc, param, false, &show, &focus);
  if (!hwnd) return nullptr;
  DialogState* d = Lookup(hwnd);
  if (show && d && !d->ended) ShowAndFocus(hwnd, focus);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

bool SendDialogHelp(HWND window) {
  // The nearest dialog among the window and its parents (a page's control
  // is the page's, not the sheet's).
  HWND dialog = window;
  while (dialog && !Lookup(dialog)) {
    HWND parent = GetParent(dialog);
    dialog = parent && IsChild(parent, dialog) ? parent : nullptr;
  }
  if (!dialog) return false;
  HELPINFO info{};
  info.cbSize = sizeof info;
  info.iContextType = HELPINFO_WINDOW;
  info.iCtrlId = GetDlgCtrlID(window);
  info.hItemHandle = window;
  GetCursorPos(&info.MousePos);
  SendMessage(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  return true;
}

bool TakeDialogHelpKey(HWND dialog, const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != static_cast<WPARAM>(VK_F1)) return false;
  if (!msg.hwnd || msg.hwnd == dialog || !IsChild(dialog, msg.hwnd)) return false;
  return SendDialogHelp(msg.hwnd);
}

HWND CreateChildDialogParam(const char* templateName, HWND parent, DLGPROC proc, LPARAM param) {
  const DialogTemplate* t = FindDialogTemplate(templateName);
  if (!t || !parent) return nullptr;
  bool show = true;
  HWND focus = nullptr;
  HWND hwnd = MakeDialog(nullptr, t->build, parent, proc, param, false, &show, &focus, true);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

bool DialogTemplateSize(const char* templateName, int* width, int* height) {
  const DialogTemplate* t = FindDialogTemplate(templateName);
  if (!t) return false;
  QWidget form;
  t->build(&form);
  // Measured as the dialog will be made: its labels fitted to their texts.
  BindLabelMnemonics(&form);
  FitTextControls(&form);
  QSize size = form.size();
  if (form.layout()) size = size.expandedTo(form.minimumSizeHint());
  if (width) *width = size.width();
  if (height) *height = size.height();
  return true;
}

void FitDlgItemTextHeight(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  QWidget* form = dialog ? WindowWidget(dialog) : nullptr;
  // The control's window hosts the label, which fills it.
  QWidget* host = item ? WindowWidget(item) : nullptr;
  auto* label = item ? qobject_cast<QLabel*>(DialogControlWidget(item)) : nullptr;
  if (!form || !host || !label || host->parentWidget() != form || !label->wordWrap() ||
      label->textFormat() == Qt::RichText)
    return;
  const QRect place = host->geometry();
  const int grow = label->heightForWidth(place.width()) - place.height();
  if (grow <= 0) return;
  for (QWidget* other : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (other != host && !other->isWindow() && other->y() >= place.bottom())
      other->move(other->x(), other->y() + grow);
  SetWindowPos(item, nullptr, 0, 0, place.width(), place.height() + grow,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(dialog, nullptr, 0, 0, form->width(), form->height() + grow,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

const char* DialogTemplateName(const char* templateName) {
  const DialogTemplate* t = FindDialogTemplate(templateName);
  return t ? t->name : nullptr;
}

bool IsDialogTemplateFile(const char* path) { return LoadTemplateFile(path) != nullptr; }

HWND CreateDialogParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc,
                       LPARAM param) {
  const DialogTemplate* t = FindDialogTemplate(templateName);
  if (!t) return nullptr;
  return CreateBuiltDialog(t->build, owner, proc, param, instance);
}

INT_PTR DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc,
                       LPARAM param) {
  const DialogTemplate* t = FindDialogTemplate(templateName);
  if (!t) return -1;
  return RunModal(instance, t->build, owner, proc, param);
}

INT_PTR DialogBoxParamFromFile(const char* path, HWND owner, DLGPROC proc, LPARAM param) {
  std::unique_ptr<QWidget> loaded = LoadTemplateFile(path);
  if (!loaded) return -1;
  BuildForm build = [&loaded](QWidget* form) { TakeOver(form, std::move(loaded)); };
  return RunModal(nullptr, build, owner, proc, param);
}

HWND CreateDialogParamFromFile(const char* path, HWND owner, DLGPROC proc, LPARAM param) {
  std::unique_ptr<QWidget> loaded = LoadTemplateFile(path);
  if (!loaded) return nullptr;
  BuildForm build = [&loaded](QWidget* form) { TakeOver(form, std::move(loaded)); };
  return CreateBuiltDialog(build, owner, proc, param);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogState* d = Lookup(dialog);
  if (!d) return FALSE;
  d->ended = true;
  d->result = result;
  ShowWindow(dialog, SW_HIDE);
  // Wakes the modal loop, which may be waiting for a message.
  if (d->modal) PostMessage(dialog, WM_NULL, 0, 0);
  return TRUE;
}

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto command = [dialog](int id) {
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  };
  switch (msg) {
    case WM_CLOSE:
      // Closing the window is the same as Cancel; the dialog procedure
      // decides whether the dialog ends.
      command(IDCANCEL);
      return 0;
    case WM_KEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_RETURN)) command(IDOK);
      if (wParam == static_cast<WPARAM>(VK_ESCAPE)) command(IDCANCEL);
      if (wParam == static_cast<WPARAM>(VK_F1)) {
        // Help for the control with the focus, else for the dialog.
        HWND focus = GetFocus();
        SendDialogHelp(focus && IsChild(dialog, focus) ? focus : dialog);
      }
      return 0;
    case WM_HELP: {
      // Help the dialog does not give itself is asked of the window above
      // it: the parent of a pane, the owner of a popup.
      HWND above = GetParent(dialog);
      return above ? SendMessage(above, WM_HELP, wParam, lParam) : 0;
    }
    case WM_NCDESTROY:
      Dialogs().erase(dialog);
      return DefWindowProc(dialog, msg, wParam, lParam);
    default:
      return DefWindowProc(dialog, msg, wParam, lParam);
  }
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SendMessage(control, msg, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SetWindowText(control, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  HWND control = GetDlgItem(dialog, id);
  return control ? static_cast<UINT>(GetWindowText(control, buffer, size)) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  if (isSigned) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  } else {
    std::snprintf(text, sizeof text, "%u", value);
  }
  return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* ok, BOOL isSigned) {
  if (ok) *ok = FALSE;
  char text[64];
  HWND control = GetDlgItem(dialog, id);
  if (!control) return 0;
  GetWindowText(control, text, sizeof text);
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  const char* digits = (*p == '-' || *p == '+') ? p + 1 : p;
  if (!std::isdigit(static_cast<unsigned char>(*digits))) return 0;
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(p, &end, 10);
  while (std::isspace(static_cast<unsigned char>(*end))) ++end;
  if (*end || errno == ERANGE) return 0;
  bool fits = isSigned ? (value >= INT32_MIN && value <= INT32_MAX)
                       : (value >= 0 && value <= static_cast<long long>(UINT32_MAX));
  if (!fits) return 0;
  if (ok) *ok = TRUE;
  return static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return FALSE;
  SendMessage(control, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}
