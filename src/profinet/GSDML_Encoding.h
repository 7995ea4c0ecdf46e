#pragma once
#include <QByteArray>
#include <pugixml.hpp>

// Brings a description's bytes into the form that pugixml reads correctly and returns the
// encoding to parse them with, never left to pugixml's guess. UTF-16/32 (by byte-order mark or by
// their first characters, Xml_Unit_Encoding) is converted by pugixml. Everything else becomes UTF-8: ISO-8859-1 and Windows-1252 are converted
// (ISO-8859-1 read as Windows-1252, as browsers do: its C1 range never holds text in practice and
// Windows tools write 1252 under that name), and bytes declared as UTF-8 (or undeclared) that are
// not valid UTF-8 are taken as Windows-1252 rather than passed on broken.
pugi::xml_encoding GSDML_Prepare_Buffer(QByteArray& bytes);
