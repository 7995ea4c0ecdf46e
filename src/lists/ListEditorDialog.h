#pragma once
#include "common/DialogFrame.h"
#include "lists/ListEditor.h"

#include <vector>

class GridView;
class QPushButton;
class QTabWidget;

// The one dialog of every list editor: the frame, one grid shown directly or one tab per table
// (tabs may nest), and the row buttons Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow beside
// OK and Cancel, plus Move Up and Move Down where the editor has them. Everything it does goes to its ListEditor.
class ListEditorDialog : public DialogFrame {
    Q_OBJECT
public:
    ListEditorDialog(AppContext& ctx, ListEditorDecl decl, QWidget* parent = nullptr);
    ~ListEditorDialog() override;

    void Set_Lang() override;

    ListEditor& Editor() { return editor_; }
    GridView* View(int table) const { return views_.at(size_t(table)); }
    // The table of the active tab (the only table when there are no tabs).
    int Active_Table() const;
    // Makes the table's tab (and the tabs above it) the active ones.
    void Show_Table(int table);

    // `FormShow`: the first tab when the editor asks for it, then the editor's show.
    void FormShow() override;
    void Btn_OKClick() override;
    void Btn_DelRowClick() { editor_.Delete_Row(Active_Table()); }
    void Btn_InsRowClick() { editor_.Insert_Row(Active_Table()); }
    void Btn_CopyRowClick() { editor_.Copy_Row(Active_Table()); }
    void Btn_PasteRowClick() { editor_.Paste_Row(Active_Table()); }
    // Move Up and Move Down share one handler that tells them apart by the sender.
    void Btn_MoveClick(const QObject* sender);

    QTabWidget* PageControl1 = nullptr;  // none for an editor of one table
    QPushButton* Btn_DelRow = nullptr;
    QPushButton* Btn_InsRow = nullptr;
    QPushButton* Btn_CopyRow = nullptr;
    QPushButton* Btn_PasteRow = nullptr;
    QPushButton* Btn_MoveUp = nullptr;    // only with moveButtons
    QPushButton* Btn_MoveDown = nullptr;

private:
    QWidget* Build_Page(const ListPage& page, QWidget* parent);
    GridView* Make_View(int table, QWidget* parent);

    ListEditor editor_;
    std::vector<GridView*> views_;
    // For each table the tab widgets above it and its index in each, outermost first.
    std::vector<std::vector<std::pair<QTabWidget*, int>>> tabPath_;
    std::vector<std::pair<QTabWidget*, int>> building_;
};
