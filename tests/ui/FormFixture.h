// A shown main window with scripted dialogs, and helpers to reach its controls.
#pragma once

#include "ScriptedDialogs.h"

#include "model/QuorbelError.h"
#include "ui/QuorbelForm.h"

#include "QtPrinting.h"
#include <QCoreApplication>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class FormTest : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TfrmQuorbelForm>(dialogs);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    template <typename TWidget = QWidget> TWidget* Control(const char* name) const {
        auto* widget = form->findChild<TWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QStringList Lines(const char* listName) const {
        QStringList lines;
        const auto* list = Control<QListWidget>(listName);
        for (int i = 0; i < list->count(); ++i)
            lines.append(list->item(i)->text());
        return lines;
    }

    // Clicks a button and lets the queued command run.
    void Click(const char* buttonName) {
        QTest::mouseClick(Control(buttonName), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    void Add(const QString& propertyText, const QString& methodText, int visibility = 2);

    void SelectLine(const char* listName, int row) {
        Control<QListWidget>(listName)->item(row)->setSelected(true);
    }

    TScriptedDialogs dialogs;
    std::unique_ptr<TfrmQuorbelForm> form;
};
