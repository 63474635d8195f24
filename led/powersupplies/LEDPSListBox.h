// CLEDPSListBox: the owner-drawn list of the power supplies placed in the
// layout, one entry "PS n" per supply (numbered from 0, in the editor's
// graphic order) drawn as the supply's info text: red when the supply is
// overloaded, the window text colour otherwise, on a light grey ground
// when selected. It keeps the supplies shown, index for index with its
// entries. User-interface thread only.
#pragma once

#include <vector>

#include "platform/framework/ListBox.h"

class CEditorLink;
class CGraphic;

class CLEDPSListBox : public CListBox {
 public:
  // Empties the list and adds an entry for every placed supply of the
  // editor; with select, the entry of graphic (when it is one of them) is
  // selected.
  void FillPowerSupplies(const CEditorLink& editor, const CGraphic* graphic, bool select);
  // Empties the list and forgets the supplies shown.
  void Reset();
  // Selects the entry of graphic; false when it is not shown.
  bool SelectGraphic(const CGraphic* graphic);
  // The supply of an entry; null for an index out of range.
  CGraphic* GetGraphic(int index) const;
  int GetShownCount() const { return static_cast<int>(graphics_.size()); }

 protected:
  void DrawItem(DRAWITEMSTRUCT* item) override;
  void MeasureItem(MEASUREITEMSTRUCT* item) override;

 private:
  std::vector<CGraphic*> graphics_;
};
