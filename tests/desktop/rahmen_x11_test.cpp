// The board window under a real window manager (Xvfb with openbox): its outer
// frame at the designed top, so the caption and its buttons are on screen,
// the client area of the designed size.
#include "komponente.h"

#include <QRegularExpression>
#include <QTest>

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
    Spielprozess spiel(x.Umgebung());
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

} // namespace
} // namespace weidefehde
