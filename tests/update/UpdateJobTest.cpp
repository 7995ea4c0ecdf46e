/*
 * Checks the XML job file written for the external updater, comparing it with text built by hand
 * rather than by the code under test. Any change in element order, value or spelling therefore
 * fails the comparison. E, Operation_Head and the Q417 helpers rebuild each element, and Job packs
 * the inputs. Options 0, 1 and 2 are firmware plus configuration, firmware only and configuration
 * only. The last two tests write the file to disk and check its content, its permissions and the
 * error report.
 */
#include "common/ModelConstants.h"
#include "update/UpdateJob.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Build_Update_Job only puts these paths into text, so they need not exist. The space in the
// project name must pass through as is.
const QString kMaster = QStringLiteral("/opt/marvane/MASTER");
const QString kProject = QStringLiteral("/opt/marvane/PROJECTS/Plant 7");

// <name>text</name>, as the job file writes every element.
QString E(const char* name, const QString& text = QString())
{
    // An empty text gives an open and close tag pair rather than a self-closing element, and the
    // text goes in without escaping.
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), text);
}

// The common head of every operation, up to the file name.
QString Operation_Head()
{
    // Inside each operation the IP address stays empty; the device address appears only once, at
    // job level.
    return E("Ope_Protection_Enabled") + E("Ope_GoToBoot_Before", "0") + E("Ope_GoToApp_Before", "0") +
           E("Ope_IP_Address") + E("Ope_Port", "2008") + E("Ope_Port_Sec", "2007") + E("Ope_Erase_Memory", "0");
}

QString Internal_Data(const char* address, const char* command)
{
    return E("Ope_Write_Internal_Data", "0") + E("Ope_WID_Address", address) + E("Ope_WID_Command", command) +
           E("Ope_WID_Data", "0x00, 0x00, 0x00, 0x01");
}

// The Q417 operations, from the layout table of the job file.
QString Q417_Firmware(bool readBack, bool goToApp)
{
    // The firmware comes from MASTER as bank type 1 and writes CSS at 0x78100. It goes to the
    // application afterwards only when it is the only operation.
    return "<Operation>" + Operation_Head() + E("Ope_FileName", kMaster + "/SimQ417.sim") +
           E("Ope_Start_Address", "0x8000") + E("Ope_Memory_Type", "0") + E("Ope_Bank_Type", "1") +
           E("Ope_Read_Back", readBack ? "1" : "0") + E("Ope_Write_CSS", "1") + E("Ope_Address_CSS", "0x78100") +
           E("Ope_Command_CSS", "0x0B") + E("Ope_GoToApp_After", goToApp ? "1" : "0") + "</Operation>";
}

QString Q417_Bank(int bank, bool readBack)
{
    // Banks go to 0x68000 and 0x50000 as type 2 without CSS, but with internal data. Only bank 2
    // returns to the application, being the last operation.
    return "<Operation>" + Operation_Head() +
           E("Ope_FileName", kProject + (bank == 1 ? "/bin/bank1.bin" : "/bin/bank2.bin")) +
           E("Ope_Start_Address", bank == 1 ? "0x68000" : "0x50000") + E("Ope_Memory_Type", "0") +
           E("Ope_Bank_Type", "2") + E("Ope_Read_Back", readBack ? "1" : "0") + E("Ope_Write_CSS", "0") +
           E("Ope_Address_CSS", "0x50100") + E("Ope_Command_CSS", "0x0B") + Internal_Data("0x78200", "0x0B") +
           E("Ope_GoToApp_After", bank == 2 ? "1" : "0") + "</Operation>";
}

QString Q417_Job(const QString& operations)
{
    return "<Ethernet_Update>" + E("Version", "1000") + E("Title", "Velanto - CTQ417 Ethernet Update") +
           E("IP_Address_Dev", "192.168.2.205") + E("Application_Port", "5000") + E("Boot_Port", "2008") +
           E("Boot_Port_Sec", "2007") + E("Address_Protection", "0x7F000") + "<Protections>" +
           E("Protection", "0x417") + "</Protections><Operations>" + operations + "</Operations></Ethernet_Update>";
}

// Fields are the device address, the option index, read back, the MASTER folder and the project
// folder.
UpdateJob Job(int option, bool readBack)
{
    return UpdateJob{QStringLiteral("192.168.2.205"), option, readBack, kMaster, kProject};
}

const UpdaterConstants& Q417() { return Find_Model(QStringLiteral("Q417"))->Updater; }

// Each row's index is the option passed to Job. Read back changes only Ope_Read_Back in every
// operation.
TEST(UpdateJob, Q417JobFilesForEveryOptionWithAndWithoutReadBack)
{
    for (bool rb : {true, false}) {
        const QString cases[][2] = {
            {QStringLiteral("firmware + configuration"), Q417_Job(Q417_Firmware(rb, false) + Q417_Bank(1, rb) + Q417_Bank(2, rb))},
            {QStringLiteral("firmware"), Q417_Job(Q417_Firmware(rb, true))},
            {QStringLiteral("configuration"), Q417_Job(Q417_Bank(1, rb) + Q417_Bank(2, rb))},
        };
        for (int option = 0; option < 3; ++option) {
            EXPECT_EQ(QString::fromUtf8(Build_Update_Job(Q417(), Job(option, rb))), cases[option][1])
                << cases[option][0].toStdString() << (rb ? ", read back" : ", no read back");
        }
    }
}

// Q421 differs from Q417: a different title, internal data in the firmware operation too, and
// GoToApp_After 0 even after bank 2. The protection values are read from the model table.
TEST(UpdateJob, Q421WritesInternalDataInEveryOperationAndStaysInBootAfterBank2)
{
    const UpdaterConstants& q421 = Find_Model(QStringLiteral("Q421"))->Updater;
    auto op = [](const QString& file, const char* start, const char* bank, const char* css, const char* goToApp) {
        return "<Operation>" + Operation_Head() + E("Ope_FileName", file) + E("Ope_Start_Address", start) +
               E("Ope_Memory_Type", "0") + E("Ope_Bank_Type", bank) + E("Ope_Read_Back", "0") +
               E("Ope_Write_CSS", css) + E("Ope_Address_CSS", "0x07A00") + E("Ope_Command_CSS", "0x02") +
               Internal_Data("0x07810", "0x02") + E("Ope_GoToApp_After", goToApp) + "</Operation>";
    };
    const QString expected =
        "<Ethernet_Update>" + E("Version", "1000") + E("Title", "Velanto - Ethernet Update") +
        E("IP_Address_Dev", "192.168.2.205") + E("Application_Port", "5000") + E("Boot_Port", "2008") +
        E("Boot_Port_Sec", "2007") + E("Address_Protection", q421.Address_Protection) + "<Protections>" +
        E("Protection", q421.Protection) + "</Protections><Operations>" +
        op(kMaster + "/SimQ421.sim", "0x8000", "1", "1", "0") + op(kProject + "/bin/bank1.bin", "0x07000", "2", "0", "0") +
        op(kProject + "/bin/bank2.bin", "0x80000", "2", "0", "0") + "</Operations></Ethernet_Update>";
    EXPECT_EQ(QString::fromUtf8(Build_Update_Job(q421, Job(0, false))), expected);
}

TEST(UpdateJob, ProtectionValuesAreTheModelTablesSettings)
{
    for (const char* model : {"Q417", "Q421"}) {
        const UpdaterConstants& u = Find_Model(QString::fromLatin1(model))->Updater;
        // These format checks pin the shape of the table values that the Q421 expectation reads
        // rather than spells out: 0x with five uppercase hex digits, and 0x with three.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^0x[0-9A-F]{5}$")).match(u.Address_Protection).hasMatch()) << model;
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^0x[0-9A-F]{3}$")).match(u.Protection).hasMatch()) << model;
    }
}

TEST(UpdateJob, WrittenFileIsTheJobReadableByItsOwnerOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(kUpdate_Job_File));
    // An earlier job file that anyone could read is replaced.
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("<old/>");
    }
    // The old file is made readable by others (0604), so the 0600 result shows the write resets
    // permissions rather than keeping them.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    QString error;
    ASSERT_TRUE(Write_Update_Job(path, Q417(), Job(1, true), &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), Q417_Job(Q417_Firmware(true, true)));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Masking with 0777 drops the file-type bits, leaving only the permission bits.
    EXPECT_EQ(st.st_mode & 0777, mode_t(0600));
}

// A missing parent folder is not created; the call returns false and fills the error text.
TEST(UpdateJob, UnwritableTargetIsReported)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(Write_Update_Job(dir.filePath(QStringLiteral("no/such/folder/Ethernet_Update.xml")), Q417(),
                                  Job(0, true), &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
