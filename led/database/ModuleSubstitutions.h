// The module types that runs read from an XML layout name but the module
// database lacks, and what stands in for each while one file loads: the
// record the user chose instead, or the type the file itself stores with
// the run. A missing type is asked for once per file, however many runs and
// graphics use it; the choice made last is offered first the next time.
//
// The question is put to a chooser. Until the program has the dialog that
// lists the database's modules, none is set, and the runs keep the type the
// file stores; the user is told which type is missing, once per type and
// file.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "led/modules/LEDModule.h"

class CXmlNodeWrapper;

class CModuleSubstitutions {
 public:
  // Shown the missing type and the last choice (null before the first),
  // answers true with the chosen record, or false when the user cancels.
  using Chooser =
      std::function<bool(const CLEDModule& missing, const CLEDModule* last, CLEDModule& chosen)>;

  static CModuleSubstitutions& Instance();

  // Forgets the types of the previous file (the last choice stays).
  void Reset();
  // The chooser in use; an empty one puts none in place.
  void SetChooser(Chooser chooser) { chooser_ = std::move(chooser); }

  // The record that the runs of a missing type take, for the probe's
  // type: a database row when the user chose one, else the type stored
  // in the run's "modules" element (its identity from the probe when the
  // element stores only that). Asks or tells once per type per file.
  const CLEDModule* Resolve(const CLEDModule& probe, const CXmlNodeWrapper& stored);

  // The record chosen last, for the whole program run; empty `Brand`
  // before the first choice.
  const CLEDModule& GetLastSubstitute() const { return last_; }

 private:
  CModuleSubstitutions() = default;

  std::map<std::string, std::unique_ptr<CLEDModule>> types_;
  CLEDModule last_;
  Chooser chooser_;
};
