#pragma once
// What the benchmarks of the network share: a project to hold descriptions and a network, and a
// device filled as a user fills it in the module window.

#include "SilentPrompt.h"
#include "WidgetBench.h"
#include "common/AppContext.h"
#include "common/ModelConstants.h"
#include "image/GsdmlDescription.h"
#include "image/NetworkCompiler.h"
#include "profinet/PROFINET_Network.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstddef>

namespace bench {

// A program folder in a temporary folder, the project "P" open and its GSDML folder made.
struct Network_Project {
    QTemporaryDir dir;
    Silent_Prompt prompt;
    AppContext ctx{prompt, Build_Model()};
    QString gsdmlDir;
    Network_Project()
    {
        ctx.Lang_List.Load_Default_Lang();
        gsdmlDir = QDir(Open_Project_P(ctx.state, dir.path())).filePath(QStringLiteral("GSDML"));
        QDir().mkpath(gsdmlDir);
    }
};

// The image build's compile of the network against the descriptions in gsdmlDir, into tables
// emptied as the build empties them.
inline Network_Compile_Result Compile_Network(const TNetFile& network, const QString& gsdmlDir, const TLangList& texts)
{
    TNetwork_Tables tables;
    TParameter_Block block;
    Init_Network_Tables(tables);
    Init_Parameter_Block(block);
    return Compile_PROFINET_Network(tables, block, network, gsdmlDir, Open_GSDML_Description, 0x50000, 262144, texts);
}

// A module in every slot that offers one and leaves it empty (in slot k the candidate
// (offset + step * k) modulo their number), and a submodule in every subslot (its first
// candidate), every parameter at its default. The number of slots that hold a module.
inline size_t Fill_Every_Slot(TPROFINET_Device& device, size_t offset, size_t step)
{
    size_t filled = 0;
    for (size_t k = 0; k < device.SlotList.size(); ++k) {
        TPROFINET_Slot& slot = device.SlotList[k];
        if (!slot.Selected_Module && !slot.ModulesList.empty()) {
            slot.Selected_Module = slot.ModulesList[(offset + step * k) % slot.ModulesList.size()];
            slot.Copy_SubSlot_List(slot.Selected_Module->SubslotsList);
        }
        for (TPROFINET_Subslot& subslot : slot.SubSlotList)
            if (!subslot.Selected_SubModule && !subslot.SubmodulesList.empty()) {
                subslot.Selected_SubModule = subslot.SubmodulesList.front();
                subslot.CopySubmoduleParamGroupList(subslot.Selected_SubModule->ParametersList);
            }
        if (slot.Selected_Module) ++filled;
    }
    return filled;
}

}  // namespace bench
