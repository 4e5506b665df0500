#include "ui/ErrorDisplay.h"

#include "document/ClassDocument.h"

#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

QString MessageCaption(const QString& programPath) {
    const qsizetype slash = std::max(programPath.lastIndexOf(u'/'), programPath.lastIndexOf(u'\\'));
    QString name = programPath.mid(slash + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return name.left(1) + name.mid(1).toLower();
}

QString ErrorDisplayText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

TQuorbelApplication::TQuorbelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TQuorbelApplication::SetErrorDisplay(std::function<void(const QString&)> display) {
    FErrorDisplay = std::move(display);
}

bool TQuorbelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const TQuorbelError& error) {
        ShowError(error.Message());
    } catch (const std::exception& error) {
        ShowError(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

void TQuorbelApplication::ShowError(const QString& message) {
    if (FErrorDisplay)
        FErrorDisplay(ErrorDisplayText(message));
}

void InstallGermanTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    const QStringList folders = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                 QCoreApplication::applicationDirPath() + u"/translations"_s};
    for (const QString& folder : folders) {
        if (translator->load(u"qtbase_de"_s, folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    }
    delete translator;
}
