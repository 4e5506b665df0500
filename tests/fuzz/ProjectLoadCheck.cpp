#include "ProjectLoadCheck.h"
#include "ProjectBytes.h"

#include "entries/EntryRules.h"
#include "errors/QuorbelError.h"
#include "project/ProjectFile.h"
#include "project/ProjectReader.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QString kNotAProject =
    u"Fehler: Die Datei konnte nicht als gültiges Klassenprojekt geladen werden."_s;
const QString kFileName = u"fuzz.qbp"_s;

// The messages the reader may throw; the quoted value in the last two is the file's own text.
bool IsReaderMessage(const QString& message) {
    static const QRegularExpression valueMessage(
        u"^'.*' ist kein gültiger (Integerwert|boolescher Wert)$"_s,
        QRegularExpression::DotMatchesEverythingOption);
    return message == u"Ungültige Typumwandlung"_s ||
           message ==
               u"Keine Zuordnung für Unicode-Zeichen in der Multibyte-Zielcodeseite vorhanden"_s ||
           valueMessage.match(message).hasMatch();
}

struct TModelState {
    QString Description;
    TPropertyList Properties;
    TMethodList Methods;
    friend bool operator==(const TModelState&, const TModelState&) = default;
};

TModelState StateOf(const TClassDocument& document) {
    return {document.Description(), document.Properties(), document.Methods()};
}

} // namespace

TProjectLoadCheck::TProjectLoadCheck() : FForm(FDocument, FDialogs) {}

void TProjectLoadCheck::ResetToStartModel() {
    TPropertyInfo inherited = *ParsePropertyEntry(u"Owner: TComponent"_s, TVisibility::vPublished);
    inherited.IsInherited = true;
    FDocument.Replace(
        u"Vorher\r\n{mit Klammern} und ü"_s,
        {*ParsePropertyEntry(u"Count: Integer"_s, TVisibility::vPublic), inherited},
        {MakeMethodEntry(u"procedure Run;"_s, TVisibility::vPrivate),
         MakeMethodEntry(u"function Total: Integer; virtual;"_s, TVisibility::vProtected)});
    // The dialogs record every request; a long run must not keep them from input to input.
    FDialogs = TScriptedDialogs();
}

QString TProjectLoadCheck::Check(const QByteArray& bytes) {
    ResetToStartModel();
    const TModelState before = StateOf(FDocument);

    const QString path = FDir.filePath(kFileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return u"cannot write the input file"_s;
    file.close();

    FDialogs.OpenAnswers.enqueue(path);
    QString thrown;
    try {
        FForm.BtnLoadClick();
    } catch (const TQuorbelError& error) {
        thrown = error.Message();
    } catch (const std::exception& error) {
        return u"unexpected exception: "_s + QString::fromLocal8Bit(error.what());
    }

    const QStringList& messages = FDialogs.Messages;
    // A file that is no project may be named for what it is: a binary one, say.
    const QString whatItIs = TClassDocument::WhatTheFileIs(path);
    const bool notAProject = messages == QStringList{kNotAProject} ||
                             (!whatItIs.isEmpty() && messages == QStringList{whatItIs});
    if (!thrown.isEmpty() || notAProject) {
        if (!thrown.isEmpty() && !IsReaderMessage(thrown))
            return u"unexpected message: "_s + thrown;
        if (!thrown.isEmpty() && !messages.isEmpty())
            return u"a message was shown before the error: "_s + messages.join(u'|');
        if (!(StateOf(FDocument) == before))
            return u"a failed load changed the model"_s;
        return {};
    }
    if (messages == QStringList{u"Projekt \"%1\" erfolgreich geladen!"_s.arg(kFileName)})
        return CheckLoaded(bytes, before.Description);
    return u"unexpected outcome: "_s + messages.join(u'|');
}

QString TProjectLoadCheck::CheckLoaded(const QByteArray& bytes, const QString& descriptionBefore) {
    const std::optional<TProjectContent> read = ParseProjectBytes(bytes);
    if (!read)
        return u"the window loaded a file the reader refuses"_s;
    const TModelState loaded = StateOf(FDocument);
    const TModelState expected{read->Description.value_or(descriptionBefore), read->Properties,
                               read->Methods};
    if (!(loaded == expected))
        return u"the window holds another model than the file's"_s;

    QBuffer written;
    written.open(QIODevice::WriteOnly);
    WriteProjectContent(written, loaded.Description, loaded.Properties, loaded.Methods);
    const std::optional<TProjectContent> again = ParseProjectBytes(written.data());
    if (!again || !again->Description)
        return u"the written model is not a project"_s;
    if (!(TModelState{*again->Description, again->Properties, again->Methods} == loaded))
        return u"writing and reading back changed the model"_s;
    return {};
}
