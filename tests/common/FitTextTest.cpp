#include "common/FitText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
QString Ellipsis() { return QString(QChar(0x2026)); }
}  // namespace

// Room is given in the widths of the expected lines, so that the cases hold at any font.
TEST(FitText, WrapsAtBlanksAndHyphensOrCutsWhatDoesNotFit)
{
    const QFontMetrics fm(QApplication::font());
    const auto w = [&](const char* text) { return fm.horizontalAdvance(QString::fromUtf8(text)); };
    const struct {
        const char* text;
        int width;
        int lines;
        const char* shown;  // nullptr: cut (checked apart)
    } cases[] = {
        {"Open Configuration", w("Open Configuration"), 1, "Open Configuration"},
        {"Vorhandene Konfiguration öffnen", w("Vorhandene Konfiguration"), 2, "Vorhandene Konfiguration\nöffnen"},
        {"PROFINET-Zugriff", w("PROFINET-"), 2, "PROFINET-\nZugriff"},
        {"Datei/Pfad", w("Datei/"), 2, "Datei/\nPfad"},
        {"Vorhandene Konfiguration öffnen", w("Vorhandene Konfiguration"), 1, nullptr},
        {"Kommunikationseinstellungen", w("Kommunikation"), 2, nullptr},
        {"eins zwei drei", w("zwei"), 2, nullptr},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const FittedText f = Fit_Text(text, fm, c.width, c.lines);
        if (c.shown) {
            EXPECT_FALSE(f.cut) << c.text;
            EXPECT_EQ(f.shown, QString::fromUtf8(c.shown)) << c.text;
            continue;
        }
        EXPECT_TRUE(f.cut) << c.text;
        const QStringList lines = f.shown.split('\n');
        EXPECT_LE(lines.size(), c.lines) << c.text;
        EXPECT_TRUE(f.shown.endsWith(Ellipsis())) << f.shown.toStdString();
        for (const QString& line : lines) EXPECT_LE(fm.horizontalAdvance(line), c.width) << line.toStdString();
        // What shows is the start of the text.
        QString start = f.shown;
        start.chop(1);
        EXPECT_TRUE(text.startsWith(start.replace('\n', ' ').trimmed())) << f.shown.toStdString();
    }
    EXPECT_EQ(Caption_Tooltip({"x", false}, "Caption", "Hint"), "Hint");
    EXPECT_EQ(Caption_Tooltip({"x", true}, "Caption", "Hint"), "Caption\nHint");
    EXPECT_EQ(Caption_Tooltip({"x", true}, "Caption", ""), "Caption");
}

// On controls of fixed size: the control keeps its size, and a cut caption goes whole into the
// tooltip ahead of the hint.
TEST(FitText, ControlsKeepTheirSizeAndTellACutCaptionInTheTooltip)
{
    QPushButton button;
    button.setFixedSize(170, 36);
    Show_Fitted_Caption(&button, "Set Communication", "Hint");
    EXPECT_EQ(button.text(), "Set Communication");
    EXPECT_EQ(button.toolTip(), "Hint");
    Show_Fitted_Caption(&button, "Kommunikationseinstellungen Kommunikationseinstellungen", "Hint");
    EXPECT_EQ(button.size(), QSize(170, 36));
    EXPECT_TRUE(button.toolTip().startsWith("Kommunikationseinstellungen Kommunikationseinstellungen\nHint"))
        << button.toolTip().toStdString();

    QLabel label;
    label.setGeometry(0, 0, 60, 13);
    Show_Fitted_Caption(&label, "Stationsname (Name of Station)", QString());
    EXPECT_EQ(label.size(), QSize(60, 13));
    EXPECT_TRUE(label.text().endsWith(Ellipsis())) << label.text().toStdString();
    EXPECT_EQ(label.toolTip(), "Stationsname (Name of Station)");
}

// A caption kept on a control of fixed room is fitted again whenever the control is resized; a
// control sized to its caption (here by a layout) is left to show it whole.
TEST(FitText, KeptCaptionFollowsItsControlsSizeAndLeavesLaidOutControlsAlone)
{
    const QString caption = QStringLiteral("Gerät aus dem Katalog hinzufügen");
    QWidget panel;
    auto* placed = new QPushButton(&panel);
    placed->move(18, 6);
    placed->setFixedSize(60, 28);
    ASSERT_TRUE(Keep_Fitted_Caption(placed, caption, "Hint"));
    EXPECT_TRUE(placed->text().endsWith(Ellipsis())) << placed->text().toStdString();
    EXPECT_EQ(placed->toolTip(), caption + "\nHint");
    panel.show();  // a hidden control hears of its new size when it is shown
    placed->setFixedWidth(placed->fontMetrics().horizontalAdvance(caption) + 60);
    EXPECT_EQ(placed->text(), caption);
    EXPECT_EQ(placed->toolTip(), "Hint");

    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* laidOut = new QPushButton(QStringLiteral("Add"), &window);
    row->addWidget(laidOut);
    laidOut->resize(40, 28);
    EXPECT_FALSE(Keep_Fitted_Caption(laidOut, caption, "Hint"));
    EXPECT_EQ(laidOut->text(), "Add");
}
