#include "common/Parsers.h"

#include "common/IntText.h"
#include "platform/Trim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {
// A part of a dotted address: decimal digits only, as read by every other program. -1 when the
// text is none (empty, a sign, a prefix, a blank inside); values are capped so that a long run of
// digits cannot overflow.
int64_t Decimal_Part(QStringView part)
{
    if (part.isEmpty() || part.size() > 10) return -1;
    for (QChar ch : part)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return -1;
    int64_t v = 0;
    for (QChar ch : part) v = v * 10 + (ch.unicode() - '0');
    return v;
}

bool In_Range(int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; }

// Cuts text at its first "sep": the part before and the rest after it, both trimmed. False when
// the text holds no "sep".
bool Cut(const QString& text, QChar sep, QString& before, QString& after)
{
    const qsizetype i = text.indexOf(sep);
    if (i < 0) return false;
    before = Trim_Blanks(QStringView(text).left(i));
    after = Trim_Blanks(QStringView(text).mid(i + 1));
    return true;
}
}  // namespace

bool Split_IP_Address(const QString& text, QString& a, QString& b, QString& c, QString& d)
{
    QString rest = Trim_Blanks(text);
    QString* parts[3] = {&a, &b, &c};
    for (QString* part : parts) {
        QString after;
        if (!Cut(rest, QLatin1Char('.'), *part, after)) return false;
        rest = after;
    }
    d = rest;
    for (const QString* part : {&a, &b, &c, &d})
        if (!In_Range(Decimal_Part(*part), 0, 255)) return false;
    return true;
}

bool Decode_IP_Address(const QString& text, uint8_t& a, uint8_t& b, uint8_t& c, uint8_t& d)
{
    uint8_t* bytes[4] = {&a, &b, &c, &d};
    if (text.isEmpty()) {
        for (uint8_t* byte : bytes) *byte = 0;
        return true;
    }
    bool error = false;
    QString rest = text;
    for (int i = 0; i < 4; ++i) {
        // Parts 1 to 3 end at a "."; without one the part is empty. Part 4 is all the rest.
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        const QString part = i == 3 ? rest : (dot >= 0 ? rest.left(dot) : QString());
        const int64_t v = Decimal_Part(Trim_Blanks(part));
        if (In_Range(v, 0, 255)) {
            *bytes[i] = uint8_t(v);
        } else {
            *bytes[i] = 0;
            error = true;
        }
        if (dot >= 0) rest = rest.mid(dot + 1);
    }
    return error;
}

bool Str_Is_True(std::string_view text)
{
    const std::string_view t = Trim_Blanks(text);
    if (t.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if ((t[i] & ~0x20) != "TRUE"[i]) return false;
    return true;
}

bool Str_Is_True(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Str_Is_True(std::string_view(utf8.constData(), size_t(utf8.size())));
}

QChar Get_Decimal_Separator()
{
    const QString point = QLocale::system().decimalPoint();
    if (!point.isEmpty() && (point.at(0) == QLatin1Char(',') || point.at(0) == QLatin1Char('.'))) return point.at(0);
    return QLatin1Char(',');
}

bool Str_To_Double(const QString& text, double& value)
{
    // Whichever mark the user typed stands for the decimal mark; the number is then read in one
    // fixed form, never through the locale (which the program's start-up may have changed).
    static const QRegularExpression form(QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)?$"));
    QString s = Trim_Blanks(text);
    if (!form.match(s).hasMatch()) return false;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    if (s.startsWith(QLatin1Char('+'))) s.remove(0, 1);
    const std::string ascii = s.toStdString();
    double wide = 0;
    const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), wide, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size() || !std::isfinite(wide)) return false;
    value = wide;
    return true;
}

Single_Fit Single_Fit_Of(double value)
{
    // Halfway between the largest single and the next power of two rounds up to infinity; from
    // half the smallest single down, a number rounds to 0.
    const double magnitude = std::fabs(value);
    if (!(magnitude < 0x1.ffffffp+127)) return Single_Fit::Too_Large;
    if (magnitude != 0 && magnitude <= 0x1p-150) return Single_Fit::Too_Small;
    return Single_Fit::Fits;
}

bool Str_To_Float(const QString& text, QChar separator, float& value)
{
    Q_UNUSED(separator);
    double wide = 0;
    if (Str_To_Double(text, wide) && Single_Fit_Of(wide) != Single_Fit::Too_Large) {
        // Beyond the largest single but rounding to it: the conversion itself is left undefined there.
        value = std::fabs(wide) > double(std::numeric_limits<float>::max())
                    ? std::copysign(std::numeric_limits<float>::max(), float(wide > 0 ? 1 : -1))
                    : float(wide);
        return true;
    }
    value = 1.0f;
    return false;
}

namespace {
// A part of a KNX address by the integer text rule ("$1F" and "0x1F" included); -1 when it is no
// number.
int64_t Knx_Part(const QString& part) { return Int_Or(part, -1); }
}  // namespace

bool Check_KNX_Address(const QString& text, bool group, bool allowZero)
{
    const QString s = Trim_Blanks(text);
    const QChar sep = group ? QLatin1Char('/') : QLatin1Char('.');
    const QChar foreign = group ? QLatin1Char('.') : QLatin1Char('/');
    if (s.contains(foreign)) return true;
    QString first, rest;
    if (!Cut(s, sep, first, rest)) return !In_Range(Knx_Part(s), 1, 65535);
    QString second, third;
    if (!Cut(rest, sep, second, third)) {
        // Two levels: main/sub for a group; an individual address needs three parts.
        if (!group) return true;
        const int64_t main = Knx_Part(first), sub = Knx_Part(rest);
        return !In_Range(main, 0, 31) || !In_Range(sub, 0, 2047) || (main == 0 && sub == 0);
    }
    if (third.contains(sep)) return true;
    const int64_t p1 = Knx_Part(first), p2 = Knx_Part(second), p3 = Knx_Part(third);
    const bool allZero = p1 == 0 && p2 == 0 && p3 == 0;
    if (group) return !In_Range(p1, 0, 31) || !In_Range(p2, 0, 7) || !In_Range(p3, 0, 255) || allZero;
    return !In_Range(p1, 0, 15) || !In_Range(p2, 0, 15) || !In_Range(p3, 0, 255) || (allZero && !allowZero);
}

bool Has_No_Dot(const QString& text) { return !text.contains(QLatin1Char('.')); }

bool Name_Of_Station_Chars_Only(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || c == u'-' || c == u'.';
    });
}

bool Device_Name_Of_Station_Fits(const QString& name)
{
    const QString sent = Trim_Blanks(name);
    return !sent.isEmpty() && sent.size() <= kMax_Device_Name_Of_Station && Name_Of_Station_Chars_Only(sent);
}

namespace {
// The name cut to at most `room` characters; a label of a name of station ends in a letter or
// a digit, so no "-" or "." is left at the end of a cut.
QString Cut_Name_Of_Station(QString name, qsizetype room)
{
    if (name.size() <= room) return name;
    name.truncate(room);
    while (name.endsWith(QLatin1Char('-')) || name.endsWith(QLatin1Char('.'))) name.chop(1);
    return name;
}
}  // namespace

QString Name_Of_Station_Key(const QString& name) { return Trim_Blanks(name).toLower(); }

// A character beyond one byte, which no device can be sent, is left out of the proposal.
QString Proposed_Name_Of_Station(const QString& dnsName)
{
    QString name;
    name.reserve(dnsName.size());
    // Descriptions often give capitals ("FENA"), which no device takes; only ASCII is lowered,
    // so that no letter turns into another one the check refuses. A character beyond one byte
    // (U+FFFD where the description held one XML cannot hold) no device can be sent: left out.
    for (const QChar c : dnsName) {
        if (c.unicode() > 0xFF) continue;
        name += c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
    }
    return Cut_Name_Of_Station(Trim_Blanks(name), kMax_Device_Name_Of_Station);
}

QString Proposed_Name_Of_Station(const QString& dnsName, const QStringList& taken)
{
    const QString name = Proposed_Name_Of_Station(dnsName);
    // No name at all is no clash: the network's check tells an empty name on its own.
    if (name.isEmpty()) return name;
    QSet<QString> keys;
    for (const QString& t : taken) keys.insert(Name_Of_Station_Key(t));
    // Each taken name rules out at most one number, so a free one is found within taken.size() + 1.
    QString candidate = name;
    for (qsizetype n = 1; keys.contains(Name_Of_Station_Key(candidate)); ++n) {
        const QString suffix = QLatin1Char('-') + QString::number(n);
        const QString stem = Cut_Name_Of_Station(name, kMax_Device_Name_Of_Station - suffix.size());
        candidate = stem.isEmpty() ? QString::number(n) : stem + suffix;
    }
    return candidate;
}

uint8_t Calc_IOLink_Min_Cycle_Time(const QString& comMode, int inputBits, int outputBits, int& timeUs)
{
    const QString mode = Trim_Blanks(comMode).toUpper();
    const int64_t bitTimeNs = mode == QLatin1String("COM2") ? 26040 : mode == QLatin1String("COM3") ? 4340 : 208330;
    // Byte counts are the bit counts rounded up (integer division truncates towards zero).
    const int64_t t = ((int64_t(inputBits) + 7) / 8 * 12 + (int64_t(outputBits) + 7) / 8 * 14 + 61) * bitTimeNs;
    const auto up = [](int64_t n, int64_t step) { return (n + step - 1) / step; };
    if (t <= 400000) {
        timeUs = 400;
        return 0x04;
    }
    if (t <= 6300000) {
        const int64_t m = up(t, 100000);
        timeUs = int(100 * m);
        return uint8_t(m);
    }
    if (t <= 6400000) {
        timeUs = 6400;
        return 0x40;
    }
    if (t <= 31600000) {
        const int64_t m = up(t - 6400000, 400000);
        timeUs = int(6400 + 400 * m);
        return uint8_t(0x40 + m);
    }
    if (t <= 32000000) {
        timeUs = 32000;
        return 0x80;
    }
    if (t <= 132800000) {
        const int64_t m = up(t - 32000000, 1600000);
        timeUs = int(32000 + 1600 * m);
        return uint8_t(0x80 + m);
    }
    timeUs = 132800;
    return 0xBF;
}

QStringList List_COM_Ports() { return List_COM_Ports(QStringLiteral("/sys/class/tty"), QStringLiteral("/dev")); }

QStringList List_COM_Ports(const QString& sysClassTty, const QString& devDir)
{
    static const QRegularExpression name(QStringLiteral("^(ttyS|ttyUSB|ttyACM)([0-9]{1,6})$"));
    static const QStringList kinds = {QStringLiteral("ttyS"), QStringLiteral("ttyUSB"), QStringLiteral("ttyACM")};
    struct Port {
        int kind;
        int number;
        QString path;
    };
    std::vector<Port> ports;
    const QDir sys(sysClassTty);
    const QDir dev(devDir);
    for (const QString& entry : sys.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const auto m = name.match(entry);
        if (!m.hasMatch()) continue;
        const QDir port(sys.filePath(entry));
        if (!QFileInfo::exists(port.filePath(QStringLiteral("device")))) continue;
        const int kind = int(kinds.indexOf(m.captured(1)));
        if (kind == 0) {
            QFile type(port.filePath(QStringLiteral("type")));
            if (!type.open(QIODevice::ReadOnly)) continue;
            if (Int_Or(Trim_Blanks(QString::fromLatin1(type.read(32))), 0) == 0) continue;
        }
        if (!QFileInfo::exists(dev.filePath(entry))) continue;
        ports.push_back({kind, m.captured(2).toInt(), dev.filePath(entry)});
    }
    std::sort(ports.begin(), ports.end(),
              [](const Port& x, const Port& y) { return x.kind != y.kind ? x.kind < y.kind : x.number < y.number; });
    QStringList out;
    for (const Port& p : ports) out << p.path;
    return out;
}
