// The snapshot of `zeige`: the whole visible and internal state as one JSON line.
#pragma once

#include <string>

namespace weidefehde {
class Spiel;
class KopflosOberflaeche;
} // namespace weidefehde

namespace weidefehde::sim {

// Also clears the platform's logs of notices and sounds, so that each
// snapshot reports only what happened since the previous one.
std::string Schnappschuss(Spiel& spiel, KopflosOberflaeche& ui);

} // namespace weidefehde::sim
