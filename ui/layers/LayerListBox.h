// CLayerListBox: the owner-drawn list of the layers pane. Each line shows
// one shown row of the program's layer list: layers with their switch
// columns (eye, lock, fold, colour) and name, groups, graphics with their
// eye, fill swatch and fold arrow, and property rows. Clicks select in the
// layout editor and switch layer flags; dragging a line moves a layer in
// the layer order, a graphic in the drawing order or to another layer, or a
// whole group; a double-click renames or opens the matching tool. There is
// one such list in the program: it registers itself when it is made and
// receives the layer code's UpdateLayersPanel requests, collapsed to at
// most one posted refresh. It never owns layers or rows. User-interface
// thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/DragListBox.h"

class CBaseGraphic;
class CGraphic;
class CLayer;
class CLayerList;
struct LAYERITEM;

// The messages of the list: repopulate, refresh (wParam: force), repaint.
constexpr UINT kLayerListPopulate = 0x854;
constexpr UINT kLayerListRefresh = 0x805;
constexpr UINT kLayerListRepaint = 0x851;

class CLayerListBox : public CDragListBox {
 public:
  CLayerListBox();
  ~CLayerListBox() override;

  // Creates the owner-drawn list as a child of parent; it then answers
  // UpdateLayersPanel.
  bool Create(const RECT& rect, HWND parent, UINT id);
  // The list of the program, null while there is none.
  static CLayerListBox* GetRegistered();

  // Rebuilds the rows and fills the lines from the shown rows; the earlier
  // selection stays when the count did not change.
  void Populate();
  // Repopulates when forced, when the number of lines differs from the
  // shown rows or when the layer list changed since the last fill; answers
  // whether it repopulated.
  bool RefreshIfChanged(bool force);
  // The refresh message: follows the editor's selection, repopulates as
  // RefreshIfChanged and keeps the top line.
  void Refresh(bool force);
  // Posts one forced refresh; nothing while one is outstanding or while
  // posting is switched off (a value drag runs).
  void PostRefresh();
  // Posts a repaint and repaints now.
  void RequestRepaint();
  // A forced refresh now.
  void Rebuild();

  // The layer of the current line: a layer line's own, else its row's
  // parent layer; null without a current line.
  CLayer* GetSelectedLayer();
  // Follows a selected graphic: its layer becomes current, a closed layer
  // is opened (the rows rebuilt when rebuild is true) and its line made
  // current. Null clears the selected top group.
  void SelectPart(CBaseGraphic* graphic, bool rebuild);
  // Follows a selected group: its line when groups are shown, else the
  // line of the member.
  void SelectGroup(CBaseGraphic* group, CBaseGraphic* member);
  // Puts every graphic of the current line's layer into a new group as one
  // undo step "Group Layer"; false without a layer or graphics.
  bool GroupLayer();
  // Puts a new layer (the list takes it over) on top of the layer list as
  // one undo step "Add Layer", makes it the current layer and its line the
  // current line.
  void AddLayer(CLayer* layer);
  // Deletes what the current line stands for (see the layers pane's and
  // the editor's Delete); true when the list acted or there was no line.
  bool DeleteSelected(bool propertiesOnly);

  // The row of a line, null outside the lines.
  LAYERITEM* RowOfLine(int line);
  // The text a graphic line shows: "Text: <name>" for texts, "Para: " and
  // the first 15 characters of a paragraph text (" | " for its breaks,
  // "..." when it goes on), else the name.
  static std::string GetGraphicText(CGraphic* graphic);

  // The drag rules: whether the row of the source line (or, with the
  // shift key and a grouped graphic, its whole top group) may go onto the
  // row of the target line, whether the insert mark shows, and the trace
  // text of the decision.
  struct DropCheck {
    bool allowed = false;
    bool mark = false;
    const char* trace = "";
  };
  DropCheck CheckDrop(int sourceLine, int targetLine, bool shift);
  // The trace text of the last rule checked.
  const std::string& GetLastDragTrace() const { return lastTrace_; }
  // The x where the layer name starts (the end of the switch columns).
  int GetColumnsEnd() const { return columns_[4]; }

 protected:
  void DrawItem(DRAWITEMSTRUCT* item) override;
  bool BeginDrag(POINT point) override;
  void CancelDrag(POINT point) override;
  UINT Dragging(POINT point) override;
  void Dropped(int sourceIndex, POINT point) override;
  void OnLButtonDown(UINT keys, POINT point) override;
  void OnLButtonDblClk(UINT keys, POINT point) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // A row as the drop sees its source: with shift a grouped graphic's
  // top group stands for it.
  bool SourceRow(int line, bool shift, LAYERITEM& out);
  void DropLayer(CLayer* source, CLayer* target);
  void DropGraphic(CGraphic* graphic, const LAYERITEM& target);
  void DropGroup(CBaseGraphic* group, const LAYERITEM& target);
  void ClickLayerColumn(CLayer* layer, int column);
  void Rename(const LAYERITEM& row, POINT point);
  void SelectInEditor(CBaseGraphic* graphic, bool add);
  void Redraw();

  CLayerList* layers_ = nullptr;
  std::vector<int> lineMap_;
  int insertLine_ = -1;
  POINT lastMouse_{};
  // Eye, lock, fold, swatch starts and the end of the swatch, as drawn.
  int columns_[5] = {1, 17, 33, 49, 64};
  int graphicTextX_ = 0;
  CBaseGraphic* selectedTopGroup_ = nullptr;
  bool ignoreNextSelect_ = false;
  bool refreshPosted_ = false;
  unsigned filledChange_ = 0;
  std::string lastTrace_;
};
