/*
 * Plays demo games on a virtual clock until the number asked for is reached and prints their
 * statistics as text or JSON. Zuschauer stands between engine and platform: timer and window calls
 * from the engine open a Partie, count into it and close it at the win. DemoAusfuehren moves the
 * clock in steps, looks between them for a question or a game that hangs, and sums up the finished
 * games. The watcher must be given its game before the engine reports a timer or a window, as it
 * reads the game's state in those calls.
 */
#include "demo.h"

#include "jsontext.h"
#include "kopflos.h"
#include "spiel.h"
#include "start.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <vector>

namespace weidefehde::sim {

namespace {

// 100000 virtual seconds, nearly 28 hours. Both messages about a hanging game spell the number out
// and have to follow a change.
constexpr std::int64_t HaengtNachMs = 100000 * std::int64_t{1000};
// Cards numbered 0 to 10 are counted by kind.
constexpr int Ereignisarten = 11;

struct Partie {
    int sieger = -1;
    long wuerfe = 0;
    std::int64_t beginnMs = 0;
    std::int64_t endeMs = 0;
    // This and the next count are read from the players at the win, unlike wuerfe, which the
    // watcher counts itself.
    long zuege = 0;
    long rauswuerfe = 0;
    long ereignisse = 0;        // cards seen by the platform
    long ereignisseSpieler = 0; // the players' own counts
};

// The headless platform, watching the engine's calls out to it: this sees
// every roll, event card and win at the moment it happens, however far one
// step of the clock goes.
class Zuschauer : public KopflosOberflaeche {
  public:
    // A separate step, because the game needs the platform in its constructor and so can only be
    // made after it. The pointer is not owned.
    void Beobachten(Spiel& spiel) { spiel_ = &spiel; }

    void ZeitgeberGeaendert(Zeitgeber z) override {
        KopflosOberflaeche::ZeitgeberGeaendert(z);
        const auto i = static_cast<std::size_t>(z);
        // The engine may report a timer that was running already. Only the change from off to on
        // counts, so the last known state is stored before the early return.
        const bool vorher = aktiv_[i];
        const bool jetzt = spiel_->zeitgeber(z).aktiv;
        aktiv_[i] = jetzt;
        if (!jetzt || vorher) return;
        if (z == Zeitgeber::zgWuerfel && spiel_->Spielmodus_ == Spielmodus::Demo) {
            // The demo's first turn starts in the same tick that sets it up.
            if (!laeuft) {
                laeuft = true;
                // A fresh record, so nothing of the game before leaks into the sums. The roll that
                // opens the game is counted just below and makes wuerfe 1.
                partie = Partie{};
                partie.beginnMs = JetztMs();
            }
            ++partie.wuerfe;
        } else if (z == Zeitgeber::zgDemo && laeuft && spiel_->Spielmodus_ == Spielmodus::Demo) {
            // A won demo arms the next one before it leaves the demo mode.
            Gewonnen();
        }
    }

    void Zeigen(Fenster f, bool modal) override {
        KopflosOberflaeche::Zeigen(f, modal);
        if (f != Fenster::fmEreignisfeld || !laeuft) return;
        const int e = spiel_->Ereignisnummer;
        // A number outside the table is left out of the counts by kind but still counts as a card
        // of this game, so the comparison with the players' own count stays complete.
        if (e >= 0 && e < Ereignisarten) ++ereignisse[static_cast<std::size_t>(e)];
        ++partie.ereignisse;
    }

    bool laeuft = false;
    Partie partie;
    std::vector<Partie> fertig;
    // Stays 0 until the first win, so the wait for the first game is measured from the zero of the
    // clock.
    std::int64_t letztesEndeMs = 0;
    std::array<long, Ereignisarten> ereignisse{};

  private:
    // Has to run at the very moment of the win, while the player on turn is the winner and the
    // players' counts still belong to this game.
    void Gewonnen() {
        partie.sieger = spiel_->aktSpieler;
        partie.endeMs = JetztMs();
        for (const SpielerDaten& s : spiel_->Spieler) {
            partie.zuege += s.Spielzuege;
            partie.rauswuerfe += s.Rauswuerfe;
            partie.ereignisseSpieler += s.Ereignisse;
        }
        fertig.push_back(partie);
        letztesEndeMs = partie.endeMs;
        laeuft = false;
    }

    Spiel* spiel_ = nullptr;
    std::array<bool, ZeitgeberAnzahl> aktiv_{};
};

std::string Komma(double x, int stellen) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.*f", stellen, x);
    return puffer;
}

} // namespace

int DemoAusfuehren(const DemoOptionen& o, std::ostream& aus, std::ostream& fehler) {
    const auto wandBeginn = std::chrono::steady_clock::now();
    // Made before the game that refers to it, and therefore destroyed after it.
    Zuschauer ui;
    Spiel spiel(ui);
    ui.Beobachten(spiel);
    Hochfahren(spiel, ui, o.saat);
    if (!o.tempo.empty()) {
        // The speed is set the way a user would, by opening the window and confirming it. An
        // unknown word falls back to 100 percent.
        spiel.bsSpeedClick();
        spiel.SpeedOKClick(TempoProzent(o.tempo).value_or(100));
    }

    // Steps of one second; the watcher catches everything inside a step.
    std::string haengt;
    // Tested between steps only, so the list may end up longer than asked for if one step finishes
    // several games; the means divide by its real length.
    while (static_cast<long>(ui.fertig.size()) < o.spiele) {
        ui.Warte(1000);
        // Nothing in a demo asks or tells; the logs would only grow.
        ui.meldungen.clear();
        ui.klaenge.clear();
        if (!ui.fehler.empty()) {
            fehler << "weidefehde-sim: the demo asked a question: " << ui.fehler << '\n';
            return 1;
        }
        const std::int64_t jetzt = ui.JetztMs();
        // Two limits are needed: one for a game that finds no winner, one below for a next game
        // that never begins. Either leaves the loop, so that the finished games are still
        // reported.
        if (ui.laeuft && jetzt - ui.partie.beginnMs > HaengtNachMs) {
            haengt = "game " + std::to_string(ui.fertig.size() + 1) +
                     " has no winner after 100000 virtual seconds";
            break;
        }
        if (!ui.laeuft && jetzt - ui.letztesEndeMs > HaengtNachMs) {
            haengt = "game " + std::to_string(ui.fertig.size() + 1) +
                     " did not start within 100000 virtual seconds";
            break;
        }
    }
    const double wandSekunden =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wandBeginn).count();

    const auto& partien = ui.fertig;
    // With no finished game the divisor is 1, and the means come out as 0 instead of a division by
    // zero.
    const double n = partien.empty() ? 1.0 : static_cast<double>(partien.size());
    std::array<long, 4> siege{};
    long wuerfe = 0, maxWuerfe = 0, zuege = 0, rauswuerfe = 0;
    std::int64_t dauerMs = 0;
    std::string uneins;
    for (std::size_t i = 0; i < partien.size(); ++i) {
        const Partie& p = partien[i];
        if (p.sieger >= 0 && p.sieger < 4) ++siege[static_cast<std::size_t>(p.sieger)];
        wuerfe += p.wuerfe;
        maxWuerfe = std::max(maxWuerfe, p.wuerfe);
        zuege += p.zuege;
        rauswuerfe += p.rauswuerfe;
        dauerMs += p.endeMs - p.beginnMs;
        // Only the first game whose two counts disagree is kept for the message.
        if (p.ereignisse != p.ereignisseSpieler && uneins.empty())
            uneins = "game " + std::to_string(i + 1) + ": " + std::to_string(p.ereignisse) +
                     " event cards shown, but the players count " +
                     std::to_string(p.ereignisseSpieler);
    }
    long ereignisseSumme = 0;
    // This total also holds the cards of a game that hangs, while the other sums cover finished
    // games only.
    for (const long e : ui.ereignisse) ereignisseSumme += e;
    const double mittelWuerfe = static_cast<double>(wuerfe) / n;
    const double mittelZuege = static_cast<double>(zuege) / n;
    // Two games of together 600000 ms give 10 minutes, a mean of 5.
    const double mittelMinuten = static_cast<double>(dauerMs) / 60000.0 / n;
    const double spieleProSekunde =
        wandSekunden > 0 ? static_cast<double>(partien.size()) / wandSekunden : 0.0;
    const std::string tempo = o.tempo.empty() ? "normal" : o.tempo;

    if (o.json) {
        const Json j{{"games", partien.size()},
                     {"seed", o.saat},
                     {"tempo", tempo},
                     {"wins", siege},
                     {"turns_mean", JsonZahl(mittelWuerfe)},
                     {"turns_max", maxWuerfe},
                     {"moves_mean", JsonZahl(mittelZuege)},
                     {"minutes_mean", JsonZahl(mittelMinuten)},
                     {"events", ui.ereignisse},
                     {"kickouts", rauswuerfe},
                     {"stuck", haengt.empty() ? Json(nullptr) : Json(haengt)},
                     {"wall_seconds", JsonZahl(wandSekunden)},
                     {"games_per_second", JsonZahl(spieleProSekunde)}};
        aus << JsonZeile(j) << '\n';
    } else {
        aus << "games:            " << partien.size() << " (seed " << o.saat << ", tempo " << tempo
            << ")\n";
        aus << "wins per seat:   ";
        for (const long s : siege) aus << ' ' << s;
        aus << '\n';
        aus << "turns per game:   mean " << Komma(mittelWuerfe, 2) << ", max " << maxWuerfe
            << " (rolls of the die)\n";
        aus << "moves per game:   mean " << Komma(mittelZuege, 2) << '\n';
        aus << "minutes per game: mean " << Komma(mittelMinuten, 2) << " (virtual)\n";
        aus << "events drawn:    ";
        for (std::size_t e = 0; e < ui.ereignisse.size(); ++e)
            aus << ' ' << e << ':' << ui.ereignisse[e];
        aus << " (total " << ereignisseSumme << ")\n";
        aus << "kick-outs:        " << rauswuerfe << '\n';
        if (!haengt.empty()) aus << "stuck:            " << haengt << '\n';
        aus << "wall time:        " << Komma(wandSekunden, 3) << " s, "
            << Komma(spieleProSekunde, 1) << " games/s\n";
    }
    // Brings the statistics out before an error line on the other stream.
    aus.flush();

    // A hanging game is reported ahead of differing counts, and only one of the two is named.
    if (!haengt.empty()) {
        fehler << "weidefehde-sim: " << haengt << '\n';
        return 1;
    }
    if (!uneins.empty()) {
        fehler << "weidefehde-sim: " << uneins << '\n';
        return 1;
    }
    return 0;
}

} // namespace weidefehde::sim
