// The yardstick for the resource budget: the smallest Qt Widgets program with
// one window of the board window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle("Minimal");
    w.resize(816, 616);
    w.show();
    return app.exec();
}
