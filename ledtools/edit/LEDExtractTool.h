// CLEDExtractTool: picks the shapes of a busy layout (the letters of an
// imported drawing) by pointing at their edges or by a rubber band, lists
// them, and copies them as one group above the page (E, or the bar's
// Extract), where the group can be scaled to a typed width or height. Two
// edges of a reference shape marked with the arrow keys (and B) ask for the
// real length between them ("Set New Length"), which becomes the bar's
// "New Width:" or "New Height:".
//
// While the tool runs, "Globals.PreCalcMode" is 0 and the draw hook
// (CExtractDrawHook) draws every graphic as a thin dark outline, the listed
// shapes red and the shape under the cursor green; both are restored
// whenever the tool ends. The tool reaches its bar through
// CLEDExtractBarLink, which the bar installs. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "bitmaps/Color6.h"
#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "graphics/records/StrokeRecord.h"
#include "render/DrawHook.h"
#include "services/ToolKeyRouting.h"

class CGraphic;
class CLayoutEditor;

constexpr UINT IDM_LED_EXTRACT_TOOL = 24931;
constexpr UINT kCmdExtract = 24934;
constexpr UINT kCmdExtractSwallowed = 24935;
constexpr UINT kCmdMarkLeft = 24982;
constexpr UINT kCmdMarkTop = 24983;
constexpr UINT kCmdMarkRight = 24984;
constexpr UINT kCmdMarkBottom = 24985;
constexpr UINT kCmdExtractScale = 7872;
constexpr int kLEDExtractToolType = 83;
constexpr int kLEDExtractBarId = 33083;
constexpr unsigned kLEDExtractAccelTable = 462;
// A mark that is not set.
constexpr float kMarkUnset = 10000000.0f;
// Pixels the mouse may move with the button down and still click.
constexpr int kExtractClickSlop = 4;
constexpr int kExtractPickTolerance = 10;

// What the tool asks of its property bar.
class CLEDExtractBarLink {
 public:
  virtual ~CLEDExtractBarLink() = default;
  virtual void AttachTool(CEditTool* tool) = 0;
  virtual void SetExtractedCount(int count) = 0;
  // "New Width:" and "New Height:" in inches; 0 when empty.
  virtual float GetNewWidth() = 0;
  virtual float GetNewHeight() = 0;
  // The length shown in one box, the other emptied.
  virtual void ShowNewWidth(float inches) = 0;
  virtual void ShowNewHeight(float inches) = 0;
};
CLEDExtractBarLink* GetLEDExtractBarLink();
void SetLEDExtractBarLink(CLEDExtractBarLink* link);

// One listed shape: the picked graphic and its copy (none until
// extracted), with a stroke and a colour record kept empty.
struct ExtractItem {
  CGraphic* Source = nullptr;
  CGraphic* Copy = nullptr;
  STROKE Stroke;
  CColor6 Color;
};

class CLEDExtractTool;

// Installed while the extract tool runs: each graphic drawn as a thin dark
// outline without fill, the hovered or banded one green, listed sources
// red; the graphic's own fill colour and stroke come back after it is
// drawn.
class CExtractDrawHook : public CDrawHook {
 public:
  void BeforeDraw(CGraphic* graphic) override;
  void AfterDraw(CGraphic* graphic) override;
  CLEDExtractTool* tool = nullptr;

 private:
  STROKE savedStroke_;
  CColor6 savedFill_;
};

class CLEDExtractTool : public CEditTool, public CToolKeyRouting {
 public:
  CLEDExtractTool();
  ~CLEDExtractTool() override;

  // The start: type, marks unset, "Globals.PreCalcMode" saved and set to 0,
  // the coincident loops question, the keys, the hook, the bar, a redraw.
  int InitTool(CGraphicsEditor* editor);

  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  LRESULT OnCommandId(UINT id) override { return OnCommand(id, 0); }
  void OnDestroy() override;
  const char* GetClassName() const override { return "CLEDExtractTool"; }
  int NotifyTool(int code) override;
  int Query33() override { return 1; }
  void OnToolCreated() override;
  void UpdateCmdUI() override {}
  bool IsToolId(int id) override { return id == static_cast<int>(IDM_LED_EXTRACT_TOOL); }
  void DrawHandles() override;
  // The tool's presses and bands go over guides too.
  bool IgnoresGuides() override { return true; }
  // The mouse is the tool's; a mode running over it (a zoom box) gets the
  // keys, the right button, the moves without a button and the commands
  // the tool does not take; Ctrl and Shift go to a running direct edit.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  HACCEL ToolAccelTableHandle() const override;

  // ---- Mouse (window pixels).
  void PressAt(int x, int y);
  void DragTo(int x, int y);
  void ReleaseAt(int x, int y, bool ctrl);
  void HoverAt(int x, int y);

  // ---- Operations.
  // The nearest edge under the pixel within 10 pixels (the first in editor
  // order on a tie); with deferred the candidates keep their mark.
  bool PickAt(int x, int y, bool deferred, CGraphic*& out);
  // Lists the graphic, or (without keep) takes a listed one out and deletes
  // its copy with an undo step.
  void ToggleItem(CGraphic* graphic, bool keep);
  // Copies every listed shape without a copy into a new group above the
  // page, one undo step "Extract".
  void Extract();
  // The current group scaled to "New Width:", else "New Height:".
  void ApplyScale();
  void PromptNewLength(bool horizontal);

  const std::vector<ExtractItem>& Items() const { return items_; }
  const std::vector<CGraphic*>& BandGraphics() const { return bandGraphics_; }
  bool IsDragging() const { return dragging_ != 0; }

  CGraphic* Hovered = nullptr;
  CGraphic* LastPicked = nullptr;
  CGraphic* LastToggled = nullptr;
  POINT PressPixel{0, 0};
  FPOINT PressPoint{0, 0};
  BYTE SavedPreCalcMode = 0;
  FRECT Band;
  float MarkLeft = kMarkUnset;
  float MarkRight = kMarkUnset;
  float MarkTop = kMarkUnset;
  float MarkBottom = kMarkUnset;

 private:
  CLayoutEditor* Layout() const;
  void Redraw();
  void Restore();
  CGraphic* ReferenceGraphic() const;
  CGraphic* LayerSelect(const std::vector<CGraphic*>& candidates, int x, int y);

  std::vector<ExtractItem> items_;
  std::vector<CGraphic*> bandGraphics_;
  BYTE dragging_ = 0;
  bool restored_ = true;
  bool captured_ = false;
};

// The running tool, or null.
// Only the tests call it; defined in tests/support/probes.
CLEDExtractTool* GetLEDExtractTool();
// The question before combining coincident loops and the length prompt;
// tests answer them instead of a window (null gives the windows back).
void SetExtractPromptsForTest(bool (*combineAnswer)(),
                              bool (*lengthAnswer)(std::string& text));

LRESULT LEDExtractToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam);
// Command 24931: the bar applied when the tool runs, else the tool made
// current.
void ExtractToolCommand(CLayoutEditor& editor);
