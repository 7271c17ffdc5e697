/*
 * Turns the state of a running game and its headless platform into one JSON object, returned as
 * text by `JsonZeile`. `Schnappschuss` copies plain fields of the game itself and leaves the
 * larger members to the helpers above it, which only read what they are given. The platform's logs
 * come last, and taking a snapshot empties the ones it has reported. Two calls in a row can
 * therefore differ although the game has not moved.
 */
#include "schnappschuss.h"

#include "beschreibung.h"
#include "jsontext.h"
#include "kopflos.h"
#include "spiel.h"

#include <array>

namespace weidefehde::sim {

namespace {

// The players as the kept game describes them; an unused seat has no type,
// whatever its leftover field says.
Json Spielerliste(const Spiel& spiel) {
    Json l = Json::array();
    for (const SpielerDaten& s : spiel.Spieler) {
        // Built in place inside the array. The reference holds only for this round, since the next
        // `emplace_back` may move the elements.
        Json& o = l.emplace_back(Json::object());
        beschreibung::Schreiber w(o);
        beschreibung::BeschreibenSpieler(w, s);
        // Must follow the description, so that it replaces any `Typ` written there.
        if (s.Farbe == 0) o["Typ"] = "";
    }
    return l;
}

// Of what the board window shows, the part a snapshot holds.
Json AnzeigeObjekt(const Anzeige& a) {
    // The size is spelled out: a name added without raising 12 does not compile, and one removed
    // without lowering it leaves an empty name at the end.
    static constexpr std::array<std::string_view, 12> teil{
        "bfStatus",   "bfName", "caption", "bfWuerfel", "bfSpieler",      "augen",
        "bsWuerfeln", "bsTipp", "bfDemo",  "imgZaun",   "imgQuarantaene", "cbSound"};
    Json o = Json::object();
    beschreibung::Schreiber w(o, teil);
    beschreibung::BeschreibenAnzeige(w, a);
    return o;
}

// One member per timer, in the order of the enum. With `nurAktive` a stopped timer keeps its key
// but gets null, so both forms have the same keys.
Json Zeitgeberobjekt(const Spiel& spiel, bool nurAktive) {
    Json o = Json::object();
    for (int i = 0; i < ZeitgeberAnzahl; ++i) {
        const auto z = static_cast<Zeitgeber>(i);
        const ZeitgeberZustand& t = spiel.zeitgeber(z);
        o[std::string(Name(z))] = nurAktive && !t.aktiv ? Json(nullptr) : Json(t.intervall);
    }
    return o;
}

// Filled whether or not the setup window shows, unlike `SiegObjekt`. `Farbwahl` comes from the
// game itself, the rest from the window's state.
Json SetupObjekt(const Spiel& spiel) {
    const SetupAnzeige& s = spiel.anzeige.setup;
    return Json{{"bfSpielerzahl", s.bfSpielerzahl},
                {"tfName", s.tfName},
                {"Farbwahl", spiel.Farbwahl},
                {"ofMensch", s.ofMensch},
                {"bsWeiter", s.bsWeiter},
                {"bfStarten", s.bfStarten},
                {"bilder", s.bilder}};
}

// Null while the window is hidden, so the member `sieg` is in every snapshot and a reader need not
// test for the key.
Json SiegObjekt(const Spiel& spiel) {
    if (!spiel.Sichtbar(Fenster::fmSieg)) return nullptr;
    const SiegAnzeige& s = spiel.anzeige.sieg;
    return Json{{"bfName", s.bfName}, {"bfZeitAusgabe", s.bfZeitAusgabe}, {"werte", s.werte}};
}

// What happened, one object each: its kind and the members it has.
Json GeschehenListe(const std::vector<Geschehen>& liste) {
    using enum Geschehen::Art;
    Json l = Json::array();
    for (const Geschehen& g : liste) {
        Json o = Json::object();
        o["art"] = Name(g.art);
        o["sitz"] = g.sitz;
        // Other kinds leave the number out altogether instead of reporting one without meaning.
        if (g.art == Wurf || g.art == Karte || g.art == Aussetzen || g.art == AmZug)
            o["zahl"] = g.zahl;
        // Negative stands for "none" here; 0 is a real value and is written. The two flags below
        // appear only when true.
        if (g.von >= 0) o["von"] = g.von;
        if (g.nach >= 0) o["nach"] = g.nach;
        if (g.opfer >= 0) o["opfer"] = g.opfer;
        if (g.fladen) o["fladen"] = true;
        if (g.start) o["start"] = true;
        l.push_back(std::move(o));
    }
    return l;
}

} // namespace

std::string Schnappschuss(Spiel& spiel, KopflosOberflaeche& ui, const Json* netz, bool geschehen) {
    Json j = Json::object();
    j["Modus"] = Wort(spiel.Modus_);
    j["Spielmodus"] = Wort(spiel.Spielmodus_);
    j["Blinkmodus"] = Wort(spiel.Blinkmodus_);
    j["Zaunmodus"] = Wort(spiel.Zaunmodus_);

    // Each key repeats the name of its field, so a further integer needs just one more entry here.
    const std::pair<std::string_view, int> zahlen[] = {
        {"aktSpieler", spiel.aktSpieler},
        {"SpielerZahl", spiel.SpielerZahl},
        {"Augenzahl", spiel.Augenzahl},
        {"Wurfanzeige", spiel.Wurfanzeige},
        {"Ereignisnummer", spiel.Ereignisnummer},
        {"Zielfeld", spiel.Zielfeld},
        {"Fladenzahl", spiel.Fladenzahl},
        {"Fladenrest", spiel.Fladenrest},
        {"Quarantaenezahl", spiel.Quarantaenezahl},
        {"LetztesEreignis", spiel.LetztesEreignis},
        {"VorletztesEreignis", spiel.VorletztesEreignis},
        {"Fladenwert", spiel.Fladenwert},
        {"Fladenplatz", spiel.Fladenplatz},
    };
    for (const auto& [name, wert] : zahlen) j[std::string(name)] = wert;
    j["Zielinhalt"] = FarbWort(spiel.Zielinhalt);
    j["Tempo"] = JsonZahl(spiel.Tempo);
    j["WeideOben"] = spiel.WeideOben;
    j["WeideLinks"] = spiel.WeideLinks;
    j["client"] = {spiel.clientBreite, spiel.clientHoehe};
    j["Aussetzen"] = spiel.Aussetzen;
    j["Spieler"] = Spielerliste(spiel);

    // Four parallel arrays in the order of `Weide`: entry 5 in each of them describes the same
    // field, number 5.
    Json felder = Json::array();
    Json bilder = Json::array();
    Json nachbar = Json::array();
    Json abstand = Json::array();
    for (const Feld& f : spiel.Weide) {
        felder.push_back(FarbWort(f.belegung));
        bilder.push_back(f.bild);
        nachbar.push_back(f.Nachbar);
        abstand.push_back(f.Abstand);
    }
    j["felder"] = std::move(felder);
    j["bilder"] = std::move(bilder);
    j["Nachbar"] = std::move(nachbar);
    j["Abstand"] = std::move(abstand);

    j["anzeige"] = AnzeigeObjekt(spiel.anzeige);
    // The same timers twice: one that is stopped with interval 500 reads null in `zeitgeber` and
    // 500 in `intervalle`.
    j["zeitgeber"] = Zeitgeberobjekt(spiel, true);
    j["intervalle"] = Zeitgeberobjekt(spiel, false);
    Json fenster = Json::array();
    for (int i = 0; i < FensterAnzahl; ++i) {
        const auto f = static_cast<Fenster>(i);
        if (spiel.Sichtbar(f)) fenster.push_back(Name(f));
    }
    j["fenster"] = std::move(fenster);
    j["setup"] = SetupObjekt(spiel);
    j["sieg"] = SiegObjekt(spiel);

    Json meldungen = Json::array();
    for (const auto& m : ui.meldungen) meldungen.push_back({{"titel", m.titel}, {"text", m.text}});
    j["meldungen"] = std::move(meldungen);
    Json klaenge = Json::array();
    for (const Klang k : ui.klaenge) klaenge.push_back(Name(k));
    j["klaenge"] = std::move(klaenge);
    j["klaengeAusgelassen"] = ui.klaengeAusgelassen;
    // Without the flag the log and its counter are neither reported nor emptied.
    if (geschehen) {
        j["geschehen"] = GeschehenListe(ui.geschehen);
        j["geschehenAusgelassen"] = ui.geschehenAusgelassen;
        ui.geschehen.clear();
        ui.geschehenAusgelassen = 0;
    }
    if (netz) j["netz"] = *netz;

    // Cleared only now that `j` holds copies of the entries; any earlier and they would be missing
    // from this snapshot.
    ui.meldungen.clear();
    ui.klaenge.clear();
    ui.klaengeAusgelassen = 0;
    return JsonZeile(j);
}

} // namespace weidefehde::sim
