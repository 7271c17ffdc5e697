#include "hauptprogramm.h"

#include "brett.h"
#include "einpassen.h"
#include "klartext.h"
#include "kunst.h"
#include "nebenfenster.h"
#include "qtoberflaeche.h"
#include "spiel.h"
#include "uebersetzen.h"

#include <QAccessible>
#include <QApplication>

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace weidefehde {

namespace {

QColor Farbe(Farbwert f) {
    return QColor(static_cast<int>(f & 0xFF), static_cast<int>((f >> 8) & 0xFF),
                  static_cast<int>((f >> 16) & 0xFF));
}

QRect Eckig(const Rechteck& r) {
    return {r.links, r.oben, r.breite, r.hoehe};
}

// The fields in the order the board creates them: later ones lie on top.
constexpr std::array<int, FeldAnzahl> Stapelfolge = [] {
    std::array<int, FeldAnzahl> folge{};
    for (int i = 0; i <= LetztesHeimfeld; ++i) folge[static_cast<std::size_t>(i)] = i;
    const std::array<int, 6> quarantaene{116, 115, 117, 119, 118, 120};
    for (std::size_t i = 0; i < quarantaene.size(); ++i)
        folge[ErstesQuarantaenefeld + i] = quarantaene[i];
    return folge;
}();

constexpr int FeldBreite = 34;
constexpr int FeldHoehe = 46;

void TextSetzen(QLabel* l, const QString& text) {
    if (l->text() != text) l->setText(text);
}

void SchriftFarbe(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

QFont StatusSchrift() {
    return Schrift(Schriftart::Arial, 16, true);
}

QFont SpielerSchrift() {
    return Schrift(Schriftart::MSSansSerif, 13, true);
}

QFont NamenSchrift() {
    return Schrift(Schriftart::MSSansSerif, 16, true);
}

// A name keeps this far from the die number's label beside it, so the two do
// not read as one word.
constexpr int ZahlAbstand = 3;
// The name under the die stays this far inside its label, clear of the fence beside it.
constexpr int NamenRand = 3;

// The status text keeps clear of the frame lines (2 pixels) by 3 pixels at the
// sides and 2 above and below.
constexpr QMargins StatusRand(5, 4, 5, 4);

// WCAG relative luminance, to pick the outline that stands out from a colour.
double Leuchtdichte(const QColor& c) {
    auto kanal = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * kanal(c.red()) + 0.7152 * kanal(c.green()) + 0.0722 * kanal(c.blue());
}

// The demo caption changes colour over sky, hills and trees: a thin outline in
// black or white, whichever stands out more from the letters, keeps every
// colour readable on any of them.
class Umrissbeschriftung : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor fuellung = palette().color(QPalette::WindowText);
        const double l = Leuchtdichte(fuellung);
        const QColor umriss = (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? Qt::black : Qt::white;
        const QRect r = contentsRect();
        QPainterPath pfad;
        pfad.addText(QPointF(0, r.top() + QFontMetricsF(font()).ascent()), font(), text());
        // Centred on the ink of the font actually used: the stand-in runs
        // narrower than the designed one, and the label is centred on the title.
        pfad.translate(r.center().x() + 0.5 - pfad.boundingRect().center().x(), 0);
        p.strokePath(pfad, QPen(umriss, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.fillPath(pfad, fuellung);
    }
};

bool TorOffen(const Spiel& s) {
    const auto& n = s.Weide[static_cast<std::size_t>(Ereignisfeld)].Nachbar;
    return std::find(n.begin(), n.end(), 50) != n.end();
}

} // namespace

// The pasture's stop in the Tab chain. It paints nothing and lets the mouse
// through to the board, which paints the focus mark into the art.
class Weidefeld : public QWidget {
  public:
    explicit Weidefeld(TfmSpielfeld* brett) : QWidget(brett), brett_(brett) {
        setObjectName(Tr("Weide"));
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(Tr("Weide"));
        setAccessibleDescription(
            Tr("Pfeiltasten wählen ein Feld, Eingabe oder Leertaste drückt es"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {}
    void keyPressEvent(QKeyEvent* e) override {
        if (brett_->WeideTaste(e->key(), e->isAutoRepeat()))
            e->accept();
        else
            QWidget::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        brett_->update(brett_->Fokusrahmen(brett_->fokusFeld_));
        // Queued behind the window's own focus event: the field is what is read last.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (hasFocus()) brett_->FokusMelden();
            },
            Qt::QueuedConnection);
    }
    void focusOutEvent(QFocusEvent* e) override {
        QWidget::focusOutEvent(e);
        brett_->update(brett_->Fokusrahmen(brett_->fokusFeld_));
    }

  private:
    TfmSpielfeld* brett_;
};

TfmSpielfeld::TfmSpielfeld(Spiel& spiel, QtOberflaeche& ui)
    : QWidget(nullptr), spiel_(spiel), ui_(ui) {
    setObjectName(QStringLiteral("fmSpielfeld"));
    setWindowTitle(AusUtf8(spiel_.anzeige.caption));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 200, 0));
    setPalette(pal);
    setAutoFillBackground(true);
    // Everything is painted in paintEvent; the background is repainted there too.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Keys and clicks anywhere tell whether the keyboard is in use (the focus
    // mark). Overlays share this window: a click on the board beside them stands
    // for turning back to the board, which activating it means elsewhere.
    qApp->installEventFilter(this);

    auto beschriftung = [this](const char* name, const QFont& schrift, Qt::Alignment ausrichtung) {
        auto* l = Klartext(new QLabel(this));
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(schrift);
        l->setAlignment(ausrichtung);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        SchriftFarbe(l, Qt::black);
        return l;
    };
    const QFont spielerSchrift = SpielerSchrift();
    // Created in the designed stacking order; the buttons come last and lie on top.
    for (int i = 3; i >= 0; --i) {
        const std::string name = "bfSpieler" + std::to_string(i + 1);
        bfSpieler[static_cast<std::size_t>(i)] =
            beschriftung(name.c_str(), spielerSchrift, Qt::AlignCenter);
    }
    bfStatus = beschriftung("bfStatus", Schrift(Schriftart::Arial, 16, true), Qt::AlignCenter);
    bfStatus->setWordWrap(true);
    bfStatus->setContentsMargins(StatusRand);
    bfStatus->setText(AusUtf8(spiel_.anzeige.bfStatus));
    statusGesetzt_ = bfStatus->text();
    bfStatus->setAccessibleDescription(Tr("Aktuelle Spielinformation"));
    for (int i = 0; i < 4; ++i) {
        const std::string name = "bfWuerfel" + std::to_string(i + 1);
        bfWuerfel[static_cast<std::size_t>(i)] =
            beschriftung(name.c_str(), spielerSchrift, Qt::AlignCenter);
    }
    bfName = beschriftung("bfName", NamenSchrift(), Qt::AlignCenter);
    bfDemo = Klartext(new Umrissbeschriftung(this));
    bfDemo->setObjectName(QStringLiteral("bfDemo"));
    bfDemo->setFont(Schrift(Schriftart::ComicSans, 47, true));
    bfDemo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bfDemo->setAttribute(Qt::WA_TransparentForMouseEvents);
    SchriftFarbe(bfDemo, Qt::black);
    bfDemo->setText(Tr("D E M O    M O D U S"));
    bfDemo->hide();

    auto verweis = [this](const char* name, const QString& text, int pixel) {
        auto* l = new Klickfeld(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(Schrift(Schriftart::ComicSans, pixel, true, true));
        l->FarbenSetzen(QColor(0, 0, 128), Qt::black);
        return l;
    };
    auto* credits = verweis("bfCredits", Tr("Credits"), 12);
    credits->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(credits, &Klickfeld::geklickt, this,
            [this] { ui_.Aufruf([this] { spiel_.bfCreditsClick(); }); });
    bfCredits = credits;
    auto* portal =
        verweis("bfKuhportal",
                QString::fromUtf8(WebName.data(), static_cast<qsizetype>(WebName.size())), 13);
    portal->setAlignment(Qt::AlignCenter);
    portal->setCursor(Qt::PointingHandCursor);
    connect(portal, &Klickfeld::geklickt, this,
            [this] { ui_.Aufruf([this] { spiel_.bfKuhportalClick(); }); });
    bfKuhportal = portal;

    bsNetz = new QPushButton(this);
    bsNetz->setObjectName(QStringLiteral("bsNetz"));
    bsNetz->setFlat(true);
    bsNetz->setFocusPolicy(Qt::StrongFocus);
    bsNetz->setAccessibleName(Tr("Verbindung"));
    bsNetz->setFont(Schrift(Schriftart::Verdana, 11, true));
    bsNetz->setCursor(Qt::PointingHandCursor);
    bsNetz->hide();

    const QFont knopfSchrift = Schrift(Schriftart::Verdana, 12, true);
    auto knopf = [&](const char* name, const QString& text, void (Spiel::*klick)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(knopfSchrift);
        // Enter presses the button that has the focus, as Space does.
        b->setAutoDefault(true);
        b->setFocusPolicy(Qt::StrongFocus);
        if (klick)
            connect(b, &QPushButton::clicked, this,
                    [this, klick] { ui_.Aufruf([this, klick] { (spiel_.*klick)(); }); });
        return b;
    };
    bsNeue_Spiel = knopf("bsNeue_Spiel", Tr("Neues Spiel"), &Spiel::bsNeue_SpielClick);
    bsTipp = knopf("bsTipp", Tr("Tipp"), nullptr);
    bsAnleitung = knopf("bsAnleitung", Tr("Anleitung"), &Spiel::bsAnleitungClick);
    bsSpeed = knopf("bsSpeed", Tr("Speed"), &Spiel::bsSpeedClick);
    bsBeenden = knopf("bsBeenden", Tr("Beenden"), &Spiel::bsBeendenClick);
    bsWuerfeln = knopf("bsWuerfeln", Tr("Würfeln"), nullptr);
    // The player's presses: over the network they may run on the host's machine.
    connect(bsTipp, &QPushButton::clicked, this,
            [this] { ui_.Druecken(Aufruf{Aufruf::Art::Tipp}); });
    connect(bsWuerfeln, &QPushButton::clicked, this,
            [this] { ui_.Druecken(Aufruf{Aufruf::Art::Wuerfeln}); });
    bsTipp->setEnabled(false);
    bsWuerfeln->setEnabled(false);

    cbSound = new QCheckBox(Tr("Sound ON"), this);
    cbSound->setObjectName(QStringLiteral("cbSound"));
    cbSound->setFont(knopfSchrift);
    cbSound->setFocusPolicy(Qt::StrongFocus);
    cbSound->setChecked(true);
    cbSound->hide();
    // clicked, not toggled: only the user's change goes to the engine.
    connect(cbSound, &QCheckBox::clicked, this,
            [this](bool an) { ui_.Aufruf([this, an] { spiel_.cbSoundClick(an); }); });

    // The labels' names follow their texts; the descriptions say what they are.
    for (std::size_t i = 0; i < 4; ++i) {
        bfSpieler[i]->setAccessibleDescription(Tr("Name von Spieler %1").arg(i + 1));
        bfWuerfel[i]->setAccessibleDescription(Tr("Startwurf von Spieler %1").arg(i + 1));
    }
    bfName->setAccessibleDescription(Tr("Spieler am Zug"));
    bfCredits->setAccessibleDescription(Tr("Zeigt die Mitwirkenden"));
    bfKuhportal->setAccessibleDescription(Tr("Öffnet die Webseite im Browser"));
    bsNeue_Spiel->setAccessibleDescription(Tr("Beginnt ein neues Spiel"));
    bsTipp->setAccessibleDescription(Tr("Zeigt einen Zugvorschlag"));
    bsAnleitung->setAccessibleDescription(Tr("Öffnet die Spielanleitung"));
    bsSpeed->setAccessibleDescription(Tr("Stellt die Spielgeschwindigkeit ein"));
    bsBeenden->setAccessibleDescription(Tr("Beendet das Programm"));
    bsWuerfeln->setAccessibleDescription(Tr("Würfelt für den Spieler am Zug"));
    cbSound->setAccessibleDescription(Tr("Schaltet die Geräusche ein oder aus"));

    // Below everything else, so that it covers no control; it takes no clicks anyway.
    weidefeld_ = new Weidefeld(this);
    weidefeld_->lower();

    setTabOrder(bsNeue_Spiel, bsTipp);
    setTabOrder(bsTipp, bsBeenden);
    setTabOrder(bsBeenden, bsAnleitung);
    setTabOrder(bsAnleitung, bsWuerfeln);
    setTabOrder(bsWuerfeln, weidefeld_);
    setTabOrder(weidefeld_, cbSound);
    setTabOrder(cbSound, bsSpeed);
    setTabOrder(bsSpeed, bsNetz);

    resize(EntwurfBreite, EntwurfHoehe);
    spiel_.FormCreate();
    WeideMalen(devicePixelRatioF());
    setMinimumSize(MindestBreite, MindestHoehe);
    const Rechteck r = spiel_.FormResize(width(), height());
    Anordnen(r.breite, r.hoehe);

    // Centred on the desktop; the end of the splash moves it to the top edge.
    if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
        const QRect frei = schirm->availableGeometry();
        move(frei.left() + (frei.width() - width()) / 2,
             frei.top() + (frei.height() - height()) / 2);
    }
    Abgleichen();
}

TfmSpielfeld::~TfmSpielfeld() {
    // QWidget's destructor takes the focus from the pasture, whose focus-out
    // handler calls back into this window: let it go while the window is whole.
    if (weidefeld_) weidefeld_->clearFocus();
}

void TfmSpielfeld::WeideMalen(qreal skala) {
    // The fences follow the links as they are now: once the gate 50/61 opens, the
    // pasture is painted anew without its fence, and the broken fence lies on top.
    std::array<std::array<int, 3>, FeldAnzahl> nachbarn{};
    for (std::size_t i = 0; i < nachbarn.size(); ++i) nachbarn[i] = spiel_.Weide[i].Nachbar;
    tor_ = TorOffen(spiel_);
    weide_ = kunst::Weide(
        [nachbarn](int a, int b) {
            if (a < 0 || a >= FeldAnzahl) return false;
            const auto& n = nachbarn[static_cast<std::size_t>(a)];
            return std::find(n.begin(), n.end(), b) != n.end();
        },
        skala);
}

Rechteck TfmSpielfeld::Platz(Kontrolle k) const {
    return KontrollPlatz(k, BildPlatz(breite_, hoehe_, spiel_.WeideGebaut == 1), breite_);
}

QWidget* TfmSpielfeld::Steuerelement(Kontrolle k) const {
    switch (k) {
    case Kontrolle::bfSpieler1: return bfSpieler[0];
    case Kontrolle::bfSpieler2: return bfSpieler[1];
    case Kontrolle::bfSpieler3: return bfSpieler[2];
    case Kontrolle::bfSpieler4: return bfSpieler[3];
    case Kontrolle::bfStatus: return bfStatus;
    case Kontrolle::bfWuerfel1: return bfWuerfel[0];
    case Kontrolle::bfWuerfel2: return bfWuerfel[1];
    case Kontrolle::bfWuerfel3: return bfWuerfel[2];
    case Kontrolle::bfWuerfel4: return bfWuerfel[3];
    case Kontrolle::bfName: return bfName;
    case Kontrolle::bfDemo: return bfDemo;
    case Kontrolle::bfCredits: return bfCredits;
    case Kontrolle::bfKuhportal: return bfKuhportal;
    case Kontrolle::bsNeue_Spiel: return bsNeue_Spiel;
    case Kontrolle::bsTipp: return bsTipp;
    case Kontrolle::bsAnleitung: return bsAnleitung;
    case Kontrolle::bsSpeed: return bsSpeed;
    case Kontrolle::bsBeenden: return bsBeenden;
    case Kontrolle::bsWuerfeln: return bsWuerfeln;
    case Kontrolle::cbSound: return cbSound;
    default: return nullptr;
    }
}

void TfmSpielfeld::Anordnen(int breite, int hoehe) {
    breite_ = breite;
    hoehe_ = hoehe;
    for (int i = 0; i < KontrollAnzahl; ++i) {
        const auto k = static_cast<Kontrolle>(i);
        if (QWidget* w = Steuerelement(k)) w->setGeometry(Eckig(Platz(k)));
    }
    LabelEinpassen(bfStatus, StatusSchrift());
    NamenEinpassen();
    NetzAnordnen();
    QRect felder;
    for (int n = 0; n < FeldAnzahl; ++n) felder |= Fokusrahmen(n);
    weidefeld_->setGeometry(felder);
    update();
}

QRect TfmSpielfeld::Feldflaeche(int n) const {
    if (n < 0 || n >= FeldAnzahl) return {};
    const Feld& f = spiel_.Weide[static_cast<std::size_t>(n)];
    return {f.links, f.oben, FeldBreite, FeldHoehe};
}

QRect TfmSpielfeld::Wuerfelflaeche() const {
    QRect r;
    for (Kontrolle k : {Kontrolle::shli1, Kontrolle::shli2, Kontrolle::shli3, Kontrolle::shli4})
        r |= Eckig(Platz(k));
    return r;
}

void TfmSpielfeld::Abgleichen() {
    const Anzeige& a = spiel_.anzeige;
    const QString titel = AusUtf8(a.caption);
    if (windowTitle() != titel) setWindowTitle(titel);
    FokusAbgleichen();

    // Compared with what the engine wrote last, so that a short hint stays until
    // the engine has something new to say.
    if (statusGesetzt_ != AusUtf8(a.bfStatus)) {
        statusGesetzt_ = AusUtf8(a.bfStatus);
        StatusZeigen(StatusMitZusatz());
        emit angesagt(statusGesetzt_);
    }
    bool namen = bfName->text() != AusUtf8(a.bfName);
    TextSetzen(bfName, AusUtf8(a.bfName));
    for (std::size_t i = 0; i < 4; ++i) {
        namen = namen || bfSpieler[i]->text() != AusUtf8(a.bfSpieler[i]);
        TextSetzen(bfSpieler[i], AusUtf8(a.bfSpieler[i]));
        TextSetzen(bfWuerfel[i], AusUtf8(a.bfWuerfel[i]));
    }
    if (namen) NamenEinpassen();
    if (nameFarbe_ != a.bfNameFarbe) {
        nameFarbe_ = a.bfNameFarbe;
        SchriftFarbe(bfName, Farbe(a.bfNameFarbe));
    }
    if (demoFarbe_ != a.bfDemoFarbe) {
        demoFarbe_ = a.bfDemoFarbe;
        SchriftFarbe(bfDemo, Farbe(a.bfDemoFarbe));
    }
    if (bfDemo->isHidden() == a.bfDemo) bfDemo->setVisible(a.bfDemo);
    // Over the network the buttons work only where the player on turn sits.
    const bool hier = ui_.AmZugHier();
    if (bsWuerfeln->isEnabled() != (a.bsWuerfeln && hier))
        bsWuerfeln->setEnabled(a.bsWuerfeln && hier);
    if (bsTipp->isEnabled() != (a.bsTipp && hier)) bsTipp->setEnabled(a.bsTipp && hier);
    if (cbSound->isHidden() == a.cbSoundSichtbar) cbSound->setVisible(a.cbSoundSichtbar);
    if (cbSound->isChecked() != a.cbSound) cbSound->setChecked(a.cbSound);
    if (fokusWuerfeln_ != a.fokusWuerfeln) {
        fokusWuerfeln_ = a.fokusWuerfeln;
        BrettFokus(bsWuerfeln);
    }

    // Fields: repaint the old and the new place of every field whose picture or place changed.
    for (std::size_t i = 0; i < felder_.size(); ++i) {
        const Feld& f = spiel_.Weide[i];
        const QRect platz(f.links, f.oben, FeldBreite, FeldHoehe);
        Gezeichnet& g = felder_[i];
        if (g.bild == f.bild && g.platz == platz) continue;
        if (g.platz.isValid()) update(g.platz);
        update(platz);
        g.bild = f.bild;
        g.platz = platz;
    }
    if (erstesMal_ || augen_ != a.augen || augenFarbe_ != a.augenFarbe ||
        rahmenFarbe_ != a.rahmenFarbe) {
        augen_ = a.augen;
        augenFarbe_ = a.augenFarbe;
        rahmenFarbe_ = a.rahmenFarbe;
        update(Wuerfelflaeche());
    }
    if (tor_ != TorOffen(spiel_)) update(); // the pasture is painted anew with the gate
    if (erstesMal_ || zaun_ != a.imgZaun) {
        zaun_ = a.imgZaun;
        update(Eckig(Platz(Kontrolle::imgZaun)));
    }
    if (erstesMal_ || quarantaene_ != a.imgQuarantaene) {
        quarantaene_ = a.imgQuarantaene;
        update(Eckig(Platz(Kontrolle::imgQuarantaene)));
    }
    erstesMal_ = false;
    emit abgeglichen();
}

void TfmSpielfeld::NetzZeigen(const QString& text, const QString& beschreibung,
                              const QColor& farbe) {
    if (text.isEmpty()) {
        bsNetz->hide();
        return;
    }
    if (bsNetz->text() != text) {
        QPixmap punkt(10, 10);
        punkt.fill(Qt::transparent);
        QPainter p(&punkt);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(farbe);
        p.drawEllipse(QRectF(0.5, 0.5, 9, 9));
        p.end();
        bsNetz->setIcon(QIcon(punkt));
        bsNetz->setText(text);
        NetzAnordnen();
    }
    if (bsNetz->accessibleDescription() != beschreibung) {
        bsNetz->setAccessibleDescription(beschreibung);
        bsNetz->setToolTip(Klartipp(beschreibung));
        // The link's news is told like the status: a blind player hears it when it
        // changes, not when the board first shows it.
        if (bsNetz->isVisible()) emit ansagen(beschreibung);
    }
    bsNetz->show();
}

void TfmSpielfeld::NetzAnordnen() {
    if (!bsNetz || !bfCredits) return;
    // Under the credits link, in the sky, clear of the title.
    const QRect c = bfCredits->geometry();
    const QSize g = bsNetz->sizeHint();
    const int rechts = std::min(width() - 4, c.right() + 60);
    bsNetz->setGeometry(rechts - g.width(), c.bottom() + 4, g.width(), g.height());
}

void TfmSpielfeld::NetzZusatzSetzen(const QString& zusatz) {
    if (netzZusatz_ == zusatz) return;
    netzZusatz_ = zusatz;
    StatusZeigen(StatusMitZusatz());
    if (!zusatz.isEmpty()) emit angesagt(zusatz);
}

QString TfmSpielfeld::StatusMitZusatz() const {
    return netzZusatz_.isEmpty() ? statusGesetzt_
                                 : statusGesetzt_ + QStringLiteral("\n") + netzZusatz_;
}

void TfmSpielfeld::StatusZeigen(const QString& text) {
    bfStatus->setText(text);
    // A live region in effect: the label tells screen readers its new name itself.
    LabelEinpassen(bfStatus, StatusSchrift());
}

void TfmSpielfeld::NamenEinpassen() {
    for (std::size_t i = 0; i < bfSpieler.size(); ++i) {
        QLabel* name = bfSpieler[i];
        const QRect n = name->geometry();
        const QRect zahl = bfWuerfel[i]->geometry();
        // The die number stands right of the upper left and lower left names and
        // left of the others, partly over their labels: the name keeps to the rest.
        QMargins rand;
        if (zahl.center().x() > n.center().x())
            rand.setRight(std::max(0, n.right() - (zahl.left() - ZahlAbstand)));
        else
            rand.setLeft(std::max(0, zahl.right() + ZahlAbstand - n.left()));
        if (name->contentsMargins() != rand) name->setContentsMargins(rand);
        LabelEinpassen(name, SpielerSchrift());
    }
    const QMargins rand(NamenRand, 0, NamenRand, 0);
    if (bfName->contentsMargins() != rand) bfName->setContentsMargins(rand);
    LabelEinpassen(bfName, NamenSchrift());
}

void TfmSpielfeld::Hinweisen(const QString& text) {
    StatusZeigen(text);
    const QString hinweis = text;
    // After a while the game's own text comes back, unless the engine has replaced it.
    QTimer::singleShot(HinweisDauer, this, [this, hinweis] {
        if (bfStatus->text() == hinweis) StatusZeigen(StatusMitZusatz());
    });
}

void TfmSpielfeld::FokusAbgleichen() {
    const Anzeige& a = spiel_.anzeige;
    // A button that switches itself off would hand the keyboard on down the Tab
    // chain (after a roll that was "Speed"): the next choice is made on the pasture.
    if ((!a.bsWuerfeln && focusWidget() == bsWuerfeln) || (!a.bsTipp && focusWidget() == bsTipp))
        BrettFokus(weidefeld_);
    if (spiel_.Modus_ == modusGesehen_ && spiel_.aktSpieler == amZugGesehen_) return;
    modusGesehen_ = spiel_.Modus_;
    amZugGesehen_ = spiel_.aktSpieler;
    // A human who is to pick a cow finds the mark on one of his cows: the one
    // nearest the sack, unless the mark is on one of them already.
    if (spiel_.Modus_ != Modus::Startstein || !spiel_.AktiverGueltig()) return;
    const SpielerDaten& s = spiel_.Spieler[static_cast<std::size_t>(spiel_.aktSpieler)];
    if (s.Typ != TypMensch || WahreBelegung(spiel_, fokusFeld_) == s.Farbe) return;
    int beste = -1;
    for (int n = 0; n < FeldAnzahl; ++n)
        if (WahreBelegung(spiel_, n) == s.Farbe &&
            (beste < 0 || spiel_.Abstand(n) > spiel_.Abstand(beste)))
            beste = n;
    if (beste >= 0) FokusFeldSetzen(beste);
}

bool TfmSpielfeld::WeideHatFokus() const {
    return weidefeld_ && weidefeld_->hasFocus();
}

QRect TfmSpielfeld::Fokusrahmen(int n) const {
    return Feldflaeche(n).adjusted(-4, -4, 4, 4);
}

void TfmSpielfeld::FokusFeldSetzen(int n) {
    if (n < 0 || n >= FeldAnzahl || n == fokusFeld_) return;
    update(Fokusrahmen(fokusFeld_));
    fokusFeld_ = n;
    update(Fokusrahmen(fokusFeld_));
    if (WeideHatFokus()) FokusMelden();
}

void TfmSpielfeld::FokusMelden() {
    emit fokusGemeldet(fokusFeld_);
}

bool TfmSpielfeld::WeideTaste(int taste, bool wiederholt) {
    switch (taste) {
    case Qt::Key_Left:
        FokusFeldSetzen(FeldInRichtung(spiel_, fokusFeld_, Pfeil::Links));
        return true;
    case Qt::Key_Right:
        FokusFeldSetzen(FeldInRichtung(spiel_, fokusFeld_, Pfeil::Rechts));
        return true;
    case Qt::Key_Up: FokusFeldSetzen(FeldInRichtung(spiel_, fokusFeld_, Pfeil::Hoch)); return true;
    case Qt::Key_Down:
        FokusFeldSetzen(FeldInRichtung(spiel_, fokusFeld_, Pfeil::Runter));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!wiederholt) FeldDruecken(fokusFeld_);
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        // Jumps between the fields of the choice at hand: the targets while they
        // blink, else the own cows of a human who is to pick one.
        std::vector<int> wahl;
        for (int n = 0; n < FeldAnzahl; ++n)
            if (IstZiel(spiel_, n)) wahl.push_back(n);
        // After a roll, the cows that can move.
        if (wahl.empty()) wahl = BeweglicheKuehe(spiel_);
        if (wahl.empty() && spiel_.AktiverGueltig() &&
            spiel_.Spieler[static_cast<std::size_t>(spiel_.aktSpieler)].Typ == TypMensch) {
            const Farbwert farbe =
                spiel_.Spieler[static_cast<std::size_t>(spiel_.aktSpieler)].Farbe;
            for (int n = 0; n < FeldAnzahl; ++n)
                if (WahreBelegung(spiel_, n) == farbe) wahl.push_back(n);
        }
        if (wahl.empty()) return true;
        if (taste == Qt::Key_PageDown) {
            const auto it = std::upper_bound(wahl.begin(), wahl.end(), fokusFeld_);
            FokusFeldSetzen(it == wahl.end() ? wahl.front() : *it);
        } else {
            const auto it = std::lower_bound(wahl.begin(), wahl.end(), fokusFeld_);
            FokusFeldSetzen(it == wahl.begin() ? wahl.back() : *std::prev(it));
        }
        return true;
    }
    default: return false;
    }
}

void TfmSpielfeld::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRect bereich = e->rect();
    p.fillRect(bereich, QColor(0, 200, 0));
    p.fillRect(Eckig(Platz(Kontrolle::shBlau)), Farbe(0xFFC95C));
    p.fillRect(Eckig(Platz(Kontrolle::shBraun)), Farbe(0x246094));

    // The art is painted for the screen's pixel ratio, so it stays sharp on dense screens.
    const qreal skala = devicePixelRatioF();
    if (weide_.isNull() || weide_.devicePixelRatio() != skala || tor_ != TorOffen(spiel_))
        WeideMalen(skala);
    const Rechteck bild = BildPlatz(breite_, hoehe_, spiel_.WeideGebaut == 1);
    if (!weide_.isNull())
        p.drawPixmap(QRect(bild.links, bild.oben, MindestBreite, MindestHoehe), weide_);

    const Anzeige& a = spiel_.anzeige;
    if (a.imgQuarantaene)
        p.drawPixmap(Eckig(Platz(Kontrolle::imgQuarantaene)), kunst::Quarantaene(skala));
    if (a.imgZaun) p.drawPixmap(Eckig(Platz(Kontrolle::imgZaun)), kunst::Zaun(skala));

    // The die: frame bars, then the pips as circles without outline. A pip's
    // shape is 20 wide and 25 or 26 high: the circle is as wide as the shape,
    // centred in it, as a circle shape draws itself.
    for (Kontrolle k : {Kontrolle::shli1, Kontrolle::shli2, Kontrolle::shli3, Kontrolle::shli4})
        p.fillRect(Eckig(Platz(k)), Farbe(a.rahmenFarbe));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Farbe(a.augenFarbe));
    for (std::size_t i = 0; i < a.augen.size(); ++i) {
        if (!a.augen[i]) continue;
        const QRectF form = Eckig(Platz(
            static_cast<Kontrolle>(static_cast<int>(Kontrolle::shAuge1) + static_cast<int>(i))));
        const qreal d = std::min(form.width(), form.height());
        p.drawEllipse(QRectF(0, 0, d, d).translated(form.center() - QPointF(d / 2, d / 2)));
    }
    p.setRenderHint(QPainter::Antialiasing, false);

    // The thin frame around the status text.
    for (Kontrolle k :
         {Kontrolle::shliinfo1, Kontrolle::shliinfo2, Kontrolle::shliinfo3, Kontrolle::shliinfo4})
        p.fillRect(Eckig(Platz(k)), Qt::black);

    // The focus mark lies round the field and under the pictures: it hides nothing
    // they show. It shows while the keyboard is in use, not in mouse play.
    if (WeideHatFokus() && tastatur_) {
        const QRect r = Feldflaeche(fokusFeld_);
        auto rahmen = [&p](const QRect& aussen, int dicke, const QColor& farbe) {
            p.fillRect(QRect(aussen.left(), aussen.top(), aussen.width(), dicke), farbe);
            p.fillRect(QRect(aussen.left(), aussen.bottom() - dicke + 1, aussen.width(), dicke),
                       farbe);
            p.fillRect(QRect(aussen.left(), aussen.top(), dicke, aussen.height()), farbe);
            p.fillRect(QRect(aussen.right() - dicke + 1, aussen.top(), dicke, aussen.height()),
                       farbe);
        };
        rahmen(r.adjusted(-4, -4, 4, 4), 2, Qt::black);
        rahmen(r.adjusted(-2, -2, 2, 2), 2, QColor(255, 255, 0));
    }

    for (int n : Stapelfolge) {
        const Feld& f = spiel_.Weide[static_cast<std::size_t>(n)];
        if (f.bild < 0) continue;
        const QRect platz(f.links, f.oben, FeldBreite, FeldHoehe);
        if (platz.intersects(bereich)) p.drawPixmap(platz, kunst::Kuh(f.bild, skala));
    }
}

int TfmSpielfeld::FeldAn(QPoint punkt) const {
    for (auto it = Stapelfolge.rbegin(); it != Stapelfolge.rend(); ++it) {
        const Feld& f = spiel_.Weide[static_cast<std::size_t>(*it)];
        if (QRect(f.links, f.oben, FeldBreite, FeldHoehe).contains(punkt)) return *it;
    }
    return -1;
}

void TfmSpielfeld::FeldDruecken(int n) {
    if (n >= 0 && n < FeldAnzahl) ui_.Druecken(Aufruf{Aufruf::Art::Klick, n});
}

void TfmSpielfeld::mousePressEvent(QMouseEvent* e) {
    FeldDruecken(FeldAn(e->position().toPoint()));
    e->accept();
}

void TfmSpielfeld::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Rechteck r{};
    ui_.Aufruf([&] { r = spiel_.FormResize(width(), height()); });
    // The board never shrinks below its minimum; the window takes the size the engine asks for.
    if (r.breite > width() || r.hoehe > height())
        resize(std::max(r.breite, width()), std::max(r.hoehe, height()));
    Anordnen(r.breite, r.hoehe);
    Abgleichen();
}

void TfmSpielfeld::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Overlays go with a click instead (eventFilter): the window's activation also
    // comes back from every message box, which must not close the setup under it.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !ui_.Ueberlagert() &&
        !ui_.GeradeGezeigt())
        ui_.Aufruf([this] { spiel_.FormActivate(); });
}

void TfmSpielfeld::TastaturSetzen(bool an) {
    if (tastatur_ == an) return;
    tastatur_ = an;
    update(Fokusrahmen(fokusFeld_));
}

bool TfmSpielfeld::eventFilter(QObject* objekt, QEvent* ereignis) {
    const QEvent::Type t = ereignis->type();
    if (t == QEvent::KeyPress && objekt->isWidgetType()) {
        switch (static_cast<QKeyEvent*>(ereignis)->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: TastaturSetzen(true); break;
        default: break;
        }
    }
    if (t == QEvent::FocusIn && objekt->isWidgetType()) {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
        if (grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason) TastaturSetzen(true);
    }
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(objekt, ereignis);
    if (objekt->isWidgetType()) TastaturSetzen(false);
    if (!ui_.Ueberlagert()) return QWidget::eventFilter(objekt, ereignis);
    // A press passes the parents on its way up too; the first pass has closed the overlays.
    const auto* ziel = qobject_cast<QWidget*>(objekt);
    if (!ziel || ziel->window() != this || UeberlagerungVon(ziel))
        return QWidget::eventFilter(objekt, ereignis);
    bool offen = false;
    for (const Nebenfenster* n : findChildren<Nebenfenster*>(Qt::FindDirectChildrenOnly))
        offen = offen || (n->Ueberlagert() && n->isVisible());
    if (offen) ui_.Aufruf([this] { spiel_.FormActivate(); });
    return QWidget::eventFilter(objekt, ereignis);
}

void TfmSpielfeld::closeEvent(QCloseEvent* e) {
    ui_.Aufruf([this] { spiel_.FormCloseQuery(); });
    e->accept();
}

} // namespace weidefehde
