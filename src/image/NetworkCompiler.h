#pragma once
#include "image/NetworkTables.h"
#include "image/ParameterBlock.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TLangList;
struct TNetFile;
struct TNetFile_Device;

// What the compiler needs of a device's access point.
struct TCompile_Access_Point {
    uint32_t ModuleIdentNumber = 0;
    QString FixedInSlots;                        // the attribute text
    std::vector<uint32_t> Virtual_Submodule_APIs;  // API of each virtual submodule, in order
    bool Has_System_Defined_Submodules = false;
};

// What the network editor would show and save otherwise than the build builds a device's entry:
// a value that its description gives otherwise (edited by hand, empty or missing), or a module
// the description no longer offers in its slot (the editor puts the slot's default in its place).
struct TCompile_Derived {
    // Lost_Module_Emptied: the description gives that slot no default module, so the editor shows it empty.
    // Read_Otherwise: a value typed by hand that the editor shows otherwise (where, attribute,
    // inFile, described); Update_Time_Unoffered: an update time the description does not offer (inFile).
    enum class Kind { Value_Differs, Lost_Module, Lost_Module_Emptied, Read_Otherwise, Update_Time_Unoffered };
    Kind kind = Kind::Value_Differs;
    QString where;      // Value_Differs: Network_Place; Lost_Module(_Emptied): the slot's number
    QString attribute;  // Value_Differs: the attribute's name
    QString inFile;     // the file's value (empty: empty or missing); Lost_Module: the module's ID
    QString described;  // Value_Differs: the description's value
};

// What the compiler needs of one decoded device description. The GSDML reader's model is bound
// to it by Open_GSDML_Description (GsdmlDescription.h); tests give their own.
class TCompile_Description {
public:
    virtual ~TCompile_Description() = default;
    // The access point chosen in the network file: by its `ID` when accessPointId is not empty
    // and the description has it; else by its name text id when nameId is not empty, else by
    // its name text; within categoryRef when that is not empty.
    virtual std::optional<TCompile_Access_Point> Access_Point(const QString& accessPointId, const QString& nameId,
                                                              const QString& name,
                                                              const QString& categoryRef) const = 0;
    // The APIs of the module's virtual submodules in order; nullopt when no module has this ID.
    virtual std::optional<std::vector<uint32_t>> Module_APIs(const QString& moduleId) const = 0;
    // Whether the description has a submodule list, and the API of one of its submodules.
    virtual bool Has_Submodule_List() const = 0;
    virtual std::optional<uint32_t> Submodule_API(const QString& submoduleId) const = 0;
    // What the editor would show and save otherwise than the entry holds, in file order, found as
    // the network editor finds it when it opens the device; none where the description cannot tell.
    virtual std::vector<TCompile_Derived> Derived_Differences(const TNetFile_Device& entry) const
    {
        (void)entry;
        return {};
    }
    // Elements of one name whose IDs read alike only as read, both named by their places (a
    // reference finds the first); empty when there are none.
    virtual QString Same_Read_IDs() const { return {}; }
};

// Opens the description copy `fileName` of the project's GSDML folder: nullptr when it is
// missing or does not decode.
using Description_Opener =
    std::function<std::unique_ptr<TCompile_Description>(const QString& gsdmlFolder, const QString& fileName)>;

struct Network_Compile_Result {
    int Devices_Compiled = 0;
    uint32_t Input_Total = 0;
    uint32_t Output_Total = 0;
    uint64_t Image_Length = 0;  // bank2.bin's length after the layout
    QStringList Left_Out;       // devices left out for a missing or unreadable description
    std::vector<int> Left_Out_Positions;  // their positions in the file
    QStringList Warnings;       // description defaults sent otherwise than written, one line each
    QStringList Derived;        // values of the file its descriptions give otherwise (or that it leaves empty or out),
                                // and modules they no longer offer in their slots: built as the file holds them
    QStringList Same_IDs;       // descriptions the network uses whose IDs read alike only as read, one line each
};

// `Compile_PROFINET_Network`: compiles every device of the network file into the tables (which
// the caller has emptied with Init_Network_Tables), stores the input and output totals at block
// offsets 116 and 120 and lays the image out from base. Device i of the file takes slot i; a
// device left out keeps its slot empty.
//
// Throws Image_Build_Error, with a message naming the device, the element and the attribute,
// when a required attribute is absent or no number, when a length is out of range, when the
// device's address or name of station cannot be sent as written, when the network has more
// than ten devices, or when the tables would not fit into imageCapacity bytes; also when a value
// the user chose for a parameter cannot reach the device whole (the message says whether any
// value fits there). A description's own default that cannot is encoded as far as it goes (never
// beyond its record, a bit field's low bits only) and told in Warnings with what the device
// receives: the value it reads, part of it, or nothing. A record of
// length 0 is sent without data: its parameters write nothing.
Network_Compile_Result Compile_PROFINET_Network(TNetwork_Tables& tables, TParameter_Block& block,
                                                const TNetFile& network, const QString& gsdmlFolder,
                                                const Description_Opener& openDescription, uint32_t base,
                                                size_t imageCapacity, const TLangList& texts);
