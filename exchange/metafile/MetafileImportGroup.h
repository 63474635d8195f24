// The import group of the metafile readers: a new group of the layout that
// the finished graphics of one import go into, nested groups opened and
// closed inside it, all added in one batch, and the hand-over at the end
// that the other group imports share: placed with the mouse (or, with
// FLT_NOPLACE, left in pImportedGroup), or, for a preview, made into one
// normalised part of the target graphic. Without an editor link (tests of
// the readers alone, the fuzz targets) the finished graphics are kept as
// copies in the group object only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CBatchAddGraphics;
class CEditorLink;
class CGraphic;
class CGroup;

class CMetafileImportGroup {
 public:
  explicit CMetafileImportGroup(CEditorLink* link);
  ~CMetafileImportGroup();
  CMetafileImportGroup(const CMetafileImportGroup&) = delete;
  CMetafileImportGroup& operator=(const CMetafileImportGroup&) = delete;

  // Opens the undo step of the import and makes the group; false when the
  // layout gives none (the step is closed again). A null name records the
  // import into the step the caller holds open (a paste), which the caller
  // or the placing closes.
  bool Start(const char* undoName);
  // A copy of the graphic becomes a graphic of the layout in the current
  // group; answers it (null without a layout).
  CGraphic* Add(const CGraphic& graphic);
  // A nested group inside the current one becomes current.
  void BeginGroup();
  // The current nested group is measured and its parent becomes current;
  // false at the import group itself.
  bool EndGroup();
  int Count() const { return count_; }
  CGroup* Root() const { return root_; }
  // Every graphic finished so far, as copies (the readers' tests read them).
  const std::vector<std::unique_ptr<CGraphic>>& Finished() const { return finished_; }
  // The hand-over (see above): kImportGroup, kImportIntoTarget for a
  // preview, kImportNothing when nothing was read (the group leaves the
  // layout again).
  int HandOver(CGraphic* target, std::uint64_t flags);
  // Whether the hand-over left the group to be placed with the mouse.
  bool IsPlacing() const { return placing_; }
  // The group and what it holds leave the layout again, with no undo step
  // (a file that could not be read, or only in part).
  void Abandon();

 private:
  CEditorLink* link_;
  CGroup* root_ = nullptr;
  CGroup* current_ = nullptr;
  std::unique_ptr<CBatchAddGraphics> batch_;
  std::vector<std::unique_ptr<CGraphic>> finished_;
  int count_ = 0;
  bool ownStep_ = false;
  bool placing_ = false;
};
