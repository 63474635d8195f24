// Functions of the led code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/StringHelpers.h"
#include "core/Units.h"
#include "core/WindowHelpers.h"
#include "core/crypt/Blowfish.h"
#include "core/crypt/UserKey.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/files/BinFile.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "core/help/ShowHelpTopic.h"
#include "core/logs/LogFile.h"
#include "core/logs/TimedTrace.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "document/LayoutEditorHooks.h"
#include "document/LayoutFileEditor.h"
#include "document/web/WebRequests.h"
#include "document/xml/ComError.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeListWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "geometry/RectTests.h"
#include "geometry/device/RealWnd.h"
#include "geometry/list.h"
#include "geometry/savec/LineIntersections.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/host/EditorLink.h"
#include "graphics/records/TTDrawObj.h"
#include "graphics/stores/GraphicPointList.h"
#include "layers/StatsTemplates.h"
#include "led/ChangeModuleDlg.h"
#include "led/LEDAutoConnect.h"
#include "led/LEDData.h"
#include "led/LEDDensityWindow.h"
#include "led/LEDDensityWindowInternals.h"
#include "led/actions/ReplaceModulesAction.h"
#include "led/database/LEDDataCipher.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDModules.h"
#include "led/database/LEDSupplierLoginDB.h"
#include "led/database/ModuleDocument.h"
#include "led/database/ModulePrices.h"
#include "led/database/SetupLEDModulePricingDlg.h"
#include "led/database/SupplierExclusions.h"
#include "led/edition/EditionFiles.h"
#include "led/edition/KradoLoginDlg.h"
#include "led/edition/PopTestData.h"
#include "led/excel/LEDExcelFiles.h"
#include "led/excel/LEDExcelLink.h"
#include "led/excel/LEDExcelSetup.h"
#include "led/excel/XlsxWorkbookBackend.h"
#include "led/freehand/FreehandMenus.h"
#include "led/freehand/FreehandMenusInternals.h"
#include "led/library/LEDPopTestRunnerDlg.h"
#include "led/library/LEDPopTestRunnerDlgInternals.h"
#include "led/live/LEDCellArray.h"
#include "led/live/LightCache.h"
#include "led/live/view3d/3DPolygonList.h"
#include "led/live/view3d/3DView.h"
#include "led/moduleeditor/ModuleUpload.h"
#include "led/modules/AlphaLED.h"
#include "led/modules/AlphaLEDInternals.h"
#include "led/modules/LEDDrawCounters.h"
#include "led/modules/LEDModule.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/modules/LEDModuleDrawingInternals.h"
#include "led/modules/LEDModule_drawingInternals.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/powersupplies/LEDPSListInternals.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "led/powersupplies/LEDPowerSupplyInternals.h"
#include "led/powersupplies/PowerSupplyPriceImport.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/powersupplies/RefreshPSList.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"
#include "led/stats/EditionConfig.h"
#include "led/stats/LEDLayoutTotals.h"
#include "led/stats/LEDLetterParams.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/stats/LEDRunLabels.h"
#include "led/stats/LEDStatsTemplateSetupDlg.h"
#include "led/stats/LEDSummary.h"
#include "led/stats/LEDSummaryDlg.h"
#include "led/stats/LEDSummaryFormat.h"
#include "led/stats/NewLEDStatsConfigDlg.h"
#include "led/stats/PTRatioTable.h"
#include "led/stats/StatsConfigurations.h"
#include "led/stats/StatsUpdate.h"
#include "led/stats/StatsUpdateInternals.h"
#include "led/stats/TrueTypeStatsMode.h"
#include "led/stats/VariableText.h"
#include "led/stats/VariableTextInternals.h"
#include "neon/NeonTubeEnds.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/Archive.h"
#include "platform/files/PlatformFiles.h"
#include "platform/files/TextEncoding.h"
#include "platform/files/XlsxReader.h"
#include "platform/files/XlsxWriter.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusGraphicsPath.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/gdi/gdiplus/GdiplusSolidBrush.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/gl/GLOffscreen.h"
#include "platform/net/UrlQuery.h"
#include "platform/system/ShellOpen.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "raster/EngineClipState.h"
#include "raster/blur/StackBlur.h"
#include "raster/nodes/NodeArraySolid.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawingEngineSelection.h"
#include "render/OutputRendering.h"
#include "render/RenderSurface.h"
#include "render/TempGdiObjects.h"
#include "render/partdraw.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "services/resources/ResourceMenus.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "text/TextEngine.h"

std::unique_ptr<CLEDRuns> CLEDData::DetachRuns() {
  std::unique_ptr<CLEDRuns> runs(Runs);
  Runs = nullptr;
  return runs;
}

void CLEDExcelLink::SetBackend(std::unique_ptr<CExcelBackend> backend) {
  Disconnect();
  backend_ = std::move(backend);
  pictures_.clear();
}

std::string CLEDExcelLink::LastPictureFile(const std::string& workbook) const {
  auto it = pictures_.find(workbook);
  return it == pictures_.end() ? std::string() : it->second;
}

CLEDModuleOwners CLEDRun::ClearKeepingModules() {
  CLEDModuleOwners modules = std::move(Modules);
  Modules.clear();
  RunPts.clear();
  return modules;
}

int C3DPolygonList::CountPolygons() const {
  return static_cast<int>(std::count_if(vertices.begin(), vertices.end(),
                                        [](const DPOINT3& v) { return (v.flags & 1) != 0; }));
}

const char* C3DView::GetContextKind() const { return gl_->GetKind(); }

HWND CChangeModuleDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kChangeModuleDialogId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

const char* LEDConnectionKindName(int kind) {
  switch (kind) {
    case kConnectNone:
      return "None";
    case kConnectStartToStart:
      return "ClearStartToStart";
    case kConnectEndToStart:
      return "ClearEndToStart";
    case kConnectStartToEnd:
      return "ClearStartToEnd";
    case kConnectEndToEnd:
      return "ClearEndToEnd";
    default:
      return "Unknown";
  }
}

bool CLEDRun::GetLetter(char* buffer) const {
  if (!TestFlag(LR_HASLETTER) || Letter[0] == 0) return false;
  std::size_t n = 0;
  while (n < 9 && Letter[n] != 0) {
    buffer[n] = Letter[n];
    ++n;
  }
  buffer[n] = 0;
  return true;
}

bool CLEDModule::WireCacheFailed() const {
  return Wire[LEDWIRE_CACHE_FAILED1] || Wire[LEDWIRE_CACHE_FAILED2];
}

float CLEDRuns::GetTotalLumens() const {
  float lumens = 0;
  for (const auto& run : runs_)
    for (const auto& m : run->Modules) lumens += m->Output_Lumens;
  return lumens;
}

float CLEDData::GetTotalLumens() const { return Runs ? Runs->GetTotalLumens() : 0.0f; }

void CLEDData::CopyFrom(const CLEDData& other, bool forgetRuns) {
  if (&other == this) return;
  if (forgetRuns) {
    delete Runs;
    Runs = nullptr;
  }
  CopyValues(other);
  if (other.Module)
    AssignModule(other.Module);
  else {
    delete Module;
    Module = nullptr;
  }
  SetRuns(other.Runs);
  SetKnifeLines(other.KnifeLines);
  SetTubeOutlines(other.TubeOutlines);
  SetCompressions(other.Compressions);
}

void CLEDData::CopyFromIfAny(const CLEDData* other, bool forgetRuns) {
  if (other) CopyFrom(*other, forgetRuns);
}

void CLEDData::SetModuleMult(LONG n) {
  if (!Runs) return;
  for (CLEDModule* module : Runs->GetModuleList()) module->Mult = n;
}

void CLEDData::TranslateItems(const CGraphic* graphic, float dx, float dy) {
  if (!graphic || graphic->scale != 1.0f) return;
  if (Runs) {
    for (LINESEG& line : Runs->ParallelLines) line.Offset(dx, dy);
    for (LINESEG& line : Runs->Slices) line.Offset(dx, dy);
    Runs->GuideLine.Offset(dx, dy);
  }
  GraphicPointList::Global().Translate(graphic, dx, dy);
}

void SetLEDDensityWindow(HWND window) { led_density_window_internals::g_densityWindow = window; }

namespace {

bool SetSealedSetting(const char* key, const std::string& value) {
  if (!CurrentSettingsStore) return false;
  if (value.empty()) {
    CurrentSettingsStore->SetString(key, "");
    return true;
  }
  const std::vector<std::uint8_t> sealed =
      SealWithUserKey(std::vector<std::uint8_t>(value.begin(), value.end()));
  if (sealed.empty()) return false;
  CurrentSettingsStore->SetString(key, ConvertToHex(sealed).c_str());
  return true;
}

}  // namespace

bool SetLEDDatabaseAccessWord(const std::string& word) {
  return SetSealedSetting(kLEDAccessWordSetting, word);
}

bool SetLEDDataKey(const std::string& key) { return SetSealedSetting(kLEDDataKeySetting, key); }

std::size_t CLEDSupplierLoginDB::Remove(const std::string& userName) {
  std::size_t removed = 0;
  for (std::size_t i = 0; i < Count(); ++i) {
    LEDLogin& login = (*this)[i];
    if (login.GetUserName() != userName) continue;
    login.UserName[0] = 0;
    login.Password[0] = 0;
    ++removed;
  }
  Compact();
  return removed;
}

bool SaveModuleDocument(const std::string& path, const std::vector<CLEDModule>& rows) {
  const std::string text = WriteModuleDocument(rows);
  return PlatformWriteFileAtomically(path, text.data(), text.size());
}

HWND CSetupLEDModulePricingDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kModulePricingDialogId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CKradoLoginDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kKradoLoginDialogId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CLEDExcelSetup::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kLEDExcelSetupDialogId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

const CWorkbook* CXlsxWorkbookBackend::Current() const {
  return current_ ? &current_->workbook : nullptr;
}

HMENU GetFreehandMenu(int index) {
  return index >= 0 && index < 3 ? freehand_menus_internals::Menus().popups[index] : nullptr;
}

HWND CLEDPopTestRunnerDlg::Window() { return led_pop_test_runner_internals::g_runner; }

int GetAlphaLEDCacheCount() { return static_cast<int>(alpha_led_internals::Cache().size()); }

void FreeAlphaLEDCache() { alpha_led_internals::Cache().clear(); }

void CLEDModuleDrawingCache::Clear() {
  drawings_.clear();
  loads_ = 0;
  led_module_drawing_cache_internals::WarnedFiles().clear();
}

LEDDRAWCOUNTERS& GetLEDDrawCounters() { return led_module_drawing_internals::g_counters; }

std::string CLEDPSList::GetStatusText() const {
  if (!status_ || !IsWindow(status_)) return std::string();
  const auto length = static_cast<std::size_t>(::SendMessage(status_, WM_GETTEXTLENGTH, 0, 0));
  std::vector<char> text(length + 1, '\0');
  ::SendMessage(status_, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()));
  return std::string(text.data());
}

std::vector<std::string> CLEDPSList::GetAvailableEntries() const {
  std::vector<std::string> out;
  if (!combo_) return out;
  const LRESULT count = ::SendMessage(combo_, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) out.push_back(led_ps_list_internals::ComboText(combo_, i));
  return out;
}

bool CLEDPSList::ChooseEntry(const std::string& text) {
  if (!combo_ || !led_ps_list_internals::SelectComboText(combo_, text)) return false;
  OnComboSelChange();
  return true;
}

namespace {

template <std::size_t N>
bool SameText(const char (&a)[N], const char (&b)[N]) {
  return led_power_supply_internals::Text(a) == led_power_supply_internals::Text(b);
}

}  // namespace

bool CLEDPowerSupply::SameSpecification(const CLEDPowerSupply& o) const {
  return SameText(Brand, o.Brand) && SameText(Maker, o.Maker) &&
         SameText(Part_Number, o.Part_Number) && SameText(Sort, o.Sort) && Watts == o.Watts &&
         Margin == o.Margin && Short_Dimension == o.Short_Dimension &&
         Long_Dimension == o.Long_Dimension && Height == o.Height && Voltage == o.Voltage;
}

CLEDPowerSupplyBrand* CLEDPowerSupplyDB::GetBrand(int index) {
  return index >= 0 && index < GetBrandCount() ? brands_[static_cast<std::size_t>(index)].get()
                                               : nullptr;
}

HWND CLEDStatsTemplateSetupDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kStatsTemplateDialogId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

std::vector<std::string> CLEDSummaryDlg::GetEntries() const {
  std::vector<std::string> entries;
  if (!list_) return entries;
  const auto count = static_cast<int>(::SendMessage(list_, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const auto length = static_cast<int>(::SendMessage(list_, LB_GETTEXTLEN, i, 0));
    std::string text(static_cast<std::size_t>(std::max(0, length)) + 1, '\0');
    ::SendMessage(list_, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max(0, length)));
    entries.push_back(text);
  }
  return entries;
}

HWND CNewLEDStatsConfigDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kNewStatsConfigDialogId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

bool IsStatsUpdatePending() { return stats_update_internals::g_statsUpdatePending; }

void SetLayoutTotalsProvider(LayoutTotalsProvider provider) {
  variable_text_internals::Provider() = std::move(provider);
}

std::string VariableValue(const VariableList& list, const std::string& name) {
  for (const auto& [n, value] : list)
    if (n == name) return value;
  return std::string();
}

std::string ReplaceTextVariables(const std::string& text,
                                 const std::map<std::string, std::string>& values,
                                 const std::string& missingText) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char next = i + 1 < text.size() ? text[i + 1] : 0;
    if (text[i] != '$' || !std::isalpha(next)) {
      out += text[i++];
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
      ++end;
    const auto found = values.find(text.substr(i, end - i));
    out += found != values.end() ? found->second : missingText;
    i = end;
  }
  return out;
}
