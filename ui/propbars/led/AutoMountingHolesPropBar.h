// CAutoMountingHolesPropBar: the property bar "Auto Mounting Holes" of the
// automatic mounting holes tool (ledtools/holes/AutoMountingHolesTool.h): the
// preset's size and name, the inline and the maximum horizontal spacing,
// the preset, guide-count and layer lists, the alignment, distribution and
// cross switches, the guide commands, the preset commands, Preview and Add
// Holes. It keeps the inline amount, the layer names and the guide picked
// or made last; it acts on the running tool, and does nothing without one.
// Settings: "AMHInlineAmt", "AMHSelectedLayer", "AMHSelectedCrossLayer",
// "AMHGuideCount". User-interface thread only.
#pragma once

#include <string>

#include "platform/framework/ComboBox.h"
#include "ui/propbars/PropBar.h"
#include "ui/propbars/neon/MountingHoleComboBox2.h"

class CAutoMountingHolesTool;
class CLayoutEditor;

// Items of the bar.
constexpr int kAmhSize = 50023;
constexpr int kAmhName = 50025;
constexpr int kAmhInline = 50027;
constexpr int kAmhGuideCount = 50029;
constexpr int kAmhAddPreset = 50032;
constexpr int kAmhRemovePreset = 50034;
constexpr int kAmhAddHoles = 50039;
constexpr int kAmhAlignLeft = 50041;
constexpr int kAmhAlignCenter = 50042;
constexpr int kAmhAlignRight = 50043;
constexpr int kAmhHoleLayer = 50047;
constexpr int kAmhEvenGuides = 50056;
constexpr int kAmhDistribute = 50057;
constexpr int kAmhMaxSpacing = 50060;
constexpr int kAmhCrosses = 50062;
constexpr int kAmhCrossLayer = 50063;
constexpr int kAmhPreset = 9063;
constexpr int kAmhLockGuide = 26394;
constexpr int kAmhToggleRow = 26395;
constexpr int kAmhPreview = 18000;

class CAutoMountingHolesPropBar : public CPropBar {
 public:
  CAutoMountingHolesPropBar();
  ~CAutoMountingHolesPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The running tool attached, the items built once, the row guides made
  // for the guide count, the layer lists filled.
  void OnInitialUpdate() override;
  void CreateItems() override;
  void UpdateBar() override;
  void OnPreview() override;
  void Apply(CWnd*, int) override {}
  bool OnBarCommand(UINT id) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  void OnGuideSelected(Guideline* guide) override;
  void OnGuideMoved(Guideline* guide) override;
  // Selecting a guide keeps this bar: the guide bar does not come up.
  bool WantsGuideBar() override { return false; }
  // The edges of the inline copies (not dimensions): the left and right of
  // each one's rotated bounds in xs, its top and bottom in ys, and each
  // outline end point inside the editor's view or at the end of a
  // horizontal edge; each coordinate once, in increasing order. False
  // without the running tool.
  bool CollectGuideSnaps(CGraphicsEditor& editor, std::vector<float>& xs,
                         std::vector<float>& ys) override;
  // A guide made by dragging becomes a hole row and the bar's guide.
  void OnGuideAdded(Guideline* guide) override;

  // ---- Operations (the bar's handlers).
  void OnPresetChange();
  void OnGuideCountChange();
  void CreateRowGuides(int count);
  void OnEvenGuides();
  void OnToggleRowGuide();
  void OnToggleGuideLock();
  void OnAddPreset();
  void OnRemovePreset();
  void OnAddHolesAndExit();
  void FillHoleLayerCombo();
  void FillCrossLayerCombo();
  void OnHoleLayerChange();
  void OnCrossLayerChange();
  void ToggleSwitch(int id);

  // The held guide while it is still one of the editor's guides, else null.
  Guideline* HeldGuide() const;
  CMountingHoleComboBox2& PresetCombo() { return presets_; }
  CComboBox& GuideCountCombo() { return guideCount_; }
  CComboBox& HoleLayerCombo() { return holeLayers_; }
  CComboBox& CrossLayerCombo() { return crossLayers_; }

  float m_InlineAmount = 0.25f;
  int m_GuideCount = 2;
  std::string m_HoleLayer = "Holes";
  std::string m_CrossLayer = "Crosshairs";
  Guideline* m_pGuide = nullptr;

 private:
  CAutoMountingHolesTool* Tool() const;
  CLayoutEditor* Editor() const;
  void FillLayerCombo(CComboBox& combo, const char* ensure, const std::string& held,
                      const char* key);
  bool OnLayerChange(CComboBox& combo, std::string& held, const char* key);
  void SetCheck(int id, bool on);

  CMountingHoleComboBox2 presets_;
  CComboBox guideCount_;
  CComboBox holeLayers_;
  CComboBox crossLayers_;
};

