#include "common/NameMatch.h"

#include <gtest/gtest.h>

#include <QString>

// A name typed by hand stands for one that is read where a user could have meant to type it: letter
// case, a prefix, a letter or two off in a long name, one in a short one, the start of the name.
// Two letters in a name of four or fewer are half of it: such a name is another word.
TEST(NameMatch, AMisspellingIsANameThatCouldBeMeant)
{
    const QString longA(300, QLatin1Char('a'));
    QString longTwoOff = longA, longThreeOff = longA;
    longTwoOff[10] = QLatin1Char('b');
    longTwoOff[200] = QLatin1Char('b');
    longThreeOff = longTwoOff;
    longThreeOff[290] = QLatin1Char('b');
    const struct {
        QString name;
        QString read;
        bool could;
    } cases[] = {
        {"Dscriptin", "Description", true},             // two letters left out
        {"Decsriptoin", "Description", true},           // two neighbours swapped, twice
        {"Descriptionxy", "Description", true},         // the start of the name
        {"Dscrptin", "Description", false},             // three letters left out
        {"PROFINET_B_OUT", "PROFINET_NB_OUT", true},    // one letter left out
        {"profinet_nb_out", "PROFINET_NB_OUT", true},   // letter case
        {"x:PROFINET_NB_OUT", "PROFINET_NB_OUT", true}, // a prefix
        {"PROFINET_NB_IN", "PROFINET_NB_OUT", false},   // another key
        {"PROFINET_NB_OUX", "PROFINET_NB_IN", false},
        {"Nmae", "Name", true},                         // short, one swap
        {"Nme", "Name", true},                          // short, one left out
        {"Spam", "Swap", false},                        // short, two letters off
        {"Mode", "Name", false},
        {"Tpy", "Type", false},
        {"Tpe", "Types", false},                        // three letters are no ground for two edits
        {"Ty", "Type", false},
        {"", "Type", false},
        {longTwoOff, longA, true},
        {longThreeOff, longA, false},
        {longA + "xyz", longA, true},
        {longA.left(297) + "xyz", longA, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Name_Could_Mean(c.name, c.read), c.could) << c.name.left(40).toStdString() << " for " << c.read.left(40).toStdString();
        // The rule reads the same both ways round where no start of a name is involved.
        if (!c.name.startsWith(c.read) && !c.read.startsWith(c.name)) {
            EXPECT_EQ(Name_Could_Mean(c.read, c.name), c.could) << c.read.left(40).toStdString() << " for " << c.name.left(40).toStdString();
        }
    }
}

TEST(NameMatch, DistanceCountsLettersChangedAddedLeftOutOrSwapped)
{
    const struct {
        const char* a;
        const char* b;
        int distance;
    } cases[] = {
        {"Eable", "Enable", 1},      {"x:Enalbe", "enable", 1}, {"Desc", "Description", 7},
        {"Dscriptin", "Description", 2}, {"Spam", "Swap", 2},   {"", "Type", 4},
        {"Type", "Type", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Name_Distance(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.distance) << c.a << " / " << c.b;
}
