/*
 * Builds the topic-template dialog. A vertical splitter holds a read-only two-column keyword table
 * above a plain-text box. FormShow picks the caption by the TopicTemplate field and refills the
 * keyword table each time the dialog is shown.
 */
#include "lists/TopicTemplate.h"

#include "common/AppContext.h"
#include "lists/MQTT_Set_Topic_List.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

TFTopicTemplate::TFTopicTemplate(AppContext& context, QWidget* parent) : DialogFrame(context, parent)
{
    setObjectName(QStringLiteral("FTopicTemplate"));
    resize(635, 396);

    // In the vertical splitter, the legend sits above the text box and the user can drag the
    // border between them.
    Splitter1 = new QSplitter(Qt::Vertical, P_Body);
    P_Legend = new QWidget(Splitter1);
    P_Legend->setObjectName(QStringLiteral("P_Legend"));
    auto* legend = new QVBoxLayout(P_Legend);
    legend->setContentsMargins(0, 0, 0, 0);
    L_List_Keywords = new QLabel(P_Legend);
    L_List_Keywords->setObjectName(QStringLiteral("L_List_Keywords"));
    // The table starts with one row of two columns. Laod_Keywords sets the real row count.
    ASG_Keywords = new QTableWidget(1, 2, P_Legend);
    ASG_Keywords->setObjectName(QStringLiteral("ASG_Keywords"));
    ASG_Keywords->verticalHeader()->hide();
    ASG_Keywords->setColumnWidth(0, 200);
    ASG_Keywords->setColumnWidth(1, 380);
    // The keyword table can only be read.
    ASG_Keywords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    legend->addWidget(L_List_Keywords);
    legend->addWidget(ASG_Keywords);
    RE_TopicTemplate = new QPlainTextEdit(Splitter1);
    RE_TopicTemplate->setObjectName(QStringLiteral("RE_TopicTemplate"));
    Body_Layout()->addWidget(Splitter1);

    Bind_Frame_Texts(1600, 1602, 1607, 1608);
    Bind_Text(L_List_Keywords, TextProp::Caption, 1604);
    Bind_Text(ASG_Keywords, TextProp::Header, 1605, 0);
    Bind_Text(ASG_Keywords, TextProp::Header, 1606, 1);
    Set_Lang();
}

// Rebuilds the table from Topic_Keyword_Rows. setRowCount drops rows from an earlier fill, and
// each row gets two new items, one for each column.
void TFTopicTemplate::Laod_Keywords()
{
    // No keyword is listed yet: the table shows one empty row.
    const auto rows = Topic_Keyword_Rows({}, {});
    ASG_Keywords->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        ASG_Keywords->setItem(r, 0, new QTableWidgetItem(rows[size_t(r)].first));
        ASG_Keywords->setItem(r, 1, new QTableWidgetItem(rows[size_t(r)].second));
    }
}

void TFTopicTemplate::FormShow()
{
    // Only the value 1 selects the template texts 1601 and 1603. Any other value, such as 0 or 2,
    // gives the topic texts 1600 and 1602.
    const bool editsTemplate = TopicTemplate == 1;
    setWindowTitle(ctx.Text(editsTemplate ? 1601 : 1600));
    Set_Subtitle(ctx.Text(editsTemplate ? 1603 : 1602));
    // The keywords are reloaded each time the dialog is shown.
    Laod_Keywords();
    RE_TopicTemplate->setFocus();
}

