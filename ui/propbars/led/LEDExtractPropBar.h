// CLEDExtractPropBar: the property bar "LED Extract" of the LED extract
// tool (ledtools/edit/LEDExtractTool.h): how many shapes are listed, the new
// width or height of the extracted group, Extract and help. Apply extracts
// and then scales the current group; the mark commands reach the tool as
// its notifications 10 to 13. User-interface thread only.
#pragma once

#include "ledtools/edit/LEDExtractTool.h"
#include "ui/propbars/PropBar.h"

constexpr int kExtractCountItem = 6122;
constexpr int kExtractApplyButton = 6123;
constexpr int kExtractNewWidth = 6125;
constexpr int kExtractNewHeight = 6127;

class CLEDExtractPropBar : public CPropBar, public CLEDExtractBarLink {
 public:
  CLEDExtractPropBar();
  ~CLEDExtractPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void OnInitialUpdate() override;
  void CreateItems() override;
  void UpdateBar() override;
  int GetHelpID() override { return 586; }
  std::string GetHelpTopic() override { return "c/IDH_LED_EXTRACT_PROPBAR"; }
  // The tool's Extract (its notification 1), then the scale.
  void Apply(CWnd* control, int reason) override;
  bool OnBarCommand(UINT id) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;

  // ---- CLEDExtractBarLink.
  void AttachTool(CEditTool* tool) override { SetTool(tool, false); }
  void SetExtractedCount(int count) override;
  float GetNewWidth() override;
  float GetNewHeight() override;
  void ShowNewWidth(float inches) override;
  void ShowNewHeight(float inches) override;

  int ExtractedCount = 0;

 private:
  CLEDExtractTool* Tool() const;
  float ReadLength(int id, float held);
  void ShowLength(int id, float inches, int emptied);

  float newWidth_ = 0;
  float newHeight_ = 0;
};

