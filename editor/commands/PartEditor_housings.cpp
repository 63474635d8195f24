// The neon command of the part editor: "Connect Text".
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"

namespace {

constexpr UINT kCmdConnectText = 22029;

}  // namespace

int CPartEditor::OnNeonCommand(UINT command) {
  if (command != kCmdConnectText) return 0;
  CGraphic* part = GetCurPart();
  if (!part || !part->Vecs) return 1;
  auto* action = new COVDeepAction("Connect Text", part, false, 0, __LINE__, __FILE__);
  part->Connect(false);
  action->Commit();
  part->Update(0, 0);
  return 1;
}
