// The snapshot of `zeige`: the whole visible and internal state as one JSON line.
#pragma once

#include "jsontext.h"

#include <string>

namespace weidefehde {
class Spiel;
class KopflosOberflaeche;
} // namespace weidefehde

namespace weidefehde::sim {

// Also clears the platform's logs of notices and sounds, so that each
// snapshot reports only what happened since the previous one.
// `netz`: the state of a game over the network, where the script has one.
// With `geschehen`, also the member `geschehen`: what happened since the last
// snapshot, in order.
std::string Schnappschuss(Spiel& spiel, KopflosOberflaeche& ui, const Json* netz = nullptr,
                          bool geschehen = false);

} // namespace weidefehde::sim
