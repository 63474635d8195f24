// The data exchange between a dialog's controls and the values they show,
// as the class library's DDX routines do it: one CDataExchange runs a
// page's (or dialog's) exchange in one direction, each DDX_ call moves one
// value. Shown (saveAndValidate false), the value is written into the
// control; saved, the control's text is read into the value. A text that
// cannot be read (no number in a numeric field) leaves the value as it was
// and is recorded as a failed field; the exchange goes on with the other
// fields, so that what could be read is kept. A control id the dialog does
// not hold is skipped. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class CDataExchange {
 public:
  CDataExchange(HWND dialog, bool saveAndValidate) : dialog_(dialog), save_(saveAndValidate) {}

  HWND GetDialog() const { return dialog_; }
  bool IsSaving() const { return save_; }
  // The fields whose text could not be read, in exchange order.
  const std::vector<int>& FailedFields() const { return failed_; }
  bool Failed() const { return !failed_.empty(); }
  void Fail(int id) { failed_.push_back(id); }

 private:
  HWND dialog_;
  bool save_;
  std::vector<int> failed_;
};

// A check box: 0 or 1 (a third state reads as 1).
void DDX_Check(CDataExchange* dx, int id, int& value);
// A decimal integer field (white space around the number allowed).
void DDX_Text(CDataExchange* dx, int id, int& value);
// A decimal number field, shown with up to six significant digits; with
// decimals 0 or more it is shown with that many digits after the point.
void DDX_Text(CDataExchange* dx, int id, float& value, int decimals = -1);
// A text field.
void DDX_Text(CDataExchange* dx, int id, std::string& value);
// A number shown with a suffix ("12.5%"): shown with the decimals and the
// suffix, read with or without it. scale multiplies the value for showing
// and divides the text read (100 for a stored fraction shown as percent).
// A text left as it was shown keeps the value exactly, unrounded.
void DDX_Suffixed(CDataExchange* dx, int id, float& value, int decimals, const char* suffix,
                  float scale = 1.0f);
// A stored fraction shown as a percentage number without a suffix: one
// decimal (DDX_Percent) or two (DDX_Percent2).
void DDX_Percent(CDataExchange* dx, int id, float& value);
void DDX_Percent2(CDataExchange* dx, int id, float& value);
// The selected entry of a combo box or list box; -1 for none.
void DDX_CBIndex(CDataExchange* dx, int id, int& value);
// A group of radio buttons given by their ids in the order of their
// values: the value is the index of the checked one (-1 when none is).
void DDX_Radio(CDataExchange* dx, const std::vector<int>& ids, int& value);

// Reads a whole text as a number: white space around it allowed, nothing
// else. False (value untouched) for anything else.
bool ReadDecimalText(const std::string& text, double* value);
