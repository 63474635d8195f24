#include "exchange/ClipboardPaste.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "core/startup/LibInit.h"
#include "core/undo/ActionRecorder.h"
#include "core/undo/UndoGroups.h"
#include "editor/PartEditor.h"
#include "editor/modes/GroupPlacer.h"
#include "editor/modes/ParaPlacer.h"
#include "editor/modes/Placer.h"
#include "editor/modes/TextPlacerMode.h"
#include "exchange/ClipboardObject.h"
#include "exchange/CopiedNoteFigures.h"
#include "exchange/PackedDib.h"
#include "exchange/metafile/EMFImporter.h"
#include "exchange/metafile/MetafileImportGroup.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/pdfi/ImportPDFI.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/PastedGroup.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/EnhMetafile.h"
#include "platform/system/ChildProcess.h"
#include "platform/system/Clipboard.h"
#include "services/resources/ResourceStrings.h"
#include "text/fonts/KestrovaFont.h"

namespace {

constexpr const char* kSourceFile = "ClipboardPaste.cpp";
constexpr const char* kPasteTitle = "Paste";
constexpr std::size_t kMaxHtmlPath = 500;

// How a format's paste ended.
enum class Outcome {
  NotTaken,  // the format is not there (or not asked for): try the next
  Done,      // the paste closes its undo group
  Placing,   // the placer closes it once the user has placed the paste
};

// The bytes of a clipboard block, locked while the view lives.
class BlockView {
 public:
  explicit BlockView(HGLOBAL block)
      : block_(block),
        data_(block ? GlobalLock(block) : nullptr),
        size_(data_ ? GlobalSize(block) : 0) {}
  ~BlockView() {
    if (data_) GlobalUnlock(block_);
  }
  BlockView(const BlockView&) = delete;
  BlockView& operator=(const BlockView&) = delete;
  const void* data() const { return data_; }
  std::size_t size() const { return size_; }
  const char* chars() const { return static_cast<const char*>(data_); }

 private:
  HGLOBAL block_;
  void* data_;
  std::size_t size_;
};

void ShowStringWarning(unsigned id) {
  AppMessageBox(GetResString(id), kPasteTitle, MB_OK | MB_ICONEXCLAMATION);
}

// A note is content of its own: its graphic may have no vectors at all.
bool HasPasteContent(CGraphic& g) {
  return (g.Vecs && g.Vecs->GetFirst()) || g.HasBitmap() || g.TextNote;
}

// The import flags of the "Interpreted Postscript / PDF" filter row, with
// which pasted PDF data is read.
constexpr std::uint64_t kPastePdfFlags = 0x10A01020;

struct PasteContext {
  CPartEditor& editor;
  const PasteRequest& request;

  // The format's data when the request lets it be taken; null otherwise.
  HGLOBAL Take(UINT format) const {
    if (!format) return nullptr;
    if (request.format && request.format != format) return nullptr;
    if (request.format && request.data) return request.data;
    if (!request.format && !IsClipboardFormatAvailable(format)) return nullptr;
    return GetClipboardData(format);
  }
  bool Accepts(int kind) const { return (request.acceptedKinds & kind) != 0; }
};

// A single part in the paste buffer: added in place, or to the placer.
Outcome PlaceBuffer(PasteContext& context, std::unique_ptr<CGraphic> linked) {
  CGraphic& buffer = GetPasteBuffer();
  if (!HasPasteContent(buffer)) {
    ShowStringWarning(kStrPasteNoVectors);
    return Outcome::Done;
  }
  CGraphic::RecalcBoundsKeepPlace(&buffer);
  // A paste is a graphic of its own: the source may still be in the layout.
  buffer.AssignNewLinkId();
  // In the font editor every part is a character of the font; a copied
  // character keeps its spacing table.
  if (context.editor.IsFontMode()) SetFontCharacterHook(buffer, !(buffer.Type & EO_CHAR));
  if (context.request.inPlace) {
    context.editor.AddImportedObject(buffer, false, false, true, linked.get());
    context.editor.DBUpdate(kRedrawAll, nullptr);
    return Outcome::Done;
  }
  // A paragraph text is placed by the paragraph placer, with its frame.
  if (buffer.ParaText)
    return StartParaPlacer(context.editor, &buffer, std::move(linked)) ? Outcome::Placing
                                                                       : Outcome::Done;
  return StartPlacer(context.editor, 0, &buffer) ? Outcome::Placing : Outcome::Done;
}

Outcome PasteGroupTree(PasteContext& context, std::unique_ptr<PastedGroup> tree) {
  CBaseGraphic* pasted = AddPastedGroup(context.editor, *tree, false);
  // A group pasted in place comes back where it was; otherwise it follows
  // the mouse until it is placed, the paste's step open until then.
  CGroup* group = pasted ? pasted->GetAsGroup() : nullptr;
  if (group && !context.request.inPlace && StartGroupPlacer(context.editor, group))
    return Outcome::Placing;
  context.editor.DBUpdate(kRedrawAll, nullptr);
  return Outcome::Done;
}

// "Kestrova 7 Object" and "Kestrova 6 Object".
Outcome PasteObjectBlock(PasteContext& context, LibClipboardFormat which, int version) {
  HGLOBAL block = context.Take(GetLibClipboardFormat(which));
  if (!block) return Outcome::NotTaken;
  BlockView view(block);
  const int kind = ObjectBlockKind(view.data(), view.size(), version);
  context.editor.SelectGraphic(nullptr);
  if (kind == kClipboardPartKind && context.Accepts(1)) {
    CGraphic& buffer = GetPasteBuffer();
    std::unique_ptr<CGraphic> linked;
    if (version == 7) {
      linked = ReadClipboardObject(buffer, view.data(), view.size());
      // The notes of a copy made in this run show their figures again.
      CCopiedNoteFigures::GiveBack(view.data(), view.size(), {&buffer, linked.get()});
    } else {
      try {
        buffer.PasteFromGlobal6(view.data(), view.size());
      } catch (...) {
        buffer.Create(nullptr, nullptr, false);
        throw;
      }
    }
    return PlaceBuffer(context, std::move(linked));
  }
  if (kind == kClipboardGroupKind && context.Accepts(2)) {
    auto tree = version == 7 ? CGroup::ReadFromGlobal7(view.data(), view.size())
                             : CGroup::ReadFromGlobal6(view.data(), view.size());
    if (tree && version == 7) {
      std::vector<CGraphic*> parts;
      tree->CollectParts(parts);
      CCopiedNoteFigures::GiveBack(view.data(), view.size(), parts);
    }
    return PasteGroupTree(context, std::move(tree));
  }
  // Kind 0 (another version byte) or a kind not asked for: nothing.
  return Outcome::Done;
}

// "Kestrova 5 Object" and "Internal Kestrova32 Format": single parts.
Outcome PasteOldBlock(PasteContext& context, LibClipboardFormat which, bool version5) {
  HGLOBAL block = context.Take(GetLibClipboardFormat(which));
  if (!block) return Outcome::NotTaken;
  BlockView view(block);
  const int kind = version5 ? Version5BlockKind(view.data(), view.size())
                            : InternalBlockKind(view.data(), view.size());
  context.editor.SelectGraphic(nullptr);
  if (kind == kClipboardOldPartKind && context.Accepts(1)) {
    CGraphic& buffer = GetPasteBuffer();
    try {
      if (version5)
        buffer.PasteFromGlobal5(view.data(), view.size());
      else
        buffer.PasteFromGlobalOld(view.data(), view.size());
    } catch (...) {
      buffer.Create(nullptr, nullptr, false);
      throw;
    }
    return PlaceBuffer(context, nullptr);
  }
  if (kind == kClipboardOldGroupKind && context.Accepts(2)) {
    auto tree = version5 ? CGroup::ReadFromGlobal5(view.data(), view.size())
                         : CGroup::ReadFromGlobalOld(view.data(), view.size());
    return PasteGroupTree(context, std::move(tree));
  }
  return Outcome::Done;
}

Outcome PastePdf(PasteContext& context) {
  HGLOBAL block = context.Take(GetLibClipboardFormat(kCfPortableDocument));
  if (!block) return Outcome::NotTaken;
  BlockView view(block);
  // The bytes become a file of the paste's own private folder, removed on
  // every exit, so that no other program or paste can meet it.
  CPrivateTempFolder folder;
  if (!folder.IsValid()) return Outcome::Done;
  const std::string target = folder.File("cb.pdf");
  {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (out) out.write(view.chars(), static_cast<std::streamsize>(view.size()));
    if (!out) return Outcome::Done;
  }
  // Read as the "Interpreted Postscript / PDF" row reads its files.
  ImportPDFI(&context.editor, nullptr, target.c_str(), kPastePdfFlags);
  return Outcome::Done;
}

// The lines of a text: split at CR, LF and the terminating zero, runs of
// line breaks making no empty lines.
std::vector<std::string> SplitLines(const char* text, std::size_t size) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < size && text[i]; ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

Outcome PasteText(PasteContext& context) {
  HGLOBAL block = context.Take(CF_TEXT);
  if (!block) return Outcome::NotTaken;
  BlockView view(block);
  context.editor.SelectGraphic(nullptr);
  const std::vector<std::string> lines = SplitLines(view.chars(), view.chars() ? view.size() : 0);
  for (const std::string& line : lines)
    if (line.size() > kMaxPastedLine) {
      ShowStringWarning(kStrPasteLinesTooLong);
      return Outcome::Done;
    }
  std::vector<CGraphic*> made;
  FPOINT position(0, 0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    CGraphic* line = nullptr;
    position = context.editor.BuildTextLine(position.x, position.y, lines[i].c_str(),
                                            i == 0 ? 1 : -1, &line);
    if (line) {
      line->FlagRegen(0, 0, 0, 1);
      made.push_back(line);
    }
  }
  if (made.empty()) return Outcome::Done;
  if (CGroup* group = context.editor.AddNewGroup(false)) {
    group->SetName("Group");
    for (CGraphic* line : made) CBaseGraphic::SetOwner(line, group, false, false);
    group->Rebuild(true);
    group->UpdateTextGroupFlags();
    group->RecalcBounds(true, true, false, true, false);
    CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(group));
  }
  // The lines are placed together by the text placer once the step is
  // closed; cancelling the placing takes the paste back. In place they stay
  // where they were built.
  if (!context.request.inPlace) {
    for (CGraphic* line : made) line->Type |= EO_NODRAW;
    StopActionGroup(__LINE__, kSourceFile);
    StartTextPlacer(context.editor, made, true);
    return Outcome::Placing;
  }
  context.editor.DBUpdate(kRedrawAll, nullptr);
  return Outcome::Done;
}

// An enhanced metafile (the bytes of an EMF file) becomes a new group of
// its shapes, read by the metafile import into the paste's step; the user
// places the group, or in place it stays where the metafile's frame puts
// it.
Outcome PasteMetafile(PasteContext& context) {
  HGLOBAL block = context.Take(CF_ENHMETAFILE);
  if (!block) return Outcome::NotTaken;
  HENHMETAFILE metafile = nullptr;
  {
    BlockView view(block);
    if (view.data())
      metafile = SetEnhMetaFileBits(view.size(), static_cast<const std::uint8_t*>(view.data()));
  }
  if (!metafile) {
    TraceMsg("Paste: the metafile on the clipboard is no EMF");
    return Outcome::Done;
  }
  context.editor.SelectGraphic(nullptr);
  CMetafileImportGroup group(&context.editor);
  bool read = group.Start(nullptr) && ImportEMF(nullptr, metafile, group, nullptr);
  DeleteEnhMetaFile(metafile);
  if (!read) {
    group.Abandon();
    return Outcome::Done;
  }
  group.HandOver(nullptr, context.request.inPlace ? FLT_NOPLACE : 0);
  if (group.IsPlacing()) return Outcome::Placing;
  context.editor.DBUpdate(kRedrawAll, nullptr);
  return Outcome::Done;
}

// The DIB as the graphic's bitmap: the block behind a BMP file header,
// read by the imaging bitmap.
bool LoadPackedDib(CGraphic& graphic, HGLOBAL dib) {
  BlockView view(dib);
  const auto* bytes = static_cast<const std::uint8_t*>(view.data());
  const std::size_t offset = bytes ? DibBitsOffset(bytes, view.size()) : 0;
  // A header naming more rows than the block holds is no picture to read.
  if (!offset || offset > view.size() || !DibRowsFit(bytes, view.size())) return false;
  std::string file = "BM";
  const auto put32 = [&file](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put32(static_cast<std::uint32_t>(view.size() + 14));
  put32(0);
  put32(static_cast<std::uint32_t>(offset + 14));
  file.append(view.chars(), view.size());
  CLeadBitmap* bitmap = graphic.ResetBitmap(1, 1);
  std::string error;
  if (!bitmap || bitmap->LoadMemory(file, &error) != LEAD_SUCCESS) {
    TraceMsg("Paste: the bitmap was not read: %s", error.c_str());
    return false;
  }
  return true;
}

Outcome PasteBitmap(PasteContext& context) {
  HGLOBAL block = context.Take(CF_DIB);
  if (!block) return Outcome::NotTaken;
  context.editor.SelectGraphic(nullptr);
  CGraphic& buffer = GetPasteBuffer();
  buffer.Create(nullptr, nullptr, false);
  if (!LoadPackedDib(buffer, block)) return Outcome::Done;
  buffer.SetBitmapDimensions(0, 0, true, false);
  // Outside surface mode the program keeps its bitmaps at 24 bits; another
  // program's picture comes in at 32.
  const CLeadBitmap* bitmap = buffer.GetLeadBitmap();
  if (!IsSurfaceMode() && bitmap && bitmap->Pixels().BitsPerPixel() == 32)
    buffer.ChangeColorDepth(24, false, false, false);
  return PlaceBuffer(context, nullptr);
}

Outcome PasteHtml(PasteContext& context) {
  HGLOBAL block = context.Take(GetLibClipboardFormat(kCfHtml));
  if (!block) return Outcome::NotTaken;
  BlockView view(block);
  const std::string text(view.chars() ? view.chars() : "",
                         view.chars() ? strnlen(view.chars(), view.size()) : 0);
  const std::size_t at = text.find("file:///");
  if (at == std::string::npos) return Outcome::Done;
  std::string path = text.substr(at + 8);
  path = path.substr(0, std::min(path.find('"'), kMaxHtmlPath));
  // The link names a file of this machine: an absolute path.
  if (path.empty() || path[0] != '/') path = "/" + path;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return Outcome::Done;
  CBaseGraphic* imported = context.editor.Import(path.c_str());
  CGraphic* part = CBaseGraphic::GetAsPartSafe(imported);
  if (!part || context.request.inPlace) return Outcome::Done;
  return StartPlacer(context.editor, kPlacerPlaceOriginal | kPlacerKeepListPlace, part)
             ? Outcome::Placing
             : Outcome::Done;
}

Outcome PasteFormats(PasteContext& context) {
  Outcome outcome = PasteObjectBlock(context, kCfKestrova7Object, 7);
  if (outcome != Outcome::NotTaken) return outcome;
  if (context.Take(GetLibClipboardFormat(kCfLumaformAix))) {
    PasteAIX(context.editor, context.request.data);
    return Outcome::Done;
  }
  if ((outcome = PasteObjectBlock(context, kCfKestrova6Object, 6)) != Outcome::NotTaken)
    return outcome;
  if ((outcome = PasteOldBlock(context, kCfKestrova5Object, true)) != Outcome::NotTaken)
    return outcome;
  if ((outcome = PasteOldBlock(context, kCfInternalFormat, false)) != Outcome::NotTaken)
    return outcome;
  if ((outcome = PastePdf(context)) != Outcome::NotTaken) return outcome;
  if ((outcome = PasteText(context)) != Outcome::NotTaken) return outcome;
  if ((outcome = PasteMetafile(context)) != Outcome::NotTaken) return outcome;
  if ((outcome = PasteBitmap(context)) != Outcome::NotTaken) return outcome;
  if ((outcome = PasteHtml(context)) != Outcome::NotTaken) return outcome;
  return Outcome::Done;
}

// Adds one level of a pasted tree: a new group of the editor for it, its
// parts and nested groups linked to it.
CGroup* AddTreeLevel(CPartEditor& editor, PastedGroup& pasted,
                     const std::vector<std::pair<CGraphic*, CGraphic*>>& added) {
  CGroup* group = editor.AddNewGroup(false);
  if (!group) return nullptr;
  group->Flags = pasted.state.Flags & ~GROUPF_OWNS_MEMBERS;
  std::string name;
  pasted.state.GetNameText(name);
  if (!name.empty()) group->SetName(name.c_str());
  for (const auto& part : pasted.parts)
    for (const auto& [source, made] : added)
      if (source == part.get()) CBaseGraphic::SetOwnerLink(made, group);
  for (const auto& nested : pasted.groups)
    if (CGroup* child = AddTreeLevel(editor, *nested, added)) {
      CBaseGraphic::SetOwnerLink(child, group);
      child->Rebuild(true);
      child->RecalcBounds(true, true, false, false, false);
    }
  return group;
}

}  // namespace

CGraphic& GetPasteBuffer() {
  static CGraphic* buffer = new CGraphic;
  return *buffer;
}

CBaseGraphic* AddPastedGroup(CPartEditor& editor, PastedGroup& pasted, bool close) {
  std::vector<CGraphic*> parts;
  pasted.CollectParts(parts);
  // The parts go into the layout in the order of their order numbers,
  // equal numbers in the order they were stored.
  std::stable_sort(parts.begin(), parts.end(),
                   [](const CGraphic* a, const CGraphic* b) { return a->ZOrder < b->ZOrder; });
  std::vector<std::pair<CGraphic*, CGraphic*>> added;
  for (CGraphic* part : parts) {
    part->FixLinksAfterLoad();
    part->AssignNewLinkId();
    if (CGraphic* made = editor.AddPart(*part, true, false, 0)) added.emplace_back(part, made);
  }
  CGroup* group = AddTreeLevel(editor, pasted, added);
  if (group) {
    group->Rebuild(true);
    group->RecalcBounds(true, true, false, false, false);
    CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(group));
    group->FlagRegen(0, 1, 0, 0);
    editor.SelectGraphic(group);
  }
  if (close && IsActionGroupOpen()) StopActionGroup(__LINE__, kSourceFile);
  return group;
}

void Paste(CPartEditor& editor, const PasteRequest& request) {
  // A clipboard another window holds open pastes nothing, without a word to
  // the user; the trace says why, once.
  if (!OpenClipboard(editor.GetWorkWindow())) {
    static bool traced = false;
    if (!traced) TraceMsg("Paste: the clipboard cannot be opened; nothing pasted");
    traced = true;
    return;
  }
  StartActionGroup(kPasteTitle, __LINE__, kSourceFile);
  Outcome outcome = Outcome::Done;
  {
    CBusyScope busy;
    PasteContext context{editor, request};
    try {
      outcome = PasteFormats(context);
    } catch (const std::exception& error) {
      outcome = Outcome::Done;
      AppMessageBox(FormatTemp("Pasting error: %s", error.what()), kPasteTitle,
                    MB_OK | MB_ICONEXCLAMATION);
    }
    // The state store follows the layout on every exit.
    editor.RefreshActiveStore(false);
    CloseClipboard();
  }
  // A paste that added nothing leaves no undo step.
  if (outcome != Outcome::Placing) StopActionGroup(__LINE__, kSourceFile, false);
}
