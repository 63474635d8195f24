// Holding back an editor's clip-group flag while many groups are recomputed.
// Each group's bounds recalculation recomputes the flag over every graphic
// of the editor; a pass over all groups changes no clip path and no owner
// link, so the flag is computed once when the pass ends instead.
// User-interface thread only.
#pragma once

class CPartEditor;

// While any batch for an editor is held, its UpdateClipGroupFlag only notes
// that the flag is due; the last batch to close computes it once if it is.
class CClipGroupFlagBatch {
 public:
  explicit CClipGroupFlagBatch(CPartEditor* editor);
  ~CClipGroupFlagBatch();
  CClipGroupFlagBatch(const CClipGroupFlagBatch&) = delete;
  CClipGroupFlagBatch& operator=(const CClipGroupFlagBatch&) = delete;

  // True (and the flag noted as due) while a batch for the editor is held.
  static bool Defer(const CPartEditor* editor);

 private:
  CPartEditor* editor_;
};
