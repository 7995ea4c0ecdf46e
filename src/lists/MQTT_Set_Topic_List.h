#pragma once
#include "lists/ListEditor.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The MQTT topic list "MQTT_Set_Topic.xml": the topics the gateway publishes ("MQTT Publish") and
// subscribes to ("MQTT Subscribe"), 1024 rows each, no Enable column, Topic as key cell. Some
// columns are kept in the grid (and in the file, where they have an attribute) but never shown.

namespace mqtt_pub {
enum : int {
    Topic = 1, Retained, QoS, DataType, Dimension, Position, IPAddress, InputTemplate, Template, OnChange,
    OnCMD, OnTimer, Time, Channel, Swap, Swap_Word, Mnemonic,
};
}
namespace mqtt_sub {
enum : int {
    Topic = 1, Retained, QoS, DataType, Dimension, Position, IPAddress, Port, EthType, InputTemplate, Template,
    Swap, Swap_Word, Mnemonic,
};
}

// Sizes of the data areas that publish and subscribe positions point into (`Byte_IN`,
// `Byte_OUT`), and the working mode handed to the picker, set at every showing.
inline constexpr int kMQTT_Byte = 1440;
inline constexpr int kMQTT_Working_Mode = 1;

// What the topic-template picker is opened with (its fields `TopicTemplate`, `Working_Mode`,
// `Pub_Sub`) and the text it edits.
struct TopicPickRequest {
    int TopicTemplate = 0;  // 1: a Template cell, 0: a Topic cell
    int Working_Mode = 0;
    int Pub_Sub = 0;        // 0: publish table, 1: subscribe table
    QString text;
};
// Shows the picker modally; the edited text after OK, nothing after Cancel.
using TopicPicker = std::function<std::optional<QString>(const TopicPickRequest&, QWidget* parent)>;

// The declaration; a double click on a Template cell opens the picker.
ListEditorDecl MQTT_Set_Topic_Decl(TopicPicker picker = {});

// `Controllo_dati` of the MQTT topic list.
bool MQTT_Set_Topic_Controllo_dati(ListEditor& editor);

// `Error_In_Topic_Template`: true when the text holds an odd number of "$".
bool Error_In_Topic_Template(const QString& text);

// `Show_Form_Topic`: opens the picker on one cell and writes the edited text back after OK.
void Show_Form_Topic(ListEditor& editor, int table, int row, int col, const TopicPicker& picker, QWidget* parent);

// The rows of the picker's keyword table (`Laod_Keywords`): one per keyword with its description,
// or exactly one empty row when there are no keywords.
std::vector<std::pair<QString, QString>> Topic_Keyword_Rows(const QStringList& keywords, const QStringList& descriptions);
