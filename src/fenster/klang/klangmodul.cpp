// The sound module: QSoundEffect playback and the count of audio outputs.
#include "klangspieler.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

#include <map>

namespace {

// Plays each sound through a QSoundEffect created on the first request for its URL and reused
// afterwards; two C functions hand out the player and the output count.
class Effektspieler final : public weidefehde::Klangspieler {
  public:
    using Klangspieler::Klangspieler;

    void Spielen(const QUrl& quelle) override {
        auto& effekt = effekte_[quelle.toString()];
        if (!effekt) {
            effekt = new QSoundEffect(this);
            effekt->setSource(quelle);
        }
        // Stops this effect too, so a repeated cue starts afresh and two cues never overlap.
        Stoppen();
        effekt->play();
    }

    void Stoppen() override {
        for (auto& [name, effekt] : effekte_) effekt->stop();
    }

  private:
    std::map<QString, QSoundEffect*> effekte_; // owned as Qt children
};

} // namespace

// With a null `eltern` the caller must delete the player.
extern "C" Q_DECL_EXPORT weidefehde::Klangspieler* weidefehde_klangspieler_neu(QObject* eltern) {
    return new Effektspieler(eltern);
}

extern "C" Q_DECL_EXPORT int weidefehde_audio_ausgaenge() {
    return static_cast<int>(QMediaDevices::audioOutputs().size());
}
