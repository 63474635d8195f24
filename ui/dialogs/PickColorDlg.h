// CPickColorDlg: the modal colour picker "Select Color" (template 23253)
// that a colour well (CColorPickCtrl) opens. The user sets the colour by its
// component values in one of four models ("RGB", "CMYK Process", "CMYK
// Spot", "HSV": three or four value rows with a slider each), picks it
// from a palette's colour list, from the HSV wheel or, with the eyedropper,
// from any pixel of the screen. While the dialog is open the colour can be
// previewed on the layout: message 2065 to the layout editor's window with
// the owner's colour id and the colour's address. "Auto Preview" previews
// after every change made while the left mouse button is up. Close
// remembers the dialog's position, previews once more and tells the owner
// (message 2454); Escape previews the colour the owner had at opening, so
// the layout shows what it showed before, and tells the owner nothing.
//
// The dialog owns its sliders, swatch, ramp, colour list and the palette
// the list shows; the owner outlives it. User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/Color6.h"
#include "bitmaps/palettes/ColorPalette.h"
#include "platform/windows/WinTypes.h"
#include "ui/colour/ColorSliderArray.h"
#include "ui/colour/SavedWindowPos.h"

class CColorPaletteComboBox;
class CColorRamp;
class CColorSlider;
class CColorSwatch;

constexpr unsigned kPickColorDlgTemplateId = 23253;
// Controls of the template.
constexpr int kPickColorSliderFrame = 1000;  // 1000-1003
constexpr int kPickColorValueBox = 1005;     // 1005-1008
constexpr int kPickColorModelList = 1009;
constexpr int kPickColorRampFrame = 1010;
constexpr int kPickColorPreview = 1011;
constexpr int kPickColorClose = 1012;
constexpr int kPickColorPaletteList = 1013;
constexpr int kPickColorColorList = 1014;
constexpr int kPickColorAutoPreview = 1331;
constexpr int kPickColorSwatchFrame = 1498;
constexpr int kPickColorEyedropper = 1499;
// Messages: the preview to the layout editor's window, the Close to the
// owner.
constexpr UINT kMsgColorPreview = 2065;
constexpr UINT kMsgColorPickerClosed = 2454;

class CPickColorDlg {
 public:
  // The colour (null: an empty colour), the owner window told on Close
  // (may be null), the placement mode (0 stay, 1 above the owner, 2 near
  // the owner's top), the owner's colour id and the settings key of the
  // saved position (empty: none).
  CPickColorDlg(const CColor6* color, HWND owner, int placement, int colorId,
                const std::string& positionKey);
  ~CPickColorDlg();
  CPickColorDlg(const CPickColorDlg&) = delete;
  CPickColorDlg& operator=(const CPickColorDlg&) = delete;

  // Runs the dialog modally; IDOK after Close, IDCANCEL after Escape.
  INT_PTR DoModal(HWND parent);
  // The dialog made modeless (tests); Close and Escape end it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create(HWND parent);
  HWND GetSafeHwnd() const { return window_; }

  const CColor6& GetColor() const { return color_; }
  // The model name of a colour: "RGB", "CMYK Process", "CMYK Spot",
  // "HSV", or empty for a colour without a model.
  static const char* GetColorModelName(const CColor6& color);
  // Converts the colour to the model the model list names and shows the
  // rows of that model with their ranges (4 rows for Process and Spot).
  // Any other text changes nothing.
  void ApplyModel();
  // Lists the "*.PAL" files of the data folder (base names, sorted) and
  // selects the remembered palette name; a given name is remembered first
  // (at most 260 characters) and its palette then opened.
  void ListPalettes(const char* name = nullptr);
  // Empties the palette list, lists the palettes for the name and reloads
  // the palettes the program holds.
  void ResetPaletteList(const char* name);
  // Shows the palette chosen in the palette list in the colour list; does
  // nothing while nothing is chosen.
  void OnPaletteChange();
  // Resynchronises the rows, swatch, colour list and model list from
  // slider 0 (see the file's notes); previews when auto preview is on and
  // the left button is up.
  void OnColorControlsChanged(bool redraw);
  // The colour becomes the current colour and slider 0's, then the dialog
  // resynchronises with redraw.
  void SetPickedColor(const CColor6& color);
  // Sends the preview message with the current colour.
  void Preview();
  // Starts the eyedropper: the mouse is captured and every move takes the
  // pixel under it until the left button is pressed.
  void StartPickUp();
  bool IsPickingUp() const { return pickUp_; }
  // The Close and Escape steps; both end the dialog.
  void OnClose();
  void OnCancel();

  // The dialog's top-left corner for the placement mode, given the owner's
  // and the dialog's screen rectangles.
  static POINT PlacementFor(int mode, const RECT& owner, const RECT& dialog);
  // The palette name every dialog opens with ("Designer" at first).
  static std::string& RememberedPaletteName();

  // The window previews go to; null takes the layout editor's window.
  void SetPreviewWindow(HWND window) { previewWindow_ = window; }
  // The left-button query auto preview asks: down now or pressed since the
  // last query. The default asks the key state.
  void SetLeftButtonQuery(std::function<bool()> query) { leftButton_ = std::move(query); }
  bool IsAutoPreview() const { return autoPreview_ != 0; }
  const std::vector<std::string>& GetPalettePaths() const { return palettePaths_; }
  CColorSlider* GetSlider(int row) const { return sliders_[row].get(); }
  CColorRamp* GetRamp() const { return ramp_.get(); }
  CColorPaletteComboBox* GetColorList() const { return colorList_.get(); }

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  INT_PTR OnCommand(int id, int code);
  bool OnMouse(UINT msg, LPARAM lParam);
  void OnValueChanged(int row);
  void OnColorChosen();
  void OnAutoPreviewClicked();
  void ShowColorInControls();
  void ShowRows();
  void PreviewIfAllowed();
  bool LeftButtonHeld();
  void SelectModelText(const char* text);
  std::string ModelText() const;
  // The client rectangle of a placeholder frame, which is then destroyed.
  RECT TakeFrame(int id) const;
  void EndWith(INT_PTR result);
  void DestroyControls();

  CColor6 color_;
  CColor6 opening_;
  HWND owner_;
  int placement_;
  int colorId_;
  CSavedWindowPos position_;
  HWND window_ = nullptr;
  HWND previewWindow_ = nullptr;
  std::function<bool()> leftButton_;
  int autoPreview_ = 0;
  bool pickUp_ = false;
  bool writingBoxes_ = false;
  bool previewed_ = false;
  int boxReentry_[4] = {0, 0, 0, 0};
  std::vector<std::string> palettePaths_;
  std::unique_ptr<CColorSliderArray> callback_;
  std::unique_ptr<CColorSlider> sliders_[4];
  std::unique_ptr<CColorSwatch> swatch_;
  std::unique_ptr<CColorRamp> ramp_;
  std::unique_ptr<CColorPaletteComboBox> colorList_;
  CColorPalette palette_;
};
