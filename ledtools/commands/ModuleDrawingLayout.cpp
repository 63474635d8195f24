#include "ledtools/commands/ModuleDrawingLayout.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "bitmaps/Color6.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "document/web/WebRequests.h"
#include "editor/LayoutEditor.h"
#include "editor/page/PageSizeAction.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDModules.h"
#include "led/modules/LEDModuleDrawing.h"
#include "platform/dialogs/MessageBox.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"

namespace {

constexpr float kRowPitch = 1.5f;
constexpr float kLabelHeight = 0.5f;
constexpr COLORREF kLabelColour = RGB(100, 100, 100);
constexpr float kLeastPageWidth = 70;
constexpr float kLabelGap = 1.0f;
constexpr float kUncolouredStroke = 0.001f;
constexpr DWORD kNoColour = 0xFFFFFFFF;

// The label text in Arial (the default font without it) with its lower-left corner at (0, y).
CGraphic* AddLabel(CLayoutEditor& editor, const std::string& text, float y) {
  TEXTDEF def;
  std::strncpy(def.Text, text.c_str(), sizeof def.Text - 1);
  std::strncpy(def.FontName, "_Arial.ptt", sizeof def.FontName - 1);
  def.Height = kLabelHeight;
  def.Origin = FPOINT(0, y);
  CGraphic arial;
  CGraphic plain;
  CGraphic* made = &arial;
  CTextEngine& engine = CTextEngine::Instance();
  // The default font when that one is not installed.
  if (engine.CreateText(&arial, def, nullptr, 1) != 1) {
    def.FontName[0] = '\0';
    if (engine.CreateText(&plain, def, nullptr, 1) != 1) return nullptr;
    made = &plain;
  }
  made->SetFillColor(CColor6(nullptr, nullptr, kLabelColour), 0);
  CGraphic* added = editor.AddPart(*made, true, false, 0);
  if (!added) return nullptr;
  added->MoveBoundsLLTo(0, y);
  added->Update(0, 0);
  return added;
}

// One graphic of a drawing: its elements in its colour (none: outlined).
void AddRun(CLayoutEditor& editor, CGroup* group, const std::string& name,
            const std::vector<VEC>& elements, DWORD colour) {
  if (elements.empty()) return;
  CGraphic made;
  made.Create(nullptr, nullptr, false);
  for (const VEC& element : elements) made.AddVector(element, false, false, true);
  if (colour == kNoColour) {
    made.SetFillColor(CColor6(), 0);
    made.SetStrokeWidth(kUncolouredStroke, true, false);
    made.SetStrokeColor(CColor6(nullptr, nullptr, RGB(0, 0, 0)));
  } else {
    made.SetFillColor(CColor6(nullptr, nullptr, colour), 0);
  }
  made.SetName(name.c_str());
  made.RecalcBoundsDefault();
  made.SetRegenFlag();
  if (CGraphic* added = editor.AddPart(made, true, false, 0))
    group->AddGraphic(added, false, true, true);
}

}  // namespace

int BuildModuleDrawingLayout(CLayoutEditor& editor, const std::string& brand) {
  std::vector<CLEDModule> modules;
  GetLEDModules().GetModulesOfBrand(modules, brand);
  const float pageHeight = static_cast<float>(modules.size()) * kRowPitch;
  float pageWidth = kLeastPageWidth;
  float widestLabel = 0;
  std::vector<CGroup*> groups;
  for (std::size_t k = 0; k < modules.size(); ++k) {
    const CLEDModule& module = modules[k];
    const float y = static_cast<float>(k) * kRowPitch;
    const std::string label = module.GetDrawingLabel();
    CGraphic* text = AddLabel(editor, label, y);
    const float labelRight = text ? text->GetRotatedBounds().right : 0;
    const CLEDModuleDrawing* drawing = GetModuleDrawing(module);
    CGroup* group = editor.AddNewGroup(false);
    if (!group) continue;
    // The drawing's runs of one colour each become one graphic; a colour
    // that comes back later joins its earlier run only when no other
    // colour came between.
    DWORD current = kNoColour;
    std::vector<VEC> run;
    if (drawing) {
      const VECARRAY& outline = drawing->DisplayOutline;
      for (int i = 0; i < outline.GetCount(); ++i) {
        const VEC& element = outline[i];
        if (element.HasNewColor() && element.GetColor() != current) {
          AddRun(editor, group, label, run, current);
          run.clear();
          current = element.GetColor();
        }
        run.push_back(element);
      }
    }
    AddRun(editor, group, label, run, current);
    group->RecalcBounds(true, false, false, false, false);
    group->MoveBoundsLLTo(1.1f * labelRight, y);
    widestLabel = std::max(widestLabel, labelRight);
    groups.push_back(group);
  }
  for (CGroup* group : groups) {
    group->RecalcBounds(true, false, false, false, false);
    const FRECT bounds = group->GetRotatedBounds();
    group->MoveBoundsLLTo(widestLabel + kLabelGap, std::min(bounds.bottom, bounds.top));
    group->NormalizeGroup(0);
    pageWidth = std::max(pageWidth, group->GetRotatedBounds().right);
  }
  auto* page = new CPageSizeAction("Create Layout Showing Each Module's Drawing", &editor);
  float width = 0, height = 0, gridX = 0, gridY = 0;
  editor.GetLayoutSizeAndGrid(width, height, gridX, gridY);
  editor.SetLayoutSizeAndGrid(pageWidth, pageHeight, gridX, gridY);
  page->Commit();
  editor.RepaintViewAtOnce();
  return static_cast<int>(groups.size());
}

void CreateModuleDrawingLayoutCommand(CLayoutEditor& editor) {
  std::string user, password;
  GetModuleEditorLogin(user, password);
  std::vector<std::string> lines;
  // The stored password goes only to the configured service's TLS address
  // and is never logged or shown.
  GetWebResponseLines(lines, GetLEDDatabaseServerURL() + "/login.php", user.c_str(),
                      password.c_str(), true, nullptr, true, false, false, nullptr);
  if (lines.size() != 2) {
    AppMessageBox(TranslateText("You must be logged in as a supplier using the DAD Adiduzuz "
                                "Oruruve before using this command."),
                  nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  std::string brand;
  for (const LEDBrandRow& row : LEDBrandTable())
    if (user == row.code) {
      brand = row.name;
      break;
    }
  BuildModuleDrawingLayout(editor, brand);
}
