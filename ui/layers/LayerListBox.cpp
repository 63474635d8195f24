/*
 * Shows the rows of the global layer list in an owner-drawn list box and turns clicks,
 * double-clicks and drags into changes of layers and graphics. Populate adds the shown rows and
 * notes in lineMap_ which row each line stands for; RowOfLine is the way back. An edit changes the
 * layer or graphic and then rebuilds the box, which also selects the editor's current object
 * again. Drawing notes the column positions that the mouse handlers test. Selection changes come
 * in through the propbar notifier, other requests through the updater that Create sets.
 */
#include "ui/layers/LayerListBox.h"

#include <algorithm>
#include <cstring>

#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/PartEditor.h"
#include "editor/actions/LayoutMoveOVAction.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/groups/Group.h"
#include "graphics/host/LayersPanelHook.h"
#include "layers/GrProp.h"
#include "layers/Layer.h"
#include "layers/LayerBitmaps.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"
#include "layers/actions/AddLayerAction.h"
#include "layers/actions/LayerNameChangeAction.h"
#include "layers/actions/MoveLayerAction.h"
#include "layers/actions/RegenEffects.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/TransparentBlt.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Timers.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "text/ParaText.h"
#include "ui/dialogs/EditLayerNameDlg.h"
#include "ui/toolbars/Notifier.h"

namespace {

CLayerListBox* g_registered = nullptr;

constexpr unsigned kStrGroupLayer = 40101;  // "Group Layer"

constexpr int kIndent = 15;
// Width kept free at the right end of a graphic's line for the picture that folds its properties;
// drawing and clicking must use the same value.
constexpr int kFoldArea = 13;
constexpr UINT_PTR kScrollTimer = 1;
// The editor's tools that a double-click on a generated or text line opens.
constexpr UINT kTextToolCommand = 309;
constexpr UINT kParaTextCommand = 24614;
constexpr UINT kDynamicOutlineCommand = 25238;
constexpr UINT kDynamicKindCommand = 25242;
constexpr UINT kOtherEffectCommand = 25281;
constexpr DWORD kPF5DynamicKind = 0x10000000;
constexpr DWORD kPF5EffectGenerated = 0x2000000;

bool GroupsShown() { return Globals.ShowGroupsInLayerList != 0; }

bool IsGenerated(CGraphic* graphic) {
  return graphic && (graphic->IsDynamicDependant() ||
                     CBaseGraphic::HasPF5Flags(graphic, kPF5EffectGenerated | kPF5DynamicKind));
}

CPartEditor* Editor() { return CPartEditor::GetCurrent(); }

// Draws a picture vertically centred in the line at x; answers the x after
// it and a gap of 2.
int Blit(HDC hdc, HBITMAP bitmap, int width, int x, const RECT& line) {
  // A missing picture still takes its width, so the columns after it stay in place.
  if (!bitmap) return x + width + 2;
  HDC source = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(source, bitmap);
  const int y = line.top + (line.bottom - line.top - 14) / 2;
  TransparentBlt(hdc, x, y, width, 14, source, 0, 0, width, 14, kLayerBitmapKey);
  // The bitmap must leave this DC before the next use: GDI selects a bitmap into one DC at a time.
  SelectObject(source, old);
  DeleteDC(source);
  return x + width + 2;
}

int BlitId(HDC hdc, int id, int x, const RECT& line) {
  return Blit(hdc, GetLayerBitmap(id), GetLayerBitmapWidth(id), x, line);
}

void Fill(HDC hdc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(hdc, &r, brush);
  DeleteObject(brush);
}

// LineTo does not draw the end point itself, so callers pass the point one past the last pixel.
void Line(HDC hdc, int x0, int y0, int x1, int y1, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(hdc, pen);
  MoveToEx(hdc, x0, y0, nullptr);
  LineTo(hdc, x1, y1);
  SelectObject(hdc, old);
  DeleteObject(pen);
}

void Text(HDC hdc, const std::string& text, int x, const RECT& line) {
  RECT r{x, line.top, line.right, line.bottom};
  // The blanks set the text off from the pictures; DT_NOPREFIX keeps an "&" in a name visible.
  const std::string padded = " " + text + " ";
  DrawText(hdc, padded.c_str(), static_cast<int>(padded.size()), &r,
           DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// The topmost graphic of a layer, from the editor's list.
CGraphic* TopGraphicOf(CLayer* layer) { return layer ? layer->GetGraphicAt(0) : nullptr; }

// The Delete key while the registered list has the keyboard focus: the
// list deletes what its current line stands for. False when the focus is
// elsewhere or there is no line to delete, so the key deletes the layout's
// selection as usual.
bool DeleteKeyInList(HWND focus) {
  CLayerListBox* list = CLayerListBox::GetRegistered();
  if (!list || !list->GetSafeHwnd() || focus != list->GetSafeHwnd()) return false;
  // With nothing selected the line is -1, which has no row.
  if (!list->RowOfLine(list->GetCurSel())) return false;
  return list->DeleteSelected(false);
}

}  // namespace

CLayerListBox::CLayerListBox() { layers_ = GetGlobalLayerList(false); }

CLayerListBox::~CLayerListBox() {
  // The updater holds a plain pointer to this object, so it has to go before the object does. A
  // list that another has replaced leaves the hooks to that one.
  if (g_registered == this) {
    g_registered = nullptr;
    SetLayersPanelUpdater(nullptr);
    SetLayersPanelDeleteKey(nullptr);
    GetPropbarNotifier().RemoveWindow(this);
  }
}

CLayerListBox* CLayerListBox::GetRegistered() { return g_registered; }

bool CLayerListBox::Create(const RECT& rect, HWND parent, UINT id) {
  // LBS_HASSTRINGS is not asked for: DrawItem takes the text from the row, not from the box.
  // LBS_SORT is left out too, as lines must keep the order of the rows.
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED;
  if (!CDragListBox::Create(style, rect, parent, id)) return false;
  SetItemHeight(18);
  g_registered = this;
  GetPropbarNotifier().AddWindow(this);
  SetLayersPanelDeleteKey(&DeleteKeyInList);
  SetLayersPanelUpdater([this](LayersPanelUpdate what) {
    // Repaint keeps the lines, Refresh refills them later by a posted message, Rebuild refills
    // them before it returns, and Empty drops them without reading the layer list.
    switch (what) {
      case LayersPanelUpdate::Repaint:
        RequestRepaint();
        break;
      case LayersPanelUpdate::Refresh:
        if (layers_) layers_->MarkItemsDirty();
        PostRefresh();
        break;
      case LayersPanelUpdate::Rebuild:
        if (layers_) layers_->MarkItemsDirty();
        Rebuild();
        break;
      case LayersPanelUpdate::Empty:
        // The map goes first, so a line drawn meanwhile finds no row.
        lineMap_.clear();
        if (m_hWnd) ResetContent();
        break;
    }
  });
  Populate();
  return true;
}

// Also renews layers_, which callers rely on afterwards. Gives null for line -1, a line past the
// end or a row whose graphic or group is gone. The pointer leads into the layer list's own rows,
// so a caller that changes or rebuilds them must copy the row first.
LAYERITEM* CLayerListBox::RowOfLine(int line) {
  layers_ = GetGlobalLayerList(false);
  if (!layers_ || line < 0 || line >= static_cast<int>(lineMap_.size())) return nullptr;
  LAYERITEM* row = layers_->GetItemPtr(lineMap_[static_cast<std::size_t>(line)]);
  // A graphic deleted since the rows were built is never read.
  if (row && ((row->graphic && !CBaseGraphic::IsValid(row->graphic)) ||
              (row->group && !CBaseGraphic::IsValid(row->group))))
    return nullptr;
  return row;
}

std::string CLayerListBox::GetGraphicText(CGraphic* graphic) {
  if (!graphic) return std::string();
  if (graphic->Type & (EO_TEXTLINE | EO_CHAR)) return std::string("Text: ") + graphic->Name;
  if (graphic->ParaText && (graphic->Flags5 & PF5_PARATEXT)) {
    const std::string& all = graphic->ParaText->Text;
    // Only the first 15 characters are shown, line breaks included: "Hello\r\nWorld and more"
    // becomes "Para: Hello | World an...".
    std::string head = all.substr(0, 15);
    std::string shown;
    for (std::size_t i = 0; i < head.size(); ++i) {
      if (head[i] == '\r' || head[i] == '\n') {
        // A "\r\n" pair is one break; when the cut falls between the two, the "\r" alone still
        // gives one.
        if (head[i] == '\r' && i + 1 < head.size() && head[i + 1] == '\n') ++i;
        shown += " | ";
      } else {
        shown += head[i];
      }
    }
    if (all.size() > 15) shown += "...";
    return "Para: " + shown;
  }
  return graphic->Name;
}

void CLayerListBox::Populate() {
  layers_ = GetGlobalLayerList(false);
  if (!m_hWnd || !layers_) return;
  // Redrawing is off during the refill, so the box does not flicker through its half-filled
  // states.
  SendMessage(WM_SETREDRAW, FALSE);
  const int before = GetCount();
  const int selected = GetCurSel();
  layers_->GetItemCount(true);
  ResetContent();
  lineMap_.clear();
  for (int i = 0;; ++i) {
    LAYERITEM* row = layers_->GetItemPtr(i);
    if (!row) break;
    if (!row->shown) {
      // A hidden row has no line; -1 keeps it from claiming the line it had before.
      row->listIndex = -1;
      continue;
    }
    std::string text = row->graphic ? GetGraphicText(row->graphic) : row->Text();
    row->listIndex = AddString(text.c_str());
    lineMap_.push_back(i);
  }
  // The old line number is taken up again only when the count is unchanged; otherwise it could
  // name a different row.
  if (GetCount() == before && selected >= 0) SetCurSel(selected);
  // RefreshIfChanged compares this with the list's present count to learn whether the lines are
  // out of date.
  filledChange_ = layers_->GetChangeCount();
  SendMessage(WM_SETREDRAW, TRUE);
  InvalidateRect(m_hWnd, nullptr, TRUE);
  TraceMsg("[@LayerListBox] Populate(count %d)", GetCount());
}

bool CLayerListBox::RefreshIfChanged(bool force) {
  layers_ = GetGlobalLayerList(false);
  if (!layers_) return false;
  const bool changed = layers_->GetChangeCount() != filledChange_;
  const int shown = layers_->CountVisibleItems(true);
  const bool differ = shown != GetCount();
  if (force || differ || changed) Populate();
  // Tells whether the number of lines was wrong before the refill, not whether a refill took
  // place.
  return differ;
}

void CLayerListBox::Refresh(bool force) {
  if (!m_hWnd) return;
  CPartEditor* editor = Editor();
  CBaseGraphic* current = editor ? editor->GetCurrentObject() : nullptr;
  if (current && current->HasEO2Bit25()) return;
  // Refilling and selecting both move the scroll position, so it is kept here and put back at the
  // end.
  const int top = GetTopIndex();
  // A refresh asked for by PostRefresh counts as forced. The flag is cleared after it is used
  // here, which lets the next request post again.
  RefreshIfChanged(force || refreshPosted_);
  refreshPosted_ = false;
  // A group and a single graphic are found by different searches; with no current object the
  // selection stays as Populate left it.
  if (CGroup* group = CBaseGraphic::GetAsGroupSafe(current))
    SelectGroup(group, nullptr);
  else if (current)
    SelectPart(current, false);
  SetTopIndex(top);
  InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CLayerListBox::PostRefresh() {
  // While one refresh is waiting, further requests add no message, so a burst of changes costs one
  // refill.
  if (!m_hWnd || refreshPosted_ || !IsLayerListRefreshPostingEnabled()) return;
  refreshPosted_ = true;
  ::PostMessage(m_hWnd, kLayerListRefresh, TRUE, 0);
}

void CLayerListBox::RequestRepaint() {
  if (!m_hWnd) return;
  ::PostMessage(m_hWnd, kLayerListRepaint, 0, 0);
  InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CLayerListBox::Rebuild() {
  // Sent, not posted: on return the box is refilled, and line numbers and row pointers taken
  // earlier may no longer fit.
  if (m_hWnd) SendMessage(kLayerListRefresh, TRUE, 1);
}

CLayer* CLayerListBox::GetSelectedLayer() {
  const LAYERITEM* row = RowOfLine(GetCurSel());
  if (!row) return nullptr;
  // A line below a layer, such as a group or a graphic, answers with the layer that holds it.
  return row->layer ? row->layer : row->parentLayer;
}

void CLayerListBox::SelectPart(CBaseGraphic* graphic, bool rebuild) {
  layers_ = GetGlobalLayerList(false);
  if (!graphic || !layers_) {
    // With no graphic the group marks go, but the selected line stays.
    selectedTopGroup_ = nullptr;
    Redraw();
    return;
  }
  CLayer* layer = graphic->GetLayer();
  if (layer && !layer->HasFlag(LF_ACTIVE)) layers_->SetActiveLayer(layer);
  bool opened = false;
  int line = layers_->FindGraphicItem(graphic, true, &opened);
  // When the search had to open rows, the box lacks their lines until it is refilled. With rebuild
  // set the line is then looked up anew; otherwise the first answer is used.
  if (opened && rebuild) {
    Populate();
    line = layers_->FindGraphicItem(graphic, false);
  } else if (opened) {
    Populate();
  }
  // DrawItem marks the graphics whose top group equals this one, so every line has to be redrawn.
  selectedTopGroup_ = CBaseGraphic::GetTopGroup(graphic);
  Redraw();
  // A graphic without a line gives -1 and leaves the selection alone.
  if (line >= 0 && line != GetCurSel()) SetCurSel(line);
}

void CLayerListBox::SelectGroup(CBaseGraphic* group, CBaseGraphic* member) {
  layers_ = GetGlobalLayerList(false);
  if (!layers_) return;
  selectedTopGroup_ = group;
  int line = -1;
  // While groups are not shown a group has no line of its own, so a member's line stands in;
  // without a member the selection stays.
  if (GroupsShown()) {
    line = layers_->FindGroupItem(group, true);
    // A count that no longer matches means the box lacks lines the list now shows, so it is
    // refilled before the line is selected.
    if (line >= 0 && GetCount() != layers_->CountVisibleItems(false)) Populate();
  } else if (member) {
    line = layers_->FindGraphicItem(member, true);
  }
  Redraw();
  if (line >= 0 && line != GetCurSel()) SetCurSel(line);
}

bool CLayerListBox::GroupLayer() {
  CLayer* layer = GetSelectedLayer();
  CPartEditor* editor = Editor();
  if (!layer || !editor) return false;
  // The members are gathered before any is attached, so the walk through the editor's graphics is
  // not disturbed by the grouping. Graphics that already have a group stay in it.
  std::vector<CGraphic*> members;
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position))
    if (CGraphic::GetLayerById(g) == layer && !CBaseGraphic::GetOwnerGroup(g)) members.push_back(g);
  if (members.empty()) return false;
  {
    const std::string name = GetResString(kStrGroupLayer);
    // Makes the new group and all attachments one undo step; the inner block closes it before the
    // panel is updated.
    CActionGroupScope scope(name.c_str(), __LINE__, "LayerListBox");
    CGroup* group = editor->AddNewGroup(false);
    if (!group) return false;
    for (CGraphic* g : members) CBaseGraphic::AttachGraphic(group, g, false, true, true, false);
    group->RecalcBounds(false, false, false, false, false);
  }
  UpdateLayersPanel(true);
  return true;
}

void CLayerListBox::AddLayer(CLayer* layer) {
  layers_ = GetGlobalLayerList(false);
  if (!layer || !layers_) return;
  layers_->Insert(0, layer);
  layers_->SetActiveLayer(layer);
  Rebuild();
  (new CAddLayerAction(layer, 0))->Commit();
  // The line is searched for after the rebuild, because position 0 in the layer list need not be
  // the same line in the box.
  for (int line = 0; line < GetCount(); ++line) {
    const LAYERITEM* row = RowOfLine(line);
    if (row && row->layer == layer) {
      SetCurSel(line);
      break;
    }
  }
}

// False means the line was refused: propertiesOnly is set and it is no property, or there is
// nothing on it that can be deleted. No selected line counts as done.
bool CLayerListBox::DeleteSelected(bool propertiesOnly) {
  const int line = GetCurSel();
  const LAYERITEM* row = RowOfLine(line);
  if (line < 0 || !row) return true;
  CPartEditor* editor = Editor();
  // Properties are tested first, so that propertiesOnly can turn away whatever follows.
  if (row->prop) {
    row->prop->Delete();
  } else if (propertiesOnly) {
    return false;
  } else if (row->layer) {
    layers_->RemoveLayer(row->layer);
  } else if ((row->graphic || row->group) && editor) {
    CBaseGraphic* graphic = row->graphic ? static_cast<CBaseGraphic*>(row->graphic) : row->group;
    // The selection is dropped first, so the editor does not go on holding a graphic that is about
    // to go.
    editor->DeselectObj(false);
    editor->DeleteGraphic(graphic, true, true);
  } else {
    return false;
  }
  Rebuild();
  return true;
}

void CLayerListBox::Redraw() {
  if (m_hWnd) InvalidateRect(m_hWnd, nullptr, TRUE);
}

// ---- Drawing.

void CLayerListBox::DrawItem(DRAWITEMSTRUCT* item) {
  // A call for a change of focus alone draws nothing; the focus frame comes with the next full
  // draw or change of selection.
  if (!item || !(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
  int line = static_cast<int>(item->itemID);
  if (line < 0 || line >= static_cast<int>(lineMap_.size())) line = 0;
  const LAYERITEM* row = RowOfLine(line);
  if (!row) return;
  HDC hdc = item->hDC;
  const RECT& r = item->rcItem;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const int x0 = kIndent * row->nesting;
  COLORREF text = RGB(0, 0, 0);
  const bool current = row->layer && row->layer->HasFlag(LF_ACTIVE);
  // The current layer's line is not highlighted: its name's grey area is
  // filled once the columns are known, below.
  if (selected && !current) {
    Fill(hdc, r, GetSysColor(COLOR_HIGHLIGHT));
    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else {
    Fill(hdc, r, RGB(255, 255, 255));
  }
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, text);

  if (row->layer) {
    CLayer* layer = row->layer;
    int x = r.left + 1;
    // Left edges of the four pictures, with the start of the name last. Each picture is 14 wide
    // plus a gap of 2, so a line starting at 0 gives 1, 17, 33 and 49. OnLButtonDown reads a
    // click's column from these.
    columns_[0] = x;
    x = Blit(hdc, layer->GetFlagBitmap(LF_VIEW), 14, x, r);
    columns_[1] = x;
    x = Blit(hdc, layer->GetFlagBitmap(LF_EDIT), 14, x, r);
    columns_[2] = x;
    x = Blit(hdc, layer->GetFlagBitmap(LF_CLOSED), 14, x, r);
    columns_[3] = x;
    HBITMAP swatch = layer->GetSwatchBitmap();
    HDC source = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(source, swatch);
    BitBlt(hdc, x, r.top + (r.bottom - r.top - CLayer::kSwatchHeight) / 2, CLayer::kSwatchWidth,
           CLayer::kSwatchHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    x += CLayer::kSwatchWidth + 2;
    columns_[4] = x;
    if (current) {
      RECT area{x, r.top, r.right, r.bottom};
      Fill(hdc, area, RGB(220, 220, 220));
    }
    Text(hdc, layer->GetName(), x, r);
    Line(hdc, r.left, r.top, r.right, r.top, RGB(175, 175, 175));
    Line(hdc, r.left, r.bottom - 1, r.right, r.bottom - 1, RGB(175, 175, 175));
  } else if (row->group) {
    auto* group = static_cast<CGroup*>(row->group);
    // A group or graphic in a hidden layer is drawn as hidden, whatever its own state.
    const bool shown = CLayer::HasFlag(row->parentLayer, LF_VIEW) && !CBaseGraphic::IsHidden(group);
    BlitId(hdc, shown ? 169 : 164, x0, r);
    BlitId(hdc, group->bExpanded ? 31018 : 31020, x0 + 17, r);
    Text(hdc, group->IsDirectClipGroup() ? "<Clipping Group>" : "<Group>", x0 + 33, r);
  } else if (row->graphic) {
    CGraphic* graphic = row->graphic;
    // The second test matters for ungrouped graphics: their top group is null and would equal an
    // unset selectedTopGroup_, marking them all.
    BlitId(
        hdc,
        CBaseGraphic::GetTopGroup(graphic) == selectedTopGroup_ && selectedTopGroup_ ? 31092 : 392,
        r.left + 1, r);
    const bool shown =
        CLayer::HasFlag(row->parentLayer, LF_VIEW) && !CBaseGraphic::IsHidden(graphic);
    BlitId(hdc, shown ? 169 : 164, x0, r);
    const int sx = x0 + 17;
    const int sy = r.top + (r.bottom - r.top - 14) / 2;
    RECT swatch{sx, sy, sx + 13, sy + 14};
    if (graphic->IsFilled()) {
      // The mask leaves the three colour bytes; a nonzero high byte would change how GDI reads the
      // value.
      Fill(hdc, swatch, graphic->FillColor.ToCOLORREF() & 0xFFFFFF);
      if (graphic->NeedsTransparency(0)) BlitId(hdc, 31117, sx, r);
    } else {
      Fill(hdc, swatch, RGB(255, 255, 255));
      Line(hdc, sx, sy, sx + 13, sy + 14, RGB(0, 0, 0));
      // Starts at sx + 12, the swatch's last column, and ends one pixel outside it, as the end
      // point is not drawn.
      Line(hdc, sx + 12, sy, sx - 1, sy + 14, RGB(0, 0, 0));
    }
    const bool generated = IsGenerated(graphic);
    // Kept for OnLButtonDblClk, which ignores clicks left of the name. At nesting 1 the name
    // starts at 15 + 31 = 46, or at 51 for a generated graphic.
    graphicTextX_ = x0 + 31 + (generated ? 5 : 0);
    // A selected line keeps the highlight's text colour.
    if (generated && !selected) SetTextColor(hdc, RGB(128, 128, 128));
    RECT textArea{r.left, r.top, r.right - kFoldArea, r.bottom};
    Text(hdc, GetGraphicText(graphic), graphicTextX_, textArea);
    if (CLayerList::CountProperties(graphic) > 0)
      BlitId(hdc, CBaseGraphic::HasPF6Flags(graphic, PF6_HIDE_PROPS) ? 31115 : 31116,
             r.right - kFoldArea, r);
  } else if (row->prop) {
    GrProp* prop = row->prop;
    // The switch lies from x0 + 15 up to x0 + 30, the span OnLButtonDown tests. The name starts at
    // x0 + 45 even when switch or swatch is missing, so names line up.
    int x = x0 + 15;
    if (prop->HasSwitch()) BlitId(hdc, prop->IsOn() ? 169 : 164, x, r);
    x += 15;
    if (prop->HasSwatch()) {
      const int sy = r.top + (r.bottom - r.top - 10) / 2;
      RECT swatch{x, sy, x + 10, sy + 10};
      Fill(hdc, swatch, RGB(0, 0, 0));
      RECT inner{x + 1, sy + 1, x + 9, sy + 9};
      Fill(hdc, inner, prop->GetSwatchColor() & 0xFFFFFF);
    }
    Text(hdc, prop->GetName(), x0 + 45, r);
  }
  if (item->itemState & ODS_FOCUS) {
    RECT focus{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    HBRUSH brush = CreateSolidBrush(RGB(128, 128, 128));
    FrameRect(hdc, &focus, brush);
    DeleteObject(brush);
  }
}

// ---- Clicks.

void CLayerListBox::SelectInEditor(CBaseGraphic* graphic, bool add) {
  CPartEditor* editor = Editor();
  if (!editor || !graphic) return;
  CBaseGraphic* previous = editor->GetCurrentObject();
  // ExtendSelection may answer with another object that stands for the extended selection; that
  // one is then selected. On null the clicked graphic is selected alone.
  if (add && previous && previous != graphic) {
    if (CBaseGraphic* extended = editor->ExtendSelection(graphic, previous)) graphic = extended;
  }
  editor->SelectGraphic(graphic);
  selectedTopGroup_ = CBaseGraphic::GetTopGroup(graphic);
  if (!selectedTopGroup_) selectedTopGroup_ = graphic;
}

void CLayerListBox::ClickLayerColumn(CLayer* layer, int column) {
  CPartEditor* editor = Editor();
  const int top = GetTopIndex();
  switch (column) {
    case 0:
    case 1: {
      layer->ToggleFlag(column == 0 ? LF_VIEW : LF_EDIT);
      // Read after the toggle, so the settings below take the new state.
      const int view = layer->HasFlag(LF_VIEW) ? 1 : 0;
      // These two layers, known by name, also stand for a global setting, which is changed and
      // stored along with their visibility.
      if (column == 0 && layer->IsNamed("LED Wires")) {
        Globals.ShowConnectingWires = view;
        if (CurrentSettingsStore) CurrentSettingsStore->SetInt("Globals.ShowConnectingWires", view);
      } else if (column == 0 && layer->IsNamed("Power Supply Wires")) {
        Globals.ShowPowerSupplyWires = view;
        if (CurrentSettingsStore)
          CurrentSettingsStore->SetInt("Globals.ShowPowerSupplyWires", view);
      }
      if (column == 0 && editor) editor->RedrawLayout(0);
      Rebuild();
      break;
    }
    case 2:
      layers_->ToggleLayerOpen(layer);
      if (editor) editor->DeselectObj(false);
      layers_->SetActiveLayer(layer);
      // Opening or closing a layer changes which rows are shown, so they are marked before the
      // rebuild reads them.
      layers_->MarkItemsDirty();
      Rebuild();
      SetTopIndex(top);
      break;
    case 3:
      layer->ChooseColor(m_hWnd);
      Rebuild();
      SetTopIndex(top);
      break;
    default:
      break;
  }
}

void CLayerListBox::OnLButtonDown(UINT keys, POINT point) {
  layers_ = GetGlobalLayerList(false);
  const int line = ItemFromPt(point);
  LAYERITEM* found = RowOfLine(line);
  if (!found || !layers_) return;
  // A copy, because the branches below rebuild the rows while still using this one.
  const LAYERITEM row = *found;
  const bool shift = (keys & MK_SHIFT) != 0;
  const int x0 = kIndent * row.nesting;
  CPartEditor* editor = Editor();
  // Left of the name column a click works a picture and usually returns; one that hits no picture
  // goes on to the selection below.
  if (point.x < columns_[4]) {
    if (row.layer) {
      // A column reaches from its own left edge to the next one: with edges 1, 17, 33 and 49, a
      // click at 20 is column 1.
      int column = 3;
      for (int c = 0; c < 4; ++c)
        if (point.x >= columns_[c] && point.x < columns_[c + 1]) column = c;
      ClickLayerColumn(row.layer, column);
      // The rebuild may have left fewer lines than before.
      if (line < GetCount()) SetCurSel(line);
      return;
    }
    if (row.prop && point.x >= x0 + 15 && point.x < x0 + 30) {
      if (row.prop->IsOn())
        row.prop->SwitchOff();
      else
        row.prop->SwitchOn();
      if (editor) editor->RedrawLayout(0);
      Rebuild();
      return;
    }
    // Switches the graphic's visibility only; the editor's selection stays.
    if (row.graphic && point.x >= x0 && point.x < x0 + 15) {
      if (CBaseGraphic::IsHidden(row.graphic))
        row.graphic->ClearNoDraw(0);
      else
        row.graphic->SetNoDraw(0);
      if (editor) editor->RedrawLayout(0);
      Rebuild();
      return;
    }
    if (row.group) {
      SetCurSel(line);
      SelectInEditor(row.group, shift);
      auto* group = static_cast<CGroup*>(row.group);
      // On the first picture the click shows or hides the group; elsewhere in this area it folds
      // or unfolds it.
      if (point.x > x0 && point.x < x0 + 16) {
        if (CBaseGraphic::IsHidden(group))
          group->ClearNoDraw(0);
        else
          group->SetNoDraw(0);
        if (editor) editor->RedrawLayout(0);
      } else {
        group->bExpanded = group->bExpanded ? 0 : 1;
      }
      layers_->MarkItemsDirty();
      Rebuild();
      return;
    }
  }
  if (row.layer) {
    if (editor) editor->DeselectObj(false);
    layers_->SetActiveLayer(row.layer);
  } else if (row.graphic) {
    RECT rect{};
    GetItemRect(line, &rect);
    // The same test as in DrawItem, so the area reacts only where the fold picture is drawn.
    if (point.x >= rect.right - kFoldArea && CLayerList::CountProperties(row.graphic) > 0) {
      row.graphic->TogglePF6Flags(PF6_HIDE_PROPS);
      layers_->MarkItemsDirty();
      Rebuild();
      return;
    }
    // Picking a graphic in the list hands the layout back to the layout
    // tool, as picking it on the page would.
    if (editor) editor->EndCurrentTool();
    SelectInEditor(row.graphic, shift);
  } else if (row.group) {
    SelectInEditor(row.group, shift);
  } else if (row.prop) {
    // Selecting the property's graphic brings a notification that would move the selection to the
    // graphic's line. The flag makes WindowProc pass over it, so the property's line stays
    // selected.
    ignoreNextSelect_ = true;
    SelectInEditor(row.prop->GetGraphic(), false);
  }
  if (line < GetCount()) SetCurSel(line);
}

void CLayerListBox::OnLButtonDblClk(UINT, POINT point) {
  const int line = ItemFromPt(point);
  const LAYERITEM* found = RowOfLine(line);
  if (!found) return;
  const LAYERITEM row = *found;
  if (row.group) return;
  if (row.prop) {
    if (point.x >= 50) row.prop->Edit();
    return;
  }
  // Left of the name the pictures answer single clicks, and a quick second click must not open the
  // rename dialog.
  if (row.layer && point.x < columns_[4] - 2) return;
  if (row.graphic && point.x < graphicTextX_) return;
  CPartEditor* editor = Editor();
  if (row.graphic && editor) {
    CGraphic* graphic = row.graphic;
    // The order decides: a generated graphic that is also text opens the text tool, not the tool
    // of its effect.
    if (CBaseGraphic::IsTextPart(graphic, false)) {
      editor->PostCommand(kTextToolCommand);
      return;
    }
    if (CBaseGraphic::HasParaTextSafe(graphic)) {
      editor->PostCommand(kParaTextCommand);
      return;
    }
    if (IsGenerated(graphic)) {
      // The tool of the effect opens on the graphic it was made from.
      CGraphic* source = graphic->GetSourceGraphic();
      // The source is selected before the command goes out, since the tool is to work on the
      // source and not on the generated graphic.
      if (source) editor->SelectGraphic(source);
      const char* name = graphic->Name;
      // The outline names are tested before the flag, so an outline that also carries the flag
      // still opens the outline tool.
      const bool outline = std::strcmp(name, "Dynamic Outline") == 0 ||
                           std::strcmp(name, "Dynamic Outline 2") == 0 ||
                           std::strcmp(name, "Dynamic Outline 3") == 0;
      if (outline)
        editor->PostCommand(kDynamicOutlineCommand);
      else if (CBaseGraphic::HasPF5Flags(graphic, kPF5DynamicKind))
        editor->PostCommand(kDynamicKindCommand);
      else
        editor->PostCommand(kOtherEffectCommand);
      return;
    }
  }
  Rename(row, point);
}

void CLayerListBox::Rename(const LAYERITEM& row, POINT point) {
  POINT screen = point;
  // The dialog is placed by screen coordinates, at the point that was clicked.
  ClientToScreen(m_hWnd, &screen);
  CEditLayerNameDlg dialog(m_hWnd, screen.x, screen.y);
  dialog.name = row.layer ? row.layer->GetName() : (row.graphic ? row.graphic->Name : "");
  if (dialog.DoModal() != IDOK) return;
  if (row.layer) {
    // The action is made while the old name is still set and committed once the new one is; the
    // graphic's branch keeps the same order.
    auto* action = new CLayerNameChangeAction(row.layer);
    row.layer->SetName(dialog.name.c_str());
    action->Commit();
  } else if (row.graphic) {
    auto* action =
        new COVDeepAction("Change Name", row.graphic, false, 0, __LINE__, "LayerListBox");
    row.graphic->SetName(dialog.name.c_str());
    action->Commit();
  }
  if (layers_) layers_->MarkItemsDirty();
  Rebuild();
}

// ---- Drag and drop.

bool CLayerListBox::SourceRow(int line, bool shift, LAYERITEM& out) {
  const LAYERITEM* row = RowOfLine(line);
  if (!row) return false;
  out = *row;
  // With Shift held, a grouped graphic stands for its whole top group. Only the copy is changed,
  // not the list's row.
  if (shift && row->graphic && CBaseGraphic::IsGrouped(row->graphic)) {
    out.graphic = nullptr;
    out.group = CBaseGraphic::GetTopGroup(row->graphic);
  }
  return true;
}

// Decides whether a drop is possible, for the cursor during the drag and once more at the drop
// itself. The first rule that fits gives the answer: allowed lets the drop happen, mark asks for
// the insertion line, and the text goes to the trace and lastTrace_.
CLayerListBox::DropCheck CLayerListBox::CheckDrop(int sourceLine, int targetLine, bool shift) {
  auto answer = [this](bool allowed, bool mark, const char* trace) {
    lastTrace_ = trace;
    TraceMsg("[@LayerListBox] %s", trace);
    return DropCheck{allowed, mark, trace};
  };
  LAYERITEM s;
  const bool haveSource = SourceRow(sourceLine, shift, s);
  const LAYERITEM* d = RowOfLine(targetLine);
  if (targetLine == sourceLine) return answer(false, false, "STOP: Layer Dragging: same index");
  // Lines of groups and properties take no drops.
  if (!d || (!d->layer && !d->graphic))
    return answer(false, false, "STOP: Layer Dragging: no dest");
  if (haveSource && s.layer) {
    if (d->layer && d->layer != s.layer)
      return answer(true, true, "OK: Layer Dragging: Dragging layer");
    return answer(false, false, "STOP: Layer Dragging: Same layer still");
  }
  const bool groups = GroupsShown();
  CGroup* sourceGroup = haveSource && s.graphic ? CBaseGraphic::GetOwnerGroup(s.graphic) : nullptr;
  const bool sourceGrouped = groups && s.graphic && CBaseGraphic::IsGrouped(s.graphic);
  // A grouped graphic may go only onto a graphic with the same direct owner group. While groups
  // are not shown this rule is off.
  if (sourceGrouped && !(d->graphic && CBaseGraphic::GetOwnerGroup(d->graphic) == sourceGroup))
    return answer(false, false, "STOP: Layer Dragging: only allowed to move within a group");
  if (haveSource && s.graphic && !sourceGrouped && d->layer)
    return answer(true, true, "OK: move between layers");
  // A group that is in no other group may go onto any layer or graphic line, but no insertion line
  // is drawn for it.
  if (haveSource && s.group && !CBaseGraphic::GetOwnerGroup(s.group))
    return answer(true, false, "OK: Moving group - ok");
  if (d->graphic) {
    CGroup* targetGroup = CBaseGraphic::GetOwnerGroup(d->graphic);
    if (!groups || !CBaseGraphic::IsGrouped(d->graphic))
      return answer(true, true, "OK: Layer Dragging: Drag onto non-group");
    const std::vector<CBaseGraphic*> members = targetGroup->GetMembers();
    const auto at = std::find(members.begin(), members.end(), d->graphic);
    if (at == members.end())
      return answer(false, false, "STOP: Layer Dragging: Can't find graphic in group!");
    // Of a group's members only the last takes a drop: with A, B and C, dropping onto C is allowed
    // and onto A or B is not.
    if (at + 1 == members.end()) return answer(true, true, "OK: Layer Dragging: Drag graphic ok");
    return answer(false, false, "STOP: Layer Dragging: Can't drag into group");
  }
  return answer(false, false, "STOP: Layer Dragging: no dest part");
}

bool CLayerListBox::BeginDrag(POINT point) {
  const int line = ItemFromPt(point);
  if (line < 0) return false;
  insertLine_ = -1;
  // The timer scrolls the list while the mouse rests outside it and sends no moves.
  SetTimer(m_hWnd, kScrollTimer, 10, nullptr);
  return true;
}

void CLayerListBox::CancelDrag(POINT) {
  KillTimer(m_hWnd, kScrollTimer);
  insertLine_ = -1;
  DrawInsert(-1);
}

UINT CLayerListBox::Dragging(POINT point) {
  lastMouse_ = point;
  const int target = ItemFromPt(point);
  // The high bit of the key state means the key is down.
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  const DropCheck check = CheckDrop(GetDragSource(), target, shift);
  // An allowed drop without a mark shows the move cursor but no insertion line.
  insertLine_ = check.allowed && check.mark ? target : -1;
  DrawInsert(insertLine_);
  return check.allowed ? DL_MOVECURSOR : DL_STOPCURSOR;
}

void CLayerListBox::Dropped(int sourceIndex, POINT point) {
  KillTimer(m_hWnd, kScrollTimer);
  DrawInsert(-1);
  insertLine_ = -1;
  const int target = ItemFromPt(point);
  const bool shift = (releaseKeys_ & MK_SHIFT) != 0;
  // Checked again for the point of release, which may differ from the last one Dragging saw.
  if (target == sourceIndex || !CheckDrop(sourceIndex, target, shift).allowed) return;
  LAYERITEM source;
  if (!SourceRow(sourceIndex, shift, source)) return;
  // The row exists, as CheckDrop allowed the target. It is copied because the drop methods rebuild
  // the rows.
  LAYERITEM d = *RowOfLine(target);
  // The drop methods take the target layer from here, and a graphic's row does not name it. The
  // graphic stays set, which tells them the place within the layer.
  if (!d.layer && d.graphic) d.layer = CGraphic::GetLayerById(d.graphic);
  if (source.layer)
    DropLayer(source.layer, d.layer);
  else if (source.graphic)
    DropGraphic(source.graphic, d);
  else if (source.group)
    DropGroup(source.group, d);
  if (layers_ && layers_->OrderTopLayers()) Rebuild();
  if (CPartEditor* editor = Editor()) editor->RedrawLayout(0);
}

void CLayerListBox::DropLayer(CLayer* source, CLayer* target) {
  layers_ = GetGlobalLayerList(false);
  if (!layers_ || !target) return;
  // Both indexes are read before the move, which shifts them.
  const int from = layers_->IndexOf(source);
  const int onto = layers_->IndexOf(target);
  // Onto the layer directly above: the two swap; onto any other it goes
  // directly below that layer. The action's target index is where redo
  // puts it back above.
  const bool swap = from == onto + 1;
  // With the target at 2, a source at 3 swaps and records 2; a source at 5 goes below it and
  // records 3.
  auto* action = new CMoveLayerAction(source, from, swap ? onto : onto + 1);
  if (swap)
    layers_->MoveToBefore(source, target);
  else
    layers_->MoveAfter(source, target);
  action->Commit();
  Rebuild();
}

void CLayerListBox::DropGraphic(CGraphic* graphic, const LAYERITEM& target) {
  CLayer* layer = target.layer;
  if (!layer) return;
  CGraphic* onto = target.graphic;
  // Dropped on a layer's line, the graphic is placed relative to that layer's topmost one; an
  // empty layer has none, and only the layer changes.
  CGraphic* top = onto ? nullptr : TopGraphicOf(layer);
  // Already the topmost graphic of the layer it is dropped on: nothing
  // changes and no step is recorded.
  if (!onto && top == graphic) return;
  {
    CActionGroupScope scope("Change Z-Order", __LINE__, "LayerListBox");
    // Recorded before the first change and again after the last, so the undo step has it at both
    // ends.
    CRegenEffects::Record(graphic);
    auto* zorder = new CLayoutMoveOVAction(graphic, "Change Z-Order", __LINE__, "LayerListBox");
    if (onto) {
      layer->MoveGraphicBefore(graphic, onto);
      graphic->UpdateEffects(1, 1);
    } else if (top) {
      layer->MoveGraphicAfter(graphic, top);
      graphic->UpdateEffects(1, 1);
    }
    zorder->Commit();
    // The change of layer is an action of its own inside the same step, made only when the layer
    // really differs.
    if (CGraphic::GetLayerById(graphic) != layer) {
      auto* change = new COVDeepAction("Change Layer", graphic, false, 0, __LINE__, "LayerListBox");
      graphic->SetLayer(layer, 0, 0);
      change->Commit();
    }
    CRegenEffects::Record(graphic);
  }
  if (layers_) layers_->MarkItemsDirty();
  Rebuild();
  // The rebuild selected the editor's current object, which need not be the graphic that was
  // dragged.
  SelectPart(graphic, false);
}

void CLayerListBox::DropGroup(CBaseGraphic* group, const LAYERITEM& target) {
  CGroup* asGroup = CBaseGraphic::GetAsGroupSafe(group);
  CLayer* layer = target.layer;
  if (!asGroup || !layer) return;
  {
    // One step for the whole move: every member's layer and place.
    CActionGroupScope scope("Change Z-Order", __LINE__, "LayerListBox");
    CRegenEffects::Record(group);
    std::vector<CGraphic*> parts;
    for (CBaseGraphic* member : asGroup->GetMembers())
      if (CGraphic* part = CBaseGraphic::GetAsPartSafe(member)) parts.push_back(part);
    CGraphic* previous = target.graphic;
    for (CGraphic* part : parts) {
      part->SetLayer(layer, 1, 0);
      // Each part goes after the one placed before it, which keeps their order: A and B dropped on
      // T give T, A, B. On a layer's line there is no graphic to follow, so only the layer is set.
      if (previous) {
        auto* zorder = new CLayoutMoveOVAction(part, "Change Z-Order", __LINE__, "LayerListBox");
        layer->MoveGraphicAfter(part, previous);
        zorder->Commit();
        previous = part;
      }
    }
    CRegenEffects::Record(group);
  }
  UpdateLayersPanel(true);
}

LRESULT CLayerListBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kPropbarNotifyMessage) {
    if (!ignoreNextSelect_) {
      auto* graphic = reinterpret_cast<CBaseGraphic*>(lParam);
      // The pointer comes with a message and is used only after IsValid has confirmed it.
      if (wParam == 1 || !graphic)
        SelectPart(nullptr, false);
      else if (CBaseGraphic::IsValid(graphic)) {
        if (CGroup* group = CBaseGraphic::GetAsGroupSafe(graphic))
          SelectGroup(group, nullptr);
        else
          SelectPart(graphic, true);
      }
    }
    // Cleared in either case, so the flag holds back one notification and no more.
    ignoreNextSelect_ = false;
    return 0;
  }
  switch (msg) {
    case kLayerListPopulate:
      Populate();
      // The refill has just been done; this call is for selecting the editor's current object.
      Refresh(false);
      return 0;
    case kLayerListRefresh:
      Refresh(wParam != 0);
      return 0;
    case kLayerListRepaint:
      InvalidateRect(m_hWnd, nullptr, TRUE);
      // Paints now, without waiting for the queue to run empty.
      UpdateWindow(m_hWnd);
      return 0;
    case WM_TIMER:
      // Each tick scrolls by one line while the last point Dragging saw lies above or below the
      // client area.
      if (wParam == kScrollTimer && IsDragging()) {
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        const int top = GetTopIndex();
        if (lastMouse_.y < client.top && top > 0) SetTopIndex(top - 1);
        if (lastMouse_.y > client.bottom && top + 1 < GetCount()) SetTopIndex(top + 1);
        return 0;
      }
      break;
    case WM_CHAR:
      TraceMsg("[@LayerListBox] OnChar(%u)", static_cast<unsigned>(wParam));
      // Not passed on, so typing does not start the list box's own search for a line.
      return 0;
    default:
      break;
  }
  return CDragListBox::WindowProc(msg, wParam, lParam);
}
