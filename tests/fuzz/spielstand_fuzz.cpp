// Fuzz target of the kept game's loader: any bytes as the text of a kept game.
// The harness seals the input itself (everything before an old seal, if any),
// so that the fuzzer gets past the checksum to the reader and the rules. A text
// that is refused must leave the running program as it was; a text that loads
// must give a game that keeps every invariant while it goes on, and whose own
// text loads again.
#include "kopflos.h"
#include "sicherung.h"
#include "spiel.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace weidefehde;

constexpr std::string_view Siegel = ",\n  \"pruefsumme\": \"";

std::string Versiegelt(std::string_view daten) {
    std::string text(daten.substr(0, std::min(daten.rfind(Siegel), daten.size())));
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", Pruefsumme(text));
    return text + std::string(Siegel) + hex + "\"\n}\n";
}

[[noreturn]] void Luege(const char* was, const std::string& warum) {
    std::fprintf(stderr, "spielstand_fuzz: %s: %.400s\n", was, warum.c_str());
    std::abort();
}

struct Programm {
    KopflosOberflaeche ui;
    Spiel spiel{ui};
    Programm() {
        ui.Verbinden(spiel);
        spiel.Zufall.Saeen(1);
        spiel.FormCreate(false);
        spiel.SplashBeendet();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string text =
        Versiegelt(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    Programm p;
    const std::string vorher = p.spiel.SpielstandJetzt();
    if (p.spiel.Laden(text)) {
        if (p.spiel.SpielstandJetzt() != vorher) Luege("a refused text changed the game", text);
        return 0;
    }
    if (auto v = p.spiel.Verstoss()) Luege("loaded into a broken game", *v);
    if (auto f = p.spiel.SpielstandPruefen(p.spiel.SpielstandJetzt()))
        Luege("the loaded game's own text is refused", f->warum);
    // Go on for a while, as a player who mostly takes the hint would.
    for (int schritt = 0; schritt < 40 && p.spiel.Spielmodus_ == Spielmodus::Spiel; ++schritt) {
        p.ui.antworten.assign(1, schritt % 2 == 0);
        const Anzeige& a = p.spiel.anzeige;
        if (a.ereignisModal)
            p.spiel.EreignisOKClick();
        else if (a.bsTipp)
            p.spiel.bsTippClick();
        else if (a.bsWuerfeln)
            p.spiel.bsWuerfelnClick();
        else
            p.spiel.FeldKlick(
                static_cast<int>((groesse + static_cast<std::size_t>(schritt) * 37) % FeldAnzahl));
        p.ui.Warte(700, 5000);
        if (auto v = p.spiel.Verstoss()) Luege("the loaded game broke as it went on", *v);
    }
    return 0;
}
