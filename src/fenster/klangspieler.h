// Sound playback lives in a module of its own: Qt Multimedia and the audio
// system behind it cost several megabytes, so they enter the program only
// when a sound is really played. The outputs are counted in a child process.
#pragma once

#include <QObject>
#include <QProcess>
#include <QUrl>

#include <optional>

namespace weidefehde {

class Klangspieler : public QObject {
  public:
    using QObject::QObject;
    // Plays `quelle`; a cue replaces one that is still sounding.
    virtual void Spielen(const QUrl& quelle) = 0;
    virtual void Stoppen() = 0;
};

// The module's entry points, looked up by these names.
using KlangspielerNeu = Klangspieler* (*)(QObject* eltern);
using AudioAusgaengeZaehler = int (*)();
inline constexpr const char* KlangspielerNeuName = "weidefehde_klangspieler_neu";
inline constexpr const char* AudioAusgaengeName = "weidefehde_audio_ausgaenge";

// Loads the module on first use; nullptr when it is missing or lacks `name`.
QFunctionPointer Klangfunktion(const char* name);

// The number of audio outputs, asked in this process (loads the module); 0
// without the module.
int AudioAusgaengeHier();

// The argument that makes the program print the number of audio outputs and end.
inline constexpr const char* AudioZaehlenArgument = "--audio-ausgaenge-zaehlen";

// Starts counting the audio outputs in a child process (this program run with
// AudioZaehlenArgument); QtOberflaeche::AudioGeraete collects the answer.
void AudioZaehlungStarten();
// The child's answer, waiting for it if need be; none when no count was started.
std::optional<int> AudioZaehlungErgebnis();
// The counting child while it still runs, else nullptr: its finished() signal
// tells when AudioZaehlungErgebnis() answers without waiting.
QProcess* AudioZaehlungLaeuft();

} // namespace weidefehde
