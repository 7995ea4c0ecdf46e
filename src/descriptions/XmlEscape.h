#pragma once
#include <QString>

// Where an escaped text goes in an XML file that is written as lines (ESI, IODD).
enum class Xml_Escape_Place { Text, Attribute };

// Escapes text for element content or a double-quoted attribute value. Line breaks become
// character references, so the result never splits a line and reads back unchanged. Returns
// false, with the first such character in *bad, when XML 1.0 cannot hold a character of the
// text (control characters other than tab and line breaks, U+FFFE, U+FFFF, half surrogate
// pairs); out is then left empty.
bool Xml_Escape(const QString& text, Xml_Escape_Place place, QString& out, char32_t* bad = nullptr);
