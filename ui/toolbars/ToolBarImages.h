// CToolBarImages: the process-wide toolbar image library. It holds a few
// image strips loaded from the toolbar resources, each with the command
// ids whose images it holds (the image of the command at position p is
// the column p of the strip, separators counted), and builds every
// CToolBar2 a strip made for its current buttons, so that a customised
// layout shows the right icons.
//
// The library owns its strips' bitmaps; a bar owns the strip it was given.
// User-interface thread only.
#pragma once

#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/VectorIcons.h"

class CToolBar2;
struct ToolBarResource;

// A list of commands that wants a strip of their images.
class CCommandImageList {
 public:
  virtual ~CCommandImageList() = default;
  virtual int GetCommandCount() const = 0;
  virtual int GetCommand(int index) const = 0;
  virtual void SetImageCount(int count) = 0;
};

class CToolBarImages {
 public:
  // The image column width of every strip.
  static constexpr int kColumnWidth = 16;
  // The image drawn last in a list strip.
  static constexpr int kListEndCommand = 23640;

  CToolBarImages() = default;
  ~CToolBarImages();
  CToolBarImages(const CToolBarImages&) = delete;
  CToolBarImages& operator=(const CToolBarImages&) = delete;

  // Five strips from the toolbar resources 6, 31023, 290, 463 and 512.
  int LoadStandardStrips();
  // The resource's ids and strip into strip index; false when the toolbar
  // or its bitmap is missing.
  bool LoadStrip(unsigned resourceId, int strip);
  // The same from a resource read elsewhere (a bundle's or a test's);
  // takes the bitmap.
  bool SetStrip(int strip, const ToolBarResource& resource, HBITMAP bitmap);
  // Drops every strip.
  void Clear();
  int GetStripCount() const { return static_cast<int>(strips_.size()); }

  // The first strip that holds the command and its position there; -1.
  int FindImage(int command, int* position) const;
  // Copies the command's image to (x, y) (for a common action of a strip
  // of the toolbar resources, the icon theme's picture); with replaceFace
  // its 0xF0F0F0 pixels take the button-face colour. Nothing for a command
  // without one.
  void DrawImage(HDC dc, int x, int y, int command, bool replaceFace) const;
  // The command's cell, as DrawImage drew it at (x, y) of dc, at the
  // device pixel ratio: its background enlarged and the command's vector
  // picture rendered at the ratio where the cell shows it. Empty for a
  // command whose cell shows no built-in vector picture (a strip of the
  // user's own, a command without one).
  IconImage SharpCell(HDC dc, int x, int y, int command, double ratio) const;
  // A face-coloured cell with the text centred on one line.
  static void DrawTextCell(HDC dc, int x, int y, int width, int height, const char* text);

  // The bar's strip: one column per command (a text button whose command
  // has no image gets none and keeps its text).
  HBITMAP BuildBarStrip(CToolBar2& bar) const;
  HBITMAP BuildTextStrip(CToolBar2& bar, int cellWidth, int cellHeight) const;
  HBITMAP BuildListStrip(CCommandImageList& list) const;

  // Saved layout under the key (or the defaults), bar name, buttons and
  // images; usedDefaults is set when no saved layout was found. Saved
  // commands the library has no image for and the defaults do not hold
  // are dropped. Answers 1.
  int LoadBarLayout(CToolBar2& bar, const char* key, const int* defaults, int count,
                    const char* barName, bool setDefaults, bool* usedDefaults);
  // A new strip for the bar (text cells of 80 x 24 for text-button bars),
  // then ReAddButtons; false (the bar unchanged) when no bitmap can be made.
  bool UpdateBarImages(CToolBar2& bar) const;
  // The control rebuilt from the button list, trimmed, with its pin button.
  bool ReAddButtons(CToolBar2& bar) const;

  int GetStripHeight() const;
  SIZE GetImageSize() const { return imageSize_; }
  SIZE GetButtonSize() const { return buttonSize_; }

 private:
  struct Strip {
    HBITMAP bitmap = nullptr;
    std::vector<int> ids;
    // Loaded from the toolbar resources: its common actions take the icon
    // theme's pictures. A strip given from elsewhere is shown as it is.
    bool themed = false;
  };
  // An empty 32-bit bitmap of the size; null when it cannot be made.
  static HBITMAP MakeBitmap(int width, int height);

  std::vector<Strip> strips_;
  SIZE imageSize_{16, 15};
  SIZE buttonSize_{23, 22};
};

// The library of the run.
CToolBarImages& TheToolBarImages();
