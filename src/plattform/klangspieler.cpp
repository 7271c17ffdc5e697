#include "klangspieler.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>
#include <QtEndian>

#include <atomic>
#include <utility>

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

// What the GUI thread and the sound thread share; only ever held for a moment,
// never while the audio stack is called.
struct Klangpost {
    QMutex sperre;
    QWaitCondition beantwortet;
    // The cue waiting for the sound thread, and since when.
    std::optional<Wave> naechster;
    QElapsedTimer seit;
    bool geweckt = false;
    bool stoppen = false;
    std::optional<int> ausgaenge;
    // The player has gone: nothing may be sent to it any more.
    Klangspieler* spieler = nullptr;
};

// Lives on the sound thread; the only place that calls the audio stack.
class Klangwerk : public QObject {
  public:
    explicit Klangwerk(std::shared_ptr<Klangpost> post) : post_(std::move(post)) {}
    ~Klangwerk() override {
        // A sink's destructor runs the event loop: nothing queued for this worker
        // may reach it then, and its members are already going.
        endet_ = true;
        QCoreApplication::removePostedEvents(this);
        if (ruhe_) ruhe_->stop();
        ruhe_ = nullptr;
        sink_ = nullptr;
        geraete_ = nullptr;
    }

    void Beginnen() {
        ruhe_ = new QTimer(this);
        ruhe_->setSingleShot(true);
        connect(ruhe_, &QTimer::timeout, this, &Klangwerk::Stoppen);
        // A server that goes away and comes back changes the outputs.
        geraete_ = new QMediaDevices(this);
        connect(geraete_, &QMediaDevices::audioOutputsChanged, this, &Klangwerk::Zaehlen);
        Zaehlen();
    }

    void Zaehlen() {
        if (endet_) return;
        const int n = AudioAusgaenge();
        QMutexLocker l(&post_->sperre);
        post_->ausgaenge = n;
        post_->beantwortet.wakeAll();
        if (Klangspieler* s = post_->spieler)
            QMetaObject::invokeMethod(
                s, [s, n] { emit s->AusgaengeGeaendert(n); }, Qt::QueuedConnection);
    }

    void Abarbeiten() {
        if (endet_) return;
        std::optional<Wave> w;
        bool stoppen = false;
        {
            QMutexLocker l(&post_->sperre);
            post_->geweckt = false;
            stoppen = std::exchange(post_->stoppen, false);
            // A cue that waited while the server held this thread is late: dropped.
            if (post_->naechster && post_->seit.elapsed() <= Frist) w = std::move(post_->naechster);
            post_->naechster.reset();
        }
        if (stoppen || w) Stoppen();
        if (w) Abspielen(*w);
    }

    void Stoppen() {
        if (endet_) return;
        if (ruhe_) ruhe_->stop();
        if (sink_ && sink_->state() != QAudio::StoppedState) sink_->stop();
        puffer_.close();
    }

    // How long (ms) a cue may wait for the sound thread before it is dropped.
    static constexpr int Frist = 100;

  private:
    void Abspielen(const Wave& w) {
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
    }

    std::shared_ptr<Klangpost> post_;
    QAudioSink* sink_ = nullptr;
    QAudioFormat format_;
    QBuffer puffer_;
    // Stops the sink once its cue has surely sounded.
    QTimer* ruhe_ = nullptr;
    QMediaDevices* geraete_ = nullptr;
    bool endet_ = false;
};

namespace {
std::atomic<bool> festgefahren{false};
} // namespace

Klangspieler::Klangspieler(QObject* eltern)
    : QObject(eltern), post_(std::make_shared<Klangpost>()), faden_(std::make_unique<QThread>()),
      werk_(new Klangwerk(post_)) {
    post_->spieler = this;
    faden_->setObjectName(QStringLiteral("Klang"));
    werk_->moveToThread(faden_.get());
    connect(faden_.get(), &QThread::finished, werk_, &QObject::deleteLater);
    faden_->start();
    QMetaObject::invokeMethod(
        werk_, [w = werk_] { w->Beginnen(); }, Qt::QueuedConnection);
}

Klangspieler::~Klangspieler() {
    {
        QMutexLocker l(&post_->sperre);
        post_->spieler = nullptr;
        post_->naechster.reset();
    }
    QMetaObject::invokeMethod(
        werk_, [w = werk_] { w->Stoppen(); }, Qt::QueuedConnection);
    faden_->quit();
    if (faden_->wait(QDeadlineTimer(1500))) return;
    // The thread waits inside the sound server: it and its worker are left to the
    // end of the process, which must not wait for them.
    festgefahren = true;
    static_cast<void>(faden_.release());
}

bool Klangspieler::Festgefahren() {
    return festgefahren;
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
    QMutexLocker l(&post_->sperre);
    post_->naechster = it->second;
    post_->seit.start();
    if (!std::exchange(post_->geweckt, true))
        QMetaObject::invokeMethod(
            werk_, [w = werk_] { w->Abarbeiten(); }, Qt::QueuedConnection);
    return true;
}

void Klangspieler::Stoppen() {
    QMutexLocker l(&post_->sperre);
    post_->naechster.reset();
    post_->stoppen = true;
    if (!std::exchange(post_->geweckt, true))
        QMetaObject::invokeMethod(
            werk_, [w = werk_] { w->Abarbeiten(); }, Qt::QueuedConnection);
}

std::optional<int> Klangspieler::Ausgaenge() const {
    QMutexLocker l(&post_->sperre);
    return post_->ausgaenge;
}

std::optional<int> Klangspieler::AusgaengeAbwarten(int ms) {
    QMutexLocker l(&post_->sperre);
    if (!post_->ausgaenge) post_->beantwortet.wait(&post_->sperre, QDeadlineTimer(ms));
    return post_->ausgaenge;
}

} // namespace weidefehde
