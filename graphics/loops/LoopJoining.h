// Joining the open loops of a graphic whose ends meet, and finding the loop
// end or start nearest to an element.
#pragma once

class CGraphic;
class VECLIST;
struct VEC;

// The distance that the nearest searches report when nothing qualifies.
constexpr double kNoNearestLoop = 1e7;

// Among the loop ends (loop starts) of the list other than the element, the
// one nearest to the element's point that lies closer than the tolerance;
// null when none does. The distance out holds the best distance, 1e7 when
// nothing was found.
VEC* FindNearestLoopEnd(VECLIST* list, VEC* element, double tolerance, double* distance);
VEC* FindNearestLoopStart(VECLIST* list, VEC* element, double tolerance, double* distance);

// Joins the loop of a to the loop of b: one of the two must start its loop
// and the other end one (two ends or two starts: a's loop is reversed
// first). When both are the two ends of one loop, the loop is closed in
// place; otherwise the starting loop is moved behind the ending one, with
// the direction of the loop it joins. The neon housings between the two
// ends go. Answers the loop end that was joined to, which stays in the
// list; null when there was nothing to join. `draw` asks for the editor's
// rubber-band feedback, which this build does not draw.
VEC* JoinLoops(CGraphic* graphic, VEC* a, VEC* b, bool draw, int ignored);
