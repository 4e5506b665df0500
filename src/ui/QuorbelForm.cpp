#include "ui/QuorbelForm.h"

#include "document/MemberListModel.h"
#include "model/EntryRules.h"
#include "model/QuorbelError.h"
#include "ui/Dialogs.h"
#include "ui/ErrorDisplay.h"
#include "ui/FileOpening.h"
#include "ui/StartArguments.h"
#include "ui/UnitGenerating.h"
#include "ui/UnsavedChanges.h"
#include "ui/WindowPlacement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace {

const QSize kStartSize(900, 650);
const QSize kMinimumSize(850, 550);
constexpr int kTopHeight = 100;
constexpr int kBottomHeight = 60;

constexpr int kLeftWidth = 280;
// Distances the two member lists keep to the centre panel's edges as the window grows,
// as they are at the start size.
constexpr int kListBottomGap = 20;
constexpr int kMethodListRightGap = 35;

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

// Every command from the keyboard. Enter in an entry field adds; in a member list, Del removes
// the entry and Enter or a double click takes it back into its field, each acting on the entry
// of the list it was given in. Window-wide: Ctrl+O loads, Ctrl+G and Ctrl+S generate, Ctrl+Q
// ends, each as its button does.
void TfrmQuorbelForm::WireKeys() {
    for (QLineEdit* field : {EdtPropName, EdtMethodName})
        connect(field, &QLineEdit::returnPressed, BtnUpdate, &QPushButton::click);
    const auto wireList = [this](QListView* list, QListView* other) {
        const auto inThisList = [list, other](QPushButton* button) {
            return [list, other, button] {
                if (!list->selectionModel()->hasSelection())
                    return;
                other->clearSelection();
                button->click();
            };
        };
        const auto key = [this, list](const QKeySequence& sequence, const auto& action) {
            auto* shortcut = new QShortcut(sequence, list);
            shortcut->setContext(Qt::WidgetShortcut);
            connect(shortcut, &QShortcut::activated, this, action);
        };
        key(QKeySequence(Qt::Key_Delete), inThisList(BtnDelete));
        key(QKeySequence(Qt::Key_Return), inThisList(BtnChange));
        key(QKeySequence(Qt::Key_Enter), inThisList(BtnChange));
        connect(list, &QAbstractItemView::doubleClicked, this, inThisList(BtnChange));
    };
    wireList(LstProperties, LstMethods);
    wireList(LstMethods, LstProperties);
    const auto windowKey = [this](const QKeySequence& sequence, QPushButton* button) {
        connect(new QShortcut(sequence, this), &QShortcut::activated, button, &QPushButton::click);
    };
    windowKey(QKeySequence(Qt::CTRL | Qt::Key_O), BtnLoad);
    windowKey(QKeySequence(Qt::CTRL | Qt::Key_G), BtnSave);
    windowKey(QKeySequence(Qt::CTRL | Qt::Key_S), BtnSave);
    windowKey(QKeySequence(Qt::CTRL | Qt::Key_Q), BtnExit);
}

void TfrmQuorbelForm::WireDescription() {
    connect(MemDescription, &QPlainTextEdit::textChanged, this, [this] {
        if (FShowingDescription)
            return;
        FReadingMemo = true;
        FDocument.SetDescription(MemoText());
        FReadingMemo = false;
    });
    connect(&FDocument, &TClassDocument::DescriptionChanged, this, [this](const QString& text) {
        if (FReadingMemo)
            return;
        FShowingDescription = true;
        MemDescription->setPlainText(text);
        FShowingDescription = false;
    });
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

void TfrmQuorbelForm::PlaceOnScreen(const QMargins& frame) {
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shownOn)
        return;
    const TWindowPlacement placement =
        PlaceWindow(kStartSize, kMinimumSize, shownOn->availableGeometry(), frame);
    setMinimumSize(placement.MinimumSize);
    resize(placement.Size);
    move(placement.FramePosition);
}

void TfrmQuorbelForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FitFrameOnScreen();
}

void TfrmQuorbelForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FitFrameOnScreen();
}

// The frame's size is known only once the window system has framed the shown window: on
// Windows at once, under an X window manager some time later, when it moves the window into
// its frame. Then the window is placed again if its frame sticks out of the screen. The frame
// may still change after that (a title bar drawn at another scale), so the next moves check
// again, a few times at most, until the framed window is seen inside the screen once; after
// that the user places it.
void TfrmQuorbelForm::FitFrameOnScreen() {
    constexpr int kMaxFramePlacements = 3;
    if (FFrameFitted || FFramePlacements >= kMaxFramePlacements || !isVisible())
        return;
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    if (frame == inner)
        return;
    const QRect available = screen() ? screen()->availableGeometry() : frame;
    if (available.contains(frame)) {
        FFrameFitted = true;
        return;
    }
    ++FFramePlacements;
    PlaceOnScreen(QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom()));
}

void TfrmQuorbelForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

// The label of the property field grows to its text, as such labels do on Windows. Where the
// font is wider than the panel has room for, the text breaks into a second line above the
// field instead of being cut.
void TfrmQuorbelForm::FitPropertyLabel() {
    constexpr int kLeft = 10;
    constexpr int kFieldTop = 30;
    const int room = kLeftWidth - kLeft;
    LblPropName->setWordWrap(false);
    const int textWidth = LblPropName->sizeHint().width();
    if (textWidth <= room) {
        LblPropName->setGeometry(kLeft, 10, std::max(250, textWidth), 20);
        return;
    }
    LblPropName->setWordWrap(true);
    const int height = std::min(kFieldTop, LblPropName->heightForWidth(room));
    LblPropName->setGeometry(kLeft, kFieldTop - height, room, height);
}

void TfrmQuorbelForm::LayOut() {
    const int w = width();
    const int h = height();
    const int middleHeight = h - kTopHeight - kBottomHeight;
    PnlTop->setGeometry(0, 0, w, kTopHeight);
    PnlBottom->setGeometry(0, h - kBottomHeight, w, kBottomHeight);
    PnlLeft->setGeometry(0, kTopHeight, kLeftWidth, middleHeight);
    PnlCenter->setGeometry(kLeftWidth, kTopHeight, w - kLeftWidth, middleHeight);

    FitPropertyLabel();

    // Top band, padding 10/10/10/5: the label one text line high, the memo below it.
    const int labelHeight = LblDescription->sizeHint().height();
    LblDescription->setGeometry(10, 10, w - 20, labelHeight);
    MemDescription->setGeometry(10, 10 + labelHeight, w - 20, kTopHeight - 15 - labelHeight);

    // Bottom band, padding 10/5/10/10: buttons 45 high, touching each other.
    BtnSave->setGeometry(10, 5, 150, 45);
    BtnLoad->setGeometry(160, 5, 100, 45);
    BtnExit->setGeometry(w - 410, 5, 100, 45);
    BtnUpdate->setGeometry(w - 310, 5, 100, 45);
    BtnChange->setGeometry(w - 210, 5, 100, 45);
    BtnDelete->setGeometry(w - 110, 5, 100, 45);

    const int centerWidth = PnlCenter->width();
    LstProperties->setGeometry(5, 30, 280, middleHeight - 30 - kListBottomGap);
    LstMethods->setGeometry(300, 30, centerWidth - 300 - kMethodListRightGap,
                            middleHeight - 30 - kListBottomGap);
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
        const QString text = Trim(field->text());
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
    if (added.PropertyAdded)
        EdtPropName->clear();
    if (added.MethodAdded)
        EdtMethodName->clear();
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

void TfrmQuorbelForm::BtnChangeClick() {
    if (const auto index = SelectedEntry(LstProperties, FPropertyRows.get())) {
        const TPropertyInfo entry = FDocument.TakeProperty(*index);
        EdtPropName->setText(PropertyEntryText(entry));
        SelectVisibility(entry.Visibility);
    } else if (const auto index = SelectedEntry(LstMethods, FMethodRows.get())) {
        const TMethodInfo entry = FDocument.TakeMethod(*index);
        EdtMethodName->setText(entry.FullDeclaration);
        SelectVisibility(entry.Visibility);
    }
}

void TfrmQuorbelForm::BtnDeleteClick() {
    if (const auto index = SelectedEntry(LstProperties, FPropertyRows.get()))
        FDocument.RemoveProperty(*index);
    else if (const auto index = SelectedEntry(LstMethods, FMethodRows.get()))
        FDocument.RemoveMethod(*index);
}

void TfrmQuorbelForm::BtnSaveClick() {
    if (!MayGenerateWithout(FDialogs, PendingEntryTexts()))
        return;
    const QString& preset = FDocument.HeadingPreset();
    const QString answer =
        FDialogs
            .InputText(u"Klassengenerator"_s,
                       u"Bitte geben Sie den Klassennamen ein (z.B. TMyClass oder "
                       u"TMyClass(TPersistent)):"_s,
                       preset, 255)
            .value_or(preset);
    if (Trim(answer).isEmpty())
        return;
    const std::optional<TClassHeading> heading =
        ParseClassHeading(answer, FDocument.OpenedClassName());
    if (!heading) {
        FDialogs.ShowMessage(
            u"Ungültiger Klassenname: \"%1\"\r\nErwartet wird ein Bezeichner wie TMyClass, "
            u"wahlweise mit Vorfahr und Interfaces in Klammern: "
            u"TMyClass(TPersistent) oder TMyService(TInterfacedObject, IMyService); eine "
            u"generische Klasse mit ihren Typparametern: TCache<TKey; TValue: class>(TObject)."_s
                .arg(answer));
        return;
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
