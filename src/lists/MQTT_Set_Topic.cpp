/*
 * Hosts the MQTT topic lists on the generic list editor and answers double clicks on Template
 * cells with a modal topic-template picker. The constructor gives the declaration a callback into
 * Pick, which fills the picker from the request and returns the edited text.
 */
#include "lists/MQTT_Set_Topic.h"

#include "lists/MQTT_Set_Topic_List.h"
#include "lists/TopicTemplate.h"

#include <QPlainTextEdit>

TFMQTT_Set_Topic::TFMQTT_Set_Topic(AppContext& ctx, QWidget* parent)
    : ListEditorDialog(ctx,
                       MQTT_Set_Topic_Decl([this](const TopicPickRequest& request, QWidget* owner) {
                           return Pick(request, owner);
                       }),
                       parent)
{
}

bool TFMQTT_Set_Topic::Controllo_dati() { return MQTT_Set_Topic_Controllo_dati(Editor()); }

void TFMQTT_Set_Topic::Set_Topic_Template(TFTopicTemplate* picker) { FTopicTemplate = picker; }

TFTopicTemplate* TFMQTT_Set_Topic::Topic_Template()
{
    // Made on first need, with this form as parent. The QPointer turns null if the picker is
    // destroyed, so a later call makes a new one.
    if (!FTopicTemplate) FTopicTemplate = new TFTopicTemplate(ctx, this);
    return FTopicTemplate;
}

std::optional<QString> TFMQTT_Set_Topic::Pick(const TopicPickRequest& request, QWidget*)
{
    TFTopicTemplate* picker = Topic_Template();
    picker->TopicTemplate = request.TopicTemplate;
    picker->Working_Mode = request.Working_Mode;
    picker->Pub_Sub = request.Pub_Sub;
    picker->RE_TopicTemplate->setPlainText(request.text);
    // Any result but Accepted gives no text, so the cell is left as it was.
    if (picker->exec() != QDialog::Accepted) return std::nullopt;
    return picker->RE_TopicTemplate->toPlainText();
}

