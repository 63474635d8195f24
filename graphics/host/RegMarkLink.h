// The registration marks of contour groups belong to the layout editor,
// which is set apart from the current part editor: the layout editor
// installs how the marks made from a source are deleted, so that taking a
// contour group apart reaches them through the model. Without a layout
// editor there are no marks and nothing is deleted. User-interface thread
// only.
#pragma once

struct LINKID;

void SetRegMarkDeleter(void (*deleter)(const LINKID& sourceId));
// Deletes the marks made from the source (no undo step); nothing for an
// unset id or without a deleter.
void DeleteRegMarksOfSource(const LINKID& sourceId);
