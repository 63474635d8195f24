// LightCache: the program-wide list of every live light, in creation
// order; it owns them. Each light gets an identity that is never reused,
// so that a module naming a deleted light is never taken for a later one.
// User-interface thread only.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

class CGraphic;
class CLEDModule;
class LEDLight;
class LEDLightArray;
class LEDCellArray;

class LightCache {
 public:
  // A light at (x, y) for the module, attached to the cells of the graphic
  // (none given: not attached), appended and returned. Its database module
  // is the database's row of the module, never the module given.
  static LEDLight* CreateLight(float x, float y, float markerSize, const CLEDModule* module,
                               CGraphic* graphic, const LEDCellArray* cells);
  // Takes over a light made elsewhere (a light read from a file): it gets
  // a new identity and the graphic as its owner, and is appended. Nothing
  // for null or a light cached already.
  static void Adopt(LEDLight* light, CGraphic* graphic);
  // The cached lights whose owner is the graphic, in cache order.
  static std::vector<LEDLight*> LightsOf(const CGraphic* graphic);
  // Deletes the light and removes it (and from the light list it stands
  // in); false when it is not cached.
  static bool RemoveLight(LEDLight* light);
  // Deletes every cached light that no module of the list names, whatever
  // its letter: after an update only the updated letter's lights stay, and
  // the lights of a letter deleted since go with the next update. A light
  // that stands in a graphic's light list belongs to that graphic and
  // stays.
  static void Purge(const std::vector<CLEDModule*>& modules);
  // Deletes every light, taking it out of the light list it stands in;
  // the application's shut-down runs it.
  static void Clear();
  // The cached light of that identity; null when there is none (0 too).
  static LEDLight* Find(DWORD id);
  // The light a module names, when still cached.
  static LEDLight* FindOfModule(const CLEDModule& module);
  static const std::vector<LEDLight*>& Lights();
  static int GetCount() { return static_cast<int>(Lights().size()); }
};

// Deletes a graphic's light list with its lights (each removed from the
// cache), and sets the pointer to null; nothing for null.
void DeleteLightList(LEDLightArray*& list);
