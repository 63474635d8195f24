// The group: a graphic that holds other graphics. It owns no vectors; its
// members are parts of the editor's graphic list and further groups of the
// editor's group list that point back to it through their owner links
// (`OwnerGroup`, `dwOwnerID`). Those links are the truth; `PartRefs` (every
// part below the group, nested groups included), `EORefs` (the direct
// children), `MemberRecords` and `nTotalVectors` are caches that the group
// rebuilds before it relies on them.
//
// Ownership of the two lists. A group made by CopyConstructFrom (every
// group of an editor) or the template makes its own two lists and frees
// them when it is destroyed. A copy made with the copy constructor shares
// its source's lists and never frees them, so each list is freed exactly
// once; such copies hold a state (undo), not a live group. Assigning into a
// group that owns its lists keeps its own list pointers. Delete destroys
// `PartRefs` only when the group owns it.
#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "graphics/base/BaseGraphic.h"
#include "graphics/groups/GroupMemberRecord.h"

class CArchive;
class CEditorLink;
class LIST;

// Group flag bits.
constexpr DWORD GROUPF_OWNS_MEMBERS = 0x4;  // Delete frees the members
constexpr DWORD GROUPF_CLIP_MEMBER = 0x10;  // a direct member has a clip path

class CGroup : public CBaseGraphic {
 public:
  CGroup();
  // The state copy: every field; the lists are shared, not owned.
  CGroup(const CGroup& other);
  CGroup& operator=(const CGroup& other);
  ~CGroup() override;

  // A new group of the editor: a copy of the template made for the graphic
  // (or the default template), with two fresh lists of its own.
  static CGroup* CopyConstructFrom(void* storage, const CBaseGraphic* graphic = nullptr);
  // Constructs a copy of the source in the storage (or on the heap for
  // null) with two fresh lists of its own.
  static CGroup* ConstructInto(void* storage, const CGroup& source);
  // Takes every field of the state copy but keeps the member lists this
  // group has, so that no list object changes hands (the undo restore).
  void RestoreState(const CGroup& state);
  // Whether this object frees its two lists.
  bool OwnsLists() const { return ownsLists_; }

  // Member access over `PartRefs`.
  int GetMemberCount() const;
  CBaseGraphic* GetFirstMember() const;
  int RewindMembers();
  CBaseGraphic* GetNextMemberOrFirst();
  CBaseGraphic* NextChild(void*& position) const;
  bool HasMembers() const { return GetMemberCount() > 0; }
  int GetChildCount() const;
  int RebuildAndCountChildren();
  int RebuildAndCount();
  bool HasCachedRWBounds() const;
  // The members and children as vectors, in list order.
  std::vector<CBaseGraphic*> GetMembers() const;
  std::vector<CBaseGraphic*> GetChildren() const;

  // Owner-chain operations.
  bool IsExpandedToTop() const;
  CLayer* GetFirstMemberLayer();
  bool ContainsNested(const CBaseGraphic* graphic) const;
  int CollectNestedGroups(std::vector<CGroup*>& out) const;
  int ResetNestedTrueBounds(std::set<CGroup*>& out, bool reset) const;
  bool FindClipMember(CBaseGraphic** out, bool directOnly);
  bool IsDirectClipGroup() { return FindClipMember(nullptr, true); }

  // Member lists and frame.
  void RebuildMemberList(bool normalise);
  // The member lists of every group given (those of the editor, in the
  // order given), exactly as RebuildMemberList without normalising makes
  // them group after group, from one walk of the editor's graphics.
  static void RebuildMemberLists(const CEditorLink& editor, const std::vector<CGroup*>& groups);
  int Rebuild(bool normalise);
  int RebuildKeepMembers(bool normalise);
  int RebuildChildren(bool normalise);
  void AddGraphic(CBaseGraphic* graphic, bool undo, bool grow, bool setOwner);
  DWORD UpdateTextGroupFlags();
  FRECT UnionMemberBounds();
  void NormalizeMembers();
  void ApplyGroupTransform(CBaseGraphic* member) const;
  bool RecalcBounds(bool reset, bool rebuild, bool keepMembers, bool charFrame, bool dependants);

  // Normalisation: the group's transform goes into its members and every
  // group below it is reset to identity around its members.
  void NormalizeGroup(DWORD flags, int* counter = nullptr);

  // Grouping and ungrouping.
  bool AddMemberAndRebuild(CBaseGraphic* graphic);
  void CollectChildren(std::vector<CBaseGraphic*>& out, bool rebuild);
  void RelinkChildren();
  void UnGroup(bool eraseSelection, bool deselect, bool notify);
  void DestroyGroup(bool undo, bool check);
  void DestroySelection();
  int CheckGroup() { return 0; }

  // Member-wide operations without a virtual of the base.
  void FlagRegenMembers(int a, int b, const CBaseGraphic* excluded, int c);
  // How many members have a one-character name.
  int CountLetterMembers(int* memberCount);

  // Virtual operations of the base answered by the group.
  FRECT GetDistortedRWBounds() override;
  void SetForceXORDraw() override;
  void ClearForceXORDraw() override;
  void Translate(float dx, float dy, int option) override;
  bool HasPaintedMembers(int option) override;
  int SetEOFlags(DWORD mask, bool on) override;
  void FlagRegen(int a, int b, int skip, int c) override;
  void Scale(float sx, float sy, ScaleRequest& request) override;
  void AddSlant(double angle) override;
  void SetNoDraw(int option) override;
  void ClearNoDraw(int option) override;
  void SetLayer(CLayer* layer, int undo, int option) override;
  void SetPF3Flags(DWORD mask, bool on) override;
  void ClearMemberPF3Flags(DWORD mask) override;
  FRECT GetRWBounds(DWORD hint) override;
  // The device rectangle of the group in the view: a big group framed by
  // its member records gives their box; otherwise the kept real-world
  // bounds, or the group's box with every part's bounds and effect extents
  // (with effects: the parts' effect rectangles), grown by 12 pixels.
  RECT& GetDeviceBounds(RECT& out, const CRealWnd* mapping, DWORD hint, bool effects) override;
  COLORREF GetCommonColor() override;
  void SetFillColor(const CColor6& color, int option) override;
  void ClearNoColor() override;
  void Regen() override;
  LONG GetDrawTime(int option) override;
  LONG GetTotalDrawTime(int option) override;
  void AddPF2Flags(DWORD mask) override;
  // The group's one contour ("Dynamic Group Contour") around the members
  // whose contour is on, built when a member asks for it
  // (PF6_SINGLE_CONTOUR); a member with PF6_LOCKED_GROUP_CONTOUR keeps the
  // contour as it is. The flag goes to CEditorLink::CreateNewPart.
  void UpdateContours(int createFlag, int unused) override;
  // The members' registration marks and the group's contour graphics
  // removed from the layout; answers RecalcBounds' result.
  bool RemoveContours();
  // A part of the group, at any depth, has any of the PF6 bits.
  bool AnyMemberHasPF6Flags(DWORD mask) const;
  void AddMember(CBaseGraphic* graphic) override;
  void RebuildMembers() override { RebuildMemberList(true); }
  void InvalidateCachedRWBounds() override;
  bool TestFlag(int typeCode, DWORD mask, int bAny, int bLEDOnly) const override;
  bool HasLEDOption(DWORD mask, int bAny) override;
  bool LacksLEDOption(DWORD mask, int bAny) override;
  void SetFlag(int typeCode, DWORD mask, bool on) override;
  void Delete() override;
  bool CanRenderDirect() override;
  FRECT& CalcTrueBounds(FRECT& out, int a, int b, int c, int clip) override;
  bool HasFeather() override;
  CGraphic* GetGraphic() override;
  bool Contains(const CBaseGraphic* graphic) override;
  DWORD GetRenderingIntent() override;
  bool HasDynamicEffects() override;
  BOOL IsParaText(int option) override { return 0; }
  BOOL AreAllParaText(int option) override;
  BOOL IsParaTextFrame() override { return 0; }
  int CollectGraphics(CGraphics& list) override;
  void SetActiveStroke(int index) override;
  float GetPathLength() override;
  bool CanRotate() override;
  bool CanSlant() override;
  bool CanScale() override;
  bool IsBig() override { return nTotalVectors > 10000; }
  CLayer* GetLayer() override;
  bool HasLinkedObject() override;
  int GetVectorCount() override;
  int GetGeneratedVectorCount() override;
  void ForEachPart(const std::function<void(CBaseGraphic*)>& functor) override;
  bool MoveParaTextFrame(float dx, float dy, int option) override;
  bool IsNeon() override;
  bool IsLED() override;
  bool IsOCL(int option) override;
  void SetOCL(int option) override;
  bool ContainsNeon() override;
  bool ContainsLED() override;
  std::string& GetTextOrName(std::string& out) override;
  bool CanDistort() override;
  CGraphic* GetAsGraphic() override { return nullptr; }
  CGraphic* GetAsPart() override { return nullptr; }
  CGroup* GetAsGroup() override { return this; }
  bool TestFlagOfType(DWORD mask, int typeCode) override;
  bool HasParaTextLink() override;
  int GetGraphicCount() override { return GetMemberCount(); }
  void SetLineJoin(int join, int update) override;
  int GetLineJoin() override;
  int GetLineCap() override;
  bool IsGroup() override { return true; }
  CBaseGraphic* NextMember(void*& position) override;

  // ---- Update, bound refresh, membership in bulk, commands.
  // Clears the bounds cache; with recalc the frame is recomputed, with
  // nested the groups below are refreshed too.
  void RefreshBounds(bool recalc, bool nested, int depth, bool keepMembers);
  // Bakes the group's transform into its children and recomputes the
  // frame; with release the children leave the group. False (and nothing
  // done) for a group of size (0, 0).
  bool UpdateGroup(bool release, bool undo);
  void RegenerateAndUpdateMembers();
  void ResetNodesAndBounds(bool reset);
  // Aligns the children on the left (0), centre (1) or right (2) of the
  // rectangle, or of the group's bounds; one undo step.
  void Align(int alignment, const FRECT* rect = nullptr);
  // The members aligned on the group's own rotated bounds: left (0),
  // centre (1) or right (2); one undo step "Align".
  void AlignMembers(int mode) { Align(mode, nullptr); }
  // Packs the members into columns starting at x0, each at most `height`
  // tall (members that are taller, or flat, stay where they are); answers
  // the result of the final bounds rebuild.
  bool NestGroup(float x0, float height);
  // Exactly two members: an image (needs transparency) and a shape.
  bool IsPhotomaskPair();
  // The pair made one photomask, as one step "Photomask": the group
  // dissolved, the shape (the member that is no image) given a copy of the
  // image's bitmap, seen where the image stood, and the image part
  // deleted. Answers the shape; null, with nothing changed, when the group
  // is no such pair.
  CGraphic* MakePhotomask();
  void Update(DWORD flags, int option) override;
  int Refresh(DWORD flags) override;
  CColor6& GetColor(CColor6& out, int stroke) override;
  void SetStrokeColor(const CColor6& color) override;
  bool GetEffectiveFillColor(CColor6& out, int flag) override;
  bool GetEffectiveStrokeColor(CColor6& out, int flag) override;
  RECT& GetEffectDeviceRect(RECT& out, DWORD flags) override;
  void UpdateEffects(int contours, int option) override;
  void RegenerateMembers(int value) override;
  void SetProfileAndIntent(const char* profile, DWORD intent, int option) override;
  void ConvertToProfile(const char* profile, DWORD intent, int option) override;
  void UpdateDependantEffects(int option) override;
  int ReorderLoops(int flags, int a) override;
  void OnVectorPathChanged(int option) override;
  void OnEditDone(int option) override;
  void OnScale(int option) override;
  void OnMoved() override;
  void OnMoveGraphic(int a, int b) override;
  void OnTransformA(int option) override;
  void OnTransformB(int option) override;
  bool v_SaveStateToAS() override;
  bool v_SaveStateToAS_Quick() override;
  int GetAllDynDeps(CGraphics& out, int a, int flag, int root) override;
  void SetRasterOffset(int x, int y, int option1, int option2) override;
  void TraceInfo(int option) override;
  // ---- Records in binary layout files (Group_record.cpp). The savers are
  // the group's answers to the layout writer: the oldest record (versions
  // 4), format 5 and formats 6 and 7. Format 6 and 7 records hold the
  // group's id in 16 bits: a group whose id is larger throws
  // CFileFormatError instead of being saved under another group's id.
  int Save(DBFILE* file) override;
  int Save5(DBFILE* file) override;
  int Save6(DBFILE* file) override;
  int Save7(DBFILE* file) override;
  // The group part behind a header already read. ReadRecord (oldest and
  // format 5) reads `InitPart` and the count member positions into the
  // index array; a count the rest of the file cannot hold throws
  // CFileFormatError. ReadRecord6 and ReadRecord7 read `Flags` and `ID`.
  int ReadRecord(LONG count, DBFILE& file, std::vector<DWORD>& indexes);
  int ReadRecord6(DBFILE& file);
  // `InitPart` and the members' positions of the oldest and format-5
  // records; a member outside the editor's graphic list throws.
  bool WriteMemberPositions(DBFILE& file);
  // Rebuilds the member lists, then the member (or child) count.
  LONG CountMembersForSave(bool children);
  // The group's record in the active store, both directions by the
  // archive's mode: the form-7 base record, `Flags` (u32), `ID` (u32) and
  // `InitPart`; no members and no renumbering.
  void SerializeState(CArchive& ar);
  int ReadRecord7(DBFILE& file) { return ReadRecord6(file); }

  // ---- Clipboard object blocks (Group_clipboard.cpp). A group block is
  // the version byte (7 or 6), the kind 103, then the group's body: its
  // state record (SerializeState), the u32 count of its direct children
  // and each child as a u8 (1 a part, its archive record of the block's
  // generation without header; 2 a nested group, its body). Nesting stops
  // at 32 levels.
  // Writes the group (its children rebuilt first) at generation 7; throws
  // CFileFormatError for a member the record cannot carry.
  void WriteToClipboard7(CArchive& ar);
  // Read a block of generation 7 or 6 into the tree; every count is checked
  // against the bytes left, and a short, damaged or too deep block throws
  // CArchiveException (or CFileFormatError) with nothing kept.
  static std::unique_ptr<struct PastedGroup> ReadFromGlobal7(const void* data, std::size_t size);
  static std::unique_ptr<struct PastedGroup> ReadFromGlobal6(const void* data, std::size_t size);
  // The flat blocks of older versions, whose members are parts only. Form
  // 5: byte 5, the form-5 object header, u32 `Flags`, u32 member count,
  // `InitPart` (4 x f32), each member as its form-5 archive record (with
  // its own byte 5); a first byte other than 5 starts an oldest-form header
  // instead, and no `Flags` follow. Oldest form ("Internal Kestrova32
  // Format"): the oldest object header, the count, `InitPart` and the
  // members as oldest-form records. Checked and thrown as above.
  static std::unique_ptr<struct PastedGroup> ReadFromGlobal5(const void* data, std::size_t size);
  static std::unique_ptr<struct PastedGroup> ReadFromGlobalOld(const void* data, std::size_t size);

  // ---- Duplicating (Group_duplicate.cpp). Copy duplicates the group with
  // its nested groups, the copies' z-orders above the editor's highest,
  // paragraph texts re-paired with their frames and dependants re-pointed
  // at the copies of their sources; answers the new group.
  CBaseGraphic* Copy(float dx, float dy, int copyFlags, int grouped, int dependants) override;
  CGroup* CopyGroup(float dx, float dy, LONG zBase, int copyFlags);

  // ---- Order of the members (Group_order.cpp).
  // Rewrites the editor's drawing order of the members from left to right.
  void SortByX();

  // ---- Clean-up and queries (Group_cleanup.cpp, Group_queries.cpp).
  // Moves parts that are holes of another part into it (one undo step per
  // hole when asked); answers the holes moved, in test mode 1 as soon as
  // one is found and nothing changed.
  int FixOrphanedInternals(bool undo, bool testOnly);
  // Joins open parts whose ends meet within 0.01; answers the joins, in
  // test mode 1 as soon as one is possible.
  int ConnectOpenParts(bool undo, bool testOnly);
  // Renders every member flagged PF6_RASTERIZE_GRAD into a bitmap; answers
  // how many were rendered.
  int RasterizeMembers(bool undo);
  bool AnyDynamicEffectOn() { return HasDynamicEffects(); }

  // ---- Graphics lists (groups/Graphics_groups.cpp). The graphics of the
  // editor that the group contains, layer by layer in layer-list order and
  // in editor order within a layer (graphics on no listed layer are left
  // out); with copies the list owns copies instead. A list is made when
  // none is given.
  CGraphics* CollectContained(CGraphics* list, bool copies, bool withContourPaths);
  CGraphics* CollectContainedInEditorOrder(CGraphics* list, bool skipContourPaths);

  // Fields after the base part, in declaration order.
  FRECT InitPart;
  FRECT TrueBounds;
  LIST* PartRefs;
  LIST* EORefs;
  CEditorLink* pEditor;
  DWORD Flags;
  DWORD ID;
  BYTE bExpanded;
  FRECT CachedRWBounds;
  std::vector<GroupMemberRecord> MemberRecords;
  LONG nTotalVectors;

 private:
  void MakeOwnLists();
  void FreeOwnLists();
  // The first step of a member-list rebuild: empty lists, records, counts.
  void ClearMemberLists();
  // Takes a graphic found by a member-list rebuild into the lists.
  void TakeRebuiltMember(CGraphic* graphic, bool normalise);
  CEditorLink* Editor() const;
  // Calls the functor for every member of `PartRefs` in order.
  template <class F>
  void EachMember(F&& f) const;
  // Whether any (bAny) or every member considered answers true; with
  // ledOnly only LED members are considered.
  template <class F>
  bool AnyOrAllMembers(bool bAny, bool ledOnly, F&& holds) const;

  bool ownsLists_ = false;
};

// The process-wide template of new groups, made for the graphic when one is
// given (its base part copied in), else the default one named "Group".
CGroup* MakeGroupTemplate(const CBaseGraphic* graphic = nullptr);

// Adds every graphic of the list (null entries skipped) to the group;
// answers how many were added.
int AddPartsToGroup(CGroup* group, const CGraphics* list, bool spare, bool undo, bool grow,
                    bool clearOwner);

// One graphic copied by a group duplication: the copy, the graphic it was
// copied from and both link ids.
struct DuplicateRecord {
  CGraphic* copy;
  CGraphic* model;
  LINKID modelLink;
  LINKID copyLink;
};
// The records of the latest group duplication.
std::vector<DuplicateRecord>& GetDuplicateMap();
// Re-points the `SourceID` of every copy whose model depends on another
// model of the map at that model's copy; a copy whose source was not
// copied loses its `SourceID`.
void RemapDuplicateSources(std::vector<DuplicateRecord>& map);
