#include "ui/MemberListView.h"

#include "document/MemberListModel.h"

#include <QApplication>
#include <QDateTime>
#include <QStyledItemDelegate>

namespace {

// Lines all take the size of the longest one: the view measures only one line, which keeps
// tens of thousands of lines quick, and that one must be the longest for the scroll range.
class TLongestLineDelegate final : public QStyledItemDelegate {
public:
    TLongestLineDelegate(const TMemberListModel& rows, QObject* parent)
        : QStyledItemDelegate(parent), FRows(rows) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize hint = QStyledItemDelegate::sizeHint(option, index);
        const int longest = FRows.LongestRow();
        if (longest >= 0 && longest != index.row())
            hint.setWidth(std::max(
                hint.width(), QStyledItemDelegate::sizeHint(option, FRows.index(longest)).width()));
        return hint;
    }

private:
    const TMemberListModel& FRows;
};

} // namespace

TMemberListView::TMemberListView(TMemberListModel* rows, QWidget* parent) : QListView(parent) {
    setModel(rows);
    setItemDelegate(new TLongestLineDelegate(*rows, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void TMemberListView::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    // Qt marks the first line on entering the list without selecting it. With nothing marked,
    // the first arrow key selects the first line.
    if (!selectionModel()->hasSelection())
        selectionModel()->clearCurrentIndex();
}

void TMemberListView::keyboardSearch(const QString& search) {
    if (search.isEmpty() || !model())
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const bool goesOn = now - FLastKeyAt <= QApplication::keyboardInputInterval();
    FLastKeyAt = now;
    FTyped = goesOn ? FTyped + search : search;
    const int rows = model()->rowCount();
    // A new search begins after the current line; one that goes on may stay on it.
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    const int first = goesOn && current >= 0 ? current : current + 1;
    for (int step = 0; step < rows; ++step) {
        const QModelIndex index = model()->index((first + step) % rows, 0);
        if (index.data(TMemberListModel::MemberNameRole)
                .toString()
                .startsWith(FTyped, Qt::CaseInsensitive)) {
            setCurrentIndex(index);
            return;
        }
    }
}
