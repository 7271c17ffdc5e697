// One XMPP account's connection through libstrophe, driven by its owner's event
// loop: the owner watches Socket() and calls Verarbeiten() when it is readable,
// after sending, and at least every TaktMs. Nothing here blocks but the lookup
// of the server's address.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

struct _xmpp_ctx_t;
struct _xmpp_conn_t;
struct _xmpp_stanza_t;

namespace weidefehde::netz {

struct Konto {
    std::string jid;      // anna@weide.example
    std::string passwort; // held in memory only, never written or logged
    std::string server;   // empty: found from the address's domain
    unsigned short port = 0;
    std::string ca; // the certificates to trust (PEM file); empty: the system's
};

// Why a connection failed or ended, as the player is told it.
enum class Verbindungsfehler {
    Keiner,
    Zertifikat,      // the server's certificate is not trusted
    Passwort,        // the server refused the login
    ServerUnbekannt, // the server's address cannot be found
    KeineAntwort,    // nothing came back from the server
    Abgerissen,      // a connection lost, or refused by the system
    Raum,            // the game's room cannot be entered (Netzspiel's)
};

// How libstrophe tells that a connection ended.
struct Abbruch {
    std::string zertifikat;      // why the certificate failed, if it did
    int fehler = 0;              // the system's error number
    const char* strom = nullptr; // the server's stream error, if it sent one
    bool warVerbunden = false;   // the connection had stood
    bool geantwortet = false;    // the server answered (TLS stood)
};
// The kind of the end, and its reason for logs and tests (English).
std::pair<Verbindungsfehler, std::string> Abbruchgrund(const Abbruch& a);

// "anna@weide.example/x" -> "anna@weide.example"
std::string Nackt(std::string_view jid);
// Whether the text is a plausible bare address (local part, one @, a domain).
bool IstAdresse(std::string_view jid);

class Verbindung {
  public:
    struct Ereignisse {
        std::function<void()> verbunden;
        // Lost or never made; `grund` says why (English, for logs and tests),
        // Fehler() what kind of trouble it was.
        std::function<void(const std::string& grund)> getrennt;
        std::function<void(const std::string& von, const std::string& raum)> einladung;
        // An invited player said no to the room's invitation.
        std::function<void(const std::string& von, const std::string& raum)> absage;
        // A room's occupant came (`da`) or went; `echt` is their bare address
        // as the room tells it, empty when the room hides it; `besitzer`: the
        // room's owner (the host), as the server says.
        std::function<void(const std::string& raum, const std::string& nick,
                           const std::string& echt, bool da, bool besitzer)>
            anwesenheit;
        // Our payload in a live group message (history is skipped), or in a
        // private one from an occupant of the room.
        std::function<void(const std::string& raum, const std::string& nick,
                           const std::string& nutzlast)>
            nachricht;
        std::function<void(const std::string& raum)> raumBereit;
        std::function<void(const std::string& raum, const std::string& grund)> raumFehler;
        // A stanza that was dropped, and why.
        std::function<void(const std::string& grund)> verworfen;
    };

    static constexpr int TaktMs = 200;

    Verbindung();
    ~Verbindung();
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;

    // Starts connecting (again); the answer comes as `verbunden` or `getrennt`.
    void Verbinden(const Konto& konto);
    void Trennen();
    bool IstVerbunden() const { return verbunden_; }
    // The kind of the last end; Keiner while connected.
    Verbindungsfehler Fehler() const { return fehler_; }
    bool Verbindet() const { return verbindet_; }
    int Socket() const { return socket_; }
    void Verarbeiten();
    std::string Adresse() const { return Nackt(konto_.jid); }

    // Enters a room with our bare address as nick; `eroeffnen`: a room that is
    // new is made members-only and persistent, its members' addresses visible.
    // A nick taken by another occupant is tried again with a random suffix, a
    // few times: every machine trusts the real addresses the room tells, never nicks.
    void RaumBetreten(const std::string& raum, bool eroeffnen);
    static constexpr int NickVersucheHoechstens = 4;
    // Our nick in the room (entered or being entered), empty when not there.
    std::string Nick(const std::string& raum) const;
    void RaumVerlassen(const std::string& raum);
    void RaumAufloesen(const std::string& raum);
    void Mitglied(const std::string& raum, const std::string& jid);
    void Einladen(const std::string& raum, const std::string& jid);
    // Tells the host who invited us that we do not come.
    void Absagen(const std::string& raum, const std::string& gastgeber);
    void Senden(const std::string& raum, const std::string& nutzlast);
    // Our payload to one occupant of the room alone (a private message through the room).
    void Privat(const std::string& raum, const std::string& nick, const std::string& nutzlast);
    // Any stanza as text (the tests' hostile client).
    void RohSenden(const std::string& xml);

    Ereignisse ereignisse;

    // Bytes of our payloads sent and received (the benchmark).
    long long gesendet = 0;
    long long empfangen = 0;

    // Internal: libstrophe's callbacks.
    void Zustand(int ereignis, int fehler, const char* stromfehler);
    int Stanza(_xmpp_stanza_t* s);
    void SocketGeoeffnet(int fd) { socket_ = fd; }
    void Zertifikatfehler(const std::string& warum) { tlsFehler_ = warum; }

  private:
    void Schicken(const std::string& xml);
    void Anwesenheit(_xmpp_stanza_t* s);
    void Botschaft(_xmpp_stanza_t* s);
    void Antwort(_xmpp_stanza_t* s);
    void Konfigurieren(const std::string& raum);

    _xmpp_ctx_t* ctx_ = nullptr;
    _xmpp_conn_t* conn_ = nullptr;
    Konto konto_;
    bool verbunden_ = false;
    bool verbindet_ = false;
    bool gesichert_ = false; // the server answered: TLS stood
    int socket_ = -1;
    std::string tlsFehler_;
    Verbindungsfehler fehler_ = Verbindungsfehler::Keiner;
    void Getrennt(Verbindungsfehler fehler, const std::string& grund);
    void Eintreten(const std::string& raum, const std::string& nick);
    // Rooms we are in or entering.
    struct Raum {
        bool bereit = false;
        bool eroeffnen = false;
        std::string nick;
        int versuche = 0;
    };
    std::map<std::string, Raum> raeume_;
    long zaehler_ = 0;
};

} // namespace weidefehde::netz
