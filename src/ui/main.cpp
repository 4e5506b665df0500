#include "ui/Dialogs.h"
#include "ui/ErrorDisplay.h"
#include "ui/QuorbelForm.h"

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
    return app.exec();
}
