#include "start.h"

#include "kunst.h"
#include "nebenfenster.h"
#include "qtoberflaeche.h"
#include "rahmen.h"
#include "spiel.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace weidefehde {

void Balken::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor navy(0, 0, 128);
    const QRect r = rect();
    const int spanne = std::max(1, maximum() - minimum());
    const int voll = r.width() * (value() - minimum()) / spanne;
    const QRect bar(r.left(), r.top(), std::max(0, voll), r.height());
    p.fillRect(r, Qt::white);
    p.fillRect(bar, navy);
    p.setFont(font());
    const QString text = QString::number(value() * 100 / spanne) + QLatin1Char('%');
    p.setPen(navy);
    p.setClipRect(r.adjusted(bar.width(), 0, 0, 0));
    p.drawText(r, Qt::AlignCenter, text);
    p.setPen(Qt::white);
    p.setClipRect(bar);
    p.drawText(r, Qt::AlignCenter, text);
}

TfmStart::TfmStart(Spiel& spiel, QtOberflaeche& ui)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), spiel_(spiel), ui_(ui) {
    setObjectName(QStringLiteral("fmStart"));
    setWindowTitle(QStringLiteral("Rinderwutgame"));
    setFixedSize(300, 150);
    if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
        const QRect frei = schirm->availableGeometry();
        move(frei.left() + (frei.width() - width()) / 2,
             frei.top() + (frei.height() - height()) / 2);
    }

    pgBalken = new Balken(this);
    pgBalken->setObjectName(QStringLiteral("pgBalken"));
    pgBalken->setAccessibleName(QStringLiteral("Ladefortschritt"));
    pgBalken->setGeometry(80, 85, 137, 12);
    pgBalken->setRange(0, 100);
    pgBalken->setValue(0);
    pgBalken->setFont(Schrift(Schriftart::Verdana, 9, true));

    zgProgress = new QTimer(this);
    zgProgress->setInterval(50);
    connect(zgProgress, &QTimer::timeout, this, &TfmStart::zgProgressTimer);
    zgProgress->start();
}

void BrettOben(QWidget& brett) {
    // Made once, with the window: it also places the window again when the
    // window manager's frame extents come late or change.
    auto* halter = brett.findChild<Rahmenhalter*>(QString(), Qt::FindDirectChildrenOnly);
    if (!halter) halter = new Rahmenhalter(brett, 2);
    halter->Setzen();
}

void TfmStart::zgProgressTimer() {
    if (pgBalken->value() >= 100) return;
    pgBalken->setValue(std::min(100, pgBalken->value() + 4));
    if (pgBalken->value() < 100) return;
    zgProgress->stop();
    if (fensterBauen) fensterBauen();
    ui_.Aufruf([this] { spiel_.SplashBeendet(); });
    if (QWidget* brett = ui_.FensterVon(Fenster::fmSpielfeld)) BrettOben(*brett);
    // A hidden window stays among the application's windows, and so in a screen
    // reader's tree; the splash never shows again, so its window goes.
    if (isHidden()) destroy();
    // Once the board has shown: an interrupted game is offered before the demo is armed.
    QTimer::singleShot(0, this, [this] { ui_.Aufruf([this] { spiel_.FortsetzenAnbieten(); }); });
}

void TfmStart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(rect(), kunst::Titel(devicePixelRatioF()));
    // Queued, so that the picture reaches the screen first.
    if (fensterBauen)
        QTimer::singleShot(0, this, [this] {
            if (fensterBauen) fensterBauen();
        });
}

void TfmStart::closeEvent(QCloseEvent* e) {
    // The splash is the main window: closing it ends the program.
    ui_.Aufruf([this] { spiel_.FormCloseQuery(); });
    e->accept();
}

} // namespace weidefehde
