#include "services/settings/GlobalSettings.h"

#include "services/AppSwitches.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "services/ApplicationFolders.h"
#include "bitmaps/DefaultColors.h"
#include "services/settings/GlobalSettingsHelpers.h"
#include "services/resources/LanguageResources.h"
#include "services/settings/ProfileHelpers.h"
#include "services/settings/RegistrySettingsStore.h"
#include "services/settings/SettingsStore2.h"
#include "core/files/DataFiles.h"
#include "core/DeveloperMode.h"
#include "core/FormatText.h"
#include "core/files/PathHelpers.h"
#include "core/StringHelpers.h"
#include "core/logs/Trace.h"
#include "services/NumberText.h"
#include "platform/files/PlatformFolders.h"

GlobalSettingsRecord Globals;
int SettingsCleared = 0;

namespace {

// Thread counts above this are not kept.
constexpr int kMaxThreads = 8;
// The font folder redirection of developer mode reads this much of its line.
constexpr std::size_t kFontRedirectLength = 258;

struct Pass {
  bool load;
  bool developer;
  CSettingsStore2* store;
};

int ProcessorCount() {
  unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

// The default of "Globals.ThreadsToUse": the processors the system reports
// (the environment variable of the original system is not asked).
int DefaultThreadCount() { return ProcessorCount(); }

std::string UserName() {
  for (const char* name : {"USERNAME", "USER"})
    if (const char* text = std::getenv(name); text && *text) return text;
  return std::string();
}

// The default text of a key, for the rules that compute it.
const char* DefaultText(GlobalRule rule, const char* tableDefault) {
  static std::string userName;
  switch (rule) {
    case GlobalRule::DefaultWidth:
      return Globals.Metric != 0 ? "157.4803" : "30";
    case GlobalRule::DefaultHeight:
      return Globals.Metric != 0 ? "118.1102" : "20";
    // Letters 50 mm high, or 2 inches with inches shown: a line of a few
    // letters fits on the default page of either unit.
    case GlobalRule::DefaultTextHeight:
      return Globals.Metric != 0 ? "1.9685" : "2";
    case GlobalRule::UserName:
      userName = UserName();
      return userName.c_str();
    default:
      return tableDefault;
  }
}

// The rules that decide before a key whether it is handled at all.
template <class T>
bool Enter(const Pass& pass, GlobalRule rule, T& field) {
  switch (rule) {
    case GlobalRule::DevOnly:
      return pass.developer;
    case GlobalRule::ReadOnly:
      return pass.load;
    case GlobalRule::JIT:
      if (!pass.developer) return true;
      field = 0;
      return false;
    case GlobalRule::AlwaysOne:
      field = 1;
      return false;
    case GlobalRule::DevElseOne:
      if (pass.developer) return true;
      field = 1;
      return false;
    case GlobalRule::Threads:
      if (field > kMaxThreads) field = kMaxThreads;
      return true;
    default:
      return true;
  }
}

void LeaveInt(const Pass& pass, GlobalRule rule, std::int32_t& field) {
  switch (rule) {
    case GlobalRule::Metric:
      if (field < 0) field = 1;
      break;
    case GlobalRule::EmbeddedBitmapFormat:
      if (pass.load && field == -1) field = Globals.SaveBitmapsUsingJPEG ? 0 : 1;
      break;
    case GlobalRule::GPMode:
      if (pass.developer) field = 0;
      break;
    case GlobalRule::ZeroToOne:
      if (field == 0) field = 1;
      break;
    default:
      break;
  }
}

void LeaveFloat(const Pass& pass, GlobalRule rule, float& field) {
  switch (rule) {
    case GlobalRule::AtLeastHundredth:
      if (field < 0.01f) field = 0.01f;
      break;
    case GlobalRule::Elevation:
      if (pass.load && field == 0.0f) field = 2.6179938f;
      break;
    case GlobalRule::NeonArc:
      if (pass.load && field == 0.0f) field = 0.06981317f;
      break;
    case GlobalRule::ZeroToTenth:
      if (field == 0.0f) field = 0.1f;
      break;
    default:
      break;
  }
}

void LeaveText(GlobalRule rule, std::string& field) {
  if (!field.empty()) return;
  switch (rule) {
    case GlobalRule::LastTitleBlock:
      field = GetDataFilePath("TitleBlock.LYT");
      break;
    case GlobalRule::TitleBlockTemplate:
      field = GetDataFilePath(
          FormatTemp("TitleBlock-%s.lm", TheLanguageResources().GetLanguageCode().c_str()));
      break;
    case GlobalRule::DimensioningFont:
      field = "HELVM.fnt";
      break;
    default:
      break;
  }
}

void Handle_Int(const Pass& pass, std::int32_t& field, const char* key, const char* def,
                GlobalRule rule) {
  if (!Enter(pass, rule, field)) return;
  if (pass.load)
    pass.store->GetInt(&field, key, DefaultText(rule, def));
  else
    pass.store->SetInt(key, field);
  LeaveInt(pass, rule, field);
}

void Handle_IntAgain(const Pass& pass, std::int32_t& field, const char* key, const char* def,
                     GlobalRule rule) {
  Handle_Int(pass, field, key, def, rule);
}

void Handle_IntDefault(const Pass& pass, std::int32_t& field, const char* key, int def,
                       GlobalRule rule) {
  if (!Enter(pass, rule, field)) return;
  if (pass.load)
    field =
        pass.store->GetIntDefault(key, rule == GlobalRule::Threads ? DefaultThreadCount() : def);
  else
    pass.store->SetInt(key, field);
  LeaveInt(pass, rule, field);
}

void HandleFloat(const Pass& pass, float& field, const char* key, const char* def, GlobalRule rule,
                 bool nonZero) {
  if (!Enter(pass, rule, field)) return;
  const char* defaultText = DefaultText(rule, def);
  if (!pass.load)
    pass.store->SetFloat(key, field);
  else if (nonZero)
    pass.store->GetFloatNonZero(&field, key, defaultText);
  else
    pass.store->GetFloat(&field, key, defaultText);
  LeaveFloat(pass, rule, field);
}

void Handle_Float(const Pass& pass, float& field, const char* key, const char* def,
                  GlobalRule rule) {
  HandleFloat(pass, field, key, def, rule, false);
}

void Handle_FloatPart(const Pass& pass, float& field, const char* key, const char* def,
                      GlobalRule rule) {
  HandleFloat(pass, field, key, def, rule, false);
}

void Handle_FloatNonZero(const Pass& pass, float& field, const char* key, const char* def,
                         GlobalRule rule) {
  HandleFloat(pass, field, key, def, rule, true);
}

void Handle_Text(const Pass& pass, std::string& field, const char* key, const char* def,
                 GlobalRule rule) {
  if (pass.load)
    field = pass.store->GetString(key, DefaultText(rule, def));
  else
    pass.store->SetString(key, field.c_str());
  LeaveText(rule, field);
}

template <std::size_t N>
void HandleBuffer(const Pass& pass, char (&field)[N], const char* key, const char* def) {
  if (pass.load)
    pass.store->GetStringBuf(field, key, def, static_cast<int>(N));
  else
    pass.store->SetString(key, field);
}

void Handle_Text200(const Pass& pass, char (&field)[200], const char* key, const char* def,
                    GlobalRule) {
  HandleBuffer(pass, field, key, def);
}

void Handle_Text260(const Pass& pass, char (&field)[260], const char* key, const char* def,
                    GlobalRule) {
  HandleBuffer(pass, field, key, def);
}

void WalkKeys(const Pass& pass) {
#define LUMAFORM_HANDLE_SETTING(kind, member, key, def, rule) \
  Handle_##kind(pass, Globals.member, key, def, GlobalRule::rule);
  LUMAFORM_GLOBAL_SETTINGS(LUMAFORM_HANDLE_SETTING)
#undef LUMAFORM_HANDLE_SETTING
}

// The default of a working folder: the data folder's "layouts" folder
// (where the seeded layouts are) for layouts, the system's temporary folder
// for scratch files, else a sub-folder of the data folder, where this
// program keeps its per-user files.
std::string DefaultFolder(const char* key, const char* subFolder) {
  if (subFolder) return GetDataFilePath(subFolder);
  if (std::string(key) == "Globals.LayoutsPath") return GetDataFilePath("layouts");
  return PlatformTempFolder();
}

void ReadFolders(const Pass& pass) {
#define LUMAFORM_READ_FOLDER(member, key, label, sub) \
  Globals.member = pass.store->GetString(key, DefaultFolder(key, sub).c_str());
  LUMAFORM_GLOBAL_FOLDERS(LUMAFORM_READ_FOLDER)
#undef LUMAFORM_READ_FOLDER
  if (!pass.developer) return;
  // Developer mode: a "fntredir.dat" in the fonts folder names another one.
  std::ifstream redirect(NativePath(JoinPath(Globals.FontsPath.c_str(), "fntredir.dat")));
  std::string line;
  if (redirect && std::getline(redirect, line)) {
    if (line.size() > kFontRedirectLength) line.resize(kFontRedirectLength);
    line.push_back('\0');
    TrimText(line.data());
    line.resize(std::strlen(line.c_str()));
    if (!line.empty()) Globals.FontsPath = line;
  }
}

void WriteFolders(const Pass& pass) {
  EnsureFolderExists(Globals.ProgramFolder.c_str());
#define LUMAFORM_ENSURE_FOLDER(member, key, label, sub) EnsureFolderExists(Globals.member.c_str());
  LUMAFORM_GLOBAL_FOLDERS(LUMAFORM_ENSURE_FOLDER)
#undef LUMAFORM_ENSURE_FOLDER

  pass.store->SetString("Globals.ImageEditingApp", Globals.ImageEditingApp.c_str());
#define LUMAFORM_WRITE_FOLDER(member, key, label, sub) \
  pass.store->SetString(key, Globals.member.c_str());
  LUMAFORM_GLOBAL_FOLDERS(LUMAFORM_WRITE_FOLDER)
#undef LUMAFORM_WRITE_FOLDER
  // Where the program lives, for the family's other programs: the profile
  // helpers send this one entry to the registry.
  RegistryWriteString("Globals.KestrovaPath", Globals.ProgramFolder.c_str());
  pass.store->SetString("Globals.KestrovaPath", Globals.ProgramFolder.c_str());
  pass.store->SetString("DimensioningFont", Globals.DimensioningFont.c_str());
}

void SetRunTimeValues() {
  Globals.NextGenerationEngine = Globals.DrawingMode == kNextGenerationDrawingMode ? 1 : 0;
  Globals.WirePixelWidth = 2;
  Globals.ProcessorCount = ProcessorCount();
  Globals.KeepOutlineWaste = 0;
  Globals.PDFSkipTinyBitmaps = 0;
  Globals.DrawLEDModulesOnDemand = 1;
  Globals.ShowGroupMemberNames = 0;
  SetAllowDebugOutput(1);
}

// Table defaults for a field before the first load.
void Init_Int(std::int32_t& field, const char* def, GlobalRule rule) {
  field = static_cast<std::int32_t>(NumberTextToInt64(DefaultText(rule, def)));
}
void Init_IntAgain(std::int32_t&, const char*, GlobalRule) {}
void Init_IntDefault(std::int32_t& field, int def, GlobalRule rule) {
  field = rule == GlobalRule::Threads ? DefaultThreadCount() : def;
}
void InitFloat(float& field, const char* def, GlobalRule rule) {
  field = static_cast<float>(NumberTextToDouble(DefaultText(rule, def)));
}
void Init_Float(float& field, const char* def, GlobalRule rule) { InitFloat(field, def, rule); }
void Init_FloatPart(float& field, const char* def, GlobalRule rule) { InitFloat(field, def, rule); }
void Init_FloatNonZero(float& field, const char* def, GlobalRule rule) {
  InitFloat(field, def, rule);
}
void Init_Text(std::string& field, const char* def, GlobalRule rule) {
  field = DefaultText(rule, def);
}
template <std::size_t N>
void InitBuffer(char (&field)[N], const char* def) {
  SafeStrCopy(field, def, N);
}
void Init_Text200(char (&field)[200], const char* def, GlobalRule) { InitBuffer(field, def); }
void Init_Text260(char (&field)[260], const char* def, GlobalRule) { InitBuffer(field, def); }

}  // namespace

GlobalSettingsRecord::GlobalSettingsRecord() {
  // Fields read before them (Metric for the layout size) come first in the
  // list, so their defaults are in place when the later ones are worked out.
#define LUMAFORM_INIT_SETTING(kind, member, key, def, rule) \
  Init_##kind(member, def, GlobalRule::rule);
  LUMAFORM_GLOBAL_SETTINGS(LUMAFORM_INIT_SETTING)
#undef LUMAFORM_INIT_SETTING
}

namespace {
void (*g_eachSerializePass)() = nullptr;
}

void SetSerializeGlobalsHook(void (*hook)()) { g_eachSerializePass = hook; }

bool SerializeGlobals(int load) {
  Pass pass{load != 0, IsDeveloperMode(), nullptr};
  if (pass.load) {
    Globals.ProgramFolder = ApplicationFolders::ProgramFolder();
    // From the first load at start-up on, the diagnostic switch between the
    // simple and the registry store can select the registry store.
    InstallRegistrySettingsStore();
    UseSimpleSettings();
  }
  pass.store = CurrentSettingsStore;
  SetRunTimeValues();
  WalkKeys(pass);
  SetRunTimeValues();
  // The software update is offered while its data file was there when the
  // settings were last loaded.
  if (pass.load) Globals.DownloadUpdateEnabled = FileExists(GetDataFilePath("DLU.DAT")) ? 1 : 0;
  if (g_eachSerializePass) g_eachSerializePass();
  if (pass.load) {
    ReadFolders(pass);
    LoadDefaultColors();
    return true;
  }
  SaveDefaultColors();
  WriteFolders(pass);
  return pass.store->Save();
}

void GetGlobals() {
  TraceMsg(">> GetGlobals()");
  SerializeGlobals(1);
  // The bitmap companion mode is a diagnostic: every load turns it off.
  SetBitmapCompanionMode(false);
}

namespace {
void (*g_beforeSaveGlobals)() = nullptr;
}

void SetBeforeSaveGlobalsHook(void (*hook)()) { g_beforeSaveGlobals = hook; }

bool SaveGlobals() {
  if (g_beforeSaveGlobals) g_beforeSaveGlobals();
  if (SettingsCleared) return true;
  return SerializeGlobals(0);
}

bool SaveSettings() { return SaveGlobals(); }
