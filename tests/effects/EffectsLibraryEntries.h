// The authored entries of the effects library tests and of the shipped
// default library "NEFFECTS.DAT": a dark blue unit square carrying a red outline, a
// double outline, or a sphere bulge, in the categories "Outlines" and
// "Distortions".
#pragma once

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "bitmaps/Color6.h"
#include "effects/EffectList.h"
#include "effects/kinds/OutlineEffect.h"
#include "effects/kinds/SphereEffect.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tests/support/ShapeNotation.h"

class EffectsLibraryEntries {
 public:
  EffectsLibraryEntries() {
    COutlineEffect* red = Outline(Add("Red Outline", "Outlines"), 5.0f);
    red->OutlineColor = CColor6("Red", "", 0x0000FF);
    COutlineEffect* twin = Outline(Add("Double Outline", "Outlines"), 3.0f);
    twin->m_OutlineFlags |= OUTLINE_HAS_SECOND;
    twin->SetOutline2Pct(6.0f);
    auto* sphere =
        dynamic_cast<CSphereEffect*>(Add("Bulge", "Distortions")->EnsureEffectList()->Find(EFFECT_SPHERE));
    sphere->Point = FPOINT(0.5f, 0.5f);
    sphere->Amount = 0.75f;
    sphere->Options |= EFFECT_ENABLED;
  }
  ~EffectsLibraryEntries() {
    for (auto& g : graphics_) g->Delete();
  }
  EffectsLibraryEntries(const EffectsLibraryEntries&) = delete;
  EffectsLibraryEntries& operator=(const EffectsLibraryEntries&) = delete;

  std::vector<CGraphic*> All() const {
    std::vector<CGraphic*> out;
    for (const auto& g : graphics_) out.push_back(g.get());
    return out;
  }

 private:
  CGraphic* Add(const char* name, const char* category) {
    auto g = std::make_unique<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->SetName(name);
    g->FillColor.InitFromCOLORREF(0x00A05020);  // a dark blue
    std::strncpy(g->EffectsCategory, category, sizeof g->EffectsCategory - 1);
    VECLIST list;
    AddShape(list, "S 0,0 L 1,0 L 1,1 L 0,1 L 0,0 E");
    g->SetVectors(&list, false, true, false);
    g->CalcBoundsFromVectors();
    graphics_.push_back(std::move(g));
    return graphics_.back().get();
  }
  // The graphic's own outline effect (every graphic has one of each
  // standard kind), switched on, its distance the percentage of the unit
  // square's height.
  static COutlineEffect* Outline(CGraphic* g, float pct) {
    auto* outline = dynamic_cast<COutlineEffect*>(g->EnsureEffectList()->Find(EFFECT_OUTLINE));
    outline->m_nOrigHeight = 1.0f;
    outline->SetOutlinePct(pct);
    outline->Options |= EFFECT_ENABLED;
    return outline;
  }

  std::vector<std::unique_ptr<CGraphic>> graphics_;
};
