#pragma once
// Small GSDML descriptions built in the tests: a valid frame around the part a test is about.

#include "profinet/PROFINET_GSDML_Decode.h"

#include <QByteArray>
#include <string>

namespace gsdml_test {

// An access point that reads: ModuleInfo with Name and InfoText, IOConfigData.
inline std::string Dap(const std::string& attrs = R"(ID="DAP1")", const std::string& children = "",
                       const std::string& moduleInfo = R"(<ModuleInfo><Name TextId="T_DAP"/><InfoText TextId="T_INFO"/></ModuleInfo>)")
{
    return "<DeviceAccessPointItem " + attrs + ">" + moduleInfo + "<IOConfigData/>" + children +
           "</DeviceAccessPointItem>";
}

inline std::string Dap_List(const std::string& items = Dap())
{
    return "<DeviceAccessPointList>" + items + "</DeviceAccessPointList>";
}

inline std::string Texts(const std::string& primary = R"(<Text TextId="T_DAP" Value="Device"/>)",
                         const std::string& languages = "")
{
    return "<ExternalTextList><PrimaryLanguage>" + primary + "</PrimaryLanguage>" + languages + "</ExternalTextList>";
}

// A description whose application process holds exactly `process` (give the access points and
// the texts yourself, or use Process()).
inline std::string Doc_With_Process(const std::string& process,
                                    const std::string& header = "<ProfileHeader><ProfileName>Test</ProfileName></ProfileHeader>",
                                    const std::string& identity = R"(<DeviceIdentity VendorID="42" DeviceID="7"><VendorName Value="Vendor"/></DeviceIdentity>)",
                                    const std::string& function = R"(<DeviceFunction><Family MainFamily="I/O" ProductFamily="Test"/></DeviceFunction>)")
{
    return R"(<?xml version="1.0" encoding="utf-8"?><ISO15745Profile>)" + header + "<ProfileBody>" + identity + function +
           "<ApplicationProcess>" + process + "</ApplicationProcess></ProfileBody></ISO15745Profile>";
}

// A valid description with `lists` between the access points and the texts.
inline std::string Doc(const std::string& lists = "", const std::string& daps = Dap_List(),
                       const std::string& texts = Texts())
{
    return Doc_With_Process(daps + lists + texts);
}

// A description with one module whose one virtual submodule holds `submoduleBody` (IOData and
// whatever else the test needs) and has the attributes `submoduleAttrs`.
inline std::string Doc_With_Submodule(const std::string& submoduleBody, const std::string& submoduleAttrs = R"(ID="SM")",
                                      const std::string& texts = Texts())
{
    return Doc(R"(<ModuleList><ModuleItem ID="MOD"><ModuleInfo><Name TextId="T_M"/><InfoText TextId="T_MI"/></ModuleInfo>)"
               "<VirtualSubmoduleList><VirtualSubmoduleItem " +
                   submoduleAttrs + ">" + submoduleBody +
                   "</VirtualSubmoduleItem></VirtualSubmoduleList></ModuleItem></ModuleList>",
               Dap_List(), texts);
}

inline bool Decode(TGSDML& g, const std::string& xml)
{
    return g.Decode_GSDML_Buffer(QByteArray(xml.data(), qsizetype(xml.size())));
}

inline const TApplicationProcess& Process_Of(const TGSDML& g) { return g.ProfileBody.ApplicationProcess; }

// The one virtual submodule of the module of Doc_With_Submodule (null when it was not read).
inline const TVirtualSubmoduleItem* The_Submodule(const TGSDML& g)
{
    const TModuleItem* m = g.Get_ModuleItem("MOD");
    if (!m || !m->VirtualSubmoduleList || m->VirtualSubmoduleList->VirtualSubmoduleItelList.empty()) return nullptr;
    return &m->VirtualSubmoduleList->VirtualSubmoduleItelList[0];
}

inline QString Fixture(const char* name) { return QStringLiteral(MARVANE_FIXTURES "/gsdml/") + QLatin1String(name); }

}  // namespace gsdml_test
