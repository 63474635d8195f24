// CBitmapPropBar: the property bar shown while a bitmap graphic is
// selected (show command 33022). It shows the bitmap's pixel size, layout
// size, anchor point, resolution, transparency and name; typed values show
// their consequences at once (a pixel width gives the pixel height and the
// resolution) and apply on Enter, Apply or, with Auto Apply on, as they are
// typed. It carries the bitmap commands: resample, the rotate and crop
// tools, lossless and transparent modes, flips and quarter turns, trimming
// of transparent margins, saving, vectorizing and the font finder.
//
// While the crop or rotate tool runs, the tool-mode word says so; the bar's
// Apply then applies the running tool, and typed pixel sizes size the crop
// box (the tool reads m_nTypedPixelWidth and m_nTypedPixelHeight).
//
// Ownership: one bar for the program (GetBitmapPropBar); the graphic it
// shows is not owned. User-interface thread only.
#pragma once

#include <string>

#include "ui/propbars/PropBar.h"

class CAnchorCtrl;
class CBaseGraphic;
class CCmdUI;
class CGraphic;

// The items.
enum BitmapPropBarId : int {
  kBmpPixelHeight = 20101,
  kBmpPixelWidth = 20100,
  kBmpHeight = 9060,
  kBmpWidth = 9059,
  kBmpX = 9017,
  kBmpY = 9018,
  kBmpDpi = 20105,
  kBmpTransparency = 9093,
  kBmpName = 18964,
};

// The buttons and controls, in their order on the bar.
enum BitmapPropBarCommand : int {
  kBmpResample = 2337,
  kBmpRotateTool = 24165,
  kBmpMeasure = 22018,
  kBmpCropTool = 23077,
  kBmpLock = 4800,
  kBmpVectorize = 11001,
  kBmpQuickVectorize = 24611,
  kBmpFontDivinor = 23724,
  kBmpAnchor = 8970,
  kBmpAnchorSlot = 9205,
  kBmpLossless = 24076,
  kBmpTransparentMode = 24084,
  kBmpSaveImage = 23277,
  kBmpFlipVertical = 23072,
  kBmpFlipHorizontal = 23071,
  kBmpRotateLeft = 23068,
  kBmpRotateRight = 23069,
  kBmpTrimTransparent = 24497,
  kBmpAutoApply = 23540,
};

// Tool-mode bits.
constexpr int BMPBAR_PXWIDTH = 0x01;
constexpr int BMPBAR_PXHEIGHT = 0x02;
constexpr int BMPBAR_CROP = 0x04;
constexpr int BMPBAR_PXSIZE = 0x08;
constexpr int BMPBAR_ROTATE = 0x10;

constexpr int kBitmapPropBarShowId = 33022;
inline constexpr const char* kBitmapAutoApplyKey = "Bitmap-PropPar-Autoapply";

class CBitmapPropBar : public CPropBar {
 public:
  CBitmapPropBar();
  ~CBitmapPropBar() override;

  // ---- Life.
  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void OnInitialUpdate() override;
  void CreateItems() override;
  void ClearSelection() override { m_pGraphic = nullptr; }
  int GetHelpID() override { return 375; }
  std::string GetHelpTopic() override { return "c/IDH_IMAGEPROPBAR"; }
  int GetToolCommand() override { return kBitmapPropBarShowId; }
  const char* GetBarClassName() const { return "BitmapPropertyBar"; }

  // ---- Shown values and edits.
  // The items from the graphic; cleared without one or without a bitmap.
  void UpdateBar() override;
  // The immediate reaction to a typed item (only the focused item counts).
  void Setting(CWnd* control) override;
  // The typed name, size, position and anchor as one undo group.
  void ControlsToValues() override;
  void Apply(CWnd* control, int reason) override;
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  bool OnBarCommand(UINT id) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;
  // A typed value of the changed item, as Setting would get it with the
  // item focused (for callers that set an item's text themselves).
  void SettingFor(int id);

  // ---- Commands.
  void OnApplyCommand();
  void OnResample();
  void OnLosslessBitmap();
  void OnTransparentBitmap();
  void OnTrimTransparent();
  void OnAutoApply();
  int OnAnchorPicked(int cell);

  // ---- The tools' word.
  void SetToolMode(int bits, bool on);
  int TestToolMode(int bits) const { return m_nToolMode & bits; }

  // Whether a pixel size may be applied: both sides at least 1 and the
  // whole within what a render surface can hold. A refused size shows the
  // bar's message in the info bar.
  static bool IsPixelSizeAllowed(long long width, long long height);
  // The text of that message.
  static std::string PixelSizeMessage();

  CGraphic* GetGraphic() const { return m_pGraphic; }
  bool IsQuickVectorizeShown() const { return m_bQuickVectorize; }

  CGraphic* m_pGraphic = nullptr;
  int m_nToolMode = 0;
  CAnchorCtrl* m_pAnchorCtrl = nullptr;
  int m_nTypedPixelWidth = 0;
  int m_nTypedPixelHeight = 0;

 private:
  CGraphic* ValidGraphic();
  int FocusedId() const;
  void SetInt(int id, int value);
  void SetFloat(int id, float value);

  bool m_bQuickVectorize = false;
};

// The program's bitmap bar, null before it is made.
CBitmapPropBar* GetBitmapPropBar();
