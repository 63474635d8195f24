// The cutting tools' registration with the layout's tool commands: the
// knife, the cookie cutter, the colour trap, the contour cut path and lines
// to arcs.
#pragma once

// Registers the five tools' factories.
void InstallCuttingTools();
