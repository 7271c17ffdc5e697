// The board window under a real window manager (Xvfb with openbox): its outer
// frame at the designed top, so the caption and its buttons are on screen,
// the client area of the designed size.
#include "komponente.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace weidefehde {
namespace {

// One number from xwininfo's or xprop's output.
int Zahl(const QString& text, const QString& muster) {
    const auto m = QRegularExpression(muster).match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -99999;
}

TEST(RahmenX11, BoardFrameTopIsTwoAndItsCloseButtonEndsTheProgram) {
    XServer x;
    if (!x.fehler.isEmpty()) KOMPONENTE_FEHLT(x.fehler.toStdString());
    // A state folder of its own: a game kept by the user would be offered first.
    QTemporaryDir zustand;
    ASSERT_TRUE(zustand.isValid());
    QProcessEnvironment umgebung = x.Umgebung();
    umgebung.insert("XDG_STATE_HOME", zustand.path());
    Spielprozess spiel(umgebung);
    ASSERT_TRUE(spiel.fehler.isEmpty()) << spiel.fehler.toStdString();

    // The board shows after the splash; the window manager frames it.
    QString fenster, info, rand;
    const bool da = Warten(
        [&] {
            const auto ids = Ausfuehren(
                "xdotool", {"search", "--onlyvisible", "--name", "^Weidefehde$"}, x.Umgebung());
            if (!ids || ids->trimmed().isEmpty()) return false;
            fenster = ids->trimmed().split('\n').first();
            rand = Ausfuehren("xprop", {"-id", fenster, "_NET_FRAME_EXTENTS"}, x.Umgebung())
                       .value_or(QString());
            info = Ausfuehren("xwininfo", {"-id", fenster}, x.Umgebung()).value_or(QString());
            // Settled: framed, and moved to the top after the splash.
            return rand.contains('=') && Zahl(info, R"(Absolute upper-left Y:\s+(-?\d+))") < 100;
        },
        20000);
    ASSERT_TRUE(da) << "no framed board window: " << info.toStdString() << rand.toStdString()
                    << spiel.programm.Ausgabe().toStdString();
    QTest::qWait(500); // nothing moves it afterwards
    info = Ausfuehren("xwininfo", {"-id", fenster}, x.Umgebung()).value_or(QString());

    const auto raender = QRegularExpression(R"(=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+))").match(rand);
    ASSERT_TRUE(raender.hasMatch()) << rand.toStdString();
    const int kopf = raender.captured(3).toInt(); // the caption's height
    EXPECT_GT(kopf, 0) << "openbox draws a caption";
    const int clientOben = Zahl(info, R"(Absolute upper-left Y:\s+(-?\d+))");
    EXPECT_EQ(clientOben - kopf, 2) << info.toStdString();
    EXPECT_EQ(Zahl(info, R"(Width:\s+(\d+))"), 816);
    EXPECT_EQ(Zahl(info, R"(Height:\s+(\d+))"), 616);

    // The close button at the caption's right end (openbox's usual layout)
    // ends the program at once, without a question.
    const int links = Zahl(info, R"(Absolute upper-left X:\s+(-?\d+))");
    ASSERT_TRUE(Ausfuehren("xdotool",
                           {"mousemove", QString::number(links + 816 - 8),
                            QString::number(clientOben - kopf / 2), "click", "1"},
                           x.Umgebung()));
    EXPECT_TRUE(spiel.programm.prozess().waitForFinished(1500))
        << "still running 1.5 s after the close button";
}

// The frame of one started program, measured on the display.
struct Rahmenstart {
    std::unique_ptr<Spielprozess> spiel;
    QElapsedTimer oben; // since the window was first seen framed at the top
    int rahmenOben = -99999;
    QString befund; // what was seen, to explain a failure
    bool fertig = false;
};

// Looks at one start: framed, moved to the top, and where its frame's top lies.
void Messen(Rahmenstart& s, const QProcessEnvironment& umgebung) {
    const QString pid = QString::number(s.spiel->programm.prozess().processId());
    const auto ids = Ausfuehren(
        "xdotool", {"search", "--onlyvisible", "--pid", pid, "--name", "^Weidefehde$"}, umgebung);
    if (!ids || ids->trimmed().isEmpty()) return;
    const QString fenster = ids->trimmed().split('\n').first();
    const QString rand =
        Ausfuehren("xprop", {"-id", fenster, "_NET_FRAME_EXTENTS"}, umgebung).value_or(QString());
    const QString info = Ausfuehren("xwininfo", {"-id", fenster}, umgebung).value_or(QString());
    const auto raender = QRegularExpression(R"(=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+))").match(rand);
    const int y = Zahl(info, R"(Absolute upper-left Y:\s+(-?\d+))");
    // Not framed yet, or still where the splash left it (the middle of the screen).
    if (!raender.hasMatch() || raender.captured(3).toInt() <= 0 || y >= 100) return;
    s.rahmenOben = y - raender.captured(3).toInt();
    s.befund = rand.trimmed() + " / client top " + QString::number(y);
    if (!s.oben.isValid()) s.oben.start();
    // Right away when it is right; a wrong top gets a while to be mended.
    s.fertig = s.rahmenOben == 2 || s.oben.elapsed() > 3000;
}

// A busy machine: the window manager's frame extents come late, after the
// program has placed its window. Four programs start at a time, five times,
// with a few busy loops beside them; every board's frame top must be at 2.
TEST(RahmenX11, TheFrameTopIsTwoInEveryStartOnABusyMachine) {
    XServer x;
    if (!x.fehler.isEmpty()) KOMPONENTE_FEHLT(x.fehler.toStdString());
    QTemporaryDir zustand;
    ASSERT_TRUE(zustand.isValid());
    QProcessEnvironment umgebung = x.Umgebung();
    umgebung.insert("XDG_STATE_HOME", zustand.path()); // no kept game is offered
    // Busy loops, bounded by timeout(1) should this test die before it ends them.
    std::vector<std::unique_ptr<Dienst>> last;
    for (int i = 0; i < 3; ++i) {
        last.push_back(std::make_unique<Dienst>());
        ASSERT_TRUE(last.back()->Starten("timeout", {"120", "sh", "-c", "while :; do :; done"}));
    }
    constexpr int Runden = 5, ZugleichGestartet = 4;
    int richtig = 0;
    for (int runde = 0; runde < Runden; ++runde) {
        std::vector<Rahmenstart> starts(ZugleichGestartet);
        for (Rahmenstart& s : starts) {
            s.spiel = std::make_unique<Spielprozess>(umgebung);
            ASSERT_TRUE(s.spiel->fehler.isEmpty()) << s.spiel->fehler.toStdString();
        }
        const bool gemessen = Warten(
            [&] {
                bool alle = true;
                for (Rahmenstart& s : starts) {
                    if (!s.fertig) Messen(s, umgebung);
                    alle = alle && s.fertig;
                }
                return alle;
            },
            40000);
        EXPECT_TRUE(gemessen) << "round " << runde << ": a board never came up framed at the top";
        for (Rahmenstart& s : starts) {
            EXPECT_EQ(s.rahmenOben, 2) << "round " << runde << ": " << s.befund.toStdString();
            richtig += s.rahmenOben == 2;
            s.spiel->programm.Beenden(); // each start ends once its frame is measured
        }
    }
    for (auto& d : last) d->Beenden();
    EXPECT_EQ(richtig, Runden * ZugleichGestartet);
}

} // namespace
} // namespace weidefehde
