// The program's caption for message boxes, and the one place where errors that leave a
// command handler are caught and shown.
#pragma once

#include <QApplication>

#include <functional>

// The program file's name without folder, cut before its first dot, every letter after the
// first in lower case: "C:\Programme\QUORBEL.EXE" gives "Quorbel".
QString MessageCaption(const QString& programPath);

// An error message as shown: with a full stop added when its last character's code is above
// that of the full stop ("...!" and "...)" stay as they are).
QString ErrorDisplayText(const QString& message);

// The last resort: catches every exception that leaves an event handler, shows it and keeps the
// program running. Commands catch their own errors; this one sees only what slipped past them.
class TQuorbelApplication : public QApplication {
public:
    TQuorbelApplication(int& argc, char** argv);

    // Where caught errors are shown; the text is already in its displayed form.
    void SetErrorDisplay(std::function<void(const QString&)> display);
    const std::function<void(const QString&)>& ErrorDisplay() const { return FErrorDisplay; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void ShowError(const QString& message);

    std::function<void(const QString&)> FErrorDisplay;
};

// Loads Qt's own German texts (dialog buttons, context menus), whatever the system's language.
void InstallGermanTranslations(QCoreApplication& app);
