/*
 * Provides drawing and shape helpers, two clickable controls and the base of the side windows,
 * which run either as frameless top-level windows or as overlays inside the board. As an overlay
 * the window gets no help from a window manager, so the code itself centres it, keeps Tab inside
 * it and moves the keyboard in and out. `rueckFokus_` links these steps: the focus signal,
 * `FokusNehmen` and `BrettFokus` set it, and `FokusZurueck` reads it when the overlay hides.
 */
#include "nebenfenster.h"

#include "klartext.h"
#include "kunst.h"
#include "qtoberflaeche.h"

#include <algorithm>

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

namespace weidefehde {

void Weiss(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QFont Schrift(Schriftart art, int pixel, bool fett, bool unterstrichen) {
    QFont f;
    switch (art) {
    case Schriftart::ComicSans: f.setFamilies({"Comic Sans MS", "Comic Neue"}); break;
    case Schriftart::Verdana: f.setFamilies({"Verdana", "DejaVu Sans"}); break;
    case Schriftart::Arial: f.setFamilies({"Arial", "Liberation Sans"}); break;
    case Schriftart::MSSansSerif: f.setFamilies({"MS Sans Serif", "Liberation Sans"}); break;
    }
    // Pixels, not points, keep the text size independent of the screen's DPI setting.
    f.setPixelSize(pixel);
    f.setBold(fett);
    f.setUnderline(unterstrichen);
    return f;
}

// Works in the coordinates of `brett`. Left 100, width 800 and an own width of 300 give 100 + 400
// - 150 = 350; a window larger than the board gets a corner outside it.
QPoint Mittig(const QRect& brett, const QSize& eigen) {
    return {brett.left() + brett.width() / 2 - eigen.width() / 2,
            brett.top() + brett.height() / 2 - eigen.height() / 2};
}

void RundeZeichnen(QPainter& p, const QRect& r, int radius, int stift) {
    // The pen is centred on the path, so the path lies half a pen inside `r`.
    const int innen = stift / 2;
    // The extra 1 is there because a stroked outline reaches one pixel further than the filled
    // rectangle. For `r` 100 wide from 0 and pen 4, the path runs from x = 2 to 97, and its stroke
    // stays within 0 to 99.
    const QRect pfad = r.adjusted(innen, innen, -innen - 1, -innen - 1);
    QPen stiftNeu = p.pen();
    stiftNeu.setWidth(stift);
    // Qt draws a pen of width 0 as a one-pixel line, so no border needs `NoPen`. The painter keeps
    // the changed pen afterwards.
    p.setPen(stift > 0 ? stiftNeu : QPen(Qt::NoPen));
    p.drawRoundedRect(pfad, radius, radius);
}

QRegion RundeFlaeche(const QRect& r, int radius, int stift) {
    // The bitmap starts at (0, 0), not at the corner of `r`, so the region is already in the
    // coordinates of `r` and needs no shift. Parts of `r` at negative coordinates are cut off.
    QBitmap bild(r.right() + 1, r.bottom() + 1);
    bild.fill(Qt::color0);
    {
        // The inner scope ends the painter before the bitmap is read.
        QPainter p(&bild);
        p.setPen(QPen(Qt::color1));
        p.setBrush(Qt::color1);
        RundeZeichnen(p, r, radius, stift);
    }
    return QRegion(bild);
}

// The region a picture covers when drawn at `ort`: empty for a null picture, the full rectangle
// without an alpha channel, else its opaque pixels.
QRegion Deckflaeche(const QPixmap& bild, const QPoint& ort) {
    if (bild.isNull()) return {};
    const QImage img = bild.toImage();
    if (!img.hasAlphaChannel()) return QRegion(QRect(ort, bild.size()));
    QRegion r(QBitmap::fromImage(img.createAlphaMask()));
    r.translate(ort);
    return r;
}

// ---- Bildfeld ------------------------------------------------------------------

Bildfeld::Bildfeld(QWidget* parent, bool fokussierbar) : QWidget(parent) {
    setFocusPolicy(fokussierbar ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void Bildfeld::BildSetzen(const QPixmap& bild, Maler scharf) {
    bild_ = bild;
    scharf_ = std::move(scharf);
    update();
}

void Bildfeld::KuhSetzen(int index) {
    // The lambda runs at later paints, so it holds `index` by value.
    if (index < 0)
        BildSetzen(QPixmap());
    else
        BildSetzen(kunst::Kuh(index), [index](qreal s) { return kunst::Kuh(index, s); });
}

void Bildfeld::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal skala = devicePixelRatioF();
    // On a scaled screen the painter supplies a picture for that very scale, such as 1.5, on each
    // paint; `bild_` serves scale 1 or a missing painter.
    if (scharf_ && skala != 1)
        p.drawPixmap(0, 0, scharf_(skala));
    else if (!bild_.isNull())
        p.drawPixmap(0, 0, bild_);
    if (hasFocus()) {
        QStyleOptionFocusRect o;
        o.initFrom(this);
        o.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
    }
}

void Bildfeld::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) gedrueckt_ = true;
    QWidget::mousePressEvent(e);
}

void Bildfeld::mouseReleaseEvent(QMouseEvent* e) {
    // Like a button: the click counts only when released over the picture.
    const bool klick =
        gedrueckt_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    // Reset on release of any button and before the signal, so no member is touched after a slot
    // has run.
    gedrueckt_ = false;
    if (klick) emit geklickt();
}

void Bildfeld::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Holding the key down gives one click; the repeats are swallowed.
        if (!e->isAutoRepeat()) emit geklickt();
        break;
    default: QWidget::keyPressEvent(e);
    }
}

// ---- Klickfeld -----------------------------------------------------------------

Klickfeld::Klickfeld(const QString& text, QWidget* parent) : QLabel(text, parent) {
    Klartext(this);
}

void Klickfeld::FarbenSetzen(const QColor& normal, const QColor& schwebend) {
    normal_ = normal;
    schwebend_ = schwebend;
    // A mouse already resting on the field sends no new enter event, so the fitting colour is
    // chosen here.
    Faerben(underMouse() ? schwebend_ : normal_);
}

void Klickfeld::Faerben(const QColor& c) {
    // An invalid colour leaves the present one, so a field without a valid hover colour does not
    // change under the mouse.
    if (!c.isValid()) return;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, c);
    setPalette(pal);
}

void Klickfeld::enterEvent(QEnterEvent* e) {
    Faerben(schwebend_);
    QLabel::enterEvent(e);
}

void Klickfeld::leaveEvent(QEvent* e) {
    Faerben(normal_);
    QLabel::leaveEvent(e);
}

// Not passed on to `QLabel`, which could ignore the press and let it travel to the parent.
void Klickfeld::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) gedrueckt_ = true;
}

void Klickfeld::mouseReleaseEvent(QMouseEvent* e) {
    const bool klick =
        gedrueckt_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    gedrueckt_ = false;
    if (klick) emit geklickt();
}

void Klickfeld::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !e->isAutoRepeat())
        emit geklickt();
    else
        QLabel::keyPressEvent(e);
}

// ---- Nebenfenster --------------------------------------------------------------

namespace {

// `isVisibleTo` asks whether `w` would show if `bezug` did, so the test also works while `bezug`
// is hidden. A widget with a focus proxy is skipped, as its focus goes to the proxy.
bool Tabstopp(const QWidget* w, const QWidget* bezug) {
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(bezug) &&
           !w->focusProxy();
}

// The next stop of the Tab chain after `von` that satisfies `passt`; nullptr for none.
template <class Passt> QWidget* Tabhalt(QWidget* von, bool vor, Passt passt) {
    QWidget* w = von;
    // The chain is a ring; the bound only guards against a broken one.
    for (int i = 0; i < 100000; ++i) {
        w = vor ? w->nextInFocusChain() : w->previousInFocusChain();
        // Back at the start means no other widget fits; `von` itself is never tested.
        if (!w || w == von) return nullptr;
        if (passt(w)) return w;
    }
    return nullptr;
}

bool Nutzbar(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled();
}

} // namespace

// The climb ends at the first window without testing it, so a side window that is top-level does
// not count as an overlay.
Nebenfenster* UeberlagerungVon(const QWidget* w) {
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (const auto* n = qobject_cast<const Nebenfenster*>(w))
            return const_cast<Nebenfenster*>(n);
    return nullptr;
}

// Gives a board control the keyboard without taking it from a visible overlay: the wish is then
// stored as the place to return to. A control inside an overlay gets the focus at once.
void BrettFokus(QWidget* w, Qt::FocusReason grund) {
    if (!w) return;
    Nebenfenster* halter = UeberlagerungVon(w->window()->focusWidget());
    if (halter && halter->isVisible() && !UeberlagerungVon(w)) {
        halter->rueckFokus_ = w;
        return;
    }
    w->setFocus(grund);
}

Nebenfenster::Nebenfenster(Spiel& spiel, QtOberflaeche& ui, QWidget* brett, int breite, int hoehe,
                           const QString& titel)
    : QWidget(brett, ui.Ueberlagert() && brett ? Qt::Widget : Qt::Window | Qt::FramelessWindowHint),
      spiel_(spiel), ui_(ui), brett_(brett) {
    setFixedSize(breite, hoehe);
    setWindowTitle(titel);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Schluesselgruen());
    setPalette(pal);
    setAutoFillBackground(true);
    if (Ueberlagert()) {
        hide(); // a child widget would otherwise show with its board
        brett_->installEventFilter(this);
        // The keyboard may come in before the show (a field focused while hidden):
        // where it came from is where it goes back to.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* alt, QWidget* neu) {
            // Only a step from the board into this overlay counts; moves between its own fields,
            // or from another overlay, leave the target alone.
            if (neu && (neu == this || isAncestorOf(neu)) && alt && alt->window() == window() &&
                !UeberlagerungVon(alt))
                rueckFokus_ = alt;
        });
    }
}

bool Nebenfenster::eventFilter(QObject* objekt, QEvent* ereignis) {
    // An overlay stays in the middle while the board is resized.
    if (objekt == brett_ && ereignis->type() == QEvent::Resize && isVisible()) Zentrieren();
    // The event is only watched, so the board still handles its resize.
    return QWidget::eventFilter(objekt, ereignis);
}

bool Nebenfenster::focusNextPrevChild(bool vor) {
    if (!Ueberlagert() || !isVisible()) return QWidget::focusNextPrevChild(vor);
    QWidget* von = window()->focusWidget();
    // With the keyboard elsewhere, the search starts at the overlay itself.
    if (!von || (von != this && !isAncestorOf(von))) von = this;
    QWidget* ziel = Tabhalt(von, vor, [this](const QWidget* w) {
        return (w == this || isAncestorOf(w)) && Tabstopp(w, this);
    });
    if (ziel) ziel->setFocus(vor ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // True even when no stop was found; otherwise Tab could carry the focus out to the board.
    return true;
}

void Nebenfenster::FokusNehmen() {
    QWidget* jetzt = window()->focusWidget();
    // Remembered before any focus moves; a control of another overlay is not taken, so the older
    // target survives.
    if (jetzt && !UeberlagerungVon(jetzt)) rueckFokus_ = jetzt;
    if (jetzt && (jetzt == this || isAncestorOf(jetzt))) {
        jetzt->setFocus(Qt::ActiveWindowFocusReason); // taken while hidden: make it real
        return;
    }
    // The control it had last time, else the first stop of its Tab chain.
    QWidget* ziel = focusWidget();
    // The last control may have been disabled or hidden since; then the first usable stop is
    // sought.
    if (!ziel || (ziel != this && !isAncestorOf(ziel)) || !Tabstopp(ziel, this))
        ziel = Tabhalt(this, true,
                       [this](const QWidget* w) { return isAncestorOf(w) && Tabstopp(w, this); });
    (ziel ? ziel : this)->setFocus(Qt::ActiveWindowFocusReason);
}

void Nebenfenster::FokusZurueck() {
    QWidget* jetzt = window()->focusWidget();
    if (!jetzt || (jetzt != this && !isAncestorOf(jetzt))) return; // the keyboard is elsewhere
    QWidget* ziel = rueckFokus_;
    // A target that can no longer take the keyboard is replaced by the first usable stop outside
    // the overlays, and failing that by the board itself.
    if (!Nutzbar(ziel) || UeberlagerungVon(ziel))
        ziel = Tabhalt(brett_, true, [](const QWidget* w) {
            return !UeberlagerungVon(w) && Tabstopp(w, w->window()) && w->isVisible();
        });
    (ziel ? ziel : brett_)->setFocus(Qt::OtherFocusReason);
}

void Nebenfenster::Zentrieren() {
    if (Ueberlagert()) {
        // A child's position is relative to its parent, hence `rect()`; the top-level branch below
        // needs screen coordinates.
        move(Mittig(brett_->rect(), size()));
        return;
    }
    QRect bezug;
    if (brett_)
        bezug = brett_->frameGeometry();
    else if (const QScreen* s = QGuiApplication::primaryScreen())
        bezug = s->availableGeometry();
    // With neither board nor screen the rectangle stays invalid and the window stays where it is.
    if (bezug.isValid()) move(Mittig(bezug, size()));
}

void Nebenfenster::UmrissSetzen() {
    const QRegion r = Umriss();
    // An empty outline stands for a plain rectangular window, so an earlier mask has to go.
    if (r.isEmpty())
        clearMask();
    else
        setMask(r);
}

int Nebenfenster::Eckradius(const QRect& r) {
    // An eighth of the shorter side: 400 by 240 gives 30.
    return std::min(r.width(), r.height()) / 8;
}

void Nebenfenster::PlatteMalen(QPainter& p, const QRect& r, int stift) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false); // the mask is binary: no blended rim
    p.setPen(QPen(Qt::black));
    p.setBrush(Qt::white);
    RundeZeichnen(p, r, Eckradius(r), stift);
    p.restore();
}

void Nebenfenster::showEvent(QShowEvent* e) {
    // Place and mask are set before the window appears, so it does not jump or flash its corners.
    Zentrieren();
    UmrissSetzen();
    QWidget::showEvent(e);
    if (Ueberlagert()) {
        raise();
        if (!testAttribute(Qt::WA_ShowWithoutActivating)) FokusNehmen();
        return;
    }
    if (!testAttribute(Qt::WA_ShowWithoutActivating)) {
        // Without a window manager nobody else gives the new window the keyboard.
        QTimer::singleShot(0, this, [this] {
            // Runs once the event loop is reached again; the window may have been hidden by then.
            if (isVisible()) activateWindow();
        });
    }
}

void Nebenfenster::hideEvent(QHideEvent* e) {
    // `isHidden` below is true after an explicit hide of this widget, but stays false when just a
    // parent was hidden.
    QWidget::hideEvent(e);
    // Only its own hiding: when the whole board hides, the keyboard stays put.
    if (Ueberlagert() && isHidden()) FokusZurueck();
}

} // namespace weidefehde
