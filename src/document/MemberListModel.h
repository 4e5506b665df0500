// One member list of the window as a model over the document: the filters choose the rows, and
// each line's text is made only when a view asks for it.
#pragma once

#include "document/MemberLines.h"

#include <QAbstractListModel>

#include <optional>

class TClassDocument;

class TMemberListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum class TKind { Properties, Methods };

    TMemberListModel(const TClassDocument& document, TKind kind, QObject* parent = nullptr);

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
    // The document's last entry is new: a row for it where the filters show it.
    void AppendLast();
    qsizetype LineLength(qsizetype entry) const;

    const TClassDocument& FDocument;
    TKind FKind;
    TFilterFlags FFilters = AllFiltersChecked;
    QList<qsizetype> FRowEntries;
    int FLongestRow = -1;
};
