#pragma once
#include "common/DialogFrame.h"

class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTableWidget;

// The topic-template picker: edits one text of the MQTT topic list in a larger box, above a
// table of template keywords. The caller sets the three fields, the text box, and shows it.
class TFTopicTemplate : public DialogFrame {
    Q_OBJECT
public:
    explicit TFTopicTemplate(AppContext& ctx, QWidget* parent = nullptr);

    // `FormShow`: caption by what is edited, the keyword table, focus in the text box.
    void FormShow() override;
    void Laod_Keywords();

    int TopicTemplate = 0;  // 1: a Template cell, 0: a Topic cell
    int Working_Mode = 0;
    int Pub_Sub = 0;        // 0: publish table, 1: subscribe table

    QWidget* P_Legend = nullptr;
    QLabel* L_List_Keywords = nullptr;
    QTableWidget* ASG_Keywords = nullptr;
    QSplitter* Splitter1 = nullptr;
    QPlainTextEdit* RE_TopicTemplate = nullptr;

};
