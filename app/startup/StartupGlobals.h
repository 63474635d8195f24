// The program's global objects in one start-up list. C++ constructs the
// globals of different source files in no fixed order, so the objects whose
// order matters are made here instead, in the program's order: by the name
// of the source file that owns them, alphabetically, and within a file in
// the order of their entries. The list is constructed before the
// application starts (InitApplication) and destroyed in reverse order after
// the message loop has ended, so that the application object, made late in
// the list, goes after the globals made after it and before those made
// before it. No constructor of the list reads settings, opens a file, loads
// a library or makes a window.
//
// Owners put their objects into their starting states through the list;
// objects without an order of their own (constant tables, plain values)
// stay ordinary globals. User-interface thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CStartupGlobals {
 public:
  using Step = std::function<void()>;

  // Appends an entry: construct makes the object (or puts it into its
  // starting state), destroy ends it (may be empty).
  void Add(const char* file, const char* name, Step construct, Step destroy = {});

  // Constructs every entry in order; a second call does nothing until
  // DestroyAll.
  void ConstructAll();
  // Destroys the constructed entries in reverse order.
  void DestroyAll();

  bool IsConstructed() const { return constructed_; }
  // "<file>: <name>" of every entry, in construction order.
  // Only the tests call it; defined in tests/support/probes.
  std::vector<std::string> Names() const;

 private:
  struct Entry {
    std::string file;
    std::string name;
    Step construct;
    Step destroy;
  };
  std::vector<Entry> entries_;
  bool constructed_ = false;
};

// Fills the list with the program's globals that exist today, in the
// program's order.
void AddProgramGlobals(CStartupGlobals& list);
