// The window of the player's account for network play, which sets it up and tries
// it, and the prompt for its password; the account is kept by `Kontoablage`.
#pragma once

#include "kontoablage.h"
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

// Asks the password of the address in a small modal prompt; nullopt when cancelled.
std::optional<QString> PasswortErfragen(QWidget* eltern, const QString& adresse);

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
