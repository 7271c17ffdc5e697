// Start, windows, sound cues and the small handlers of the board window.
#include "brett.h"
#include "spiel.h"

namespace weidefehde {

namespace {

// Counts a notice or question while it is open: no settled point is kept meanwhile.
class Offen {
  public:
    // A count instead of a flag, because timers keep firing while a notice is open and a second
    // one may come up: closing that one takes 2 to 1, and Ruhig still answers false.
    explicit Offen(int& n) : n_(n) { ++n_; }
    ~Offen() { --n_; }
    // A copy would lower the count twice for one increase.
    Offen(const Offen&) = delete;
    Offen& operator=(const Offen&) = delete;

  private:
    int& n_;
};

} // namespace

void Spiel::Meldung(std::string_view text, std::string_view titel) {
    const Offen offen(offeneDialoge_);
    ui.Meldung(text, titel);
}

bool Spiel::Frage(std::string_view text, std::string_view titel, Vorgabe vorgabe) {
    const Offen offen(offeneDialoge_);
    bool ja = false;
    // Queued answers are used up first, oldest first, and then no dialog appears. Both kinds are
    // recorded below.
    if (!antworten.empty()) {
        ja = antworten.front();
        antworten.pop_front();
    } else {
        ja = vorgabe == Vorgabe::Ja ? ui.FrageVorgabeJa(text, titel) : ui.Frage(text, titel);
    }
    Mitschreiben(Aufruf::Art::Antwort, ja ? 1 : 0);
    return ja;
}

Spiel::Spiel(Oberflaeche& oberflaeche) : ui(oberflaeche) {
    using enum Zeitgeber;
    // Designed intervals; the speed window changes several of them.
    for (std::size_t i = 0; i < ZeitgeberAnzahl; ++i)
        zeitgeber_[i].intervall = Entwurfsintervalle[i];
    // Nummer equals the index in Weide.
    for (std::size_t i = 0; i < Weide.size(); ++i) Weide[i].Nummer = static_cast<int>(i);
    for (auto& s : Zielfelder) s = {};
    // Only the flag is set; the platform gets no Zeigen call from the constructor.
    sichtbar_[static_cast<int>(Fenster::fmStart)] = true;
}

void Spiel::FormCreate(bool saeenAusUhr) {
    // Without the clock the generator keeps its present state, which makes a run repeatable.
    if (saeenAusUhr) Zufall.Saeen(static_cast<std::uint32_t>(ui.Sekunden()));
    WeideBauen();
    WegeVerbinden();
    AbstandSetzen();
    Soundtest(ui.AudioGeraete());
    // An interrupted game is offered after the splash; the demo waits for the answer.
    unterbrochen_ = ui.SpielstandLesen();
    if (!unterbrochen_) Starten(Zeitgeber::zgDemo);
}

void Spiel::Soundtest(int geraete) {
    // With no audio output the box is hidden and off, and cbSoundClick then ignores requests to
    // switch it on.
    anzeige.cbSoundSichtbar = geraete >= 1;
    anzeige.cbSound = geraete >= 1;
}

void Spiel::SplashBeendet() {
    Verberge(Fenster::fmStart);
    Zeige(Fenster::fmSpielfeld);
}

void Spiel::Status(const char* vorlage, std::initializer_list<Platzhalter> werte) {
    Textvorlage& v = anzeige.bfStatusVorlage;
    // Template and values are kept beside the finished text, so that Uebernehmen can render the
    // status again in the current language and Pruefwert can compare it without regard to
    // language.
    v.vorlage = vorlage;
    v.werte.clear();
    for (const auto& [n, w] : werte) v.werte.emplace_back(n, w);
    anzeige.bfStatus = v.Zeigen();
}

void Spiel::Spielen(Klang k) {
    if (anzeige.cbSound) ui.KlangSpielen(k);
}

void Spiel::Zeige(Fenster f, bool modal) {
    // Set before Ruhepunkt, since Ruhig accepts the event mode only if the card counts as visible.
    // The platform call comes last because a modal window may hold up the return until it is
    // closed.
    sichtbar_[static_cast<std::size_t>(f)] = true;
    // A window that waits (the event card for a human) is a settled point.
    if (modal) Ruhepunkt();
    ui.Zeigen(f, modal);
}

void Spiel::Verberge(Fenster f) {
    sichtbar_[static_cast<std::size_t>(f)] = false;
    ui.Verbergen(f);
}

void Spiel::FormActivate() {
    if (WeideGebaut != 1 || EingabeGesperrt()) return;
    Verberge(Fenster::fmSpielerfarbe);
    Verberge(Fenster::fmAnleitung);
    SiegClose();
    Verberge(Fenster::fmCredits);
    Verberge(Fenster::fmSpeed);
}

Rechteck Spiel::FormResize(int breite, int hoehe) {
    // The minimum size applies once the board is built: a width of 700 is then raised to 800, and
    // the caller gets the corrected size back.
    if (WeideGebaut == 1) {
        if (breite < MindestBreite) breite = MindestBreite;
        if (hoehe < MindestHoehe) hoehe = MindestHoehe;
    }
    clientBreite = breite;
    clientHoehe = hoehe;
    const Rechteck bild = BildPlatz(breite, hoehe, WeideGebaut == 1);
    if (WeideGebaut == 1) {
        // The fields move with the picture. A client of 1000 by 700 puts the picture at 100, 50
        // and so the pasture's origin at 258, 175, to which each field adds its own offset.
        WeideLinks = bild.links + 158;
        WeideOben = bild.oben + 125;
        for (Feld& f : Weide) {
            f.oben = WeideOben + f.versatzOben;
            f.links = WeideLinks + f.versatzLinks;
        }
    }
    return {0, 0, breite, hoehe};
}

void Spiel::bsBeendenClick() {
    if (EingabeGesperrt()) return;
    if (Frage(Uebersetzt("Möchtest du die Weidefehde wirklich beenden??"),
              Uebersetzt("Achtung!!!")))
        FormCloseQuery();
}

void Spiel::FormCloseQuery() {
    // With the board window marked hidden, Ruhig answers false, so no settled point is kept while
    // the program goes away.
    for (int f = 0; f < FensterAnzahl; ++f) sichtbar_[static_cast<std::size_t>(f)] = false;
    ui.ProgrammBeenden();
}

void Spiel::bsAnleitungClick() {
    if (!EingabeGesperrt()) Zeige(Fenster::fmAnleitung);
}

void Spiel::bsSpeedClick() {
    if (!EingabeGesperrt()) Zeige(Fenster::fmSpeed);
}

void Spiel::bfCreditsClick() {
    if (!EingabeGesperrt()) Zeige(Fenster::fmCredits);
}

void Spiel::bfKuhportalClick() {
    if (EingabeGesperrt()) return;
    if (!ui.WebseiteOeffnen(WebAdresse))
        Meldung(Uebersetzt("Fehler beim starten Ihres Standart-Browsers"), Uebersetzt("Fehler"));
}

void Spiel::cbSoundClick(bool an) {
    if (anzeige.cbSoundSichtbar) anzeige.cbSound = an;
}

void Spiel::SpeedOKClick(int prozent) {
    Mitschreiben(Aufruf::Art::Tempo, prozent);
    using enum Zeitgeber;
    // zgDemo, zgNochmal and zgFies are missing from the list below, so the chosen speed does not
    // change their intervals here.
    Tempo = prozent * 0.01;
    // Whole-number arithmetic on the percentage: 0.7 and 1.4 have no exact binary
    // form, and base / Tempo would truncate 1000 and 500 to 999 and 499.
    for (const Zeitgeber z : {zgAusblenden, zgBlinker, zgPCBlink, zgSchrift, zgSperrBlink,
                              zgWuerfel, zgZaun, zgEreignis_Aus})
        IntervallSetzen(z, Tempointervall(z, prozent));
    Verberge(Fenster::fmSpeed);
}

} // namespace weidefehde
