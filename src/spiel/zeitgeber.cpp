// The board timers as a table; the platform is told of every change and
// calls tick() when one fires.
#include "spiel.h"

namespace weidefehde {

void Spiel::Starten(Zeitgeber z) {
    ZeitgeberZustand& t = zeitgeber_[static_cast<std::size_t>(z)];
    if (t.aktiv) return;
    t.aktiv = true;
    ui.ZeitgeberGeaendert(z);
}

void Spiel::Stoppen(Zeitgeber z) {
    ZeitgeberZustand& t = zeitgeber_[static_cast<std::size_t>(z)];
    if (!t.aktiv) return;
    t.aktiv = false;
    ui.ZeitgeberGeaendert(z);
}

void Spiel::IntervallSetzen(Zeitgeber z, int ms) {
    ZeitgeberZustand& t = zeitgeber_[static_cast<std::size_t>(z)];
    if (ms < 1) ms = 1;
    if (t.intervall == ms) return;
    t.intervall = ms;
    ui.ZeitgeberGeaendert(z);
}

void Spiel::tick(Zeitgeber z) {
    // A tick that arrives after its timer was stopped is stale.
    if (!zeitgeber(z).aktiv) return;
    Mitschreiben(Aufruf::Art::Tick, static_cast<int>(z));
    switch (z) {
    case Zeitgeber::zgWuerfel: zgWuerfelTimer(); break;
    case Zeitgeber::zgAusblenden: zgAusblendenTimer(); break;
    case Zeitgeber::zgBlinker: zgBlinkerTimer(); break;
    case Zeitgeber::zgNochmal: zgNochmalTimer(); break;
    case Zeitgeber::zgPCBlink: zgPCBlinkTimer(); break;
    case Zeitgeber::zgSperrBlink: zgSperrBlinkTimer(); break;
    case Zeitgeber::zgDemo: zgDemoTimer(); break;
    case Zeitgeber::zgSchrift: zgSchriftTimer(); break;
    case Zeitgeber::zgEreignis_Aus: zgEreignis_AusTimer(); break;
    case Zeitgeber::zgZaun: zgZaunTimer(); break;
    case Zeitgeber::zgFies: zgFiesTimer(); break;
    }
}

} // namespace weidefehde
