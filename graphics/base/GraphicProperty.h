// A test on graphics that searches over a graphic's dependants take
// (CGraphic::FindDependantWhere): one virtual operation, answered false by
// the base.
#pragma once

class CGraphic;

class CGraphicProperty {
 public:
  virtual ~CGraphicProperty() = default;
  virtual bool Test(const CGraphic*) const { return false; }
};
