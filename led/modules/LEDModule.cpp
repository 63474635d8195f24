/*
 * Copies LED module records and compares them by identity. Assign carries over the catalogue data,
 * placement and drawn state but drops the links to a run and to other modules, so a copy starts
 * unattached. AddIfNew relies on IsSameModule to gather a list of distinct modules from many
 * placed ones.
 */
#include "led/modules/LEDModule.h"

#include <cstring>

#include "led/modules/LEDModuleItem.h"

CLEDModule::CLEDModule() = default;

// Default construction runs first so that members Assign deliberately leaves alone, such as the
// live light, have their initial values.
CLEDModule::CLEDModule(const CLEDModule& other) : CLEDModule() { Assign(other); }

CLEDModule& CLEDModule::Assign(const CLEDModule& o) {
  // Without this return, assigning a module to itself would clear its run, reference and wire
  // partner and zero its source counts.
  if (&o == this) return *this;
  Length = o.Length;
  Width = o.Width;
  x = o.x;
  y = o.y;
  std::memcpy(Brand, o.Brand, sizeof Brand);
  std::memcpy(Part_Number, o.Part_Number, sizeof Part_Number);
  std::memcpy(Module_Name, o.Module_Name, sizeof Module_Name);
  std::memcpy(Series, o.Series, sizeof Series);
  Depth = o.Depth;
  forward_angle = o.forward_angle;
  rotation_angle = o.rotation_angle;
  pos_on_run = o.pos_on_run;
  flags = o.flags;
  Color = o.Color;
  space = o.space;
  Modules_Per_Foot = o.Modules_Per_Foot;
  Min_Center_To_Center = o.Min_Center_To_Center;
  Max_Center_To_Center = o.Max_Center_To_Center;
  spacing_adjust = o.spacing_adjust;
  user_cc_spacing = o.user_cc_spacing;
  Gap = o.Gap;
  Spread_Angle = o.Spread_Angle;
  Watts = o.Watts;
  End_Gap = o.End_Gap;
  Pair_Gap = o.Pair_Gap;
  Middle_Gap = o.Middle_Gap;
  Middle_Gap_Margin = o.Middle_Gap_Margin;
  Edge_Gap = o.Edge_Gap;
  Edge_Gap_Margin = o.Edge_Gap_Margin;
  Row_Step = o.Row_Step;
  Row_Tolerance = o.Row_Tolerance;
  First_Row_Tolerance = o.First_Row_Tolerance;
  std::memcpy(Sort, o.Sort, sizeof Sort);
  std::memcpy(Codes, o.Codes, sizeof Codes);
  LEDs = o.LEDs;
  CatalogueValue = o.CatalogueValue;
  Output_Lumens = o.Output_Lumens;
  Cost = o.Cost;
  CatalogueReals[0] = o.CatalogueReals[0];
  CatalogueReals[1] = o.CatalogueReals[1];
  FurtherReal = o.FurtherReal;
  Mult = o.Mult;
  // The live LED light belongs to the placed module it was made for: a
  // copy gets a light of its own at its first preview, and a record
  // assigned over a placed one keeps that one's light.
  std::memcpy(Wire, o.Wire, sizeof Wire);
  ModuleDrawing = o.ModuleDrawing;
  std::memcpy(MM, o.MM, sizeof MM);
  Magic = o.Magic;
  Outline.CopyFrom(o.Outline);
  std::memcpy(FurtherReals, o.FurtherReals, sizeof FurtherReals);
  // The run belongs to the source's placement. After an assignment the caller has to link the
  // module to a run again if it needs one, and the same holds for Reference and WirePartner below.
  Run = nullptr;
  for (int i = 0; i < 4; ++i) {
    Sides[i] = o.Sides[i];
    Sides2[i] = o.Sides2[i];
    DrawnMargins[i] = o.DrawnMargins[i];
  }
  DrawnBounds = o.DrawnBounds;
  // These two counts restart at zero although the points, items and drawn state that follow are
  // copied.
  SourceVecCount = 0;
  SourceLoopCount = 0;
  Points = o.Points;
  Items = o.Items;
  DrawPoints = o.DrawPoints;
  DrawFigures = o.DrawFigures;
  DrawnForwardAngle = o.DrawnForwardAngle;
  DrawnRotationAngle = o.DrawnRotationAngle;
  DrawnWindowPos = o.DrawnWindowPos;
  DrawnPoint = o.DrawnPoint;
  DrawnRect = o.DrawnRect;
  DrawnMode = o.DrawnMode;
  WireMark = o.WireMark;
  inline_ordinal = o.inline_ordinal;
  Index = o.Index;
  SOrdinal = o.SOrdinal;
  Reference = nullptr;
  WirePartner = nullptr;
  return *this;
}

// Brand, part number and name must all match, with case respected; position, colour, series and
// other data play no part. The array sizes bound each comparison, so a text that fills its array
// without a terminator is not read past its end.
bool CLEDModule::IsSameModule(const CLEDModule& other) const {
  return std::strncmp(Brand, other.Brand, sizeof Brand) == 0 &&
         std::strncmp(Part_Number, other.Part_Number, sizeof Part_Number) == 0 &&
         std::strncmp(Module_Name, other.Module_Name, sizeof Module_Name) == 0;
}

// The first module of a kind wins: later ones with the same identity are skipped even if their
// other data differ. Forty placed modules of one type thus add a single item. Each call scans the
// list from the start, and new items go at the end, keeping the order of first appearance.
void CLEDModule::AddIfNew(std::vector<CLEDModuleItem>& list) const {
  for (const CLEDModuleItem& item : list)
    if (item.Module.IsSameModule(*this)) return;
  list.emplace_back(*this);
}
