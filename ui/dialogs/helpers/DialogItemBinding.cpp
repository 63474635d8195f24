/*
 * Moves one value between a dialog control and the variable bound to it, in the way binding.type
 * selects. Numbers, radio buttons and check boxes are written from binding.value, while texts and
 * combo boxes are written from binding.target. Reading stores through target, which is cast
 * without a check: it must point to an int for integers, radio buttons, check boxes and combo
 * indexes, a float for numbers and lengths, and a std::string for texts.
 */
#include "ui/dialogs/helpers/DialogItemBinding.h"

#include <cstdlib>
#include <vector>

#include "core/Units.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/Window.h"

namespace {

std::string ItemText(HWND dialog, int id, int limit) {
  // One more than the limit leaves room for the closing zero.
  std::vector<char> text(static_cast<std::size_t>(limit) + 1, '\0');
  GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()));
  return text.data();
}

}  // namespace

void WriteDialogItem(const DialogItemBinding& binding, HWND dialog) {
  const int id = binding.controlId;
  switch (binding.type) {
    case kItemInteger:
      // The fraction is cut off, so 2.9 shows as 2. TRUE makes the control show a sign, so -3
      // survives the cast to UINT.
      SetDlgItemInt(dialog, id, static_cast<UINT>(static_cast<int>(binding.value)), TRUE);
      break;
    case kItemNumber:
      SetDlgItemText(dialog, id, FormatUnitsRing(binding.value, true));
      break;
    case kItemLength:
      SetDlgItemText(dialog, id, FormatLengthWithUnit(binding.value, -1, true));
      break;
    case kItemRadio:
      // Goes through the whole range, so the other buttons are cleared; value holds the id of the
      // checked button.
      for (int radio = binding.firstRadio; radio <= binding.lastRadio; ++radio)
        CheckDlgButton(dialog, radio,
                       radio == static_cast<int>(binding.value) ? BST_CHECKED : BST_UNCHECKED);
      break;
    case kItemCheck:
      CheckDlgButton(dialog, id, binding.value != 0 ? BST_CHECKED : BST_UNCHECKED);
      break;
    case kItemText:
      if (binding.target)
        SetDlgItemText(dialog, id, static_cast<const std::string*>(binding.target)->c_str());
      break;
    case kItemComboIndex:
      if (binding.target)
        SendDlgItemMessage(dialog, id, CB_SETCURSEL,
                           static_cast<WPARAM>(*static_cast<const int*>(binding.target)), 0);
      break;
    case kItemComboText:
      // -1 starts the search at the first entry. CB_SELECTSTRING takes the first entry that begins
      // with the text, whatever its case.
      if (binding.target)
        SendDlgItemMessage(
            dialog, id, CB_SELECTSTRING, static_cast<WPARAM>(-1),
            reinterpret_cast<LPARAM>(static_cast<const std::string*>(binding.target)->c_str()));
      break;
    default:
      break;
  }
}

void ReadDialogItem(DialogItemBinding& binding, HWND dialog) {
  const int id = binding.controlId;
  switch (binding.type) {
    case kItemInteger:
      if (binding.target)
        *static_cast<int*>(binding.target) = std::atoi(ItemText(dialog, id, 198).c_str());
      break;
    case kItemNumber:
      if (binding.target)
        *static_cast<float*>(binding.target) =
            static_cast<float>(std::atof(GetDlgItemString(dialog, id).c_str()));
      break;
    case kItemLength:
      // The typed number counts in display units and is stored in inches; atof ignores a unit
      // written after it.
      if (binding.target)
        *static_cast<float*>(binding.target) = static_cast<float>(
            DisplayUnitsToInches(std::atof(GetDlgItemString(dialog, id).c_str())));
      break;
    case kItemRadio:
      // Looks only at the button controlId names. If it is not checked, value and target stay as
      // they are.
      if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
        binding.value = static_cast<float>(id);
        if (binding.target) *static_cast<int*>(binding.target) = id;
      }
      break;
    case kItemCheck:
      if (binding.target)
        *static_cast<int*>(binding.target) = IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
      break;
    case kItemText:
      if (binding.target) *static_cast<std::string*>(binding.target) = GetDlgItemString(dialog, id);
      break;
    case kItemComboIndex:
      // Stores -1 when no entry is selected.
      if (binding.target)
        *static_cast<int*>(binding.target) =
            static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0));
      break;
    case kItemComboText: {
      if (!binding.target) break;
      auto& text = *static_cast<std::string*>(binding.target);
      // Cleared first, so that no selection or a failed length query leaves an empty text and not
      // the old one.
      text.clear();
      const auto index = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
      if (index < 0) break;
      const auto length =
          SendDlgItemMessage(dialog, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
      if (length < 0) break;
      // CB_GETLBTEXTLEN does not count the closing zero, which CB_GETLBTEXT writes too.
      std::vector<char> entry(static_cast<std::size_t>(length) + 1, '\0');
      SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(entry.data()));
      text = entry.data();
      break;
    }
    default:
      break;
  }
}
