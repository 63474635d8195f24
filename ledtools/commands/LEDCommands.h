// The LED commands of the layout editor: one table of commands (id, logged
// name, text, undo group, work) and the frame every command shares. The
// layout editor's command chain hands each command to
// CLayoutEditor::OnLEDCommandGuarded (declared with the editor), which runs
// OnLEDCommand under the exception guard. For a command of the table the
// frame sets the editor's tool-graphic pointer, writes the command's name to
// the activity log, refuses it while the freehand LED tool is open when the
// row says so, opens the command's undo group (closed on every exit, also
// when the command throws, and dropped when the command recorded nothing,
// so that a command that changed nothing leaves no step in Edit | Undo),
// runs its work, then redraws or regenerates the layout as the row says,
// and answers 1. Every other id answers 0 with nothing done, so that the
// editor's other handlers see it.
//
// The letter commands: LEDize prepares the outlines of the selected letters
// (loops in nesting order, letter starts marked) and rebuilds their LED data;
// LED Channel makes the selected letters LED channels and fills them;
// remove open paths and remove inner loops clean the selected outlines; Remove
// All LED takes the LED data out of the whole layout. Each is one undo step.
//
// User-interface thread only.
#pragma once

#include <vector>

#include "led/stats/StatsUpdate.h"
#include "platform/windows/WinTypes.h"

class CGraphics;
class CBaseGraphic;
class CGraphic;
class CLayoutEditor;
class CPartEditor;

// Command ids of the table's rows.
constexpr UINT IDM_LEDIZE = 24242;
// "LED Channel": the selected letters become LED channels filled with
// modules (led/channel/TurboLEDChannelFill.h), one undo step.
constexpr UINT IDM_LEDCHANNEL = 24330;
constexpr UINT IDM_LED_REMOVE_OPEN_PATHS = 26548;
constexpr UINT IDM_ARRANGE_REMOVEINTERNALLOOPS = 24858;
constexpr UINT IDM_LED_REMOVE_ALL_LED_OBJECTS = 25122;
// "Create/Update Statistics (F6)", IDM_LED_UPDATE_STATS: the variable
// texts and real-time statistics brought up to date (UpdateLEDInfo); the
// deferred statistics update posts it (led/stats/StatsUpdate.h).
// "Set Font Cap Height from Selection": every letter's font cap height
// becomes the bounds height of the current part, reported in a box.
constexpr UINT IDM_SET_FONT_CAP_HEIGHT = 26285;
// "Assign Letters Tool": the LED letters named by typing over them; the
// tool registers its starter (SetAssignToolStarter).
constexpr UINT IDM_LED_ASSIGN_TOOL = 25869;
void SetAssignToolStarter(void (*starter)(CLayoutEditor& editor));
constexpr UINT IDM_CHANGE_ALL_MODULES = 26302;
// The module editor, the development-download login and the face materials
// editor (led/moduleeditor/ModuleEditorLink.h).
constexpr UINT IDM_LED_MODULE_EDITOR = 26322;
// "Configure LED Modules": the module database dialog.
constexpr UINT IDM_LED_LEDMODULES = 23896;
constexpr UINT IDM_LEDOPT_SE_UPDATE_DEV_MODULES_FOR_BRAND = 26010;
constexpr UINT IDM_LED_UPDATE_LED_DATABASE = 26008;
constexpr UINT IDM_LED_EDIT_FACE_MATERIALS = 26551;
// "Selection Dump Window": the diagnostic window of the selected object,
// which lives with the dialogs; it registers how it opens.
constexpr UINT ID_TEST_SELECTIONDUMPWINDOW = 25636;
void SetSelectionWindowStarter(void (*starter)(CLayoutEditor& editor));
// Diagnostic commands, carried out only in the developer mode: the current
// object's outlines cleaned (graphics/loops/OutlineCleaning.h), the glow of
// the current part's modules drawn, and its face mask built at the screen
// surface's size and dropped (led/modules/AlphaLED.h).
constexpr UINT ID_TEST_CLEANIFNEEDED = 24821;
constexpr UINT ID_LED_DRAWALPHALEDS = 24826;
constexpr UINT ID_TEST_ADDALPHALEDCLIPPER = 24827;
// The LED summary rebuilt with the report workbook's rows, then the text
// note of every graphic that has one laid out again.
constexpr UINT IDM_UPDATE_LED_NOTES = 24418;
// "Print LED Summary...": the print dialog, then the LED summary printed
// on the chosen printer or into the chosen PDF file.
constexpr UINT IDM_LED_PRINT_SUMMARY = 25463;
// The title-block commands (editor/titleblock/TitleBlockCommands.h): set in the title block,
// the brand title block set in, and the template merged (for a layout with
// LED letters, "No LED objects found." otherwise) with its fields filled;
// each one undo step.
constexpr UINT IDM_SET_IN_TITLE_BLOCK = 24838;
constexpr UINT IDM_MERGE_WITH_TITLE_BLOCK = 24840;
constexpr UINT IDM_LEDOPT_SE_IMPORT_TITLE_BLOCK_TEMPLATE = 26185;
// The title-block set-up (editor/titleblock/TitleBlockSetup.h) and the statistics
// template dialog (led/stats/LEDStatsTemplateSetupDlg.h).
constexpr UINT IDM_LEDOPT_SE_SETUP_TITLE_BLOCK_TEMPLATE = 26182;
constexpr UINT IDM_LEDOPT_SE_STATS_TEMPLATE_SETUP = 26190;
// The statistics configurations' dialog (led/stats/NewLEDStatsConfigDlg.h).
constexpr UINT IDM_LED_CONFIGURED_STATS = 26522;
// The module prices (led/database/SetupLEDModulePricingDlg.h).
constexpr UINT IDM_LED_MODULE_PRICING_SETUP = 25735;
// The power supplies of a supplier kept by hand or downloaded, and their
// prices, after which every graphic is rebuilt (the dialogs the user
// interface installs, led/moduleeditor/ModuleEditorLink.h).
constexpr UINT IDM_LED_POWER_SUPPLY_SETUP = 25702;
constexpr UINT IDM_LEDOPT_PS_PRICING = 25962;
// The grid distances per module (gridmod.xml), by the same link.
constexpr UINT IDM_LED_GRID_SETTINGS_FOR_MODULES = 26422;
// The brands' legacy module files converted into supplier files under
// "CONVERT_LED\Modules" (CLEDModules::ConvertDATFiles); in the developer
// mode only.
constexpr UINT IDM_CONVERT_DAT_MODULES_TO_XML = 26501;
// The supplier list's dialog (led/database/CustomizeLEDSupplierList.h) and
// the power-supply label template's (led/powersupplies/
// CustomizePowerSupplyInfoTextDlg.h).
constexpr UINT IDM_LEDOPT_SE_CUSTOMIZE_SUPPLIER_LIST = 25959;
constexpr UINT IDM_LED_CUSTOMIZE_PS_INFO_TEXT = 26304;
// The sheet of the logged-in supplier's module drawings
// (ledtools/commands/ModuleDrawingLayout.h).
constexpr UINT IDM_LEDOPT_SE_CREATE_MODULE_DRAWING_LAYOUT = 25894;
// The selection exported as a module drawing
// (led/moduleeditor/ExportModuleDrawingDlg.h), the Group bar's button.
constexpr UINT IDM_LEDOPT_SE_EXPORT_AS_MODULE_DRAWING = 25892;
// The custom module editor (led/moduleeditor/CustomModuleEditorDlg.h).
constexpr UINT IDM_LED_CUSTOM_MODULE_EDITOR = 26319;
// The report workbook's set-up (led/excel/LEDExcelSetup.h), which posts
// the reconnection of the link when it closes with OK.
constexpr UINT IDM_LEDOPT_EXCEL_EXCEL_SETUP = 24246;
constexpr UINT IDM_LEDOPT_EXCEL_RECONNECT = 24248;
// The step-by-step window (led/guide/LEDStepByStepDlg.h), shown and hidden,
// with the layout editor as its host (LEDCommands_stepbystep.cpp).
constexpr UINT IDM_LED_STEPBYSTEPGUIDE = 24975;
struct StepByStepHost;
StepByStepHost MakeStepByStepHost(CLayoutEditor& editor);
// Groups the whole layout into one selected group ("Group All") and turns
// it by the angle (radians, counter-clockwise) about its centre, keeping
// the centre of its true bounds where it was: one undo step "Rotate Group".
// False when there is nothing to group.
bool TurnLayout(CLayoutEditor& editor, float angle);
// The job-server login of the edition (led/edition/KradoLoginDlg.h).
constexpr UINT IDM_KRADO_LOGIN = 26658;
// The LED information texts (ledtools/commands/LEDInfoTexts.h): the labels of the letters
// of the selected group rebuilt, or of the whole layout; the automatic
// update switched ("Globals.LEDInfoAutoUpdate", the texts rebuilt when it
// comes on); the labels pushed apart where they crowd, or laid out evenly.
constexpr UINT IDM_LED_UPDATE_STATS_SELECTION = 26310;
constexpr UINT IDM_LED_RECREATE_STATS = 26372;
constexpr UINT IDM_LEDOPT_INFO_AUTO_UPDATE = 24431;
constexpr UINT IDM_LED_ENSURE_STATS_SPACING = 26277;
constexpr UINT IDM_LED_UNIFORM_STATS_SPACING = 26278;
// The title-block commands of LEDCommands_titleblock.cpp: the template
// layout made (undo group "Create Title Block Template"), the title-block
// and content-area marks of the current object toggled (no undo), the page
// size chosen ("Globals.TitleBlockPageSize" holds the command id), a title
// block imported from a file, and every title-block object removed (one
// undo step each).
constexpr UINT IDM_CREATE_TITLE_BLOCK_TEMPLATE = 24981;
constexpr UINT IDM_MARK_AS_TITLE_BLOCK = 24836;
constexpr UINT IDM_MARK_AS_TITLE_BLOCK_CONTENT_BOX = 24833;
constexpr UINT IDM_TITLEBLOCK_USLETTER_PORTRAIT = 24849;
constexpr UINT IDM_TITLEBLOCK_USLETTER_LANDSCAPE = 24848;
// Opens the dialog of the title blocks' page size, also the page of the
// sized PDF mail.
constexpr UINT IDM_SETUPTITLEBLOCK_PAGESIZE = 24860;
constexpr UINT IDM_IMPORTTITLEBLOCK = 24831;
constexpr UINT IDM_REMOVE_TITLE_BLOCK_GRAPHICS = 26543;
constexpr UINT IDM_LOAD_TITLEBLOCK_FILE = 24865;
constexpr UINT IDM_LEDOPT_SE_UPLOAD_MODULE_DRAWINGS = 26205;

// Module markings and holes (led/markings/ModuleMarkings.h), vector paths
// from modules with or without notches (led/markings/ModulePaths.h), runs
// converted to open centred paths (led/markings/CenterPath.h) and the single
// run of a group of two trimmed to its letter (ledtools/commands/SingleRunTrim.h);
// each one undo step.
constexpr UINT IDM_LED_CREATE_ROUTER_LAYER = 26031;
constexpr UINT IDM_LED_CREATE_MODULE_HOLES = 26403;
constexpr UINT IDM_LED_VECTOR_PATH_FROM_MODULES = 26439;
constexpr UINT IDM_LED_VECTOR_PATH_FROM_MODULES_NOTCHES = 26456;
constexpr UINT IDM_LED_CONVERT_RUN_TO_CENTER_PATH = 26324;
constexpr UINT IDM_LED_PAIR_SINGLE_RUN = 25747;
// "Break Apart at Corners": the paths of the selected letters filled with
// modules broken at their corners sharper than 35 degrees, the piece before
// each corner shortened by the module's largest spacing, their LED data
// rebuilt; one undo step "Break Apart Runs".
constexpr UINT IDM_LED_BREAKAPARTRUNS = 24851;
// The current part traced again through a rendering of it, in lines and
// Bezier curves (editor/bitmap/RasterizeVectorize.h), without and with
// corners; the filter records its own step "Rasterize-Vectorize".
constexpr UINT IDM_LED_RASTERIZE_VECTORIZE_FILTER = 25828;
constexpr UINT IDM_LED_RASTERIZE_VECTORIZE_FILTER_CORNERS = 25829;
// The join lines of the current tool's LED graphic drawn on the editor
// (CLEDRuns::AutoJoinRuns); no data changes.
constexpr UINT IDM_RUDEVUVED_AUTO_JOIN_RUNS = 24762;
// The end-of-run options of the selected LED letters, one state for all:
// set on each when the current object lacks it (a group: when some LED
// member lacks it), else cleared on each; one undo step, then every
// graphic rebuilt with its LED data.
constexpr UINT IDM_LED_MOD_END_OF_RUN = 25770;
constexpr UINT IDM_OMIT_SINGLE_MODULE_END_OF_STROKE = 25763;
// The power-supply assignment commands (LEDCommands_powersupply.cpp). The
// four assignments remember their id in "Globals.DefaultPowerSupplyMode",
// refuse a chosen supply without usable watts (Watts - Margin 0 or less,
// or none chosen in the power-supply pane) with a message and nothing
// changed, ask "Deleting existing power supplies?" when the editor has no
// current object and supplies are placed, then run as one undo step of
// their name. "Create default power supplies" runs the remembered one.
constexpr UINT IDM_ADD_ONE_PS_PER_LETTER = 26306;
constexpr UINT IDM_ADD_ONE_PS_FOR_ALL = 26307;
constexpr UINT IDM_ADD_OPTIMAL_PS_BY_LETTER = 26309;
constexpr UINT IDM_ADD_OPTIMAL_PS_BY_RUN = 26411;
constexpr UINT IDM_SIMPLE_PS_LAYOUT = 26507;
constexpr UINT IDM_REMOVE_STRAY_MODULES = 26122;
constexpr UINT IDM_CREATE_DEFAULT_PS = 26544;
// The command of one of the four assignment ids, with its checks and the
// deletion question; nothing for another id.
void RunPowerSupplyAssignment(CLayoutEditor& editor, UINT id);
// False, after the message, when the chosen supply has no usable watts.
bool CheckChosenPowerSupply();
// The commands themselves, each its own undo group. The LED letters are
// the tool's working set, else the current group's members or the current
// object, else the whole layout. Supplies are made from a fresh copy of the
// chosen supply on the layer "LED PS" and placed below their letters at
// 0.15 x the first letter's height.
void AddOnePowerSupplyPerLetter(CLayoutEditor& editor);
void AddOnePowerSupplyForAll(CLayoutEditor& editor);
// Whole letters share a supply until one more would load it above 100 %.
void AddOptimalPowerSupplies(CLayoutEditor& editor);
// Run by run, fewest modules first; logged to "opt-ps-run.log" (emptied
// at each run of the command).
void AddOptimalPowerSuppliesByRun(CLayoutEditor& editor);
// Total watts over usable watts, rounded up, supplies of fixed load
// stacked right of the letters; nothing attached.
void SimplePowerSupplyLayout(CLayoutEditor& editor);
void SimplePowerSupplyLayoutCommand(CLayoutEditor& editor);
void CreateDefaultPowerSupplies(CLayoutEditor& editor);

// "Add LED Preview" (24961): for every LED letter of the graphic (a part,
// or a group's members) that has a face and no preview yet, a copy of the
// face on the layer "LED Preview" with the live LED preview on, linked to
// the letter; the face's own fill is cleared. Answers the copies made; a
// letter without a face is said in a message when nothing was made.
constexpr UINT IDM_ADD_LED_PREVIEW = 24961;
int AddLEDPreview(CLayoutEditor& editor, CBaseGraphic* graphic);
void AddLEDPreviewCommand(CLayoutEditor& editor);
// The modules outside its outline of every letter filled by hand (runs
// without a source path) removed, one replaced-modules step per letter;
// LEDized centre lines are left alone. Answers the count. The command adds the group
// "Remove Stray Modules" and reports "%d stray modules removed.".
int RemoveAllStrayModules(CLayoutEditor& editor);
void RemoveStrayModulesCommand(CLayoutEditor& editor);
// The question, then every placed supply deleted, each its own step.
void DeleteExistingPowerSupplies(CLayoutEditor& editor);
// A placed supply edited while a supply is chosen in the pane: asks
// "Change to '%s'?" with the chosen supply's name; on Yes the graphic takes
// the chosen record (its own link kept, so its runs stay on it), its load
// is measured again and the variable texts follow, as one undo step.
// False, asking nothing, for a graphic that is no placed supply or while no
// supply is chosen.
bool OfferChosenPowerSupply(CLayoutEditor& editor, CGraphic& supply);
// Tests choose the supply the commands take instead of the pane's (null:
// none chosen); active false gives the pane back.
void SetPowerSupplyChoiceForTest(const struct CLEDPowerSupply* record, bool active);

// The type of the freehand LED tool.
constexpr int kFreehandLEDToolType = 93;

// What the frame does around a command's work.
enum LEDCommandRule : unsigned {
  kLEDRedraw = 0x1,              // the layout is redrawn afterwards
  kLEDRegenerate = 0x2,          // every graphic rebuilt and redrawn afterwards
  kLEDRegenerateNeon = 0x4,      // with kLEDRegenerate: neon and LED data too
  kLEDNeedsFreehandClosed = 0x8,  // refused while the freehand LED tool is open
  kLEDSwitch = 0x10  // a setting switch: no LED data changed, no statistics refresh
};

struct LEDCommand {
  UINT id;
  const char* logged;  // the activity-log name; null: no entry
  const char* text;    // the command's short text
  // The undo group: a string-table text, else the name; neither: no group.
  unsigned groupText;
  const char* groupName;
  int openLine;  // source lines the group is opened and closed at
  int closeLine;
  unsigned rules;  // LEDCommandRule bits
  void (*work)(CLayoutEditor& editor);
};

// The id of the command the frame is running (its low 16 bits); 0 outside
// a command. Rows that share their work tell their command by it.
UINT CurrentLEDCommandId();

// The row of the id (its low 16 bits); null for an id of no row.
const LEDCommand* FindLEDCommand(UINT id);
// Every row of the LED command table, in its order.
std::vector<const LEDCommand*> GetLEDCommandRows();
// A row kept for its id whose work does nothing.
bool IsInertLEDCommand(const LEDCommand& row);

// The frame's check of the rows that need the freehand LED tool closed:
// while it is the current tool, "Please exit the RudevUved tool before using
// this command." is shown and the answer is true (the command is refused).
bool RefuseWhileFreehandToolOpen(CLayoutEditor& editor);

// The handler of IDM_LED_UPDATE_STATS: in title-block mode a layout
// without a title block gets the template merged first; outside it the
// LED information texts are brought up to date (CreateLEDInfoText, labels
// kept where they are); the variable texts rebuilt (UpdateVariableText) and
// the pending mark of the statistics update cleared, also when the layout
// holds no LED letter.
void UpdateLEDInfo(CLayoutEditor& editor);

// The work of the title-block commands.
// Asks to blank the layout (stops when refused); in inch units the page
// becomes 11 x 8.5 with the rectangles "Border", "Bottom" and "Content"
// (the drawing area) and the fields "$MODCOUNT", "$WATTS" and "$SCALE",
// saved as "TitleBlock.LYT" of the data folder, which becomes
// "Globals.LastTitleBlockFile". In metric units the layout stays blank.
void CreateTitleBlockTemplate(CLayoutEditor& editor);
void ToggleTitleBlockMark(CLayoutEditor& editor);
void ToggleTitleBlockContentMark(CLayoutEditor& editor);
void SetTitleBlockPagePortrait(CLayoutEditor& editor);
void SetTitleBlockPageLandscape(CLayoutEditor& editor);
void SetupTitleBlockPageSize(CLayoutEditor& editor);
// The user picks a file: a layout comes in as one group, another file
// through its import filter; what comes in is marked as an imported title
// block and the path becomes "Globals.LastTitleBlockFile".
void ImportTitleBlock(CLayoutEditor& editor);
void RemoveTitleBlockGraphics(CLayoutEditor& editor);

// Appends every graphic of the editor that is an LED graphic
// (CGraphic::IsLED); answers how many were appended.
int CollectLEDGraphicsForTool(CPartEditor& editor, CGraphics& list);
