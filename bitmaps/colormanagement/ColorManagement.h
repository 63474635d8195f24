// Colour management: the layout's switch, workspace profile and intent, the
// device profile, the ICC profile folders, the rendering-intent table, and
// the translation of single colours for the display through LittleCMS.
//
// Colour management is on when a layout editor is current and bit
// kColorManagedOption of its option word is set. The layout editor lends
// its state through a source function (SetColorManagementLayoutSource), so
// that this code needs no editor. Profiles are named by their descriptions
// (CICCProfilesList); the device profile is the path of the setting
// "Globals.DisplayICMProfile", empty for the built-in sRGB profile.
// User-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class CColor6;
class CGraphic;

// The bit of the layout's option word that switches colour management on.
constexpr DWORD kColorManagedOption = 0x10;
// The profile text that switches colour management off for a graphic.
inline constexpr const char* kNoProfile = "None";

// The state of the current layout: its option word, workspace profile
// description and workspace rendering intent (members of the editor).
struct ColorManagementLayout {
  DWORD* options = nullptr;
  std::string* workspaceProfile = nullptr;
  LONG* workspaceIntent = nullptr;
};
// Answers the current layout's state; all null when no layout editor is
// current.
using ColorManagementLayoutSource = ColorManagementLayout (*)();
void SetColorManagementLayoutSource(ColorManagementLayoutSource source);

// ---- Mode.
// 2 when a layout is current and its switch is set, else 1.
int GetColorManagementMode();
bool IsColorManaged();
// Sets or clears the current layout's switch; the previous value (false
// without a layout).
bool SetColorManagement(bool on);

// ---- Workspace. The layout's profile description, or the setting
// "Globals.DefaultWorkspaceColorProfile" when the layout names none; the
// layout's intent, or "Globals.DefaultRenderingIntent" when it holds 0.
std::string GetWorkspaceProfile();
LONG GetWorkspaceRenderingIntent();

// ---- Device profile.
// Reads the device profile from the setting into the device-profile state
// and answers its name: the path, or the built-in sRGB profile's
// description when the setting is empty; "None" (and no path) when the
// file named cannot be opened as a profile.
std::string GetDisplayICMProfileName();
// The device profile's path as last read: empty for the built-in sRGB
// profile, "None" when it could not be read. Read on first use.
const std::string& GetDeviceProfilePath();

// ---- Profile folders and files.
// The ICC profile folders in search order (platform layer).
std::vector<std::string> GetColorDirectories();
// The colour folder into buffer (size characters with the terminator):
// the first profile folder that holds file, else the first profile folder.
// FALSE when there is none or the buffer is too small.
BOOL GetColorDirectoryFixed(const char* machine, char* buffer, DWORD* size, const char* file);
// The colour folder of file joined with file; empty without a folder.
std::string GetProfilePath(const char* file);

// ---- Rendering intents.
struct RenderingIntentEntry {
  LONG code;
  const char* name;
  int iccIntent;
};
// Perceptual (4), Saturation (1), RelativeColorimetric (2),
// AbsoluteColorimetric (8), with their PDF names and ICC intents.
const std::vector<RenderingIntentEntry>& RenderingIntentTable();
// The name of the code; 0 stands for the workspace intent; an unlisted
// code gives an empty text.
std::string GetRenderingIntentName(LONG code);
// The ICC intent of the code (0 first becomes the workspace intent); 0
// (perceptual) for an unlisted code.
int GetIccIntent(LONG code);

// ---- Export.
// The image file formats that take an embedded profile (3 TIFF, 10 JPEG,
// 17, 87).
bool IsICCCapableFileFormat(int format);
// Writes the profile of the description, its rendering intent set to the
// ICC intent of the code (0: the workspace intent), into the image file at
// path. Empty on success and for an empty description, else the error
// text. TIFF and JPEG files take the profile; any other file gives an
// error text and is left as it was.
std::string SaveProfileToFile(const char* description, const char* path, LONG code);

// ---- Text files.
// Appends each line of the text file (at most 999 characters a line),
// trimmed of white space at both ends; the array's size.
int ReadLinesToArray(std::vector<std::string>& lines, const char* path);

// ---- Single colours.
// The screen colour of a colour record for drawing: unchanged when colour
// management is off; else through the graphic's (or, with none, the
// workspace's) profile and intent to the device profile. With clearAlpha
// the top byte is cleared.
void CMTranslateColor(CGraphic* graphic, COLORREF& color, const CColor6& record, bool clearAlpha);
// The Process and Spot branch: the CMYK translation of the record (top
// byte 0), or the colour's three bytes when no transform is at hand.
void CMTranslateCMYKColor(CGraphic* graphic, COLORREF& color, const CColor6& record);
// ---- Colour tables.
// Translates count 0xAARRGGBB values in place (the top byte kept) from the
// graphic's profile and intent (the workspace's without a graphic): to the
// device profile when toDevice (drawing on the screen), else to the
// workspace profile. Nothing while colour management is off or when no
// transform can be made.
void CMTranslateColorTable(CGraphic* graphic, DWORD* values, int count, bool toDevice);
// Takes the place of CMTranslateColorTable's translation (tests count what
// is translated); null gives the profiles' translation back.
using ColorTableTranslator = void (*)(CGraphic* graphic, DWORD* values, int count, bool toDevice);
// Only the tests call it; defined in tests/support/probes.
void SetColorTableTranslator(ColorTableTranslator translator);

// The record's screen colour, translated from the workspace to the device
// profile with the intent (0: the workspace's) when colour management is
// on.
COLORREF TranslateColorRecord(const CColor6& record, LONG intent);
