/*
 * Builds a modal-style question around a read-only, coloured list of diff rows and reports the
 * answer as the dialog's accepted or rejected result. The constructor sets up the view first, then
 * has ShowRows fill it, then adds the buttons and the layout. ShowRows shades each row by its
 * first character, with colours mixed from the view's palette. Nothing is written here; acting on
 * the answer is left to the caller.
 */
#include "ui/UnitChangeDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A background that sets a line apart by a shade of 'tint' over the view's own background, so
// that the text keeps its own colour and stays readable on light, dark and high-contrast
// schemes alike. The marks "-" and "+" say the same without colour.
QColor Shaded(const QPalette& palette, const QColor& tint) {
    constexpr double kShare = 0.3;
    const QColor base = palette.color(QPalette::Base);
    // Moves each channel 30 percent of the way to the tint and cuts off the fraction. On a white
    // base, the tint (220, 0, 0) gives (244, 178, 178).
    const auto mixed = [](int from, int to) { return int(from + (to - from) * kShare); };
    return QColor(mixed(base.red(), tint.red()), mixed(base.green(), tint.green()),
                  mixed(base.blue(), tint.blue()));
}

} // namespace

TUnitChangeDialog::TUnitChangeDialog(QWidget* parent, const QString& fileName,
                                     const QString& summary, const QStringList& diffRows)
    : QDialog(parent) {
    setWindowTitle(u"Änderungen an der Unit"_s);
    // Both values go in with one arg call, so a "%2" inside a file name is not taken for a
    // placeholder.
    QString text = u"Die Unit \"%1\" wird so geändert:\n%2"_s.arg(fileName, summary);
    // Summaries may come with "\r\n" between their lines, as ChangeSummary builds them; the label
    // needs plain "\n".
    text.replace(u"\r\n"_s, u"\n"_s);
    auto* label = new QLabel(text, this);
    label->setObjectName(u"LblChanges"_s);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);

    FChanges = new QPlainTextEdit(this);
    FChanges->setObjectName(u"MemChanges"_s);
    FChanges->setReadOnly(true);
    // Follows setReadOnly because that call resets these flags to selection by mouse; in the other
    // order, selecting by keyboard would be lost.
    FChanges->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    FChanges->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab goes on to the buttons, as in any dialog.
    FChanges->setTabChangesFocus(true);
    FChanges->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Four spaces wide, measured in the font set just above, so the font has to be set first.
    FChanges->setTabStopDistance(4 * FChanges->fontMetrics().horizontalAdvance(u' '));
    FChanges->setAccessibleName(u"Änderungen"_s);
    FChanges->setAccessibleDescription(text);
    label->setBuddy(FChanges);
    ShowRows(diffRows);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* write = buttons->addButton(u"Schreiben"_s, QDialogButtonBox::AcceptRole);
    write->setObjectName(u"BtnWrite"_s);
    buttons->addButton(u"Abbrechen"_s, QDialogButtonBox::RejectRole)->setObjectName(u"BtnCancel"_s);
    write->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(FChanges, 1);
    layout->addWidget(buttons);
    resize(900, 600);
    // The keyboard scrolls the lines at once; Enter still writes, Esc cancels.
    FChanges->setFocus();
}

void TUnitChangeDialog::ShowRows(const QStringList& rows) {
    const QPalette palette = FChanges->palette();
    QTextBlockFormat removed;
    removed.setBackground(Shaded(palette, QColor(220, 0, 0)));
    QTextBlockFormat added;
    added.setBackground(Shaded(palette, QColor(0, 170, 0)));
    QTextBlockFormat heading;
    heading.setBackground(Shaded(palette, palette.color(QPalette::Highlight)));
    const QTextBlockFormat same;

    QTextDocument* document = FChanges->document();
    // The rows are only shown, so no undo history is kept for their insertion.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString& row = rows.at(i);
        const QTextBlockFormat& format = row.startsWith(u'-')   ? removed
                                         : row.startsWith(u'+') ? added
                                         : row.startsWith(u'@') ? heading
                                                                : same;
        // An empty document already has one block, and the first row takes it over. Inserting a
        // block for it too would leave a blank line on top. Three rows thus make three blocks, and
        // an empty list leaves the single empty one.
        if (i == 0)
            cursor.setBlockFormat(format);
        else
            cursor.insertBlock(format);
        cursor.insertText(row);
    }
    cursor.endEditBlock();
    // The view's own cursor was pushed to the end by the inserted text; this brings it and the
    // view back to the first row.
    FChanges->moveCursor(QTextCursor::Start);
}
