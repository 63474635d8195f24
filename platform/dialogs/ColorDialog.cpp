#include "platform/dialogs/ColorDialog.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>

#include "platform/dialogs/ColorDialogScript.h"
#include "platform/windows/WindowInternals.h"

namespace {

// Nobody can answer a real dialog on these platforms.
bool Headless() {
  const QString name = QGuiApplication::platformName();
  return name == "offscreen" || name == "minimal";
}

QColor FromColorRef(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

COLORREF ToColorRef(const QColor& c) {
  return static_cast<COLORREF>(c.red()) | (static_cast<COLORREF>(c.green()) << 8) |
         (static_cast<COLORREF>(c.blue()) << 16);
}

}  // namespace

BOOL ChooseColor(CHOOSECOLOR* request) {
  if (!request) return FALSE;
  const COLORREF initial = (request->Flags & CC_RGBINIT) ? request->rgbResult : 0;
  if (ColorDialogScript::Enabled() || !qobject_cast<QApplication*>(QCoreApplication::instance()) ||
      Headless()) {
    ColorDialogRecord record;
    record.owner = request->hwndOwner;
    record.initial = initial;
    record.flags = request->Flags;
    const std::optional<COLORREF> answer = ColorDialogScript::Answer(record);
    if (!answer) return FALSE;
    request->rgbResult = *answer & 0x00FFFFFF;
    return TRUE;
  }

  QWidget* parent = nullptr;
  if (QWidget* w = WindowWidget(request->hwndOwner)) parent = w->window();
  if (!parent) parent = QApplication::activeWindow();
  // The custom colours are the dialog's own list, shared by every dialog of
  // the process, as the program's sixteen kept colours are.
  if (request->lpCustColors) {
    for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i)
      QColorDialog::setCustomColor(i, FromColorRef(request->lpCustColors[i]));
  }
  QColorDialog dialog(FromColorRef(initial), parent);
  if (dialog.exec() != QDialog::Accepted) return FALSE;
  request->rgbResult = ToColorRef(dialog.selectedColor());
  if (request->lpCustColors) {
    for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i)
      request->lpCustColors[i] = ToColorRef(QColorDialog::customColor(i));
  }
  return TRUE;
}
