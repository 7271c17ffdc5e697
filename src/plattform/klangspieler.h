// Sound playback with Qt Multimedia: the cues are WAVE resources of the
// program, played through one audio sink, so that a new cue replaces one that
// is still sounding.
//
// Every call into the audio stack runs on a thread of its own: a sound server
// that stops answering holds up that thread, never the game.
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>

#include <map>
#include <memory>
#include <optional>

namespace weidefehde {

// The samples of a PCM WAVE file and their format.
struct Wave {
    QAudioFormat format;
    QByteArray daten;
};
// Reads a RIFF/WAVE file with integer PCM samples; none for anything else.
std::optional<Wave> WaveLesen(const QByteArray& datei);

// The number of audio outputs the system offers. Asks the sound server and may
// wait for it: never call it on the GUI thread.
int AudioAusgaenge();

class Klangwerk;
struct Klangpost;

class Klangspieler : public QObject {
    Q_OBJECT
  public:
    explicit Klangspieler(QObject* eltern = nullptr);
    ~Klangspieler() override;

    // Hands the WAVE file `datei` (a resource path) to the sound thread, which
    // plays it to its end; a cue replaces one that is still sounding. Never
    // waits: a cue the sound thread has not taken within a moment is dropped.
    // False when the file cannot be played at all.
    bool Spielen(const QString& datei);
    void Stoppen();

    // The number of audio outputs, once the sound thread has learnt it.
    std::optional<int> Ausgaenge() const;
    // The same, waiting at most `ms` for the first answer.
    std::optional<int> AusgaengeAbwarten(int ms);

    // True once a sound thread could not be ended because the sound server
    // holds it: the process must then end without its static destructors,
    // which would wait for that server too.
    static bool Festgefahren();

  signals:
    // The sound thread learnt the number of outputs (at start, and whenever
    // the system's outputs change).
    void AusgaengeGeaendert(int anzahl);

  private:
    // The cues read so far, with their silence around them.
    std::map<QString, Wave> klaenge_;
    std::shared_ptr<Klangpost> post_;
    std::unique_ptr<QThread> faden_;
    Klangwerk* werk_;
};

} // namespace weidefehde
