/*
 * Turns the hue, contrast, brightness, saturation and levels held in a blend's FileSettings into
 * changed surface pixels. ApplyBitmapAdjustments chooses the surface and hands it to
 * ApplyAdjustmentsTo, which edits its pixels through a temporary library view. Previews start
 * again from the unadjusted main surface, so the settings must stay in the blend until the final
 * run has written them into that surface.
 */
#include "bitmaps/ImageAdjustments.h"

#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "core/ProgressSink.h"

bool HasNeutralLevels(const CBlender* blender) {
  if (!blender) return true;
  const BLENDFILESETTINGS& s = blender->FileSettings;
  return s.LevelsInputMin == 0 && s.LevelsGamma == 1.0f && s.LevelsInputMax == 255 &&
         s.LevelsOutputMin == 0 && s.LevelsOutputMax == 255;
}

bool HasBitmapAdjustments(const CBlender* blender) {
  if (!blender) return false;
  return blender->HasColorAdjustments() || !HasNeutralLevels(blender);
}

void ApplyAdjustmentsTo(COVBitmap& surface, const CBlender& blender) {
  CLeadBitmap view;
  if (view.AttachSurfacePixels(surface) != LEAD_SUCCESS) return;
  const BLENDFILESETTINGS& s = blender.FileSettings;
  if (s.BitmapHue != 0) view.ChangeHue(static_cast<int>(s.BitmapHue));
  if (s.BitmapContrast != 0) view.ChangeContrast(static_cast<int>(s.BitmapContrast));
  if (s.BitmapBrightness != 0) view.ChangeIntensity(static_cast<int>(s.BitmapBrightness));
  if (s.BitmapSaturation != 0) view.ChangeSaturation(static_cast<int>(s.BitmapSaturation));
  if (!HasNeutralLevels(&blender)) {
    ImageLevels levels;
    levels.InputLow = static_cast<int>(s.LevelsInputMin);
    levels.InputHigh = static_cast<int>(s.LevelsInputMax);
    levels.OutputLow = static_cast<int>(s.LevelsOutputMin);
    levels.OutputHigh = static_cast<int>(s.LevelsOutputMax);
    // The library takes gamma as a whole number, so a LevelsGamma of 1.5 is passed as 150 and the
    // neutral 1.0 would be 100.
    levels.Gamma = static_cast<int>(s.LevelsGamma * 100);
    view.ColorLevel(levels, IMAGE_LEVELS_MASTER);
  }
  // The view goes before the surface's memory can.
  view.Free();
}

void ApplyBitmapAdjustments(CBlender* blender, bool final) {
  CLeadBitmap* bitmap = blender ? blender->GetLeadBitmap() : nullptr;
  COVBitmap* main = bitmap ? bitmap->GetSurface() : nullptr;
  if (!main) return;
  CBusyScope busy;
  if (!HasBitmapAdjustments(blender)) {
    bitmap->DeleteBackupSurface();
    bitmap->DeletePreviewSurface();
    blender->InvalidateAndUpdate();
    return;
  }
  COVBitmap* backup = bitmap->GetBackupSurface();
  bool apply = true;
  if (!backup) {
    bitmap->SetBackupSurface(new COVBitmap(*main));
  } else if (backup->GetBufferSize() == main->GetBufferSize()) {
    // Copying the main surface again drops the previous preview's result. Going from brightness 10
    // to brightness 20 therefore shows 20, not both steps added together.
    backup->Assign(*main);
  } else {
    apply = false;
  }
  if (apply) {
    if (!final) {
      // The adjusted backup is the surface drawn.
      ApplyAdjustmentsTo(*bitmap->GetBackupSurface(), *blender);
    } else {
      ApplyAdjustmentsTo(*main, *blender);
      BLENDFILESETTINGS& s = blender->FileSettings;
      // The settings are now part of the main surface's pixels. Left in place, they would be
      // applied a second time by the next call.
      s.BitmapHue = s.BitmapContrast = s.BitmapBrightness = s.BitmapSaturation = 0;
      s.LevelsInputMin = 0;
      s.LevelsGamma = 1.0f;
      s.LevelsInputMax = 255;
      s.LevelsOutputMin = 0;
      s.LevelsOutputMax = 255;
      bitmap->DeleteBackupSurface();
    }
    blender->InvalidateAndUpdate();
  }
  bitmap->DeletePreviewSurface();
}
