// The setup window: name, colour and type of each player, one at a time.
#include "brett.h"
#include "spiel.h"

#include <algorithm>

namespace weidefehde {

namespace {

struct Teamfarbe {
    Farbwert farbe;
    const char* wort;
    const char* name;
    std::size_t bild; // index into the setup window's four pictures
};

constexpr std::array<Teamfarbe, 4> Teams{{
    {clRed, "ROT", N_("Rot"), 0},
    {clGreen, "ORANGE", N_("Orange"), 1},
    {clYellow, "GELB", N_("Gelb"), 2},
    {clBlue, "BLAU", N_("Blau"), 3},
}};

const Teamfarbe* TeamZu(Farbwert f) {
    for (const auto& t : Teams)
        if (t.farbe == f) return &t;
    return nullptr;
}

const Teamfarbe* TeamZuWort(const std::string& w) {
    for (const auto& t : Teams)
        if (w == t.wort) return &t;
    return nullptr;
}

// Names longer than the field allows are cut to NamenLaenge characters, counted in
// UTF-8 code points like the edit field counts what it shows.
std::string Kuerzen(const std::string& text) {
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (zeichen == NamenLaenge) return text.substr(0, i);
            ++zeichen;
        }
    }
    return text;
}

bool SetupOffen(const Spiel& s) {
    return s.Sichtbar(Fenster::fmSpielerfarbe) && s.Spielmodus_ == Spielmodus::Vorbereiten;
}

} // namespace

void Spiel::NameSetzen(const std::string& text) {
    anzeige.setup.tfName = Kuerzen(text);
    const std::string& t = anzeige.setup.tfName;
    if (t != "Name" && !t.empty()) {
        if (SpielerZahl < 3) anzeige.setup.bsWeiter = true;
        if (SpielerZahl > 0) anzeige.setup.bfStarten = true;
    }
}

void Spiel::tfNameChange(const std::string& text) {
    if (!SetupOffen(*this)) return;
    // Typed text may hold any bytes; the name goes on the board, into the
    // victory window and into saved games, so it is kept valid UTF-8.
    NameSetzen(GueltigesUtf8(text));
}

void Spiel::FarbeKlick(Farbwert f) {
    const Teamfarbe* team = TeamZu(f);
    if (!SetupOffen(*this) || !team || !anzeige.setup.bilder[team->bild]) return;
    Farbwahl = team->wort;
    anzeige.setup.imgAktuell = ErstesBild(f);
    const std::string& t = anzeige.setup.tfName;
    // A name still unset or one of the colours' own names follows the colour.
    const bool farbname = std::ranges::any_of(
        Teams, [&](const Teamfarbe& f) { return t == f.name || t == Uebersetzt(f.name); });
    if (t == "Name" || t.empty() || farbname) NameSetzen(Uebersetzt(team->name));
}

void Spiel::ofMenschClick(bool mensch) {
    if (SetupOffen(*this)) anzeige.setup.ofMensch = mensch;
}

void Spiel::EingetragenenTypSetzen(int sitz, char typ) {
    if (!SetupOffen(*this) || sitz < 0 || sitz >= SpielerZahl || sitz > 3) return;
    if (typ != 'm' && typ != 'c') return;
    Spieler[static_cast<std::size_t>(sitz)].Typ = typ;
}

void Spiel::bsWeiterClick(bool starten) {
    if (!SetupOffen(*this)) return;
    if (starten ? !anzeige.setup.bfStarten : !anzeige.setup.bsWeiter) return;
    const Teamfarbe* team = TeamZuWort(Farbwahl);
    if (!team || SpielerZahl >= 4) {
        Meldung(Uebersetzt("Such dir eine Spielerfarbe aus."), Uebersetzt("!!!SPIELERFARBE!!!"));
    } else {
        ++SpielerZahl;
        SpielerDaten& s = Spieler[static_cast<std::size_t>(aktSpieler)];
        s.Name = anzeige.setup.tfName;
        s.Typ = anzeige.setup.ofMensch ? TypMensch : TypComputer;
        anzeige.setup.bilder[team->bild] = false;
        s.Farbe = team->farbe;
        ++aktSpieler;
        anzeige.setup.bfSpielerzahl = std::to_string(aktSpieler + 1);
        anzeige.setup.imgAktuell = -1;
        anzeige.setup.ofMensch = false;
        NameSetzen("Name");
        ++anzeige.setup.fokusName;
        anzeige.setup.bsWeiter = false;
        anzeige.setup.bfStarten = false;
        if (starten) EingabeAbschliessen();
    }
    Farbwahl = KeineFarbwahl;
}

void Spiel::EingabeAbschliessen() {
    Verberge(Fenster::fmSpielerfarbe);
    for (std::size_t i = 0; i < 4; ++i) anzeige.bfSpieler[i] = Spieler[i].Name;
    KueheAufstellen(Spieler[0].Farbe, Spieler[1].Farbe, Spieler[2].Farbe, Spieler[3].Farbe);
    WurfrundeStarten();
}

} // namespace weidefehde
