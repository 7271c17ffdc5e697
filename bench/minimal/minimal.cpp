// The yardstick for the resource budget: the smallest Qt Widgets program with
// one window of the board window's size that loads the Qt modules the game
// loads, and asks for the audio outputs as the game does at start.
#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPrinterInfo>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle("Minimal");
    w.resize(816, 616);
    w.show();
    const bool ton = !QMediaDevices::audioOutputs().isEmpty();
    // Kept, so that the print module is loaded too (the game links it).
    w.setProperty("drucker", QPrinterInfo::defaultPrinterName());
    w.setProperty("ton", ton);
    return app.exec();
}
