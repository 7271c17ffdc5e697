// The host's window between the setup and the start of a network game: who was
// invited, who came, who said no; a missing player can be replaced by the
// computer or by a human at this machine, and the game starts once no one is
// awaited.
#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace weidefehde {

class TfmMitspieler : public QDialog {
    Q_OBJECT
  public:
    enum class Stand { Einladen, Eingeladen, Da, Abgesagt, Gegangen, Computer, Mensch, Frei };

    explicit TfmMitspieler(QWidget* brett);

    // A seat's name and address (empty address: not a network seat).
    void SitzSetzen(int sitz, const QString& name, const QString& adresse);
    void StandSetzen(int sitz, Stand stand);
    Stand StandVon(int sitz) const { return stand_[static_cast<std::size_t>(sitz)]; }
    // A line over the seats: the link's trouble, if any.
    void MeldungSetzen(const QString& text);
    QString Meldung() const;
    // Whether every network seat has its player or a replacement.
    bool Bereit() const;

  signals:
    void starten();
    // Something to tell screen readers: a seat's news, the window's note.
    void ansagen(const QString& text);

  private:
    void Anzeigen();

    QLabel* bfMeldung_ = nullptr;
    std::array<QLabel*, 4> bfSitz_{};
    std::array<QPushButton*, 4> bsComputer_{};
    std::array<QPushButton*, 4> bsMensch_{};
    QPushButton* bsStarten_ = nullptr;
    std::array<QString, 4> namen_{}, adressen_{};
    std::array<Stand, 4> stand_{Stand::Frei, Stand::Frei, Stand::Frei, Stand::Frei};
};

} // namespace weidefehde
