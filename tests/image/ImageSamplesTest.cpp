// Images of networks built from real descriptions of several makers: every access point of every
// sample becomes a device with a module in each slot and every parameter at its default.

#include "ImageTestSupport.h"
#include "image/SaveBincc.h"
#include "profinet/PROFINET_GSDML_Decode.h"
#include "profinet/PROFINET_Network_Project.h"
#include "support/Samples.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <pugixml.hpp>

namespace {

QString Samples_Dir() { return Samples_Gsdml_Folder(); }

// Each access point's ModuleIdentNumber as the description's XML writes it, by ID.
std::map<std::string, uint32_t> Raw_Ident_Numbers(const QString& path)
{
    std::map<std::string, uint32_t> out;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(path.toStdString().c_str()));
    for (const pugi::xpath_node& n : doc.select_nodes("//*[local-name()='DeviceAccessPointItem']"))
        out[n.node().attribute("ID").value()] =
            uint32_t(std::stoul(n.node().attribute("ModuleIdentNumber").value(), nullptr, 0));
    return out;
}

// The head of a parameter record as the gateway must receive it.
struct Record_Head {
    uint32_t length = 0;
    uint32_t api = 0;
    uint32_t slot = 0;
    uint32_t subslot = 0;
    uint32_t index = 0;
};

// Each device's parameter records, in order, as the saved network file lists them (read
// without the program's reader): one per ParamGroup, under its slot and subslot.
std::vector<std::vector<Record_Head>> Raw_Record_Heads(const QString& networkFile)
{
    std::vector<std::vector<Record_Head>> out;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(networkFile.toStdString().c_str()));
    for (const pugi::xml_node device : doc.child("PROFINET_Master_Network").child("Network").children("Device")) {
        std::vector<Record_Head>& heads = out.emplace_back();
        for (const pugi::xml_node slot : device.child("Slots").children("Slot"))
            for (const pugi::xml_node subslot : slot.child("Subslots").children("Subslot"))
                for (const pugi::xml_node group : subslot.child("Parameters").children("ParamGroup"))
                    heads.push_back({group.attribute("Length").as_uint(), subslot.attribute("API").as_uint(),
                                     slot.attribute("SlotNumber").as_uint(), subslot.attribute("SubslotNumber").as_uint(),
                                     group.attribute("Index").as_uint()});
    }
    return out;
}

// A project holding a copy of the sample, and the sample as the program decodes it there (none
// when it does not decode).
std::shared_ptr<TGSDML> Open_Sample(TestContext& t, const QString& name)
{
    const QString project = t.Open_Project(QStringLiteral("S"));
    const QString gsdmlDir = QDir(project).filePath(QStringLiteral("GSDML"));
    QDir().mkpath(gsdmlDir);
    EXPECT_TRUE(Copy_Writable(Samples_Dir() + QLatin1Char('/') + name, QDir(gsdmlDir).filePath(name)));
    auto gsdml = std::make_shared<TGSDML>();
    if (gsdml->Decode_GSDML(gsdmlDir, name)) return gsdml;
    ADD_FAILURE() << gsdml->Decode_Message().toStdString();
    return nullptr;
}

void Choose_Everything(TPROFINET_Device& device, int n)
{
    device.FNameOfStation = QStringLiteral("dev-%1").arg(n);
    device.FIPAddress = QStringLiteral("192.168.0.%1").arg(n + 1);
    for (TPROFINET_Slot& slot : device.SlotList) {
        if (!slot.Selected_Module && !slot.ModulesList.empty()) {
            slot.Selected_Module = slot.ModulesList.front();
            slot.Copy_SubSlot_List(slot.Selected_Module->SubslotsList);
        }
        for (TPROFINET_Subslot& subslot : slot.SubSlotList) {
            if (!subslot.Selected_SubModule && !subslot.SubmodulesList.empty()) {
                subslot.Selected_SubModule = subslot.SubmodulesList.front();
                subslot.CopySubmoduleParamGroupList(subslot.Selected_SubModule->ParametersList);
            }
        }
    }
}

TEST(ImageSamples, EveryAccessPointCompilesIntoConsistentImages)
{
    const QStringList files = Sample_Gsdml_Files();
    REQUIRE_SAMPLES(!files.isEmpty(), Samples_Dir().toStdString());

    size_t allRecords = 0;
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        TestContext t;
        const std::shared_ptr<TGSDML> gsdml = Open_Sample(t, name);
        ASSERT_TRUE(gsdml);

        const std::map<std::string, uint32_t> identNumbers = Raw_Ident_Numbers(Samples_Dir() + QLatin1Char('/') + name);
        std::vector<TPROFINET_Device> network;
        std::vector<uint32_t> expectedIdent;  // of the access point each device was chosen as
        for (const TDeviceAccessPointItem& ap : gsdml->ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList) {
            if (network.size() == 10) break;
            TPROFINET_Device device = Build_Device(gsdml, QString::fromStdString(ap.ModuleInfo.FName),
                                                   gsdml->Text(ap.ModuleInfo.FName), gsdml->Text(ap.ModuleInfo.FCategoryRef),
                                                   QString::fromStdString(ap.FID));
            expectedIdent.push_back(identNumbers.at(ap.FID));
            Choose_Everything(device, int(network.size()));
            network.push_back(std::move(device));
        }
        ASSERT_TRUE(Save_PROFINET_Netword_Project(network, t.ctx.state.Files.File_PROFINET_Master_Network,
                                                  QStringLiteral("1.108")));

        TBin_Images images;
        const Bin_Result r = Build_Bin_Files(t.ctx, images);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_TRUE(r.warning.isEmpty()) << r.warning.toStdString();
        EXPECT_EQ(images.Devices_Compiled, int(network.size()));

        // the access point's slot carries the ident number of the access point each device was
        // chosen as, also where two access points share a name (bytes 6-9 of its first API)
        for (size_t k = 0; k < network.size(); ++k) {
            const auto& esmb = images.Network.ESMB_Tables[k].Device_ESMB;
            ASSERT_FALSE(esmb.empty()) << "device " << k;
            const std::vector<uint8_t>& data = esmb[0].Data;
            ASSERT_GE(data.size(), 10u);
            EXPECT_EQ(uint32_t(data[6]) << 24 | uint32_t(data[7]) << 16 | uint32_t(data[8]) << 8 | data[9], expectedIdent[k])
                << "device " << k;
        }

        // the block's totals are the sums of the devices' lengths, and each device's length the
        // sum of its entries, which lie end to end
        uint32_t in = 0, out = 0;
        for (const TPROFINET_Master_Rule& rule : images.Network.PROFINET_Rules) {
            uint32_t lenIn = 0, lenOut = 0;
            for (const auto& e : rule.Pos_In_Arr) {
                EXPECT_EQ(uint32_t(e.Offset), in + lenIn);
                lenIn += uint32_t(e.Quantity);
            }
            for (const auto& e : rule.Pos_Out_Arr) {
                EXPECT_EQ(uint32_t(e.Offset), out + lenOut);
                lenOut += uint32_t(e.Quantity);
            }
            EXPECT_EQ(rule.PROFINET_Len_In, lenIn);
            EXPECT_EQ(rule.PROFINET_Len_Out, lenOut);
            in += lenIn;
            out += lenOut;
        }
        EXPECT_EQ(images.Parameter_Block.Get_U32(116), in);
        EXPECT_EQ(images.Parameter_Block.Get_U32(120), out);
        EXPECT_EQ(images.Parameter_Block.Get_U32(640), uint32_t(network.size()));

        // every address in the image points at its target: the header's four, each slot's
        // record list and each record's own address
        const std::vector<uint8_t> bank2(images.Bank2_Buffer.begin(), images.Bank2_Buffer.begin() + images.Bank2_Length);
        auto u32 = [&](uint32_t at) {
            return uint32_t(bank2.at(at)) | uint32_t(bank2.at(at + 1)) << 8 | uint32_t(bank2.at(at + 2)) << 16 |
                   uint32_t(bank2.at(at + 3)) << 24;
        };
        EXPECT_EQ(u32(0), 0x50010u);
        const uint32_t wr = u32(4) - 0x50000;
        auto u16 = [&](uint32_t at) { return uint32_t(bank2.at(at)) | uint32_t(bank2.at(at + 1)) << 8; };
        // each record's head (length, API, slot, subslot, index) is the one of the ParamGroup the
        // saved network file lists at its place
        const std::vector<std::vector<Record_Head>> heads = Raw_Record_Heads(t.ctx.state.Files.File_PROFINET_Master_Network);
        ASSERT_EQ(heads.size(), network.size());
        for (uint32_t k = 0; k < 10; ++k) {
            SCOPED_TRACE(k);
            const auto& records = images.Network.Wr_Data_Tables[k].Device_Data;
            const std::vector<Record_Head> none;
            const std::vector<Record_Head>& expected = k < heads.size() ? heads[k] : none;
            ASSERT_EQ(records.size(), expected.size());
            allRecords += records.size();
            const uint32_t block = u32(wr + 4 * k) - 0x50000;
            for (size_t i = 0; i < records.size(); ++i) {
                SCOPED_TRACE(i);
                const uint32_t at = u32(block + 4 * uint32_t(i)) - 0x50000;
                EXPECT_EQ(u32(at), expected[i].length);
                EXPECT_EQ(u32(at + 4), expected[i].api);
                EXPECT_EQ(u16(at + 8), expected[i].slot);
                EXPECT_EQ(u16(at + 10), expected[i].subslot);
                EXPECT_EQ(u16(at + 12), expected[i].index);
                EXPECT_EQ(std::vector<uint8_t>(bank2.begin() + at + 14, bank2.begin() + at + 14 + records[i].Len),
                          records[i].Data);
            }
            EXPECT_EQ(u32(block + 4 * uint32_t(records.size())), 0u);
        }
    }
    EXPECT_GT(allRecords, 0u);  // the samples do carry parameter records
}

}  // namespace

namespace {

// One parameter record as a description lists it, read without the program's reader.
struct Raw_Ref {
    std::string dataType;
    int byteOffset = 0;
    std::string defaultValue;
    std::string allowedValues;
    std::vector<int64_t> items;  // the values its ValueItem assigns, in order
};
struct Raw_Record {
    uint32_t index = 0;
    uint32_t length = 0;
    std::vector<Raw_Ref> refs;
};

// Every submodule's records (virtual submodules and submodule items alike), by submodule ID.
std::map<std::string, std::vector<Raw_Record>> Raw_Records(const QString& path)
{
    std::map<std::string, std::vector<Raw_Record>> out;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(path.toStdString().c_str()));
    std::map<std::string, std::vector<int64_t>> valueItems;
    for (const pugi::xpath_node& n : doc.select_nodes("//*[local-name()='ValueItem']"))
        for (const pugi::xpath_node& a : n.node().select_nodes(".//*[local-name()='Assign']"))
            valueItems[n.node().attribute("ID").value()].push_back(std::stoll(a.node().attribute("Content").value(), nullptr, 0));
    for (const pugi::xpath_node& n :
         doc.select_nodes("//*[local-name()='VirtualSubmoduleItem' or local-name()='SubmoduleItem']")) {
        std::vector<Raw_Record>& records = out[n.node().attribute("ID").value()];
        for (const pugi::xpath_node& r : n.node().select_nodes(".//*[local-name()='ParameterRecordDataItem']")) {
            Raw_Record& record = records.emplace_back();
            record.index = r.node().attribute("Index").as_uint();
            record.length = r.node().attribute("Length").as_uint();
            for (const pugi::xml_node ref : r.node().children("Ref")) {
                Raw_Ref& x = record.refs.emplace_back();
                x.dataType = ref.attribute("DataType").value();
                x.byteOffset = ref.attribute("ByteOffset").as_int();
                x.defaultValue = ref.attribute("DefaultValue").value();
                x.allowedValues = ref.attribute("AllowedValues").value();
                if (const char* target = ref.attribute("ValueItemTarget").value(); *target) x.items = valueItems[target];
            }
        }
    }
    return out;
}

// The ends of the last entry of an AllowedValues text "a..b c".
std::pair<int64_t, int64_t> Last_Allowed(const std::string& allowed)
{
    const std::string last = allowed.substr(allowed.find_last_of(' ') == std::string::npos ? 0 : allowed.find_last_of(' ') + 1);
    const size_t dots = last.find("..");
    if (dots == std::string::npos) return {std::stoll(last), std::stoll(last)};
    return {std::stoll(last.substr(0, dots)), std::stoll(last.substr(dots + 2))};
}

size_t Width_Of(const std::string& dataType)
{
    static const std::map<std::string, size_t> widths = {{"Integer8", 1},  {"Unsigned8", 1},  {"Integer16", 2},
                                                         {"Unsigned16", 2}, {"Integer32", 4}, {"Unsigned32", 4}};
    const auto it = widths.find(dataType);
    return it == widths.end() ? 0 : it->second;
}

// Every parameter of every real sample set as a user sets it (the last named value of a pick list,
// the highest allowed number or one of uneven bytes inside the range otherwise, the description's
// default where the user leaves the cell empty) reaches the device at its byte offset, most
// significant byte first, in a record of the description's length, index and order.
TEST(ImageSamples, ChosenParameterValuesReachTheDeviceAsTheDescriptionPlacesThem)
{
    const QStringList files = Sample_Gsdml_Files();
    REQUIRE_SAMPLES(!files.isEmpty(), Samples_Dir().toStdString());
    size_t checkedRefs = 0;
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        TestContext t;
        const std::shared_ptr<TGSDML> gsdml = Open_Sample(t, name);
        ASSERT_TRUE(gsdml);
        const std::map<std::string, std::vector<Raw_Record>> raw = Raw_Records(Samples_Dir() + QLatin1Char('/') + name);

        std::vector<TPROFINET_Device> network;
        std::vector<std::vector<uint8_t>> expected[10];
        const auto& daps = gsdml->ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList;
        // Device n takes module n of every slot that offers that many, so that the devices
        // together carry every module of the first slots.
        for (size_t n = 0; n < 10; ++n) {
            const TDeviceAccessPointItem& ap = daps[n % daps.size()];
            TPROFINET_Device device = Build_Device(gsdml, QString::fromStdString(ap.ModuleInfo.FName),
                                                   gsdml->Text(ap.ModuleInfo.FName), gsdml->Text(ap.ModuleInfo.FCategoryRef),
                                                   QString::fromStdString(ap.FID));
            for (TPROFINET_Slot& slot : device.SlotList)
                if (!slot.Selected_Module && !slot.ModulesList.empty()) {
                    slot.Selected_Module = slot.ModulesList[n % slot.ModulesList.size()];
                    slot.Copy_SubSlot_List(slot.Selected_Module->SubslotsList);
                }
            Choose_Everything(device, int(n));
            for (TPROFINET_Slot& slot : device.SlotList)
                for (TPROFINET_Subslot& subslot : slot.SubSlotList) {
                    if (!subslot.Selected_SubModule) continue;
                    const auto it = raw.find(subslot.Selected_SubModule->FID.toStdString());
                    const std::vector<Raw_Record> none;
                    const std::vector<Raw_Record>& records = it == raw.end() ? none : it->second;
                    ASSERT_EQ(size_t(subslot.ParametersList.size()), records.size()) << subslot.Selected_SubModule->FID.toStdString();
                    for (size_t g = 0; g < records.size(); ++g) {
                        TParametersGroup& group = subslot.ParametersList[qsizetype(g)];
                        ASSERT_EQ(size_t(group.Parameters_List.size()), records[g].refs.size());
                        std::vector<uint8_t> bytes(records[g].length, 0);
                        for (size_t p = 0; p < records[g].refs.size(); ++p) {
                            const Raw_Ref& ref = records[g].refs[p];
                            const size_t width = Width_Of(ref.dataType);
                            ASSERT_GT(width, 0u) << ref.dataType;
                            // every third parameter is left at its default
                            int64_t value = std::stoll(ref.defaultValue, nullptr, 0);
                            if ((n + p) % 3 != 0) {
                                const auto [low, high] = Last_Allowed(ref.allowedValues);
                                value = !ref.items.empty()  ? ref.items.back()
                                        : (n + p) % 3 == 1 ? high
                                                           : low + (high - low) * 7 / 11;
                                group.Parameters_List[qsizetype(p)].FValue = QString::number(value);
                            }
                            for (size_t b = 0; b < width; ++b)
                                bytes.at(size_t(ref.byteOffset) + b) = uint8_t(uint64_t(value) >> (8 * (width - 1 - b)));
                            ++checkedRefs;
                        }
                        expected[n].push_back(bytes);
                    }
                }
            network.push_back(std::move(device));
        }
        ASSERT_TRUE(Save_PROFINET_Netword_Project(network, t.ctx.state.Files.File_PROFINET_Master_Network,
                                                  QStringLiteral("1.108")));
        TBin_Images images;
        const Bin_Result r = Build_Bin_Files(t.ctx, images);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        for (size_t n = 0; n < 10; ++n) {
            SCOPED_TRACE(n);
            const auto& records = images.Network.Wr_Data_Tables[n].Device_Data;
            ASSERT_EQ(records.size(), expected[n].size());
            for (size_t i = 0; i < records.size(); ++i) EXPECT_BYTES(expected[n][i], records[i].Data) << "record " << i;
        }
    }
    EXPECT_GT(checkedRefs, 40u);
}

}  // namespace
