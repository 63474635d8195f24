// CPPPrefsDirs: the "Directories" page of the Options sheet (template
// OPTIONS_DIRS, dialog 23232, help topic "OptionsDirectories"): the folders
// of fonts, layouts, graphics, clip art, plots, scratch files, backups and
// image fills (the Image Fills row is hidden, its value still travels), the
// read-only main folder, limited-user mode and its application data folder.
//
// Browse, "Use Main directory as base" and the limited-user switch change
// the settings at once (cancelling the sheet keeps them) and fill the
// fields again from the settings. A folder typed or chosen that does not
// exist is offered to be made; one that cannot be made or written is
// refused with a message and the old folder kept. Apply asks the layout
// editor to rebuild the font list (IDM_UPDATEFONTS) only when the fonts
// folder changed. User-interface thread only.
#pragma once

#include <string>

#include "ui/options/OptionsPage.h"

// Controls of the page.
enum : int {
  kDirsMain = 217,
  kDirsFonts = 220,
  kDirsLayouts = 230,
  kDirsGraphics = 236,
  kDirsClipart = 237,
  kDirsPlots = 238,
  kDirsScratch = 244,
  kDirsBackups = 245,
  kDirsImageFills = 247,
  kDirsImageFillsLabel = 24119,
  kDirsAppData = 246,
  kDirsLimitedUser = 1673,
  kDirsUseMainAsBase = 416,
  kDirsBrowseFonts = 1566,
  kDirsBrowseLayouts = 1567,
  kDirsBrowseGraphics = 1568,
  kDirsBrowseClipart = 1569,
  kDirsBrowsePlots = 1570,
  kDirsBrowseScratch = 1571,
  kDirsBrowseBackups = 1572,
  kDirsBrowseImageFills = 1573,
};

// The command that makes the layout editor rebuild its font list.
constexpr UINT kIdmUpdateFonts = 22034;

// The folder joined with the last part of the path ("C:\A\Documents" on
// "D:\Main" gives "D:\Main\Documents"; a path without parts gives the
// folder).
std::string RebaseFolder(const std::string& mainFolder, const std::string& path);

class CPPPrefsDirs : public COptionsPage {
 public:
  CPPPrefsDirs();
  bool OnInitDialog() override;
  bool OnCommand(int id, int code, HWND control) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void ApplyAfterSave() override;

 private:
  void Browse(int button);
  void UseMainAsBase();
  void ToggleLimitedUserMode();
  // True when the folder may become a setting: it exists or the user had
  // it made, and it can be written.
  bool AcceptFolder(const std::string& folder) const;

  // The fonts folder when the page was made (then when it last asked for
  // the font list).
  std::string fontsAtStart_;
};
