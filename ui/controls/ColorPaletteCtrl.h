// CColorPaletteCtrl: a dockable bar showing the colours of one palette as a
// strip of square cells after three buttons (palette menu, scroll back,
// clear) and before a fourth (scroll forward). A press on a cell sends the
// layout editor's window the colour-picked message (2065): left button the
// fill, right button the stroke, Ctrl with the left button the background;
// the clear button sends an empty colour. A colour pressed on a cell and
// released over a graphic of the layout window colours that graphic (the
// one a click there would select): the left button its fill, the right
// its stroke; with Alt held every graphic passed over during the drag takes
// it. The frame makes two: the user
// palette (kind 0, id 1080), showing the layout's working palette, and the
// standard palette (kind 1, id 1081), showing a palette file of the data
// folder's palette folder. Button 0 opens the palette menu: on the
// standard palette the ".PAL" files (commands 26000 + i; the choice is
// kept in "Globals.ResourceColorPalette"), on the user palette the same
// files (26500 + i) loaded into the job palette, after every ".CLR" vinyl
// list without a ".PAL" of its name has been converted into one. Holding a
// scroll button repeats its step every "Globals.ColorPaletteScrollSpeed"
// milliseconds.
// The palette is not owned. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/ControlBar.h"

class CColorPalette;
class CFrameWnd;

class CColorPaletteCtrl : public CControlBar {
 public:
  static constexpr UINT kFirstId = 1080;
  static constexpr UINT kColorPickedMessage = 2065;
  // Kind words of the colour-picked message.
  static constexpr WPARAM kPickFill = 0x1;
  static constexpr WPARAM kPickStroke = 0x2;
  static constexpr WPARAM kPickBackground = 0x1000;
  static constexpr WPARAM kPickRightButton = 0x8000;
  static constexpr WPARAM kPickPalettePress = 0x10000;

  CColorPaletteCtrl();
  ~CColorPaletteCtrl() override;
  // The bar window in the frame with the caption, id 1080 + kind; false
  // when it cannot be made.
  bool Create(CFrameWnd* parent, DWORD style, const char* caption, int kind);
  void SetPalette(CColorPalette* palette);
  CColorPalette* GetPalette() const { return palette_; }
  int GetSelectedIndex() const { return selected_; }
  int GetScrollPosition() const { return scroll_; }
  int GetCellSize() const { return cell_; }
  bool HasMoreCells() const { return moreCells_; }
  // The client rectangle of palette position p along the strip.
  RECT CellRect(int p) const;
  // The client rectangle of button 0 to 3.
  RECT ButtonRect(int button) const;
  SIZE CalcFixedLayout(bool stretch, bool horizontal) override;

  // The job (user) palette control and the standard one; null while
  // there is none.
  static CColorPaletteCtrl* GetJobPaletteCtrl();

  static constexpr UINT kStandardMenuFirst = 26000;
  static constexpr UINT kJobMenuFirst = 26500;
  // The hint shown over the standard palette.
  static constexpr int kHintString = 7770;
  // Lists the palette files for the two menus, reloads the picker's
  // palettes and redraws the parent.
  void OnInitPalettes();
  const std::vector<std::string>& GetStandardNames() const { return standardNames_; }
  const std::vector<std::string>& GetJobNames() const { return jobNames_; }
  // Tracks the control's palette menu and carries out the choice.
  void ShowPaletteMenu();
  // The standard palette menu's entry i: its file replaces the colours.
  void ChooseStandardPalette(int index);
  // The job palette menu's entry i: its file replaces the job palette.
  void ChooseJobPalette(int index);
  // The layout window's wheel over the control (screen point): two cells
  // forward when the wheel turned toward the user, else two back; true
  // when the point lies on the control.
  bool RouteWheel(WPARAM wParam, POINT screen);
  // The repeat delay of the scroll buttons in milliseconds.
  static UINT ScrollRepeatDelay();

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Layout();
  void Paint();
  void DrawStrip(HDC dc, const RECT& client);
  int ButtonHit(POINT p) const;
  int CellHit(POINT p) const;
  void OnButtonDown(POINT p, WPARAM keys, bool right);
  // A move at the client point: over the layout window during a drag with
  // Alt the graphic under the cursor takes the colour at once; over a held
  // scroll button the strip steps again; without a button the cell's name
  // shows as a tip.
  void OnMouseMove(POINT p, WPARAM keys);
  // The release at the client point; a colour dragged out of the strip
  // goes to the layout window.
  void OnButtonUp(POINT p);
  void DropColor(POINT p);
  void RunButton(int button, WPARAM keys, bool right);
  void Scroll(int cells);
  void SendColor(WPARAM kind, int index);
  void StartRepeat(int timer);
  void StopRepeat();
  void OnRepeat(UINT timer);

  CColorPalette* palette_ = nullptr;
  int selected_ = -1;
  int cell_ = 16;
  int scroll_ = 0;
  int margin_ = 2;
  int cellsExamined_ = 0;
  int visibleCount_ = 0;
  int pressed_ = -1;
  int areaStart_ = 0;
  int areaEnd_ = 0;
  POINT buttons_[4]{};
  bool vertical_ = false;
  bool jobPalette_ = false;
  bool moreCells_ = false;
  bool firstAction_ = true;
  // The cell a press took its colour from, -1 for none, and its button.
  int dragCell_ = -1;
  bool dragRight_ = false;
  // The palette file names of the two menus (base names).
  std::vector<std::string> standardNames_;
  std::vector<std::string> jobNames_;
  // The repeat timer running (1 back, 3 forward, 0 none) and the button
  // held: 1 left, 2 right, 0 none.
  UINT repeatTimer_ = 0;
  int heldButton_ = 0;
  int buttonDownCount_ = 0;
  // The graphic an Alt drag coloured last (compared only, never used).
  const void* altColored_ = nullptr;
  // Where the tip text was last set, (-1, -1) for none.
  POINT tipPoint_{-1, -1};
};
