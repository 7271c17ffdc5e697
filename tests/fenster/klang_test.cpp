// The cues are read from their WAVE resources; the player never blocks or
// crashes, with or without an audio output.
#include "klangspieler.h"
#include "spiel.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace weidefehde {
namespace {

// Fixes the byte order whatever the host's, as RIFF wants it: 1000 becomes E8 03 00 00.
QByteArray Wort32(quint32 w) {
    QByteArray b(4, '\0');
    qToLittleEndian(w, b.data());
    return b;
}

// A RIFF file from its chunks.
QByteArray Riff(const QList<QPair<QByteArray, QByteArray>>& chunks) {
    // The form type counts towards the outer size, while "RIFF" and the size field itself do not,
    // so the length is taken once all chunks are appended.
    QByteArray inhalt = "WAVE";
    for (const auto& [art, daten] : chunks) {
        inhalt += art + Wort32(static_cast<quint32>(daten.size())) + daten;
        // The pad byte keeps the next chunk on an even offset but is not counted in the chunk's
        // own size: "abc" states 3 and occupies 4 bytes.
        if (daten.size() & 1) inhalt += '\0';
    }
    return "RIFF" + Wort32(static_cast<quint32>(inhalt.size())) + inhalt;
}

// The 16-byte format body. Byte rate and frame size are derived so that they agree with the other
// fields: 44100 Hz, 2 channels and 16 bits give 176400 bytes per second and 4 bytes per frame.
QByteArray Fmt(quint16 art, quint16 kanaele, quint32 rate, quint16 bits) {
    QByteArray f(16, '\0');
    qToLittleEndian(art, f.data());
    qToLittleEndian(kanaele, f.data() + 2);
    qToLittleEndian(rate, f.data() + 4);
    qToLittleEndian(rate * kanaele * bits / 8, f.data() + 8);
    qToLittleEndian<quint16>(kanaele * bits / 8, f.data() + 12);
    qToLittleEndian(bits, f.data() + 14);
    return f;
}

TEST(Klang, EveryCueResourceReadsAsSixteenBitMonoWithSamples) {
    for (int i = 0; i < KlangAnzahl; ++i) {
        const auto name = Name(static_cast<Klang>(i));
        SCOPED_TRACE(std::string(name));
        QFile f(QStringLiteral(":/klaenge/") + QString::fromUtf8(name.data(), name.size()) +
                QStringLiteral(".wav"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const auto w = WaveLesen(f.readAll());
        ASSERT_TRUE(w);
        EXPECT_EQ(w->format.sampleFormat(), QAudioFormat::Int16);
        EXPECT_EQ(w->format.channelCount(), 1);
        // durationForBytes counts in microseconds.
        EXPECT_GT(w->format.durationForBytes(w->daten.size()), 200000); // over 0.2 s
    }
}

TEST(Klang, ChunksBeforeTheSamplesAreSkippedOddSizesIncluded) {
    // LIST has three bytes plus padding. A reader that steps on by the stated size alone lands on
    // the pad byte and misses "data".
    const auto w = WaveLesen(Riff(
        {{"fmt ", Fmt(1, 2, 44100, 16)}, {"LIST", "abc"}, {"data", QByteArray("\1\2\3\4", 4)}}));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->format.sampleRate(), 44100);
    EXPECT_EQ(w->format.channelCount(), 2);
    EXPECT_EQ(w->daten, QByteArray("\1\2\3\4", 4));
}

TEST(Klang, WhatIsNotIntegerPcmIsRefused) {
    const struct {
        const char* fall;
        QByteArray datei;
    } faelle[] = {
        {"empty", QByteArray()},
        {"not RIFF", QByteArray("OggS0000WAVEfmt ")},
        {"float samples", Riff({{"fmt ", Fmt(3, 1, 22050, 32)}, {"data", "abcd"}})},
        {"24-bit samples", Riff({{"fmt ", Fmt(1, 1, 22050, 24)}, {"data", "abcdef"}})},
        {"samples before the format", Riff({{"data", "abcd"}, {"fmt ", Fmt(1, 1, 22050, 16)}})},
        {"no samples", Riff({{"fmt ", Fmt(1, 1, 22050, 16)}})},
        {"chunk longer than the file",
         Riff({{"fmt ", Fmt(1, 1, 22050, 16)}}) + "data" + Wort32(1000) + "ab"},
    };
    // The case's label is printed on failure, since all cases share this one line.
    for (const auto& f : faelle) EXPECT_FALSE(WaveLesen(f.datei)) << f.fall;
}

TEST(Klang, PlayingNeverBlocksAndAMissingCueIsRefused) {
    Klangspieler spieler;
    // Only the missing cue has a result that holds on every machine; what the existing cues return
    // is left unchecked because it may depend on the audio output.
    EXPECT_FALSE(spieler.Spielen(QStringLiteral(":/klaenge/GIBT_ES_NICHT.wav")));
    // With or without an audio output: no crash, no wait.
    spieler.Spielen(QStringLiteral(":/klaenge/RES_ZUG.wav"));
    // Starts while the cue before it may still be sounding, so a change of cue in mid-play is
    // covered too.
    spieler.Spielen(QStringLiteral(":/klaenge/RES_LACHE.wav"));
    spieler.Stoppen();
    EXPECT_GE(AudioAusgaenge(), 0);
}

} // namespace
} // namespace weidefehde
