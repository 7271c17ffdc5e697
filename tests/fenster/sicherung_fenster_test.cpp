// The real windows keep a running game in the state folder and offer it at
// the next start, after the splash and before the demo is armed.
#include "hauptprogramm.h"
#include "klartext.h"
#include "programm.h"
#include "sicherung.h"
#include "speed.h"
#include "start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace weidefehde {
namespace {

// Questions and notices are kept apart because the tests count them separately. The dialog handler
// set in Starte holds a reference to this object, so it has to be declared before the program and
// outlive it.
struct Dialogprotokoll {
    std::vector<std::string> fragen;
    std::vector<std::string> meldungen;
};

// A program as main() builds it, its state folder set before the board is
// built; the splash is driven step by step and the queued offer delivered.
std::unique_ptr<Programm> Starte(const QString& ordner, Dialogprotokoll& protokoll, bool ja) {
    // The caller owns the program. Destroying it is how a run ends in these tests, which is why
    // most of them keep the first run in a block of its own.
    auto p = std::make_unique<Programm>(0, Aufbau::NachBedarf);
    p->ui.SpielstandOrdnerSetzen(ordner);
    // No message box may wait for a click. Each question is recorded and gets the same answer
    // `ja`; for a notice the returned value is only a formality.
    p->ui.DialogSetzen([&protokoll, ja](std::string_view text, std::string_view, bool frage) {
        (frage ? protokoll.fragen : protokoll.meldungen).emplace_back(text);
        return ja;
    });
    // With the timer stopped, only the loop below advances the splash, so the number of steps does
    // not depend on how fast the machine is.
    p->fmStart->zgProgress->stop();
    p->fmStart->show();
    // The tests read the recorded questions as soon as Starte returns, so these 25 steps have to
    // bring the splash to its end.
    for (int i = 0; i < 25; ++i) p->fmStart->zgProgressTimer();
    // The second round delivers what is still pending after the first, such as work queued while
    // the first was handling its events.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return p;
}

// Anna and Bert, two humans, in the middle of a game: cows out, statistics
// counted, Bert to roll.
void MitteEinesSpiels(Programm& p) {
    // All changes are made inside one Aufruf, so the game is seen only in its finished state. The
    // tests find spielstand.json in the folder as soon as this call has returned.
    p.ui.Aufruf([&] {
        Spiel& s = p.spiel;
        s.Neustart();
        s.Spielmodus_ = Spielmodus::Spiel;
        // The whole record is assigned, so counters not named here fall back to their defaults.
        // Type 'm' is a human; a later test expects 'c' for a seat the computer has taken over.
        s.Spieler[0] = {.Wurf = 4,
                        .Name = "Anna",
                        .Farbe = clRed,
                        .Typ = 'm',
                        .Rauswuerfe = 2,
                        .Spielzuege = 7,
                        .Steine = 1};
        s.Spieler[1] = {.Wurf = 6,
                        .Name = "Bert",
                        .Farbe = clBlue,
                        .Typ = 'm',
                        .Deaths = 2,
                        .Spielzuege = 6,
                        .Ereignisse = 1};
        s.SpielerZahl = 2;
        // The four FeldBelegen calls after this one change the line-up: 99 and 106 become black,
        // 23 red and 31 blue. The kept board therefore cannot be mistaken for a freshly set up
        // one.
        s.KueheAufstellen(clRed, clBlue, 0, 0);
        s.FeldBelegen(99, clBlack);
        s.FeldBelegen(23, clRed);
        s.FeldBelegen(106, clBlack);
        s.FeldBelegen(31, clBlue);
        // These captions are kept with the game, apart from the names in Spieler. The resumed
        // board window is checked against them.
        s.anzeige.bfSpieler = {"Anna", "Bert", "", ""};
        s.anzeige.caption = "Rinderwutgame";
        // Anna, seat 0, has just had her 4. NaechsterZug then hands over to seat 1, so the game
        // rests at "Bert, bitte würfeln!", the state the resume tests expect.
        s.aktSpieler = 0;
        s.Augenzahl = 4;
        s.NaechsterZug();
    });
}

// A run that leaves a game in the middle kept in the folder.
void EinSpielGesichert(const QString& ordner) {
    // Declared before the program, the protocol is destroyed after it. The program itself ends
    // with this function, so the next start on the folder does not meet a game still open
    // elsewhere.
    Dialogprotokoll protokoll;
    auto p = Starte(ordner, protokoll, true);
    MitteEinesSpiels(*p);
}

// The first run lives in an inner block, so it is gone before the second starts. What it held is
// copied out first, as text and field by field, and compared with the file and then with the
// resumed game.
TEST(FensterSicherung, AGameKeptByOneRunIsOfferedAndResumedByTheNext) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    Dialogprotokoll erstes;
    std::string gesichert;
    std::array<Farbwert, FeldAnzahl> brett{};
    {
        auto a = Starte(ordner.path(), erstes, true);
        EXPECT_TRUE(erstes.fragen.empty()) << "nothing to offer on a first start";
        // With no game to offer, the start goes on to arm the demo. After a resume the same timer
        // must be off.
        EXPECT_TRUE(a->ui.TimerLaeuft(Zeitgeber::zgDemo));
        MitteEinesSpiels(*a);
        ASSERT_TRUE(QFile::exists(ordner.filePath("spielstand.json")));
        // Taken before the window closes, so the comparison further down also shows that closing
        // neither rewrote nor removed the kept game.
        gesichert = a->spiel.Gesichert();
        for (int f = 0; f < FeldAnzahl; ++f)
            brett[static_cast<std::size_t>(f)] = a->spiel.Belegung(f);
        // The window's close box ends the program; the kept game stays.
        a->fmSpielfeld->close();
        // Lets whatever close() has queued run while the program still exists.
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(QFile::exists(ordner.filePath("spielstand.json")));
    QFile datei(ordner.filePath("spielstand.json"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // The file must match the game's own text byte for byte, not merely parse to the same values.
    EXPECT_EQ(datei.readAll().toStdString(), gesichert);
    EXPECT_FALSE(QFile::exists(ordner.filePath("spielstand.json.neu")));

    Dialogprotokoll zweites;
    auto b = Starte(ordner.path(), zweites, true);
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(zweites.fragen.size(), 1u);
    EXPECT_EQ(zweites.fragen[0], "Es gibt ein unterbrochenes Spiel. Möchtest du es fortsetzen?");
    const Spiel& s = b->spiel;
    EXPECT_EQ(s.Spielmodus_, Spielmodus::Spiel);
    EXPECT_EQ(s.Modus_, Modus::Wuerfeln);
    // Every field is compared, so a single cow out of place fails with its field number.
    for (int f = 0; f < FeldAnzahl; ++f)
        EXPECT_EQ(s.Belegung(f), brett[static_cast<std::size_t>(f)]) << f;
    EXPECT_EQ(s.Spieler[0].Rauswuerfe, 2);
    EXPECT_EQ(s.Spieler[1].Deaths, 2);
    EXPECT_EQ(s.Spieler[0].Spielzuege, 7);
    // A resumed game takes the place of the demo; if the timer stayed armed, the demo could start
    // during the game.
    EXPECT_FALSE(b->ui.TimerLaeuft(Zeitgeber::zgDemo));
    // What the board window shows: names, dice labels, status, the button.
    EXPECT_EQ(b->fmSpielfeld->bfSpieler[0]->text(), "Anna");
    EXPECT_EQ(b->fmSpielfeld->bfSpieler[1]->text(), "Bert");
    EXPECT_EQ(b->fmSpielfeld->bfStatus->text(), "Bert, bitte würfeln!");
    EXPECT_EQ(b->fmSpielfeld->windowTitle(), "Rinderwutgame");
    EXPECT_TRUE(b->fmSpielfeld->isVisible());
}

// Only the seat marked as played elsewhere changes from 'm' to 'c'. Anna's seat stays human, since
// she sat at this machine.
TEST(FensterSicherung, AKeptNetworkGameResumesWithTheComputerInTheSeatsPlayedElsewhere) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    Dialogprotokoll erstes;
    {
        auto a = Starte(ordner.path(), erstes, true);
        MitteEinesSpiels(*a);
        // Anna played here, Bert at another computer, when the network went away.
        a->spiel.SitzeFernSetzen({false, true, false, false});
        // MitteEinesSpiels had its game kept before the seats were marked. This further settled
        // point comes after the mark, so that the file can carry it.
        a->spiel.Ruhepunkt();
        a->fmSpielfeld->close();
        QCoreApplication::processEvents();
    }
    Dialogprotokoll zweites;
    auto b = Starte(ordner.path(), zweites, true);
    const Spiel& s = b->spiel;
    ASSERT_EQ(s.Spielmodus_, Spielmodus::Spiel);
    EXPECT_EQ(s.Spieler[0].Typ, 'm');
    EXPECT_EQ(s.Spieler[1].Typ, 'c') << "no one here plays Bert's seat";
    // Bert was to roll: the computer rolls for him now.
    EXPECT_TRUE(b->ui.TimerLaeuft(Zeitgeber::zgWuerfel));
    EXPECT_EQ(s.SitzeFern(), (std::array<bool, 4>{})) << "the game is this machine's alone now";
}

// A file beside the kept game says nothing about its seats: once, a side file
// turned every human into a computer, and a FIFO there held the start.
TEST(FensterSicherung, FilesBesideALocalKeptGameLeaveItsHumansAsTheyWere) {
    // Two rounds, each with a fresh folder: first an ordinary side file, then a FIFO under the
    // same name.
    for (const bool fifo : {false, true}) {
        QTemporaryDir ordner;
        ASSERT_TRUE(ordner.isValid());
        Dialogprotokoll erstes;
        {
            auto a = Starte(ordner.path(), erstes, true);
            MitteEinesSpiels(*a);
            a->fmSpielfeld->close();
            QCoreApplication::processEvents();
        }
        const QByteArray neben = QFile::encodeName(ordner.filePath("spielstand.json.netz"));
        if (fifo) {
            // Nobody ever opens this pipe for writing. A start that opened it for reading in the
            // ordinary blocking way would wait without end, so here the test would hang and not
            // merely fail.
            ASSERT_EQ(::mkfifo(neben.constData(), 0600), 0);
        } else {
            QFile netz(ordner.filePath("spielstand.json.netz"));
            ASSERT_TRUE(netz.open(QIODevice::WriteOnly));
            netz.write("nnnn\n");
        }
        Dialogprotokoll zweites;
        auto b = Starte(ordner.path(), zweites, true);
        const Spiel& s = b->spiel;
        ASSERT_EQ(s.Spielmodus_, Spielmodus::Spiel);
        EXPECT_EQ(s.Spieler[0].Typ, 'm');
        EXPECT_EQ(s.Spieler[1].Typ, 'm');
    }
}

// Both halves use the same folder. Answering no removes the kept game and arms the demo, which
// leaves the name free for the damaged file of the second half.
TEST(FensterSicherung, NoDiscardsTheGameAndADamagedFileIsPutAsideWithANotice) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    EinSpielGesichert(ordner.path());
    Dialogprotokoll nein;
    {
        auto b = Starte(ordner.path(), nein, false);
        EXPECT_EQ(nein.fragen.size(), 1u);
        EXPECT_FALSE(QFile::exists(ordner.filePath("spielstand.json")));
        EXPECT_TRUE(b->ui.TimerLaeuft(Zeitgeber::zgDemo));
    }

    {
        QFile kaputt(ordner.filePath("spielstand.json"));
        ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
        // The text breaks off inside a key, as if writing had stopped halfway, so it is not valid
        // JSON.
        kaputt.write("{\n  \"format\": \"weidefehde-spielstand\",\n  \"vers");
    }
    Dialogprotokoll defekt;
    auto c = Starte(ordner.path(), defekt, true);
    // A damaged file leads to a notice and never to the question, although `ja` would have
    // accepted it.
    EXPECT_TRUE(defekt.fragen.empty());
    ASSERT_EQ(defekt.meldungen.size(), 1u);
    EXPECT_NE(defekt.meldungen[0].find("ist beschädigt"), std::string::npos);
    EXPECT_NE(defekt.meldungen[0].find("spielstand.json.defekt"), std::string::npos);
    EXPECT_FALSE(QFile::exists(ordner.filePath("spielstand.json")));
    EXPECT_TRUE(QFile::exists(ordner.filePath("spielstand.json.defekt")));
    EXPECT_TRUE(c->ui.TimerLaeuft(Zeitgeber::zgDemo));
    // Nothing of the damaged file has reached the game: it is still in the mode without a game.
    EXPECT_EQ(c->spiel.Spielmodus_, Spielmodus::NICHTS);
}

// A file that cannot be opened gives a text of its own, so a missing file is not taken for an
// empty one. A folder gives the same text, which Bestand makes use of.
std::string Inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(unreadable)");
}

// A failed ASSERT leaves only this helper; the failure is recorded but the calling test goes on.
// The file is closed on return, so a program started next reads the full text.
void Schreibe(const QString& pfad, const QByteArray& text) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

bool Enthaelt(const std::string& text, std::string_view teil) {
    return text.find(teil) != std::string::npos;
}

// A new settled point of the same game: the statistics count on.
void NochEinRuhepunkt(Programm& p) {
    // The counter is part of the kept text, so each call makes it differ from the one before: 7
    // becomes 8. That lets a test tell a new save from an old one.
    p.ui.Aufruf([&] { ++p.spiel.Spieler[0].Spielzuege; });
}

TEST(FensterSicherung, ANamedPipeInPlaceOfTheKeptGameIsPutAsideWithoutWaitingForAWriter) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QByteArray pfad = QFile::encodeName(ordner.filePath("spielstand.json"));
    ASSERT_EQ(::mkfifo(pfad.constData(), 0600), 0);
    // A reader that waits on the pipe lets a writer in, and that also ends its
    // wait. So the watch lets a reader be for a second (a start reads at once);
    // a reader still there then has waited for a writer.
    std::atomic<bool> fertig{false};
    // One flag for each direction: `fertig` tells the watch that the start is through, `gewartet`
    // tells the test that a reader was caught. They are atomic because two threads use them.
    std::atomic<bool> gewartet{false};
    std::thread wache([&] {
        const auto ab = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!fertig && !gewartet) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (std::chrono::steady_clock::now() < ab) continue;
            // Opening a FIFO for writing with O_NONBLOCK fails as long as no one has it open for
            // reading, so a valid descriptor proves a waiting reader. Without O_CREAT nothing is
            // created once the pipe has been moved away. Closing it again gives the reader its end
            // of file, so the start goes on and the test can fail instead of hanging.
            const int fd = ::open(pfad.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                gewartet = true;
                ::close(fd);
            }
        }
    });
    Dialogprotokoll protokoll;
    auto p = Starte(ordner.path(), protokoll, true);
    // This must come before join(): if no reader ever appears, the flag is the only thing that
    // ends the watch.
    fertig = true;
    wache.join();
    EXPECT_FALSE(gewartet) << "the start waited on the pipe";
    EXPECT_TRUE(protokoll.fragen.empty());
    ASSERT_EQ(protokoll.meldungen.size(), 1u);
    EXPECT_TRUE(Enthaelt(protokoll.meldungen[0], "kann nicht fortgesetzt werden"))
        << protokoll.meldungen[0];
    EXPECT_TRUE(Enthaelt(protokoll.meldungen[0], "spielstand.json.defekt"))
        << protokoll.meldungen[0];
    struct stat st {};
    // lstat looks at the name without opening it; reading the pipe here could block the test
    // itself.
    EXPECT_EQ(::lstat(pfad.constData(), &st), -1) << "the pipe is no longer the kept game";
    ASSERT_EQ(
        ::lstat(QFile::encodeName(ordner.filePath("spielstand.json.defekt")).constData(), &st), 0);
    // What was put aside is still the pipe, so it was renamed and not read and copied.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(p->ui.TimerLaeuft(Zeitgeber::zgDemo));
}

// A link to a file in another folder waits under the name the new file would get. A save that
// followed it would overwrite that file, so its text is compared afterwards.
TEST(FensterSicherung, KeepingTheGameNeverWritesThroughALinkAtTheNewFile) {
    QTemporaryDir ordner, anderswo;
    ASSERT_TRUE(ordner.isValid() && anderswo.isValid());
    const QString opfer = anderswo.filePath("opfer.txt");
    Schreibe(opfer, "unberührt\n");
    const QByteArray neu = QFile::encodeName(ordner.filePath("spielstand.json.neu"));
    ASSERT_EQ(::symlink(QFile::encodeName(opfer).constData(), neu.constData()), 0);

    Dialogprotokoll protokoll;
    auto p = Starte(ordner.path(), protokoll, true);
    MitteEinesSpiels(*p);
    EXPECT_EQ(Inhalt(opfer), "unberührt\n");
    const QByteArray datei = QFile::encodeName(ordner.filePath("spielstand.json"));
    struct stat st {};
    // lstat does not follow links, so this also rules out that the planted link itself has become
    // the kept game.
    ASSERT_EQ(::lstat(datei.constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // The mask leaves the nine permission bits: the owner may read and write, group and others
    // nothing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Inhalt(ordner.filePath("spielstand.json")), p->spiel.Gesichert());
    EXPECT_EQ(::lstat(neu.constData(), &st), -1) << "no new file is left behind";
    EXPECT_TRUE(protokoll.meldungen.empty());
}

TEST(FensterSicherung, EveryDamagedFileIsKeptUnderANameOfItsOwn) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    // Three kinds of damage: JSON that breaks off, text that is no JSON at all, and valid JSON
    // without any content.
    const std::vector<QByteArray> kaputt{"{\n  \"format\": \"weidefehde-spielstand\"",
                                         "kein Spielstand", "{}"};
    const std::vector<QString> namen{"spielstand.json.defekt", "spielstand.json.defekt-2",
                                     "spielstand.json.defekt-3"};
    // Each round leaves its file behind for the next: round 0 takes ".defekt", round 1 finds that
    // name in use and takes ".defekt-2", round 2 ".defekt-3".
    for (std::size_t i = 0; i < kaputt.size(); ++i) {
        Schreibe(ordner.filePath("spielstand.json"), kaputt[i]);
        Dialogprotokoll protokoll;
        auto p = Starte(ordner.path(), protokoll, true);
        ASSERT_EQ(protokoll.meldungen.size(), 1u) << i;
        EXPECT_TRUE(Enthaelt(protokoll.meldungen[0], namen[i].toStdString()))
            << protokoll.meldungen[0];
    }
    // The contents are checked only after all three rounds, so a later file that overwrote an
    // earlier one would show.
    for (std::size_t i = 0; i < kaputt.size(); ++i)
        EXPECT_EQ(Inhalt(ordner.filePath(namen[i])), kaputt[i].toStdString()) << i;
    EXPECT_FALSE(QFile::exists(ordner.filePath("spielstand.json")));
}

// The folder goes from unusable to usable and back. Four failures in a row give one notice, a
// success gives none, and two more failures give one more: two notices after seven settled points.
TEST(FensterSicherung, APlayerIsToldOnceWhenTheGameCannotBeKeptAndAgainAfterItWorkedMeanwhile) {
    QTemporaryDir basis;
    ASSERT_TRUE(basis.isValid());
    // The state folder's parent is a file, as with XDG_STATE_HOME set to a file.
    const QString eltern = basis.filePath("zustand");
    // A folder cannot be created below a plain file, so saving fails whoever runs the test, root
    // included.
    const QString ordner = eltern + "/weidefehde";
    Schreibe(eltern, "eine Datei\n");
    Dialogprotokoll protokoll;
    auto p = Starte(ordner, protokoll, true);
    EXPECT_TRUE(protokoll.meldungen.empty()) << "nothing to keep before a game";
    MitteEinesSpiels(*p);
    ASSERT_EQ(protokoll.meldungen.size(), 1u);
    // This refers to an element of a growing vector. Use it only until the next notice is added,
    // which may move the elements.
    const std::string& hinweis = protokoll.meldungen[0];
    EXPECT_TRUE(Enthaelt(hinweis, "Das Spiel kann nicht gesichert werden.")) << hinweis;
    EXPECT_TRUE(Enthaelt(hinweis, QDir::toNativeSeparators(ordner).toStdString())) << hinweis;
    EXPECT_TRUE(Enthaelt(hinweis, "kein Ordner")) << hinweis;
    for (int i = 0; i < 3; ++i) NochEinRuhepunkt(*p);
    EXPECT_EQ(protokoll.meldungen.size(), 1u) << "told once while it keeps failing";

    // The fault is mended: the next settled point is kept.
    ASSERT_TRUE(QFile::remove(eltern));
    // Creates the parent and the state folder in one go. The running program has to notice this by
    // itself, since it is not restarted.
    ASSERT_TRUE(QDir().mkpath(ordner));
    NochEinRuhepunkt(*p);
    EXPECT_EQ(Inhalt(ordner + "/spielstand.json"), p->spiel.Gesichert());
    EXPECT_EQ(protokoll.meldungen.size(), 1u);

    // And it fails again: a new notice, and no stale game is left to offer.
    ASSERT_TRUE(QDir(eltern).removeRecursively());
    Schreibe(eltern, "wieder eine Datei\n");
    NochEinRuhepunkt(*p);
    NochEinRuhepunkt(*p);
    // Both settled points failed, but only the first after the success is reported.
    ASSERT_EQ(protokoll.meldungen.size(), 2u);
    EXPECT_TRUE(Enthaelt(protokoll.meldungen[1], "Das Spiel kann nicht gesichert werden."));
    EXPECT_TRUE(protokoll.fragen.empty());
}

// The first program stays alive throughout and so keeps hold of the folder. The second would
// answer no, so if it did offer the game, the first one's file would be discarded and the
// comparison would fail.
TEST(FensterSicherung, ASecondProgramNeitherOffersNorDiscardsTheGameOpenInTheFirst) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    Dialogprotokoll erstes;
    auto a = Starte(ordner.path(), erstes, true);
    MitteEinesSpiels(*a);
    const std::string gesichert = Inhalt(ordner.filePath("spielstand.json"));
    ASSERT_EQ(gesichert, a->spiel.Gesichert());

    Dialogprotokoll zweites;
    {
        auto b = Starte(ordner.path(), zweites, false);
        EXPECT_TRUE(zweites.fragen.empty()) << "the game open in the first is not offered";
        ASSERT_EQ(zweites.meldungen.size(), 1u);
        EXPECT_TRUE(Enthaelt(zweites.meldungen[0], "schon in einem anderen Fenster geöffnet"))
            << zweites.meldungen[0];
        EXPECT_EQ(Inhalt(ordner.filePath("spielstand.json")), gesichert);
        // Its own game is not kept over the first one's.
        MitteEinesSpiels(*b);
        // A second try of its own: it must neither write nor repeat the notice given at the start.
        NochEinRuhepunkt(*b);
        EXPECT_EQ(Inhalt(ordner.filePath("spielstand.json")), gesichert);
        EXPECT_EQ(zweites.meldungen.size(), 1u);
    }
    // The second one's end changes nothing either; the first keeps on.
    EXPECT_EQ(Inhalt(ordner.filePath("spielstand.json")), gesichert);
    // The end of the second program must not have released the first one's hold on the folder; it
    // can still save.
    NochEinRuhepunkt(*a);
    EXPECT_EQ(Inhalt(ordner.filePath("spielstand.json")), a->spiel.Gesichert());
    // Without this the equality above could hold simply because nothing had changed.
    EXPECT_NE(a->spiel.Gesichert(), gesichert);
}

// What is in the folder, name by name, with each file's content.
std::vector<std::string> Bestand(const QString& ordner) {
    // System also lists pipes and broken links, Hidden also dot files, so nothing left in the
    // folder goes unnoticed. Entries come sorted by name, which lets two lists be compared
    // directly. What lies inside a subfolder is not listed.
    std::vector<std::string> bestand;
    for (const QString& name : QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                      QDir::System | QDir::Hidden))
        bestand.push_back(name.toStdString() + ": " + Inhalt(ordner + "/" + name));
    return bestand;
}

TEST(FensterSicherung, AFolderWhoseLockCannotBeTakenOffersTheGameButNeverWritesOrRemovesIt) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    EinSpielGesichert(ordner.path());
    // A folder with something in it stands in the lock file's place: it is not removed.
    QFile::remove(ordner.filePath("weidefehde.lock"));
    // The entry inside matters: an empty folder could be removed like a leftover lock file, one
    // with content cannot.
    ASSERT_TRUE(QDir(ordner.path()).mkpath("weidefehde.lock/inhalt"));
    const std::vector<std::string> vorher = Bestand(ordner.path());

    // Both answers are tried on the same folder: no must not remove the file, yes must not lead to
    // writing it. That the second round still gets its question shows that the first left the game
    // in place.
    for (const bool ja : {false, true}) {
        Dialogprotokoll protokoll;
        auto b = Starte(ordner.path(), protokoll, ja);
        EXPECT_EQ(protokoll.fragen.size(), 1u) << "the game is offered";
        ASSERT_EQ(protokoll.meldungen.size(), 1u);
        const std::string& hinweis = protokoll.meldungen[0];
        EXPECT_TRUE(Enthaelt(hinweis, "lässt sich nicht sperren")) << hinweis;
        EXPECT_TRUE(Enthaelt(hinweis, "An seiner Stelle liegt ein Ordner.")) << hinweis;
        // The notice has to give the real reason; without a lock it is unknown whether another
        // window has the game open.
        EXPECT_FALSE(Enthaelt(hinweis, "anderen Fenster")) << hinweis;
        MitteEinesSpiels(*b);
        NochEinRuhepunkt(*b);
        EXPECT_EQ(protokoll.meldungen.size(), 1u);
        // The whole folder is compared, so a stray new file or a changed lock would fail as well
        // as a changed game.
        EXPECT_EQ(Bestand(ordner.path()), vorher) << (ja ? "resumed" : "declined");
    }
}

TEST(FensterSicherung, AStateFolderNotTheUsersOwnOrOpenToOthersIsNeverWritten) {
    // `fremd` gives the folder to another user, `modus` is set on it, and `grund` is the sentence
    // the notice has to contain.
    const struct {
        const char* fall;
        bool fremd;
        mode_t modus;
        const char* grund;
    } faelle[] = {
        {"of another user", true, 0700, "Der Ordner gehört einem anderen Benutzer."},
        {"of our own, open to all", false, 0777, "Andere Benutzer dürfen in den Ordner schreiben."},
        {"of our own, open to the group", false, 0770,
         "Andere Benutzer dürfen in den Ordner schreiben."},
    };
    const passwd* niemand = ::getpwnam("nobody");
    for (const auto& f : faelle) {
        // Only root may give a folder away, and the account must exist, so this case is left out
        // elsewhere. The two cases with a folder of our own run for every user.
        if (f.fremd && (::geteuid() != 0 || niemand == nullptr)) continue;
        QTemporaryDir ordner;
        ASSERT_TRUE(ordner.isValid());
        const QByteArray pfad = QFile::encodeName(ordner.path());
        if (f.fremd) { ASSERT_EQ(::chown(pfad.constData(), niemand->pw_uid, niemand->pw_gid), 0); }
        // chmod sets the bits exactly, without the umask taking any away; QTemporaryDir itself
        // makes a folder for its owner only.
        ASSERT_EQ(::chmod(pfad.constData(), f.modus), 0);
        Dialogprotokoll protokoll;
        auto p = Starte(ordner.path(), protokoll, true);
        MitteEinesSpiels(*p);
        NochEinRuhepunkt(*p);
        // Nothing at all may appear in the folder, not even a lock file.
        EXPECT_TRUE(Bestand(ordner.path()).empty()) << f.fall;
        ASSERT_EQ(protokoll.meldungen.size(), 1u) << f.fall;
        EXPECT_TRUE(Enthaelt(protokoll.meldungen[0], "wird nicht benutzt")) << f.fall;
        EXPECT_TRUE(Enthaelt(protokoll.meldungen[0], f.grund)) << protokoll.meldungen[0];
    }
}

TEST(FensterSicherung, WithoutHomeTheStateFolderIsInTheHomeOfThePasswordDatabase) {
    const QByteArray heim = qgetenv("HOME");
    const QByteArray zustand = qgetenv("XDG_STATE_HOME");
    // qgetenv gives an empty value both for an unset and for an empty variable. These flags let
    // the test restore exactly what was there.
    const bool heimDa = qEnvironmentVariableIsSet("HOME");
    const bool zustandDa = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    qunsetenv("HOME");
    qunsetenv("XDG_STATE_HOME");
    const QString ordner = QtOberflaeche::StandardOrdner();
    // Restored before the first ASSERT, which may leave the test early; later tests in the same
    // process would otherwise run without these variables.
    if (heimDa) qputenv("HOME", heim);
    if (zustandDa) qputenv("XDG_STATE_HOME", zustand);
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    // cleanPath matters when the home is the root folder: "/" + "/.local/state/weidefehde" begins
    // with two slashes and is reduced to one.
    EXPECT_EQ(ordner, QDir::cleanPath(QFile::decodeName(pw->pw_dir) + "/.local/state/weidefehde"));
    EXPECT_FALSE(ordner.startsWith("//"));
}

TEST(FensterSicherung, AFailureThatEndsTheProgramIsShownAndEndsWithANonZeroStatus) {
    std::vector<QString> gezeigt;
    const auto zeigen = [&](const QString& text) { gezeigt.push_back(text); };
    EXPECT_EQ(Absichern([] { return 0; }, zeigen), 0);
    EXPECT_TRUE(gezeigt.empty());
    // An exception with a message is shown with that message and becomes status 1 instead of
    // leaving the program.
    EXPECT_EQ(Absichern([]() -> int { throw std::runtime_error("kaputt"); }, zeigen), 1);
    // A thrown int carries no message. That something is shown is checked by the count below, not
    // its wording.
    EXPECT_EQ(Absichern([]() -> int { throw 7; }, zeigen), 1);
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_EQ(gezeigt[0], "kaputt");
}

// A game kept at "Rinderwut": after the resume the speed window shows that
// level, and its "OK" keeps it; a level picked but not confirmed stays picked.
TEST(FensterSicherung, TheSpeedWindowOfAResumedGameShowsTheSpeedItRunsAt) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    Dialogprotokoll erstes;
    {
        auto a = Starte(ordner.path(), erstes, true);
        MitteEinesSpiels(*a);
        // 400 is a percentage and becomes a Tempo of 4.0. Going through Aufruf makes it a settled
        // point, so the file holds the new speed when this run ends.
        a->ui.Aufruf([&] { a->spiel.SpeedOKClick(400); });
    }
    Dialogprotokoll zweites;
    auto b = Starte(ordner.path(), zweites, true);
    ASSERT_EQ(zweites.fragen.size(), 1u);
    ASSERT_EQ(b->spiel.Tempo, 4.0);
    b->fmSpielfeld->bsSpeed->click();
    ASSERT_NE(b->fmSpeed, nullptr);
    ASSERT_TRUE(b->fmSpeed->isVisible());
    // Exactly the level with 400 percent may be checked. `stufen` and `Tempostufen` have to keep
    // the same order, since one index serves both.
    for (std::size_t i = 0; i < Tempostufen.size(); ++i)
        EXPECT_EQ(b->fmSpeed->stufen[i]->isChecked(), Tempostufen[i].prozent == 400)
            << Tempostufen[i].text;
    b->fmSpeed->bfOK->click();
    EXPECT_EQ(b->spiel.Tempo, 4.0);
    // Checks a timer as well as the number: the resumed speed must also be in effect where the
    // game takes its intervals from.
    EXPECT_EQ(b->spiel.zeitgeber(Zeitgeber::zgBlinker).intervall, 125);

    // Picked, then the board is clicked: nothing applied, the pick stays shown.
    b->fmSpielfeld->bsSpeed->click();
    b->fmSpeed->stufen[0]->setChecked(true);
    // FormActivate stands for the click on the board. It hides the window without going through
    // "OK", so the pick of level 0 must not reach Tempo.
    b->ui.Aufruf([&] { b->spiel.FormActivate(); });
    EXPECT_FALSE(b->fmSpeed->isVisible());
    EXPECT_EQ(b->spiel.Tempo, 4.0);
    b->fmSpielfeld->bsSpeed->click();
    EXPECT_TRUE(b->fmSpeed->stufen[0]->isChecked());
}

// A kept game whose texts were made markup by hand, sealed anew as the
// program seals it: the names of a game are what the file says.
std::string Umgeschrieben(const std::string& gesichert,
                          const std::function<void(nlohmann::ordered_json&)>& aendern) {
    // ordered_json keeps the keys in the order of the file; plain json would sort them and change
    // the text under the checksum.
    nlohmann::ordered_json d = nlohmann::ordered_json::parse(gesichert);
    // The checksum covers the text without its own entry, so the old one has to go before the text
    // is formed anew.
    d.erase("pruefsumme");
    aendern(d);
    std::string text = d.dump(2);
    // Cuts the closing line break and brace, so that one more entry can follow: "{\n  \"a\": 1\n}"
    // becomes "{\n  \"a\": 1". This needs at least one entry left, as an empty object is written
    // as "{}" with no line break.
    text.resize(text.size() - 2); // "\n}"
    // Eight hex digits and the closing zero byte. Small values are padded: 0x1a2b becomes
    // "00001a2b".
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", Pruefsumme(text));
    return text + ",\n  \"pruefsumme\": \"" + hex + "\"\n}\n";
}

TEST(FensterSicherung, AKeptGameWithMarkupTextsResumesShowingThemAsTheyAreAndLoadsNothing) {
    // Its path goes into an image tag below. If a label read that tag as markup and loaded the
    // image, the wire would notice; it has to exist before the program that might touch it.
    Stolperdraht draht;
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    Dialogprotokoll erstes;
    std::string gesichert;
    {
        auto a = Starte(ordner.path(), erstes, true);
        MitteEinesSpiels(*a);
        gesichert = a->spiel.Gesichert();
    }
    const std::string bild = "<img src='" + draht.Pfad().toStdString() + "'>";
    const std::string gross = "<h1 style='font-size:400px'>X</h1>";
    const std::string fett = "<b><font size=100 color=red>HTML</font></b>";
    {
        QFile datei(ordner.filePath("spielstand.json"));
        // The first run has ended, so nothing writes over the altered file before the second start
        // reads it.
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(
            QByteArray::fromStdString(Umgeschrieben(gesichert, [&](nlohmann::ordered_json& d) {
                d["anzeige"]["bfSpieler"] = {gross, bild, "", ""};
                d["anzeige"]["bfName"] = fett;
            })));
    }

    Dialogprotokoll zweites;
    auto b = Starte(ordner.path(), zweites, true);
    ASSERT_EQ(zweites.fragen.size(), 1u);
    // That the game resumes shows that the new seal was accepted. With a rejected file the checks
    // below would look at an empty board and prove nothing.
    ASSERT_EQ(b->spiel.Spielmodus_, Spielmodus::Spiel) << "the altered game resumes";
    TfmSpielfeld& brett = *b->fmSpielfeld;
    // A label returns the text it was given whether or not it draws it as markup, so these
    // comparisons show only that nothing was changed or escaped. The format is checked separately
    // after them.
    EXPECT_EQ(brett.bfSpieler[0]->text().toStdString(), gross);
    EXPECT_EQ(brett.bfSpieler[1]->text().toStdString(), bild);
    EXPECT_EQ(brett.bfName->text().toStdString(), fett);
    EXPECT_GE(LabelsSindKlartext(&brett, "resumed board"), 3);
    EXPECT_FALSE(draht.Beruehrt()) << "a text of the file was read as markup";
}

} // namespace
} // namespace weidefehde
