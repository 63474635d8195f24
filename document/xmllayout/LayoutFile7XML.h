// The XML layout file (".lm"), the format of new layouts: one XML text
// holding the page and editor settings (the header), every graphic with its
// text, colours, stroke, ids, arrow, dimension, neon, note, fill effects and
// path elements, and the groups.
//
//   <layout>
//     <header file-version width height ... title-block-padding-top>
//       options, export-settings, grid, job, guides, background-color,
//       layers, custom-modules (the custom module types the runs use)
//     <graphics> one "graphic" per graphic (LayoutFile7XML_graphic.cpp)
//     <groups/>
//     <led-summary> the LED summary's own text, not read back
//     <thumbnail> the save's picture
//   </layout>
//
// The file is UTF-8, as its declaration says; a file that is not valid
// UTF-8 (older writers used the Windows code page) is read as
// Windows-1252. Numbers are written as "%g"; lengths are inches, and a
// reader takes "25.4mm" as one inch and "0,5" as a half. Missing values
// read as their defaults.
//
// The class serves one save or one load: Open (mode 1 writes, any other
// reads), then AltSaveLayoutData or Load, then Close. It has no parts; of
// the record file it uses only the operations the front end calls. In
// bitmap companion mode (GetBitmapCompanionMode) the blends' bitmaps go to
// the layout's ".kvb" file (BitmapCompanionFile.h). The "thumbnail" element holds the
// picture file of the save in hexadecimal (LayoutFile7XML_thumbnail.cpp);
// the layout reader passes over it and ReadThumbnail reads it alone.
#pragma once

#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/LayoutFile.h"
#include "document/xml/XmlNodeWrapper.h"

class CBitmapCompanionFile;
class CBlender;
class CXmlDocumentWrapper;
class ImageBitmap;
class CGraphic;
class CGroup;
class CLayer;
class CLogFile;
class CXmlStream;
struct VEC;

class CLayoutFile7XML : public CLayoutFile {
 public:
  // Load flags: bit 0 keeps the editor's file globals and page size, bit 1
  // its guides (none read, none written), bit 2 its layers.
  static constexpr DWORD kKeepFileGlobals = 0x1;
  static constexpr DWORD kSkipGuides = 0x2;
  static constexpr DWORD kSkipLayers = 0x4;
  // Second import flags: every graphic goes to the target layer.
  static constexpr DWORD kSingleLayer = 0x2000;

  explicit CLayoutFile7XML(CLayoutFileEditor* editor = nullptr);
  ~CLayoutFile7XML() override;

  void InitNew() override;
  // Nothing to read before Load: 1.
  int DBF_ReadHeader() override { return 1; }
  // Closes the stream that is open; 1.
  int Close() override;
  int CloseNoWrite() override { return Close(); }
  // Writes the whole document into the file Open opened and closes it;
  // always 1. errorText says why when the document could not be written
  // (a blend holding a bitmap, which this format cannot store yet, or a
  // write that failed); nothing is written then.
  // In companion mode the ".kvb" goes in place at once when the layout
  // was written under its own name (fileName); written to a temporary
  // file, the layout and its companion go in place together in
  // ReplaceTarget. A companion that cannot be written or put in place
  // fails the save as a layout write would.
  int AltSaveLayoutData(const std::string& fileName, const std::string& thumbnailPath,
                        std::string& errorText) override;
  // Renames the layout over the target with its companion when one waits
  // (CBitmapCompanionFile::CommitWithLayout), else as every layout file.
  bool ReplaceTarget(const std::string& temp, const std::string& target, bool& told) override;
  bool SupportsTemplateText() override { return true; }
  bool CheckIntegrity() override { return IsOpen(); }
  bool IsOpen() const override;
  int GetHeaderSize(CLayoutFileEditor* editor) override;
  // Mode 1 opens the file for writing, any other mode for reading.
  CLayoutFile* Open(const std::string& path, int mode, CLayoutFileEditor* editor) override;
  // Parses the file and builds its layout into the editor: 1, or 0 after
  // showing why (a parse error with its line and column; the editor is
  // left as it was).
  int Load(CLayoutFileEditor* editor, const std::string& path) override;
  // The XML layout has no recovery: the same as Load.
  int RecoverLoad(CLayoutFileEditor* editor, const std::string& path) override {
    return Load(editor, path);
  }

  // The "header" element, to a writer inside "layout".
  virtual void WriteHeader(CXmlStream& xml);
  // "custom-modules": the module types marked custom (LED_MOD_CUSTOM) that
  // the runs of the graphics written hold, each once; nothing without any.
  void WriteCustomModules(CXmlStream& xml);
  // Reads the four title-block paddings of the parsed document into the
  // editor again (missing: 5, 20, 22, 7; 0 becomes 10).
  void ReadTitleBlockPaddings();

  // The picture of the file's "thumbnail" element, decoded from its JPEG
  // or BMP bytes; false, the picture unchanged, when the file cannot be
  // read or parsed, has no thumbnail, or its bytes are no picture.
  bool ReadThumbnail(const std::string& fileName, ImageBitmap& picture);

  // Parses the text (as Load does) without building anything: the
  // document's root, or false after keeping the parse error.
  bool ParseText(const std::string& text);
  // The parse error of the last ParseText, with its line and column.
  const std::string& GetParseError() const { return parseError_; }

  // Set by the callers between construction and Load.
  std::string LayerPrefix;
  CGroup* MergeGroup = nullptr;
  DWORD GroupIdShift = 0;
  DWORD LinkIdOffset = 0;
  // When set, the graphics written instead of all of the editor's.
  const std::vector<CGraphic*>* GraphicsToSave = nullptr;
  DWORD LoadFlags = 0;
  DWORD ImportFlags = 0;
  DWORD ImportFlags2 = 0;
  CLayer* TargetLayer = nullptr;

  // Filled by Load.
  std::vector<CGraphic*> LoadedGraphics;
  std::vector<CGroup*> LoadedGroups;
  // The file's layer ids and the names of the layers they became.
  std::map<LONG, std::string> LayerMap;

 private:
  // Parses the file as ParseText parses a text, the bytes parsed where they
  // are read (CXmlDocumentWrapper::LoadFileInPlace).
  bool ParseFile(const std::string& path);
  // Keeps the document of a parse, or its error.
  bool KeepParse(CXmlDocumentWrapper& document, bool parsed);
  void ParseHeader();
  // Each custom module of the header updates the database entry of its
  // type that is not custom (else the custom one an earlier load added),
  // or joins the database marked custom; then the custom module files are
  // saved.
  void ParseCustomModules(const CXmlNodeWrapper& header);
  void ParseGraphics();
  // What the graphics of one load share while they are read.
  struct GraphicsReading;
  void ParseGraphic(const CXmlNodeWrapper& element, GraphicsReading& reading);
  // The "groups" element: each child a new group of the editor, its ids
  // raised by the group-id shift.
  void ParseGroups();
  void ParseGroup(const CXmlNodeWrapper& element);
  void WriteDocument(CXmlStream& xml);
  // The "led-summary" text of the summary pass over the graphics to be
  // written (the pass also brings their LED information up to date, so it
  // runs before they are written); empty when it found no LED run.
  std::string BuildLEDSummaryText(const std::vector<CGraphic*>& graphics);
  // The "thumbnail" element of the save's picture file, when it has bytes.
  void WriteThumbnail(CXmlStream& xml);
  // A line of "loadlm.log" and of "layers.log", both open for the whole
  // load; the parts' form puts the line together from its pieces (at most
  // 511 characters, as FormatTemp511 gives a line). A load writes several
  // lines for each graphic, so they are gathered and handed to each log in
  // pieces of about 64 KB; EndLogs hands over the rest and closes both.
  void LoadLog(std::string_view text);
  void LoadLog(std::initializer_list<std::string_view> parts);
  void LayersLog(std::string_view text);
  void LayersLog(std::initializer_list<std::string_view> parts);
  void EndLogs();

  std::string fileName_;
  // The picture file of the save in progress; empty for none.
  std::string thumbnailPath_;
  std::ofstream out_;
  bool reading_ = false;
  CXmlNodeWrapper root_;
  XmlDocumentRef document_;
  std::string parseError_;
  std::unique_ptr<CLogFile> loadLog_;
  std::unique_ptr<CLogFile> layersLog_;
  // The lines gathered for each log and not handed to it yet.
  std::string loadLogLines_;
  std::string layersLogLines_;
  // The bitmap companion file of the save (in companion mode) or of the
  // load (made on the first bitmap that names it).
  std::unique_ptr<CBitmapCompanionFile> companion_;
};

// The thumbnail picture file's bytes as the "thumbnail" element's text:
// two upper-case hexadecimal digits a byte, a line feed after every 50
// bytes.
std::string HexEncodeThumbnail(const std::string& bytes);

// The "graphic" element of a graphic. With a companion file in companion
// mode the blend's bitmap goes there, its index kept in the blend; a
// bitmap the companion cannot take is written inline.
void WriteGraphicXML(CXmlStream& xml, CGraphic& graphic, CBitmapCompanionFile* companion = nullptr);
// The "group" element of a group: its fields, no members (each object
// names its group by "ownerid").
void WriteGroupXML(CXmlStream& xml, const CGroup& group);
// The attributes of a "graphic" element into the graphic, in the order the
// writer writes them (name, template text, types, owner, sizes, bounds,
// origin, scales, turn, slants, alignment, flags); a scale the element
// lacks is scaleIfAbsent.
void ReadGraphicAttributesXML(const CXmlNodeWrapper& element, CGraphic& g, double scaleIfAbsent);
// One "v" element, and the element it holds.
void WriteVectorXML(CXmlStream& xml, const VEC& v);
VEC ReadVectorXML(const CXmlNodeWrapper& element);
// The LED data of a graphic as child elements of the open element
// ("power-supply", "led-info", "led-data", "module-drawing-links"), and
// reading them from an element; the number of LED runs read.
void WriteGraphicLEDXML(CXmlStream& xml, const CGraphic& graphic);
int ReadGraphicLEDXML(const CXmlNodeWrapper& element, CGraphic& graphic);
// The links of a "module-drawing-links" element into the graphic's (those
// it had go): at most 49, each once; with normalizeBrand each brand is
// respelled by it first.
void ReadModuleDrawingLinks(const CXmlNodeWrapper& element, CGraphic& g,
                            std::string (*normalizeBrand)(const std::string&) = nullptr);
// The "fill-effects" element of a blend, its bitmap inline or, with a
// companion index of 0 or more, named by that index; and reading one into
// a blend, a bitmap named by "swbindex" coming from the layout's companion
// file (none without one).
void WriteFillEffectsXML(CXmlStream& xml, const CBlender& blend, int companionIndex = -1);
void ReadFillEffectsXML(const CXmlNodeWrapper& element, CBlender& blend,
                        CBitmapCompanionFile* companion = nullptr,
                        const std::string& layoutFileName = std::string());
// The seven colour attributes of a colour on the open element, and
// reading them from an element.
void WriteColorAttributes(CXmlStream& xml, const CColor6& color);
CColor6 ReadColorAttributes(const CXmlNodeWrapper& element);
// An attribute whose value keeps its line breaks: every carriage return
// and line feed written as a character reference, as a raw one in an
// attribute is read back as a blank by every XML reader.
void WriteMultiLineAttribute(CXmlStream& xml, const char* name, const std::string& text);
