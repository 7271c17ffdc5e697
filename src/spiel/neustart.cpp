// A new game, the full reset, and the demo of four computer players.
#include "spiel.h"

namespace weidefehde {

// Clears the board and all player data, then leads either into the setup window or into a demo
// played by four computer seats. Neustart is the reset both share; it leaves Spielmodus_ alone, so
// each caller sets it: the click before the reset, the demo tick after it. That mode also protects
// a game, since the demo tick resets nothing unless it is NICHTS. Both ways also discard the kept
// game.
void Spiel::bsNeue_SpielClick() {
    if (EingabeGesperrt()) return;
    if (Spielmodus_ == Spielmodus::Spiel &&
        !Frage(Uebersetzt("Soll das laufende Spiel wirklich abgebrochen werden?"),
               Uebersetzt("Neues Spiel")))
        return;
    SpielstandVerwerfen();
    Spielmodus_ = Spielmodus::Vorbereiten;
    Modus_ = Modus::NICHTS;
    anzeige.caption = Uebersetzt("Rinderwutgame");
    Neustart();
    Zeige(Fenster::fmSpielerfarbe);
    ++anzeige.setup.fokusName;
}

void Spiel::Neustart() {
    using enum Zeitgeber;
    Berichten({.art = Geschehen::Art::Neu});
    for (auto& s : Spieler) {
        s.Rauswuerfe = 0;
        s.Deaths = 0;
        s.Steine = 0;
        s.Spielzuege = 0;
        s.Ereignisse = 0;
    }
    Aussetzen.fill(0);
    Augenzahl = 0;
    SpielerZahl = 0;
    aktSpieler = 0;
    HoechsterWurf = 0;
    Startspieler = 0;
    AnzahlHoechster = 0;
    Fladenzahl = 9;
    Quarantaenezahl = 0;
    Fladenrest = 0;
    fern_ = {};

    for (Feld& f : Weide) {
        f.belegung = clBlack;
        f.bild = -1;
    }
    GrundaufstellungLegen();

    // Everything in the setup goes back to its defaults except fokusName, a running count of focus
    // requests that bsNeue_SpielClick raises after this reset.
    anzeige.setup = SetupAnzeige{.fokusName = anzeige.setup.fokusName};
    Farbwahl = KeineFarbwahl;

    // Typ is not cleared here; the setup window and the demo both write it for the seats they
    // fill.
    for (auto& s : Spieler) {
        s.Wurf = 0;
        s.Name.clear();
        s.Farbe = 0;
    }

    WuerfelLeeren();
    for (auto& t : anzeige.bfSpieler) t.clear();
    anzeige.augen.fill(false);
    anzeige.rahmenFarbe = clBlack;
    anzeige.bsWuerfeln = false;
    anzeige.bfName.clear();
    Status("Neues Spiel");
    anzeige.bsTipp = false;
    anzeige.bfDemo = false;

    // zgSchrift is left out on purpose of order: zgDemoTimer starts it before calling Neustart,
    // and stopping it here would freeze the demo's colour change. zgFies is not stopped either, so
    // a laugh already due still plays.
    for (Zeitgeber z : {zgAusblenden, zgBlinker, zgDemo, zgNochmal, zgPCBlink, zgSperrBlink,
                        zgWuerfel, zgZaun, zgEreignis_Aus})
        Stoppen(z);
    Blinkphase = false;
    Blinkzaehler = 0;

    ZaunSchliessen();
    anzeige.imgZaun = false;
    anzeige.imgQuarantaene = false;

    Verberge(Fenster::fmSieg);
    Verberge(Fenster::fmEreignisfeld);
    anzeige.ereignisModal = false;

    Zielfeld = 0;
    Modus_ = Modus::NICHTS;
}

void Spiel::zgDemoTimer() {
    Stoppen(Zeitgeber::zgDemo);
    Starten(Zeitgeber::zgSchrift);
    // A stray demo tick must never reset a game that is being set up or played.
    if (Spielmodus_ != Spielmodus::NICHTS) return;
    Neustart();
    SpielstandVerwerfen();
    Spielmodus_ = Spielmodus::Demo;
    SpielerZahl = 4;
    // The position in this list is the seat, and KueheAufstellen below gets the colours in the
    // same order; change both together.
    const std::array<std::pair<const char*, Farbwert>, 4> demo{{{N_("Rot"), clRed},
                                                                {N_("Orange"), clGreen},
                                                                {N_("Blau"), clBlue},
                                                                {N_("Gelb"), clYellow}}};
    for (std::size_t i = 0; i < 4; ++i) {
        Spieler[i].Name = Uebersetzt(demo[i].first);
        Spieler[i].Farbe = demo[i].second;
        Spieler[i].Typ = TypComputer;
        anzeige.bfSpieler[i] = Spieler[i].Name;
    }
    KueheAufstellen(clRed, clGreen, clBlue, clYellow);
    anzeige.bfDemo = true;
    anzeige.caption = Uebersetzt(DemoTitel.data());
    // -1 means that no seat is on turn yet, so Aktiver() has no valid player here. The demo goes
    // on through ZugAbschliessen, where a set-up game calls WurfrundeStarten.
    aktSpieler = -1;
    Augenzahl = 0;
    ZugAbschliessen();
}

void Spiel::zgSchriftTimer() {
    static constexpr std::array<Farbwert, 6> farben{clBlack, clWhite, clRed,
                                                    clBlue,  clGreen, clYellow};
    // Draws until the index differs from the last one, so each tick shows a new colour: after 2
    // (clRed) another 2 is drawn again, while 4 gives clGreen. The number of draws taken from
    // Zufall therefore varies.
    int c = Zufall(6);
    while (c == Schriftfarbe) c = Zufall(6);
    Schriftfarbe = c;
    anzeige.bfDemoFarbe = farben[static_cast<std::size_t>(c)];
}

} // namespace weidefehde
