// The density section of the module editor: the density records of the
// edited module, changed in the program's density table and written to the
// density files at once.
#include <cstring>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/Units.h"
#include "led/database/LEDDensityDB.h"
#include "led/database/LEDModules.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "services/settings/GlobalSettings.h"
#include "ui/dialogs/led/LEDModuleEditorDlg.h"

namespace {

// The record's character arrays may be filled to their last byte without a closing zero. strnlen
// stops at the given size, so such a field is read whole and nothing past it is touched.
std::string Field(const char* text, std::size_t size) {
  return std::string(text, strnlen(text, size));
}

// Writes the three fields that IsOfModule compares, so the record counts as one of this module's
// afterwards. The lambda takes its target as an array of exactly 50 characters; a record field of
// another size would not compile.
void CopyIdentity(DensityRecord& record, const CLEDModule& module) {
  auto copy = [](char(&to)[50], const char* from, std::size_t size) {
    std::memset(to, 0, sizeof to);
    // At most 49 bytes are copied, so the last byte cleared by memset stays as the closing zero. A
    // text of 60 bytes keeps its first 49.
    std::memcpy(to, from, std::min(strnlen(from, size), sizeof to - 1));
  };
  copy(record.Brand, module.Brand, sizeof module.Brand);
  copy(record.Module_Name, module.Module_Name, sizeof module.Module_Name);
  copy(record.Part_Number, module.Part_Number, sizeof module.Part_Number);
}

// An exact, case-sensitive match of all three texts. The series plays no part, so two modules of
// one series keep separate records.
bool IsOfModule(const DensityRecord& r, const CLEDModule& m) {
  return Field(r.Brand, sizeof r.Brand) == Field(m.Brand, sizeof m.Brand) &&
         Field(r.Module_Name, sizeof r.Module_Name) == Field(m.Module_Name, sizeof m.Module_Name) &&
         Field(r.Part_Number, sizeof r.Part_Number) == Field(m.Part_Number, sizeof m.Part_Number);
}

}  // namespace

void CLEDModuleEditorDlg::LoadDensityDatabase() {
  // The local files first; only when they hold nothing, every brand's
  // guide from the production database, written to the files.
  GetLEDDensityDB().LoadDensityGuideOrDownload(false);
}

// The unit comes from editedDensity, so that record must be set before any field text is made.
// FillDensityList has its own lambda because each row follows the MM flag of its own record.
std::string CLEDModuleEditorDlg::DensityLengthText(float inches) const {
  const int unitType = editedDensity.MM[0] ? 1 : 0;
  const int decimals = Globals.Metric == 0 ? -1 : 0;
  return FormatLengthWithUnitType(inches, decimals, unitType);
}

// Builds the list and densityRows together in table order: matching records at table places 4 and
// 9 give densityRows {4, 9}. An insert or erase in the table shifts the later places, so the list
// must be filled again before densityRows is used.
void CLEDModuleEditorDlg::FillDensityList() {
  SendDlgItemMessage(GetSafeHwnd(), kMEDensityList, LB_RESETCONTENT, 0, 0);
  densityRows.clear();
  const CLEDDensityDB& db = GetLEDDensityDB();
  for (std::size_t i = 0; i < db.size(); ++i) {
    const DensityRecord& r = db[i];
    if (!IsOfModule(r, editedModule)) continue;
    const int unitType = r.MM[0] ? 1 : 0;
    const int decimals = Globals.Metric == 0 ? -1 : 0;
    auto length = [&](float v) {
      return std::string(FormatLengthWithUnitType(v, decimals, unitType));
    };
    const std::string row = length(r.CanDepthLow) + " - " + length(r.CanDepthHigh) + "\t" +
                            length(r.StrokeLow) + " - " + length(r.StrokeHigh) + "\t" +
                            length(r.Clearance) + "\t" + FormatTemp("%d", r.Runs);
    const LRESULT at = SendDlgItemMessage(GetSafeHwnd(), kMEDensityList, LB_ADDSTRING, 0,
                                          reinterpret_cast<LPARAM>(row.c_str()));
    SendDlgItemMessage(GetSafeHwnd(), kMEDensityList, LB_SETITEMDATA, static_cast<WPARAM>(at),
                       static_cast<LPARAM>(i));
    densityRows.push_back(static_cast<int>(i));
  }
  // A row of -1 clears the selection. LB_SETCURSEL sends no selection notification, so
  // OnDensitySelected does not run from here.
  SendDlgItemMessage(GetSafeHwnd(), kMEDensityList, LB_SETCURSEL,
                     static_cast<WPARAM>(selectedDensityRow), 0);
  UpdateControlStates();
}

void CLEDModuleEditorDlg::DensityToControls() {
  const DensityRecord& r = editedDensity;
  // A count rather than a flag: a fill started inside another one leaves it raised until the outer
  // fill ends.
  ++filling_;
  SetText(kMECanDepthMin, DensityLengthText(r.CanDepthLow));
  SetText(kMECanDepthMax, DensityLengthText(r.CanDepthHigh));
  SetText(kMEStrokeMin, DensityLengthText(r.StrokeLow));
  SetText(kMEStrokeMax, DensityLengthText(r.StrokeHigh));
  SetText(kMEClearance, DensityLengthText(r.Clearance));
  SetText(kMESpacing, DensityLengthText(r.Linear_Spacing));
  SetText(kMERuns, FormatTemp("%d", r.Runs));
  --filling_;
}

// Reads all the fields into editedDensity and stamps it with the edited module's identity; the
// table itself is not touched.
void CLEDModuleEditorDlg::ControlsToDensity() {
  DensityRecord& r = editedDensity;
  bool millimetres = false;
  auto length = [&](int id) {
    const std::string text = Text(id);
    // One length typed with "mm" is enough to mark the whole record as millimetres, because MM
    // belongs to the record and not to a single field. Without any "mm" the flag stays as it was.
    if (text.find("mm") != std::string::npos) millimetres = true;
    return static_cast<float>(ParseLength(text.c_str(), nullptr, true));
  };
  r.CanDepthLow = length(kMECanDepthMin);
  r.CanDepthHigh = length(kMECanDepthMax);
  r.StrokeLow = length(kMEStrokeMin);
  r.StrokeHigh = length(kMEStrokeMax);
  r.Clearance = length(kMEClearance);
  r.Linear_Spacing = length(kMESpacing);
  r.Runs = static_cast<int>(ParseNumberText(Text(kMERuns).c_str()));
  CopyIdentity(r, editedModule);
  if (millimetres) {
    r.MM[0] = 'Y';
    r.MM[1] = 0;
  }
}

// Tests the controls, not editedDensity, and only for emptiness, so "0" passes. It stops at the
// first empty field, and the user gets one warning at a time.
bool CLEDModuleEditorDlg::ValidateDensity() {
  static const struct {
    int id;
    const char* message;
  } kRequired[] = {
      {kMECanDepthMin, "\"Can Depth Minimum\" cannot be empty"},
      {kMECanDepthMax, "\"Can Depth Maximum\" cannot be empty"},
      {kMEStrokeMin, "\"Stroke Width Minimum\" cannot be empty"},
      {kMEStrokeMax, "\"Stroke Width Maximum\" cannot be empty"},
      {kMEClearance, "\"Clearance\" cannot be empty"},
      {kMESpacing, "\"LinearSpacing\" cannot be empty"},
      {kMERuns, "\"Runs\" cannot be empty"},
  };
  for (const auto& row : kRequired) {
    if (Text(row.id).empty()) {
      Warn(row.message);
      return false;
    }
  }
  return true;
}

void CLEDModuleEditorDlg::OnDensitySelected() {
  const int row =
      static_cast<int>(SendDlgItemMessage(GetSafeHwnd(), kMEDensityList, LB_GETCURSEL, 0, 0));
  // LB_GETCURSEL answers -1 when no row is selected; the earlier selection then stays in force.
  if (row < 0 || row >= static_cast<int>(densityRows.size())) return;
  selectedDensityRow = row;
  selectedDensityIndex = densityRows[static_cast<std::size_t>(row)];
  const CLEDDensityDB& db = GetLEDDensityDB();
  if (selectedDensityIndex >= 0 && selectedDensityIndex < static_cast<int>(db.size())) {
    // Both are copies, so editing leaves the table alone until OnSaveDensity writes the record
    // back. DensityToControls reads editedDensity and therefore has to follow.
    selectedDensity = db[static_cast<std::size_t>(selectedDensityIndex)];
    editedDensity = selectedDensity;
    DensityToControls();
    UpdateControlStates();
  }
}

// With a valid selection the new record is a duplicate placed right behind it, otherwise a blank
// one at the end. It enters the table in memory here; the files are written only by OnSaveDensity.
void CLEDModuleEditorDlg::OnNewDensity() {
  CLEDDensityDB& db = GetLEDDensityDB();
  DensityRecord record;
  if (selectedDensityIndex < 0 || selectedDensityIndex >= static_cast<int>(db.size())) {
    // A blank record of the edited module, so that it shows in the list.
    CopyIdentity(record, editedModule);
    record.Custom = editedModule.HasFlags(LED_MOD_CUSTOM) ? 1 : 0;
    db.push_back(record);
    selectedDensityIndex = static_cast<int>(db.size()) - 1;
  } else {
    record = db[static_cast<std::size_t>(selectedDensityIndex)];
    // With place 4 selected the duplicate goes to 5 and the records from 5 on move up by one,
    // which makes densityRows stale until the refill below. The record was copied out first, since
    // the insert may move the table's storage.
    db.insert(db.begin() + selectedDensityIndex + 1, record);
    ++selectedDensityIndex;
    ++selectedDensityRow;
  }
  FillDensityList();
  editedDensity = record;
  // The row of the new record is the selection.
  for (std::size_t row = 0; row < densityRows.size(); ++row)
    if (densityRows[row] == selectedDensityIndex) selectedDensityRow = static_cast<int>(row);
  // FillDensityList selected by the row number known before the search above, so the selection is
  // set once more with the row found.
  SendDlgItemMessage(GetSafeHwnd(), kMEDensityList, LB_SETCURSEL,
                     static_cast<WPARAM>(selectedDensityRow), 0);
  UpdateControlStates();
}

// Stores editedDensity, while ValidateDensity looks at the controls: both must hold the same
// values when this is called.
void CLEDModuleEditorDlg::OnSaveDensity() {
  if (!ValidateDensity()) return;
  CLEDDensityDB& db = GetLEDDensityDB();
  editedDensity.Custom = editedModule.HasFlags(LED_MOD_CUSTOM) ? 1 : 0;
  if (selectedDensityIndex < 0 || selectedDensityIndex >= static_cast<int>(db.size())) {
    db.push_back(editedDensity);
    selectedDensityIndex = static_cast<int>(db.size()) - 1;
  } else {
    db[static_cast<std::size_t>(selectedDensityIndex)] = editedDensity;
  }
  std::string errors;
  if (db.SaveDensityGuide(&errors)) {
    // Follows only after a successful write; after a failed one selectedDensity keeps its earlier
    // values and the reason is shown.
    selectedDensity = editedDensity;
    FillDensityList();
  } else {
    Warn(errors);
  }
}

void CLEDModuleEditorDlg::OnRemoveDensity() {
  CLEDDensityDB& db = GetLEDDensityDB();
  if (selectedDensityIndex < 0 || selectedDensityIndex >= static_cast<int>(db.size())) return;
  db.erase(db.begin() + selectedDensityIndex);
  std::string errors;
  if (!db.SaveDensityGuide(&errors)) Warn(errors);
  // The selection follows what is left of the list.
  if (selectedDensityIndex >= static_cast<int>(db.size())) selectedDensityIndex = -1;
  // The refill must come before densityRows is read, because the old rows still hold the places
  // from before the erase.
  FillDensityList();
  if (selectedDensityRow >= static_cast<int>(densityRows.size()))
    selectedDensityRow = static_cast<int>(densityRows.size()) - 1;
  // With rows {4, 7, 9}, removing the last leaves {4, 7}, so the row becomes 1 and the index 7.
  // Removing the first leaves {6, 8}, and row 0 now means index 6. An empty list gives -1 for
  // both.
  selectedDensityIndex =
      selectedDensityRow >= 0 ? densityRows[static_cast<std::size_t>(selectedDensityRow)] : -1;
  UpdateControlStates();
  SendDlgItemMessage(GetSafeHwnd(), kMEDensityList, LB_SETCURSEL,
                     static_cast<WPARAM>(selectedDensityRow), 0);
}

// Adds the record for the next wider range of strokes. From a stroke of 3 to 5 with clearance 1
// and 1 run comes a stroke of 5 to 7 with 2 runs.
void CLEDModuleEditorDlg::OnExtendDensity() {
  // Kept beforehand, because OnNewDensity moves selectedDensityRow on to the new record.
  const int row = selectedDensityRow;
  OnNewDensity();
  DensityRecord& r = editedDensity;
  // The low end is replaced first, since the next line reckons the new high end from it.
  r.StrokeLow = r.StrokeHigh;
  r.StrokeHigh = r.StrokeLow + 2 * r.Clearance;
  ++r.Runs;
  // The fields must be filled before saving, as OnSaveDensity validates what the controls show.
  DensityToControls();
  OnSaveDensity();
  UpdateControlStates();
  SendDlgItemMessage(GetSafeHwnd(), kMEDensityList, LB_SETCURSEL, static_cast<WPARAM>(row + 1), 0);
  SendDlgItemMessage(GetSafeHwnd(), kMEDensityList, LB_SETTOPINDEX, static_cast<WPARAM>(row + 1),
                     0);
}

// Gives every other module of the same brand and series the edited module's density records in
// place of its own. The fields are read first because brand, series and identity are all taken
// from editedModule.
void CLEDModuleEditorDlg::OnCopyDensityToSeries() {
  ControlsToModule();
  CLEDDensityDB& db = GetLEDDensityDB();
  // The source records are copied out before the table changes; adding to the table while walking
  // it would invalidate the loop.
  std::vector<DensityRecord> scratch;
  for (const DensityRecord& r : db)
    if (IsOfModule(r, editedModule)) scratch.push_back(r);
  const std::size_t startCount = db.size();
  const std::string brand = Field(editedModule.Brand, sizeof editedModule.Brand);
  const std::string series = Field(editedModule.Series, sizeof editedModule.Series);
  std::vector<CLEDModule> collected;
  for (const CLEDModule& m : GetLEDModules())
    if (Field(m.Brand, sizeof m.Brand) == brand && Field(m.Series, sizeof m.Series) == series)
      collected.push_back(m);
  for (const CLEDModule& m : collected) {
    // The edited module can be among those collected; its records are the source and stay where
    // they are.
    if (m.IsSameModule(editedModule)) continue;
    // The module's old records go first, so repeating the command does not pile up duplicates.
    std::erase_if(db, [&](const DensityRecord& r) { return IsOfModule(r, m); });
    // Taken by value, so each module's identity is written to a fresh copy and the source list
    // stays unchanged for the next module.
    for (DensityRecord copy : scratch) {
      CopyIdentity(copy, m);
      db.push_back(copy);
    }
  }
  const int copied = static_cast<int>(scratch.size() * collected.size());
  // Can be negative: a module that had 5 records and receives 3 counts as -2.
  const int netNew = static_cast<int>(db.size()) - static_cast<int>(startCount);
  AppMessageBox(
      FormatTemp(TranslateText("%d density records copied, %d net new records"), copied, netNew),
      nullptr, MB_OK | MB_ICONINFORMATION);
}
