// The window classes the program library registers at start-up. Their
// windows belong to later parts of the program (status bar, rulers,
// snapshots, previews), which supply the window procedures: a class is
// registered once its row has a procedure, either written into the table
// in LibWindowClasses.cpp or set with SetLibWindowClassProc before InitLib
// runs. Rows without a procedure are left out.
#pragma once

#include "platform/windows/WindowClass.h"

// The two groups InitLib registers: the first before its second start-up
// log line, "ExportPreview" after it.
constexpr int kLibClassesFirst = 1;
constexpr int kLibClassesExportPreview = 2;

// Gives a row its window procedure; false for a name the table lacks.
bool SetLibWindowClassProc(const char* className, WNDPROC proc);

// Gives a row its window procedure and the extra bytes of its windows; false
// for a name the table lacks.
bool SetLibWindowClass(const char* className, WNDPROC proc, int windowExtraBytes);

// Registers the group's rows that have a procedure, in table order, and
// returns how many were registered. A row registers once: a later call
// leaves registered rows alone.
int RegisterLibWindowClasses(HINSTANCE instance, int group);

// The atom of a row's registered class; 0 when it is not registered.
ATOM GetLibWindowClassAtom(const char* className);
