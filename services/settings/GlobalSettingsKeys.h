// The key list of the global settings record: one line per stored setting,
// in the order every load and save walks them.
//
//   X(kind, member, key, default, rule)
//
// kind: how the field is stored: Int (a 32-bit integer read with a default
// text), IntDefault (read with an integer default), Float, FloatNonZero (a
// stored 0 reads as the default), Text (a string), Text200 and Text260 (a
// character buffer of that size); FloatPart is a float that is part of a
// field declared with the record, IntAgain a second pass over an Int key.
// member: the record's field. key: the store key. default: the default text
// (the integer for IntDefault; nullptr where the rule computes it).
// rule: what the walk does around the key (GlobalRule in GlobalSettings.h).
#pragma once

// clang-format off
#define LUMAFORM_GLOBAL_SETTINGS(X) \
  /* Units, page and new layouts */ \
  X(Int, Metric, "Globals.Metric", "-1", Metric) \
  X(FloatPart, DefFileSize.w, "Globals.DefFileSize.w", nullptr, DefaultWidth) \
  X(FloatPart, DefFileSize.h, "Globals.DefFileSize.h", nullptr, DefaultHeight) \
  X(Int, FixedLayoutSize, "Globals.FixedLayoutSize", "1", None) \
  X(Float, ExtraGapPct, "Globals.ExtraGapPct", "0", None) \
  X(Int, UseSQLFilesDefault, "Globals.UseSQLFilesDefault", "0", None) \
  X(Int, DefRasterEffectDPI, "Globals.DefRasterEffectDPI", "50", None) \
  X(Int, DefaultRenderingIntent, "Globals.DefaultRenderingIntent", "4", None) \
  X(Int, ICMMode, "Globals.ICMMode", "1", None) \
  X(Int, DefaultColorModel, "Globals.DefaultColorModel", "1", None) \
  X(Text200, DefaultWorkspaceColorProfile, "Globals.DefaultWorkspaceColorProfile", "Adobe RGB (1998)", None) \
  X(Text200, DisplayICMProfile, "Globals.DisplayICMProfile", "", None) \
  X(Int, TitleBlockPageSize, "Globals.TitleBlockPageSize", "24848", None) \
  X(Int, OptTitleBlockEnabled, "Globals.OptTitleBlockEnabled", "0", None) \
  X(Text, LastTitleBlockFile, "Globals.LastTitleBlockFile", "", LastTitleBlock) \
  X(Text, TitleBlockTemplatePath, "Globals.TitleBlockTemplatePath", "", TitleBlockTemplate) \
  /* View and display */ \
  X(Int, ShowGrid, "Globals.ShowGrid", "0", None) \
  X(Int, ShowRulers, "Globals.ShowRulers", "1", None) \
  X(Int, ShowLoopDir, "Globals.ShowLoopDir", "1", None) \
  X(Int, ShowColors, "Globals.ShowColors", "1", None) \
  X(Int, ShowStrokes, "Globals.ShowStrokes", "1", None) \
  X(Int, LinkToShowStrokes, "Globals.LinkToShowStrokes", "1", None) \
  X(Int, StrokeBehind, "Globals.StrokeBehind", "1", None) \
  X(Int, ShowGuides, "Globals.ShowGuides", "1", None) \
  X(Int, GuidesAreAbove, "Globals.GuidesAreAbove", "1", None) \
  X(Int, InterruptableDisplay, "Globals.InterruptableDisplay", "0", None) \
  X(Int, RestoreWindows, "Globals.RestoreWindows", "1", None) \
  X(Int, GroupCenterHandles, "Globals.GroupCenterHandles", "0", None) \
  X(Int, IgnoreBackgroundColorWhenPrinting, "Globals.IgnoreBackgroundColorWhenPrinting", "0", None) \
  X(Int, FillOpenLoops, "Globals.FillOpenLoops", "1", None) \
  X(Int, PreviewTimeThreshold, "Globals.PreviewTimeThreshold", "150", None) \
  X(Int, RefreshTimeout, "Globals.RefreshTimeout", "2000", None) \
  X(Float, MouseWheelZoomPct, "Globals.MouseWheelZoomPct", "25", None) \
  X(Int, MiddleButtonUsage, "Globals.MiddleButtonUsage", "0", None) \
  X(Float, FillPixelWidth, "Globals.FillPixelWidth", "0", None) \
  X(Int, ShowPrintableArea, "Globals.ShowPrintableArea", "0", None) \
  X(Int, ShowDottedSelect, "Globals.ShowDottedSelect", "1", None) \
  X(Int, ClipSelDotted, "Globals.ClipSelDotted", "0", None) \
  X(Int, ShowHollowHandles, "Globals.ShowHollowHandles", "0", None) \
  X(Int, AlwaysShowVecHandles, "Globals.AlwaysShowVecHandles", "0", DevOnly) \
  X(Int, DisplayPathLength, "Globals.DisplayPathLength", "0", None) \
  X(Int, ShowGroupsInLayerList, "Globals.ShowGroupsInLayerList", "1", None) \
  X(Int, ShowDynamicEffectsInLayers, "Globals.ShowDynamicEffectsInLayers", "0", None) \
  X(Int, ShowParaTextFrames, "Globals.ShowParaTextFrames", "1", None) \
  X(Int, HideSingleGraphicRegMarks, "Globals.HideSingleGraphicRegMarks", "0", None) \
  X(Int, ShowPixelGrid, "Globals.ShowPixelGrid", "0", None) \
  X(Int, ShowTimer, "Globals.ShowTimer", "0", None) \
  X(Int, ShowGDICount, "Globals.ShowGDICount", "0", None) \
  X(Int, ShowFileOpenCounts, "Globals.ShowFileOpenCounts", "0", None) \
  X(Int, DrawUpdateRect, "Globals.DrawUpdateRect", "0", None) \
  X(Int, TransBG, "Globals.TransBG", "0", None) \
  X(Int, HighQualityEditMode, "Globals.HighQualityEditMode", "0", None) \
  X(Int, StandardPlusMode, "Globals.StandardPlusMode", "0", None) \
  X(Int, GDIPlusWireframeStdMode, "Globals.GDIPlusWireframeStdMode", "0", None) \
  X(Int, AnimateFills, "Globals.AnimateFills", "1", None) \
  X(Int, ShowNeonTubes, "Globals.ShowNeonTubes", "1", None) \
  X(Int, ShowWelcomeDlg, "Globals.ShowWelcomeDlg", "1", None) \
  X(Int, LockSidebar, "Globals.LockSidebar", "0", None) \
  X(Int, LockPropBars, "Globals.LockPropBars", "1", None) \
  X(Int, RestoreToolbars, "Globals.RestoreToolbars", "1", None) \
  X(Int, AutoArrangeToolbars, "Globals.AutoArrangeToolbars", "0", None) \
  X(Int, HCToolbars, "Globals.HCToolbars", "0", None) \
  X(Int, HCIconMode, "Globals.HCIconMode", "1", None) \
  X(Int, VerticalFlyouts, "Globals.VerticalFlyouts", "1", None) \
  X(Int, TBDelayMode, "Globals.TBDelayMode", "0", None) \
  X(Float, TBDelayTime, "Globals.TBDelayTime", ".2", None) \
  X(Int, GroupMenuToolboxMode, "Globals.GroupMenuToolboxMode", "0", None) \
  X(Int, CollapsingToolboxMode, "Globals.CollapsingToolboxMode", "0", None) \
  X(Int, ColorPaletteScrollSpeed, "Globals.ColorPaletteScrollSpeed", "50", None) \
  X(Text260, ResourceColorPalette, "Globals.ResourceColorPalette", "Designer.pal", None) \
  X(Text200, ColorTabPalette, "Globals.ColorTabPalette", "Designer.pal", None) \
  X(Int, LastOptionTab, "Globals.LastOptionTab", "0", None) \
  X(Int, EnableLogTab, "Globals.EnableLogTab", "0", None) \
  X(Int, UseVistaOpenDialog, "Globals.UseVistaOpenDialog", "0", None) \
  /* Editing and selection */ \
  X(Int, AutoSquare, "Globals.AutoSquare", "1", None) \
  X(Int, SnapToGrid, "Globals.SnapToGrid", "0", None) \
  X(Int, SnapToGuides, "Globals.SnapToGuides", "1", None) \
  X(Int, AutoGrouping, "Globals.AutoGrouping", "1", None) \
  X(Int, SingleLevelGrouping, "Globals.SingleLevelGrouping", "0", None) \
  X(Int, ShiftDeletesVectors, "Globals.ShiftDeletesVectors", "1", None) \
  X(Int, SelectByTouching, "Globals.SelectByTouching", "0", None) \
  X(Int, SelectByBBox, "Globals.SelectByBBox", "1", None) \
  X(Int, SelectableGuidelines, "Globals.SelectableGuidelines", "0", None) \
  X(Int, AllowLayoutSizeDrag, "Globals.AllowLayoutSizeDrag", "1", None) \
  X(Int, EdgeMoverNeedsCtrl, "Globals.EdgeMoverNeedsCtrl", "0", None) \
  X(Float, NudgeAmt, "Globals.NudgeAmt", "5", None) \
  X(Int, NudgeByPixels, "Globals.NudgeByPixels", "1", None) \
  X(Int, UpdateDelay, "Globals.UpdateDelay", "250", None) \
  X(Int, MaxUndoSteps, "Globals.MaxUndoSteps", "0", None) \
  X(Int, LogHistory, "Globals.LogHistory", "0", None) \
  X(Int, ModalShapeTools, "Globals.ModalShapeTools", "0", None) \
  X(Int, AddShapesTop, "Globals.AddShapesTop", "0", None) \
  X(Int, FillNewShapes, "Globals.FillNewShapes", "0", None) \
  X(Int, DCGotoTool, "Globals.DCGotoTool", "1", None) \
  X(Int, NewOSDigMode, "Globals.NewOSDigMode", "1", None) \
  X(Int, OSDigMode, "Globals.OSDigMode", "275", None) \
  X(Int, VecProx, "Globals.VecProx", "7", None) \
  X(Float, aSnapAngle, "Globals.aSnapAngle", "5", None) \
  X(Float, aTangency, "Globals.aTangency", "2", None) \
  X(Int, SnapDimensionsToGraphics, "Globals.SnapDimensionsToGraphics", "1", None) \
  X(Float, QCTrans, "Globals.QCTrans", ".4", None) \
  X(Int, PTLowerLeftRightKerningHandles, "Globals.PTLowerLeftRightKerningHandles", "1", None) \
  X(Int, LockRasterEffectsDefault, "Globals.LockRasterEffectsDefault", "0", None) \
  X(Int, ForceContiguousGroups, "Globals.ForceContiguousGroups", "1", None) \
  X(Int, CreateRMods, "Globals.CreateRMods", "0", None) \
  X(Text, ContourCutName, "Globals.ContourCutName", "CutContour", None) \
  X(Int, DynOLFlagDefaults, "DynOLFlagDefaults", "2", ReadOnly) \
  X(Int, DynShadowFlags, "DynShadowFlags", "4", None) \
  X(Float, GroupContourFilterSize, "Globals.GroupContourFilterSize", ".01", None) \
  X(Int, AddRegMarksToGroupContour, "Globals.AddRegMarksToGroupContour", "0", None) \
  X(Int, SingleGroupContour, "Globals.SingleGroupContour", "1", None) \
  X(Float, CPRThickness, "Globals.CPRThickness", ".1", None) \
  X(Float, CPRSize, "Globals.CPRSize", "1", None) \
  X(Float, CPRClearance, "Globals.CPRClearance", "1", None) \
  X(Int, CPRStyle, "Globals.CPRStyle", "1", None) \
  X(Int, CPRUseMM, "Globals.CPRUseMM", "1", None) \
  X(Float, DimArrowLength, "Globals.DimArrowLength", "1.5", None) \
  X(Float, DimTextHeight, "Globals.DimTextHeight", "1.5", None) \
  X(Int, DimLabelType, "Globals.DimLabelType", "1", None) \
  X(Float, DimRes, "Globals.DimRes", "32", None) \
  X(Float, DimLineWidth, "Globals.DimLineWidth", "0.01", AtLeastHundredth) \
  X(Int, BevelMiter, "Globals.BevelMiter", "1.1", None) \
  X(Float, BevelOAT, "Globals.BevelOAT", "60", None) \
  /* Paths and geometry */ \
  X(Int, BezChords, "Globals.BezChords", "32", None) \
  X(Float, aChordAngleSpan, "Globals.aChordAngleSpan", "2", None) \
  X(Float, MaxDeviation, "Globals.MaxDeviation", "0.05", None) \
  X(Float, ArcNormTolerance, "Globals.ArcNormTolerance", "2", None) \
  X(Float, ArcAngleLimit, "Globals.ArcAngleLimit", "60", None) \
  X(Int, CheckForLongArcs, "Globals.CheckForLongArcs", "0", None) \
  X(Float, RoundPointyThreshold, "Globals.RoundPointyThreshold", "110", None) \
  X(Int, BezierToArcForWeld, "Globals.BezierToArcForWeld", "0", None) \
  X(Int, CheckSelfIntLoops, "Globals.CheckSelfIntLoops", "1", None) \
  X(Int, AutoFixDoubleBackBeziersWhenOutliningAndWelding, "Globals.AutoFixDoubleBackBeziersWhenOutliningAndWelding", "0", None) \
  X(Int, FixIncoherentArcsWhenConvertingToBeziers, "Globals.FixIncoherentArcsWhenConvertingToBeziers", "0", None) \
  X(Int, ConvertBeziersToArcsDyn, "Globals.ConvertBeziersToArcsDyn", "1", None) \
  X(Float, ElevationChangeThreshold, "Globals.ElevationChangeThreshold", "0", Elevation) \
  X(Float, WeedLineGap, "Globals.WeedLineGap", ".005", None) \
  X(Float, PhotomaskPadding, "Globals.PhotomaskPadding", "1.01", None) \
  X(Int, FlatBlendsAlways, "Globals.FlatBlendsAlways", "0", None) \
  X(Int, ForceLoopOrder, "Globals.ForceLoopOrder", "1", None) \
  X(Int, OptimizedPTArcs, "Globals.OptimizedPTArcs", "0", None) \
  X(Float, SVCLowerLimit, "Globals.SVCLowerLimit", ".25", None) \
  X(Int, SVCAutoCalc, "Globals.SVCAutoCalc", "1", None) \
  X(Int, SVCHighlight, "Globals.SVCHighlight", "0", None) \
  X(Int, GPCWeld, "Globals.GPCWeld", "0", None) \
  X(Int, AltOutline, "Globals.AltOutline", "0", None) \
  X(Int, OutlineDebrisCleanup, "Globals.OutlineDebrisCleanup", "0", None) \
  X(Int, OutlineMT, "Globals.OutlineMT", "0", None) \
  X(Int, MTWeld, "Globals.MTWeld", "0", None) \
  X(Int, MTDyns, "Globals.MTDyns", "1", None) \
  X(Int, MTDynsTop, "Globals.MTDynsTop", "0", None) \
  X(Int, STLSetWeld, "Globals.STLSetWeld", "0", None) \
  X(Int, DynOLSSWeld, "Globals.DynOLSSWeld", "0", None) \
  X(Int, NewOptWeld, "Globals.NewOptWeld", "0", None) \
  X(Int, CacheWelds, "Globals.CacheWelds", "0", None) \
  X(Int, DynOLDiag, "Globals.DynOLDiag", "0", None) \
  X(Int, OptimalNodes, "Globals.OptimalNodes", "0", None) \
  X(Int, UseDepMap, "Globals.UseDepMap", "0", None) \
  X(Int, MultithreadedNodeUpdates, "Globals.MultithreadedNodeUpdates", "0", None) \
  /* Text and fonts */ \
  X(Text260, CurFont, "Globals.CurFont", "HELVM.FNT", None) \
  X(Text200, CurFontCat, "Globals.CurFontCat", "(All Fonts)", None) \
  X(Text, DefaultPTFont, "Globals.DefaultPTFont", "HELVM.FNT", None) \
  X(Text, DimensioningFont, "DimensioningFont", "HELVM.FNT", DimensioningFont) \
  X(Float, DefTextHeight, "Globals.DefTextHeight", nullptr, DefaultTextHeight) \
  X(Float, DefLtrSpacingNew, "Globals.DefLtrSpacingNew", "0", None) \
  X(Float, DefLineSpacing, "Globals.DefLineSpacing", "40", None) \
  X(Int, DefAlign, "Globals.DefAlign", "0", None) \
  X(Int, AutoSpacing, "Globals.AutoSpacing", "1", None) \
  X(Int, TextAutoGrouping, "Globals.TextAutoGrouping", "0", None) \
  X(Int, TextAutoZoomOut, "Globals.TextAutoZoomOut", "0", None) \
  X(Int, ScanTrueTypesOnStartup, "Globals.ScanTrueTypesOnStartup", "1", None) \
  X(Int, RebuildFontIndexOnStartup, "Globals.RebuildFontIndexOnStartup", "1", None) \
  X(Int, FontDropDownWidth, "Globals.FontDropDownWidth", "300", None) \
  X(Int, FontDropDownLength, "Globals.FontDropDownLength", "500", None) \
  X(Int, PBFontPreviewDivisor, "Globals.PBFontPreviewDivisor", "1", None) \
  X(Int, IncludeTTInAllFonts, "Globals.IncludeTTInAllFonts", "0", None) \
  X(Int, StripNumbersFromTrueTypeFontNames, "Globals.StripNumbersFromTrueTypeFontNames", "0", None) \
  X(Int, ForceTrueTypeLoopDirection, "Globals.ForceTrueTypeLoopDirection", "1", None) \
  X(Int, OverrideTrueTypeLineSpacing, "Globals.OverrideTrueTypeLineSpacing", "1", None) \
  X(Int, UseNewAutoFontCatsCombo71, "Globals.UseNewAutoFontCatsCombo71", "1", DevOnly) \
  X(Int, SimpleWrapMode, "Globals.SimpleWrapMode", "1", None) \
  X(Int, SharedPTGlyphs, "Globals.SharedPTGlyphs", "1", None) \
  X(Int, HR_TT_TextNotes, "Globals.HR_TT_TextNotes", "1", None) \
  X(Int, ParaTextNotes, "Globals.ParaTextNotes", "1", None) \
  X(Float, PTNSizePctDefault, "Globals.PTNSizePctDefault", "2", None) \
  X(Int, LiveSpellCheck, "Globals.LiveSpellCheck", "0", None) \
  X(Int, SpellIgnoreCapitalized, "Globals.SpellIgnoreCapitalized", "0", None) \
  X(Int, SpellIgnoreAllCaps, "Globals.SpellIgnoreAllCaps", "0", None) \
  X(Int, SpellIgnoreMixedCaps, "Globals.SpellIgnoreMixedCaps", "0", None) \
  /* Files, saving and exchange formats */ \
  X(Int, UseRobustAS, "Globals.UseRobustAS", "1", None) \
  X(Int, IdleTimeAutoSaving, "Globals.IdleTimeAutoSaving", "0", None) \
  X(Float, LargestToAutoSave, "Globals.LargestToAutoSave", "5", None) \
  X(Int, CreateBackupFiles, "Globals.CreateBackupFiles", "1", None) \
  X(Int, MaxRecents, "Globals.MaxRecents", "10", None) \
  X(Int, BmpHeader, "Globals.BmpHeader", "1", None) \
  X(Int, ThumbnailViewing, "Globals.ThumbnailViewing", "1", None) \
  X(Int, JPEGSnapshots, "Globals.JPEGSnapshots", "1", None) \
  X(Int, ThumbnailSize, "Globals.ThumbnailSize", "400", None) \
  X(Int, SaveZoomToFile, "Globals.SaveZoomToFile", "0", None) \
  X(Int, SaveBitmapsUsingJPEG, "Globals.SaveBitmapsUsingJPEG", "1", None) \
  X(Int, DoNotCompressEmbeddedBitmaps, "Globals.DoNotCompressEmbeddedBitmaps", "0", None) \
  X(Int, EmbeddedBitmapFormat, "Globals.EmbeddedBitmapFormat", "-1", EmbeddedBitmapFormat) \
  X(Int, EmbedTiledImages, "Globals.EmbedTiledImages", "1", None) \
  X(Int, AllowLYTSaveLM7, "Globals.AllowLYTSaveLM7", "0", None) \
  X(Int, PDFEncoding, "Globals.PDFEncoding", "2", None) \
  X(Int, PDFMaxImageHeight, "Globals.PDFMaxImageHeight", "5000", None) \
  X(Int, PDFMaxImageHeightEmail, "Globals.PDFMaxImageHeightEmail", "500", None) \
  X(Int, PDFRasterizedDPI, "Globals.PDFRasterizedDPI", "50", None) \
  X(Int, PDF_ExportTextAsText, "Globals.PDF_ExportTextAsText", "0", None) \
  X(Int, PDF_JPEGComp100, "Globals.PDF_JPEGComp100", "100", None) \
  X(Int, EPSIncludeHeader, "Globals.EPSIncludeHeader", "1", None) \
  X(Int, EPSColorThumbnail, "Globals.EPSColorThumbnail", "1", None) \
  X(Int, ThumbnailWidth, "Globals.ThumbnailWidth", "100", None) \
  X(Int, JPEGComp100, "Globals.JPEGComp100", "100", None) \
  X(Int, PDFClipboardSupport, "Globals.PDFClipboardSupport", "1", None) \
  X(Int, ImportPSText, "Globals.ImportPSText", "0", None) \
  X(Int, GPMode, "Globals.GPMode", "0", GPMode) \
  X(Int, ArcsToBeziersEMF, "Globals.ArcsToBeziersEMF", "1", None) \
  X(Int, IncludeWiresInMetaFiles, "Globals.IncludeWiresInMetaFiles", "1", None) \
  X(Int, IncludeSoftShadowBoundsWhenRasterizing, "Globals.IncludeSoftShadowBoundsWhenRasterizing", "1", None) \
  X(Int, HPGL1016, "Globals.HPGL1016", "1", None) \
  X(Int, HPGLExp1016, "Globals.HPGLExp1016", "1", None) \
  X(Int, RasterEffectDPI, "Globals.RasterEffectDPI", "75", None) \
  X(Int, SSPreviewSize, "Globals.SSPreviewSize", "250", None) \
  X(Int, SSFinalSize, "Globals.SSFinalSize", "1000", None) \
  X(Int, TinyLinesLayer, "Globals.TinyLinesLayer", "1", None) \
  X(Int, PSUpdateFormat, "Globals.PSUpdateFormat", "0", None) \
  X(Text, ImageEditingApp, "Globals.ImageEditingApp", "", None) \
  X(Int, PrintStrips, "Globals.PrintStrips", "10", None) \
  X(Int, DumpPrintStrips, "Globals.DumpPrintStrips", "0", None) \
  X(Int, PrintModeDefault, "Globals.PrintModeDefault", "0", None) \
  X(Int, UseSerialPortDefaults, "Globals.UseSerialPortDefaults", "0", None) \
  X(Int, EnableWinTab, "Globals.EnableWinTab", "1", None) \
  X(Int, ManualQDLayout, "Globals.ManualQDLayout", "0", None) \
  X(Int, QDAA, "Globals.QDAA", "1", None) \
  /* Rendering and performance */ \
  X(IntDefault, DrawingMode, "Globals.DrawingMode", 24564, None) \
  X(IntDefault, ThreadsToUse, "Globals.ThreadsToUse", 0, Threads) \
  X(Int, OptimizedRendering, "Globals.OptimizedRendering", "0", None) \
  X(Int, JITRendering, "Globals.JITRendering", "0", JIT) \
  X(Int, PreCalcMode, "Globals.PreCalcMode", "1", None) \
  X(Int, OpenMP, "Globals.OpenMP", "0", None) \
  X(Int, EnableSSE, "Globals.EnableSSE", "0", None) \
  X(Int, SSEBrush, "Globals.SSEBrush", "0", None) \
  X(Int, MTBrush, "Globals.MTBrush", "1", None) \
  X(Int, MultithreadedRIP, "Globals.MultithreadedRIP", "0", None) \
  X(Int, ParallelBlurs, "Globals.ParallelBlurs", "1", None) \
  X(Int, PixelCacheLimitMB, "Globals.PixelCacheLimitMB", "512", None) \
  X(Int, CUDABlurs, "Globals.CUDABlurs", "0", None) \
  X(Int, AGGBlur, "Globals.AGGBlur", "1", None) \
  X(Int, AGGScaledBlur, "Globals.AGGScaledBlur", "0", None) \
  X(Int, GPath, "Globals.GPath", "0", None) \
  X(Int, DrawStripLines, "Globals.DrawStripLines", "0", None) \
  X(Int, FlushAfterEachGraphic, "Globals.FlushAfterEachGraphic", "0", None) \
  X(Int, PixelDumpsEnabled, "Globals.PixelDumpsEnabled", "0", None) \
  X(Int, VectorDumps, "Globals.VectorDumps", "0", None) \
  X(Int, SmootherLockedShadowsAndFeathers, "Globals.SmootherLockedShadowsAndFeathers", "0", None) \
  X(Int, HighQualitySmallBitmaps, "Globals.HighQualitySmallBitmaps", "1", None) \
  X(Int, BiLinearZoomedBitmaps, "Globals.BiLinearZoomedBitmaps", "0", None) \
  X(Int, EnableAWE, "Globals.EnableAWE", "0", None) \
  X(Int, AWEWindows, "Globals.AWEWindows", "2", None) \
  X(Int, MappedDIBMode, "Globals.MappedDIBMode", "0", None) \
  X(Int, MappedBitmaps, "Globals.MappedBitmaps", "0", None) \
  X(Int, FlushBitmapsToDisk, "Globals.FlushBitmapsToDisk", "0", None) \
  /* The three pass phrases of the pixel encryption passes (bitmaps kept in \
     layout files, surfaces flushed to scratch files), read once at start. \
     Pixels encrypted with one set of values can be read back only with \
     the same values: change them and older layouts' bitmaps come back \
     scrambled. */ \
  X(Text, PixelPassPhrase1, "Globals.PixelPassPhrase1", "q7Lm2Vx9Rt4Kp8Zc3Nw6Hb1J", None) \
  X(Text, PixelPassPhrase2, "Globals.PixelPassPhrase2", "F5dQ8sYu1Ge7Mo3Ti9Wa4Xk2", None) \
  X(Text, PixelPassPhrase3, "Globals.PixelPassPhrase3", "Bn6Jc0Pv5Ry2Ul8Ez4Sh7Dg1", None) \
  X(Float, ClippingPathLineThickness, "Globals.ClippingPathLineThickness", ".8", None) \
  X(Int, AlphaLED, "Globals.AlphaLED", "0", None) \
  /* LED layout */ \
  X(Int, AltLED, "Globals.AltLED", "1", None) \
  X(Int, AllowLEDModuleOverlaps, "Globals.AllowLEDModuleOverlaps", "0", None) \
  X(Int, LEDCenterMeasureMode, "Globals.LEDCenterMeasureMode", "0", None) \
  X(Float, DefaultLEDClearanceRunGapRatio, "Globals.DefaultLEDClearanceRunGapRatio", ".6", None) \
  X(Float, LEDPackingFactor, "Globals.LEDPackingFactor", "1", None) \
  X(Int, UseLEDMaxSpacing, "Globals.UseLEDMaxSpacing", "1", None) \
  X(Int, NoFillModuleAtEndOfStroke, "Globals.NoFillModuleAtEndOfStroke", "0", None) \
  X(Int, AlwaysLEDAtEndofRun, "Globals.AlwaysLEDAtEndofRun", "0", None) \
  X(Int, UseNewLEDFlow, "Globals.UseNewLEDFlow", "0", None) \
  X(Int, PlaceModulesAtCorners, "Globals.PlaceModulesAtCorners", "0", None) \
  X(Int, RadiusLEDCorners, "Globals.RadiusLEDCorners", "0", None) \
  X(Int, FewestModulesMode, "Globals.FewestModulesMode", "0", None) \
  X(Int, FluorescentMode, "Globals.FluorescentMode", "0", None) \
  X(Float, MaxCDM2, "Globals.MaxCDM2", "5000", None) \
  X(Int, EnforceValidCanDepths, "Globals.EnforceValidCanDepths", "1", None) \
  X(Int, UseXMLModuleDB, "Globals.UseXMLModuleDB", "1", None) \
  X(Int, UseLEDCaching, "Globals.UseLEDCaching", "0", None) \
  X(Int, DefaultLEDModuleIndex, "Globals.DefaultLEDModuleIndex", "0", None) \
  X(Int, TrueMaxCenterToCenter, "Globals.TrueMaxCenterToCenter", "0", None) \
  X(Int, EnableBezierRadius, "Globals.EnableBezierRadius", "0", None) \
  X(Int, UseNewBezierCleanupToolForLED, "Globals.UseNewBezierCleanupToolForLED", "1", None) \
  X(Int, AddNotches, "Globals.AddNotches", "1", None) \
  X(Float, NotchModuleMarkLength, "Globals.NotchModuleMarkLength", "1", None) \
  X(Float, NotchLength, "Globals.NotchLength", ".25", None) \
  X(Int, LEDInfoAutoUpdate, "Globals.LEDInfoAutoUpdate", "0", None) \
  X(Int, LEDPowerAutoUpdate, "Globals.LEDPowerAutoUpdate", "0", None) \
  X(FloatNonZero, LEDInfoHeightPct, "Globals.LEDInfoHeightPct", ".15", None) \
  X(FloatNonZero, LEDInfoGapPct, "Globals.LEDInfoGapPct", ".1", None) \
  X(Int, FillModulesWhite, "Globals.FillModulesWhite", "0", None) \
  X(Int, ShowModuleDrawings, "Globals.ShowModuleDrawings", "1", None) \
  X(Int, ShowModuleWireControls, "Globals.ShowModuleWireControls", "0", None) \
  X(Int, ShowConnectingWires, "Globals.ShowConnectingWires", "1", None) \
  X(Int, ShowLEDNumbers, "Globals.ShowLEDNumbers", "0", None) \
  X(Int, ShowLEDCells, "Globals.ShowLEDCells", "1", None) \
  X(Int, ShowLEDPreview, "Globals.ShowLEDPreview", "1", None) \
  X(Int, ShowLTOutline, "Globals.ShowLTOutline", "0", None) \
  X(Int, ShowLTPreview, "Globals.ShowLTPreview", "0", None) \
  X(Int, HideModulesInLTPreview, "Globals.HideModulesInLTPreview", "0", None) \
  X(Float, LEDObjectStrokeWidth, "Globals.LEDObjectStrokeWidth", ".1", None) \
  X(Float, LEDWireStrokeWidth, "Globals.LEDWireStrokeWidth", ".1", None) \
  X(Int, LEDWirePixelWidthHalf, "Globals.LEDWirePixelWidthHalf", "1", None) \
  X(Int, StraightPSWires, "Globals.StraightPSWires", "1", None) \
  X(Int, ThickerPSWires, "Globals.ThickerPSWires", "0", None) \
  X(Int, WarnCombineLEDCenterlineObjects, "Globals.WarnCombineLEDCenterlineObjects", "0", None) \
  X(Int, SimplyLEDMode, "Globals.SimplyLEDMode", "0", AlwaysOne) \
  X(Int, FilterLEDSpurs, "Globals.FilterLEDSpurs", "1", DevElseOne) \
  /* Power supplies */ \
  X(Int, DefaultPowerSupplyMode, "Globals.DefaultPowerSupplyMode", "26309", None) \
  X(Int, ShowPowerSupplyWires, "Globals.ShowPowerSupplyWires", "1", None) \
  X(Int, ShowPowerSupplyDataBoxes, "Globals.ShowPowerSupplyDataBoxes", "1", None) \
  X(Int, ShowPowerSupplyDataBoxBorders, "Globals.ShowPowerSupplyDataBoxBorders", "0", None) \
  X(Float, PowerSupplyStrokeWidth, "Globals.PowerSupplyStrokeWidth", ".1", None) \
  X(Float, PowerSupplyBoxStrokeWidth, "Globals.PowerSupplyBoxStrokeWidth", ".1", ZeroToTenth) \
  X(Text, PowerSupplyInfoText, "Globals.PowerSupplyInfoText", "Load: $PCT_LOAD%\r\nModules: $MOD_COUNT\r\nWatts: $MOD_WATTS of $MAX_PS_WATTS\r\nPS: $PS_NAME", None) \
  X(Int, PSSizeSync, "Globals.PSSizeSync", "1", None) \
  X(Int, Hide12VoltPS, "Globals.Hide12VoltPS", "0", None) \
  X(Int, Hide24VoltPS, "Globals.Hide24VoltPS", "0", None) \
  X(Int, AlwaysIncludeGenericPowerSupplies, "Globals.AlwaysIncludeGenericPowerSupplies", "0", None) \
  X(Int, ExportBoxAroundPSInfo, "Globals.ExportBoxAroundPSInfo", "0", None) \
  /* LED statistics and reports */ \
  X(Int, EnableRealTimeStats, "Globals.EnableRealTimeStats", "0", None) \
  X(Text, LEDStatsFont, "Globals.LEDStatsFont", "Arial", None) \
  X(Text, LetterStatsTemplate, "Globals.LetterStatsTemplate", "$LETTER\r\n$MOD_COUNT mods\r\n$WATTS w\r\n$MODS_SQ_METER mod/m²\r\n$AREA_SQ_METER m²\r\n$PERIMETER_METERS perim m", None) \
  X(Text, TotalsStatsTemplate, "Globals.TotalsStatsTemplate", "$TOTAL_MODULES_NAME\r\n$TOTAL_MODULES\r\n$TOTAL_WATTS\r\n$TOTAL_AREA_SQ_METERS m²\r\n$TOTAL_PERIMETER_METERS perim m", None) \
  X(Int, StatsTotalsListModuleName, "Globals.StatsTotalsListModuleName", "1", None) \
  X(Int, StatsTotalsListPartNumber, "Globals.StatsTotalsListPartNumber", "1", None) \
  X(Int, ShowLinearDensity, "Globals.ShowLinearDensity", "0", None) \
  X(Int, AutoUniformSpaceStats, "Globals.AutoUniformSpaceStats", "1", None) \
  X(Int, GroupStatsForEachLineOfText, "Globals.GroupStatsForEachLineOfText", "1", None) \
  X(Int, LEDStatsConcertScale, "Globals.LEDStatsConcertScale", "0", None) \
  X(Int, ShowDensityAndLettersForAll, "Globals.ShowDensityAndLettersForAll", "1", None) \
  X(Int, LEDExcelEnabled, "Globals.LEDExcelEnabled", "0", None) \
  X(Int, ExcelLEDAreaUnitsCM, "Globals.ExcelLEDAreaUnitsCM", "0", None) \
  X(Int, AutoCropExcelRender, "Globals.AutoCropExcelRender", "0", None) \
  /* Freehand LED tool */ \
  X(Float, PFOAT, "Globals.PFOAT", "30", None) \
  X(Int, PFAutoJoin, "Globals.PFAutoJoin", "1", None) \
  X(Int, PFFiltering, "Globals.PFFiltering", "1", None) \
  X(Int, PFCtrlSnaps, "Globals.PFCtrlSnaps", "0", None) \
  X(IntAgain, PFCtrlSnaps, "Globals.PFCtrlSnaps", "0", None) \
  X(Int, PFFreeMovementAutoRotatesToLocalArea, "Globals.PFFreeMovementAutoRotatesToLocalArea", "1", None) \
  X(Int, PFFreeDragAutoRotatesToLocalArea, "Globals.PFFreeDragAutoRotatesToLocalArea", "0", None) \
  X(Int, PFAutoFixDoubleBackBeziers, "Globals.PFAutoFixDoubleBackBeziers", "1", None) \
  X(Int, PFAutoFixDupLoops, "Globals.PFAutoFixDupLoops", "1", None) \
  X(Int, PFOpt_StickySpacing, "Globals.PFOpt_StickySpacing", "0", None) \
  X(Int, PFOpt_EnableGuidePathFiltering, "Globals.PFOpt_EnableGuidePathFiltering", "0", None) \
  X(Int, PFOpt_FastGuidePathFiltering, "Globals.PFOpt_FastGuidePathFiltering", "1", None) \
  X(Int, PFOpt_CenterLineSpurHandling, "Globals.PFOpt_CenterLineSpurHandling", "1", None) \
  X(Int, PFOpt_FastTrimming, "Globals.PFOpt_FastTrimming", "1", None) \
  X(Int, PFOpt_CenterLineExtending, "Globals.PFOpt_CenterLineExtending", "1", None) \
  X(Int, PFOpt_RightAngleGuidePathFiltering, "Globals.PFOpt_RightAngleGuidePathFiltering", "0", None) \
  X(Int, PFOpt_FastFilterByModules, "Globals.PFOpt_FastFilterByModules", "1", None) \
  X(Int, PFOpt_FastThinStrokesProcessing, "Globals.PFOpt_FastThinStrokesProcessing", "1", None) \
  X(Int, PFOpt_SmallRunRespacing, "Globals.PFOpt_SmallRunRespacing", "1", None) \
  X(Int, PFOpt_BreakUnreachables, "Globals.PFOpt_BreakUnreachables", "0", None) \
  X(Int, PFOpt_CtrlPreventsSnappingToGuidelines, "Globals.PFOpt_CtrlPreventsSnappingToGuidelines", "0", None) \
  X(Int, SnapshotOnNewChannel, "Globals.SnapshotOnNewChannel", "0", None) \
  X(Int, AutoRecreateWithBeziers, "Globals.AutoRecreateWithBeziers", "0", None) \
  X(Int, LogPFMemoryUsage, "Globals.LogPFMemoryUsage", "1", None) \
  X(Int, UseNewCenterStrokeGuide, "Globals.UseNewCenterStrokeGuide", "0", None) \
  X(Float, PR_LL, "Globals.PR_LL", "2", None) \
  X(Float, F_CK, "Globals.F_CK", "10", None) \
  X(Float, F_EC, "Globals.F_EC", "3", None) \
  X(Float, F_MC, "Globals.F_MC", "5", None) \
  X(Int, F_ES, "Globals.F_ES", "1", ZeroToOne) \
  X(Int, F_TL, "Globals.F_TL", "0", None) \
  X(Int, F_ITER, "Globals.F_ITER", "25", None) \
  X(Float, F_MI, "Globals.F_MI", ".004", None) \
  X(Int, F_AM, "Globals.F_AM", "0", None) \
  X(Int, F_RS, "Globals.F_RS", "1", None) \
  X(Int, F_AA, "Globals.F_AA", "1", None) \
  X(Int, F_IMF, "Globals.F_IMF", "1", None) \
  X(Int, F_SLF, "Globals.F_SLF", "0", None) \
  X(Int, F_USM, "Globals.F_USM", "0", None) \
  X(Int, F_SFL, "Globals.F_SFL", "0", None) \
  /* Neon */ \
  X(Float, MaxTubeLength, "Globals.MaxTubeLength", "132", None) \
  X(Int, SingleTubeNeon, "Globals.SingleTubeNeon", "0", None) \
  X(Int, LimitTubesToMaxLength, "Globals.LimitTubesToMaxLength", "0", None) \
  X(Int, UseFeetInNeon, "Globals.UseFeetInNeon", "1", None) \
  X(Float, DoubleBackLength, "Globals.DoubleBackLength", "3", None) \
  X(Float, GapBetweenTubes, "Globals.GapBetweenTubes", ".125", None) \
  X(Float, TubeEndGap, "Globals.TubeEndGap", "1.5", None) \
  X(Float, StrokeEndGap, "Globals.StrokeEndGap", "50", None) \
  X(Int, WideLineWidth, "Globals.WideLineWidth", "3", None) \
  X(Int, AlwaysDrawBlackouts, "Globals.AlwaysDrawBlackouts", "1", None) \
  X(Int, AlwaysCreateDoublebacks, "Globals.AlwaysCreateDoublebacks", "0", None) \
  X(Int, AlwaysBlackoutDBs, "Globals.AlwaysBlackoutDBs", "1", None) \
  X(Int, ForceTubeEndGap, "Globals.ForceTubeEndGap", "1", None) \
  X(Int, ForceDBLength, "Globals.ForceDBLength", "1", None) \
  X(Int, DBEnd, "Globals.DBEnd", "1", None) \
  X(Float, NeonArcChordAngle, "Globals.NeonArcChordAngle", "0", NeonArc) \
  X(Int, AllowCustomTubeColors, "Globals.AllowCustomTubeColors", "1", None) \
  X(Int, AutoTubeSupports, "Globals.AutoTubeSupports", "1", None) \
  X(Int, CreateTubeSupportHoles, "Globals.CreateTubeSupportHoles", "1", None) \
  X(Float, TubeStandoffHoleSize, "Globals.TubeStandoffHoleSize", ".19", None) \
  X(Float, TubeSupportVertShift, "Globals.TubeSupportVertShift", "0", None) \
  X(Float, TubeLengthPadding, "Globals.TubeLengthPadding", "0", None) \
  X(Float, TubeNumSizePlot, "Globals.TubeNumSizePlot", ".5", None) \
  X(Int, RunNumSizeExportRaster, "Globals.RunNumSizeExportRaster", "25", None) \
  X(Int, TubeNumSizePrintPts, "Globals.TubeNumSizePrintPts", "15", None) \
  X(Int, TubeNumSizeScreen, "Globals.TubeNumSizeScreen", "16", None) \
  X(Int, ShowNeonSummaryTubeNumbers, "Globals.ShowNeonSummaryTubeNumbers", "1", None) \
  X(Int, SkipUnfilled, "Globals.SkipUnfilled", "0", None) \
  X(Int, SLNFlags, "Globals.SLNFlags", "0", None) \
  /* Help, logging, updates and start-up */ \
  X(Int, HelpMode, "Globals.HelpMode", "2", None) \
  X(Int, WebHelpMode, "Globals.WebHelpMode", "1", None) \
  X(Int, WebHelpModeHND, "Globals.WebHelpModeHND", "1", None) \
  X(Int, LocalWebHelpMode, "Globals.LocalWebHelpMode", "0", None) \
  X(Int, CheckForUpdatesOnStart, "Globals.CheckForUpdatesOnStart", "0", None) \
  X(Int, EnableLL, "Globals.EnableLL", "0", None) \
  X(Int, LLBufferSize, "Globals.LLBufferSize", "1", None) \
  X(Int, NewLogging, "Globals.NewLogging", "0", None) \
  X(Int, WebLogHistoryLevel, "Globals.WebLogHistoryLevel", "1", None) \
  X(Int, ExtraHistoryLogging, "Globals.ExtraHistoryLogging", "1", None) \
  X(Int, HistoryOutput, "Globals.HistoryOutput", "0", DevOnly) \
  X(Int, DevLoggingEnabled, "Globals.DevLoggingEnabled", "1", None) \
  X(Int, DevLogActions, "Globals.DevLogActions", "1", None) \
  X(Int, LocalLogging, "Globals.LocalLogging", "0", None) \
  X(Text, LoggingUserName, "Globals.LoggingUserName", nullptr, UserName) \
  X(Int, AnalyzeCrashLogs, "Globals.AnalyzeCrashLogs", "0", None) \
  X(Int, EnableNetworkClient, "Globals.EnableNetworkClient", "0", ReadOnly) \
  X(Int, NewMenu71, "Globals.NewMenu71", "0", None) \
  X(Int, ReleaseMenu, "Globals.ReleaseMenu", "0", None) \
  X(Int, LimitedUserMode, "Globals.LimitedUserMode", "0", None) \
  X(Text, AppDataFolder, "Globals.AppDataFolder", "", None) \
  /* Read a second time; the first read has written its value back */ \
  X(IntAgain, InterruptableDisplay, "Globals.InterruptableDisplay", "1", None)
// clang-format on

// The working folders, in the order the save makes sure they exist:
//   X(member, key, label, sub-folder of the data folder; nullptr where the
//   default is a folder of the system)
// clang-format off
#define LUMAFORM_GLOBAL_FOLDERS(X) \
  X(FontsPath, "Globals.FontsPath", "Fonts", "Fonts") \
  X(LayoutsPath, "Globals.LayoutsPath", "Layouts", nullptr) \
  X(GraphicsPath, "Globals.GraphicsPath", "Graphics", "Graphics") \
  X(ClipartPath, "Globals.ClipartPath", "Clipart", "Clipart") \
  X(PlotsPath, "Globals.PlotsPath", "Plots", "Plots") \
  X(ScratchPath, "Globals.ScratchPath", "Scratch", nullptr) \
  X(SharedSpoolDir, "Globals.SharedSpoolDir", "Shared Plots", "Spool") \
  X(BackupPath, "Globals.BackupPath", "Backup Files", "Backups") \
  X(ImageFillsPath, "Globals.ImageFillsPath", "Tiles", "Tiles")
// clang-format on
