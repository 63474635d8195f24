// Making a path the current layout document.
#pragma once

// Deletes the layout editor's autosave file; for an autosave path (the
// extension ".ASL" in any letter case, naming a regular file) deletes that
// file and goes on with an empty path. Then shows the path in the layout
// view's window text, adds it to the recent files and makes it the
// document's path (an empty path clears it and titles the document
// "(Untitled)"). The path is kept to 999 characters. Answers true.
bool SetDocumentPath(const char* path);

// The longest path kept.
constexpr int kDocumentPathLimit = 999;

class CDocument;

// The program's document, whose path and title SetDocumentPath sets: the
// document puts itself here when it is made and takes itself away when it
// goes. Null while there is none.
void SetPathDocument(CDocument* document);
