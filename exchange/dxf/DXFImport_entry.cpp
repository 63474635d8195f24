// The import entry of row "AutoCAD DXF": reads the file through the DXF
// reader into the target graphic and hands what it read to the layout (its
// outlines, its texts as template texts, or a group of its parts placed
// with the mouse).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/Units.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "exchange/ImportProblem.h"
#include "exchange/ImportProgress.h"
#include "exchange/dxf/DXFFilter.h"
#include "exchange/dxf/DXFPairReader.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/pdfi/BatchAddGraphics.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr unsigned kIdCannotOpen = 7309;
constexpr unsigned kIdImporting = 14204;
constexpr unsigned kIdNotPolylines = 7114;
// The largest file read (bytes).
constexpr std::int64_t kMaxFileSize = std::int64_t{1} << 30;

void Warn(const char* text) { AppMessageBox(text, nullptr, MB_OK | MB_ICONWARNING); }

// A group import: the outlines as one part and the texts as template-text
// graphics, together in a new group of the layout, added in one undo step
// and placed with the mouse (or, with FLT_NOPLACE, left in pImportedGroup).
// The target keeps no vector. kImportGroup, or kImportNothing when the
// layout gives no group.
int HandOverGroup(CLayoutEditor& layout, CGraphic& target, const std::vector<DXFBLOCKTEXT>& texts,
                  const std::vector<DXFPARTEND>& partEnds, int before, std::uint64_t flags) {
  CEditorLink* link = &layout;
  StartActionGroup("Import DXF", __LINE__, __FILE__);
  CGroup* group = link->AddNewGroup(false);
  if (!group) {
    StopActionGroup(__LINE__, __FILE__);
    return kImportNothing;
  }
  auto batch = std::make_unique<CBatchAddGraphics>(link);
  batch->AddGroup(group);
  // The outlines as parts: each top-level INSERT ends one, named after its
  // block, at its own bounds; what follows the last INSERT is the last part.
  const int total = target.Vecs ? target.Vecs->GetCount() : 0;
  std::vector<VEC> elements(static_cast<std::size_t>(total));
  if (total > 0) target.Vecs->CopyToArray(elements.data(), 0);
  auto addPart = [&](int from, int to, const DXFPARTEND* end) {
    if (to <= from) return;
    CGraphic piece;
    if (!CGraphic::CloneInto(target, piece, 0)) return;
    piece.ClearVectors();
    piece.Vecs->AppendArray(elements.data() + from, to - from);
    if (end && !end->name.empty()) piece.SetNameInline(end->name.c_str());
    if (end && end->filled) piece.SetFillCOLORREF(end->color, false, false);
    CGraphic::RecalcBoundsKeepPlace(&piece);
    if (CGraphic* part = link->AddPartOnLayer(piece, false, false, 0)) {
      group->AddGraphic(part, false, true, true);
      batch->Add(part);
    }
  };
  int from = before;
  for (const DXFPARTEND& end : partEnds) {
    const int to = std::min(end.count, total);
    addPart(from, to, &end);
    from = std::max(from, to);
  }
  addPart(from, total, nullptr);
  for (const DXFBLOCKTEXT& t : texts) {
    CGraphic* text =
        layout.CreateTemplateTextGraphic(t.text.c_str(), t.x, t.y, t.height, nullptr, false);
    if (!text) continue;
    group->AddGraphic(text, false, true, true);
    batch->Add(text);
  }
  group->RecalcBounds(true, false, true, false, false);
  batch.release()->Commit();
  target.ClearVectors();
  pImportedGroup = group;
  // A group placed with the mouse keeps the step open: the placing closes
  // it, so that adding and placing undo together.
  const bool placing = !(flags & FLT_NOPLACE) && link->StartGroupPlacement(group);
  if (!placing) {
    StopActionGroup(__LINE__, __FILE__);
    link->OnGraphicsChanged(0);
  }
  return kImportGroup;
}

}  // namespace

int DXFImportFilter(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags) {
  std::unique_ptr<CBinFile> file = CBinFile::Open(path ? path : "", 0);
  if (!file) {
    Warn(TranslateText(FormatResString(kIdCannotOpen, path ? path : "")));
    return kImportNothing;
  }
  if (!target) return kImportNothing;
  const std::int64_t length = file->GetLength();
  if (length < 0 || length > kMaxFileSize) {
    Warn(FormatTemp511("The DXF file %s is too large to be imported.", path));
    return kImportNothing;
  }
  std::string text(static_cast<std::size_t>(length), '\0');
  text.resize(file->Read(text.data(), text.size()));
  CBinFile::Close(file);

  ImportProgressScope progressScope;
  if (editor)
    BeginImportProgress(nullptr, FormatResString(kIdImporting, "DXF"), path,
                        static_cast<int>(std::min<std::int64_t>(length, 0x7fffffff)));
  CDXFFilter filter;
  std::int32_t units = 4;
  if (CurrentSettingsStore) CurrentSettingsStore->GetInt(&units, "dxf.fDXFUnitsMMIn", "4");
  filter.importUnits = units == 4 ? GetDisplayUnits() : units;

  // A drawing's outlines come without a fill.
  target->ClearFill();
  if (!target->Vecs) target->Vecs = new VECLIST("VEC");
  VECLIST& vecs = *target->Vecs;
  const int before = vecs.GetCount();
  // The Import dialog's preview shows nothing of a drawing that fails; the
  // import itself says why.
  const bool quiet = (flags & FLT_PREVIEW) != 0;
  try {
    filter.ReadDXFFile(text, vecs, editor != nullptr);
  } catch (const DXFDamageError& error) {
    EndImportProgress();
    // A damaged file adds nothing.
    while (vecs.GetCount() > before) vecs.Remove(vecs.GetLast());
    TraceMsg("DXF Filter: %s: %s", path, error.what());
    if (!quiet)
      ShowImportProblem(path, ImportProblem::DamagedAt, false,
                        static_cast<std::int64_t>(error.Byte()));
    return kImportNothing;
  } catch (const CFileFormatError& error) {
    EndImportProgress();
    // A damaged file adds nothing.
    while (vecs.GetCount() > before) vecs.Remove(vecs.GetLast());
    TraceMsg("DXF Filter: %s: %s", path, error.what());
    if (!quiet)
      Warn(FormatTemp511("The DXF file %s is damaged and was not imported:\n\n%s", path,
                         error.what()));
    return kImportNothing;
  }
  EndImportProgress();
  // A drawing that gives nothing says why; one cut short keeps what was
  // read before the cut and says so.
  if (vecs.GetCount() == before && filter.Texts().empty()) {
    if (!quiet)
      ShowImportProblem(path,
                        filter.CutShort()             ? ImportProblem::CutShort
                        : filter.SkippedHatches() > 0 ? ImportProblem::OnlyShadings
                                                      : ImportProblem::NothingToImport,
                        false);
    return kImportNothing;
  }
  if (filter.CutShort() && !quiet) ShowImportProblem(path, ImportProblem::CutShort, true);
  if (!filter.PolylineSeen() && vecs.GetCount() > before) {
    const int answer =
        AppMessageBox(GetResString(kIdNotPolylines), nullptr, MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES) {
      CGraphic::RecalcBoundsKeepPlace(target);
      target->Connect(false);
      target->ReorderLoops(2, 0);
    }
  }
  auto* layout = dynamic_cast<CLayoutEditor*>(editor);
  if (layout && (flags & DXF_GROUP_MODE)) {
    CGraphic::RecalcBoundsKeepPlace(target);
    return HandOverGroup(*layout, *target, filter.Texts(), filter.PartEnds(), before, flags);
  }
  // A drawing of filled areas only keeps their fill (the first one's colour).
  const std::size_t added = static_cast<std::size_t>(vecs.GetCount() - before);
  if (added > 0 && filter.FilledElements() == added) {
    for (const DXFPARTEND& end : filter.PartEnds())
      if (end.filled) {
        target->SetFillCOLORREF(end.color, false, false);
        break;
      }
  }
  if (layout) {
    for (const DXFBLOCKTEXT& t : filter.Texts())
      layout->CreateTemplateTextGraphic(t.text.c_str(), t.x, t.y, t.height, nullptr, true);
  }
  CGraphic::RecalcBoundsKeepPlace(target);
  const FRECT bounds = target->Actual;
  target->Size.cx = bounds.Width();
  target->Size.cy = bounds.Height();
  return kImportIntoTarget;
}
