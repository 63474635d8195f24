/*
 * Drives the population of a list of specs as a small state machine. State 0 takes up the selected
 * spec, state 1 skips it or opens its pop source, and state 2 hands the spec to the freehand bar
 * and asks for the population. Between steps control returns to the message loop, and a posted
 * command calls OnAutoPopStep again. The reported end of a population enters through OnAutoPopEnd,
 * which saves, moves to the next line and goes back to state 0.
 */
#include "led/library/AutoPopRun.h"

#include "core/FormatText.h"
#include "led/library/AutoPopHost.h"
#include "led/library/LibraryManagerLink.h"
#include "platform/dialogs/MessageBox.h"

CAutoPopRun& GetAutoPopRun() {
  static CAutoPopRun run;
  return run;
}

void CAutoPopRun::Fail(const std::string& error) {
  error_ = error;
  Log(error_);
}

void CAutoPopRun::Start(IAutoPopHost& host, UINT populationCommand) {
  populationCommand_ = populationCommand;
  // A population still expected by an earlier run is forgotten, so its end is not counted in this
  // one.
  awaitingPopulation_ = false;
  processed_ = 0;
  // The flag must be cleared before the first step, which would otherwise return at once.
  CLibraryManagerLink::CancelFlag() = 0;
  state_ = 0;
  index_ = host.GetSelectedLine();
  OnAutoPopStep(host);
}

void CAutoPopRun::OnAutoPopStep(IAutoPopHost& host) {
  Log(FormatTemp511("AFP_CB: %d", index_));
  if (CLibraryManagerLink::CancelFlag()) return;
  switch (state_) {
    case 0:
      StepStart(host);
      break;
    case 1:
      StepPrepare(host);
      break;
    default:
      StepPopulate(host);
      break;
  }
}

void CAutoPopRun::StepStart(IAutoPopHost& host) {
  host.GetSelectedSpec(spec_);
  // The font is taken again on every pass through state 0. The comparison in StepPrepare therefore
  // sees a change only when skipping, which stays in state 1, has moved on to another font.
  previousFont_ = spec_.font;
  log_.Open(kLogName, "at", true, true);
  Log("\n-------\nAuto Pop Font\n-----------");
  // The end is tested before the selection is read back into the index: with 5 lines, index 5 ends
  // the run.
  if (index_ < host.GetLineCount()) {
    index_ = host.GetSelectedLine();
    if (index_ == -1) Fail("Select a configuration at the top of the set for the font");
    state_ = 1;
    host.ResetEditTool();
    host.PostToEditor(kCmdNextStep);
    return;
  }
  host.ShowMessage(FormatTemp511(TranslateText("Complete. %d specs processed"), processed_),
                   MB_ICONEXCLAMATION);
}

void CAutoPopRun::StepPrepare(IAutoPopHost& host) {
  host.SelectLine(index_);
  if (!host.GetSelectedSpec(spec_)) {
    Fail(FormatTemp511("Invalid selected config at index %d, stopping", index_));
    return;
  }
  if (spec_.font != previousFont_) {
    host.ShowMessage(FormatTemp511(TranslateText("%d specs processed for font '%s'."), processed_,
                                   previousFont_.c_str()),
                     MB_ICONEXCLAMATION);
    Log(FormatTemp511("New font, stopping. Old font: '%s', new font: '%s'", previousFont_.c_str(),
                      spec_.font.c_str()));
    return;
  }
  std::string libraryPath;
  if (spec_.IsLibraryFilePresent(host.GetBrand(), &libraryPath, index_)) {
    Log(FormatTemp511("Library file exists for '%s', skipping", libraryPath.c_str()));
    ++index_;
    host.SelectLine(index_);
    host.PostToEditor(kCmdNextStep);
    return;
  }
  const std::string popSource = host.GetPopSourcePath();
  if (!host.FileExists(popSource)) {
    Log(FormatTemp511("Pop Source at '%s' doesn't exist - creating", popSource.c_str()));
    std::string templatePath;
    const bool created = host.CreatePopSource(&templatePath);
    Log(FormatTemp511("CreatePopSource(%s, %s)", popSource.c_str(), templatePath.c_str()));
    Log(FormatTemp511(
        created ? "New Pop Source created at '%s'" : "Unable to create pop source for '%s'",
        templatePath.c_str()));
  }
  // The file itself decides, not the answer of CreatePopSource.
  if (!host.FileExists(popSource)) {
    Fail(FormatTemp511("Pop Source at '%s' still doesn't exist - aborting", popSource.c_str()));
    return;
  }
  if (!host.OpenPopSourceForRun(popSource)) {
    Fail(FormatTemp511("Error loading pop source from '%s'", popSource.c_str()));
    return;
  }
  Log(FormatTemp511("Pop Source '%s' loaded", popSource.c_str()));
  Log(FormatTemp511("Processing Pop Source: %s", popSource.c_str()));
  // Set before any command goes out, so that the next step to arrive populates.
  state_ = 2;
  if (!host.IsFreehandBarActive()) {
    if (!host.EditorHasCurrentObject()) host.SendToEditor(kCmdGroupAll);
    // The bar posts the next step once it is up.
    host.QueueOnFreehandBar(kCmdNextStep);
    host.PostToEditor(kCmdFreehandTool);
  }
}

void CAutoPopRun::StepPopulate(IAutoPopHost& host) {
  if (!host.IsFreehandBarActive()) {
    Log("RudevUved not active before calling \"Pop Round Open Paths\"");
    return;
  }
  host.ApplySpecToFreehandBar(spec_);
  // Set before the command is posted; without it OnAutoPopEnd would ignore the end of this
  // population.
  awaitingPopulation_ = true;
  host.PostToEditor(populationCommand_);
}

void CAutoPopRun::OnAutoPopEnd(IAutoPopHost& host) {
  if (!awaitingPopulation_) return;
  // Cleared first, so a second report of the same end saves and counts nothing.
  awaitingPopulation_ = false;
  host.SetFontSizeCanDepth();
  ++processed_;
  Log("APF_End, saving library file");
  host.SendToEditor(kCmdSaveLibraryFontQuiet);
  const std::string popSource = host.GetPopSourcePath();
  Log(FormatTemp511("APF_End, saving pop source file: %s", popSource.c_str()));
  host.SavePopSource();
  ++index_;
  Log(FormatTemp511("APF_End, processing next spec at index %d", index_));
  host.SelectLine(index_);
  host.InitList();
  state_ = 0;
  // Called directly, but the calls do not nest from spec to spec, because state 0 only posts the
  // step that follows.
  OnAutoPopStep(host);
}
