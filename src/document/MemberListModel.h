// One member list of the window as a model over the document: the filters choose the rows, and
// each line's text is made only when a view asks for it.
#pragma once

#include "document/MemberLines.h"

#include <QAbstractListModel>

#include <cstdint>
#include <optional>

class TClassDocument;
enum class TEntryKind : std::uint8_t;

class TMemberListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum class TKind { Properties, Methods };

    TMemberListModel(const TClassDocument& document, TKind kind, QObject* parent = nullptr);

    // The member's own name, "Count" of "[public] property Count: Integer", "Run" of
    // "[public] procedure Run": what typing in a list finds a line by.
    static constexpr int MemberNameRole = Qt::UserRole + 1;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The entry behind a row: its index in the document's properties or methods.
    std::optional<qsizetype> EntryAt(int row) const;
    // The row whose line is longest, or -1 when there are none: a view sizes its lines by it.
    int LongestRow() const { return FLongestRow; }

    void SetFilters(const TFilterFlags& filters);
    // Chooses the rows anew from the document's entries; every row may change.
    void Rebuild();

private:
    // An entry came or went: its row too, where the filters show it.
    void EntryInserted(TEntryKind kind, qsizetype entry);
    void EntryRemoved(TEntryKind kind, qsizetype entry);
    bool IsMine(TEntryKind kind) const;
    bool Shows(qsizetype entry) const;
    // The first row of an entry at or after 'entry'; the rows are in entry order.
    int FirstRowFrom(qsizetype entry) const;
    void MoveEntriesFrom(qsizetype row, qsizetype by);
    qsizetype LineLength(qsizetype entry) const;

    const TClassDocument& FDocument;
    TKind FKind;
    TFilterFlags FFilters = AllFiltersChecked;
    QList<qsizetype> FRowEntries;
    int FLongestRow = -1;
};
