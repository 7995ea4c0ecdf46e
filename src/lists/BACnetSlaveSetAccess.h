#pragma once
#include "lists/ListEditorDialog.h"

class TFBACnet_Eng_Unit;

// The BACnet objects form: two tabs, the engineering-unit picker on a double click in the
// Eng. Unit column. The picker is the application's one (FBACnet_Eng_Unit) when given, else
// the form makes its own.
class TFBACnetSlaveSetAccess : public ListEditorDialog {
    Q_OBJECT
public:
    explicit TFBACnetSlaveSetAccess(AppContext& ctx, TFBACnet_Eng_Unit* picker = nullptr, QWidget* parent = nullptr);

    GridView* ACG_BACnet_in_Read() const { return View(0); }
    GridView* ACG_BACnet_in_Write() const { return View(1); }
    TFBACnet_Eng_Unit* Picker() const { return picker_; }
    void bitbtn1Click() { Btn_OKClick(); }
    void Btn_DelRow_Click() { Btn_DelRowClick(); }

private:
    TFBACnet_Eng_Unit* picker_ = nullptr;
};
