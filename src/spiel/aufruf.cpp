// A game over the network in the engine: calls as text, a machine that runs the
// host's calls, seats that change hands, and what the computer presses for a
// human who is away.
#include "aufruf.h"

#include "brett.h"
#include "spiel.h"

#include <algorithm>
#include <charconv>

namespace weidefehde {

namespace {

struct Artbereich {
    Aufruf::Art art;
    bool mitWert;
    std::int64_t min;
    std::int64_t max;
};

constexpr std::array<Artbereich, 10> Arten{{
    {Aufruf::Art::Tick, true, 0, ZeitgeberAnzahl - 1},
    {Aufruf::Art::Klick, true, 0, FeldAnzahl - 1},
    {Aufruf::Art::Wuerfeln, false, 0, 0},
    {Aufruf::Art::Tipp, false, 0, 0},
    {Aufruf::Art::OK, false, 0, 0},
    // Only the levels of the speed window: 0 would divide by zero.
    {Aufruf::Art::Tempo, true, Tempowahlen.front().prozent, Tempowahlen.back().prozent},
    {Aufruf::Art::Computer, true, 0, 3},
    {Aufruf::Art::Mensch, true, 0, 3},
    {Aufruf::Art::Uhr, true, 0, std::int64_t{1} << 50},
    {Aufruf::Art::Antwort, true, 0, 1},
}};

} // namespace

std::string AufrufText(const Aufruf& a) {
    std::string text(1, static_cast<char>(a.art));
    for (const Artbereich& b : Arten)
        if (b.art == a.art && b.mitWert) text += std::to_string(a.wert);
    return text;
}

std::optional<Aufruf> AufrufLesen(std::string_view text) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    for (const Artbereich& b : Arten) {
        if (static_cast<char>(b.art) != text[0]) continue;
        const std::string_view zahl = text.substr(1);
        if (!b.mitWert)
            return zahl.empty() ? std::optional<Aufruf>(Aufruf{b.art, 0}) : std::nullopt;
        // Digits only: no sign, no blanks, no leading zeros that make two texts of one call.
        if (zahl.empty() || zahl.find_first_not_of("0123456789") != std::string_view::npos ||
            (zahl.size() > 1 && zahl[0] == '0'))
            return std::nullopt;
        std::int64_t wert = 0;
        const auto [ende, ec] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
        if (ec != std::errc{} || ende != zahl.data() + zahl.size() || wert < b.min || wert > b.max)
            return std::nullopt;
        if (b.art == Aufruf::Art::Tempo &&
            std::ranges::none_of(Tempowahlen,
                                 [&](const Tempowahl& t) { return t.prozent == wert; }))
            return std::nullopt;
        return Aufruf{b.art, wert};
    }
    return std::nullopt;
}

bool IstEingabe(const Aufruf& a) {
    using enum Aufruf::Art;
    return a.art == Klick || a.art == Wuerfeln || a.art == Tipp || a.art == OK;
}

void Nachspielen(Spiel& spiel, const std::vector<Aufruf>& aufrufe,
                 const std::function<void(std::int64_t)>& uhrSetzen) {
    for (std::size_t i = 0; i < aufrufe.size(); ++i) {
        const Aufruf& a = aufrufe[i];
        if (a.art == Aufruf::Art::Uhr) {
            if (uhrSetzen) uhrSetzen(a.wert);
            continue;
        }
        if (a.art == Aufruf::Art::Antwort) continue;
        spiel.antworten.clear();
        for (std::size_t j = i + 1; j < aufrufe.size() && aufrufe[j].art == Aufruf::Art::Antwort;
             ++j)
            spiel.antworten.push_back(aufrufe[j].wert != 0);
        spiel.Ausfuehren(a);
        spiel.antworten.clear();
        spiel.Ruhepunkt();
    }
}

void Spiel::Mitschreiben(Aufruf::Art art, std::int64_t wert) {
    if (mitschrift) mitschrift(Aufruf{art, wert});
}

void Spiel::Ausfuehren(const Aufruf& a) {
    using enum Aufruf::Art;
    switch (a.art) {
    case Tick: tick(static_cast<Zeitgeber>(a.wert)); break;
    case Klick: FeldKlick(static_cast<int>(a.wert)); break;
    case Wuerfeln: bsWuerfelnClick(); break;
    case Tipp: bsTippClick(); break;
    case OK: EreignisOKClick(); break;
    case Tempo: SpeedOKClick(static_cast<int>(a.wert)); break;
    case Computer: SitzWechseln(static_cast<int>(a.wert), TypComputer); break;
    case Mensch: SitzWechseln(static_cast<int>(a.wert), TypMensch); break;
    case Uhr: break;     // the platform's clock, not the engine's
    case Antwort: break; // given to the question of the call before (antworten)
    }
}

bool Spiel::SitzWechselbar(int sitz) const {
    if (Spielmodus_ != Spielmodus::Spiel || sitz < 0 || sitz >= SpielerZahl || sitz > 3)
        return false;
    // On turn the seat changes hands only before its roll, where a human and the
    // computer wait alike; in the middle of a move the move is finished first.
    return sitz != aktSpieler || (Ruhig() && Modus_ == Modus::Wuerfeln);
}

bool Spiel::SitzWechseln(int sitz, char typ) {
    if ((typ != TypMensch && typ != TypComputer) || !SitzWechselbar(sitz)) return false;
    SpielerDaten& s = Spieler[static_cast<std::size_t>(sitz)];
    if (s.Typ == typ) return true;
    Mitschreiben(typ == TypComputer ? Aufruf::Art::Computer : Aufruf::Art::Mensch, sitz);
    s.Typ = typ;
    if (sitz != aktSpieler) return true;
    if (typ == TypComputer) {
        anzeige.bsWuerfeln = false;
        Starten(Zeitgeber::zgWuerfel);
        Berichten({.art = Geschehen::Art::Wuerfelt, .sitz = sitz});
    } else {
        Stoppen(Zeitgeber::zgWuerfel);
        anzeige.bsWuerfeln = true;
        ++anzeige.fokusWuerfeln;
        Status("{name}, bitte würfeln!", {{"name", s.Name}});
        // The computer's roll stops unfinished: the human on turn rolls himself.
        Berichten({.art = Geschehen::Art::AmZug, .sitz = sitz});
    }
    return true;
}

std::optional<Aufruf> Spiel::Vertretung() const {
    using enum Aufruf::Art;
    if (!AktiverGueltig() || Spielmodus_ != Spielmodus::Spiel || offeneDialoge_ > 0)
        return std::nullopt;
    const SpielerDaten& s = Spieler[static_cast<std::size_t>(aktSpieler)];
    if (s.Typ != TypMensch) return std::nullopt;
    const auto a = static_cast<std::size_t>(std::clamp(Augenzahl, 0, 6));
    // The computer's choice by the scores of this roll, but a target that throws
    // out one of the player's own cows (which asks the player first) only when
    // there is no other.
    auto besser = [&](int ziel, int wert, int bisher, int bisherWert) {
        if (bisher < 0) return true;
        const bool eigen = WahreBelegung(*this, ziel) == s.Farbe;
        const bool bisherEigen = WahreBelegung(*this, bisher) == s.Farbe;
        return eigen != bisherEigen ? bisherEigen : wert > bisherWert;
    };
    auto wahl = [&](std::size_t kuh, int& ziel, int& wert) {
        const auto& ziele = Zielfelder[kuh][a];
        for (std::size_t j = 0; j < ziele.size() && ziele[j] >= 0; ++j)
            if (besser(ziele[j], Zugwert[kuh][a][j], ziel, wert)) {
                ziel = ziele[j];
                wert = Zugwert[kuh][a][j];
            }
    };
    // Choosing the target is no settled point (the targets blink), but it waits
    // for the player all the same.
    if (Modus_ == Modus::Zielzug) {
        int ziel = -1;
        int wert = 0;
        for (std::size_t kuh = 0; kuh < 4; ++kuh)
            if (Zielfelder[kuh][0][0] >= 0 && Zielfelder[kuh][0][0] == Schicht[0][0])
                wahl(kuh, ziel, wert);
        if (ziel < 0) ziel = Schicht[a][0];
        return ziel >= 0 ? std::optional<Aufruf>(Aufruf{Klick, ziel}) : std::nullopt;
    }
    if (!Ruhig()) return std::nullopt;
    switch (Modus_) {
    case Modus::Wuerfeln:
        if (anzeige.bsWuerfeln) return Aufruf{Wuerfeln};
        return std::nullopt;
    case Modus::Ereignis: return Aufruf{OK};
    case Modus::Startstein: {
        int kuh = -1;
        int ziel = -1;
        int wert = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            const int vorher = ziel;
            wahl(c, ziel, wert);
            if (ziel != vorher) kuh = Zielfelder[c][0][0];
        }
        return kuh >= 0 ? std::optional<Aufruf>(Aufruf{Klick, kuh}) : std::nullopt;
    }
    case Modus::Sperrstein:
    case Modus::Fladen: {
        // Where the computer would put the pat, among the fields the rules take
        // from a human ("Tipp" only shows the place and would be asked again).
        int platz = -1;
        for (int f = 0; f <= LetztesHeimfeld; ++f) {
            if (Belegung(f) != clBlack || AmRand(f) || f == Ereignisfeld) continue;
            if (platz < 0 || (f <= LetztesWeidefeld &&
                              (platz > LetztesWeidefeld || Platzwert(f) > Platzwert(platz))))
                platz = f;
        }
        return platz >= 0 ? std::optional<Aufruf>(Aufruf{Klick, platz}) : std::nullopt;
    }
    default: break;
    }
    for (int f = 0; f < FeldAnzahl; ++f) {
        const Farbwert b = Belegung(f);
        if (Modus_ == Modus::Wegnehmen && b == clWhite) return Aufruf{Klick, f};
        if (Modus_ == Modus::BULL && f <= LetztesHeimfeld && b != s.Farbe &&
            (b == clRed || b == clGreen || b == clYellow || b == clBlue))
            return Aufruf{Klick, f};
    }
    return std::nullopt;
}

} // namespace weidefehde
