// The saved game: what is kept at each settled point, its text, and the
// checks a text must pass before a game goes on from it.
#include "sicherung.h"

#include "beschreibung.h"
#include "jsontext.h"
#include "kopflos.h"
#include "spiel.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <set>

namespace weidefehde {

namespace {

using namespace beschreibung;

constexpr std::string_view Siegel = ",\n  \"pruefsumme\": \"";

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
    const bool mensch = s.typ == TypMensch;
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

std::string Schreiben(const Spielstand& s, const std::array<int, ZeitgeberAnzahl>& rest,
                      std::int64_t spieldauer) {
    Json d = Json::object();
    d["format"] = SpielstandFormat;
    d["version"] = SpielstandVersion;
    Schreiber w(d);
    Beschreiben(w, s, rest, spieldauer);
    std::string text = JsonLesbar(d);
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

// Walks the description and takes each member from the text: the first
// problem is kept, and every member after it is left alone.
class Leser {
  public:
    explicit Leser(const Eingabe& wurzel) : o_(&wurzel) { gelesen_.emplace_back(); }
    bool Alle() const { return false; }
    std::string warum;

    template <typename T, typename C> void operator()(std::string_view k, T& v, const C& c) {
        if (const Eingabe* w = Hole(k))
            if (auto f = c.Lesen(*w, v)) Fehl(k, *f);
    }
    // A member that older files of the same version lack: `c.Fehlt` fills it then.
    template <typename T, typename C> void Wahlweise(std::string_view k, T& v, const C& c) {
        if (!warum.empty()) return;
        if (o_->find(k) == o_->end()) return c.Fehlt(v);
        (*this)(k, v, c);
    }
    template <typename F> void Objekt(std::string_view k, F&& f) {
        const Eingabe* w = Hole(k);
        if (!w) return;
        if (!w->is_object()) return Fehl(k, "has the wrong type");
        Innen(*w, [&] { f(*this); });
    }
    template <typename T, std::size_t N, typename F>
    void Objekte(std::string_view k, std::array<T, N>& l, F&& f) {
        const Eingabe* w = Hole(k);
        if (!w) return;
        if (!w->is_array() || w->size() != N)
            return Fehl(k, "must be a list of " + std::to_string(N));
        for (std::size_t i = 0; i < N && warum.empty(); ++i) {
            if (!(*w)[i].is_object()) return Fehl(k, "holds no record");
            Innen((*w)[i], [&] { f(*this, l[i]); });
        }
    }
    // The members of the outermost object that are read outside the description.
    void Bekannt(std::string_view k) { gelesen_.back().insert(std::string(k)); }
    // Every member of the outermost object is known.
    void Abschliessen() { Unbekannte(*o_); }

  private:
    const Eingabe* Hole(std::string_view k) {
        if (!warum.empty()) return nullptr;
        const auto i = o_->find(k);
        if (i == o_->end()) {
            Fehl(k, "is missing");
            return nullptr;
        }
        gelesen_.back().insert(std::string(k));
        return &*i;
    }
    template <typename F> void Innen(const Eingabe& w, F&& f) {
        const Eingabe* aussen = o_;
        o_ = &w;
        gelesen_.emplace_back();
        f();
        Unbekannte(w);
        gelesen_.pop_back();
        o_ = aussen;
    }
    void Unbekannte(const Eingabe& w) {
        if (!warum.empty() || w.size() == gelesen_.back().size()) return;
        for (const auto& [k, v] : w.items())
            if (!gelesen_.back().contains(k)) return Fehl(k, "is not part of the format");
    }
    void Fehl(std::string_view k, const std::string& w) {
        if (warum.empty()) warum = "'" + std::string(k) + "' " + w;
    }

    const Eingabe* o_;
    std::vector<std::set<std::string, std::less<>>> gelesen_;
};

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

} // namespace

std::uint32_t Pruefsumme(std::string_view text) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most 4 GiB at a time; a kept game is far below.
    while (!text.empty()) {
        const auto n = static_cast<uInt>(std::min<std::size_t>(text.size(), 1U << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(text.data()), n);
        text.remove_prefix(n);
    }
    return static_cast<std::uint32_t>(crc);
}

std::string Formatbeschreibung() {
    const Spielstand s;
    const std::array<int, ZeitgeberAnzahl> rest{};
    const std::int64_t dauer = 0;
    Doku d;
    d("format", std::string(SpielstandFormat), Auswahl{std::array{SpielstandFormat}});
    d("version", SpielstandVersion, Ganz{1, SpielstandVersion});
    Beschreiben(d, s, rest, dauer);
    // Every timer has the same members: one row each, for all of them.
    std::vector<std::pair<std::string, std::string>> zeilen;
    for (auto [k, v] : d.zeilen) {
        for (int i = 0; i < ZeitgeberAnzahl; ++i) {
            const std::string name = "." + std::string(Name(static_cast<Zeitgeber>(i))) + ".";
            if (const auto p = k.find(name); p != std::string::npos)
                k.replace(p, name.size(), ".TIMER.");
        }
        if (std::ranges::find(zeilen, std::pair{k, v}) == zeilen.end()) zeilen.emplace_back(k, v);
    }
    zeilen.emplace_back("pruefsumme", "CRC-32 (zlib) of every byte before this member, as 8 hex "
                                      "digits; the last member, followed by `}` and a line end");
    std::string t = "| member | values |\n|---|---|\n";
    for (const auto& [k, v] : zeilen) t += "| `" + k + "` | " + v + " |\n";
    std::string timer;
    for (int i = 0; i < ZeitgeberAnzahl; ++i)
        timer += (i ? ", `" : "`") + std::string(Name(static_cast<Zeitgeber>(i))) + "`";
    return t + "\nTIMER stands for each board timer: " + timer + ".\n";
}

std::string Ladehinweis(const Ladefehler& f, std::string_view wo) {
    std::string text;
    switch (f.art) {
    case Ladefehler::Art::Fremd:
        text = Uebersetzt("Die Datei des unterbrochenen Spiels ist kein Spielstand von Weidefehde "
                          "und kann nicht fortgesetzt werden.");
        break;
    case Ladefehler::Art::ZuNeu:
        text = Uebersetzt("Das unterbrochene Spiel wurde von einer neueren Version von Weidefehde "
                          "gespeichert und kann mit dieser Version nicht fortgesetzt werden.");
        break;
    case Ladefehler::Art::Beschaedigt:
        text =
            Uebersetzt("Das unterbrochene Spiel ist beschädigt und kann nicht fortgesetzt werden.");
        break;
    case Ladefehler::Art::ZuGross:
        text =
            Uebersetzt("Die Datei des unterbrochenen Spiels ist viel größer als jeder Spielstand "
                       "von Weidefehde und kann nicht fortgesetzt werden.");
        break;
    }
    if (!wo.empty()) text += Uebersetzt("\n\nDie Datei wurde beiseitegelegt:\n") + std::string(wo);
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
    s.zaunOffen = ZaunOffen();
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
    s.fern = fern_;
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
    if (Ruhig()) {
        Spielstand s = Aufnehmen();
        if (!gesichert_ || !(*gesichert_ == s)) {
            gesichert_ = std::move(s);
            gesichertRest_ = Restzeiten();
            gesichertDauer_ = std::max<std::int64_t>(0, ui.Sekunden() - Spielbeginn);
            ++sicherungen_;
            ui.SpielstandGeaendert();
        }
    }
    // Told here, between two handlers, never inside one, and not before the
    // board has settled after the splash; the game goes on behind it.
    if (offeneDialoge_ == 0 && angeboten_)
        if (std::string nachricht = ui.SpielstandNachricht(); !nachricht.empty())
            Meldung(nachricht);
}

std::uint64_t Spiel::Pruefwert() const {
    Spielstand s = Aufnehmen();
    s.anzeige.cbSound = s.anzeige.cbSoundSichtbar = false;
    s.anzeige.fokusWuerfeln = 0;
    s.anzeige.setup.fokusName = 0;
    s.fern = {}; // each machine plays other seats
    for (const Fenster f : {Fenster::fmAnleitung, Fenster::fmCredits, Fenster::fmSpeed})
        s.sichtbar[static_cast<std::size_t>(f)] = false;
    // Each machine shows the texts in its own language: the status counts by its
    // template and values, the caption by its German original.
    s.anzeige.bfStatus.clear();
    if (s.anzeige.caption == Uebersetzt("Rinderwutgame")) s.anzeige.caption = "Rinderwutgame";
    if (s.anzeige.caption == Uebersetzt(DemoTitel.data())) s.anzeige.caption = DemoTitel;
    const std::string text = Schreiben(s, {}, 0);
    std::uint64_t h = 0xcbf29ce484222325ULL; // FNV-1a
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return h;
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
    if (text.size() > SpielstandMaxGroesse) return Ladefehler{ZuGross, "the file is far too large"};
    if (auto f = SiegelPruefen(text)) return f;
    Eingabe d;
    std::string warum;
    if (!JsonLesen(text, d, warum)) return Ladefehler{Beschaedigt, "not JSON: " + warum};
    if (!d.is_object() || !d.contains("format") || d["format"] != SpielstandFormat)
        return Ladefehler{Fremd, "not a saved game of Weidefehde"};
    std::int64_t version = 0;
    if (!d.contains("version") || Ganz{1, INT32_MAX}.Lesen(d["version"], version))
        return Ladefehler{Beschaedigt, "no version"};
    if (version > SpielstandVersion)
        return Ladefehler{ZuNeu, "version " + std::to_string(version) + " is newer than " +
                                     std::to_string(SpielstandVersion)};
    Leser r(d);
    r.Bekannt("format");
    r.Bekannt("version");
    r.Bekannt("pruefsumme");
    rest.fill(-1);
    Beschreiben(r, s, rest, dauer);
    r.Abschliessen();
    if (!r.warum.empty()) return Ladefehler{Beschaedigt, r.warum};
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
    const bool mensch = AktiverGueltig() && Aktiver().Typ == TypMensch;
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
    if (s.zaunOffen) ZaunOeffnen();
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
    fern_ = s.fern;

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
    // A kept game speaks the language of today's program, not of the one that kept it.
    anzeige.bfStatus = anzeige.bfStatusVorlage.Zeigen();
    const bool demo =
        anzeige.caption == DemoTitel || anzeige.caption == Uebersetzt(DemoTitel.data());
    if (anzeige.caption != "Weidefehde" && !demo) anzeige.caption = Uebersetzt("Rinderwutgame");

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
    // A game begins here, perhaps with a computer's die already rolling.
    Berichten({.art = Geschehen::Art::Neu});
    if (zeitgeber_[static_cast<std::size_t>(Zeitgeber::zgWuerfel)].aktiv)
        Berichten({.art = Geschehen::Art::Wuerfelt, .sitz = aktSpieler});
}

void Spiel::FortsetzenAnbieten() {
    angeboten_ = true;
    if (!unterbrochen_) return;
    const std::string text = std::move(*unterbrochen_);
    unterbrochen_.reset();
    if (const auto f = SpielstandPruefen(text)) {
        const std::string wo = ui.SpielstandBeiseite();
        Meldung(Ladehinweis(*f, wo));
        Starten(Zeitgeber::zgDemo);
        return;
    }
    std::string frage = Uebersetzt("Es gibt ein unterbrochenes Spiel. Möchtest du es fortsetzen?");
    // A kept game that may be older than the last settled point is not offered as the last.
    if (const std::string vorbehalt = ui.SpielstandVorbehalt(); !vorbehalt.empty())
        frage =
            Formatiert(Uebersetzt("Es gibt ein unterbrochenes Spiel. {vorbehalt}\n\nMöchtest du es "
                                  "trotzdem fortsetzen?"),
                       {{"vorbehalt", vorbehalt}});
    if (Frage(frage, AnwendungsTitel, Vorgabe::Ja) && !Laden(text)) return;
    SpielstandVerwerfen();
    Starten(Zeitgeber::zgDemo);
}

void Spiel::SpielstandVerwerfen() {
    gesichert_.reset();
    ui.SpielstandLoeschen();
}

} // namespace weidefehde
