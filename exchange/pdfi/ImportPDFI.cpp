#include "exchange/pdfi/ImportPDFI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "bitmaps/LeadBitmap.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/dialogs/UserPrompts.h"
#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "exchange/ImportProblem.h"
#include "exchange/ImportProgress.h"
#include "exchange/PackedDib.h"
#include "exchange/eps/ImportEPS.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/pdfi/ImportPDFIInternals.h"
#include "exchange/pdfi/PDFIDriver.h"
#include "exchange/pdfi/PDFIImportInfo.h"
#include "exchange/pdfi/PDFIKit.h"
#include "exchange/pdfi/PDFILog.h"
#include "exchange/pdfi/PostscriptImportOptionsDlg2.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/UserInterrupt.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/ChildProcess.h"
#include "platform/system/GlobalMemory.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "render/UserCancel.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

PDFIImportInfo g_PDFIImportInfo;

ImportEntry import_pdfi_internals::g_fallback = &ImportEPS;
std::string import_pdfi_internals::g_ghostscript;
std::string import_pdfi_internals::g_password;

namespace {

// The raster of the preview: at most 1000 pixels on the longer side.
constexpr double kPreviewPixels = 1000;

bool StartsWithPDF(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[4] = {};
  return in.read(head, 4) && std::memcmp(head, "%PDF", 4) == 0;
}

std::string LowerExtension(const std::string& path) {
  const char* ext = GetFileExtension(path.c_str(), true);
  return ext ? ext : "";
}

void Warn(const char* text) {
  AppMessageBox(TranslateText(text), nullptr, MB_OK | MB_ICONWARNING);
}

bool g_previewCancelled = false;

bool EscapePressed() { return CheckUserInterrupt(VK_ESCAPE, 0, WM_KEYDOWN, true); }

// The stop test of a preview's child processes and raster: Escape, or the
// preview was asked to stop while the messages ran.
bool PreviewStopped() { return EscapePressed() || g_previewCancelled; }

// The settings of the current store, by key.
int StoredInt(const char* key, const char* def) {
  int value = std::atoi(def);
  if (CurrentSettingsStore) CurrentSettingsStore->GetInt(&value, key, def);
  return value;
}

// Where Ghostscript stopped on an error: the file position its error report
// names ("Current file position is N"), 0 when it names none.
long long GhostscriptStopPosition(const ChildProcessResult& run) {
  const std::string marker = "Current file position is ";
  for (const std::string* text : {&run.errors, &run.output}) {
    const std::size_t at = text->find(marker);
    if (at != std::string::npos) return std::atoll(text->c_str() + at + marker.size());
  }
  return 0;
}

long long FileSize(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<long long>(size);
}

// Ghostscript's PDF of a PostScript, EPS or Illustrator file, in the
// import's private folder; empty when it failed (the reason was shown,
// cancelled sets cancelled). stoppedAt takes the file position where the
// interpreter stopped on an error (0 when it named none), -1 when it did
// not stop.
std::string ConvertWithGhostscript(const std::string& input, const CPrivateTempFolder& folder,
                                   const char* outputName, bool outlineText, bool& cancelled,
                                   long long* stoppedAt = nullptr) {
  if (stoppedAt) *stoppedAt = -1;
  const std::string gs = import_pdfi_internals::g_ghostscript.empty()
                             ? FindProgramOnPath("gs")
                             : import_pdfi_internals::g_ghostscript;
  if (gs.empty()) {
    PDFILog("ImportPDFI: no Ghostscript");
    Warn(kNeedsGhostscript);
    cancelled = true;
    return "";
  }
  const std::string output = folder.File(outputName);
  std::vector<std::string> args = {"-dSAFER", "-dBATCH", "-dNOPAUSE", "-q",
                                   "-sDEVICE=pdfwrite", "-dEPSCrop"};
  if (outlineText) args.push_back("-dNoOutputFonts");
  args.push_back("-sOutputFile=" + output);
  args.push_back(input);
  PDFILog("ImportPDFI: Ghostscript %s -> %s", input.c_str(), output.c_str());
  const ChildProcessResult run = RunChildProcess(gs, args, folder.Path(), &PreviewStopped, 0);
  // The interpreter's output and errors go to the trace.
  if (!run.output.empty()) PDFILog("gs: %s", run.output.c_str());
  if (!run.errors.empty()) PDFILog("gs errors: %s", run.errors.c_str());
  if (!run.started) {
    Warn(kNeedsGhostscript);
    cancelled = true;
    return "";
  }
  if (run.cancelled) {
    PDFILog("ImportPDFI: Ghostscript cancelled");
    cancelled = true;
    return "";
  }
  // A failed run may leave a page behind that is not the file's.
  if (!run.Succeeded()) {
    PDFILog("ImportPDFI: Ghostscript failed with %d", run.exitCode);
    if (stoppedAt) *stoppedAt = GhostscriptStopPosition(run);
    return "";
  }
  return StartsWithPDF(output) ? output : "";
}

// Holds what the import changes for its whole run and puts it back.
class ImportScope {
 public:
  ImportScope() : logHistory_(Globals.LogHistory) {
    Globals.LogHistory = 0;
    BeginBatchUpdate();
    OpenPDFILog();
    CPDFIKit::ClearLastError();
  }
  ~ImportScope() {
    ClosePDFILog();
    EndBatchUpdate();
    Globals.LogHistory = logHistory_;
  }

 private:
  int logHistory_;
  CStdRedir out_;
  CStdErrRedir err_;
  CBusyScope busy_;
};

// Runs one pass of the kit over the file with the driver.
int RunPass(CPDFIKit& kit, CPDFIDriver& driver, int pageIndex) {
  kit.entry = &PDFIDriverCall;
  kit.user = &driver;
  kit.progress = &PDFIProgress;
  kit.reportText = driver.importText;
  driver.kit = &kit;
  kit.ResetOperatorCounts();
  kit.SelectPage(pageIndex);
  const int code = kit.Run();
  if (code > 0) PDFILog("[@PDFI] error code %d", code);
  return code;
}

// Asks for the password until it opens the document or the user cancels;
// the remembered one is tried first.
bool UnlockDocument(CPDFIKit& kit) {
  if (!import_pdfi_internals::g_password.empty() && kit.Unlock(import_pdfi_internals::g_password))
    return true;
  std::string text;
  while (ProgramPrompts().AskPassword(nullptr, TranslateText(GetResString(50273)),
                                      TranslateText(GetResString(50274)), text)) {
    import_pdfi_internals::g_password = text;
    if (kit.Unlock(text)) return true;
  }
  return false;
}

// Rows of RGB pixels as the caller's graphic's bitmap of the size.
int LoadRaster(const std::vector<std::uint8_t>& rgb, int w, int h, CGraphic* target, float width,
               float height) {
  CLeadBitmap* bitmap = target->ResetBitmap(w, h);
  if (!bitmap) return kImportNothing;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 4, 255);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* in = &rgb[static_cast<std::size_t>(y) * w * 3];
    for (int x = 0; x < w; ++x) {
      row[4 * x] = in[3 * x + 2];
      row[4 * x + 1] = in[3 * x + 1];
      row[4 * x + 2] = in[3 * x];
    }
    bitmap->PutRow(y, row.data(), row.size());
  }
  target->SetBitmapDimensions(width, height, false, false);
  return kImportPreviewOnly;
}

// The page raster into the caller's graphic.
int LoadPreview(CPDFIKit& kit, CGraphic* target, float width, float height) {
  if (!target) return kImportNothing;
  const double dpi = std::max(1.0, std::floor(kPreviewPixels / std::max(width, height)));
  std::vector<std::uint8_t> rgb;
  int w = 0, h = 0;
  if (!kit.Rasterize(dpi, rgb, w, h, &PreviewStopped)) {
    // A stopped preview is no failure to tell.
    if (!g_previewCancelled) Warn("PS Rasterize: Error creating target");
    return kImportNothing;
  }
  return LoadRaster(rgb, w, h, target, width, height);
}

}  // namespace

void CancelKitPreview() { g_previewCancelled = true; }
bool KitPreviewCancelled() { return g_previewCancelled; }

int PDFIProgress(int value) {
  ImportProgressStep(nullptr, value + 2, nullptr);
  return 0;
}

bool PrependAIPrologue(const std::string& file, const std::string& output) {
  std::ifstream prologue(GetDataFilePath("ps/aipre.ps"), std::ios::binary);
  std::ifstream in(file, std::ios::binary);
  if (!prologue || !in) return false;
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  // The file's header comments stay first, so that its bounding box still
  // gives the page; the prologue follows them.
  std::string line;
  std::streampos body = in.tellg();
  while (std::getline(in, line) && !line.empty() && line[0] == '%') {
    out << line << "\n";
    body = in.tellg();
    if (line.rfind("%%EndComments", 0) == 0) break;
  }
  in.clear();
  in.seekg(body);
  out << prologue.rdbuf() << "\n";
  out << in.rdbuf();
  return static_cast<bool>(out);
}

int ImportPDFI(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags) {
  if (!path || !*path) return kImportNothing;
  ImportScope scope;
  CEditorLink* link = editor ? CEditorLink::GetCurrent() : nullptr;
  const bool preview = (flags & FLT_PREVIEW) != 0;
  bool layoutWasEmpty = true;
  if (link) {
    void* position = nullptr;
    layoutWasEmpty = link->GetNextGraphic(position) == nullptr;
  }
  // Every file the import makes lies in its private folder, removed on
  // every exit.
  CPrivateTempFolder folder;
  if (!folder.IsValid()) {
    Warn("Cannot create a temporary folder for the import.");
    return kImportNothing;
  }
  ImportProgressScope progressScope;
  const bool progress = editor != nullptr;
  if (progress) BeginImportProgress(nullptr, FormatResString(14204, ""), nullptr, 102);

  const std::string source = path;
  // An empty file holds nothing any reader could make something of.
  if (FileSize(source) == 0 && std::filesystem::is_regular_file(source)) {
    EndImportProgress();
    if (!preview) ShowImportProblem(source, ImportProblem::NothingToImport, false);
    return kImportNothing;
  }
  std::string working = source;
  bool retried = false;
  bool cancelled = false;
  CPDFIKit kit;
  int pages = 0;
  float W = 0, H = 0;
  bool cmykPreference = false;
  int countedBitmaps = 0;
  int countedShadings = 0;
  bool metText = false;
  // Where Ghostscript stopped on the source (-1: it did not).
  long long stoppedAt = -1;
  // Counting pass, once more with the prologue when the file drew nothing.
  for (;;) {
    std::string pdf = working;
    if (!StartsWithPDF(working)) {
      std::string input = working;
      if (LowerExtension(working) == ".ai" && !retried) {
        const std::string combined = folder.File("combined.ai");
        if (PrependAIPrologue(working, combined)) {
          input = combined;
          PDFILog("ImportPDFI: using %s", combined.c_str());
        }
      }
      // Without Ghostscript the program's own EPS reader reads the file
      // (not for the Import dialog's preview, which shows nothing then).
      const bool withoutGhostscript = !preview && !(flags & PDFI_SECOND_ATTEMPT) && !retried &&
                                      import_pdfi_internals::g_ghostscript.empty() &&
                                      FindProgramOnPath("gs").empty();
      if (withoutGhostscript) {
        PDFILog("ImportPDFI: no Ghostscript, the EPS reader reads %s", path);
        EndImportProgress();
        return import_pdfi_internals::g_fallback(editor, target, path, flags | PDFI_SECOND_ATTEMPT);
      }
      long long stop = -1;
      pdf = ConvertWithGhostscript(input, folder, retried ? "retry.pdf" : "converted.pdf", false,
                                   cancelled, &stop);
      if (cancelled) return kImportNothing;
      // A position in the prologue-prepended copy counts from the source's
      // start.
      stoppedAt = stop >= 0 ? std::max(0LL, stop - (FileSize(input) - FileSize(source))) : -1;
    }
    if (progress) SetImportProgressText("Importing (Preprocess)");
    PDFIProgress(0);
    CPDFIDriver counter(nullptr, true, false);
    g_PDFIImportInfo.clipPathTotal = g_PDFIImportInfo.bitmapTotal = 0;
    pages = pdf.empty() ? 0 : kit.Open(pdf);
    g_PDFIImportInfo.pageCount = pages;
    // A PDF that Poppler cannot open says why, once, and nothing else reads
    // it.
    if (pages <= 0 && StartsWithPDF(source)) {
      EndImportProgress();
      if (!preview) {
        const long long at = CPDFIKit::FirstErrorPosition();
        if (!EndsWithMarker(source, "%%EOF"))
          ShowImportProblem(source, ImportProblem::CutShort, false);
        else
          ShowImportProblem(source, at >= 0 ? ImportProblem::DamagedAt
                                            : ImportProblem::NothingToImport,
                            false, at);
      }
      return kImportNothing;
    }
    const int pageIndex = preview && g_PDFIImportInfo.page > 0 ? g_PDFIImportInfo.page - 1 : 0;
    if (pages > 0 && !kit.NeedsPassword()) RunPass(kit, counter, pageIndex);
    PDFILog("TotalBounds: %.4f %.4f %.4f %.4f", counter.totalBounds.left,
            counter.totalBounds.top, counter.totalBounds.right, counter.totalBounds.bottom);
    W = counter.totalBounds.right;
    H = counter.totalBounds.top;
    cmykPreference = kit.GetCMYKOperatorCount() > kit.GetRGBOperatorCount();
    g_PDFIImportInfo.pageWidth = W;
    g_PDFIImportInfo.pageHeight = H;
    g_PDFIImportInfo.clipPathTotal = counter.clipCount;
    g_PDFIImportInfo.bitmapTotal = g_PDFIImportInfo.bitmaps;
    countedBitmaps = g_PDFIImportInfo.bitmaps;
    countedShadings = counter.shadings;
    metText = kit.MetText();
    if (preview && g_previewCancelled) return kImportNothing;
    const bool drewNothing = W <= 0 || H <= 0 || pdf.empty();
    if (!drewNothing) {
      working = pdf;
      break;
    }
    if (kit.NeedsPassword()) {
      if (preview) return kImportNothing;
      working = pdf;
      W = H = 1;
      break;
    }
    if ((retried || StartsWithPDF(source)) && stoppedAt >= 0) {
      // Ghostscript stopped on the file's own error: that is said once.
      EndImportProgress();
      kit.Close();
      if (!preview) {
        const bool atTheEnd = stoppedAt == 0 || stoppedAt >= FileSize(source) - 2;
        ShowImportProblem(source, atTheEnd ? ImportProblem::CutShort : ImportProblem::DamagedAt,
                          false, stoppedAt);
      }
      return kImportNothing;
    }
    if (!StartsWithPDF(source) && PostScriptCutShort(source)) {
      // A PostScript file cut before its end, where the interpreter saw no
      // error: nothing came before the cut, which is said once.
      EndImportProgress();
      kit.Close();
      if (!preview) ShowImportProblem(source, ImportProblem::CutShort, false);
      return kImportNothing;
    }
    if (retried || StartsWithPDF(source)) {
      // The file draws nothing here: the EPS reader has the last word.
      EndImportProgress();
      kit.Close();
      return import_pdfi_internals::g_fallback(editor, target, path, flags | PDFI_SECOND_ATTEMPT);
    }
    const std::string combined = folder.File("retry.ai");
    if (!PrependAIPrologue(source, combined)) {
      EndImportProgress();
      return import_pdfi_internals::g_fallback(editor, target, path, flags | PDFI_SECOND_ATTEMPT);
    }
    PDFILog("ImportPDFI: using %s", combined.c_str());
    working = combined;
    retried = true;
  }

  // The gradient question: one page, no preview, not asked to rasterize,
  // not in the simplified LED mode.
  bool gradientsRasterized = false;
  if (!Globals.SimplyLEDMode && pages == 1 && !preview && !(flags & PDFI_RASTERIZE) &&
      countedShadings > 0) {
    gradientsRasterized = AppMessageBox(TranslateText(GetResString(16045)), nullptr,
                                        MB_YESNO | MB_ICONWARNING) == IDYES;
  }
  if (progress) SetImportProgressText("Importing");
  PDFIProgress(0);

  if (preview) {
    if (kit.NeedsPassword()) return kImportNothing;
    kit.SelectPage(g_PDFIImportInfo.page > 0 ? g_PDFIImportInfo.page - 1 : 0);
    return LoadPreview(kit, target, W, H);
  }

  bool combineLoops = StoredInt("PSCombineLoops", "1") != 0;
  bool rasterize = false;
  float wantedWidth = W;
  int rasterDpi = 0;
  if ((flags & FLT_SHOWOPTIONS) && !(flags & PDFI_NO_OPTIONS)) {
    CPostscriptImportOptionsDlg2 options;
    options.combineLoops = combineLoops;
    options.transparentBackground = StoredInt("PSTrans", "0") != 0;
    options.cmyk = cmykPreference;
    options.totalPages = pages;
    options.pageToImport = 1;
    options.realWidth = W;
    options.realHeight = H;
    options.rasterizeFile = (flags & PDFI_RASTERIZE) || gradientsRasterized ||
                            StoredInt("PSRasterize", "0") != 0;
    options.fileName = source;
    if (options.DoModal() != IDOK) return kImportNothing;
    cmykPreference = options.cmyk;
    combineLoops = options.combineLoops;
    if (CurrentSettingsStore) {
      CurrentSettingsStore->SetInt("PSCombineLoops", options.combineLoops ? 1 : 0);
      CurrentSettingsStore->SetInt("PSTrans", options.transparentBackground ? 1 : 0);
      CurrentSettingsStore->SetInt("PSRasterize", options.rasterizeFile ? 1 : 0);
    }
    rasterize = options.rasterizeFile;
    wantedWidth = options.realWidth > 0 ? options.realWidth : W;
    rasterDpi = static_cast<int>(wantedWidth / W * options.dpi);
  }
  if (rasterize) {
    // The page as one bitmap in the caller's graphic, at the chosen size.
    if (progress) SetImportProgressText("Rasterizing");
    if (kit.NeedsPassword() && !UnlockDocument(kit)) return kImportNothing;
    kit.SelectPage(g_PDFIImportInfo.page > 0 ? g_PDFIImportInfo.page - 1 : 0);
    std::vector<std::uint8_t> rgb;
    int w = 0, h = 0;
    if (!target || rasterDpi <= 0 || !kit.Rasterize(rasterDpi, rgb, w, h)) {
      Warn("PS Rasterize: Error creating target");
      return kImportNothing;
    }
    const int loaded = LoadRaster(rgb, w, h, target, wantedWidth, wantedWidth * H / W);
    return loaded == kImportPreviewOnly ? kImportIntoTarget : kImportNothing;
  }

  // Text that Poppler meets as text becomes outlines through Ghostscript
  // unless texts are imported as texts.
  if (metText && !Globals.ImportPSText) {
    bool gsCancelled = false;
    const std::string outlined = ConvertWithGhostscript(working, folder, "outlined.pdf", true,
                                                        gsCancelled);
    if (gsCancelled) return kImportNothing;
    if (!outlined.empty()) working = outlined;
  }

  // Building pass.
  if (progress) SetImportProgressText("Importing File");
  if (kit.Open(working) <= 0) {
    Warn(FormatTemp511("Parsing error: %s", CPDFIKit::LastError()));
    return kImportNothing;
  }
  if (kit.NeedsPassword() && !UnlockDocument(kit)) {
    Warn("The PDF password was not accepted; nothing was imported.");
    return kImportNothing;
  }
  CGroup* group = nullptr;
  int members = 0;
  int shadingsMet = 0;  // skipped by "Skip Gradients"
  bool placeWithMouse = false;
  bool userCancelled = false;
  bool croppedAway = false;
  bool intoTarget = false;
  {
    CPDFIDriver builder(link, false, link != nullptr);
    builder.reorderLoops = (flags & FLT_REORDERLOOPS) != 0;
    builder.countingWidth = W;
    builder.countingHeight = H;
    builder.cmykPreference = cmykPreference;
    builder.skipBitmaps = (flags & FLT_SKIPBITMAPS) && countedBitmaps != 1;
    builder.dropShadingSlices = (flags & FLT_SKIPGRADIENTS) != 0;
    builder.ignoreClips = (flags & FLT_SKIPCLIPPATHS) != 0;
    builder.importText = Globals.ImportPSText != 0;
    builder.shadingDpi = StoredInt("RasPSDPI", "200");
    const int pageIndex = g_PDFIImportInfo.page > 0 ? g_PDFIImportInfo.page - 1 : 0;
    const int code = RunPass(kit, builder, pageIndex);
    std::exception_ptr failure = kit.TakeException();
    PDFILog("LineCount: %d", builder.lineCount);
    PDFILog("PolyCount: %d", builder.polyCount);
    PDFILog("ClipCount: %d", builder.clipCount);
    if (code > 0 && failure) {
      // Escape keeps what was built; any other failure of a drawing call
      // is logged and the run's graphics stay.
      try {
        std::rethrow_exception(failure);
      } catch (const UserCancel&) {
        userCancelled = true;
        PDFILog("ImportPDFI: cancelled");
      } catch (const std::exception& error) {
        PDFILog("ImportPDFI: %s", error.what());
      } catch (...) {
        PDFILog("Inspecting exception records");
      }
    }
    group = builder.GetTopGroup();
    // Within the import's undo step: the merge's deletions undo with it.
    if (combineLoops && group) CombineStrokeFillLoops(group, false);
    members = builder.TopGroupMemberCount();
    shadingsMet = builder.shadingsSkipped;
    // Only bitmaps on the page, and the preview's box left none of them.
    croppedAway = members == 0 && g_PDFIImportInfo.bitmaps > 0 && g_PDFIImportInfo.paths == 0 &&
                  builder.cropTested > 0 && builder.cropDropped == builder.cropTested;
    if (!members && group && link) link->MarkGroupDeleted(group);
    if ((flags & PDFI_REPLACE_TARGET) && target && members > 0) {
      // The caller's graphic becomes one part of the whole artwork; the
      // layout keeps nothing of the import.
      CGraphic::MakeNormalizedPart(group, 0x401, target, false);
      builder.DropFromLayout();
      intoTarget = true;
    }
    // A group placed with the mouse keeps its step open: the placing
    // closes it, so that adding and placing undo together.
    placeWithMouse = !intoTarget && members > 0 && link && builder.ActionGroupOpen() &&
                     !(flags & FLT_NOPLACE) && !(Globals.SimplyLEDMode && layoutWasEmpty);
    if (placeWithMouse) builder.LeaveActionGroupOpen();
  }
  kit.Close();
  // Said in every mode: the gradients left out are the user's choice in
  // the Import dialog, and the drawing lands without them. A page of
  // shadings only, all of them skipped, says so in its own message below.
  const bool onlyShadings = members == 0 && shadingsMet > 0 && !intoTarget;
  if (shadingsMet > 0 && !onlyShadings)
    AppMessageBox(FormatResStringInt(16047, shadingsMet), nullptr, MB_OK | MB_ICONINFORMATION);
  if (intoTarget) {
    if (link) link->OnGraphicsChanged(0);
    return kImportIntoTarget;
  }
  if (croppedAway) {
    AppMessageBox(TranslateText(GetResString(16046)), nullptr, MB_OK | MB_ICONINFORMATION);
    return kImportNothing;
  }
  if (!group || members == 0) {
    // A page that gave the kit nothing to build: the EPS reader has the
    // last word, once.
    if (!userCancelled && StartsWithPDF(source))
      ShowImportProblem(source,
                        onlyShadings ? ImportProblem::OnlyShadings : ImportProblem::NothingToImport,
                        false);
    // A PostScript file cut before anything it draws says so, once; no
    // other reader would find more in it.
    if (!userCancelled && !StartsWithPDF(source) && PostScriptCutShort(source)) {
      ShowImportProblem(source, ImportProblem::CutShort, false);
      return kImportNothing;
    }
    if (userCancelled || (flags & PDFI_SECOND_ATTEMPT) || StartsWithPDF(source))
      return kImportNothing;
    EndImportProgress();
    return import_pdfi_internals::g_fallback(editor, target, path, flags | PDFI_SECOND_ATTEMPT);
  }

  // A PDF cut short keeps what Poppler could read of it, and so does a
  // PostScript file cut before its end; each says so.
  if (StartsWithPDF(source) ? !EndsWithMarker(source, "%%EOF") : PostScriptCutShort(source))
    ShowImportProblem(source, ImportProblem::CutShort, true);
  pImportedGroup = group;
  TraceMsgTagged2("\n\nPS Import complete\n");
  group->RecalcBounds(true, false, true, false, false);
  const FRECT bounds = group->GetRotatedBounds();
  PDFILog("[@PDFI] Final group bounds: %.4f %.4f %.4f %.4f", bounds.left, bounds.top,
          bounds.right, bounds.bottom);
  if (!(flags & FLT_NOPLACE) && Globals.SimplyLEDMode && layoutWasEmpty) {
    // The first artwork of a layout lands near its origin.
    const float margin = 0.05f * bounds.Width();
    group->MoveBoundsLLTo(margin, margin);
  }
  // The group follows the mouse; the step left open for it ends here when
  // the editor has no window to place it in.
  const bool placing = placeWithMouse && link->StartGroupPlacement(group);
  if (placeWithMouse && !placing) StopActionGroup(__LINE__, __FILE__);
  // The view shows what was added; a group being placed shows when it
  // lands.
  if (link && !placing) link->OnGraphicsChanged(0);
  return kImportGroup;
}

bool RenderKitPreview(const std::string& path, std::vector<std::uint8_t>& packedDib) {
  packedDib.clear();
  const std::string ext = LowerExtension(path);
  if (ext != ".pdf" && ext != ".eps" && ext != ".ai" && ext != ".ps" && !StartsWithPDF(path))
    return false;
  g_PDFIImportInfo.fileName = path;
  g_previewCancelled = false;
  CGraphic target;
  target.Create(nullptr, nullptr, false);
  bool shown = false;
  if (ImportPDFI(nullptr, &target, path.c_str(), FLT_PREVIEW) == kImportPreviewOnly) {
    if (const CLeadBitmap* bitmap = target.GetLeadBitmap()) {
      if (HGLOBAL dib = BitmapToDIB(bitmap->Pixels(), 24)) {
        const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(dib));
        packedDib.assign(bytes, bytes + GlobalSize(dib));
        GlobalUnlock(dib);
        GlobalFree(dib);
        shown = !packedDib.empty();
      }
    }
  }
  target.Delete();
  if (g_previewCancelled) shown = false;
  g_previewCancelled = false;
  return shown;
}
