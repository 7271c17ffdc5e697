// The account for play over the network as this machine keeps it: the address,
// server and port in konto.conf (QSettings, each key checked), the password in the
// desktop's keyring and nowhere else.
#pragma once

#include "verbindung.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace weidefehde {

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

// What is wrong with a value for the account, in the player's words; empty
// when nothing is. The address and server as the file or the fields give them.
QString AdresseFehler(const QString& adresse);
QString ServerFehler(const QString& server);

} // namespace weidefehde
