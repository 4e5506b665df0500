#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quorbel (QRB-2026) V.0.0.1"));
    window.resize(900, 650);
    window.show();
    return app.exec();
}
