// Dialogs that answer from a script and record what the program showed.
#pragma once

#include "ui/Dialogs.h"

#include <QQueue>

#include <optional>

class TScriptedDialogs final : public TDialogs {
public:
    struct TInputRequest {
        QString caption, prompt, preset;
        int maxLength = 0;
    };
    struct TFileRequest {
        QString title;
        QStringList filters;
        QString defaultName;
    };

    // Answers, taken in order; an empty queue answers "cancelled".
    QQueue<std::optional<QString>> InputAnswers;
    QQueue<std::optional<QString>> SaveAnswers;
    QQueue<std::optional<QString>> OpenAnswers;
    QQueue<std::optional<qsizetype>> ChoiceAnswers;
    // Answers to questions; an empty queue answers "Ja", so that the tests of other commands
    // go on as the user who discards does. Questions records each one.
    QQueue<bool> YesNoAnswers;
    QQueue<std::optional<bool>> YesNoCancelAnswers;

    // What was asked and shown.
    QStringList Messages;
    QStringList Errors;
    QList<TInputRequest> InputRequests;
    QList<TFileRequest> SaveRequests;
    QList<TFileRequest> OpenRequests;
    struct TChoiceRequest {
        QString caption, prompt;
        QStringList choices;
    };
    QList<TChoiceRequest> ChoiceRequests;
    QStringList Questions;
    // Previews of a change to a unit, answered from ChangeAnswers; an empty queue answers
    // "Schreiben".
    struct TChangeRequest {
        QString fileName, summary;
        QStringList diffRows;
    };
    QList<TChangeRequest> ChangeRequests;
    QQueue<bool> ChangeAnswers;

    void ShowMessage(const QString& text) override { Messages.append(text); }
    void ShowError(const QString& text) override { Errors.append(text); }

    std::optional<QString> InputText(const QString& caption, const QString& prompt,
                                     const QString& preset, int maxLength) override {
        InputRequests.append({caption, prompt, preset, maxLength});
        return Next(InputAnswers);
    }
    std::optional<QString> SaveFileName(const QString& title, const QStringList& filters,
                                        const QString& defaultName) override {
        SaveRequests.append({title, filters, defaultName});
        return Next(SaveAnswers);
    }
    std::optional<QString> OpenFileName(const QString& title, const QStringList& filters) override {
        OpenRequests.append({title, filters, {}});
        return Next(OpenAnswers);
    }

    bool AskYesNo(const QString& text) override {
        Questions.append(text);
        return YesNoAnswers.isEmpty() || YesNoAnswers.dequeue();
    }
    std::optional<bool> AskYesNoCancel(const QString& text) override {
        Questions.append(text);
        return Next(YesNoCancelAnswers);
    }
    std::optional<qsizetype> ChooseItem(const QString& caption, const QString& prompt,
                                        const QStringList& choices) override {
        ChoiceRequests.append({caption, prompt, choices});
        return Next(ChoiceAnswers);
    }

    bool ConfirmUnitChange(const QString& fileName, const QString& summary,
                           const QStringList& diffRows) override {
        ChangeRequests.append({fileName, summary, diffRows});
        return ChangeAnswers.isEmpty() || ChangeAnswers.dequeue();
    }

private:
    template <typename T> static std::optional<T> Next(QQueue<std::optional<T>>& answers) {
        return answers.isEmpty() ? std::nullopt : answers.dequeue();
    }
};
