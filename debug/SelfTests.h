// The developers' self-tests of the program's own structures: the timings
// of three containers of path elements, the graphic store against the
// editor's graphic list, the list reordering with the layout's drawing
// order reversed, and a write and a read of the layout through the SQLite
// layout file ("test.db" in the data folder). User-interface thread.
#pragma once

#include <string>

class CLayoutEditor;

// The containers the creation timing compares.
enum class GraphicsBenchContainer {
  VectorList,     // the graphic's own element list
  PointerVector,  // a vector of separately allocated elements
  ValueVector,    // a vector of elements by value
};

// 1000 graphics made and each given 1000 line elements in the container,
// which is walked and freed with the graphic; the message shown (with an
// exclamation icon) says how many graphics and elements, the elements of
// the last graphic and the graphics a second. Answers that message.
std::string TimeGraphicsCreation(GraphicsBenchContainer container);

// Every graphic of the layout copied into a graphic store, then the
// walks of the list and of the store and the look-up of the middle
// graphic timed; each step to the second trace channel, last "final count:
// %d" with the visits of the three walks. Answers that count.
int TimeGraphicStore(CLayoutEditor& editor);

// A list of the integers 0 to 9 reordered through a vector (reversed,
// reversed again, two ranges swapped) with a dump after each step in the
// trace; then, after the user agrees, the drawing order of the whole layout
// reversed as one undo step and the layout regenerated. Answers whether the
// layout was reversed.
bool RunListArrayTest(CLayoutEditor& editor);

// The data folder's "test.db", where the two tests below write and read.
std::string TestDatabasePath();
// The whole layout written into a new "test.db". Answers whether it was.
bool WriteTestDatabase(CLayoutEditor& editor);
// After the user agrees, the layout replaced by the content of "test.db",
// opened read-only, and drawn. The replaced layout cannot be undone: the
// history starts afresh as after an open. Answers whether it was read.
bool ReadTestDatabase(CLayoutEditor& editor);
