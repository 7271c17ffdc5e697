#include "klangspieler.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>
#include <QtEndian>

namespace weidefehde {

namespace {

// A sink is kept this long (ms) after its cue has been read before it is
// stopped: stopping discards what the sound server still holds.
constexpr int Nachklang = 1000;
// Silence played before and after every cue, in microseconds.
constexpr qint64 Vorlauf = 50000;
constexpr qint64 Nachlauf = 300000;

quint32 Wort32(const QByteArray& d, qsizetype i) {
    return qFromLittleEndian<quint32>(d.constData() + i);
}
quint16 Wort16(const QByteArray& d, qsizetype i) {
    return qFromLittleEndian<quint16>(d.constData() + i);
}

} // namespace

std::optional<Wave> WaveLesen(const QByteArray& datei) {
    if (datei.size() < 12 || !datei.startsWith("RIFF") || datei.mid(8, 4) != "WAVE") return {};
    Wave w;
    bool formatGelesen = false;
    for (qsizetype i = 12; i + 8 <= datei.size();) {
        const QByteArray art = datei.mid(i, 4);
        const qsizetype laenge = Wort32(datei, i + 4);
        const qsizetype inhalt = i + 8;
        if (laenge > datei.size() - inhalt) return {};
        if (art == "fmt ") {
            if (laenge < 16 || Wort16(datei, inhalt) != 1) return {}; // integer PCM only
            const int kanaele = Wort16(datei, inhalt + 2);
            const int rate = static_cast<int>(Wort32(datei, inhalt + 4));
            const int bits = Wort16(datei, inhalt + 14);
            if (kanaele < 1 || rate < 1) return {};
            w.format.setChannelCount(kanaele);
            w.format.setSampleRate(rate);
            if (bits == 8)
                w.format.setSampleFormat(QAudioFormat::UInt8);
            else if (bits == 16)
                w.format.setSampleFormat(QAudioFormat::Int16);
            else if (bits == 32)
                w.format.setSampleFormat(QAudioFormat::Int32);
            else
                return {};
            formatGelesen = true;
        } else if (art == "data") {
            if (!formatGelesen) return {};
            w.daten = datei.mid(inhalt, laenge);
            return w;
        }
        i = inhalt + laenge + (laenge & 1); // chunks are padded to even sizes
    }
    return {};
}

int AudioAusgaenge() {
    return static_cast<int>(QMediaDevices::audioOutputs().size());
}

Klangspieler::Klangspieler(QObject* eltern) : QObject(eltern), ruhe_(new QTimer(this)) {
    ruhe_->setSingleShot(true);
    connect(ruhe_, &QTimer::timeout, this, &Klangspieler::Stoppen);
}

Klangspieler::~Klangspieler() {
    Stoppen();
}

bool Klangspieler::Spielen(const QString& datei) {
    auto it = klaenge_.find(datei);
    if (it == klaenge_.end()) {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly)) return false;
        auto wave = WaveLesen(f.readAll());
        if (!wave) return false;
        // A stream loses a few milliseconds as it starts, and what the server
        // still holds when it is stopped: silence on both sides takes the loss.
        const QAudioFormat& format = wave->format;
        const char null = format.sampleFormat() == QAudioFormat::UInt8 ? '\x80' : '\0';
        QByteArray daten(format.bytesForDuration(Vorlauf), null);
        daten += wave->daten;
        daten.append(format.bytesForDuration(Nachlauf), null);
        wave->daten = daten;
        it = klaenge_.emplace(datei, std::move(*wave)).first;
    }
    Stoppen();
    const Wave& w = it->second;
    if (!sink_ || format_ != w.format) {
        if (sink_) sink_->deleteLater();
        format_ = w.format;
        sink_ = new QAudioSink(QMediaDevices::defaultAudioOutput(), format_, this);
    }
    // The whole cue fits the sink's buffer, so that the server takes it at once
    // and no slow turn of the event loop can starve it.
    sink_->setBufferSize(w.daten.size());
    puffer_.setData(w.daten);
    puffer_.open(QIODevice::ReadOnly);
    sink_->start(&puffer_);
    // The sink reads the last sample long before it sounds: it is stopped only
    // once the cue has surely played.
    ruhe_->start(static_cast<int>(format_.durationForBytes(w.daten.size()) / 1000) + Nachklang);
    return sink_->error() == QAudio::NoError;
}

void Klangspieler::Stoppen() {
    ruhe_->stop();
    if (sink_ && sink_->state() != QAudio::StoppedState) sink_->stop();
    puffer_.close();
}

} // namespace weidefehde
