// The vector edit tool's share of program-wide commands: a new or opened
// layout and vectorizing drop the digitizing state, the neon settings of the
// options sheet, the neon tube switch and the tool's help; and the names
// the tool's commands write to the activity log before they act.
#include <utility>

#include "core/help/ShowHelpTopic.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "neon/NeonTubeEnds.h"
#include "services/settings/GlobalSettings.h"
#include "tools/vecedit/VecEditTool.h"
#include "ui/options/OptionsDialog.h"

namespace {

constexpr UINT kCmdFileNew = 101;
constexpr UINT kCmdFileOpen = 102;
constexpr UINT kCmdVectorize = 224;
constexpr UINT kCmdNeonSettings = 168;
constexpr UINT kCmdGenNeonTubes = 174;
constexpr UINT kCmdGenNeonTubesQuiet = 1107;
constexpr UINT kCmdHelp = 399;

// The commands that log their name when the tool takes them, in id order.
constexpr std::pair<UINT, const char*> kCommandNames[] = {
    {101, "IDM_FILE_NEW"},
    {102, "IDM_FILE_OPEN"},
    {123, "IDM_EDIT_VECTOR_MAKELINE"},
    {124, "IDM_EDIT_VECTOR_MAKEARC"},
    {166, "IDM_SPECIALBEND"},
    {168, "IDM_NEONSETTINGS"},
    {169, "IDPB_VE_ALLOW_EDITING"},
    {171, "IDM_MOVEOPENING"},
    {172, "IDM_CREATEDOUBLEBACK"},
    {174, "IDM_GENNEONTUBES"},
    {186, "IDM_QUAD"},
    {198, "IDM_TOOLS_OSDIG"},
    {224, "IDM_VECTORIZE"},
    {246, "IDM_EDIT_VECTOR_INSERTNOW"},
    {252, "IDM_EDIT_VECTOR_SETSTARTEND"},
    {271, "IDM_DIGSTARTLOOP"},
    {272, "IDM_DIGLINE"},
    {273, "IDM_DIGTANARC"},
    {274, "IDM_DIGARCMID"},
    {275, "IDM_DIGBEZIER"},
    {276, "IDM_DIGCIRCLE"},
    {277, "IDM_DIGRECT"},
    {281, "IDM_EDIT_VECTOR_MAKEBEZIER"},
    {290, "IDM_FINDINTERSECTS"},
    {297, "IDM_EDIT_VECTOR_JOINSTARTEND"},
    {304, "IDM_SETOMD4"},
    {311, "IDM_SETOMD2"},
    {318, "IDM_DELETEMODE"},
    {399, "IDM_HELP"},
    {906, "IDM_MAKEEND"},
    {1105, "IDM_CONNECTMODE"},
    {1178, "IDM_CIRCLECURSOR_SMALLER"},
    {1179, "IDM_CIRCLECURSOR_LARGER"},
    {1181, "IDM_BLACKOUT"},
    {1184, "IDM_NEON_GCUP"},
    {1185, "IDM_NEON_GGCUP"},
    {1188, "IDM_NEON_PK"},
    {1190, "IDM_NEON_BOOT_DOUBLEBACK"},
    {1191, "IDM_NEON_STRAIGHT_BOOT"},
    {1264, "IDPB_VE_MIRROR_X"},
    {1265, "IDPB_VE_MIRROR_Y"},
    {1289, "IDM_ADDARC"},
    {1902, "IDM_STARTNEON"},
    {6511, "IDPB_VE_DELETE_VEC"},
    {7853, "IDM_LED_CONNECTOR"},
    {10106, "IDM_100_HOUSING"},
    {10107, "IDM_200_HOUSING"},
    {10108, "IDM_300_HOUSING"},
    {10110, "IDM_SWITCHSIDE"},
    {11023, "IDM_DELETE_HOUSING"},
    {11109, "IDM_DELETE"},
    {22030, "IDM_EXITMODE"},
    {23010, "IDM_CONNECTNEONTUBES"},
    {23011, "IDM_TUBESUPPORT"},
    {23012, "IDM_CONNECTLEDSTROKES"},
    {23055, "IDM_NEONCONNECT"},
    {23056, "IDM_JOIN_TSECTION"},
    {23442, "IDM_EDIT_VECTOR_ADDVERTGUIDE"},
    {23443, "IDM_EDIT_VECTOR_ADDHORZGUIDE"},
    {23605, "IDM_DIGCLOSEWITHLINE"},
    {23683, "IDM_REVERSENEONLOOP"},
    {23837, "IDM_ADDTUBESUPPORTS"},
    {23887, "IDPB_VE_TOGGLE_CORNER"},
    {23936, "IDPB_VE_SHARP_CORNER"},
    {24120, "IDPB_VE_OSDIG_ABSOLUTEDIG"},
    {24323, "IDPB_VE_ADD_EDIT_TOGGLE"},
    {24971, "IDM_LED_COMP_INC"},
    {24972, "IDM_LED_COMP_DEC"},
    {25421, "IDPB_VE_BEZIER_CURVE_FIT"},
    {25489, "IDM_TOGGLE_3D_CONVEX"},
    {25493, "IDM_LIMIT_VE_TO_SEL_OBJECT"},
    {25615, "IDM_LED_ROTATE"},
    {25632, "IDM_CONNECT_LED_RUNS_WITH_WIRE"},
    {25645, "IDM_LED_END_MODULE"},
    {25675, "IDM_LED_STAIR_STEP_LEFT"},
    {25676, "IDM_LED_STAIR_STEP_RIGHT"},
};

}  // namespace

const char* VecEditCommandName(UINT id) {
  for (const auto& [command, name] : kCommandNames) {
    if (command == id) return name;
  }
  return nullptr;
}

void LogVecEditCommand(UINT id) {
  CActivityLog& log = CActivityLog::Global();
  if (!log.IsEnabled()) return;
  if (const char* name = VecEditCommandName(id)) log.LogCommand(name);
}

bool CVecEditTool::OnProgramCommand(UINT id) {
  CGraphic* g = Graphic();
  switch (id) {
    case kCmdFileNew:
    case kCmdFileOpen:
    case kCmdVectorize:
      // The layout is about to change under the digitizing: its loop start
      // and current element are forgotten; the command goes on.
      m_pLoopStart = nullptr;
      m_pCurVec = nullptr;
      return false;
    case kCmdNeonSettings:
      // The neon settings live on the LED page of the options sheet; the
      // graphic takes what was changed there.
      if (DoOptionsDialog(kOptionsLEDPage) && g) {
        g->LoadNeonParamsDefaults();
        RemoveBeziers();
      }
      return true;
    case kCmdGenNeonTubes:
    case kCmdGenNeonTubesQuiet:
      ToggleNeonTubes();
      return true;
    case kCmdHelp:
      ShowHelpTopic("VectorEditingTool");
      return true;
    default:
      return false;
  }
}
