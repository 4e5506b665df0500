#include "ui/QuorbelForm.h"

#include "generator/UnitSource.h"
#include "model/EntryRules.h"
#include "model/QuorbelError.h"
#include "project/ProjectFile.h"
#include "ui/Dialogs.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTopHeight = 100;
constexpr int kBottomHeight = 60;
constexpr int kLeftWidth = 280;
// Distances the two member lists keep to the centre panel's edges as the window grows,
// as they are at the start size.
constexpr int kListBottomGap = 20;
constexpr int kMethodListRightGap = 35;

template <typename TWidget> TWidget* Named(TWidget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QWidget* MakePanel(QWidget* parent, const char* name) {
    return Named(new QWidget(parent), name);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = Named(new QPushButton(text, parent), name);
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* label = Named(new QLabel(text, parent), name);
    label->setGeometry(place);
    return label;
}

QListWidget* MakeMemberList(QWidget* parent, const char* name) {
    auto* list = Named(new QListWidget(parent), name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    list->setUniformItemSizes(true); // keeps rebuilding tens of thousands of lines quick
    return list;
}

// No repainting while a list is refilled; painting resumes also when refilling throws.
class TUpdateGuard {
public:
    explicit TUpdateGuard(QWidget* widget) : FWidget(widget) { FWidget->setUpdatesEnabled(false); }
    ~TUpdateGuard() { FWidget->setUpdatesEnabled(true); }
    TUpdateGuard(const TUpdateGuard&) = delete;
    TUpdateGuard& operator=(const TUpdateGuard&) = delete;

private:
    QWidget* FWidget;
};

void FillList(QListWidget* list, const QStringList& lines) {
    list->clear();
    list->addItems(lines);
}

} // namespace

TfrmQuorbelForm::TfrmQuorbelForm(TDialogs& dialogs, QWidget* parent)
    : QWidget(parent), FDialogs(dialogs) {
    setObjectName(u"frm"_s);
    setWindowTitle(u"Quorbel (QRB-2026) V.0.0.1"_s);
    resize(900, 650);
    setMinimumSize(850, 550);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    CreateControls();
    WireCommands();
    LayOut();
    MemDescription->setFocus();
}

void TfrmQuorbelForm::CreateControls() {
    // Panels in the order top, bottom, left, centre: the tab order follows it.
    CreateTopPanel();
    CreateBottomPanel();
    CreateLeftPanel();
    CreateCenterPanel();

    const QList<QWidget*> tabOrder = {
        MemDescription, BtnExit,       BtnUpdate,     BtnChange,  BtnDelete,     BtnSave,   BtnLoad,
        EdtPropName,    EdtMethodName, GrpVisibility, GrpFilters, LstProperties, LstMethods};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
}

void TfrmQuorbelForm::CreateTopPanel() {
    PnlTop = MakePanel(this, "PnlTop");
    LblDescription =
        Named(new QLabel(u"Klassenbeschreibung / Dokumentation:"_s, PnlTop), "LblDescription");
    MemDescription = Named(new QPlainTextEdit(PnlTop), "MemDescription");
    MemDescription->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemDescription->setTabChangesFocus(true);
}

void TfrmQuorbelForm::CreateBottomPanel() {
    PnlBottom = MakePanel(this, "PnlBottom");
    BtnExit = MakeButton(PnlBottom, "BtnExit", u"Beenden"_s);
    BtnUpdate = MakeButton(PnlBottom, "BtnUpdate", u"Hinzufügen"_s);
    BtnChange = MakeButton(PnlBottom, "BtnChange", u"Ändern"_s);
    BtnDelete = MakeButton(PnlBottom, "BtnDelete", u"Löschen"_s);
    BtnSave = MakeButton(PnlBottom, "BtnSave", u"Quellcode Generieren"_s);
    BtnLoad = MakeButton(PnlBottom, "BtnLoad", u"Laden..."_s);
}

void TfrmQuorbelForm::CreateLeftPanel() {
    PnlLeft = MakePanel(this, "PnlLeft");
    LblPropName =
        MakeLabel(PnlLeft, "LblPropName", u"Property (Format -> Name: Typ (z.B. i:Integer):"_s,
                  QRect(10, 10, 250, 20));
    EdtPropName = Named(new QLineEdit(PnlLeft), "EdtPropName");
    EdtPropName->setGeometry(10, 30, 250, 25);
    LblMethodName = MakeLabel(PnlLeft, "LblMethodName", u"Methode (z.B. procedure Run):"_s,
                              QRect(10, 70, 250, 20));
    EdtMethodName = Named(new QLineEdit(PnlLeft), "EdtMethodName");
    EdtMethodName->setGeometry(10, 90, 250, 25);

    GrpVisibility =
        Named(new QGroupBox(u" Sichtbarkeit für neues Element "_s, PnlLeft), "GrpVisibility");
    GrpVisibility->setGeometry(10, 130, 250, 120);
    FVisibilityButtons = new QButtonGroup(GrpVisibility);
    auto* radioLayout = new QVBoxLayout(GrpVisibility);
    const QStringList visibilities = {u"private"_s, u"protected"_s, u"public"_s, u"published"_s};
    for (int i = 0; i < visibilities.size(); ++i) {
        auto* radio = new QRadioButton(visibilities.at(i), GrpVisibility);
        FVisibilityButtons->addButton(radio, i);
        radioLayout->addWidget(radio);
    }
    SelectVisibility(TVisibility::vPublic);

    GrpFilters = Named(new QListWidget(PnlLeft), "GrpFilters");
    GrpFilters->setGeometry(10, 260, 250, 160);
    const QStringList filters = {u"Zeige private"_s,
                                 u"Zeige protected"_s,
                                 u"Zeige public"_s,
                                 u"Zeige published"_s,
                                 u"Konstruktoren / Destruktoren"_s,
                                 u"Vererbte Elemente (inherited)"_s};
    for (const QString& text : filters) {
        auto* item = new QListWidgetItem(text, GrpFilters);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void TfrmQuorbelForm::CreateCenterPanel() {
    PnlCenter = MakePanel(this, "PnlCenter");
    LblPropList = MakeLabel(PnlCenter, "LblPropList", u"Eigenschaften (Properties):"_s,
                            QRect(5, 10, 250, 20));
    LstProperties = MakeMemberList(PnlCenter, "LstProperties");
    LblMethodList =
        MakeLabel(PnlCenter, "LblMethodList", u"Methoden / Prozeduren:"_s, QRect(300, 10, 250, 20));
    LstMethods = MakeMemberList(PnlCenter, "LstMethods");
}

void TfrmQuorbelForm::WireCommands() {
    // Commands run queued, from the event loop: an error they raise then unwinds only through
    // the event dispatch to the error display, never through a button's own event handling.
    const auto wire = [this](QPushButton* button, void (TfrmQuorbelForm::*handler)()) {
        connect(button, &QPushButton::clicked, this, handler, Qt::QueuedConnection);
    };
    wire(BtnExit, &TfrmQuorbelForm::BtnExitClick);
    wire(BtnUpdate, &TfrmQuorbelForm::BtnUpdateClick);
    wire(BtnChange, &TfrmQuorbelForm::BtnChangeClick);
    wire(BtnDelete, &TfrmQuorbelForm::BtnDeleteClick);
    wire(BtnSave, &TfrmQuorbelForm::BtnSaveClick);
    wire(BtnLoad, &TfrmQuorbelForm::BtnLoadClick);

    // Every change of a check, by mouse or keyboard, and every move of the current item
    // rebuilds the lists, so that they always agree with the checked filters.
    connect(GrpFilters, &QListWidget::itemChanged, this, &TfrmQuorbelForm::RefreshLists);
    connect(GrpFilters, &QListWidget::currentRowChanged, this, &TfrmQuorbelForm::RefreshLists);

    connect(MemDescription, &QPlainTextEdit::textChanged, this,
            [this] { FDescriptionFromFile.reset(); });
}

void TfrmQuorbelForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void TfrmQuorbelForm::LayOut() {
    const int w = width();
    const int h = height();
    const int middleHeight = h - kTopHeight - kBottomHeight;
    PnlTop->setGeometry(0, 0, w, kTopHeight);
    PnlBottom->setGeometry(0, h - kBottomHeight, w, kBottomHeight);
    PnlLeft->setGeometry(0, kTopHeight, kLeftWidth, middleHeight);
    PnlCenter->setGeometry(kLeftWidth, kTopHeight, w - kLeftWidth, middleHeight);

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

QString TfrmQuorbelForm::DescriptionText() const {
    if (FDescriptionFromFile)
        return *FDescriptionFromFile;
    QString text = MemDescription->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u"\r\n"_s);
    return text;
}

void TfrmQuorbelForm::SetDescriptionText(const QString& text) {
    MemDescription->setPlainText(text);
    FDescriptionFromFile = text;
}

void TfrmQuorbelForm::ReplaceModel(const std::optional<QString>& description,
                                   TPropertyList properties, TMethodList methods) {
    if (description)
        SetDescriptionText(*description);
    FProperties = std::move(properties);
    FMethods = std::move(methods);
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

std::optional<qsizetype> TfrmQuorbelForm::SelectedEntry(const QListWidget* list,
                                                        const QList<qsizetype>& lineEntries) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    const int row = list->row(selected.constFirst());
    if (row < 0 || row >= lineEntries.size())
        return std::nullopt;
    return lineEntries.at(row);
}

void TfrmQuorbelForm::RefreshLists() {
    const TFilterFlags filters = FilterFlags();
    TMemberLines propertyLines = BuildMemberLines(FProperties, filters);
    TMemberLines methodLines = BuildMemberLines(FMethods, filters);

    TUpdateGuard propertiesGuard(LstProperties);
    TUpdateGuard methodsGuard(LstMethods);
    FPropertyLineEntries.clear();
    FMethodLineEntries.clear();
    FillList(LstProperties, propertyLines.Lines);
    FPropertyLineEntries = std::move(propertyLines.EntryIndexes);
    FillList(LstMethods, methodLines.Lines);
    FMethodLineEntries = std::move(methodLines.EntryIndexes);
}

void TfrmQuorbelForm::BtnUpdateClick() {
    const QString propertyText = Trim(EdtPropName->text());
    const QString methodText = Trim(EdtMethodName->text());
    const TVisibility visibility = SelectedVisibility();

    if (!propertyText.isEmpty()) {
        if (const auto entry = ParsePropertyEntry(propertyText, visibility)) {
            FProperties.append(*entry);
            EdtPropName->clear();
        } else {
            FDialogs.ShowMessage(u"Property-Format ungültig! Bitte \"Name: Typ\" verwenden."_s);
        }
    }
    if (!methodText.isEmpty()) {
        FMethods.append(MakeMethodEntry(methodText, visibility));
        EdtMethodName->clear();
    }
    RefreshLists();
}

void TfrmQuorbelForm::BtnChangeClick() {
    if (!LstProperties->selectedItems().isEmpty()) {
        if (const auto index = SelectedEntry(LstProperties, FPropertyLineEntries)) {
            const TPropertyInfo entry = FProperties.takeAt(*index);
            EdtPropName->setText(entry.Name + u": "_s + entry.DataType);
            SelectVisibility(entry.Visibility);
        }
        RefreshLists();
    } else if (!LstMethods->selectedItems().isEmpty()) {
        if (const auto index = SelectedEntry(LstMethods, FMethodLineEntries)) {
            const TMethodInfo entry = FMethods.takeAt(*index);
            EdtMethodName->setText(entry.FullDeclaration);
            SelectVisibility(entry.Visibility);
        }
        RefreshLists();
    }
}

void TfrmQuorbelForm::BtnDeleteClick() {
    if (!LstProperties->selectedItems().isEmpty()) {
        if (const auto index = SelectedEntry(LstProperties, FPropertyLineEntries))
            FProperties.removeAt(*index);
        RefreshLists();
    } else if (!LstMethods->selectedItems().isEmpty()) {
        if (const auto index = SelectedEntry(LstMethods, FMethodLineEntries))
            FMethods.removeAt(*index);
        RefreshLists();
    }
}

void TfrmQuorbelForm::BtnSaveClick() {
    const QString preset = u"TMyClass"_s;
    const QString answer =
        FDialogs
            .InputText(u"Klassengenerator"_s,
                       u"Bitte geben Sie den Klassennamen ein (z.B. TMyClass oder "
                       u"TMyClass(TPersistent)):"_s,
                       preset, 255)
            .value_or(preset);
    if (Trim(answer).isEmpty())
        return;
    const std::optional<TClassHeading> heading = ParseClassHeading(answer);
    if (!heading) {
        FDialogs.ShowMessage(
            u"Ungültiger Klassenname: \"%1\"\r\nErwartet wird ein Bezeichner wie TMyClass, "
            u"wahlweise mit Vorfahr und Interfaces in Klammern: "
            u"TMyClass(TPersistent) oder TMyService(TInterfacedObject, IMyService)."_s.arg(answer));
        return;
    }

    const auto unitPath =
        FDialogs.SaveFileName(u"Delphi Quelltext speichern unter..."_s, {u"Delphi Unit (*.pas)"_s},
                              heading->Name.mid(1) + u"Unit.pas"_s);
    if (!unitPath)
        return;
    // The project file goes to the unit's path with ".qbp"; it must not replace the unit.
    if (QFileInfo(*unitPath).suffix().compare(u"qbp", Qt::CaseInsensitive) == 0)
        throw TQuorbelError(u"Die Unit-Datei darf nicht die Endung .qbp haben, sonst würde die "
                            u"Projektdatei sie überschreiben."_s);

    const QString description = DescriptionText();
    WriteUnitFile(*unitPath, *heading, UnitNameFor(*unitPath), description, FProperties, FMethods);
    const QString projectPath = ProjectPathFor(*unitPath);
    WriteProjectFile(projectPath, description, FProperties, FMethods);
    FDialogs.ShowMessage(u"Erfolgreich generiert:\r\n- Delphi Unit: %1\r\n- Projektdatei: %2"_s.arg(
        QFileInfo(*unitPath).fileName(), QFileInfo(projectPath).fileName()));
}

void TfrmQuorbelForm::BtnLoadClick() {
    const auto path = FDialogs.OpenFileName(
        u"Quorbel Projekt laden..."_s, {u"Quorbel Project (*.qbp)"_s, u"Alle Dateien (*.*)"_s});
    if (!path)
        return;
    // The whole file is read and checked before anything on screen changes.
    std::optional<TProjectContent> content = ReadProjectFile(*path);
    if (!content) {
        FDialogs.ShowMessage(
            u"Fehler: Die Datei konnte nicht als gültiges Klassenprojekt geladen werden."_s);
        return;
    }
    ReplaceModel(content->Description, std::move(content->Properties), std::move(content->Methods));
    RefreshLists();
    FDialogs.ShowMessage(u"Projekt \"%1\" erfolgreich geladen!"_s.arg(QFileInfo(*path).fileName()));
}

void TfrmQuorbelForm::BtnExitClick() {
    close();
}
