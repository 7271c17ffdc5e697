/*
 * Shows the host four seat rows before a network game, each a text with two replacement buttons.
 * The arrays of names, addresses and states, indexed by seat 0 to 3, hold the truth: the seat
 * setters change them and then call `Anzeigen`, which derives texts, visibility and the start
 * button from them. The buttons use the same `StandSetzen` as outside callers, so its rules bind
 * both. `SitzSetzen` has to come first for a seat, because a `Frei` seat ignores changes of state.
 */
#include "mitspieler.h"

#include "klartext.h"
#include "nebenfenster.h"
#include "uebersetzen.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace weidefehde {

TfmMitspieler::TfmMitspieler(QWidget* brett) : QDialog(brett) {
    setObjectName(QStringLiteral("fmMitspieler"));
    setWindowTitle(Tr("Mitspieler im Netz"));
    setFont(Schrift(Schriftart::Verdana, 12, true));
    Weiss(this);
    // Closing it leaves the decision open; the setup is still there to start again.
    setModal(false);
    auto* spalte = new QVBoxLayout(this);
    auto* titel = Klartext(new QLabel(Tr("Mitspieler im Netz"), this));
    titel->setFont(Schrift(Schriftart::ComicSans, 20, true));
    spalte->addWidget(titel);
    bfMeldung_ = Klartext(new QLabel(this));
    bfMeldung_->setWordWrap(true);
    bfMeldung_->hide();
    spalte->addWidget(bfMeldung_);
    auto* raster = new QGridLayout;
    // Grid row and array index are both the seat number; rows exist for all four seats and
    // `Anzeigen` hides the unused ones.
    for (int i = 0; i < 4; ++i) {
        const auto s = static_cast<std::size_t>(i);
        bfSitz_[s] = Klartext(new QLabel(this));
        bfSitz_[s]->setWordWrap(true);
        bfSitz_[s]->setMinimumWidth(320);
        bsComputer_[s] = new QPushButton(Tr("Computer"), this);
        bsMensch_[s] = new QPushButton(Tr("Mensch"), this);
        raster->addWidget(bfSitz_[s], i, 0);
        raster->addWidget(bsComputer_[s], i, 1);
        raster->addWidget(bsMensch_[s], i, 2);
        connect(bsComputer_[s], &QPushButton::clicked, this,
                [this, i] { StandSetzen(i, Stand::Computer); });
        connect(bsMensch_[s], &QPushButton::clicked, this,
                [this, i] { StandSetzen(i, Stand::Mensch); });
    }
    spalte->addLayout(raster);
    bsStarten_ = new QPushButton(Tr("Spiel starten"), this);
    bsStarten_->setDefault(true);
    connect(bsStarten_, &QPushButton::clicked, this, [this] {
        if (Bereit()) emit starten();
    });
    spalte->addWidget(bsStarten_, 0, Qt::AlignRight);
    // Every seat is still `Frei` here, so this hides all rows and leaves the start button enabled.
    Anzeigen();
}

// Overwrites the state unconditionally, even a replacement; `sitz` is not checked and must be 0 to
// 3.
void TfmMitspieler::SitzSetzen(int sitz, const QString& name, const QString& adresse) {
    const auto s = static_cast<std::size_t>(sitz);
    namen_[s] = name;
    adressen_[s] = adresse;
    stand_[s] = adresse.isEmpty() ? Stand::Frei : Stand::Einladen;
    Anzeigen();
}

void TfmMitspieler::StandSetzen(int sitz, Stand stand) {
    const auto s = static_cast<std::size_t>(sitz);
    // Repeated news stops here, so it is not announced twice.
    if (stand_[s] == stand || stand_[s] == Stand::Frei) return;
    // A replacement is the host's word: the network does not undo it.
    if ((stand_[s] == Stand::Computer || stand_[s] == Stand::Mensch) && stand != Stand::Computer &&
        stand != Stand::Mensch)
        return;
    stand_[s] = stand;
    Anzeigen();
    // The label holds the new sentence only after `Anzeigen`, so the signal must follow it.
    emit ansagen(bfSitz_[s]->text());
}

void TfmMitspieler::MeldungSetzen(const QString& text) {
    if (bfMeldung_->text() == text) return;
    bfMeldung_->setText(text);
    bfMeldung_->setVisible(!text.isEmpty());
    if (!text.isEmpty()) emit ansagen(text);
    adjustSize();
}

QString TfmMitspieler::Meldung() const {
    return bfMeldung_->text();
}

// `Da`, `Computer`, `Mensch` and `Frei` count as settled. Da, Computer, Frei, Frei is ready; one
// `Abgesagt` among them is not, since a refusal still needs a replacement.
bool TfmMitspieler::Bereit() const {
    for (Stand s : stand_)
        if (s == Stand::Einladen || s == Stand::Eingeladen || s == Stand::Abgesagt ||
            s == Stand::Gegangen)
            return false;
    return true;
}

void TfmMitspieler::Anzeigen() {
    for (std::size_t s = 0; s < 4; ++s) {
        const bool netz = stand_[s] != Stand::Frei;
        bfSitz_[s]->setVisible(netz);
        // Replacing is offered from the invitation on, vanishes at `Da` and returns if the player
        // leaves.
        const bool offen =
            stand_[s] != Stand::Da && stand_[s] != Stand::Computer && stand_[s] != Stand::Mensch;
        bsComputer_[s]->setVisible(netz && offen);
        bsMensch_[s]->setVisible(netz && offen);
        if (!netz) continue;
        QString zustand;
        switch (stand_[s]) {
        case Stand::Einladen: zustand = Tr("wird eingeladen …"); break;
        case Stand::Eingeladen: zustand = Tr("eingeladen, noch keine Antwort"); break;
        case Stand::Da: zustand = Tr("ist da"); break;
        case Stand::Abgesagt: zustand = Tr("hat abgesagt"); break;
        case Stand::Gegangen: zustand = Tr("ist gegangen"); break;
        case Stand::Computer: zustand = Tr("der Computer spielt"); break;
        case Stand::Mensch: zustand = Tr("spielt an diesem Computer"); break;
        case Stand::Frei: break;
        }
        bfSitz_[s]->setText(
            Tr("{name} ({adresse}): {zustand}",
               {{"name", namen_[s]}, {"adresse", adressen_[s]}, {"zustand", zustand}}));
        // The captions are the same in each row; only the accessible name tells a screen reader
        // whose seat a button concerns.
        bsComputer_[s]->setAccessibleName(Tr("Computer spielt für {name}", {{"name", namen_[s]}}));
        bsMensch_[s]->setAccessibleName(
            Tr("{name} spielt an diesem Computer", {{"name", namen_[s]}}));
    }
    bsStarten_->setEnabled(Bereit());
    adjustSize();
}

} // namespace weidefehde
