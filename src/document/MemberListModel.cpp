#include "document/MemberListModel.h"

#include "document/ClassDocument.h"

#include <algorithm>

TMemberListModel::TMemberListModel(const TClassDocument& document, TKind kind, QObject* parent)
    : QAbstractListModel(parent), FDocument(document), FKind(kind) {
    // Rows follow the document at once, so that no row can point past an entry that is gone.
    connect(&document, &TClassDocument::EntriesChanged, this, &TMemberListModel::Rebuild);
    connect(&document, &TClassDocument::EntryInserted, this, &TMemberListModel::EntryInserted);
    connect(&document, &TClassDocument::EntryRemoved, this, &TMemberListModel::EntryRemoved);
    Rebuild();
}

int TMemberListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FRowEntries.size());
}

QVariant TMemberListModel::data(const QModelIndex& index, int role) const {
    const std::optional<qsizetype> entry = EntryAt(index.row());
    if (index.isValid() && entry && role == MemberNameRole)
        return FKind == TKind::Properties ? MemberName(FDocument.Properties().at(*entry))
                                          : MemberName(FDocument.Methods().at(*entry));
    // The tooltip shows a line that the list is too narrow for in full.
    if (!index.isValid() || !entry || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return FKind == TKind::Properties ? MemberLine(FDocument.Properties().at(*entry))
                                      : MemberLine(FDocument.Methods().at(*entry));
}

std::optional<qsizetype> TMemberListModel::EntryAt(int row) const {
    if (row < 0 || row >= FRowEntries.size())
        return std::nullopt;
    return FRowEntries.at(row);
}

void TMemberListModel::SetFilters(const TFilterFlags& filters) {
    FFilters = filters;
    Rebuild();
}

void TMemberListModel::Rebuild() {
    beginResetModel();
    FRowEntries = FKind == TKind::Properties ? VisibleEntries(FDocument.Properties(), FFilters)
                                             : VisibleEntries(FDocument.Methods(), FFilters);
    FLongestRow = -1;
    qsizetype longest = -1;
    for (qsizetype row = 0; row < FRowEntries.size(); ++row) {
        const qsizetype length = LineLength(FRowEntries.at(row));
        if (length > longest) {
            longest = length;
            FLongestRow = static_cast<int>(row);
        }
    }
    endResetModel();
}

bool TMemberListModel::IsMine(TEntryKind kind) const {
    return (kind == TEntryKind::Property) == (FKind == TKind::Properties);
}

bool TMemberListModel::Shows(qsizetype entry) const {
    return FKind == TKind::Properties ? IsVisible(FDocument.Properties().at(entry), FFilters)
                                      : IsVisible(FDocument.Methods().at(entry), FFilters);
}

int TMemberListModel::FirstRowFrom(qsizetype entry) const {
    return static_cast<int>(std::ranges::lower_bound(std::as_const(FRowEntries), entry) -
                            FRowEntries.cbegin());
}

// The rows from 'row' on name the entry after theirs ('by' 1), or before (-1).
void TMemberListModel::MoveEntriesFrom(qsizetype row, qsizetype by) {
    for (qsizetype r = row; r < FRowEntries.size(); ++r)
        FRowEntries[r] += by;
}

// Every line takes the width of the longest: where the longest changes, all are sized anew.
void TMemberListModel::EntryInserted(TEntryKind kind, qsizetype entry) {
    if (!IsMine(kind))
        return;
    const int row = FirstRowFrom(entry);
    if (!Shows(entry)) {
        MoveEntriesFrom(row, 1);
        return;
    }
    if (FLongestRow < 0 || LineLength(entry) > LineLength(FRowEntries.at(FLongestRow) +
                                                          (FLongestRow >= row ? 1 : 0))) {
        Rebuild();
        return;
    }
    beginInsertRows(QModelIndex(), row, row);
    MoveEntriesFrom(row, 1);
    FRowEntries.insert(row, entry);
    if (FLongestRow >= row)
        ++FLongestRow;
    endInsertRows();
}

void TMemberListModel::EntryRemoved(TEntryKind kind, qsizetype entry) {
    if (!IsMine(kind))
        return;
    const int row = FirstRowFrom(entry);
    if (row == FRowEntries.size() || FRowEntries.at(row) != entry) {
        MoveEntriesFrom(row, -1);
        return;
    }
    if (row == FLongestRow) {
        Rebuild();
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    FRowEntries.removeAt(row);
    MoveEntriesFrom(row, -1);
    if (FLongestRow > row)
        --FLongestRow;
    endRemoveRows();
}

qsizetype TMemberListModel::LineLength(qsizetype entry) const {
    return FKind == TKind::Properties ? MemberLine(FDocument.Properties().at(entry)).size()
                                      : MemberLine(FDocument.Methods().at(entry)).size();
}
