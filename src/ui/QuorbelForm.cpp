#include "ui/QuorbelForm.h"

#include "document/MemberListModel.h"
#include "ui/Dialogs.h"
#include "ui/ErrorDisplay.h"
#include "ui/FileOpening.h"
#include "ui/StartArguments.h"
#include "ui/UnitGenerating.h"
#include "ui/UnsavedChanges.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace {

// Screen readers announce the window as a window; a plain widget would be a mere filler.
QAccessibleInterface* MainWindowAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(TfrmQuorbelForm::staticMetaObject.className()) &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

TfrmQuorbelForm::TfrmQuorbelForm(TClassDocument& document, TDialogs& dialogs, QWidget* parent)
    : QWidget(parent), FDocument(document), FDialogs(dialogs) {
    setObjectName(u"frm"_s);
    ShowStateInTitle();
    connect(&FDocument, &TClassDocument::StateChanged, this, &TfrmQuorbelForm::ShowStateInTitle);
    [[maybe_unused]] static const bool accessibleWindow = [] {
        QAccessible::installFactory(MainWindowAccessible);
        return true;
    }();
    PlaceOnScreen(QMargins());

    FPropertyRows =
        std::make_unique<TMemberListModel>(FDocument, TMemberListModel::TKind::Properties);
    FMethodRows = std::make_unique<TMemberListModel>(FDocument, TMemberListModel::TKind::Methods);
    CreateControls();
    WireCommands();
    WireDescription();
    WireEntryFields();
    ShowNotTaken();
    connect(&FDocument, &TClassDocument::StateChanged, this, &TfrmQuorbelForm::ShowNotTaken);
    LayOut();
    // A file dropped anywhere opens, on the text fields too, which take dropped text only.
    setAcceptDrops(true);
    for (QWidget* field : {MemDescription->viewport(), static_cast<QWidget*>(EdtPropName),
                           static_cast<QWidget*>(EdtMethodName)})
        field->installEventFilter(this);
    MemDescription->setFocus();
}

TfrmQuorbelForm::~TfrmQuorbelForm() {
    // A list's delegate reads the list's model: the lists go first, then (as members) the
    // models, which read the document.
    delete LstProperties;
    delete LstMethods;
}

void TfrmQuorbelForm::WireCommands() {
    // A command runs when its button is clicked; RunCommand shows its errors, so none unwinds
    // through Qt's event handling.
    const auto wire = [this](QPushButton* button, void (TfrmQuorbelForm::*command)()) {
        connect(button, &QPushButton::clicked, this,
                [this, command] { RunCommand([this, command] { (this->*command)(); }); });
    };
    wire(BtnExit, &TfrmQuorbelForm::BtnExitClick);
    wire(BtnUpdate, &TfrmQuorbelForm::BtnUpdateClick);
    wire(BtnChange, &TfrmQuorbelForm::BtnChangeClick);
    wire(BtnDelete, &TfrmQuorbelForm::BtnDeleteClick);
    wire(BtnSave, &TfrmQuorbelForm::BtnSaveClick);
    wire(BtnLoad, &TfrmQuorbelForm::BtnLoadClick);
    WireKeys();

    // Every change of a check, by mouse or keyboard, and every move of the current item
    // rebuilds the lists, so that they always agree with the checked filters.
    connect(GrpFilters, &QListWidget::itemChanged, this, &TfrmQuorbelForm::RefreshLists);
    connect(GrpFilters, &QListWidget::currentRowChanged, this, &TfrmQuorbelForm::RefreshLists);
}

void TfrmQuorbelForm::WireDescription() {
    connect(MemDescription, &QPlainTextEdit::textChanged, this, [this] {
        if (FShowingDescription)
            return;
        FReadingMemo = true;
        FDocument.SetDescription(MemoText());
        FReadingMemo = false;
    });
    connect(&FDocument, &TClassDocument::DescriptionChanged, this,
            &TfrmQuorbelForm::ShowDescription);
}

// The cursor goes where the text changed, as after an undo in a text field.
void TfrmQuorbelForm::ShowDescription(const QString& text) {
    if (FReadingMemo)
        return;
    const QString before = MemDescription->toPlainText();
    FShowingDescription = true;
    MemDescription->setPlainText(text);
    FShowingDescription = false;
    const QString after = MemDescription->toPlainText();
    qsizetype sameEnd = 0;
    while (sameEnd < std::min(before.size(), after.size()) &&
           before.at(before.size() - 1 - sameEnd) == after.at(after.size() - 1 - sameEnd))
        ++sameEnd;
    QTextCursor cursor = MemDescription->textCursor();
    cursor.setPosition(static_cast<int>(after.size() - sameEnd));
    MemDescription->setTextCursor(cursor);
}

void TfrmQuorbelForm::RunCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const TQuorbelError& error) {
        FDialogs.ShowError(ErrorDisplayText(error.Message()));
    } catch (const std::exception& error) {
        FDialogs.ShowError(ErrorDisplayText(QString::fromLocal8Bit(error.what())));
    }
}

QString TfrmQuorbelForm::MemoText() const {
    // Enter ends a paragraph (U+2029), Shift+Enter a line (U+2028); both are line breaks.
    QString text = MemDescription->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u"\r\n"_s);
    text.replace(QChar::LineSeparator, u"\r\n"_s);
    return text;
}

QStringList TfrmQuorbelForm::PendingEntryTexts() const {
    QStringList texts;
    for (const QLineEdit* field : {EdtPropName, EdtMethodName}) {
        const QString text = TClassDocument::TypedText(field->text());
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

TFilterFlags TfrmQuorbelForm::FilterFlags() const {
    TFilterFlags flags{};
    for (int i = 0; i < FilterCount; ++i)
        flags[static_cast<std::size_t>(i)] = GrpFilters->item(i)->checkState() == Qt::Checked;
    return flags;
}

TVisibility TfrmQuorbelForm::SelectedVisibility() const {
    return static_cast<TVisibility>(std::max(0, FVisibilityButtons->checkedId()));
}

void TfrmQuorbelForm::SelectVisibility(TVisibility v) {
    // A value above the last section, possible only from a file, selects "published".
    const int index = std::min(VisibilityValue(v), MaxDeclaredVisibility);
    FVisibilityButtons->button(index)->setChecked(true);
}

std::optional<qsizetype> TfrmQuorbelForm::SelectedEntry(const QListView* list,
                                                        const TMemberListModel* rows) {
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return std::nullopt;
    return rows->EntryAt(selected.constFirst().row());
}

void TfrmQuorbelForm::RefreshLists() {
    const TFilterFlags filters = FilterFlags();
    FPropertyRows->SetFilters(filters);
    FMethodRows->SetFilters(filters);
}

void TfrmQuorbelForm::BtnUpdateClick() {
    const TClassDocument::TAddResult added =
        FDocument.Add(EdtPropName->text(), EdtMethodName->text(), SelectedVisibility());
    // Emptied with a history of its own anew: Ctrl+Z then undoes the Add, not the emptying.
    if (added.PropertyAdded)
        EdtPropName->setText({});
    if (added.MethodAdded)
        EdtMethodName->setText({});
    QStringList refusals;
    if (added.PropertyRefused)
        refusals.append(u"Property-Format ungültig! Bitte \"Name: Typ\" verwenden."_s);
    if (!added.PropertyFault.isEmpty())
        refusals.append(added.PropertyFault);
    if (!added.PropertyConflict.isEmpty())
        refusals.append(u"Property nicht hinzugefügt: "_s + added.PropertyConflict);
    if (added.MethodRefused)
        refusals.append(u"Methoden-Format ungültig! Bitte \"procedure Name(Parameter);\" oder "
                        u"\"function Name: Typ;\" verwenden."_s);
    if (!added.MethodFault.isEmpty())
        refusals.append(added.MethodFault);
    if (!added.MethodConflict.isEmpty())
        refusals.append(u"Methode nicht hinzugefügt: "_s + added.MethodConflict);
    if (!refusals.isEmpty())
        FDialogs.ShowMessage(refusals.join(u"\r\n"_s));
}

// The entry goes into its field through the document's EntryIntoField, as it does on Redo.
void TfrmQuorbelForm::BtnChangeClick() {
    if (const auto index = SelectedEntry(LstProperties, FPropertyRows.get()))
        FDocument.TakeProperty(*index);
    else if (const auto index = SelectedEntry(LstMethods, FMethodRows.get()))
        FDocument.TakeMethod(*index);
    ClearSelections();
}

void TfrmQuorbelForm::BtnDeleteClick() {
    if (const auto index = SelectedEntry(LstProperties, FPropertyRows.get()))
        FDocument.RemoveProperty(*index);
    else if (const auto index = SelectedEntry(LstMethods, FMethodRows.get()))
        FDocument.RemoveMethod(*index);
    ClearSelections();
}

void TfrmQuorbelForm::ClearSelections() {
    for (QListView* list : {LstProperties, LstMethods}) {
        list->clearSelection();
        list->selectionModel()->clearCurrentIndex();
    }
}

void TfrmQuorbelForm::BtnSaveClick() {
    if (!MayGenerateWithout(FDialogs, PendingEntryTexts()))
        return;
    // A heading the prompt refuses brings the prompt back with what was typed.
    QString preset = FDocument.HeadingPreset();
    bool refused = false;
    std::optional<TClassHeading> heading;
    while (!heading) {
        const QString answer =
            FDialogs
                .InputText(u"Klassengenerator"_s,
                           u"Bitte geben Sie den Klassennamen ein (z.B. TMyClass oder "
                           u"TMyClass(TPersistent)):"_s,
                           preset, 255)
                .value_or(preset);
        // Cancelled, the prompt gives back its preset: one refused already ends the Generate.
        if (TClassDocument::TypedText(answer).isEmpty() || (refused && answer == preset))
            return;
        heading = FDocument.HeadingOf(answer);
        if (heading)
            break;
        FDialogs.ShowMessage(
            u"Ungültiger Klassenname: \"%1\"\r\nErwartet wird ein Bezeichner wie TMyClass, "
            u"wahlweise mit Vorfahr und Interfaces in Klammern: "
            u"TMyClass(TPersistent) oder TMyService(TInterfacedObject, IMyService); eine "
            u"generische Klasse mit ihren Typparametern: TCache<TKey; TValue: class>(TObject)."_s
                .arg(answer));
        refused = true;
        preset = answer;
    }
    if (!MayGenerateOverrides(FDocument, FDialogs, *heading))
        return;

    const auto unitPath =
        FDialogs.SaveFileName(u"Delphi Quelltext speichern unter..."_s, {u"Delphi Unit (*.pas)"_s},
                              FDocument.ProposedUnitPath(heading->Name.mid(1) + u"Unit.pas"_s));
    if (!unitPath)
        return;
    GenerateUnit(FDocument, FDialogs, *heading, *unitPath);
}

// "Kasse.pas – Quorbel (QRB-2026) V.0.0.1", with the platform's mark for changes not yet
// generated; the program's name alone while nothing is open or changed.
void TfrmQuorbelForm::ShowStateInTitle() {
    static const QString programTitle = u"Quorbel (QRB-2026) V.0.0.1"_s;
    const QString file = FDocument.OpenFileName();
    if (file.isEmpty() && !FDocument.IsModified()) {
        setWindowModified(false);
        setWindowTitle(programTitle);
        return;
    }
    setWindowTitle(file.isEmpty() ? programTitle + u"[*]"_s : file + u"[*] – "_s + programTitle);
    setWindowModified(FDocument.IsModified());
}

void TfrmQuorbelForm::BtnLoadClick() {
    if (!MayDiscardChanges(FDocument, FDialogs, PendingEntryTexts()))
        return;
    const auto path = FDialogs.OpenFileName(u"Quorbel Projekt laden..."_s,
                                            {u"Quorbel-Projekte und Delphi-Units (*.qbp *.pas)"_s,
                                             u"Quorbel Project (*.qbp)"_s, u"Delphi Unit (*.pas)"_s,
                                             u"Alle Dateien (*.*)"_s});
    if (path)
        OpenFile(FDocument, FDialogs, *path);
}

void TfrmQuorbelForm::OpenAtStart(const QStringList& arguments) {
    const TStartRequest request = ReadStartArguments(arguments);
    if (!request.Refusal.isEmpty())
        FDialogs.ShowMessage(request.Refusal);
    else if (request.Path)
        RunCommand([this, &request] { OpenFile(FDocument, FDialogs, *request.Path); });
}

void TfrmQuorbelForm::dragEnterEvent(QDragEnterEvent* event) {
    if (FirstDroppedFile(event->mimeData()))
        event->acceptProposedAction();
}

bool TfrmQuorbelForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (FirstDroppedFile(drop->mimeData())) {
            if (type == QEvent::Drop)
                dropEvent(drop);
            else
                drop->acceptProposedAction();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The file opens once the drop is over: the file manager that dragged it waits for the drop
// to end, and the question and the messages would keep it waiting.
void TfrmQuorbelForm::dropEvent(QDropEvent* event) {
    const std::optional<QString> path = FirstDroppedFile(event->mimeData());
    if (!path)
        return;
    event->acceptProposedAction();
    QMetaObject::invokeMethod(
        this,
        [this, path = *path] {
            RunCommand([this, &path] {
                if (MayDiscardChanges(FDocument, FDialogs, PendingEntryTexts()))
                    OpenFile(FDocument, FDialogs, path);
            });
        },
        Qt::QueuedConnection);
}

void TfrmQuorbelForm::BtnExitClick() {
    close();
}

// Beenden and the window's close button alike.
void TfrmQuorbelForm::closeEvent(QCloseEvent* event) {
    if (MayDiscardChanges(FDocument, FDialogs, PendingEntryTexts()))
        event->accept();
    else
        event->ignore();
}
