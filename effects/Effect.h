// One effect attached to a graphic (arc text, text on path, warp, sphere,
// cylinder, perspective, outline). The base holds what every kind shares:
// its name, type code, record version, option word, the reference bounds
// it was last set up for, the distorter editing it and its anchor. Each kind
// adds its own fields and overrides the stored forms (Read and Write for
// layout files, Serialize for archives), CopyFrom and Clone, so that an
// effect list can be copied and stored without knowing the kinds it holds.
//
// Every file record of a kind starts with the version byte and the option
// word, every archive record with the type code, the version and the option
// word; the helpers below write and read those heads.
#pragma once

#include <memory>
#include <string>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CArchive;
class CBinFile;
class CEffectEditor;
class CGraphic;
class CGroup;

// Type codes of the kinds.
constexpr SHORT EFFECT_WARP = 1;
constexpr SHORT EFFECT_CYLINDER = 2;
constexpr SHORT EFFECT_SPHERE = 3;
constexpr SHORT EFFECT_PERSPECTIVE = 4;
constexpr SHORT EFFECT_OUTLINE = 5;
constexpr SHORT EFFECT_SHADOW = 6;
constexpr SHORT EFFECT_ARC = 8;
constexpr SHORT EFFECT_TEXTONPATH = 9;

// Bits of the option word.
constexpr WORD EFFECT_ENABLED = 0x1;      // the effect is applied
constexpr WORD EFFECT_CURRENT = 0x2;      // the kind a distorter edits
constexpr WORD EFFECT_INTERACTIVE = 0x4;  // a preview is being computed

#include "platform/windows/WinTypes.h"

class CEffect {
 public:
  // Empty name, type code 0, version 1, no options, zero bounds and anchor.
  CEffect();
  // The name (at most 49 characters kept; null: empty) and the type code.
  CEffect(const char* name, SHORT type);
  virtual ~CEffect() = default;

  // The virtual operations, in the order every kind keeps.
  // A kind-specific test of the options; the base answers false.
  virtual bool IsOptionActive() const { return false; }
  // Stores or loads the archive form by the archive's direction.
  virtual void Serialize(CArchive&) {}
  // Whether the effect puts its result into a dependant graphic.
  virtual bool IsLinkedEffect() const { return false; }
  // Copies the base and the kind's fields from an effect of the same type
  // code; another kind changes nothing.
  virtual void CopyFrom(const CEffect&) {}
  // Drops results kept between applications.
  virtual void ResetCache() {}
  // An independent copy of the effect.
  virtual std::unique_ptr<CEffect> Clone() const = 0;
  // Stores or loads the kind's defaults in the settings store.
  virtual void SaveDefaults() {}
  virtual void LoadDefaults() {}
  // Derives starting settings from a graphic; 1 when done.
  virtual int InitFromGraphic(CGraphic*) { return 0; }
  // The kind's record body in a binary layout file (behind the type code
  // the list writes): Read answers 1; a short file throws CFileFormatError.
  // Write answers 1 when every write succeeded, else 0.
  virtual int Read(CBinFile&) { return 0; }
  virtual int Write(CBinFile&) { return 0; }
  // The graphic bounds the effect is set up for.
  virtual void SetOrigBounds(const FRECT& bounds) { OrigBounds = bounds; }
  // Replaces the graphic's vectors by their changed form; 1 when applied.
  virtual int Apply(CGraphic*, DWORD) { return 0; }
  // Apply as one undoable step "<name>" (flag 0x2 asks for undo). A group
  // has each member distorted in the frame of the whole group (a closed
  // rectangle of the group's bounds is added to the member for the apply
  // and taken away after it), each member with its own deep-copy step
  // "<name> on '<member>'". Answers 1.
  virtual int ApplyWithUndo(CGraphic* graphic, DWORD flags);
  int ApplyToGroup(CGroup* group, DWORD flags);
  // A notification hook; no kind acts on it.
  virtual void OnNotify(int, int, int) {}

  bool IsEnabled() const { return (Options & EFFECT_ENABLED) != 0; }
  WORD HasOption(WORD mask) const { return Options & mask; }
  void SetOptions(WORD bits) { Options |= bits; }
  void ClearOptions(WORD bits) { Options &= static_cast<WORD>(~bits); }
  void SetEnabled(bool on);
  SHORT GetType() const { return Type; }
  bool IsType(SHORT code) const { return Type == code; }
  const char* GetName() const { return Name; }
  void SetName(const char* name);
  // The base fields of the other effect: name, type code, version, option
  // word, reference bounds, editor and anchor.
  void CopySettings(const CEffect& other);
  // Takes over the settings of the graphic's effect of this type (when it
  // has one); reference bounds of no width become the graphic's bounds.
  void LoadFromGraphic(CGraphic* graphic);
  // Copies this effect into the graphic's effect of this type and sets or
  // clears its enabled bit; a graphic without one keeps its list as it is.
  void StoreInGraphic(CGraphic* graphic, bool enable);
  void EnableInGraphic(CGraphic* graphic) { StoreInGraphic(graphic, true); }

  char Name[50] = {};
  SHORT Type = 0;
  BYTE Version = 1;
  WORD Options = 0;
  FRECT OrigBounds;
  CEffectEditor* Editor = nullptr;  // not owned; never stored
  FPOINT Anchor;

 protected:
  // The head of a file record: version byte and option word.
  bool WriteHead(CBinFile& out) const;
  void ReadHead(CBinFile& in);
  // The head of an archive record: type code, version and option word.
  void SerializeHead(CArchive& ar);
};

// A new effect of the kind, with its defaults and the standard name, or
// null for a code without a kind (7 and unknown codes).
std::unique_ptr<CEffect> MakeEffect(SHORT type);
