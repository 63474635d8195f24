// The program's two lists of face materials, plexiglass faces and vinyl
// faces, each kept in an XML file of the data folder ("LED/PlexFaces.xml",
// "LED/VinylFaces.xml"): a root "plexfaces" (or "vinylfaces") holding one
// element per face with the attributes "make", "name", "color",
// "thickness" (inches) and "trans". The lists live from start-up to exit
// (`PlexFaces`, `VinylFaces`); the start-up loads each one, fills a list
// that does not load with the default faces and writes it back, so that
// the file exists afterwards. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "led/FaceMaterial.h"

class FaceMaterialList : public std::vector<FaceMaterial> {
 public:
  // Replaces the list by the faces of the file; false (list unchanged) when
  // the file is missing or is no XML. Every child element of the root
  // counts as a face, whatever its name; a missing number gives 0, a comma
  // reads as a decimal point and a value holding "mm" is millimetres.
  bool LoadPlexFaces();
  bool LoadVinylFaces();
  // Writes the list to its file (a temporary file renamed over it); false
  // when it cannot be written (the old file is then kept).
  bool SavePlexFaces() const;
  bool SaveVinylFaces() const;

  // The same for any path and root; the children are named after the root
  // without its final "s".
  bool LoadFile(const std::string& path, const char* root);
  bool SaveFile(const std::string& path, const char* root) const;
  // The file's text as SaveFile writes it.
  std::string WriteText(const char* root) const;
  // Parses a document's text; false (list unchanged) when it is no XML.
  bool ReadText(const std::string& text, const char* root);
};

// The program-wide lists.
extern FaceMaterialList PlexFaces;
extern FaceMaterialList VinylFaces;

// The paths of the two files in the data folder.
std::string GetPlexFacesPath();
std::string GetVinylFacesPath();

// Appends the 7 default plexiglass faces and the 15 default vinyl faces.
void CreateDefaultPlexFaces(FaceMaterialList& list);
void CreateDefaultVinylFaces(FaceMaterialList& list);

// The start-up step: each list loaded; a list that does not load gets the
// defaults and is written. A file that exists but does not parse is first
// renamed to "<name>.bad" (replacing an older one), so a damaged user file
// is never overwritten; when it cannot be renamed the defaults are used
// but not written.
void LoadFaceMaterialsAtStartup();
