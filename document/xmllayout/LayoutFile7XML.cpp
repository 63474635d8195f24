/*
 * Saves a layout as one XML text and rebuilds an editor's layout from such a text. On saving, Open
 * must have opened the output stream first; AltSaveLayoutData then has WriteDocument build the
 * document in memory, writes it in one go and closes the stream. On loading, Load parses the file
 * into root_, reads header, graphics and groups in that order, and then runs a fixed chain of
 * editor passes that links and regenerates what was read. The readers and writers meet only in
 * element and attribute names, so a name changed on one side must change on the other. The
 * companion bitmap file, the two gathered logs and the last parse error are kept as members
 * between calls.
 */
#include "document/xmllayout/LayoutFile7XML.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <exception>
#include <set>
#include <sstream>

#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/BottomProgress.h"
#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/ProgramVersion.h"
#include "core/StringHelpers.h"
#include "core/files/FileHelpers.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "document/binary/LayoutFile7.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlStream.h"
#include "document/xmllayout/BitmapCompanionFile.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleSubstitutions.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDSummary.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kIdLoadError = 16016;

// Filled with file name, line, column and reason, in that order, by KeepParse and again by Load
// for a wrong root element. A translated text has to keep the same placeholders in the same order.
const char* const kParseErrorText =
    "XML parsing error:\n\nFile:\n%s\n\nLine: %d\nColumn: %d\n\n%s\n";

// Option-word bits the header stores one by one.
struct OptionBit {
  const char* name;
  WORD bit;
};
// WriteHeader and ParseHeader both walk this table, so a bit added here is saved and loaded
// without further code. Bits of DisplayOptions that are not listed are not stored, and loading
// leaves them as they are in the editor.
constexpr OptionBit kOptionBits[] = {{"show-loop-dir", 0x1},
                                     {"show-fills", 0x2},
                                     {"auto-square", 0x10},
                                     {"show-guides", 0x20},
                                     {"show-rulers", 0x80}};
// The order left, bottom, right, top is the index order of the page's TitleBlockPadding, and
// kPaddingDefaults runs parallel to it. Reordering one of the three alone would swap paddings in
// stored files.
const char* const kPaddingNames[4] = {"title-block-padding-left", "title-block-padding-bottom",
                                      "title-block-padding-right", "title-block-padding-top"};
constexpr float kPaddingDefaults[4] = {5, 20, 22, 7};

std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[128] = {};
  std::strftime(text, sizeof text, "%b %d, %Y %I:%M %p %Z", &local);
  return text;
}

// The version numbers of the program's version text, without the leading
// "Version ".
std::string VersionNumbers() {
  const std::string& full = GetFullVersionText();
  // A search backwards from position 0 can match only at the start, so this is a prefix test; 8 is
  // the length of the prefix with its blank. A text without the prefix is returned whole.
  return full.rfind("Version ", 0) == 0 ? full.substr(8) : full;
}

// Gives left, top, right and bottom with commas between them. The numbers go through a CXmlStream
// so that they are formatted like the other values of the document.
std::string RectText(const FRECT& r) {
  std::ostringstream text;
  CXmlStream xml(text);
  xml.PutValue(r.left)
      .PutRaw(",")
      .PutValue(r.top)
      .PutRaw(",")
      .PutValue(r.right)
      .PutRaw(",")
      .PutValue(r.bottom);
  return text.str();
}

// Every line feed as carriage return and line feed, as the file stream of
// the Windows program stores the document.
std::string WithCrLf(const std::string& text) {
  std::string out;
  // Reserves room for one line feed in every 16 characters; a text with more of them still works,
  // as the string grows.
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // The carriage return is added without looking at the character before, so "a\nb" becomes four
    // bytes, but a text that already holds "\r\n" would get a second carriage return. The input
    // must therefore hold plain line feeds.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The header readers chain this without testing whether the element exists, and give a default
// with each numeric value they read from the result.
CXmlNodeWrapper Child(const CXmlNodeWrapper& node, const char* name) {
  return CXmlNodeWrapper(node.GetChildElement(name));
}

}  // namespace

void WriteColorAttributes(CXmlStream& xml, const CColor6& color) {
  CColor6 stored;
  color.MakeStoredCopy(stored);
  // The length is bounded by the array size because a name that fills the whole array need not end
  // in a NUL. The stored copy supplies only the two texts; model and components come from the
  // colour itself.
  xml.Attribute("name", std::string(stored.name, strnlen(stored.name, sizeof stored.name)));
  xml.Attribute("palette",
                std::string(stored.palette, strnlen(stored.palette, sizeof stored.palette)));
  xml.Attribute("type", static_cast<std::uint32_t>(color.value.model));
  xml.Attribute("c1", static_cast<std::uint32_t>(color.value.comp[0]));
  xml.Attribute("c2", static_cast<std::uint32_t>(color.value.comp[1]));
  xml.Attribute("c3", static_cast<std::uint32_t>(color.value.comp[2]));
  xml.Attribute("c4", static_cast<std::uint32_t>(color.value.comp[3]));
}

void WriteMultiLineAttribute(CXmlStream& xml, const char* name, const std::string& text) {
  // The line breaks are replaced after the escaping: done before, the ampersands of the character
  // references would be escaped themselves and read back as plain text. The result goes out raw
  // for the same reason. As no raw line feed is left in the value, WithCrLf does not alter it on
  // the way to the file.
  const std::string escaped = ReplaceAll(CXmlStream::EscapeText(text), "\r", "&#13;");
  xml.Put(XmlAttribute(name)).PutRaw(ReplaceAll(escaped, "\n", "&#10;"));
}

CColor6 ReadColorAttributes(const CXmlNodeWrapper& element) {
  static constexpr std::array<const char*, 7> kNames = {"name", "palette", "type", "c1",
                                                        "c2",   "c3",      "c4"};
  // Fetches the seven texts in one call, in the order of kNames. The indexes below depend on that
  // order: 2 is the model, and 3 + i reaches "c1" to "c4" for i from 0 to 3.
  const std::array<const char*, 7> text = element.GetAttributeTexts(kNames);
  CColor6 color;
  color.SetName(text[0]);
  color.SetPalette(text[1]);
  // The number is narrowed to a byte here and the components to 16 bits below, so a larger value
  // in the file loses its upper bits rather than being refused.
  color.value.model = static_cast<BYTE>(CXmlNodeWrapper::LongOfText(text[2], 0));
  for (int i = 0; i < 4; ++i)
    color.value.comp[i] = static_cast<WORD>(CXmlNodeWrapper::LongOfText(text[3 + i], 0));
  return color;
}

CLayoutFile7XML::CLayoutFile7XML(CLayoutFileEditor* editor) { LayoutEditor = editor; }

CLayoutFile7XML::~CLayoutFile7XML() {
  // Hands over lines that are still gathered, which would otherwise be lost with the strings.
  EndLogs();
  Close();
}

namespace {

constexpr std::size_t kLogLineLimit = 511;
// The gathered text is handed over once it reaches this size, tested after each line, so it can
// exceed it by the length of the last line.
constexpr std::size_t kLogHandOver = 64 * 1024;

// Hands the gathered lines to the log, each line as the log writes it.
void HandOverLines(CLogFile& log, std::string& lines) {
  if (lines.empty()) return;
  // Relies on the gathered text ending in a line feed, which both gathering functions add after
  // every line. The C string passed on below is complete because they also cut each piece at its
  // first NUL.
  lines.pop_back();  // the log adds the last line feed
  log.Write(lines.c_str());
  lines.clear();
}

// Adds one line of the parts to the gathered lines: the parts cut at 511
// characters and the line at its first NUL, as a line formatted into a
// text of 511 and written as a C string was.
void GatherLine(CLogFile* log, std::string& lines, std::initializer_list<std::string_view> parts) {
  if (!log) return;
  std::size_t room = kLogLineLimit;
  for (std::string_view part : parts) {
    // The smallest of three limits: the first NUL (a huge number when there is none), the part's
    // length and the room left. With parts of 500 and 20 characters the second has room for 11,
    // which makes the line exactly 511 long.
    const std::size_t end = std::min({part.find('\0'), part.size(), room});
    lines.append(part.data(), end);
    // A part that was cut ends the line, so later parts are dropped even if they would fit. This
    // is what makes a NUL in one part end the whole line.
    if (end < part.size()) break;
    room -= end;
  }
  lines.push_back('\n');
  if (lines.size() >= kLogHandOver) HandOverLines(*log, lines);
}

// A whole text is one line of any length up to its first NUL.
void GatherText(CLogFile* log, std::string& lines, std::string_view text) {
  // Without an open log the text is dropped, so the log methods can be called outside a load, for
  // instance when nothing but ParseText has run.
  if (!log) return;
  lines.append(text.data(), std::min(text.find('\0'), text.size()));
  lines.push_back('\n');
  if (lines.size() >= kLogHandOver) HandOverLines(*log, lines);
}

}  // namespace

void CLayoutFile7XML::LoadLog(std::string_view text) {
  GatherText(loadLog_.get(), loadLogLines_, text);
}

void CLayoutFile7XML::LoadLog(std::initializer_list<std::string_view> parts) {
  GatherLine(loadLog_.get(), loadLogLines_, parts);
}

void CLayoutFile7XML::LayersLog(std::string_view text) {
  GatherText(layersLog_.get(), layersLogLines_, text);
}

void CLayoutFile7XML::LayersLog(std::initializer_list<std::string_view> parts) {
  GatherLine(layersLog_.get(), layersLogLines_, parts);
}

// Can be called repeatedly: once the logs are closed it finds nothing to hand over. The lines must
// be handed over before the reset, as the log objects are gone after it. Load calls it before
// opening new logs, after success and on an exception.
void CLayoutFile7XML::EndLogs() {
  if (loadLog_) HandOverLines(*loadLog_, loadLogLines_);
  if (layersLog_) HandOverLines(*layersLog_, layersLogLines_);
  loadLogLines_.clear();
  layersLogLines_.clear();
  loadLog_.reset();
  layersLog_.reset();
}

// Sets the base class's part and block bookkeeping to zero, as this format has no parts.
void CLayoutFile7XML::InitNew() {
  PartCount = FirstPart = LastPart = CurPart = 0;
  NextPartOffset = 0;
  FreeBlock = 0;
}

// Leaves companion_ alone on purpose of the save sequence: AltSaveLayoutData closes the stream at
// its end, and ReplaceTarget may still need the waiting companion afterwards.
int CLayoutFile7XML::Close() {
  if (out_.is_open()) out_.close();
  reading_ = false;
  return 1;
}

bool CLayoutFile7XML::IsOpen() const { return out_.is_open() || reading_; }

int CLayoutFile7XML::GetHeaderSize(CLayoutFileEditor* editor) {
  (void)editor;
  return 0;
}

// Returns this object even when the file could not be opened, so a caller learns of the failure
// from IsOpen or CheckIntegrity and not from the result.
CLayoutFile* CLayoutFile7XML::Open(const std::string& path, int mode, CLayoutFileEditor* editor) {
  Close();
  LayoutEditor = editor;
  Editor = editor;
  fileName_ = path;
  Path = path;
  if (mode == DBFILE::create) {
    // An existing file is emptied at this moment, before any of the document is built. Binary mode
    // keeps the stream from translating line ends, which WithCrLf has already set.
    out_.open(path, std::ios::binary | std::ios::trunc);
  } else {
    std::ifstream probe(path, std::ios::binary);
    // Only records that the file could be opened; the probe stream closes at the end of the block.
    // Load opens the file again by its own path.
    reading_ = probe.is_open();
  }
  return this;
}

int CLayoutFile7XML::AltSaveLayoutData(const std::string& fileName,
                                       const std::string& thumbnailPath, std::string& errorText) {
  thumbnailPath_ = thumbnailPath;
  // The result is 1 here as well, so errorText is the only sign that a save failed.
  if (!out_.is_open()) {
    errorText = "The file is not open";
    return 1;
  }
  companion_.reset();
  if (GetBitmapCompanionMode()) {
    companion_ = std::make_unique<CBitmapCompanionFile>();
    // When the companion cannot be opened the save goes on without one, and the graphics writer is
    // then given a null companion.
    if (!companion_->Open(fileName)) companion_.reset();
  }
  // The whole document is built in memory before the first byte is written, so an exception thrown
  // while it is built leaves the stream without a partial document.
  std::ostringstream text;
  {
    CXmlStream xml(text);
    WriteDocument(xml);
  }
  AppendToLog("layers.log", FormatTemp511("\nSaving graphics to '%s'", fileName.c_str()));
  const std::string bytes = WithCrLf(text.str());
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Pushes the buffered bytes out so that a failure such as a full disk shows in the stream's
  // state, which decides just below what happens to the companion.
  out_.flush();
  if (!out_) errorText = "The layout could not be written";
  // The companion replaces the old one only when the layout was written:
  // at once when the layout is in place already, else with the layout.
  if (companion_) {
    if (!out_) {
      companion_->Abandon();
    } else if (fileName == fileName_ ? !companion_->Commit() : !companion_->Finish()) {
      errorText = "The bitmap companion file could not be written";
    }
  }
  Close();
  return 1;
}

bool CLayoutFile7XML::ReplaceTarget(const std::string& temp, const std::string& target,
                                    bool& told) {
  // After a save without a companion, or with one already committed, the base class does the
  // renaming. Otherwise the renaming is passed as a callback, so that the companion decides when
  // the layout is replaced relative to itself.
  if (!companion_ || !companion_->IsPending()) return CLayoutFile::ReplaceTarget(temp, target, told);
  return companion_->CommitWithLayout([&] { return PlatformReplaceFile(temp, target); }, told);
}

// The element order is fixed, but the summary is built early and written late: building it changes
// the graphics' LED data, which WriteGraphicXML then writes.
void CLayoutFile7XML::WriteDocument(CXmlStream& xml) {
  xml.Put(XmlProlog()).Put(XmlStartTag("layout"));
  WriteHeader(xml);

  CEditorLink& parts = LayoutEditor->GetEditorLink();
  std::vector<CGraphic*> graphics;
  if (GraphicsToSave) {
    graphics = *GraphicsToSave;
  } else {
    void* position = nullptr;
    while (CGraphic* g = parts.GetNextGraphic(position)) graphics.push_back(g);
  }
  // The summary pass first: the LED information it gives the letters is
  // what their "led-info" elements hold.
  std::string summary = BuildLEDSummaryText(graphics);
  if (!summary.empty() && summary.back() != '\n') summary += "\n";
  // The meter's range is 100 units for each graphic, matched by the advance of 100 after each one.
  CBottomProgress meter(GetResString(6506), static_cast<int>(graphics.size()) * 100);
  xml.Put(XmlStartTag("graphics"));
  for (CGraphic* g : graphics) {
    WriteGraphicXML(xml, *g, companion_.get());
    meter.Advance(100);
  }
  xml.Put(XmlEndTag("graphics")).PutRaw("\n");
  // Every group of the editor, or, for a chosen set of graphics, the
  // groups above them.
  std::set<const CBaseGraphic*> owners;
  if (GraphicsToSave)
    for (const CGraphic* g : graphics) {
      const CBaseGraphic* at = CBaseGraphic::GetOwnerGroup(g);
      while (at && owners.insert(at).second) at = CBaseGraphic::GetOwnerGroup(at);
    }
  xml.Put(XmlStartTag("groups"));
  void* position = nullptr;
  while (CGroup* group = parts.GetNextGroup(position))
    if (!GraphicsToSave || owners.count(group)) WriteGroupXML(xml, *group);
  xml.Put(XmlEndTag("groups")).PutRaw("\n");
  // The summary is finished XML, so it is written raw; escaping it would turn its elements into
  // text.
  if (!summary.empty()) xml.PutRaw(summary);
  WriteThumbnail(xml);
  xml.Put(XmlEndTag("layout")).PutRaw("\n");
}

std::string CLayoutFile7XML::BuildLEDSummaryText(const std::vector<CGraphic*>& graphics) {
  // The summary pass over the graphics written, as the summary pane makes
  // it; the copy is the pass's "led-summary" text as it stands, and a
  // layout without LED runs has none.
  CGraphics listed;
  for (CGraphic* g : graphics) listed.Add(g);
  CLEDSummary& summary = GetLEDSummary();
  summary.BuildLEDSummary(listed, false);
  return summary.GetXmlText();
}

// Writes what ParseHeader reads, plus file version, program version and creation time, which
// ParseHeader does not look at. Layout size and grid come from the editor, the other page settings
// from its LAYOUTPAGE.
void CLayoutFile7XML::WriteHeader(CXmlStream& xml) {
  if (!LayoutEditor) return;
  CLayoutFileEditor& editor = *LayoutEditor;
  const LAYOUTPAGE& page = editor.GetLayoutPage();
  float width = 0, height = 0, gridX = 0, gridY = 0;
  editor.GetLayoutSizeAndGrid(width, height, gridX, gridY);

  xml.Put(XmlStartTag("header"));
  xml.Attribute("file-version", 1.1);
  xml.Attribute("created-by-version", VersionNumbers());
  xml.Attribute("creation-time", LocalTimeText());
  // The page's size is kept whole: six digits of a fitted page read back
  // as a page a millionth larger or smaller, which the fit into the window
  // can turn into a frame a pixel off where it was.
  xml.KeptAttribute("width", width).KeptAttribute("height", height);
  xml.Attribute("latest-snapshot-number", page.LatestSnapshot);
  // The attribute is left out altogether when the page does not save its zoom.
  if (page.SaveZoom) {
    xml.Put(XmlAttribute("last-zoom-rect"));
    xml.PutRaw(RectText(ViewToSave(page)));
  }
  for (int i = 0; i < 4; ++i) xml.Attribute(kPaddingNames[i], page.TitleBlockPadding[i]);

  xml.Put(XmlStartTag("options"));
  for (const OptionBit& option : kOptionBits)
    xml.Attribute(option.name, (page.DisplayOptions & option.bit) ? 1 : 0);
  xml.Attribute("flags2", page.DisplayOptions2);
  xml.Attribute("truetype-stats-mode", page.TrueTypeStatsMode ? 1 : 0);
  xml.Put(XmlEndTag());

  xml.Put(XmlStartTag("export-settings"));
  xml.Attribute("path", page.ExportPath).Attribute("dpi", page.ExportDpi);
  xml.Attribute("format", page.ExportFormat).Attribute("bpp", page.ExportBpp);
  xml.Put(XmlEndTag());

  xml.Put(XmlStartTag("grid"));
  xml.Attribute("width", gridX).Attribute("height", gridY);
  xml.Attribute("show", (page.GridFlags & 0x1) ? 1 : 0)
      .Attribute("snap", (page.GridFlags & 0x2) ? 1 : 0);
  xml.Attribute("grid-mode-shift-x", page.GridShiftX)
      .Attribute("grid-mode-shift-y", page.GridShiftY);
  xml.Put(XmlEndTag());

  xml.Put(XmlStartTag("job"));
  xml.Attribute("job-number", page.JobNumber).Attribute("job-customer", page.JobCustomer);
  xml.Attribute("job-designer", page.JobDesigner).Attribute("job-description", page.JobDescription);
  xml.Put(XmlEndTag());

  if (!(LoadFlags & kSkipGuides)) {
    xml.Put(XmlStartTag("guides"));
    for (const LAYOUTGUIDE& guide : page.Guides) {
      xml.Put(XmlStartTag("guideline"));
      // The 16 flag bits are written as a signed number, so 0x8000 appears as -32768; ParseHeader
      // casts it back to a WORD and gets 0x8000 again.
      xml.Attribute("type", static_cast<std::int32_t>(static_cast<SHORT>(guide.Flags)));
      xml.Attribute("x", guide.x).Attribute("y", guide.y);
      // Guide angles are radians in memory and degrees in the file; ParseHeader divides by the
      // same constant.
      xml.Attribute("angle", guide.Angle * kRadToDeg);
      xml.Put(XmlEndTag());
    }
    xml.Put(XmlEndTag("guides"));
  }

  xml.Put(XmlStartTag("background-color"));
  WriteColorAttributes(xml, page.Background);
  xml.Put(XmlEndTag());

  xml.Put(XmlStartTag("layers"));
  CLayerList& layers = editor.GetLayerList();
  // Layers are written in list order, and ParseHeader looks them up in the order of the elements.
  for (int i = 0; i < layers.GetCount(); ++i) {
    const CLayer* layer = layers.GetAt(i);
    xml.Put(XmlStartTag("layer"));
    xml.Attribute("layer-name", layer->GetName());
    xml.Attribute("flags", static_cast<std::uint32_t>(layer->Flags));
    xml.Attribute("id", static_cast<std::int32_t>(layer->Id));
    WriteColorAttributes(xml, layer->Color);
    xml.Put(XmlEndTag());
  }
  xml.Put(XmlEndTag("layers"));
  WriteCustomModules(xml);
  xml.Put(XmlEndTag("header"));
}

// Collects the graphics by the same rule as WriteDocument, the chosen set or else all of the
// editor's, so the types listed belong to the graphics being saved.
void CLayoutFile7XML::WriteCustomModules(CXmlStream& xml) {
  // The custom modules the runs of the saved graphics hold, each type once.
  std::vector<CGraphic*> graphics;
  if (GraphicsToSave) {
    graphics = *GraphicsToSave;
  } else {
    void* position = nullptr;
    CEditorLink& parts = LayoutEditor->GetEditorLink();
    while (CGraphic* g = parts.GetNextGraphic(position)) graphics.push_back(g);
  }
  std::vector<const CLEDModule*> custom;
  for (const CGraphic* g : graphics) {
    if (!g->LEDParams.Runs) continue;
    for (const CLEDModule* m : g->LEDParams.Runs->GetModuleList()) {
      if (!m->HasFlags(LED_MOD_CUSTOM)) continue;
      // A linear search by IsSameModule, not by address, since runs of different graphics can hold
      // separate objects of one type. The first one found is the one written.
      const bool known = std::any_of(custom.begin(), custom.end(),
                                     [&](const CLEDModule* c) { return c->IsSameModule(*m); });
      if (!known) custom.push_back(m);
    }
  }
  // Returning before the start tag keeps an empty element out of the header.
  if (custom.empty()) return;
  xml.Put(XmlStartTag("custom-modules"));
  for (const CLEDModule* m : custom) m->WriteXML(xml);
  xml.Put(XmlEndTag("custom-modules"));
}

void CLayoutFile7XML::ParseCustomModules(const CXmlNodeWrapper& header) {
  const std::vector<CXmlNodeWrapper> modules = Child(header, "custom-modules").GetChildElements();
  if (modules.empty()) return;
  LoadLog(
      FormatTemp511("ParseHeader(): loading custom %d modules", static_cast<int>(modules.size())));
  CLEDModules& database = GetLEDModules();
  for (const CXmlNodeWrapper& element : modules) {
    CLEDModule module;
    module.ReadXML(element);
    LoadLog(FormatTemp511("ParseHeader(): custom module: %s, %s, %s, %f x %f", module.Brand,
                          module.Part_Number, module.Module_Name, static_cast<double>(module.x),
                          static_cast<double>(module.y)));
    // A supplier entry of the type takes the file's values; so does a
    // custom entry of it that an earlier load added, so that opening the
    // file again adds no second row.
    CLEDModule* entry = database.FindDatabaseModule(module, true);
    if (!entry) entry = database.FindDatabaseModule(module, false);
    if (entry) {
      CLEDModules::CopyFileModule(*entry, module);
    } else {
      module.ChangeFlags(LED_MOD_CUSTOM, true);
      database.Add(module);
    }
  }
  // Saved once after the loop rather than for each module, and not at all when the header lists
  // none.
  database.SaveCustomModules();
}

bool CLayoutFile7XML::ParseText(const std::string& text) {
  CXmlDocumentWrapper document;
  return KeepParse(document, document.Load(text));
}

// Parses into a local wrapper; KeepParse takes over what must outlive it.
bool CLayoutFile7XML::ParseFile(const std::string& path) {
  CXmlDocumentWrapper document;
  return KeepParse(document, document.LoadFileInPlace(path));
}

bool CLayoutFile7XML::KeepParse(CXmlDocumentWrapper& document, bool parsed) {
  // Cleared first, so that after a successful parse GetParseError does not return the message of
  // an earlier one. On failure document_ and root_ keep the values of the last successful parse.
  parseError_.clear();
  if (!parsed) {
    int line = 0, column = 0;
    const std::string reason = document.GetParseError(line, column);
    parseError_ = FormatTemp511(TranslateText(kParseErrorText), fileName_.c_str(), line, column,
                                reason.c_str());
    return false;
  }
  // The wrapper belongs to the caller and goes away when it returns, so the document is held here
  // for as long as root_ points into it.
  document_ = document.GetInterface();
  root_ = CXmlNodeWrapper(document.GetRootNode());
  return true;
}

// Parsing and the check of the root element come before anything of the editor's layout or the
// loaded lists is touched, so both failures leave them alone. The caller sets LayerPrefix,
// MergeGroup, GroupIdShift and the flags beforehand, as the parse steps read them.
int CLayoutFile7XML::Load(CLayoutFileEditor* editor, const std::string& path) {
  if (!editor) return 0;
  LayoutEditor = editor;
  fileName_ = path;
  try {
    if (!ParseFile(path)) {
      AppMessageBox(parseError_.c_str(), nullptr, MB_OK | MB_ICONWARNING);
      return 0;
    }
    if (!root_.IsValid() || root_.GetBaseName() != "layout") {
      parseError_ = FormatTemp511(TranslateText(kParseErrorText), fileName_.c_str(), 1, 1,
                                  "The document element is not \"layout\".");
      AppMessageBox(parseError_.c_str(), nullptr, MB_OK | MB_ICONWARNING);
      return 0;
    }
    LoadedGraphics.clear();
    LoadedGroups.clear();
    CModuleSubstitutions::Instance().Reset();
    // "loadlm.log" says what the last load did.
    EndLogs();
    // "wt" starts this log anew on each load, while "at" lets "layers.log" grow across loads;
    // saves append a line to it too.
    loadLog_ = std::make_unique<CLogFile>("loadlm.log", "wt");
    layersLog_ = std::make_unique<CLogFile>("layers.log", "at");
    LoadLog(FormatTemp511("Load LM file: %s, MaxGroupID %u", path.c_str(),
                          static_cast<unsigned>(GroupIdShift)));
    // A file without a header brings its graphics alone.
    if (root_.GetChildElement("header")) ParseHeader();
    ParseGraphics();
    ParseGroups();

    editor->ResolveGraphicLinks();
    editor->FixDuplicateLayerIDs();
    editor->ApplyNeonCenterlineScales();
    // ParseGroup stores owner ids without linking anything, so this has to run after both the
    // graphics and the groups have been read.
    editor->AttachGroups();
    if (!MergeGroup) {
      LayersLog("Not merging");
      editor->VerifyLayers();
    }
    editor->ResolveLinkedGraphics();
    editor->UpdateAllGroups();
    // The tubes made from neon centre lines are checked against their
    // sources before the file's centre-line marks are cleared: cleared
    // first, every tube would count as orphaned and be lost.
    editor->DeleteCorruptGraphics(0);
    editor->ClearNeonCenterlineFlags();
    CLayoutFile7::RegenLEDGraphicsKeepingModules(*editor);
    editor->RegenParaTexts();
    editor->RefreshAllTexts();
    // The layers that switch the parts of LED letters, where the file lacks
    // them; those it holds keep what it stored.
    editor->GetLayerList().AddLEDLayers();
    editor->GetLayoutFormat().Xml = true;
    EndLogs();
    return 1;
  } catch (const std::exception& error) {
    EndLogs();
    const std::string reason = std::string(error.what()).substr(0, 199);
    // An empty resource string falls back to the built-in English text. The reason is cut at 199
    // characters above, which leaves room for the format within the 511 of the message.
    const char* format = GetResString(kIdLoadError);
    AppMessageBox(
        FormatTemp511(TranslateText(*format ? format : "Error loading XML: %s"), reason.c_str()),
        nullptr, MB_OK | MB_ICONWARNING);
    return 0;
  }
}

// Needs a document parsed earlier, as it reads from root_. A missing attribute gives the default
// of its side, but a stored 0 gives 10: with "title-block-padding-left" absent the left padding is
// 5, with "0" it is 10.
void CLayoutFile7XML::ReadTitleBlockPaddings() {
  if (!LayoutEditor) return;
  LAYOUTPAGE& page = LayoutEditor->GetLayoutPage();
  const CXmlNodeWrapper header = Child(root_, "header");
  for (int i = 0; i < 4; ++i) {
    const float value = header.GetAttributeInches(kPaddingNames[i], kPaddingDefaults[i]);
    page.TitleBlockPadding[i] = value == 0 ? 10 : value;
  }
}

void CLayoutFile7XML::ParseHeader() {
  CLayoutFileEditor& editor = *LayoutEditor;
  LAYOUTPAGE& page = editor.GetLayoutPage();
  const CXmlNodeWrapper header = Child(root_, "header");
  LoadLog(FormatTemp511("ParseHeader(): pMergeGrp %p", static_cast<void*>(MergeGroup)));
  float width = 0, height = 0, gridX = 0, gridY = 0;
  // Starts from the editor's present values, so that the SetLayoutSizeAndGrid call near the end
  // puts back unchanged whatever a merge or a load flag kept from being read.
  editor.GetLayoutSizeAndGrid(width, height, gridX, gridY);

  if (!MergeGroup) {
    if (LoadFlags & kKeepFileGlobals) {
      LoadLog("ParseHeader(): skipping file globals");
    } else {
      LoadLog("ParseHeader(): reading file globals");
      const CXmlNodeWrapper options = Child(header, "options");
      for (const OptionBit& option : kOptionBits) {
        // A missing option counts as switched on, since the default is 1; only a stored 0 clears
        // the bit.
        if (options.GetAttributeLong(option.name, 1))
          page.DisplayOptions |= option.bit;
        else
          page.DisplayOptions &= static_cast<WORD>(~option.bit);
      }
      page.DisplayOptions2 = static_cast<DWORD>(options.GetAttributeLong("flags2", 0));
      page.TrueTypeStatsMode = options.GetAttributeLong("truetype-stats-mode", 1) != 0;

      const CXmlNodeWrapper exportSettings = Child(header, "export-settings");
      page.ExportPath = exportSettings.GetAttribute("path").substr(0, 259);
      page.ExportDpi = static_cast<int>(exportSettings.GetAttributeDouble("dpi", 150));
      page.ExportFormat = exportSettings.GetAttributeLong("format", 150);
      page.ExportBpp = exportSettings.GetAttributeLong("bpp", 24);
      ReadTitleBlockPaddings();

      const CXmlNodeWrapper grid = Child(header, "grid");
      gridX = grid.GetAttributeInches("width", 24);
      gridY = grid.GetAttributeInches("height", 24);
      // The word is rebuilt from the two attributes, so other bits it held are cleared.
      page.GridFlags = static_cast<WORD>((grid.GetAttributeLong("show", 0) ? 0x1 : 0) |
                                         (grid.GetAttributeLong("snap", 0) ? 0x2 : 0));
      page.GridShiftX = grid.GetAttributeInches("grid-mode-shift-x", 0);
      page.GridShiftY = grid.GetAttributeInches("grid-mode-shift-y", 0);

      const CXmlNodeWrapper job = Child(header, "job");
      page.JobNumber = job.GetAttribute("job-number");
      page.JobCustomer = job.GetAttribute("job-customer");
      page.JobDesigner = job.GetAttribute("job-designer");
      page.JobDescription = job.GetAttribute("job-description");
      page.Background = ReadColorAttributes(Child(header, "background-color"));
    }
  }

  if (LoadFlags & kSkipGuides) {
    LoadLog("ParseHeader(): skipping guidelines");
  } else {
    LoadLog("ParseHeader(): reading guidelines");
    for (const CXmlNodeWrapper& element : Child(header, "guides").GetChildElements()) {
      LAYOUTGUIDE guide;
      guide.Flags = static_cast<WORD>(element.GetAttributeLong("type", 0));
      guide.x = element.GetAttributeInches("x", 0);
      guide.y = element.GetAttributeInches("y", 0);
      guide.Angle = element.GetAttributeDouble("angle", 0) / kRadToDeg;
      page.Guides.push_back(guide);
    }
  }

  CLayerList& layers = editor.GetLayerList();
  // The old layers go only when this load replaces the layout. While merging they must stay, as
  // the incoming layers are added beside them.
  if (!MergeGroup && !editor.GetLayoutFormat().Merging) {
    LoadLog("ParseHeader(): clearing layer list, pEditor->ImportingLayout 0");
    layers.RemoveAll();
  }
  if (LoadFlags & kSkipLayers) {
    LoadLog("ParseHeader(): skipping layers");
  } else {
    LoadLog(FormatTemp511("ParseHeader(): loading layers, sLayerPrefix: %s", LayerPrefix.c_str()));
    for (const CXmlNodeWrapper& element : Child(header, "layers").GetChildElements()) {
      const std::string name = element.GetAttribute("layer-name");
      const DWORD flags = static_cast<DWORD>(element.GetAttributeLong("flags", 0));
      const LONG id = element.GetAttributeLong("id", 0);
      // With the prefix "A-" the file's layer "Text" is looked up as "A-Text", which keeps it
      // apart from a layer "Text" already in the editor. An element that yields no layer is
      // skipped and gets no LayerMap entry.
      CLayer* layer = layers.FindLayer((LayerPrefix + name).c_str(), true);
      if (!layer) continue;
      layer->Flags = flags;
      // Without a prefix the layer takes over the file's id. With one it keeps its own id, and the
      // map leads from the file's id to the new name: file id 3 under the prefix "A-" gives
      // LayerMap[3] = "A-Text".
      if (LayerPrefix.empty()) {
        layer->Id = id;
        LayerMap[layer->Id] = layer->GetName();
      } else {
        LayerMap[id] = layer->GetName();
      }
      layer->Color = ReadColorAttributes(element);
      LoadLog(FormatTemp511("ParseHeader(): loading layer: %s", layer->GetName()));
    }
  }

  // Comes after the layer section but does not depend on it or on the load flags, so custom
  // modules are taken in even when merging.
  ParseCustomModules(header);

  // The same condition that guards the file globals above, so page size and grid come either both
  // from the file or both from the editor.
  if (!MergeGroup && !(LoadFlags & kKeepFileGlobals)) {
    width = header.GetAttributeInches("width", 0);
    height = header.GetAttributeInches("height", 0);
    LoadLog(FormatTemp511("ParseHeader(): layout size: %f x %f", static_cast<double>(width),
                          static_cast<double>(height)));
  }
  editor.SetLayoutSizeAndGrid(width, height, gridX, gridY);
  page.LastZoomRect = root_.GetNodeRect("header/@last-zoom-rect");
  page.LatestSnapshot = header.GetAttributeLong("latest-snapshot-number", 0);
}

// Writes the group's ids as they stand in memory; a shift is applied only when reading. The
// origin, sizes and bounds carry the short names that ParseGroup looks up.
void WriteGroupXML(CXmlStream& xml, const CGroup& group) {
  xml.Put(XmlStartTag("group"));
  xml.Attribute("name", CBaseGraphic::GetNameString(&group));
  xml.Attribute("type", group.Type).Attribute("type2", group.Type2);
  xml.Attribute("ownerid", group.dwOwnerID);
  xml.Attribute("w", group.Size.cx).Attribute("h", group.Size.cy);
  xml.Attribute("ibl", group.Actual.left).Attribute("ibb", group.Actual.bottom);
  xml.Attribute("ibr", group.Actual.right).Attribute("ibt", group.Actual.top);
  xml.Attribute("x", group.Org.x).Attribute("y", group.Org.y);
  xml.Attribute("scale", group.scale).Attribute("xscale", group.xScale);
  xml.Attribute("rotation", group.Rotation);
  xml.Attribute("hslant", group.Italic).Attribute("vslant", group.Shear);
  xml.Put(XmlAttribute("initrect")).PutRaw(RectText(group.InitPart));
  xml.Attribute("flags", group.Flags).Attribute("id", group.ID);
  xml.Put(XmlEndTag());
}

void CLayoutFile7XML::ParseGroups() {
  const std::vector<CXmlNodeWrapper> elements = Child(root_, "groups").GetChildElements();
  LoadLog(FormatTemp511("ParseGraphics(): loading %d groups", static_cast<int>(elements.size())));
  for (const CXmlNodeWrapper& element : elements) ParseGroup(element);
}

void CLayoutFile7XML::ParseGroup(const CXmlNodeWrapper& element) {
  CGroup* group = LayoutEditor->GetEditorLink().AddNewGroup(false);
  // No group means nothing to fill, and the element is passed over without ending the load.
  if (!group) return;
  group->SetName(element.GetAttribute("name").c_str());
  group->Type = static_cast<DWORD>(element.GetAttributeLong("type", 0));
  group->Type2 = static_cast<DWORD>(element.GetAttributeLong("type2", 0));
  group->dwOwnerID = static_cast<DWORD>(element.GetAttributeLong("ownerid", 0));
  group->Size.cx = element.GetAttributeInches("w", 0);
  group->Size.cy = element.GetAttributeInches("h", 0);
  group->Actual.left = element.GetAttributeInches("ibl", 0);
  group->Actual.bottom = element.GetAttributeInches("ibb", 0);
  group->Actual.right = element.GetAttributeInches("ibr", 0);
  group->Actual.top = element.GetAttributeInches("ibt", 0);
  group->Org = FPOINT(element.GetAttributeInches("x", 0), element.GetAttributeInches("y", 0));
  // The two scales default to 1 and the other numbers to 0, so a group without stored scales is
  // read at its normal size.
  group->scale = element.GetAttributeInches("scale", 1);
  group->xScale = element.GetAttributeInches("xscale", 1);
  group->Rotation = element.GetAttributeInches("rotation", 0);
  group->Italic = element.GetAttributeInches("hslant", 0);
  group->Shear = element.GetAttributeInches("vslant", 0);
  group->Flags = static_cast<DWORD>(element.GetAttributeLong("flags", 0));
  group->ID = static_cast<DWORD>(element.GetAttributeLong("id", 0));
  LoadLog(FormatTemp511("ParseHeader(): group ID %u, ownerID %u", static_cast<unsigned>(group->ID),
                        static_cast<unsigned>(group->dwOwnerID)));
  // Ids are raised so that groups of an added layout do not meet those already there. An owner id
  // of 0 stays 0, as it names no group and a shift would make it point at one. With a shift of
  // 100, id 4 owned by 3 becomes 104 owned by 103, and id 3 without an owner becomes 103 with
  // owner 0.
  if (group->dwOwnerID) group->dwOwnerID += GroupIdShift;
  group->ID += GroupIdShift;
  LoadLog(FormatTemp511("ParseHeader(): shifted group ID %u, dwOwnerID %u",
                        static_cast<unsigned>(group->ID), static_cast<unsigned>(group->dwOwnerID)));
  LoadedGroups.push_back(group);
}
