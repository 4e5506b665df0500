// Loads arbitrary bytes as a project file into a window that already holds a model, and checks
// everything that may come of it. Shared by the fuzzer and by the test that replays its corpus.
#pragma once

#include "ui/QuorbelForm.h"
#include "ui/ScriptedDialogs.h"

#include <QTemporaryDir>

class TProjectLoadCheck {
public:
    // Needs a QApplication.
    TProjectLoadCheck();

    // What went wrong, or an empty text when the outcome was one of the defined ones:
    // - loaded: the window holds what the reader read, and writing that model and reading it
    //   back gives the same model;
    // - not a project, or one of the reader's messages: the window's model is unchanged.
    QString Check(const QByteArray& bytes);

private:
    void ResetToStartModel();
    QString CheckLoaded(const QByteArray& bytes, const QString& descriptionBefore);

    QTemporaryDir FDir;
    TScriptedDialogs FDialogs;
    TClassDocument FDocument;
    TfrmQuorbelForm FForm;
};
