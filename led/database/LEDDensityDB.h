// The density guide: for one LED module and a range of can depths and
// stroke widths, how many runs to place in a letter stroke, how far the
// outer runs stay from the edge and how far apart the modules follow each
// other along a run. One program-wide table (GetLEDDensityDB), loaded by
// the main frame from "led\DensityGuide.xml" and
// "led\CustomDensityGuide.xml" of the data folder, downloaded from the LED
// database web service and written back on request.
//
// Density document: root "density", every child of the root a record
// (whatever its name; the writers name it "record"), all values
// attributes:
//
//   "MM"                  not empty: the lengths below are millimetres
//   "Brand", "Module_Name", "Part_Number"   the module, trimmed, 49 chars
//   "Can_Depth_Range"     "low - high"
//   "Stroke_Width_Range"  "low - high", or "low +" (high 5000)
//   "Clearance", "Linear_Spacing"           lengths (spacing never mm)
//   "Runs"                whole runs (truncated), "NA" / "N/A": the module
//                         is not recommended for the case
//
// The writers give inches ("MM" empty), ranges as "%.4f - %.4f", lengths
// as "%f". User-interface thread only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CLEDModule;

struct DensityRecord {
  char MM[2] = {};
  char Brand[50] = {};
  char Module_Name[50] = {};
  char Part_Number[50] = {};
  float CanDepthLow = 0;
  float CanDepthHigh = 0;
  float StrokeLow = 0;
  float StrokeHigh = 0;
  // With Runs 0 the desired row pitch.
  float Clearance = 0;
  // 0: not given.
  float Linear_Spacing = 0;
  // 0: automatic.
  int Runs = 0;
  unsigned char NotApplicable = 0;
  unsigned char Custom = 0;

  bool IsForModule(const CLEDModule& module) const;
};

// The data-folder names of the two files.
constexpr const char* kDensityGuideFile = "led\\DensityGuide.xml";
constexpr const char* kCustomDensityGuideFile = "led\\CustomDensityGuide.xml";

class CLEDDensityDB : public std::vector<DensityRecord> {
 public:
  // Empties the table, reads the main file, then appends the custom file
  // (custom set) when it exists; clears the modified flag. Answers the
  // record count; a missing or broken main file gives no main records.
  int LoadDensityGuide();
  // LoadDensityGuide; when that gives nothing and localOnly is off,
  // LoadFromWeb for every brand and SaveDensityGuideFile. Answers the
  // count loaded locally or, after a download, the table's count.
  int LoadDensityGuideOrDownload(bool localOnly);
  // Parses a density document. clearFirst empties the table first;
  // replaceBrand removes, at the first record with a brand, every record
  // of that brand; custom marks the records read. A text that is no
  // document leaves the table as it was; an error while reading keeps the
  // records read so far.
  void ReadDensityXML(const std::string& text, bool clearFirst, bool replaceBrand, bool custom);
  // Downloads the density list of a brand ("" or "-": every brand), or of
  // each brand, from the web service. The answer is parsed whole first;
  // only a download that gives records replaces the non-custom records
  // (every one with a user name, else those of the answer's brand), and
  // custom records are never lost to a download. Answers the count of the
  // table afterwards. Logs the return code to "update-led-database.log".
  int LoadFromWeb(const std::string& brand, const char* user, const char* accessWord);
  int LoadFromWebM(const std::vector<std::string>& brands, const char* user,
                   const char* accessWord);
  // The main file (records without the custom mark) and the custom file;
  // written through a temporary file, so a failed write leaves the old
  // file whole. False with "Error saving '%s': %s" in error when asked.
  bool SaveDensityGuideFile(std::string* error);
  bool SaveCustomDensityGuideFile(std::string* error);
  // Both files; errors gets the texts of the failed ones, joined by "\n".
  bool SaveDensityGuide(std::string* errors);
  // The written document of the records with (or without) the custom mark.
  std::string WriteDensityXML(bool custom) const;
  // Removes every record of the brand (exact).
  void RemoveBrand(const std::string& brand);
  // The look-up: the first of the module's records in table order that is
  // not applicable answers false at once (flag set when asked); the first
  // whose half-open ranges hold the depth and stroke gives clearance, runs
  // and spacing; else the last whose ranges hold them with their high ends
  // included (within 0.0001). True when a record gave the values.
  bool GetClearanceAndRuns_For_CanDepthAndStrokeWidth(const CLEDModule& module, float canDepth,
                                                      float strokeWidth, float* clearance,
                                                      int* runs, float* spacing,
                                                      bool* notApplicable);
  // The smallest can-depth low and largest high of the module's records;
  // false when it has none.
  bool GetCanDepthSpan(const CLEDModule& module, float& low, float& high) const;

  bool IsModified() const { return modified_; }
  void SetModified(bool on) { modified_ = on; }

 private:
  bool SaveFile(const char* name, bool custom, std::string* error);
  // One brand's download parsed into records; false when the request
  // failed or the answer held none.
  bool DownloadBrand(const std::string& brand, const char* user, const char* accessWord,
                     std::vector<DensityRecord>& out, std::string& answerBrand);

  bool modified_ = false;
};

// The program's density table, empty until loaded.
CLEDDensityDB& GetLEDDensityDB();
