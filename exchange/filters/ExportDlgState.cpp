/*
 * Runs the controls the Export dialog adds to the file dialog: the layer choice, export profiles,
 * bitmap size and depth, and a PDF preview. ExportDlgHook passes window messages to one global
 * object, which holds the dialog handle from WM_INITDIALOG to WM_DESTROY. The layer list box is
 * the working choice; ApplyLayerSelection copies it into the layers' export flags, which the
 * object count reads. Width, height and resolution are kept in step through the export size. The
 * chosen exporter and the selection-only flag live in g_FileFilter, while StoreBitmapOptions hands
 * resolution, quality and depth to the export settings.
 */
#include "exchange/filters/ExportDlgState.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "exchange/bitmap/ExportSettings.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/pdf/PDFOut.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/ChildProcess.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceDialogs.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"

// The hook is a plain callback without an object of its own, so it works on this single instance,
// which serves one open Export dialog at a time.
CExportDlgState g_ExportDlgState;

namespace {

constexpr unsigned kIdNothingToExport = 7911;
// Sent to the preview control with the path of the PDF in lParam.
constexpr UINT kMsgShowPdf = 0x402;
// Passed as the flags of a filter's export entry, with no vectors and no path, when the Options
// button is pressed.
constexpr DWORD kShowOptions = 0x400000;
constexpr int kNewProfileName = 1172;

// Null without a main layout editor; the loops over the layers test for that and then do nothing.
CLayerList* Layers() { return g_LayoutEditor ? &g_LayoutEditor->GetLayerList() : nullptr; }

// The fallback is text because the store takes its default in that form. It is parsed here too, so
// "95" gives 95 even without a store.
int ReadInt(const char* key, const char* fallback) {
  int value = std::atoi(fallback);
  if (CurrentSettingsStore) CurrentSettingsStore->GetInt(&value, key, fallback);
  return value;
}

void WriteInt(const char* key, int value) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt(key, value);
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// A control's rectangle in its dialog's client coordinates.
RECT ChildRect(HWND dialog, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  // ScreenToClient converts one point at a time, so both corners are passed through it. With the
  // client area at screen (100, 50), a control at (300, 200) gets left 200 and top 150.
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  for (POINT& p : corners) ScreenToClient(dialog, &p);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

}  // namespace

// Null before the dialog opens and after OnDestroy, which lets methods that look up a control do
// nothing when there is no dialog.
HWND CExportDlgState::Item(int id) const { return dialog_ ? GetDlgItem(dialog_, id) : nullptr; }

// The list may sort its lines: a layer's line is found by its name.
LRESULT CExportDlgState::RowOf(const std::string& name) const {
  // A start of -1 searches the whole list. The match ignores case and the first hit wins, so
  // layers whose names differ only in case share one row. A name not found gives -1, as does a
  // missing list.
  HWND list = Item(kExpLayerList);
  return list ? SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(name.c_str()))
              : -1;
}

void CExportDlgState::OnInitDialog(HWND dialog) {
  dialog_ = dialog;
  guard_ = false;
  // Set on each opening and cleared by StoreBitmapOptions, so the fields of one opening are stored
  // at most once.
  paneOpened_ = true;
  RECT client{};
  GetClientRect(dialog, &client);
  // The height and the rectangles below are taken before any resizing. OnSize works from these and
  // not from current positions, so repeated resizing does not add up.
  templateHeight_ = client.bottom - client.top;
  if (HWND preview = Item(kExpPreview)) previewRect_ = ChildRect(dialog, preview);
  belowPreview_.clear();
  for (int id : {kExpAutoPreview, kExpPreviewButton, kExpProgress})
    if (HWND child = Item(id)) belowPreview_.emplace_back(id, ChildRect(dialog, child));
  // Loaded before the selection flag is set further down, so the current object decides that flag.
  g_FileFilter.LoadOptions();
  previews_ = 0;
  allLayers_ = ReadInt("ExportAllLayers", "0") != 0;
  autoPreview_ = ReadInt("ExportAutoPreview", "1") != 0;
  CBaseGraphic* current = g_LayoutEditor ? g_LayoutEditor->GetCurrentObject() : nullptr;
  if (current) {
    FRECT b;
    current->CalcTrueBounds(b, 1, 1, 0, 0);
    // Y grows upwards, so the height is top minus bottom.
    SetExportSize(b.right - b.left, b.top - b.bottom);
  } else if (g_LayoutEditor) {
    SetExportSize(g_LayoutEditor->GetPageWidth(), g_LayoutEditor->GetPageHeight());
  }
  g_FileFilter.exportSelectionOnly = current ? 1 : 0;
  CheckDlgButton(dialog, kExpSelectionOnly, current ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kExpAllLayers, allLayers_ ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kExpAutoPreview, autoPreview_ ? BST_CHECKED : BST_UNCHECKED);
  FillLayerList();
  profiles_.FillCombo(Item(kExpProfileCombo));
  const std::string currentProfile = profiles_.GetCurrentName();
  // A current profile takes precedence over the layers' export flags.
  if (CExportProfile* profile = profiles_.Get(currentProfile)) {
    SelectLayers(profile->layerNames);
    profiles_.SetCurrent(currentProfile);
  } else if (layerNames_.size() > 1) {
    // Without a profile the layers' own export flags are the choice.
    CLayerList* layers = Layers();
    // FillLayerList has already selected a sole layer, so the flags are consulted from two layers
    // up.
    for (int i = 0; layers && i < layers->GetCount(); ++i)
      if (layers->GetAt(i) && layers->GetAt(i)->HasFlag(LF_EXPORT))
        SendMessage(Item(kExpLayerList), LB_SETSEL, TRUE, RowOf(layers->GetAt(i)->GetName()));
  }
  // If the choice would export nothing, all layers are taken for this opening; the stored setting
  // is not changed. UpdateCount then copies the new selection into the flags.
  if (CountObjectsToExport() == 0) allLayers_ = true;
  if (allLayers_) SelectAllLayers(true);
  UpdateCount();
  UpdateFormatControls();
  dpi_ = ReadInt("m_nExportDPI", "100");
  quality_ = ReadInt("m_nExportCompression", "95");
  // The guard is off here, so the field's change notice runs SetDpi, which fills width and height
  // from the export size.
  SetDlgItemInt(dialog, kExpDpi, static_cast<UINT>(dpi_), FALSE);
  SetDlgItemInt(dialog, kExpQuality, static_cast<UINT>(quality_), FALSE);
  if (autoPreview_) UpdatePreview();
}

void CExportDlgState::FillLayerList() {
  HWND list = Item(kExpLayerList);
  layerNames_.clear();
  if (list) SendMessage(list, LB_RESETCONTENT, 0, 0);
  CLayerList* layers = Layers();
  for (int i = 0; layers && i < layers->GetCount(); ++i) {
    const CLayer* layer = layers->GetAt(i);
    const std::string name = layer ? layer->GetName() : "";
    // Names are kept in the layers' own order, with an empty one for a missing layer, so index i
    // matches GetAt(i) even when the list box sorts its lines.
    layerNames_.push_back(name);
    if (list) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  if (list && layerNames_.size() == 1) SendMessage(list, LB_SETSEL, TRUE, 0);
}

// Without a list box the flags stay as they are, so a count taken after the dialog has closed
// still uses the last choice.
void CExportDlgState::ApplyLayerSelection() {
  HWND list = Item(kExpLayerList);
  CLayerList* layers = Layers();
  if (!list || !layers) return;
  // Both bounds are tested because the layout's layers and the names read earlier may differ in
  // number.
  for (int i = 0; i < layers->GetCount() && i < static_cast<int>(layerNames_.size()); ++i) {
    CLayer* layer = layers->GetAt(i);
    if (!layer) continue;
    const LRESULT row = RowOf(layerNames_[static_cast<std::size_t>(i)]);
    // LB_GETSEL answers a positive value for a selected line, 0 for an unselected one and -1 on
    // error, hence the test above zero. A layer without a line loses its flag.
    layer->SetFlag(LF_EXPORT, row >= 0 && SendMessage(list, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0);
  }
}

// Writes the list's selection into the layers' flags before counting, so asking for the count also
// changes the layers.
int CExportDlgState::CountObjectsToExport() {
  ApplyLayerSelection();
  if (!g_LayoutEditor) return 0;
  CBaseGraphic* current = g_LayoutEditor->GetCurrentObject();
  // With no current object the flag has no effect and the whole layout is counted.
  const bool selectionOnly = g_FileFilter.exportSelectionOnly && current;
  int count = 0;
  void* position = nullptr;
  while (CGraphic* g = g_LayoutEditor->GetNextGraphic(position)) {
    if (!g->Vecs || g->Vecs->GetCount() == 0) continue;
    const CLayer* layer = CBaseGraphic::GetLayerOf(g);
    // A graphic that belongs to no layer is counted.
    if (layer && !layer->HasFlag(LF_EXPORT)) continue;
    if (selectionOnly) {
      bool inside = g == current || CBaseGraphic::GetOutermostGroup(g) == current;
      // The outermost group alone is not enough: if the current object is group B inside group A,
      // a graphic in B has A as its outermost group, and only the walk up the owners meets B.
      for (CBaseGraphic* owner = CBaseGraphic::GetOwnerGroup(g); owner && !inside;
           owner = CBaseGraphic::GetOwnerGroup(owner))
        inside = owner == current;
      if (!inside) continue;
    }
    ++count;
  }
  return count;
}

void CExportDlgState::UpdateCount() {
  if (dialog_) SetDlgItemInt(dialog_, kExpObjectCount, static_cast<UINT>(CountObjectsToExport()), FALSE);
}

void CExportDlgState::UpdateFormatControls() {
  // The row may be null when the index names no filter; the bitmap fields and the Options button
  // are then disabled.
  const FILTERSPEC* row = GetFilterSpec(g_FileFilter.exporterIndex);
  const bool bitmap = row && row->IsBitmap();
  for (int id : {kExpBits, kExpWidth, kExpHeight, kExpDpi})
    EnableWindow(Item(id), bitmap ? TRUE : FALSE);
  EnableWindow(Item(kExpQuality), bitmap && row->GetFormat() == 10 ? TRUE : FALSE);
  const bool options = row && (row->flags & FS_OPTIONS) && row->exportEntry;
  EnableWindow(Item(kExpOptions), options ? TRUE : FALSE);
  if (options) SetDlgItemText(dialog_, kExpOptions, "Options");
  if (bitmap && CurrentSettingsStore) {
    // The format's own bits per pixel, as the last export of it chose.
    CExportSettings stored;
    // A separate settings object is asked, so looking through the types does not write to
    // theExportSettings.
    stored.SelectFormat(static_cast<int>(row->GetFormat()), static_cast<int>(row->depthMask));
    bits_ = stored.BitsPerPixel;
  }
  if (HWND bits = Item(kExpBits)) {
    SendMessage(bits, CB_RESETCONTENT, 0, 0);
    if (bitmap) {
      // Bit i of the mask offers kDepths[i]. Mask 0x12 has bits 1 and 4, so the box lists 4 and
      // 24. The two markers are positions in the box, not in the table: with bits_ at 24 chosen is
      // 1; with bits_ at 8 nothing matches and deepest, also 1, selects 24.
      static const int kDepths[] = {1, 4, 8, 16, 24, 32};
      int chosen = -1, deepest = -1, index = 0;
      for (int i = 0; i < 6; ++i) {
        if (!(row->depthMask & (1u << i))) continue;
        const std::string text = std::to_string(kDepths[i]);
        SendMessage(bits, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (kDepths[i] == bits_) chosen = index;
        deepest = index++;
      }
      SendMessage(bits, CB_SETCURSEL, static_cast<WPARAM>(chosen >= 0 ? chosen : deepest), 0);
    }
  }
}

void CExportDlgState::SelectLayers(const std::vector<std::string>& names) {
  HWND list = Item(kExpLayerList);
  if (!list) return;
  // An index of -1 addresses all lines, so the old selection is cleared before the named layers
  // are added. Names this layout does not have are passed over.
  SendMessage(list, LB_SETSEL, FALSE, -1);
  for (const std::string& layer : layerNames_)
    for (const std::string& name : names)
      if (layer == name && RowOf(layer) >= 0) SendMessage(list, LB_SETSEL, TRUE, RowOf(layer));
}

void CExportDlgState::SelectAllLayers(bool on) {
  if (HWND list = Item(kExpLayerList)) SendMessage(list, LB_SETSEL, on ? TRUE : FALSE, -1);
}

// Reads the list box and not the export flags; the names come in layer order, whatever order the
// box shows.
std::vector<std::string> CExportDlgState::GetSelectedLayers() const {
  std::vector<std::string> names;
  HWND list = Item(kExpLayerList);
  for (const std::string& layer : layerNames_) {
    const LRESULT row = RowOf(layer);
    if (list && row >= 0 && SendMessage(list, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0)
      names.push_back(layer);
  }
  return names;
}

// skip is the field the user is typing in, which must not be rewritten under the cursor. Setting
// the others raises their change notices; guard_ makes OnCommand ignore these, or each would start
// a new calculation.
void CExportDlgState::WriteSizeFields(int skip) {
  guard_ = true;
  if (skip != kExpWidth) SetDlgItemInt(dialog_, kExpWidth, static_cast<UINT>(pixelWidth_), FALSE);
  if (skip != kExpHeight)
    SetDlgItemInt(dialog_, kExpHeight, static_cast<UINT>(pixelHeight_), FALSE);
  if (skip != kExpDpi) SetDlgItemInt(dialog_, kExpDpi, static_cast<UINT>(dpi_), FALSE);
  guard_ = false;
}

// Fractions are cut off. For an export size of 8 by 4, a width of 805 gives height 402 (from
// 402.5) and 100 dpi (from 100.6). Zero and negative widths are ignored.
void CExportDlgState::SetPixelWidth(int width) {
  if (width <= 0) return;
  pixelWidth_ = width;
  pixelHeight_ = exportWidth_ > 0 ? static_cast<int>(width * (exportHeight_ / exportWidth_)) : 0;
  if (exportWidth_ > 0) dpi_ = static_cast<int>(width / exportWidth_);
  if (dialog_) WriteSizeFields(kExpWidth);
}

// For an export size of 8 by 4, a height of 300 gives width 600 and 75 dpi. Without an export size
// only the height is taken over.
void CExportDlgState::SetPixelHeight(int height) {
  if (height <= 0) return;
  pixelHeight_ = height;
  if (exportWidth_ > 0 && exportHeight_ > 0) {
    pixelWidth_ = static_cast<int>(height / (exportHeight_ / exportWidth_));
    dpi_ = static_cast<int>(pixelWidth_ / exportWidth_);
  }
  if (dialog_) WriteSizeFields(kExpHeight);
}

// The size follows the resolution: 8 by 4 at 150 dpi gives 1200 by 600 pixels.
void CExportDlgState::SetDpi(int dpi) {
  if (dpi <= 0) return;
  dpi_ = dpi;
  pixelWidth_ = static_cast<int>(exportWidth_ * dpi);
  pixelHeight_ = static_cast<int>(exportHeight_ * dpi);
  if (dialog_) WriteSizeFields(kExpDpi);
}

void CExportDlgState::RefillProfiles() { profiles_.FillCombo(Item(kExpProfileCombo)); }

// True means the command was handled here; false lets the hook report it as not its own.
bool CExportDlgState::OnCommand(int id, int code) {
  if (!dialog_) return false;
  // An empty or unreadable field reads as 0, which the setters ignore, so clearing a field while
  // typing leaves the other values alone.
  const auto number = [&](int item) {
    BOOL ok = FALSE;
    const UINT value = GetDlgItemInt(dialog_, item, &ok, FALSE);
    return ok ? static_cast<int>(value) : 0;
  };
  switch (id) {
    case kExpAutoPreview:
      autoPreview_ = Checked(dialog_, kExpAutoPreview);
      WriteInt("ExportAutoPreview", autoPreview_ ? 1 : 0);
      if (autoPreview_) UpdatePreview();
      return true;
    case kExpOptions: {
      const FILTERSPEC* row = GetFilterSpec(g_FileFilter.exporterIndex);
      if (row && (row->flags & FS_OPTIONS) && row->exportEntry)
        row->exportEntry(g_LayoutEditor, nullptr, 0, 0, 0, 0, nullptr, nullptr, kShowOptions, 0);
      return true;
    }
    case kExpPreviewButton: UpdatePreview(); return true;
    case kExpAllLayers:
      allLayers_ = Checked(dialog_, kExpAllLayers);
      WriteInt("ExportAllLayers", allLayers_ ? 1 : 0);
      SelectAllLayers(allLayers_);
      // LB_SETSEL sends no selection notice, so the count has to be refreshed here.
      UpdateCount();
      return true;
    case kExpSelectionOnly:
      g_FileFilter.exportSelectionOnly = Checked(dialog_, kExpSelectionOnly) ? 1 : 0;
      UpdateCount();
      if (autoPreview_) UpdatePreview();
      return true;
    case kExpLayerList:
    case kExpProfileCombo: {
      // Both notices have the value 1, so this one test serves the list box and the combo box.
      if (code != LBN_SELCHANGE && code != CBN_SELCHANGE) return false;
      if (id == kExpProfileCombo) {
        const LRESULT at = SendMessage(Item(kExpProfileCombo), CB_GETCURSEL, 0, 0);
        if (at >= 0 && at < static_cast<LRESULT>(profiles_.GetNames().size())) {
          // The combo's line number is used as an index into the names, which relies on the combo
          // listing them in that same order.
          const std::string name = profiles_.GetNames()[static_cast<std::size_t>(at)];
          if (CExportProfile* profile = profiles_.Get(name)) SelectLayers(profile->layerNames);
          profiles_.SetCurrent(name);
        }
      }
      UpdateCount();
      // Layer and profile changes refresh the preview only once one has been drawn in this
      // opening.
      if (autoPreview_ && previews_ > 0) UpdatePreview();
      return true;
    }
    case kExpBits:
      if (code == CBN_SELCHANGE) {
        char text[16] = {};
        const LRESULT at = SendMessage(Item(kExpBits), CB_GETCURSEL, 0, 0);
        if (at >= 0) SendMessage(Item(kExpBits), CB_GETLBTEXT, static_cast<WPARAM>(at),
                                 reinterpret_cast<LPARAM>(text));
        if (std::atoi(text) > 0) bits_ = std::atoi(text);
      }
      return true;
    case kExpWidth:
      if (code == EN_CHANGE && !guard_) SetPixelWidth(number(kExpWidth));
      return true;
    case kExpHeight:
      if (code == EN_CHANGE && !guard_) SetPixelHeight(number(kExpHeight));
      return true;
    case kExpDpi:
      if (code == EN_CHANGE && !guard_) SetDpi(number(kExpDpi));
      return true;
    case kExpQuality:
      if (code == EN_CHANGE && !guard_ && number(kExpQuality) > 0) quality_ = number(kExpQuality);
      return true;
    case kExpProfileAdd: {
      CNewExportProfile ask(dialog_);
      // A cancelled prompt or an empty name stores no profile.
      if (ask.DoModal() == IDOK && !ask.name.empty()) {
        profiles_.AddOrUpdate(ask.name, GetSelectedLayers());
        RefillProfiles();
      }
      return true;
    }
    case kExpProfileChange: {
      // The name shown in the combo decides which profile receives the layers now selected.
      char name[200] = {};
      GetDlgItemText(dialog_, kExpProfileCombo, name, sizeof name);
      if (*name) {
        profiles_.AddOrUpdate(name, GetSelectedLayers());
        RefillProfiles();
      }
      return true;
    }
    case kExpProfileRemove: {
      char name[200] = {};
      GetDlgItemText(dialog_, kExpProfileCombo, name, sizeof name);
      profiles_.Remove(name);
      RefillProfiles();
      return true;
    }
    default: return false;
  }
}

void CExportDlgState::OnTypeChange(int exporter) {
  // Stored first, because UpdateFormatControls reads the exporter from g_FileFilter.
  g_FileFilter.exporterIndex = exporter;
  UpdateFormatControls();
}

bool CExportDlgState::OnOk() {
  // Counting also writes the layer choice into the flags, so they are up to date when this answers
  // true.
  if (CountObjectsToExport() > 0) return true;
  AppMessageBox(TranslateText(GetResString(kIdNothingToExport)), nullptr,
                MB_OK | MB_ICONQUESTION);
  return false;
}

void CExportDlgState::OnDestroy() {
  // Child controls still exist during WM_DESTROY, so the list can be read one last time. It has to
  // happen before the handle is cleared, since Item answers null from then on.
  ApplyLayerSelection();
  dialog_ = nullptr;
}

void CExportDlgState::OnSize(int clientHeight) {
  HWND preview = Item(kExpPreview);
  if (!preview || templateHeight_ <= 0) return;
  // With a template height of 300 and a client height of 360, the preview grows by 60 and the
  // controls below it move down by 60. A smaller window gives 0 and keeps the template layout.
  const int grow = std::max(0, clientHeight - templateHeight_);
  MoveWindow(preview, previewRect_.left, previewRect_.top, previewRect_.right - previewRect_.left,
             previewRect_.bottom - previewRect_.top + grow, TRUE);
  for (const auto& [id, r] : belowPreview_)
    if (HWND child = Item(id))
      MoveWindow(child, r.left, r.top + grow, r.right - r.left, r.bottom - r.top, TRUE);
}

// Hands the wheel on to the preview when the message has come to the dialog instead.
void CExportDlgState::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
  if (HWND preview = Item(kExpPreview)) SendMessage(preview, WM_MOUSEWHEEL, wParam, lParam);
}

void CExportDlgState::StoreBitmapOptions() {
  if (!paneOpened_ || !CurrentSettingsStore) return;
  paneOpened_ = false;
  // Loaded before the changes, so settings this dialog does not show are saved back with their
  // stored values.
  theExportSettings.Load();
  const FILTERSPEC* row = GetFilterSpec(g_FileFilter.exporterIndex);
  // The format is selected before the depth is set, because selecting it brings in that format's
  // own stored depth.
  if (row && row->IsBitmap())
    theExportSettings.SelectFormat(static_cast<int>(row->GetFormat()),
                                   static_cast<int>(row->depthMask));
  theExportSettings.Resolution = static_cast<float>(dpi_);
  theExportSettings.Quality = quality_;
  theExportSettings.BitsPerPixel = bits_;
  theExportSettings.Save();
}

void CExportDlgState::UpdatePreview() {
  if (!g_LayoutEditor || !dialog_) return;
  // The preview file goes to a private temporary folder of the dialog's
  // own, made on first use and removed at the end of the run.
  static CPrivateTempFolder folder;
  if (!folder.IsValid()) return;
  previewPath_ = folder.File("export-preview.pdf");
  ShowWindow(Item(kExpProgress), SW_SHOW);
  CPartEditor::ExportRequest request;
  request.driver = new CPDFOut(1.4f);
  // The request holds only pointers to the page size and the bounds, so both must live until the
  // export returns.
  static const FPOINT kPage(10.0f, 10.0f);
  request.pageSize = &kPage;
  // A selection exported alone fills the preview's page; otherwise the
  // page shows the whole layout.
  FRECT view = g_LayoutEditor->GetViewRect();
  CBaseGraphic* current = g_LayoutEditor->GetCurrentObject();
  if (current && g_FileFilter.exportSelectionOnly) {
    current->CalcTrueBounds(view, 1, 1, 0, 0);
    request.keepBounds = true;
  }
  request.bounds = &view;
  request.options = (g_FileFilter.exportSelectionOnly ? 0x2000000ull : 0ull) | (1024ull << 32);
  request.progressBar = Item(kExpProgress);
  const int written = g_LayoutEditor->ExportWithDriver(previewPath_.c_str(), request);
  ShowWindow(Item(kExpProgress), SW_HIDE);
  // After a failed export the pane keeps its last picture and the preview is not counted.
  if (written != 1) return;
  // Sent and not posted, so the path is still valid while the control handles the message.
  SendMessage(Item(kExpPreview), kMsgShowPdf, 0, reinterpret_cast<LPARAM>(previewPath_.c_str()));
  ++previews_;
}

// Messages answered with FALSE are left to the default handling, including WM_DESTROY after the
// state has let go of the dialog.
INT_PTR ExportDlgHook(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: g_ExportDlgState.OnInitDialog(dialog); return TRUE;
    case WM_COMMAND:
      return g_ExportDlgState.OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DESTROY: g_ExportDlgState.OnDestroy(); return FALSE;
    case WM_SIZE:
      // For WM_SIZE the high word of lParam is the new client height.
      g_ExportDlgState.OnSize(HIWORD(lParam));
      return TRUE;
    case WM_MOUSEWHEEL:
      g_ExportDlgState.OnMouseWheel(wParam, lParam);
      return TRUE;
    default: return FALSE;
  }
}

// The object travels to the static procedure through the dialog parameter. A result other than
// IDOK, a dialog that could not be created included, becomes IDCANCEL, so callers need a single
// test.
INT_PTR CNewExportProfile::DoModal() {
  return DoDialogParam("NEWEXPORTPROFILE", parent_, &CNewExportProfile::Proc,
                       reinterpret_cast<LPARAM>(this)) == IDOK
             ? IDOK
             : IDCANCEL;
}

INT_PTR CNewExportProfile::Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    return TRUE;
  }
  // Messages such as WM_SETFONT arrive before WM_INITDIALOG has stored the object; they find null
  // here and are left to the default handling.
  auto* self = reinterpret_cast<CNewExportProfile*>(GetWindowLongPtr(dialog, DWLP_USER));
  if (!self || msg != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    char text[200] = {};
    // The text is copied while the edit control still exists, at most 199 bytes of it; cancelling
    // leaves name as it was.
    GetDlgItemText(dialog, kNewProfileName, text, sizeof text);
    self->name = text;
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}
