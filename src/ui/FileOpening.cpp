#include "ui/FileOpening.h"

#include "document/ClassDocument.h"
#include "ui/Dialogs.h"
#include "ui/UnitLoading.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

using namespace Qt::StringLiterals;

void OpenFile(TClassDocument& document, TDialogs& dialogs, const QString& path) {
    if (TClassDocument::IsUnitPath(path)) {
        LoadClassFromUnit(document, dialogs, path);
        return;
    }
    // A program, a library, a package or a binary file is named for what it is, where it is no
    // project (a project file may hold a NUL).
    bool loaded = false;
    try {
        loaded = document.Load(path);
    } catch (const TQuorbelError&) {
        if (const QString what = TClassDocument::WhatTheFileIs(path); !what.isEmpty()) {
            dialogs.ShowMessage(what);
            return;
        }
        throw;
    }
    if (!loaded) {
        const QString what = TClassDocument::WhatTheFileIs(path);
        dialogs.ShowMessage(what.isEmpty() ? NotLoadableMessage() : what);
        return;
    }
    dialogs.ShowMessage(u"Projekt \"%1\" erfolgreich geladen!"_s.arg(QFileInfo(path).fileName()));
}

std::optional<QString> FirstDroppedFile(const QMimeData* data) {
    if (!data)
        return std::nullopt;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return std::nullopt;
}
