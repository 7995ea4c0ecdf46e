/*
 * Checks the bytes of an EDS or GSD description against format rules and returns the problems
 * found as texts, empty when none is found. Both checkers first run Crlf_Lines, which adds
 * line-end and character problems to the same list and hands back the lines. Both then parse every
 * numeric field with Number. Check_EDS collects all sections and keys, upper-cased, into one map
 * and runs each rule over that map: object lists, variables, arrays and records with their
 * sub-sections, PDO mappings, COB-IDs and the PDO counts. Check_GSD decodes each module's
 * identifier bytes into input and output byte counts, sums them over the slots and compares the
 * sums with the keyword limits.
 */
#include "descriptions/FormatChecks.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <optional>
#include <vector>

namespace {

// Splits a file at CR LF; anything else that ends a line is a problem.
QStringList Crlf_Lines(const QByteArray& bytes, QStringList& problems)
{
    // The whole file must end in CR LF. A file that does not still has a last part after its final
    // LF, and that part is returned as a line below.
    if (!bytes.endsWith("\r\n")) problems << QStringLiteral("the last line has no CR LF");
    QList<QByteArray> parts = bytes.split('\n');
    QStringList lines;
    for (int i = 0; i < parts.size(); ++i) {
        QByteArray p = parts[i];
        // The part after the last LF ends no line; it is kept only when it is non-empty.
        if (i + 1 == parts.size()) {
            if (!p.isEmpty()) lines << QString::fromLatin1(p);
            break;
        }
        // Problems use 1-based line numbers, taken from the part's position in the split.
        if (!p.endsWith('\r')) problems << QStringLiteral("line %1 ends in LF alone").arg(i + 1);
        else p.chop(1);
        // A CR that is still present after the final one was removed sits inside the line.
        if (p.contains('\r')) problems << QStringLiteral("line %1 holds a lone CR").arg(i + 1);
        // Only bytes 0x20 to 0x7E pass, so a tab also counts as outside printable ASCII. Each line
        // reports this at most once.
        for (char c : p)
            if (uchar(c) < 0x20 || uchar(c) > 0x7E) {
                problems << QStringLiteral("line %1 holds a character outside printable ASCII").arg(i + 1);
                break;
            }
        // Lines are decoded as Latin-1, so every byte becomes exactly one character and no byte is
        // lost.
        lines << QString::fromLatin1(p);
    }
    return lines;
}

// Numbers as the INI files write them: decimal, or hexadecimal after "0x".
std::optional<qint64> Number(const QString& text)
{
    bool ok = false;
    const QString t = text.trimmed();
    // Surrounding blanks are ignored and the prefix may be in either case. " 0x1A " gives 26 and
    // "12" gives 12. "0x", "" and "abc" give no value, because toLongLong reports the failure
    // through ok.
    const qint64 v = t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) ? t.mid(2).toLongLong(&ok, 16)
                                                                             : t.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// One bracketed section: its upper-cased name and its keys. A repeated key keeps the last value
// written.
struct Section {
    QString name;
    QMap<QString, QString> keys;  // upper-cased key -> value
};

}  // namespace

// Parses everything in one pass, then checks only the collected map. At each failure it adds a
// problem and goes on, so one call reports every problem it finds. Section and key names are
// compared upper-cased; values are compared as written.
QStringList Check_EDS(const QByteArray& bytes)
{
    QStringList problems;
    const QStringList lines = Crlf_Lines(bytes, problems);

    QMap<QString, Section> sections;  // by upper-cased name
    QString current;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // Blank lines and lines starting with ';' carry nothing to check.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']'))) problems << QStringLiteral("line %1: bad section").arg(i + 1);
            // A repeated header reopens the same Section, so the keys of both halves merge, and
            // any key repeated between them is reported below.
            current = line.mid(1, line.size() - 2).toUpper();
            if (sections.contains(current)) problems << QStringLiteral("section [%1] twice").arg(current);
            sections[current].name = current;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // eq <= 0 covers a line with no '=' and a line with an empty key name. A key that comes
        // before the first header has no section to go in.
        if (current.isEmpty() || eq <= 0) {
            problems << QStringLiteral("line %1: not a key in a section").arg(i + 1);
            continue;
        }
        const QString key = line.left(eq).trimmed().toUpper();
        if (sections[current].keys.contains(key)) problems << QStringLiteral("[%1] %2 twice").arg(current, key);
        sections[current].keys[key] = line.mid(eq + 1).trimmed();
    }

    // Each of these sections must be present, even if it is empty.
    for (const char* required : {"FILEINFO", "DEVICEINFO", "MANDATORYOBJECTS"})
        if (!sections.contains(QLatin1String(required))) problems << QStringLiteral("no [%1]").arg(QLatin1String(required));

    // The three object lists: every listed object once, each with its section.
    static const QRegularExpression objectName(QStringLiteral("^[0-9A-F]{4}$"));
    // Captures the owner index and a sub-index of one or two hex digits: "1A00SUB1" gives "1A00"
    // and "1".
    static const QRegularExpression subName(QStringLiteral("^([0-9A-F]{4})SUB([0-9A-F]{1,2})$"));
    // Every object named by any of the three lists, as four upper-case hex digits, so an object
    // repeated across two lists is caught too.
    QSet<QString> listed;
    for (const char* list : {"MANDATORYOBJECTS", "OPTIONALOBJECTS", "MANUFACTUREROBJECTS"}) {
        const Section s = sections.value(QLatin1String(list));
        // An absent list gives an empty Section and no count. That is a problem only when the
        // section itself exists.
        const auto count = Number(s.keys.value(QStringLiteral("SUPPORTEDOBJECTS")));
        if (!count) {
            if (sections.contains(QLatin1String(list))) problems << QStringLiteral("[%1] without SupportedObjects").arg(QLatin1String(list));
            continue;
        }
        // The key count includes SupportedObjects itself: SupportedObjects=3 with entries 1, 2 and
        // 3 makes four keys.
        if (s.keys.size() != *count + 1) problems << QStringLiteral("[%1] lists %2 entries, says %3").arg(QLatin1String(list)).arg(s.keys.size() - 1).arg(*count);
        for (qint64 n = 1; n <= *count; ++n) {
            // Entries are looked up by their decimal position, "1" to "count". A missing entry
            // yields no number and is reported as no index.
            const auto index = Number(s.keys.value(QString::number(n)));
            if (!index || *index < 0 || *index > 0xFFFF) {
                problems << QStringLiteral("[%1] entry %2 is no index").arg(QLatin1String(list)).arg(n);
                continue;
            }
            // Formats the index the way section names are written, zero-padded and upper-cased:
            // 0x1018 gives "1018" and 0x60 gives "0060".
            const QString name = QStringLiteral("%1").arg(*index, 4, 16, QLatin1Char('0')).toUpper();
            if (listed.contains(name)) problems << QStringLiteral("object %1 listed twice").arg(name);
            listed.insert(name);
            if (!sections.contains(name)) problems << QStringLiteral("object %1 listed without its section").arg(name);
        }
    }
    // The list's values are compared as text, so only a value written exactly as "0x" followed by
    // the four digits counts.
    for (const char* mandatory : {"1000", "1001", "1018"})
        if (!sections.value(QStringLiteral("MANDATORYOBJECTS")).keys.values().contains(QStringLiteral("0x") + QLatin1String(mandatory)))
            problems << QStringLiteral("mandatory object %1 not listed").arg(QLatin1String(mandatory));

    static const QSet<QString> accessTypes = {QStringLiteral("ro"), QStringLiteral("wo"), QStringLiteral("rw"),
                                              QStringLiteral("rwr"), QStringLiteral("rww"), QStringLiteral("const")};
    // Checks one variable entry. An absent ObjectType counts as 0x7 and an absent PDOMapping as
    // "0", so only values that are present and wrong are reported. AccessType is compared
    // lower-cased against the six accepted texts.
    auto checkVariable = [&](const Section& s) {
        if (!s.keys.contains(QStringLiteral("PARAMETERNAME"))) problems << QStringLiteral("[%1] has no ParameterName").arg(s.name);
        const auto type = Number(s.keys.value(QStringLiteral("OBJECTTYPE"), QStringLiteral("0x7")));
        if (!type || *type != 7) problems << QStringLiteral("[%1] is not a variable").arg(s.name);
        const auto dataType = Number(s.keys.value(QStringLiteral("DATATYPE")));
        if (!dataType || *dataType < 1 || *dataType > 0x1B) problems << QStringLiteral("[%1] has no valid DataType").arg(s.name);
        if (!accessTypes.contains(s.keys.value(QStringLiteral("ACCESSTYPE")).toLower()))
            problems << QStringLiteral("[%1] has no valid AccessType").arg(s.name);
        const QString mapping = s.keys.value(QStringLiteral("PDOMAPPING"), QStringLiteral("0"));
        if (mapping != QStringLiteral("0") && mapping != QStringLiteral("1"))
            problems << QStringLiteral("[%1] has a PDOMapping that is neither 0 nor 1").arg(s.name);
    };

    // Maps each owner index to the sub-indices present, parsed from hex. It is filled before the
    // object loop because the SubNumber and owner checks need the complete sets. Every sub-section
    // is also checked as a variable here.
    QMap<QString, QSet<int>> subsOf;
    for (const Section& s : sections) {
        const auto m = subName.match(s.name);
        if (m.hasMatch()) {
            subsOf[m.captured(1)].insert(m.captured(2).toInt(nullptr, 16));
            checkVariable(s);
        }
    }
    for (const Section& s : sections) {
        // A section that is not a four-digit object must be a sub-section or one of the known
        // non-object sections. In either case it skips the object checks.
        if (!objectName.match(s.name).hasMatch()) {
            if (!subName.match(s.name).hasMatch() && !QSet<QString>{QStringLiteral("FILEINFO"), QStringLiteral("DEVICEINFO"),
                    QStringLiteral("COMMENTS"), QStringLiteral("DUMMYUSAGE"), QStringLiteral("MANDATORYOBJECTS"),
                    QStringLiteral("OPTIONALOBJECTS"), QStringLiteral("MANUFACTUREROBJECTS")}.contains(s.name))
                problems << QStringLiteral("unknown section [%1]").arg(s.name);
            continue;
        }
        if (!listed.contains(s.name)) problems << QStringLiteral("object %1 is in no object list").arg(s.name);
        // An object without SubNumber is a plain variable, so any sub-section under its index is a
        // problem.
        if (!s.keys.contains(QStringLiteral("SUBNUMBER"))) {
            checkVariable(s);
            if (subsOf.contains(s.name)) problems << QStringLiteral("variable %1 has sub-sections").arg(s.name);
            continue;
        }
        const auto type = Number(s.keys.value(QStringLiteral("OBJECTTYPE")));
        if (!type || (*type != 8 && *type != 9)) problems << QStringLiteral("[%1] has sub-entries but is no array or record").arg(s.name);
        const auto subNumber = Number(s.keys.value(QStringLiteral("SUBNUMBER")));
        // SubNumber must equal the number of distinct sub-indices present, counting sub-index 0.
        // An unreadable SubNumber is reported the same way.
        if (!subNumber || *subNumber != subsOf.value(s.name).size())
            problems << QStringLiteral("[%1] SubNumber %2 but %3 sub-sections").arg(s.name, s.keys.value(QStringLiteral("SUBNUMBER"))).arg(subsOf.value(s.name).size());
        const QString sub0 = s.name + QStringLiteral("SUB0");
        if (!sections.contains(sub0)) problems << QStringLiteral("[%1] has no sub-index 0").arg(s.name);
        else if (Number(sections[sub0].keys.value(QStringLiteral("DATATYPE"))) != 5)
            problems << QStringLiteral("[%1] sub-index 0 is not UNSIGNED8").arg(s.name);
    }
    // Sub-sections belong to no record when their owner is missing or has no SubNumber, as a plain
    // variable does not.
    for (const QString& owner : subsOf.keys())
        if (!sections.contains(owner) || !sections[owner].keys.contains(QStringLiteral("SUBNUMBER")))
            problems << QStringLiteral("sub-sections of %1 without their record").arg(owner);

    // The PDO counts and the objects that the mapping entries name.
    int rx = 0, tx = 0;
    // Counts the receive and transmit communication objects among the listed ones, and follows the
    // entries of the mapping objects. Sections that no list names are not counted.
    for (const QString& name : listed) {
        const int index = name.toInt(nullptr, 16);
        if (index >= 0x1400 && index <= 0x15FF) ++rx;
        if (index >= 0x1800 && index <= 0x19FF) ++tx;
        if ((index >= 0x1600 && index <= 0x17FF) || (index >= 0x1A00 && index <= 0x1BFF)) {
            for (int sub : subsOf.value(name)) {
                // Only entries from sub-index 1 upward are read as mappings.
                if (sub == 0) continue;
                // The sub-index is written in upper-case hex without padding, matching the section
                // names: sub 10 of 1600 gives "1600SUBA".
                const QString sname = QStringLiteral("%1SUB%2").arg(name).arg(sub, 0, 16).toUpper();
                const auto value = Number(sections.value(sname).keys.value(QStringLiteral("DEFAULTVALUE")));
                if (!value) { problems << QStringLiteral("[%1] maps nothing").arg(sname); continue; }
                // The default value packs index, sub-index and bit length. 0x60000108 names
                // "6000SUB1" with length 8, and it passes only if that entry has DataType 5 and
                // PDOMapping 1.
                const QString target = QStringLiteral("%1SUB%2").arg((*value >> 16) & 0xFFFF, 4, 16, QLatin1Char('0')).arg((*value >> 8) & 0xFF, 0, 16).toUpper();
                if (!sections.contains(target)) problems << QStringLiteral("[%1] maps the missing entry %2").arg(sname, target);
                else if ((*value & 0xFF) != 8 || Number(sections[target].keys.value(QStringLiteral("DATATYPE"))) != 5)
                    problems << QStringLiteral("[%1] maps %2 with a length that is not its type's").arg(sname, target);
                else if (sections[target].keys.value(QStringLiteral("PDOMAPPING")) != QStringLiteral("1"))
                    problems << QStringLiteral("[%1] maps %2, which is not mappable").arg(sname, target);
            }
        }
    }
    // A PDO's COB-ID (sub-index 1 of its communication parameter): CiA 301 keeps some
    // identifiers for other services, and a CAN identifier has one transmitter, so the PDOs of one
    // direction take identifiers of their own.
    static const std::pair<qint64, qint64> restricted[] = {{0x000, 0x07F}, {0x101, 0x180}, {0x581, 0x5FF},
                                                           {0x601, 0x67F}, {0x6E0, 0x6FF}, {0x701, 0x7FF}};
    // One map per direction, so a receive PDO and a transmit PDO may share an identifier.
    QMap<qint64, QString> cobIds[2];  // receive, transmit: COB-ID -> the object that has it
    for (const QString& name : listed) {
        const int index = name.toInt(nullptr, 16);
        const bool receive = index >= 0x1400 && index <= 0x15FF;
        // Only the communication parameter objects carry a COB-ID, in their sub-index 1.
        if (!receive && !(index >= 0x1800 && index <= 0x19FF)) continue;
        // "$NODEID+offset" follows the node ID (1 to 127): checked for the first and the last.
        QString text = sections.value(name + QStringLiteral("SUB1")).keys.value(QStringLiteral("DEFAULTVALUE"));
        const QString nodeId = QStringLiteral("$NODEID+");
        // The prefix may be in any case, and the rest is parsed as a plain number: "$NODEID+0x180"
        // gives 0x180.
        const bool relative = text.startsWith(nodeId, Qt::CaseInsensitive);
        const auto value = Number(relative ? text.mid(nodeId.size()) : text);
        if (!value) {
            problems << QStringLiteral("[%1sub1] has no COB-ID").arg(name);
            continue;
        }
        // A node-relative identifier is checked at node 1 and at node 127; an absolute one is
        // checked as it stands. The mask keeps the low 11 bits. "$NODEID+0x180" gives 0x181 and
        // 0x1FF, and both lie outside the listed ranges.
        for (const qint64 node : relative ? std::vector<qint64>{1, 127} : std::vector<qint64>{0}) {
            const qint64 cobId = (*value + node) & 0x7FF;
            for (const auto& [low, high] : restricted)
                if (cobId >= low && cobId <= high)
                    problems << QStringLiteral("[%1sub1] COB-ID 0x%2 is restricted").arg(name).arg(cobId, 0, 16);
        }
        // Node-relative identifiers are keyed above 0xFFFF, so they clash with the same offset and
        // not with absolute ones. "$NODEID+0x180" becomes 0x10180, while "0x200" stays 0x200.
        const qint64 key = relative ? 0x10000 + *value : (*value & 0x7FF);  // node-relative ones apart
        QMap<qint64, QString>& taken = cobIds[receive ? 0 : 1];
        // The message names the object that took the identifier first.
        if (taken.contains(key)) problems << QStringLiteral("[%1sub1] has the COB-ID of [%2sub1]").arg(name, taken[key]);
        taken.insert(key, name);
    }

    const Section device = sections.value(QStringLiteral("DEVICEINFO"));
    // An optional that is missing or unreadable compares unequal to any count, so a missing
    // NrOfRXPDO or NrOfTXPDO is reported here too.
    if (Number(device.keys.value(QStringLiteral("NROFRXPDO"))) != rx) problems << QStringLiteral("NrOfRXPDO is not the receive PDO count");
    if (Number(device.keys.value(QStringLiteral("NROFTXPDO"))) != tx) problems << QStringLiteral("NrOfTXPDO is not the transmit PDO count");
    return problems;
}

// Reads the lines in one pass. A Module line consumes the two lines after it, a Slot line records
// its default module, and any other key line goes into keys. The limits and the slots' summed
// module lengths are checked afterwards.
QStringList Check_GSD(const QByteArray& bytes)
{
    QStringList problems;
    const QStringList lines = Crlf_Lines(bytes, problems);

    QMap<QString, QString> keys;
    // The byte counts of one module's inputs and outputs, as its identifier bytes state them.
    struct Module {
        int in = 0, out = 0;
    };
    QMap<int, Module> modules;  // by reference number
    QList<int> slotModules;
    // A keyword, optionally followed by a numeric argument in parentheses, then its value after
    // '='.
    static const QRegularExpression keyLine(QStringLiteral("^([A-Za-z0-9_.]+(?:\\([0-9]+\\))?)\\s*=\\s*(.*)$"));
    static const QRegularExpression moduleLine(QStringLiteral("^Module\\s*=\\s*\"[^\"]*\"\\s*(.*)$"));
    // Captures the slot number, the reference number of the default module and the list of allowed
    // references.
    static const QRegularExpression slotLine(QStringLiteral("^Slot\\(([0-9]+)\\)\\s*=\\s*\"[^\"]*\"\\s+([0-9]+)\\s+(.+)$"));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        // Module and Slot lines are tried before keyLine, which would also match them.
        if (const auto m = moduleLine.match(line); m.hasMatch()) {
            // The identifier bytes, special format: the header byte says how many length bytes
            // follow (output before input) and how many maker bytes close the identifier.
            QList<int> ids;
            // An unreadable or out-of-range byte is kept as 0, so the bytes after it stay in their
            // positions.
            for (const QString& b : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const auto v = Number(b);
                if (!v || *v < 0 || *v > 255) problems << QStringLiteral("line %1: bad identifier byte").arg(i + 1);
                ids << int(v.value_or(0));
            }
            Module mod;
            qsizetype p = 0;
            while (p < ids.size()) {
                const int head = ids[p++];
                // General format. Bits 0x10 and 0x20 mark input and output, the low nibble plus
                // one is the count, and bit 0x40 doubles it to words. 0x13 adds 4 input bytes,
                // 0x53 adds 8, and 0x31 adds 2 in each direction.
                if ((head & 0x30) != 0 || (head & 0xC0) == 0) {  // general format
                    const int len = ((head & 0x0F) + 1) * ((head & 0x40) ? 2 : 1);
                    if (head & 0x10) mod.in += len;
                    if (head & 0x20) mod.out += len;
                    continue;
                }
                // Reads one length byte: its low six bits plus one, doubled when bit 0x40 is set.
                // A missing byte is reported and adds nothing.
                auto length = [&](int& into) {
                    if (p >= ids.size()) { problems << QStringLiteral("line %1: length byte missing").arg(i + 1); return; }
                    const int l = ids[p++];
                    into += ((l & 0x3F) + 1) * ((l & 0x40) ? 2 : 1);
                };
                // Special format. The output length byte comes before the input one, so
                // 0xC0,0x07,0x03 gives 8 output bytes and 4 input bytes.
                if (head & 0x80) length(mod.out);
                if (head & 0x40) length(mod.in);
                // The low nibble counts the maker bytes to skip. Running past the end is reported
                // and also ends the loop.
                p += head & 0x0F;  // maker-specific bytes
                if (p > ids.size()) problems << QStringLiteral("line %1: maker bytes missing").arg(i + 1);
            }
            // The next line is the module's reference number, then EndModule.
            bool ok = false;
            // A missing or non-numeric next line leaves ok false. When a reference repeats, the
            // first module is kept.
            const int ref = i + 1 < lines.size() ? lines[i + 1].trimmed().toInt(&ok) : 0;
            if (!ok) problems << QStringLiteral("line %1: module without its reference number").arg(i + 1);
            else if (modules.contains(ref)) problems << QStringLiteral("module reference %1 twice").arg(ref);
            else modules[ref] = mod;
            if (i + 2 >= lines.size() || lines[i + 2].trimmed() != QStringLiteral("EndModule"))
                problems << QStringLiteral("line %1: module not closed by EndModule").arg(i + 1);
            // Skips the reference line and the EndModule line whether or not they were right, so
            // neither is read as a key.
            i += 2;
            continue;
        }
        if (const auto m = slotLine.match(line); m.hasMatch()) {
            // The default module is recorded even when it is undefined or not allowed, so the
            // summing below still reports it.
            slotModules << m.captured(2).toInt();
            // The allowed list is split at blanks, commas and hyphens, and the default's number
            // must be one of the resulting tokens, as written.
            if (!m.captured(3).split(QRegularExpression(QStringLiteral("[ ,-]+")), Qt::SkipEmptyParts).contains(m.captured(2)))
                problems << QStringLiteral("line %1: the slot's default module is not allowed in it").arg(i + 1);
            continue;
        }
        // Lines that match nothing are ignored. A repeated keyword keeps its last value.
        if (const auto m = keyLine.match(line); m.hasMatch()) keys[m.captured(1)] = m.captured(2).trimmed();
    }

    for (const char* k : {"GSD_Revision", "Vendor_Name", "Model_Name", "Ident_Number", "Modular_Station",
                          "Max_Module", "Max_Input_Len", "Max_Output_Len", "Max_Data_Len"})
        if (!keys.contains(QLatin1String(k))) problems << QStringLiteral("keyword %1 missing").arg(QLatin1String(k));
    // An absent or unreadable limit becomes -1 and fails the range checks below, so it is reported
    // as out of range as well as missing.
    const qint64 maxIn = Number(keys.value(QStringLiteral("Max_Input_Len"))).value_or(-1);
    const qint64 maxOut = Number(keys.value(QStringLiteral("Max_Output_Len"))).value_or(-1);
    const qint64 maxData = Number(keys.value(QStringLiteral("Max_Data_Len"))).value_or(-1);
    const qint64 maxModule = Number(keys.value(QStringLiteral("Max_Module"))).value_or(-1);
    if (maxIn < 0 || maxIn > 244) problems << QStringLiteral("Max_Input_Len outside 0..244");
    if (maxOut < 0 || maxOut > 244) problems << QStringLiteral("Max_Output_Len outside 0..244");
    if (maxData < 0 || maxData > 488) problems << QStringLiteral("Max_Data_Len outside 0..488");
    // Max_Data_Len must cover inputs and outputs together: 100 and 200 need at least 300.
    if (maxData < maxIn + maxOut) problems << QStringLiteral("Max_Data_Len below the inputs and outputs");
    if (maxModule < 1) problems << QStringLiteral("Max_Module below 1");
    // When Max_Module is missing it is -1, so any slot at all exceeds it.
    if (slotModules.size() > maxModule) problems << QStringLiteral("more slots than Max_Module");

    int in = 0, out = 0;
    // Sums the modules that the slots name; a module counts once for each slot that names it.
    for (int ref : slotModules) {
        if (!modules.contains(ref)) {
            problems << QStringLiteral("a slot names the undefined module %1").arg(ref);
            continue;
        }
        in += modules[ref].in;
        out += modules[ref].out;
    }
    // The inputs and outputs of all slots must equal the stated maxima exactly; staying below them
    // is not enough.
    if (in != maxIn) problems << QStringLiteral("the slots' inputs (%1) are not Max_Input_Len").arg(in);
    if (out != maxOut) problems << QStringLiteral("the slots' outputs (%1) are not Max_Output_Len").arg(out);
    return problems;
}
