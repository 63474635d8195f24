// The housings library: the named shapes neon tubes can be drawn with,
// kept in "housings.dat" in the data folder as HPGL-like pen commands
// ("Name=", "ID=", "Scale=", then PU, PD, PDAA and CL per loop). The one
// global collection (CHousingList::Get) is loaded at start-up, shown by the
// neon tools' lists under item ids of housing id + 8000, and written back
// from a set of graphics.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "geometry/fpoint.h"

class CGraphic;
class VECLIST;

class CHousing {
 public:
  // The most characters of a name that are stored.
  static constexpr int kMaxName = 28;

  CHousing();
  ~CHousing();
  CHousing(const CHousing&) = delete;
  CHousing& operator=(const CHousing&) = delete;

  // The shape's loops in inches.
  VECLIST& GetVectors() { return *vectors_; }
  const VECLIST& GetVectors() const { return *vectors_; }
  int GetId() const { return id_; }
  void SetId(int id) { id_ = id; }
  const std::string& GetName() const { return name_; }
  // Keeps the first kMaxName characters.
  void SetName(const std::string& name);

  // The graphic's vectors in normalised form, its housing id and its name.
  void SetFromGraphic(CGraphic& graphic);
  // The graphic with its transform reset, the housing's vectors, its name
  // and its housing id.
  void ToGraphic(CGraphic& graphic) const;

 private:
  std::unique_ptr<VECLIST> vectors_;
  int id_ = 0;
  std::string name_;
};

class CHousingList {
 public:
  // The item id of a housing in list boxes, combo boxes and the assign bar.
  static constexpr int kItemIdBase = 8000;
  static int ItemIdOf(int housingId) { return housingId + kItemIdBase; }

  // The one collection of the program.
  static CHousingList& Get();

  CHousingList();
  ~CHousingList();
  CHousingList(const CHousingList&) = delete;
  CHousingList& operator=(const CHousingList&) = delete;

  CHousing* NewHousing();
  int GetCount() const { return static_cast<int>(housings_.size()); }
  CHousing* GetAt(int index) const;
  void RemoveAll() { housings_.clear(); }

  // One housing per graphic, then ids for those that have none.
  void SetFromGraphics(const std::vector<CGraphic*>& graphics);
  // Each housing of id 0 gets FindFreeID.
  void AssignMissingIDs();
  // The smallest id from 1 up that no housing has.
  int FindFreeID() const;
  bool IsIDUsed(int id) const;
  bool IsIDFree(int id) const { return !IsIDUsed(id); }
  // The first housing of exactly that name (case-sensitive).
  int GetIDByName(const std::string& name) const;
  CHousing* FindByName(const std::string& name) const;
  // The name of the housing of that id; null when none has it.
  const char* GetNameByID(int id) const;

  // Writes every housing to "housings.dat.new" in the folder of path and
  // renames it over path ("housings.dat" of the data folder without one),
  // so a failed write leaves the old library whole. 0, without a message,
  // when the new file cannot be written or cannot take the old one's place
  // (the new file is then removed).
  int Save(const char* path = nullptr) const;

  // The coordinate scale of the loader: 1 / n after "Scale=n", a thousandth
  // before any; it carries from one load to the next, as the file's
  // sections rely on it.
  float loadScale = 0.001f;

 private:
  std::vector<std::unique_ptr<CHousing>> housings_;
};

// Empties the collection and reads the library file (path, or
// "housings.dat" of the data folder). 1 when read (also when cut short by an
// over-long command run, after a warning); 0 after message 7309 when the
// file does not open.
int LoadHousingsFile(CHousingList& list, const char* path = nullptr);
int LoadHousingsFile();
// The library file the program loads and saves: "housings.dat" of the data
// folder.
std::string HousingsFilePath();

// The loader's point reader: blanks skipped, then x, one separator, y,
// scaled and moved by the frame origin. False, with the character pushed
// back, when no number starts.
bool ReadHousingPoint(FPOINT& point, std::FILE* file, float scale, const FPOINT& origin);
// ReadHPGLFloat for a number whose first character was already read.
float ReadHousingNumber(std::FILE* file, int first);
