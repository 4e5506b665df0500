// A member list of the window: a view over one list model of the class document.
#pragma once

#include <QListView>

class TMemberListModel;

// Each line is as wide as the longest one, so that the horizontal scroll range covers it; and
// a line is marked as current only once a line is selected, so that what looks chosen is what
// Change and Delete act on.
class TMemberListView final : public QListView {
public:
    TMemberListView(TMemberListModel* rows, QWidget* parent);

    // Typing selects the next line whose member's name begins with the letters typed in a row,
    // letter case aside: every line begins with its visibility.
    void keyboardSearch(const QString& search) override;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QString FTyped;
    qint64 FLastKeyAt = 0;
};
