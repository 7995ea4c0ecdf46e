#pragma once
#include "lists/ListEditorDialog.h"

#include <QPointer>

class TFTopicTemplate;
struct TopicPickRequest;

// The MQTT topic form: "MQTT_Set_Topic.xml" on the generic list editor, tables "MQTT Publish"
// and "MQTT Subscribe" on two tabs. A double click on a Template cell opens the topic-template
// picker FTopicTemplate (set by the main window; the form makes its own when none is set).
class TFMQTT_Set_Topic : public ListEditorDialog {
    Q_OBJECT
public:
    explicit TFMQTT_Set_Topic(AppContext& ctx, QWidget* parent = nullptr);

    GridView* ACG_Pub() const { return View(0); }
    GridView* ACG_Sub() const { return View(1); }
    bool Controllo_dati();

    void Set_Topic_Template(TFTopicTemplate* picker);
    TFTopicTemplate* Topic_Template();

private:
    std::optional<QString> Pick(const TopicPickRequest& request, QWidget* parent);

    QPointer<TFTopicTemplate> FTopicTemplate;
};
