// CTextPropBar: applying the edited values to the current text line (one
// "Text Change" step) or to the lines of the current group (one "Text
// Group Change" group), and the coupling of height and length.
//
// A box counts as edited when its text differs from the text the bar last
// showed in it, so a value shown rounded to the display precision is never
// written back over the exact one.
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/Units.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionRecorder.h"
#include "editor/BasePartEditor.h"
#include "editor/PartEditor.h"
#include "editor/modes/TextPlacerMode.h"
#include "editor/page/GrowLayoutToContents.h"
#include "editor/selection/SelectionHooks.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/GroupChange.h"
#include "graphics/groups/NormalizeGrp.h"
#include "platform/windows/FocusCapture.h"
#include "services/settings/GlobalSettings.h"
#include "text/TextEngine.h"
#include "text/fonts/FillFontList.h"
#include "text/fonts/FontManager.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/TextPropBar.h"

namespace {

constexpr const char* kSourceFile = "TextPropBar.cpp";
// The reason a bar's Apply is given for Enter in one of its boxes.
constexpr int kApplyReasonEnter = 8;

CTextEngine& Engine() { return CTextEngine::Instance(); }

bool SameFontName(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

void TakeFontName(CGraphic* line, const char* name) {
  std::strncpy(line->FontFileName, name, sizeof line->FontFileName - 1);
  line->FontFileName[sizeof line->FontFileName - 1] = 0;
}

// The placement and spacing values a line apply compares against.
struct LineValues {
  float scale, xScale, italic, shear, rotation, charSpacing, wordSpacing, lineSpacing;
  FPOINT org;
  int anchor;
  explicit LineValues(const CGraphic& g)
      : scale(g.scale),
        xScale(g.xScale),
        italic(g.Italic),
        shear(g.Shear),
        rotation(g.Rotation),
        charSpacing(g.CharSpacing),
        wordSpacing(g.WordSpacing),
        lineSpacing(g.LineSpacing),
        org(g.Org),
        anchor(g.GetAnchorIndex()) {}
  bool operator==(const LineValues& o) const {
    return scale == o.scale && xScale == o.xScale && italic == o.italic && shear == o.shear &&
           rotation == o.rotation && charSpacing == o.charSpacing && wordSpacing == o.wordSpacing &&
           lineSpacing == o.lineSpacing && org.x == o.org.x && org.y == o.org.y &&
           anchor == o.anchor;
  }
};

// Redraws the layout and rebuilds the info bar's summary of the current
// object, whose size and position follow the edit; the bars are not told
// again.
void Redraw(CPartEditor* editor) {
  if (!editor) return;
  editor->DBUpdate(kRedrawAll, nullptr);
  const SelectionHooks& hooks = GetSelectionHooks();
  if (CBaseGraphic* current = editor->GetCurrentObject(); current && hooks.drawSelInfo)
    hooks.drawSelInfo(*editor, current, current, false, false, 0);
}

}  // namespace

double CTextPropBar::ShownLength(CGraphic* text) {
  if (!text || !text->Name[0]) return 0;
  const double width = text->GetWidth();
  return width != 0 ? width : Engine().GetTextLength(text, nullptr);
}

double CTextPropBar::UnitLength(CGraphic* text) {
  if (!text || text->scale == 0 || text->xScale == 0) return 0;
  return ShownLength(text) / (static_cast<double>(text->scale) * text->xScale);
}

void CTextPropBar::Setting(CWnd*) {
  // The comparison copy is what the bar showed last (the texts remembered
  // as shown); a change of one box alters nothing until it is applied.
}

void CTextPropBar::Apply(CWnd* control, int reason) {
  TraceMsg("CTextPropBar::Apply (%d)", reason);
  if (m_nUpdating) return;
  ValidateCurrent();
  const int edited = control && control->m_hWnd ? control->GetDlgCtrlID() : 0;
  if (line_)
    ApplyToLine(edited);
  else if (group_)
    ApplyToGroup(edited);
  // Enter in the Line box gives the keyboard back to the layout, so that
  // Ctrl+Z there takes the spacing back (in the box it is the box's own
  // typing undo, which has nothing to take once the bar shows the value).
  if (reason == kApplyReasonEnter && edited == kTpbLineSpacing)
    if (HWND layout = GetEditorHwnd()) ::SetFocus(layout);
}

void CTextPropBar::CoupleHeightAndLength(int editedId, CGraphic* text, float factor) {
  if (coupling_ || !text) return;
  coupling_ = true;
  CTextEngine& engine = Engine();
  const float height = Value(kTpbHeight) * factor;
  const float length = Value(kTpbLength);
  const double unit = UnitLength(text);
  const bool lengthChanged =
      !IsEmptyBox(kTpbLength) && Edited(kTpbLength) && length != 0 && unit > 0;
  const bool heightChanged = !IsEmptyBox(kTpbHeight) && Edited(kTpbHeight) && height != 0;
  if (lengthChanged && (editedId == kTpbLength || !heightChanged)) {
    if (alterAspect_) {
      text->xScale = static_cast<float>(length / (unit * text->scale));
      Show(kTpbExtend, text->xScale);
    } else {
      // The height follows the length in proportion.
      text->scale = static_cast<float>(length / (unit * text->xScale));
      Show(kTpbHeight, engine.GetTextHeight(text));
    }
    Show(kTpbLength, static_cast<float>(ShownLength(text)));
  } else if (heightChanged) {
    TraceMsg("IDPB_TEXT_HEIGHT");
    if (alterAspect_ && length != 0 && unit > 0) {
      // The length stays: the letters are condensed or extended instead.
      text->scale = height / 10;
      text->xScale = static_cast<float>(length / (unit * text->scale));
      Show(kTpbExtend, text->xScale);
      Show(kTpbHeight, engine.GetTextHeight(text));
    } else {
      engine.SetTextHeight(text, height);
      TraceMsg("[@Text] new text height %f (ScaleFactor %f)", height, text->scale);
      const double newLength = ShownLength(text);
      if (newLength != 0) Show(kTpbLength, static_cast<float>(newLength));
      Show(kTpbHeight, engine.GetTextHeight(text));
      Show(kTpbLineSpacing, text->LineSpacing);
      TraceMsg("Change height - LineSpacing = %s...",
               FormatLengthWithUnit(text->LineSpacing, -1, true));
    }
  }
  coupling_ = false;
}

void CTextPropBar::ApplyToLine(int editedId) {
  CGraphic* line = line_;
  CTextEngine& engine = Engine();
  auto action =
      std::make_unique<COVDeepAction>("Text Change", line, false, 0, __LINE__, kSourceFile);
  // The bar's tool is told that a change begins, and when it ended.
  struct ToolNotice {
    CEditTool* tool;
    explicit ToolNotice(CEditTool* t) : tool(t) {
      if (tool) tool->NotifyTool(1);
    }
    ~ToolNotice() {
      if (tool) tool->NotifyTool(2);
    }
  } notice(GetTool());
  bool fontChanged = false;
  const std::string picked = fontCombo_.GetPickedFontFile();
  if (!picked.empty() && SetCurrentFont(picked.c_str())) {
    CFontManager::Instance().AddRecentFont(picked.c_str());
    fontChanged = true;
  }
  const LineValues before(*line);
  CoupleHeightAndLength(editedId, line, 1);
  if (!IsEmptyBox(kTpbHeight) && Value(kTpbHeight) != 0) SetLastTextHeight(Value(kTpbHeight));

  TraceMsg("Getting expanded text settings...");
  auto edited = [this](int id) { return !IsEmptyBox(id) && Edited(id); };
  if (edited(kTpbLineSpacing)) engine.SetLineSpacingValue(line, Value(kTpbLineSpacing));
  if (edited(kTpbLetterSpacing)) engine.SetCharSpacingValue(line, Value(kTpbLetterSpacing));
  if (edited(kTpbWordSpacing)) engine.SetWordSpacingValue(line, Value(kTpbWordSpacing));
  if (edited(kTpbSlant)) line->Italic = Value(kTpbSlant);
  if (edited(kTpbVerticalShear)) line->Shear = Value(kTpbVerticalShear);
  if (edited(kTpbRotation)) line->Rotation = Value(kTpbRotation);

  const int anchor = anchor_.GetAnchor();
  if (anchor != line->GetAnchorIndex()) line->SetAnchor(anchor);
  if (edited(kTpbX) || edited(kTpbY)) {
    const FPOINT at = line->GetAnchorIndex() < 0 ? line->Org : line->GetAnchorPoint();
    line->SetPosition(edited(kTpbX) ? Value(kTpbX) : at.x, edited(kTpbY) ? Value(kTpbY) : at.y);
  }
  if (edited(kTpbExtend) && Value(kTpbExtend) != 0) line->xScale = Value(kTpbExtend);
  bool scaleChanged = false;
  if (edited(kTpbScale)) {
    const float factor = Value(kTpbScale);
    if (factor > 0 && factor != 1) {
      line->scale *= factor;
      scaleChanged = true;
    }
  }
  Show(kTpbScale, 1);

  bool rebuilt = false;
  const std::string current = Globals.CurFont;
  if (!current.empty() && !SameFontName(current.c_str(), line->FontFileName)) {
    TakeFontName(line, current.c_str());
    engine.RecreateText(line, 0, 0);
    rebuilt = true;
  } else if (line->WordSpacing != before.wordSpacing || line->CharSpacing != before.charSpacing) {
    engine.RecreateText(line, 0, 0);
    rebuilt = true;
  }
  const bool valuesChanged = !(LineValues(*line) == before);
  if (!valuesChanged && !rebuilt) {
    // Nothing of the line changed: no undo step.
    UpdateBar();
    return;
  }
  if (fontChanged && !valuesChanged) action->SetName("Change Font");
  // The derived data of a new scale belongs to the step's after state.
  if (scaleChanged) line->Regenerate(0, false, true);
  action.release()->Commit();
  line->Update(0, 0);
  CPartEditor* editor = CPartEditor::GetCurrent();
  if (editor) GrowLayoutToContents(*editor);
  Redraw(editor);
  UpdateBar();
}

void CTextPropBar::ApplyToGroup(int editedId) {
  static constexpr int kGroupItems[] = {kTpbFonts,       kTpbHeight,        kTpbExtend,
                                        kTpbSlant,       kTpbVerticalShear, kTpbX,
                                        kTpbY,           kTpbLetterSpacing, kTpbWordSpacing,
                                        kTpbLineSpacing, kTpbScale,         kTpbRotation};
  if (std::find(std::begin(kGroupItems), std::end(kGroupItems), editedId) == std::end(kGroupItems))
    return;
  std::string picked;
  if (editedId == kTpbFonts) {
    picked = fontCombo_.GetPickedFontFile();
    if (picked.empty()) return;
  } else if (IsEmptyBox(editedId) || !Edited(editedId)) {
    return;  // an empty box, or one left as shown, applies nothing
  }
  CGroup* group = group_;
  CTextEngine& engine = Engine();
  const std::vector<CGraphic*> lines = [group] {
    std::vector<CGraphic*> out;
    for (CBaseGraphic* member : group->GetMembers())
      if (member && (member->Type & (EO_TEXTLINE | EO_CHAR)) && member->GetAsPart())
        out.push_back(member->GetAsPart());
    return out;
  }();
  if (lines.empty()) return;
  const float value = editedId == kTpbFonts ? 0 : Value(editedId);
  if ((editedId == kTpbHeight || editedId == kTpbExtend || editedId == kTpbScale) && value <= 0)
    return;

  CActionGroupScope scope("Text Group Change", __LINE__, kSourceFile);
  // Every line's step is taken before the first change, the group's
  // normalising update included, and committed after the last, so that
  // undo gives each line back its state as a whole, where it stood.
  std::vector<std::unique_ptr<COVDeepAction>> actions;
  for (CGraphic* line : lines)
    actions.push_back(
        std::make_unique<COVDeepAction>("Text Change", line, false, 0, __LINE__, kSourceFile));
  const FPOINT anchor = group->GetAnchorPoint();
  group->Update(1024, 0);
  CActionRecorder::Global().Add(new CGroupChange(group));
  if (editedId == kTpbFonts && SetCurrentFont(picked.c_str()))
    CFontManager::Instance().AddRecentFont(picked.c_str());

  const float groupScale = group->scale != 0 ? group->scale : 1;
  // The line takes the spacing and, after the first, stands its spacing
  // and height below the line before it.
  const auto space = [&](CGraphic* line, const CGraphic* before, float spacing) {
    if (spacing != line->LineSpacing) engine.SetLineSpacingValue(line, spacing);
    if (before)
      line->Org.y = before->Org.y - (line->LineSpacing + engine.GetTextHeight(line));
  };
  CGraphic* previous = nullptr;
  for (CGraphic* line : lines) {
    bool rebuild = false;
    switch (editedId) {
      case kTpbHeight:
        engine.SetTextHeight(line, value);
        break;
      case kTpbExtend:
        line->xScale = value;
        break;
      case kTpbSlant:
        line->Italic = value;
        break;
      case kTpbVerticalShear:
        line->Shear = value;
        break;
      case kTpbX:
        line->Org.x = value;
        break;
      case kTpbY:
        line->Org.y = value;
        break;
      case kTpbLetterSpacing:
        engine.SetCharSpacingValue(line, value);
        rebuild = true;
        break;
      case kTpbWordSpacing:
        engine.SetWordSpacingValue(line, value);
        rebuild = true;
        break;
      case kTpbLineSpacing:
        space(line, previous, value / groupScale);
        break;
      case kTpbRotation:
        line->RotateAbout(anchor, value);
        break;
      case kTpbFonts:
        if (!SameFontName(picked.c_str(), line->FontFileName)) {
          TakeFontName(line, picked.c_str());
          rebuild = true;
        }
        break;
      default:
        break;
    }
    if (rebuild) engine.RecreateText(line, 0, 0);
    line->FlagRegen(0, 0, 0, 0);
    previous = line;
  }
  if (editedId == kTpbScale && value != 1) {
    group->MultiplyScaleFactor(value);
    NormalizeGrp(group, 0);
  }
  Show(kTpbScale, 1);
  // A group of whole lines, not of letters (members named by one
  // character), is stacked once more by a spacing that is not 0, at the
  // group's scale as it is now.
  int members = 0;
  if (editedId == kTpbLineSpacing && value != 0 && group->CountLetterMembers(&members) < members) {
    const float spacing = value / (group->scale != 0 ? group->scale : 1);
    TraceMsg("new line spacing = %s", FormatLengthWithUnit(spacing, -1, true));
    previous = nullptr;
    for (CGraphic* line : lines) {
      space(line, previous, spacing);
      previous = line;
    }
  }
  for (auto& action : actions) action.release()->Commit();
  // A second group change after the lines' steps: the undo runs the steps
  // backwards and the redo forwards, so each ends with a group change that
  // frames the group round its lines as they now stand.
  CActionRecorder::Global().Add(new CGroupChange(group));
  group->RecalcBounds(true, true, false, true, false);
  scope.Stop(__LINE__, kSourceFile);
  CPartEditor* editor = CPartEditor::GetCurrent();
  // A group grown past the view is zoomed out to when the setting asks.
  if ((editedId == kTpbHeight || editedId == kTpbScale) && editor && Globals.TextAutoZoomOut &&
      !editor->ViewEnclosesGraphic(group, 1.0f)) {
    TraceMsg("Zooming to include");
    editor->ZoomToGraphic(group, 0.2f, true);
  }
  group->Update(1024, 0);
  for (CGraphic* line : lines) line->Update(0, 0);
  if (editor) GrowLayoutToContents(*editor);
  Redraw(editor);
  UpdateBar();
}
