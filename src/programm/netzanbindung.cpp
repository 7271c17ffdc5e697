/*
 * Joins one netz::Netzspiel session to the windows and the local engine. Netztakt calls Lauf(),
 * which lets the session work on the network, during a game as a call through ui_.Aufruf(). The
 * other way, the hooks from HakenSetzen() bring finished engine calls to Nachher() and presses to
 * Druecken(), which pass them to the session. Both paths share sitzung_, which can be gone after a
 * question or a posted call and is therefore tested again. Leaving takes two steps: Nachher() sets
 * verlassen_, which cuts both paths, and SpielVerlassen() drops the session later from the event
 * loop.
 */
#include "netzanbindung.h"

#include "brett.h"
#include "hauptprogramm.h"
#include "klartext.h"
#include "konto.h"
#include "mitspieler.h"
#include "qtoberflaeche.h"
#include "spiel.h"
#include "uebersetzen.h"
#include "zugang.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace weidefehde {

namespace {

// The link's trouble in the player's words; the English reason stays in the log.
QString Grund(netz::Verbindungsfehler fehler) {
    using enum netz::Verbindungsfehler;
    switch (fehler) {
    // The empty text matters to Anzeigen(), which then shows its description without a reason.
    case Keiner: return {};
    case Zertifikat: return Tr("dem Zertifikat des Servers wird nicht vertraut");
    case Passwort: return Tr("Adresse oder Passwort stimmt nicht");
    case ServerUnbekannt: return Tr("der Server wurde nicht gefunden");
    case Raum: return Tr("der Spielraum ist nicht erreichbar");
    case KeineAntwort: return Tr("der Server antwortet nicht");
    // Leaves the switch for the sentence below, which also serves a value that has no case here.
    case Abgerissen: break;
    }
    return Tr("die Verbindung zum Server ist abgerissen");
}

} // namespace

// No session exists yet: sitzung_ is built by the first Verbinden(), so the other methods have to
// cope with a null one.
Netzanbindung::Netzanbindung(Spiel& spiel, QtOberflaeche& ui, QObject* parent)
    : QObject(parent), spiel_(spiel), ui_(ui) {
    // Jetzt() counts milliseconds from here, and elapsed() has no defined result on a timer that
    // was not started.
    uhr_.start();
    // After every call into the engine, also when no network game runs: a kept
    // network game that was resumed here hands its distant seats to the computer.
    HakenSetzen(false);
}

Netzanbindung::~Netzanbindung() {
    // The hooks capture this, so they are taken out before the session is told to end and before
    // the members go.
    ui_.NetzhakenSetzen({});
    Abmelden();
}

void Netzanbindung::Abmelden() {
    if (!sitzung_) return;
    // The others hear of it: the host's game ends, a player's seat goes to the computer.
    if (sitzung_->rolle() == netz::Netzspiel::Rolle::Gastgeber)
        sitzung_->Beenden();
    else
        sitzung_->Verlassen();
    // Both callers give up the session soon after, and no further Takt() follows, so the
    // connection is worked once more here.
    sitzung_->verbindung().Verarbeiten();
}

void Netzanbindung::BrettSetzen(TfmSpielfeld* brett, Sprecher* sprecher) {
    brett_ = brett;
    sprecher_ = sprecher;
    connect(brett->bsNetz, &QPushButton::clicked, this, [this] { MarkeGedrueckt(); });
    // Shows the mark at once; the keyring's answer is handed to a callback and may come later.
    Anzeigen();
    // With the password in the keyring the program is reachable at once, for
    // invitations at the demo too; without, it asks only when the player wants.
    if (const auto daten = Kontoablage::Lesen())
        Kontoablage::PasswortLesen(daten->adresse, this, [this, daten](std::optional<QString> pw) {
            // By the time the password arrives the player may have pressed the mark. An account or
            // session made meanwhile wins over the stored one.
            if (!pw || konto_ || sitzung_) return;
            konto_ = KontoAus(*daten, *pw);
            Verbinden(false);
        });
}

void Netzanbindung::MarkeGedrueckt() {
    // A session that is still connecting is not Getrennt, so a press then opens the account window
    // and starts no second attempt.
    if (!sitzung_ || sitzung_->netz() == netz::Netzspiel::Netz::Getrennt) {
        Verbinden(true);
        return;
    }
    // Connected: the account can be looked at and changed; a changed one is
    // used from the next connection, not in the middle of a game.
    auto* fenster = new TfmKonto(brett_);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    connect(fenster, &TfmKonto::ansagen, this, [this](const QString& text) {
        if (sprecher_) sprecher_->SofortSagen(text);
    });
    // The old account is forgotten in any case, the session only outside a game. There it has no
    // role, so nobody needs a goodbye, and Verbinden(true) builds a new one and, with konto_
    // empty, has to fetch the account again.
    connect(fenster, &QDialog::accepted, this, [this] {
        konto_.reset();
        if (ImSpiel() || !sitzung_) return;
        sitzung_.reset();
        Verbinden(true);
    });
    fenster->open();
}

// Tells of a role in a network game, not of a running one; Nachher() tests Spielmodus::Spiel
// besides.
bool Netzanbindung::ImSpiel() const {
    return sitzung_ && sitzung_->rolle() != netz::Netzspiel::Rolle::Keine;
}

void Netzanbindung::SitzungBauen() {
    netz::Plattform p;
    p.uhrSetzen = [this](std::int64_t s) { ui_.UhrSetzen(s); };
    // Gives the clock back first, then lets the timers be matched from the event loop, after the
    // session's callback has returned.
    p.zeitgeberFortsetzen = [this] {
        ui_.UhrSetzen(std::nullopt);
        QTimer::singleShot(0, this, [this] { ui_.ZeitgeberAbgleichen(); });
    };
    p.hinweis = [this](const std::string& text) { Hinweis(AusUtf8(text)); };
    p.protokoll = [](const std::string& text) { qInfo("weidefehde: network: %s", text.c_str()); };
    sitzung_ = std::make_unique<netz::Netzspiel>(spiel_, std::move(p));
    // The setup gives an invited seat to the computer for the start-order roll.
    sitzung_->SitzeDenSpielernGeben(true);
    // The others see a move as it happens, not only where it ends.
    sitzung_->SchrittAbstandSetzen(100);
    // The pulse is made once and outlives the sessions: both functions look at sitzung_ anew at
    // each call, and the socket is -1 while there is none.
    if (!takt_)
        takt_ = new Netztakt(
            [this] {
                Lauf();
                return true;
            },
            [this] { return sitzung_ ? sitzung_->verbindung().Socket() : -1; }, this);
}

// `fragen` says whether the player may be asked for account or password. Without konto_ and with
// `fragen` false, a session is built but nothing is dialled. `danach` runs once, at once if the
// link stands, else from Lauf() when it does.
void Netzanbindung::Verbinden(bool fragen, std::function<void()> danach) {
    if (!sitzung_) SitzungBauen();
    if (sitzung_->netz() == netz::Netzspiel::Netz::Verbunden) {
        if (danach) danach();
        Anzeigen();
        return;
    }
    // A call without `danach` leaves an earlier one waiting; a call with one replaces it.
    if (danach) nachVerbinden_ = std::move(danach);
    // Two tests for one attempt at a time: verbindenLaeuft_ covers the lookup of the server,
    // during which the session does not know of the attempt yet, and Verbindet the time after.
    if (sitzung_->netz() == netz::Netzspiel::Netz::Verbindet || verbindenLaeuft_) return;
    auto los = [this](const netz::Konto& k) {
        verbindenLaeuft_ = true;
        Anzeigen();
        ServerAufloesen(k, this, [this](const netz::Konto& konto, const QString& fehler) {
            verbindenLaeuft_ = false;
            // The session may have been dropped during the lookup; the flag above is cleared even
            // then, or no later attempt would start.
            if (!sitzung_) return;
            if (!fehler.isEmpty()) {
                qInfo("weidefehde: network: %s", qPrintable(fehler));
                if (runde_)
                    runde_->MeldungSetzen(
                        Tr("Keine Verbindung zum Server: {grund}.",
                           {{"grund", Grund(netz::Verbindungsfehler::ServerUnbekannt)}}));
                Anzeigen();
                return;
            }
            // Uses the account handed back by the lookup, not the one that was passed in.
            sitzung_->Verbinden(konto, Jetzt());
            if (takt_) takt_->Anstossen();
        });
    };
    // The account of this run comes first, then a new password after a refusal, then KontoHolen().
    // The first way asks nothing, so it also serves the quiet reconnection.
    if (konto_) {
        los(*konto_);
    } else if (fragen && abgelehnt_) {
        // The password was refused: asked anew, whatever the keyring holds.
        const auto daten = Kontoablage::Lesen();
        // No stored account to ask a password for. abgelehnt_ is cleared before the call to
        // itself, so that one goes on to KontoHolen() and does not come back here.
        if (!daten) {
            abgelehnt_ = false;
            Verbinden(true);
            return;
        }
        const auto pw = PasswortErfragen(brett_, daten->adresse);
        // On a cancelled prompt abgelehnt_ stays set, and the next press of the mark asks for the
        // password again. The session is tested too, as it may have gone while the prompt was
        // open.
        if (!pw || !sitzung_) return;
        abgelehnt_ = false;
        konto_ = KontoAus(*daten, *pw);
        los(*konto_);
    } else if (fragen) {
        KontoHolen(
            brett_, this,
            [this, los](std::optional<netz::Konto> k) {
                if (!k) {
                    if (runde_)
                        runde_->MeldungSetzen(Tr("Ohne Konto im Netz kann niemand "
                                                 "eingeladen werden."));
                    return;
                }
                konto_ = *k;
                los(*k);
            },
            [this](const QString& text) {
                if (sprecher_) sprecher_->SofortSagen(text);
            });
    }
}

// One beat of the network: first the session's work, then what follows from its new state, namely
// a refused login, the waiting callback, the round of invitations, a new invitation and the mark.
// Does nothing while a leave is pending, so a session about to go brings nothing more into the
// engine.
void Netzanbindung::Lauf() {
    if (!sitzung_ || verlassen_) return;
    if (ui_.ImAufruf()) {
        // A question is open inside a call: the network is read and the pulse
        // goes out, so no one takes this machine for gone, but what came waits
        // until the call is over.
        sitzung_->Halten(true);
        sitzung_->Takt(Jetzt());
        Anzeigen();
        return;
    }
    // Outside a game the network reaches no engine: nothing to keep or redraw.
    // In one, what it brings runs as a call of its own: kept, drawn, told.
    if (!ImSpiel()) {
        // Releases what an earlier beat held back during an open question.
        sitzung_->Halten(false);
        sitzung_->Takt(Jetzt());
    } else {
        ui_.Aufruf([this] {
            sitzung_->Halten(false);
            sitzung_->Takt(Jetzt());
        });
    }
    // A refused login is not tried again with the same password.
    if (sitzung_ && !ImSpiel() && sitzung_->netz() == netz::Netzspiel::Netz::Getrennt &&
        sitzung_->LetzterFehler() == netz::Verbindungsfehler::Passwort && konto_ &&
        !verbindenLaeuft_) {
        // With konto_ gone nothing dials by itself; abgelehnt_ leads the next Verbinden(true) to
        // the password prompt.
        konto_.reset();
        abgelehnt_ = true;
    }
    // The call above can end in a question, during which posted work may have dropped the session.
    if (!sitzung_) return;
    // Empties nachVerbinden_ before running it, so it runs once and may itself leave a new
    // callback there.
    if (nachVerbinden_ && sitzung_->netz() == netz::Netzspiel::Netz::Verbunden)
        std::exchange(nachVerbinden_, nullptr)();
    RundeAbgleichen();
    // Posted, so that the question does not hold up this beat. Several beats may post it before
    // the first one runs; EinladungFragen() therefore tests the same conditions again.
    if (!sitzung_->einladung().empty() && AusUtf8(sitzung_->einladung()) != gefragt_ &&
        !frageOffen_)
        QTimer::singleShot(0, this, [this] { EinladungFragen(); });
    Anzeigen();
}

// Runs after engine calls: notices when the player has left the network game, and otherwise lets
// the session pass on what the call changed.
void Netzanbindung::Nachher() {
    if (!ImSpiel()) netz::FernsitzeAbgeben(spiel_);
    if (!sitzung_) return;
    // "Neues Spiel" here ends this machine's part in the game over the network;
    // the new setup is not the others' business.
    const bool gast = sitzung_->rolle() == netz::Netzspiel::Rolle::Gast && !sitzung_->Allein();
    // Back in Vorbereiten after a game was seen running means a new setup. A guest who has not
    // seen one yet is known by the setup window: EinladungFragen() hid it on joining, so if it
    // shows again, it was opened here.
    if ((gespielt_ || (gast && spiel_.Sichtbar(Fenster::fmSpielerfarbe))) &&
        spiel_.Spielmodus_ == Spielmodus::Vorbereiten) {
        gespielt_ = false;
        // Takes effect at once in the hooks and in Lauf(), while the session object stays until
        // the event loop runs SpielVerlassen(). The call that ends here may have come from Lauf(),
        // which is still using that session.
        verlassen_ = true;
        QTimer::singleShot(0, this, [this] { SpielVerlassen(); });
    }
    if (verlassen_) return;
    // The count of what was sent, before and after, shows whether this call produced anything;
    // only then is the pulse nudged below.
    const long vorher = static_cast<long>(sitzung_->verbindung().gesendet);
    sitzung_->ZeitSetzen(Jetzt());
    sitzung_->Nachher();
    // Set after the leave test above, so it tells a later call that a running game went before.
    if (ImSpiel() && spiel_.Spielmodus_ == Spielmodus::Spiel) gespielt_ = true;
    sitzung_->FernsitzeMerken();
    if (static_cast<long>(sitzung_->verbindung().gesendet) != vorher && takt_)
        QTimer::singleShot(0, takt_, [t = takt_] {
            if (t) t->Anstossen();
        });
    Anzeigen();
}

// Replaces the whole set of hooks. With `an` false only `nachher` remains, and presses, notices
// and timers are no longer led through here.
void Netzanbindung::HakenSetzen(bool an) {
    QtOberflaeche::Netzhaken h;
    h.nachher = [this] { Nachher(); };
    if (an) {
        // Without a session, or while leaving, this and `amZugHier` answer true, as for a game on
        // one machine.
        h.zeitgeberFrei = [this] {
            return !sitzung_ || verlassen_ || sitzung_->ZeitgeberFrei(ui_.ImAufruf());
        };
        h.frage = [this]() -> std::optional<bool> {
            return sitzung_ ? sitzung_->Antwort() : std::nullopt;
        };
        h.amZugHier = [this] { return !sitzung_ || verlassen_ || sitzung_->AmZugHier(); };
        h.druecken = [this](const Aufruf& a) { return Druecken(a); };
        h.meldung = [this](std::string_view text, std::string_view titel) { Melden(text, titel); };
    }
    ui_.NetzhakenSetzen(std::move(h));
}

// True means the press is dealt with, be it sent, refused or dropped, and the engine must not act
// on it; false leaves it to the engine here.
bool Netzanbindung::Druecken(const Aufruf& a) {
    using Art = netz::Druckweg::Art;
    if (!sitzung_ || verlassen_) return false;
    const netz::Druckweg weg = sitzung_->Weg(a);
    if (weg.art == Art::Hier) return false;
    if (weg.art == Art::Abgewiesen) {
        // A reason without a text gives no hint, but the press is still refused.
        if (const QString text = Ablehnung(weg.grund); !text.isEmpty()) Hinweis(text);
        return true;
    }
    // Stays empty unless the way calls for a question. If it does, the player answers here first
    // and the answer travels with the press.
    std::optional<bool> antwort;
    if (weg.fragen) {
        antwort = ui_.Frage(Uebersetzt("Willst du dich wirklich selbst rausschmeissen?"),
                            Uebersetzt("Achtung!!!"));
        // The network was read meanwhile: the press goes only if it still would.
        if (!sitzung_ || verlassen_ || sitzung_->Weg(a).art != Art::Senden) return true;
    }
    sitzung_->Eingabe(a, antwort);
    if (takt_) takt_->Anstossen();
    return true;
}

QString Netzanbindung::Ablehnung(netz::Druckweg::Grund grund) const {
    using enum netz::Druckweg::Grund;
    switch (grund) {
    case Keiner: break;
    case Tempo: return Tr("Das Tempo bestimmt der Gastgeber.");
    case AndererComputer:
        return Tr("{name} spielt an einem anderen Computer.",
                  {{"name", AusUtf8(spiel_.Aktiver().Name)}});
    case Abgleich: return Tr("Einen Moment: das Spiel wird mit dem Gastgeber abgeglichen.");
    }
    return {};
}

void Netzanbindung::Melden(std::string_view text, std::string_view titel) {
    // A string_view need not end in a zero byte, so its length is passed along; the same goes for
    // the title below.
    const QString t = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // A notice for the player on turn is his; the others see it as a hint. Nothing
    // waits for it: the machines go on together.
    if ((sitzung_ && !sitzung_->MeldungHier()) || !brett_) {
        Hinweis(t);
        return;
    }
    if (sprecher_) sprecher_->Sagen(t);
    auto* box = new QMessageBox(
        QMessageBox::NoIcon, QString::fromUtf8(titel.data(), static_cast<qsizetype>(titel.size())),
        t, QMessageBox::Ok, brett_);
    Klartext(*box); // names come from the network
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    TitelPlatzSchaffen(*box);
    box->show();
}

void Netzanbindung::Hinweis(const QString& text) {
    // Told after the call that brought it, never inside it.
    QTimer::singleShot(0, this, [this, text] {
        // The board may have been destroyed between posting and running; the QPointer is null then
        // and the hint is dropped.
        if (!brett_) return;
        brett_->Hinweisen(text);
        if (sprecher_) sprecher_->Sagen(text);
    });
}

void Netzanbindung::EinladungFragen() {
    if (!sitzung_ || frageOffen_) return;
    const QString raum = AusUtf8(sitzung_->einladung());
    if (raum.isEmpty() || raum == gefragt_) return;
    // Both are set before the question opens, since Lauf() goes on beating meanwhile and would
    // otherwise ask about the same room again.
    gefragt_ = raum;
    frageOffen_ = true;
    const QString von = NameAusAdresse(AusUtf8(sitzung_->einladungVon()));
    const bool laeuft = spiel_.Spielmodus_ == Spielmodus::Spiel;
    const std::string frage =
        Tr("{name} lädt dich zu einem Spiel Weidefehde ein. Mitspielen?", {{"name", von}})
            .toStdString();
    // A game of one's own would end: then a stray Enter must not say yes.
    const bool ja =
        laeuft ? ui_.Frage(frage, AnwendungsTitel) : ui_.FrageVorgabeJa(frage, AnwendungsTitel);
    frageOffen_ = false;
    gefragt_.clear();
    // The invitation may have been withdrawn or replaced while the question was open, and then the
    // answer counts for nothing. As gefragt_ is empty again, a replacement is asked about at the
    // next beat.
    if (!sitzung_ || AusUtf8(sitzung_->einladung()) != raum) return;
    if (!ja) {
        sitzung_->EinladungAblehnen();
        return;
    }
    // This machine now follows the host's game: its own game stands still and
    // its windows wait for the host's board.
    for (const Fenster f : {Fenster::fmSpielerfarbe, Fenster::fmSieg, Fenster::fmSpeed})
        if (spiel_.Sichtbar(f)) spiel_.Verberge(f);
    sitzung_->EinladungAnnehmen();
    // Forgets an own game seen before. Left set, it would make Nachher() take the guest's first
    // Vorbereiten for a new setup and leave.
    gespielt_ = false;
    HakenSetzen(true);
    if (takt_) takt_->Anstossen();
    Anzeigen();
}

// Opens or refreshes the window of invited players and connects if needed. `starten` later gets
// one entry for each seat: 0 leaves the seat as it is, otherwise the player type that replaces the
// invited one.
void Netzanbindung::Mitspielerrunde(
    std::function<void(const std::array<char, 4>& ersetzt)> starten) {
    rundeStarten_ = std::move(starten);
    if (!runde_) {
        runde_ = new TfmMitspieler(brett_);
        runde_->setAttribute(Qt::WA_DeleteOnClose);
        connect(runde_, &TfmMitspieler::ansagen, this, [this](const QString& text) {
            if (sprecher_) sprecher_->SofortSagen(text);
        });
        // Seats turned over to Computer or Mensch lose their address and invitation. With seat 1
        // on Computer, seat 3 on Mensch and the others Da, `ersetzt` is {0, TypComputer, 0,
        // TypMensch}.
        connect(runde_, &TfmMitspieler::starten, this, [this] {
            std::array<char, 4> ersetzt{};
            for (int i = 0; i < 4; ++i) {
                const auto st = runde_->StandVon(i);
                if (st != TfmMitspieler::Stand::Computer && st != TfmMitspieler::Stand::Mensch)
                    continue;
                ersetzt[static_cast<std::size_t>(i)] =
                    st == TfmMitspieler::Stand::Computer ? TypComputer : TypMensch;
                adressen[static_cast<std::size_t>(i)].clear();
                if (sitzung_) sitzung_->Ausladen(i);
            }
            runde_->close();
            // Emptied before it runs, so one round starts one game even if the signal comes twice.
            if (rundeStarten_) std::exchange(rundeStarten_, nullptr)(ersetzt);
            Anzeigen();
        });
    }
    for (int i = 0; i < 4; ++i) {
        const QString& a = adressen[static_cast<std::size_t>(i)];
        runde_->SitzSetzen(i, a.isEmpty() ? QString() : NameAusAdresse(a), a);
    }
    // Makes RundeAbgleichen() send the invitations for the current addresses, also when the window
    // was already open.
    eingeladen_ = false;
    runde_->adjustSize();
    // Over the board, above the setup, whose entries stay in view.
    if (brett_) {
        const QRect b = brett_->frameGeometry();
        QRect r(QPoint(), runde_->sizeHint());
        r.moveCenter(b.center());
        // Ends 8 pixels above the setup, but does not rise over the board's top. With the board's
        // top at 100 and a height of 300, a setup at 500 gives a bottom of max(400, 492) = 492;
        // one at 350 gives max(400, 342) = 400, which overlaps the setup.
        if (const QWidget* setup = ui_.FensterVon(Fenster::fmSpielerfarbe);
            setup && setup->isVisible())
            r.moveBottom(std::max(b.top() + r.height(), setup->frameGeometry().top() - 8));
        runde_->move(r.topLeft());
    }
    runde_->show();
    runde_->raise();
    runde_->activateWindow();
    // Runs at once on a standing link, otherwise after the login. A room is opened only without a
    // role, so showing the window again keeps the round already under way.
    Verbinden(true, [this] {
        if (sitzung_ && sitzung_->rolle() == netz::Netzspiel::Rolle::Keine) {
            sitzung_->Eroeffnen({});
            HakenSetzen(true);
        }
        RundeAbgleichen();
    });
}

void Netzanbindung::RundeAbgleichen() {
    if (!runde_ || !sitzung_) return;
    using Stand = TfmMitspieler::Stand;
    if (sitzung_->netz() == netz::Netzspiel::Netz::Getrennt &&
        sitzung_->LetzterFehler() != netz::Verbindungsfehler::Keiner)
        runde_->MeldungSetzen(Tr("Keine Verbindung zum Server: {grund}.",
                                 {{"grund", Grund(sitzung_->LetzterFehler())}}));
    else if (sitzung_->RaumBereit())
        runde_->MeldungSetzen({});
    // Invitations need the room, so they wait for it and then go out in one pass; eingeladen_
    // keeps later beats from repeating them. An address that is turned down gets a message and its
    // seat keeps its state.
    if (sitzung_->RaumBereit() && !eingeladen_) {
        eingeladen_ = true;
        for (int i = 0; i < 4; ++i) {
            const QString& a = adressen[static_cast<std::size_t>(i)];
            if (a.isEmpty()) continue;
            if (sitzung_->Einladen(i, a.toStdString()))
                runde_->StandSetzen(i, Stand::Eingeladen);
            else
                runde_->MeldungSetzen(
                    Tr("{adresse} kann nicht eingeladen werden.", {{"adresse", a}}));
        }
        if (takt_) takt_->Anstossen();
    }
    // Until the invitations are out, the states in the window are left alone.
    if (!eingeladen_) return;
    for (int i = 0; i < 4; ++i) {
        if (sitzung_->Sitze()[static_cast<std::size_t>(i)].empty()) continue;
        // The previous state decides the last case: an absent player becomes Gegangen only if he
        // was Da. One who has neither come nor declined stays Eingeladen.
        const Stand st = runde_->StandVon(i);
        if (sitzung_->Anwesend(i))
            runde_->StandSetzen(i, Stand::Da);
        else if (sitzung_->Abgesagt(i))
            runde_->StandSetzen(i, Stand::Abgesagt);
        else if (st == Stand::Da)
            runde_->StandSetzen(i, Stand::Gegangen);
    }
}

void Netzanbindung::SpielVerlassen() {
    // Cleared even if the session is already gone, or Lauf() and the hooks would stay shut for the
    // next one.
    verlassen_ = false;
    if (!sitzung_) return;
    // The order counts: the goodbye needs the session, and the engine gets its own hooks, clock
    // and timers back before the session is destroyed.
    Abmelden();
    HakenSetzen(false);
    ui_.UhrSetzen(std::nullopt);
    ui_.ZeitgeberAbgleichen();
    sitzung_.reset();
    gefragt_.clear();
    gespielt_ = false;
    if (runde_) runde_->close();
    // Invitations may come again.
    if (konto_) Verbinden(false);
    Anzeigen();
}

void Netzanbindung::Anzeigen() {
    if (!brett_) return;
    using Netz = netz::Netzspiel::Netz;
    QString text, beschreibung;
    QColor farbe;
    // No session counts as Getrennt, so the branches below that use sitzung_ are reached only with
    // one: Verbunden needs it, and ImSpiel() tests it.
    const Netz n = sitzung_ ? sitzung_->netz() : Netz::Getrennt;
    const QString grund = sitzung_ ? Grund(sitzung_->LetzterFehler()) : QString();
    // During the server lookup the session still says Getrennt; the flag makes the mark show the
    // attempt already.
    if (verbindenLaeuft_ || n == Netz::Verbindet) {
        text = Tr("Netz: verbindet …");
        beschreibung = Tr("Verbindet mit dem Server …");
        farbe = QColor(240, 200, 0);
    } else if (n == Netz::Verbunden) {
        text = Tr("Netz: verbunden");
        beschreibung = Tr("Verbunden als {adresse}.",
                          {{"adresse", AusUtf8(sitzung_->verbindung().Adresse())}});
        farbe = QColor(0, 170, 0);
    } else if (ImSpiel() && !sitzung_->Allein() && !sitzung_->Beendet()) {
        text = Tr("Netz: unterbrochen");
        beschreibung = Tr("Die Verbindung ist unterbrochen: {grund}. Ein neuer Versuch läuft.",
                          {{"grund", grund}});
        farbe = QColor(220, 0, 0);
    } else {
        text = Tr("Netz: aus");
        beschreibung = grund.isEmpty() ? Tr("Nicht verbunden. Drücken verbindet mit dem Netz.")
                                       : Tr("Nicht verbunden: {grund}. Drücken verbindet mit "
                                            "dem Netz.",
                                            {{"grund", grund}});
        farbe = QColor(160, 160, 160);
    }
    brett_->NetzZeigen(text, beschreibung, farbe);

    // Stays empty when no case applies and is set on the board all the same, which clears the line
    // of an earlier state.
    QString zusatz;
    if (ImSpiel()) {
        const bool gast = sitzung_->rolle() == netz::Netzspiel::Rolle::Gast;
        if (sitzung_->Beendet()) {
            zusatz = Tr("Das Spiel im Netz ist beendet.");
        } else if (gast && !sitzung_->Allein() && !sitzung_->Synchron()) {
            zusatz = sitzung_->RaumBereit() ? Tr("Warte auf das Spiel des Gastgebers …")
                                            : Tr("Betrete das Spiel im Netz …");
        } else if (spiel_.Spielmodus_ == Spielmodus::Spiel && spiel_.AktiverGueltig()) {
            const int akt = spiel_.aktSpieler;
            const QString name = AusUtf8(spiel_.Aktiver().Name);
            // A computer player is mentioned only when it stands in for an absent player of
            // another machine; an ordinary one leaves the line empty.
            if (spiel_.Aktiver().Typ == TypComputer)
                zusatz = sitzung_->Abwesend(akt) && !sitzung_->SitzHier(akt)
                             ? Tr("Der Computer spielt für {name}.", {{"name", name}})
                             : QString();
            else if (sitzung_->SitzHier(akt))
                zusatz = Tr("{name} spielt an diesem Computer.", {{"name", name}});
            else
                zusatz = Tr("{name} spielt an einem anderen Computer.", {{"name", name}});
        }
    }
    brett_->NetzZusatzSetzen(zusatz);
}

} // namespace weidefehde
