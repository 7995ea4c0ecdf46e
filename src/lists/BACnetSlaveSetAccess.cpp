#include "lists/BACnetSlaveSetAccess.h"

#include "lists/BACnetSlaveSetAccess_List.h"
#include "lists/BACnet_Eng_Unit.h"

namespace {
// The picker is found through a pointer that the form sets once it exists (the declaration is
// made before the form's members).
EngUnitPick Pick_Through(TFBACnet_Eng_Unit** picker)
{
    return [picker](const QString& current, QWidget*) -> std::optional<QString> {
        if (!*picker) return std::nullopt;
        return (*picker)->Pick(current);
    };
}
}  // namespace

TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess(AppContext& ctx, TFBACnet_Eng_Unit* picker, QWidget* parent)
    : ListEditorDialog(ctx, BACnetSlaveSetAccess_Decl(Pick_Through(&picker_)), parent),
      picker_(picker ? picker : new TFBACnet_Eng_Unit(ctx, this))
{
}
