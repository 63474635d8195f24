// The exception a long output job raises when the user cancels it (Esc or
// the progress window's cancel): printing and rendering into bitmaps catch
// it around their drawing and put the layout back.
#pragma once

struct UserCancel {};
