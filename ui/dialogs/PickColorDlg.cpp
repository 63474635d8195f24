#include "ui/dialogs/PickColorDlg.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "bitmaps/palettes/LoadedPalettes.h"
#include "bitmaps/palettes/PaletteFiles.h"
#include "core/help/ShowHelpTopic.h"
#include "core/startup/LibInit.h"
#include "editor/LayoutEditor.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/Wnd.h"
#include "platform/system/ScreenPixelReader.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/SettingsStore2.h"
#include "ui/colour/ColorPaletteComboBox.h"
#include "ui/colour/ColorRamp.h"
#include "ui/colour/ColorSlider.h"
#include "ui/colour/ColorSwatch.h"

namespace {

constexpr const char* kAutoPreviewKey = "m_bColorPickAutoPreview";
constexpr unsigned kPickUpCursor = 12299;
constexpr std::size_t kMaxPaletteName = 260;
// The model list's entries, in its sorted order.
constexpr const char* kModelNames[] = {"CMYK Process", "CMYK Spot", "HSV", "RGB"};

bool IsPaletteFile(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension == ".PAL";
}

}  // namespace

CPickColorDlg::CPickColorDlg(const CColor6* color, HWND owner, int placement, int colorId,
                             const std::string& positionKey)
    : owner_(owner), placement_(placement), colorId_(colorId), position_(positionKey) {
  if (color) color_ = *color;
  opening_ = color_;
  palette_.LoadStandardColors();
}

CPickColorDlg::~CPickColorDlg() { DestroyControls(); }

std::string& CPickColorDlg::RememberedPaletteName() {
  static std::string name = "Designer";
  return name;
}

const char* CPickColorDlg::GetColorModelName(const CColor6& color) {
  if (color.IsRGB()) return "RGB";
  if (color.IsProcess()) return "CMYK Process";
  if (color.IsSpot()) return "CMYK Spot";
  if (color.IsHSV()) return "HSV";
  return "";
}

POINT CPickColorDlg::PlacementFor(int mode, const RECT& owner, const RECT& dialog) {
  const int height = dialog.bottom - dialog.top;
  if (mode == 1) return POINT{owner.left, owner.top - height - 5};
  if (mode == 2) return POINT{dialog.left, owner.top + 5};
  return POINT{dialog.left, dialog.top};
}

INT_PTR CPickColorDlg::DoModal(HWND parent) {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kPickColorDlgTemplateId)), parent,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

RECT CPickColorDlg::TakeFrame(int id) const {
  RECT r{0, 0, 0, 0};
  HWND frame = GetDlgItem(window_, id);
  if (!frame || !GetWindowRect(frame, &r)) return r;
  POINT topLeft{r.left, r.top};
  POINT bottomRight{r.right, r.bottom};
  ScreenToClient(window_, &topLeft);
  ScreenToClient(window_, &bottomRight);
  // The frame only marks the place; the control made there takes it over.
  DestroyWindow(frame);
  return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CPickColorDlg::OnInitDialog(HWND dialog) {
  window_ = dialog;
  CurrentDialogWindow = dialog;
  callback_ = std::make_unique<CColorSliderArray>(dialog);
  for (int row = 0; row < 4; ++row) {
    sliders_[row] = std::make_unique<CColorSlider>(callback_.get());
    sliders_[row]->CreateSlider(TakeFrame(kPickColorSliderFrame + row), dialog,
                                static_cast<UINT>(101 + row));
    sliders_[row]->SetColor(color_, 0);
    sliders_[row]->SetComponentIndex(row);
    callback_->sliders[row] = sliders_[row].get();
  }
  ramp_ = std::make_unique<CColorRamp>();
  ramp_->CreateRamp(TakeFrame(kPickColorRampFrame), dialog, 401);
  ramp_->SetSliderArray(callback_.get());
  callback_->ramp = ramp_.get();
  swatch_ = std::make_unique<CColorSwatch>();
  swatch_->CreateSwatch(TakeFrame(kPickColorSwatchFrame), dialog, 201);
  // The colour list takes the place the template keeps for it.
  const RECT listRect = TakeFrame(kPickColorColorList);
  colorList_ = std::make_unique<CColorPaletteComboBox>();
  colorList_->CreateList(listRect, dialog, kPickColorColorList);
  colorList_->SetPalette(&palette_);
  colorList_->SendMessage(CB_SETDROPPEDWIDTH, 200, 0);

  HWND models = GetDlgItem(dialog, kPickColorModelList);
  for (const char* name : kModelNames)
    SendMessage(models, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  SelectModelText(GetColorModelName(color_));
  ShowRows();
  ApplyModel();

  ResetPaletteList(RememberedPaletteName().c_str());

  RECT self{};
  GetWindowRect(dialog, &self);
  if (placement_ == 1 || placement_ == 2) {
    RECT ownerRect{};
    if (owner_ && GetWindowRect(owner_, &ownerRect)) {
      const POINT at = PlacementFor(placement_, ownerRect, self);
      SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
  }
  autoPreview_ = CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault(kAutoPreviewKey, 0) : 0;
  CheckDlgButton(dialog, kPickColorAutoPreview, autoPreview_ ? BST_CHECKED : BST_UNCHECKED);

  // The eyedropper needs a screen the window system lets the program read.
  std::string reason;
  if (HWND eyedropper = GetDlgItem(dialog, kPickColorEyedropper);
      eyedropper && !GetScreenPixelReader().CanRead(&reason)) {
    EnableWindow(eyedropper, FALSE);
    SetControlToolTip(eyedropper, reason.c_str());
  }
  ShowColorInControls();
  position_.Restore(dialog);
}

void CPickColorDlg::SelectModelText(const char* text) {
  HWND models = GetDlgItem(window_, kPickColorModelList);
  if (!models) return;
  LRESULT index = (text && *text) ? SendMessage(models, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(text))
                                  : -1;
  SendMessage(models, CB_SETCURSEL, static_cast<WPARAM>(index < 0 ? -1 : index), 0);
}

std::string CPickColorDlg::ModelText() const {
  HWND models = GetDlgItem(window_, kPickColorModelList);
  if (!models) return std::string();
  const LRESULT index = SendMessage(models, CB_GETCURSEL, 0, 0);
  if (index < 0) return std::string();
  char text[64] = {};
  SendMessage(models, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

void CPickColorDlg::ApplyModel() {
  const std::string model = ModelText();
  if (model == "CMYK Spot")
    color_.ConvertToSpot();
  else if (model == "CMYK Process")
    color_.ConvertToProcess();
  else if (model == "RGB")
    color_.ConvertToRGB();
  else if (model == "HSV")
    color_.ConvertToHSV();
  else
    return;
  if (sliders_[0]) sliders_[0]->SetColor(color_, 0);
  ShowRows();
  OnColorControlsChanged(true);
}

void CPickColorDlg::ShowRows() {
  if (!window_) return;
  const int shown = color_.IsProcessOrSpot() ? SW_SHOW : SW_HIDE;
  if (HWND box = GetDlgItem(window_, kPickColorValueBox + 3)) ShowWindow(box, shown);
  if (sliders_[3]) sliders_[3]->ShowWindow(shown);
  for (auto& slider : sliders_)
    if (slider) slider->SetColor(color_, CColorSlider::kRedraw);
}

void CPickColorDlg::ShowColorInControls() {
  if (colorList_) colorList_->SetShownColor(color_);
  if (swatch_) swatch_->SetColor(color_);
}

bool CPickColorDlg::LeftButtonHeld() {
  if (leftButton_) return leftButton_();
  return (GetAsyncKeyState(VK_LBUTTON) & 0x8001) != 0;
}

void CPickColorDlg::PreviewIfAllowed() {
  if (autoPreview_ && !LeftButtonHeld()) Preview();
}

void CPickColorDlg::OnColorControlsChanged(bool redraw) {
  if (!sliders_[0]) return;
  color_ = sliders_[0]->GetColor();
  if (ramp_) ramp_->SetColor(color_);
  const int autoPreview = autoPreview_;
  autoPreview_ = 0;
  // The boxes show the values; their change notices are the dialog's own.
  writingBoxes_ = true;
  for (int row = 0; row < 4; ++row)
    SetDlgItemInt(window_, kPickColorValueBox + row,
                  static_cast<UINT>(static_cast<int>(color_.GetComponent(row))), TRUE);
  writingBoxes_ = false;
  if (redraw) sliders_[0]->Refresh(CColorSlider::kRedrawNow);
  ShowColorInControls();
  SelectModelText(GetColorModelName(color_));
  autoPreview_ = autoPreview;
  PreviewIfAllowed();
}

void CPickColorDlg::OnValueChanged(int row) {
  if (writingBoxes_ || row < 0 || row > 3 || boxReentry_[row] > 0) return;
  ++boxReentry_[row];
  BOOL ok = FALSE;
  const int value = static_cast<int>(GetDlgItemInt(window_, kPickColorValueBox + row, &ok, TRUE));
  const float component = ok ? static_cast<float>(value) : 0.0f;
  for (auto& slider : sliders_)
    if (slider) slider->SetComponent(row, component);
  if (sliders_[row]) {
    sliders_[row]->Refresh(CColorSlider::kRedraw);
    color_ = sliders_[row]->GetColor();
  }
  // The values no longer make the named colour: the name follows them.
  color_.SetName(nullptr);
  color_.MakeAutoName();
  for (auto& slider : sliders_)
    if (slider) slider->SetColor(color_, CColorSlider::kRedraw);
  if (ramp_) ramp_->SetColor(color_);
  ShowColorInControls();
  PreviewIfAllowed();
  --boxReentry_[row];
}

void CPickColorDlg::SetPickedColor(const CColor6& color) {
  color_ = color;
  if (sliders_[0]) sliders_[0]->SetColor(color_, 0);
  OnColorControlsChanged(true);
}

void CPickColorDlg::ListPalettes(const char* name) {
  if (name) {
    std::string remembered(name);
    if (remembered.size() > kMaxPaletteName) remembered.resize(kMaxPaletteName);
    RememberedPaletteName() = remembered;
  }
  palettePaths_.clear();
  HWND list = window_ ? GetDlgItem(window_, kPickColorPaletteList) : nullptr;
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(PaletteFolderPath(), error)) {
    if (entry.is_regular_file(error) && IsPaletteFile(entry.path())) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    palettePaths_.push_back(path.string());
    if (list) {
      const std::string base = path.stem().string();
      SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(base.c_str()));
    }
  }
  if (!list) return;
  const LRESULT index = SendMessage(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(RememberedPaletteName().c_str()));
  SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(index < 0 ? -1 : index), 0);
  if (name) OnPaletteChange();
}

void CPickColorDlg::ResetPaletteList(const char* name) {
  // The palettes read again first, so that the one opened below shows what
  // its file holds now.
  PickerPalettes().ReloadAll();
  if (HWND list = window_ ? GetDlgItem(window_, kPickColorPaletteList) : nullptr)
    SendMessage(list, CB_RESETCONTENT, 0, 0);
  ListPalettes(name);
}

void CPickColorDlg::OnPaletteChange() {
  HWND list = window_ ? GetDlgItem(window_, kPickColorPaletteList) : nullptr;
  if (!list) return;
  const LRESULT index = SendMessage(list, CB_GETCURSEL, 0, 0);
  if (index < 0 || index >= static_cast<LRESULT>(palettePaths_.size())) return;
  const std::string base =
      std::filesystem::path(palettePaths_[static_cast<std::size_t>(index)]).stem().string();
  // The palette of the file, as the picker's loaded palettes hold it (its
  // print colours apart); one that cannot be loaded shows empty.
  palette_.Clear();
  palette_.SetName(base.c_str());
  if (const CColorPalette* held = PickerPalettes().Get(base.c_str()))
    for (const CColor6& color : held->GetColors()) palette_.Append(color);
  RememberedPaletteName() = base;
  if (colorList_) {
    colorList_->SetPalette(&palette_);
    if (IsWindowVisible(window_)) colorList_->SendMessage(CB_SHOWDROPDOWN, TRUE, 0);
  }
  SendDlgItemMessage(window_, kPickColorModelList, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void CPickColorDlg::OnColorChosen() {
  if (!colorList_) return;
  const int index = colorList_->GetCurSel();
  if (index < 0) return;
  CColor6 chosen;
  if (index < palette_.GetCount()) chosen = palette_.GetColor(index);
  SetPickedColor(chosen);
}

void CPickColorDlg::Preview() {
  HWND target = previewWindow_;
  if (!target)
    if (CLayoutEditor* editor = GetCurrentEditor()) target = editor->GetWorkWindow();
  if (!target) return;
  ::SendMessage(target, kMsgColorPreview, static_cast<WPARAM>(colorId_),
                reinterpret_cast<LPARAM>(&color_));
  previewed_ = true;
}

void CPickColorDlg::OnAutoPreviewClicked() {
  autoPreview_ = IsDlgButtonChecked(window_, kPickColorAutoPreview) == BST_CHECKED ? 1 : 0;
  if (autoPreview_) Preview();
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt(kAutoPreviewKey, autoPreview_);
}

void CPickColorDlg::StartPickUp() {
  if (!window_) return;
  pickUp_ = true;
  SetCapture(window_);
}

bool CPickColorDlg::OnMouse(UINT msg, LPARAM lParam) {
  switch (msg) {
    case WM_MOUSEMOVE: {
      if (!pickUp_) return false;
      HCURSOR cursor = LoadResCursor(kPickUpCursor);
      SetCursor(cursor ? cursor : LoadCursor(nullptr, IDC_CROSS));
      POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ClientToScreen(window_, &point);
      COLORREF pixel = 0;
      if (!GetScreenPixelReader().ReadPixel(point, &pixel)) return true;
      CColor6 picked = color_;
      if (picked.IsProcessOrSpot()) {
        // CMYK colours keep their model and take the pixel as ink values.
        const BYTE model = picked.value.model;
        picked.SetProcessFromCOLORREF(pixel);
        picked.value.model = model;
      } else {
        picked.SetRGB(pixel);
      }
      picked.SetName(nullptr);
      picked.MakeAutoName();
      SetPickedColor(picked);
      return true;
    }
    case WM_LBUTTONDOWN:
      if (!pickUp_) return false;
      pickUp_ = false;
      ReleaseCapture();
      return true;
    case WM_LBUTTONUP:
      if (GetCapture() == window_) ReleaseCapture();
      return false;
    default:
      return false;
  }
}

void CPickColorDlg::DestroyControls() {
  if (callback_) {
    for (auto*& slot : callback_->sliders) slot = nullptr;
    callback_->ramp = nullptr;
    callback_->owner = nullptr;
  }
  for (auto& slider : sliders_) slider.reset();
  ramp_.reset();
  swatch_.reset();
  colorList_.reset();
}

void CPickColorDlg::EndWith(INT_PTR result) {
  HWND dialog = window_;
  if (pickUp_) {
    pickUp_ = false;
    if (GetCapture() == dialog) ReleaseCapture();
  }
  if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
  EndDialog(dialog, result);
}

void CPickColorDlg::OnClose() {
  position_.Save(window_);
  Preview();
  if (owner_) ::SendMessage(owner_, kMsgColorPickerClosed, 0, 0);
  EndWith(IDOK);
}

void CPickColorDlg::OnCancel() {
  // The layout goes back to the colour the owner had, when a preview
  // changed it; the owner is not told.
  if (previewed_) {
    color_ = opening_;
    Preview();
  }
  EndWith(IDCANCEL);
}

INT_PTR CPickColorDlg::OnCommand(int id, int code) {
  if (id >= kPickColorValueBox && id < kPickColorValueBox + 4) {
    if (code == EN_CHANGE) OnValueChanged(id - kPickColorValueBox);
    return TRUE;
  }
  switch (id) {
    case kPickColorModelList:
      if (code == CBN_SELCHANGE) ApplyModel();
      return TRUE;
    case kPickColorPaletteList:
      if (code == CBN_SELCHANGE) OnPaletteChange();
      return TRUE;
    case kPickColorColorList:
      if (code == CBN_SELCHANGE) OnColorChosen();
      return TRUE;
    case kPickColorPreview:
      Preview();
      return TRUE;
    case kPickColorAutoPreview:
      OnAutoPreviewClicked();
      return TRUE;
    case kPickColorEyedropper:
      StartPickUp();
      return TRUE;
    case kPickColorClose:
    case IDOK:
      OnClose();
      return TRUE;
    case IDCANCEL:
      OnCancel();
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CPickColorDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CPickColorDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  if (msg == WM_INITDIALOG) {
    self = reinterpret_cast<CPickColorDlg*>(lParam);
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    self->OnInitDialog(dialog);
    return TRUE;
  }
  if (!self) return FALSE;
  if (msg == CColorSliderArray::Message()) {
    self->OnColorControlsChanged(false);
    return TRUE;
  }
  switch (msg) {
    case WM_COMMAND:
      return self->OnCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM: {
      LRESULT result = 0;
      if (CWnd::ReflectToChild(dialog, msg, wParam, lParam, &result)) {
        SetWindowLongPtr(dialog, DWLP_MSGRESULT, result);
        return TRUE;
      }
      return FALSE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return self->OnMouse(msg, lParam) ? TRUE : FALSE;
    case WM_HELP:
      ShowHelpTopic("c/IDH_COLORPICKER");
      return TRUE;
    case WM_DESTROY:
      self->DestroyControls();
      self->window_ = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
