// MultipleInline: each loop of every part of the current object filled
// with concentric inlines. A normalised copy of the part is inserted beside
// it (the part stays); the copy's loops are offset inwards again and again
// by the step until nothing is left, and each loop's result (its own
// outline first, then the inlines outermost first, or innermost first
// inside out) replaces the copy's vectors. Esc while a part is processed
// keeps the loops finished before it; the part's later loops are left out.
// The whole run is one undo group "Multiple Inline".
#pragma once

#include <functional>

class CPartEditor;
class VECLIST;

// Answers whether the user asked to stop (Esc waiting).
using InlineInterrupt = std::function<bool()>;

// The inlines of one part's loops at the step (negative: inwards), a new
// list the caller owns. Each loop is offset as a filled region of its own;
// the repetition ends when an offset is empty or no longer shrinks. With
// an interrupt the loop being processed and all after it are left out,
// and interrupted is set.
VECLIST* InlineLoops(VECLIST& loops, double step, bool insideOut, const InlineInterrupt& stop,
                     bool* interrupted);
// Runs the tool's operation on the editor's current object: the step is
// the amount, half of it with useHalf. Answers the parts processed.
int MultipleInline(CPartEditor& editor, double amount, bool useHalf, bool insideOut,
                   const InlineInterrupt& stop = InlineInterrupt());
