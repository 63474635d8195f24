// What the record files of CLEDModule share and nothing else needs.
#pragma once

#include <array>

// The fifteen spacing and power values of a module, in the order every
// stored form of the module holds them (pointers into m, const for a const
// module).
template <class Module>
auto StoredModuleReals(Module& m) {
  return std::array{&m.space,
                    &m.Modules_Per_Foot,
                    &m.Min_Center_To_Center,
                    &m.Max_Center_To_Center,
                    &m.spacing_adjust,
                    &m.user_cc_spacing,
                    &m.Gap,
                    &m.Spread_Angle,
                    &m.Watts,
                    &m.End_Gap,
                    &m.Pair_Gap,
                    &m.Middle_Gap,
                    &m.Middle_Gap_Margin,
                    &m.Edge_Gap,
                    &m.Edge_Gap_Margin};
}
