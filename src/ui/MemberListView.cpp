#include "ui/MemberListView.h"

#include "document/MemberListModel.h"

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
