// The undo action that keeps a whole copy of a graphic before and after a
// change. Undo and redo give the graphic its own copy of the state they
// restore; the two copies stay with the action until it is deleted, so
// undo, redo and undo again give the same graphic each time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/undo/Action.h"
#include "graphics/Graphic.h"

class COVDeepAction : public CAction {
 public:
  static constexpr std::size_t kNameCopySize = 200;

  // Enters the action in the list of open deep actions and, when a graphic
  // is given, takes the before copy.
  COVDeepAction(const char* name, CGraphic* graphic, bool resetTool, std::int32_t tag, int line,
                const char* file);
  // Leaves the list of open deep actions when it was never committed.
  ~COVDeepAction() override;

  std::size_t GetSize() const override { return sizeof(COVDeepAction); }
  // Frees the data of the copies the action still holds.
  void ReleaseData() override;
  // Takes the after copy, saves the graphic to the active store, leaves the
  // list of open deep actions and records the action.
  void Commit() override;
  VEC* GetListItem() override;
  CBaseGraphic* GetGraphic() override { return m_graphic; }
  void OnAdded() override;
  int Redo() override;
  int Undo() override;

  // Records the index of an element of the graphic's vector list.
  void SetListItem(VEC* element);
  std::int32_t GetTag() const { return m_tag; }
  void SetRegenNeon(bool on) { m_regenNeon = on; }
  const char* GetGraphicName() const { return m_graphicName; }
  const CGraphic& GetBefore() const { return m_before; }
  const CGraphic& GetAfter() const { return m_after; }
  bool OwnsBefore() const { return m_ownsBefore; }
  bool OwnsAfter() const { return m_ownsAfter; }

 private:
  int Restore(const CGraphic& state, bool undo);

  CGraphic* m_graphic;
  CGraphic m_before;
  CGraphic m_after;
  char m_graphicName[kNameCopySize] = {};
  std::int32_t m_listItem = -1;
  std::int32_t m_tag;
  bool m_ownsAfter = true;
  bool m_ownsBefore = true;
  bool m_regenNeon = false;
  bool m_open = true;
};

// True while a deep action of the graphic is constructed and not yet
// committed.
bool IsGraphicInOpenDeepAction(const CBaseGraphic* graphic);
