// The global settings record: every program-wide option in a field of its
// own, named after its key without "Globals." (Globals.Metric is the
// setting "Globals.Metric"). SerializeGlobals moves the whole record to or
// from the current settings store in one walk over the key list of
// services/settings/GlobalSettingsKeys.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/settings/GlobalSettingsKeys.h"

// What the walk does around a key besides reading or writing it. "Load"
// rules apply after reading only; the others after reading and after
// writing, unless said otherwise.
enum class GlobalRule {
  None,
  DevOnly,               // handled only in developer mode; the field keeps its value otherwise
  ReadOnly,              // read, never written
  Metric,                // a negative value becomes 1
  DefaultWidth,          // the default is 157.4803 inches, or 30 when Metric is 0
  DefaultHeight,         // the default is 118.1102 inches, or 20 when Metric is 0
  DefaultTextHeight,     // the default is 1.9685 inches (50 mm), or 2 when Metric is 0
  LastTitleBlock,        // empty becomes the data-folder path of "TitleBlock.LYT"
  TitleBlockTemplate,    // empty becomes the data-folder path of "TitleBlock-<code>.lm"
  AtLeastHundredth,      // a value below 0.01 becomes 0.01
  Elevation,             // load: 0 becomes 2.6179938 (150 degrees)
  DimensioningFont,      // empty becomes "HELVM.fnt"
  EmbeddedBitmapFormat,  // load: -1 becomes 0 with SaveBitmapsUsingJPEG on, else 1
  GPMode,                // in developer mode the field becomes 0 after the key
  Threads,               // the default is the processor count; above 8 is lowered before
  JIT,                   // in developer mode: 0, and the key is not handled
  AlwaysOne,             // the field is 1 and the key is not handled (this product)
  DevElseOne,            // outside developer mode: 1, and the key is not handled
  ZeroToTenth,           // 0 becomes 0.1
  ZeroToOne,             // 0 becomes 1
  NeonArc,               // load: 0 becomes 0.06981317 (4 degrees)
  UserName,              // the default is the user's name from the environment
};

struct GlobalSizeF {
  float w = 0.0f;
  float h = 0.0f;
};

struct GlobalSettingsRecord {
  // Every field holds its table default until the first load.
  GlobalSettingsRecord();

#define LUMAFORM_DECLARE_Int(m) std::int32_t m = 0;
#define LUMAFORM_DECLARE_IntAgain(m)
#define LUMAFORM_DECLARE_IntDefault(m) std::int32_t m = 0;
#define LUMAFORM_DECLARE_Float(m) float m = 0.0f;
#define LUMAFORM_DECLARE_FloatPart(m)
#define LUMAFORM_DECLARE_FloatNonZero(m) float m = 0.0f;
#define LUMAFORM_DECLARE_Text(m) std::string m;
#define LUMAFORM_DECLARE_Text200(m) char m[200] = {};
#define LUMAFORM_DECLARE_Text260(m) char m[260] = {};
#define LUMAFORM_DECLARE_SETTING(kind, member, key, def, rule) LUMAFORM_DECLARE_##kind(member)
  LUMAFORM_GLOBAL_SETTINGS(LUMAFORM_DECLARE_SETTING)
#undef LUMAFORM_DECLARE_SETTING

  // The size of a new layout, in inches (keys "Globals.DefFileSize.w" and
  // "Globals.DefFileSize.h").
  GlobalSizeF DefFileSize;

  // The working folders.
#define LUMAFORM_DECLARE_FOLDER(member, key, label, sub) std::string member;
  LUMAFORM_GLOBAL_FOLDERS(LUMAFORM_DECLARE_FOLDER)
#undef LUMAFORM_DECLARE_FOLDER

  // Run-time values every pass sets without the store.
  std::string ProgramFolder;      // the program's folder, recorded on load
  // The "Download software update" command is offered: the data file
  // "DLU.DAT" was there when the settings were last loaded.
  int DownloadUpdateEnabled = 0;
  int NextGenerationEngine = 1;   // DrawingMode is the raster engine (24564)
  int WirePixelWidth = 2;         // wire pixel width of LED graphics
  int ProcessorCount = 1;         // processors the system reports
  int KeepOutlineWaste = 0;       // "Globals.KeepOutlineWaste" of the switches dialog
  int PDFSkipTinyBitmaps = 0;     // "Globals.PDFSkipTinyBitmaps" of the switches dialog
  int ParallelLiveLEDSetup = 0;   // "Globals.ParallelLiveLEDSetup" of the switches dialog
  // "Globals.DrawLEDModulesOnDemand": placed modules are drawn, and hit,
  // by their corner records; every load and save switches it on.
  int DrawLEDModulesOnDemand = 1;
  // "Show Group Member Names": each group member's name drawn on it; a view
  // toggle that is never kept, so every load and save switches it off.
  int ShowGroupMemberNames = 0;
};

// The program's record.
extern GlobalSettingsRecord Globals;

// Set by the command that clears the program's settings: from then on
// SaveGlobals does nothing for the rest of the run.
extern int SettingsCleared;

// Menu command of the raster drawing engine, DrawingMode's default.
constexpr int kNextGenerationDrawingMode = 24564;

// Loads (load not 0) or saves the whole record. A load makes the simple
// store current and reads "Options.dat" again first, then reads every key,
// the folders and "DEFCLR.DAT"; a save writes every key, "DEFCLR.DAT" and
// the folders, makes sure the folders exist and saves the store. The result
// of a save is false when "Options.dat" could not be written; a load
// answers true.
bool SerializeGlobals(int load);
// The hook runs at every load and every save of SerializeGlobals, after the
// keys are walked (the developer area puts its per-run switches back there).
void SetSerializeGlobalsHook(void (*hook)());
// Traces ">> GetGlobals()" and loads the record.
void GetGlobals();
// Saves the record unless SettingsCleared is set (then true, nothing done).
// The hook set by SetBeforeSaveGlobalsHook runs first (the speller applies
// changed spelling switches there, so that they take effect at once).
bool SaveGlobals();
void SetBeforeSaveGlobalsHook(void (*hook)());
// SaveGlobals.
bool SaveSettings();

// One stored setting of the record, as the key list gives it.
struct GlobalSettingInfo {
  const char* key;
  const char* kind;         // "Int", "Float", "Text" ...
  const char* defaultText;  // null where the default is computed or an integer
  GlobalRule rule;
};
// Every stored setting in walk order (keys handled twice appear twice).
// Only the tests call it; defined in tests/support/probes.
const std::vector<GlobalSettingInfo>& GlobalSettingKeys();
