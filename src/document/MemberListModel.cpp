#include "document/MemberListModel.h"

#include "document/ClassDocument.h"

TMemberListModel::TMemberListModel(const TClassDocument& document, TKind kind, QObject* parent)
    : QAbstractListModel(parent), FDocument(document), FKind(kind) {
    // Rows follow the document at once, so that no row can point past an entry that is gone.
    connect(&document, &TClassDocument::EntriesChanged, this, &TMemberListModel::Rebuild);
    connect(&document,
            kind == TKind::Properties ? &TClassDocument::PropertyAppended
                                      : &TClassDocument::MethodAppended,
            this, &TMemberListModel::AppendLast);
    Rebuild();
}

int TMemberListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FRowEntries.size());
}

QVariant TMemberListModel::data(const QModelIndex& index, int role) const {
    const std::optional<qsizetype> entry = EntryAt(index.row());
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

void TMemberListModel::AppendLast() {
    const qsizetype entry = FKind == TKind::Properties ? FDocument.Properties().size() - 1
                                                       : FDocument.Methods().size() - 1;
    const bool visible = FKind == TKind::Properties
                             ? IsVisible(FDocument.Properties().at(entry), FFilters)
                             : IsVisible(FDocument.Methods().at(entry), FFilters);
    if (!visible)
        return;
    // Every line takes the width of the longest: a new longest one sizes them all anew.
    if (FLongestRow < 0 || LineLength(entry) > LineLength(FRowEntries.at(FLongestRow))) {
        Rebuild();
        return;
    }
    const int row = static_cast<int>(FRowEntries.size());
    beginInsertRows(QModelIndex(), row, row);
    FRowEntries.append(entry);
    endInsertRows();
}

qsizetype TMemberListModel::LineLength(qsizetype entry) const {
    return FKind == TKind::Properties ? MemberLineLength(FDocument.Properties().at(entry))
                                      : MemberLineLength(FDocument.Methods().at(entry));
}
