/*
 * Builds the parts shared by the CANopen list editors: a table template and a declaration frame.
 * It also provides an address check that stops at the first position out of range. CANopen_Decl
 * numbers all window texts from one base. Its On_Show gives both array sizes the same 1500 bytes
 * at each showing.
 */
#include "lists/CANopen_List.h"

#include "common/AppContext.h"

ListTable CANopen_Table(const char* id, int tab, int rows, std::vector<ListColumn> columns)
{
    ListTable t;
    t.id = QString::fromLatin1(id);
    // The table's section path is its id alone.
    t.section = QStringList{t.id};
    t.tab = tab;
    t.rows = rows;
    t.flavour = GridFlavour::Column;
    t.enable = EnableRule::None;
    t.key = 1;
    t.numbering = RowNumbering::Row;
    t.deleteRule = DeleteRule::Own_Delete_Row;
    t.columns = std::move(columns);
    return t;
}

ListEditorDecl CANopen_Decl(const char* instance, QString ProjectFiles::*file, const char* root, int first,
                            int rowErrorText, int deleteText, QSize clientSize)
{
    ListEditorDecl d;
    d.instance = QString::fromLatin1(instance);
    d.file = file;
    d.root = QString::fromLatin1(root);
    d.version = QStringLiteral("1.001");
    d.caption = first;
    d.subtitle = first + 1;
    // From first = 100, captions take 102..107 and hints 108..113.
    d.buttonCaptions = {first + 2, first + 3, first + 4, first + 5, first + 6, first + 7};
    d.buttonHints = {first + 8, first + 9, first + 10, first + 11, first + 12, first + 13};
    d.clientSize = clientSize;
    d.rowErrorText = rowErrorText;
    d.deleteText = deleteText;
    d.selectRowOnColumn0 = true;
    d.firstTabAtShow = true;
    d.On_Show = [](ListEditor& e) {
        e.Set_Constant(kCANopen_NByte_IN, kCANopen_NByte);
        e.Set_Constant(kCANopen_NByte_OUT, kCANopen_NByte);
    };
    return d;
}

bool CANopen_Check_Addresses(ListEditor& e, int table, int row, int firstCol, int count, int firstText, int size)
{
    // For count 4 and firstCol 3, columns 3..6 must hold 0..size-1, and column 3 + k reports
    // firstText + k.
    for (int k = 0; k < count; ++k)
        if (!e.Check_Within(table, row, firstCol + k, 0, size - 1, firstText + k, true)) return false;
    return true;
}
