// What the layout file classes read and write of the layout editor they
// load into or save from: beside the record-file header's title, size and
// grid spacing, the page settings their own headers carry and the part
// editor whose graphic and group lists hold the layout. The layout editor
// implements it.
//
// The loading and saving front end (document/LayoutIO.h) asks the editor
// further questions and hands it the repair and refresh steps around a
// load or save: each is a plain virtual whose default is harmless (nothing
// done, or the plain answer), so an editor overrides only what it has.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bitmaps/Color6.h"
#include "document/RecordFileEditor.h"
#include "geometry/frect.h"
#include "platform/system/GlobalMemory.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CGroup;
class CLayerList;
class CEditorLink;
class CPartEditor;
class ImageBitmap;

// A guide line: flags (1 horizontal, 2 vertical), a point on it and its
// angle in radians.
struct LAYOUTGUIDE {
  WORD Flags = 0;
  float x = 0;
  float y = 0;
  double Angle = 0;
};

// The number of entries of the version-4 palettes.
constexpr int kV4PaletteSize = 20;

struct LAYOUTPAGE {
  // Display options: 0x1 loop directions, 0x2 fills, 0x10 auto-square,
  // 0x20 guides, 0x40 set in every saved file, 0x80 rulers.
  WORD DisplayOptions = 0;
  // Grid flags: bit 0 grid shown, bit 1 snap to grid.
  WORD GridFlags = 0;
  std::vector<LAYOUTGUIDE> Guides;
  // The background colour as an index into the version-4 palette: 0 for
  // none, else 1 to 20.
  BYTE BackgroundIndex = 0;
  // The palette version-4 files store, and the working palette the
  // graphics' colour indexes select from.
  COLORREF V4Palette[kV4PaletteSize] = {};
  COLORREF Palette[kV4PaletteSize] = {};
  // How many entries of the working palette a file's colour table gave
  // (all of them for a version-4 file); 0 for a new layout, whose working
  // palette starts empty.
  int PaletteCount = 0;
  CColor6 Background;

  // Settings only the XML layout keeps.
  // The second option word and the switch for statistics of TrueType text.
  DWORD DisplayOptions2 = 0;
  bool TrueTypeStatsMode = true;
  // The export folder, resolution, format code and bits per pixel; a new
  // layout has no folder, 180 dots per inch, code 0 and 24 bits.
  std::string ExportPath;
  int ExportDpi = 180;
  int ExportFormat = 0;
  int ExportBpp = 24;
  // The shift of the grid in grid mode.
  float GridShiftX = 0;
  float GridShiftY = 0;
  // The job data.
  std::string JobNumber, JobCustomer, JobDesigner, JobDescription;
  // The title-block paddings: left, bottom, right, top.
  float TitleBlockPadding[4] = {5, 20, 22, 7};
  // The drawing scale set by placing the layout in its title block: inches
  // on paper per foot of sign; 0 until then.
  float DrawingScale = 0;
  // The number of the layout's latest snapshot.
  LONG LatestSnapshot = 0;
  // Settings of the binary layouts of versions 6 and 7: the layout's
  // colour profile and rendering intent, a further colour setting kept as
  // it was read, the print scale, the raster-effect resolution in dots per
  // inch (75 for a new layout; files before it keep that) and the layout's
  // colour table.
  std::string ColorProfile;
  LONG RenderingIntent = 0;
  DWORD ColorSetting2 = 0;
  float PrintScale = 1.0f;
  LONG RasterEffectDpi = 75;
  std::vector<CColor6> ColorTable;
  // The view rectangle in layout coordinates, stored with the layout when
  // SaveZoom is on, and the one the last load found (zeros for none).
  FRECT ViewRect;
  bool SaveZoom = false;
  FRECT LastZoomRect;
};

// The layout's file format as the last load or save left it; Save repeats
// it. The merging flag is set while another file is merged into the layout.
struct LAYOUTFORMAT {
  bool Xml = false;
  bool Database = false;
  float Version = 7.0f;
  bool Merging = false;
};

class CLayoutFileEditor : public CRecordFileEditor {
 public:
  virtual LAYOUTPAGE& GetLayoutPage() = 0;
  virtual CPartEditor& GetPartEditor() = 0;
  // The same editor as the model sees it.
  virtual CEditorLink& GetEditorLink() = 0;

  LAYOUTFORMAT& GetLayoutFormat() { return format_; }
  // The layout's layers; by default the program's layer list.
  virtual CLayerList& GetLayerList();

  // Empties the layout: graphics, groups, guides and page settings, and
  // makes its format that of a new layout (XML, version 7; the database
  // with "Globals.UseSQLFilesDefault"). Mode 1 leaves a new layout ready
  // for use (the editor's defaults), 0 only empties it.
  virtual void BlankLayout(int mode);

  // Questions of the save's version choice: the layout holds a neon graphic,
  // uses features of version 6, of version 6.5.
  virtual bool HasNeonGraphics();
  virtual bool UsesVersion6Features() { return false; }
  virtual bool UsesVersion65Features() { return false; }
  // Makes sure every graphic's layer exists and the layer list is sound.
  virtual void VerifyLayers() {}

  // The repair steps behind a load, in the order the readers run them.
  virtual void RebuildImageFillCategories() {}
  virtual void ResolveGraphicLinks() {}
  virtual void FixDuplicateLayerIDs() {}
  virtual void ApplyNeonCenterlineScales() {}
  // Links every graphic and group to the group its owner id names
  // (LayoutFileEditor_groups.cpp): an id that names no group, or the
  // object itself, is cleared; a group whose id came before is dropped, as
  // is a group of id 0; a group whose owners loop loses its owner, and the
  // objects it owned lose theirs, with a message. The member lists are
  // rebuilt from the links.
  virtual void AttachGroups();
  virtual void UpdateAllGroups() {}
  // The XML reader's steps: linked graphics found again by their stored
  // ids, the neon centre-line marks of the file cleared. And the LED
  // graphics regenerated with their tube data, which the readers do not
  // run: it places the modules again, so a layout would not keep the runs
  // it was saved with.
  virtual void ResolveLinkedGraphics() {}
  virtual void ClearNeonCenterlineFlags() {}
  virtual void RegenLEDGraphics(bool invalidate) { (void)invalidate; }
  // The LED refresh behind a version-7 load: the LED statistics, the
  // power-supply module counts (with "Globals.LEDPowerAutoUpdate"), the LED
  // information texts (with "Globals.LEDInfoAutoUpdate") and every power
  // supply's load.
  virtual void RefreshLEDAfterLoad() {}
  virtual void DeleteCorruptGraphics(int ask) { (void)ask; }
  // Paragraph texts laid out again, every text refreshed, image fills
  // checked against the image-fill library.
  virtual void RegenParaTexts() {}
  virtual void RefreshAllTexts() {}
  virtual void CheckImageFillReferences() {}
  // A graphic just appended by a reader: its layer and its source link are
  // made to fit this layout.
  virtual void FixLayerAndLink(CGraphic& graphic) { (void)graphic; }
  // A graphic whose image fill carries a palette index takes that index.
  virtual void TakeImageFillColorIndex(CGraphic& graphic) { (void)graphic; }
  // Before the recovery load ungroups every group: whether clipping groups
  // are to be ungrouped too (asked when the layout has some).
  virtual bool UngroupClippingGroups() { return true; }
  // Gives every coloured graphic and the background the 1-based index of
  // its colour in the version-4 palette, adding missing colours at the
  // first index no graphic uses; colours that find no room keep index 0.
  virtual void MapColorsToV4Palette();

  // The steps after every load, successful or not: soft shadows,
  // dimensions, the per-graphic state store, the working palette, the
  // layers panel and the active store.
  virtual void RefreshAfterLoad() {}
  // The soft shadows of the layout regenerated (after a load or a merge);
  // answers how many.
  virtual int RegenSoftShadows() { return 0; }
  // The last step of a load that reached the editor (also an empty or a
  // failed one): the editor returns to its default tool, so that a click
  // on the layout just loaded is the layout tool's.
  virtual void PostDefaultToolCommand() {}
  // The page's guide records and grid switches are what layout files read
  // and write; an editor that keeps guides and a grid of its own takes them
  // after a load and puts its own back into them before a save.
  virtual void TakeGuidesFromPage() {}
  virtual void PutGuidesInPage() {}
  // Rebuilds, through their text engine, the texts of the layout that are
  // flagged `TE_RECREATE`; answers how many.
  int RecreateFlaggedTexts();

  // The layout's file as the window shows it (its title), and making a
  // path the layout's document.
  virtual std::string GetWindowPath() const { return std::string(); }
  // By default the program's document path and the current undo history.
  virtual void SetDocumentPath(const std::string& path);
  // The undo history is at its saved state; the editor shows it.
  virtual void MarkSaved();

  // The ruler windows: whether they exist, creating or removing them.
  virtual bool HasRulers() const { return false; }
  virtual void ShowRulers(bool show) { (void)show; }
  // Display refresh: the editor's update with its flags, and the view laid
  // out again after a load (size to fit, scroll bars, shown).
  virtual void DBUpdate(std::uint32_t flags) { (void)flags; }
  virtual void RecalcViewAfterLoad(bool redraw) { (void)redraw; }

  // The layout's picture, its longer side maxSize pixels, painted as the
  // layers show now; false when the editor draws none (the default).
  virtual bool PaintSnapshotPixels(int maxSize, ImageBitmap& pixels);
  // The layout painted into a picture whose longer side is size pixels:
  // the selection only when asked, else the area (the page when null); an
  // empty picture when the editor draws none (the default).
  virtual ImageBitmap PaintToBitmap(int size, bool selectedOnly, const FRECT* area);
  // The picture as a packed DIB of the depth (the caller frees it), or
  // null. Without notes a visible "Notes" layer is hidden while it is
  // painted and shown again; with notes a hidden one is shown and stays so.
  HGLOBAL CreateSnapshotBitmap(int maxSize, int bitsPerPixel, bool includeNotes);
  // Writes the layout's picture to the path (largest side in pixels, bits
  // per pixel 8 or 24, JPEG or BMP, with or without the Notes layer);
  // the size of the written file, 0 when none was written.
  virtual std::int64_t WriteSnapshot(const std::string& path, int maxSize, int bitsPerPixel,
                                     bool jpeg, bool includeNotes);
  // The picture without notes as a BMP file named as the path with the
  // extension in place of its own (the path itself without one); 1 written,
  // 0 not.
  virtual int WriteSnapshotSideFile(const std::string& path, int maxSize, int bitsPerPixel,
                            const char* extension);
  // Appends the trailing snapshot of binary files (8 bits per pixel, no
  // notes) to the file; false when it could not be written. An editor
  // that paints no picture appends nothing and answers true.
  virtual bool AppendTrailingSnapshot(const std::string& path, int maxSize);

  // Files that are no layout: whether the import filters read it, and
  // handing it to the import (which runs after the current message).
  virtual bool IsImportable(const std::string& path) {
    (void)path;
    return false;
  }
  virtual void HandOverToImport(const std::string& path) { (void)path; }
  // Opens a native font for editing in place of a layout: 1 when the
  // editor took it (it says itself when the font cannot be read), 0 when
  // this editor edits no fonts.
  virtual int OpenFontForEditing(const std::string& path) {
    (void)path;
    return 0;
  }

  // Opening: whether the current layout may be closed (offers to save
  // changes), and clearing the editor before the load (undo history,
  // rulers, work window).
  virtual bool QueryCloseLayout() { return true; }
  virtual void ClearEditor() { BlankLayout(0); }
  // Whether the layout differs from its file (asked after QueryCloseLayout:
  // changes the user chose not to save).
  virtual bool HasUnsavedChanges() { return false; }
  // A file did not open and the layout open before was put back (or, when
  // it could not be kept aside, the layout is empty): the editor starts
  // its undo history afresh, at an unsaved state when the layout put back
  // had unsaved changes, and refreshes what shows the layout.
  virtual void AfterFailedOpen(bool unsaved) { (void)unsaved; }

  // The import of a layout as a group: the grouped undo step, the graphic
  // the layout commands make from the merged graphics (null when none), the
  // placement of the merged group, and the imported object.
  virtual void BeginUndoGroup(unsigned nameId) { (void)nameId; }
  virtual void EndUndoGroup() {}
  virtual CGraphic* CombineMergedGraphics(CGroup& group, double tolerance);
  virtual void StartGroupPlacement(CBaseGraphic& object) { (void)object; }
  virtual void SetImportedObject(CBaseGraphic* object) { imported_ = object; }
  virtual CBaseGraphic* GetImportedObject() const { return imported_; }

 private:
  LAYOUTFORMAT format_;
  CBaseGraphic* imported_ = nullptr;
};
