// The victory window's texts: winner, game time and statistics.
#include "spiel.h"

namespace weidefehde {

// Splits the seconds by whole division and words the result in the current language. 3725 gives h
// = 1, m = 125 / 60 = 2 and s = 5, shown as one hour and 2 minutes. A negative time counts as 0.
std::string Spielzeit(std::int64_t sekunden) {
    if (sekunden < 0) sekunden = 0;
    const std::int64_t h = sekunden / 3600;
    const std::int64_t m = (sekunden - 3600 * h) / 60;
    const std::int64_t s = sekunden - 3600 * h - 60 * m;
    std::string text;
    const std::string hs = std::to_string(h), ms = std::to_string(m), ss = std::to_string(s);
    if (h >= 2) text += Formatiert(Uebersetzt("{stunden} Stunden, "), {{"stunden", hs}});
    if (h == 1) text += Formatiert(Uebersetzt("{stunden} Stunde, "), {{"stunden", hs}});
    if (h == 0)
        text += Formatiert(Uebersetzt("{minuten} Minuten und {sekunden} Sekunden."),
                           {{"minuten", ms}, {"sekunden", ss}});
    else // seconds are left out past an hour
        text += Formatiert(Uebersetzt("{minuten} Minuten."), {{"minuten", ms}});
    return text;
}

namespace {

// Maps a player's colour to a picture number; -1 means the colour has none, and the caller then
// keeps the picture it had.
int SiegBild(Farbwert f) {
    switch (f) {
    case clRed: return 1;
    case clGreen: return 3;
    case clYellow: return 5;
    case clBlue: return 7;
    default: return -1;
    }
}

} // namespace

void Spiel::SiegFormShow() {
    SiegAnzeige& s = anzeige.sieg;
    s.bfZeitAusgabe = Spielzeit(ui.Sekunden() - Spielbeginn);
    // The order here must match the rows of `werte`, since the index r alone links a counter to
    // its row.
    auto zaehler = [](const SpielerDaten& d) {
        return std::array<int, 5>{d.Spielzuege, d.Steine, d.Rauswuerfe, d.Deaths, d.Ereignisse};
    };
    std::array<int, 5> summe{};
    for (const auto& d : Spieler) {
        const auto z = zaehler(d);
        for (std::size_t r = 0; r < 5; ++r) summe[r] += z[r];
    }
    // Picture and name have separate sources: the field Sack as it stands now, and the player on
    // turn.
    s.imgWinner = Weide[Sack].bild;
    s.bfName = AktiverGueltig() ? Aktiver().Name : std::string{};
    // Columns 3 and 4 are emptied first because the loop below skips absent players, whose old
    // numbers would otherwise stay.
    for (std::size_t r = 0; r < 5; ++r) {
        s.werte[r][3].clear();
        s.werte[r][4].clear();
        s.werte[r][0] = std::to_string(summe[r]);
    }
    s.imgSpielerSichtbar = {true, true, false, false};
    for (std::size_t p = 0; p < 4; ++p) {
        // The first two columns are filled even when SpielerZahl is below 2; with 3 players only p
        // = 3 is skipped.
        if (p >= 2 && static_cast<int>(p) >= SpielerZahl) continue;
        const int bild = SiegBild(Spieler[p].Farbe);
        if (bild >= 0) s.imgSpieler[p] = bild;
        s.imgSpielerSichtbar[p] = true;
        const auto z = zaehler(Spieler[p]);
        for (std::size_t r = 0; r < 5; ++r) s.werte[r][p + 1] = std::to_string(z[r]);
    }
}

void Spiel::SiegFormClose() {
    // Only after a finished game: a cow shown on the sack by the target
    // blinking of a running game must not arm the demo.
    if (Belegung(Sack) != clSilver && Spielmodus_ == Spielmodus::NICHTS) Starten(Zeitgeber::zgDemo);
}

void Spiel::SiegClose() {
    Verberge(Fenster::fmSieg);
    SiegFormClose();
}

} // namespace weidefehde
