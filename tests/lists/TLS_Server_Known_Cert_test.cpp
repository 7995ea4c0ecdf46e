// The known TLS certificates "TLS_Known_Cert.xml" on the generic list editor.
#include "ListTestRows.h"
#include "common/GridView.h"
#include "lists/ListEditor.h"
#include "lists/TLS_Server_Known_Cert.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
using Kind = Prompt::Kind;

struct Fixture {
    TestContext t;
    QString project = t.Open_Project("P");
    ListEditor editor{t.ctx, TLS_Server_Known_Cert_Decl()};
    GridModel& g = editor.Grid(0);
    const QString& file = t.ctx.state.Files.File_TLS_Known_Cert;
};

// The file from its layout: root, one row per entry (Enable, Certificate, Mnemonic, already
// escaped as XML attribute text), then the version comment.
std::string Expected_File(const QList<QStringList>& rows)
{
    return Expected_List_File({"TLS_Server_Known_Cert", {"Enable", "Certificate", "Mnemonic"}, rows}, "1.001")
        .toStdString();
}

const QString kCert = QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIB&<>\"x'\r\n\tline 3 \n-----END CERTIFICATE-----\n");
const QString kCertXml =
    "-----BEGIN CERTIFICATE-----&#10;MIIB&amp;&lt;>&quot;x'&#13;&#10;&#09;line 3 &#10;-----END CERTIFICATE-----&#10;";
}  // namespace

TEST(TLS_Server_Known_Cert, EnableIsACheckBoxAndTheCertificateAMultiLineText)
{
    Fixture f;
    f.editor.Show();
    EXPECT_EQ(f.g.Kind(1, 1), CellKind::Check);
    EXPECT_TRUE(f.g.Column(2).multiLine);
}

TEST(TLS_Server_Known_Cert, MultiLineCertificateRoundTripsCharacterForCharacter)
{
    Fixture f;
    f.editor.Show();
    f.g.Set_Text(1, 2, kCert);
    f.g.Set_Text(1, 3, " web server ");
    f.g.Set_Checked(2, 1, false);
    f.g.Set_Text(2, 2, "any text is a certificate");
    // Nothing is checked: OK saves whatever the rows hold.
    ASSERT_TRUE(f.editor.OK());
    EXPECT_TRUE(f.t.prompt.Empty());
    EXPECT_EQ(Read_All(f.file).toStdString(), Expected_File({{"Y", kCertXml, " web server "}, {"N", "any text is a certificate", ""}}));

    ListEditor again(f.t.ctx, TLS_Server_Known_Cert_Decl());
    again.Show();
    EXPECT_EQ(again.Grid(0).Text(1, 2), kCert);
    EXPECT_EQ(again.Grid(0).Text(1, 3), " web server ");
    EXPECT_TRUE(again.Grid(0).Checked(1, 1));
    EXPECT_FALSE(again.Grid(0).Checked(2, 1));
    EXPECT_TRUE(again.Grid(0).Checked(3, 1));
    EXPECT_EQ(again.Grid(0).Text(3, 2), "");
}

TEST(TLS_Server_Known_Cert, OnlyNClearsABoxWhenReading)
{
    Fixture f;
    Write_All(f.file,
              "<TLS_Server_Known_Cert>"
              "<row Enable=\"N\" Certificate=\"a\"/>"
              "<row Enable=\"n\" Certificate=\"b\"/>"
              "<row Enable=\"\" Certificate=\"c\"/>"
              "<row Certificate=\"d\" Mnemonic=\"m\"/>"
              "<row Enable=\" N\" Certificate=\"e\" Unknown=\"x\"/>"
              "</TLS_Server_Known_Cert><!--SW_VERSION = 0.5-->");
    f.editor.Show();
    // "n", "" and " N" all show a ticked box: the user is told, naming the first of them (after the
    // attribute that the list does not read).
    EXPECT_EQ(f.t.prompt.Texts(Kind::Warning),
              QStringList({"TLS_Server_Known_Cert/row[5]: the attribute \"Unknown\" is not read.\n" +
                               Fill_Text(f.t.ctx.Text(3549), {QString("1")}),
                           Fill_Text(f.t.ctx.Text(922), {QString(), QString("2"), QString("Enable"), QString("n"),
                                                        QString("Y"), QString("3")})}));
    const bool expected[] = {false, true, true, true, true};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(f.g.Checked(r, 1), expected[r - 1]) << r;
        EXPECT_EQ(f.g.Text(r, 2), QString(QChar('a' + r - 1))) << r;
    }
    EXPECT_EQ(f.g.Text(4, 3), "m");
    EXPECT_EQ(f.g.Text(1, 3), "");
}

TEST(TLS_Server_Known_Cert, ListEndsAtTheFirstEmptyCertificate)
{
    Fixture f;
    f.editor.Show();
    f.g.Set_Text(2, 2, "second");
    // Row 2 would be lost silently: the editor asks first; No keeps the dialog and the file.
    f.t.prompt.No();
    EXPECT_FALSE(f.editor.OK());
    EXPECT_EQ(Read_All(f.file), "<missing>");
    f.t.prompt.Yes();
    EXPECT_TRUE(f.editor.OK());
    EXPECT_EQ(Read_All(f.file).toStdString(), Expected_File({}));
    // A certificate of blanks only also ends the list.
    f.g.Set_Text(1, 2, "first");
    f.g.Set_Text(2, 2, " \n ");
    EXPECT_TRUE(f.editor.OK());
    EXPECT_EQ(Read_All(f.file).toStdString(), Expected_File({{"Y", "first", ""}}));
}

TEST(TLS_Server_Known_Cert, SurplusRowsAreToldAndIgnored)
{
    Fixture f;
    QByteArray file = "<TLS_Server_Known_Cert>";
    for (int i = 1; i <= 12; ++i) file += "<row Enable=\"Y\" Certificate=\"c" + QByteArray::number(i) + "\" Mnemonic=\"\"/>";
    Write_All(f.file, file + "</TLS_Server_Known_Cert>");
    f.editor.Show();
    EXPECT_EQ(f.t.prompt.Count(Kind::Warning), 1);
    EXPECT_EQ(f.g.Text(10, 2), "c10");
}

TEST(TLS_Server_Known_Cert, RowButtonsMoveBoxesWithTheRows)
{
    Fixture f;
    f.editor.Show();
    for (int r = 1; r <= 10; ++r) {
        f.g.Set_Text(r, 2, QString("c%1").arg(r));
        f.g.Set_Checked(r, 1, r % 2 == 0);
    }
    f.g.Set_Current(3, 2);
    f.t.prompt.Yes("Are you sure to delete the Row number 3");
    f.editor.Delete_Row(0);
    EXPECT_EQ(f.g.Text(3, 2), "c4");
    EXPECT_TRUE(f.g.Checked(3, 1));
    EXPECT_EQ(f.g.Text(9, 2), "c10");
    EXPECT_TRUE(f.g.Checked(9, 1));
    EXPECT_EQ(f.g.Text(10, 2), "");
    EXPECT_TRUE(f.g.Checked(10, 1));  // the emptied last row comes back with its box set
    EXPECT_EQ(f.g.Text(10, 0), "10");

    f.g.Set_Current(1, 2);
    f.editor.Insert_Row(0);
    EXPECT_EQ(f.g.Text(1, 2), "");
    EXPECT_TRUE(f.g.Checked(1, 1));
    EXPECT_EQ(f.g.Text(2, 2), "c1");
    EXPECT_FALSE(f.g.Checked(2, 1));

    // Copy a cleared row, paste it onto the new empty row: no question, the box follows.
    f.g.Set_Current(2, 2);
    f.editor.Copy_Row(0);
    f.g.Set_Current(1, 2);
    f.editor.Paste_Row(0);
    EXPECT_TRUE(f.t.prompt.Texts(Kind::Error).isEmpty());
    EXPECT_EQ(f.g.Text(1, 2), "c1");
    EXPECT_FALSE(f.g.Checked(1, 1));
    // Onto a used row only after Yes.
    f.g.Set_Current(3, 2);
    f.t.prompt.No(f.t.ctx.Text(900));
    f.editor.Paste_Row(0);
    EXPECT_EQ(f.g.Text(3, 2), "c2");
}

TEST(TLS_Server_Known_Cert, FormDeclaresItsWindow)
{
    TestContext t;
    TFTLS_Server_Known_Cert form(t.ctx);
    EXPECT_EQ(form.objectName(), "FTLS_Server_Known_Cert");
    EXPECT_EQ(form.windowTitle(), "Definition the list of Known Certificates");
    ASSERT_NE(form.ASG(), nullptr);
    EXPECT_EQ(form.ASG()->verticalHeader()->defaultSectionSize(), 60);
    EXPECT_EQ(form.Btn_DelRow->text(), "Delete Row");
}
