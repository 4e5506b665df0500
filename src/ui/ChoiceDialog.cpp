#include "ui/ChoiceDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TChoiceDialog::TChoiceDialog(QWidget* parent, const QString& caption, const QString& prompt,
                             const QStringList& choices)
    : QDialog(parent) {
    setWindowTitle(caption);
    auto* label = new QLabel(prompt, this);
    label->setObjectName(u"LblChoices"_s);
    label->setWordWrap(true);
    FList = new QListWidget(this);
    FList->setObjectName(u"LstChoices"_s);
    FList->addItems(choices);
    FList->setCurrentRow(0);
    // The label names the list for a screen reader, as the main window's labels do.
    label->setBuddy(FList);
    FList->setAccessibleName(prompt);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(u"OK"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"Abbrechen"_s);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(FList);
    layout->addWidget(buttons);
    // Wide enough for a heading with an ancestor and interfaces.
    resize(520, 320);
    FList->setFocus();
}

qsizetype TChoiceDialog::Chosen() const {
    return FList->currentRow();
}
