/*
 * Turns the state of the game and its events into sentences and names in the current language.
 * Most texts take the same path: a German template goes through Uebersetzt, then Formatiert puts
 * in numbers, names and phrases made by the small helpers. The template must be translated before
 * it is filled, since the catalog knows it only with its placeholders. The game is only read,
 * never changed. Where an event or number has nothing to say, the result is an empty text.
 */
#include "worte.h"

#include "brett.h"
#include "spiel.h"
#include "sprache.h"

#include <algorithm>
#include <array>

namespace weidefehde {

namespace {

// The index is the event number, 0 to 10, and that bound is repeated in Kartentext, Kartensatz and
// Satz. N_ only marks the texts; the lookup happens in Kartensatz. The line breaks belong to the
// message id, so moving one here loses the translation until the catalogs follow.
constexpr std::array<const char*, 11> Karten{
    N_("Du hast einen Rinderwut-\nAnfall und trampelst\ndabei einen Zaun kaputt."),
    N_("Du hast schwere Blähungen\nund akuten Durchfall.\n\nSetze drei Fladen!"),
    N_("Du hast Dich mit dem Euter im\nWeidezaun verheddert und\nmusst eine Runde aussetzen."),
    N_("Der schwere Ausnahmefehler\nRinderwut ist aufgetreten.\nDeine Kuh wird aufs\nStartfeld "
       "heruntergefahren."),
    N_("Die Fladenfee\nerscheint.\nDu darfst Dir einen\nKuhfladen wegwünschen."),
    N_("Gehe in das Gefängnis.\nBegib Dich direkt dorthin.\nGehe nicht über Gras.\nZieh' Dir kein "
       "Tiermehl rein."),
    N_("Du hast den\nzweiten Preis in einer\nSchönheitskonkurrenz gewonnen\nund darfst nochmal "
       "würfeln."),
    N_("Du hast über Rinderwutbay\neinen Kuhfladen ersteigert.\n\nSetze den Fladen!"),
    N_("Der Tierarzt inspiziert\ndie Weide und schickt\nzwei verdächtige Kühe\nin Quarantäne!"),
    N_("Bauer Krawallski\nhat die Quarantäne-\nWeide zerstört."),
    N_("Eine Dose Mad Bull\nverleiht Dir übernatürliche Kräfte.\nDu darfst eine gegnerische "
       "Kuh\neinsperren."),
};

std::string Zahl(int n) {
    return std::to_string(n);
}

// Any value that is neither cow-pat, sack nor team colour reads as free, clBlack included.
std::string Inhalt(Farbwert f) {
    switch (f) {
    case clWhite: return Uebersetzt("Kuhfladen");
    case clSilver: return Uebersetzt("Sack mit Tiermehl");
    case clRed: return Uebersetzt("rote Kuh");
    case clGreen: return Uebersetzt("orange Kuh");
    case clYellow: return Uebersetzt("gelbe Kuh");
    case clBlue: return Uebersetzt("blaue Kuh");
    default: return Uebersetzt("frei");
    }
}

// Only the adjective, made to fit "die {farbe} Kuh" in Satz.
std::string Kuhfarbe(Farbwert f) {
    switch (f) {
    case clRed: return Uebersetzt("rote");
    case clGreen: return Uebersetzt("orange");
    case clYellow: return Uebersetzt("gelbe");
    case clBlue: return Uebersetzt("blaue");
    default: return {};
    }
}

// Where a move ends: "Feld 27", "Startfeld 101", "den Sack mit Tiermehl".
std::string Ort(int n) {
    // The sack and the Ereignisfeld are asked first, because they would otherwise fall through to
    // a plain "Feld 38" or "Feld 61".
    if (n == Sack) return Uebersetzt("den Sack mit Tiermehl");
    if (n == Ereignisfeld) return Uebersetzt("das Ereignisfeld");
    if (Heimspieler(n) > 0) return Formatiert(Uebersetzt("Startfeld {feld}"), {{"feld", Zahl(n)}});
    return Formatiert(Uebersetzt("Feld {feld}"), {{"feld", Zahl(n)}});
}

// Where a move starts: "von Feld 27", "vom Ereignisfeld".
std::string Von(int n) {
    // Needs its own wording, since putting "von " before Ort would give "von das Ereignisfeld".
    if (n == Ereignisfeld) return Uebersetzt("vom Ereignisfeld");
    return Uebersetzt("von ") + Ort(n);
}

// The last item is joined by "und", earlier ones by a comma: 5, 16, 27 becomes "Feld 5, Feld 16
// und Feld 27". An empty list gives an empty text.
std::string Aufzaehlung(const std::vector<int>& felder) {
    std::string t;
    for (std::size_t i = 0; i < felder.size(); ++i) {
        if (i > 0) t += i + 1 == felder.size() ? Uebersetzt(" und ") : std::string(", ");
        t += Formatiert(Uebersetzt("Feld {feld}"), {{"feld", Zahl(felder[i])}});
    }
    return t;
}

const std::string& NameVon(const Spiel& s, int sitz) {
    // Static, because the function returns a reference that must stay valid when the seat is
    // outside 0 to 3.
    static const std::string niemand;
    return sitz < 0 || sitz > 3 ? niemand : s.Spieler[static_cast<std::size_t>(sitz)].Name;
}

} // namespace

// Gives the German text as it stands in the table, untranslated and with its line breaks;
// Kartensatz is the translated form on one line.
std::string_view Kartentext(int e) {
    return e < 0 || e > 10 ? std::string_view()
                           : std::string_view(Karten[static_cast<std::size_t>(e)]);
}

std::string Kartensatz(int e) {
    if (e < 0 || e > 10) return {};
    // Translate first, then replace the breaks: the catalog is searched with the breaks in place.
    std::string t = Uebersetzt(Karten[static_cast<std::size_t>(e)]);
    std::ranges::replace(t, '\n', ' ');
    return t;
}

// Puts together number, kind of field, occupant and hints, such as "Feld 27: rote Kuh, gewählt".
// The kinds are tested in order, so the open-ended quarantine test can rely on n being below
// FeldAnzahl.
std::string Feldname(const Spiel& spiel, int n) {
    if (n < 0 || n >= FeldAnzahl) return {};
    const Farbwert belegung = WahreBelegung(spiel, n);
    std::string art;
    if (n == Ereignisfeld)
        art = Uebersetzt("Ereignisfeld, ");
    else if (const int s = Heimspieler(n); s > 0)
        art = Formatiert(Uebersetzt("Startfeld von Spieler {spieler}, "), {{"spieler", Zahl(s)}});
    else if (n >= ErstesQuarantaenefeld)
        art = Uebersetzt("Quarantäne, ");
    std::string name = Formatiert(Uebersetzt("Feld {feld}: "), {{"feld", Zahl(n)}}) + art;
    if (IstZiel(spiel, n)) {
        // A free target is just "Ziel"; an occupied one says whom the move would hit.
        name += Uebersetzt("Ziel");
        if (belegung != clBlack) name += ", " + Inhalt(belegung);
        // Leaves early, so a target gets neither the mark for the chosen cow nor a hint.
        return name;
    }
    name += Inhalt(belegung);
    if (GewaehlteKuh(spiel) == n) name += Uebersetzt(", gewählt");
    // "Tipp" shows a human the move or the cow-pat place by blinking: say it.
    const bool mensch = spiel.AktiverGueltig() &&
                        spiel.Spieler[static_cast<std::size_t>(spiel.aktSpieler)].Typ == TypMensch;
    // The player's type is read only after AktiverGueltig, since aktSpieler may not be a usable
    // index.
    if (mensch && spiel.zeitgeber(Zeitgeber::zgPCBlink).aktiv) {
        if (n == spiel.Zugstart) name += Uebersetzt(", Tipp: mit dieser Kuh");
        if (n == spiel.Zugziel) name += Uebersetzt(", Tipp: hierher");
    }
    if (mensch && spiel.zeitgeber(Zeitgeber::zgSperrBlink).aktiv && n == spiel.Fladenplatz)
        name += Uebersetzt(", Tipp: Fladen hierher");
    return name;
}

// Counts the lit pips, so it names what the die shows and not what Augenzahl holds.
std::string Wuerfelname(const Spiel& spiel) {
    const auto& augen = spiel.anzeige.augen;
    const auto zahl = std::count(augen.begin(), augen.end(), true);
    return zahl == 0
               ? Uebersetzt("Würfel: leer")
               : Formatiert(Uebersetzt("Würfel: {zahl}"), {{"zahl", Zahl(static_cast<int>(zahl))}});
}

std::string Statusbeschreibung(const Spiel& s) {
    std::string text;
    // Augenzahl alone is no proof of a roll, as StartwurfAuswerten sets it to 1 without one. The
    // roll timer must be at rest and the die must show pips as well.
    const bool gewuerfelt = s.Augenzahl >= 1 && s.Augenzahl <= 6 &&
                            !s.zeitgeber(Zeitgeber::zgWuerfel).aktiv &&
                            std::count(s.anzeige.augen.begin(), s.anzeige.augen.end(), true) > 0;
    if (gewuerfelt)
        text = Formatiert(Uebersetzt("Gewürfelt: {zahl}."), {{"zahl", Zahl(s.Augenzahl)}});
    if (const int kuh = GewaehlteKuh(s); kuh >= 0)
        text += Formatiert(Uebersetzt(" Gewählte Kuh: Feld {feld}."), {{"feld", Zahl(kuh)}});
    // The second sentence starts with a space to part it from the first; standing alone, it loses
    // that space here. The test for npos is needed because substr would throw on an empty text.
    const auto anfang = text.find_first_not_of(' ');
    return anfang == std::string::npos ? std::string() : text.substr(anfang);
}

// Singular and plural are two whole templates, because verb and noun both change.
std::string BeweglicheKueheSatz(const std::vector<int>& kuehe) {
    if (kuehe.empty()) return {};
    if (kuehe.size() == 1)
        return Formatiert(Uebersetzt("Ziehen kann die Kuh auf {felder}."),
                          {{"felder", Aufzaehlung(kuehe)}});
    return Formatiert(Uebersetzt("Ziehen können die Kühe auf {felder}."),
                      {{"felder", Aufzaehlung(kuehe)}});
}

std::string Satz(const Spiel& s, const Geschehen& g) {
    using enum Geschehen::Art;
    const std::string& name = NameVon(s, g.sitz);
    switch (g.art) {
    case Rauswurf:
        // NameVon checks the seat itself, but the colour is read straight from Spieler and needs
        // this test.
        if (g.opfer < 0 || g.opfer > 3) return {};
        return Formatiert(
            Uebersetzt("Rausgeworfen: die {farbe} Kuh von {name} muss zurück auf ihr Startfeld."),
            {{"farbe", Kuhfarbe(s.Spieler[static_cast<std::size_t>(g.opfer)].Farbe)},
             {"name", NameVon(s, g.opfer)}});
    // The full stop is added last so that the cow-pat phrase fits in before it: "{name} zieht von
    // Feld 26 auf Feld 27, auf einen Kuhfladen."
    case Zug:
        return Formatiert(Uebersetzt("{name} zieht {von} auf {nach}"),
                          {{"name", name}, {"von", Von(g.von)}, {"nach", Ort(g.nach)}}) +
               (g.fladen ? Uebersetzt(", auf einen Kuhfladen") : std::string()) + ".";
    case FladenAb:
        return Formatiert(Uebersetzt("{name} setzt einen Kuhfladen auf Feld {feld}."),
                          {{"name", name}, {"feld", Zahl(g.nach)}});
    case Tipp:
        // A start field means a hint for a move; a negative one means a place for a cow-pat, held
        // in nach.
        if (g.von >= 0)
            return Formatiert(Uebersetzt("Tipp: Zieh mit der Kuh {von} auf {nach}."),
                              {{"von", Von(g.von)}, {"nach", Ort(g.nach)}});
        return Formatiert(Uebersetzt("Tipp: Setz den Kuhfladen auf Feld {feld}."),
                          {{"feld", Zahl(g.nach)}});
    case Karte:
        // Without this test, Kartensatz would return an empty text and the sentence would end
        // after the colon.
        if (g.zahl < 0 || g.zahl > 10) return {};
        return Formatiert(Uebersetzt("Ereignis für {name}: {text}"),
                          {{"name", name}, {"text", Kartensatz(g.zahl)}});
    case Sieg: return Formatiert(Uebersetzt("{name} ist Sieger!"), {{"name", name}});
    // Events without a sentence end here, among them the AmZug that NaechsterStartwurf reports.
    default: return {};
    }
}

} // namespace weidefehde
