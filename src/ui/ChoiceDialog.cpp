#include "ui/ChoiceDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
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
    FFilter = new QLineEdit(this);
    FFilter->setObjectName(u"EdtChoiceFilter"_s);
    FFilter->setPlaceholderText(u"Filter"_s);
    FFilter->setAccessibleName(u"Filter"_s);
    FList = new QListWidget(this);
    FList->setObjectName(u"LstChoices"_s);
    FList->addItems(choices);
    FList->setCurrentRow(0);
    connect(FFilter, &QLineEdit::textChanged, this, &TChoiceDialog::Filter);
    // The label names the list for a screen reader, as the main window's labels do.
    label->setBuddy(FList);
    FList->setAccessibleName(prompt);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(u"OK"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"Abbrechen"_s);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // Enter, in the filter field too, takes the selected choice: none while none is shown.
    FOk = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(FFilter);
    layout->addWidget(FList);
    layout->addWidget(buttons);
    // Wide enough for a heading with an ancestor and interfaces.
    resize(520, 320);
    FFilter->setFocus();
}

void TChoiceDialog::Filter(const QString& text) {
    QListWidgetItem* firstShown = nullptr;
    for (int row = 0; row < FList->count(); ++row) {
        QListWidgetItem* item = FList->item(row);
        const bool shown = item->text().contains(text, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !firstShown)
            firstShown = item;
    }
    // The selection stays on a choice that is shown.
    if (!FList->currentItem() || FList->currentItem()->isHidden())
        FList->setCurrentItem(firstShown);
    if (!firstShown)
        FList->setCurrentRow(-1);
    FOk->setEnabled(Chosen() >= 0);
}

qsizetype TChoiceDialog::Chosen() const {
    const QListWidgetItem* item = FList->currentItem();
    return item && !item->isHidden() ? FList->currentRow() : -1;
}
