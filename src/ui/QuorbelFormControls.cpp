// The window's controls, made and named once; where they go is LayOut's business.
#include "ui/QuorbelForm.h"

#include "document/MemberListModel.h"
#include "ui/Button.h"
#include "ui/MemberListView.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Returns the pointer it was given with its own type kept, so a control can be made, named and
// stored in one expression. The name is read as Latin-1.
template <typename TWidget> TWidget* Named(TWidget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QWidget* MakePanel(QWidget* parent, const char* name) {
    return Named(new QWidget(parent), name);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = Named(new TButton(text, parent), name);
    // In a dialog, an auto-default button answers Enter while it has the focus. Here Enter gets
    // its meaning per field and per list in WireKeys.
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* label = Named(new QLabel(text, parent), name);
    label->setGeometry(place);
    return label;
}

} // namespace

// Has to run before WireKeys, WireEntryFields, ShowNotTaken and LayOut, which use these pointers
// without checking them. FPropertyRows and FMethodRows are to be filled before this, as
// CreateCenterPanel hands their models to the lists.
void TfrmQuorbelForm::CreateControls() {
    // Panels in the order top, bottom, left, centre: the tab order follows it.
    CreateTopPanel();
    CreateBottomPanel();
    CreateLeftPanel();
    CreateCenterPanel();

    const QList<QWidget*> tabOrder = {
        MemDescription, BtnExit,       BtnUpdate,     BtnChange,  BtnDelete,     BtnSave,   BtnLoad,
        EdtPropName,    EdtMethodName, GrpVisibility, GrpFilters, LstProperties, LstMethods};
    // Each call links one pair of neighbours, so the 13 widgets take 12 calls. Starting at 1 keeps
    // i - 1 inside the list. A new control gets its place in the chain by its position in the list
    // above.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
}

void TfrmQuorbelForm::CreateTopPanel() {
    PnlTop = MakePanel(this, "PnlTop");
    LblDescription =
        Named(new QLabel(u"&Klassenbeschreibung / Dokumentation:"_s, PnlTop), "LblDescription");
    MemDescription = Named(new QPlainTextEdit(PnlTop), "MemDescription");
    // The ampersand in the label works only with a buddy: Alt+K then puts the focus into the memo.
    // Without one, the ampersand would be shown as a character.
    LblDescription->setBuddy(MemDescription);
    MemDescription->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the memo instead of typing a tab character; otherwise the tab chain set in
    // CreateControls would stop at its first widget.
    MemDescription->setTabChangesFocus(true);
    // Its typing is undone with the other changes of the class, in one order.
    MemDescription->setUndoRedoEnabled(false);
}

void TfrmQuorbelForm::CreateBottomPanel() {
    PnlBottom = MakePanel(this, "PnlBottom");
    // The shortcut letters B, H, N, L, G and A differ from one another and from K, P and M on the
    // labels. A letter used twice would make its Alt shortcut ambiguous.
    BtnExit = MakeButton(PnlBottom, "BtnExit", u"&Beenden"_s);
    BtnUpdate = MakeButton(PnlBottom, "BtnUpdate", u"&Hinzufügen"_s);
    BtnChange = MakeButton(PnlBottom, "BtnChange", u"Ä&ndern"_s);
    BtnDelete = MakeButton(PnlBottom, "BtnDelete", u"&Löschen"_s);
    BtnSave = MakeButton(PnlBottom, "BtnSave", u"Quellcode &Generieren"_s);
    BtnLoad = MakeButton(PnlBottom, "BtnLoad", u"L&aden..."_s);
}

void TfrmQuorbelForm::CreateLeftPanel() {
    PnlLeft = MakePanel(this, "PnlLeft");
    LblPropName =
        MakeLabel(PnlLeft, "LblPropName", u"&Property (Format -> Name: Typ (z.B. i:Integer):"_s,
                  QRect(10, 10, 250, 20));
    EdtPropName = Named(new QLineEdit(PnlLeft), "EdtPropName");
    // LayOut does not move this field, so this place is final. FitPropertyLabel repeats the top,
    // 30, as kFieldTop to keep the label above it; change both together.
    EdtPropName->setGeometry(10, 30, 250, 25);
    LblPropName->setBuddy(EdtPropName);
    LblMethodName = MakeLabel(PnlLeft, "LblMethodName", u"&Methode (z.B. procedure Run):"_s,
                              QRect(10, 70, 250, 20));
    EdtMethodName = Named(new QLineEdit(PnlLeft), "EdtMethodName");
    EdtMethodName->setGeometry(10, 90, 250, 25);
    LblMethodName->setBuddy(EdtMethodName);

    GrpVisibility =
        Named(new QGroupBox(u" Sichtbarkeit für neues Element "_s, PnlLeft), "GrpVisibility");
    GrpVisibility->setGeometry(10, 130, 250, 120);
    // Draws nothing; it keeps one radio button checked at a time and gives each an id. The ids are
    // positions in the list below, private 0 to published 3, so reordering the captions changes
    // what an id means.
    FVisibilityButtons = new QButtonGroup(GrpVisibility);
    auto* radioLayout = new QVBoxLayout(GrpVisibility);
    const QStringList visibilities = {u"private"_s, u"protected"_s, u"public"_s, u"published"_s};
    for (int i = 0; i < visibilities.size(); ++i) {
        auto* radio = new QRadioButton(visibilities.at(i), GrpVisibility);
        FVisibilityButtons->addButton(radio, i);
        radioLayout->addWidget(radio);
    }
    // Tab reaches the checked button only, and the arrow keys move the choice, as in a radio
    // group on Windows.
    connect(FVisibilityButtons, &QButtonGroup::idToggled, this, [this] {
        // A change of choice toggles two buttons, so this runs once for the one going off and once
        // for the one going on. Each pass looks at the whole group, which makes the order of the
        // two signals unimportant.
        for (QAbstractButton* button : FVisibilityButtons->buttons())
            button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    });
    // Comes after the connect, so that the toggle from this first choice already sets the focus
    // policies.
    SelectVisibility(TVisibility::vPublic);

    GrpFilters = Named(new QListWidget(PnlLeft), "GrpFilters");
    GrpFilters->setAccessibleName(u"Filter"_s);
    const QStringList filters = {u"Zeige private"_s,
                                 u"Zeige protected"_s,
                                 u"Zeige public"_s,
                                 u"Zeige published"_s,
                                 u"Konstruktoren / Destruktoren"_s,
                                 u"Vererbte Elemente (inherited)"_s};
    for (const QString& text : filters) {
        auto* item = new QListWidgetItem(text, GrpFilters);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // A list item shows a check box only once it has a check state; being user-checkable is
        // not enough.
        item->setCheckState(Qt::Checked);
    }
}

void TfrmQuorbelForm::CreateCenterPanel() {
    PnlCenter = MakePanel(this, "PnlCenter");
    LblPropList = MakeLabel(PnlCenter, "LblPropList", u"Eigenschaften (Properties):"_s,
                            QRect(5, 10, 250, 20));
    // The view gets a plain pointer and FPropertyRows stays the owner of the model. LayOut gives
    // the list its place.
    LstProperties = Named(new TMemberListView(FPropertyRows.get(), PnlCenter), "LstProperties");
    LblPropList->setBuddy(LstProperties);
    // List views take no name from their label; they are given its text.
    LstProperties->setAccessibleName(LblPropList->text());
    LblMethodList =
        MakeLabel(PnlCenter, "LblMethodList", u"Methoden / Prozeduren:"_s, QRect(300, 10, 250, 20));
    LstMethods = Named(new TMemberListView(FMethodRows.get(), PnlCenter), "LstMethods");
    LblMethodList->setBuddy(LstMethods);
    LstMethods->setAccessibleName(LblMethodList->text());
    // Starts without text; ShowNotTaken fills it and shows or hides it.
    LblNotTaken = Named(new QLabel(PnlCenter), "LblNotTaken");
}
