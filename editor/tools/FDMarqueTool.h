// CFDMarqueTool, the Font Divinor's sampling tool (command 23724): on the
// selected bitmap graphic (a photograph of a sign) the user draws a box
// around a letter and types the character it shows, for as many letters as
// wanted; a double-click, Enter or the bar's Find runs the font search
// (text/fonts/FontDivinor.h) in the progress dialog, and the Font Divinor
// bar receives the font found with each letter's place and height, to set
// the letters in that font over the samples. The image is made black and
// white when the first sample is made (an undo step "Change Color Depth").
// An image holding one letter gets a sample over the whole image at start.
//
// Ownership: FDMarqueToolProc makes the tool on message 1 and deletes it
// on WM_DESTROY; the samples belong to the tool. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/tools/EditTool.h"
#include "editor/tools/MarqueeSample.h"

class CGraphic;
class CPartEditor;

constexpr UINT kCmdFontDivinor = 23724;

class CFDMarqueTool : public CEditTool {
 public:
  CFDMarqueTool();
  ~CFDMarqueTool() override;

  // The editor's current part becomes the image; the hint shows and, when
  // the image holds a single letter, a sample over it is made (undo group
  // "Font Divinor Setup"); the Font Divinor bar takes the tool.
  void Start(CPartEditor* editor);

  const char* GetClassName() const override { return "CFDMarqueTool"; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM lParam) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM lParam) override;
  LRESULT OnLButtonDblClk(WPARAM keys, LPARAM lParam) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM lParam) override;
  // A letter, digit or one of !@#$%^&*();,<>/? {} becomes the current
  // sample's character; Enter runs the search; other keys are left.
  LRESULT OnChar(WPARAM key, LPARAM lParam) override;
  void OnPaint() override { DrawSamples(); }
  void DrawHandles() override { DrawSamples(); }
  void OnDestroy() override;
  // Back to the layout tool.
  void Cancel() override;
  int Process(UINT flags) override;

  // Makes the sample current (-1: none) and shows its letter in the bar.
  void SelectSample(int index);
  // The search over the samples; the results go to the bar, and the tool
  // ends. Without a typed character a beep and the hint, nothing else;
  // refused while a search runs.
  void RunSearch();

  CGraphic* GetImage() const { return image_; }
  const std::vector<std::unique_ptr<CMarqueeSample>>& Samples() const { return samples_; }
  int GetCurrentIndex() const { return current_; }
  // The last hint shown on the info bar.
  const std::string& GetHint() const { return hint_; }

 private:
  CMarqueeSample* Current() const;
  void ShowHintText(const char* text);
  // A new sample, current; the image made black and white first.
  CMarqueeSample& NewSample();
  void MakeBlackAndWhite();
  // One sample over the whole image when it holds one band of ink across
  // and down.
  void TryAutomaticSample();
  // The box's corners mapped to the image's pixels (top-down).
  RECT PixelBox(const FRECT& box) const;
  void DrawSample(const CMarqueeSample& sample) const;
  void DrawSamples() const;
  bool HitHandle(CMarqueeSample& sample, const FPOINT& p, int pixels) const;

  CPartEditor* parts_ = nullptr;
  CGraphic* image_ = nullptr;
  std::vector<std::unique_ptr<CMarqueeSample>> samples_;
  int current_ = -1;
  bool blackAndWhite_ = false;
  std::string hint_;
  // Cleared when the tool goes: a search that dispatched the message
  // ending the tool leaves the tool alone afterwards.
  std::shared_ptr<bool> alive_;
};

LRESULT FDMarqueToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                         LPARAM lParam);
