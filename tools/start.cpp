#include "start.h"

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
    static constexpr std::array<std::pair<std::string_view, int>, 7> stufen{{
        {"Schnecke", 50},
        {"lahme_Kuh", 70},
        {"normal", 100},
        {"flotte_Kuh", 140},
        {"Extacy", 200},
        {"Rinderwut", 400},
        {"Turbo_Rinderwut", 2000},
    }};
    for (const auto& [name, prozent] : stufen)
        if (name == stufe) return prozent;
    return std::nullopt;
}

} // namespace weidefehde::sim
