#include "programm.h"

#include "anleitung.h"
#include "credits.h"
#include "eingabefeld.h"
#include "ereignisfeld.h"
#include "hauptprogramm.h"
#include "kunst.h"
#include "netzanbindung.h"
#include "sieg.h"
#include "speed.h"
#include "spielerfarbe.h"
#include "start.h"
#include "uebersetzen.h"
#include "zugang.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>

#include <exception>
#include <memory>
#include <type_traits>

// The sounds and pictures live in a static library, whose resource
// initialiser the linker would otherwise drop.
static void RessourcenLaden() {
    Q_INIT_RESOURCE(weidefehde);
}

namespace weidefehde {

bool QtDeutschLaden() {
    // Qt's own texts in German, the language of a program without a catalog.
    auto qt = std::make_unique<QTranslator>();
    if (!qt->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                  QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    qt->setParent(QCoreApplication::instance()); // lives as long as the application
    return QCoreApplication::installTranslator(qt.release());
}

bool QtSpracheLaden() {
    // TRANSLATORS: the code of this catalog's language (en, fr, ...).
    const QString sprache = QString::fromUtf8(Uebersetzt(N_("de")));
    if (sprache == QStringLiteral("de")) return QtDeutschLaden();
    // Qt speaks English by itself; other languages from the installed Qt translations.
    if (sprache == QStringLiteral("en")) return true;
    auto qt = std::make_unique<QTranslator>();
    if (!qt->load(QLocale(sprache), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    qt->setParent(QCoreApplication::instance());
    return QCoreApplication::installTranslator(qt.release());
}

int Absichern(const std::function<int()>& lauf, const std::function<void(const QString&)>& zeigen) {
    try {
        return lauf();
    } catch (const std::exception& e) { zeigen(QString::fromUtf8(e.what())); } catch (...) {
        zeigen(QString());
    }
    return 1;
}

Programm::Programm(std::optional<int> audioGeraete, Aufbau aufbau, std::optional<bool> ueberlagert)
    : aufbau_(aufbau) {
    EingabefelderSichern();
    RessourcenLaden();
    ui.AudioGeraeteSetzen(audioGeraete);
    if (ueberlagert) ui.UeberlagertSetzen(*ueberlagert);
    ui.Verbinden(spiel);

    fmStart = std::make_unique<TfmStart>(spiel, ui);
    ui.FensterSetzen(Fenster::fmStart, fmStart.get());
    if (aufbau == Aufbau::Sofort)
        FensterBauen();
    else
        fmStart->fensterBauen = [this] { FensterBauen(); };
}

template <class T> void Programm::NebenfensterAnmelden(Fenster f, T*& fenster) {
    ui.FensterBauerSetzen(f, [this, &fenster] {
        fenster = new T(spiel, ui, fmSpielfeld.get());
        if constexpr (std::is_same_v<T, TfmSpielerfarbe>) fenster->NetzSetzen(netz.get());
        return fenster;
    });
    if (aufbau_ == Aufbau::Sofort) ui.FensterHolen(f);
}

void Programm::FensterBauen() {
    if (fmSpielfeld) return;
    fmStart->fensterBauen = nullptr;
    // The splash has no frame, so the icon can wait until now.
    QApplication::setWindowIcon(kunst::Symbol());
    // Screen readers find the board's fields from its first show on.
    BrettZugangEinrichten();
    fmSpielfeld = std::make_unique<TfmSpielfeld>(spiel, ui);
    sprecher = &(new BrettMelder(fmSpielfeld.get(), ui))->sprecher();
    ui.FensterSetzen(Fenster::fmSpielfeld, fmSpielfeld.get());
    netz = std::make_unique<Netzanbindung>(spiel, ui);
    netz->BrettSetzen(fmSpielfeld.get(), sprecher);
    NebenfensterAnmelden(Fenster::fmSpielerfarbe, fmSpielerfarbe);
    NebenfensterAnmelden(Fenster::fmSieg, fmSieg);
    NebenfensterAnmelden(Fenster::fmAnleitung, fmAnleitung);
    NebenfensterAnmelden(Fenster::fmEreignisfeld, fmEreignisfeld);
    NebenfensterAnmelden(Fenster::fmCredits, fmCredits);
    NebenfensterAnmelden(Fenster::fmSpeed, fmSpeed);

    ui.AbgleichSetzen([this] {
        fmSpielfeld->Abgleichen();
        for (Nebenfenster* f : std::initializer_list<Nebenfenster*>{
                 fmSpielerfarbe, fmSieg, fmAnleitung, fmEreignisfeld, fmCredits, fmSpeed})
            if (f) f->Abgleichen();
    });
}

Programm::~Programm() {
    // The others hear that this machine leaves before anything else goes.
    netz.reset();
    // Nothing may fire into a half-destroyed window set.
    ui.Stilllegen();
    fmSpielfeld.reset();
    fmStart.reset();
}

void Programm::Starten() {
    fmStart->show();
}

} // namespace weidefehde
