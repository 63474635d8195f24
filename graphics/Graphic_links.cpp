// Source links of graphics: how a generated graphic finds its source and a
// source its dependants, the regeneration of the dependants down the tree,
// and the diagnostic dump of the links. The searches walk the graphics
// of the current part editor in list order. Loaded data may hold a chain of
// sources that comes back to itself, which the program never makes: every
// walk up or down the chain visits each graphic once and ends such a cycle
// with a trace line.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicProperty.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/NeonUpdatePool.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "layers/Dimension.h"
#include "led/live/LiveLEDGraphic.h"
#include "led/live/UpdateLiveLED.h"
#include "render/OutputRendering.h"

namespace {

// The trace tag of the link dump.
constexpr int kTraceTagLinks = 60;

bool Seen(const std::vector<const CGraphic*>& seen, const CGraphic* g) {
  return std::find(seen.begin(), seen.end(), g) != seen.end();
}

std::string LayerNameOf(CGraphic& g) {
  std::string name;
  return g.GetLayerName(name);
}

}  // namespace

CGraphic* CGraphic::FindDependant(DWORD pf3Mask) const {
  const CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor || !LinkID.IsSet()) return nullptr;
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position)) {
    if (g == this || !(g->SourceID == LinkID)) continue;
    if (pf3Mask == 0 || (g->Flags3 & pf3Mask)) return g;
  }
  return nullptr;
}

CGraphic* CGraphic::FindDependantWhere(const CGraphicProperty* test) const {
  const CEditorLink* editor = CEditorLink::GetCurrent();
  if (!test || !editor || !LinkID.IsSet()) return nullptr;
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position))
    if (g != this && g->SourceID == LinkID && test->Test(g)) return g;
  return nullptr;
}

CGraphic* CGraphic::GetSourceGraphic() const {
  const CEditorLink* editor = CEditorLink::GetCurrent();
  return editor ? editor->FindByLinkId(SourceID, this) : nullptr;
}

namespace {

// The options of a regeneration.
constexpr int kRegenForce = 0x20;
constexpr int kRegenQuiet = 0x80;
constexpr int kRegenDeferNeon = 0x8000000;

bool SameBounds(const FRECT& a, const FRECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The graphic's place on the screen of the current layout editor marked
// for repainting; nothing when quiet.
void InvalidateArea(CGraphic& g, int flags) {
  if (flags & kRegenQuiet) return;
  CGraphicHost* host = CGraphicHost::GetCurrent();
  const CRealWnd* window = host ? host->GetMappingWindow() : nullptr;
  if (!window) return;
  RECT rect{0, 0, 0, 0};
  g.GetDeviceBounds(rect, window, 0, false);
  host->InvalidateDeviceRect(rect, false);
}

void Repaint(CGraphic& g, int flags) {
  if (flags & kRegenQuiet) return;
  InvalidateArea(g, flags);
  g.Update(0, 0);
}

// The graphics whose source id is the graphic's link id, in list order.
std::vector<CGraphic*> DirectDependants(const CEditorLink& editor, const CGraphic& g) {
  std::vector<CGraphic*> out;
  if (!g.LinkID.IsSet()) return out;
  void* position = nullptr;
  while (CGraphic* d = editor.GetNextGraphic(position))
    if (d != &g && (d->SourceID == g.LinkID || CDimension::IsLinkedTo(d, g.LinkID)))
      out.push_back(d);
  return out;
}

// The graphic is (still) in the editor's list; the pointer is compared,
// never followed.
bool IsListed(const CEditorLink& editor, const CGraphic* g) {
  void* position = nullptr;
  while (CGraphic* d = editor.GetNextGraphic(position))
    if (d == g) return true;
  return false;
}

}  // namespace

int CGraphic::RegenFromSource(int flags) {
  const CEditorLink* editor = CEditorLink::GetCurrent();
  CGraphic* source = editor ? editor->FindByLinkId(SourceID) : nullptr;
  // A generated kind of graphic whose source is gone has nothing to be
  // made from: its caller removes it. Any other graphic stays as it is.
  constexpr DWORD kGeneratedPF2 = PF2_GENDFROMNEON | PF2_DIMENSION;
  constexpr DWORD kGeneratedPF3 = PF3_TEXTONPATH | PF3_SOFTSHADOW_SOURCE;
  if (SourceID.IsSet() && !source && ((Flags2 & kGeneratedPF2) || (Flags3 & kGeneratedPF3)))
    return 0;
  if (TextNote) RegenNote();
  if (HasActiveClipPath() && OwnerGroup) OwnerGroup->FlagRegen(0, 0, 0, 0);

  if (source && source != this) {
    const FRECT bounds = source->GetRotatedBounds();
    const bool moved = !SameBounds(bounds, SourceBoundsAtRegen);
    if ((flags & kRegenForce) || (source->Flags2 & PF2_REGENDEPS) || moved) {
      SourceBoundsAtRegen = bounds;
      if (source->Flags3 & PF3_SIGNBLANK) {
        InvalidateArea(*this, flags);
        if (editor) const_cast<CEditorLink*>(editor)->BuildSignBlank(source, true);
        Repaint(*this, flags);
      } else if ((source->Flags3 & PF3_SOFTSHADOW_SOURCE) && source->SoftShadow.Shadow) {
        InvalidateArea(*this, flags);
        source->SoftShadow.Regenerate(*source, false, false, false);
        Repaint(*this, flags);
      } else if ((source->Flags5 & PF5_LIVE_LED_MODULES) && (Flags5 & PF5_LIVE_LED_PREVIEW)) {
        UpdateLiveLED(this, source, nullptr, false);
      } else if (IsNeonGraphic(source) && !g_bPrinting) {
        // A neon source that moved or changed since its data was made has
        // its regeneration pending (an LED part's runs decide their own).
        if ((moved || (source->Flags2 & PF2_REGENDEPS)) && !(source->Flags3 & PF3_LED))
          source->Flags2 |= PF2_REGENNEON;
        if (flags & kRegenDeferNeon) {
          CNeonUpdatePool::Get().Add(source, !(flags & kRegenQuiet));
        } else {
          TraceMsg("DEP: updating dependant: %s", Name);
          TraceMsg("----------- Regen neon data for '%s'", source->Name);
          InvalidateArea(*this, flags);
          if (CGraphicHost* host = CGraphicHost::GetCurrent())
            host->CreateNeonData(source, false, false);
          if (editor) const_cast<CEditorLink*>(editor)->OnListRefresh(true);
          Repaint(*this, flags);
        }
      }
    }
  }

  if (Flags2 & PF2_DIMENSION) {
    CGraphic* first = editor ? editor->FindByLinkId(Dimension.Sources[0], this) : nullptr;
    CGraphic* second = editor ? editor->FindByLinkId(Dimension.Sources[1], this) : nullptr;
    if (first) CDimension::ReposDimToSource(this, first, 0, true);
    if (second) CDimension::ReposDimToSource(this, second, 1, true);
    if (!first && !second) CDimension::RecalcDimensionData(this, true);
  }
  return 1;
}

void CGraphic::RegenLinkedDimensions(int flags) {
  const CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor || !LinkID.IsSet()) return;
  void* position = nullptr;
  while (CGraphic* d = editor->GetNextGraphic(position))
    if (d != this && CDimension::IsLinkedTo(d, LinkID)) d->RegenFromSource(flags);
}

int CGraphic::RegenDependants(int flags) {
  const int handled = RegenFromSource(flags);
  if (!handled) return 0;
  // The graphics made from this one follow it, down the tree; each once,
  // so that a chain of sources that comes back to itself ends.
  const CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor || !LinkID.IsSet()) return handled;
  std::vector<const CGraphic*> seen{this};
  std::vector<CGraphic*> pending = DirectDependants(*editor, *this);
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    CGraphic* g = pending.back();
    pending.pop_back();
    if (Seen(seen, g)) {
      TraceMsg("[@Links] '%s' %s depends on a graphic of its own chain", g->Name,
               g->LinkID.Format().c_str());
      break;
    }
    // A neon source's regeneration replaces all its data graphics: one
    // that was collected before may be gone.
    if (!IsListed(*editor, g)) continue;
    seen.push_back(g);
    if (!g->RegenFromSource(flags)) continue;
    std::vector<CGraphic*> below = DirectDependants(*editor, *g);
    pending.insert(pending.end(), below.rbegin(), below.rend());
  }
  return handled;
}

int CGraphic::CollectGraphicsInside(CGraphics& out) const {
  const CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor) return out.GetSize();
  const FRECT outer = GetRotatedBounds();
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position)) {
    if (g == this) continue;
    const FRECT r = g->GetRotatedBounds();
    if (outer.StrictlyContains(r.left, r.top, r.right, r.bottom)) out.Add(g);
  }
  return out.GetSize();
}

void CGraphic::DumpLinks(const char* title) {
  const CEditorLink* editor = CEditorLink::GetCurrent();
  DebugTrace(kTraceTagLinks, " (%s)", title ? title : "");
  if (!editor) return;
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position))
    DebugTrace(kTraceTagLinks, "[%s ('%s')] %s  (src %s)", g->Name, LayerNameOf(*g).c_str(),
               g->LinkID.Format().c_str(), g->SourceID.Format().c_str());
}
