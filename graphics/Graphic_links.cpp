// Source links of graphics: how a generated graphic finds its source and a
// source its dependants, the regeneration of the dependants down the tree,
// and the diagnostic dumps of the link tree. The searches walk the graphics
// of the current part editor in list order. Loaded data may hold a chain of
// sources that comes back to itself, which the program never makes: every
// walk up or down the chain visits each graphic once and ends such a cycle
// with a trace line.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicProperty.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"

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

void DumpTree(const CEditorLink& editor, const LINKID& source, int depth,
              std::vector<const CGraphic*>& seen) {
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (!(g->SourceID == source)) continue;
    if (Seen(seen, g)) {
      TraceMsg("[@Links] '%s' %s links back into its own chain", g->Name,
               g->LinkID.Format().c_str());
      continue;
    }
    seen.push_back(g);
    TraceMsg("%s[%s ('%s')] %s  (src %s)",
             std::string(static_cast<std::size_t>(depth), ' ').c_str(), g->Name,
             LayerNameOf(*g).c_str(), g->LinkID.Format().c_str(), g->SourceID.Format().c_str());
    if (g->LinkID.IsSet()) DumpTree(editor, g->LinkID, depth + 1, seen);
  }
}

}  // namespace

LINKID CGraphic::GetRootSourceId() const {
  LINKID id = SourceID;
  const CEditorLink* editor = CEditorLink::GetCurrent();
  if (!id.IsSet() || !editor) return id;
  std::vector<const CGraphic*> seen{this};
  for (;;) {
    const CGraphic* g = editor->FindByLinkId(id);
    if (!g || !g->SourceID.IsSet()) break;
    if (Seen(seen, g)) {
      // The chain came back: the last graphic before it is the root.
      TraceMsg("[@Links] the source chain of '%s' comes back to '%s' %s", Name, g->Name,
               g->LinkID.Format().c_str());
      return seen.back()->LinkID;
    }
    seen.push_back(g);
    id = g->SourceID;
  }
  return id;
}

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

int CGraphic::RegenDependants(int flags) {
  (void)flags;
  const CEditorLink* editor = CEditorLink::GetCurrent();
  CGraphic* source = GetSourceGraphic();
  if (!editor || !source) return 0;
  std::vector<const CGraphic*> seen{source};
  std::vector<CGraphic*> pending{this};
  int count = 0;
  while (!pending.empty()) {
    CGraphic* g = pending.back();
    pending.pop_back();
    if (Seen(seen, g)) {
      TraceMsg("[@Links] '%s' %s depends on a graphic of its own chain", g->Name,
               g->LinkID.Format().c_str());
      continue;
    }
    seen.push_back(g);
    TraceMsg("DEP: updating dependant: %s", g->Name);
    g->FlagRegen(0, 0, 0, 0);
    g->Update(0, 0);
    ++count;
    if (!g->LinkID.IsSet()) continue;
    void* position = nullptr;
    while (CGraphic* d = editor->GetNextGraphic(position))
      if (d->SourceID == g->LinkID) pending.push_back(d);
  }
  return count;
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

void CGraphic::DumpLinkTree(const LINKID& source, int depth) {
  const CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor || !source.IsSet()) return;
  std::vector<const CGraphic*> seen;
  DumpTree(*editor, source, depth, seen);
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

const char* CGraphic::GetLinkLabel() const {
  // Ten rotating buffers: a caller may hold at most ten labels at once.
  static char buffers[10][500];
  static int next = 0;
  char* buffer = buffers[next];
  next = (next + 1) % 10;
  std::snprintf(buffer, sizeof buffers[0], "'%s' %s", Name, LinkID.Format().c_str());
  return buffer;
}
