// The board window's designed top is that of its outer frame, so that its
// caption stays on the screen under a window manager.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPoint>

#include <cstdint>

class QWidget;

namespace weidefehde {

// Keeps a window's outer frame at a given top, its left where it is.
//
// The frame's size is the window manager's: under X11 it tells it in
// _NET_FRAME_EXTENTS, which on a busy machine can come after the window was
// placed. So the window is placed by its frame, which the manager positions
// whatever the frame's size turns out to be; and once the extents are known,
// or whenever they change, the frame's top is checked and the window placed
// again if it is off, unless the player has moved it meanwhile.
class Rahmenhalter : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
  public:
    Rahmenhalter(QWidget& fenster, int oben);
    ~Rahmenhalter() override;

    // Puts the frame's top at `oben`.
    void Setzen();

    bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr* ergebnis) override;

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    void Pruefen();
    // The client area's top left on the screen and the frame's extents, in
    // device pixels, as the X server has them now; false when it cannot tell.
    bool Lesen(QPoint& klient, QMargins& raender) const;

    QWidget& fenster_;
    int oben_;
    int links_ = 0;
    bool gesetzt_ = false;
    // X11 only: the connection, the window and the atom of the extents.
    void* verbindung_ = nullptr;
    std::uint32_t fensterId_ = 0;
    std::uint32_t wurzel_ = 0;
    std::uint32_t ausmasseAtom_ = 0;
    QMargins bekannt_; // the extents last seen (none before the first)
};

} // namespace weidefehde
