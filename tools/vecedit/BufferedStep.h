// The buffered drawing bracket of one drag step: the XOR drawing of the
// step goes to the editor's off-screen surface and reaches the window when
// the step ends.
#pragma once

#include "editor/drawing/BufferedDraw.h"

class CPartEditor;

class BufferedStep {
 public:
  explicit BufferedStep(CPartEditor* editor) : editor_(editor) {
    if (editor_) BeginBufferedDraw(editor_);
  }
  ~BufferedStep() {
    if (editor_) EndBufferedDraw(editor_);
  }
  BufferedStep(const BufferedStep&) = delete;
  BufferedStep& operator=(const BufferedStep&) = delete;

 private:
  CPartEditor* editor_;
};
