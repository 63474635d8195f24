// "LED Library Manager": the modeless workbench that makes library
// populations of channel-letter fonts from the spec list (led/library/
// LEDSpecList.h). For the selected spec the font template layout is scaled
// to the letter size and saved as a pop source, the freehand LED tool
// populates its letters and the result goes to the library; "Auto Pop
// Font" runs this spec after spec (led/library/AutoPopRun.h, for which the
// dialog is the host). All editing happens in the main view's layout
// editor. One manager at a time: the newest is the current one, which the
// view hands the steps of automatic runs (2520, 2521, 29001). Its place is
// kept as "LEDLibraryManager". User-interface thread only.
#pragma once

#include <memory>
#include <string>

#include "led/library/AutoPopHost.h"
#include "led/library/LEDSpec.h"
#include "platform/windows/WinTypes.h"
#include "ui/colour/SavedWindowPos.h"
#include "ui/dialogs/led/FreehandBarCommand.h"

class CLayoutEditor;
class CLEDLibraryTab;

class CLEDLibraryManagerDialog : public IAutoPopHost {
 public:
  static constexpr int kIdd = 30779;
  static constexpr const char* kBrand = "GE Lighting Solutions";

  explicit CLEDLibraryManagerDialog(CLayoutEditor& editor);
  ~CLEDLibraryManagerDialog() override;

  // Command 26341: a visible manager stays; otherwise a new one is made,
  // shown and becomes the current one.
  static void Open(CLayoutEditor& editor, HWND frame);
  // Only the tests call it; defined in tests/support/probes.
  static CLEDLibraryManagerDialog* GetCurrent();
  // The view's forwarded commands: 2520, 2521 and 29001.
  static bool OnForwardedCommand(UINT id);

  HWND GetWindow() const { return window_; }
  bool Create(HWND parent);

  void LoadSpecs();
  bool GetSelectedSpec(CLEDSpec& out) override;
  std::string GetFontLayoutFolder() const;
  std::string GetTemplatePath(const std::string& font) const;
  std::string GetPopSourcePath() override;
  bool CreatePopSource(std::string* templatePath) override;
  void OpenPopSource();
  void SavePopSource() override;
  void SetFontSizeCanDepth() override;
  void UpdateSaveToLibrary();

  // IAutoPopHost.
  int GetLineCount() override;
  int GetSelectedLine() override;
  void SelectLine(int index) override;
  std::string GetBrand() override;
  bool FileExists(const std::string& path) override;
  bool OpenPopSourceForRun(const std::string& path) override;
  void ResetEditTool() override;
  void PostToEditor(UINT id) override;
  void SendToEditor(UINT id) override;
  bool EditorHasCurrentObject() override;
  bool IsFreehandBarActive() override;
  void QueueOnFreehandBar(UINT id) override;
  void ApplySpecToFreehandBar(const CLEDSpec& spec) override;
  void InitList() override;
  void ShowMessage(const std::string& text, UINT icon) override;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  bool OnCommand(UINT id, UINT code);
  void OnSelectionChange();
  void ReadControls();
  void WriteControls();
  // The pop source path into the "Pop Source File" member.
  void ShowPopSourcePath(const std::string& path);
  void ApplyCanDepthRange();
  bool SaveLayoutTo(const std::string& path);
  void OpenLayoutForWork();
  void PopulateOpenPaths();
  void SaveToLibrary();
  void DeletePopSource();
  void AutoPopSources();
  void CreateFontTemplateLayout();
  void AddGuidelines();
  void CreateSingleStrokePop();
  void PostDeferredBarCommand();

  CLayoutEditor& editor_;
  HWND window_ = nullptr;
  CSavedWindowPos position_{"LEDLibraryManager"};
  bool filling_ = false;
  std::string specFile_ = "~\\LED\\Library\\ledspecs.xml";
  std::string templateFolder_;
  std::string popSourceFile_;
  std::string fontName_;
  float size_ = 0;
  float mpf_ = 0;
  float depthStart_ = 0;
  float depthStop_ = 0;
  int ensureReach_ = 1;
  CFreehandBarCommand barCommand_;
  // The library tab: the cap height box and its commands.
  std::unique_ptr<CLEDLibraryTab> libraryTab_;
};
