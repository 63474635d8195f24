// The record of a group in binary layout files. The group writes its object
// header (the same header a graphic writes, with the member count, or the
// child count in formats 6 and 7, as its count), then:
// - oldest record and format 5: `InitPart` (4 x f32: left, top, right,
//   bottom) and the position of every member in the editor's graphic list
//   (u32 each), which the reader resolves once all graphics are read;
// - formats 6 and 7: `Flags` (u32) and `ID` (u16); the members name the
//   group through their own owner id.
// The active store keeps the group's own state in an archive record.
#include <cstring>
#include <string>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "core/logs/Trace.h"
#include "document/dbfile.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/records/ObjectHeader.h"
#include "graphics/records/ObjectHeaderArchive.h"
#include "platform/files/Archive.h"

namespace {

bool WriteRect(CBinFile& out, const FRECT& r) {
  bool ok = out.WriteF32(r.left);
  ok &= out.WriteF32(r.top);
  ok &= out.WriteF32(r.right);
  ok &= out.WriteF32(r.bottom);
  return ok;
}

// The position of the graphic among the present graphics of the editor.
bool FindGraphicPosition(const CEditorLink& editor, const CBaseGraphic* graphic, DWORD& index) {
  void* position = nullptr;
  DWORD at = 0;
  for (CGraphic* g = editor.GetNextGraphic(position); g;
       g = editor.GetNextGraphic(position), ++at) {
    if (g == graphic) {
      index = at;
      return true;
    }
  }
  return false;
}

}  // namespace

// The member lists are rebuilt from the owner links before they are
// counted and written. The group's frame is written as the group keeps it:
// recomputing it here would take the members' drawn bounds, which plain
// graphics do not report yet, and would replace it with an empty one. Taking
// the members back widens the frame by their bounds on the page, which the
// frame, kept in the group's own units, does not hold: it is put back, so
// that saving changes neither the file's frame nor the group in memory.
LONG CGroup::CountMembersForSave(bool children) {
  const FRECT frame = Actual;
  const SIZEF size = Size;
  RebuildMemberList(false);
  Actual = frame;
  Size = size;
  RewindMembers();
  return children ? GetChildCount() : GetMemberCount();
}

int CGroup::Save(DBFILE* file) {
  if (!file || !file->GetFile()) return 0;
  const LONG count = CountMembersForSave(false);
  if (!WriteHeader4(*this, *file, count)) return 0;
  return WriteMemberPositions(*file) ? 1 : 0;
}

int CGroup::Save5(DBFILE* file) {
  if (!file || !file->GetFile()) return 0;
  const LONG count = CountMembersForSave(false);
  if (!WriteHeader5(*this, *file, count)) return 0;
  return WriteMemberPositions(*file) ? 1 : 0;
}

bool CGroup::WriteMemberPositions(DBFILE& file) {
  CBinFile& out = file.GetOpenFile();
  CEditorLink* editor = pEditor ? pEditor : CEditorLink::GetCurrent();
  // Every position is found before anything is written, so that a member
  // outside the editor's list cannot leave half a record behind.
  std::vector<DWORD> indexes;
  void* position = nullptr;
  for (CBaseGraphic* member = NextMember(position); member; member = NextMember(position)) {
    DWORD index = 0;
    if (!editor || !FindGraphicPosition(*editor, member, index)) {
      throw CFileFormatError(file.GetPath() + ": the group '" + GetNameString(this) +
                             "' has the member '" + GetNameSafe(member) +
                             "', which is not in the layout's graphic list");
    }
    indexes.push_back(index);
  }
  bool ok = WriteRect(out, InitPart);
  for (DWORD index : indexes) ok &= out.WriteU32(index);
  return ok;
}

int CGroup::Save6(DBFILE* file) {
  if (!file || !file->GetFile()) return 0;
  CheckSixteenBitGroupId(*file, *this, ID, "is the group with the id");
  const LONG count = CountMembersForSave(true);
  if (!WriteHeader6(*this, *file, count)) return 0;
  CBinFile& out = *file->GetFile();
  bool ok = out.WriteU32(Flags);
  ok &= out.WriteU16(static_cast<WORD>(ID));
  return ok ? 1 : 0;
}

int CGroup::Save7(DBFILE* file) { return Save6(file); }

int CGroup::ReadRecord(LONG count, DBFILE& file, std::vector<DWORD>& indexes) {
  CBinFile& in = file.GetOpenFile();
  InitPart.left = in.ReadF32();
  InitPart.top = in.ReadF32();
  InitPart.right = in.ReadF32();
  InitPart.bottom = in.ReadF32();
  if ((Type & EO_CENTERED) && (Type & EO_RIGHT)) Type &= ~(EO_CENTERED | EO_RIGHT);
  TraceMsg("Reading group...");
  if (count < 0 || count > in.Remaining() / 4) {
    in.Fail("the group '" + GetNameString(this) + "' lists " + std::to_string(count) +
            " members, more than the rest of the file holds");
  }
  indexes.reserve(indexes.size() + static_cast<std::size_t>(count));
  for (LONG i = 0; i < count; ++i) indexes.push_back(in.ReadU32());
  return 0;
}

int CGroup::ReadRecord6(DBFILE& file) {
  CBinFile& in = file.GetOpenFile();
  Flags = in.ReadU32();
  ID = in.ReadU16();
  return 1;
}

void CGroup::SerializeState(CArchive& ar) {
  SerializeHeader7(*this, ar);
  if (ar.IsStoring()) {
    ar << Flags << ID << InitPart.left << InitPart.top << InitPart.right << InitPart.bottom;
  } else {
    ar >> Flags >> ID >> InitPart.left >> InitPart.top >> InitPart.right >> InitPart.bottom;
  }
}
