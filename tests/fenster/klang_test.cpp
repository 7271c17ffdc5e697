// The sound module is found beside the program and offers what the platform asks for.
#include "klangspieler.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace weidefehde {
namespace {

TEST(Klangmodul, LoadsAndOffersPlayerAndOutputCount) {
    ASSERT_NE(Klangfunktion(KlangspielerNeuName), nullptr);
    ASSERT_NE(Klangfunktion(AudioAusgaengeName), nullptr);
    EXPECT_EQ(Klangfunktion("weidefehde_gibt_es_nicht"), nullptr);

    const auto neu = reinterpret_cast<KlangspielerNeu>(Klangfunktion(KlangspielerNeuName));
    QObject eltern;
    Klangspieler* spieler = neu(&eltern);
    ASSERT_NE(spieler, nullptr);
    EXPECT_EQ(spieler->parent(), &eltern);
    // Playing with or without an audio device must neither crash nor block.
    spieler->Spielen(QUrl(QStringLiteral("qrc:/klaenge/RES_ZUG.wav")));
    spieler->Stoppen();
    EXPECT_GE(AudioAusgaengeHier(), 0);
}

} // namespace
} // namespace weidefehde
