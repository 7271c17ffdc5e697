/*
 * Drives a network connection from the Qt event loop and turns an account's server into an IP
 * address. A timer and a read notifier on the connection's socket both lead into one round, which
 * calls the supplied callback and then checks the socket again, since the callback may have
 * changed it. Address resolution is separate: a configured server is looked up directly, otherwise
 * the domain's service record is asked first, and the result arrives through `fertig`.
 */
#include "netztakt.h"

#include <QDnsLookup>
#include <QHostAddress>
#include <QHostInfo>

#include <memory>

namespace weidefehde {

Netztakt::Netztakt(std::function<bool()> takt, std::function<int()> socket, QObject* parent)
    : QObject(parent), takt_(std::move(takt)), socket_(std::move(socket)) {
    uhr_.setInterval(netz::Verbindung::TaktMs);
    connect(&uhr_, &QTimer::timeout, this, [this] { Lauf(); });
    uhr_.start();
}

void Netztakt::Anstossen() {
    if (!uhr_.isActive()) uhr_.start();
    Lauf();
}

void Netztakt::Anhalten() {
    uhr_.stop();
    // Only disabled, so the next completed round can switch it back on.
    if (lesen_) lesen_->setEnabled(false);
}

void Netztakt::Lauf() {
    // A message box opened by what was read must not read the network again
    // underneath it: the next round comes from the loop.
    if (laeuft_) return;
    laeuft_ = true;
    // False mutes the notifier, which would otherwise fire continuously while data stays unread;
    // the timer keeps asking until the callback returns true.
    const bool gelesen = !takt_ || takt_();
    laeuft_ = false;
    SocketPruefen();
    if (lesen_ && lesen_->isEnabled() != gelesen) lesen_->setEnabled(gelesen);
}

void Netztakt::SocketPruefen() {
    const int fd = socket_ ? socket_() : -1;
    if (fd == fd_ && (lesen_ || fd < 0)) return;
    fd_ = fd;
    if (lesen_) {
        // This may run inside the notifier's own signal, so it is silenced now and deleted later.
        lesen_->setEnabled(false);
        lesen_->deleteLater();
    }
    if (fd < 0) return;
    lesen_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(lesen_, &QSocketNotifier::activated, this, [this] { Lauf(); });
}

namespace {

void AdresseSuchen(const netz::Konto& konto, const QString& name, quint16 port, QObject* kontext,
                   std::function<void(const netz::Konto&, const QString&)> fertig) {
    QHostAddress ip;
    // A literal address needs no lookup: `fertig` then runs before this function returns.
    if (ip.setAddress(name)) {
        netz::Konto k = konto;
        k.server = ip.toString().toStdString();
        k.port = port;
        fertig(k, {});
        return;
    }
    QHostInfo::lookupHost(name, kontext, [konto, port, fertig](const QHostInfo& info) {
        for (const QHostAddress& a : info.addresses()) {
            if (a.protocol() != QAbstractSocket::IPv4Protocol &&
                a.protocol() != QAbstractSocket::IPv6Protocol)
                continue;
            netz::Konto k = konto;
            k.server = a.toString().toStdString();
            k.port = port;
            fertig(k, {});
            return;
        }
        fertig(konto, QStringLiteral("the server's address cannot be found"));
    });
}

} // namespace

void ServerAufloesen(const netz::Konto& konto, QObject* kontext,
                     std::function<void(const netz::Konto&, const QString&)> fertig) {
    // With port 0, a service record's port replaces 5222; a configured 5300 stays 5300 even when
    // the record supplies the host.
    const quint16 port = konto.port != 0 ? konto.port : 5222;
    if (!konto.server.empty()) {
        AdresseSuchen(konto, QString::fromStdString(konto.server), port, kontext, fertig);
        return;
    }
    const std::string nackt = netz::Nackt(konto.jid);
    // Without an '@', npos + 1 wraps to 0 and the whole string is the domain.
    const QString domaene = QString::fromStdString(nackt.substr(nackt.find('@') + 1));
    // The service record names the server; without one the domain is the server.
    auto* suche =
        new QDnsLookup(QDnsLookup::SRV, QStringLiteral("_xmpp-client._tcp.") + domaene, kontext);
    QObject::connect(
        suche, &QDnsLookup::finished, kontext, [suche, konto, domaene, port, kontext, fertig] {
            suche->deleteLater();
            QString name = domaene;
            quint16 p = port;
            if (suche->error() == QDnsLookup::NoError && !suche->serviceRecords().isEmpty()) {
                name = suche->serviceRecords().first().target();
                if (konto.port == 0) p = suche->serviceRecords().first().port();
            }
            AdresseSuchen(konto, name, p, kontext, fertig);
        });
    suche->lookup();
}

} // namespace weidefehde
