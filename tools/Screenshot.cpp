// Renders the main window with a few sample entries into a PNG file (make screenshot).
#include "entries/EntryRules.h"
#include "ui/Dialogs.h"
#include "ui/ErrorDisplay.h"
#include "ui/QuorbelForm.h"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    // An offscreen screen large enough for the window at its start size.
    QTemporaryFile screens;
    // A platform already set in the environment wins, and if the temporary file cannot be opened
    // Qt picks its default one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && screens.open()) {
        screens.write(R"({"screens": [{"name": "shot", "x": 0, "y": 0, "width": 1920,
                          "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        // Qt opens the file by name, so the buffered JSON must reach the disk first.
        screens.flush();
        // Has to happen before QApplication is constructed, because that is when the platform
        // plugin is chosen and loaded.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    InstallGermanTranslations(app);
    const QString target = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"main-window.png"_s;

    // Dialogs and document are declared ahead of the form, so they are destroyed after it.
    TQtDialogs dialogs(nullptr, u"Quorbel"_s);
    TClassDocument document;
    TfrmQuorbelForm form(document, dialogs);
    const auto P = [](const QString& text, TVisibility v) { return *ParsePropertyEntry(text, v); };
    const auto M = [](const QString& text, TVisibility v) { return MakeMethodEntry(text, v); };
    document.Replace(
        u"Zählt Dinge und merkt sich den höchsten Stand.\r\nThread-sicher ist sie nicht."_s,
        {P(u"Count: Integer"_s, TVisibility::vPublic),
         P(u"Maximum: Integer"_s, TVisibility::vPublished),
         P(u"Items: TStringList"_s, TVisibility::vPrivate)},
        {M(u"constructor Create(AOwner: TComponent); override;"_s, TVisibility::vPublic),
         M(u"destructor Destroy; override;"_s, TVisibility::vPublic),
         M(u"function Total: Integer;"_s, TVisibility::vPublic),
         M(u"procedure Reset;"_s, TVisibility::vProtected)});
    form.show();
    // Handles the pending show and layout events once; without exec() the program ends by itself.
    QApplication::processEvents();
    // save() picks the image format from the suffix of the target; a failed save gives exit code
    // 1, which stops make.
    return form.grab().save(target) ? 0 : 1;
}
