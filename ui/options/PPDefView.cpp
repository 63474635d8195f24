/*
 * Exchanges the display preferences with Globals, then makes the open layout match them. Two
 * colour settings are fixed before the save; after it, view flags, rulers and grid go to the
 * editor, followed by a new layout and a repaint. With no editor open the preferences are just
 * stored.
 */
#include "ui/options/PPDefView.h"

#include "editor/LayoutEditor.h"
#include "platform/windows/WindowPaint.h"
#include "services/settings/GlobalSettings.h"
#include "ui/frame/AppLink.h"

CPPDefView::CPPDefView() : COptionsPage("OPTIONS_VIEW", "View", "OptionsView") {}

bool CPPDefView::OnInitDialog() {
  // Stored by position: 0 is Zoom, 1 is Pan.
  FillCombo(kDefViewMiddleButton, {"Zoom", "Pan"});
  // A page object that was never initialised keeps false, and its ApplyBeforeSave then leaves
  // ICMMode as it is.
  colorManaged_ = true;
  return COptionsPage::OnInitDialog();
}

void CPPDefView::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kDefViewShowGrid, Globals.ShowGrid);
  DDX_Check(dx, kDefViewShowRulers, Globals.ShowRulers);
  DDX_Check(dx, kDefViewShowLoopDir, Globals.ShowLoopDir);
  DDX_Check(dx, kDefViewShowColorsBox, Globals.ShowColors);
  DDX_Check(dx, kDefViewLinkStrokes, Globals.LinkToShowStrokes);
  DDX_Check(dx, kDefViewShowStrokesBox, Globals.ShowStrokes);
  DDX_Check(dx, kDefViewStrokeBehind, Globals.StrokeBehind);
  DDX_Check(dx, kDefViewShowGuidesBox, Globals.ShowGuides);
  DDX_Check(dx, kDefViewGuidesAbove, Globals.GuidesAreAbove);
  DDX_Check(dx, kDefViewInterruptable, Globals.InterruptableDisplay);
  DDX_Check(dx, kDefViewRestoreWindows, Globals.RestoreWindows);
  DDX_Check(dx, kDefViewGroupHandles, Globals.GroupCenterHandles);
  DDX_Check(dx, kDefViewIgnoreBackground, Globals.IgnoreBackgroundColorWhenPrinting);
  DDX_Check(dx, kDefViewFillOpenLoops, Globals.FillOpenLoops);
  DDX_Text(dx, kDefViewExtraGap, Globals.ExtraGapPct);
  DDX_Text(dx, kDefViewPreviewThreshold, Globals.PreviewTimeThreshold);
  DDX_Text(dx, kDefViewRefreshTimeout, Globals.RefreshTimeout);
  DDX_PercentNumber(dx, kDefViewWheelZoom, Globals.MouseWheelZoomPct);
  DDX_CBIndex(dx, kDefViewMiddleButton, Globals.MiddleButtonUsage);
  DDX_Text(dx, kDefViewFillPixelWidth, Globals.FillPixelWidth);
}

void CPPDefView::ApplyBeforeSave() {
  if (colorManaged_) Globals.ICMMode = 2;
  // One more than the selection of a colour-model list the page does not
  // hold: the first model.
  Globals.DefaultColorModel = 1;
}

void CPPDefView::ApplyAfterSave() {
  CLayoutEditor* editor = g_LayoutEditor;
  if (!editor) return;
  editor->SetViewFlags(kViewShowLoopDir, Globals.ShowLoopDir != 0);
  editor->SetViewFlags(kViewShowColors, Globals.ShowColors != 0);
  editor->SetViewFlags(kViewShowGuides, Globals.ShowGuides != 0);
  editor->SetViewFlags(kViewShowStrokes, Globals.ShowStrokes != 0);
  // The rulers are made or removed only when the box differs from what
  // the layout shows now.
  const bool rulers = Globals.ShowRulers != 0;
  // Read before kViewLayoutShown is written below, since the comparison needs the old state. With
  // the box on and the flag off, true differs from false and ShowRulers(true) runs; with both on,
  // it is skipped. The qualified name calls CPartEditor's own version even if a derived class
  // overrides it.
  const WORD flags = editor->CPartEditor::GetViewFlags();
  if (rulers != ((flags & kViewLayoutShown) != 0)) editor->ShowRulers(rulers);
  editor->SetViewFlags(kViewLayoutShown, rulers);
  CGrid& grid = editor->GetGrid();
  // Changes the kGridShown bit and keeps the grid's other flags. The reference makes this a write
  // into the editor's own grid.
  grid.flags = Globals.ShowGrid ? (grid.flags | kGridShown) : (grid.flags & ~kGridShown);
  if (CAppLink* app = CAppLink::Get()) app->RecalcViewLayout();
  editor->RecalcLayout(true, true);
  // Comes last, so the repaint is requested once flags, rulers, grid and layout are all up to
  // date; TRUE has the background erased too.
  if (HWND window = editor->GetWorkWindow()) InvalidateRect(window, nullptr, TRUE);
}
