// The saved game: what is kept at each settled point, its text, and the
// checks a text must pass before a game goes on from it.
#include "sicherung.h"

#include "jsonwert.h"
#include "kopflos.h"
#include "spiel.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace weidefehde {

namespace {

using Art = JsonWert::Art;

// ---- small pieces ----------------------------------------------------------

constexpr std::array<int, 7> TempoProzente{50, 70, 100, 140, 200, 400, 2000};
constexpr std::array<std::string_view, 5> Farbwahlen{"WEIß", "ROT", "ORANGE", "GELB", "BLAU"};
constexpr std::string_view Siegel = ",\n  \"pruefsumme\": \"";
// Far above anything a game reaches; a text beyond them is not a real state.
constexpr std::int64_t MaxZaehler = 1000000;
constexpr std::int64_t MaxWert = 100000000;
constexpr int MaxIntervall = 1000000;
constexpr std::size_t MaxText = 2000;

std::string_view BrettWort(Farbwert f) {
    return FarbWort(f);
}

std::optional<Farbwert> BrettFarbe(std::string_view w) {
    static constexpr std::array<std::pair<std::string_view, Farbwert>, 7> woerter{{
        {"frei", clBlack},
        {"fladen", clWhite},
        {"sack", clSilver},
        {"rot", clRed},
        {"orange", clGreen},
        {"gelb", clYellow},
        {"blau", clBlue},
    }};
    for (const auto& [wort, farbe] : woerter)
        if (wort == w) return farbe;
    return std::nullopt;
}

template <typename E, std::size_t N> std::optional<E> AusWort(std::string_view w) {
    for (std::size_t i = 0; i < N; ++i)
        if (Wort(static_cast<E>(i)) == w) return static_cast<E>(i);
    return std::nullopt;
}

// ---- the settled point -----------------------------------------------------

struct Ruhelage {
    Spielmodus spielmodus;
    Modus modus;
    int aktSpieler;
    int SpielerZahl;
    char typ; // of the player on turn
    const std::array<ZeitgeberZustand, ZeitgeberAnzahl>& zeitgeber;
    const Anzeige& anzeige;
    bool karte; // the event card shows
};

bool RuhigerZustand(const Ruhelage& s) {
    using enum Zeitgeber;
    if (s.spielmodus != Spielmodus::Spiel || s.aktSpieler < 0 || s.aktSpieler >= s.SpielerZahl ||
        s.aktSpieler > 3)
        return false;
    auto an = [&](Zeitgeber z) { return s.zeitgeber[static_cast<std::size_t>(z)].aktiv; };
    for (const Zeitgeber z : {zgAusblenden, zgBlinker, zgNochmal, zgPCBlink, zgSperrBlink, zgDemo,
                              zgEreignis_Aus, zgZaun})
        if (an(z)) return false;
    const bool mensch = s.typ == 'm';
    const bool wuerfel = an(zgWuerfel);
    const Anzeige& a = s.anzeige;
    const bool augenLeer = std::ranges::none_of(a.augen, [](bool b) { return b; });
    if (s.karte && s.modus != Modus::Ereignis) return false;
    switch (s.modus) {
    case Modus::Wuerfeln: return augenLeer && (wuerfel || (mensch && a.bsWuerfeln));
    case Modus::Startstein:
    case Modus::Sperrstein:
    case Modus::Fladen:
    case Modus::Wegnehmen:
    case Modus::BULL: return mensch && !wuerfel;
    case Modus::Ereignis: return mensch && !wuerfel && a.ereignisModal && a.ereignisOK && s.karte;
    default: return false;
    }
}

// ---- writing ---------------------------------------------------------------

JsonWert Zahlen(auto const& liste) {
    JsonWert l = JsonWert::NeueListe();
    for (const auto v : liste) l.Anhaengen(JsonWert::Ganz(static_cast<std::int64_t>(v)));
    return l;
}

JsonWert Wahrheiten(auto const& liste) {
    JsonWert l = JsonWert::NeueListe();
    for (const bool b : liste) l.Anhaengen(JsonWert::Wahr(b));
    return l;
}

JsonWert Texte(auto const& liste) {
    JsonWert l = JsonWert::NeueListe();
    for (const auto& t : liste) l.Anhaengen(JsonWert::Zeichen(std::string(t)));
    return l;
}

JsonWert Brettwoerter(auto const& farben) {
    JsonWert l = JsonWert::NeueListe();
    for (const Farbwert f : farben) l.Anhaengen(JsonWert::Zeichen(std::string(BrettWort(f))));
    return l;
}

// A layer without its trailing fill values (-1 for fields, 0 for scores).
JsonWert Gekuerzt(const std::array<int, 31>& schicht, int fuellung) {
    std::size_t n = schicht.size();
    while (n > 0 && schicht[n - 1] == fuellung) --n;
    JsonWert l = JsonWert::NeueListe();
    for (std::size_t i = 0; i < n; ++i) l.Anhaengen(JsonWert::Ganz(schicht[i]));
    return l;
}

JsonWert Tabelle(const SchichtTabelle& t, int fuellung) {
    JsonWert l = JsonWert::NeueListe();
    for (const auto& schicht : t) l.Anhaengen(Gekuerzt(schicht, fuellung));
    return l;
}

std::string Schreiben(const Spielstand& s, const std::array<int, ZeitgeberAnzahl>& rest,
                      std::int64_t spieldauer) {
    using W = JsonWert;
    W d = W::NeuesObjekt();
    d.Setzen("format", W::Zeichen(std::string(SpielstandFormat)));
    d.Setzen("version", W::Ganz(SpielstandVersion));
    d.Setzen("spielbeginn", W::Ganz(s.Spielbeginn));
    d.Setzen("spieldauer", W::Ganz(spieldauer));
    d.Setzen("Tempo", W::Kommazahl(s.Tempo));
    W& zufall = d.Setzen("zufall", W::NeuesObjekt());
    zufall.Setzen("zustand", W::Zeichen(std::to_string(s.zufall)));
    zufall.Setzen("erzwungen", Zahlen(s.erzwungen));

    d.Setzen("Modus", W::Zeichen(std::string(Wort(s.modus))));
    d.Setzen("Spielmodus", W::Zeichen(std::string(Wort(s.spielmodus))));
    d.Setzen("Blinkmodus", W::Zeichen(std::string(Wort(s.blinkmodus))));
    d.Setzen("Zaunmodus", W::Zeichen(std::string(Wort(s.zaunmodus))));

    W& spieler = d.Setzen("Spieler", W::NeueListe());
    for (const SpielerDaten& p : s.Spieler) {
        W& o = spieler.Anhaengen(W::NeuesObjekt());
        o.Setzen("Name", W::Zeichen(p.Name));
        o.Setzen("Farbe", W::Zeichen(std::string(p.Farbe == 0 ? "leer" : BrettWort(p.Farbe))));
        o.Setzen("Typ", W::Zeichen(std::string(1, p.Typ)));
        o.Setzen("Wurf", W::Ganz(p.Wurf));
        o.Setzen("Rauswuerfe", W::Ganz(p.Rauswuerfe));
        o.Setzen("Deaths", W::Ganz(p.Deaths));
        o.Setzen("Spielzuege", W::Ganz(p.Spielzuege));
        o.Setzen("Steine", W::Ganz(p.Steine));
        o.Setzen("Ereignisse", W::Ganz(p.Ereignisse));
    }

    W& z = d.Setzen("zaehler", W::NeuesObjekt());
    const std::array<std::pair<const char*, std::int64_t>, 22> zahlen{{
        {"SpielerZahl", s.SpielerZahl},
        {"aktSpieler", s.aktSpieler},
        {"Augenzahl", s.Augenzahl},
        {"Wurfanzeige", s.Wurfanzeige},
        {"Ereignisnummer", s.Ereignisnummer},
        {"Zielfeld", s.Zielfeld},
        {"Fladenrest", s.Fladenrest},
        {"Fladenzahl", s.Fladenzahl},
        {"Quarantaenezahl", s.Quarantaenezahl},
        {"LetztesEreignis", s.LetztesEreignis},
        {"VorletztesEreignis", s.VorletztesEreignis},
        {"Blinkzaehler", s.Blinkzaehler},
        {"Zugstart", s.Zugstart},
        {"Zugziel", s.Zugziel},
        {"Fladenwert", s.Fladenwert},
        {"Fladenplatz", s.Fladenplatz},
        {"Zaunzaehler", s.Zaunzaehler},
        {"Schriftfarbe", s.Schriftfarbe},
        {"Startspieler", s.Startspieler},
        {"HoechsterWurf", s.HoechsterWurf},
        {"AnzahlHoechster", s.AnzahlHoechster},
        {"Zaunoffen", s.zaunOffen ? 1 : 0},
    }};
    for (const auto& [name, wert] : zahlen) z.Setzen(name, W::Ganz(wert));
    z.Setzen("Aussetzen", Zahlen(s.Aussetzen));
    z.Setzen("Zielinhalt", W::Zeichen(std::string(BrettWort(s.Zielinhalt))));
    z.Setzen("Blinkphase", W::Wahr(s.Blinkphase));
    z.Setzen("Farbwahl", W::Zeichen(s.Farbwahl));

    d.Setzen("felder", Brettwoerter(s.felder));
    d.Setzen("bilder", Zahlen(s.bilder));

    W& zuege = d.Setzen("zuege", W::NeuesObjekt());
    zuege.Setzen("Schicht", Tabelle(s.Schicht, -1));
    W& ziele = zuege.Setzen("Zielfelder", W::NeueListe());
    for (const auto& t : s.Zielfelder) ziele.Anhaengen(Tabelle(t, -1));
    W& werte = zuege.Setzen("Zugwert", W::NeueListe());
    for (const auto& t : s.Zugwert) werte.Anhaengen(Tabelle(t, 0));
    zuege.Setzen("Blinkfarbe", Brettwoerter(s.Blinkfarbe));

    const Anzeige& a = s.anzeige;
    W& an = d.Setzen("anzeige", W::NeuesObjekt());
    an.Setzen("bfStatus", W::Zeichen(a.bfStatus));
    an.Setzen("bfName", W::Zeichen(a.bfName));
    an.Setzen("bfNameFarbe", W::Ganz(a.bfNameFarbe));
    an.Setzen("caption", W::Zeichen(a.caption));
    an.Setzen("bfWuerfel", Texte(a.bfWuerfel));
    an.Setzen("bfSpieler", Texte(a.bfSpieler));
    an.Setzen("augen", Wahrheiten(a.augen));
    an.Setzen("augenFarbe", W::Ganz(a.augenFarbe));
    an.Setzen("rahmenFarbe", W::Ganz(a.rahmenFarbe));
    an.Setzen("bsWuerfeln", W::Wahr(a.bsWuerfeln));
    an.Setzen("bsTipp", W::Wahr(a.bsTipp));
    an.Setzen("bfDemo", W::Wahr(a.bfDemo));
    an.Setzen("bfDemoFarbe", W::Ganz(a.bfDemoFarbe));
    an.Setzen("imgZaun", W::Wahr(a.imgZaun));
    an.Setzen("imgQuarantaene", W::Wahr(a.imgQuarantaene));
    an.Setzen("cbSound", W::Wahr(a.cbSound));
    an.Setzen("ereignisOK", W::Wahr(a.ereignisOK));
    an.Setzen("ereignisModal", W::Wahr(a.ereignisModal));
    W& setup = an.Setzen("setup", W::NeuesObjekt());
    setup.Setzen("bfSpielerzahl", W::Zeichen(a.setup.bfSpielerzahl));
    setup.Setzen("tfName", W::Zeichen(a.setup.tfName));
    setup.Setzen("ofMensch", W::Wahr(a.setup.ofMensch));
    setup.Setzen("bsWeiter", W::Wahr(a.setup.bsWeiter));
    setup.Setzen("bfStarten", W::Wahr(a.setup.bfStarten));
    setup.Setzen("bilder", Wahrheiten(a.setup.bilder));
    setup.Setzen("imgAktuell", W::Ganz(a.setup.imgAktuell));

    W& zg = d.Setzen("zeitgeber", W::NeuesObjekt());
    for (std::size_t i = 0; i < ZeitgeberAnzahl; ++i) {
        W& t = zg.Setzen(std::string(Name(static_cast<Zeitgeber>(i))), W::NeuesObjekt());
        t.Setzen("intervall", W::Ganz(s.zeitgeber[i].intervall));
        t.Setzen("aktiv", W::Wahr(s.zeitgeber[i].aktiv));
        if (s.zeitgeber[i].aktiv) t.Setzen("rest", W::Ganz(rest[i]));
    }
    W fenster = W::NeueListe();
    for (std::size_t i = 0; i < FensterAnzahl; ++i)
        if (s.sichtbar[i])
            fenster.Anhaengen(W::Zeichen(std::string(Name(static_cast<Fenster>(i)))));
    d.Setzen("fenster", std::move(fenster));

    std::string text = JsonSchreiben(d);
    // Sealed: the checksum covers everything before it, so that any damage shows.
    text.resize(text.size() - 2); // "\n}"
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", Pruefsumme(text));
    text += Siegel;
    text += hex;
    text += "\"\n}\n";
    return text;
}

// ---- reading ---------------------------------------------------------------

// Reads members; the first problem is kept and every later read returns a
// harmless value, so that one check at the end suffices.
class Leser {
  public:
    std::string warum;
    // How many members of each object were read: any other member is unknown.
    std::map<const JsonWert*, std::size_t> gelesen;

    void Fehl(const std::string& w) {
        if (warum.empty()) warum = w;
    }

    const JsonWert* Hole(const JsonWert& o, std::string_view k, Art art) {
        if (!warum.empty()) return nullptr;
        const JsonWert* w = o.art == Art::Objekt ? o.Mitglied(k) : nullptr;
        if (!w) {
            Fehl("'" + std::string(k) + "' is missing");
            return nullptr;
        }
        if (w->art != art) {
            Fehl("'" + std::string(k) + "' has the wrong type");
            return nullptr;
        }
        ++gelesen[&o];
        return w;
    }

    // Every member of every object read is known: the format, the version and
    // the seal of the whole besides.
    void Unbekannte(const JsonWert& d) {
        for (const auto& [o, n] : gelesen)
            if (o->schluessel.size() != n + (o == &d ? 3 : 0)) {
                Fehl("an object holds a member that is not part of the format");
                return;
            }
    }

    std::int64_t Ganz(const JsonWert& w, std::string_view was, std::int64_t min, std::int64_t max) {
        if (!warum.empty()) return min;
        if (w.art != Art::Zahl || !w.ganzzahlig) {
            Fehl("'" + std::string(was) + "' must be an integer");
            return min;
        }
        if (w.ganz < min || w.ganz > max) {
            Fehl("'" + std::string(was) + "' is out of range " + std::to_string(min) + ".." +
                 std::to_string(max));
            return min;
        }
        return w.ganz;
    }

    int Int(const JsonWert& o, std::string_view k, std::int64_t min, std::int64_t max) {
        const JsonWert* w = Hole(o, k, Art::Zahl);
        return w ? static_cast<int>(Ganz(*w, k, min, max)) : static_cast<int>(min);
    }

    std::int64_t Int64(const JsonWert& o, std::string_view k, std::int64_t min, std::int64_t max) {
        const JsonWert* w = Hole(o, k, Art::Zahl);
        return w ? Ganz(*w, k, min, max) : min;
    }

    bool Bool(const JsonWert& o, std::string_view k) {
        const JsonWert* w = Hole(o, k, Art::Wahrheit);
        return w && w->wahr;
    }

    std::string Text(const JsonWert& o, std::string_view k) {
        const JsonWert* w = Hole(o, k, Art::Text);
        if (!w) return {};
        if (w->text.size() > MaxText) Fehl("'" + std::string(k) + "' is too long");
        return w->text;
    }

    // A list of exactly `n` entries (or at most `n` with `hoechstens`).
    const JsonWert* Liste(const JsonWert& o, std::string_view k, std::size_t n,
                          bool hoechstens = false) {
        const JsonWert* w = Hole(o, k, Art::Liste);
        if (!w) return nullptr;
        if (hoechstens ? w->liste.size() > n : w->liste.size() != n) {
            Fehl("'" + std::string(k) + "' has " + std::to_string(w->liste.size()) + " entries");
            return nullptr;
        }
        return w;
    }

    Farbwert Farbe(const JsonWert& w, std::string_view was) {
        if (!warum.empty()) return clBlack;
        const auto f = w.art == Art::Text ? BrettFarbe(w.text) : std::nullopt;
        if (!f) Fehl("'" + std::string(was) + "' is no board colour");
        return f.value_or(clBlack);
    }

    template <typename E, std::size_t N> E Zustandswort(const JsonWert& o, std::string_view k) {
        const std::string w = Text(o, k);
        const auto e = AusWort<E, N>(w);
        if (!e) Fehl("'" + std::string(k) + "' is no state word: '" + w + "'");
        return e.value_or(E{});
    }

    // Layers written without their trailing fill values.
    void Tabelle(const JsonWert* l, SchichtTabelle& t, int fuellung, std::int64_t min,
                 std::int64_t max, std::string_view was) {
        for (auto& s : t) s.fill(fuellung);
        if (!l) return;
        if (l->art != Art::Liste || l->liste.size() != 7) {
            Fehl("'" + std::string(was) + "' must hold 7 layers");
            return;
        }
        for (std::size_t L = 0; L < 7; ++L) {
            const JsonWert& schicht = l->liste[L];
            if (schicht.art != Art::Liste || schicht.liste.size() > 31) {
                Fehl("'" + std::string(was) + "' has a bad layer");
                return;
            }
            for (std::size_t j = 0; j < schicht.liste.size(); ++j)
                t[L][j] = static_cast<int>(Ganz(schicht.liste[j], was, min, max));
        }
    }
};

bool Lesen(const JsonWert& d, Spielstand& s, std::array<int, ZeitgeberAnzahl>& rest,
           std::int64_t& dauer, std::string& warum) {
    Leser r;
    s.Spielbeginn = r.Int64(d, "spielbeginn", -(std::int64_t{1} << 50), std::int64_t{1} << 50);
    dauer = r.Int64(d, "spieldauer", 0, std::int64_t{1} << 40);
    if (const JsonWert* t = r.Hole(d, "Tempo", Art::Zahl)) {
        s.Tempo = t->zahl;
        if (std::ranges::none_of(TempoProzente, [&](int p) { return p * 0.01 == t->zahl; }))
            r.Fehl("'Tempo' is no speed level");
    }
    if (const JsonWert* z = r.Hole(d, "zufall", Art::Objekt)) {
        const std::string zustand = r.Text(*z, "zustand");
        const auto e = std::from_chars(zustand.data(), zustand.data() + zustand.size(), s.zufall);
        if (r.warum.empty() &&
            (zustand.empty() || e.ec != std::errc{} || e.ptr != zustand.data() + zustand.size()))
            r.Fehl("'zustand' of 'zufall' is no 64-bit number");
        // Only a driver script forces draws, and the program never keeps them.
        r.Liste(*z, "erzwungen", 0, true);
    }
    s.modus = r.Zustandswort<Modus, 9>(d, "Modus");
    s.spielmodus = r.Zustandswort<Spielmodus, 4>(d, "Spielmodus");
    s.blinkmodus = r.Zustandswort<Blinkmodus, 4>(d, "Blinkmodus");
    s.zaunmodus = r.Zustandswort<Zaunmodus, 3>(d, "Zaunmodus");

    if (const JsonWert* l = r.Liste(d, "Spieler", 4)) {
        for (std::size_t i = 0; i < 4; ++i) {
            const JsonWert& o = l->liste[i];
            SpielerDaten& p = s.Spieler[i];
            p.Name = r.Text(o, "Name");
            const std::string farbe = r.Text(o, "Farbe");
            if (farbe == "leer") {
                p.Farbe = 0;
            } else {
                const auto f = BrettFarbe(farbe);
                if (!f || !IstSpielerfarbe(*f))
                    r.Fehl("player " + std::to_string(i) + " has no team colour");
                p.Farbe = f.value_or(0);
            }
            const std::string typ = r.Text(o, "Typ");
            if (typ != "m" && typ != "c") r.Fehl("player " + std::to_string(i) + " has no type");
            p.Typ = typ.empty() ? 'm' : typ[0];
            p.Wurf = r.Int(o, "Wurf", -1, 6);
            p.Rauswuerfe = r.Int(o, "Rauswuerfe", 0, MaxZaehler);
            p.Deaths = r.Int(o, "Deaths", 0, MaxZaehler);
            p.Spielzuege = r.Int(o, "Spielzuege", 0, MaxZaehler);
            p.Steine = r.Int(o, "Steine", 0, MaxZaehler);
            p.Ereignisse = r.Int(o, "Ereignisse", 0, MaxZaehler);
        }
    }

    if (const JsonWert* z = r.Hole(d, "zaehler", Art::Objekt)) {
        s.SpielerZahl = r.Int(*z, "SpielerZahl", 0, 4);
        s.aktSpieler = r.Int(*z, "aktSpieler", 0, 3);
        s.Augenzahl = r.Int(*z, "Augenzahl", 0, 7);
        s.Wurfanzeige = r.Int(*z, "Wurfanzeige", 0, 6);
        s.Ereignisnummer = r.Int(*z, "Ereignisnummer", -1, 10);
        s.Zielfeld = r.Int(*z, "Zielfeld", 0, FeldAnzahl - 1);
        s.Fladenrest = r.Int(*z, "Fladenrest", -MaxZaehler, 3);
        s.Fladenzahl = r.Int(*z, "Fladenzahl", 0, 99);
        s.Quarantaenezahl = r.Int(*z, "Quarantaenezahl", -1, 6);
        s.LetztesEreignis = r.Int(*z, "LetztesEreignis", -1, 10);
        s.VorletztesEreignis = r.Int(*z, "VorletztesEreignis", -1, 10);
        s.Blinkzaehler = r.Int(*z, "Blinkzaehler", 0, 5);
        s.Zugstart = r.Int(*z, "Zugstart", 0, FeldAnzahl - 1);
        s.Zugziel = r.Int(*z, "Zugziel", 0, FeldAnzahl - 1);
        s.Fladenwert = r.Int(*z, "Fladenwert", -MaxWert, MaxWert);
        s.Fladenplatz = r.Int(*z, "Fladenplatz", 0, FeldAnzahl - 1);
        s.Zaunzaehler = r.Int(*z, "Zaunzaehler", 0, MaxZaehler);
        s.Schriftfarbe = r.Int(*z, "Schriftfarbe", 0, 5);
        s.Startspieler = r.Int(*z, "Startspieler", 0, 3);
        s.HoechsterWurf = r.Int(*z, "HoechsterWurf", -1, 6);
        s.AnzahlHoechster = r.Int(*z, "AnzahlHoechster", 0, 4);
        s.zaunOffen = r.Int(*z, "Zaunoffen", 0, 1) == 1;
        if (const JsonWert* l = r.Liste(*z, "Aussetzen", 4))
            for (std::size_t i = 0; i < 4; ++i)
                s.Aussetzen[i] = static_cast<int>(r.Ganz(l->liste[i], "Aussetzen", 0, 1));
        if (const JsonWert* w = r.Hole(*z, "Zielinhalt", Art::Text))
            s.Zielinhalt = r.Farbe(*w, "Zielinhalt");
        s.Blinkphase = r.Bool(*z, "Blinkphase");
        s.Farbwahl = r.Text(*z, "Farbwahl");
        if (std::ranges::find(Farbwahlen, s.Farbwahl) == Farbwahlen.end())
            r.Fehl("'Farbwahl' is no colour choice");
    }

    if (const JsonWert* l = r.Liste(d, "felder", FeldAnzahl))
        for (std::size_t f = 0; f < FeldAnzahl; ++f) s.felder[f] = r.Farbe(l->liste[f], "felder");
    if (const JsonWert* l = r.Liste(d, "bilder", FeldAnzahl))
        for (std::size_t f = 0; f < FeldAnzahl; ++f)
            s.bilder[f] = static_cast<int>(r.Ganz(l->liste[f], "bilder", -1, 8));

    if (const JsonWert* z = r.Hole(d, "zuege", Art::Objekt)) {
        r.Tabelle(r.Hole(*z, "Schicht", Art::Liste), s.Schicht, -1, -1, FeldAnzahl - 1, "Schicht");
        const JsonWert* ziele = r.Liste(*z, "Zielfelder", 4);
        const JsonWert* werte = r.Liste(*z, "Zugwert", 4);
        for (std::size_t c = 0; c < 4; ++c) {
            r.Tabelle(ziele ? &ziele->liste[c] : nullptr, s.Zielfelder[c], -1, -1, FeldAnzahl - 1,
                      "Zielfelder");
            r.Tabelle(werte ? &werte->liste[c] : nullptr, s.Zugwert[c], 0, -MaxWert, MaxWert,
                      "Zugwert");
        }
        if (const JsonWert* l = r.Liste(*z, "Blinkfarbe", 31))
            for (std::size_t j = 0; j < 31; ++j)
                s.Blinkfarbe[j] = r.Farbe(l->liste[j], "Blinkfarbe");
    }

    if (const JsonWert* an = r.Hole(d, "anzeige", Art::Objekt)) {
        Anzeige& a = s.anzeige;
        a.bfStatus = r.Text(*an, "bfStatus");
        a.bfName = r.Text(*an, "bfName");
        a.bfNameFarbe = static_cast<Farbwert>(r.Int64(*an, "bfNameFarbe", 0, 0xFFFFFF));
        a.caption = r.Text(*an, "caption");
        if (const JsonWert* l = r.Liste(*an, "bfWuerfel", 4))
            for (std::size_t i = 0; i < 4; ++i)
                a.bfWuerfel[i] = l->liste[i].art == Art::Text && l->liste[i].text.size() <= MaxText
                                     ? l->liste[i].text
                                     : (r.Fehl("'bfWuerfel' holds no text"), std::string());
        if (const JsonWert* l = r.Liste(*an, "bfSpieler", 4))
            for (std::size_t i = 0; i < 4; ++i)
                a.bfSpieler[i] = l->liste[i].art == Art::Text && l->liste[i].text.size() <= MaxText
                                     ? l->liste[i].text
                                     : (r.Fehl("'bfSpieler' holds no text"), std::string());
        if (const JsonWert* l = r.Liste(*an, "augen", 7))
            for (std::size_t i = 0; i < 7; ++i) {
                if (l->liste[i].art != Art::Wahrheit) r.Fehl("'augen' holds no truth value");
                a.augen[i] = l->liste[i].wahr;
            }
        a.augenFarbe = static_cast<Farbwert>(r.Int64(*an, "augenFarbe", 0, 0xFFFFFF));
        a.rahmenFarbe = static_cast<Farbwert>(r.Int64(*an, "rahmenFarbe", 0, 0xFFFFFF));
        a.bsWuerfeln = r.Bool(*an, "bsWuerfeln");
        a.bsTipp = r.Bool(*an, "bsTipp");
        a.bfDemo = r.Bool(*an, "bfDemo");
        a.bfDemoFarbe = static_cast<Farbwert>(r.Int64(*an, "bfDemoFarbe", 0, 0xFFFFFF));
        a.imgZaun = r.Bool(*an, "imgZaun");
        a.imgQuarantaene = r.Bool(*an, "imgQuarantaene");
        a.cbSound = r.Bool(*an, "cbSound");
        a.ereignisOK = r.Bool(*an, "ereignisOK");
        a.ereignisModal = r.Bool(*an, "ereignisModal");
        if (const JsonWert* su = r.Hole(*an, "setup", Art::Objekt)) {
            a.setup.bfSpielerzahl = r.Text(*su, "bfSpielerzahl");
            a.setup.tfName = r.Text(*su, "tfName");
            a.setup.ofMensch = r.Bool(*su, "ofMensch");
            a.setup.bsWeiter = r.Bool(*su, "bsWeiter");
            a.setup.bfStarten = r.Bool(*su, "bfStarten");
            if (const JsonWert* l = r.Liste(*su, "bilder", 4))
                for (std::size_t i = 0; i < 4; ++i) {
                    if (l->liste[i].art != Art::Wahrheit)
                        r.Fehl("'bilder' of 'setup' holds no truth value");
                    a.setup.bilder[i] = l->liste[i].wahr;
                }
            a.setup.imgAktuell = r.Int(*su, "imgAktuell", -1, 7);
        }
    }

    rest.fill(-1);
    if (const JsonWert* zg = r.Hole(d, "zeitgeber", Art::Objekt)) {
        for (std::size_t i = 0; i < ZeitgeberAnzahl; ++i) {
            const JsonWert* t = r.Hole(*zg, Name(static_cast<Zeitgeber>(i)), Art::Objekt);
            if (!t) break;
            s.zeitgeber[i].intervall = r.Int(*t, "intervall", 1, MaxIntervall);
            s.zeitgeber[i].aktiv = r.Bool(*t, "aktiv");
            if (s.zeitgeber[i].aktiv) rest[i] = r.Int(*t, "rest", 0, s.zeitgeber[i].intervall);
        }
    }
    if (const JsonWert* l = r.Liste(d, "fenster", FensterAnzahl, true)) {
        for (const JsonWert& w : l->liste) {
            bool bekannt = false;
            for (std::size_t i = 0; i < FensterAnzahl; ++i)
                if (w.art == Art::Text && w.text == Name(static_cast<Fenster>(i))) {
                    s.sichtbar[i] = true;
                    bekannt = true;
                }
            if (!bekannt) r.Fehl("'fenster' names an unknown window");
        }
    }
    r.Unbekannte(d);
    warum = r.warum;
    return warum.empty();
}

// The version a text names at its head, as the writer lays it out; 0 if none.
std::int64_t VersionImKopf(std::string_view text) {
    constexpr std::string_view marke = "\"version\": ";
    const std::size_t i = text.substr(0, 200).find(marke);
    if (i == std::string_view::npos) return 0;
    std::int64_t v = 0;
    const char* anfang = text.data() + i + marke.size();
    const auto e =
        std::from_chars(anfang, text.data() + std::min<std::size_t>(text.size(), 200), v);
    return e.ec == std::errc{} ? v : 0;
}

// The seal is checked before the text is parsed: a text that was altered or
// is not ours costs no more than its checksum.
std::optional<Ladefehler> SiegelPruefen(std::string_view text) {
    using enum Ladefehler::Art;
    const std::size_t siegel = text.rfind(Siegel);
    if (siegel != std::string_view::npos && text.size() == siegel + Siegel.size() + 8 + 4) {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", Pruefsumme(text.substr(0, siegel)));
        if (text.substr(siegel + Siegel.size()) == std::string(hex) + "\"\n}\n")
            return std::nullopt;
    }
    if (text.find(SpielstandFormat) == std::string_view::npos)
        return Ladefehler{Fremd, "not a saved game of Weidefehde"};
    // A newer version may seal its text otherwise.
    if (const std::int64_t v = VersionImKopf(text); v > SpielstandVersion)
        return Ladefehler{ZuNeu, "version " + std::to_string(v) + " is newer than " +
                                     std::to_string(SpielstandVersion)};
    return Ladefehler{Beschaedigt, "the checksum does not match"};
}

// Counts a notice or question while it is open.
class Offen {
  public:
    explicit Offen(int& n) : n_(n) { ++n_; }
    ~Offen() { --n_; }
    Offen(const Offen&) = delete;
    Offen& operator=(const Offen&) = delete;

  private:
    int& n_;
};

} // namespace

std::uint32_t Pruefsumme(std::string_view text) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : text) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string Ladehinweis(const Ladefehler& f, std::string_view wo) {
    std::string text;
    switch (f.art) {
    case Ladefehler::Art::Fremd:
        text = "Die Datei des unterbrochenen Spiels ist kein Spielstand von Weidefehde und "
               "kann nicht fortgesetzt werden.";
        break;
    case Ladefehler::Art::ZuNeu:
        text = "Das unterbrochene Spiel wurde von einer neueren Version von Weidefehde "
               "gespeichert und kann mit dieser Version nicht fortgesetzt werden.";
        break;
    case Ladefehler::Art::Beschaedigt:
        text = "Das unterbrochene Spiel ist beschädigt und kann nicht fortgesetzt werden.";
        break;
    }
    if (!wo.empty()) text += "\n\nDie Datei wurde beiseitegelegt:\n" + std::string(wo);
    return text;
}

// ---- the members -------------------------------------------------------------

bool Spiel::Ruhig() const {
    // Runs after every tick: the cheap test first.
    // A closed board window is a program going away, not a point to keep.
    if (Spielmodus_ != Spielmodus::Spiel || offeneDialoge_ > 0 || !AktiverGueltig() ||
        !Sichtbar(Fenster::fmSpielfeld))
        return false;
    return RuhigerZustand(Ruhelage{Spielmodus_, Modus_, aktSpieler, SpielerZahl,
                                   Spieler[static_cast<std::size_t>(aktSpieler)].Typ, zeitgeber_,
                                   anzeige, Sichtbar(Fenster::fmEreignisfeld)});
}

Spielstand Spiel::Aufnehmen() const {
    Spielstand s;
    for (std::size_t f = 0; f < FeldAnzahl; ++f) {
        s.felder[f] = Weide[f].belegung;
        s.bilder[f] = Weide[f].bild;
    }
    s.zaunOffen = Weide[Ereignisfeld].Nachbar[1] == 50;
    s.modus = Modus_;
    s.spielmodus = Spielmodus_;
    s.blinkmodus = Blinkmodus_;
    s.zaunmodus = Zaunmodus_;
    static_cast<Spielwerte&>(s) = *this;
    s.Schicht = Schicht;
    s.Zielfelder = Zielfelder;
    s.Zugwert = Zugwert;
    s.Blinkfarbe = Blinkfarbe;
    s.anzeige = anzeige;
    s.zeitgeber = zeitgeber_;
    s.sichtbar = sichtbar_;
    s.zufall = Zufall.Zustand();
    s.erzwungen.assign(Zufall.Erzwungene().begin(), Zufall.Erzwungene().end());
    return s;
}

std::array<int, ZeitgeberAnzahl> Spiel::Restzeiten() {
    std::array<int, ZeitgeberAnzahl> rest{};
    for (std::size_t i = 0; i < ZeitgeberAnzahl; ++i) {
        const ZeitgeberZustand& t = zeitgeber_[i];
        const int r = t.aktiv ? ui.Restzeit(static_cast<Zeitgeber>(i)) : -1;
        rest[i] = !t.aktiv ? -1 : (r < 0 ? t.intervall : std::min(r, t.intervall));
    }
    return rest;
}

void Spiel::Ruhepunkt() {
    if (!Ruhig()) return;
    Spielstand s = Aufnehmen();
    if (gesichert_ && *gesichert_ == s) return;
    gesichert_ = std::move(s);
    gesichertRest_ = Restzeiten();
    gesichertDauer_ = std::max<std::int64_t>(0, ui.Sekunden() - Spielbeginn);
    ui.SpielstandGeaendert();
}

std::string Spiel::Gesichert() const {
    return gesichert_ ? Schreiben(*gesichert_, gesichertRest_, gesichertDauer_) : std::string();
}

std::string Spiel::SpielstandJetzt() {
    return Schreiben(Aufnehmen(), Restzeiten(),
                     std::max<std::int64_t>(0, ui.Sekunden() - Spielbeginn));
}

std::optional<Ladefehler> Spiel::Pruefen(std::string_view text, Spielstand& s,
                                         std::array<int, ZeitgeberAnzahl>& rest,
                                         std::int64_t& dauer) const {
    using enum Ladefehler::Art;
    if (text.size() > SpielstandMaxGroesse) return Ladefehler{Fremd, "the file is far too large"};
    if (auto f = SiegelPruefen(text)) return f;
    JsonWert d;
    std::string warum;
    if (!JsonLesen(text, d, warum)) return Ladefehler{Beschaedigt, "not JSON: " + warum};
    const JsonWert* format = d.Mitglied("format");
    if (d.art != Art::Objekt || !format || format->art != Art::Text ||
        format->text != SpielstandFormat)
        return Ladefehler{Fremd, "not a saved game of Weidefehde"};
    const JsonWert* version = d.Mitglied("version");
    if (!version || version->art != Art::Zahl || !version->ganzzahlig || version->ganz < 1)
        return Ladefehler{Beschaedigt, "no version"};
    if (version->ganz > SpielstandVersion)
        return Ladefehler{ZuNeu, "version " + std::to_string(version->ganz) + " is newer than " +
                                     std::to_string(SpielstandVersion)};
    if (!Lesen(d, s, rest, dauer, warum)) return Ladefehler{Beschaedigt, warum};
    if (s.spielmodus != Spielmodus::Spiel) return Ladefehler{Beschaedigt, "no game is running"};

    // The state goes into a game of its own that nothing shows: what can be
    // derived is recomputed there, and the whole must pass the invariants.
    KopflosOberflaeche ui;
    Spiel probe(ui);
    ui.Verbinden(probe);
    probe.WeideBauen();
    probe.Uebernehmen(s, rest, dauer);
    probe.Herleiten();
    if (auto v = probe.Verstoss()) return Ladefehler{Beschaedigt, *v};
    if (!probe.Ruhig()) return Ladefehler{Beschaedigt, "not a settled point of the game"};
    s.Zielfelder = probe.Zielfelder;
    s.Zugwert = probe.Zugwert;
    const Anzeige& a = probe.anzeige;
    s.anzeige.bsWuerfeln = a.bsWuerfeln;
    s.anzeige.bsTipp = a.bsTipp;
    s.anzeige.bfDemo = a.bfDemo;
    s.anzeige.ereignisModal = a.ereignisModal;
    s.anzeige.ereignisOK = a.ereignisOK;
    return std::nullopt;
}

void Spiel::Herleiten() {
    using enum Zeitgeber;
    const bool mensch = AktiverGueltig() && Aktiver().Typ == 'm';
    anzeige.bsWuerfeln = mensch && Modus_ == Modus::Wuerfeln && !zeitgeber(zgWuerfel).aktiv;
    anzeige.bsTipp =
        anzeige.bsTipp && mensch &&
        (Modus_ == Modus::Startstein || Modus_ == Modus::Sperrstein || Modus_ == Modus::Fladen);
    anzeige.bfDemo = false;
    // At a settled point the card shows only for a human, who confirms it.
    const bool karte = Sichtbar(Fenster::fmEreignisfeld);
    anzeige.ereignisModal = karte;
    // Without a card its OK bar waits unused for the next one.
    anzeige.ereignisOK = anzeige.ereignisOK || karte;
    if (Modus_ != Modus::Startstein || !AktiverGueltig()) return;
    // The cow to choose: the targets follow from the board; of a score only its
    // chance (0..19) was drawn, the rest follows from the board as well.
    const std::array<Schichten, 4> gelesen = Zugwert;
    const Farbwert eigene = Aktiver().Farbe;
    for (auto& z : Zielfelder)
        for (auto& s : z) s.fill(-1);
    for (auto& z : Zugwert)
        for (auto& s : z) s.fill(0);
    std::size_t c = 0;
    for (int f = 0; f < FeldAnzahl && c < 4; ++f) {
        if (Belegung(f) != eigene) continue;
        Schichtsuche(f, Zielfelder[c], nullptr);
        for (std::size_t L = 1; L < 7; ++L)
            for (std::size_t j = 0; j < 31; ++j) {
                const int n = Zielfelder[c][L][j];
                if (n < 0) continue;
                const int basis = Zugbasis(f, n);
                Zugwert[c][L][j] = basis + std::clamp(gelesen[c][L][j] - basis, 0, 19);
            }
        ++c;
    }
}

std::optional<Ladefehler> Spiel::SpielstandPruefen(std::string_view text) const {
    Spielstand s;
    std::array<int, ZeitgeberAnzahl> rest{};
    std::int64_t dauer = 0;
    return Pruefen(text, s, rest, dauer);
}

std::optional<Ladefehler> Spiel::Laden(std::string_view text) {
    Spielstand s;
    std::array<int, ZeitgeberAnzahl> rest{};
    std::int64_t dauer = 0;
    if (auto f = Pruefen(text, s, rest, dauer)) return f;
    Uebernehmen(s, rest, dauer);
    return std::nullopt;
}

void Spiel::Uebernehmen(const Spielstand& s, const std::array<int, ZeitgeberAnzahl>& rest,
                        std::int64_t spieldauer) {
    for (std::size_t f = 0; f < FeldAnzahl; ++f) {
        Weide[f].belegung = s.felder[f];
        Weide[f].bild = s.bilder[f];
    }
    WegeVerbinden();
    AbstandSetzen();
    ZaunSchliessen();
    if (s.zaunOffen) {
        Weide[Ereignisfeld].Nachbar[1] = 50;
        Weide[50].Nachbar[2] = Ereignisfeld;
        Weide[Ereignisfeld].Abstand = 290;
    }
    Modus_ = s.modus;
    Spielmodus_ = s.spielmodus;
    Blinkmodus_ = s.blinkmodus;
    Zaunmodus_ = s.zaunmodus;
    static_cast<Spielwerte&>(*this) = s;
    // The game clock goes on from the time played; the interruption does not count.
    Spielbeginn = ui.Sekunden() - spieldauer;
    Schicht = s.Schicht;
    Zielfelder = s.Zielfelder;
    Zugwert = s.Zugwert;
    Blinkfarbe = s.Blinkfarbe;

    // The sound test and the focus requests belong to this run of the program.
    const bool soundDa = anzeige.cbSoundSichtbar;
    const int fokusWuerfeln = anzeige.fokusWuerfeln;
    const int fokusName = anzeige.setup.fokusName;
    SiegAnzeige sieg = anzeige.sieg;
    anzeige = s.anzeige;
    anzeige.sieg = std::move(sieg);
    anzeige.cbSoundSichtbar = soundDa;
    anzeige.cbSound = s.anzeige.cbSound && soundDa;
    anzeige.fokusWuerfeln = fokusWuerfeln + (anzeige.bsWuerfeln ? 1 : 0);
    anzeige.setup.fokusName = fokusName;

    Zufall.ZustandSetzen(s.zufall);
    Zufall.ErzwungeneLoeschen();
    for (const int v : s.erzwungen) Zufall.Erzwingen(v);

    zeitgeber_ = s.zeitgeber;
    for (std::size_t i = 0; i < ZeitgeberAnzahl; ++i) {
        const auto z = static_cast<Zeitgeber>(i);
        if (zeitgeber_[i].aktiv)
            ui.ZeitgeberFortsetzen(z, rest[i] < 0 ? zeitgeber_[i].intervall : rest[i]);
        else
            ui.ZeitgeberGeaendert(z);
    }

    gesichert_.reset();
    // Windows last, the event card at the very end: for a human it waits.
    for (std::size_t i = 0; i < FensterAnzahl; ++i)
        if (!s.sichtbar[i]) Verberge(static_cast<Fenster>(i));
    for (std::size_t i = 0; i < FensterAnzahl; ++i) {
        const auto f = static_cast<Fenster>(i);
        if (s.sichtbar[i] && f != Fenster::fmEreignisfeld) Zeige(f);
    }
    if (s.sichtbar[static_cast<std::size_t>(Fenster::fmEreignisfeld)])
        Zeige(Fenster::fmEreignisfeld, anzeige.ereignisModal);
}

void Spiel::FortsetzenAnbieten() {
    if (!unterbrochen_) return;
    const std::string text = std::move(*unterbrochen_);
    unterbrochen_.reset();
    if (const auto f = SpielstandPruefen(text)) {
        const std::string wo = ui.SpielstandBeiseite();
        Meldung(Ladehinweis(*f, wo));
        Starten(Zeitgeber::zgDemo);
        return;
    }
    bool ja = false;
    {
        const Offen offen(offeneDialoge_);
        ja = ui.FrageVorgabeJa("Es gibt ein unterbrochenes Spiel. Möchtest du es fortsetzen?",
                               AnwendungsTitel);
    }
    if (ja && !Laden(text)) return;
    SpielstandVerwerfen();
    Starten(Zeitgeber::zgDemo);
}

void Spiel::SpielstandVerwerfen() {
    gesichert_.reset();
    ui.SpielstandLoeschen();
}

void Spiel::Meldung(std::string_view text, std::string_view titel) {
    const Offen offen(offeneDialoge_);
    ui.Meldung(text, titel);
}

bool Spiel::Frage(std::string_view text, std::string_view titel) {
    const Offen offen(offeneDialoge_);
    return ui.Frage(text, titel);
}

} // namespace weidefehde
