// The EtherCAT ESI writer: the exact lines, the process-data objects with their bit padding, the
// sync-manager layout, escaping, refusals, and a strict check of what the EtherCATInfo schema
// requires of the elements written. The files written are left under outputs/esi.
#include "descriptions/EditorRefusal.h"
#include "descriptions/EtherCAT_ESI_File.h"
#include "lists/EtherCATSlave_List.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "support/WriterOutputs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <QtEndian>
#include <map>
#include <sstream>
#include <pugixml.hpp>

namespace {
using Kind = Prompt::Kind;

struct Var {
    QString enable, type, length, name;
};

// Builds each row as its own small pugixml document and saves it raw, so pugixml escapes the
// attribute values, and the rows are joined as bytes with no separator. An empty vector gives an
// empty array, which leaves the section element empty in the list file.
QByteArray Rows(const std::vector<Var>& vars)
{
    QByteArray out;
    for (const Var& v : vars) {
        // A fresh document per row makes save emit only that one element, with nothing left over
        // from the row before.
        pugi::xml_document d;
        pugi::xml_node row = d.append_child("row");
        row.append_attribute("Enable") = v.enable.toUtf8().constData();
        row.append_attribute("Type") = v.type.toUtf8().constData();
        row.append_attribute("Length") = v.length.toUtf8().constData();
        row.append_attribute("Name") = v.name.toUtf8().constData();
        std::ostringstream s;
        // format_raw keeps the row on one line without indentation, and format_no_declaration
        // keeps an XML declaration out of the middle of the list file, which would make it
        // ill-formed.
        d.save(s, "", pugi::format_raw | pugi::format_no_declaration);
        out += QByteArray::fromStdString(s.str());
    }
    return out;
}

// A test context with a project named "P" opened. Variables and ParGen overwrite the project's
// list and settings files, then Write runs the writer on them.
struct Project {
    // The project is opened before anything else, so ctx.state holds the project path and file
    // paths that Variables, ParGen and Write all use.
    Project() { t.Open_Project("P"); }
    void Variables(const std::vector<Var>& inputs, const std::vector<Var>& outputs)
    {
        // Each call replaces the whole list file: inputs go under Slave_To_Master, outputs under
        // Master_To_Slave, and a version comment follows the root element.
        Write_All(t.ctx.state.Files.File_EtherCAT_Slave,
                  "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" + Rows(inputs) +
                      "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>" + Rows(outputs) +
                      "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave><!--SW_VERSION = 1.006-->");
    }
    // The settings file holds only the keys given, so every other key is absent from it.
    void ParGen(const QByteArray& keys) { Write_All(t.ctx.state.Files.File_ParGen, "<Par_Gen>" + keys + "</Par_Gen>"); }
    // Writes the file (also under outputs/esi/<name>.xml); its bytes, or "<missing>".
    QByteArray Write(const char* name)
    {
        // The ESI file goes into the project folder, named after the case with ".xml" added.
        const QString path = QDir(t.ctx.state.Project_Path).filePath(QString::fromLatin1(name) + ".xml");
        // The path is read back even when the build fails, so a refusing case can check that
        // nothing is there.
        const bool ok = Build_ESI_File(t.ctx, path);
        const QByteArray bytes = Read_All(path);
        // Only a successful build is copied to outputs/esi, so refused cases leave nothing there.
        if (ok) Keep_Output("esi", QString::fromLatin1(name) + ".xml", bytes);
        return bytes;
    }
    TestContext t;
};

// An enabled row ("Y") with an empty Length and the name "v" by default. Many cases pass no Length
// because fixed-size types take their own size whatever it says.
Var In(const char* type, const char* length = "", const char* name = "v") { return {"Y", type, length, name}; }

// The logo is any 16 x 14 Windows bitmap: replaced by LOGO after it was checked as one.
QByteArray Without_Logo(QByteArray file)
{
    // The capture takes upper-case hex digits only. A logo written in lower case would not match
    // and would be left in the text, so the comparison fails. The expression is static, so it is
    // compiled once.
    static const QRegularExpression logo("<ImageData16x14>([0-9A-F]*)</ImageData16x14>");
    QString text = QString::fromUtf8(file);
    auto it = logo.globalMatch(text);
    while (it.hasNext()) {
        // Each logo is decoded and checked against the BMP layout: the "BM" signature, the file
        // size at offset 2, the width at 18, the height at 22 and the bits per pixel at 28.
        const QByteArray bmp = QByteArray::fromHex(it.next().captured(1).toLatin1());
        EXPECT_TRUE(bmp.startsWith("BM"));
        // 14 bytes of file header, 40 of info header and 16 × 14 pixels of 3 bytes each: 14 + 40 +
        // 672 = 726. Rows of 48 bytes are already a multiple of 4, so no row padding is added.
        EXPECT_EQ(bmp.size(), 14 + 40 + 16 * 14 * 3);
        EXPECT_EQ(qFromLittleEndian<quint32>(bmp.constData() + 2), quint32(bmp.size()));
        EXPECT_EQ(qFromLittleEndian<qint32>(bmp.constData() + 18), 16);
        EXPECT_EQ(qFromLittleEndian<qint32>(bmp.constData() + 22), 14);
        EXPECT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 28), 24);
    }
    // Every logo becomes the fixed LOGO text, so the expected lines in Head and Tail can name it
    // without knowing the bitmap.
    text.replace(logo, "<ImageData16x14>LOGO</ImageData16x14>");
    return text.toUtf8();
}

// Formats a value as "#x" and upper-case hex of at least four digits: 0x7010 gives "#x7010" and 5
// gives "#x0005". rightJustified does not truncate, so 0x10B04 keeps all five digits.
QString Hex4(int value) { return "#x" + QString::number(value, 16).toUpper().rightJustified(4, '0'); }

// Every line ends in CRLF, the last one too. An empty string in the list becomes an empty line,
// which is how the blank line after each entry is expected.
QByteArray Lines(const QStringList& lines) { return (lines.join("\r\n") + "\r\n").toUtf8(); }

// The fixed head of every file, up to the Inputs sync manager, for a device name, revision digits
// and the Outputs address digits.
QStringList Head(const QString& name, const QString& revision, const QString& outputs)
{
    // The name is inserted as it stands, so only names without XML special characters can be
    // expected this way. The Inputs sync manager is always at #x1000 here; only the Outputs
    // address varies.
    return {
        R"(<?xml version="1.0" encoding="UTF-8"?>)",
        R"(<EtherCATInfo xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="EtherCATInfo.xsd" Version="1.6">)",
        "  <Vendor>",
        "    <Id>#x00000A1E</Id>",
        "    <Name>Velanto</Name>",
        "    <ImageData16x14>LOGO</ImageData16x14>",
        "  </Vendor>",
        "  <Descriptions>",
        "    <Groups>",
        R"(      <Group SortOrder="0">)",
        "        <Type>Velanto Slaves</Type>",
        R"(        <Name LcId="1031">Velanto Slaves</Name>)",
        R"(        <Name LcId="1033">Velanto Slaves</Name>)",
        "        <ImageData16x14>LOGO</ImageData16x14>",
        "      </Group>",
        "    </Groups>",
        "    <Devices>",
        R"(      <Device Physics="YY">)",
        R"(        <Type ProductCode="#x00000426" RevisionNo="#x)" + revision + R"(">)" + name + "</Type>",
        R"(        <Name LcId="1033">)" + name + "</Name>",
        R"(        <Name LcId="1031">)" + name + "</Name>",
        "        <Info>",
        "          <StateMachine>",
        "            <Timeout>",
        "              <PreopTimeout>2000</PreopTimeout>",
        "              <SafeopOpTimeout>9000</SafeopOpTimeout>",
        "              <BackToInitTimeout>5000</BackToInitTimeout>",
        "              <BackToSafeopTimeout>200</BackToSafeopTimeout>",
        "            </Timeout>",
        "          </StateMachine>",
        "          <Mailbox>",
        "            <Timeout>",
        "              <RequestTimeout>100</RequestTimeout>",
        "              <ResponseTimeout>2000</ResponseTimeout>",
        "            </Timeout>",
        "          </Mailbox>",
        "          <IdentificationReg134>true</IdentificationReg134>",
        "        </Info>",
        "        <GroupType>Velanto Slaves</GroupType>",
        "        <Fmmu>Outputs</Fmmu>",
        "        <Fmmu>Inputs</Fmmu>",
        R"(        <Sm MinSize="0" MaxSize="0" DefaultSize="0" StartAddress="#x1FFF" ControlByte="#x26" Enable="0">MBoxOut</Sm>)",
        R"(        <Sm MinSize="0" MaxSize="0" DefaultSize="0" StartAddress="#x1FFF" ControlByte="#x22" Enable="0">MBoxIn</Sm>)",
        R"(        <Sm StartAddress="#x)" + outputs + R"(" ControlByte="#x64" DefaultSize="1" Enable="1">Outputs</Sm>)",
        R"(        <Sm StartAddress="#x1000" ControlByte="#x20" DefaultSize="1" Enable="1">Inputs</Sm>)",
    };
}

// alias is the four hex digits put into ConfigData, low byte first. 192 (#xC0) gives "C000", and
// "0100" is 1 written the same way.
QStringList Tail(const QString& alias)
{
    QStringList tail = {R"(        <Mailbox DataLinkLayer="true">)", "          <EoE />",
                        R"(          <CoE SdoInfo="true" SegmentedSdo="true" CompleteAccess="true" />)", "          <FoE />",
                        "        </Mailbox>", "        <Dc>"};
    // The two operation modes have the same sync timings and differ only in name, description and
    // AssignActivate.
    const QStringList modes[] = {{"Synchron", "SM-Synchron", "#x0"}, {"DC", "DC-Synchron", "#x300"}};
    for (const QStringList& m : modes)
        tail << "          <OpMode>" << "            <Name>" + m[0] + "</Name>" << "            <Desc>" + m[1] + "</Desc>"
             << "            <AssignActivate>" + m[2] + "</AssignActivate>"
             << R"(            <CycleTimeSync0 Factor="1">0</CycleTimeSync0>)" << "            <ShiftTimeSync0>0</ShiftTimeSync0>"
             << R"(            <CycleTimeSync1 Factor="1">0</CycleTimeSync1>)" << "          </OpMode>";
    // The device ends with a 2048-byte EEPROM description, the device logo and the closing tags of
    // all the open elements.
    tail << "        </Dc>" << "        <Eeprom>" << "          <ByteSize>2048</ByteSize>"
         << "          <ConfigData>800F00CC8813ff00" + alias + "00800000</ConfigData>" << "        </Eeprom>"
         << "        <ImageData16x14>LOGO</ImageData16x14>" << "      </Device>" << "    </Devices>" << "  </Descriptions>"
         << "</EtherCATInfo>";
    return tail;
}

// ---- a strict check of what EtherCATInfo requires of the elements written ----

struct ElementRule {
    std::vector<const char*> sequence;  // the children the schema allows, in its order
    std::vector<const char*> required;  // children that must be there
    std::vector<const char*> attributes;  // attributes that must be there
};

// Taken from the EtherCATInfo 1.6 schema for the elements this writer produces.
const std::map<std::string, ElementRule>& Schema()
{
    // Elements with no entry here, such as Fmmu, Name or GroupType, get no check of their children
    // or attributes. Only the value-form checks in Check_Element apply to them.
    static const std::map<std::string, ElementRule> rules = {
        {"EtherCATInfo", {{"InfoReference", "Vendor", "Descriptions"}, {"Vendor", "Descriptions"}, {"Version"}}},
        {"Vendor", {{"Id", "Name", "Comment", "URL", "DescriptionURL", "Image16x14", "ImageFile16x14", "ImageData16x14"}, {"Id", "Name"}, {}}},
        {"Descriptions", {{"Groups", "Devices", "Modules"}, {"Groups", "Devices"}, {}}},
        {"Groups", {{"Group"}, {"Group"}, {}}},
        {"Group", {{"Type", "Name", "Comment", "Image16x14", "ImageFile16x14", "ImageData16x14"}, {"Type", "Name"}, {}}},
        {"Devices", {{"Device"}, {"Device"}, {}}},
        {"Device",
         {{"Type", "HideType", "AlternativeType", "SubDevice", "Name", "Comment", "URL", "Info", "GroupType", "Profile", "Fmmu",
           "Sm", "Su", "RxPdo", "TxPdo", "Mailbox", "Dc", "Slots", "ESC", "Eeprom", "Image16x14", "ImageFile16x14",
           "ImageData16x14"},
          {"Type", "Name", "GroupType"},
          {}}},
        {"Info",
         {{"StateMachine", "Mailbox", "EtherCATController", "Port", "ExecutionUnit", "VendorSpecific", "IdentificationAdo",
           "IdentificationReg134"},
          {},
          {}}},
        {"StateMachine", {{"Timeout", "Behavior"}, {}, {}}},
        {"RxPdo", {{"Index", "Name", "Exclude", "Entry"}, {"Index", "Name"}, {"Sm", "Fixed", "Mandatory"}}},
        {"TxPdo", {{"Index", "Name", "Exclude", "Entry"}, {"Index", "Name"}, {"Sm", "Fixed", "Mandatory"}}},
        {"Entry", {{"Index", "SubIndex", "BitLen", "Name", "Comment", "DataType"}, {"Index", "BitLen"}, {}}},
        {"Dc", {{"OpMode"}, {"OpMode"}, {}}},
        {"OpMode",
         {{"Name", "Desc", "AssignActivate", "CycleTimeSync0", "ShiftTimeSync0", "ShiftTimeSync1", "CycleTimeSync1"},
          {"Name", "AssignActivate"},
          {}}},
        {"Eeprom", {{"ByteSize", "ConfigData", "BootStrap"}, {"ByteSize"}, {}}},
        {"Sm", {{}, {}, {"StartAddress", "ControlByte", "Enable"}}},
        {"EoE", {{}, {}, {}}},
        {"CoE", {{}, {}, {}}},
        {"FoE", {{}, {}, {}}},
    };
    return rules;
}

// Compiles the pattern on every call. The search is not anchored, so each pattern carries its own
// ^ and $ to match the whole text.
bool Matches(const char* text, const char* pattern) { return QRegularExpression(pattern).match(QString::fromUtf8(text)).hasMatch(); }

// Every problem found, as readable lines; empty when the document passes.
void Check_Element(pugi::xml_node e, const std::string& path, QStringList& problems)
{
    // Walks the tree depth first. For each element it picks a rule, checks the order of its
    // children, then its required children and attributes, then the value forms, and then
    // recurses.
    const std::string name = e.name();
    const std::string here = path + "/" + name;
    // For the root element the parent is the document node, whose name is empty.
    std::string parent = e.parent().name();
    // Mailbox and Timeout mean different things under Info and under Device.
    std::string key = name;
    // Mailbox under Info becomes InfoMailbox, and any other Mailbox becomes DeviceMailbox. Timeout
    // under StateMachine becomes SmTimeout, and any other Timeout becomes MbxTimeout.
    if (name == "Mailbox") key = parent == "Info" ? "InfoMailbox" : "DeviceMailbox";
    if (name == "Timeout") key = parent == "StateMachine" ? "SmTimeout" : "MbxTimeout";
    // The special table is searched before Schema(), so the four renamed keys get their own rules.
    static const std::map<std::string, ElementRule> special = {
        {"InfoMailbox", {{"Timeout"}, {}, {}}},
        {"DeviceMailbox", {{"AoE", "EoE", "CoE", "FoE", "SoE", "VoE"}, {}, {}}},
        {"SmTimeout", {{"PreopTimeout", "SafeopOpTimeout", "BackToInitTimeout", "BackToSafeopTimeout"},
                       {"PreopTimeout", "SafeopOpTimeout", "BackToInitTimeout", "BackToSafeopTimeout"}, {}}},
        {"MbxTimeout", {{"RequestTimeout", "ResponseTimeout"}, {"RequestTimeout", "ResponseTimeout"}, {}}},
    };
    // rule stays null for an element with an entry in neither table, and then only the value
    // checks below apply to it.
    const ElementRule* rule = nullptr;
    if (auto it = special.find(key); it != special.end()) rule = &it->second;
    else if (auto it2 = Schema().find(key); it2 != Schema().end()) rule = &it2->second;
    // A Device's Type has no rule of its own, so its two identifying attributes are checked here
    // by name.
    if (name == "Type" && parent == "Device" && (!e.attribute("ProductCode") || !e.attribute("RevisionNo")))
        problems << QString::fromStdString(here + ": ProductCode and RevisionNo are needed to identify the device");
    if (rule) {
        // at is the sequence position of the last child accepted, and each child is looked for
        // from there onward. A repeat stays at the same position, so two Fmmu and four Sm pass.
        // For Device, Type then Name then Name land on 0, 4 and 4. A Name after Info would be
        // searched for only from position 7 on, and so be reported.
        size_t at = 0;
        for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
            // Text and comment nodes take no part in the order.
            if (c.type() != pugi::node_element) continue;
            size_t i = at;
            while (i < rule->sequence.size() && c.name() != std::string(rule->sequence[i])) ++i;
            // A child out of order, and one the sequence does not list at all, get the same
            // message. It is skipped without moving at, so the children after it are still checked
            // against the last good position.
            if (i == rule->sequence.size()) {
                problems << QString::fromStdString(here + ": " + c.name() + " is not allowed here or out of order");
                continue;
            }
            at = i;
        }
        // Required children are checked by presence alone, wherever they stand among the children.
        for (const char* r : rule->required)
            if (!e.child(r)) problems << QString::fromStdString(here + ": " + r + " is missing");
        for (const char* a : rule->attributes)
            if (!e.attribute(a)) problems << QString::fromStdString(here + ": attribute " + a + " is missing");
    }
    // Value forms: HexDecValue for numbers written as #x, hexBinary, unsigned decimals, booleans.
    const char* hexDec = R"(^(#x[0-9A-Fa-f]+|[0-9]+)$)";
    // These names are checked wherever they occur: Index in both a PDO and an Entry, Id under
    // Vendor. The padding index "#x0" passes, while a sign or an empty text fails.
    static const char* hexDecElements[] = {"Id", "Index", "AssignActivate", "SubIndex", "BitLen", "ByteSize"};
    for (const char* h : hexDecElements)
        if (name == h && !Matches(e.text().get(), hexDec))
            problems << QString::fromStdString(here + ": \"" + e.text().get() + "\" is not a HexDecValue");
    // hexBinary needs at least one whole pair of hex digits, so an empty ConfigData or logo fails,
    // and so does an odd count of digits.
    if ((name == "ImageData16x14" || name == "ConfigData") && !Matches(e.text().get(), "^([0-9A-Fa-f]{2})+$"))
        problems << QString::fromStdString(here + ": not hexBinary");
    // Attributes are checked by name on any element, so Sm on an RxPdo and LcId on a Name are both
    // covered.
    for (pugi::xml_attribute a : e.attributes()) {
        const std::string an = a.name();
        if ((an == "ProductCode" || an == "RevisionNo" || an == "StartAddress" || an == "ControlByte" || an == "MinSize" ||
             an == "MaxSize" || an == "DefaultSize" || an == "Sm" || an == "SortOrder" || an == "LcId") &&
            !Matches(a.value(), hexDec))
            problems << QString::fromStdString(here + "@" + an + ": \"" + a.value() + "\" is not a HexDecValue");
        if ((an == "Fixed" || an == "Mandatory" || an == "DataLinkLayer" || an == "SdoInfo" || an == "SegmentedSdo" ||
             an == "CompleteAccess") &&
            !Matches(a.value(), "^(true|false|0|1)$"))
            problems << QString::fromStdString(here + "@" + an + ": not a boolean");
    }
    // The text of IdentificationReg134 is held to the same four boolean forms as the boolean
    // attributes.
    if (name == "IdentificationReg134" && !Matches(e.text().get(), "^(true|false|0|1)$"))
        problems << QString::fromStdString(here + ": not a boolean");
    // Only element children are visited, and each gets a path that grows by "/" and its name, as
    // in "/EtherCATInfo/Descriptions".
    for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) Check_Element(c, here, problems);
}

// Returns an empty list when the file passes. A parse failure gives one line and stops there.
QStringList Check_EtherCATInfo(const QByteArray& file)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(file.constData(), size_t(file.size()));
    if (!parsed) return {QStringLiteral("not well-formed: ") + parsed.description()};
    QStringList problems;
    // Even with a wrong root, the walk still runs, so the rest of the tree gets reported too.
    if (doc.document_element().name() != std::string("EtherCATInfo")) problems << "the root is not EtherCATInfo";
    Check_Element(doc.document_element(), "", problems);
    return problems;
}

// One process-data object as read back: its index, name and entries ("index/bits/type/name").
struct Pdo {
    std::string index, name;
    QStringList entries;
};
// Reads only the first Device and returns its RxPdo or TxPdo elements in document order.
std::vector<Pdo> Pdos(const QByteArray& file, const char* element)
{
    pugi::xml_document doc;
    // EXPECT rather than ASSERT, since gtest's ASSERT can only be used in functions returning
    // void. On a parse failure the loop finds no Device and the result is empty.
    EXPECT_TRUE(doc.load_buffer(file.constData(), size_t(file.size())));
    std::vector<Pdo> out;
    for (pugi::xml_node p : doc.document_element().child("Descriptions").child("Devices").child("Device").children(element)) {
        // child_value gives "" for a missing child, so a padding entry, with no Name or DataType,
        // reads as "#x0/7//".
        Pdo pdo{p.child_value("Index"), p.child_value("Name"), {}};
        for (pugi::xml_node e : p.children("Entry"))
            pdo.entries << QString::fromUtf8(e.child_value("Index")) + "/" + e.child_value("BitLen") + "/" +
                               e.child_value("DataType") + "/" + QString::fromUtf8(e.child_value("Name"));
        out.push_back(pdo);
    }
    return out;
}

// Gives the StartAddress of the Sm whose text is "Outputs", or an empty string if there is none.
QString Outputs_Address(const QByteArray& file)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_buffer(file.constData(), size_t(file.size())));
    for (pugi::xml_node sm : doc.document_element().child("Descriptions").child("Devices").child("Device").children("Sm"))
        if (sm.text().get() == std::string("Outputs")) return QString::fromUtf8(sm.attribute("StartAddress").value());
    return {};
}
}  // namespace

// With neither list nor settings written, the writer uses its defaults. The head and tail follow
// each other with no PDO between them, and the outputs share #x1000 with the inputs.
TEST(EtherCAT_ESI, WithoutVariablesOrSettingsTheFixedDeviceIsWritten)
{
    Project p;
    const QByteArray file = p.Write("empty");
    EXPECT_TRUE(p.t.prompt.Empty()) << p.t.prompt.Texts().join("|").toStdString();
    EXPECT_EQ(Without_Logo(file), Lines(Head("EtherCAT Slave", "00", "1000") + Tail("0100")));
    EXPECT_EQ(Check_EtherCATInfo(file), QStringList());
}

// The 17 outputs fill one object of sixteen entries and start a second. Revision 10 is written
// "0A", and 4 input bytes put the outputs at #x1000 + 12 = #x100C.
TEST(EtherCAT_ESI, SeventeenOutputsMakeTwoObjectsOfSixteenAndOne)
{
    Project p;
    std::vector<Var> outputs;
    for (int i = 0; i < 17; ++i) outputs.push_back(In("Int16", "2", QString("out%1").arg(i).toUtf8().constData()));
    p.Variables({In("UInt32", "4", "in0")}, outputs);
    p.ParGen("<EtherCAT_Slave_Name>Gateway</EtherCAT_Slave_Name><EtherCAT_Slave_Revision_Number>10</EtherCAT_Slave_Revision_Number>"
             "<EtherCAT_Slave_Node_Address>0xC0</EtherCAT_Slave_Node_Address>");
    const QByteArray file = p.Write("seventeen_outputs");
    ASSERT_TRUE(p.t.prompt.Empty()) << p.t.prompt.Texts().join("|").toStdString();

    QStringList expected = Head("Gateway", "0A", "100C");  // 4 input bytes: 12 rounded to 12
    // Appends the seven lines of one entry and the empty line the writer puts after every entry.
    const auto entry = [&](unsigned index, const QString& bits, const QString& type, const QString& name) {
        expected << "          <Entry>" << "            <Index>" + Hex4(int(index)) + "</Index>"
                 << "            <SubIndex>0</SubIndex>" << "            <BitLen>" + bits + "</BitLen>"
                 << "            <Name>" + name + "</Name>" << "            <DataType>" + type + "</DataType>" << "          </Entry>" << "";
    };
    // Outputs come before inputs. Output objects are numbered from #x1600 and their entries from
    // #x7000, input objects from #x1A00 and their entries from #x6000.
    expected << R"(        <RxPdo Mandatory="true" Fixed="true" Sm="2">)" << "          <Index>#x1600</Index>"
             << "          <Name>Outputs_000</Name>" << "";
    for (int i = 0; i < 16; ++i) entry(0x7000 + i, "16", "INT", QString("out%1").arg(i));
    expected << "        </RxPdo>" << R"(        <RxPdo Mandatory="true" Fixed="true" Sm="2">)" << "          <Index>#x1601</Index>"
             << "          <Name>Outputs_001</Name>" << "";
    // Entry indexes run on across objects: the seventeenth output is #x7000 + 16 = #x7010, not
    // #x7000 again.
    entry(0x7010, "16", "INT", "out16");
    expected << "        </RxPdo>" << R"(        <TxPdo Mandatory="true" Fixed="true" Sm="3">)" << "          <Index>#x1A00</Index>"
             << "          <Name>Inputs_000</Name>" << "";
    entry(0x6000, "32", "UDINT", "in0");
    expected << "        </TxPdo>";
    EXPECT_EQ(Without_Logo(file), Lines(expected + Tail("C000")));  // 192, low byte first
    EXPECT_EQ(Check_EtherCATInfo(file), QStringList());
}

TEST(EtherCAT_ESI, BitsArePaddedToWholeBytesInEveryObject)
{
    struct Case {
        const char* label;
        std::vector<const char*> types;  // enabled outputs, in order
        std::vector<QStringList> pdos;   // "index/bits/type" per entry of each object
    };
    // Padding entries read as "#x0/bits/" with an empty type, and each fills the run of bits to a
    // whole byte before a non-bit entry or at the end of the object. Three bits get 5 before the
    // Int16. Nine bits get 7 at the end. A String of Length 4 takes 40 bits, and an Array of 3
    // takes 24.
    const Case cases[] = {
        {"three bools then an int16", {"Bool", "Bool", "Bool", "Int16"},
         {{"#x7000/1/BIT", "#x7001/1/BIT", "#x7002/1/BIT", "#x0/5/", "#x7003/16/INT"}}},
        {"eight bools need no padding", {"Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool"},
         {{"#x7000/1/BIT", "#x7001/1/BIT", "#x7002/1/BIT", "#x7003/1/BIT", "#x7004/1/BIT", "#x7005/1/BIT", "#x7006/1/BIT",
           "#x7007/1/BIT"}}},
        {"a ninth bool last", {"Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool"},
         {{"#x7000/1/BIT", "#x7001/1/BIT", "#x7002/1/BIT", "#x7003/1/BIT", "#x7004/1/BIT", "#x7005/1/BIT", "#x7006/1/BIT",
           "#x7007/1/BIT", "#x7008/1/BIT", "#x0/7/"}}},
        {"strings and arrays", {"Bool", "String", "Array", "UInt8"},
         {{"#x7000/1/BIT", "#x0/7/", "#x7001/40/STRING(4)", "#x7002/24/ARRAY [0..2] OF BYTE", "#x7003/8/USINT"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Project p;
        std::vector<Var> outputs;
        for (const char* type : c.types) {
            // Lengths are chosen by the trimmed, lower-cased type: 4 for String, 3 for Array and 1
            // for the rest.
            const QString t = QString::fromLatin1(type).trimmed().toLower();
            outputs.push_back(In(type, t == "string" ? "4" : t == "array" ? "3" : "1"));
        }
        p.Variables({}, outputs);
        const QByteArray file = p.Write("padding");
        const std::vector<Pdo> pdos = Pdos(file, "RxPdo");
        ASSERT_EQ(pdos.size(), c.pdos.size());
        for (size_t k = 0; k < pdos.size(); ++k) {
            QStringList got;
            // Sections 0 to 2 keep index, bits and type and drop the name, which every row here
            // shares.
            for (const QString& e : pdos[k].entries) got << e.section('/', 0, 2);
            EXPECT_EQ(got, c.pdos[k]);
        }
        EXPECT_EQ(Check_EtherCATInfo(file), QStringList());
    }
    // Padding entries are indented with tabs.
    Project p;
    // One Bool gives one bit and a padding entry of 7.
    p.Variables({}, {In("Bool")});
    // Each line of the padding entry is indented with tabs, unlike the spaces of the other lines,
    // and the entry has no Name or DataType. It is followed by an empty line.
    EXPECT_TRUE(p.Write("tabs").contains("\r\n\t\t\t\t\t<Entry>\r\n\t\t\t\t\t\t<Index>#x0</Index>\r\n\t\t\t\t\t\t<SubIndex>0</SubIndex>\r\n"
                                         "\t\t\t\t\t\t<BitLen>7</BitLen>\r\n\t\t\t\t\t</Entry>\r\n\r\n"));
}

TEST(EtherCAT_ESI, ARunOfBitsAcrossTheSixteenEntryEndIsPaddedInBothObjects)
{
    Project p;
    // The Int8 takes index #x6000 and the bools #x6001 on, so the sixteenth bool is the
    // seventeenth entry. It opens the second object at #x6010.
    std::vector<Var> inputs = {In("Int8")};
    for (int i = 0; i < 16; ++i) inputs.push_back(In("Bool"));
    p.Variables(inputs, {});
    const QByteArray file = p.Write("bits_across_objects");
    const std::vector<Pdo> pdos = Pdos(file, "TxPdo");
    ASSERT_EQ(pdos.size(), 2u);
    // The first object: the Int8 and 15 bits, padded by 1 to two whole bytes; the second: one
    // bit padded by 7.
    int bits0 = 0, bits1 = 0;
    // Section 1 is the BitLen of each entry, padding included. The first object holds 8 + 15 + 1
    // bits, the second 1 + 7.
    for (const QString& e : pdos[0].entries) bits0 += e.section('/', 1, 1).toInt();
    for (const QString& e : pdos[1].entries) bits1 += e.section('/', 1, 1).toInt();
    EXPECT_EQ(bits0, 24);
    EXPECT_EQ(bits1, 8);
    // The padding of the first object is its last entry, after the fifteenth bit.
    EXPECT_EQ(pdos[0].entries.back().section('/', 0, 1), "#x0/1");
    EXPECT_EQ(pdos[1].entries, (QStringList{"#x6010/1/BIT/v", "#x0/7//"}));
    // Four bytes of inputs with the padding: twelve in three buffers, the outputs from #x100C.
    EXPECT_EQ(Outputs_Address(file), "#x100C");
    EXPECT_EQ(Check_EtherCATInfo(file), QStringList());
}

TEST(EtherCAT_ESI, OutputsStartAfterTheThreeInputBuffersOfWhatTheEntriesTake)
{
    struct Case {
        const char* label;
        std::vector<Var> inputs;
        int inputBytes;  // what the entries take, counted by hand
    };
    // Counted by hand: 1 + 1 + 2 bytes; 4 + 1; a String of 4 plus its terminating byte; an Int16
    // and a Float32 take 2 + 4 whatever their Length; three bits round up to 1; only the UInt8 and
    // the Int32 of the lower-case "y" row count; two Arrays of 255.
    const Case cases[] = {
        {"four bytes", {In("UInt8"), In("Int8"), In("Int16")}, 4},
        {"five bytes", {In("Int32"), In("UInt8")}, 5},
        {"a String counts its terminating byte", {In("String", "4")}, 5},
        {"a fixed type counts its own size whatever its Length", {In("Int16", "9"), In("Float32", "1")}, 6},
        {"three bits take one byte", {In("Bool"), In("Bool"), In("Bool")}, 1},
        // Only "N" clears the editor's check box: "y" is enabled there, and so here.
        {"disabled rows take nothing", {In("UInt8"), {"N", "Array", "200", "off"}, {"y", "Int32", "4", "lower-case y"}}, 5},
        {"an Array takes its Length", {In("Array", "255"), In("Array", "255")}, 510},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Project p;
        // One output Array of 7 bytes, so the output area takes 3 × 7 = 21 bytes from its start.
        p.Variables(c.inputs, {In("Array", "7")});
        const QByteArray file = p.Write("sync_managers");
        // Independently: inputs at #x1000 in three buffers, the outputs after them on a multiple
        // of 4; no overlap, all within 16 bits.
        const int inputsEnd = 0x1000 + 3 * c.inputBytes;  // first address after the inputs
        // Three buffers of the input bytes, rounded up to a multiple of 4. Five bytes give 15,
        // rounded to 16, so #x1010. 510 bytes give 1530, rounded to 1532, so #x15FC.
        const int outputs = 0x1000 + (3 * c.inputBytes + 3) / 4 * 4;
        EXPECT_EQ(Outputs_Address(file), Hex4(outputs));
        EXPECT_GE(outputs, inputsEnd);
        EXPECT_EQ(outputs % 4, 0);
        // The last address the outputs use, start + 21 − 1, must still fit in 16 bits.
        EXPECT_LE(outputs + 3 * 7 - 1, 0xFFFF);
        EXPECT_EQ(Check_EtherCATInfo(file), QStringList());
    }
}

TEST(EtherCAT_ESI, ALayoutPastTheSixteenBitAddressesIsRefused)
{
    // 84 Arrays of 255 bytes: 21420 input bytes, 64260 in three buffers: the outputs would start
    // at #x10B04 (and an empty output area would still take a byte there).
    Project p;
    // Eighty-four copies of the same row, all named "v", so the names repeat.
    std::vector<Var> inputs(84, In("Array", "255"));
    p.Variables(inputs, {});
    EXPECT_EQ(p.Write("too_large"), "<missing>");
    EXPECT_EQ(p.t.prompt.Texts(Kind::Error),
              QStringList{"Error! The process data do not fit the EtherCAT memory: the Outputs sync manager would reach "
                          "#x10B04, past #xFFFF. Nothing was written."});
    // 80 of them (61200 bytes in three buffers) put the outputs at #xFF10; 80 output bytes in
    // three buffers then end exactly at #xFFFF.
    Project q;
    q.Variables(std::vector<Var>(80, In("Array", "255")), {In("Array", "80")});
    const QByteArray file = q.Write("largest");
    EXPECT_TRUE(q.t.prompt.Empty()) << q.t.prompt.Texts().join("|").toStdString();
    EXPECT_EQ(Outputs_Address(file), "#xFF10");
    EXPECT_EQ(Check_EtherCATInfo(file), QStringList());
    // One more output byte would reach #x10002.
    Project r;
    r.Variables(std::vector<Var>(80, In("Array", "255")), {In("Array", "81")});
    EXPECT_EQ(r.Write("one_byte_too_many"), "<missing>");
    // The count is enough here; the exact wording is checked in the first case.
    EXPECT_EQ(r.t.prompt.Count(Kind::Error), 1);
}

TEST(EtherCAT_ESI, NamesAreEscapedAndWrittenAsUtf8)
{
    Project p;
    // The name holds all three XML markup characters, a double quote, and two characters outside
    // ASCII.
    p.Variables({In("Int8", "1", "A&B <x> \"q\" \u00fc\u00df")}, {});
    // The settings are bytes: the name is given as escaped XML with raw UTF-8 bytes, so the reader
    // must unescape and decode it.
    p.ParGen(QByteArray("<EtherCAT_Slave_Name>M\xc3\xbcller &amp; S\xc3\xb6hne &lt;GW&gt;</EtherCAT_Slave_Name>"));
    const QByteArray file = p.Write("escaping");
    ASSERT_TRUE(p.t.prompt.Empty()) << p.t.prompt.Texts().join("|").toStdString();
    EXPECT_TRUE(file.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // In element text the writer escapes &, < and >, and leaves the double quote and the UTF-8
    // bytes as they are.
    EXPECT_TRUE(file.contains("<Name>A&amp;B &lt;x&gt; \"q\" \xc3\xbc\xc3\x9f</Name>"));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(file.constData(), size_t(file.size())));
    const pugi::xml_node device = doc.document_element().child("Descriptions").child("Devices").child("Device");
    // The device name parsed back equals the unescaped name read from the settings.
    EXPECT_EQ(QString::fromUtf8(device.child_value("Type")), QString::fromUtf8("M\u00fcller & S\u00f6hne <GW>"));
    EXPECT_EQ(QString::fromUtf8(device.child("TxPdo").child("Entry").child_value("Name")),
              QString::fromUtf8("A&B <x> \"q\" \u00fc\u00df"));
    EXPECT_EQ(Check_EtherCATInfo(file), QStringList());

    // A list holding a character XML cannot hold is not read: the writer names the file, the row
    // (a disabled row before it counts) and the character, and writes nothing.
    Project q;
    // The third row carries U+0007 into the list. The disabled row before it is counted, so the
    // message must say row 3.
    q.Variables({In("Int8"), Var{"N", "Int8", "1", "off"}, In("Int8", "1", "bell\x07")}, {});
    EXPECT_EQ(q.Write("control_character"), "<missing>");
    const QStringList errors = q.t.prompt.Texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    // All four fragments must appear in the single error.
    for (const char* told : {"EtherCAT_Slave.xml", "row 3 of", "U+0007", "nothing was written"})
        EXPECT_TRUE(errors[0].contains(QLatin1String(told))) << errors[0].toStdString();
}

// Rows that the variable editor refuses at OK, edited into the list by hand: the export refuses
// them in the editor's own words, as its OK shows them, naming the cell's text where the check is
// about one cell.
TEST(EtherCAT_ESI, RowsTheVariableEditorRefusesAreRefusedInItsWords)
{
    // row is counted from 1 within its section. text is the number of the refusing text, type
    // fills that text's placeholder when it is set, and cell is the end the error must have when
    // the check is about one cell.
    struct Case {
        const char* name;
        std::vector<Var> inputs, outputs;
        int row, text;
        QString type;  // the text's placeholder
        QString cell;  // the line naming the cell's text; empty: none
    };
    // Row 3 again counts the disabled row before it. The lower-case "string" is refused by the
    // list check, although Map_ESI_DataType, tested at the end, trims and ignores case.
    const Case cases[] = {
        {"a type that is not listed", {In("Int8"), {"N", "Word", "2", "off"}, In("Word")}, {}, 3, 2763, "Word", {}},
        {"a type in other letters", {}, {In("string", "10")}, 1, 2764, "string", {}},
        {"an Array of no bytes", {In("Array", "0")}, {}, 1, 2752, {}, "[Slave To Master] Row 1, column \"Length\" holds \"0\"."},
        {"a String too long", {}, {In("String", "256")}, 1, 2758, {}, "[Master To Slave] Row 1, column \"Length\" holds \"256\"."},
        {"a Length that is no number", {}, {In("Array", "ten")}, 1, 2758, {}, "holds \"ten\"."},
        {"the most negative Length", {In("Array", "-2147483648")}, {}, 1, 2752, {}, "holds \"-2147483648\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        p.Variables(c.inputs, c.outputs);
        EXPECT_EQ(p.Write("refused"), "<missing>");
        const QString text = p.t.ctx.Text(c.text);
        // The editor's words: text 2751, the row number, then the case's text, filled with the
        // type when one is given.
        const QString words = p.t.ctx.Text(2751) + QString::number(c.row) + (c.type.isEmpty() ? text : Fill_Text(text, {c.type}));
        const QStringList errors = p.t.prompt.Texts(Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        // The error names the list file with text 972 on its first line, and the editor's words
        // follow on the next.
        const QString head = Fill_Text(p.t.ctx.Text(972), {"EtherCAT_Slave.xml"}) + "\n" + words;
        if (c.cell.isEmpty()) {
            EXPECT_EQ(errors[0], head);
        } else {
            // With a cell, further lines come between the head and the line naming the cell's
            // text, so only the two ends are compared.
            EXPECT_TRUE(errors[0].startsWith(head + "\n") && errors[0].endsWith(c.cell)) << errors[0].toStdString();
        }
        // The editor's own check at OK on the same project must give exactly the same words, so
        // the export and the editor cannot drift apart.
        EXPECT_EQ(Editor_Refusal_At_OK(p.t, EtherCATSlave_Decl()), words);
    }
    // A row without a Type ends the list: a row with data below it is refused, not left out.
    Project p;
    // The second output has an empty Type and Length but a name, so it is data below the end of
    // the list.
    p.Variables({}, {In("Int8"), In("", "", "named")});
    EXPECT_EQ(p.Write("refused"), "<missing>");
    // Text 974 is filled with the section, the row, the column and the row again.
    EXPECT_EQ(p.t.prompt.Texts(Kind::Error), QStringList{Fill_Text(p.t.ctx.Text(972), {"EtherCAT_Slave.xml"}) + "\n" +
                                                         Fill_Text(p.t.ctx.Text(974), {"[Master To Slave] ", "2", "Type", "2"})});
}

// The editor holds 256 variables per direction: a list of more is refused, not written with
// entries whose indexes run into the other direction's.
TEST(EtherCAT_ESI, MoreVariablesThanTheEditorHoldsAreRefused)
{
    Project p;
    // 4097 bools in one direction, far past the 256 the editor holds. The message gives both the
    // count and the limit.
    p.Variables(std::vector<Var>(4097, In("Bool")), {In("Int8")});
    EXPECT_EQ(p.Write("too_many"), "<missing>");
    EXPECT_EQ(p.t.prompt.Texts(Kind::Error), QStringList{Fill_Text(p.t.ctx.Text(916), {"EtherCAT_Slave.xml"}) + "\n" +
                                                         Fill_Text(p.t.ctx.Text(942), {"[Slave To Master] ", "4097", "256"})});
    // 256 are written, the last input at #x60FF.
    Project q;
    // 256 bools fill 16 objects of sixteen one-bit entries, each object two whole bytes, so no
    // padding is added.
    q.Variables(std::vector<Var>(256, In("Bool")), {In("Int8")});
    const QByteArray file = q.Write("full");
    EXPECT_TRUE(q.t.prompt.Empty()) << q.t.prompt.Texts().join("|").toStdString();
    const std::vector<Pdo> pdos = Pdos(file, "TxPdo");
    ASSERT_EQ(pdos.size(), 16u);
    // The last input is #x6000 + 255.
    EXPECT_EQ(pdos.back().entries.back(), "#x60FF/1/BIT/v");
    EXPECT_EQ(Check_EtherCATInfo(file), QStringList());
}

// Settings that Set Communication refuses at OK, edited into "ParGen.xml" by hand: refused in its
// words, naming the key and its text. A key the file lacks keeps the default.
TEST(EtherCAT_ESI, SettingsThatSetCommunicationRefusesAreRefusedInItsWords)
{
    // text is the number of the text that refuses the setting; key and value fill text 976.
    const struct {
        const char* keys;
        int text;
        const char* key;
        const char* value;
    } cases[] = {
        {"<EtherCAT_Slave_Node_Address>70000</EtherCAT_Slave_Node_Address>", 1878, "EtherCAT_Slave_Node_Address", "70000"},
        {"<EtherCAT_Slave_Node_Address>0</EtherCAT_Slave_Node_Address>", 1878, "EtherCAT_Slave_Node_Address", "0"},
        {"<EtherCAT_Slave_Revision_Number>-1</EtherCAT_Slave_Revision_Number>", 1876, "EtherCAT_Slave_Revision_Number", "-1"},
        {"<EtherCAT_Slave_Name></EtherCAT_Slave_Name>", 1877, "EtherCAT_Slave_Name", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Project p;
        p.ParGen(c.keys);
        EXPECT_EQ(p.Write("refused"), "<missing>");
        // Three lines: text 975, the setting's own text, then text 976 naming the key and its
        // text.
        EXPECT_EQ(p.t.prompt.Texts(Kind::Error),
                  QStringList{p.t.ctx.Text(975) + "\n" + p.t.ctx.Text(c.text) + "\n" +
                              Fill_Text(p.t.ctx.Text(976), {c.key, c.value})});
    }
    // The largest revision the dialog takes is written whole.
    Project p;
    // 4294967295 is the largest unsigned 32-bit value, and 192 is a node address that is accepted.
    p.ParGen("<EtherCAT_Slave_Revision_Number>4294967295</EtherCAT_Slave_Revision_Number>"
             "<EtherCAT_Slave_Node_Address>192</EtherCAT_Slave_Node_Address>");
    const QByteArray file = p.Write("largest_revision");
    EXPECT_TRUE(p.t.prompt.Empty()) << p.t.prompt.Texts().join("|").toStdString();
    // The revision keeps all eight hex digits, where 10 gave only two ("0A").
    EXPECT_TRUE(file.contains("RevisionNo=\"#xFFFFFFFF\"")) << file.constData();
}

// A name saved in Latin-1 by another tool: the editor shows it as Windows-1252, and the file
// carries what the editor shows, in UTF-8.
TEST(EtherCAT_ESI, ANameThatIsNotUtf8IsWrittenAsTheEditorShowsIt)
{
    Project p;
    // Written as raw bytes: the name ends in the single byte E9, which is not valid UTF-8 alone,
    // and the file has no version comment.
    Write_All(p.t.ctx.state.Files.File_EtherCAT_Slave,
              "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master><row Enable=\"Y\" Type=\"Int8\" "
              "Length=\"1\" Name=\"caf\xE9\"/></EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables>"
              "</EtherCAT_Slave>");
    const QByteArray file = p.Write("latin1");
    EXPECT_TRUE(p.t.prompt.Empty()) << p.t.prompt.Texts().join("|").toStdString();
    // The byte arrives as é in UTF-8, in an Int8 entry of 8 bits at #x6000.
    EXPECT_EQ(Pdos(file, "TxPdo").at(0).entries, QStringList{QString::fromUtf8("#x6000/8/SINT/caf\u00e9")});
}

TEST(EtherCAT_ESI, DamagedSourcesAreToldAndWriteNothing)
{
    Project p;
    // The list file stops after two open tags, so it cannot be parsed.
    Write_All(p.t.ctx.state.Files.File_EtherCAT_Slave, "<EtherCAT_Slave><EtherCAT_Slave_Variables>");
    EXPECT_EQ(p.Write("damaged"), "<missing>");
    ASSERT_EQ(p.t.prompt.Count(Kind::Error), 1);
    EXPECT_TRUE(p.t.prompt.Texts(Kind::Error)[0].startsWith("The file " + p.t.ctx.state.Files.File_EtherCAT_Slave +
                                                             " cannot be read ("));
    EXPECT_EQ(p.t.prompt.Texts(Kind::Error)[0].count(p.t.ctx.state.Files.File_EtherCAT_Slave), 1);  // named once
    // The settings file likewise, by its path.
    Project s;
    // The settings file breaks off inside a closing tag.
    s.ParGen("<EtherCAT_Slave_Name>x</EtherCAT");
    EXPECT_EQ(s.Write("damaged_settings"), "<missing>");
    ASSERT_EQ(s.t.prompt.Count(Kind::Error), 1);
    const QString settingsError = s.t.prompt.Texts(Kind::Error)[0];
    EXPECT_TRUE(settingsError.startsWith("The file " + s.t.ctx.state.Files.File_ParGen + " cannot be read (")) << settingsError.toStdString();
    EXPECT_EQ(settingsError.count(s.t.ctx.state.Files.File_ParGen), 1) << settingsError.toStdString();
    // A file without the variables' element or a section: no process data there.
    Project q;
    // A root without the variables element is read as no process data at all, not as damage.
    Write_All(q.t.ctx.state.Files.File_EtherCAT_Slave, "<EtherCAT_Slave><Other/></EtherCAT_Slave>");
    const QByteArray file = q.Write("no_sections");
    EXPECT_TRUE(q.t.prompt.Empty());
    EXPECT_TRUE(Pdos(file, "RxPdo").empty());
    // With no inputs, the outputs start where the inputs do.
    EXPECT_EQ(Outputs_Address(file), "#x1000");
}

TEST(EtherCAT_ESI, TheStepAsksForANameAndBeforeReplacingAFile)
{
    Project p;
    const QString folder = p.t.ctx.state.Project_Path;
    // The chosen path has no extension, and the file is written with ".xml" added.
    p.t.dialogs.Choose(folder + "/device");  // typed without an extension
    Create_ESI_File(p.t.ctx);
    ASSERT_EQ(p.t.dialogs.Requests().size(), 1u);
    EXPECT_EQ(p.t.dialogs.Requests()[0].kind.filter, "EtherCAT ESI File (*.xml)");
    EXPECT_EQ(p.t.dialogs.Requests()[0].start, folder);
    const QByteArray written = Read_All(folder + "/device.xml");
    EXPECT_TRUE(written.startsWith("<?xml"));

    // An existing file: No keeps it, Yes replaces it.
    Write_All(folder + "/device.xml", "keep me");
    p.t.dialogs.Choose(folder + "/device.xml");
    // The queued No answers the overwrite question, so the existing file is left as it was.
    p.t.prompt.No("File already exists. Do you want to overwrite?");
    Create_ESI_File(p.t.ctx);
    EXPECT_EQ(Read_All(folder + "/device.xml"), "keep me");
    p.t.dialogs.Choose(folder + "/device.xml");
    p.t.prompt.Yes("File already exists. Do you want to overwrite?");
    Create_ESI_File(p.t.ctx);
    // Yes replaces the file with exactly the bytes of the first write, since the project has not
    // changed in between.
    EXPECT_EQ(Read_All(folder + "/device.xml"), written);
    // Cancelled: nothing happens.
    p.t.dialogs.Cancel();
    Create_ESI_File(p.t.ctx);
    EXPECT_EQ(p.t.prompt.Count(Kind::Error), 0);
}

TEST(EtherCAT_ESI, NamesOfTheObjectsAndTypes)
{
    // Format_Index3 pads with zeros to three digits; 100 already has three.
    EXPECT_EQ(Format_Index3(0), "000");
    EXPECT_EQ(Format_Index3(7), "007");
    EXPECT_EQ(Format_Index3(99), "099");
    EXPECT_EQ(Format_Index3(100), "100");
    struct Case {
        const char* type;
        int32_t length;
        bool ok;
        const char* dataType;
        int32_t bits;
    };
    // Map_ESI_DataType trims the type and ignores its case. It returns whether the type is
    // accepted, sets the ESI type name, and replaces length with the bits. Bool and the numeric
    // types take their own size whatever the Length. Array gives Length × 8 bits with bounds 0 to
    // Length − 1. String gives (Length + 1) × 8. A refused type leaves length as it was.
    const Case cases[] = {
        {"Bool", 9, true, "BIT", 1},          {" int8 ", 1, true, "SINT", 8},   {"INT16", 1, true, "INT", 16},
        {"Int32", 0, true, "DINT", 32},       {"UInt8", 1, true, "USINT", 8},   {"uint16", 2, true, "UINT", 16},
        {"UInt32", 4, true, "UDINT", 32},     {"Float32", 4, true, "REAL", 32}, {"Array", 10, true, "ARRAY [0..9] OF BYTE", 80},
        {"String", 10, true, "STRING(10)", 88}, {"Word", 2, false, "", 2},
        // Refused Lengths keep their value; the most negative one names its type without overflow.
        {"Array", INT32_MIN, false, "ARRAY [0..-2147483649] OF BYTE", INT32_MIN},
        {"String", 256, false, "STRING(256)", 256},
    };
    for (const Case& c : cases) {
        // A copy, because the call overwrites length with the bit count.
        int32_t length = c.length;
        QString dataType;
        // The type is streamed with each check, so a failure names the case.
        EXPECT_EQ(Map_ESI_DataType(c.type, length, dataType), c.ok) << c.type;
        EXPECT_EQ(dataType, c.dataType) << c.type;
        EXPECT_EQ(length, c.bits) << c.type;
    }
}
