// The Qt platform of the engine: real timers, sounds, message boxes and windows.
#pragma once

#include "ablage.h"
#include "aufruf.h"
#include "oberflaeche.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QEventLoop;
class QMessageBox;
class QTimer;
class QWidget;

namespace weidefehde {

class Klangspieler;
class Spiel;

// What a window manager's title bar needs beside the caption: icon, buttons, padding.
inline constexpr int TitelleistenRest = 110;
// The width a window needs so that its caption shows whole in the title bar.
int TitelBreite(const QWidget& fenster);
// Widens a message box so that a window manager need not shorten its caption.
void TitelPlatzSchaffen(QMessageBox& box);

class QtOberflaeche : public QObject, public Oberflaeche {
    Q_OBJECT
  public:
    explicit QtOberflaeche(QObject* parent = nullptr);
    ~QtOberflaeche() override;

    void Verbinden(Spiel& spiel);
    // The windows, by `Fenster` index, created in the order of the window table.
    void FensterSetzen(Fenster f, QWidget* w);
    QWidget* FensterVon(Fenster f) const { return fenster_[static_cast<std::size_t>(f)]; }
    // A window built only when it is first shown; `bauen` returns it.
    void FensterBauerSetzen(Fenster f, std::function<QWidget*()> bauen);
    // The window, built now if it was left for later.
    QWidget* FensterHolen(Fenster f);
    // Brings every window up to date with the engine's `anzeige` and board.
    void AbgleichSetzen(std::function<void()> abgleich) { abgleich_ = std::move(abgleich); }

    // Runs one engine call from a click or key and then redraws what changed.
    // Every window handler goes through here.
    void Aufruf(const std::function<void()>& f);
    // A press of the player at this machine (field, die, hint, card, speed): in a
    // network game the network decides where it runs.
    void Druecken(const weidefehde::Aufruf& a);
    // Whether an engine call is running now (a question may be open inside it).
    bool ImAufruf() const { return aufrufTiefe_ > 0; }

    // What a game over the network changes here (the network's session decides
    // each; these only carry its answers). Unset: the game is this machine's.
    struct Netzhaken {
        // The timers tick the engine only while this says yes: a player's machine
        // runs the host's ticks instead.
        std::function<bool()> zeitgeberFrei;
        // A press here; true when the network took it (sent it, or refused it).
        std::function<bool(const weidefehde::Aufruf&)> druecken;
        // After every call into the engine.
        std::function<void()> nachher;
        // A notice of the game, shown without holding the game; the network must
        // go on being read meanwhile.
        std::function<void(std::string_view text, std::string_view titel)> meldung;
        // A question of the game; an answer given here is not asked (a machine
        // that runs the host's calls has the host's answers).
        std::function<std::optional<bool>()> frage;
        // Whether the seat on turn is played at this machine (its buttons work here).
        std::function<bool()> amZugHier;
    };
    void NetzhakenSetzen(Netzhaken h) { netz_ = std::move(h); }
    bool ImNetz() const { return static_cast<bool>(netz_.meldung); }
    bool AmZugHier() const { return !netz_.amZugHier || netz_.amZugHier(); }
    // The host's clock on a player's machine; none: the machine's own.
    void UhrSetzen(std::optional<std::int64_t> sekunden) { uhr_ = sekunden; }
    // Every timer again as the engine has it (after they were held).
    void ZeitgeberAbgleichen();

    void KlangSpielen(Klang k) override;
    void Meldung(std::string_view text, std::string_view titel) override;
    bool Frage(std::string_view text, std::string_view titel) override;
    void Zeigen(Fenster f, bool modal) override;
    void Verbergen(Fenster f) override;
    void ZeitgeberGeaendert(Zeitgeber z) override;
    std::int64_t Sekunden() override;
    int AudioGeraete() override;
    bool WebseiteOeffnen(std::string_view adresse) override;
    void ProgrammBeenden() override;
    bool FrageVorgabeJa(std::string_view text, std::string_view titel) override;
    void Ansagen(std::string_view text) override;
    void Berichten(const Geschehen& g) override { emit geschehen(g); }
    int Restzeit(Zeitgeber z) override;
    void ZeitgeberFortsetzen(Zeitgeber z, int restMs) override;
    void SpielstandGeaendert() override;
    void SpielstandLoeschen() override;
    std::optional<std::string> SpielstandLesen() override;
    std::string SpielstandBeiseite() override;
    std::string SpielstandNachricht() override;
    std::string SpielstandVorbehalt() override;

    // The folder that keeps an interrupted game; none (the default): nothing is kept.
    void SpielstandOrdnerSetzen(const QString& ordner) { ablage_.OrdnerSetzen(ordner); }
    QString SpielstandDatei() const { return ablage_.Datei(); }
    // $XDG_STATE_HOME/weidefehde, by default ~/.local/state/weidefehde.
    static QString StandardOrdner() { return Ablage::StandardOrdner(); }

    // How long (ms) the start waits for the sound server to name its outputs.
    static constexpr int SoundtestFrist = 300;
    // Fixes the number of audio outputs instead of asking the system (tests).
    void AudioGeraeteSetzen(std::optional<int> anzahl) { audioGeraete_ = anzahl; }
    // Answers notices and questions instead of a message box (tests): gets
    // text, title and whether it is a question, returns the answer.
    using Dialog = std::function<bool(std::string_view, std::string_view, bool)>;
    void DialogSetzen(Dialog dialog) { dialog_ = std::move(dialog); }

    // Where the platform cannot place windows of its own (Wayland), the six
    // secondary windows are laid over the board inside its window instead.
    // Decided from the platform when the windows are built; tests set it.
    bool Ueberlagert() const { return ueberlagert_; }
    void UeberlagertSetzen(bool ja) { ueberlagert_ = ja; }
    static bool PlattformUeberlagert();

    // True right after the engine showed a secondary window: an activation of the
    // board arriving now is the late focus of the click that opened it, not the user
    // turning back to the board (the X server delivers focus asynchronously).
    bool GeradeGezeigt() const;

    // The Qt side of a board timer, for tests and diagnostics.
    bool TimerLaeuft(Zeitgeber z) const;
    int TimerIntervall(Zeitgeber z) const;
    // Stops every timer and sound and forgets the windows: the program is going away.
    void Stilllegen();

  signals:
    // Something happened in the game, told by the engine as it happened.
    void geschehen(const weidefehde::Geschehen& g);
    // Something only a screen reader is told: now, or with what this moment says.
    void ansagen(const QString& text, bool sofort);

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    void Abgleichen();
    QWidget* DialogEltern() const;
    // A Yes/No box, held like every box: windows the game opens meanwhile wait for it.
    bool Fragen(std::string_view text, std::string_view titel, Vorgabe vorgabe);

    Spiel* spiel_ = nullptr;
    std::array<QPointer<QWidget>, FensterAnzahl> fenster_{};
    std::array<std::function<QWidget*()>, FensterAnzahl> bauer_{};
    std::array<QTimer*, ZeitgeberAnzahl> timer_{};
    Klangspieler* klang_ = nullptr; // made on the sound test or the first cue
    Klangspieler& KlangspielerHolen();
    std::function<void()> abgleich_;
    std::optional<int> audioGeraete_; // set by tests only
    Dialog dialog_;
    Ablage ablage_;
    // Timers armed for the rest of an interval; the next tick re-arms them whole.
    std::array<bool, ZeitgeberAnzahl> rest_{};
    Netzhaken netz_;
    std::optional<std::int64_t> uhr_;
    int aufrufTiefe_ = 0;
    bool abgleichLaeuft_ = false;
    bool abgleichNochmal_ = false;
    bool beendet_ = false;
    // Runs a notice or question: windows the game opens while it waits wait for it.
    bool BoxZeigen(const std::function<bool()>& box);
    // Message boxes open now, innermost last counted; and the windows the game
    // showed meanwhile, in order, shown once the last box is answered.
    int offeneBoxen_ = 0;
    std::vector<Fenster> wartend_;
    // The window shown modally and the loop that waits for it to hide.
    QPointer<QWidget> modalFenster_;
    QPointer<QWidget> zuletztGezeigt_;
    QElapsedTimer gezeigtUhr_;
    QEventLoop* modalSchleife_ = nullptr;
    bool ueberlagert_ = PlattformUeberlagert();
};

} // namespace weidefehde
