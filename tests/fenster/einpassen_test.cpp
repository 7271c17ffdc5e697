// Every text the game shows fits its control at the designed size, in the
// real fonts: status texts in their frame, message boxes with their captions,
// the radio buttons of the setup and speed windows, the demo caption.
#include "anleitung.h"
#include "einpassen.h"
#include "gestartet.h"
#include "kopflos.h"
#include "kunst.h"
#include "sieg.h"
#include "speed.h"
#include "spielerfarbe.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace weidefehde {
namespace {

// The widest name the setup lets a player type.
const std::string Breit = "WWWWWWWWWWWW";

std::string N(const std::string& rest) {
    return Breit + rest;
}

// Every status text the game writes, with the widest name and the widest digits.
std::vector<std::string> Statustexte() {
    return {
        "Hier werden die aktuellen Informationen angezeigt",
        "Neues Spiel",
        "Der Spieler mit der höchsten Augenzahl beginnt das Spiel !!!",
        "6, wurde mehrmals gewürfelt, es muss gestochen werden!",
        N(", bitte würfeln!"),
        N(" beginnt das Spiel."),
        N(" würfelt."),
        N(" hat eine 6 gewürfelt."),
        N(" darf nochmal Wüfeln!!!"),
        N(" hatte eine 6 gewürfelt, und darf nochmal!!!"),
        N(", mit welcher Kuh möchtest du ziehen?"),
        N(" hat gewonnen!"),
        "Nochmal!!\nMit welcher Kuh möchtest du ziehen?",
        "OK nochmal !! \nMit welcher Kuh möchtest du ziehen?",
        "Wohin möchtest du deine Kuh setzen?",
        "Wohin willst du den Kuhfladen setzen?",
        "Setze den ersten der drei Fladen!",
        "Setze den zweiten der drei Kufladen!",
        "Setze den dritten Kufladen!",
        "Setze den ersteigerten Fladen!",
        "Bitte nochmal den Kuhfladen setzen!",
        "Nimm einen Fladen weg!!",
        "Welche Kuh möchtest du einsperren?",
    };
}

struct Box {
    std::string text, titel;
    bool frage = false;
};

// Every notice and question of the game, with the widest name and digits.
std::vector<Box> Meldungen() {
    const std::string t(AnwendungsTitel);
    return {
        {"Falsches Feld!\nBitte klicke auf einen Fladen", t},
        {"Mit dieser Kuh kannst du nicht ziehen!", t},
        {"Mit der Weide kannst du nicht ziehen!\nZieh mit einer DEINER Kühe !!!", t},
        {"Mit einem Fladen kannst du nicht ziehen!!!\nZieh mit einer DEINER Kühe!!!", t},
        {"Da wärst du wohl gerne!!! :)\nZieh mit einer DEINER Kühe!!!", t},
        {"Falsche Kuh!!!\nZiehe mit deiner eigenen Kuh!!!", t},
        {"Kein gültiges Zielfed!!!\n\nNochmal!!\nMit welcher Kuh möchtest du ziehen?", t},
        {"Willst du dich wirklich selbst rausschmeissen?", "Achtung!!!", true},
        {"Kuhfladen dürfen nicht auf den äußersten Rahmen gesetzt werden!", t},
        {"Kuhfladen dürfen nicht auf das Ereignisfeld gestetzt werden!!", t},
        {"Kuhfladen dürfen nur auf freie Felder gesetzt werden!", t},
        {"Du kannst den Fladen nicht einsperren!!!", t},
        {"Soll das laufende Spiel wirklich abgebrochen werden?", "Neues Spiel", true},
        {"Möchtest du die Weidefehde wirklich beenden??", "Achtung!!!", true},
        {"Fehler beim starten Ihres Standart-Browsers", "Fehler"},
        {"Du kannst dich nicht selbst einsperren!\nKlick auf eine gegnerisch Kuh!!!", t},
        {"Die Weide kannst du nicht einsperren!\nKlick auf eine gegnerische Kuh!!!", t},
        {"Einen Fladen kannst du nicht einsperren!!\nKlick auf eine gegnerische Kuh!!!", t},
        {"Nee, nee, das Tiermehl bleibt hier!!!!\nKlick auf eine gegnerische Kuh!!!", t},
        {"Diese Kuh ist doch schon eingesperrt!!!!\nKlick auf eine gegnerische Kuh!!!", t},
        {"Such dir eine Spielerfarbe aus.", "!!!SPIELERFARBE!!!"},
        {"Zunächst würfelt jeder Spieler einmal. Der Spieler mit der höchsten Augenzahl "
         "beginnt.",
         "Info"},
        {"Die höchste Augenzahl 6, wurde 4 mal gewürfelt. Die betreffenden Spieler müssen "
         "nochmal würfeln!!!",
         t},
        {N(" hat mit 6 die höchste Zahl gewürfelt und beginnt das Spiel."), t},
        {N(" muss aussetzen!!"), t},
        {N(" ist eingesperrt und kann nicht ziehen. Der nächste Spieler ist an der Reihe!!"), t},
        {"Die Anleitung konnte nicht gedruckt werden.", "Drucken"},
        {"Es ist kein Drucker eingerichtet. Die Anleitung wurde nicht gedruckt.\n\n" +
             std::string(PdfAngebot),
         "Drucken"},
        {"Die PDF-Datei konnte nicht geschrieben werden.", "Drucken"},
    };
}

// Texts compared by form: every name is the wide one, every number a 6.
std::string Form(std::string s) {
    static const QRegularExpression ziffern(QStringLiteral("[0-9]"));
    return QString::fromStdString(s).replace(ziffern, QStringLiteral("6")).toStdString();
}

// Four computer players with the widest name play whole games headless; every
// status and every box they bring up must be one the tables above hold.
TEST(Einpassen, DieTabellenHaltenJedenTextGanzerPartien) {
    std::set<std::string> status, boxen;
    for (const std::string& s : Statustexte()) status.insert(Form(s));
    for (const Box& b : Meldungen()) boxen.insert(Form(b.text) + "|" + b.titel);
    std::set<std::string> gesehen;
    for (std::uint32_t saat : {1u, 2u, 3u, 4u, 5u, 6u}) {
        KopflosOberflaeche ui;
        Spiel spiel(ui);
        ui.Verbinden(spiel);
        spiel.FormCreate(false);
        spiel.Zufall.Saeen(saat);
        spiel.bsNeue_SpielClick();
        for (Farbwert f : {clRed, clGreen, clBlue, clYellow}) {
            spiel.tfNameChange(Breit);
            spiel.FarbeKlick(f);
            spiel.ofMenschClick(false);
            spiel.bsWeiterClick(f == clYellow);
        }
        for (int schritt = 0;
             schritt < 40000 && spiel.SpielerZahl > 0 && spiel.Spielmodus_ != Spielmodus::NICHTS;
             ++schritt) {
            ui.Warte(50);
            EXPECT_TRUE(status.count(Form(spiel.anzeige.bfStatus)))
                << "status text missing from the table: " << spiel.anzeige.bfStatus;
            gesehen.insert(Form(spiel.anzeige.bfStatus));
        }
        EXPECT_EQ(spiel.Spielmodus_, Spielmodus::NICHTS) << "seed " << saat;
        EXPECT_TRUE(spiel.Sichtbar(Fenster::fmSieg))
            << "seed " << saat << " ended without a winner";
        for (const auto& m : ui.meldungen)
            EXPECT_TRUE(boxen.count(Form(m.text) + "|" + m.titel))
                << "box missing from the table: " << m.titel << ": " << m.text;
    }
    // Whole games: the start-order roll, rolls, sixes, moves and cow pats.
    EXPECT_GE(gesehen.size(), 7u);
}

// Dark ink of the text, not the grass, flowers or fence of the pasture behind it.
bool Tinte(QRgb p) {
    return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90;
}

TEST(Einpassen, JederStatustextStehtMitRandInSeinemRahmen) {
    Gestartet g;
    TfmSpielfeld& b = g.brett();
    QLabel* l = b.bfStatus;
    const QFont entwurf = l->font();
    ASSERT_EQ(QFontInfo(entwurf).family(), "Liberation Sans");
    ASSERT_TRUE(entwurf.bold());
    // Inside the four frame lines (2 pixels each), with 3 pixels to spare at the sides.
    const QRect rahmen = l->geometry().adjusted(2, 2, -2, -2);
    const QRect frei = rahmen.adjusted(3, 2, -3, -2);
    int kleiner = 0;
    for (const std::string& text : Statustexte()) {
        SCOPED_TRACE(text);
        g.p.ui.Aufruf([&] { g.p.spiel.anzeige.bfStatus = text; });
        ASSERT_EQ(l->text().toStdString(), text);
        const QFont f = l->font();
        EXPECT_EQ(QFontInfo(f).family(), "Liberation Sans");
        EXPECT_TRUE(frei.contains(l->contentsRect().translated(l->pos())));
        EXPECT_TRUE(Passt(f, l->text(), l->contentsRect().size(), true));
        // The designed size wherever it fits, and never below a readable one.
        if (Passt(entwurf, l->text(), l->contentsRect().size(), true))
            EXPECT_EQ(f.pixelSize(), 16);
        else
            ++kleiner;
        EXPECT_GE(f.pixelSize(), 10);
        // The rendered text: ink inside the frame, none in the margin.
        const QImage bild = b.grab(rahmen).toImage();
        int innen = 0, amRand = 0;
        for (int y = 0; y < bild.height(); ++y) {
            for (int x = 0; x < bild.width(); ++x) {
                if (!Tinte(bild.pixel(x, y))) continue;
                if (x < 3 || x >= bild.width() - 3 || y < 2 || y >= bild.height() - 2)
                    ++amRand;
                else
                    ++innen;
            }
        }
        EXPECT_EQ(amRand, 0);
        EXPECT_GT(innen, 50);
    }
    // The long texts with a wide name need the smaller sizes; the others do not.
    EXPECT_GT(kleiner, 0);
    EXPECT_LT(kleiner, static_cast<int>(Statustexte().size()) / 2);
}

// The columns where two renderings of the same place differ: the ink a text adds.
std::vector<int> Tintenspalten(const QImage& ohne, const QImage& mit) {
    std::vector<int> spalten;
    for (int x = 0; x < mit.width(); ++x)
        for (int y = 0; y < mit.height(); ++y)
            if (mit.pixel(x, y) != ohne.pixel(x, y)) {
                spalten.push_back(x);
                break;
            }
    return spalten;
}

// The widest name a player can have, in every player label and under the die:
// whole inside its label, at the designed font where it fits and smaller only
// where it does not, with a clear gap to the die number beside it.
TEST(Einpassen, LangeNamenStehenGanzInIhrenFeldernMitAbstandZurZahl) {
    Gestartet g;
    TfmSpielfeld& b = g.brett();
    Anzeige& a = g.p.spiel.anzeige;
    // Everything the labels of one player cover, renderings compared column by column.
    auto bild = [&](std::size_t i) {
        return b.grab(b.bfSpieler[i]->geometry() | b.bfWuerfel[i]->geometry()).toImage();
    };
    auto setzen = [&](const std::string& name, const std::string& zahl) {
        g.p.ui.Aufruf([&] {
            a.bfSpieler = {name, name, name, name};
            a.bfWuerfel = {zahl, zahl, zahl, zahl};
            a.bfName = name;
        });
    };
    for (const std::string& name : {std::string("Rot"), Breit}) {
        SCOPED_TRACE(name);
        setzen("", "");
        std::array<QImage, 4> leer, nurName, nurZahl;
        const QImage nameLeer = b.grab(b.bfName->geometry()).toImage();
        for (std::size_t i = 0; i < 4; ++i) leer[i] = bild(i);
        setzen("", "6");
        for (std::size_t i = 0; i < 4; ++i) nurZahl[i] = bild(i);
        setzen(name, "");
        for (std::size_t i = 0; i < 4; ++i) nurName[i] = bild(i);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            QLabel* l = b.bfSpieler[i];
            EXPECT_EQ(l->text().toStdString(), name);
            EXPECT_EQ(QFontInfo(l->font()).family(), "Liberation Sans");
            EXPECT_TRUE(Passt(l->font(), l->text(), l->contentsRect().size(), false));
            if (name == "Rot") { EXPECT_EQ(l->font().pixelSize(), 13); }
            EXPECT_GE(l->font().pixelSize(), 9);
            // The ink, in columns of the place both labels cover.
            const QRect platz = l->geometry() | b.bfWuerfel[i]->geometry();
            const std::vector<int> n = Tintenspalten(leer[i], nurName[i]);
            const std::vector<int> z = Tintenspalten(leer[i], nurZahl[i]);
            ASSERT_FALSE(n.empty());
            ASSERT_FALSE(z.empty());
            // Whole: not cut at the label's edges.
            EXPECT_GT(n.front() + platz.left(), l->x()) << "cut at the left";
            EXPECT_LT(n.back() + platz.left(), l->geometry().right()) << "cut at the right";
            // Apart from the number: a gap of clear columns between them.
            const int luecke =
                z.front() > n.back() ? z.front() - n.back() - 1 : n.front() - z.back() - 1;
            EXPECT_GE(luecke, 3) << "name and number run together";
        }
        QLabel* l = b.bfName;
        EXPECT_EQ(l->text().toStdString(), name);
        EXPECT_TRUE(Passt(l->font(), l->text(), l->contentsRect().size(), false));
        if (name == "Rot") { EXPECT_EQ(l->font().pixelSize(), 16); }
        const std::vector<int> n = Tintenspalten(nameLeer, b.grab(l->geometry()).toImage());
        ASSERT_FALSE(n.empty());
        EXPECT_GE(n.front(), 2) << "the name under the die runs into the fence";
        EXPECT_LE(n.back(), l->width() - 3) << "the name under the die runs into the fence";
    }
}

// What the instructions window says of a print, with a long file name, whole
// in its box over the foot of the text.
TEST(Einpassen, DasDruckergebnisStehtGanzImAnleitungsfenster) {
    Gestartet g;
    TfmAnleitung* a = g.p.fmAnleitung;
    QLabel* l = a->bfErgebnis;
    for (const QString& text :
         {QStringLiteral("Die Anleitung wird gedruckt."),
          QStringLiteral("Die Anleitung wurde als PDF gespeichert: Weidefehde-Anleitung.pdf"),
          QStringLiteral("Die Anleitung wurde als PDF gespeichert: ") + QString(40, 'W') +
              QStringLiteral(".pdf")}) {
        SCOPED_TRACE(text.toStdString());
        l->setText(text);
        LabelEinpassen(l, Schrift(Schriftart::Arial, 14, true));
        EXPECT_EQ(QFontInfo(l->font()).family(), "Liberation Sans");
        EXPECT_TRUE(Passt(l->font(), text, l->contentsRect().size(), true));
        EXPECT_GE(l->font().pixelSize(), 9);
        EXPECT_TRUE(a->rect().contains(l->geometry()));
    }
}

TEST(Einpassen, EinHinweisStehtImStatusBisDasSpielEtwasNeuesSagt) {
    Gestartet g;
    TfmSpielfeld& b = g.brett();
    b.Hinweisen(QStringLiteral("Die Anleitung wird gedruckt."));
    EXPECT_EQ(b.bfStatus->text(), "Die Anleitung wird gedruckt.");
    // Repaints and timer ticks that leave the engine's text alone keep the hint.
    g.p.ui.Aufruf([] {});
    EXPECT_EQ(b.bfStatus->text(), "Die Anleitung wird gedruckt.");
    g.p.ui.Aufruf([&] { g.p.spiel.anzeige.bfStatus = "Neues Spiel"; });
    EXPECT_EQ(b.bfStatus->text(), "Neues Spiel");
}

// Opens each box the way the game does and looks at it while it is open.
TEST(Einpassen, JedeMeldungZeigtTextUndTitelGanz) {
    Gestartet g;
    for (const Box& m : Meldungen()) {
        SCOPED_TRACE(m.titel + ": " + m.text);
        bool gesehen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            gesehen = true;
            EXPECT_EQ(box->windowTitle().toStdString(), m.titel);
            const QString familie = QFontInfo(box->font()).family();
            EXPECT_TRUE(familie == "DejaVu Sans" || familie == "Liberation Sans")
                << familie.toStdString();
            // A window manager needs the caption's width and its buttons beside it.
            EXPECT_GE(box->width(), TitelBreite(*box));
            auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->text().toStdString(), m.text);
            EXPECT_TRUE(Passt(l->font(), l->text(), l->contentsRect().size(), l->wordWrap()))
                << l->width() << " x " << l->height();
            EXPECT_TRUE(box->rect().contains(l->geometry()));
            box->done(0);
        });
        if (m.frage)
            g.p.ui.Frage(m.text, m.titel);
        else
            g.p.ui.Meldung(m.text, m.titel);
        EXPECT_TRUE(gesehen);
    }
}

TEST(Einpassen, AuswahlknoepfeSindWeissUndIhrTextPasstInDieEntworfeneGroesse) {
    Gestartet g;
    struct Fall {
        QRadioButton* knopf;
        QSize groesse;
        int pixel;
    };
    std::vector<Fall> faelle{{g.p.fmSpielerfarbe->ofMensch, {89, 25}, 15},
                             {g.p.fmSpielerfarbe->ofComputer, {97, 25}, 15}};
    for (QRadioButton* r : g.p.fmSpeed->stufen) faelle.push_back({r, {130, 26}, 19});
    int kleiner = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf->text().toStdString());
        EXPECT_EQ(f.knopf->size(), f.groesse);
        EXPECT_EQ(QFontInfo(f.knopf->font()).family(), "Comic Neue");
        EXPECT_LE(f.knopf->sizeHint().width(), f.knopf->width());
        EXPECT_GE(f.knopf->font().pixelSize(), 13);
        kleiner += f.knopf->font().pixelSize() < f.pixel;
        // The background right of the caption, where no text lies.
        const QImage bild = f.knopf->grab().toImage();
        EXPECT_EQ(QColor(bild.pixel(bild.width() - 2, 1)), QColor(Qt::white));
        EXPECT_EQ(QColor(bild.pixel(bild.width() - 2, bild.height() - 2)), QColor(Qt::white));
    }
    // Only "Turbo Rinderwut" is too wide for the designed font.
    EXPECT_EQ(kleiner, 1);
    EXPECT_LT(g.p.fmSpeed->stufen.back()->font().pixelSize(), 19);
}

// The winner's name stands between the cup and the rosette of the winning cow,
// in the designed font when it is short.
TEST(Einpassen, DerSiegerNameBleibtVorDerRosette) {
    Gestartet g;
    for (const std::string& name : {std::string("Anna"), Breit}) {
        SCOPED_TRACE(name);
        g.p.ui.Aufruf([&] { g.p.spiel.anzeige.sieg.bfName = name; });
        QLabel* l = g.p.fmSieg->bfName;
        EXPECT_EQ(l->text().toStdString(), name);
        EXPECT_EQ(QFontInfo(l->font()).family(), "DejaVu Sans");
        EXPECT_EQ(l->x(), 168);
        EXPECT_LE(l->x() + QFontMetrics(l->font()).horizontalAdvance(l->text()), 378);
        if (name == "Anna") { EXPECT_EQ(l->font().pixelSize(), 21); }
    }
}

double Leuchtdichte(QRgb c) {
    auto kanal = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * kanal(qRed(c)) + 0.7152 * kanal(qGreen(c)) + 0.0722 * kanal(qBlue(c));
}

double Kontrast(QRgb a, QRgb b) {
    const double la = Leuchtdichte(a), lb = Leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels of the caption's letters in one of its colours, and the ring
// two pixels around them: the ring must stand out from the letters.
TEST(Einpassen, DemoSchriftIstInJederIhrerFarbenLesbar) {
    Gestartet g;
    TfmSpielfeld& b = g.brett();
    g.p.ui.Aufruf([&] { g.p.spiel.tick(Zeitgeber::zgDemo); });
    ASSERT_TRUE(b.bfDemo->isVisible());
    ASSERT_EQ(QFontInfo(b.bfDemo->font()).family(), "Comic Neue");
    const std::vector<std::pair<Farbwert, QRgb>> farben{
        {clBlack, qRgb(0, 0, 0)},    {clWhite, qRgb(255, 255, 255)}, {0x0000FF, qRgb(255, 0, 0)},
        {0xFF0000, qRgb(0, 0, 255)}, {0x008000, qRgb(0, 128, 0)},    {clYellow, qRgb(255, 255, 0)}};
    for (const auto& [wert, rgb] : farben) {
        SCOPED_TRACE(QColor(rgb).name().toStdString());
        g.p.ui.Aufruf([&, w = wert] { g.p.spiel.anzeige.bfDemoFarbe = w; });
        const QImage bild = b.grab(b.bfDemo->geometry()).toImage();
        auto fuellung = [&, rgb = rgb](int x, int y) {
            const QRgb p = bild.pixel(x, y);
            return std::abs(qRed(p) - qRed(rgb)) + std::abs(qGreen(p) - qGreen(rgb)) +
                       std::abs(qBlue(p) - qBlue(rgb)) <
                   30;
        };
        int buchstaben = 0, ring = 0, klar = 0;
        for (int y = 2; y < bild.height() - 2; ++y) {
            for (int x = 2; x < bild.width() - 2; ++x) {
                if (fuellung(x, y)) {
                    ++buchstaben;
                    continue;
                }
                bool nah = false, ganzNah = false;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (fuellung(x + dx, y + dy)) {
                            nah = true;
                            ganzNah |= std::abs(dx) <= 1 && std::abs(dy) <= 1;
                        }
                if (!nah || ganzNah) continue;
                ++ring;
                klar += Kontrast(bild.pixel(x, y), rgb) >= 3.0;
            }
        }
        EXPECT_GT(buchstaben, 2000);
        EXPECT_GT(ring, 500);
        EXPECT_GE(klar * 100, ring * 90) << klar << " of " << ring;
    }
}

// The title lettering and the clouds keep out of the place where the caption's
// letters stand, so it reads clear above the pasture.
TEST(Einpassen, TitelUndWolkenLassenDerDemoSchriftIhrenPlatz) {
    Gestartet g;
    QLabel* demo = g.brett().bfDemo;
    const QFontMetricsF fm(demo->font());
    // The caption's place on the pasture picture, which lies at (8, 8) in the
    // window; the letters are centred in the label.
    const QRectF eng = fm.tightBoundingRect(demo->text());
    const QRectF tinte = eng.translated(demo->geometry().center().x() + 0.5 - eng.center().x() - 8,
                                        demo->y() - 8 + fm.ascent())
                             .adjusted(-4, -4, 4, 4);
    const QImage weide = kunst::Weide([](int, int) { return false; }).toImage();
    int fremd = 0;
    for (int y = static_cast<int>(tinte.top()); y < std::min(93, int(tinte.bottom())); ++y) {
        for (int x = static_cast<int>(tinte.left()); x < int(tinte.right()); ++x) {
            const QRgb p = weide.pixel(x, y);
            const bool schrift = qRed(p) > 200 && qGreen(p) > 100 && qBlue(p) < 150;
            const bool wolke = qRed(p) > 200 && qGreen(p) > 215 && qBlue(p) > 230;
            fremd += schrift || wolke;
        }
    }
    EXPECT_EQ(fremd, 0);
}

// The caption's letters, in the font actually used, stand centred under the
// title lettering of the sky, which is centred on the window at design size.
TEST(Einpassen, DieDemoSchriftStehtMittigUnterDemTitel) {
    Gestartet g;
    TfmSpielfeld& b = g.brett();
    g.p.ui.Aufruf([&] {
        g.p.spiel.tick(Zeitgeber::zgDemo);
        g.p.spiel.anzeige.bfDemoFarbe = 0x0000FF; // red letters
    });
    ASSERT_TRUE(b.bfDemo->isVisible());
    const QImage bild = b.grab().toImage();
    int links = bild.width(), rechts = -1;
    const QRect platz = b.bfDemo->geometry();
    for (int y = platz.top(); y <= platz.bottom(); ++y)
        for (int x = platz.left(); x <= platz.right(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                links = std::min(links, x);
                rechts = std::max(rechts, x);
            }
        }
    ASSERT_GT(rechts, links);
    // The label spans the title's width, centred on it as on the window.
    const double mitteDemo = (links + rechts) / 2.0;
    EXPECT_LE(std::abs(mitteDemo - (platz.center().x() + 0.5)), 2.0) << mitteDemo;
    EXPECT_LE(std::abs(mitteDemo - b.width() / 2.0), 2.0) << mitteDemo;
}

// Fence picture ink that still shows with each cow on the event field.
TEST(Einpassen, DerKaputteZaunBleibtNebenEinerKuhAufDemEreignisfeldSichtbar) {
    const QImage zaun = kunst::Zaun().toImage().convertToFormat(QImage::Format_ARGB32);
    int tinte = 0;
    for (int y = 0; y < zaun.height(); ++y)
        for (int x = 0; x < zaun.width(); ++x) tinte += qAlpha(zaun.pixel(x, y)) > 128;
    ASSERT_GT(tinte, 150);
    for (int k = 0; k < 8; ++k) {
        const QImage kuh = kunst::Kuh(k).toImage().convertToFormat(QImage::Format_ARGB32);
        int sichtbar = 0;
        for (int y = 0; y < zaun.height(); ++y) {
            for (int x = 0; x < zaun.width(); ++x) {
                if (qAlpha(zaun.pixel(x, y)) <= 128) continue;
                // The field lies 10 pixels right of the fence picture and 2 below it.
                const QPoint p(x - 10, y - 2);
                sichtbar += !kuh.rect().contains(p) || qAlpha(kuh.pixel(p)) < 128;
            }
        }
        EXPECT_GE(sichtbar * 100, tinte * 45) << "cow " << k << ": " << sichtbar << " of " << tinte;
    }
}

// The cow on the event field lies above the broken fence: no piece of the fence
// shows inside the cow's outline (between its leftmost and rightmost, and its
// top and bottom, opaque pixels), where it would seem to lie across the cow.
TEST(Einpassen, DerKaputteZaunLiegtNichtUeberDerKuhAufDemEreignisfeld) {
    const QImage zaun = kunst::Zaun().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int k = 0; k < 8; ++k) {
        const QImage kuh = kunst::Kuh(k).toImage().convertToFormat(QImage::Format_ARGB32);
        auto deckend = [&](int x, int y) { return qAlpha(kuh.pixel(x, y)) >= 128; };
        int quer = 0;
        for (int y = 0; y < zaun.height(); ++y) {
            for (int x = 0; x < zaun.width(); ++x) {
                if (qAlpha(zaun.pixel(x, y)) <= 128) continue;
                // The field lies 10 pixels right of the fence picture and 2 below it.
                const QPoint p(x - 10, y - 2);
                if (!kuh.rect().contains(p)) continue;
                bool links = false, rechts = false, oben = false, unten = false;
                for (int i = 0; i < kuh.width(); ++i) {
                    links |= i <= p.x() && deckend(i, p.y());
                    rechts |= i >= p.x() && deckend(i, p.y());
                }
                for (int j = 0; j < kuh.height(); ++j) {
                    oben |= j <= p.y() && deckend(p.x(), j);
                    unten |= j >= p.y() && deckend(p.x(), j);
                }
                quer += links && rechts && oben && unten;
            }
        }
        EXPECT_EQ(quer, 0) << "cow " << k << ": fence pixels inside its outline";
    }
}

// Once the gate opens, the pasture shows the lane where the fence stood.
TEST(Einpassen, DasOffeneTorZeigtKeinenZaunMehr) {
    Gestartet g;
    TfmSpielfeld& b = g.brett();
    // Halfway along the fence between fields 50 and 61, above the fence picture.
    const Feld& f = g.p.spiel.Weide[Ereignisfeld];
    const QPoint tor(f.links + 17, f.oben - 3);
    auto holz = [&] {
        const QColor c = QColor::fromRgb(b.grab(QRect(tor, QSize(1, 1))).toImage().pixel(0, 0));
        return c.red() > c.green() + 30 && c.green() > c.blue() + 30 && c.green() < 170;
    };
    EXPECT_TRUE(holz());
    g.p.ui.Aufruf([&] {
        g.p.spiel.Weide[Ereignisfeld].Nachbar[1] = 50;
        g.p.spiel.Weide[50].Nachbar[2] = Ereignisfeld;
        g.p.spiel.anzeige.imgZaun = true;
    });
    EXPECT_FALSE(holz());
    g.p.ui.Aufruf([&] { g.p.spiel.Neustart(); });
    EXPECT_TRUE(holz());
}

} // namespace
} // namespace weidefehde
