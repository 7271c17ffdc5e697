/*
 * Serves the game as its user interface without a screen: sounds, messages and opened addresses
 * are recorded, and questions are answered from a queue. The game's timers run on a counted
 * millisecond clock, which Warte moves from one due time to the next while calling the game. Due
 * times are absolute on that clock, and the game's calls about changed timers keep them up to
 * date.
 */
#include "kopflos.h"

#include "spiel.h"

#include <algorithm>

namespace weidefehde {

void KopflosOberflaeche::KlangSpielen(Klang k) {
    if (klaenge.size() < KlaengeHoechstens)
        klaenge.push_back(k);
    else
        ++klaengeAusgelassen;
}

void KopflosOberflaeche::Meldung(std::string_view text, std::string_view titel) {
    meldungen.push_back({std::string(titel), std::string(text), false});
    if (beiMeldung) beiMeldung(meldungen.back());
}

// The callback runs before the queue is checked, so it can still supply the answer. With none
// queued the reply is no, and `fehler` keeps the first such question.
bool KopflosOberflaeche::Frage(std::string_view text, std::string_view titel) {
    meldungen.push_back({std::string(titel), std::string(text), true});
    if (beiMeldung) beiMeldung(meldungen.back());
    if (antworten.empty()) {
        if (fehler.empty()) fehler = "a question came with no answer queued: " + std::string(text);
        return false;
    }
    const bool ja = antworten.front();
    antworten.pop_front();
    return ja;
}

void KopflosOberflaeche::ZeitgeberGeaendert(Zeitgeber z) {
    const auto i = static_cast<std::size_t>(z);
    geaendert_[i] = true;
    if (!spiel_) return;
    const ZeitgeberZustand& t = spiel_->zeitgeber(z);
    // At least 1 ms, because an interval of 0 would fall due again at the same instant and Warte
    // could not get past it.
    faellig_[i] = t.aktiv ? jetztMs_ + std::max(1, t.intervall) : Nie;
}

// Fires everything due up to and including the target, earliest first, the lower index on a tie.
// Timers of 30 and 50 ms started together fire at 30, 50, 60, 90 and 100 in Warte(100). With
// `hoechstens` 3 it returns false after the one at 60, the clock staying there, so a later call
// can go on.
bool KopflosOberflaeche::Warte(std::int64_t ms, std::int64_t hoechstens) {
    const std::int64_t ziel = jetztMs_ + std::clamp<std::int64_t>(ms, 0, RestMs());
    std::int64_t ereignisse = 0;
    while (spiel_) {
        std::size_t naechster = faellig_.size();
        for (std::size_t i = 0; i < faellig_.size(); ++i) {
            if (faellig_[i] <= ziel &&
                (naechster == faellig_.size() || faellig_[i] < faellig_[naechster]))
                naechster = i;
        }
        if (naechster == faellig_.size()) break;
        if (ereignisse++ == hoechstens) return false;
        jetztMs_ = faellig_[naechster];
        const auto z = static_cast<Zeitgeber>(naechster);
        // Cleared before the tick, so that a due time set by the handler itself is noticed and not
        // overwritten below.
        geaendert_[naechster] = false;
        spiel_->tick(z);
        spiel_->Ruhepunkt();
        // A periodic timer goes on unless its handler changed it.
        if (!geaendert_[naechster]) {
            const ZeitgeberZustand& t = spiel_->zeitgeber(z);
            faellig_[naechster] = t.aktiv ? jetztMs_ + std::max(1, t.intervall) : Nie;
        }
    }
    jetztMs_ = ziel;
    return true;
}

void KopflosOberflaeche::ZeitSetzen(std::int64_t sekunden) {
    basisSekunden_ = sekunden;
    basisMs_ = jetztMs_;
}

// Counts whole seconds since ZeitSetzen: set to 1000 at 5500 ms, it gives 1001 at 7499 ms.
std::int64_t KopflosOberflaeche::Sekunden() {
    return basisSekunden_ + (jetztMs_ - basisMs_) / 1000;
}

int KopflosOberflaeche::Restzeit(Zeitgeber z) {
    const std::int64_t f = faellig_[static_cast<std::size_t>(z)];
    return f == Nie ? -1 : static_cast<int>(std::max<std::int64_t>(0, f - jetztMs_));
}

// Counterpart of Restzeit: the first firing comes after the rest, later ones after the full
// interval. The timer must already be active in the game, or it gets no due time.
void KopflosOberflaeche::ZeitgeberFortsetzen(Zeitgeber z, int restMs) {
    const auto i = static_cast<std::size_t>(z);
    geaendert_[i] = true;
    if (!spiel_) return;
    faellig_[i] = spiel_->zeitgeber(z).aktiv ? jetztMs_ + std::max(0, restMs) : Nie;
}

void KopflosOberflaeche::SpielstandGeaendert() {
    ++sicherungen;
    if (dateiFuehren && spiel_) datei = spiel_->Gesichert();
}

std::string KopflosOberflaeche::SpielstandBeiseite() {
    beiseite = std::move(datei);
    datei.reset();
    return "spielstand.json.defekt";
}

// Copies no due times. Take over the clock before ZeitgeberFortsetzen, which adds the rest to the
// current time.
void KopflosOberflaeche::UhrUebernehmen(const KopflosOberflaeche& andere) {
    jetztMs_ = andere.jetztMs_;
    basisSekunden_ = andere.basisSekunden_;
    basisMs_ = andere.basisMs_;
}

bool KopflosOberflaeche::WebseiteOeffnen(std::string_view adresse) {
    geoeffnet.emplace_back(adresse);
    return browserDa;
}

} // namespace weidefehde
