#include "FormFixture.h"

#include <QLineEdit>
#include <QRadioButton>

void FormTest::Add(const QString& propertyText, const QString& methodText, int visibility) {
    Control<QLineEdit>("EdtPropName")->setText(propertyText);
    Control<QLineEdit>("EdtMethodName")->setText(methodText);
    form->findChild<QWidget*>(QStringLiteral("GrpVisibility"))
        ->findChildren<QRadioButton*>()
        .at(visibility)
        ->setChecked(true);
    Click("BtnUpdate");
}
