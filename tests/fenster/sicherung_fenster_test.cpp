// The real windows keep a running game in the state folder and offer it at
// the next start, after the splash and before the demo is armed.
#include "hauptprogramm.h"
#include "programm.h"
#include "speed.h"
#include "start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace weidefehde {
namespace {

struct Dialogprotokoll {
    std::vector<std::string> fragen;
    std::vector<std::string> meldungen;
};

// A program as main() builds it, its state folder set before the board is
// built; the splash is driven step by step and the queued offer delivered.
std::unique_ptr<Programm> Starte(const QString& ordner, Dialogprotokoll& protokoll, bool ja) {
    auto p = std::make_unique<Programm>(0, Aufbau::NachBedarf);
    p->ui.SpielstandOrdnerSetzen(ordner);
    p->ui.DialogSetzen([&protokoll, ja](std::string_view text, std::string_view, bool frage) {
        (frage ? protokoll.fragen : protokoll.meldungen).emplace_back(text);
        return ja;
    });
    p->fmStart->zgProgress->stop();
    p->fmStart->show();
    for (int i = 0; i < 25; ++i) p->fmStart->zgProgressTimer();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return p;
}

// Anna and Bert, two humans, in the middle of a game: cows out, statistics
// counted, Bert to roll.
void MitteEinesSpiels(Programm& p) {
    p.ui.Aufruf([&] {
        Spiel& s = p.spiel;
        s.Neustart();
        s.Spielmodus_ = Spielmodus::Spiel;
        s.Spieler[0] = {.Wurf = 4,
                        .Name = "Anna",
                        .Farbe = clRed,
                        .Typ = 'm',
                        .Rauswuerfe = 2,
                        .Spielzuege = 7,
                        .Steine = 1};
        s.Spieler[1] = {.Wurf = 6,
                        .Name = "Bert",
                        .Farbe = clBlue,
                        .Typ = 'm',
                        .Deaths = 2,
                        .Spielzuege = 6,
                        .Ereignisse = 1};
        s.SpielerZahl = 2;
        s.KueheAufstellen(clRed, clBlue, 0, 0);
        s.FeldBelegen(99, clBlack);
        s.FeldBelegen(23, clRed);
        s.FeldBelegen(106, clBlack);
        s.FeldBelegen(31, clBlue);
        s.anzeige.bfSpieler = {"Anna", "Bert", "", ""};
        s.anzeige.caption = "Rinderwutgame";
        s.aktSpieler = 0;
        s.Augenzahl = 4;
        s.NaechsterZug();
    });
}

TEST(FensterSicherung, AGameKeptByOneRunIsOfferedAndResumedByTheNext) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    Dialogprotokoll erstes;
    std::string gesichert;
    std::array<Farbwert, FeldAnzahl> brett{};
    {
        auto a = Starte(ordner.path(), erstes, true);
        EXPECT_TRUE(erstes.fragen.empty()) << "nothing to offer on a first start";
        EXPECT_TRUE(a->ui.TimerLaeuft(Zeitgeber::zgDemo));
        MitteEinesSpiels(*a);
        ASSERT_TRUE(QFile::exists(ordner.filePath("spielstand.json")));
        gesichert = a->spiel.Gesichert();
        for (int f = 0; f < FeldAnzahl; ++f)
            brett[static_cast<std::size_t>(f)] = a->spiel.Belegung(f);
        // The window's close box ends the program; the kept game stays.
        a->fmSpielfeld->close();
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(QFile::exists(ordner.filePath("spielstand.json")));
    QFile datei(ordner.filePath("spielstand.json"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll().toStdString(), gesichert);
    EXPECT_FALSE(QFile::exists(ordner.filePath("spielstand.json.neu")));

    Dialogprotokoll zweites;
    auto b = Starte(ordner.path(), zweites, true);
    ASSERT_EQ(zweites.fragen.size(), 1u);
    EXPECT_EQ(zweites.fragen[0], "Es gibt ein unterbrochenes Spiel. Möchtest du es fortsetzen?");
    const Spiel& s = b->spiel;
    EXPECT_EQ(s.Spielmodus_, Spielmodus::Spiel);
    EXPECT_EQ(s.Modus_, Modus::Wuerfeln);
    for (int f = 0; f < FeldAnzahl; ++f)
        EXPECT_EQ(s.Belegung(f), brett[static_cast<std::size_t>(f)]) << f;
    EXPECT_EQ(s.Spieler[0].Rauswuerfe, 2);
    EXPECT_EQ(s.Spieler[1].Deaths, 2);
    EXPECT_EQ(s.Spieler[0].Spielzuege, 7);
    EXPECT_FALSE(b->ui.TimerLaeuft(Zeitgeber::zgDemo));
    // What the board window shows: names, dice labels, status, the button.
    EXPECT_EQ(b->fmSpielfeld->bfSpieler[0]->text(), "Anna");
    EXPECT_EQ(b->fmSpielfeld->bfSpieler[1]->text(), "Bert");
    EXPECT_EQ(b->fmSpielfeld->bfStatus->text(), "Bert, bitte würfeln!");
    EXPECT_EQ(b->fmSpielfeld->windowTitle(), "Rinderwutgame");
    EXPECT_TRUE(b->fmSpielfeld->isVisible());
}

TEST(FensterSicherung, NoDiscardsTheGameAndADamagedFileIsPutAsideWithANotice) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    Dialogprotokoll erstes;
    {
        auto a = Starte(ordner.path(), erstes, true);
        MitteEinesSpiels(*a);
    }
    Dialogprotokoll nein;
    {
        auto b = Starte(ordner.path(), nein, false);
        EXPECT_EQ(nein.fragen.size(), 1u);
        EXPECT_FALSE(QFile::exists(ordner.filePath("spielstand.json")));
        EXPECT_TRUE(b->ui.TimerLaeuft(Zeitgeber::zgDemo));
    }

    {
        QFile kaputt(ordner.filePath("spielstand.json"));
        ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
        kaputt.write("{\n  \"format\": \"weidefehde-spielstand\",\n  \"vers");
    }
    Dialogprotokoll defekt;
    auto c = Starte(ordner.path(), defekt, true);
    EXPECT_TRUE(defekt.fragen.empty());
    ASSERT_EQ(defekt.meldungen.size(), 1u);
    EXPECT_NE(defekt.meldungen[0].find("ist beschädigt"), std::string::npos);
    EXPECT_NE(defekt.meldungen[0].find("spielstand.json.defekt"), std::string::npos);
    EXPECT_FALSE(QFile::exists(ordner.filePath("spielstand.json")));
    EXPECT_TRUE(QFile::exists(ordner.filePath("spielstand.json.defekt")));
    EXPECT_TRUE(c->ui.TimerLaeuft(Zeitgeber::zgDemo));
    EXPECT_EQ(c->spiel.Spielmodus_, Spielmodus::NICHTS);
}

// A game kept at "Rinderwut": after the resume the speed window shows that
// level, and its "OK" keeps it; a level picked but not confirmed stays picked.
TEST(FensterSicherung, TheSpeedWindowOfAResumedGameShowsTheSpeedItRunsAt) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    Dialogprotokoll erstes;
    {
        auto a = Starte(ordner.path(), erstes, true);
        MitteEinesSpiels(*a);
        a->ui.Aufruf([&] { a->spiel.SpeedOKClick(400); });
    }
    Dialogprotokoll zweites;
    auto b = Starte(ordner.path(), zweites, true);
    ASSERT_EQ(zweites.fragen.size(), 1u);
    ASSERT_EQ(b->spiel.Tempo, 4.0);
    b->fmSpielfeld->bsSpeed->click();
    ASSERT_NE(b->fmSpeed, nullptr);
    ASSERT_TRUE(b->fmSpeed->isVisible());
    for (std::size_t i = 0; i < Tempostufen.size(); ++i)
        EXPECT_EQ(b->fmSpeed->stufen[i]->isChecked(), Tempostufen[i].prozent == 400)
            << Tempostufen[i].text;
    b->fmSpeed->bfOK->click();
    EXPECT_EQ(b->spiel.Tempo, 4.0);
    EXPECT_EQ(b->spiel.zeitgeber(Zeitgeber::zgBlinker).intervall, 125);

    // Picked, then the board is clicked: nothing applied, the pick stays shown.
    b->fmSpielfeld->bsSpeed->click();
    b->fmSpeed->stufen[0]->setChecked(true);
    b->ui.Aufruf([&] { b->spiel.FormActivate(); });
    EXPECT_FALSE(b->fmSpeed->isVisible());
    EXPECT_EQ(b->spiel.Tempo, 4.0);
    b->fmSpielfeld->bsSpeed->click();
    EXPECT_TRUE(b->fmSpeed->stufen[0]->isChecked());
}

} // namespace
} // namespace weidefehde
