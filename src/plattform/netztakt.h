// Runs an XMPP connection inside Qt's event loop: a notifier on its socket and
// a timer for libstrophe's timed work, so nothing polls and nothing blocks the
// windows. The server's name is looked up here too, without blocking, since
// libstrophe's own lookup would hold the loop.
#pragma once

#include "verbindung.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <functional>

namespace weidefehde {

class Netztakt : public QObject {
    Q_OBJECT
  public:
    // `takt` reads the network (Verbindung::Verarbeiten or Netzspiel::Takt) and
    // says false when it did not (the socket then waits for the next round of
    // the timer instead of waking the loop again and again); `socket` names the
    // socket to watch now (-1: none yet).
    Netztakt(std::function<bool()> takt, std::function<int()> socket, QObject* parent = nullptr);

    // Call after sending, so that it goes out now, and after the socket changed.
    void Anstossen();
    void Anhalten();

  private:
    void Lauf();
    void SocketPruefen();

    std::function<bool()> takt_;
    std::function<int()> socket_;
    QTimer uhr_;
    QPointer<QSocketNotifier> lesen_;
    int fd_ = -1;
    bool laeuft_ = false;
};

// Finds the server of an account without blocking: the service record of the
// address's domain (or the server given), then its IP address. `fertig` gets
// the account with server and port set to that address, or the reason it
// failed (English, as Verbindung reports its reasons).
void ServerAufloesen(const netz::Konto& konto, QObject* kontext,
                     std::function<void(const netz::Konto& konto, const QString& fehler)> fertig);

} // namespace weidefehde
