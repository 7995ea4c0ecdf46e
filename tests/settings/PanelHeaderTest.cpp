// The header of a collapsible communication-settings panel shows that it folds: a chevron on its
// right that turns over when the panel folds and turns red under the mouse.
#include "settings/PanelWidgets.h"

#include <QEnterEvent>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct Chevron {
    QImage image;
    int red = 0;
    int drawn = 0;  // pixels that differ from the header's background
};

Chevron Draw(CategoryPanelHeader* header)
{
    Chevron c;
    const QImage whole = header->grab().toImage();
    const QColor background = whole.pixelColor(2, 2);
    c.image = whole.copy(header->Chevron_Rect());
    for (int y = 0; y < c.image.height(); ++y)
        for (int x = 0; x < c.image.width(); ++x) {
            const QColor p = c.image.pixelColor(x, y);
            if (p != background) ++c.drawn;
            if (p.red() > 180 && p.green() < 90 && p.blue() < 90) ++c.red;
        }
    return c;
}
}  // namespace

TEST(PanelHeader, ChevronTurnsOverWhenThePanelFoldsAndIsRedUnderTheMouse)
{
    CategoryPanel panel(QStringLiteral("CP_Test"), nullptr);
    panel.Set_Caption(QStringLiteral("1. Test"));
    panel.Set_Full_Height(120);
    panel.resize(460, 120);
    panel.show();
    CategoryPanelHeader* header = panel.Header();
    EXPECT_GE(header->Chevron_Rect().left(), header->width() / 2);  // on the right

    const Chevron open = Draw(header);
    EXPECT_GT(open.drawn, 10);
    EXPECT_EQ(open.red, 0);

    QTest::mouseClick(header, Qt::LeftButton);
    ASSERT_FALSE(panel.Expanded());
    const Chevron folded = Draw(header);
    EXPECT_GT(folded.drawn, 10);
    EXPECT_NE(folded.image, open.image);
    // Turned over: the folded chevron is (up to smoothing) the open one upside down.
    const QImage turned = open.image.mirrored(false, true);
    int differ = 0;
    for (int y = 0; y < turned.height(); ++y)
        for (int x = 0; x < turned.width(); ++x)
            if (qAbs(qGray(turned.pixel(x, y)) - qGray(folded.image.pixel(x, y))) > 60) ++differ;
    EXPECT_LT(differ, folded.drawn / 5);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(header, &enter);
    EXPECT_TRUE(header->Hot());
    EXPECT_GT(Draw(header).red, 10);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(header, &leave);
    EXPECT_EQ(Draw(header).red, 0);
}

// A panel narrower than the design grid (the group's scroll bar takes its share) keeps its whole
// header, chevron included, within its own width.
TEST(PanelHeader, HeaderFollowsThePanelsWidth)
{
    CategoryPanel panel(QStringLiteral("CP_Test"), nullptr);
    panel.Set_Full_Height(120);
    panel.show();
    for (int width : {460, 440, 300}) {
        panel.resize(width, 120);
        CategoryPanelHeader* header = panel.Header();
        EXPECT_EQ(header->width(), width);
        EXPECT_LE(header->mapTo(&panel, header->Chevron_Rect().bottomRight()).x(), width - 1) << width;
    }
}
