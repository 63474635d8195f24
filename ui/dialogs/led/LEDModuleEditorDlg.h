// CLEDModuleEditorDlg: the module editor (template 30778), in which a
// supplier, or a user who builds modules of their own, edits LED module
// records of the module database, the density records that fit the edited
// module and the power-supply records of its brand, logs in to the LED
// database web service, uploads the brand's files to the development area,
// downloads them again and publishes them to production.
//
// Module section (LEDModuleEditorDlg.cpp): the combo box (2042) lists the
// logged-in supplier's modules and every custom module; the fields show
// the edited module, whose changes must be saved or reverted before
// another module is chosen (the combo is disabled meanwhile). Saving
// writes the supplier files when a supplier is logged in and the custom
// module files always, then loads the database again from them.
//
// Density section (LEDModuleEditorDlg_density.cpp) and power-supply section
// (LEDModuleEditorDlg_powersupply.cpp): lists with the fields under them;
// their changes are written to the density files and the brand's
// power-supply file at once.
//
// Login, uploads and publishing (LEDModuleEditorDlg_login.cpp): the
// password travels only over the service's "https://" address, is kept
// only in its protected text form (settings and "ledu.dat") and is never
// logged.
//
// User-interface thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "led/database/LEDDensityDB.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "platform/windows/WinTypes.h"
#include "ui/controls/LEDModuleDrawingCtrl.h"
#include "ui/dialogs/led/ModuleColorButton.h"

class CLEDPowerSupplyBrand;

constexpr unsigned kModuleEditorDialogId = 30778;

// Controls of the module section.
enum ModuleEditorControl : int {
  kMECombo = 2042,
  kMEBrand = 2028,
  kMEName = 1172,
  kMEPartNumber = 2044,
  kMESeries = 2045,
  kMEColor = 1736,
  kMELength = 1125,
  kMEWidth = 1002,
  kMEDepth = 1006,
  kMEWatts = 1008,
  kMELEDs = 1007,
  kMEModulesPerFoot = 1009,
  kMEModulesPerMeter = 1011,
  kMESpreadAngle = 1010,
  kMEOutputLumens = 1594,
  kMEMaxCenterToCenter = 1012,
  kMECalculatedGap = 1233,
  kMECodes = 1013,
  kMEColorButton = 2079,
  kMEColorButtonPlace = 2078,
  kMECustom = 2124,
  kMEDrawingPlace = 2069,
  kMEDrawing = 1401,
  kMEDuplicate = 6,
  kMENew = 2041,
  kMESave = 4,
  kMERevert = 15,
  kMERemove = 5,
  kMEEditDrawing = 12,
  kMESortModules = 2105,
  kMESortPowerSupplies = 2106,
  kMEClose = 2,
  kMEHelp = 600,
  // Density section.
  kMEDensityList = 2070,
  kMECanDepthMin = 2029,
  kMECanDepthMax = 2030,
  kMEStrokeMin = 1173,
  kMEStrokeMax = 1174,
  kMEClearance = 1101,
  kMESpacing = 2058,
  kMERuns = 2047,
  kMEDensityNew = 9,
  kMEDensitySave = 7,
  kMEDensityRemove = 8,
  kMEDensityExtend = 16,
  kMEDensitySeries = 17,
  // Power-supply section.
  kMEPSList = 2075,
  kMEPSName = 1102,
  kMEPSPartNumber = 2048,
  kMEPSWatts = 2049,
  kMEPSMargin = 2052,
  kMEPSWidth = 2053,
  kMEPSLength = 2054,
  kMEPSHeight = 2055,
  kMEPSVoltage = 2056,
  kMEPSSort = 2057,
  kMEPSNew = 13,
  kMEPSSave = 14,
  kMEPSRemove = 1968,
  kMEPSSwap = 1969,
  kMEPSDedup = 1970,
  // Login.
  kMEUserName = 2003,
  kMEPassword = 23033,
  kMELogin = 11,
  kMEUpload = 2050,
  kMEDownload = 10,
  kMEPublish = 18,
  kMEViewLog = 2051,
  kMEProgress = 1000,
  kMEStatus = 2071,
};

class CLEDModuleEditorDlg {
 public:
  explicit CLEDModuleEditorDlg(HWND parent);
  ~CLEDModuleEditorDlg();
  CLEDModuleEditorDlg(const CLEDModuleEditorDlg&) = delete;
  CLEDModuleEditorDlg& operator=(const CLEDModuleEditorDlg&) = delete;

  INT_PTR DoModal();
  // The dialog made modeless (tests); Close destroys it.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();
  HWND GetSafeHwnd() const { return dialog_; }

  // ---- Module section.
  // "%s: %s (%s)" of Brand, Module_Name and Part_Number.
  static std::string GetModuleLabel(const CLEDModule& module);
  // The fields equal in the sense of the unsaved-change test (Gap apart).
  static bool SameModuleFields(const CLEDModule& a, const CLEDModule& b);
  void FillModuleCombo();
  void OnModuleSelected();
  void ModuleToControls();
  void ControlsToModule();
  // False, after its warning, when the fields cannot be saved.
  bool ValidateModule();
  void UpdateControlStates();
  void OnNewModule();
  void OnDuplicateModule();
  void OnSaveModule();
  void OnRemoveModule();
  void OnRevertModule();
  // The layout cleared (unless the user refuses) and the edited module's
  // drawing laid out in it, one graphic per loop, each carrying the module;
  // the editor then closes. Answers the graphics made.
  int OnEditModuleDrawing();
  void OnColorChosen();
  void OnColorTextChanged();
  void OnModulesPerFootChanged();
  void OnModulesPerMeterChanged();
  // Overwrites the database row at the index with the edited module.
  void ReplaceDatabaseModule(std::size_t index);
  // Supplier files (logged in) and custom module files written, then the
  // database loaded again from them.
  static void ReloadModuleDatabase();

  // ---- Density section.
  void LoadDensityDatabase();
  void FillDensityList();
  void DensityToControls();
  void ControlsToDensity();
  bool ValidateDensity();
  void OnDensitySelected();
  void OnNewDensity();
  void OnSaveDensity();
  void OnRemoveDensity();
  void OnExtendDensity();
  void OnCopyDensityToSeries();
  // The length text of a density value (millimetres for a record in mm).
  std::string DensityLengthText(float inches) const;

  // ---- Power-supply section.
  void FillPowerSupplyList();
  void PowerSupplyToControls();
  void ControlsToPowerSupply();
  bool ValidatePowerSupply();
  void OnPowerSupplySelected();
  void OnNewPowerSupply();
  void OnSavePowerSupply();
  void OnRemovePowerSupply();
  void OnSortPowerSuppliesByName();
  void OnSwapPowerSupplySides();

  // ---- Login, uploads and publishing.
  void Login(bool dropDown);
  void OnUserNameChanged();
  // False only when no supplier is logged in.
  bool UploadToDevelopment();
  // One upload request of the named contents and the files; the counts of
  // accepted and refused files come back.
  void UploadFiles(int& ok, int& failed, const std::string& user, const std::string& password,
                   const std::string& area, const std::string& page,
                   const std::vector<std::string>& paths, bool showDoneMessage,
                   const std::vector<std::pair<std::string, std::string>>& namedContents);
  void OnDownloadDevelopmentModules();
  void OnPublishToProduction();

  // State, open to the tests.
  CLEDModule savedModule;
  CLEDModule editedModule;
  DensityRecord editedDensity;
  DensityRecord selectedDensity;
  int selectedDensityIndex = -1;
  int selectedDensityRow = -1;
  std::vector<int> densityRows;
  CLEDPowerSupply editedPowerSupply;
  CLEDPowerSupply selectedPowerSupply;
  int selectedPowerSupplyIndex = -1;
  std::vector<int> powerSupplyRows;
  std::string shownPowerSupplyBrand;
  CModuleColorButton colorButton;
  CLEDModuleDrawingCtrl drawing;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  bool OnCommand(int id, int code);
  std::string Text(int id) const;
  void SetText(int id, const std::string& text);
  void Enable(int id, bool on);
  int ComboSelection() const;
  CLEDPowerSupplyBrand* PowerSupplyBrandInUse();
  void Warn(const std::string& text);

  HWND parent_;
  HWND dialog_ = nullptr;
  bool modeless_ = false;
  // Set while the code writes fields, so their change notifications do not
  // read half-written fields back.
  int filling_ = 0;
  // Set while one of Modules/Foot and Modules/Meter writes the other.
  bool updatingRate_ = false;
};

// The dialog behind command 26322.
INT_PTR RunLEDModuleEditorDlg(HWND owner);
