// The kept game on disk: spielstand.json in a state folder that this program
// locks while it runs. A second program on the same folder neither offers,
// writes nor removes the game; writing never follows a link; when the game
// cannot be kept the player is told once, until keeping works again. A folder
// that is not the user's own, or that others may write in, is not used.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <utility>

namespace weidefehde {

// A file descriptor, closed with its owner.
class Deskriptor {
  public:
    Deskriptor() = default;
    explicit Deskriptor(int fd) : fd_(fd) {}
    ~Deskriptor() { Schliessen(); }
    Deskriptor(Deskriptor&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Deskriptor& operator=(Deskriptor&& o) noexcept {
        if (this != &o) {
            Schliessen();
            fd_ = std::exchange(o.fd_, -1);
        }
        return *this;
    }
    int fd() const { return fd_; }
    bool offen() const { return fd_ >= 0; }
    void Schliessen();

  private:
    int fd_ = -1;
};

class Ablage {
  public:
    Ablage() = default;
    Ablage(const Ablage&) = delete;
    Ablage& operator=(const Ablage&) = delete;

    // The folder; none (the default): nothing is kept.
    void OrdnerSetzen(const QString& ordner);
    QString Datei() const;
    // $XDG_STATE_HOME/weidefehde, by default ~/.local/state/weidefehde; the home
    // folder comes from the password database when HOME is not set. Empty when
    // there is no home folder at all.
    static QString StandardOrdner();

    // Writes the game at a settled point; false when it could not be kept.
    bool Schreiben(const std::string& text);
    // Nothing is left to resume.
    void Loeschen();
    // The kept text; empty text for a file that is no regular readable file
    // (to be put aside like a damaged one); none when there is nothing to offer.
    std::optional<std::string> Lesen();
    // Moves the kept file aside under a name not yet taken; returns the new path.
    std::string Beiseite();

    // What the player is still to be told (the game cannot be kept, or it is open
    // in another program); empty when nothing. Taken by the call.
    std::string Nachricht();
    // Why the kept game may be older than its last settled point; empty when it
    // is as current as this program can know.
    std::string Vorbehalt() const;

  private:
    enum class Zugang {
        Offen,      // not tried yet
        Eigen,      // locked by this program
        Anderswo,   // locked by another running program
        Ohne,       // no lock exists and none can be made: the folder cannot be written
        Ungesperrt, // the folder is fine but its lock cannot be taken: only read
        Fremd,      // not the user's own folder, or others may write in it: not used
    };
    Zugang Sperren();
    Zugang Ohne(int fehler);
    // The kept file or the folder may not be read: told as such.
    void Unlesbar();
    // One failure to keep or remove the game; told once per run of failures.
    void Gescheitert(const std::string& text);
    void Gelungen() { gemeldet_ = false; }

    QString ordner_;
    Deskriptor ordnerFd_; // the folder as checked; every file is reached through it
    Deskriptor sperre_;   // the lock file, held locked while this program runs
    Zugang zugang_ = Zugang::Offen;
    int sperrFehler_ = 0; // errno why the folder could not be locked
    bool gemeldet_ = false;
    std::string nachricht_;
};

} // namespace weidefehde
