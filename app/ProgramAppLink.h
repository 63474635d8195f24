// The application's answers to the editors and the user interface
// (ui/frame/AppLink.h): the application object, the command line and the
// program document, each asked only while it exists. The application object
// and the document install it when they are made, so that it is in place
// whenever either of them is.
#pragma once

// Installs the program's application link (once is enough; again does no
// harm).
void InstallProgramAppLink();
