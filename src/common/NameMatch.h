#pragma once
#include <QStringList>
#include <QStringView>

// One rule of what a name typed by hand may be a misspelling of, for every file the program reads
// by name (list attributes, the keys of the communication settings, the network file).

// How many letters one name needs changed, added, left out or swapped with a neighbour to read as
// the other, letter case and a prefix ("x:") aside.
int Name_Distance(QStringView a, QStringView b);

// Whether a name that nothing reads could be a misspelling of one that is read: the same name in
// other letter case or behind a prefix, a letter off (two where both names have more than four
// letters: in a short name two letters are half of it), or the one name the start of the other
// ("Desc" for "Description"). "Comment" is no misspelling of "Description". Cheap enough to be asked
// for every unread name against every name read: names whose lengths rule them out are not compared
// letter by letter, and nothing is allocated.
bool Name_Could_Mean(QStringView name, QStringView read);

// Which of the names read a name that nothing reads may stand for (Name_Could_Mean): the one it
// spells in other letter case or behind a prefix where there is one, else the first it could be a
// misspelling of. -1: none.
int Name_Meant(QStringView name, const QStringList& read);
