// The whole game: board, state, rules, computer players, events and the
// logic of the dialogs. Plain C++, no Qt: the windows draw themselves from
// `anzeige` and the board, and feed clicks and timer ticks back in.
#pragma once

#include "aufruf.h"
#include "layout.h"
#include "oberflaeche.h"
#include "sicherung.h"
#include "sprache.h"
#include "typen.h"
#include "zufall.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace weidefehde {

inline constexpr std::string_view AnwendungsTitel = "WEIDEFEHDE";
// The maker's web address: one setting, shown without its scheme by the links.
inline constexpr std::string_view WebAdresse = "https://weidefehde.example.org";
inline constexpr std::string_view WebName = "weidefehde.example.org";
// The board window's caption while the demo runs.
inline constexpr std::string_view DemoTitel = N_("WEIDEFEHDE                D E M O   M O D U S");

// One field of the pasture: links, goal weight, place in the window, occupant and picture.
struct Feld {
    int Nummer = 0;
    std::array<int, 3> Nachbar{-1, -1, -1};
    int Abstand = 0;
    int Blickrichtung = 0;
    int versatzOben = 0; // offset from the board origin
    int versatzLinks = 0;
    int oben = 0;  // window pixels
    int links = 0; // window pixels
    Farbwert belegung = clBlack;
    int bild = -1; // picture of the cow list, -1 empty
};

struct SpielerDaten {
    int Wurf = 0;
    std::string Name;
    Farbwert Farbe = 0;
    char Typ = TypMensch;
    int Rauswuerfe = 0;
    int Deaths = 0;
    int Spielzuege = 0;
    int Steine = 0;
    int Ereignisse = 0;

    bool operator==(const SpielerDaten&) const = default;
};

// What the setup window shows.
struct SetupAnzeige {
    std::string bfSpielerzahl = "1";
    std::string tfName = "Name";
    bool ofMensch = true;
    bool bsWeiter = false;
    bool bfStarten = false;
    std::array<bool, 4> bilder{true, true, true, true}; // red, orange, yellow, blue
    int imgAktuell = -1;                                // cow picture, -1 empty
    int fokusName = 0;                                  // counts requests to focus tfName

    bool operator==(const SetupAnzeige&) const = default;
};

// What the victory window shows; filled each time it is shown.
struct SiegAnzeige {
    std::string bfName = "Name";
    std::string bfZeitAusgabe = "00:00:00";
    // Rows: Spielzuege, Steine, Rauswuerfe, Deaths, Ereignisse; columns: total, players 1..4.
    std::array<std::array<std::string, 5>, 5> werte{};
    int imgWinner = -1;
    std::array<int, 4> imgSpieler{-1, -1, -1, -1};
    std::array<bool, 4> imgSpielerSichtbar{true, true, true, true};

    bool operator==(const SiegAnzeige&) const = default;
};

// Everything the rules write onto the windows.
struct Anzeige {
    std::string bfStatus = Uebersetzt("Hier werden die aktuellen Informationen angezeigt");
    // What bfStatus is made of, so that a kept game shows it in the current language.
    Textvorlage bfStatusVorlage{"Hier werden die aktuellen Informationen angezeigt", {}};
    std::string bfName;
    Farbwert bfNameFarbe = clBlack;
    std::string caption = "Weidefehde";
    std::array<std::string, 4> bfWuerfel;
    std::array<std::string, 4> bfSpieler;
    std::array<bool, 7> augen{};
    Farbwert augenFarbe = clBlack;
    Farbwert rahmenFarbe = clBlack;
    bool bsWuerfeln = false;
    bool bsTipp = false;
    int fokusWuerfeln = 0; // counts requests to focus "Würfeln"
    bool bfDemo = false;
    Farbwert bfDemoFarbe = clYellow;
    bool imgZaun = false;
    bool imgQuarantaene = false;
    bool cbSound = false;
    bool cbSoundSichtbar = false;
    bool ereignisOK = false; // OK bar of the event card
    bool ereignisModal = false;
    SetupAnzeige setup;
    SiegAnzeige sieg;

    bool operator==(const Anzeige&) const = default;
};

struct ZeitgeberZustand {
    int intervall = 0;
    bool aktiv = false;

    bool operator==(const ZeitgeberZustand&) const = default;
};

using SchichtTabelle = std::array<std::array<int, 31>, 7>;

// The players and the counters of a game: the rules keep them in `Spiel`, and a
// settled point (`Spielstand`) keeps the same, so the two cannot drift apart.
struct Spielwerte {
    std::array<SpielerDaten, 4> Spieler{};
    int SpielerZahl = 0;
    int aktSpieler = 0;
    std::array<int, 4> Aussetzen{};
    int Augenzahl = 0;
    int Wurfanzeige = 0;
    int Ereignisnummer = 0;
    int Zielfeld = 0;
    Farbwert Zielinhalt = 0;
    int Fladenrest = 0;
    double Tempo = 1.0;
    int Fladenzahl = 9;
    int Quarantaenezahl = 0;
    int LetztesEreignis = -1;
    int VorletztesEreignis = -1;
    bool Blinkphase = false;
    int Blinkzaehler = 0;
    int Zugstart = 0;
    int Zugziel = 0;
    int Fladenwert = 0;
    int Fladenplatz = 0;
    int Zaunzaehler = 0;
    int Schriftfarbe = 0;
    int Startspieler = 0;
    int HoechsterWurf = 0;
    int AnzahlHoechster = 0;
    std::int64_t Spielbeginn = 0;
    std::string Farbwahl{KeineFarbwahl};

    bool operator==(const Spielwerte&) const = default;
};

// A settled point of a running game: everything a resumed game needs to go on
// exactly as it would have (sicherung.cpp writes and reads it).
struct Spielstand : Spielwerte {
    std::array<Farbwert, FeldAnzahl> felder{};
    std::array<int, FeldAnzahl> bilder{};
    bool zaunOffen = false;
    Modus modus = Modus::NICHTS;
    Spielmodus spielmodus = Spielmodus::NICHTS;
    Blinkmodus blinkmodus = Blinkmodus::Leer;
    Zaunmodus zaunmodus = Zaunmodus::BEENDEN;
    SchichtTabelle Schicht{};
    std::array<SchichtTabelle, 4> Zielfelder{};
    std::array<SchichtTabelle, 4> Zugwert{};
    std::array<Farbwert, 31> Blinkfarbe{};
    Anzeige anzeige;
    std::array<ZeitgeberZustand, ZeitgeberAnzahl> zeitgeber{};
    std::array<bool, FensterAnzahl> sichtbar{};
    std::uint64_t zufall = 0;
    std::vector<int> erzwungen;
    // Seats played at another computer in a game over the network: a game resumed
    // without the network gives them to the computer. This machine's view only.
    std::array<bool, 4> fern{};

    bool operator==(const Spielstand&) const = default;
};

// Game time as the victory window words it.
std::string Spielzeit(std::int64_t sekunden);

class Spiel : public Spielwerte {
  public:
    Spiel(Oberflaeche& ui);

    Spiel(const Spiel&) = delete;
    Spiel& operator=(const Spiel&) = delete;

    // ---- entry points from the platform --------------------------------
    // Board window creation: seeds chance, builds the board, sound test, demo timer.
    void FormCreate(bool saeenAusUhr = true);
    // The sound test: with no audio output "Sound ON" is hidden and unchecked.
    void Soundtest(int geraete);
    // The splash has run its course: it hides and the board window shows.
    void SplashBeendet();
    void tick(Zeitgeber z);
    void FormActivate();
    // Returns the client size the window must take (at least 800 x 600 once built).
    Rechteck FormResize(int breite, int hoehe);
    void FeldKlick(int f);
    void bsWuerfelnClick();
    void bsTippClick();
    void bsNeue_SpielClick();
    void bsBeendenClick();
    void FormCloseQuery();
    void bsAnleitungClick();
    void bsSpeedClick();
    void bfCreditsClick();
    void bfKuhportalClick();
    void cbSoundClick(bool an);
    // Setup window.
    void FarbeKlick(Farbwert f);
    void tfNameChange(const std::string& text);
    void ofMenschClick(bool mensch);
    void bsWeiterClick(bool starten);
    // A player entered before in the open setup is now played by the computer
    // ('c') or by a human at this machine ('m'): a seat given away before the start.
    void EingetragenenTypSetzen(int sitz, char typ);
    // Event card: the OK bar.
    void EreignisOKClick();
    // Speed window: "OK" with the percentage of the checked level.
    void SpeedOKClick(int prozent);
    // Victory window: "Fenster Schließen" (Close, which runs FormClose).
    void SiegClose();

    // ---- board (weide.cpp) ---------------------------------------------
    void WeideBauen();
    void FeldErzeugen(int obenVersatz, int linksVersatz, int feld);
    void WegeVerbinden();
    void AbstandSetzen();
    void FeldBelegen(int feld, Farbwert farbe);
    void KueheAufstellen(Farbwert f1, Farbwert f2, Farbwert f3, Farbwert f4);
    void GrundaufstellungLegen();
    void ZaunSchliessen();
    // The broken fence: a way between the event field and its gate.
    void ZaunOeffnen();
    bool ZaunOffen() const;
    bool AmRand(int f) const; // outermost frame, by position as the board lays it out

    // ---- dice (wuerfel.cpp) --------------------------------------------
    void zgWuerfelTimer();
    void zgAusblendenTimer();
    void AugenZeigen(int wert);

    // ---- search (erreichbar.cpp) ---------------------------------------
    void ErreichbareFelder(int f);
    void ZieleBerechnen();

    // ---- turns (zug.cpp) -----------------------------------------------
    void ZugAbschliessen();
    void NaechsterZug();
    void ZugBeginnen();
    void WuerfelLeeren();
    void SpielerAnzeigen();

    // ---- human input (eingabe.cpp) -------------------------------------
    // Answers a field press the turn cannot take now in the status, instead of silence.
    void WartenMelden();
    void KuhWaehlen(int f);
    void ZielWaehlen(int f);
    void zgBlinkerTimer();
    void zgNochmalTimer();
    // Runs the pending closing blink tick at once, so that nothing that reads
    // or changes the board can be undone by it afterwards.
    void BlinkenAbschliessen();

    // ---- landing (landung.cpp) -----------------------------------------
    void Rauswerfen(int f);
    void FladenGetroffen();
    void FladenSetzen(int f);
    void SpielGewonnen();

    // ---- computer (computer.cpp) ---------------------------------------
    void Zugwahl();
    void Zugfolge();
    void Fladensuche();
    int Platzwert(int f) const;

    // ---- blinking and hint (blinken.cpp) -------------------------------
    void zgPCBlinkTimer();
    void zgSperrBlinkTimer();
    // A computer's cow pat: its place is chosen and the blinking that puts it down begins.
    void FladenBlinken();

    // ---- new game and demo (neustart.cpp) ------------------------------
    void Neustart();
    void zgDemoTimer();
    void zgSchriftTimer();

    // ---- events (ereignis.cpp) -----------------------------------------
    void Ereignisziehung();
    bool EreignisAbgelehnt(int e);
    // Whether the board lets event e be drawn, whatever was drawn before.
    bool EreignisMoeglich(int e) const;
    void Ereigniswirkung();
    void zgEreignis_AusTimer();

    // ---- quarantine and fence (quarantaene.cpp) ------------------------
    void Einsperren(int n);
    void BullKlick(int n);
    void zgZaunTimer();
    void zgFiesTimer();

    // ---- setup and start-order roll (setup.cpp, startwurf.cpp) ---------
    void NameSetzen(const std::string& text);
    void EingabeAbschliessen();
    void WurfrundeStarten();
    void NaechsterStartwurf();
    void StartwurfAuswerten();

    // ---- victory window (sieg.cpp) -------------------------------------
    void SiegFormShow();
    void SiegFormClose();

    // ---- the saved game (sicherung.cpp) --------------------------------
    // A settled point of a real game: a human to roll or to choose a cow, a pat
    // to place, a card to confirm, or a computer's die about to roll; never
    // while a move, a blinking or a notice is under way.
    bool Ruhig() const;
    // The platform calls this after every call into the engine: a new settled
    // point is kept and the platform told (SpielstandGeaendert).
    void Ruhepunkt();
    // The text of the game kept at the last settled point; empty when none is kept.
    std::string Gesichert() const;
    // The wall clock when that point was kept (a game resumed at that moment
    // has the same start time).
    std::int64_t GesichertUm() const { return Spielbeginn + gesichertDauer_; }
    // Counts the settled points kept so far.
    long Sicherungen() const { return sicherungen_; }
    // The text of the state as it is now (tests and the soak; any moment).
    std::string SpielstandJetzt();
    // Checks a saved game without touching this one.
    std::optional<Ladefehler> SpielstandPruefen(std::string_view text) const;
    // Goes on with a saved game, as the player does by saying Yes at the start;
    // a refused text changes nothing.
    std::optional<Ladefehler> Laden(std::string_view text);
    // After the splash: offers the interrupted game that FormCreate found; the
    // demo timer is armed only once that is settled.
    void FortsetzenAnbieten();
    // Nothing is left to resume (a finished or abandoned game, a demo).
    void SpielstandVerwerfen();
    // The first rule of the board and of the turn that the state breaks, if any
    // (invarianten.cpp): what holds after every call into the engine. The soak
    // checks it after each action; a loaded game must pass it.
    std::optional<std::string> Verstoss() const;

    // ---- a game over the network (aufruf.cpp) ----------------------------
    // Told of every call into the engine from outside, before it runs (a host
    // of a game over the network sends them on); calls from inside are not told.
    std::function<void(const Aufruf&)> mitschrift;
    // Runs a call as the host made it (a machine that follows a host).
    void Ausfuehren(const Aufruf& a);
    // Answers to the next questions, given before the call that asks them: the
    // answers the host's stream carries, or a remote player's. A question asked
    // while none is here goes to the player at this machine.
    std::deque<bool> antworten;
    // Whether a seat can pass between its human and the computer now: any seat
    // not on turn, and the seat on turn before its roll.
    bool SitzWechselbar(int sitz) const;
    // Passes a seat to the computer (TypComputer) or back to its human (TypMensch).
    bool SitzWechseln(int sitz, char typ);
    // Whether a click on field `f` now asks its player whether he really kicks
    // out his own cow.
    bool FragtSelbstRauswurf(int f) const;
    // A fingerprint of the game as every machine must have it: nothing that is
    // only this machine's (sound, side windows, focus).
    std::uint64_t Pruefwert() const;
    // The seats played at another computer, as the kept game holds them; a new
    // game has none.
    const std::array<bool, 4>& SitzeFern() const { return fern_; }
    void SitzeFernSetzen(const std::array<bool, 4>& fern) { fern_ = fern; }
    // At a settled point of a human on turn: the press that lets the game go on
    // as the computer would play it (for a player who is away, and for bots).
    std::optional<Aufruf> Vertretung() const;

    // ---- timers (zeitgeber.cpp) ----------------------------------------
    void Starten(Zeitgeber z);
    void Stoppen(Zeitgeber z);
    void IntervallSetzen(Zeitgeber z, int ms);
    const ZeitgeberZustand& zeitgeber(Zeitgeber z) const { return zeitgeber_[static_cast<int>(z)]; }

    // ---- helpers ---------------------------------------------------------
    void Spielen(Klang k);
    // Writes the status text from pieces, reusing its buffer: no allocation per turn.
    void Status(const char* vorlage, std::initializer_list<Platzhalter> werte = {});
    void Meldung(std::string_view text, std::string_view titel = AnwendungsTitel);
    // Asks the player, unless an answer was given before; the answer is told.
    bool Frage(std::string_view text, std::string_view titel, Vorgabe vorgabe = Vorgabe::Nein);
    void Zeige(Fenster f, bool modal = false);
    void Verberge(Fenster f);
    bool Sichtbar(Fenster f) const { return sichtbar_[static_cast<int>(f)]; }
    SpielerDaten& Aktiver() { return Spieler[static_cast<std::size_t>(aktSpieler)]; }
    bool AktiverGueltig() const { return aktSpieler >= 0 && aktSpieler < 4; }
    Farbwert Belegung(int f) const { return Weide[static_cast<std::size_t>(f)].belegung; }
    int Abstand(int f) const { return Weide[static_cast<std::size_t>(f)].Abstand; }

    Oberflaeche& ui;
    Zufallsquelle Zufall;
    Anzeige anzeige;

    // ---- the board -------------------------------------------------------
    std::array<Feld, FeldAnzahl> Weide{};
    int WeideOben = 133;
    int WeideLinks = 166;
    int WeideGebaut = 0;
    int clientBreite = EntwurfBreite;
    int clientHoehe = EntwurfHoehe;

    // ---- game state ------------------------------------------------------
    Modus Modus_ = Modus::NICHTS;
    Spielmodus Spielmodus_ = Spielmodus::NICHTS;
    Blinkmodus Blinkmodus_ = Blinkmodus::Leer;
    Zaunmodus Zaunmodus_ = Zaunmodus::BEENDEN;
    // The players and the counters are the members of `Spielwerte`.

    // ---- move tables -----------------------------------------------------
    using Schichten = SchichtTabelle;
    Schichten Schicht{};
    std::array<Schichten, 4> Zielfelder{};
    std::array<Schichten, 4> Zugwert{};
    std::array<Farbwert, 31> Blinkfarbe{};

  private:
    void Mitschreiben(Aufruf::Art art, std::int64_t wert = 0);
    void Berichten(const Geschehen& g) { ui.Berichten(g); }
    // The seat whose cows have the colour; -1 for none.
    int SitzVon(Farbwert f) const;
    void Schichtsuche(int start, Schichten& schicht, Schichten* wert);
    int Zugbasis(int start, int n) const;
    bool EingabeGesperrt() const { return anzeige.ereignisModal; }

    std::array<ZeitgeberZustand, ZeitgeberAnzahl> zeitgeber_{};
    std::array<bool, FensterAnzahl> sichtbar_{};
    std::array<bool, 4> fern_{};

    // The saved game (sicherung.cpp).
    Spielstand Aufnehmen() const;
    void Uebernehmen(const Spielstand& s, const std::array<int, ZeitgeberAnzahl>& rest,
                     std::int64_t spieldauer);
    std::array<int, ZeitgeberAnzahl> Restzeiten();
    // Recomputes at a loaded settled point what follows from the board and the
    // state words, instead of trusting the file: the move tables of the roll in
    // hand and the button, caption and card flags.
    void Herleiten();
    // Reads and checks a saved text; on success `s` holds the state with what
    // can be derived recomputed.
    std::optional<Ladefehler> Pruefen(std::string_view text, Spielstand& s,
                                      std::array<int, ZeitgeberAnzahl>& rest,
                                      std::int64_t& dauer) const;
    std::optional<Spielstand> gesichert_;
    std::array<int, ZeitgeberAnzahl> gesichertRest_{};
    std::int64_t gesichertDauer_ = 0;
    long sicherungen_ = 0;
    int offeneDialoge_ = 0;                   // notices and questions now open
    std::optional<std::string> unterbrochen_; // found at the start, not yet offered
    bool angeboten_ = false;                  // the start's offer is settled
};

} // namespace weidefehde
