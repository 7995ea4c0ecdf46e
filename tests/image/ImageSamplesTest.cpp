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
        const QString project = t.Open_Project(QStringLiteral("S"));
        const QString gsdmlDir = QDir(project).filePath(QStringLiteral("GSDML"));
        QDir().mkpath(gsdmlDir);
        ASSERT_TRUE(Copy_Writable(Samples_Dir() + QLatin1Char('/') + name, QDir(gsdmlDir).filePath(name)));
        auto gsdml = std::make_shared<TGSDML>();
        ASSERT_TRUE(gsdml->Decode_GSDML(gsdmlDir, name)) << gsdml->Decode_Message().toStdString();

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
