#include "profinet/PROFINET_Modules_Grid.h"

#include "common/AppContext.h"
#include "common/IntText.h"
#include "common/MessageLines.h"
#include "common/Parsers.h"
#include "platform/Prompt.h"
#include "platform/TextCodec.h"
#include "platform/Trim.h"
#include "platform/Xml.h"
#include "text/Language.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// A value typed into the parameter grid that its data type cannot hold.
constexpr int kText_Value_Refused = 1226;
// One its type holds but the description's allowed values do not take.
constexpr int kText_Value_Not_Allowed = 1330;
constexpr int kText_Value_Too_Small = 3944;  // a Float32 whose nearest single is 0
// The smallest single other than 0, as its nine digits print it.
constexpr char kSmallest_Single[] = "1.40129846e-45";
// At OK: a cell of a subslot, or of one of its parameters, holds a character XML cannot hold.
constexpr int kText_Unstorable_Subslot = 3611;
constexpr int kText_Unstorable_Param = 3612;

const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");

QString Flag(bool on) { return on ? kYes : kNo; }

// The named values the parameter's pick list offers (positions in DiscreteList): an item whose
// value its field or its allowed values cannot carry would be sent as something else.
QList<int> Offered_Items(const TParam& param)
{
    QList<int> offered;
    for (int i = 0; i < param.DiscreteList.size(); ++i)
        if (Discrete_Item_Offered(param, param.DiscreteList[i])) offered << i;
    return offered;
}

QStringList Offered_Texts(const TParam& param, const QList<int>& offered)
{
    QStringList texts;
    for (const int i : offered) texts << param.DiscreteList[i].FText;
    return Distinct_Texts(texts);
}

}  // namespace

QStringList Distinct_Texts(const QStringList& texts)
{
    QStringList out;
    out.reserve(texts.size());
    for (const QString& text : texts) {
        QString candidate = text;
        for (int n = 2; out.contains(candidate); ++n) candidate = text + QStringLiteral(" (%1)").arg(n);
        out << candidate;
    }
    return out;
}

TModules_Grid::TModules_Grid(AppContext& ctx) : ctx_(ctx) { Init_Table(); }

void TModules_Grid::Init_Table()
{
    struct ColumnDecl {
        int header;
        int width;
        QColor colour;
        CellKind kind;
        bool hidden;
    };
    const QColor orange(255, 216, 176), cyan(224, 250, 254), pink(252, 214, 244), green(202, 255, 202),
        white(255, 255, 255);
    const ColumnDecl slots[SC_Count] = {
        {1206, 50, orange, CellKind::Text, false},  {1207, 60, orange, CellKind::Text, false},
        {1208, 150, cyan, CellKind::Text, false},   {1209, 200, cyan, CellKind::Text, false},
        {1210, 200, cyan, CellKind::Text, false},   {1211, 70, cyan, CellKind::Text, false},
        {1212, 70, pink, CellKind::Text, true},     {1213, 70, pink, CellKind::Text, true},
        {1214, 70, pink, CellKind::Text, true},     {1215, 100, pink, CellKind::Text, true},
        {1224, 90, pink, CellKind::Check, false},   {1225, 90, pink, CellKind::Check, false},
        {1222, 50, green, CellKind::Text, false},   {1223, 50, green, CellKind::Text, false},
        {1216, 100, white, CellKind::Text, false},
    };
    ASG_SlotModule.Set_Size(2, SC_Count);
    QStringList headers;
    for (int c = 0; c < SC_Count; ++c) {
        GridColumn column;
        column.kind = slots[c].kind;
        column.width = slots[c].width;
        column.colour = slots[c].colour;
        column.hidden = slots[c].hidden;
        column.centred = slots[c].kind == CellKind::Check;
        column.readOnly = true;  // the cells that may be edited say so row by row
        ASG_SlotModule.Set_Column(c, column);
        headers << ctx_.Text(slots[c].header);
    }
    ASG_SlotModule.Set_Headers(headers);

    const int widths[PC_Count] = {250, 250, 150, 150, 250};
    ASG_ModProp.Set_Size(2, PC_Count);
    headers.clear();
    for (int c = 0; c < PC_Count; ++c) {
        GridColumn column;
        column.width = widths[c];
        column.colour = white;
        column.readOnly = c != PC_Value && c != PC_Mnemonic;
        ASG_ModProp.Set_Column(c, column);
        headers << ctx_.Text(1217 + c);
    }
    ASG_ModProp.Set_Headers(headers);
}

void TModules_Grid::Prepare_Temp_Data(const TPROFINET_Device& device)
{
    // The model's slots are values sharing only the read-only description data: a copy is a
    // working copy that nothing here can change the device through.
    SlotList = device.SlotList;
}

void TModules_Grid::Form_Show()
{
    Compile_Def_Val_Table();
    Show_Submodule_Parameters(0);
}

QStringList TModules_Grid::Module_Picks(const TPROFINET_Slot& slot) const
{
    QStringList texts;
    for (const ModuleRef& m : slot.ModulesList) texts << (m ? m->Pick_Text() : QString());
    // A module the description fixes in its slot cannot be taken out: no empty entry. The empty
    // entry takes part in making the texts distinct, so that a candidate without name and order
    // number is not taken for it.
    return Distinct_Texts(slot.FFixedModule ? texts : QStringList{QString()} + texts);
}

namespace {
// Whether the submodule pick list of a subslot begins with the empty entry, which leaves the
// subslot empty: not where the description fixes the subslot or its submodule.
bool Offers_Empty(const TPROFINET_Subslot& subslot) { return !subslot.FFixed && !subslot.FFixedSubmodule; }

// A submodule as the description names it; one without a name by its ID (nothing when it has none
// either), never by a text of the program's own.
QString Submodule_Text(const TPROFINET_Submodule& s) { return s.FName.isEmpty() ? s.FID : s.FName; }
}  // namespace

QStringList TModules_Grid::Submodule_Picks(const TPROFINET_Subslot& subslot) const
{
    QStringList texts;
    for (const SubmoduleRef& s : subslot.SubmodulesList) texts << (s ? Submodule_Text(*s) : QString());
    return Distinct_Texts(Offers_Empty(subslot) ? QStringList{QString()} + texts : texts);
}

void TModules_Grid::Compile_Def_Val_Table()
{
    GridModel& g = ASG_SlotModule;
    filling_ = true;
    GridUpdate batch(g);
    slotRows_.clear();
    for (int s = 0; s < int(SlotList.size()); ++s) {
        const TPROFINET_Slot& slot = SlotList[size_t(s)];
        if (!slot.Selected_Module) {
            slotRows_.push_back({s, -1});
            continue;
        }
        for (int j = 0; j < int(slot.SubSlotList.size()); ++j) slotRows_.push_back({s, j});
    }
    g.Set_Row_Count(std::max(2, int(slotRows_.size()) + 1));
    g.Clear_Cell_Styles();
    for (int r = 1; r < g.Row_Count(); ++r)
        for (int c = 0; c < g.Col_Count(); ++c) g.Set_Text(r, c, QString());

    for (int r = 1; r <= int(slotRows_.size()); ++r) {
        const SlotRow& ref = slotRows_[size_t(r - 1)];
        const TPROFINET_Slot& slot = SlotList[size_t(ref.slot)];
        const QStringList modulePicks = Module_Picks(slot);
        g.Set_Text(r, SC_Slot, QString::number(slot.FSlotNum));
        CellStyle moduleCell;
        moduleCell.kind = CellKind::DropDown;
        moduleCell.pickList = modulePicks;
        // Nothing to choose where the module is fixed and has no alternative.
        moduleCell.readOnly = slot.FFixed || slot.ModulesList.empty() ||
                              (slot.FFixedModule && slot.ModulesList.size() < 2);
        g.Set_Cell_Style(r, SC_Module, moduleCell);
        CellStyle editable;
        editable.readOnly = false;
        g.Set_Cell_Style(r, SC_Map_Only_Data, editable);
        g.Set_Cell_Style(r, SC_Different_Word, editable);
        g.Set_Text(r, SC_Map_Only_Data, kNo);
        g.Set_Text(r, SC_Different_Word, kNo);
        if (ref.subslot < 0) continue;

        const TPROFINET_Subslot& sub = slot.SubSlotList[size_t(ref.subslot)];
        const int chosenModule = slot.Selected_Index();
        // Number and name; a subslot without a name shows its number alone.
        g.Set_Text(r, SC_Subslot, sub.FSubSlotName.isEmpty()
                                      ? QString::number(sub.FSubslotNum)
                                      : QString::number(sub.FSubslotNum) + QStringLiteral(" - ") + sub.FSubSlotName);
        const int moduleOffset = slot.FFixedModule ? 0 : 1;  // the empty entry, when there is one
        g.Set_Text(r, SC_Module,
                   chosenModule >= 0 ? modulePicks.value(chosenModule + moduleOffset) : slot.Selected_Module->Pick_Text());
        g.Set_Text(r, SC_Module_Desc, slot.Selected_Module->FInfo);
        CellStyle submoduleCell;
        submoduleCell.kind = CellKind::DropDown;
        submoduleCell.pickList = Submodule_Picks(sub);
        submoduleCell.readOnly = sub.FFixed || (sub.FFixedSubmodule && sub.SubmodulesList.size() < 2);
        g.Set_Cell_Style(r, SC_Submodule, submoduleCell);
        g.Set_Cell_Style(r, SC_Mnemonic, editable);
        // A subslot left empty keeps its options and mnemonic: they show as they are.
        g.Set_Text(r, SC_Map_Only_Data, Flag(sub.FStatus));
        g.Set_Text(r, SC_Different_Word, Flag(sub.FWord_Pos));
        g.Set_Text(r, SC_Mnemonic, sub.FMnemonic);
        if (!sub.Selected_SubModule) continue;
        const int chosenSub = sub.Selected_Index();
        g.Set_Text(r, SC_Submodule,
                   chosenSub >= 0 ? submoduleCell.pickList->value(chosenSub + (Offers_Empty(sub) ? 1 : 0))
                                  : Submodule_Text(*sub.Selected_SubModule));
        g.Set_Text(r, SC_Submodule_Desc, sub.Selected_SubModule->FInfo);
        g.Set_Text(r, SC_Address_In, QString::number(sub.FStartAddIn));
        g.Set_Text(r, SC_Quantity_In, QString::number(sub.FQuantityIn));
        g.Set_Text(r, SC_Address_Out, QString::number(sub.FStartAddOut));
        g.Set_Text(r, SC_Quantity_Out, QString::number(sub.FQuantityOut));
        g.Set_Text(r, SC_Input, QString::number(sub.Selected_SubModule->FDataLenIn));
        g.Set_Text(r, SC_Output, QString::number(sub.Selected_SubModule->FDataLenOut));
    }
    filling_ = false;
}

TModules_Grid::SlotRow TModules_Grid::Slot_Row(int row) const
{
    if (row < 1 || row > int(slotRows_.size())) return {};
    return slotRows_[size_t(row - 1)];
}

TModules_Grid::ParamRow TModules_Grid::Param_Row(int row) const
{
    if (row < 1 || row > int(paramRows_.size())) return {};
    return paramRows_[size_t(row - 1)];
}

TPROFINET_Subslot* TModules_Grid::Subslot(int row)
{
    const SlotRow ref = Slot_Row(row);
    if (ref.slot < 0 || ref.subslot < 0) return nullptr;
    TPROFINET_Slot& slot = SlotList[size_t(ref.slot)];
    if (ref.subslot >= int(slot.SubSlotList.size())) return nullptr;
    return &slot.SubSlotList[ref.subslot];
}

TParam* TModules_Grid::Param(int row)
{
    const ParamRow ref = Param_Row(row);
    TPROFINET_Subslot* sub = Subslot(paramOwner_);
    if (!sub || ref.group < 0 || ref.param < 0 || ref.group >= sub->ParametersList.size()) return nullptr;
    TParametersGroup& group = sub->ParametersList[ref.group];
    if (ref.param >= group.Parameters_List.size()) return nullptr;
    return &group.Parameters_List[ref.param];
}

void TModules_Grid::Fill_Param_Value(int row, const TParam& param)
{
    GridModel& g = ASG_ModProp;
    CellStyle value;
    value.readOnly = !param.FChangeable;
    if (param.DiscreteList.isEmpty()) {
        g.Set_Cell_Style(row, PC_Value, value);
        g.Set_Text(row, PC_Value, param.FValue);
        return;
    }
    const QList<int> offered = Offered_Items(param);
    value.kind = CellKind::DropDown;
    value.pickList = Offered_Texts(param, offered);
    g.Set_Cell_Style(row, PC_Value, value);
    // What will be sent: the stored value, or the description's default while none is stored.
    // Its item's text when one is offered for it, else the value itself, so that nothing is
    // shown that the device would not receive.
    const QString sent = Param_Sent_Value(param);
    QString shown = sent;
    if (const std::optional<int32_t> v = Parse_Int(sent))
        for (int k = 0; k < offered.size(); ++k)
            if (param.DiscreteList[offered[k]].FValue == *v) {
                shown = value.pickList->value(k);
                break;
            }
    g.Set_Text(row, PC_Value, shown);
}

void TModules_Grid::Show_Submodule_Parameters(int slotRow)
{
    GridModel& g = ASG_ModProp;
    filling_ = true;
    GridUpdate batch(g);
    paramRows_.clear();
    paramOwner_ = Subslot(slotRow) ? slotRow : 0;
    const TPROFINET_Subslot* sub = Subslot(slotRow);
    g.Clear_Cell_Styles();
    int rows = 0;
    if (sub)
        for (const TParametersGroup& group : sub->ParametersList) rows += 1 + int(group.Parameters_List.size());
    g.Set_Row_Count(std::max(2, rows + 1));
    CellStyle locked;
    locked.readOnly = true;
    for (int r = 1; r < g.Row_Count(); ++r)
        for (int c = 0; c < g.Col_Count(); ++c) {
            g.Set_Text(r, c, QString());
            // Until a parameter fills the row, nothing in it can be typed.
            g.Set_Cell_Style(r, c, locked);
        }
    if (sub) {
        int r = 1;
        for (int gi = 0; gi < sub->ParametersList.size(); ++gi) {
            const TParametersGroup& group = sub->ParametersList[gi];
            CellStyle header;
            header.span = PC_Count;
            header.colour = QColor(255, 255, 0);
            header.readOnly = true;
            g.Set_Cell_Style(r, PC_Name, header);
            g.Set_Text(r, PC_Name, group.FGroupName);
            paramRows_.push_back({gi, -1});
            ++r;
            for (int pi = 0; pi < group.Parameters_List.size(); ++pi, ++r) {
                const TParam& p = group.Parameters_List[pi];
                CellStyle open;
                open.readOnly = false;
                g.Set_Cell_Style(r, PC_Mnemonic, open);
                g.Set_Text(r, PC_Name, p.FName);
                Fill_Param_Value(r, p);
                g.Set_Text(r, PC_Allow_Values, p.FAllowedValues);
                g.Set_Text(r, PC_Default_Value, p.FDefaultValue);
                g.Set_Text(r, PC_Mnemonic, p.FMnemonic);
                paramRows_.push_back({gi, pi});
            }
        }
    }
    filling_ = false;
}

void TModules_Grid::Module_Chosen(int row)
{
    const SlotRow ref = Slot_Row(row);
    if (ref.slot < 0) return;
    TPROFINET_Slot& slot = SlotList[size_t(ref.slot)];
    const int offset = slot.FFixedModule ? 0 : 1;
    const int k = int(Module_Picks(slot).indexOf(ASG_SlotModule.Text(row, SC_Module))) - offset;
    if (k >= 0 && k < int(slot.ModulesList.size())) {
        // Chosen again or anew: the slot starts with the module's subslots as described.
        slot.Selected_Module = slot.ModulesList[size_t(k)];
        slot.Copy_SubSlot_List(slot.Selected_Module->SubslotsList);
    } else if (slot.FFixedModule || slot.FFixed) {
        // A fixed module stays: the grid goes back to it.
    } else {
        slot.Selected_Module.reset();
        slot.Clear_SubSlot_List();
    }
    Show_Submodule_Parameters(0);
    Compile_Def_Val_Table();
    ASG_SlotModule.Set_Current(std::min(row, ASG_SlotModule.Row_Count() - 1), SC_Module);
}

void TModules_Grid::Submodule_Chosen(int row)
{
    TPROFINET_Subslot* sub = Subslot(row);
    if (!sub) return;
    const int offset = Offers_Empty(*sub) ? 1 : 0;
    const int k = int(Submodule_Picks(*sub).indexOf(ASG_SlotModule.Text(row, SC_Submodule))) - offset;
    if (k >= 0 && k < int(sub->SubmodulesList.size())) {
        sub->Selected_SubModule = sub->SubmodulesList[size_t(k)];
        sub->CopySubmoduleParamGroupList(sub->Selected_SubModule->ParametersList);
    } else if (sub->FFixedSubmodule || sub->FFixed) {
        // A fixed submodule stays.
    } else {
        // The IO area, options and mnemonic stay with the subslot.
        sub->Selected_SubModule.reset();
        sub->Clear_SubmoduleParamGroup_List();
    }
    Compile_Def_Val_Table();
    ASG_SlotModule.Set_Current(row, SC_Submodule);
    Show_Submodule_Parameters(row);
}

void TModules_Grid::Slot_Cell_Edited(int row, int col)
{
    if (filling_) return;
    switch (col) {
    case SC_Module: Module_Chosen(row); return;
    case SC_Submodule: Submodule_Chosen(row); return;
    default: break;
    }
    TPROFINET_Subslot* sub = Subslot(row);
    if (!sub) return;
    const QString& text = ASG_SlotModule.Text(row, col);
    switch (col) {
    case SC_Map_Only_Data: sub->FStatus = ASG_SlotModule.Checked(row, col); break;
    case SC_Different_Word: sub->FWord_Pos = ASG_SlotModule.Checked(row, col); break;
    case SC_Mnemonic: sub->FMnemonic = text; break;
    case SC_Address_In: sub->FStartAddIn = Int_Or(text, 0); break;
    case SC_Quantity_In: sub->FQuantityIn = Int_Or(text, 0); break;
    case SC_Address_Out: sub->FStartAddOut = Int_Or(text, 0); break;
    case SC_Quantity_Out: sub->FQuantityOut = Int_Or(text, 0); break;
    default: break;
    }
}

void TModules_Grid::Slot_Cell_Clicked(int row, int /*col*/)
{
    if (ASG_SlotModule.Is_Data_Row(row)) Show_Submodule_Parameters(row);
}

void TModules_Grid::Param_Cell_Edited(int row, int col)
{
    if (filling_) return;
    TParam* param = Param(row);
    if (!param) return;
    const QString text = ASG_ModProp.Text(row, col);
    if (col == PC_Mnemonic) {
        param->FMnemonic = text;
        return;
    }
    if (col != PC_Value) return;
    if (!param->FChangeable) {
        Fill_Param_Value(row, *param);
        return;
    }
    if (!param->DiscreteList.isEmpty()) {
        const QList<int> offered = Offered_Items(*param);
        const int k = int(Offered_Texts(*param, offered).indexOf(text));
        // Only an offered item can be chosen; anything else leaves the value as it was.
        if (k >= 0) param->FValue = QString::number(param->DiscreteList[offered[k]].FValue);
        else Fill_Param_Value(row, *param);
        return;
    }
    const bool fits = Param_Value_Fits(*param, text);
    if (!fits || !Param_Value_Allowed(*param, text)) {
        const QString shown = Quoted(ctx_.Lang_List, text);
        ctx_.prompt.Error(fits ? Fill_Text(ctx_.Text(kText_Value_Not_Allowed), {shown, param->FAllowedValues})
                          : Param_Value_Too_Small(*param, text)
                              ? Fill_Text(ctx_.Text(kText_Value_Too_Small), {shown, param->FDataType, QString::fromLatin1(kSmallest_Single)})
                              : Fill_Text(ctx_.Text(kText_Value_Refused), {shown, param->FDataType}));
        filling_ = true;
        ASG_ModProp.Set_Text(row, PC_Value, param->FValue);
        filling_ = false;
        return;
    }
    param->FValue = text;
}

bool TModules_Grid::Check_Storable()
{
    for (int s = 0; s < int(SlotList.size()); ++s) {
        const TPROFINET_Slot& slot = SlotList[size_t(s)];
        for (int j = 0; j < slot.SubSlotList.size(); ++j) {
            const TPROFINET_Subslot& sub = slot.SubSlotList[j];
            const auto at = std::find_if(slotRows_.begin(), slotRows_.end(),
                                         [&](const SlotRow& r) { return r.slot == s && r.subslot == j; });
            const int row = at == slotRows_.end() ? 0 : int(at - slotRows_.begin()) + 1;
            const QString slotNumber = QString::number(slot.FSlotNum), subslotNumber = QString::number(sub.FSubslotNum);
            char32_t bad = 0;
            if (!Xml_Can_Hold(sub.FMnemonic, &bad)) {
                if (row > 0) ASG_SlotModule.Set_Current(row, SC_Mnemonic);
                ctx_.prompt.Error(Fill_Text(ctx_.Text(kText_Unstorable_Subslot),
                                            {slotNumber, subslotNumber, ASG_SlotModule.Text(0, SC_Mnemonic), Code_Point_Name(bad)}));
                return false;
            }
            // Rows as the parameter grid shows them: each group's header row, then its parameters.
            int paramRow = 1;
            for (const TParametersGroup& group : sub.ParametersList) {
                ++paramRow;
                for (const TParam& param : group.Parameters_List) {
                    const int r = paramRow++;
                    const int col = !Xml_Can_Hold(param.FValue, &bad) ? PC_Value : !Xml_Can_Hold(param.FMnemonic, &bad) ? PC_Mnemonic : -1;
                    if (col < 0) continue;
                    if (row > 0) {
                        ASG_SlotModule.Set_Current(row, SC_Mnemonic);
                        Show_Submodule_Parameters(row);
                        ASG_ModProp.Set_Current(r, col);
                    }
                    ctx_.prompt.Error(Fill_Text(ctx_.Text(kText_Unstorable_Param), {slotNumber, subslotNumber, param.FName,
                                                                                     ASG_ModProp.Text(0, col), Code_Point_Name(bad)}));
                    return false;
                }
            }
        }
    }
    return true;
}
