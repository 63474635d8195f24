// Functions of the ui code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "bitmaps/imagefills/TiledImage.h"
#include "bitmaps/palettes/ColorPalette.h"
#include "bitmaps/palettes/PaletteCollection.h"
#include "bitmaps/vectorize/ImageStyles.h"
#include "core/AppMessageBox.h"
#include "core/DeveloperMode.h"
#include "core/DrawingHelpers.h"
#include "core/FormatText.h"
#include "core/StringHelpers.h"
#include "core/SystemError.h"
#include "core/TextRing.h"
#include "core/Units.h"
#include "core/WindowHelpers.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"
#include "core/files/PlainFileName.h"
#include "core/help/ShowHelpTopic.h"
#include "core/logs/LogTab.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "core/startup/LibInit.h"
#include "core/startup/LibWindowClasses.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/ActionRecorder.h"
#include "core/undo/UndoGroups.h"
#include "document/LayoutEditorHooks.h"
#include "document/LayoutIO.h"
#include "editor/BasePartEditor.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/actions/LayoutInsertAction.h"
#include "editor/actions/VGCoreChange.h"
#include "editor/guides/Guideline.h"
#include "editor/modes/TextPlacerMode.h"
#include "editor/page/GrowLayoutToContents.h"
#include "editor/selection/SelectionHooks.h"
#include "editor/tools/EditTool.h"
#include "editor/tools/TextEditTool.h"
#include "effects/ForceNoWeldOutline.h"
#include "exchange/filters/CommonFileDialogs.h"
#include "geometry/VecText.h"
#include "geometry/frect.h"
#include "geometry/list.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/GroupChangeAction.h"
#include "graphics/groups/NormalizeGrp.h"
#include "graphics/host/UnassignedHighlight.h"
#include "graphics/loops/LetterCounters.h"
#include "graphics/loops/NeonHousing.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"
#include "layers/actions/AddLayerAction.h"
#include "led/ChangeAllModules.h"
#include "led/LEDData.h"
#include "led/database/LEDDataCipher.h"
#include "led/database/LEDModules.h"
#include "led/database/LEDSupplierLoginDB.h"
#include "led/faces/FaceMaterialList.h"
#include "led/freehand/FreehandSideTab.h"
#include "led/holes/CustomMountingHoles.h"
#include "led/library/AutoPopRun.h"
#include "led/library/LEDSpecList.h"
#include "led/library/LibraryManagerLink.h"
#include "led/moduleeditor/ModuleEditorLink.h"
#include "led/modules/LEDModule.h"
#include "led/modules/ModuleTexts.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/RunsDump.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/stats/LEDSummaryDlg.h"
#include "ledtools/commands/LEDCommands.h"
#include "ledtools/commands/LEDCommands_library.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "neon/Housings.h"
#include "neon/NeonCommands.h"
#include "neon/NeonTubeEnds.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/HotKeyControl.h"
#include "platform/dialogs/ListBoxColumns.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/files/TextEncoding.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/SpinButtonCtrl.h"
#include "platform/framework/Wnd.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/TransparentBlt.h"
#include "platform/gdi/WindowDC.h"
#include "platform/gdi/text/GdiFontConstants.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/system/Clipboard.h"
#include "platform/system/LastError.h"
#include "platform/system/ScreenPixelReader.h"
#include "platform/system/ShellOpen.h"
#include "platform/windows/BusyInputScope.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/StaticStyles.h"
#include "platform/windows/Timers.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "raster/renderers/NonZeroFillMode.h"
#include "render/TempGdiObjects.h"
#include "render/device/DeviceHelpers.h"
#include "services/AppFlags.h"
#include "services/ApplicationFolders.h"
#include "services/RecentFileList.h"
#include "services/resources/LanguageResources.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceDialogs.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/AppProfile.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/LocaleHelpers.h"
#include "services/settings/ProfileHelpers.h"
#include "services/settings/SettingsStore2.h"
#include "text/FontLayout.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FillFontList.h"
#include "text/fonts/FontBitmap.h"
#include "text/fonts/FontCategories.h"
#include "text/fonts/FontManager.h"
#include "text/fonts/FontPreviewWindow.h"
#include "text/fonts/SpacingTableGenerator.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"
#include "ui/BottomProgressBar.h"
#include "ui/BottomProgressBarInternals.h"
#include "ui/BusyCursor.h"
#include "ui/HistoryDlg.h"
#include "ui/HistoryListBox.h"
#include "ui/LogTabDlg.h"
#include "ui/RulerWindow.h"
#include "ui/RulerWindowInternals.h"
#include "ui/browsers/ClipartBrowser.h"
#include "ui/browsers/ClipartBrowserInternals.h"
#include "ui/browsers/ImageBrowserList.h"
#include "ui/browsers/LEDObjectLibraryTab.h"
#include "ui/browsers/WelcomePageDlg.h"
#include "ui/browsers/WelcomePageDlgInternals.h"
#include "ui/colour/ColorPaletteComboBox.h"
#include "ui/colour/ColorPickCtrl.h"
#include "ui/colour/ColorRamp.h"
#include "ui/colour/ColorSlider.h"
#include "ui/colour/ColorSwatch.h"
#include "ui/controls/AutoFontCatComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/EditBoxOwner.h"
#include "ui/controls/FontCatComboBox.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/TileThumbnailWnd.h"
#include "ui/controls/bitmap/HistogramCtrl.h"
#include "ui/dialogs/AddCharDlg.h"
#include "ui/dialogs/AddCharDlgInternals.h"
#include "ui/dialogs/AlignDlg.h"
#include "ui/dialogs/ChangeAllModulesDlg.h"
#include "ui/dialogs/FontLayoutDlg.h"
#include "ui/dialogs/EditLayerNameDlg.h"
#include "ui/dialogs/EditTemplateTextDlg.h"
#include "ui/dialogs/GFontListDlg.h"
#include "ui/dialogs/GenSpacingTableDlg.h"
#include "ui/dialogs/GenSpacingTableDlgInternals.h"
#include "ui/dialogs/GetStringDlg.h"
#include "ui/dialogs/GlobalSwitchTable.h"
#include "ui/dialogs/GlobalSwitchesDlg.h"
#include "ui/dialogs/ImportFontFileDlg.h"
#include "ui/dialogs/LetterFinderDlg.h"
#include "ui/dialogs/LoadFontsDlg.h"
#include "ui/dialogs/MoveToLayerDlg.h"
#include "ui/dialogs/PasteSpecialDlg.h"
#include "ui/dialogs/PickColorDlg.h"
#include "ui/dialogs/SelectionDlg.h"
#include "ui/dialogs/SelectionDlgInternals.h"
#include "ui/dialogs/SetLocaleDlg.h"
#include "ui/dialogs/SetLocaleDlgInternals.h"
#include "ui/dialogs/TextEntryDlg.h"
#include "ui/dialogs/TextEntryDlgInternals.h"
#include "ui/dialogs/bitmap/ImageStylesDlg.h"
#include "ui/dialogs/helpers/DIBBitmapWnd.h"
#include "ui/dialogs/helpers/DialogAnchors.h"
#include "ui/dialogs/led/ChannelLetterReturnTapeDlg.h"
#include "ui/dialogs/led/FreehandBarCommand.h"
#include "ui/dialogs/led/LEDLibraryManagerDialog.h"
#include "ui/dialogs/led/LEDLibraryManagerDialogInternals.h"
#include "ui/dialogs/led/LEDLibraryTab.h"
#include "ui/dialogs/led/LEDLibraryTabInternals.h"
#include "ui/dialogs/led/LEDModuleEditorDlg.h"
#include "ui/dialogs/led/MaterialsEditorDlg.h"
#include "ui/dialogs/led/ScaleToNewSizesDlg.h"
#include "ui/dialogs/led/ScaleToNewSizesDlgInternals.h"
#include "ui/dialogs/led/SortLEDModulesDlg.h"
#include "ui/dialogs/led/SortPowerSuppliesDlg.h"
#include "ui/dialogs/neon/MountingHolesDlg.h"
#include "ui/frame/AccelArray.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/PFTab.h"
#include "ui/frame/PPCustomizeKeys.h"
#include "ui/frame/SideBar.h"
#include "ui/frame/SideBarSet.h"
#include "ui/frame/SideBarSetInternals.h"
#include "ui/frame/TabDevModDataDlg.h"
#include "ui/layers/LayersView.h"
#include "ui/propbars/BezierFilterVectorsPropBar.h"
#include "ui/propbars/FreehandLEDPropBar.h"
#include "ui/propbars/PropBar.h"
#include "ui/propbars/PropBarInternals.h"
#include "ui/propbars/TextPropBar.h"
#include "ui/propbars/VecEditPropBar.h"
#include "ui/propbars/VecEditPropBarInternals.h"
#include "ui/propbars/bitmap/VectorizePropBar.h"
#include "ui/propbars/groups/GroupPropBar.h"
#include "ui/propbars/neon/NeonPropBar.h"
#include "ui/propbars/neon/NeonPropBarInternals.h"
#include "ui/propbars/outline/OutlinePropBar.h"
#include "ui/propbars/smoothing/SmoothVectorsPropBar.h"
#include "ui/toolbars/HCToolbar.h"
#include "ui/toolbars/HCToolbarSet.h"
#include "ui/toolbars/Notifier.h"
#include "ui/toolbars/ToolBar2.h"
#include "ui/toolbars/ValueDragCtrl.h"
#include "ui/toolbars/ValueDragCtrlInternals.h"
#include "ui/toolbox/HCIconFile.h"
#include "ui/toolbox/HCIconRender.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/HCIconsDlg.h"
#include "ui/toolbox/HCIconsDlgInternals.h"
#include "ui/toolbox/IconConfigs.h"
#include "ui/toolbox/ToolBarButtonListBox.h"
#include "ui/toolbox/ToolboxConfig.h"
#include "ui/toolbox/ToolboxFamilies.h"

// Opens dialogs and returns their window handles, reads back what windows and controls hold, and
// sets values that would otherwise come from user input. Most Create methods work alike: they pass
// a template, the parent, a static dialog procedure and the object's own address. Several short
// readers return a pointer or flag from state shared by a whole class or namespace, so the answer
// depends on what is open at that moment. The setters that repaint or message a control first
// check that its window exists.
bool CImageBrowserList::IsRendered(int item) const {
  return item >= 0 && item < GetItemCount() && rendered_[static_cast<std::size_t>(item)];
}

// The stored pointer cannot show by itself whether its control still exists. It is therefore
// checked together with the window handle remembered beside it, and the caller gets null when that
// check fails.
CValueDragCtrl* CEditBox::GetValueDrag() const {
  return CWnd::IsLive(valueDrag_, valueDragWindow_) ? valueDrag_ : nullptr;
}

std::vector<int> CImportFontFileDlg::GetSelectedRows() const {
  std::vector<int> rows;
  // The count comes from the dialog's own lines and not from the list box, so each number returned
  // is also an index into GetListLines.
  const int count = static_cast<int>(GetListLines().size());
  // LB_GETSEL answers with a positive number for a selected row, 0 for an unselected one and
  // LB_ERR, which is -1, for a bad index. Testing for more than 0 leaves out the last two. With
  // three lines of which the first and last are selected, the result is 0 and 2.
  for (int i = 0; i < count; ++i)
    if (SendDlgItemMessage(dialog_, kImportFontList, LB_GETSEL, i, 0) > 0) rows.push_back(i);
  return rows;
}

// The pointer is stored before the repaint is requested, so the next paint finds the new surface.
// Without a window there is nothing to invalidate, and the surface just stays stored.
void CDIBBitmapWnd::SetSurface(CRenderSurface* surface) {
  surface_ = surface;
  if (m_hWnd) Invalidate(false);
}

void CChannelLetterReturnTapeDlg::SetValues(const ReturnTapeValues& values) {
  // The values have to be in place before Exchange runs, or it would work with the previous ones.
  values_ = values;
  Exchange(false);
}

const MountingHole* CMountingHolesDlg::GetCurrentHole() const {
  CCustomMountingHoles& holes = GetCustomMountingHoles();
  // With four holes, the indexes 0 to 3 are valid, while -1 and 4 both give null. An empty
  // collection gives null for every index.
  if (current_ < 0 || static_cast<std::size_t>(current_) >= holes.Count()) return nullptr;
  // This points into the shared collection and is not a copy, so the caller sees later changes to
  // that hole.
  return &holes[static_cast<std::size_t>(current_)];
}

// Several records may carry the same command; the one stored first wins. The pointer leads into
// records_, so a later SetEntries call can leave it dangling.
const ACCEL2* CAccelArray::FirstOfCommand(WORD cmd) const {
  for (const ACCEL2& r : records_)
    if (r.cmd == cmd) return &r;
  return nullptr;
}

void CAccelArray::SetEntries(const std::vector<ACCEL2>& records) {
  records_ = records;
  // The table is built from the records, so it has to be rebuilt whenever they are replaced.
  // Otherwise it would still reflect the old entries.
  BuildTable();
}

// Matches on the beginning of the row text, with case counting: "Copy" finds a row that starts
// with "Copy", whatever follows. The first such row wins, so a short text may hit an earlier row
// than intended, and an empty text matches row 0 if there are rows. A row shorter than the text
// cannot match.
int CPPCustomizeKeys::FindRow(const std::string& text) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].text.compare(0, text.size(), text) == 0) return static_cast<int>(i);
  return -1;
}

// An id without a control counts as disabled. Otherwise the answer is the control's own state, so
// disabling just the bar around it does not change the result.
bool CBezierFilterVectorsPropBar::IsItemEnabled(int id) const {
  CWnd* control = FindItemControl(id);
  return control && control->IsWindowEnabled();
}

bool CVectorizePropBar::IsItemEnabled(int id) const {
  CWnd* control = FindItemControl(id);
  return control && control->IsWindowEnabled();
}

bool COutlinePropBar::IsItemEnabled(int id) const {
  CWnd* control = FindItemControl(id);
  return control && control->IsWindowEnabled();
}

bool CSmoothVectorsPropBar::IsItemEnabled(int id) const {
  CWnd* control = FindItemControl(id);
  return control && control->IsWindowEnabled();
}

// Orders two commands by their names, not by their numbers. The comparison goes byte by byte, so
// capital letters sort before small ones and "Zoom" comes before "align".
int CToolBarButtonListBox::CompareItem(unsigned a, unsigned b) {
  const std::string first = GetCommandName(a, true);
  const std::string second = GetCommandName(b, true);
  const int order = first.compare(second);
  // string::compare promises just the sign of its result, not its size, so it is reduced to -1, 0
  // or 1 for callers that test for these values.
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Selects the first row that holds the command and returns its index. If there is none, the result
// is -1 and the current selection stays as it was.
int CToolBarButtonListBox::SelectCommand(int command) {
  for (int i = 0; i < GetCount(); ++i) {
    if (GetRowCommand(i) != static_cast<unsigned>(command)) continue;
    SetCurSel(i);
    return i;
  }
  return -1;
}

void CToolBarButtonListBox::SetCommands(std::vector<unsigned> commands) {
  // The old rows go first; without this the new commands would be added below them.
  ResetContent();
  // The sort is stable, so commands that share a name keep the order in which the caller passed
  // them. It works on the method's own copy of the vector, and the caller's list is left alone.
  std::stable_sort(commands.begin(), commands.end(),
                   [](unsigned a, unsigned b) { return CompareItem(a, b) < 0; });
  for (unsigned command : commands) {
    // Rows are added with empty text, and the command number in the item data tells them apart.
    // The list box could not order empty strings by name, which is why the sorting is done
    // beforehand.
    const int row = AddString("");
    SetItemData(row, static_cast<LONG_PTR>(command));
  }
}

// Looks at the counter without advancing it, so asking does not use up an id.
int CToolBar2::PeekNextSpinnerId() { return nextSpinnerId_; }

int CToolBar2::PeekNextValueDragId() { return nextValueDragId_; }

float CValueDragCtrl::GetRepeatFactor() { return repeatFactor_; }

CHistoryListBox* CHistoryListBox::GetRegistered() { return registered_; }

CColorPickCtrl* CColorPickCtrl::GetActiveWell() { return activeWell_; }

HWND CScaleToNewSizesDlg::GetCurrentWindow() { return currentWindow_; }

UINT CMainFrame::FamilyWindowMessage() { return familyWindow_; }

void CImageStylesDlg::SetAddNameAnswer(const char* name, bool ok) {
  // This flag tells a missing answer from an empty one, because both leave addAnswer_ empty.
  // Passing null withdraws the prepared answer, while passing "" sets an answer that happens to be
  // blank.
  addAnswerSet_ = name != nullptr;
  addAnswer_ = name ? name : "";
  addAnswerOk_ = ok;
}

CBottomProgressBar* CBottomProgressBar::GetActive() {
  // The active bar is kept in one strip state shared by all bars, the same one that GetLiveCount
  // reads.
  return bottom_progress_internals::Strip().active;
}

int CBottomProgressBar::GetLiveCount() { return bottom_progress_internals::Strip().live; }

std::string CLogTabDlg::GetText() const {
  // A window handle keeps its value after the window is destroyed, so testing it for null is not
  // enough; IsWindow asks whether the window still exists.
  if (!edit_ || !IsWindow(edit_)) return std::string();
  const auto length = static_cast<std::size_t>(::SendMessage(edit_, WM_GETTEXTLENGTH, 0, 0));
  // WM_GETTEXTLENGTH does not count the terminating null, but WM_GETTEXT writes it and includes it
  // in the buffer size. For a text of five characters the buffer therefore has six.
  std::string text(length + 1, '\0');
  ::SendMessage(edit_, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()));
  // Drops the place of the terminator again, so that the string's size equals the length of the
  // text.
  text.resize(length);
  return text;
}

ATOM RegisterRulerClass(HINSTANCE module) {
  // This comes before the lookup and the registration, both of which depend on the ruler class
  // being known to the library.
  InstallRulerClass();
  // An atom of 0 means the class is not registered yet. Checking first keeps a second call from
  // registering the classes again. The atom is then looked up afresh, so a failed registration
  // shows as 0 in the result.
  if (!GetLibWindowClassAtom(kRulerClass)) RegisterLibWindowClasses(module, kLibClassesFirst);
  return GetLibWindowClassAtom(kRulerClass);
}

float GetRulerMarker(HWND window) {
  const ruler_internals::RulerState* st = ruler_internals::StateOf(window);
  // A window without ruler state gives the same value as a ruler that has no marker, so the caller
  // cannot tell the two apart.
  return st ? st->marker : kRulerNoMarker;
}

CClipartBrowser* CClipartBrowser::Current() { return clipart_browser_internals::g_current; }

CWelcomePageDlg* CWelcomePageDlg::Current() { return welcome_page_internals::g_current; }

// The range is checked before the array is read: valid instances run from 0 to kRemembered - 1,
// and others give null. An entry within the range may be null as well.
CAutoFontCatComboBox* CAutoFontCatComboBox::FromInstance(int instance) {
  return instance >= 0 && instance < kRemembered ? remembered_[instance] : nullptr;
}

// The state goes to the button unchanged, so the third state, BST_INDETERMINATE, can be set too.
// Nothing is remembered when there is no window yet, so a call made before creation has no effect.
void CCheckBox::SetCheck(int state) const {
  if (m_hWnd) SendMessage(BM_SETCHECK, static_cast<WPARAM>(state), 0);
}

namespace {

// The combo box style that keeps the list sorted.
constexpr DWORD kCbsSort = 0x0100;

}  // namespace

bool CFontCatComboBox::CreateCombo(DWORD style, const RECT& rect, HWND parent, UINT id) {
  // The caller's style can add bits but cannot take away those set here. The bits of
  // CBS_DROPDOWNLIST include those of the other two combo box kinds, so the result is a drop-down
  // list even if the caller asks for another kind.
  return Create(style | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | kCbsSort | CBS_DROPDOWNLIST, rect,
                parent, id);
}

void CRadioButton::SetCheck(int state) const {
  // Unlike CCheckBox::SetCheck, this reduces the state to two values: 2, for example, becomes
  // BST_CHECKED.
  if (m_hWnd) SendMessage(BM_SETCHECK, state ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CTileThumbnailWnd::SetImage(const std::string& folder, const std::string& name) {
  folder_ = folder;
  name_ = name;
  // Both names are stored before the repaint is requested, so the paint sees a matching pair.
  // FALSE leaves the background unerased.
  if (m_hWnd) InvalidateRect(m_hWnd, nullptr, FALSE);
}

HWND CGetStringDlg::Create() {
  // Numbered templates are 16 bits wide, hence the cast to WORD. DialogProc is static and has no
  // object of its own, so the address passed last is its way to this one. The object must
  // therefore stay in place for as long as the window uses it.
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(templateId_)), parent_, &DialogProc,
                             reinterpret_cast<LPARAM>(this));
}

HWND CEditTemplateTextDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kEditTemplateTextTemplateId)),
                             parent_, &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CEditLayerNameDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kEditLayerNameTemplateId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

bool CSideBar::IsActiveTab(const char* name) const {
  const int index = FindTab(name);
  // The place of an entry in tabs_ need not be its place in the tab control, so the stored
  // position is compared and not the index. If entry 2 has position 0, it is active when the
  // control's selection is 0. The test for a negative index comes first because an unknown name
  // must not be used to index tabs_.
  return index >= 0 && tabs_[static_cast<std::size_t>(index)].position == tabCtrl_.GetCurSel();
}

// The value comes before the code here, the reverse of the usual wParam, lParam order. Both are
// integers, so swapped arguments would still compile.
void CNotifier::NotifyList2(LPARAM value, WPARAM code, CWnd* only, bool post) {
  // The timer lives until the method returns, so it covers the notifications to all windows
  // together and not each one separately.
  CFunctionTimer timer("CNotifier::NotifyList2", nullptr);
  ForEachWindow(only, [&](CWnd* window) { Notify2(window, value, code, post); });
}

HWND CAddCharDlg::Create() {
  return CreatePWDialogParam(add_char_internals::kTemplate, parent_, &DialogProc,
                             reinterpret_cast<LPARAM>(this));
}

HWND CAlignDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kAlignDlgTemplateId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CChangeAllModulesDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kChangeAllModulesDialogId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CFontLayoutDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kFontLayoutTemplate)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CGFontListDlg::Create() {
  // The template is found by name and not by number, so the string goes in without
  // MAKEINTRESOURCE.
  return CreatePWDialogParam("GFONTLIST", parent_, &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CGenSpacingTableDlg::Create() {
  return CreatePWDialogParam(gen_spacing_table_internals::kTemplate, parent_, &DialogProc,
                             reinterpret_cast<LPARAM>(this));
}

const GlobalSwitchEntry* CGlobalSwitchTable::Find(const char* key) const {
  for (const GlobalSwitchEntry& entry : entries_) {
    // strcmp must not be given a null pointer, so a null key is stopped here and ends as not
    // found. Keys have to match completely, including case.
    if (key && std::strcmp(entry.key, key) == 0) return &entry;
  }
  return nullptr;
}

HWND CGlobalSwitchesDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(kSwitchesTemplateId), parent_, &DialogProc,
                             reinterpret_cast<LPARAM>(this));
}

HWND CLetterFinderDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kLetterFinderTemplate)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CLoadFontsDlg::Create() {
  // Windows cannot create a dialog whose template names an unregistered control class, so the
  // preview class is registered before the dialog is opened.
  CFontPreviewWindow::Register();
  return CreatePWDialogParam("LOADFONTS1", parent_, &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CMoveToLayerDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kMoveToLayerTemplateId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CPasteSpecialDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kPasteSpecialTemplateId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

// The parent is given with the call, while the other dialogs here take it from a member or, like
// CPPCustomizeKeys, as an owner.
HWND CPickColorDlg::Create(HWND parent) {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kPickColorDlgTemplateId)), parent,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

CSelectionDlg* GetOpenSelectionWindow() { return selection_dlg_internals::g_open; }

const std::vector<LocaleListEntry>& CSetLocaleDlg::LocaleList() {
  return set_locale_internals::TheLocaleList();
}

void CSetLocaleDlg::SetLocaleSource(LocaleSource source) {
  // A null source puts the platform's own enumeration back, which is how a test undoes its
  // replacement. The source is shared, so it stays in force for later dialogs until it is set
  // again.
  set_locale_internals::TheLocaleSource() = source ? source : &PlatformEnumLocales;
}

CTextEntryDlg* CTextEntryDlg::Current() { return text_entry_dlg_internals::g_current; }

HWND CImageStylesDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kImageStylesTemplateId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CImageStylesDlg::TypeRowValue(int row, const char* text) {
  // A single-line edit control sends EN_CHANGE for text set this way just as it does for typing,
  // so the dialog can react as if the user had entered it. The row must be a valid index into
  // kRows, as in RowPosition.
  SetDlgItemText(dialog_, kRows[row].edit, text);
}

int CImageStylesDlg::RowPosition(int row) const {
  // SB_CTL says that the handle is itself a scroll bar control and not a window with a bar along
  // its edge. The position is read from the bar, not from the edit field of that row.
  return GetScrollPos(GetDlgItem(dialog_, kRows[row].bar), SB_CTL);
}

CLEDLibraryManagerDialog* CLEDLibraryManagerDialog::GetCurrent() {
  return led_library_manager_internals::g_current;
}

CLEDLibraryTab* CLEDLibraryTab::GetCurrent() { return led_library_tab_internals::g_tab; }

HWND CLEDModuleEditorDlg::Create() {
  // Set before the window is created, because the dialog procedure already receives messages
  // during that call. A modeless dialog has to be closed with DestroyWindow and not with
  // EndDialog, so the flag must be right from the start.
  modeless_ = true;
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kModuleEditorDialogId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CMaterialsEditorDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kMaterialsEditorDialogId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

CScaleToNewSizesDlg* CScaleToNewSizesDlg::GetCurrent() {
  return scale_to_new_sizes_internals::g_current;
}

HWND CSortLEDModulesDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kSortLEDModulesDialogId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CSortPowerSuppliesDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kSortPowerSuppliesDialogId)),
                             parent_, &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CPPCustomizeKeys::Create(HWND owner) {
  // Proc handles WM_INITDIALOG before this assignment takes place, so code that runs there cannot
  // rely on window_ being set by it. With a null module, Windows looks for the template in the
  // program's executable. If creation fails, window_ becomes null and null is returned.
  window_ = CreateDialogParam(nullptr, "KEYBOARD", owner, &Proc, reinterpret_cast<LPARAM>(this));
  return window_;
}

// Replaces the maker of a row that already exists; an unknown name gives false and adds nothing.
// The change is made in the row itself, so it outlasts the call.
bool CSideBarSet::SetPaneMaker(const char* name, PaneMaker maker) {
  side_bar_set_internals::PaneRow* row = side_bar_set_internals::FindRow(name);
  if (!row) return false;
  row->maker = maker;
  return true;
}

std::string CTabDevModDataDlg::GetText() const {
  // A missing window and an empty field both give an empty string.
  return m_hWnd ? GetDlgItemString(m_hWnd, kTabDevModDataText) : std::string();
}

// The height is held in one shared variable and not per bar, so it stays set for whichever bar
// reads it next.
void CPropBar::SetReferenceHeight(int height) { prop_bar_internals::g_referenceHeight = height; }

int CTextPropBar::Create(CWnd* frame, UINT creationId) {
  return CreatePropBar(frame, creationId, "Text", true, false);
}

bool GetLastCommonPointEditing() { return vec_edit_prop_bar_internals::g_lastCommonPointEditing; }

int CGroupPropBar::CreateBar(CWnd* frame, UINT id) {
  return CreatePropBar(frame, id, "Group", false, false);
}

CNeonPropBar* GetNeonPropBar() { return neon_prop_bar_internals::g_neonBar; }

bool IsValueDragInProgress() { return value_drag_internals::g_dragInProgress; }

HCIconsDlg* HCIconsDlg::Get() { return hc_icons_internals::g_Editor; }

void HCIconsDlg::Destroy() {
  // Makes a repeated call harmless: once the editor is gone, there is nothing left to do.
  if (!hc_icons_internals::g_Editor) return;
  // The listener and the list are released while the window and the editor object both still
  // exist.
  hc_icons_internals::g_Editor->listener_.reset();
  hc_icons_internals::g_Editor->list_.reset();
  // DestroyWindow sends its closing messages before it returns, so the object and the global
  // pointer are kept until after it. Deleting first would leave handlers of those messages with a
  // dead object.
  if (hc_icons_internals::g_Editor->hwnd_) DestroyWindow(hc_icons_internals::g_Editor->hwnd_);
  delete hc_icons_internals::g_Editor;
  // Cleared so that Get returns null from now on, not the address of the deleted editor.
  hc_icons_internals::g_Editor = nullptr;
}
