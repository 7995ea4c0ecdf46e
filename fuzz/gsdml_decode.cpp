// libFuzzer target for the GSDML reader: any bytes are decoded, then the tree is dumped and its
// lookups and derived values are used, as the catalog, the network model and the image compiler
// do. Build and run with fuzz/build_gsdml_fuzz.sh.

#include "profinet/GSDML_Dump.h"
#include "profinet/PROFINET_GSDML_Decode.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace {
// Calls each read a catalog consumer makes on a submodule and discards the results: input and
// output IO data, then the constant data of every parameter record.
void Use_Submodule(const TSubmoduleItemBase& s)
{
    (void)s.IOData.Get_Input();
    (void)s.IOData.Get_Output();
    // The record data list is optional and is tested before use, as every optional part of the
    // tree is below.
    if (s.RecordDataList) {
        std::string image;
        // One string receives the constant data of each record in turn; what it holds is never
        // read.
        for (const TParameterRecordDataItem& r : s.RecordDataList->ParameterRecordDataItemList) (void)r.GetConstData(image);
    }
}
}  // namespace

// The decode result is not checked, so a failed or partial decode still has its tree dumped and
// walked. This makes the lookups meet whatever half-filled state the decoder leaves.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TGSDML g;
    // The QByteArray constructor copies the fuzzer's bytes; the size is narrowed to qsizetype.
    g.Decode_GSDML_Buffer(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    (void)Dump_GSDML(g);
    const TApplicationProcess& ap = g.ProfileBody.ApplicationProcess;
    if (ap.DeviceAccessPointList)
        for (const TDeviceAccessPointItem& d : ap.DeviceAccessPointList->DevAccPointItemList) {
            (void)g.Find_DeviceAccessPoint("", g.Text_View(d.ModuleInfo.FName), g.Text_View(d.ModuleInfo.FCategoryRef));
            (void)g.Find_DeviceAccessPoint(d.ModuleInfo.FName, "", "");
            (void)d.Get_SubslotName(1);
            if (d.VirtualSubmoduleList)
                for (const TVirtualSubmoduleItem& v : d.VirtualSubmoduleList->VirtualSubmoduleItelList) Use_Submodule(v);
            // Both the relations and their timing properties are optional and are checked in that
            // order.
            if (d.ApplicationRelations && d.ApplicationRelations->TimingProperties)
                g.GetValuesFromValueList(d.ApplicationRelations->TimingProperties->FReductionRatio);
        }
    if (ap.ModuleList)
        for (const TModuleItem& m : ap.ModuleList->ModuleItemList) {
            (void)g.Get_ModuleItem(m.FID);
            if (m.VirtualSubmoduleList)
                for (const TVirtualSubmoduleItem& v : m.VirtualSubmoduleList->VirtualSubmoduleItelList) Use_Submodule(v);
        }
    if (ap.SubmoduleList)
        for (const TSubmoduleListItem& s : ap.SubmoduleList->SubmoduleList) {
            (void)g.Get_SubmoduleItem(Submodule_ID(s));
            // Only entries that As yields as a TSubmoduleItem reach Use_Submodule; other kinds
            // stop at the ID lookup.
            if (const TSubmoduleItem* sub = s.As<TSubmoduleItem>()) Use_Submodule(*sub);
        }
    if (ap.ValueList)
        for (const TValueItem& v : ap.ValueList->ValueItemList)
            for (const TAssign& a : v.AssignmentsList) (void)g.GetString_ExternalTextList(a.FTextId);
    return 0;
}
