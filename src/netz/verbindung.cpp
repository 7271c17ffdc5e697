/*
 * Carries the game's messages over one XMPP client connection and its chat rooms. libstrophe's C
 * callbacks land on the owning object: a connection event goes to Zustand, a stanza to Stanza and
 * on to Anwesenheit, Botschaft or Antwort, and the outcome leaves through the callbacks in
 * `ereignisse`. libstrophe reads and writes when Verarbeiten gives it a turn, so that must run
 * regularly. `raeume_` holds the rooms entered or being entered; a room becomes `bereit` once the
 * server confirms our entry or, for a room we create, its configuration, and losing the connection
 * clears that.
 */
#include "verbindung.h"

#include "protokoll.h"

#include <strophe.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <random>
#include <string>

namespace weidefehde::netz {

namespace {

constexpr const char* NsMuc = "http://jabber.org/protocol/muc";
constexpr const char* NsMucUser = "http://jabber.org/protocol/muc#user";
constexpr const char* NsMucOwner = "http://jabber.org/protocol/muc#owner";
constexpr const char* NsMucAdmin = "http://jabber.org/protocol/muc#admin";
constexpr const char* NsEinladung = "jabber:x:conference";
constexpr const char* NsVerzoegert = "urn:xmpp:delay";

// libstrophe's certificate and socket callbacks carry no pointer of ours, only
// the connection: this finds the object that owns it.
std::mutex& RegisterSperre() {
    static std::mutex m;
    return m;
}
std::map<xmpp_conn_t*, Verbindung*>& Register() {
    static std::map<xmpp_conn_t*, Verbindung*> r;
    return r;
}
// Null for a connection that is not registered. The lock covers the lookup only, not the use of
// the object.
Verbindung* Besitzer(xmpp_conn_t* c) {
    std::lock_guard sperre(RegisterSperre());
    const auto i = Register().find(c);
    return i == Register().end() ? nullptr : i->second;
}

// Fits both element text and attribute values in either kind of quote. Each input byte is handled
// once, so a<b becomes a&lt;b, but text that is already escaped would be escaped a second time.
std::string Xml(std::string_view text) {
    std::string aus;
    aus.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': aus += "&amp;"; break;
        case '<': aus += "&lt;"; break;
        case '>': aus += "&gt;"; break;
        case '"': aus += "&quot;"; break;
        case '\'': aus += "&apos;"; break;
        default: aus += c;
        }
    }
    return aus;
}

// A missing stanza and a missing attribute both read as "", so a child lookup can be passed in
// unchecked, as Anwesenheit does with `item`.
std::string Attribut(xmpp_stanza_t* s, const char* name) {
    const char* w = s ? xmpp_stanza_get_attribute(s, name) : nullptr;
    return w ? w : "";
}

// Only warnings and errors: libstrophe's debug output holds the stanzas, the
// login among them.
void Protokoll(void*, xmpp_log_level_t stufe, const char* bereich, const char* text) {
    if (stufe >= XMPP_LEVEL_WARN && std::strcmp(bereich, "conn") != 0)
        std::fprintf(stderr, "xmpp %s: %s\n", bereich, text);
}

// The stream text is non-null exactly when there was a stream error, even one without words of its
// own; Abbruchgrund relies on that.
void ZustandRuf(xmpp_conn_t*, xmpp_conn_event_t e, int fehler, xmpp_stream_error_t* se, void* v) {
    static_cast<Verbindung*>(v)->Zustand(
        static_cast<int>(e), fehler, se && se->text ? se->text : (se ? "stream error" : nullptr));
}

int StanzaRuf(xmpp_conn_t*, xmpp_stanza_t* s, void* v) {
    return static_cast<Verbindung*>(v)->Stanza(s);
}

int ZertifikatRuf(const xmpp_tlscert_t* cert, const char* const fehler) {
    if (Verbindung* v = Besitzer(xmpp_tlscert_get_conn(cert)))
        v->Zertifikatfehler(fehler ? fehler : "certificate not trusted");
    return 0; // never connect to a server we cannot verify
}

int SocketRuf(xmpp_conn_t* c, void* sock) {
    const int fd = *static_cast<int*>(sock);
    // A press is a small message that must not wait for the last one's ACK.
    const int an = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &an, sizeof an);
    if (Verbindung* v = Besitzer(c)) v->SocketGeoeffnet(fd);
    // The library's own keepalive callback still runs, and its result is handed back as ours.
    return xmpp_sockopt_cb_keepalive(c, sock);
}

} // namespace

// Cuts at the first slash, since a nick may hold more of them: r@d/a/b gives r@d. Without a slash,
// find returns npos and the whole text stays.
std::string Nackt(std::string_view jid) {
    return std::string(jid.substr(0, jid.find('/')));
}

// A bare address only: one @ with something on both sides, and no resource. For a@b the @ is at 1
// and 2 < 3 holds; for a@ it is 2 < 2, which fails.
bool IstAdresse(std::string_view jid) {
    const std::size_t at = jid.find('@');
    return !jid.empty() && jid.size() <= AdresseHoechstens && at != 0 && at != std::string::npos &&
           jid.find('@', at + 1) == std::string::npos && at + 1 < jid.size() &&
           jid.find_first_of("/ <>'\"&\t\r\n") == std::string_view::npos;
}

// The first match wins, so the order runs from the most specific cause to the least. With no
// certificate text, error number or stream error and no earlier login, `geantwortet` alone decides
// between Passwort and KeineAntwort.
std::pair<Verbindungsfehler, std::string> Abbruchgrund(const Abbruch& a) {
    using enum Verbindungsfehler;
    if (!a.zertifikat.empty()) return {Zertifikat, "certificate not trusted: " + a.zertifikat};
    // libstrophe ends a handshake with a certificate it cannot verify this way.
    if (a.fehler == ECONNABORTED && !a.warVerbunden)
        return {Zertifikat, "the TLS handshake failed: the server's certificate is not trusted"};
    if (a.strom) return {Abgerissen, std::string("the server ended the stream: ") + a.strom};
    if (a.fehler) return {Abgerissen, std::strerror(a.fehler)};
    if (a.warVerbunden) return {Abgerissen, "disconnected"};
    // libstrophe reports a refused connection and a refused login alike (no
    // error number): only whether the server ever answered tells them apart.
    if (a.geantwortet) return {Passwort, "login refused"};
    return {KeineAntwort, "the server does not answer"};
}

Verbindung::Verbindung() {
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        xmpp_initialize();
        // A server that goes away mid-write must end the connection, not the program.
        std::signal(SIGPIPE, SIG_IGN);
    });
    // Static because libstrophe keeps the pointer, so the log must outlive every context.
    static xmpp_log_t log{Protokoll, nullptr};
    ctx_ = xmpp_ctx_new(nullptr, &log);
    conn_ = xmpp_conn_new(ctx_);
    std::lock_guard sperre(RegisterSperre());
    // Registered before any connect, because the certificate and socket callbacks find this object
    // only through the register.
    Register()[conn_] = this;
}

Verbindung::~Verbindung() {
    {
        std::lock_guard sperre(RegisterSperre());
        Register().erase(conn_);
    }
    // Closing below can still call Zustand; with the callbacks emptied it reports to no one, whose
    // objects may be half destroyed by now.
    ereignisse = {};
    if (verbunden_ || verbindet_) {
        xmpp_disconnect(conn_);
        // xmpp_disconnect only starts the closing. A few rounds with no waiting let the end of the
        // stream go out before the connection is released, which must come before its context.
        for (int i = 0; i < 4; ++i) xmpp_run_once(ctx_, 0);
    }
    xmpp_conn_release(conn_);
    xmpp_ctx_free(ctx_);
}

// Does nothing while a connection stands or is being made. A failure to start is reported through
// `getrennt` from inside this call, so the caller must be ready for that callback before it
// returns.
void Verbindung::Verbinden(const Konto& konto) {
    if (verbindet_ || verbunden_) return;
    konto_ = konto;
    tlsFehler_.clear();
    xmpp_conn_set_jid(conn_, konto_.jid.c_str());
    xmpp_conn_set_pass(conn_, konto_.passwort.c_str());
    // Without TLS the login is not attempted, so the password does not cross the network in the
    // clear.
    xmpp_conn_set_flags(conn_, XMPP_CONN_FLAG_MANDATORY_TLS);
    if (!konto_.ca.empty()) xmpp_conn_set_cafile(conn_, konto_.ca.c_str());
    xmpp_conn_set_certfail_handler(conn_, ZertifikatRuf);
    xmpp_conn_set_sockopt_callback(conn_, SocketRuf);
    verbindet_ = true;
    // With no server given, libstrophe finds the host from the domain of the address.
    if (xmpp_connect_client(conn_, konto_.server.empty() ? nullptr : konto_.server.c_str(),
                            konto_.port, ZustandRuf, this) != XMPP_EOK) {
        verbindet_ = false;
        Getrennt(Verbindungsfehler::ServerUnbekannt, "the server's address cannot be found");
    }
}

void Verbindung::Getrennt(Verbindungsfehler fehler, const std::string& grund) {
    // Set before the callback, so that the callback can already read the kind of failure.
    fehler_ = fehler;
    if (ereignisse.getrennt) ereignisse.getrennt(grund);
}

void Verbindung::Trennen() {
    if (!verbunden_ && !verbindet_) return;
    xmpp_disconnect(conn_);
    // Lets the closing go out now; the report through `getrennt` may therefore come inside this
    // call.
    Verarbeiten();
}

void Verbindung::Verarbeiten() {
    // One round reads at most one buffer; what TLS holds back is read in the next.
    for (int i = 0; i < 8; ++i) {
        xmpp_run_once(ctx_, 0);
        // Remembered while connecting, because Zustand needs to know whether TLS ever stood even
        // if the library has dropped it when the end is reported.
        if (verbindet_ && !gesichert_ && xmpp_conn_is_secured(conn_)) gesichert_ = true;
    }
}

// Any event other than XMPP_CONN_CONNECT is treated as the end of the connection.
void Verbindung::Zustand(int ereignis, int fehler, const char* stromfehler) {
    if (ereignis == XMPP_CONN_CONNECT) {
        verbindet_ = false;
        verbunden_ = true;
        fehler_ = Verbindungsfehler::Keiner;
        // Removed first, so that connecting again leaves one handler and no stanza is handled
        // twice.
        xmpp_handler_delete(conn_, StanzaRuf);
        xmpp_handler_add(conn_, StanzaRuf, nullptr, nullptr, nullptr, this);
        // Until a client announces itself, the server does not deliver messages sent to its bare
        // address, invitations among them.
        Schicken("<presence/>");
        if (ereignisse.verbunden) ereignisse.verbunden();
        return;
    }
    Abbruch a;
    a.zertifikat = tlsFehler_;
    a.fehler = fehler;
    a.strom = stromfehler;
    // Read here, before the flags are cleared below; otherwise every lost connection would look
    // like a failed login.
    a.warVerbunden = verbunden_;
    // Whether the server ever answered.
    a.geantwortet = gesichert_ || xmpp_conn_is_secured(conn_);
    gesichert_ = false;
    verbunden_ = verbindet_ = false;
    socket_ = -1;
    // The rooms stay listed with their nicks but do not count as entered.
    for (auto& [name, raum] : raeume_) raum.bereit = false;
    const auto [art, grund] = Abbruchgrund(a);
    // Last, so that a callback which connects again finds the state already reset.
    Getrennt(art, grund);
}

// The text is parsed back into a stanza; if it is not well-formed or there is no connection, it is
// dropped and the caller is not told. Values put into it must go through Xml first.
void Verbindung::Schicken(const std::string& xml) {
    if (!verbunden_) return;
    xmpp_stanza_t* s = xmpp_stanza_new_from_string(ctx_, xml.c_str());
    if (!s) return;
    xmpp_send(conn_, s);
    xmpp_stanza_release(s);
}

// Sends the bytes unparsed, so the caller answers for well-formed XML: a server ends the stream on
// anything else.
void Verbindung::RohSenden(const std::string& xml) {
    if (verbunden_) xmpp_send_raw(conn_, xml.data(), xml.size());
}

void Verbindung::RaumBetreten(const std::string& raum, bool eroeffnen) {
    // Listed before the request goes out, because Anwesenheit ignores presence from rooms it does
    // not find here. Entering again starts with our address as nick and a fresh count of attempts.
    raeume_[raum] = Raum{false, eroeffnen, Adresse(), 0};
    Eintreten(raum, Adresse());
}

// Asks for no history: old steps replayed on entry would be stale.
void Verbindung::Eintreten(const std::string& raum, const std::string& nick) {
    Schicken("<presence to='" + Xml(raum + "/" + nick) + "'><x xmlns='" + NsMuc +
             "'><history maxstanzas='0'/></x></presence>");
}

std::string Verbindung::Nick(const std::string& raum) const {
    const auto r = raeume_.find(raum);
    return r == raeume_.end() ? std::string() : r->second.nick;
}

void Verbindung::RaumVerlassen(const std::string& raum) {
    const std::string nick = Nick(raum);
    Schicken("<presence type='unavailable' to='" +
             Xml(raum + "/" + (nick.empty() ? Adresse() : nick)) + "'/>");
    // Forgotten at once, so the server's echo of our leaving is ignored by Anwesenheit.
    raeume_.erase(raum);
}

void Verbindung::RaumAufloesen(const std::string& raum) {
    Schicken("<iq type='set' id='aufloesen' to='" + Xml(raum) + "'><query xmlns='" + NsMucOwner +
             "'><destroy/></query></iq>");
    // Forgotten at once, so the room's "destroyed" presence is not reported to us as a room error.
    raeume_.erase(raum);
}

// A new room stays locked until its owner submits this form. The id carries the room's address,
// which Antwort cuts out again. `whois` set to anyone makes the room show real addresses, which
// Anwesenheit passes on as `echt`.
void Verbindung::Konfigurieren(const std::string& raum) {
    auto feld = [](const char* var, const char* wert) {
        return std::string("<field var='") + var + "'><value>" + wert + "</value></field>";
    };
    Schicken("<iq type='set' id='konfig-" + Xml(raum) + "' to='" + Xml(raum) + "'><query xmlns='" +
             NsMucOwner + "'><x xmlns='jabber:x:data' type='submit'>" +
             feld("FORM_TYPE", "http://jabber.org/protocol/muc#roomconfig") +
             feld("muc#roomconfig_membersonly", "1") + feld("muc#roomconfig_persistentroom", "1") +
             feld("muc#roomconfig_publicroom", "0") + feld("muc#roomconfig_whois", "anyone") +
             feld("muc#roomconfig_historylength", "0") + "</x></query></iq>");
}

// A members-only room refuses whoever is not on its list, so an invited player needs this besides
// the message from Einladen.
void Verbindung::Mitglied(const std::string& raum, const std::string& jid) {
    Schicken("<iq type='set' id='mitglied' to='" + Xml(raum) + "'><query xmlns='" + NsMucAdmin +
             "'><item affiliation='member' jid='" + Xml(jid) + "'/></query></iq>");
}

void Verbindung::Einladen(const std::string& raum, const std::string& jid) {
    Schicken("<message to='" + Xml(jid) + "' id='einladung-" + std::to_string(++zaehler_) +
             "'><x xmlns='" + NsEinladung + "' jid='" + Xml(raum) + "'/></message>");
}

// Goes straight to the host's address, since the player who declines is not in the room.
void Verbindung::Absagen(const std::string& raum, const std::string& gastgeber) {
    Schicken("<message to='" + Xml(gastgeber) + "'><absage xmlns='" + std::string(Namensraum) +
             "' raum='" + Xml(raum) + "'/></message>");
}

void Verbindung::Senden(const std::string& raum, const std::string& nutzlast) {
    // Counts the payload before escaping, not what goes over the wire: {"a":1} counts 7 bytes but
    // travels as 17, each quote having become &quot;.
    gesendet += static_cast<long long>(nutzlast.size());
    Schicken("<message type='groupchat' to='" + Xml(raum) + "'><" + std::string(Element) +
             " xmlns='" + std::string(Namensraum) + "'>" + Xml(nutzlast) + "</" +
             std::string(Element) + "></message>");
}

// Addressed to the nick in the room, which passes it to that occupant alone; the `x` element marks
// it as a private message of the room.
void Verbindung::Privat(const std::string& raum, const std::string& nick,
                        const std::string& nutzlast) {
    gesendet += static_cast<long long>(nutzlast.size());
    Schicken("<message type='chat' to='" + Xml(raum + "/" + nick) + "'><" + std::string(Element) +
             " xmlns='" + std::string(Namensraum) + "'>" + Xml(nutzlast) + "</" +
             std::string(Element) + "><x xmlns='" + NsMucUser + "'/></message>");
}

int Verbindung::Stanza(xmpp_stanza_t* s) {
    const char* name = xmpp_stanza_get_name(s);
    if (!name) return 1;
    if (std::strcmp(name, "presence") == 0)
        Anwesenheit(s);
    else if (std::strcmp(name, "message") == 0)
        Botschaft(s);
    else if (std::strcmp(name, "iq") == 0)
        Antwort(s);
    // Keeps the handler; with 0 libstrophe would remove it and no further stanza would arrive.
    return 1;
}

void Verbindung::Anwesenheit(xmpp_stanza_t* s) {
    const std::string von = Attribut(s, "from");
    const std::string raum = Nackt(von);
    const auto r = raeume_.find(raum);
    // Needs a nick after the slash: for room r@d, r@d/ has 4 characters and is ignored, while
    // r@d/a has 5 and gives the nick a.
    if (r == raeume_.end() || von.size() <= raum.size() + 1) return;
    const std::string nick = von.substr(raum.size() + 1);
    const std::string typ = Attribut(s, "type");
    if (typ == "error") {
        xmpp_stanza_t* f = xmpp_stanza_get_child_by_name(s, "error");
        xmpp_stanza_t* grund = f ? xmpp_stanza_get_children(f) : nullptr;
        const char* g = grund ? xmpp_stanza_get_name(grund) : nullptr;
        Raum& raumZustand = r->second;
        // Only a conflict over the nick we last asked for, before we are in, leads to another try.
        // The count goes up last, when all else holds: with a limit of 3, the first two conflicts
        // retry and the third is reported.
        if (g && std::strcmp(g, "conflict") == 0 && !raumZustand.bereit &&
            nick == raumZustand.nick && ++raumZustand.versuche < NickVersucheHoechstens) {
            // Someone else sits under our nick: another one, unguessable.
            std::random_device quelle;
            static constexpr char hex[] = "0123456789abcdef";
            std::string neu = Adresse() + "#";
            // The mask keeps four bits, an index from 0 to 15; eight digits give 32 random bits.
            for (int i = 0; i < 8; ++i) neu += hex[quelle() & 0xF];
            if (ereignisse.verworfen)
                ereignisse.verworfen("the nick " + nick + " is taken in " + raum +
                                     ": entering as " + neu);
            // Kept because Botschaft recognises our own reflected messages by this nick.
            raumZustand.nick = neu;
            Eintreten(raum, neu);
            return;
        }
        // Erased before the callback, so that the callback may enter the room again.
        raeume_.erase(r);
        if (ereignisse.raumFehler) ereignisse.raumFehler(raum, g ? g : "refused");
        return;
    }
    xmpp_stanza_t* x = xmpp_stanza_get_child_by_name_and_ns(s, "x", NsMucUser);
    std::string echt;
    bool selbst = false, neu = false, besitzer = false;
    if (x) {
        xmpp_stanza_t* item = xmpp_stanza_get_child_by_name(x, "item");
        echt = Nackt(Attribut(item, "jid"));
        besitzer = Attribut(item, "affiliation") == "owner";
        // Code 110 marks the presence as our own, 201 says that entering created the room. Both
        // are gathered before deciding, as they may come in either order.
        for (xmpp_stanza_t* c = xmpp_stanza_get_children(x); c; c = xmpp_stanza_get_next(c)) {
            const char* n = xmpp_stanza_get_name(c);
            if (n && std::strcmp(n, "status") == 0) {
                const std::string code = Attribut(c, "code");
                selbst |= code == "110";
                neu |= code == "201";
            }
        }
        if (xmpp_stanza_get_child_by_name(x, "destroy")) {
            raeume_.erase(r);
            if (ereignisse.raumFehler) ereignisse.raumFehler(raum, "destroyed");
            return;
        }
    }
    const bool da = typ != "unavailable";
    if (selbst && da && !r->second.bereit) {
        // Not ready yet: `bereit` waits for the room's answer to the form, in Antwort.
        if (neu && r->second.eroeffnen) {
            Konfigurieren(raum);
        } else if (neu) {
            // Entered a room that no one made: leave it rather than own an open room.
            RaumVerlassen(raum);
            if (ereignisse.raumFehler) ereignisse.raumFehler(raum, "no such game");
            return;
        } else {
            r->second.bereit = true;
            if (ereignisse.raumBereit) ereignisse.raumBereit(raum);
        }
    }
    // `r` is not used from here on, since a callback above may have changed `raeume_`.
    if (ereignisse.anwesenheit) ereignisse.anwesenheit(raum, nick, echt, da, besitzer);
}

void Verbindung::Antwort(xmpp_stanza_t* s) {
    const std::string id = Attribut(s, "id");
    if (!id.starts_with("konfig-")) return;
    // Skips the 7 characters of "konfig-".
    const std::string raum = id.substr(7);
    const auto r = raeume_.find(raum);
    // The room may have been left meanwhile, and only an answer from the room itself counts.
    if (r == raeume_.end() || Nackt(Attribut(s, "from")) != raum) return;
    if (Attribut(s, "type") == "result") {
        r->second.bereit = true;
        if (ereignisse.raumBereit) ereignisse.raumBereit(raum);
    } else {
        if (ereignisse.raumFehler) ereignisse.raumFehler(raum, "the room cannot be set up");
    }
}

void Verbindung::Botschaft(xmpp_stanza_t* s) {
    const std::string von = Attribut(s, "from");
    // Invitations and refusals come from a person's address, not from a room, so they are handled
    // before the check for our rooms.
    if (xmpp_stanza_t* e = xmpp_stanza_get_child_by_name_and_ns(s, "x", NsEinladung)) {
        const std::string raum = Attribut(e, "jid");
        if (IstAdresse(raum) && IstAdresse(Nackt(von)) && ereignisse.einladung)
            ereignisse.einladung(Nackt(von), raum);
        return;
    }
    if (xmpp_stanza_t* a =
            xmpp_stanza_get_child_by_name_and_ns(s, "absage", std::string(Namensraum).c_str())) {
        const std::string raum = Attribut(a, "raum");
        if (IstAdresse(raum) && IstAdresse(Nackt(von)) && ereignisse.absage)
            ereignisse.absage(Nackt(von), raum);
        return;
    }
    xmpp_stanza_t* spiel = xmpp_stanza_get_child_by_name_and_ns(s, std::string(Element).c_str(),
                                                                std::string(Namensraum).c_str());
    if (!spiel) {
        // Only something that looks like a game message is logged; ordinary chat passes without a
        // word.
        if (xmpp_stanza_get_child_by_name(s, std::string(Element).c_str()) && ereignisse.verworfen)
            ereignisse.verworfen("a game message in another namespace from " + von);
        return;
    }
    const std::string raum = Nackt(von);
    const auto r = raeume_.find(raum);
    const std::string typ = Attribut(s, "type");
    if (r == raeume_.end() || (typ != "groupchat" && typ != "chat") ||
        von.size() <= raum.size() + 1) {
        if (ereignisse.verworfen)
            ereignisse.verworfen("a game message outside our rooms from " + von);
        return;
    }
    if (xmpp_stanza_get_child_by_ns(s, NsVerzoegert)) return; // history
    const std::string nick = von.substr(raum.size() + 1);
    // A room sends each groupchat message back to its sender too; handled again, our own calls
    // would look like someone else's.
    if (nick == r->second.nick) return; // our own, reflected
    char* text = xmpp_stanza_get_text(spiel);
    std::string nutzlast = text ? text : "";
    // The text is a copy made by libstrophe, null when the element is empty, and must go back to
    // the context's own allocator.
    if (text) xmpp_free(ctx_, text);
    empfangen += static_cast<long long>(nutzlast.size());
    if (ereignisse.nachricht) ereignisse.nachricht(raum, nick, nutzlast);
}

} // namespace weidefehde::netz
