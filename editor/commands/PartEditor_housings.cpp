// The neon commands of the part editor: "Connect Text", and the housings
// library edited as ordinary graphics and written back.
#include <cmath>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "neon/Housings.h"
#include "neon/NeonCommands.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr UINT kCmdConnectText = 22029;
constexpr int kHintHousingsSaved = 43242;
// The margin factor of the page fitted round the housings.
constexpr float kHousingsPageMargin = 0.01f;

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

void CPartEditor::EditHousingsLibrary() {
  SelectGraphic(nullptr);
  // The save question: Cancel keeps the layout and edits nothing.
  if (!BlankAndReset()) return;
  LoadHousingsFile();
  CHousingList& library = CHousingList::Get();
  for (int i = 0; i < library.GetCount(); ++i) {
    const CHousing* housing = library.GetAt(i);
    if (!housing) continue;
    CGraphic shape;
    shape.Create(nullptr, nullptr, false);
    housing->ToGraphic(shape);
    CGraphic* part = AddPartOnLayer(shape, true, true, 0);
    if (!part) continue;
    // A copied graphic starts without a housing id; the shown housing keeps
    // its own, so that saving gives it back and placed custom housings
    // still find their shape.
    part->HousingID = housing->GetId();
    CGraphic::RecalcBoundsKeepPlace(part);
    part->FlagRegen(0, 0, 0, 0);
  }
  RefreshHousingsCombo();
  editingHousings_ = true;
  ArrangeGraphicsInGrid();
  RecalcLayout(true, true);
}

void CPartEditor::SaveHousingsLibrary() {
  if (editingHousings_) {
    std::vector<CGraphic*> graphics;
    void* position = nullptr;
    while (CGraphic* g = GetNextGraphic(position)) graphics.push_back(g);
    UpdateHousingsFromGraphics(CHousingList::Get(), graphics);
    if (SaveHousingsFile())
      ShowHint(kHintHousingsSaved);
    else
      AppMessageBox(FormatTemp("The housings library could not be saved to %s; the library "
                               "there is as it was.",
                               HousingsFilePath().c_str()),
                    nullptr, MB_OK | MB_ICONWARNING);
  }
  RefreshHousingsCombo();
}

FPOINT CPartEditor::GetMaxGraphicSize() const {
  FPOINT most(0, 0);
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    const FRECT b = g->GetRotatedBounds();
    most.x = std::max(most.x, b.Width());
    most.y = std::max(most.y, b.Height());
  }
  return most;
}

void CPartEditor::ArrangeGraphicsInGrid() {
  std::vector<CGraphic*> graphics;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) graphics.push_back(g);
  if (graphics.empty()) return;
  const FPOINT most = GetMaxGraphicSize();
  const float h = most.y / 2;
  const float cw = most.x + h;
  const float ch = most.y + h;
  const int m = static_cast<int>(std::sqrt(static_cast<double>(graphics.size())));
  FPOINT p(0, 0);
  int row = 0;
  int column = 0;
  for (CGraphic* g : graphics) {
    g->Org = p;
    g->FlagRegen(0, 0, 0, 0);
    const FRECT b = g->GetRotatedBounds();
    if (++column > m) {
      ++row;
      column = 0;
      p.x = 0;
      p.y = h + row * ch + ch / 2 - b.Height() / 2;
    } else {
      p.x = h + column * cw + cw / 2 - b.Width() / 2;
    }
  }
  const FRECT extent = GetGraphicsExtent(false, kHousingsPageMargin);
  SetPageSize(extent.Width(), extent.Height(), true);
}
