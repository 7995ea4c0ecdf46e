#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The one row clipboard of the list editors: the cells of the last copied row, which of them
// were check boxes, and which table the row came from (so a row is never pasted into another
// table).
struct RowClipboard {
    QStringList Copy_Row;
    QList<bool> Copy_Row_Check;
    QString Source_Table;  // identifies the table the row was copied from; empty: nothing copied

    bool Has_Row_Of(const QString& table) const { return !Source_Table.isEmpty() && Source_Table == table; }
    void Clear()
    {
        Copy_Row.clear();
        Copy_Row_Check.clear();
        Source_Table.clear();
    }
};
