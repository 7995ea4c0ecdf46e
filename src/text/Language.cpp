/*
 * Keeps the numbered text table and fills placeholders in its texts. Construction sets every slot
 * to one blank. Load_Default_Lang replaces the slots with built-in texts, which are read once from
 * the ":/texts" resource folder. Read_Lang_File and Apply_Lang_Text lay a language file over the
 * current slots line by line. Load_Language chains these steps: built-ins first, then the chosen
 * language file or English. Fill and its wrappers substitute %-placeholders in order with no
 * printf-style formatter.
 */
#include "text/Language.h"

#include "platform/TextCodec.h"
#include "text/LanguageFiles.h"
#include "platform/SafeSave.h"
#include "platform/Trim.h"
#include "platform/Xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <vector>

namespace {
const QString kBlank = QStringLiteral(" ");
const QString kEmpty;
constexpr QChar kPilcrow = QChar(0x00B6);

bool Parse_Slot_Number(const QString& s, int& n)
{
    // A plain decimal number with an optional sign (range is checked by the caller).
    if (s.isEmpty()) return false;
    bool ok = false;
    // Base 10 only, so "12" and "-3" pass while "0x1F" or "1a" are refused; values beyond int are
    // refused rather than wrapped by the cast.
    const long long v = s.toLongLong(&ok, 10);
    if (!ok) return false;
    if (v < INT_MIN || v > INT_MAX) return false;
    n = int(v);
    return true;
}

}  // namespace

namespace {
std::vector<QString> Load_Builtin_Slots()
{
    // The built-in files are read in name order with limit Num_Slots. A later file's line for the
    // same slot overrides an earlier one, and built-ins can reach the slots of 3600 and above that
    // a language file cannot.
    std::vector<QString> slots(TLangList::Num_Slots);
    const QDir dir(QStringLiteral(":/texts"));
    const QStringList files = dir.entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name);
    TLangList table;  // constructed blank; we only use its line reader
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly)) table.Apply_Lang_Text(Decode_Text_File(f.readAll()), TLangList::Num_Slots);
    }
    // A slot that no built-in file set keeps the single blank from the constructor.
    for (int i = 0; i < TLangList::Num_Slots; ++i) slots[size_t(i)] = table[i];
    return slots;
}

const std::vector<QString>& Builtin_Slots()
{
    // This local static is loaded on first use only, and its initialization is thread-safe under
    // C++11.
    static const std::vector<QString> slots = Load_Builtin_Slots();
    return slots;
}
}  // namespace

TLangList::TLangList()
{
    // A single blank, not an empty text, marks a slot with no text; Has_Builtin_Text relies on
    // this.
    slots_.fill(kBlank, Num_Slots);
}

const QString& TLangList::operator[](int n) const
{
    // A reference to a static empty string is returned, so it stays valid for out-of-range
    // numbers.
    if (n < 0 || n >= slots_.size()) return kEmpty;
    return slots_.at(n);
}

void TLangList::Set(int n, const QString& text)
{
    if (n >= 0 && n < slots_.size()) slots_[n] = text;
}

void TLangList::Load_Default_Lang()
{
    const auto& builtin = Builtin_Slots();
    // After the clear, the table holds exactly the built-in slots, Num_Slots of them, whatever a
    // language file had set.
    slots_.clear();
    slots_.reserve(Num_Slots);
    for (const QString& s : builtin) slots_.append(s);
}

bool Has_Builtin_Text(int n)
{
    const auto& builtin = Builtin_Slots();
    // A built-in text that is exactly one blank counts as no text.
    return n >= 0 && n < int(builtin.size()) && builtin[size_t(n)] != kBlank;
}

void TLangList::Apply_Lang_Text(const QString& text, int limit)
{
    // CR LF, LF and CR line endings are all accepted.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString& raw : lines) {
        const QString line = Trim_Blanks(raw);
        if (!line.startsWith(QStringLiteral("STR"))) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        // The number runs from after "STR" up to the separator just before "=". A line written
        // without the separator ("STR12=x") keeps all of its digits here.
        QString numberText = line.mid(3, eq - 3);
        // One trailing non-digit before "=" is dropped: "STR12 =x" and "STR12:=x" both give "12",
        // and "STR12=x" keeps "12".
        if (!numberText.isEmpty() && !numberText.back().isDigit()) numberText.chop(1);
        int n = 0;
        if (!Parse_Slot_Number(Trim_Blanks(numberText), n)) continue;
        // With the default limit of 3600, a line for slot 3600 to 3999 is ignored and the built-in
        // text stays.
        if (n < 0 || n >= std::min(limit, int(slots_.size()))) continue;
        QString value = Trim_Blanks(line.mid(eq + 1));
        // An empty value leaves the slot as it was, not blanked.
        if (value.isEmpty()) continue;
        // "/#/" starts a trailing comment: "Open /#/ menu" gives "Open", and a value that is only
        // a comment is skipped.
        const qsizetype comment = value.indexOf(QStringLiteral("/#/"));
        if (comment >= 0) {
            value = Trim_Blanks(value.left(comment));
            if (value.isEmpty()) continue;
        }
        // Pilcrows keep blanks that trimming would remove: "¶  Name: ¶x" gives "  Name: ", since
        // the text is cut at the closing pilcrow.
        if (value.startsWith(kPilcrow)) value.remove(0, 1);
        const qsizetype closing = value.indexOf(kPilcrow);
        if (closing >= 0) value.truncate(closing);
        // A later line for the same slot overwrites an earlier one.
        slots_[n] = value;
    }
}

bool TLangList::Read_Lang_File(const QString& path, QString* problem, QString* windows1252Line,
                               QString* halfSurrogateLine)
{
    // A FIFO would hang the start, a link to a device never end the read: only a regular file
    // is opened.
    if (const QString what = Not_Regular_File(path); !what.isEmpty()) {
        if (problem) *problem = what;
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (problem) *problem = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    // Read whole and decoded, a file costs many times its size: a huge one is refused. No more
    // than the bound is read, whatever the size said a moment before.
    const QByteArray bytes = Read_At_Most(f, kLanguage_Max_Bytes);
    // Either the size reported by the file or the bytes actually read may exceed the bound; the
    // text is then never applied, so the table stays unchanged.
    if (f.size() > kLanguage_Max_Bytes || bytes.size() > kLanguage_Max_Bytes) {
        if (problem) *problem = Too_Large_Message(path, std::max(f.size(), qint64(bytes.size())), kLanguage_Max_Bytes);
        return false;
    }
    // The default limit applies here, so a file reaches only slots below Num_Lang_Str.
    Apply_Lang_Text(Decode_Text_File(bytes, windows1252Line, halfSurrogateLine));
    return true;
}

QString Load_Language(TLangList& list, const QString& languageDir, QString& languageName, Language_Windows1252* windows1252)
{
    const auto read = [&](const QString& path) {
        QString problem, line, halfSurrogateLine;
        list.Read_Lang_File(path, &problem, &line, &halfSurrogateLine);
        // The out-parameter is written only when a line was reported; otherwise the caller's value
        // stays.
        if (windows1252 && (!line.isEmpty() || !halfSurrogateLine.isEmpty())) *windows1252 = {path, line, halfSurrogateLine};
        return problem;
    };
    // Built-ins go in first, so a missing or unreadable file still leaves every text filled.
    list.Load_Default_Lang();
    // A name that would leave the folder finds no file.
    const QString chosen = languageName.isEmpty() ? QString() : Find_Language_File(languageDir, languageName);
    // A chosen file that exists but fails returns its problem, with no fallback to English.
    if (!chosen.isEmpty()) return read(chosen);
    // languageName becomes "English" through the reference even when no "English.lng" exists.
    languageName = QStringLiteral("English");
    const QString english = Find_Language_File(languageDir, languageName);
    return english.isEmpty() ? QString() : read(english);
}

namespace {
template <typename Render>
QString Fill(const QString& format, qsizetype count, Render render)
{
    QString out;
    out.reserve(format.size() + 16);
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // A '%' that ends the format has no letter after it and is copied as it stands.
        if (c == QLatin1Char('%') && i + 1 < format.size()) {
            const QChar k = format.at(i + 1);
            if (k == QLatin1Char('%')) {
                out.append(QLatin1Char('%'));
                ++i;
                continue;
            }
            // A placeholder is filled only while arguments remain: "%d of %d" with one argument 5
            // gives "5 of %d". For an unknown letter such as "%f", the '%' is copied and the 'f'
            // follows on the next pass.
            if ((k == QLatin1Char('d') || k == QLatin1Char('i') || k == QLatin1Char('u') || k == QLatin1Char('s') ||
                 k == QLatin1Char('x') || k == QLatin1Char('X')) && next < count) {
                out.append(render(next++, k));
                ++i;
                continue;
            }
        }
        out.append(c);
    }
    return out;
}
}  // namespace

QString Fill_Text(const QString& format, std::initializer_list<QString> args)
{
    const std::vector<QString> v(args);
    // Text arguments ignore the letter, so "%d" takes the text unchanged.
    return Fill(format, qsizetype(v.size()), [&](qsizetype i, QChar) { return v[size_t(i)]; });
}

QString Fill_Text_List(const QString& format, const QStringList& args)
{
    return Fill(format, args.size(), [&](qsizetype i, QChar) { return args.at(i); });
}

QString Fill_Text(const QString& format, std::initializer_list<long long> args)
{
    const std::vector<long long> v(args);
    return Fill(format, qsizetype(v.size()), [&](qsizetype i, QChar k) {
        // For "%x" 255 gives "ff" and for "%X" "FF"; other letters give decimal.
        if (k == QLatin1Char('x')) return QString::number(v[size_t(i)], 16);
        if (k == QLatin1Char('X')) return QString::number(v[size_t(i)], 16).toUpper();
        return QString::number(v[size_t(i)]);
    });
}
