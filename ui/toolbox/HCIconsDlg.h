// HCIconsDlg: the high-colour icon editor, the modeless dialog (template
// 485, "High Color Toolbox Editor") beside the layout editor, which holds
// the current configuration's icon source layout. The user draws each
// icon there, selects it and double-clicks a command of the list (1898:
// every command of the main menu, then "(pressed)", "(hover)" and "(not
// assigned)") to give its parts that command's icon number; Alt with a
// click in the list takes the number back from the graphics carrying it.
// "Render All Icons" (1903) renders every command that has artwork into
// the configuration's icon file at the icon size (1905, 1 to 99), margin
// (1622, a percentage) and grey look (1906), and builds the toolbox again.
// The dialog also chooses the configuration (1771) and its source layout
// (1907), keeps the default toolbars (1908), and makes (1912), removes
// (1913) and renames (1914) configurations. Selecting artwork in the
// layout selects the command its parts carry. Closing saves the values and
// hides it; one editor exists, kept for the next opening. User-interface
// thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"
#include "ui/toolbox/MenuCommands.h"

class CBaseGraphic;
class CToolBarButtonListBox;
class CLayoutEditor;
class CWnd;

constexpr unsigned kHCIconsTemplateId = 485;
constexpr int kHciConfig = 1771;
constexpr int kHciSource = 1907;
constexpr int kHciCommands = 1898;
constexpr int kHciSize = 1905;
constexpr int kHciMargin = 1622;
constexpr int kHciGrayscale = 1906;
constexpr int kHciToolbars = 1908;
constexpr int kHciRender = 1903;
constexpr int kHciNew = 1912;
constexpr int kHciRemove = 1913;
constexpr int kHciRename = 1914;
constexpr int kHciHighlight = 1909;

// The row ids of the backgrounds and of "(not assigned)".
constexpr unsigned kNotAssignedCommand = 32000;

class HCIconsDlg {
 public:
  // The editor command (25319): the source layout (copied from the data
  // folder's "HCIcons.lyt" when missing) opened in the layout editor, then
  // the dialog made or shown again. Null when the layout cannot be opened.
  static HCIconsDlg* Open(CLayoutEditor& editor);
  // The one editor, or null.
  // Only the tests call it; defined in tests/support/probes.
  static HCIconsDlg* Get();
  // Destroys the editor (at exit, and in tests).
  // Only the tests call it; defined in tests/support/probes.
  static void Destroy();

  HWND GetSafeHwnd() const { return hwnd_; }
  const CMenuCommands& GetCommands() const { return commands_; }

  // The events, as the controls send them.
  void Refresh(const std::string& select = {});
  void OnCommandSelected(bool alt);
  void OnAssign();
  // False after a refusal. The pictures of commands that no artwork of the
  // layout carries stay in the icon file, except the one of `cleared`
  // (the command whose artwork an Alt click just cleared).
  bool OnRenderAll(unsigned cleared = 0);
  void OnNew(const std::string& name);
  void OnRename(const std::string& name);
  void OnRemove();
  void OnConfigurationChanged();
  void OnSourceChanged();
  void OnClose();
  // The "Highlight Unassigned" box (1909) sets the screen paint's switch.
  void OnHighlightUnassigned();
  // The configuration values of the controls into the configuration.
  void SaveValues();
  // The layout's selection changed: the row of the command all its parts
  // carry is selected, else none.
  void OnObjectSelected(CBaseGraphic* graphic);
  ~HCIconsDlg();

 private:
  explicit HCIconsDlg(CLayoutEditor& editor);
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  // At the main window's right edge, at the top saved under "HCIcons" (its
  // own without one), its size kept; the place is saved from then on.
  void PlaceWindow();
  void OnMoveOrSize();
  void FillCommands();
  void ReadControls();
  void WriteControls();
  unsigned SelectedCommand() const;
  std::string ComboText(int id) const;
  // Every graphic carrying the command loses it.
  void ClearCommand(unsigned command);
  // The source layout opened in the editor when another is open, after
  // saving that one.
  void OpenSourceLayout();

  CLayoutEditor& editor_;
  HWND hwnd_ = nullptr;
  CMenuCommands commands_;
  int iconSize_ = 30;
  float margin_ = 0.3f;
  int grayscale_ = 0;
  std::string defaultToolbars_;
  bool switching_ = false;
  bool selecting_ = false;
  bool placementKnown_ = false;
  // A hidden child of the dialog on the property-bar notifier.
  std::unique_ptr<CWnd> listener_;
  // The command list (1898), taken over to draw the icons.
  std::unique_ptr<CToolBarButtonListBox> list_;
};
