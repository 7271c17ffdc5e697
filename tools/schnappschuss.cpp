#include "schnappschuss.h"

#include "json.h"
#include "kopflos.h"
#include "spiel.h"

namespace weidefehde::sim {

namespace {

void Spielerliste(JsonSchreiber& j, const Spiel& spiel) {
    j.ListeAuf();
    for (const SpielerDaten& s : spiel.Spieler) {
        j.ObjektAuf();
        j.Schluessel("Name").Text(s.Name);
        // Colour 0 is also black, the free field; an unused seat reads "leer".
        j.Schluessel("Farbe").Text(s.Farbe == 0 ? std::string_view("leer") : FarbWort(s.Farbe));
        // An unused seat has no type, whatever its leftover field says.
        j.Schluessel("Typ").Text(s.Farbe == 0 ? std::string_view{} : std::string_view(&s.Typ, 1));
        j.Schluessel("Wurf").Zahl(std::int64_t{s.Wurf});
        j.Schluessel("Rauswuerfe").Zahl(std::int64_t{s.Rauswuerfe});
        j.Schluessel("Deaths").Zahl(std::int64_t{s.Deaths});
        j.Schluessel("Spielzuege").Zahl(std::int64_t{s.Spielzuege});
        j.Schluessel("Steine").Zahl(std::int64_t{s.Steine});
        j.Schluessel("Ereignisse").Zahl(std::int64_t{s.Ereignisse});
        j.ObjektZu();
    }
    j.ListeZu();
}

template <typename Liste> void Wahrheiten(JsonSchreiber& j, const Liste& l) {
    j.ListeAuf();
    for (const bool b : l) j.Wahr(b);
    j.ListeZu();
}

template <typename Liste> void Texte(JsonSchreiber& j, const Liste& l) {
    j.ListeAuf();
    for (const auto& t : l) j.Text(t);
    j.ListeZu();
}

void AnzeigeObjekt(JsonSchreiber& j, const Anzeige& a) {
    j.ObjektAuf();
    j.Schluessel("bfStatus").Text(a.bfStatus);
    j.Schluessel("bfName").Text(a.bfName);
    j.Schluessel("caption").Text(a.caption);
    j.Schluessel("bfWuerfel");
    Texte(j, a.bfWuerfel);
    j.Schluessel("bfSpieler");
    Texte(j, a.bfSpieler);
    j.Schluessel("augen");
    Wahrheiten(j, a.augen);
    j.Schluessel("bsWuerfeln").Wahr(a.bsWuerfeln);
    j.Schluessel("bsTipp").Wahr(a.bsTipp);
    j.Schluessel("bfDemo").Wahr(a.bfDemo);
    j.Schluessel("imgZaun").Wahr(a.imgZaun);
    j.Schluessel("imgQuarantaene").Wahr(a.imgQuarantaene);
    j.Schluessel("cbSound").Wahr(a.cbSound);
    j.ObjektZu();
}

void Zeitgeberobjekt(JsonSchreiber& j, const Spiel& spiel, bool nurAktive) {
    j.ObjektAuf();
    for (int i = 0; i < ZeitgeberAnzahl; ++i) {
        const auto z = static_cast<Zeitgeber>(i);
        const ZeitgeberZustand& t = spiel.zeitgeber(z);
        j.Schluessel(Name(z));
        if (nurAktive && !t.aktiv)
            j.Null();
        else
            j.Zahl(std::int64_t{t.intervall});
    }
    j.ObjektZu();
}

void SetupObjekt(JsonSchreiber& j, const Spiel& spiel) {
    const SetupAnzeige& s = spiel.anzeige.setup;
    j.ObjektAuf();
    j.Schluessel("bfSpielerzahl").Text(s.bfSpielerzahl);
    j.Schluessel("tfName").Text(s.tfName);
    j.Schluessel("Farbwahl").Text(spiel.Farbwahl);
    j.Schluessel("ofMensch").Wahr(s.ofMensch);
    j.Schluessel("bsWeiter").Wahr(s.bsWeiter);
    j.Schluessel("bfStarten").Wahr(s.bfStarten);
    j.Schluessel("bilder");
    Wahrheiten(j, s.bilder);
    j.ObjektZu();
}

void SiegObjekt(JsonSchreiber& j, const Spiel& spiel) {
    if (!spiel.Sichtbar(Fenster::fmSieg)) {
        j.Null();
        return;
    }
    const SiegAnzeige& s = spiel.anzeige.sieg;
    j.ObjektAuf();
    j.Schluessel("bfName").Text(s.bfName);
    j.Schluessel("bfZeitAusgabe").Text(s.bfZeitAusgabe);
    j.Schluessel("werte").ListeAuf();
    for (const auto& zeile : s.werte) Texte(j, zeile);
    j.ListeZu();
    j.ObjektZu();
}

} // namespace

std::string Schnappschuss(Spiel& spiel, KopflosOberflaeche& ui) {
    JsonSchreiber j;
    j.ObjektAuf();
    j.Schluessel("Modus").Text(Wort(spiel.Modus_));
    j.Schluessel("Spielmodus").Text(Wort(spiel.Spielmodus_));
    j.Schluessel("Blinkmodus").Text(Wort(spiel.Blinkmodus_));
    j.Schluessel("Zaunmodus").Text(Wort(spiel.Zaunmodus_));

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
    for (const auto& [name, wert] : zahlen) j.Schluessel(name).Zahl(std::int64_t{wert});
    j.Schluessel("Zielinhalt").Text(FarbWort(spiel.Zielinhalt));
    j.Schluessel("Tempo").Zahl(spiel.Tempo);
    j.Schluessel("WeideOben").Zahl(std::int64_t{spiel.WeideOben});
    j.Schluessel("WeideLinks").Zahl(std::int64_t{spiel.WeideLinks});
    j.Schluessel("client").ListeAuf();
    j.Zahl(std::int64_t{spiel.clientBreite}).Zahl(std::int64_t{spiel.clientHoehe});
    j.ListeZu();
    j.Schluessel("Aussetzen").ListeAuf();
    for (const int a : spiel.Aussetzen) j.Zahl(std::int64_t{a});
    j.ListeZu();
    j.Schluessel("Spieler");
    Spielerliste(j, spiel);

    j.Schluessel("felder").ListeAuf();
    for (const Feld& f : spiel.Weide) j.Text(FarbWort(f.belegung));
    j.ListeZu();
    j.Schluessel("bilder").ListeAuf();
    for (const Feld& f : spiel.Weide) j.Zahl(std::int64_t{f.bild});
    j.ListeZu();
    j.Schluessel("Nachbar").ListeAuf();
    for (const Feld& f : spiel.Weide) {
        j.ListeAuf();
        for (const int n : f.Nachbar) j.Zahl(std::int64_t{n});
        j.ListeZu();
    }
    j.ListeZu();
    j.Schluessel("Abstand").ListeAuf();
    for (const Feld& f : spiel.Weide) j.Zahl(std::int64_t{f.Abstand});
    j.ListeZu();

    j.Schluessel("anzeige");
    AnzeigeObjekt(j, spiel.anzeige);
    j.Schluessel("zeitgeber");
    Zeitgeberobjekt(j, spiel, true);
    j.Schluessel("intervalle");
    Zeitgeberobjekt(j, spiel, false);

    j.Schluessel("fenster").ListeAuf();
    for (int i = 0; i < FensterAnzahl; ++i) {
        const auto f = static_cast<Fenster>(i);
        if (spiel.Sichtbar(f)) j.Text(Name(f));
    }
    j.ListeZu();
    j.Schluessel("setup");
    SetupObjekt(j, spiel);
    j.Schluessel("sieg");
    SiegObjekt(j, spiel);

    j.Schluessel("meldungen").ListeAuf();
    for (const auto& m : ui.meldungen) {
        j.ObjektAuf();
        j.Schluessel("titel").Text(m.titel);
        j.Schluessel("text").Text(m.text);
        j.ObjektZu();
    }
    j.ListeZu();
    j.Schluessel("klaenge").ListeAuf();
    for (const Klang k : ui.klaenge) j.Text(Name(k));
    j.ListeZu();
    j.Schluessel("klaengeAusgelassen").Zahl(ui.klaengeAusgelassen);
    j.ObjektZu();

    ui.meldungen.clear();
    ui.klaenge.clear();
    ui.klaengeAusgelassen = 0;
    return j.Ergebnis();
}

} // namespace weidefehde::sim
