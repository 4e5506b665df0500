// The start-up baseline: a Qt program that shows one empty window of Quorbel's size.
// With the argument "label" the window holds one text label, the least a window with text
// must load (font database, glyphs, text layout): a second reference for the report.
#include <QApplication>
#include <QLabel>
#include <QWidget>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(900, 650);
    if (argc > 1 && QByteArray(argv[1]) == "label")
        new QLabel(u"Beschreibung der Klasse:"_s, &window);
    window.show();
    return app.exec();
}
