// The flag commands of the vector edit tool and the checked state of its
// commands: the neon, LED and 3D marks of the picked element, each one undo
// step named as the mark, and the mode switches of the tool.
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Cursors.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"
#include "ui/propbars/VecEditPropBar.h"

namespace {

// Runs the tool's commands by id and answers whether a command shows as checked. The marks are
// flags on the picked element: the command goes through a flag setter, then RefreshNeonState
// rebuilds what depends on the mark. The modes are bits of m_Mode, which the mouse handlers read
// at the next press. RefreshNeonState can drop the pick and replace the vector list, so m_pPick
// has to be read again after it. CommandChecked reads the same flags and bits back and changes
// nothing.
constexpr UINT kCmdSpecialBend = 166;
constexpr UINT kCmdAllowEditing = 169;
constexpr UINT kCmdMakeEnd = 906;
constexpr UINT kCmdBlackout = 1181;
constexpr UINT kCmdDeleteMode = 318;
constexpr UINT kCmdCommonPoints = 20096;
constexpr UINT kCmdExitMode = 22030;
constexpr UINT kCmdTubeSupport = 23011;
constexpr UINT kCmdAddVertGuide = 23442;
constexpr UINT kCmdAddHorzGuide = 23443;
constexpr UINT kCmdAddEditToggle = 24323;
constexpr UINT kCmd3DConvex = 25489;
constexpr UINT kCmdLimitToSelection = 25493;
constexpr UINT kCmdLEDRotate = 25615;
constexpr UINT kCmdLEDEndModule = 25645;
constexpr UINT kCmdStairLeft = 25675;
constexpr UINT kCmdStairRight = 25676;
// Taken with no effect while the tool is current.
constexpr UINT kCmdReverseLoops = 159;
constexpr UINT kCmdFindIntersects = 290;
constexpr UINT kCmdNoEffect = 26247;

constexpr DWORD kFlag3DConvex = 0x8000000;
constexpr DWORD kFlagStairLeft = 0x100000;
constexpr DWORD kFlagStairRight = 0x800000;

}  // namespace

bool CVecEditTool::OnFlagCommand(UINT id) {
  // Null without a pick and for a multiple selection, so the commands that use it directly act on
  // a single element. It is not used again after a refresh, which may have replaced the elements.
  VEC* picked = m_pPick && !m_pPick->IsSelection() ? m_pPick->element : nullptr;
  CGraphic* g = Graphic();
  switch (id) {
    case kCmdReverseLoops:
    case kCmdFindIntersects:
    case kCmdNoEffect:
      return true;
    case kCmdSpecialBend:
      ToggleVecFlag(VT_SPECIALBEND, "Special Bend");
      RefreshNeonState();
      return true;
    case kCmdBlackout:
      ToggleVecFlag(VT_BLACKOUT, "Blackout");
      RefreshNeonState();
      return true;
    case kCmdConnector:
      // The same bit as Blackout under another undo name. An element marked by either command
      // therefore shows both as checked.
      ToggleVecFlag(VT_BLACKOUT, "Connector");
      RefreshNeonState();
      return true;
    case kCmdLEDEndModule:
      ToggleVecFlag(VT_LED_END_MODULE, "LED End Module");
      RefreshNeonState();
      return true;
    case kCmd3DConvex:
      ToggleVecFlag(kFlag3DConvex, "3D Convex");
      RefreshNeonState();
      if (g) g->OnVectorPathChanged(0);
      // m_pPick is tested after the refresh because a mirrored graphic that is neither neon nor
      // LED loses its pick there.
      if (m_pPick) m_pPick->ShowInfo();
      return true;
    case kCmdLEDRotate: {
      CActionGroupScope group("Zig Zag LEDs", __LINE__, __FILE__);
      group.DropIfEmpty();
      // Zig zag, stair left and stair right exclude one another: the command of one passes the
      // flags of the other two with false. A new LED pattern has to join all three calls.
      SetVecFlags(VT_LED_ROTATE, "LED Zig Zag", kFlagStairLeft, false, kFlagStairRight, false);
      // The group is stopped before the refresh, so the rebuild of the tube runs outside it.
      group.Stop(__LINE__, __FILE__, false);
      RefreshNeonState();
      return true;
    }
    case kCmdStairLeft:
      SetVecFlags(kFlagStairLeft, "LED Stair Step Left", VT_LED_ROTATE, false, kFlagStairRight,
                  false);
      RefreshNeonState();
      return true;
    case kCmdStairRight:
      SetVecFlags(kFlagStairRight, "LED Stair Step Right", kFlagStairLeft, false, VT_LED_ROTATE,
                  false);
      RefreshNeonState();
      return true;
    case kCmdMakeEnd:
      // The loop end mark in place, without an undo step.
      if (g && picked) {
        picked->flags ^= VT_END;
        MessageBeep(0);
        m_pPick->ShowInfo();
      }
      return true;
    case kCmdDeleteMode:
      // The bit changes what a press does: Press then sends the delete command for the element it
      // hits instead of keeping it picked.
      m_Mode ^= VEM_DELETE;
      SetCsrHandle();
      if (m_hCursor) SetCursor(m_hCursor);
      UpdateHints();
      return true;
    case kCmdAllowEditing:
      // Add mode is forced to the opposite of the lock. Locking clears VEM_ADD, and unlocking sets
      // it even if it was clear before the lock.
      m_Mode ^= VEM_EDITLOCK;
      if (m_Mode & VEM_EDITLOCK)
        m_Mode &= ~VEM_ADD;
      else
        m_Mode |= VEM_ADD;
      SetCsrHandle();
      return true;
    case kCmdAddEditToggle:
      // Flips the mode bit and leaves m_ToolId and m_Type alone, unlike the on-screen digitizing
      // command below.
      m_Mode ^= VEM_ADD;
      SetCsrHandle();
      if (m_hCursor) SetCursor(m_hCursor);
      return true;
    case kCmdLimitToSelection:
      m_Mode ^= VEM_SELONLY;
      return true;
    case kCmdOnScreenDig:
      // Add mode on or off, the tool's id and command with it.
      if (m_pOp) return true;
      // A running operation keeps the mode, so the command is taken without effect then. Disable
      // comes before the ids change and Enable after, so that each call asks for the id valid at
      // its moment.
      CGraphicsEditor::DisableCommand(GetCommandId());
      m_Mode ^= VEM_ADD;
      m_ToolId = m_Type = (m_Mode & VEM_ADD) ? kVecEditAddToolId : kVecEditToolId;
      SetCsrHandle();
      if (m_hCursor) SetCursor(m_hCursor);
      CGraphicsEditor::EnableCommand(GetCommandId());
      UpdateHints();
      if (CVecEditPropBar* bar = GetVecEditPropBar()) bar->UpdateBar();
      return true;
    case kCmdConnectMode:
      m_NeonConnectMode = m_NeonConnectMode ? 0 : 1;
      if (CVecEditPropBar* bar = GetVecEditPropBar()) bar->UpdateBar();
      return true;
    case kCmdTubeSupport:
      // A pick gets its tube support flipped; without one the key digitizes
      // a tangent arc.
      if (m_pPick && m_pPick->element && !m_pPick->IsSelection())
        ToggleTubeSupport();
      else
        OnDigitizeCommand(kCmdDigTanArc);
      return true;
    case kCmdExitMode:
      Deselect();
      return true;
    case kCmdAddVertGuide:
    case kCmdAddHorzGuide:
      if (g && picked && m_pParts) {
        // Guides are placed in layout coordinates while the element's end is local to its graphic.
        // The vertical guide takes the x of the converted point, the horizontal one its y.
        const FPOINT at = g->LocalToLayoutPoint(picked->end.x, picked->end.y);
        if (id == kCmdAddVertGuide)
          m_pParts->AddVerticalGuide(at.x, 0);
        else
          m_pParts->AddHorizontalGuide(at.y, 0);
      }
      return true;
    default:
      return false;
  }
}

bool CVecEditTool::CommandChecked(UINT id) const {
  const VEC* picked = m_pPick && !m_pPick->IsSelection() ? m_pPick->element : nullptr;
  // Zero without a single picked element, which leaves all the element marks below unchecked.
  const DWORD flags = picked ? picked->flags : 0;
  const CGraphic* g = m_pPart;
  switch (id) {
    case kCmdOSDigAbsolute:
      return m_AbsoluteDig;
    case kCmdBlackout:
    case kCmdConnector:
      return (flags & VT_BLACKOUT) != 0;
    case kCmdSpecialBend:
      return (flags & VT_SPECIALBEND) != 0;
    case kCmdTubeSupport:
      return (flags & VT_NEONTUBESUPPORT) != 0;
    case kCmdLEDRotate:
      return (flags & VT_LED_ROTATE) != 0;
    case kCmdStairLeft:
      return (flags & kFlagStairLeft) != 0;
    case kCmdStairRight:
      return (flags & kFlagStairRight) != 0;
    case kCmdLEDEndModule:
      return (flags & VT_LED_END_MODULE) != 0;
    case kCmdOnScreenDig:
    case kCmdAddEditToggle:
      return (m_Mode & VEM_ADD) != 0;
    case kCmdConnectMode:
      return m_NeonConnectMode != 0;
    case kCmdVecEditTool:
      // The inverse of the on-screen digitizing check, so exactly one of the two commands shows as
      // checked.
      return !(m_Mode & VEM_ADD);
    case kCmdDeleteMode:
      return (m_Mode & VEM_DELETE) != 0;
    case kCmdLimitToSelection:
      return (m_Mode & VEM_SELONLY) != 0;
    case kCmdAllowEditing:
      // Checked while the lock bit is clear, since the command is named for allowing edits and the
      // bit for forbidding them.
      return !(m_Mode & VEM_EDITLOCK);
    case kCmdCircleCursor:
      return (m_Mode & VEM_CIRCLECSR) != 0;
    case kCmdCommonPoints:
      return g && CBaseGraphic::HasPF3Flags(g, PF3_CVEDITMODE);
    case kCmdMirrorX:
      return g && CBaseGraphic::HasPF2Flags(g, PF2_MIRROR_X);
    case kCmdMirrorY:
      return g && CBaseGraphic::HasPF2Flags(g, PF2_MIRROR_Y);
    default:
      // Checked here means a housing style command whose number matches the custom housing at the
      // picked loop start or end. Other ids come back false.
      return HousingCommandChecked(id);
  }
}

// Tube support sits on a node. For a pick of another type a node is first inserted at the picked
// point and becomes the pick, then the flag is flipped as for a node. An element without a
// previous one is left alone.
void CVecEditTool::ToggleTubeSupport() {
  if (!m_pPick || !m_pPick->element || !m_pPick->previous || !Graphic() || !m_pVecs) return;
  if (m_pPick->type != kPickNode) {
    // Copied out first, because the pick that holds the point is deleted below.
    const FPOINT at = m_pPick->pickPoint;
    VEC* inserted = AddVector(at, 0, nullptr, true);
    // The node that takes the mark is the element before the inserted one, as that element now
    // ends at the picked point.
    VEC* node = inserted ? m_pVecs->GetPrev(inserted) : nullptr;
    if (!node) return;
    // Cleared so that a mark already on the divided element does not count: the test below then
    // reads off, and the command adds a support at the new node.
    node->flags &= ~VT_NEONTUBESUPPORT;
    m_pPick = DeleteSELVEC(m_pPick, false);
    m_pPick = CreateSELVEC(m_pParts, Graphic(), kPickNode, node, &node->end, true, false);
    if (!m_pPick) return;
  }
  // The old state gives both the undo name and the new value: a marked node gets "Remove Tube
  // Support" with false, an unmarked one "Add Tube Support" with true.
  const bool on = (m_pPick->element->flags & VT_NEONTUBESUPPORT) != 0;
  SetVecFlag(VT_NEONTUBESUPPORT, on ? "Remove Tube Support" : "Add Tube Support", !on);
  RefreshNeonState();
}
