#include "profinet/PROFINET_Network_Editor.h"

#include "common/AppContext.h"
#include "common/MessageLines.h"
#include "common/UnreadableFile.h"
#include "common/Parsers.h"
#include "platform/Prompt.h"
#include "platform/SafeSave.h"
#include "platform/TextCodec.h"
#include "profinet/PROFINETCatalog_Tree.h"
#include "profinet/PROFINET_GSDML_Decode.h"
#include "profinet/PROFINET_Network_Project.h"
#include "platform/Trim.h"
#include "text/Language.h"

#include <QDir>
#include <algorithm>
#include <vector>

namespace {
enum : int {
    kText_File_Unreadable = 1140,     // warning at show
    kText_Replace_Unreadable = 1141,  // question at OK
    kText_No_File_In_Place = 3584,    // warning at show: a FIFO, device or folder is in the file's place
    kText_Link_In_Place = 3495,       // warning at show: a link to a missing file is in the file's place
    kText_Left_Out_Name = 1142,
    kText_Left_Out_Missing = 1143,
    kText_Left_Out_Not_Decoded = 1144,
    kText_Left_Out_Unnamed = 3860,  // an element that names no description
    kText_Bad_Number = 1145,
    kText_Saved_Without = 1146,
    kText_Copy_Failed = 1147,
    kText_Copy_Not_Decoded = 1148,
    kText_Save_Failed = 1149,
    kText_Beyond_Limit = 1150,     // devices of the file after the tenth
    kText_Save_Without_Beyond = 1152,  // question at OK after the file was cut
    kText_Lost_Slots = 1153,
    kText_Lost_Module = 1154,
    kText_Lost_Module_Emptied = 3942,  // the slot has no default module: it shows empty
    kText_Lost_Submodules = 1155,
    kText_Lost_Access_Point = 1156,
    kText_Read_Past_Fault = 3623,  // a device's description is read past a fault or an encoding: told
    kText_Lost_Values = 1157,
    kText_Unread_Parts = 3544,  // warning at show: parts of the file the editor does not read
    kText_Drop_Unread = 3545,   // question at OK: save without them?
    kText_Derived_Differs = 3636,  // warning at show: a value the description gives, edited in the file
    kText_Derived_Missing = 3760,  // warning at show: a value the description gives, empty or missing in the file
    kText_Read_Otherwise = 3956,   // warning at show: a value typed by hand that the editor shows otherwise
    kText_Update_Time_Unoffered = 3957,  // warning at show: an update time the description does not offer
    kText_Name_Of_Station = 1115,  // the field's caption
    kText_Unstorable = 3610,       // error at OK: a field holds a character the file cannot hold
};

constexpr int kColumns = 6;
const int kWidths[kColumns] = {65, 200, 200, 200, 200, 158};
}  // namespace

TNetwork_Editor::TNetwork_Editor(AppContext& ctx) : ACG_ListDevice(2, kColumns), ctx_(ctx)
{
    for (int c = 0; c < kColumns; ++c) {
        GridColumn column;
        column.width = kWidths[c];
        column.readOnly = true;
        ACG_ListDevice.Set_Column(c, column);
    }
    Set_Lang();
}

void TNetwork_Editor::Set_Lang()
{
    QStringList headers;
    for (int c = 0; c < kColumns; ++c) headers << ctx_.Text(1102 + c);
    ACG_ListDevice.Set_Headers(headers);
}

QString TNetwork_Editor::GSDML_Dir() const
{
    return ctx_.state.Project_Path.isEmpty() ? QString() : QDir(ctx_.state.Project_Path).filePath(QStringLiteral("GSDML"));
}

void TNetwork_Editor::Show()
{
    List_PROFINET_Device.clear();
    loadStatus_ = NetFileStatus::Missing;
    beyondLimit_ = 0;
    unreadParts_ = 0;
    const QString& file = ctx_.state.Files.File_PROFINET_Master_Network;
    if (!file.isEmpty()) {
        TNetLoad_Result loaded = Load_PROFINET_Network_Project(file, GSDML_Dir());
        loadStatus_ = loaded.status;
        if (loaded.status == NetFileStatus::Malformed || loaded.status == NetFileStatus::No_Network) {
            const QString reason = Network_File_Problem(loaded.status, loaded.message, file);
            ctx_.prompt.Warning(Unreadable_Opening_Message(ctx_, file, reason,
                                                           {kText_File_Unreadable, kText_Link_In_Place, kText_No_File_In_Place}));
        }
        Tell_Windows1252(ctx_, file, loaded.firstWindows1252, loaded.declaredOverUtf8);
        QStringList lines;
        bool leftOut = false;
        // A device the grid shows is named by its number there ("Device #"), which counts only the
        // devices it holds; one left out, by its position in the file.
        std::vector<int> leftOutAt;
        for (const TNetLoad_Issue& stored : loaded.issues)
            if (stored.Left_Out()) leftOutAt.push_back(stored.position);
        std::sort(leftOutAt.begin(), leftOutAt.end());
        leftOutAt.erase(std::unique(leftOutAt.begin(), leftOutAt.end()), leftOutAt.end());
        const auto shownNumber = [&leftOutAt](const TNetLoad_Issue& issue) {
            if (issue.Left_Out()) return issue.position;
            return issue.position - int(std::lower_bound(leftOutAt.begin(), leftOutAt.end(), issue.position) - leftOutAt.begin());
        };
        for (const TNetLoad_Issue& stored : loaded.issues) {
            const QString number = QString::number(shownNumber(stored));
            // Names the file holds are quoted cut, so that a long one keeps the warning readable.
            TNetLoad_Issue issue = stored;
            issue.DeviceName = Quoted(ctx_.Lang_List, stored.DeviceName);
            issue.GSDML_FileName = Quoted(ctx_.Lang_List, stored.GSDML_FileName);
            if (stored.kind == NetLoadIssue::Lost_Module || stored.kind == NetLoadIssue::Lost_Access_Point)
                issue.detail = Quoted(ctx_.Lang_List, stored.detail);
            switch (issue.kind) {
            case NetLoadIssue::Refused_File_Name:
                lines << Fill_Text(ctx_.Text(kText_Left_Out_Name), {number, issue.DeviceName, issue.GSDML_FileName});
                break;
            case NetLoadIssue::Missing_Copy:
                if (stored.GSDML_FileName.isEmpty())
                    lines << Fill_Text(ctx_.Text(kText_Left_Out_Unnamed), {number, issue.DeviceName});
                else
                    lines << Fill_Text(ctx_.Text(kText_Left_Out_Missing), {number, issue.DeviceName, issue.GSDML_FileName});
                break;
            case NetLoadIssue::Not_Decoded:
                lines << Fill_Text(ctx_.Text(kText_Left_Out_Not_Decoded),
                                   {number, issue.DeviceName, issue.GSDML_FileName, issue.detail});
                break;
            case NetLoadIssue::Bad_Number:
                lines << Fill_Text(ctx_.Text(kText_Bad_Number), {number, issue.DeviceName, issue.attribute});
                break;
            case NetLoadIssue::Lost_Slots:
                lines << Fill_Text(ctx_.Text(kText_Lost_Slots), {number, issue.DeviceName, issue.detail});
                break;
            case NetLoadIssue::Lost_Module:
                lines << Fill_Text(ctx_.Text(issue.emptied ? kText_Lost_Module_Emptied : kText_Lost_Module),
                                   {number, issue.DeviceName, issue.attribute, issue.detail});
                break;
            case NetLoadIssue::Lost_Submodules:
                lines << Fill_Text(ctx_.Text(kText_Lost_Submodules), {number, issue.DeviceName, issue.attribute, issue.detail});
                break;
            case NetLoadIssue::Lost_Values:
                lines << Fill_Text(ctx_.Text(kText_Lost_Values), {number, issue.DeviceName, issue.attribute, issue.detail});
                break;
            case NetLoadIssue::Lost_Access_Point:
                lines << Fill_Text(ctx_.Text(kText_Lost_Access_Point), {number, issue.DeviceName, issue.detail});
                break;
            case NetLoadIssue::Read_Past_Fault:
                lines << Fill_Text(ctx_.Text(kText_Read_Past_Fault),
                                   {number, issue.DeviceName, issue.GSDML_FileName, issue.detail});
                break;
            case NetLoadIssue::Derived_Differs:
                if (stored.detail.isEmpty())
                    lines << Fill_Text(ctx_.Text(kText_Derived_Missing), {number, issue.DeviceName, issue.where, issue.attribute,
                                                                          Quoted(ctx_.Lang_List, stored.described)});
                else
                    lines << Fill_Text(ctx_.Text(kText_Derived_Differs),
                                       {number, issue.DeviceName, issue.where, issue.attribute,
                                        Quoted(ctx_.Lang_List, stored.detail), Quoted(ctx_.Lang_List, stored.described)});
                break;
            case NetLoadIssue::Read_Otherwise:
                lines << Fill_Text(ctx_.Text(kText_Read_Otherwise), {number, issue.DeviceName, issue.where, issue.attribute,
                                                                      Quoted(ctx_.Lang_List, stored.detail),
                                                                      Quoted(ctx_.Lang_List, stored.described)});
                break;
            case NetLoadIssue::Update_Time_Unoffered:
                lines << Fill_Text(ctx_.Text(kText_Update_Time_Unoffered), {number, issue.DeviceName, Quoted(ctx_.Lang_List, stored.detail)});
                break;
            }
            leftOut = leftOut || issue.Left_Out();
        }
        QStringList tail;
        if (loaded.Beyond_Limit > 0)
            tail << Fill_Text(ctx_.Text(kText_Beyond_Limit),
                              {qlonglong(loaded.Beyond_Limit), qlonglong(NetLimits::kMaxDevices)});
        if (leftOut) tail << ctx_.Text(kText_Saved_Without);
        if (!lines.isEmpty() || !tail.isEmpty())
            Show_Warning(ctx_, lines.join(QLatin1Char('\n')), tail.join(QLatin1Char('\n')));
        beyondLimit_ = loaded.Beyond_Limit;
        unreadParts_ = loaded.unread.count;
        if (loaded.unread.Any()) {
            const QString name = QStringLiteral("PROFINET_Master_Network.xml");
            const QString tail = Fill_Text(ctx_.Text(kText_Unread_Parts), {qlonglong(loaded.unread.count)});
            // The details show each path whole: two cut alike would read the same.
            Show_Warning(ctx_, Network_Part_Lines(ctx_.Lang_List, name, loaded.unread).join(QLatin1Char('\n')), tail,
                         Network_Part_Lines(ctx_.Lang_List, name, loaded.unread, true).join(QLatin1Char('\n')),
                         loaded.unread.Counts_More());
        }
        List_PROFINET_Device = std::move(loaded.devices);
    }
    Fill_Grid();
    Select(0);
}

void TNetwork_Editor::Fill_Grid()
{
    GridModel& g = ACG_ListDevice;
    GridUpdate batch(g);
    const int count = int(List_PROFINET_Device.size());
    // Without a device the grid keeps one empty row.
    g.Set_Row_Count(std::max(1, count) + 1);
    for (int c = 0; c < kColumns; ++c) g.Set_Text(1, c, QString());
    for (int p = 0; p < count; ++p) {
        const TPROFINET_Device& d = List_PROFINET_Device[size_t(p)];
        const int r = p + 1;
        g.Set_Text(r, 0, QString::number(p));
        if (d.FGSDML) {
            const TProfileBody& body = d.FGSDML->ProfileBody;
            g.Set_Text(r, 1, QString::fromStdString(body.DeviceIdentity.FVendorName));
            g.Set_Text(r, 2, QString::fromStdString(body.DeviceFunction.Family.FMainFamily));
            g.Set_Text(r, 3, QString::fromStdString(body.DeviceFunction.Family.FProductFamily));
            g.Set_Text(r, 4, d.FGSDML->FGSDML_FileName);
        }
        g.Set_Text(r, 5, QString());
    }
}

int TNetwork_Editor::Selected() const
{
    const int p = ACG_ListDevice.Current_Row() - 1;
    return p >= 0 && p < int(List_PROFINET_Device.size()) ? p : -1;
}

TPROFINET_Device* TNetwork_Editor::Device()
{
    const int p = Selected();
    return p < 0 ? nullptr : &List_PROFINET_Device[size_t(p)];
}

void TNetwork_Editor::Select(int position)
{
    const int row = std::clamp(position + 1, 1, ACG_ListDevice.Row_Count() - 1);
    ACG_ListDevice.Set_Current(row, std::max(0, ACG_ListDevice.Current_Col()));
}

bool TNetwork_Editor::No_Device(int text)
{
    ctx_.prompt.Error(ctx_.Text(text));
    return false;
}

bool TNetwork_Editor::Can_Add()
{
    if (int(List_PROFINET_Device.size()) >= NetLimits::kMaxDevices) return No_Device(1129);
    return true;
}

bool TNetwork_Editor::Add_Device(const std::shared_ptr<const TGSDML>& chosen, const QString& nameId,
                                 const QString& name, const QString& categoryRef, const QString& accessPointId)
{
    if (!chosen || !Can_Add()) return false;
    const QString folder = GSDML_Dir();
    const QString target = GSDML_Copy_Path(folder, chosen->FGSDML_FileName);
    const QString source = QDir(chosen->FGSDML_Path).absoluteFilePath(chosen->FGSDML_FileName);
    QString error;
    if (target.isEmpty()) {
        error = QStringLiteral("%1: not a plain file name").arg(chosen->FGSDML_FileName);
    } else if (!QDir().mkpath(folder)) {
        error = QStringLiteral("%1: the folder cannot be made").arg(folder);
    } else {
        Copy_Description_File(source, target, &error);
    }
    if (!error.isEmpty()) {
        ctx_.prompt.Error(ctx_.Text(kText_Copy_Failed) + error);
        return false;
    }
    auto copy = std::make_shared<TGSDML>();
    if (!copy->Decode_GSDML(folder, chosen->FGSDML_FileName)) {
        ctx_.prompt.Error(ctx_.Text(kText_Copy_Not_Decoded) + copy->Decode_Message());
        return false;
    }
    // Its texts go into the network as read: a fault near them is told before they are saved.
    Tell_Read_Past(ctx_, *copy);
    TPROFINET_Device device = Build_Device(std::move(copy), nameId, name, categoryRef, accessPointId);
    // A second device of one description must not be offered the first one's name: the gateway
    // could not tell them apart.
    QStringList taken;
    for (const TPROFINET_Device& d : List_PROFINET_Device) taken << d.FNameOfStation;
    device.FNameOfStation = Proposed_Name_Of_Station(device.FNameOfStation, taken);
    List_PROFINET_Device.push_back(std::move(device));
    Fill_Grid();
    Select(int(List_PROFINET_Device.size()) - 1);
    return true;
}

bool TNetwork_Editor::Remove()
{
    const int p = Selected();
    if (p < 0) return No_Device(1128);
    List_PROFINET_Device.erase(List_PROFINET_Device.begin() + p);
    Fill_Grid();
    // The row selected before stays selected when it still exists; else the last one.
    Select(std::min(p, int(List_PROFINET_Device.size()) - 1));
    return true;
}

TPROFINET_Device* TNetwork_Editor::Device_For_Modules()
{
    TPROFINET_Device* d = Device();
    if (!d) No_Device(1130);
    return d;
}

void TNetwork_Editor::Take_Modules(int position, const std::vector<TPROFINET_Slot>& slots)
{
    if (position < 0 || position >= int(List_PROFINET_Device.size())) return;
    TPROFINET_Device& d = List_PROFINET_Device[size_t(position)];
    // A fitting of another shape than the device's slots is not taken.
    if (d.SlotList.empty() || d.SlotList.size() != slots.size()) return;
    d.SlotList = slots;
}

bool TNetwork_Editor::Set_Name_Of_Station(const QString& text)
{
    TPROFINET_Device* d = Device();
    if (!d) return true;
    if (text.size() > kMax_Device_Name_Of_Station) return No_Device(1131);
    d->FNameOfStation = text;
    return true;
}

bool TNetwork_Editor::Set_IP_Address(const QString& text)
{
    TPROFINET_Device* d = Device();
    if (!d) return true;
    const QString canonical = Canonical_IP_Address(text);
    if (canonical.isEmpty()) return No_Device(1132);
    d->FIPAddress = canonical;
    return true;
}

void TNetwork_Editor::Set_New_Session_SPI(bool on)
{
    if (TPROFINET_Device* d = Device()) d->FNewSessionSPI = on;
}

void TNetwork_Editor::Set_Reset_Data_On_Fail(bool on)
{
    if (TPROFINET_Device* d = Device()) d->FResetDataOnFail = on;
}

TNetwork_Editor::UpdateChoice TNetwork_Editor::Choose_Update_Time(int i, int f)
{
    TPROFINET_Device* d = Device();
    if (!d) return UpdateChoice::Refused;
    if (!d->CheckUpdateTime(i)) {
        ctx_.prompt.Error(ctx_.Text(1133) + Update_Time_Text(d->FMinDevInterval));
        return UpdateChoice::Refused;
    }
    d->FUpdateTime = i;
    double ms = 0;
    if (!d->CheckAnswerTime(f, ms)) {
        ctx_.prompt.Error(ctx_.Text(1134));
        return UpdateChoice::Stored_Answer_Too_Long;
    }
    return UpdateChoice::Stored;
}

bool TNetwork_Editor::Choose_Answer_Time(int f)
{
    TPROFINET_Device* d = Device();
    if (!d) return false;
    double ms = 0;
    if (!d->CheckAnswerTime(f, ms)) return No_Device(1135);
    d->FAnswerTime = f;
    return true;
}

QString TNetwork_Editor::Answer_Text(int f) const
{
    const int p = Selected();
    if (p < 0) return {};
    double ms = 0;
    List_PROFINET_Device[size_t(p)].CheckAnswerTime(f, ms);
    // The time with its unit, "1920 ms".
    return Fill_Text(ctx_.Text(930), {QString::number(ms, 'g', 12)});
}

bool TNetwork_Editor::OK()
{
    for (int p = 0; p < int(List_PROFINET_Device.size()); ++p) {
        const TPROFINET_Device& d = List_PROFINET_Device[size_t(p)];
        const int text = d.FNameOfStation.size() > kMax_Device_Name_Of_Station ? 1131 : Canonical_IP_Address(d.FIPAddress).isEmpty() ? 1132 : 0;
        if (text) {
            Select(p);
            return No_Device(text);
        }
    }
    // A character the file cannot hold (typed or pasted) would make the next opening refuse the
    // whole network: refused before anything is asked.
    // The file is made here, its values checked as they are written, and saved below as made.
    const TNetFile network = Network_File_From_Devices(List_PROFINET_Device);
    std::optional<TNetFile_Unstorable> unstorable;
    const QByteArray bytes = Network_File_Bytes(network, ctx_.model.SW_Version, &unstorable);
    if (unstorable) {
        Select(unstorable->device);
        const QString field = unstorable->place == QLatin1String("NameOfStation") ? ctx_.Text(kText_Name_Of_Station) : unstorable->place;
        ctx_.prompt.Error(Fill_Text(ctx_.Text(kText_Unstorable), {QString::number(unstorable->device), field,
                                                                  Code_Point_Name(unstorable->character)}));
        return false;
    }
    // What is not a file cannot be replaced: no question, the save below says so.
    if ((loadStatus_ == NetFileStatus::Malformed || loadStatus_ == NetFileStatus::No_Network) &&
        Can_Replace_Unreadable(ctx_.state.Files.File_PROFINET_Master_Network) &&
        !ctx_.prompt.Ask_Yes_No(ctx_.Text(kText_Replace_Unreadable)))
        return false;
    // The devices beyond the limit are gone from the file only when the user says so.
    if (beyondLimit_ > 0 && !ctx_.prompt.Ask_Yes_No(Fill_Text(ctx_.Text(kText_Save_Without_Beyond),
                                                              {qlonglong(beyondLimit_)})))
        return false;
    if (unreadParts_ > 0 && !ctx_.prompt.Ask_Yes_No(Fill_Text(ctx_.Text(kText_Drop_Unread), {qlonglong(unreadParts_)})))
        return false;
    // A name of station no device can take, or two devices the gateway cannot tell apart, are
    // told, not refused: an unfinished network must stay savable, and the file keeps what the
    // user typed.
    const QStringList warnings = Network_Warnings(network, ctx_.Lang_List);
    if (!warnings.isEmpty()) Show_Warning(ctx_, warnings.join(QLatin1Char('\n')));
    const QString& file = ctx_.state.Files.File_PROFINET_Master_Network;
    QString error;
    if (!file.isEmpty() && (loadStatus_ == NetFileStatus::Malformed || loadStatus_ == NetFileStatus::No_Network)) {
        // What could not be read is kept aside before the network takes its place.
        if (!Tell_Unreadable_Save(ctx_, file, Save_Over_Unreadable(file, bytes, kXml_Max_Bytes), kText_Save_Failed))
            return false;
    } else if (file.isEmpty() || !Safe_Save(file, bytes, &error)) {
        if (file.isEmpty()) error = QStringLiteral("no project is open");
        ctx_.prompt.Error(Save_Failed_Message(ctx_, kText_Save_Failed, file, error));
        return false;
    }
    loadStatus_ = NetFileStatus::Ok;
    beyondLimit_ = 0;
    unreadParts_ = 0;
    return true;
}
