// CLEDModulesDlg: "Edit LED Modules" (template 30732), the module database
// in one list, every row edited in plain fields. Choosing another row with
// a changed row shown writes it back (at once with Auto Save, else after
// "Save changes?"); Add, Change, Remove, Move Up and Move Down, Set Max CC,
// the import of a supplier's data sheet, the downloads of a brand's modules
// and density chart change the database. Every change to a brand's rows is
// written to its supplier file at once (through a temporary file), so
// nothing the user did is lost to the next loading; a file that cannot be
// written keeps the rows in memory and says so. Export writes a brand, or
// every brand, into a copy of the "LEDDatabase.xlsx" workbook.
// User-interface thread only.
#pragma once

#include <memory>
#include <string>

#include "led/modules/LEDModule.h"
#include "platform/windows/WinTypes.h"

class CColorPickCtrl;
class CWorkbook;

constexpr unsigned kLEDModulesDialogId = 30732;
constexpr int kLMBrand = 1717;
constexpr int kLMName = 1578;
constexpr int kLMPartNumber = 1581;
constexpr int kLMLength = 1351;
constexpr int kLMWidth = 1577;
constexpr int kLMDepth = 1582;
constexpr int kLMWatts = 1585;
constexpr int kLMModulesPerFoot = 1580;
constexpr int kLMGap = 1233;
constexpr int kLMMinCC = 1591;
constexpr int kLMMaxCC = 1592;
constexpr int kLMSpreadAngle = 1583;
constexpr int kLMMiddleGap = 1584;
constexpr int kLMMiddleGapMargin = 1587;
constexpr int kLMEdgeGap = 1586;
constexpr int kLMEdgeGapMargin = 1588;
constexpr int kLMEndGap = 1589;
constexpr int kLMPairGap = 1590;
constexpr int kLMLEDs = 1593;
constexpr int kLMLumens = 1594;
constexpr int kLMColorPlace = 1716;
constexpr int kLMColorName = 1743;
constexpr int kLMColorWell = 9076;
constexpr int kLMList = 1579;
constexpr int kLMAutoSave = 1572;
constexpr int kLMAdd = 1011;
constexpr int kLMNew = 1012;
constexpr int kLMChange = 1013;
constexpr int kLMRemove = 4;
constexpr int kLMMoveUp = 1420;
constexpr int kLMMoveDown = 1422;
constexpr int kLMImport = 1742;
constexpr int kLMImportMM = 1744;
constexpr int kLMSetMaxCC = 1745;
constexpr int kLMExport = 1746;
constexpr int kLMExportAll = 1748;
constexpr int kLMLoadSupplier = 1014;
constexpr int kLMLoadDensity = 1015;
constexpr int kLMHelp = 600;

class CLEDModulesDlg {
 public:
  explicit CLEDModulesDlg(HWND parent);
  ~CLEDModulesDlg();
  CLEDModulesDlg(const CLEDModulesDlg&) = delete;
  CLEDModulesDlg& operator=(const CLEDModulesDlg&) = delete;

  INT_PTR DoModal();
  // The dialog modeless (tests).
  HWND Create();

  // The field values.
  std::string Brand;
  std::string Module_Name;
  std::string Part_Number;
  float Length = 1.0f;
  float Width = 2.0f;
  float Depth = 0;
  float Watts = 0;
  float Modules_Per_Foot = 3.0f;
  float Gap = 3.0f;
  float Min_Center_To_Center = 0;
  float Max_Center_To_Center = 0;
  float Spread_Angle = 0;
  float Optimal_Middle_Gap = 2.5f;
  float Middle_Gap_Margin = 0;
  float Edge_Gap = 2.0f;
  float Edge_Gap_Margin = 0;
  float End_Gap = 0;
  float Pair_Gap = 0;
  int LEDs = 1;
  float Output_Lumens = 0;

  // The database row whose values the fields hold; -1 for none.
  int shownRow = -1;
  bool autoSave = true;

  void FillModuleList(int row);
  void ShowRow(int row);
  void UpdateRowAt(int row);
  bool IsRowChanged(int row);
  void OnRowSelChange();
  void OnAddRow();
  void OnNewRow();
  void OnChangeRow();
  void OnRemoveRow();
  void OnMoveUp();
  void OnMoveDown();
  void OnBrandChanged();
  void OnColorNameChanged();
  void OnMinModulesPerFootChanged();
  void OnSetMaxCC();
  void OnLoadSupplierFromOnlineDB();
  void OnLoadDensityFromOnlineDB();
  void UpdateButtons();
  void OnOK();

  // Spreadsheets (LEDModulesDlg_excel.cpp).
  void ImportDataSheet(bool millimetres);
  void ExportBrandToExcel(int& row, const std::string& brand, const std::string& folder,
                          bool oneWorkbook, CWorkbook* all);
  void OnExport();
  void OnExportAll();

  // The colour the fields show, as red-green-blue.
  COLORREF PickedColor() const;
  // The list's selected line, -1 for none.
  int SelectedLine() const;

  // The list selection the next opening starts with.
  static int& RememberedSelection();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  bool OnCommand(int id, int code);
  // Fields to values (save) or values to fields.
  void Exchange(bool save);
  CLEDModule BuildRecord() const;
  // Writes the brands' supplier files after a change; tells the user when
  // one could not be written, and answers false then.
  bool SaveBrands(const std::string& first, const std::string& second = std::string());
  // The export folder chosen (and stored); false when cancelled.
  bool AskExportFolder(std::string& folder);
  // The module database from its files, the list refilled on the line.
  void ReloadDatabase(int line);

  HWND parent_;
  HWND dialog_ = nullptr;
  bool variableGap_ = false;
  bool filling_ = false;
  // The brand the combo held before the user chose another.
  std::string brandBefore_;
  std::unique_ptr<CColorPickCtrl> colorWell_;
};

INT_PTR RunLEDModulesDlg(HWND owner);
