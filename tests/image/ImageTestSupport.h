#pragma once
#include "image/NetworkCompiler.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

// Expected image bytes, written out field by field in the tests from the published layout.
class Bytes {
public:
    Bytes& U8(uint8_t v)
    {
        b_.push_back(v);
        return *this;
    }
    Bytes& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
    Bytes& U32(uint32_t v) { return U16(uint16_t(v)).U16(uint16_t(v >> 16)); }
    Bytes& BE16(uint16_t v) { return U8(uint8_t(v >> 8)).U8(uint8_t(v)); }
    Bytes& BE32(uint32_t v) { return BE16(uint16_t(v >> 16)).BE16(uint16_t(v)); }
    Bytes& Raw(std::initializer_list<uint8_t> bytes)
    {
        b_.insert(b_.end(), bytes);
        return *this;
    }
    Bytes& Fill(size_t n, uint8_t v)
    {
        b_.insert(b_.end(), n, v);
        return *this;
    }
    Bytes& Text(const char* s, size_t field)
    {
        size_t i = 0;
        for (; s[i] && i < field; ++i) b_.push_back(uint8_t(s[i]));
        return Fill(field - i, 0);
    }
    size_t Size() const { return b_.size(); }
    const std::vector<uint8_t>& Vec() const { return b_; }

private:
    std::vector<uint8_t> b_;
};

// Hex dump for readable failures.
std::string Hex(const std::vector<uint8_t>& bytes);
std::string Hex(const uint8_t* data, size_t n);

// Compares two byte strings and names the first differing offset.
#define EXPECT_BYTES(expected, actual)                                                   \
    EXPECT_EQ(Hex(expected), Hex(actual)) << "first difference at offset "               \
                                          << First_Difference(expected, actual)
size_t First_Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

// A device description given in code.
class Fake_Description : public TCompile_Description {
public:
    struct Dap {
        QString id;
        QString nameId;
        QString name;
        QString category;
        TCompile_Access_Point point;
    };
    std::vector<Dap> daps;
    std::map<QString, std::vector<uint32_t>> modules;
    bool submoduleList = false;
    std::map<QString, uint32_t> submodules;

    std::optional<TCompile_Access_Point> Access_Point(const QString& accessPointId, const QString& nameId,
                                                      const QString& name, const QString& categoryRef) const override;
    std::optional<std::vector<uint32_t>> Module_APIs(const QString& moduleId) const override;
    bool Has_Submodule_List() const override { return submoduleList; }
    std::optional<uint32_t> Submodule_API(const QString& submoduleId) const override;
};

// The access point of the tests' usual device: FixedInSlots 0, ModuleIdentNumber 0x100, one
// virtual submodule with API 0, no system-defined submodules; found by name "Dev" or id "IDT_DEV".
Fake_Description Simple_Description();

// Opens the fakes by file name (the file must also exist in the folder: the compiler checks it).
Description_Opener Fake_Opener(std::map<QString, Fake_Description> byFile);

// A network file's text: the root, the Network element and the devices' XML.
QByteArray Network_Xml(const QString& devicesXml);

// The usual test device: GSDML "GSDML-A.xml", DeviceName "Dev", NameOfStation, IPAddress
// 10.0.0.<n>, SendClock 32, ReductionRadio 2, with the given slots' XML.
QString Device_Xml(const QString& station, int hostByte, const QString& slotsXml,
                   const QString& gsdml = QStringLiteral("GSDML-A.xml"));

// The one-subslot slot 0 of the golden example: module slot, subslot 1 without data.
QString Golden_Slot_Xml();
