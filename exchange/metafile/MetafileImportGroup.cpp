/*
 * Collects the graphics of one import in a new layout group and settles what becomes of them.
 * Start comes first; the reader then calls Add, BeginGroup and EndGroup, with current_ marking the
 * innermost open group; HandOver or Abandon ends the import. batch_ records what was added, so
 * that it can be committed or undone as a whole.
 */
#include "exchange/metafile/MetafileImportGroup.h"

#include "core/undo/UndoGroups.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/pdfi/BatchAddGraphics.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"

CMetafileImportGroup::CMetafileImportGroup(CEditorLink* link) : link_(link) {}

CMetafileImportGroup::~CMetafileImportGroup() {
  for (auto& graphic : finished_) graphic->Delete();
}

bool CMetafileImportGroup::Start(const char* undoName) {
  if (!link_) return true;
  // Only a step opened here is closed or discarded by this object.
  ownStep_ = undoName != nullptr;
  if (ownStep_) StartActionGroup(undoName, __LINE__, __FILE__);
  root_ = link_->AddNewGroup(false);
  if (!root_) {
    if (ownStep_) StopActionGroup(__LINE__, __FILE__);
    return false;
  }
  current_ = root_;
  batch_ = std::make_unique<CBatchAddGraphics>(link_);
  batch_->AddGroup(root_);
  return true;
}

CGraphic* CMetafileImportGroup::Add(const CGraphic& graphic) {
  ++count_;
  auto copy = std::make_unique<CGraphic>();
  // This copy is kept with or without a layout; the layout's part is made from a second clone
  // below.
  if (CGraphic::CloneInto(graphic, *copy, 0)) finished_.push_back(std::move(copy));
  if (!link_) return nullptr;
  CGraphic work;
  if (!CGraphic::CloneInto(graphic, work, 0)) return nullptr;
  CGraphic* part = link_->AddPartOnLayer(work, false, false, 0);
  work.Delete();
  if (!part) return nullptr;
  part->FlagRegen(0, 0, 0, 0);
  if (current_) current_->AddGraphic(part, false, true, true);
  if (batch_) batch_->Add(part);
  return part;
}

void CMetafileImportGroup::BeginGroup() {
  if (!link_ || !current_) return;
  CGroup* group = link_->AddNewGroup(false);
  if (!group) return;
  current_->AddGraphic(group, false, true, true);
  if (batch_) batch_->AddGroup(group);
  current_ = group;
}

bool CMetafileImportGroup::EndGroup() {
  // Answering false at the root is what ends the loops in HandOver and Abandon.
  if (!current_ || current_ == root_) return false;
  // Measured before the parent becomes current, so inner groups have their bounds before the outer
  // ones are measured.
  current_->RecalcBounds(true, false, true, false, false);
  CGroup* parent = CBaseGraphic::GetOwnerGroup(current_);
  current_ = parent ? parent : root_;
  return true;
}

int CMetafileImportGroup::HandOver(CGraphic* target, std::uint64_t flags) {
  // Closes the nested groups that the file left open.
  while (EndGroup()) {
  }
  if (!link_) return count_ > 0 ? kImportIntoTarget : kImportNothing;
  if (root_) root_->RecalcBounds(true, false, true, false, false);
  const bool preview = (flags & FLT_PREVIEW) != 0;
  if (count_ == 0 || preview) {
    const bool keep = count_ > 0 && target;
    // The target gets its part before Abandon, which takes the root out of the layout and clears
    // root_.
    if (keep) CGraphic::MakeNormalizedPart(root_, 0x401, target, false);
    Abandon();
    return keep ? kImportIntoTarget : kImportNothing;
  }
  batch_.release()->Commit();
  pImportedGroup = root_;
  // A group placed with the mouse keeps the step open: the placing closes
  // it, so that adding and placing undo together.
  placing_ = !(flags & FLT_NOPLACE) && link_->StartGroupPlacement(root_);
  // With no placement to follow, the undo step ends here and the editor is told of the change.
  if (!placing_) {
    if (ownStep_) StopActionGroup(__LINE__, __FILE__);
    link_->OnGraphicsChanged(0);
  }
  return kImportGroup;
}

void CMetafileImportGroup::Abandon() {
  if (!link_ || !root_) return;
  while (EndGroup()) {
  }
  if (batch_) batch_->Undo();
  batch_.reset();
  // With root_ null, a second Abandon returns at once.
  root_ = current_ = nullptr;
  // Nothing of the import is recorded: no step is left to undo (a step the
  // caller holds is the caller's to close, empty).
  if (ownStep_) DiscardActionGroup(__LINE__, __FILE__);
  link_->OnGraphicsChanged(0);
}
