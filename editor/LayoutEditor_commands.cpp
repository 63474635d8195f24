// CLayoutEditor: the command chain, the reset of the edit tool, and the
// tool and mode commands.
#include <array>
#include <map>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/PathHelpers.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/bitmap/QuickRasterizeCommand.h"
#include "editor/modes/TextPlacerMode.h"
#include "editor/tools/PartEditTool.h"
#include "editor/tools/TextEditTool.h"
#include "effects/Effect.h"
#include "exchange/ClipboardPaste.h"
#include "exchange/filters/CommonFileDialogs.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/records/TTDrawObj.h"
#include "led/stats/LEDLetterQueries.h"
#include "ledtools/commands/LEDCommands.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/Clipboard.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "render/DrawFlags.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"
#include "tools/border/BorderTool.h"
#include "tools/shapes/MakeRoundedRectTool.h"
#include "tools/shapes/ShapeStrings.h"
#include "ui/colour/SelectionColorPicker.h"
#include "ui/dialogs/ImportFontFileDlg.h"
#include "ui/dialogs/LoadFontsDlg.h"
#include "ui/dialogs/PasteSpecialDlg.h"
#include "ui/propbars/PropBar.h"
#include "ui/propbars/colour/ColorPropBar.h"

namespace {

// A border: both the shape and the horizontal mirror bits of its flag word.
bool IsBorderObject(const CBaseGraphic* g) {
  return (g->Type & (EO_SHAPE | EO_HORZMIRROR)) == (EO_SHAPE | EO_HORZMIRROR);
}

constexpr UINT kCmdEditText = 309;
// The Layout bar's show command, and the commands that edit the current
// object.
constexpr int kLayoutBarCommand = 33019;
constexpr UINT kCmdFreehandLEDTool = 25646;
constexpr UINT kCmdEditVariableText = 26528;
constexpr UINT kCmdParaTextEditor = 24614;
constexpr UINT kCmdTesterText = 909;
constexpr UINT kCmdImportText = 23016;
constexpr UINT kCmdLiveSpellCheck = 24660;       // IDM_LIVESPELLCHECK
constexpr UINT kCmdBasicLiveSpellCheck = 25362;  // IDM_TEXT_BASIC_LIVESPELLCHECK
constexpr UINT kCmdReloadFonts = 291;   // IDM_RELOADFONTS
constexpr UINT kCmdImportOpenTypeFont = 24309;  // IDM_IMPORTOPENTYPEFONT
constexpr UINT kCmdUpdateFonts = 22034;         // IDM_UPDATEFONTS

constexpr UINT kCmdSelectAll = 23754;  // IDM_EDIT_SELECTALL
constexpr UINT kCmdRemoveDuplicates = 25824;
constexpr UINT kCmdEditPaste = 177;            // IDM_EDIT_PASTE
constexpr UINT kCmdEditPasteInPlace = 24094;   // IDM_EDIT_PASTE_IN_PLACE
constexpr UINT kCmdEditPasteSpecial = 23098;   // IDM_EDIT_PASTE_SPECIAL
constexpr UINT kCmdEditFillColor = 23761;      // IDM_EDIT_FILLCOLOR
constexpr UINT kCmdEditStrokeColor = 23762;    // IDM_EDIT_OUTLINECOLOR
constexpr UINT kCmdAlignLeft = 231;    // IDM_ARRANGE_ALIGN_ALIGNLEFT
constexpr UINT kCmdAlignRight = 233;   // IDM_ARRANGE_ALIGN_ALIGNRIGHT
// A tool during which the alignment commands keep the current tool.
constexpr int kKeepsToolOnAlignType = 73;
// A paragraph text that only takes left alignment.
constexpr DWORD kParaTextLeftOnly = 0x10000000;

// How a tool command starts its tool.
enum ToolRule : unsigned {
  kResetFirst = 0x1,      // ResetEditTool(false) before anything else
  kNeedsSelection = 0x2,  // nothing without a current object
  kNeedsPart = 0x4,       // nothing without a current part
  kElseLayoutTool = 0x8,  // the layout tool command when there is no part
  kNoTests = 0x10,        // replaced without the type and CanReplace tests
  kNotOnParaText = 0x20,  // nothing while the current object is a paragraph text
};

struct ToolCommand {
  UINT id;
  const char* name;  // null: not logged
  int type;          // 0: no type test
  WPARAM argument;
  unsigned rules;
};

// The commands that start a tool, with the tool's type and creation
// argument.
constexpr ToolCommand kToolCommands[] = {
    {24457, "IDM_SETGROUPMEMBERNAMESTOOL", 0, 0, kNeedsSelection},
    {8269, "IDM_ARRANGE_STEPNREPEAT", 0, 0, kResetFirst | kNeedsSelection | kNoTests},
    {25314, "IDM_QUICK_COPIES", 0, 0, kResetFirst | kNeedsSelection | kNoTests},
    {144, "IDM_LAYOUT_SHAPES_MAKERECT", 0, 0, kResetFirst | kNoTests},
    {192, "IDM_LAYOUT_SHAPES_MAKE_SQUARE", 0, 0, kResetFirst | kNoTests},
    {145, "IDM_LAYOUT_SHAPES_MAKE_ELLIPSE", 0, 0, kResetFirst | kNoTests},
    {193, "IDM_LAYOUT_SHAPES_MAKE_CIRCLE", 0, 0, kResetFirst | kNoTests},
    {191, "IDM_LAYOUT_SHAPES_MAKE_ROUNDED_RECT", 0, 0, kResetFirst | kNoTests},
    {22015, "IDM_LAYOUT_SHAPES_MAKE_POLYGON", 0, 0, kResetFirst | kNoTests},
    {24067, "IDM_LAYOUT_SHAPES_MAKE_ARROW", 0, 0, kResetFirst | kNoTests},
    {312, "IDM_LAYOUT_BORDER", 0, 0, kResetFirst | kNoTests},
    {23091, "IDM_PHOTOMASK", 0, 0, 0},
    {24056, "IDM_RASTERIZE", 0, 0, kResetFirst | kNeedsPart},
    {24728, "IDM_RADIUSCORNERS", 74, 0, 0},
    {23029, "IDM_SPELLCHECKER", 43, 0, 0},
    {24165, "IDPB_BITMAP_ROTATE_BITMAP", 63, 0, kNeedsPart | kElseLayoutTool},
    {23630, "IDM_DROPPER", 0, 0, kNeedsPart | kElseLayoutTool},
    {23077, "IDM_IMAGE_CROP_TOOL", 29, 0, kNeedsPart | kElseLayoutTool},
    {11001, "IDM_IMAGE_QVECTORIZE", 0, 0, kNeedsPart},
    {24611, "IDM_QUICK_VECTORIZE", 0, 0, kNeedsPart},
    {23724, "IDM_TEXT_FONTDIVINOR", 0, 0, kNeedsPart},
    {23534, "IDM_KNIFETOOL", 35, 1, 0},
    {22016, "IDM_COOKIECUTTER", 19, 1, kNeedsPart},
    {22035, "IDM_COLORTRAPPING", 0, 0, kResetFirst | kNoTests},
    {23047, "IDM_LINESTOARCS", 50, 0, kNeedsPart},
    {25291, "IDM_CONTOURCUTPATHTOOL", 55, 0, kNeedsSelection},
    {23811, "IDM_TOOLS_CHANNEL_LETTER_RETURN_TAPE", 0, 0, kNeedsPart},
    {22026, "IDM_SPIRALINLINE", 47, 1, kResetFirst | kNeedsSelection},
    {22031, "IDM_TOOLS_DIMENSIONS", 34, 0, 0},
    {22018, "IDM_TOOLS_MEASURE", 0, 0, kResetFirst | kNoTests},
    {25671, "IDM_BEZIER_FILTER_VECTORS", 0, 0, kResetFirst | kNeedsSelection},
    {25651, "IDM_MAGNODES", 0, 0, kNeedsPart},
    {282, "IDM_CYLINDER", 41, 0, 0},
    {220, "IDM_SPHERE", 42, 1, 0},
    {221, "IDM_WARP", 3, 2, 0},
    {207, "IDM_PERSPECTIVE", 36, 3, 0},
    {301, "IDM_TEXTONARC", 45, 6, 0},
    {23939, "IDM_TEXTONPATH", 56, 7, 0},
    {23940, "IDM_SHADOWEFFECT", 54, 5, 0},
    {kCmdOutlineEffect, "IDM_OUTLINEEFFECT", 53, 4, 0},
    {kCmdEditText, "IDM_TEXT_EDITTEXT", 25, 0, kNotOnParaText},
    {25646, "IDM_LED_RUDEVUVED_TOOL", 93, 0, 0},
    {33086, "IDM_DYNCONTOURTOOL", 0, 0, kResetFirst | kNeedsSelection},
    {33085, "IDM_DYNSHADOWTOOL", 0, 0, kResetFirst | kNeedsSelection},
    // The shadow tool: the argument is its start flags (extruded 1,
    // perspective 2, cast 4).
    {305, "IDM_SHADOWTOOL", 0, 0, kResetFirst | kNeedsSelection},
    {23481, "IDM_EXTRUDEDSHADOW", 0, 1, kResetFirst | kNeedsSelection},
    {23506, "IDM_PERSPECTIVESHADOW", 0, 3, kResetFirst | kNeedsSelection},
    {22025, "IDM_CASTSHADOW", 0, 4, kResetFirst | kNeedsSelection},
    // The 3D effect tools.
    {24773, "IDM_3DBEVEL", 0, 0, kResetFirst | kNeedsSelection},
    {25492, "IDM_REAL_CONVEX", 0, 0, kResetFirst | kNeedsSelection},
    {24873, "IDM_3DTOOL", 0, 0, kResetFirst | kNeedsSelection},
};

const ToolCommand* FindToolCommand(UINT id) {
  for (const ToolCommand& command : kToolCommands)
    if (command.id == id) return &command;
  return nullptr;
}

void LogCommand(const char* name) {
  if (name) CActivityLog::Global().LogCommand(name);
}

}  // namespace

std::array<LayoutCommandHandler, kLayoutCommandSteps> DefaultLayoutCommandHandlers() {
  std::array<LayoutCommandHandler, kLayoutCommandSteps> table;
  auto own = [](int (CLayoutEditor::*dispatcher)(HWND, UINT, LPARAM)) {
    return [dispatcher](CLayoutEditor& editor, HWND window, WPARAM wParam, LPARAM lParam) {
      return static_cast<LRESULT>(
          (editor.*dispatcher)(window, static_cast<UINT>(LOWORD(wParam)), lParam));
    };
  };
  table[static_cast<std::size_t>(LayoutCommandStep::File)] = own(&CLayoutEditor::OnFileCommands);
  table[static_cast<std::size_t>(LayoutCommandStep::Edit)] = own(&CLayoutEditor::OnEditCommands);
  table[static_cast<std::size_t>(LayoutCommandStep::ViewTable)] = [](CLayoutEditor& editor, HWND,
                                                                     WPARAM wParam, LPARAM) {
    return static_cast<LRESULT>(editor.OnViewCommand(static_cast<UINT>(LOWORD(wParam))));
  };
  table[static_cast<std::size_t>(LayoutCommandStep::Arrange)] =
      own(&CLayoutEditor::OnArrangeCommands);
  table[static_cast<std::size_t>(LayoutCommandStep::Text)] = own(&CLayoutEditor::OnTextCommands);
  table[static_cast<std::size_t>(LayoutCommandStep::Contour)] =
      own(&CLayoutEditor::OnContourCommands);
  table[static_cast<std::size_t>(LayoutCommandStep::Help)] = own(&CLayoutEditor::OnHelpCommands);
  table[static_cast<std::size_t>(LayoutCommandStep::Mode)] = own(&CLayoutEditor::OnModeCommands);
  table[static_cast<std::size_t>(LayoutCommandStep::LED)] = [](CLayoutEditor& editor, HWND,
                                                               WPARAM wParam, LPARAM lParam) {
    return editor.OnLEDCommandGuarded(wParam, lParam, nullptr);
  };
  return table;
}

std::array<LayoutCommandHandler, kLayoutCommandSteps>& LayoutCommandHandlerTable() {
  static std::array<LayoutCommandHandler, kLayoutCommandSteps> table =
      DefaultLayoutCommandHandlers();
  return table;
}

std::map<UINT, EDITTOOLPROC>& LayoutToolFactoryTable() {
  static std::map<UINT, EDITTOOLPROC> factories;
  return factories;
}

namespace {
std::vector<LayoutSwitchCommands>& SwitchCommands() {
  static std::vector<LayoutSwitchCommands> lists;
  return lists;
}
}  // namespace

bool RegisterLayoutSwitchCommands(LayoutSwitchCommands commands) {
  SwitchCommands().push_back(std::move(commands));
  return true;
}

const std::vector<LayoutSwitchCommands>& GetLayoutSwitchCommands() { return SwitchCommands(); }

void InitToolForCommand(CEditTool& tool, CLayoutEditor& editor) { tool.Init(&editor); }

int OfferToolCommand(CEditTool& tool, UINT command) {
  return tool.OnCommand(command, 0) == 0 ? 1 : 0;
}

int RunToolCommand(CEditTool& tool, CLayoutEditor& editor, UINT command) {
  InitToolForCommand(tool, editor);
  return OfferToolCommand(tool, command);
}

void SetLayoutCommandHandler(LayoutCommandStep step, LayoutCommandHandler handler) {
  const auto index = static_cast<std::size_t>(step);
  if (index < kLayoutCommandSteps) LayoutCommandHandlerTable()[index] = std::move(handler);
}

void SetLayoutToolFactory(UINT command, EDITTOOLPROC factory) {
  if (factory)
    LayoutToolFactoryTable()[command] = factory;
  else
    LayoutToolFactoryTable().erase(command);
}

void ReplaceEditTool(CPartEditor& editor, EDITTOOLPROC factory, int argument) {
  // Taken off the editor first: the old tool's end may ask for the tool.
  if (CEditTool* old = editor.GetTool()) {
    editor.SetTool(nullptr);
    DestroyEditTool(old, &editor);
  }
  editor.SetEditTool(CreateEditTool(factory, &editor, argument, 0));
}

EDITTOOLPROC GetLayoutToolFactory(UINT command) {
  auto it = LayoutToolFactoryTable().find(command);
  return it == LayoutToolFactoryTable().end() ? nullptr : it->second;
}

std::vector<std::pair<UINT, const char*>> GetLayoutToolCommands() {
  std::vector<std::pair<UINT, const char*>> commands;
  for (const ToolCommand& command : kToolCommands) commands.emplace_back(command.id, command.name);
  return commands;
}

std::vector<UINT> GetLayoutToolFactoryCommands() {
  std::vector<UINT> commands;
  for (const auto& [command, factory] : LayoutToolFactoryTable()) commands.push_back(command);
  return commands;
}

LRESULT CLayoutEditor::DispatchLayoutCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  for (std::size_t i = 0; i < kLayoutCommandSteps; ++i) {
    // A handler may change the table: each step's handler is copied first.
    const LayoutCommandHandler handler = LayoutCommandHandlerTable()[i];
    if (!handler) continue;
    const LRESULT answer = handler(*this, window, wParam, lParam);
    if (answer == 0) continue;
    if (i == static_cast<std::size_t>(LayoutCommandStep::LED)) return answer;
    return 1;
  }
  return 0;
}

namespace {
// The commands OnEditCommands takes, beside its switch.
const bool kOnEditCommandsListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnEditCommands",
     {kCmdEditPaste, kCmdEditPasteInPlace, kCmdEditFillColor, kCmdEditStrokeColor,
      kCmdEditPasteSpecial},
     [](CLayoutEditor& e, UINT c) { return e.OnEditCommands(nullptr, c, 0); }});
}  // namespace

// The dispatchers of the file, edit, arrange, text, contour and help
// commands take their commands as their groups are built.
// Paste, Paste In Place and Paste Special end the tool and paste single
// parts and groups; the commands on the selection are in
// commands/LayoutEditor_edit.cpp.
int CLayoutEditor::OnEditCommands(HWND window, UINT command, LPARAM lParam) {
  switch (command) {
    case kCmdEditPaste:
    case kCmdEditPasteInPlace: {
      // An edit box of a bar that has the focus takes Paste as a text paste
      // and the layout stays as it is.
      if (HWND focus = GetFocus(); command == kCmdEditPaste && IsInEditBox(focus)) {
        SendMessage(focus, WM_PASTE, 0, 0);
        return 1;
      }
      ResetEditTool(false);
      PasteRequest request;
      request.inPlace = command == kCmdEditPasteInPlace;
      Paste(*this, request);
      SaveActiveStore(true);
      return 1;
    }
    case kCmdEditFillColor:
    case kCmdEditStrokeColor:
      RunSelectionColorPicker(*this, command == kCmdEditFillColor);
      // The colour bar's well of the same kind is the active one afterwards.
      if (CColorPropBar* bar = GetColorPropBar()) bar->OpenColorWell(command == kCmdEditFillColor);
      return 1;
    case kCmdEditPasteSpecial: {
      ResetEditTool(false);
      PasteRequest request;
      request.format = ChoosePasteFormat(GetWorkWindow());
      if (request.format) {
        Paste(*this, request);
        SaveActiveStore(true);
      }
      return 1;
    }
    default:
      if (const int answer = OnWeldCommand(command); answer >= 0) return answer;
      if (const int answer = OnSelectionEditCommand(command, lParam); answer >= 0) return answer;
      if (const int answer = OnDetachCommand(command); answer >= 0) return answer;
      return OnImageCommands(window, command, lParam);
  }
}
namespace {
// The commands OnArrangeCommands takes, beside its switch.
const bool kOnArrangeCommandsListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnArrangeCommands",
     {kCmdAlignLeft, kCmdAlignLeft + 1, kCmdAlignRight, kCmdRemoveDuplicates, kCmdSelectAll},
     [](CLayoutEditor& e, UINT c) { return e.OnArrangeCommands(nullptr, c, 0); }});
}  // namespace

// The arrange commands: "Select All" (23754), the left, centre and right
// alignments (231 to 233: a part's text, a group's members), Break Into
// Loops (LayoutEditor_loops.cpp), Remove Duplicates (LayoutEditor_cleanup.cpp)
// and the table of the others
// (LayoutEditor_groups.cpp).
int CLayoutEditor::OnArrangeCommands(HWND, UINT command, LPARAM) {
  if (command >= kCmdAlignLeft && command <= kCmdAlignRight) {
    const int mode = static_cast<int>(command - kCmdAlignLeft);
    if (!CEditTool::HasType(m_pTool, kKeepsToolOnAlignType)) ResetEditTool(false);
    CBaseGraphic* current = GetCurrentObject();
    if (CGraphic* part = CBaseGraphic::GetAsPartSafe(current)) {
      if (mode == 0 || !part->TestParaTextFlag(kParaTextLeftOnly)) JustifyText(mode);
    } else if (current && current->GetAsGroup() && !(current->Type & EO_CHARGROUP)) {
      AlignGroupHorz(mode);
    }
    // The bars show the new alignment.
    if (m_pTool) m_pTool->UpdatePropBar();
    if (CPropBar* bar = GetTextToolBarLink().bar) bar->UpdateBar();
    return 1;
  }
  if (OnBreakIntoLoopsCommand(command)) return 1;
  if (const int answer = OnShapeCommand(command); answer >= 0) return answer;
  if (OnConvertExplodedCommand(command)) return 1;
  if (command == kCmdRemoveDuplicates) {
    // Repeated graphics and loops go in one undo step; the kept copies lose
    // their fill and stroke.
    RemoveDuplicates(0, false, true, true, true);
    DBUpdate(DE_DRAWSCROLLBARS, nullptr);
    return 1;
  }
  if (const int answer = OnArrangeTable(command); answer >= 0) return answer;
  if (const int answer = OnOptionCommand(command); answer >= 0) return answer;
  if (command != kCmdSelectAll) return 0;
  ResetEditTool(false);
  if (GetGraphicCount() > 0) {
    // Select All selects: the graphics go into a temporary selection group,
    // which ends with the selection and is never saved. A selection made
    // before is ended first, so that the new one does not hold it.
    CBaseGraphic* current = GetCurrentObject();
    if (current && current->GetAsGroup() && (current->Type2 & EO2_SELECTION))
      DeselectObj(GetTool(), true);
    GroupAll(false, true, false);
    DBUpdate(DE_DRAWSCROLLBARS, nullptr);
  }
  return 1;
}
namespace {
// The commands OnTextCommands takes, beside its switch.
const bool kOnTextCommandsListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnTextCommands",
     {kCmdTesterText, kCmdImportText, 23108, 23110, 23113, 23114, 23115, 23658, kCmdLiveSpellCheck,
      kCmdBasicLiveSpellCheck, kCmdReloadFonts, kCmdUpdateFonts,
      kCmdImportOpenTypeFont},
     [](CLayoutEditor& e, UINT c) { return e.OnTextCommands(nullptr, c, 0); }});
}  // namespace

int CLayoutEditor::OnTextCommands(HWND, UINT command, LPARAM lParam) {
  if (const int answer = OnDrawingModeCommand(command); answer >= 0) return answer;
  switch (command) {
    case kCmdTesterText:
      CreateTesterText(*this);
      return 1;
    case kCmdImportText:
      ImportTextFileCommand();
      return 1;
    // Change Case, Lower Case, Upper Case, Capitalized, Small Caps and
    // Sentence Case (LayoutEditor_cleanup.cpp).
    case 23108:
    case 23110:
    case 23113:
    case 23114:
    case 23115:
    case 23658:
      ChangeCase(static_cast<int>(command));
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      return 1;
    case kCmdLiveSpellCheck:
    case kCmdBasicLiveSpellCheck: {
      // Live spelling on or off: every text is checked again, which sets or
      // clears its marks by the new setting.
      Globals.LiveSpellCheck = Globals.LiveSpellCheck ? 0 : 1;
      void* position = nullptr;
      while (CGraphic* graphic = GetNextGraphic(position))
        if (CTextEngine* engine = CBaseGraphic::GetTextEngine(graphic)) engine->SpellCheck(graphic);
      DBUpdate(kRedrawAll, nullptr);
      if (CurrentSettingsStore)
        CurrentSettingsStore->SetInt("Globals.LiveSpellCheck", Globals.LiveSpellCheck);
      return 1;
    }
    case kCmdReloadFonts:
      ShowLoadFontsDialog(GetWorkWindow());
      return 1;
    case kCmdUpdateFonts:
      // The fonts folder changed: the list is made again from the new one.
      CFontManager::Instance().Reload(0);
      return 1;
    case kCmdImportOpenTypeFont: {
      ResetEditTool(false);
      if (!QuerySave()) return 1;
      CImportFontFileDlg dialog(GetWorkWindow(), this, false);
      dialog.DoModal();
      return 1;
    }
    default:
      // The text commands on the selection (commands/LayoutEditor_text.cpp).
      return OnTextCommand(command, lParam) > 0 ? 1 : 0;
  }
}
// The contour, clip-path and raster-flag commands
// (commands/LayoutEditor_clip.cpp).
int CLayoutEditor::OnContourCommands(HWND, UINT command, LPARAM) {
  // The contour commands as a whole (commands/LayoutEditor_contours.cpp)
  // and the photomask and bitmap alpha commands
  // (commands/LayoutEditor_photomask.cpp).
  if (OnClipCommand(command) > 0 || OnContourCommand(command) > 0 ||
      OnPhotomaskCommand(command) > 0 || OnQuickRasterizeCommand(*this, command) > 0)
    return 1;
  return 0;
}

void CLayoutEditor::ImportTextFileCommand() {
  // The folder of the last import, the layouts folder at first.
  static std::string last;
  if (last.empty()) last = JoinPath(std::string(Globals.LayoutsPath).c_str(), "*.txt");
  std::string path = last;
  if (DoOpenFileDialog(MainAppWindow, path, "Import Text File", "Text Files (*.TXT)|*.TXT||",
                       nullptr, nullptr, nullptr, false) != 1)
    return;
  last = path;
  ImportTextFile(path.c_str());
}

void CLayoutEditor::SetNoSelectionTool() {
  TraceMsg("CLayoutEditor::SetNoSelectionTool");
  // No font is edited until the font editor exists: nothing more.
}

void CLayoutEditor::PostLayoutToolCommand() { PostCommand(kCmdLayoutTool); }

LRESULT CLayoutEditor::ResetEditTool(bool force) {
  if (force || !CEditTool::HasType(m_pTool, kLayoutToolType)) {
    if (m_pTool && !m_pTool->CanReplace()) return 0;
    if (m_pTool) {
      CEditTool* old = m_pTool;
      m_pTool = nullptr;
      DestroyEditTool(old, this);
    }
    // Stored as the current tool directly.
    m_pTool = CreateEditTool(&PartEditToolProc, this, 0, 0);
    return reinterpret_cast<LRESULT>(m_pTool);
  }
  if (!GetCurrentObject()) SetNoSelectionTool();
  HWND work = GetWorkWindow();
  return work ? ::PostMessage(work, WM_SETFOCUS, 0, 0) : 0;
}

namespace {
// The commands OnModeCommands takes, beside its switch.
const bool kOnModeCommandsListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnModeCommands",
     {117, 1117, 23027, 24953, 23026, 24137},
     [](CLayoutEditor& e, UINT c) { return e.OnModeCommands(nullptr, c, 0); }});
}  // namespace

int CLayoutEditor::OnModeCommands(HWND, UINT command, LPARAM) {
  switch (command) {
    case 117:
    case 1117:
      LogCommand("IDM_LAYOUTTOOL");
      ResetEditTool(false);
      return 1;
    case 23027:
      LogCommand("IDM_CTRLSPACE");
      if (CEditTool::HasType(m_pTool, kLayoutToolType)) {
        if (HWND work = GetWorkWindow()) ::SendMessage(work, WM_COMMAND, kCmdEditText, 0);
      } else {
        ResetEditTool(false);
      }
      return 1;
    case 24953:
      LogCommand("IDM_REMOVE_EDGE_COLOR");
      [[fallthrough]];
    case 23026:
      if (m_pTool) m_pTool->Cancel();
      ResetEditTool(false);
      return 1;
    default:
      break;
  }
  // "IDM_3D" is logged, then starts the 3D bevel tool as "IDM_3DBEVEL".
  if (command == 24137) {
    LogCommand("IDM_3D");
    command = 24773;
  }
  const ToolCommand* row = FindToolCommand(command);
  EDITTOOLPROC factory = row ? GetLayoutToolFactory(command) : nullptr;
  // A tool whose subsystem has not registered it: not this step's.
  if (!row || !factory) return 0;
  LogCommand(row->name);
  if (row->rules & kResetFirst) ResetEditTool(false);
  if ((row->rules & kNeedsSelection) && !GetCurrentObject()) return 1;
  if ((row->rules & kNotOnParaText) && GetCurrentObject() && GetCurrentObject()->IsParaText(0))
    return 1;
  if ((row->rules & kNeedsPart) && !dynamic_cast<CGraphic*>(GetCurrentObject())) {
    if (row->rules & kElseLayoutTool) PostLayoutToolCommand();
    return 1;
  }
  if (!(row->rules & kNoTests)) {
    if (row->type != 0 && CEditTool::HasType(m_pTool, row->type)) return 1;
    if (m_pTool && !m_pTool->CanReplace()) return 1;
  }
  ReplaceEditTool(*this, factory, row->argument);
  return 1;
}

LRESULT CLayoutEditor::StartShapeEdit() {
  CGraphic* part = CBaseGraphic::GetAsPartSafe(GetCurrentObject());
  if (!part || !ConfirmShapeEdit(this, part, true)) return 0;
  ReplaceEditTool(*this, &MakePolygonToolProc, 0);
  return 0;
}

LRESULT CLayoutEditor::EditCurrentObject() {
  CBaseGraphic* current = GetCurrentObject();
  if (!current) {
    ActivatePropBar(kLayoutBarCommand, 1, true);
    return 0;
  }
  if (CBaseGraphic::IsLocked(current)) return 0;
  CGraphic* part = current->GetAsPart();
  if (current->Type & EO_TEXTLINE) {
    PostCommand(current->IsTemplateTextEmpty() ? kCmdFreehandLEDTool : kCmdEditVariableText);
  } else if (current->IsParaText(0)) {
    PostCommand(kCmdParaTextEditor);
  } else if (IsBorderObject(current)) {
    if (EDITTOOLPROC factory = GetLayoutToolFactory(kCmdLayoutBorder))
      ReplaceEditTool(*this, factory, 0);
  } else if (part && (CGraphic::IsRoundedRectShape(part) || CGraphic::IsPolygonShape(part))) {
    StartShapeEdit();
  } else if (part && part->IsArrow()) {
    if (EDITTOOLPROC factory = GetLayoutToolFactory(kCmdMakeArrow)) ReplaceEditTool(*this, factory, 0);
  } else if (part && OfferChosenPowerSupply(*this, *part)) {
    // The question was asked; on Yes the supply changed.
  } else if (part) {
    const bool named = part->HasBitmap() && part->TTDrawObj && !part->TTDrawObj->Name.empty();
    PostCommand(named ? kCmdEditVariableText : kCmdFreehandLEDTool);
  } else if (current->GetAsGroup()) {
    PostCommand(kCmdFreehandLEDTool);
  }
  return 0;
}

LRESULT CLayoutEditor::OnDoubleClickTool(CBaseGraphic* current) {
  // Nothing selected: the page itself is edited, in the Layout bar.
  if (!current) return EditCurrentObject();
  HWND work = GetWorkWindow();
  if (!work) return 1;
  if ((current->Type & EO_TEXTLINE) || current->IsParaText(0))
    return ::SendMessage(work, WM_COMMAND, kCmdEditText, 0);
  CGraphic* part = current->GetAsPart();
  // A part with an outline effect: the outline effect tool edits it. Every
  // archive copy of a part (the active store's among them) completes its
  // list with the standard effects switched off, so only a switched-on
  // outline counts.
  if (part && CGraphic::IsEffectEnabled(part, EFFECT_OUTLINE))
    return ::SendMessage(work, WM_COMMAND, kCmdOutlineEffect, 0);
  // Every other object is edited as its kind asks: borders, shapes, arrows
  // and placed supplies by their tools or question, other parts and groups
  // by the freehand LED tool (a named picture by its variable text).
  return EditCurrentObject();
}

bool CPartEditor::IsCurrentTool(int type) const { return CEditTool::HasType(m_pTool, type); }

int CPartEditor::GetCurrentToolId() const { return m_pTool ? m_pTool->m_Type : 0; }

bool CPartEditor::WarnIfRudevUvedToolActive() const {
  constexpr int kFreehandLEDToolType = 93;
  constexpr unsigned kExitFreehandToolText = 16004;
  if (GetCurrentToolId() != kFreehandLEDToolType) return false;
  AppMessageBox(TranslateText(GetResString(kExitFreehandToolText)), nullptr,
                MB_OK | MB_ICONWARNING);
  return true;
}
