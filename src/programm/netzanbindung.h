// Network play in the windows: the account's connection in Qt's loop, the
// invitations both ways, the mark of the link on the board, and what a press,
// a notice and a timer mean while the game runs on several machines.
#pragma once

#include "einladung.h"
#include "netzspiel.h"
#include "netztakt.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace weidefehde {

class QtOberflaeche;
class TfmSpielfeld;
class Sprecher;
class TfmMitspieler;

class Netzanbindung : public QObject, public Einladungen {
    Q_OBJECT
  public:
    Netzanbindung(Spiel& spiel, QtOberflaeche& ui, QObject* parent = nullptr);
    ~Netzanbindung() override;

    // Once the board is built: its mark, and a quiet connection when the account
    // and its password are at hand (so invitations reach the demo too).
    // `sprecher` tells the board's screen reader what the network has to say.
    void BrettSetzen(TfmSpielfeld* brett, Sprecher* sprecher);

    void Mitspielerrunde(std::function<void(const std::array<char, 4>& ersetzt)> starten) override;

    // The account for this run, when the caller has it (tests); and connecting
    // with it now, without asking anything.
    void KontoSetzen(const netz::Konto& konto) { konto_ = konto; }
    void Anmelden() { Verbinden(false); }

    // Whether a game over the network runs here (host or player).
    bool ImSpiel() const;
    netz::Netzspiel* Sitzung() { return sitzung_.get(); }

  private:
    void SitzungBauen();
    // Tells the others this machine goes: ends the host's game, leaves a player's.
    void Abmelden();
    // The mark pressed: connect, or show the account when connected.
    void MarkeGedrueckt();
    void Verbinden(bool fragen, std::function<void()> danach = {});
    void Lauf();
    void Nachher();
    void Anzeigen();
    void HakenSetzen(bool an);
    // Acts on the network's way for a press; true when it is not this engine's.
    bool Druecken(const Aufruf& a);
    QString Ablehnung(netz::Druckweg::Grund grund) const;
    void Melden(std::string_view text, std::string_view titel);
    void Hinweis(const QString& text);
    void EinladungFragen();
    void RundeAbgleichen();
    void SpielVerlassen();
    std::int64_t Jetzt() const { return uhr_.elapsed(); }

    Spiel& spiel_;
    QtOberflaeche& ui_;
    QPointer<TfmSpielfeld> brett_;
    QPointer<Sprecher> sprecher_;
    std::unique_ptr<netz::Netzspiel> sitzung_;
    QPointer<Netztakt> takt_;
    std::optional<netz::Konto> konto_; // for this run only, never written
    QElapsedTimer uhr_;
    bool verbindenLaeuft_ = false;
    bool abgelehnt_ = false; // the last login was refused: ask the password anew
    std::function<void()> nachVerbinden_;
    QString gefragt_; // the room of the invitation asked about
    bool frageOffen_ = false;
    // The host's round of invitations, until the game starts.
    QPointer<TfmMitspieler> runde_;
    std::function<void(const std::array<char, 4>&)> rundeStarten_;
    bool eingeladen_ = false;
    // A game over the network was seen running (Spielmodus Spiel) here.
    bool gespielt_ = false;
    // Leaving the game over the network (the session goes once the call is over).
    bool verlassen_ = false;
};

} // namespace weidefehde
