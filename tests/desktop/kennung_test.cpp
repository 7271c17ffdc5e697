// The program's windows name their menu entry the way each desktop asks: on
// Wayland by the top-level's app id, on X11 by the window class that the
// entry's StartupWMClass names. The shell matches window and entry by it, and
// so shows the entry's icon for the window.
#include "komponente.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace weidefehde {
namespace {

const QString Kennung = QStringLiteral("de.weidefehde.weidefehde");

// A key of the menu entry in the source tree.
QString Eintrag(const QString& schluessel) {
    QFile f(QStringLiteral(WEIDEFEHDE_EINTRAG));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<no menu entry>");
    for (const QString& zeile : QString::fromUtf8(f.readAll()).split('\n'))
        if (zeile.startsWith(schluessel + QLatin1Char('=')))
            return zeile.mid(schluessel.size() + 1);
    return QStringLiteral("<no %1>").arg(schluessel);
}

TEST(Kennung, OnWaylandEveryTopLevelCarriesTheMenuEntrysIdAsItsAppId) {
    WestonServer weston;
    if (!weston.fehler.isEmpty()) KOMPONENTE_FEHLT(weston.fehler.toStdString());
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QProcessEnvironment umgebung = weston.Umgebung();
    umgebung.insert(QStringLiteral("XDG_STATE_HOME"), tmp.path());
    Spielprozess spiel(umgebung);
    ASSERT_TRUE(spiel.fehler.isEmpty());
    const QString pid = QStringLiteral("PID %1,").arg(spiel.programm.prozess().processId());
    // Lines like "View 0 (role xdg_toplevel, PID 9, ..., top-level window 'T' of ID, 0x...)".
    QStringList fenster;
    const bool brettDa = Warten(
        [&] {
            fenster.clear();
            for (const QString& zeile : weston.Szene().split('\n'))
                if (zeile.contains(pid) && zeile.contains(QStringLiteral("top-level window")))
                    fenster << zeile.trimmed();
            // The board, after the splash.
            return std::any_of(fenster.begin(), fenster.end(), [](const QString& z) {
                return !z.contains(QStringLiteral("'Rinderwutgame'"));
            });
        },
        30000);
    ASSERT_TRUE(brettDa) << "no board window in the scene: " << fenster.join('\n').toStdString()
                         << "\nprogram: " << spiel.programm.Ausgabe().toStdString();
    for (const QString& zeile : fenster)
        EXPECT_TRUE(zeile.contains(QStringLiteral("' of ") + Kennung + QLatin1Char(',')))
            << zeile.toStdString();
    EXPECT_EQ(Eintrag(QStringLiteral("Icon")), Kennung);
}

TEST(Kennung, OnX11TheWindowsClassIsTheMenuEntrysStartupWMClass) {
    XServer x;
    if (!x.fehler.isEmpty()) KOMPONENTE_FEHLT(x.fehler.toStdString());
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QProcessEnvironment umgebung = x.Umgebung();
    umgebung.insert(QStringLiteral("XDG_STATE_HOME"), tmp.path());
    Spielprozess spiel(umgebung);
    ASSERT_TRUE(spiel.fehler.isEmpty());
    const QString pid = QString::number(spiel.programm.prozess().processId());
    // WM_CLASS(STRING) = "instance", "class" of every shown window of the program.
    QStringList klassen;
    const bool brettDa = Warten(
        [&] {
            klassen.clear();
            bool brett = false;
            const auto fenster =
                Ausfuehren(QStringLiteral("xdotool"),
                           {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                            QStringLiteral("--pid"), pid, QString()},
                           umgebung);
            if (!fenster) return false;
            for (const QString& w : fenster->split('\n', Qt::SkipEmptyParts)) {
                const auto k =
                    Ausfuehren(QStringLiteral("xprop"),
                               {QStringLiteral("-id"), w, QStringLiteral("WM_CLASS"),
                                QStringLiteral("WM_NAME"), QStringLiteral("_NET_WM_PID")},
                               umgebung);
                // The program's own top-levels, not the windows inside them.
                if (!k || !k->contains(QStringLiteral("_NET_WM_PID(CARDINAL) = ") + pid + '\n'))
                    continue;
                klassen << k->section('\n', 0, 0).trimmed();
                // The board, after the splash.
                brett = brett || !k->contains(QStringLiteral("\"Rinderwutgame\""));
            }
            return brett;
        },
        30000);
    ASSERT_TRUE(brettDa) << klassen.join('\n').toStdString()
                         << "\nprogram: " << spiel.programm.Ausgabe().toStdString();
    const QString klasse = Eintrag(QStringLiteral("StartupWMClass"));
    for (const QString& k : klassen)
        EXPECT_TRUE(k.endsWith(QStringLiteral(", \"") + klasse + QLatin1Char('"')))
            << k.toStdString() << " vs StartupWMClass=" << klasse.toStdString();
}

} // namespace
} // namespace weidefehde
