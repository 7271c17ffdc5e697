// The program on a native Wayland desktop (weston headless, Qt's Wayland
// platform), worked through the accessibility bus the way a screen reader
// does: every secondary window opens in the middle of the board with its
// shape, seen on the compositor's own screenshots and in its scene report.
#include "komponente.h"
#include "nebenfenster.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

namespace weidefehde {
namespace {

// Anna (human, red) against a computer; her cow lands on the event field and
// the card waits for her OK, kept at that settled point.
constexpr const char* KartenSkript = R"(knopf NeuesSpiel
name Anna
farbe ROT
weiter
farbe BLAU
typ Computer
starten
knopf Wuerfeln
warte 8000
knopf Wuerfeln
warte 8000
setze 102 frei
setze 58 rot
klick 58
warte 1200
klick 61
warte 1500
)";

// The board's client area on the output: the opaque part of the program's
// one top-level surface in the compositor's scene report.
struct Szenenbild {
    int flaechen = 0; // surfaces of the program
    QRect brett;
};

Szenenbild Lesen(const QString& szene, qint64 pid) {
    Szenenbild s;
    const QStringList zeilen = szene.split('\n');
    const QString kennung = QStringLiteral("PID %1,").arg(pid);
    static const QRegularExpression deckend(
        R"(\[opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\])");
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (!zeilen[i].contains(kennung)) continue;
        ++s.flaechen;
        for (qsizetype j = i + 1; j < zeilen.size() && j < i + 6; ++j) {
            const auto m = deckend.match(zeilen[j]);
            if (!m.hasMatch()) continue;
            s.brett = QRect(QPoint(m.captured(1).toInt(), m.captured(2).toInt()),
                            QPoint(m.captured(3).toInt() - 1, m.captured(4).toInt() - 1));
            break;
        }
    }
    return s;
}

// Checks one window on the screenshot `mit` against `ohne`, the same board
// without it: its rectangle is centred on the board, the panel fills it to
// its edges along the middle lines, and its corners, cut by the mask, show
// the board (a mask does not cut a Wayland window: its corners were key green).
void FensterPruefen(const QImage& mit, const QImage& ohne, const QRect& brett, QSize groesse) {
    const QRect soll(brett.topLeft() + Mittig(QRect(QPoint(), brett.size()), groesse), groesse);
    // A corner square of 4 x 4 lies outside every window's shape. Where the board
    // is key green itself, its pixels cannot tell: some must not be.
    int sichtbar = 0;
    for (const QPoint ecke :
         {soll.topLeft(), soll.topRight(), soll.bottomLeft(), soll.bottomRight()})
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 4; ++dx) {
                const QPoint p(ecke.x() == soll.left() ? ecke.x() + dx : ecke.x() - dx,
                               ecke.y() == soll.top() ? ecke.y() + dy : ecke.y() - dy);
                EXPECT_EQ(mit.pixel(p), ohne.pixel(p))
                    << "the corner pixel " << p.x() << "," << p.y() << " does not show the board";
                if (ohne.pixelColor(p) != Nebenfenster::Schluesselgruen()) ++sichtbar;
            }
    EXPECT_GT(sichtbar, 0);
    // Along the middle row and column, from a little outside the rectangle:
    // where the picture first and last differs from the bare board.
    constexpr int Rand = 8, Spiel = 6;
    auto anders = [&](QPoint p) { return mit.pixel(p) != ohne.pixel(p); };
    const int y = soll.center().y(), x = soll.center().x();
    int links = -1, rechts = -1, oben = -1, unten = -1;
    for (int i = soll.left() - Rand; i <= soll.right() + Rand; ++i)
        if (anders({i, y})) {
            if (links < 0) links = i;
            rechts = i;
        }
    for (int j = soll.top() - Rand; j <= soll.bottom() + Rand; ++j)
        if (anders({x, j})) {
            if (oben < 0) oben = j;
            unten = j;
        }
    EXPECT_GE(links, soll.left());
    EXPECT_LE(links, soll.left() + Spiel);
    EXPECT_LE(rechts, soll.right());
    EXPECT_GE(rechts, soll.right() - Spiel);
    EXPECT_GE(oben, soll.top());
    EXPECT_LE(oben, soll.top() + Spiel);
    EXPECT_LE(unten, soll.bottom());
    EXPECT_GE(unten, soll.bottom() - Spiel);
}

// Steps for the helper, separated by '|'.
QStringList Schritte(const char* text) {
    return QString::fromUtf8(text).split('|');
}

// How a program that is no longer running ended.
std::string Ende(const QProcess& p) {
    return p.exitStatus() == QProcess::CrashExit
               ? " crashed (signal " + std::to_string(p.exitCode()) + ")"
               : " ended with exit " + std::to_string(p.exitCode());
}

class WaylandEcht : public ::testing::Test {
  protected:
    // One run of the helper that works the program through AT-SPI.
    ::testing::AssertionResult Bedienen(const QStringList& schritte) {
        QProcess p;
        p.setProcessEnvironment(umgebung_);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("/usr/bin/python3"),
                QStringList{QStringLiteral(WEIDEFEHDE_BEDIENEN)} + schritte);
        if (p.waitForFinished(90000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << schritte.join(' ').toStdString() << ": " << p.readAll().toStdString()
               << "\nprogram" << (spiel_->programm.Laeuft() ? "" : Ende(spiel_->programm.prozess()))
               << ": " << spiel_->programm.Ausgabe().toStdString();
    }
    QImage Bild(const QString& name) {
        const QImage b(ordner_.filePath(name));
        EXPECT_FALSE(b.isNull()) << name.toStdString();
        return b.convertToFormat(QImage::Format_RGB32);
    }
    QString Pfad(const QString& name) { return ordner_.filePath(name); }

    QProcessEnvironment umgebung_;
    QTemporaryDir tmp_;
    QDir ordner_;
    std::unique_ptr<Spielprozess> spiel_;
};

TEST_F(WaylandEcht, EverySecondaryWindowOpensCentredOnTheBoardWithItsShape) {
    WestonServer weston;
    if (!weston.fehler.isEmpty()) KOMPONENTE_FEHLT(weston.fehler.toStdString());
    ZugangsBus bus(weston.Umgebung());
    if (!bus.fehler.isEmpty()) KOMPONENTE_FEHLT(bus.fehler.toStdString());
    if (!Ausfuehren(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QStringLiteral("import pyatspi")}))
        KOMPONENTE_FEHLT("python3-pyatspi is not installed");
    ASSERT_TRUE(tmp_.isValid());
    ordner_ = QDir(tmp_.path());

    // A kept game whose event card waits for the human: the program offers it.
    ASSERT_TRUE(ordner_.mkpath(QStringLiteral("zustand/weidefehde")));
    const QString stand = Pfad(QStringLiteral("zustand/weidefehde/spielstand.json"));
    {
        QFile skript(Pfad(QStringLiteral("karte.txt")));
        ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
        skript.write(QByteArray(KartenSkript) + "speichere " + QFile::encodeName(stand) + "\n");
    }
    ASSERT_TRUE(Ausfuehren(QStringLiteral(WEIDEFEHDE_SIM),
                           {QStringLiteral("skript"), Pfad(QStringLiteral("karte.txt"))}));
    ASSERT_TRUE(QFile::exists(stand));

    umgebung_ = bus.Umgebung(weston.Umgebung());
    umgebung_.insert(QStringLiteral("XDG_STATE_HOME"), Pfad(QStringLiteral("zustand")));
    spiel_ = std::make_unique<Spielprozess>(umgebung_);
    ASSERT_TRUE(spiel_->fehler.isEmpty());
    const qint64 pid = spiel_->programm.prozess().processId();

    // "Ja" resumes the game, and the card comes back with it.
    ASSERT_TRUE(Bedienen({"drueck", "Ja", "foto", "Ereignisfeld", Pfad("karte.png")}));
    const QString bericht = weston.Szene();
    const Szenenbild szene = Lesen(bericht, pid);
    EXPECT_EQ(szene.flaechen, 1) << "the card is no surface of its own:\n" << bericht.toStdString();
    ASSERT_EQ(szene.brett.size(), QSize(816, 616)) << bericht.toStdString();
    const QRect brett = szene.brett;
    ASSERT_TRUE(Bedienen({"drueck", "OK", "weg", "Ereignisfeld", "bild", Pfad("karte-ohne.png")}));
    {
        SCOPED_TRACE("Ereignisfeld");
        FensterPruefen(Bild("karte.png"), Bild("karte-ohne.png"), brett, {320, 240});
    }

    // The board's buttons open four of them, and each is closed by its own buttons.
    struct Fall {
        const char* name;
        QStringList oeffnen;
        const char* titel;
        QSize groesse;
        QStringList schliessen;
    };
    const Fall faelle[] = {
        {"anleitung",
         {"drueck", "Anleitung"},
         "Spielanleitung",
         {640, 480},
         {"drueck", "Fenster schließen"}},
        {"credits", {"drueck", "Credits"}, "Credits", {375, 242}, {"drueck", "Fenster schließen"}},
        // Top speed, for the game below.
        {"speed",
         {"drueck", "Speed"},
         "Speed",
         {200, 320},
         {"drueck", "Turbo Rinderwut", "drueck", "OK"}},
        // The game running asks first.
        {"setup",
         {"drueck", "Neues Spiel", "drueck", "Ja"},
         "Spielername / Spielerfarbe",
         {311, 310},
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel);
        const QString name = QString::fromUtf8(f.name);
        ASSERT_TRUE(Bedienen(QStringList{"bild", Pfad(name + "-ohne.png")} + f.oeffnen +
                             QStringList{"foto", QString::fromUtf8(f.titel), Pfad(name + ".png")}));
        EXPECT_EQ(Lesen(weston.Szene(), pid).flaechen, 1);
        FensterPruefen(Bild(name + ".png"), Bild(name + "-ohne.png"), brett, f.groesse);
        if (!f.schliessen.isEmpty()) {
            ASSERT_TRUE(Bedienen(f.schliessen + QStringList{"weg", QString::fromUtf8(f.titel)}));
        }
    }

    // Two computers play at top speed to the victory window. The first has
    // taken red once red is unavailable.
    ASSERT_TRUE(Bedienen(
        Schritte("drueck|Kuh rot|drueck|Computer|drueck|weiterer Spieler|gesperrt|Kuh rot|"
                 "drueck|Kuh blau|drueck|Computer|drueck|Spiel starten|"
                 "weg|Spielername / Spielerfarbe|foto|GEWONNEN") +
        QStringList{Pfad("sieg.png")} + Schritte("drueck|Fenster Schließen|weg|GEWONNEN|bild") +
        QStringList{Pfad("sieg-ohne.png")}));
    {
        SCOPED_TRACE("GEWONNEN");
        FensterPruefen(Bild("sieg.png"), Bild("sieg-ohne.png"), brett, {480, 400});
    }
    // WEIDEFEHDE_BILDER=folder keeps the screenshots for a look.
    if (const QString kopie = qEnvironmentVariable("WEIDEFEHDE_BILDER"); !kopie.isEmpty())
        for (const QString& datei : ordner_.entryList({QStringLiteral("*.png")}))
            QFile::copy(ordner_.filePath(datei), QDir(kopie).filePath(datei));
}

// The network mark opens the account window, which takes text through the
// accessibility bus like a typed address; the program lives on. A top-level
// dialog with a text field took it down in Qt's Wayland text input.
TEST_F(WaylandEcht, TheNetworkMarkOpensTheAccountWindowThatTakesTextAndTheGameLivesOn) {
    WestonServer weston;
    if (!weston.fehler.isEmpty()) KOMPONENTE_FEHLT(weston.fehler.toStdString());
    ZugangsBus bus(weston.Umgebung());
    if (!bus.fehler.isEmpty()) KOMPONENTE_FEHLT(bus.fehler.toStdString());
    if (!Ausfuehren(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QStringLiteral("import pyatspi")}))
        KOMPONENTE_FEHLT("python3-pyatspi is not installed");
    ASSERT_TRUE(tmp_.isValid());
    ordner_ = QDir(tmp_.path());
    umgebung_ = bus.Umgebung(weston.Umgebung());
    // No account is saved: the mark asks for one.
    umgebung_.insert(QStringLiteral("HOME"), tmp_.path());
    umgebung_.insert(QStringLiteral("XDG_CONFIG_HOME"), Pfad(QStringLiteral("konfig")));
    spiel_ = std::make_unique<Spielprozess>(umgebung_);
    ASSERT_TRUE(spiel_->fehler.isEmpty());
    const qint64 pid = spiel_->programm.prozess().processId();

    ASSERT_TRUE(Bedienen(Schritte("drueck|Verbindung|zeigt|Konto im Netz|"
                                  "tippe|Adresse im Netz|anna@weide.test|"
                                  "text|Adresse im Netz|anna@weide.test|"
                                  "tippe|Passwort|Kuhglocke|tippe|Server|127.0.0.1")));
    EXPECT_EQ(Lesen(weston.Szene(), pid).flaechen, 1) << "the window is no surface of its own";
    ASSERT_TRUE(Bedienen(Schritte("text|Server|127.0.0.1|drueck|Abbrechen|weg|Konto im Netz")));
    EXPECT_TRUE(spiel_->programm.Laeuft())
        << Ende(spiel_->programm.prozess()) << spiel_->programm.Ausgabe().toStdString();
}

} // namespace
} // namespace weidefehde
