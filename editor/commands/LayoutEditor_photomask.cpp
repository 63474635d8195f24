// CLayoutEditor: the photomask command (an image and a shape grouped made
// one photomask, a part made one, or the photomask tool started on one)
// and De-multiply Alpha.
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "editor/tools/PhotomaskTool.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/Group.h"
#include "render/DrawFlags.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr UINT kCmdPhotomask = 23091;       // IDM_PHOTOMASK
constexpr UINT kCmdDemultiplyAlpha = 24769;  // IDM_DE_MULTIPLY_ALPHA

// Some of the group's parts are neon centre lines and some are not.
bool MixesNeonAndRegular(CGroup* group) {
  bool neon = false, regular = false;
  void* position = nullptr;
  while (CBaseGraphic* member = GetNextPart(group, position))
    (member->TestFlag(2, PF2_NEONCENTERLINE, 0, 0) ? neon : regular) = true;
  return neon && regular;
}

// The commands OnPhotomaskCommand takes, beside its switch.
const bool kOnPhotomaskCommandListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnPhotomaskCommand",
     {23091, 24769},
     [](CLayoutEditor& e, UINT c) { return e.OnPhotomaskCommand(c); }});
}  // namespace

int CLayoutEditor::OnPhotomaskCommand(UINT command) {
  switch (command) {
    case kCmdPhotomask:
      Photomask();
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      return 1;
    case kCmdDemultiplyAlpha:
      if (CGraphic* part = CBaseGraphic::GetAsPartSafe(GetCurrentObject())) {
        part->DemultiplyAlpha(true);
        part->Update(0, 0);
      }
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      return 1;
    default:
      return -1;
  }
}

CGraphic* CLayoutEditor::Photomask() {
  ResetEditTool(false);
  if (CGroup* group = CBaseGraphic::GetAsGroupSafe(GetCurrentObject())) {
    if (MixesNeonAndRegular(group)) {
      AppMessageBox("Sorry, you cannot combine neon and regular graphics together", nullptr,
                    MB_OK | MB_ICONWARNING);
      return nullptr;
    }
    CGraphic* made = group->MakePhotomask();
    if (!made) return nullptr;
    SelectGraphic(made);
  }
  CGraphic* part = CBaseGraphic::GetAsPartSafe(GetCurrentObject());
  if (!part) return nullptr;
  if (part->IsPhotoMask()) {
    if (m_pTool) {
      CEditTool* old = m_pTool;
      m_pTool = nullptr;
      DestroyEditTool(old, this);
    }
    SetEditTool(CreateEditTool(&PhotomaskToolProc, this, 0, 0));
    return part;
  }
  if (part->Blender) {
    part->Blender->ImageScale = 1;
    part->Blender->ImageOffset = FPOINT(0, 0);
  }
  part->Flags4 |= PF4_PHOTOMASK;
  RegenAllGraphics(true, false);
  return part;
}
