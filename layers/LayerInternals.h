#pragma once
// The state of Layer.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include <cstdint>
#include <unordered_map>

class CLayer;

namespace layer_internals {

// The layers alive, each with its serial number. User-interface thread
// only, like the layers themselves.
std::unordered_map<const CLayer*, std::uint64_t>& LiveLayers();

}  // namespace layer_internals
