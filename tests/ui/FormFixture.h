// A shown main window with scripted dialogs, and helpers to reach its controls.
#pragma once

#include "ScriptedDialogs.h"

#include "errors/QuorbelError.h"
#include "ui/QuorbelForm.h"

#include "QtPrinting.h"
#include <QCoreApplication>
#include <QListView>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class FormTest : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TfrmQuorbelForm>(document, dialogs);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // An error that a command showed fails the test, unless the test took it out of Errors.
    void TearDown() override {
        EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join(u'\n').toStdString();
    }

    template <typename TWidget = QWidget> TWidget* Control(const char* name) const {
        auto* widget = form->findChild<TWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QStringList Lines(const char* listName) const {
        QStringList lines;
        const QAbstractItemModel* rows = Control<QListView>(listName)->model();
        for (int i = 0; i < rows->rowCount(); ++i)
            lines.append(rows->index(i, 0).data().toString());
        return lines;
    }

    // Clicks a button; the command runs at once, and the lists then lay out what changed.
    void Click(const char* buttonName) {
        QTest::mouseClick(Control(buttonName), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    void Add(const QString& propertyText, const QString& methodText, int visibility = 2);

    void SelectLine(const char* listName, int row) {
        auto* list = Control<QListView>(listName);
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect);
    }

    bool HasSelection(const char* listName) const {
        return Control<QListView>(listName)->selectionModel()->hasSelection();
    }

    TScriptedDialogs dialogs;
    TClassDocument document;
    std::unique_ptr<TfrmQuorbelForm> form;
};
