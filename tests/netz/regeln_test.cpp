// The rules of network play that need no server: where a press goes, where
// the question a press asks is asked, when a seat changes hands, and what kind
// of trouble ended a connection.
#include "netzspiel.h"
#include "paar.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace weidefehde::test {
namespace {

using netz::Druckweg;
using netz::Netzspiel;
using netz::Verbindungsfehler;
using Rolle = Netzspiel::Rolle;
using Art = Druckweg::Art;
using Grund = Druckweg::Grund;

const Druckweg hier{};
const Druckweg senden{Art::Senden};
Druckweg Abgewiesen(Grund g) {
    return {Art::Abgewiesen, g};
}

// ---- who may press ------------------------------------------------------------

// Anna (seat 0) is on turn and may roll; Bert (seat 1) is the other human.
// Each role and seat of this machine against each kind of press.
TEST(NetzDruckweg, EachPressGoesWhereTheRoleAndTheSeatOnTurnSay) {
    Programm p;
    p.ZweiMenschen();
    ASSERT_EQ(p.spiel.aktSpieler, 0);
    using L = Netzspiel::Drucklage;
    const std::array<bool, 4> annaHier{true, false, false, false};
    const std::array<bool, 4> bertHier{false, true, false, false};
    const std::array<bool, 4> alleHier{true, true, true, true};
    struct Fall {
        const char* name;
        L lage;
        Druckweg klick, tempo; // a press of the board, and of the speed window
    };
    const std::vector<Fall> faelle{
        {"no game over the network", L{}, hier, hier},
        {"host, its own seat on turn", L{.rolle = Rolle::Gastgeber, .hier = annaHier}, hier, hier},
        {"host waiting for a distant player",
         L{.rolle = Rolle::Gastgeber, .wartetAufNetz = true, .hier = bertHier},
         Abgewiesen(Grund::AndererComputer), hier},
        {"host, the distant seat's die still rolling",
         L{.rolle = Rolle::Gastgeber, .hier = bertHier}, hier, hier},
        {"player, his own seat on turn",
         L{.rolle = Rolle::Gast, .synchron = true, .hier = annaHier}, senden,
         Abgewiesen(Grund::Tempo)},
        {"player, another's seat on turn",
         L{.rolle = Rolle::Gast, .synchron = true, .hier = bertHier},
         Abgewiesen(Grund::AndererComputer), Abgewiesen(Grund::Tempo)},
        {"player not yet in step with the host", L{.rolle = Rolle::Gast, .hier = annaHier},
         Abgewiesen(Grund::Abgleich), Abgewiesen(Grund::Tempo)},
        {"player whose press for this step is on the way",
         L{.rolle = Rolle::Gast, .synchron = true, .gesendet = true, .hier = annaHier},
         Abgewiesen(Grund::Keiner), Abgewiesen(Grund::Tempo)},
        {"player playing on alone, another's seat on turn",
         L{.rolle = Rolle::Gast, .allein = true, .synchron = true, .hier = bertHier}, hier, hier},
        {"player after the host ended the game",
         L{.rolle = Rolle::Gast, .beendet = true, .synchron = true, .hier = bertHier}, hier, hier},
        {"host with every seat here", L{.rolle = Rolle::Gastgeber, .hier = alleHier}, hier, hier},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const Aufruf a : {Aufruf{Aufruf::Art::Klick, 57}, Aufruf{Aufruf::Art::Wuerfeln},
                               Aufruf{Aufruf::Art::Tipp}, Aufruf{Aufruf::Art::OK}}) {
            SCOPED_TRACE(AufrufText(a));
            EXPECT_EQ(Netzspiel::Weg(a, p.spiel, f.lage), f.klick);
        }
        EXPECT_EQ(Netzspiel::Weg(Aufruf{Aufruf::Art::Tempo, 100}, p.spiel, f.lage), f.tempo);
        // What is no press (a timer, the host's clock) is never the network's.
        EXPECT_EQ(Netzspiel::Weg(Aufruf{Aufruf::Art::Tick, 0}, p.spiel, f.lage), hier);
        EXPECT_EQ(Netzspiel::Weg(Aufruf{Aufruf::Art::Uhr, 5}, p.spiel, f.lage), hier);
    }
}

// Whose turn it is decides, not whose seat is named: with the computer on turn
// at a distant seat, or outside a game, a player's press goes nowhere and the
// host's runs.
TEST(NetzDruckweg, OutsideAHumansTurnAPlayersPressGoesNowhereAndTheHostsRuns) {
    Programm p;
    p.SpielAufstellen({{"Anna", clRed, 'm'}, {"Bert", clBlue, 'c'}});
    p.spiel.aktSpieler = 1;
    using L = Netzspiel::Drucklage;
    const std::array<bool, 4> annaHier{true, false, false, false};
    const L gast{.rolle = Rolle::Gast, .synchron = true, .hier = annaHier};
    const L gastgeber{.rolle = Rolle::Gastgeber, .wartetAufNetz = true, .hier = annaHier};
    const Aufruf wurf{Aufruf::Art::Wuerfeln};
    // A computer's turn at another machine: the player's press goes to the
    // host, which refuses it there; none is told here.
    EXPECT_EQ(Netzspiel::Weg(wurf, p.spiel, gast), senden);
    EXPECT_EQ(Netzspiel::Weg(wurf, p.spiel, gastgeber), hier);
    p.spiel.Spielmodus_ = Spielmodus::Vorbereiten;
    EXPECT_EQ(Netzspiel::Weg(wurf, p.spiel, gast), Abgewiesen(Grund::Keiner));
    EXPECT_EQ(Netzspiel::Weg(wurf, p.spiel, gastgeber), hier);
}

// The session reads its own state: a host that invited Bert refuses a press
// at Bert's turn while it waits for Bert, runs Anna's, and with the game over
// leaves every press to the engine.
TEST(NetzDruckweg, TheHostsSessionRefusesPressesForTheInvitedSeatOnlyWhileItWaitsForIt) {
    Programm p;
    p.ZweiMenschen();
    Netzspiel n(p.spiel, {});
    const Aufruf wurf{Aufruf::Art::Wuerfeln};
    EXPECT_EQ(n.Weg(wurf), hier) << "no role yet";
    n.Eroeffnen("conference.weide.test");
    ASSERT_TRUE(n.Einladen(1, "bert@weide.test"));
    EXPECT_TRUE(n.SitzHier(0));
    EXPECT_FALSE(n.SitzHier(1));
    EXPECT_EQ(n.Weg(wurf), hier) << "Anna's turn";
    EXPECT_TRUE(n.AmZugHier());
    EXPECT_TRUE(n.MeldungHier());

    p.Wuerfeln(2);
    p.spiel.Ruhepunkt();
    for (int i = 0; i < 200 && p.spiel.aktSpieler == 0; ++i) {
        if (const auto a = p.spiel.Vertretung()) p.spiel.Ausfuehren(*a);
        p.ui.Warte(1000, 1);
        p.spiel.Ruhepunkt();
    }
    ASSERT_EQ(p.spiel.aktSpieler, 1);
    ASSERT_TRUE(p.spiel.Vertretung().has_value()) << "Bert's roll waits for him";
    ASSERT_TRUE(n.WartetAufNetz());
    EXPECT_EQ(n.Weg(wurf), Abgewiesen(Grund::AndererComputer));
    EXPECT_FALSE(n.AmZugHier());
    EXPECT_FALSE(n.MeldungHier());
    // The host's speed is the game's.
    EXPECT_EQ(n.Weg(Aufruf{Aufruf::Art::Tempo, 100}), hier);
    n.Beenden();
    EXPECT_EQ(n.Weg(wurf), hier);
    EXPECT_TRUE(n.AmZugHier());
}

// ---- the question a press asks ------------------------------------------------

// Anna has rolled a 1 and chose her cow on 60: 71 holds her own cow, 70 and
// 61 are free targets, 72 is no target.
struct Rauswurf : Programm {
    Rauswurf() {
        ZweiMenschen();
        setze(101, clBlack);
        setze(102, clBlack);
        setze(60, clRed);
        setze(71, clRed);
        Wuerfeln(1);
        spiel.FeldKlick(60);
        ui.Warte(500);
    }
};

// The engine asks exactly where it says it asks, and only on a human's own
// target; the question is asked at the presser's machine: a player's press
// carries it to the host, the host's own press leaves it to its engine.
TEST(NetzSelbstrauswurf, TheQuestionIsAskedWhereThePressIsMadeAndOnlyForAnOwnCowsTarget) {
    using L = Netzspiel::Drucklage;
    const std::array<bool, 4> annaHier{true, false, false, false};
    const L gast{.rolle = Rolle::Gast, .synchron = true, .hier = annaHier};
    const L gastgeber{.rolle = Rolle::Gastgeber, .hier = annaHier};
    struct Fall {
        int feld;
        bool fragt;
    };
    for (const Fall& f : {Fall{71, true}, Fall{70, false}, Fall{61, false}, Fall{72, false}}) {
        SCOPED_TRACE(f.feld);
        Rauswurf r;
        ASSERT_EQ(r.spiel.Modus_, Modus::Zielzug);
        EXPECT_EQ(r.spiel.FragtSelbstRauswurf(f.feld), f.fragt);
        const Aufruf klick{Aufruf::Art::Klick, f.feld};
        EXPECT_EQ(Netzspiel::Weg(klick, r.spiel, gast),
                  (Druckweg{Art::Senden, Grund::Keiner, f.fragt}));
        EXPECT_EQ(Netzspiel::Weg(klick, r.spiel, gastgeber), hier);
        // The engine's own click asks just then.
        r.LogsLeeren();
        r.ui.antworten = {false};
        r.spiel.FeldKlick(f.feld);
        const bool gefragt = std::ranges::any_of(
            r.ui.meldungen, [](const KopflosOberflaeche::Nachricht& m) { return m.frage; });
        EXPECT_EQ(gefragt, f.fragt);
    }
    // Nobody asks before a cow is chosen, nor for a computer.
    Rauswurf r;
    r.spiel.Spieler[0].Typ = 'c';
    EXPECT_FALSE(r.spiel.FragtSelbstRauswurf(71));
    Programm p;
    p.ZweiMenschen();
    EXPECT_FALSE(p.spiel.FragtSelbstRauswurf(71));
}

// Outside the host's calls the player here answers the questions of his game.
TEST(NetzSelbstrauswurf, ASessionOutsideTheHostsCallsLeavesTheQuestionToThePlayerHere) {
    Programm p;
    p.ZweiMenschen();
    Netzspiel n(p.spiel, {});
    EXPECT_FALSE(n.Antwort().has_value());
    n.Betreten("weidefehde-x@conference.weide.test");
    EXPECT_FALSE(n.Antwort().has_value());
    // Nothing arrives while the machine is held; the player here is asked.
    n.Halten(true);
    n.Takt(0);
    EXPECT_FALSE(n.Antwort().has_value());
}

// ---- seats --------------------------------------------------------------------

// A kept network game resumed without the network: the seats played elsewhere
// pass to the computer, and once all have, the game no longer names any.
TEST(NetzSitz, AKeptNetworkGameResumedAloneGivesTheDistantSeatsToTheComputer) {
    Programm p;
    p.ZweiMenschen();
    netz::FernsitzeAbgeben(p.spiel);
    EXPECT_EQ(p.spiel.Spieler[1].Typ, 'm') << "a game with no distant seats stays as it is";
    p.spiel.SitzeFernSetzen({false, true, false, false});
    netz::FernsitzeAbgeben(p.spiel);
    EXPECT_EQ(p.spiel.Spieler[0].Typ, 'm');
    EXPECT_EQ(p.spiel.Spieler[1].Typ, 'c');
    EXPECT_EQ(p.spiel.SitzeFern(), (std::array<bool, 4>{}));

    // Anna's seat on turn after her roll cannot change hands yet: it stays
    // named until it has.
    Programm q;
    q.ZweiMenschen();
    q.Wuerfeln(3);
    ASSERT_FALSE(q.spiel.SitzWechselbar(0));
    q.spiel.SitzeFernSetzen({true, false, false, false});
    netz::FernsitzeAbgeben(q.spiel);
    EXPECT_EQ(q.spiel.Spieler[0].Typ, 'm');
    EXPECT_EQ(q.spiel.SitzeFern(), (std::array<bool, 4>{true, false, false, false}));
}

// The host's game names the seats played away from it, as the kept game holds them.
TEST(NetzSitz, TheHostsKeptGameNamesTheInvitedSeatsAsPlayedElsewhere) {
    Programm p;
    p.ZweiMenschen();
    Netzspiel n(p.spiel, {});
    n.FernsitzeMerken();
    EXPECT_EQ(p.spiel.SitzeFern(), (std::array<bool, 4>{})) << "no game over the network";
    n.Eroeffnen("conference.weide.test");
    ASSERT_TRUE(n.Einladen(1, "bert@weide.test"));
    n.FernsitzeMerken();
    EXPECT_EQ(p.spiel.SitzeFern(), (std::array<bool, 4>{false, true, false, false}));
    n.Ausladen(1);
    n.FernsitzeMerken();
    EXPECT_EQ(p.spiel.SitzeFern(), (std::array<bool, 4>{}));
}

// ---- the connection's trouble -------------------------------------------------

TEST(NetzVerbindungsfehler, EachEndOfAConnectionHasItsKindAndItsReasonForTheLog) {
    using enum Verbindungsfehler;
    struct Fall {
        const char* name;
        netz::Abbruch abbruch;
        Verbindungsfehler art;
        std::string grund;
    };
    const std::vector<Fall> faelle{
        {"a certificate refused",
         {.zertifikat = "self signed", .fehler = ECONNABORTED},
         Zertifikat,
         "certificate not trusted: self signed"},
        {"a handshake aborted",
         {.fehler = ECONNABORTED},
         Zertifikat,
         "the TLS handshake failed: the server's certificate is not trusted"},
        {"a connection aborted after it stood",
         {.fehler = ECONNABORTED, .warVerbunden = true},
         Abgerissen,
         std::strerror(ECONNABORTED)},
        {"the server's stream error",
         {.strom = "system-shutdown", .warVerbunden = true},
         Abgerissen,
         "the server ended the stream: system-shutdown"},
        {"the system's error", {.fehler = ECONNREFUSED}, Abgerissen, std::strerror(ECONNREFUSED)},
        {"a connection that stood, ended", {.warVerbunden = true}, Abgerissen, "disconnected"},
        {"a server that answered and ended it", {.geantwortet = true}, Passwort, "login refused"},
        {"a server that never answered", {}, KeineAntwort, "the server does not answer"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto [art, grund] = netz::Abbruchgrund(f.abbruch);
        EXPECT_EQ(art, f.art);
        EXPECT_EQ(grund, f.grund);
    }
}

// A port on this machine nobody listens on: the attempt fails as a server
// that does not answer, and the session keeps that kind.
TEST(NetzVerbindungsfehler, ARefusedConnectionEndsTheAttemptWithItsKind) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t laenge = sizeof adresse;
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&adresse), laenge), 0);
    ASSERT_EQ(getsockname(s, reinterpret_cast<sockaddr*>(&adresse), &laenge), 0);
    close(s); // the port is free and closed now

    Programm p;
    Netzspiel n(p.spiel, {});
    EXPECT_EQ(n.LetzterFehler(), Verbindungsfehler::Keiner);
    netz::Konto k{.jid = "anna@weide.test",
                  .passwort = "geheim",
                  .server = "127.0.0.1",
                  .port = ntohs(adresse.sin_port)};
    n.Verbinden(k, 0);
    for (int i = 0; i < 100000 && n.netz() != Netzspiel::Netz::Getrennt; ++i) n.Takt(0);
    ASSERT_EQ(n.netz(), Netzspiel::Netz::Getrennt);
    EXPECT_EQ(n.LetzterFehler(), n.verbindung().Fehler());
    // libstrophe tells a refused connection by no error number: no answer.
    EXPECT_EQ(n.LetzterFehler(), Verbindungsfehler::KeineAntwort) << n.LetzterGrund();
    EXPECT_EQ(n.LetzterGrund(), "the server does not answer");
}

} // namespace
} // namespace weidefehde::test
