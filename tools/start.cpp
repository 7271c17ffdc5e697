/*
 * Brings a game and its platform to their common starting state and translates the names of speed
 * levels into percentages.
 */
#include "start.h"

#include "brett.h"
#include "kopflos.h"
#include "spiel.h"

#include <array>
#include <utility>

namespace weidefehde::sim {

void Hochfahren(Spiel& spiel, KopflosOberflaeche& ui, std::uint32_t saat) {
    ui.audioGeraete = 1;
    ui.Verbinden(spiel);
    spiel.Zufall.Saeen(saat);
    spiel.FormCreate(false);
    spiel.SplashBeendet();
    ui.ZeitSetzen(StartSekunden);
}

std::optional<int> TempoProzent(std::string_view stufe) {
    // The match is exact, upper and lower case included.
    for (const auto& [name, prozent] : Tempowahlen)
        if (name == stufe) return prozent;
    return std::nullopt;
}

} // namespace weidefehde::sim
