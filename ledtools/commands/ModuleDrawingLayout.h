// A sheet of a brand's module drawings: for every module of the brand, in
// database order, a grey label "<Module_Name> - <Part_Number>" 0.5 high at
// the row's height (1.5 apart from 0) and, to its right, the module's
// drawing rebuilt as one group of graphics, one graphic per run of the
// drawing's colour (uncoloured figures drawn with a thin black stroke). All
// drawings start 1.0 right of the widest label; the page becomes as high as
// the rows and at least 70 wide, wide enough for every drawing.
//
// "Create Layout Showing Each Module's Drawing" first logs in to the LED
// database service with the module editor's stored account: a refused login
// says so and builds nothing; the sheet is of the brand whose code is the
// account's user name. User-interface thread only.
#pragma once

#include <string>

class CLayoutEditor;

// Adds the sheet to the editor and sets its page size; answers the rows.
int BuildModuleDrawingLayout(CLayoutEditor& editor, const std::string& brand);

// The command: the login, then the sheet of the account's brand.
void CreateModuleDrawingLayoutCommand(CLayoutEditor& editor);
