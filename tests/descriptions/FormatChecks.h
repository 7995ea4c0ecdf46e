#pragma once
#include <QByteArray>
#include <QStringList>

// Strict checks of the description formats that masters' tools import, written from the
// formats' own rules and not from our writers. Each returns the problems found, empty when the
// file is sound.

// CANopen electronic data sheet (INI text, EDS 4.0): CR LF line ends, unique sections and keys,
// every object listed in the object lists present once, SubNumber equal to the sub-sections
// present, sub-index 0 of an array or record UNSIGNED8, valid object, data and access types.
QStringList Check_EDS(const QByteArray& bytes);

// PROFIBUS DP GSD text: CR LF, printable ASCII, the length limits of the DP keywords, module
// identifier bytes that decode to the stated lengths, slots that name defined modules.
QStringList Check_GSD(const QByteArray& bytes);
