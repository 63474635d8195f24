// COptionsPage: the common behaviour of the Options sheet's preference
// pages. A page shows fields of the global settings record directly (the
// record is the program's one copy: a page keeps no copy of it), answers
// WM_HELP with its help topic and applies in one order: the controls are
// read into the settings (a field whose text is no number keeps its old
// value and says "Please enter a number." on the info bar, the other
// fields are still read), the page's steps before saving, all global
// settings saved, the page's steps after saving.
//
// The exchange helpers below add the kinds of the pages' fields to the
// platform's data exchange: numbers with a percent sign, stored fractions
// shown as percents, lengths in the display unit. Radio buttons of a group
// (ExclusiveRadios) are checked one at a time.
//
// Ownership: pages are made and destroyed by DoOptionsDialog around the
// sheet's run. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs/PropertyPage.h"

class COptionsPage : public CPropertyPage {
 public:
  COptionsPage(const char* templateName, const char* caption, const char* helpTopic);

  const char* GetHelpTopic() const { return helpTopic_; }

  bool OnApply() override;
  bool OnHelp() override;
  bool OnCommand(int id, int code, HWND control) override;

 protected:
  // The page's steps around saving the settings.
  virtual void ApplyBeforeSave() {}
  virtual void ApplyAfterSave() {}
  // Radio buttons that form one group: a click on one unchecks the others.
  void ExclusiveRadios(std::vector<int> ids) { radioGroups_.push_back(std::move(ids)); }
  // Fills a combo box of the page with the entries.
  void FillCombo(int id, const std::vector<const char*>& entries) const;
  // Hides a control of the page.
  void HideControl(int id) const;
  // Removes the template's control with the id, for a control of the
  // program's own to take its place: its rectangle in the page's client
  // coordinates, or false when the template has no such control.
  bool TakeControlPlace(int id, RECT& place) const;
  void OnExchangeFailed(const CDataExchange& dx) override;

 private:
  const char* helpTopic_;
  std::vector<std::vector<int>> radioGroups_;
};

// A number shown with one decimal and "%", read with or without it.
void DDX_PercentNumber(CDataExchange* dx, int id, float& value);
// A stored fraction shown as a percent ("12.5%" for 0.125).
void DDX_FractionPercent(CDataExchange* dx, int id, float& value);
// A length in inches shown and read in the display unit ("25 mm" and
// other units typed are read too); left as shown, it keeps its value.
void DDX_Length(CDataExchange* dx, int id, float& inches);
