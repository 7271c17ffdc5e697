// The player's account for network play: address, server and port kept in a
// small settings file, the password only in the desktop's keyring (or asked
// each time where there is none), and the window that sets it up and tries it.
#pragma once

#include "verbindung.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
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

// What the account file gave: the values that are good, whether they make an
// account, and what is wrong with the rest, one German line per fault.
struct Kontolesung {
    Kontodaten daten;
    bool konto = false; // a file whose values are all good and make an account
    QStringList fehler;
};

class Kontoablage {
  public:
    // $XDG_CONFIG_HOME/weidefehde/konto.conf, by default ~/.config/weidefehde/konto.conf;
    // empty when there is no home to put it in.
    static QString Datei();
    // A file larger than this is refused unread.
    static constexpr qint64 HoechstensBytes = 64 * 1024;
    // Reads the file (a regular file, never through a link, at most
    // HoechstensBytes) and checks each key.
    static Kontolesung Laden();
    // The saved account; nullopt when none is saved or anything in the file is wrong.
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

// What is wrong with a value for the account, in the player's words; empty
// when nothing is. The address and server as the file or the fields give them.
QString AdresseFehler(const QString& adresse);
QString ServerFehler(const QString& server);

// A dialog of the account: a top-level window where the platform places
// windows, and where it cannot (Wayland) a child overlay in the middle of the
// board, above a clear shield that keeps the board's clicks while it shows.
// Its password fields tell assistive technology masked characters only.
class Kontodialog : public QDialog {
    Q_OBJECT
  public:
    explicit Kontodialog(QWidget* eltern);
    ~Kontodialog() override;
    bool Ueberlagert() const { return !isWindow(); }

  protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool focusNextPrevChild(bool vor) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    void Zentrieren();
    QPointer<QWidget> schirm_;
    QPointer<QWidget> rueckFokus_;
};

// What the account window says about a connection that failed, from
// Verbindung's (or the server lookup's) reason.
QString Verbindungsfehler(const std::string& grund);

class TfmKonto : public Kontodialog {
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
    // Something to tell screen readers.
    void ansagen(const QString& text);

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
// What the account window tells screen readers goes to `ansagen`.
void KontoHolen(QWidget* eltern, QObject* kontext,
                std::function<void(std::optional<netz::Konto>)> fertig,
                std::function<void(const QString&)> ansagen = {});

} // namespace weidefehde
