// Sound playback with Qt Multimedia: the cues are WAVE resources of the
// program, played through one audio sink, so that a new cue replaces one that
// is still sounding.
#pragma once

#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <QString>

#include <map>
#include <optional>

class QAudioSink;
class QTimer;

namespace weidefehde {

// The samples of a PCM WAVE file and their format.
struct Wave {
    QAudioFormat format;
    QByteArray daten;
};
// Reads a RIFF/WAVE file with integer PCM samples; none for anything else.
std::optional<Wave> WaveLesen(const QByteArray& datei);

// The number of audio outputs the system offers.
int AudioAusgaenge();

class Klangspieler : public QObject {
    Q_OBJECT
  public:
    explicit Klangspieler(QObject* eltern = nullptr);
    ~Klangspieler() override;

    // Plays the WAVE file `datei` (a resource path) to its end; a cue replaces
    // one that is still sounding. False when it cannot be played.
    bool Spielen(const QString& datei);
    void Stoppen();

  private:
    QAudioSink* sink_ = nullptr;
    QAudioFormat format_;
    QBuffer puffer_;
    // Stops the sink once its cue has surely sounded.
    QTimer* ruhe_;
    // The cues read so far, with their silence around them.
    std::map<QString, Wave> klaenge_;
};

} // namespace weidefehde
