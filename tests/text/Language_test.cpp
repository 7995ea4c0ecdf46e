#include "text/Language.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
QString Slot_After(const QString& fileText, int n)
{
    TLangList list;
    list.Load_Default_Lang();
    list.Apply_Lang_Text(fileText);
    return list[n];
}
}  // namespace

TEST(Language, BuiltInTextsFillTheirSlotsAndOthersHoldOneBlank)
{
    TLangList list;
    list.Load_Default_Lang();
    ASSERT_EQ(list.size(), TLangList::Num_Lang_Str);
    EXPECT_EQ(list[0], "Begin");
    EXPECT_EQ(list[9], "None Configuration Opened ");  // closing blank kept
    EXPECT_EQ(list[902], "Error!!! Copy a valid row before Paste it");
    EXPECT_EQ(list[TLangList::Num_Lang_Str - 1], " ");
    EXPECT_EQ(list[TLangList::Num_Lang_Str], "");
}

TEST(Language, LineRules)
{
    const QString pilcrow = QString(QChar(0x00B6));
    struct Case {
        QString line;
        int slot;
        QString expected;
    };
    const Case cases[] = {
        {"STR5 =Fünf", 5, "Fünf"},
        {"   STR5 =  padded  \t", 5, "padded"},
        {"str5 =lower", 5, "Step 5"},                        // not upper case
        {"STR3640 =out", 0, "Begin"},                         // out of range: nothing changes
        {"STR-1 =neg", 0, "Begin"},
        {"STR5 =", 5, "Step 5"},                              // empty text keeps the built-in
        {"STR5 =/#/ only a comment", 5, "Step 5"},
        {"STR5 =text /#/ comment", 5, "text"},
        {"STR5 =" + pilcrow + "  kept  " + pilcrow + " tail", 5, "  kept  "},
        {"STR5 =" + pilcrow + pilcrow, 5, ""},
        {"STR5 =" + pilcrow + " a /#/ b" + pilcrow, 5, " a"},
        {"STR12=twelve", 12, "twelve"},                       // no separator: all digits read
        {"STR1=one", 1, "one"},
        {"STR5 x", 5, "Step 5"},                              // no "="
        {"STRab =x", 5, "Step 5"},
        {"STR5 =a=b", 5, "a=b"},
        {"STR5 =first\nSTR5 =second", 5, "second"},           // later line wins
        {"STR5 =crlf\r\nSTR6 =six", 6, "six"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Slot_After(c.line, c.slot), c.expected) << c.line.toStdString();
}

TEST(Language, FileEncodings)
{
    QTemporaryDir dir;
    const QString text = QStringLiteral("STR5 =Größe €");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE);
    const Case cases[] = {
        {"utf8-bom", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"utf8", text.toUtf8()},
        {"utf16le", QByteArray("\xFF\xFE") + QByteArray(le(text))},
        {"utf16be", QByteArray("\xFE\xFF") + QByteArray(be(text))},
        {"cp1252", QByteArray("STR5 =Gr\xF6\xDF" "e \x80")},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".lng");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        TLangList list;
        list.Load_Default_Lang();
        ASSERT_TRUE(list.Read_Lang_File(path));
        EXPECT_EQ(list[5], text.mid(6)) << c.name;
    }
}

// An 8-bit editor's line added to a UTF-8 file: each line reads as written, and the first one
// read as Windows-1252 is named for the warning; a file wholly UTF-8 names none.
TEST(Language, EachLineOfAMixedFileReadsAsWrittenAndTheEightBitOneIsNamed)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
        const char* line;  // the line to name; empty: none
    } cases[] = {
        {"Mixed", QByteArray("STR5 =Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC\r\nSTR6 =M\xFCller \x80\r\nSTR7 =Stra\xDF" "e\r\n"),
         "STR6 =M\u00FCller \u20AC"},
        // Saved as UTF-8 with its mark, then edited by an 8-bit editor that kept the mark.
        {"MixedMarked", QByteArray("\xEF\xBB\xBFSTR5 =Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC\nSTR6 =M\xFCller \x80\nSTR7 =Stra\xDF" "e\n"),
         "STR6 =M\u00FCller \u20AC"},
        {"Utf8", QByteArray("STR5 =Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC\nSTR6 =M\xC3\xBCller \xE2\x82\xAC\nSTR7 =Stra\xC3\x9F" "e"), ""},
    };
    for (const auto& c : cases) {
        QFile f(dir.filePath(QString::fromLatin1(c.name) + ".lng"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        TLangList list;
        QString name = QString::fromLatin1(c.name);
        Language_Windows1252 found;
        EXPECT_TRUE(Load_Language(list, dir.path(), name, &found).isEmpty()) << c.name;
        EXPECT_EQ(list[5], QStringLiteral("Gr\u00F6\u00DFe \u20AC")) << c.name;
        EXPECT_EQ(list[6], QStringLiteral("M\u00FCller \u20AC")) << c.name;
        EXPECT_EQ(list[7], QStringLiteral("Stra\u00DFe")) << c.name;
        EXPECT_EQ(found.line, QString::fromUtf8(c.line)) << c.name;
        EXPECT_EQ(found.file, *c.line ? f.fileName() : QString()) << c.name;
    }
}

// A UTF-16 file (either byte order) with half of a surrogate pair in one line: every other line
// reads as written, that line shows U+FFFD where the half stood, and it is named for the warning.
TEST(Language, HalfASurrogatePairInUtf16TouchesOnlyItsLineAndIsNamed)
{
    QTemporaryDir dir;
    QString text = QStringLiteral("STR5 =Gr\u00f6\u00dfe \U0001F600\r\nSTR6 =M?ller\r\nSTR7 =Stra\u00dfe\r\n");
    text[text.indexOf(QLatin1Char('?'))] = QChar(0xDC00);  // a low half with no high half before it
    QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"Utf16le", QByteArray("\xFF\xFE") + QByteArray(le(text))},
        {"Utf16be", QByteArray("\xFE\xFF") + QByteArray(be(text))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(dir.filePath(QString::fromLatin1(c.name) + ".lng"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(c.bytes), c.bytes.size());
        f.close();
        TLangList list;
        QString name = QString::fromLatin1(c.name);
        Language_Windows1252 found;
        EXPECT_TRUE(Load_Language(list, dir.path(), name, &found).isEmpty());
        EXPECT_EQ(list[5], QStringLiteral("Gr\u00f6\u00dfe \U0001F600"));
        EXPECT_EQ(list[6], QStringLiteral("M\uFFFDller"));
        EXPECT_EQ(list[7], QStringLiteral("Stra\u00dfe"));
        EXPECT_EQ(found.halfSurrogateLine, QStringLiteral("STR6 =M\uFFFDller"));
        EXPECT_EQ(found.file, f.fileName());
        EXPECT_TRUE(found.line.isEmpty());
    }
}

TEST(Language, LoadLanguageFallsBackToEnglishAndReloadsWhole)
{
    QTemporaryDir dir;
    {
        QFile f(dir.filePath("Italiano.lng"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("STR5 =Passo 5\nSTR0 =Inizio\n");
    }
    {
        QFile f(dir.filePath("Deutsch.lng"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("STR0 =Anfang\n");
    }
    TLangList list;
    QString name = QStringLiteral("Italiano");
    Load_Language(list, dir.path(), name);
    EXPECT_EQ(list[5], "Passo 5");
    name = QStringLiteral("Deutsch");
    Load_Language(list, dir.path(), name);
    EXPECT_EQ(list[0], "Anfang");
    EXPECT_EQ(list[5], "Step 5");  // nothing of the previous language remains
    name = QStringLiteral("Klingon");
    Load_Language(list, dir.path(), name);
    EXPECT_EQ(name, "English");
    EXPECT_EQ(list[0], "Begin");
}

TEST(Language, FillTextFillsOnlyItsPlaceholders)
{
    EXPECT_EQ(Fill_Text(QStringLiteral("Error row %d!! Position Must be Between 0 and %d"), {7LL, 255LL}),
              "Error row 7!! Position Must be Between 0 and 255");
    // A translated text with stray or surplus placeholders is harmless.
    EXPECT_EQ(Fill_Text(QStringLiteral("%s %n %d %d 100%%"), {1LL}), "1 %n %d %d 100%");
    EXPECT_EQ(Fill_Text(QStringLiteral("[%s]"), {QStringLiteral("%d")}), "[%d]");
}

// The build writes LANGUAGE/English.lng into the program folder from the built-in texts. Read over
// a table in which every slot holds something else, it must give back every built-in text exactly,
// blanks kept by "¶" included, and touch no slot without one.
TEST(Language, TheBuiltEnglishFileHoldsEveryBuiltInText)
{
    TLangList builtin;
    builtin.Load_Default_Lang();
    TLangList list;
    for (int n = 0; n < TLangList::Num_Lang_Str; ++n) list.Set(n, QStringLiteral("#%1").arg(n));
    ASSERT_TRUE(list.Read_Lang_File(QStringLiteral(MARVANE_ENGLISH_LNG)));
    for (int n = 0; n < TLangList::Num_Lang_Str; ++n) {
        if (Has_Builtin_Text(n)) {
            EXPECT_EQ(list[n], builtin[n]) << n;
        } else {
            EXPECT_EQ(list[n], QStringLiteral("#%1").arg(n)) << n;
        }
    }
    // Texts the program's windows are known to show, with their blanks.
    EXPECT_EQ(list[0], "Begin");
    EXPECT_EQ(list[9], "None Configuration Opened ");
    EXPECT_EQ(list[305], "Page ");
}

// A language file is read whole and decoded: one beyond the limit is refused with its name, and
// the built-in texts stay. One at the limit is read.
TEST(Language, HugeLanguageFileIsRefusedWithItsName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Italiano.lng");
    QByteArray bytes("STR0 =Inizio\nSTR5 =");
    bytes.append(QByteArray(kLanguage_Max_Bytes - bytes.size(), 'x'));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    TLangList list;
    QString name = QStringLiteral("Italiano");
    EXPECT_TRUE(Load_Language(list, dir.path(), name).isEmpty());
    EXPECT_EQ(list[0], "Inizio");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("x");
    }
    const QString problem = Load_Language(list, dir.path(), name);
    EXPECT_TRUE(problem.contains(path)) << problem.toStdString();
    EXPECT_EQ(name, "Italiano") << "the choice stays; only its texts are not used";
    EXPECT_EQ(list[0], "Begin");
}

// A message box whose only button is OK must not leave the user wondering whether that OK is the
// one that replaces a file: every built-in text that says an OK replaces the file names the
// window's OK button, and what keeps the file.
// A message box whose only button is OK must not say "OK replaces the file": the user who wants
// to keep the file would not dare to close the box. Such texts name the window's OK button.
TEST(Language, TextsThatTellWhatOkDoesNameTheWindowsOkButton)
{
    TLangList list;
    list.Load_Default_Lang();
    const QRegularExpression bareOk(QStringLiteral("\\bOK (asks|replaces|saves|keeps|drops|writes)\\b"));
    int found = 0;
    for (int n = 0; n < TLangList::Num_Lang_Str; ++n) {
        const QString& text = list[n];
        EXPECT_FALSE(bareOk.match(text).hasMatch()) << n << ": " << text.toStdString();
        if (!text.contains(QLatin1String("replaces the file"))) continue;
        ++found;
        EXPECT_TRUE(text.contains(QLatin1String("OK button replaces the file"))) << n << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("Cancel button keeps the file"))) << n << ": " << text.toStdString();
    }
    EXPECT_GT(found, 0);  // the list-file messages say it
}

// Only a regular file is read: a FIFO in place of the chosen language file must not hang the
// start, a link to a device must not be read as if it were one (a link to /dev/zero would never
// end the read), a folder must not pass for a missing file (the choice would become English).
// Each is named, the choice stays, and the built-in texts are shown.
TEST(Language, FifoDeviceOrFolderInPlaceOfTheLanguageFileIsNamedAndNotRead)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("Italiano.lng");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = dir.filePath("Deutsch.lng");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), device));
    const QString folder = dir.filePath("Francais.lng");
    ASSERT_TRUE(QDir().mkdir(folder));
    // A writer that hands the FIFO a text once someone opens it for reading: a reader that opens
    // it reads "Fifo" instead of hanging.
    std::thread writer([&fifo] {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
        if (fd < 0) return;
        const char text[] = "STR0 =Fifo\n";
        [[maybe_unused]] const auto n = ::write(fd, text, sizeof text - 1);
        ::close(fd);
    });
    struct Case {
        QString language, path, what;
    };
    const Case cases[] = {{QStringLiteral("Italiano"), fifo, QStringLiteral("a FIFO")},
                          {QStringLiteral("Deutsch"), device, QStringLiteral("a device")},
                          {QStringLiteral("Francais"), folder, QStringLiteral("a folder")}};
    for (const Case& c : cases) {
        TLangList list;
        QString name = c.language;
        const QString problem = Load_Language(list, dir.path(), name);
        EXPECT_TRUE(problem.contains(c.path) && problem.contains(c.what)) << problem.toStdString();
        EXPECT_EQ(name, c.language) << "the choice stays; only its texts are not used";
        EXPECT_EQ(list[0], "Begin");
    }
    // The writer still waits for a reader when nobody read the FIFO: open it to let it end.
    const int release = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    writer.join();
    if (release >= 0) ::close(release);
}
