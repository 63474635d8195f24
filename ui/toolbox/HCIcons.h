// CHCIcons: the program's table of high-colour icons (TheHCIcons), which
// the high-colour toolbars, fly-outs and the command icon list draw from.
// The table owns its entries. The entries of commands 1 and 2 are the
// pressed and the hover background.
//
// Until icon sets are installed the table is made from the toolbar image
// library: each command of the current toolbox configuration that has a
// toolbar image gets an icon of that image centred in a square of the
// configuration's icon size, its background left transparent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/toolbox/HCIcon.h"

class ToolboxConfig;

class CHCIcons {
 public:
  void Clear() { icons_.clear(); }
  int GetCount() const { return static_cast<int>(icons_.size()); }
  HCIcon& operator[](int i) { return *icons_[static_cast<std::size_t>(i)]; }
  const HCIcon& operator[](int i) const { return *icons_[static_cast<std::size_t>(i)]; }
  // Appends an entry for the command (a picture of width x height pixels
  // of 4 bytes, or none) and answers it.
  HCIcon& AddIcon(unsigned id, int width, int height, std::vector<std::uint8_t> pixels);
  HCIcon* FindById(unsigned id);
  const HCIcon* FindById(unsigned id) const;
  int GetIconWidth() const { return icons_.empty() ? 0 : icons_.front()->width; }
  int GetIconHeight() const { return icons_.empty() ? 0 : icons_.front()->height; }
  const HCIcon* GetPressedBackground() const { return FindById(HCIcon::kPressedBackground); }
  const HCIcon* GetHoverBackground() const { return FindById(HCIcon::kHoverBackground); }

  // Fills the table from the toolbar image library for the configuration's
  // commands (and a pressed and a hover background); answers the count.
  // With a scale above 1 every image pixel becomes scale x scale pixels.
  int BuildFromToolbarImages(const ToolboxConfig& config, int scale = 1);
  // One icon of a command's toolbar image (enlarged by the scale), centred
  // in size x size pixels; empty pixels when the command has no image or
  // it does not fit.
  static std::vector<std::uint8_t> PictureOfCommand(unsigned id, int size, int scale = 1);

 private:
  std::vector<std::unique_ptr<HCIcon>> icons_;
};

CHCIcons& TheHCIcons();

// Every icon of the table written into the data folder's "HCIcons" as a
// picture (HCIcon::SaveAsPng); with report, "%d of %d icons exported
// successfully to %s." is shown with the folder. Answers the icons written.
int ExportHCIcons(bool report);
