#pragma once
#include "common/GridModel.h"
#include "profinet/PROFINET_Network.h"
#include "profinet/PROFINET_Network_File.h"

#include <QString>
#include <memory>
#include <vector>

struct AppContext;
class TGSDML;

// The network editor apart from its widgets: the device list being edited, its grid
// `ACG_ListDevice`, and what each button, edit and choice does to the selected device. The file
// changes only in OK.
class TNetwork_Editor {
public:
    explicit TNetwork_Editor(AppContext& ctx);
    TNetwork_Editor(const TNetwork_Editor&) = delete;
    TNetwork_Editor& operator=(const TNetwork_Editor&) = delete;

    std::vector<TPROFINET_Device> List_PROFINET_Device;
    GridModel ACG_ListDevice;

    // Column headers from the text table.
    void Set_Lang();
    // The showing: the list read again from the network file (what could not be read is told),
    // the grid filled, the first device selected.
    void Show();
    void Fill_Grid();

    // The selected device: the device of the grid's current row (-1 / null when there is none).
    int Selected() const;
    TPROFINET_Device* Device();
    void Select(int position);

    // Add: the limit of 10 devices (text 1129) before the catalog opens ...
    bool Can_Add();
    // ... and, with a choice from the catalog, the description copied into the project's GSDML
    // folder, decoded there and built into a new device that becomes the selected one, offered a
    // name of station no other device of the network holds. A copy or decode that fails is told
    // and adds nothing.
    bool Add_Device(const std::shared_ptr<const TGSDML>& chosen, const QString& nameId, const QString& name,
                    const QString& categoryRef, const QString& accessPointId = {});
    // Remove the selected device (text 1128 when there is none). Nothing is asked.
    bool Remove();
    // Modules: the selected device (text 1130 when there is none) ...
    TPROFINET_Device* Device_For_Modules();
    // ... takes the fitted slots back when they match its slots in number.
    void Take_Modules(int position, const std::vector<TPROFINET_Slot>& slots);

    // Properties of the selected device. A refused name (text 1131) or address (text 1132)
    // leaves the device as it was. An accepted address is stored in its canonical dotted form.
    bool Set_Name_Of_Station(const QString& text);
    bool Set_IP_Address(const QString& text);
    void Set_New_Session_SPI(bool on);
    void Set_Reset_Data_On_Fail(bool on);

    enum class UpdateChoice { Refused, Stored, Stored_Answer_Too_Long };
    // Update time entry i with the answer factor entry f on show (texts 1133, 1134).
    UpdateChoice Choose_Update_Time(int i, int f);
    // Answer factor entry f (text 1135); false when refused.
    bool Choose_Answer_Time(int f);
    // The answer time of factor entry f for the selected device, in milliseconds as shown.
    QString Answer_Text(int f) const;

    // OK: every device's name of station and address checked (the first device that fails is
    // selected and its text shown), a network file that could not be read, or was cut at the
    // limit of devices, replaced only on Yes; names of station that no device can take and two
    // devices of one name of station or address told (not refused); then the file written.
    // True when written.
    bool OK();

    QString GSDML_Dir() const;

private:
    bool No_Device(int text);

    AppContext& ctx_;
    NetFileStatus loadStatus_ = NetFileStatus::Missing;
    int beyondLimit_ = 0;  // devices of the file that were not read (beyond the limit)
    int unreadParts_ = 0;  // parts of the file the editor does not read (told at show): OK asks before dropping them
};

