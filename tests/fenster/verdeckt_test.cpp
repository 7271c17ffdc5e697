// A notice or question of the game is never buried under a window the game
// opens while the box waits: that window waits for the answer.
#include "gestartet.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace weidefehde {
namespace {

bool Sichtbar(Gestartet& g, Fenster f) {
    QWidget* w = g.p.ui.FensterVon(f);
    return w && w->isVisible();
}

QMessageBox* OffeneBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

struct Fall {
    const char* name;
    bool spielSchliesstEs; // the game closes the window again before the answer
};

class Verdeckt : public ::testing::TestWithParam<Fall> {};

// "Neues Spiel" asks whether to end the running game; meanwhile the computer wins
// and the game opens its victory window.
TEST_P(Verdeckt, WindowOpenedBehindAnOpenQuestionWaitsForTheAnswer) {
    Gestartet g;
    g.AnnaMussZiehen();
    bool geprueft = false;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = OffeneBox();
        if (!box) return ADD_FAILURE() << "no question";
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Neues Spiel"));
        g.p.ui.Aufruf([&] { g.p.spiel.Zeige(Fenster::fmSieg); });
        QCoreApplication::processEvents();
        EXPECT_TRUE(g.p.spiel.Sichtbar(Fenster::fmSieg));
        // The question stays on top and answerable; the victory window is not up.
        EXPECT_FALSE(Sichtbar(g, Fenster::fmSieg));
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), box);
        if (GetParam().spielSchliesstEs)
            g.p.ui.Aufruf([&] { g.p.spiel.Verberge(Fenster::fmSieg); });
        geprueft = true;
        box->button(QMessageBox::No)->click();
    });
    g.brett().bsNeue_Spiel->click();
    ASSERT_TRUE(geprueft);
    QCoreApplication::processEvents();
    // Answered No: the game goes on, and the window comes up now, if still wanted.
    EXPECT_EQ(g.p.spiel.Spielmodus_, Spielmodus::Spiel);
    EXPECT_EQ(Sichtbar(g, Fenster::fmSieg), !GetParam().spielSchliesstEs);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The questions whose default is Yes (the interrupted game, an invitation) are
// held like every other box, and Enter answers them Yes.
TEST(Verdeckt, AQuestionWhoseDefaultIsYesHoldsBackAWindowLikeEveryBox) {
    Gestartet g;
    g.AnnaMussZiehen();
    bool geprueft = false;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = OffeneBox();
        if (!box) return ADD_FAILURE() << "no question";
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        g.p.ui.Aufruf([&] { g.p.spiel.Zeige(Fenster::fmSieg); });
        QCoreApplication::processEvents();
        EXPECT_FALSE(Sichtbar(g, Fenster::fmSieg));
        EXPECT_TRUE(box->isVisible());
        geprueft = true;
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(g.p.ui.FrageVorgabeJa("Anna (anna@weide.test) lädt dich ein.", "Weidefehde"));
    ASSERT_TRUE(geprueft);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Sichtbar(g, Fenster::fmSieg));
}

INSTANTIATE_TEST_SUITE_P(Faelle, Verdeckt,
                         ::testing::Values(Fall{"ShownAfterTheAnswer", false},
                                           Fall{"ClosedMeanwhileStaysClosed", true}),
                         [](const ::testing::TestParamInfo<Fall>& i) { return i.param.name; });

} // namespace
} // namespace weidefehde
