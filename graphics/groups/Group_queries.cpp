// Small questions other code asks of a group: the common font, the texts of
// its text children, the size of its registration mark, its nesting and
// whether everything in it is hidden.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/groups/Group.h"

namespace {

constexpr DWORD kRegMarkBits = 0x1e0000;
constexpr std::size_t kFontNameSize = 128;

}  // namespace

bool CGroup::GetCommonFontName(char* out, int size) {
  if (!out || size <= 0) return false;
  out[0] = 0;
  RewindMembers();
  const std::vector<CBaseGraphic*> members = GetMembers();
  if (members.empty()) return true;
  const CGraphic* first = members.front()->GetAsPart();
  if (!first) return false;
  for (CBaseGraphic* member : members) {
    const CGraphic* part = member->GetAsPart();
    if (!part || std::strncmp(part->FontFileName, first->FontFileName, kFontNameSize) != 0)
      return false;
  }
  std::snprintf(out, static_cast<std::size_t>(size), "%.*s", static_cast<int>(kFontNameSize),
                first->FontFileName);
  return true;
}

std::string& CGroup::GetChildTexts(std::string& out) {
  out.clear();
  RebuildChildren(true);
  for (CBaseGraphic* child : GetChildren()) {
    if (!(child->Type & EO_TEXTLINE) && !child->IsParaText(0)) continue;
    std::string text;
    out += child->GetTextOrName(text);
    out += "\r\n";
  }
  return out;
}

std::string& CGroup::GetRegMarkSizeText(std::string& out) {
  out.clear();
  const CBaseGraphic* mark = nullptr;
  for (CBaseGraphic* member : GetMembers()) {
    const CGraphic* part = member->GetAsPart();
    if (part && (part->Flags4 & kRegMarkBits)) mark = part;
  }
  if (!mark) return out;
  const FRECT r = mark->GetRotatedBounds();
  char text[80];
  std::snprintf(text, sizeof text, "%.3f x %.3f", r.right - r.left, r.top - r.bottom);
  return out = text;
}

int CGroup::CountNestedGroups() {
  // The distinct ids of the members' own groups, this group's left out.
  std::set<DWORD> owners;
  for (CBaseGraphic* member : GetMembers())
    if (member->dwOwnerID != 0 && member->dwOwnerID != ID) owners.insert(member->dwOwnerID);
  return static_cast<int>(owners.size());
}

CGroup* CGroup::UpdateTextLineGroupFlag() {
  Rebuild(true);
  bool allLines = true;
  for (CBaseGraphic* member : GetMembers())
    if (!(member->Type & EO_TEXTLINE)) allLines = false;
  if (allLines)
    Type |= EO_TEXTGROUP;
  else
    Type &= ~EO_TEXTGROUP;
  return this;
}

bool CGroup::AreAllMembersHidden() {
  for (CBaseGraphic* member : GetMembers())
    if (!CBaseGraphic::IsHidden(member)) return false;
  return true;
}

void CGroup::ResetMemberNodeArrays() {
  for (CBaseGraphic* member : GetMembers())
    if (CGraphic* part = member->GetAsPart(); part && part->Nodes.Made()) part->Nodes->Reset(true);
}
