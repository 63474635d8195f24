// A smooth scaling of opaque 32-bit pictures that gives, pixel for pixel,
// what the bitmap's own smooth resize gives for them, in a fraction of its
// work. The Font Divinor scores candidates by equal bytes, so a scaling
// that differed by one level on an edge pixel would change its scores.
#pragma once

#include <cstddef>

// The rows of `source` (`width` x `height` pixels, 4 bytes each, blue
// first, alpha last, `stride` bytes apart) scaled to `toWidth` x
// `toHeight` into `target` (toWidth x toHeight x 4 bytes, tightly packed
// rows, blue first). True when done; false, with `target` untouched, where
// the resize takes another route than the one reproduced here: a pixel
// that is not opaque, a target of more than 512 x 512 pixels or wider than
// 512, a scale below one half on either axis, the same size, or a
// processor without the float operations reproduced. The caller then
// resizes through the bitmap.
bool SmoothScaleOpaque(const unsigned char* source, std::size_t stride, int width, int height,
                       int toWidth, int toHeight, unsigned char* target);
