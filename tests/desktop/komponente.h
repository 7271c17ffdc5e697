// Real desktop components started privately for one test and stopped after it.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace weidefehde {

// Under CI a component that cannot start fails the test; elsewhere the test is
// skipped with the reason.
bool UnterCI();
#define KOMPONENTE_FEHLT(grund)                                                                    \
    do {                                                                                           \
        if (::weidefehde::UnterCI()) FAIL() << (grund);                                            \
        GTEST_SKIP() << (grund);                                                                   \
    } while (false)

// Waits, running the event loop, until `bedingung` holds; false after `ms`.
bool Warten(const std::function<bool()>& bedingung, int ms);

// A started program that is terminated (and, if need be, killed) with its owner.
class Dienst {
  public:
    Dienst() = default;
    ~Dienst();
    Dienst(const Dienst&) = delete;
    Dienst& operator=(const Dienst&) = delete;

    // Starts `programm`; false when it cannot be started. `gemischt` merges
    // its error output into its output.
    bool Starten(const QString& programm, const QStringList& argumente,
                 const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment()) {
        return Starten(true, programm, argumente, umgebung);
    }
    bool Starten(bool gemischt, const QString& programm, const QStringList& argumente,
                 const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment());
    bool Laeuft() const;
    void Beenden();
    // What it wrote so far, both channels.
    QString Ausgabe();
    QProcess& prozess() { return *p_; }

  private:
    std::unique_ptr<QProcess> p_;
    QByteArray ausgabe_;
};

// A PulseAudio server of its own with one null sink named "senke".
class PulseServer {
  public:
    PulseServer();
    // Empty when the server runs, else why not.
    QString fehler;
    // The value for PULSE_SERVER.
    QString adresse() const { return QStringLiteral("unix:") + socket_; }
    // The server's process, to stop and continue it as a stalled server.
    qint64 pid() { return server_.prozess().processId(); }
    // Ends the server and starts a new one on the same socket.
    void Neustarten();

  private:
    void Starten();
    QTemporaryDir dir_;
    QString socket_;
    QString konfiguration_;
    Dienst server_;
};

// A CUPS print server of its own, on a local socket, with no printers yet.
class CupsServer {
  public:
    CupsServer();
    QString fehler;
    // The value for CUPS_SERVER.
    QString adresse() const { return socket_; }
    // Runs one of CUPS' command line tools against this server; its output,
    // or nothing when it failed.
    std::optional<QString> Befehl(const QString& programm, const QStringList& argumente) const;
    // The documents of every job taken, in the order of the jobs.
    QStringList Auftragsdateien() const;
    void Beenden() { server_.Beenden(); }
    // A driver description like cups-pdf's whose filter always fails.
    QString ScheiterndeTreiberdatei() const;
    // The server's error log, to explain a failure.
    QString Fehlerprotokoll() const;

  private:
    QTemporaryDir dir_;
    QString socket_;
    Dienst server_;
};

// Runs a command to its end; its output, or nothing when it failed.
std::optional<QString>
Ausfuehren(const QString& programm, const QStringList& argumente,
           const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment());

// An X server of its own (Xvfb, 1280 x 1024) with the openbox window manager.
class XServer {
  public:
    XServer();
    QString fehler;
    // The value for DISPLAY.
    QString anzeige;
    // The environment of a program on this display.
    QProcessEnvironment Umgebung() const;

  private:
    Dienst xvfb_;
    Dienst wm_;
};

// A Wayland compositor of its own: weston headless with the pixman renderer,
// one 1280 x 1024 output and its debug protocol (screenshots, scene reports),
// in a runtime folder of its own.
class WestonServer {
  public:
    WestonServer();
    QString fehler;
    QString laufzeit() const { return dir_.path(); }
    // The environment of a program on this compositor (Qt's Wayland platform).
    QProcessEnvironment Umgebung() const;
    // The compositor's own report of what it shows (`weston-debug scene-graph`).
    QString Szene() const;

  private:
    QTemporaryDir dir_;
    QString sockel_;
    Dienst weston_;
};

// A session bus of its own with the accessibility bus and its registry, the way
// a screen reader reaches a program.
class ZugangsBus {
  public:
    // `basis` gives the runtime folder the buses keep their sockets in.
    explicit ZugangsBus(const QProcessEnvironment& basis);
    QString fehler;
    // `umgebung` with this bus and Qt's accessibility switched on.
    QProcessEnvironment Umgebung(QProcessEnvironment umgebung) const;

  private:
    QString adresse_;
    Dienst bus_;
    Dienst starter_;
    Dienst register_;
};

// The game itself, started on a display of its own with no sound server.
// Its state folder is one of its own unless the environment names one: a
// program on the tester's folder would find the game open elsewhere.
class Spielprozess {
  public:
    explicit Spielprozess(QProcessEnvironment umgebung);
    QString fehler;

  private:
    // Declared before the program, so that it outlives it.
    QTemporaryDir zustand_;

  public:
    Dienst programm;
};

} // namespace weidefehde
