// The part editor's common menu rules: the view options, the clipboard
// entries and the drawing-engine modes, run for every editor window before
// the editor's own rules whenever a menu of the main window opens.
#include <initializer_list>

#include "services/settings/GlobalSettingLookup.h"
#include "services/settings/GlobalSettings.h"
#include "core/startup/LibInit.h"
#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "editor/CommandStates.h"
#include "editor/MenuUpdate.h"
#include "editor/PartEditor.h"
#include "geometry/list.h"
#include "platform/system/Clipboard.h"
#include "render/DrawingEngineSelection.h"

namespace {

// Enabled while the editor's graphic list is not empty: 8103, 8104, 202,
// "Zoom All", Refresh.
constexpr UINT kNeedGraphics[] = {8103, 8104, 202, 214, 115, 0};
// Always greyed: the vector-edit entries of the node tools.
constexpr UINT kAlwaysGreyed[] = {245, 123, 124, 203, 6511, 199, 159, 0};
// Enabled while there is a current object: Cut, Copy, Copy Style, Delete,
// Properties, 204, "Zoom Object".
constexpr UINT kNeedCurrentObject[] = {175, 176, 23733, 11109, 138, 204, 914, 0};

constexpr UINT kCmdPasteSpecial = 23098;
constexpr UINT kCmdPaste = 177;
constexpr UINT kCmdPasteInPlace = 24094;

// Clipboard formats of other programs that Paste takes besides text.
constexpr UINT kCfBitmap = 2;
constexpr UINT kCfDib = 8;
constexpr UINT kCfEnhMetafile = 14;

bool AnyFormat(std::initializer_list<LibClipboardFormat> formats) {
  for (LibClipboardFormat f : formats) {
    const UINT id = GetLibClipboardFormat(f);
    if (id != 0 && IsClipboardFormatAvailable(id)) return true;
  }
  return false;
}

bool On(const char* key, int defaultValue) { return GlobalIntSetting(key, defaultValue) != 0; }

}  // namespace

void CollectPartEditorMenuStates(CPartEditor* editor, CCommandStates& states) {
  if (!editor) return;
  const WORD view = editor->GetViewFlags();
  states.Check(9000, GetDebugLevel() != 0);
  states.Check(278, (view & kViewAutoSquare) != 0);
  states.Check(285, (view & kViewShowGuides) != 0);
  states.Check(286, GetVerticalRulerHwnd() != nullptr || GetHorizontalRulerHwnd() != nullptr);
  states.Check(10018, (view & kViewShowLoopDir) != 0);
  states.Check(24472, On("Globals.SnapDimensionsToGraphics", 1));
  states.Check(24176, On("Globals.TransBG", 0));
  states.Check(25542, (editor->GetLayoutFlags() & kLayoutOverrideLineSpacing) != 0);
  const bool standardPlus = On("Globals.StandardPlusMode", 0);
  states.Check(kStandardDrawingMode, IsStandardDrawingEngine() && !standardPlus);
  states.Check(26281, IsStandardDrawingEngine() && standardPlus);
  states.Check(kPixelBufferDrawingMode, IsAGGPBDrawingEngine());
  const bool raster = IsAGG2DrawingEngine();
  states.Check(kRasterDrawingMode, raster);
  Globals.NextGenerationEngine = raster ? 1 : 0;
  states.Check(kCmdStandardModeWhenFillsOff, IsStandardModeWhenFillsOff());
  states.Check(24230, On("Globals.NewOptWeld", 0));
  LIST* graphics = editor->GetGraphicList();
  states.EnableList(kNeedGraphics, graphics && graphics->GetCount() > 0);

  // The paste entries only when the clipboard opens: one that another
  // window holds leaves them as they were.
  if (OpenClipboard(editor->GetWorkWindow())) {
    const bool paste =
        AnyFormat({kCfInternalFormat, kCfKestrova5Object, kCfKestrova6Object, kCfLumaformAix,
                   kCfKestrova5Loop, kCfPortableDocument, kCfHtml}) ||
        IsClipboardFormatAvailable(kCfBitmap) || IsClipboardFormatAvailable(CF_TEXT) ||
        IsClipboardFormatAvailable(kCfDib) || IsClipboardFormatAvailable(kCfEnhMetafile);
    states.Enable(kCmdPasteSpecial, paste);
    states.Enable(kCmdPaste, paste);
    states.Enable(kCmdPasteInPlace, AnyFormat({kCfInternalFormat, kCfKestrova5Object,
                                               kCfKestrova6Object, kCfKestrova7Object}));
    CloseClipboard();
  }

  states.Check(23256, GetAllowDebugOutput() != 0);
  states.EnableList(kAlwaysGreyed, false);
  states.EnableList(kNeedCurrentObject, editor->GetCurrentObject() != nullptr);
  states.Check(23043, On("Globals.ShowInfoBar", 1));
  states.Check(23042, On("Globals.ShowHelpBar", 1));
  states.Check(23099, On("Globals.ShowOutlines", 0));
  states.Grey(23101);
  states.Grey(24133);
}

void UpdatePartEditorMenu(CPartEditor* editor, HMENU menu) {
  CCommandStates states;
  CollectPartEditorMenuStates(editor, states);
  states.ApplyToMenu(menu);
}
