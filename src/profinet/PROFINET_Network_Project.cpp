#include "profinet/PROFINET_Network_Project.h"

#include "common/IntText.h"
#include "common/MessageLines.h"
#include "common/Parsers.h"
#include "platform/Trim.h"
#include "profinet/PROFINET_GSDML_Decode.h"
#include "text/Language.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>

// ------------------------------------------------------------------------------------------
// Description copies

QString GSDML_Copy_Path(const QString& gsdmlDir, const QString& fileName)
{
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..")) return {};
    for (const QChar c : fileName)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20) return {};
    const QDir dir(gsdmlDir);
    const QString path = dir.filePath(fileName);
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink()) {
        // A link may stand in the folder but must not lead out of it.
        const QString target = info.canonicalFilePath();
        if (target.isEmpty() || QFileInfo(target).absolutePath() != dir.canonicalPath()) return {};
    }
    return path;
}

std::vector<TNetLoad_Issue> TNetLoad_Result::Left_Out() const
{
    std::vector<TNetLoad_Issue> out;
    for (const TNetLoad_Issue& issue : issues)
        if (issue.Left_Out()) out.push_back(issue);
    return out;
}

namespace {

QString Num(int32_t v) { return QString::number(v); }
QString UNum(uint32_t v) { return QString::number(v); }

// Each level as the file holds it, without the levels below it.
TNetFile_Param File_Param(const TParam& p)
{
    return {p.FValue, p.FMnemonic, Num(p.FByteOffset), Num(p.FBitOffset), Num(p.FBitLength), p.FName,
            Num(p.FLength), p.FDataType, p.FDefaultValue};
}

TNetFile_ParamGroup File_Group_Own(const TParametersGroup& group)
{
    return {group.FGroupName, Num(group.FInd), group.FDataConst, Num(group.FDataByteOffset), Num(group.FLength), {}};
}

TNetFile_Subslot File_Subslot_Own(const TPROFINET_Subslot& subslot)
{
    const TPROFINET_Submodule* s = subslot.Selected_SubModule.get();
    TNetFile_Subslot out;
    out.SubslotNumber = Num(subslot.FSubslotNum);
    out.Submodule_ID = s ? s->FID : QString();
    out.Submodule_IdentNumber = UNum(s ? s->FIdentNumber : 0);
    out.Submodule_LenIN = Num(s ? s->FDataLenIn : 0);
    out.Submodule_LenOUT = Num(s ? s->FDataLenOut : 0);
    out.API = UNum(s ? s->FAPI : 0);
    out.ParameterizationDisallowed = Net_Flag_TF(s && s->FParameterizationDisallowed);
    out.StartAddIn = Num(subslot.FStartAddIn);
    out.QuantityIn = Num(subslot.FQuantityIn);
    out.StartAddOut = Num(subslot.FStartAddOut);
    out.QuantityOut = Num(subslot.FQuantityOut);
    out.Status = Net_Flag_YN(subslot.FStatus);
    out.Word_Pos = Net_Flag_YN(subslot.FWord_Pos);
    out.Mnemonic = subslot.FMnemonic;
    return out;
}

TNetFile_Slot File_Slot_Own(const TPROFINET_Slot& slot)
{
    const TPROFINET_Module* m = slot.Selected_Module.get();
    TNetFile_Slot out;
    out.Module_ID = m ? m->FID : QString();
    out.ModuleIdentNumber = UNum(m ? m->FModuleIdentNumber : 0);
    out.SlotNumber = Num(slot.FSlotNum);
    return out;
}

TNetFile_Device File_Device_Own(const TPROFINET_Device& device)
{
    TNetFile_Device d;
    d.GSDML_FileName = device.FGSDML ? device.FGSDML->FGSDML_FileName : QString();
    d.NameOfStation = device.FNameOfStation;
    d.DeviceName = device.FDeviceName;
    d.DeviceNameID = device.FDeviceNameID;
    d.DeviceCategoryRef = device.FDeviceCategoryRef;
    d.IPAddress = device.FIPAddress;
    d.NewSessionSPI = Net_Flag_10(device.FNewSessionSPI);
    d.ResetDataOnFail = Net_Flag_10(device.FResetDataOnFail);
    d.UpdateTime = Num(device.FUpdateTime);
    d.SendClock = Num(device.FSendClock);
    d.ReductionRadio = Num(device.FReductionRadio);
    d.AnswerTime = Num(device.FAnswerTime);
    const TDeviceAccessPointItem* ap = device.Access_Point();
    d.ObjectUUID_LocalIndex = ap ? Num(ap->FObjectUUID_LocalIndex) : QStringLiteral("1");
    d.DeviceAccessPointID = device.FDeviceAccessPointID;
    return d;
}

TNetFile_ParamGroup File_Group(const TParametersGroup& group)
{
    TNetFile_ParamGroup g = File_Group_Own(group);
    g.Params.reserve(size_t(group.Parameters_List.size()));
    for (const TParam& p : group.Parameters_List) g.Params.push_back(File_Param(p));
    return g;
}

TNetFile_Subslot File_Subslot(const TPROFINET_Subslot& subslot)
{
    TNetFile_Subslot out = File_Subslot_Own(subslot);
    if (!subslot.ParametersList.isEmpty()) {
        out.Parameters.emplace();
        for (const TParametersGroup& group : subslot.ParametersList) out.Parameters->push_back(File_Group(group));
    }
    return out;
}

TNetFile_Slot File_Slot(const TPROFINET_Slot& slot)
{
    TNetFile_Slot out = File_Slot_Own(slot);
    if (slot.Selected_Module && !slot.SubSlotList.isEmpty()) {
        out.Subslots.emplace();
        for (const TPROFINET_Subslot& subslot : slot.SubSlotList) out.Subslots->push_back(File_Subslot(subslot));
    }
    return out;
}

}  // namespace

// ------------------------------------------------------------------------------------------
// Reading

namespace {

bool Apply_Number(const QString& text, const char* attribute, int32_t& field, int position,
                  const TNetFile_Device& entry, std::vector<TNetLoad_Issue>& issues)
{
    if (const auto v = Parse_Int(text)) {
        field = *v;
        return true;
    }
    issues.push_back({NetLoadIssue::Bad_Number, position, entry.GSDML_FileName, entry.DeviceName,
                      QString::fromLatin1(attribute), {}});
    return false;
}

template <class Ref>
Ref First_With_ID(const std::vector<Ref>& candidates, const QString& id)
{
    for (const Ref& r : candidates)
        if (r && r->FID == id) return r;
    return nullptr;
}

void Lost(NetLoadIssue kind, int position, const TNetFile_Device& entry, const QString& slot, const QString& what,
          std::vector<TNetLoad_Issue>& issues)
{
    issues.push_back({kind, position, entry.GSDML_FileName, entry.DeviceName, slot, what});
}

// The values the description gives to one level, against the file's: each that differs is told,
// at its place (made only then).
template <class T, class Place>
void Tell_Derived(const T& stored, const T& described, Place&& where, int position, const TNetFile_Device& entry,
                  std::vector<TNetLoad_Issue>& issues)
{
    Compare_Derived(stored, described, [&](const char* attribute, const QString& inFile, const QString& given) {
        issues.push_back({NetLoadIssue::Derived_Differs, position, entry.GSDML_FileName, entry.DeviceName,
                          QString::fromLatin1(attribute), inFile, where(), given});
    });
}

// Values by position; a level whose count differs keeps the description's defaults and is told.
void Apply_Parameters(TPROFINET_Subslot& subslot, const std::vector<TNetFile_ParamGroup>& groups, int position,
                      const TNetFile_Device& entry, std::vector<TNetLoad_Issue>& issues, const QString& slotNumber,
                      bool tell)
{
    // Places by the numbers the module window shows; records and parameters in its row order.
    const QString subslotNumber = Network_Number(subslot.FSubslotNum);
    const auto lost = [&](const QString& what) {
        Lost(NetLoadIssue::Lost_Values, position, entry, slotNumber,
             QString::number(subslot.FSubslotNum) + QStringLiteral(" (") + what + QLatin1Char(')'), issues);
    };
    if (groups.size() != size_t(subslot.ParametersList.size())) {
        lost(QString::number(groups.size()) + QStringLiteral(" / ") + QString::number(subslot.ParametersList.size()));
        return;
    }
    for (size_t g = 0; g < groups.size(); ++g) {
        TParametersGroup& group = subslot.ParametersList[qsizetype(g)];
        if (tell)
            Tell_Derived(groups[g], File_Group_Own(group),
                         [&] {
                             return Network_Place({{"Slot", slotNumber}, {"Subslot", subslotNumber},
                                                   {"ParamGroup", QString::number(g + 1)}});
                         }, position,
                         entry, issues);
        const std::vector<TNetFile_Param>& params = groups[g].Params;
        if (params.size() != size_t(group.Parameters_List.size())) {
            lost(group.FGroupName);
            continue;
        }
        for (size_t p = 0; p < params.size(); ++p) {
            TParam& param = group.Parameters_List[qsizetype(p)];
            param.FValue = params[p].Value;
            param.FMnemonic = params[p].Mnemonic;
            if (tell)
                Tell_Derived(params[p], File_Param(param),
                         [&] {
                             return Network_Place({{"Slot", slotNumber}, {"Subslot", subslotNumber},
                                                   {"ParamGroup", QString::number(g + 1)}, {"Param", QString::number(p + 1)}});
                         },
                         position, entry, issues);
        }
    }
}

void Apply_Subslot(TPROFINET_Subslot& subslot, const TNetFile_Subslot& stored, int position,
                   const TNetFile_Device& entry, std::vector<TNetLoad_Issue>& issues, const QString& slotNumber,
                   bool tell)
{
    // An empty ID names the candidate without one (descriptions of older versions give their
    // interface and port submodules no ID); only when there is none does it mean "no submodule".
    if (const SubmoduleRef s = First_With_ID(subslot.SubmodulesList, stored.Submodule_ID)) {
        subslot.Selected_SubModule = s;
        subslot.ParametersList = s->ParametersList;
    } else if (stored.Submodule_ID.isEmpty()) {
        // An empty subslot carries no records: otherwise the description's defaults of a
        // submodule that is not there would be saved and compiled for it.
        subslot.Selected_SubModule = nullptr;
        subslot.ParametersList.clear();
    } else {
        tell = false;
        Lost(NetLoadIssue::Lost_Submodules, position, entry, slotNumber,
             stored.SubslotNumber + QStringLiteral(": ") + stored.Submodule_ID, issues);
    }
    // What the description gives the submodule the file names (told only where it is the one
    // the file names: a lost one is told as such; an empty subslot's values belong to no submodule).
    if (tell && subslot.Selected_SubModule)
        Tell_Derived(stored, File_Subslot_Own(subslot), [&] {
                         return Network_Place({{"Slot", slotNumber}, {"Subslot", Network_Number(subslot.FSubslotNum)}});
                     },
                     position, entry, issues);
    const auto place = [&] { return Network_Place({{"Slot", slotNumber}, {"Subslot", Network_Number(subslot.FSubslotNum)}}); };
    const auto read_otherwise = [&](const char* attribute, const QString& held, const QString& shown) {
        issues.push_back({NetLoadIssue::Read_Otherwise, position, entry.GSDML_FileName, entry.DeviceName,
                          QString::fromLatin1(attribute), held, place(), shown});
    };
    if (!subslot.Selected_SubModule) {
        // An empty subslot is saved with no lengths: one typed there is dropped.
        const TNetFile_Subslot saved = File_Subslot_Own(subslot);
        if (!stored.Submodule_LenIN.isEmpty() && stored.Submodule_LenIN != saved.Submodule_LenIN)
            read_otherwise("Submodule_LenIN", stored.Submodule_LenIN, saved.Submodule_LenIN);
        if (!stored.Submodule_LenOUT.isEmpty() && stored.Submodule_LenOUT != saved.Submodule_LenOUT)
            read_otherwise("Submodule_LenOUT", stored.Submodule_LenOUT, saved.Submodule_LenOUT);
        return;
    }
    Apply_Number(stored.StartAddIn, "StartAddIn", subslot.FStartAddIn, position, entry, issues);
    Apply_Number(stored.QuantityIn, "QuantityIn", subslot.FQuantityIn, position, entry, issues);
    Apply_Number(stored.StartAddOut, "StartAddOut", subslot.FStartAddOut, position, entry, issues);
    Apply_Number(stored.QuantityOut, "QuantityOut", subslot.FQuantityOut, position, entry, issues);
    subslot.FStatus = stored.Status == QLatin1String("Y");
    subslot.FWord_Pos = stored.Word_Pos == QLatin1String("Y");
    // A flag is on exactly by "Y": any other text than "N" is shown off and saved as "N".
    if (!stored.Status.isEmpty() && stored.Status != QLatin1String("N") && !subslot.FStatus)
        read_otherwise("Status", stored.Status, Net_Flag_YN(false));
    if (!stored.Word_Pos.isEmpty() && stored.Word_Pos != QLatin1String("N") && !subslot.FWord_Pos)
        read_otherwise("Word_Pos", stored.Word_Pos, Net_Flag_YN(false));
    subslot.FMnemonic = stored.Mnemonic;
    if (stored.Parameters) Apply_Parameters(subslot, *stored.Parameters, position, entry, issues, slotNumber, tell);
}

// candidates: the slot's modules (its ModulesList, which the check below keeps apart).
void Apply_Slot(TPROFINET_Slot& slot, const std::vector<ModuleRef>& candidates, const TNetFile_Slot& stored,
                int position, const TNetFile_Device& entry, std::vector<TNetLoad_Issue>& issues)
{
    bool tell = true;
    if (const ModuleRef m = First_With_ID(candidates, stored.Module_ID)) {
        slot.Selected_Module = m;
        slot.SubSlotList = m->SubslotsList;
    } else if (stored.Module_ID.isEmpty()) {
        slot.Selected_Module = nullptr;
        slot.SubSlotList.clear();
    } else {
        tell = false;
        Lost(NetLoadIssue::Lost_Module, position, entry, QString::number(slot.FSlotNum), stored.Module_ID, issues);
        issues.back().emptied = !slot.Selected_Module;
    }
    // Below a module that is lost, what the file holds belongs to another one: told as lost. An
    // empty slot's values belong to no module.
    if (tell && slot.Selected_Module)
        Tell_Derived(stored, File_Slot_Own(slot), [&] { return Network_Place({{"Slot", Network_Number(slot.FSlotNum)}}); }, position, entry, issues);
    if (!slot.Selected_Module || !stored.Subslots) return;
    const std::vector<TNetFile_Subslot>& subslots = *stored.Subslots;
    if (subslots.size() != size_t(slot.SubSlotList.size())) {
        Lost(NetLoadIssue::Lost_Submodules, position, entry, QString::number(slot.FSlotNum),
             QString::number(subslots.size()) + QStringLiteral(" / ") + QString::number(slot.SubSlotList.size()), issues);
        return;
    }
    for (size_t i = 0; i < subslots.size(); ++i)
        Apply_Subslot(slot.SubSlotList[qsizetype(i)], subslots[i], position, entry, issues,
                      Network_Number(slot.FSlotNum), tell);
}

// The device's own values (names, address, options, timing). True when the file's slots are to
// be applied to the device's slotCount slots; where their counts differ, it is told.
bool Apply_Device_Own(TPROFINET_Device& device, const TNetFile_Device& entry, int position,
                      std::vector<TNetLoad_Issue>& issues, size_t slotCount)
{
    device.FNameOfStation = entry.NameOfStation;
    device.FDeviceName = entry.DeviceName;
    device.FIPAddress = entry.IPAddress;
    device.FNewSessionSPI = entry.NewSessionSPI == QLatin1String("1");
    device.FResetDataOnFail = entry.ResetDataOnFail == QLatin1String("1");
    Apply_Number(entry.UpdateTime, "UpdateTime", device.FUpdateTime, position, entry, issues);
    const bool clockRead = Apply_Number(entry.SendClock, "SendClock", device.FSendClock, position, entry, issues);
    const bool ratioRead =
        Apply_Number(entry.ReductionRadio, "ReductionRadio", device.FReductionRadio, position, entry, issues);
    Apply_Number(entry.AnswerTime, "AnswerTime", device.FAnswerTime, position, entry, issues);
    // The editor shows the offered update time that UpdateTime names, and saves its send clock and
    // reduction ratio; where it names none, the stored ones stay (the device's real timing).
    if (device.Update_Time_Units(device.FUpdateTime) >= 0) {
        const size_t ratios = device.Values_ReductionRadio.size();
        device.FSendClock = device.Values_SendClock[size_t(device.FUpdateTime) / ratios];
        device.FReductionRadio = device.Values_ReductionRadio[size_t(device.FUpdateTime) % ratios];
    } else if (Parse_Int(entry.UpdateTime)) {
        // A number the description offers no update time for: the editor's list shows none.
        issues.push_back({NetLoadIssue::Update_Time_Unoffered, position, entry.GSDML_FileName, entry.DeviceName,
                          QStringLiteral("UpdateTime"), entry.UpdateTime, Network_Place({}), {}});
    }

    if (device.Build_Flags & Build_Access_Point_Replaced)
        Lost(NetLoadIssue::Lost_Access_Point, position, entry, {}, entry.DeviceAccessPointID, issues);
    Compare_Derived(entry, File_Device_Own(device), [&](const char* attribute, const QString& inFile, const QString& given) {
        // A timing value that is no number is told as such, once.
        if ((!clockRead && qstrcmp(attribute, "SendClock") == 0) || (!ratioRead && qstrcmp(attribute, "ReductionRadio") == 0))
            return;
        issues.push_back({NetLoadIssue::Derived_Differs, position, entry.GSDML_FileName, entry.DeviceName,
                          QString::fromLatin1(attribute), inFile, Network_Place({}), given});
    });
    if (!entry.Slots) return false;
    if (entry.Slots->size() != slotCount) {
        Lost(NetLoadIssue::Lost_Slots, position, entry, {},
             QString::number(entry.Slots->size()) + QStringLiteral(" / ") + QString::number(slotCount), issues);
        return false;
    }
    return true;
}

}  // namespace

void Apply_Network_Device(TPROFINET_Device& device, const TNetFile_Device& entry, int position,
                          std::vector<TNetLoad_Issue>& issues)
{
    if (!Apply_Device_Own(device, entry, position, issues, device.SlotList.size())) return;
    for (size_t i = 0; i < device.SlotList.size(); ++i)
        Apply_Slot(device.SlotList[i], device.SlotList[i].ModulesList, (*entry.Slots)[i], position, entry, issues);
}

TPROFINET_Device Rebuild_Network_Device(std::shared_ptr<const TGSDML> gsdml, const TNetFile_Device& entry, int position,
                                        std::vector<TNetLoad_Issue>& issues)
{
    TPROFINET_Device device;
    device.FDeviceName = entry.DeviceName;
    device.FDeviceNameID = entry.DeviceNameID;
    device.FDeviceCategoryRef = entry.DeviceCategoryRef;
    device.FDeviceAccessPointID = entry.DeviceAccessPointID;
    Set_Device_GSDML(device, std::move(gsdml));
    device.ReadInfoFromGSDML();
    Apply_Network_Device(device, entry, position, issues);
    return device;
}

TNetwork_Device_Check::TNetwork_Device_Check(std::shared_ptr<const TGSDML> gsdml) : parts_(std::move(gsdml)) {}

TNetwork_Device_Check::~TNetwork_Device_Check() = default;

void TNetwork_Device_Check::Check(const TNetFile_Device& entry, int position, std::vector<TNetLoad_Issue>& issues)
{
    // The device as Rebuild_Network_Device builds it, without what only the editor shows, once for
    // each access point that entries name the same way; its slots offer stand-ins of the modules,
    // and only a module that an entry chooses is built (once for the description).
    auto [at, fresh] = built_.try_emplace(
        std::array<QString, 4>{entry.DeviceAccessPointID, entry.DeviceNameID, entry.DeviceName, entry.DeviceCategoryRef});
    Built& built = at->second;
    if (fresh) {
        TPROFINET_Device device = Build_Check_Device(parts_, entry.DeviceNameID, entry.DeviceName,
                                                     entry.DeviceCategoryRef, entry.DeviceAccessPointID, built.offers);
        // Each entry applies itself to a copy of the slots; the candidates are only read, and are
        // not copied with them.
        for (TPROFINET_Slot& slot : device.SlotList) built.candidates.push_back(std::move(slot.ModulesList));
        built.slots = std::move(device.SlotList);
        device.SlotList.clear();
        built.device = std::move(device);
    }
    TPROFINET_Device device = built.device;
    if (!Apply_Device_Own(device, entry, position, issues, built.slots.size())) return;
    for (size_t i = 0; i < built.slots.size(); ++i) {
        TPROFINET_Slot slot = built.slots[i];
        // The editor takes the first candidate of the stored ID: here the module it stands for is
        // the one candidate. Where none has the ID the slot keeps its default, as the editor's does.
        // A candidate of the slot's own list comes first; of the description's modules, only the
        // first of an ID is ever offered (found by the ID's UTF-8, and the same as the file's).
        std::vector<ModuleRef> chosen;
        const QString& id = (*entry.Slots)[i].Module_ID;
        ModuleRef m = First_With_ID(built.candidates[i], id);
        if (!m)
            if (const auto it = parts_.module_first.find(id.toStdString()); it != parts_.module_first.end() && built.offers.Offers(i, it->second))
                if (const ModuleRef& standIn = parts_.Stand_In(it->second); standIn->FID == id) m = standIn;
        if (m) {
            chosen.push_back(parts_.Module(m));
        } else if (slot.Selected_Module) {
            slot.Selected_Module = parts_.Module(slot.Selected_Module);
            slot.SubSlotList = slot.Selected_Module->SubslotsList;
        }
        Apply_Slot(slot, chosen, (*entry.Slots)[i], position, entry, issues);
    }
}

TNetLoad_Result Load_PROFINET_Network_Project(const QString& networkFile, const QString& gsdmlDir)
{
    TNetLoad_Result result;
    TNetFile_Read read = Read_Network_File(networkFile);
    result.status = read.status;
    result.message = read.message;
    result.firstWindows1252 = read.firstWindows1252;
    result.declaredOverUtf8 = read.declaredOverUtf8;
    result.unread = read.unread;

    std::map<QString, std::shared_ptr<const TGSDML>> decoded;
    const std::vector<TNetFile_Device>& entries = read.file.Devices;
    // A file may hold any number of devices; the network holds at most ten, and reading a
    // hundred thousand would only freeze the editor.
    const size_t kept = std::min(entries.size(), size_t(NetLimits::kMaxDevices));
    result.Beyond_Limit = int(entries.size() - kept);
    for (size_t i = 0; i < kept; ++i) {
        const TNetFile_Device& entry = entries[i];
        const int position = int(i);
        auto leave_out = [&](NetLoadIssue kind, QString detail = {}) {
            result.issues.push_back({kind, position, entry.GSDML_FileName, entry.DeviceName, {}, std::move(detail)});
        };
        if (entry.GSDML_FileName.isEmpty()) {
            leave_out(NetLoadIssue::Missing_Copy);
            continue;
        }
        const QString path = GSDML_Copy_Path(gsdmlDir, entry.GSDML_FileName);
        if (path.isEmpty()) {
            leave_out(NetLoadIssue::Refused_File_Name);
            continue;
        }
        std::shared_ptr<const TGSDML>& gsdml = decoded[entry.GSDML_FileName];
        if (!gsdml) {
            if (!QFileInfo(path).isFile()) {
                decoded.erase(entry.GSDML_FileName);
                leave_out(NetLoadIssue::Missing_Copy);
                continue;
            }
            auto fresh = std::make_shared<TGSDML>();
            if (!fresh->Decode_GSDML(gsdmlDir, entry.GSDML_FileName)) {
                const bool missing = fresh->Decode_Status() == GSDMLDecodeStatus::Missing;
                const QString why = fresh->Decode_Message();
                decoded.erase(entry.GSDML_FileName);
                leave_out(missing ? NetLoadIssue::Missing_Copy : NetLoadIssue::Not_Decoded, why);
                continue;
            }
            if (!fresh->Decode_Warning().isEmpty()) leave_out(NetLoadIssue::Read_Past_Fault, fresh->Decode_Warning());
            gsdml = std::move(fresh);
        }
        result.devices.push_back(Rebuild_Network_Device(gsdml, entry, position, result.issues));
    }
    return result;
}

// ------------------------------------------------------------------------------------------
// Writing

TNetFile_Device Network_File_Device(const TPROFINET_Device& device)
{
    TNetFile_Device d = File_Device_Own(device);
    if (!device.SlotList.empty()) {
        d.Slots.emplace();
        d.Slots->reserve(device.SlotList.size());
        for (const TPROFINET_Slot& slot : device.SlotList) d.Slots->push_back(File_Slot(slot));
    }
    return d;
}

TNetFile Network_File_From_Devices(const std::vector<TPROFINET_Device>& devices)
{
    TNetFile file;
    file.Devices.reserve(devices.size());
    for (const TPROFINET_Device& device : devices) file.Devices.push_back(Network_File_Device(device));
    return file;
}

bool Save_PROFINET_Netword_Project(const std::vector<TPROFINET_Device>& devices, const QString& networkFile,
                                   const QString& swVersion, QString* error)
{
    return Write_Network_File(networkFile, Network_File_From_Devices(devices), swVersion, error);
}

std::vector<TNet_Duplicate> Duplicate_Addresses(const TNetFile& network)
{
    std::vector<TNet_Duplicate> out;
    const std::vector<TNetFile_Device>& devices = network.Devices;
    std::vector<QString> names, addresses;
    for (const TNetFile_Device& d : devices) {
        names.push_back(Name_Of_Station_Key(d.NameOfStation));
        addresses.push_back(Canonical_IP_Address(d.IPAddress));
    }
    for (int i = 0; i < int(devices.size()); ++i)
        for (int j = i + 1; j < int(devices.size()); ++j) {
            if (!names[size_t(i)].isEmpty() && names[size_t(i)] == names[size_t(j)])
                out.push_back({false, i, j, Trim_Blanks(devices[size_t(i)].NameOfStation)});
            if (!addresses[size_t(i)].isEmpty() && addresses[size_t(i)] == addresses[size_t(j)])
                out.push_back({true, i, j, addresses[size_t(i)]});
        }
    return out;
}

QString Canonical_IP_Address(const QString& text)
{
    QString a, b, c, d;
    if (!Split_IP_Address(text, a, b, c, d)) return {};
    QStringList parts;
    for (const QString* part : {&a, &b, &c, &d}) parts << QString::number(part->toInt());
    return parts.join(QLatin1Char('.'));
}

QString Network_Device_Label(const TNetFile_Device& device, int number, const TLangList& texts)
{
    const QString station = Quoted(texts, Trim_Blanks(device.NameOfStation));
    return station.isEmpty() ? QString::number(number)
                             : QString::number(number) + QStringLiteral(" (") + station + QLatin1Char(')');
}

QStringList Network_Warnings(const TNetFile& network, const TLangList& texts, const std::vector<int>& leftOut)
{
    enum : int { kText_Duplicate_Name = 910, kText_Duplicate_Address = 911, kText_Unfit_Name = 915 };
    const auto left = [&](int p) { return std::find(leftOut.begin(), leftOut.end(), p) != leftOut.end(); };
    QStringList lines;
    for (int p = 0; p < int(network.Devices.size()); ++p) {
        const QString& name = network.Devices[size_t(p)].NameOfStation;
        if (!left(p) && !Device_Name_Of_Station_Fits(name))
            lines << Fill_Text(texts[kText_Unfit_Name], {QString::number(p), Quoted(texts, name)});
    }
    const auto label = [&](int p) { return Network_Device_Label(network.Devices[size_t(p)], p, texts); };
    for (const TNet_Duplicate& d : Duplicate_Addresses(network))
        if (!left(d.first) && !left(d.second))
            lines << Fill_Text(texts[d.ipAddress ? kText_Duplicate_Address : kText_Duplicate_Name],
                               {label(d.first), label(d.second), Quoted(texts, d.value)});
    return lines;
}
