/*
 * Checks that the built-in language table loaded by Load_Default_Lang holds the expected texts at
 * the slots the settings dialog uses. It also checks that every slot number the panel declarations
 * ask for has a built-in text. Slot 664 is left out of both sweeps because its built-in text is a
 * single blank.
 */
#include "settings/PanelDecl.h"
#include "text/Language.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {
TLangList Builtin()
{
    TLangList t;
    t.Load_Default_Lang();
    return t;
}
}  // namespace

TEST(SettingsTexts, BuiltinSlotsOfTheDialog)
{
    const TLangList t = Builtin();
    EXPECT_EQ(t[425], "Modbus TCP Slave");
    EXPECT_EQ(t[1918], "Ethernet Connection");
    EXPECT_EQ(t[664], " ");
    // Only the endings of these three slots are pinned.
    for (int n : {569, 570, 571}) EXPECT_TRUE(t[n].endsWith(" and ")) << n;
    EXPECT_EQ(t[469], "Do you want to exit without saving changes?");
    EXPECT_EQ(t[786], "Error PROFINET Master!! Name of Station must be used only \"0\"..\"9\", \"a\"..\"z\", \"-\" and \".\" characters");
    EXPECT_EQ(t[1910], "Error LoRa!! Payload Size must be between 1 and %d");
    // Every slot of both blocks holds its text (664 its one blank).
    for (int n = 400; n <= 786; ++n) {
        if (n != 664) {
            EXPECT_TRUE(Has_Builtin_Text(n)) << n;
        }
    }
    for (int n = 1700; n <= 1952; ++n) EXPECT_TRUE(Has_Builtin_Text(n)) << n;
}

// Every number the panels ask for (captions, hints, list items, messages) has a text.
TEST(SettingsTexts, EveryNumberThePanelsUseHasAText)
{
    // The set starts with fixed slots checked alongside those gathered from the panels below, and
    // the set drops duplicates.
    QSet<int> used = {400, 401, 402, 403, 404, 405, 469, 787, 788};
    for (const PanelDecl& p : All_Panels()) {
        if (p.captionText) used.insert(p.captionText);
        for (const ControlDecl* c : p.Controls()) {
            for (int n : {c->caption, c->hint})
                if (n) used.insert(n);
            // Item texts sit in consecutive slots from itemsText, so itemsText 900 with itemsCount
            // 3 adds 900, 901 and 902.
            for (int i = 0; i < c->itemsCount; ++i) used.insert(c->itemsText + i);
        }
        for (const CheckDecl& c : p.checks) used.insert(c.message);
    }
    for (int n : used) {
        if (n != 664) {
            EXPECT_TRUE(Has_Builtin_Text(n)) << n;
        }
    }
}
