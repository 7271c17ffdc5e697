// Base of the six secondary windows: frameless, cut to their painted panel
// with a mask (no compositor needed), centred on the board window on every show.
// Where the platform cannot place windows (Wayland) they are overlays instead:
// child widgets laid over the board's client area, cut by the same mask.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace weidefehde {

class Spiel;
class QtOberflaeche;

// The designed typefaces with the free stand-ins fontconfig finds here.
enum class Schriftart { ComicSans, Verdana, Arial, MSSansSerif };
QFont Schrift(Schriftart art, int pixel, bool fett = false, bool unterstrichen = false);

// A white background, as the game's panels have.
void Weiss(QWidget* w);

// Top left that centres a window of size `eigen` on the frame `brett`;
// halves truncate toward zero.
QPoint Mittig(const QRect& brett, const QSize& eigen);

// Draws a rounded panel whose outline of width `stift` lies inside `r`; the
// painter's pen colour and brush are used as they are.
void RundeZeichnen(QPainter& p, const QRect& r, int radius, int stift);
// The region that panel covers, pixel for pixel as RundeZeichnen paints it.
QRegion RundeFlaeche(const QRect& r, int radius, int stift);
// The opaque part of a picture placed at `ort`; the whole rectangle when the
// picture has no transparency.
QRegion Deckflaeche(const QPixmap& bild, const QPoint& ort = {});

// A picture that works as a button: mouse click, or Space / Enter while it has
// the focus, which it shows with a dotted frame.
class Bildfeld : public QWidget {
    Q_OBJECT
  public:
    explicit Bildfeld(QWidget* parent, bool fokussierbar = true);
    // `scharf` paints the same picture for a device pixel ratio; without it a
    // dense screen shows `bild` scaled up.
    using Maler = std::function<QPixmap(qreal skala)>;
    void BildSetzen(const QPixmap& bild, Maler scharf = {});
    // Cow picture `index` of the art (-1: empty), sharp at every pixel ratio.
    void KuhSetzen(int index);
    const QPixmap& Bild() const { return bild_; }

  signals:
    void geklickt();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QPixmap bild_;
    Maler scharf_;
    bool gedrueckt_ = false;
};

// A label that is clicked like a button; used for the web link and the "OK" of the card.
class Klickfeld : public QLabel {
    Q_OBJECT
  public:
    Klickfeld(const QString& text, QWidget* parent);
    // Text colours at rest and under the mouse (a link darkens while hovered).
    void FarbenSetzen(const QColor& normal, const QColor& schwebend);

  signals:
    void geklickt();

  protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Faerben(const QColor& c);
    QColor normal_, schwebend_;
    bool gedrueckt_ = false;
};

class Nebenfenster;

// The overlay that `w` lies in (or is), nullptr when it lies in none.
Nebenfenster* UeberlagerungVon(const QWidget* w);
// Gives `w` on the board the keyboard; while an overlay on the board holds the
// keyboard, `w` gets it once that overlay hides.
void BrettFokus(QWidget* w, Qt::FocusReason grund = Qt::OtherFocusReason);

class Nebenfenster : public QWidget {
    Q_OBJECT
  public:
    // The board is the Qt parent: the window stays above it and is freed with it.
    // `ui.Ueberlagert()` decides whether it is a window or an overlay.
    Nebenfenster(Spiel& spiel, QtOberflaeche& ui, QWidget* brett, int breite, int hoehe,
                 const QString& titel);

    // Reads the engine's state into the controls; called after every engine call.
    virtual void Abgleichen() {}

    // Puts the window in the middle of the board window (or of the screen without
    // one); an overlay in the middle of the board's client area.
    void Zentrieren();
    bool Ueberlagert() const { return !isWindow(); }

    // The colour key of the windows: what is painted in it is cut away by the mask.
    static QColor Schluesselgruen() { return QColor(0, 200, 0); }

  protected:
    // The visible shape of the window; the mask is set from it on every show.
    virtual QRegion Umriss() const { return QRegion(rect()); }
    void UmrissSetzen();
    // White rounded panel with a black outline, as the setup and credits windows show.
    void PlatteMalen(QPainter& p, const QRect& r, int stift) const;
    // Corner radius of a rounded panel of this size.
    static int Eckradius(const QRect& r);

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    // An overlay keeps Tab among its own controls, as a window of its own does.
    bool focusNextPrevChild(bool vor) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

    Spiel& spiel_;
    QtOberflaeche& ui_;
    QWidget* brett_; // the board window, for centring

  private:
    friend void BrettFokus(QWidget* w, Qt::FocusReason grund);
    // The keyboard into the overlay; where it was on the board is kept for later.
    void FokusNehmen();
    void FokusZurueck();
    QPointer<QWidget> rueckFokus_; // where the keyboard goes when the overlay hides
};

} // namespace weidefehde
