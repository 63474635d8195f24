// The grid distances stored per LED module: the vertical gap (the spacing
// along a run), the horizontal gap (the run gap) and the clearance from the
// letter's edge, in inches. One list for the whole program
// (GetGridModuleLinks), kept in the data file "gridmod.xml":
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <links>
//   <link h="0.5" v="0.75" cl="0.25" brand="..." name="..." partnum="..."/>
//   </links>
//
// The distances are written with six significant digits; read back, a
// comma is a decimal point and a value with "mm" is millimetres. A record
// belongs to a module when its brand, name and part number are the
// module's (CLEDModule::IsSameModule).
#pragma once

#include <string>
#include <vector>

#include "led/modules/LEDModule.h"

constexpr const char* kGridModuleLinksFile = "gridmod.xml";

struct GridModuleLink {
  float vertical = 0;    // spacing along a run
  float horizontal = 0;  // run gap
  float clearance = 0;
  CLEDModule module;     // only Brand, Module_Name and Part_Number are set
};

class CGridModuleLinks {
 public:
  // The records read from the document text that the list holds no record
  // of the same module of yet (the list's records win); a text that is no
  // document adds nothing. Answers how many were added.
  int ReadText(const std::string& text);
  // ReadText of the file; a missing or unreadable file adds nothing.
  int ReadFile(const std::string& path);
  // The document of the whole list.
  std::string WriteText() const;
  // The document written through a temporary file renamed over the old
  // one; false (the old file kept) when it cannot be written.
  bool WriteFile(const std::string& path) const;

  // The record of the same module; null when there is none.
  const GridModuleLink* Find(const CLEDModule& module) const;
  // The module's record takes the distances (and the module's texts), or
  // a new one is appended.
  void Store(const CLEDModule& module, float vertical, float horizontal, float clearance);

  const std::vector<GridModuleLink>& Records() const { return records_; }
  void Clear() { records_.clear(); }

 private:
  GridModuleLink* FindRecord(const CLEDModule& module);

  std::vector<GridModuleLink> records_;
};

CGridModuleLinks& GetGridModuleLinks();
// The data folder's "gridmod.xml".
std::string GridModuleLinksPath();
