// The module database: the array of module rows that every LED feature
// reads, with the last used module and the brands that loading lets
// through. One program-wide instance, reached through GetLEDModules().
//
// Archive form (Serialize): the class library's element count, then every
// row as its whole record of LEDMODULE_RECORD_SIZE bytes
// (CLEDModule::SerializeRecord). The last used module and the brand list
// are settings and not part of it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "led/modules/LEDModule.h"
#include "platform/windows/WinTypes.h"

class CArchive;
struct LEDBrandRow;

class CLEDModules : public std::vector<CLEDModule> {
 public:
  CLEDModules() = default;
  CLEDModules(const CLEDModules&) = delete;
  CLEDModules& operator=(const CLEDModules&) = delete;
  virtual ~CLEDModules() = default;

  // Storing writes the count and the rows. Loading reads the count, refuses
  // (CArchiveException, rows unchanged) a count the archive cannot hold,
  // and replaces the rows by those read.
  virtual void Serialize(CArchive& ar);

  // A copy appended at the end; answers its index.
  std::size_t Add(const CLEDModule& module);
  // A copy stored at the index; nothing when the index is out of range.
  void SetAt(std::size_t index, const CLEDModule& module);
  // True when no brand is selected or the brand is one of the selected
  // ones (exact comparison).
  bool IsBrandSelected(const std::string& brand) const;

  // Setting "LEDModLastUsedIndex".
  LONG LastUsedIndex = 0;
  // Setting "LEDLastUsedBrand".
  std::string LastUsedBrand;
  // Setting "LEDLastUsedModule".
  std::string LastUsedModule;
  // The brands loading lets through; empty lets every brand through.
  std::vector<std::string> SelectedBrands;
  // Supplier files are kept encrypted with the ending ".xmle" (off unless
  // the installation turns it on).
  bool ProtectedModuleFiles = false;

  // Loading (LEDModules_load.cpp).
  // The start-up entry: LoadDatabase.
  int Load() { return LoadDatabase(); }
  // Empties the database, reads the last used settings, unpacks the data
  // cabinets not yet unpacked, then appends the modules of every brand
  // file of GetBrandList in table order, then the custom modules
  // (LoadCustomModules). Logs to "led-db-load.log".
  // Answers the row count.
  int LoadDatabase();
  // Appends the modules of a module document, each document sorted stably
  // by Sort. A brand text other than "" and "brand" replaces that brand's
  // rows; "brand" replaces the rows of the first module's brand. Rows are
  // removed only once the document has parsed. The custom flag marks every
  // module LED_MOD_CUSTOM. Answers the count read (0 for a bad document,
  // after the question of LoadXMLWithPrompt, which names the source file
  // when one is given, else the brand).
  int LoadModulesFromXML(const std::string& xml, const std::string& brand, bool custom,
                         const std::string& sourcePath = std::string());
  // The codes of the brand table that SelectedBrands lets through, in
  // table order; answers their count.
  int GetBrandList(std::vector<std::string>& codes) const;
  // The codes of the brand table in table order, with onlyLoaded only those
  // SelectedBrands lets through; with customBrands the brands of the
  // custom modules (LED_MOD_CUSTOM) follow, sorted, each once. Answers the
  // count.
  int GetBrandList(std::vector<std::string>& codes, bool onlyLoaded, bool customBrands) const;
  // The data-folder path of "<prefix>LED\Modules\<brand name>.xml" (the
  // ".xmle" file instead when protected files are on and it exists);
  // empty for a code not in the table.
  std::string GetBrandXMLPath(const std::string& code, const std::string& prefix) const;
  // Removes every row of that Brand (exact), keeping the others' order.
  void RemoveBrand(const std::string& brand);
  // Unpacks each data cabinet whose marker log is missing; answers how
  // many were unpacked.
  static int UnpackDataCabinets();

  // Downloads from the LED database web service (LEDModules_web.cpp).
  // One brand's modules: without a user name "/dump_xml.php?&Brand=%s&pp=0"
  // with the public account; with one the development dump
  // "/dump_dev_xml.php?&pp=0&Brand=%s" with that account, the brand empty
  // unless filterBrand is set. The answer replaces the brand's rows once it
  // has parsed (a failed request leaves them). Logs to
  // "update-led-database.log"; answers the modules loaded, also through
  // count when given.
  int LoadBrandFromWebXML(const std::string& brand, const char* user, const char* password,
                          int* count, bool filterBrand);
  int LoadBrandFromWeb(const std::string& brand) {
    return LoadBrandFromWebXML(brand, nullptr, nullptr, nullptr, true);
  }
  // Every production brand file of "/dump_xml_all.php?pp=0" into
  // "LED\Modules": each "# File: <name>" line starts a file whose name
  // must be a plain file name (others are logged and skipped), written
  // whole through a temporary file. A cancel or failed request writes
  // nothing; a file that cannot be written stops the download (message
  // 16002). The rows in memory are not touched. Answers the files written.
  int LoadAllProductionFromWebXML(class CProgressLink* progress);

  // Look-ups and ordering (LEDModules_lookup.cpp).
  // The first row matching the module: by Brand and Part_Number when the
  // module has LED_MOD_MATCH_PART or is of "GE Lighting Solutions", else
  // also by Module_Name.
  CLEDModule* FindModule(const CLEDModule& module);
  // The same with the row's own LED_MOD_MATCH_PART deciding; rows with
  // LED_MOD_CUSTOM are left out when skipCustom is set.
  CLEDModule* FindDatabaseModule(const CLEDModule& module, bool skipCustom);
  // Brand and "<Module_Name> - <Part_Number>".
  CLEDModule* FindByBrandAndName(const std::string& brand, const std::string& module);
  CLEDModule* FindByBrandAndPartNumber(const std::string& brand, const std::string& partNumber);
  // The row at the index (copied into out when given); null out of range.
  CLEDModule* GetModuleAt(std::size_t index, CLEDModule* out = nullptr);
  // Rows whose Brand equals the text exactly (the rows the supplier file
  // writer writes).
  int CountBrandModules(const std::string& brand) const;
  // Copies of the rows whose Brand equals the text, in database order;
  // answers their count.
  int GetModulesOfBrand(std::vector<CLEDModule>& out, const std::string& brand) const;
  // Every Brand text of the rows once, sorted; answers their count.
  int GetModuleBrands(std::vector<std::string>& out) const;
  // A row without LED_MOD_CUSTOM has this Brand.
  bool HasBrandModules(const std::string& brand) const;
  // Removes the first row that is the same module.
  bool RemoveModule(const CLEDModule& module);
  // The display texts of the brand's rows (every row with no brand) in
  // database order, with their indexes; renumbering sets their Sort to
  // "001", "002" ... Answers the database's row count.
  int FillList(std::vector<std::string>& texts, const std::string* brand,
               std::vector<std::size_t>* indexes, bool renumber);
  // Max_Center_To_Center becomes Gap where it is 0; answers the rows
  // changed.
  int FillMissingMaxSpacing();
  // Exchanges the row with the previous (next) row of the same brand;
  // nothing when there is none. Logs to "modules-brand.log".
  void MoveModuleUp(std::size_t index);
  void MoveModuleDown(std::size_t index);
  void SwapWithPrevious(std::size_t index);
  void SwapWithNext(std::size_t index);
  void SetLastUsedModule(const CLEDModule* module);
  // The current module: the row of the last used brand and module, else
  // the row at the last used index; null when neither names a row.
  CLEDModule* GetCurrentModule();
  int SaveLastUsedSettings();
  // The default module: the row of the last used brand and module; when
  // there is none, the house module of "Zumal" ("COB35 - ZUMAL - ZLCOB35")
  // becomes the last used one and is searched for. When that is missing
  // too (the default data holds no such module) the first row is the
  // default, so a database with rows never answers null.
  CLEDModule* GetDefaultModule();
  // Copies the default module into the record, keeping the record's
  // placement (run link, centre, angles, position on the run). False,
  // record untouched, for an empty database.
  bool CopyDefaultModule(CLEDModule& record);
  // The last used settings, then every brand's supplier file with the
  // prefix; answers the number of brand codes (0 for an empty database,
  // which writes nothing).
  int SaveDatabase(const std::string& prefix);
  // The brand's name from the table, or "".
  static std::string GetBrandDisplayName(const std::string& code);
  // The supplier codes that offer a title-block template. This
  // installation offers the template of one supplier: the first brand that
  // loading lets through (none for an empty brand table).
  void GetTitleBlockSuppliers(std::vector<std::string>& codes) const;
  // A supplier's name from the supplier (brand) table; "" for an unknown
  // code.
  static std::string GetSupplierDisplayName(const std::string& code) {
    return GetBrandDisplayName(code);
  }
  static void EnsureModulesFolder();
  void LogBrandModules(const std::string& brand, const char* heading) const;
  // The price of the module from the price list (loaded on first use).
  float GetModulePrice(const CLEDModule& module) const;

  // Legacy module files (LEDModules_dat.cpp): each brand's modules in one
  // RC4-enciphered text "LED\MOD\<code>.DAT" of the data folder, keyed by
  // the setting "LEDModules.DATPassword.<code>", else
  // "LEDModules.DATPassword" (both empty by default: the brand is
  // skipped). Passwords are never logged.
  // Appends the modules of a deciphered legacy file's text: a "V<n>"
  // line, a number line, for version 2 and later the record count, then
  // one record line each (CLEDModule::ReadDATRecord) up to that count. A
  // text that is no legacy module file (its header, or a record line of
  // more than 25 fields or holding a NUL) adds nothing: false, with the
  // reason in why when given.
  bool ReadDATText(const std::string& text, std::string* why = nullptr);
  // ReadDATText of a deciphered file; false when it cannot be read.
  bool ReadDATFile(const std::string& path, std::string* why = nullptr);
  // Every row of the brand table, in table order.
  static void GetEnabledBrands(std::vector<LEDBrandRow>& brands);
  // The data-folder path of "LED\MOD\<code>.DAT" of the brand (its code or
  // its name); empty when the brand is not in the table.
  static std::string GetBrandDATPath(const std::string& brand);
  // The password of the brand code's legacy file; empty when none is set.
  static std::string GetBrandDATPassword(const std::string& code);
  // The conversion command: the database cleared, every brand's legacy
  // file deciphered in memory and read, then the supplier files written
  // under "CONVERT_LED\Modules" (SaveDatabase with the prefix "CONVERT_");
  // the closing message counts the files written and names the brands
  // without a password and the files that did not read. The database keeps
  // the converted modules. Answers the supplier files written.
  int ConvertDATFiles();

  // Custom modules (LEDModules_custom.cpp).
  // A layout file's custom module copied onto a database entry: its unit
  // marker, brand, name, part number, series, length, width, depth, LEDs,
  // watts, colour, modules per foot, maximum centre-to-centre distance,
  // spread angle, output lumens, gap and sort text; the entry keeps its
  // other values (minimum centre-to-centre distance, gaps, multiplier,
  // codes and flags).
  static void CopyFileModule(CLEDModule& entry, const CLEDModule& file);
  // Every module whose brand is not in the brand table gets
  // LED_MOD_CUSTOM; then the folder "LED\CustomModules" of the data folder
  // holds one "<brand>.xml" module document per custom brand; the file of
  // a brand that has no custom module any more (a module document whose
  // modules are all of the brand its name gives) is removed, every other
  // file of the folder stays. A brand that is no plain file name
  // (separators, "..", control characters) gets no file. Answers the
  // files written.
  int SaveCustomModules();
  // Appends the modules of every "*.xml" module document of
  // "LED\CustomModules", marked LED_MOD_CUSTOM, leaving out a module the
  // database already holds (CLEDModule::IsSameModule). A file that is no
  // module document adds nothing. Answers the modules appended.
  int LoadCustomModules();

 private:
  // The logs of the documents of one load, each opened at its first use
  // and kept open for the rest.
  struct DocumentLogs;
  int LoadModulesFromXML(const std::string& xml, const std::string& brand, bool custom,
                         const std::string& sourcePath, DocumentLogs& logs);
  void SwapRows(std::size_t a, std::size_t b);
};

// One row of the built-in brand table: the code and the brand's name (the
// Brand of its modules and the base name of its supplier file).
struct LEDBrandRow {
  const char* code;
  const char* name;
};
// The 84 rows, in table order.
const std::vector<LEDBrandRow>& LEDBrandTable();
// The text equals a brand name of the table.
bool IsKnownBrandName(const std::string& text);
// The code of the first row whose name equals the text, and the name of
// the first row whose code equals it, case ignored; empty when none does.
std::string BrandKeyFromName(const std::string& name);
std::string BrandNameFromKey(const std::string& key);
// "Int'l Light Tech" becomes "Intl Light Tech"; other texts stay.
std::string NormalizeBrandName(const std::string& brand);
// Writes the supplier file of one brand with the path prefix: every row
// whose Brand equals the brand's name, in database order, through a
// temporary file renamed over the old one. A brand without rows keeps its
// file unless writeEmpty is set (then the file holds no module, so that
// rows the user removed stay removed). False when the code is not in the
// table or the file could not be written (the old file is then unchanged).
bool WriteSupplierModulesToXML_Names(const CLEDModules& modules, const std::string& code,
                                     const std::string& prefix, bool writeEmpty = false);
// The same for the program's database.
bool WriteSupplierModulesToXML_Names(const std::string& code, const std::string& prefix);
// Loads the XML text into the document; on a parse error asks "Continue?"
// (Yes/No) with the label (the file's path or the brand), the parser's
// reason and its line and column, and answers the reply (non-zero for
// Yes). Answers 1 when it parsed; parsed, when given, tells
// which.
int LoadXMLWithPrompt(class CXmlDocumentWrapper& document, const std::string& xml,
                      const std::string& label, bool* parsed = nullptr);

// The program's module database, made empty on first use and kept until
// the program ends. User-interface thread only.
CLEDModules& GetLEDModules();
