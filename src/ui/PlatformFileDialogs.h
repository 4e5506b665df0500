// The open and save file dialogs of the platform. Windows has its own: Qt's file dialog keeps
// its history in the registry there, and no setting can send it elsewhere. Everywhere else
// Qt's dialog serves.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// 'filters' are Qt name filters ("Delphi Unit (*.pas)"), the first one preselected. The save
// dialog takes the name as the user leaves it: no extension is added and an existing file is
// replaced without a question. std::nullopt when cancelled.
std::optional<QString> RunSaveFileDialog(QWidget* parent, const QString& title,
                                         const QStringList& filters, const QString& defaultName);
std::optional<QString> RunOpenFileDialog(QWidget* parent, const QString& title,
                                         const QStringList& filters);
