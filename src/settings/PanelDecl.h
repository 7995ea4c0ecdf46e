#pragma once
#include "settings/FormValues.h"

#include <QString>
#include <QStringList>
#include <vector>

// The panels of the communication-settings dialog as data. Each panel declares its rows; each row
// its controls (kind, object name, texts by number, key in "ParGen.xml", default, input limits),
// when it is shown, and the panel's checks. One engine builds, labels, lays out, loads, saves and
// checks every panel from these declarations.

enum class CtlKind { Label, Dot, Edit, RichEdit, Combo, Check };
enum class TextCase { AsTyped, Lower, Upper };
// How a combo box is kept in "ParGen.xml": its item text, or its item index in decimal.
enum class ComboForm { Text, Index };

struct ControlDecl {
    QString name;            // object name, e.g. "E_PROFINET_Master_IP1"
    CtlKind kind = CtlKind::Edit;
    int caption = 0;         // text number of a label's or check box's caption (0: none)
    QString fixedCaption;    // caption that is no text number ("." between octets, "1".."3")
    int hint = 0;            // text number of the hint (0: none)

    QString key;             // key in "ParGen.xml"; empty: the control is not kept
    QString def;             // default: edit text, "1"/"0", combo item text (Text) or index (Index)
    ComboForm comboForm = ComboForm::Text;
    QStringList items;       // fixed combo items
    int itemsText = 0;       // combo items from the text table: itemsText .. itemsText+itemsCount-1
    int itemsCount = 0;
    bool dynamicItems = false;  // the dialog refills the list at run time: a kept text is taken as it is

    int maxLen = 0;          // 0: no limit
    TextCase textCase = TextCase::AsTyped;
    bool digitsOnly = false;
    bool password = false;   // shown masked; stored as typed
    bool readOnly = false;
    bool disabled = false;   // disabled by design, for good
    bool hidden = false;     // never shown (design leftovers)

    bool octet = false;      // one part of a dotted address: "." moves on along the chain
    bool dhcp = false;       // disabled while the cable connection takes its address by DHCP
    bool relayout = false;   // a change re-lays the panels out

    // Geometry relative to the row's top (design grid).
    int x = 14;
    int dy = 0;
    int width = 0;
    int height = 0;
};

struct RowDecl {
    std::vector<ControlDecl> controls;
    Cond visible;            // the row is shown (and takes its place) while this holds
    int advance = 28;        // distance to the next row when this one is shown
};

// One check of Controllo_Dati.
struct CheckDecl {
    enum class Kind {
        Range,        // field is a whole number (integer text rule) in lo..hi and not one of except
        RangeU32,     // field is a whole number 0..0xFFFFFFFF (integer text rule)
        NotEmpty,     // field's text is not empty
        Charset,      // every character of the field is one of chars
        NameOfStation,  // every character of the field is one a PROFINET name of station takes
        HexBytes,     // field is exactly lo bytes written in hexadecimal digits
        KnxAddress,   // field is a KNX individual address a.l.d
        FailWhen,     // fails while failWhen holds
        LoRaPayload,  // field is 1..the maximum payload of the chosen region and data rate
    };
    Kind kind = Kind::Range;
    Cond when;               // the check applies only while this holds
    QString field;
    long long lo = 0;
    long long hi = 0;
    std::vector<long long> except;
    QString chars;
    Cond failWhen;
    int message = 0;         // text number of the message
    bool appendLimit = false;  // the message ends with a blank: hi follows it
};

struct PanelDecl {
    QString name;            // "CP_PROFINET_Master"
    int captionText = 0;     // text number of the caption; 0: fixedCaption is the whole caption
    QString fixedCaption;
    std::vector<RowDecl> rows;
    std::vector<CheckDecl> checks;
    std::vector<QStringList> dotChains;  // "." in one member moves to the next

    const ControlDecl* Find(const QString& control) const;
    // Every control of the panel, in row order.
    std::vector<const ControlDecl*> Controls() const;
};

// The 24 panels, in the order of the dialog's panel group.
const std::vector<PanelDecl>& All_Panels();
const PanelDecl* Find_Panel(const QString& name);

// The geometry constants of the design grid.
namespace grid {
constexpr int Row_Pitch = 28;
constexpr int First_Row = 12;
constexpr int Input_Offset = 3;
constexpr int Bottom_Margin = 12;
constexpr int Header_Height = 24;
constexpr int Left_X = 14;
constexpr int Input_X = 191;
constexpr int Input_Width = 238;
constexpr int Octet_Width = 55;
constexpr int Edit_Height = 21;
constexpr int Combo_Height = 22;
constexpr int Rich_Height = 23;
constexpr int Check_Height = 17;
constexpr int Label_Height = 13;
constexpr int Client_Width = 460;
}  // namespace grid
