// The player's account for network play: address, server and port kept in a
// small settings file, the password only in the desktop's keyring (or asked
// each time where there is none), and the window that sets it up and tries it.
#pragma once

#include "verbindung.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QTcpSocket;

namespace weidefehde {

class Netztakt;

struct Kontodaten {
    QString adresse; // anna@weide.example
    QString server;  // empty: found from the address
    int port = 0;    // 0: the server's own
};

class Kontoablage {
  public:
    // $XDG_CONFIG_HOME/weidefehde/konto.conf, by default ~/.config/weidefehde/konto.conf;
    // empty when there is no home to put it in.
    static QString Datei();
    // The saved account; nullopt when none is saved or what is saved is no account.
    static std::optional<Kontodaten> Lesen();
    static bool Schreiben(const Kontodaten& daten);

    // The keyring's password for the address; nullopt when it has none or no
    // keyring answers. Never blocks: `fertig` comes from the event loop, and
    // not at all once `kontext` is gone.
    static void PasswortLesen(const QString& adresse, QObject* kontext,
                              std::function<void(std::optional<QString>)> fertig);
    // Puts the password into the keyring; `gespeichert` false where none takes
    // it. There is no other place a password is written to.
    static void PasswortSchreiben(const QString& adresse, const QString& passwort, QObject* kontext,
                                  std::function<void(bool gespeichert)> fertig);
};

// The account to connect with: the kept data and the password.
netz::Konto KontoAus(const Kontodaten& d, const QString& passwort);

// Asks the password of the address in a small modal prompt; nullopt when cancelled.
std::optional<QString> PasswortErfragen(QWidget* eltern, const QString& adresse);

// What the account window says about a connection that failed, from
// Verbindung's (or the server lookup's) reason.
QString Verbindungsfehler(const std::string& grund);

class TfmKonto : public QDialog {
    Q_OBJECT
  public:
    // How long a test waits for the server before giving up.
    static constexpr int FristMs = 20000;

    // Loads the saved account (and the keyring's password) into the fields.
    explicit TfmKonto(QWidget* eltern = nullptr);
    ~TfmKonto() override;

    // The account as the fields give it (nullopt while they hold none).
    std::optional<netz::Konto> Konto() const;
    QString Status() const;
    // Tests shorten the wait for a silent server.
    void FristSetzen(int ms) { frist_ = ms; }

    QLineEdit* edAdresse;
    QLineEdit* edPasswort;
    QLineEdit* edServer;
    QLineEdit* edPort;
    QPushButton* bfTesten;
    QPushButton* bfSpeichern;
    QPushButton* bfAbbrechen;
    QLabel* lbStatus;

  signals:
    // The status line changed (it is also said to screen readers).
    void statusGeaendert(const QString& text);

  public slots:
    void done(int ergebnis) override;

  private:
    void Testen();
    void Speichern();
    void Melden(const QString& text);
    // The fields' account, and what is wrong with it (empty: nothing).
    std::pair<Kontodaten, QString> Felder() const;
    // The fields' account, or nullopt after saying what is wrong with it.
    std::optional<Kontodaten> Pruefen();
    void Erreichen(int versuch, const netz::Konto& konto);
    void Anmelden(int versuch, const netz::Konto& konto);
    void Ergebnis(int versuch, const QString& text);
    void TestBeenden();

    // Drives the test's connection and owns it.
    QPointer<Netztakt> takt_;
    QPointer<QTcpSocket> probe_; // whether the server's port answers at all
    QTimer uhr_;
    int versuch_ = 0; // answers of an earlier test are ignored
    int frist_ = FristMs;
    bool testet_ = false;
    bool speichert_ = false;
};

// A ready account for connecting: the saved one with the keyring's password,
// or the password asked; the account window when none is saved. nullopt when
// the player cancels. `fertig` comes from the event loop, not once `kontext` is gone.
void KontoHolen(QWidget* eltern, QObject* kontext,
                std::function<void(std::optional<netz::Konto>)> fertig);

} // namespace weidefehde
