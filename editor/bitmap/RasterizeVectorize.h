// The rasterize-then-vectorize filter: a graphic's outline filled black
// into an image about 750 pixels high and traced again with the clean-up
// image style in lines and Bezier curves, the traced outline taking the
// graphic's place in the layout as one undo step "Rasterize-Vectorize".
#pragma once

class CGraphic;
class CPartEditor;

// The traced graphic, named "Cleaned", added where the source stood (the
// frame's lower-left corner) and the source deleted; with corners the
// Bezier runs are cut at corners. Null, and the layout unchanged, without
// an editor, a graphic with an outline, or anything traced.
CGraphic* RasterizeVectorizeGraphic(CPartEditor* editor, CGraphic* graphic, bool corners);
