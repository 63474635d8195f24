// CFontDivinorPropBar, the bar "Font Divinor" of the Font Divinor's
// sampling tool (editor/tools/FDMarqueTool.h): the current sample's letter
// ("Letters: "), the speed factor ("Speed/Accuracy: ", the compare height
// of the search in pixels, setting "FDSpeedFactor", default 200), the font
// category to search ("Limit to: ", setting "sFDFontCat") and Find, which
// runs the search while a letter is set. After a search it holds the font
// found (or picked in the progress dialog) and each sample's letter, place
// and height, and places the letters in that font over the samples, each
// as one undo step "Add Sample".
//
// One bar for the program (GetFontDivinorPropBar). User-interface thread
// only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "geometry/fpoint.h"
#include "ui/propbars/PropBar.h"

class CCmdUI;
class CFontCatComboBox;
class CGraphic;

// The bar is found by its tool's command.
constexpr int kFontDivinorPropBarShowId = 23724;
constexpr float kDefaultFontDivinorSpeed = 200;

enum FontDivinorBarItem : int {
  kFdLetter = 20078,
  kFdSpeed = 7709,
  kFdCategory = 9021,
  kFdFind = 23366,
  kFdHelp = 23711,
  // Ends the tool and undoes the setup.
  kFdUndoSetup = 23026,
};

class CFontDivinorPropBar : public CPropBar {
 public:
  CFontDivinorPropBar();
  ~CFontDivinorPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  // The lists and flags cleared, the stored category and speed shown.
  void OnInitialUpdate() override;
  void UpdateBar() override;
  void ClearSelection() override { current_ = nullptr; }
  // A typed letter or speed is kept; Enter in a box or Find runs.
  void Apply(CWnd* control, int reason) override;
  // Find: while a letter is set and no search runs, the tool's search.
  void OnApply() override;
  bool OnBarCommand(UINT id) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;
  std::string GetHelpTopic() override { return "FontDivinor"; }

  void SetLetter(char letter);
  char GetLetter() const { return letter_; }
  // The font the samples are placed in.
  void SetFontName(const std::string& name) { fontName_ = name; }
  const std::string& GetFontName() const { return fontName_; }
  // The category combo's selected text (empty when none), also stored.
  std::string GetCategory();
  // The speed field's value, kept and stored; the default for none.
  float GetSpeedFactor();
  // The samples of the last search.
  void ClearSamples();
  void AddSampleRecord(char letter, const FPOINT& lowerLeft, float height);
  std::size_t SampleCount() const { return letters_.size(); }
  // Each letter in the bar's font as tall as its sample, its lower-left
  // corner on the sample's, outlined in amber without fill, inserted on
  // the current layer as one undo step "Add Sample" each. Nothing without
  // letters or font.
  void AddSamples();

  // Set when the progress dialog closed: the tool places the samples.
  bool addSamples = false;
  bool samplesAdded = false;

 private:
  std::unique_ptr<CFontCatComboBox> categories_;
  CGraphic* current_ = nullptr;
  char letter_ = 0;
  std::string fontName_;
  std::vector<char> letters_;
  std::vector<float> heights_;
  std::vector<FPOINT> places_;
  float speed_ = kDefaultFontDivinorSpeed;
};

// The program's Font Divinor bar, or null.
CFontDivinorPropBar* GetFontDivinorPropBar();
