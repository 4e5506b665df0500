#include "ui/Dialogs.h"
#include "ui/ErrorDisplay.h"
#include "ui/QuorbelForm.h"

#include <QTimer>

int main(int argc, char* argv[]) {
    TQuorbelApplication app(argc, argv);
    InstallGermanTranslations(app);
    KeepNoSettings();

    TQtDialogs dialogs(nullptr, MessageCaption(QCoreApplication::applicationFilePath()));
    // The class being designed outlives the window that shows it.
    TClassDocument document;
    TfrmQuorbelForm form(document, dialogs);
    dialogs.SetParent(&form);
    app.SetErrorDisplay([&dialogs](const QString& text) { dialogs.ShowError(text); });

    form.show();
    // Once the window stands, so that what opening says has a window to stand over.
    QTimer::singleShot(0, &form,
                       [&form] { form.OpenAtStart(QCoreApplication::arguments().mid(1)); });
    return app.exec();
}
