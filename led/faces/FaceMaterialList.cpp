/*
 * Keeps two lists of face materials and moves them to and from XML files in the data folder. At
 * startup each list is read from its file; if that fails, a file in the way is renamed, built-in
 * rows fill the list and these are written out as the new file. Both lists share one reader and
 * one writer, told apart by the name of the root element. The text is parsed into a separate
 * vector first, so a failed load leaves the list as it was, which the fallback to defaults depends
 * on.
 */
#include "led/faces/FaceMaterialList.h"

#include <filesystem>
#include <sstream>

#include "core/files/DataFiles.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeListWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "platform/files/PlatformFiles.h"

namespace fs = std::filesystem;

// Both lists stay empty until LoadFaceMaterialsAtStartup has run.
FaceMaterialList PlexFaces;
FaceMaterialList VinylFaces;

namespace {

constexpr const char* kPlexRoot = "plexfaces";
constexpr const char* kVinylRoot = "vinylfaces";
// Two millimetres in inches: 2 / 25.4 = 0.0787402.
constexpr float kTwoMM = 0.0787402f;

// Drops one final "s" to name the entries: "plexfaces" holds "plexface" elements. A root without
// the "s" would give its entries its own name.
std::string ChildName(const char* root) {
  std::string name = root;
  if (!name.empty() && name.back() == 's') name.pop_back();
  return name;
}

// A file that exists but does not parse is moved aside before the defaults
// are written over its name.
bool MoveAsideBadFile(const std::string& path) {
  std::error_code ec;
  // With no file there is nothing to lose, so the defaults may be written.
  if (!fs::exists(path, ec)) return true;
  return PlatformReplaceFile(path, path + ".bad");
}

void LoadOrDefault(FaceMaterialList& list, const std::string& path,
                   bool (FaceMaterialList::*load)(), bool (FaceMaterialList::*save)() const,
                   void (*defaults)(FaceMaterialList&)) {
  // A file that parses but lists no faces counts as loaded, so an emptied list stays empty and
  // does not get the defaults back.
  if ((list.*load)()) return;
  const bool writable = MoveAsideBadFile(path);
  defaults(list);
  // If the bad file could not be moved, it is left alone and the defaults live in memory only. The
  // result of the save is not looked at: the list is usable either way, and with no file the next
  // start comes here again.
  if (writable) (list.*save)();
}

}  // namespace

std::string GetPlexFacesPath() { return GetDataFilePath("LED\\PlexFaces.xml"); }
std::string GetVinylFacesPath() { return GetDataFilePath("LED\\VinylFaces.xml"); }

bool FaceMaterialList::LoadPlexFaces() { return LoadFile(GetPlexFacesPath(), kPlexRoot); }
bool FaceMaterialList::LoadVinylFaces() { return LoadFile(GetVinylFacesPath(), kVinylRoot); }
bool FaceMaterialList::SavePlexFaces() const { return SaveFile(GetPlexFacesPath(), kPlexRoot); }
bool FaceMaterialList::SaveVinylFaces() const { return SaveFile(GetVinylFacesPath(), kVinylRoot); }

bool FaceMaterialList::LoadFile(const std::string& path, const char* root) {
  std::string text;
  // False stands for both an unreadable and an unparsable file; MoveAsideBadFile then finds out
  // whether a file is there at all.
  if (!PlatformReadFile(path, text)) return false;
  return ReadText(text, root);
}

bool FaceMaterialList::ReadText(const std::string& text, const char* root) {
  CXmlDocumentWrapper document;
  if (!document.Load(text)) return false;
  CXmlNodeWrapper top(document.GetRootNode());
  // The path takes every child element of the root whatever its name, so reading does not depend
  // on ChildName.
  CXmlNodeListWrapper nodes(top.FindNodes(std::string("//") + root + "/*"));
  std::vector<FaceMaterial> faces;
  for (int i = 0; i < nodes.Count(); ++i) {
    CXmlNodeWrapper node(nodes.GetNode(i));
    FaceMaterial face;
    // This reader serves both lists, so the entries of PlexFaces come in through SetVinyl too. The
    // five attribute names must match those WriteText puts out.
    face.SetVinyl(node.GetAttribute("make").c_str(), node.GetAttribute("name").c_str(),
                  node.GetAttribute("color").c_str(), node.GetNodeInches("@thickness", 0),
                  node.GetNodeInches("@trans", 0));
    faces.push_back(face);
  }
  // Replaces the old contents, so loading twice does not double the entries.
  assign(faces.begin(), faces.end());
  return true;
}

std::string FaceMaterialList::WriteText(const char* root) const {
  std::ostringstream out;
  {
    // The inner block ends the XML stream before the closing newline goes straight to out, so
    // whatever the stream still writes when destroyed comes first.
    CXmlStream xml(out);
    xml.Put(XmlProlog()).Put(XmlStartTag(root));
    const std::string child = ChildName(root);
    for (const FaceMaterial& face : *this) {
      xml.Put(XmlStartTag(child));
      xml.Attribute("make", face.make).Attribute("name", face.name).Attribute("color", face.color);
      xml.Attribute("thickness", face.thickness).Attribute("trans", face.trans);
      xml.Put(XmlEndTag());
    }
    xml.Put(XmlEndTag());
  }
  out << "\n";
  return out.str();
}

bool FaceMaterialList::SaveFile(const std::string& path, const char* root) const {
  std::error_code ec;
  // An error here is not reported by itself; if the folder is missing, the write below fails and
  // its result is returned.
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string text = WriteText(root);
  return PlatformWriteFileAtomically(path, text.data(), text.size());
}

// Rows are appended without clearing, so the list must be empty on entry or the entries appear
// twice.
void CreateDefaultPlexFaces(FaceMaterialList& list) {
  struct Row {
    const char* make;
    const char* name;
    float thickness, trans;
  };
  // A material sold in several thicknesses has one row for each, with its own trans value: 7328
  // goes from 0.31 at 0.125 inch to 0.17 at 0.25 inch.
  static const Row rows[] = {{"", "7328", 0.125f, 0.31f},  {"", "7328", 0.1875f, 0.23f},
                             {"", "7328", 0.25f, 0.17f},   {"", "2447", 0.125f, 0.5f},
                             {"", "2447", 0.1875f, 0.42f}, {"", "2447", 0.25f, 0.35f},
                             {"3M", "FS-1", kTwoMM, 0.46f}};
  for (const Row& row : rows) {
    FaceMaterial face;
    face.SetPlex(row.make, row.name, "white", row.thickness, row.trans);
    list.push_back(face);
  }
}

void CreateDefaultVinylFaces(FaceMaterialList& list) {
  struct Row {
    const char* name;
    const char* color;
    float trans;
  };
  // The trans figures run up to 75 here, while the plex rows stay at 0.5 or below. Each table
  // hands them unconverted to its own setter, so values must not be copied from one table to the
  // other.
  static const Row rows[] = {{"3730", "White", 75},
                             {"3630-73", "Dark Red", 4.38f},
                             {"3630-76", "Holly Green", 6.97f},
                             {"3630-33", "Red", 4.61f},
                             {"3630-43", "Lt. Tomato Red", 6.28f},
                             {"3630-25", "Sunflower", 27},
                             {"3630-125", "Golden Yellow", 23.53f},
                             {"3630-15", "Yellow", 45.7f},
                             {"3630-137", "European Blue", 2.56f},
                             {"3630-44", "Orange", 13.2f},
                             {"3630-59", "Dark Brown", 1.48f},
                             {"3630-337", "Process Blue", 6.69f},
                             {"3630-36", "Blue", 6.05f},
                             {"3630-83", "Regal Red", 5.35f},
                             {"3630-157", "Sultan Blue", 1.99f}};
  for (const Row& row : rows) {
    FaceMaterial face;
    // Make and thickness are the same for all rows and are therefore not in the table.
    face.SetVinyl("3M", row.name, row.color, kTwoMM, row.trans);
    list.push_back(face);
  }
}

void LoadFaceMaterialsAtStartup() {
  // The two lists are handled independently: a bad plex file does not keep the vinyl file from
  // loading.
  LoadOrDefault(PlexFaces, GetPlexFacesPath(), &FaceMaterialList::LoadPlexFaces,
                &FaceMaterialList::SavePlexFaces, &CreateDefaultPlexFaces);
  LoadOrDefault(VinylFaces, GetVinylFacesPath(), &FaceMaterialList::LoadVinylFaces,
                &FaceMaterialList::SaveVinylFaces, &CreateDefaultVinylFaces);
}
