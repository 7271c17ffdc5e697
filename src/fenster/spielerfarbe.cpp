/*
 * Sets up the players one after another: name, colour and type go to the engine as they are
 * entered, and a button enters the player and moves on to the next or starts the game. Input
 * reaches the engine through ui_.Aufruf; Abgleichen brings the engine's setup state back into the
 * widgets, with signals blocked where it would return as input. In network mode the name field
 * holds an address, and the engine gets a name made of it and the type computer. Weiter files the
 * addresses in netz_ by seat, and a start with invited players waits for Mitspielerrunde to report
 * back.
 */
#include "spielerfarbe.h"

#include "brett.h"
#include "einladung.h"
#include "einpassen.h"
#include "klartext.h"
#include "kunst.h"
#include "qtoberflaeche.h"
#include "spiel.h"
#include "uebersetzen.h"
#include "verbindung.h"
#include "wahl.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>

namespace weidefehde {

namespace {

// Umriss and paintEvent share this plate, so the window's outline and its painted surface have the
// same edge.
const QRect Platte(0, 0, 309, 309);

QLabel* Beschriftung(QWidget* w, const QString& text, int x, int y, int b, int h, int pixel) {
    auto* l = Klartext(new QLabel(text, w));
    l->setGeometry(x, y, b, h);
    l->setFont(Schrift(Schriftart::ComicSans, pixel, true));
    return l;
}

QRadioButton* Typknopf(QWidget* w, const QString& text, int x, int y, int b) {
    auto* r = new QRadioButton(text, w);
    r->setGeometry(x, y, b, 25);
    // A button fills its background in the button colour, not the window's.
    QPalette pal = r->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Button, Qt::white);
    r->setPalette(pal);
    r->setAutoFillBackground(true);
    KnopfEinpassen(r, Schrift(Schriftart::ComicSans, 15, true));
    return r;
}

// Starts disabled: Abgleichen enables the button once the engine's setup state allows that step.
QPushButton* Knopf(QWidget* w, const QString& text, int x) {
    auto* k = new QPushButton(text, w);
    k->setGeometry(x, 264, 120, 25);
    k->setFont(Schrift(Schriftart::Verdana, 11, true));
    k->setEnabled(false);
    return k;
}

} // namespace

TfmSpielerfarbe::TfmSpielerfarbe(Spiel& spiel, QtOberflaeche& ui, QWidget* brett)
    : Nebenfenster(spiel, ui, brett, 311, 310, Tr("Spielername / Spielerfarbe")) {
    setFont(Schrift(Schriftart::MSSansSerif, 11));

    bfSpieler = Beschriftung(this, Tr("Spieler"), 32, 16, 68, 29, 20);
    bfSpielerzahl = Beschriftung(this, "1", 116, 16, 12, 29, 20);
    bfSpielerzahl->setMinimumWidth(12);
    bfSpielerzahl->resize(24, 29); // room for the digit in the stand-in font
    bfName = Beschriftung(this, Tr("Gib deinen Namen ein:"), 32, 48, 187, 25, 17);

    tfName = new QLineEdit("Name", this);
    tfName->setAccessibleName(Tr("Name des Spielers"));
    tfName->setGeometry(32, 72, 185, 24);
    tfName->setMaxLength(12);
    tfName->setFont(Schrift(Schriftart::Verdana, 13, true));

    imgAktuell = new Bildfeld(this, false);
    imgAktuell->setAccessibleName(Tr("gewählte Kuh"));
    imgAktuell->setGeometry(244, 40, 34, 46);
    imgAktuell->setCursor(Qt::ArrowCursor);

    bfFarbe = Beschriftung(this, Tr("Such dir eine Spielfarbe aus:"), 32, 112, 245, 25, 17);

    // The engine's clGreen is the team shown as orange. teams, namen, farben_ and the words in
    // Abgleichen share one order, so index i means the same cow in each.
    const std::array<Farbwert, 4> teams{clRed, clGreen, clYellow, clBlue};
    const std::array<const char*, 4> namen{N_("Kuh rot"), N_("Kuh orange"), N_("Kuh gelb"),
                                           N_("Kuh blau")};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* b = new Bildfeld(this);
        b->setGeometry(36 + 60 * static_cast<int>(i), 144, 34, 46);
        b->KuhSetzen(2 * static_cast<int>(i));
        b->setAccessibleName(Tr(namen[i]));
        b->setAccessibleDescription(Tr("Leertaste wählt diese Farbe"));
        // This first call marks the picture as a choice, so its accessible interface tells it as a
        // radio button. With no earlier mark there is no change to announce.
        WahlSetzen(b, false, false);
        const Farbwert f = teams[i];
        connect(b, &Bildfeld::geklickt, this,
                [this, f] { ui_.Aufruf([&] { spiel_.FarbeKlick(f); }); });
        farben_[i] = b;
    }
    imgRot = farben_[0];
    imgOrange = farben_[1];
    imgGelb = farben_[2];
    imgBlau = farben_[3];

    bfSpielertyp = Beschriftung(this, Tr("Spielertyp:"), 32, 204, 92, 25, 17);
    ofMensch = Typknopf(this, Tr("Mensch"), 176, 204, 89);
    ofComputer = Typknopf(this, Tr("Computer"), 176, 228, 97);
    ofMensch->setChecked(true);
    ofMensch->setAccessibleDescription(Tr("Spielertyp"));
    ofComputer->setAccessibleDescription(Tr("Spielertyp"));
    // Left of "Computer": the only free place of the window.
    ofNetz = Typknopf(this, Tr("im Netz"), 32, 228, 130);
    ofNetz->setObjectName(QStringLiteral("ofNetz"));
    ofNetz->setAccessibleDescription(Tr("Spielertyp"));
    // The group makes the three types exclusive. Checking one unchecks another, so toggled also
    // fires with false, which the handlers of ofMensch and ofComputer ignore.
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(ofMensch);
    gruppe->addButton(ofComputer);
    gruppe->addButton(ofNetz);
    connect(ofNetz, &QRadioButton::toggled, this, [this](bool an) { NetzModusSetzen(an); });
    // Checked by the player: a click, the keyboard or a screen reader's toggle
    // action (which does not click). Abgleichen blocks the signals, so the
    // engine's own setting is not echoed back.
    connect(ofMensch, &QRadioButton::toggled, this, [this](bool an) {
        if (an) ui_.Aufruf([&] { spiel_.ofMenschClick(true); });
    });
    connect(ofComputer, &QRadioButton::toggled, this, [this](bool an) {
        if (an) ui_.Aufruf([&] { spiel_.ofMenschClick(false); });
    });

    bsWeiter = Knopf(this, Tr("weiterer Spieler"), 28);
    bfStarten = Knopf(this, Tr("Spiel starten"), 164);
    bfStarten->setIconSize(QSize(12, 12));
    connect(bsWeiter, &QPushButton::clicked, this, [this] { Weiter(false); });
    connect(bfStarten, &QPushButton::clicked, this, [this] { Weiter(true); });
    // Enter in the name field presses the first enabled button.
    connect(tfName, &QLineEdit::returnPressed, this, [this] {
        if (bsWeiter->isEnabled())
            bsWeiter->click();
        else if (bfStarten->isEnabled())
            bfStarten->click();
    });

    // Every change but the engine's own (written back under a signal blocker):
    // typing, and a screen reader's setText, which textEdited would miss.
    connect(tfName, &QLineEdit::textChanged, this, [this](const QString& text) {
        // An address names its player: "bert@weide.example" plays as "Bert".
        const QString name = netzModus_ ? NameAusAdresse(text.trimmed()) : text;
        ui_.Aufruf([&] { spiel_.tfNameChange(name.toStdString()); });
    });

    // The cows sit between the name and the buttons, so the keyboard alone
    // can complete a player: name, colour, type, button.
    setTabOrder(tfName, imgRot);
    setTabOrder(imgRot, imgOrange);
    setTabOrder(imgOrange, imgGelb);
    setTabOrder(imgGelb, imgBlau);
    setTabOrder(imgBlau, bsWeiter);
    setTabOrder(bsWeiter, ofMensch);
    setTabOrder(ofMensch, ofComputer);
    setTabOrder(ofComputer, ofNetz);
    setTabOrder(ofNetz, bfStarten);

    // Taken over before Abgleichen, so that its first run sees no new focus request and leaves the
    // name unselected.
    fokusGesehen_ = spiel_.anzeige.setup.fokusName;
    tfName->setFocus();
    Abgleichen();
}

// Brings the window in line with the engine's setup state. Name and type are left alone in network
// mode, where the engine's values stand in for the address and would overwrite what the user is
// typing.
void TfmSpielerfarbe::Abgleichen() {
    const SetupAnzeige& a = spiel_.anzeige.setup;
    bfSpielerzahl->setText(QString::fromStdString(a.bfSpielerzahl));
    // Told with the name field, which takes the keyboard for every new player.
    tfName->setAccessibleDescription(Tr("Spieler ") + bfSpielerzahl->text());
    const QString name = QString::fromStdString(a.tfName);
    // While an address is typed the engine holds the name made of it, not the text.
    if (!netzModus_ && tfName->text() != name) {
        const QSignalBlocker sperre(tfName);
        tfName->setText(name);
    }
    if (!netzModus_ && ofMensch->isChecked() != a.ofMensch) {
        const QSignalBlocker s1(ofMensch), s2(ofComputer);
        (a.ofMensch ? ofMensch : ofComputer)->setChecked(true);
    }
    ofNetz->setVisible(netz_ != nullptr);
    bsWeiter->setEnabled(a.bsWeiter);
    bfStarten->setEnabled(a.bfStarten);
    static constexpr std::array<const char*, 4> worte{"ROT", "ORANGE", "GELB", "BLAU"};
    for (std::size_t i = 0; i < 4; ++i) {
        // A false bilder[i] both hides the cow and marks it as taken. With Farbwahl at "GELB",
        // index 2 is the one marked as chosen.
        farben_[i]->setVisible(a.bilder[i]);
        WahlSetzen(farben_[i], spiel_.Farbwahl == worte[i], !a.bilder[i]);
    }
    imgAktuell->KuhSetzen(a.imgAktuell);
    // A changed fokusName is the engine's request for the name field. Comparing it with the last
    // value seen keeps other updates from taking the focus or selecting the text while the user
    // types.
    if (a.fokusName != fokusGesehen_) {
        fokusGesehen_ = a.fokusName;
        tfName->setFocus();
        tfName->selectAll();
    }
}

// Switches the name field between player name and address. The early return lets Weiter and
// showEvent call it directly, whether or not the toggled signal has already done the work.
void TfmSpielerfarbe::NetzModusSetzen(bool an) {
    if (netzModus_ == an) return;
    netzModus_ = an;
    {
        // clear() and setText() would otherwise reach the engine through textChanged, and clearing
        // would wipe the name it holds.
        const QSignalBlocker sperre(tfName);
        if (an) {
            bfName->setText(Tr("Adresse im Netz:"));
            tfName->setAccessibleName(Tr("Adresse im Netz"));
            tfName->setMaxLength(200);
            tfName->setPlaceholderText(QStringLiteral("name@server"));
            tfName->clear();
        } else {
            bfName->setText(Tr("Gib deinen Namen ein:"));
            tfName->setAccessibleName(Tr("Name des Spielers"));
            tfName->setPlaceholderText({});
            tfName->setText(QString::fromStdString(spiel_.anzeige.setup.tfName)
                                .left(static_cast<qsizetype>(NamenLaenge)));
            tfName->setMaxLength(12);
        }
    }
    LabelEinpassen(bfName, Schrift(Schriftart::ComicSans, 17, true));
    // The engine knows a network seat as a computer until its player comes.
    if (an) ui_.Aufruf([&] { spiel_.ofMenschClick(false); });
    tfName->setFocus();
}

// Enters the current player; starten also starts the game. A malformed address stops with a
// message, a start with an invited player waits for Mitspielerrunde, and otherwise bsWeiterClick
// runs at once.
void TfmSpielerfarbe::Weiter(bool starten) {
    QString adresse;
    if (netzModus_) {
        adresse = tfName->text().trimmed();
        if (!netz::IstAdresse(adresse.toStdString())) {
            ui_.Meldung(Uebersetzt("Das ist keine gültige Adresse im Netz (name@server)."),
                        Uebersetzt("Adresse im Netz"));
            return;
        }
        const std::string name = NameAusAdresse(adresse).toStdString();
        ui_.Aufruf([&] {
            spiel_.tfNameChange(name);
            spiel_.ofMenschClick(false);
        });
    }
    // Read before bsWeiterClick, which can move aktSpieler on. The old index is needed to file the
    // address and to see whether the player was entered.
    const int index = spiel_.aktSpieler;
    const bool farbe = spiel_.Farbwahl != KeineFarbwahl;
    // Becomes true if this player or one entered before him has an address. For index 2 the loop
    // looks at seats 0 and 1, so a local last player still waits for the invited ones.
    bool fern = netzModus_;
    if (netz_)
        for (int i = 0; i < index && i < 4; ++i)
            fern = fern || !netz_->adressen[static_cast<std::size_t>(i)].isEmpty();
    if (netz_ && starten && fern && farbe && index < 4) {
        // Empty for a local player, which also clears whatever the seat held before.
        netz_->adressen[static_cast<std::size_t>(index)] = adresse;
        const bool mensch = ofMensch->isChecked();
        netz_->Mitspielerrunde([this, index, mensch](const std::array<char, 4>& ersetzt) {
            if (!isVisible()) return; // the setup was left meanwhile
            // ersetzt holds the new type of a seat that changes and 0 for one that stays. With
            // index 2, seats 0 and 1 are already entered and are corrected in place; seat 2 is
            // still being set up and gets its type through ofMenschClick before bsWeiterClick
            // enters it.
            ui_.Aufruf([&] {
                for (int i = 0; i < index; ++i)
                    if (const char t = ersetzt[static_cast<std::size_t>(i)])
                        spiel_.EingetragenenTypSetzen(i, t);
                const char t = ersetzt[static_cast<std::size_t>(index)];
                // With t at 0 a local player keeps the type chosen, and a network seat is entered
                // as a computer.
                spiel_.ofMenschClick(t ? t == TypMensch : mensch && !netzModus_);
                spiel_.bsWeiterClick(true);
            });
            NetzModusSetzen(false);
        });
        return;
    }
    ui_.Aufruf([&] { spiel_.bsWeiterClick(starten); });
    // An aktSpieler one higher, such as 0 to 1, shows that the engine entered the player. Only
    // then is the address filed and the name field restored for the next one; otherwise the window
    // stays as it is.
    if (spiel_.aktSpieler == index + 1 && netzModus_ && netz_) {
        netz_->adressen[static_cast<std::size_t>(index)] = adresse;
        // Blocked, because this change of button is not the user's: ofComputer would set the next
        // player's type. NetzModusSetzen is therefore called by hand, and Abgleichen then fills in
        // the next player's name and type.
        const QSignalBlocker s1(ofComputer), s2(ofNetz);
        ofComputer->setChecked(true);
        NetzModusSetzen(false);
        Abgleichen();
    }
}

QRegion TfmSpielerfarbe::Umriss() const {
    return RundeFlaeche(Platte, Eckradius(Platte), 3);
}

void TfmSpielerfarbe::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PlatteMalen(p, Platte, 3);
}

// Showing the window again in the middle of a setup keeps the addresses and the mode; both are
// reset while no player has been entered.
void TfmSpielerfarbe::showEvent(QShowEvent* e) {
    // A new setup: no one invited yet.
    if (spiel_.SpielerZahl == 0) {
        if (netz_) netz_->adressen = {};
        if (netzModus_) {
            const QSignalBlocker s1(ofMensch), s2(ofNetz);
            ofMensch->setChecked(spiel_.anzeige.setup.ofMensch);
            ofComputer->setChecked(!spiel_.anzeige.setup.ofMensch);
            NetzModusSetzen(false);
        }
    }
    // The style reads this icon from a picture file, which loads every image
    // format plugin: not before the window is needed.
    if (bfStarten->icon().isNull())
        bfStarten->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    Nebenfenster::showEvent(e);
}

} // namespace weidefehde
