#pragma once
// The element classes of a decoded GSDML device description: one plain class per GSDML element,
// with the description's values as public fields. The tree is filled once by
// TGSDML::Decode_GSDML (PROFINET_GSDML_Decode.h) and only read afterwards.
//
// Conventions
// - Texts are UTF-8 std::string: the reader copies attribute values straight out of the parsed
//   buffer without a UTF-16 round trip, which keeps decoding large catalogs cheap. Convert with
//   QString::fromStdString (or TGSDML::Text for text ids) where the user interface needs them.
// - Fields that hold a text id (`FName`, `FHelp`, `FInfoText`, `FTextId`) hold the id; fetch the
//   text with TGSDML::GetString_ExternalTextList.
// - A child object made with its parent is a plain member and always exists; one that exists only
//   when its element was present is a std::unique_ptr (null when absent).
// - Item lists keep their items in document order. Lists that hold several element classes are
//   vectors of TMixedItem: check the kind with Is<T>() / As<T>() before using a kind's fields.
// - Items live in std::vector: pointers returned by the lookups stay valid as long as the tree
//   exists (the tree is never changed after decoding).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

class TGSDML;

// ---------------------------------------------------------------------------------------------
// Small building blocks

// An item of a list that holds items of several classes, in document order.
template <class... Ts>
class TMixedItem {
public:
    template <class T>
    explicit TMixedItem(std::unique_ptr<T> item) : item_(std::in_place_type<std::unique_ptr<T>>, std::move(item))
    {
    }

    template <class T>
    bool Is() const noexcept { return std::holds_alternative<std::unique_ptr<T>>(item_); }
    template <class T>
    T* As() noexcept
    {
        auto* p = std::get_if<std::unique_ptr<T>>(&item_);
        return p ? p->get() : nullptr;
    }
    template <class T>
    const T* As() const noexcept
    {
        auto* p = std::get_if<std::unique_ptr<T>>(&item_);
        return p ? p->get() : nullptr;
    }
    // Calls f with the item as its own class.
    template <class F>
    decltype(auto) Visit(F&& f) const { return std::visit([&](const auto& p) -> decltype(auto) { return f(*p); }, item_); }

private:
    std::variant<std::unique_ptr<Ts>...> item_;
};

// Positions of a list's items by a text key; the first item of a key wins. Keys point into the
// items' own texts, so the index is built once the list is complete and is never copied. An open
// hash table in two flat arrays: a few bytes per item and no allocation per item, since the text
// lists of large descriptions hold tens of thousands of items.
class TTextIndex {
public:
    TTextIndex() = default;
    TTextIndex(const TTextIndex&) = delete;
    TTextIndex& operator=(const TTextIndex&) = delete;
    TTextIndex(TTextIndex&&) noexcept = default;
    TTextIndex& operator=(TTextIndex&&) noexcept = default;

    // Indexes items by key(item); the first item of a key wins.
    template <class Items, class Key>
    void Build(const Items& items, Key key)
    {
        keys_.clear();
        keys_.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) keys_.emplace_back(key(items[i]));
        Build_Slots();
    }
    // False for a list that was filled by hand rather than decoded: its owner then searches it.
    bool Built() const { return built_; }
    int Find(std::string_view key) const;

private:
    void Build_Slots();

    std::vector<std::string_view> keys_;  // the key of each item, in list order
    std::vector<uint32_t> slots_;         // item position + 1, 0 for an empty slot; a power of two long
    bool built_ = false;
};

// ---------------------------------------------------------------------------------------------
// Device identity, family

struct TFamily {
    std::string FMainFamily;
    std::string FProductFamily;
};

struct TDeviceIdentity {
    uint16_t FVendorID = 0;
    uint16_t FDeviceID = 1;
    std::string FInfoText;  // text id
    std::string FVendorName;
};

struct TDeviceFunction {
    TFamily Family;
};

// ---------------------------------------------------------------------------------------------
// Texts, value list, categories, graphics, log book

struct TTextItem {
    std::string FTextId;
    std::string FValue;
};

struct TPrimaryLanguage {
    std::vector<TTextItem> TextList;
    TTextIndex TextIndex;  // FTextId -> first item

    const TTextItem* Find(std::string_view TextId) const;
};

struct TLanguage {
    std::string FLang;  // xml:lang as written
    std::vector<TTextItem> TextList;
};

struct TExternalTextList {
    TPrimaryLanguage PrimaryLanguage;
    std::vector<TLanguage> LanguageList;
};

struct TAssign {
    std::string FTextId;
    std::string FContent;
};

struct TValueItem {
    std::string FID;
    std::string FHelp;  // text id
    std::vector<TAssign> AssignmentsList;
};

struct TValueList {
    std::vector<TValueItem> ValueItemList;
    TTextIndex IdIndex;

    // The first value item whose FID equals ID exactly, or null.
    const TValueItem* Get_ValueItem(std::string_view ID) const;
};

struct TCategoryItem {
    std::string FID;
    std::string FTextId;
    std::string FInfoText;  // text id
};

struct TCategoryList {
    std::vector<TCategoryItem> CategoryList;
    TTextIndex IdIndex;

    const TCategoryItem* Get_CategoryItem(std::string_view ID) const;
};

struct TGraphicItem {
    std::string FID;
    std::string FGraphicFile;
};

struct TGraphicsList {
    std::vector<TGraphicItem> GraphicsList;
};

struct TErrorCode2Value {
    std::string FName;  // text id
    std::string FHelp;  // text id
};

struct TErrorCode2Item {
    uint8_t FErrorCode2 = 0;
    std::string FName;  // text id
    std::string FHelp;  // text id
};

struct TLogBookEntryItem {
    uint32_t FStatus = 0;
    std::unique_ptr<TErrorCode2Value> ErrorCode2Value;
    std::vector<TErrorCode2Item> ErrorCode2List;
};

struct TLogBookEntryList {
    std::vector<TLogBookEntryItem> LogBookEntryList;
};

// ---------------------------------------------------------------------------------------------
// Channel diagnosis, process alarms, unit diagnosis types

struct TExtChannelAddValue {
    uint8_t FId = 0;
    std::string FDataType;
};

struct TExtChannelDiagItem {
    uint16_t FErrorType = 0;
    std::string FMaintenanceAlarmState;
    std::string FName;  // text id
    std::string FHelp;  // text id
    std::vector<TExtChannelAddValue> ExtChannelAddValueList;
};

struct TProfileExtChannelDiagItem;

struct TSystemDefinedChannelDiagItem {
    TSystemDefinedChannelDiagItem();
    ~TSystemDefinedChannelDiagItem();
    TSystemDefinedChannelDiagItem(TSystemDefinedChannelDiagItem&&) noexcept;
    TSystemDefinedChannelDiagItem& operator=(TSystemDefinedChannelDiagItem&&) noexcept;

    uint16_t FErrorType = 0;
    std::vector<TMixedItem<TExtChannelDiagItem, TProfileExtChannelDiagItem>> ExtChannelDiagList;
};

struct TProfileExtChannelDiagItem : TSystemDefinedChannelDiagItem {
    uint32_t FAPI = 0;
};

struct TChannelDiagItem {
    uint16_t FErrorType = 0;
    std::string FMaintenanceAlarmState;
    std::string FName;  // text id
    std::string FHelp;  // text id
    std::vector<TExtChannelDiagItem> ExtChannelDiagList;
};

struct TProfileChannelDiagItem {
    uint32_t FAPI = 0;
    uint16_t FErrorType = 0;
    std::string FMaintenanceAlarmState;
    std::string FName;  // text id
    std::string FHelp;  // text id
    std::vector<TExtChannelDiagItem> ExtChannelDiagList;
};

struct TChannelDiagList {
    std::vector<TChannelDiagItem> ChannelDiagItemList;
    std::vector<TSystemDefinedChannelDiagItem> SystemDefinedChannelDiagItemList;
    std::vector<TProfileChannelDiagItem> ProfileChannelDiagItemList;
};

struct TProcessAlarmReasonAddValue {
    uint8_t FId = 0;
    std::string FDataType;
};

struct TExtChannelProcessAlarmItem {
    uint16_t FReason = 0;
    std::string FName;  // text id
    std::string FHelp;  // text id
    std::vector<TProcessAlarmReasonAddValue> ProcessAlarmReasonAddValueList;
};

struct TProfileChannelProcessAlarmItem;

struct TSystemDefinedChannelProcessAlarmItem {
    TSystemDefinedChannelProcessAlarmItem();
    ~TSystemDefinedChannelProcessAlarmItem();
    TSystemDefinedChannelProcessAlarmItem(TSystemDefinedChannelProcessAlarmItem&&) noexcept;
    TSystemDefinedChannelProcessAlarmItem& operator=(TSystemDefinedChannelProcessAlarmItem&&) noexcept;

    uint16_t FReason = 0;
    // Its ExtChannelProcessAlarmItem and ProfileExtChannelProcessAlarmItem children, each read as
    // a profile channel process alarm item (nothing in the program uses them).
    std::vector<std::unique_ptr<TProfileChannelProcessAlarmItem>> ExtChannelProcessAlarmList;
};

struct TProfileExtChannelProcessAlarmItem : TSystemDefinedChannelProcessAlarmItem {
    uint32_t FAPI = 0;
};

struct TChannelProcessAlarmItem {
    uint16_t FReason = 0;
    std::string FName;  // text id
    std::string FHelp;  // text id
    std::vector<TExtChannelProcessAlarmItem> ExtChannelProcessAlarmList;
};

struct TProfileChannelProcessAlarmItem {
    uint32_t FAPI = 0;
    uint16_t FReason = 0;
    std::string FName;  // text id
    std::string FHelp;  // text id
    std::vector<TMixedItem<TExtChannelProcessAlarmItem, TProfileExtChannelProcessAlarmItem>> ExtChannelProcessAlarmList;
};

struct TChannelProcessAlarmList {
    std::vector<TChannelProcessAlarmItem> ChannelProcessAlarmItem;
    std::vector<TSystemDefinedChannelProcessAlarmItem> SystemDefinedChannelProcessAlarmItem;
    std::vector<TProfileChannelProcessAlarmItem> ProfileChannelProcessAlarmItem;
};

struct TValueItemReference {
    std::string FValueItemTarget;
    uint32_t FByteOffset = 0;
    uint32_t FBitOffset = 0;
    uint32_t FBitLength = 0;
    std::string FTextId;
    uint16_t FLength = 0;
    std::string FDataType;
    std::string FDefaultValue;
};

struct TUnitDiagTypeItem {
    uint16_t FUserStructureIdentifier = 0;
    std::string FName;  // text id
    std::string FHelp;  // text id
    std::vector<TValueItemReference> ValueItemReferenceList;
};

struct TProfileUnitDiagTypeItem : TUnitDiagTypeItem {
    uint32_t FAPI = 0;
};

struct TUnitDiagTypeList {
    std::vector<TMixedItem<TUnitDiagTypeItem, TProfileUnitDiagTypeItem>> UnitDiagTypeList;
};

// ---------------------------------------------------------------------------------------------
// IO data

struct TBitDataItem {
    uint8_t FBitOffset = 0;
    std::string FTextId;  // text id
};

struct TDataItem {
    std::string FDataType;
    uint16_t FLength = 0;
    bool FUseAsBits = false;
    bool FSubordinate = false;
    std::string FTextId;  // text id
    std::vector<TBitDataItem> BitDataItemList;

    // Byte length of the item: FLength when not 0, else the fixed length of its data type
    // (0 for a type of no fixed length).
    uint32_t GetLenData() const;
};

struct TData {
    uint16_t FBitOffset = 0;
    uint16_t FBitLength = 0;
};

struct TQuality {
    uint16_t FBitOffset = 0;
    std::string FFormat;
    bool FOppositeDirection = false;
};

struct TChannel {
    uint16_t FNumber = 0;
    TData Data;
    std::unique_ptr<TQuality> Quality;
};

struct TInputOutput {
    std::string FConsistency;
    std::vector<TDataItem> DataItemList;
    std::vector<TChannel> ChannelList;
};

struct TIOData {
    uint8_t FF_IO_StructureDescVersion = 0;
    uint32_t FF_IO_StructureDescCRC = 0;
    std::unique_ptr<TInputOutput> Input;
    std::unique_ptr<TInputOutput> Output;

    // Byte lengths of the input and output data (sum over the data items; 0 without the part).
    uint32_t Get_Input() const;
    uint32_t Get_Output() const;
};

// ---------------------------------------------------------------------------------------------
// Record data and F-parameters

struct TRecordDataReference {
    std::string FID;
    std::string FTextId;  // text id: the parameter's name
    std::string FValueItemTarget;
    uint32_t FByteOffset = 0;
    int32_t FBitOffset = 0;
    std::string FDataType;
    uint16_t FLength = 0;
    int32_t FBitLength = 0;
    std::string FDefaultValue;
    std::string FAllowedValues;
    bool FChangeable = true;
    bool FVisible = true;
};

struct TRecordDataConst {
    std::string FData;
    int32_t FByteOffset = 0;
};

// Largest record image that GetConstData builds; longer (or negative) lengths are refused.
inline constexpr int32_t kMaxRecordImageLength = 65535;

struct TParameterRecordDataItem {
    uint16_t FIndex_ = 0;
    uint16_t FTransferSequence = 0;
    bool FChangeableWithBump = false;
    int32_t FLen = 0;
    std::string FName;  // text id
    std::vector<TRecordDataReference> RecordDataReferenceList;
    std::vector<TRecordDataConst> RecordDataConstList;

    // The record's default image from its Const elements: FLen bytes as "0x00,0x1F,...".
    // A record of length 0 gives an empty text. A negative length or one above
    // kMaxRecordImageLength gives an empty text and false.
    bool GetConstData(std::string& Data) const;
};

// The four fields that every F-parameter shares; the defaults differ per parameter.
template <class ValueT, bool ChangeableDefault, bool VisibleDefault>
struct TF_Parameter {
    ValueT FDefaultValue{};
    std::string FAllowedValues;
    bool FChangeable = ChangeableDefault;
    bool FVisible = VisibleDefault;
};

struct TF_Check_iPar : TF_Parameter<std::string, false, false> {};
struct TF_SIL : TF_Parameter<std::string, true, true> {};
struct TF_CRC_Length : TF_Parameter<std::string, false, false> {};
struct TF_CRC_Seed : TF_Parameter<std::string, false, true> {};
struct TF_Passivation : TF_Parameter<std::string, false, true> {};
struct TF_Block_ID : TF_Parameter<int32_t, false, true> {};
struct TF_Par_Version : TF_Parameter<int32_t, false, true> {};
struct TF_Source_Add : TF_Parameter<uint16_t, true, true> {};
struct TF_Dest_Add : TF_Parameter<uint16_t, true, true> {};
struct TF_WD_Time : TF_Parameter<uint16_t, true, true> {};
struct TF_Par_CRC : TF_Parameter<uint16_t, true, true> {};
struct TF_iPar_CRC : TF_Parameter<uint32_t, true, true> {};

struct TF_ParameterRecordDataItem {
    uint16_t FF_ParamDescCRC = 0;
    std::string FF_SupportedParameters;
    uint16_t FIndex = 0;
    uint16_t FTransferSequence = 0;
    bool FChangeableWithBump = false;
    TF_Check_iPar F_Check_iPar;
    TF_SIL F_SIL;
    TF_CRC_Length F_CRC_Length;
    std::unique_ptr<TF_CRC_Seed> F_CRC_Seed;
    std::unique_ptr<TF_Passivation> F_Passivation;
    TF_Block_ID F_Block_ID;
    TF_Par_Version F_Par_Version;
    TF_Source_Add F_Source_Add;
    TF_Dest_Add F_Dest_Add;
    TF_WD_Time F_WD_Time;
    TF_Par_CRC F_Par_CRC;
    std::unique_ptr<TF_iPar_CRC> F_iPar_CRC;
};

struct TRecordDataList {
    std::vector<TParameterRecordDataItem> ParameterRecordDataItemList;
    std::unique_ptr<TF_ParameterRecordDataItem> F_ParameterRecordDataItem;
};

// ---------------------------------------------------------------------------------------------
// Isochrone mode, slot cluster, PROFIenergy, reporting system events

struct TIsochroneMode {
    uint16_t FT_DC_Base = 0;
    uint16_t FT_DC_Min = 0;
    uint16_t FT_DC_Max = 0;
    uint32_t FT_IO_Base = 0;
    uint32_t FT_IO_InputMin = 0;
    uint32_t FT_IO_OutputMin = 0;
    bool FIsochroneModeRequired = false;
};

struct TSlotCluster {
    uint16_t FCount = 0;
    uint16_t FFieldbusType = 0;
};

struct TEnergySavingModeItem {
    uint8_t FID = 0;
    uint32_t FTimeToPause = 0;
    uint32_t FRTTO = 0;
    uint32_t FTimeMinLengthOfStay = 0;
    float FPowerConsumption = 0;
    float FEnergyConsumptionToDestination = 0;
    float FEnergyConsumptionToOperation = 0;
};

struct TEnergySavingModeList {
    std::vector<TEnergySavingModeItem> EnergySavingModeItemList;
};

struct TMeasurementValue {
    uint16_t FID = 0;
    uint8_t FAccuracyDomain = 0;
    uint8_t FAccuracyClass = 0;
};

struct TMeasurementItem {
    uint16_t FNumber = 0;
    std::vector<TMeasurementValue> MeasurementValueList;
};

struct TMeasurementList {
    std::vector<TMeasurementItem> MeasurementItemList;
};

struct TPROFIenergy {
    std::string FProfileVersion;
    std::string FEntityClass;
    std::string FEntitySubclass;
    bool FDynamicTimeAndEnergyValues = false;
    bool FPESAP_uses_PROFIenergyASE = false;
    std::unique_ptr<TEnergySavingModeList> EnergySavingModeList;
    std::unique_ptr<TMeasurementList> MeasurementList;
};

struct TObserver {
    std::string FTypeObserver;  // attribute Type
};

struct TReportingSystemEvents {
    std::vector<TObserver> ObserverList;
};

// ---------------------------------------------------------------------------------------------
// Graphics references, module info, subslots

struct TGraphicItemRef {
    std::string FTypeGraph;  // attribute Type
    std::string FGraphicItemTarget;
};

struct TGraphics {
    std::vector<TGraphicItemRef> GraphicItemRefList;
};

struct TModuleInfo {
    std::string FCategoryRef;
    std::string FSubCategory1Ref;
    std::string FName;      // text id
    std::string FInfoText;  // text id
    std::string FVendorName;
    std::string FOrderNumber;
    std::string FHardwareRelease;
    std::string FSoftwareRelease;
    std::unique_ptr<TFamily> Family;
};

struct TSubslotItem {
    uint16_t FSubslotNumber = 0;
    std::string FTextId;  // text id
};

struct TSubslotList {
    TSubslotList() = default;
    TSubslotList(TSubslotList&&) noexcept = default;
    TSubslotList& operator=(TSubslotList&&) noexcept = default;

    std::vector<TSubslotItem> SubslotItemList;
    std::unordered_map<uint16_t, uint32_t> NumberIndex;  // subslot number -> first item
    bool NumberIndexBuilt = false;

    const TSubslotItem* Find(uint32_t SubslotNumber) const;
};

// ---------------------------------------------------------------------------------------------
// Interface and port submodules

struct TGeneral {
    std::string FDCP_FlashOnceSignalUnit;  // text id
};

struct TRT_Class3Properties {
    std::string FStartupMode;
    std::string FForwardingMode;
    uint16_t FMaxBridgeDelay = 0;
    uint16_t FMaxBridgeDelayFFW = 0;
    uint16_t FMaxDFP_Feed = 0;
    uint16_t FMaxDFP_Frames = 0;
    bool FAlignDFP_Subframes = false;
    bool FDFP_OutboundTruncationSupported = false;
    bool FDFP_RedundantPathLayoutSupported = false;
    uint16_t FMaxNumberIR_FrameData = 0;
    uint16_t FMaxRangeIR_FrameID = 0;
    std::string FFragmentationType;
    uint16_t FMaxRedPeriodLength = 0;
    uint16_t FMinFSO = 0;
    uint16_t FMinRTC3_Gap = 0;
    uint32_t FMinYellowTime = 0;
    uint16_t FYellowSafetyMargin = 0;
    uint32_t FMaxRetentionTime = 0;
};

struct TSynchronisationMode {
    std::string FSupportedRole;
    uint16_t FMaxLocalJitter = 0;
    uint16_t FT_PLL_MAX = 0;
    uint16_t FPeerToPeerJitter = 0;
    std::string FSupportedSyncProtocols;
};

struct TTimingProperties {
    std::string FSendClock;
    std::string FReductionRatio;
    std::string FReductionRatioPow2;
    uint16_t FPreferredSendClock = 0;
};

struct TRT_Class3TimingProperties {
    std::string FSendClock;
    std::string FReductionRatio;
    std::string FReductionRatioPow2;
    uint16_t FMaxReductionRatioIsochroneMode = 0;
    uint16_t FPreferredSendClock = 0;
};

struct TApplicationRelationsIntSubItem {
    std::string FStartupMode;
    uint16_t FNumberOfAdditionalInputCR = 0;
    uint16_t FNumberOfAdditionalOutputCR = 0;
    uint16_t FNumberOfAdditionalMulticastProviderCR = 0;
    uint16_t FNumberOfMulticastConsumerCR = 0;
    bool FPullModuleAlarmSupported = false;
    uint16_t FNumberOfAR = 0;
    std::unique_ptr<TTimingProperties> TimingProperties;
    std::unique_ptr<TRT_Class3TimingProperties> RT_Class3TimingProperties;
};

struct TInterconnection {
    std::string FSupportedMRP_InterconnRole;
    uint8_t FMaxMRP_InterconnInstances = 0;
};

struct TMediaRedundancy {
    std::string FSupportedRole;
    std::string FSupportedMultipleRole;
    uint8_t FMaxMRP_Instances = 0;
    bool FMRPD_Supported = false;
    bool FMRT_Supported = false;
    bool FAdditionalProtocolsSupported = false;
    bool FAdditionalForwardingRulesSupported = false;
    std::unique_ptr<TInterconnection> Interconnection;
};

struct TInterfaceSubmoduleItem {
    std::string FID;
    uint32_t FSubmoduleIdentNumber = 0;
    std::string FTextId;  // text id
    uint16_t FSubslotNumber = 0;
    std::string FSupportedRT_Class;
    std::string FSupportedRT_Classes;
    bool FIsochroneModeSupported = false;
    std::string FIsochroneModeInRT_Classes;
    std::string FSupportedProtocols;
    bool FNetworkComponentDiagnosisSupported = false;
    bool FDCP_HelloSupported = false;
    bool FPTP_BoundarySupported = false;
    bool FDCP_BoundarySupported = false;
    bool FMulticastBoundarySupported = false;
    bool FParameterizationDisallowed = false;
    bool FDelayMeasurementSupported = false;
    std::string FWriteable_IM_Records;
    bool FIM5_Supported = false;
    uint16_t FMaxFrameStartTime = 0;
    uint16_t FMinNRT_Gap = 0;
    bool FPDEV_CombinedObjectSupported = false;
    bool FUsesStaticARP_CacheEntries = false;
    std::unique_ptr<TGeneral> General;
    std::unique_ptr<TRecordDataList> RecordDataList;
    std::unique_ptr<TRT_Class3Properties> RT_Class3Properties;
    std::unique_ptr<TSynchronisationMode> SynchronisationMode;
    std::unique_ptr<TApplicationRelationsIntSubItem> ApplicationRelationsIntSubItem;  // element ApplicationRelations
    std::unique_ptr<TMediaRedundancy> MediaRedundancy;
};

struct TMAUTypeItem {
    uint16_t FValue = 0;
    uint16_t FExtension = 0;
    bool FAdjustSupported = false;
};

struct TMAUTypeList {
    bool FExtensionSupported = false;
    std::vector<TMAUTypeItem> MAUTypeItemList;
};

struct TPortSubmoduleItemBase {
    std::string FID;
    uint32_t FSubmoduleIdentNumber = 0;
    std::string FMAUType;
    std::string FMAUTypes;
    std::string FFiberOpticTypes;
    uint16_t FMaxPortTxDelay = 0;  // must be a number: another value fails the port
    uint16_t FMaxPortRxDelay = 0;  // the same
    bool FPortDeactivationSupported = false;
    std::string FLinkStateDiagnosisCapability;
    bool FPowerBudgetControlSupported = false;
    bool FSupportsRingportConfig = false;
    bool FIsDefaultRingport = false;
    bool FSupportsMRP_InterconnPortConfig = false;
    bool FParameterizationDisallowed = false;
    std::string FWriteable_IM_Records;
    bool FIM5_Supported = false;
    bool FCheckMAUTypeSupported = false;
    bool FCheckMAUTypeDifferenceSupported = false;
    bool FShortPreamble100MBitSupported = false;
    TRecordDataList RecordDataList;
    TMAUTypeList MAUTypeList;
};

struct TPortSubmoduleItem : TPortSubmoduleItemBase {
    uint16_t FSubslotNumber = 0;
    std::string FTextId;  // text id
};

// ---------------------------------------------------------------------------------------------
// Access-point communication properties

struct TTimingPropertiesAppRel {
    std::string FSendClock = "32";
    std::string FReductionRatio = "1 2 4 8 16 32 64 128 256 512";
};

struct TApplicationRelations {
    uint16_t FAR_BlockVersion = 0;
    uint16_t FIOCR_BlockVersion = 0;
    uint16_t FAlarmCR_BlockVersion = 0;
    uint16_t FSubmoduleDataBlockVersion = 0;
    std::unique_ptr<TTimingPropertiesAppRel> TimingProperties;
};

struct TSystemRedundancy {
    std::string FDeviceType;
    uint16_t FMaxSwitchOverTime = 1;
    bool FPrimaryAR_OnBothNAPsSupported = false;
    bool FRT_InputOnBackupAR_Supported = false;
    uint8_t FNumberOfAR_Sets = 1;
    uint16_t FMinRDHT = 1;
    bool FDataInvalidOnBackupAR_Supported = false;
    uint16_t FS2MaxInputOnBackupDelay = 1;
    uint16_t FR2MaxInputOnBackupDelay = 1;
};

// ---------------------------------------------------------------------------------------------
// Submodules, modules and their placement lists

struct TSubmoduleItemBase {
    std::string FID;
    uint32_t FSubmoduleIdentNumber = 0;
    uint32_t FAPI = 0;
    bool FPROFIsafeSupported = false;
    std::string FWriteable_IM_Records;
    bool FIM5_Supported = false;
    uint32_t FMax_iParameterSize = 0;
    uint16_t FSubsysModuleDirIndex = 0;
    std::string FSupportedSubstitutionModes;
    bool FMayIssueProcessAlarm = false;
    TIOData IOData;
    std::unique_ptr<TRecordDataList> RecordDataList;
    std::unique_ptr<TModuleInfo> ModuleInfo;  // only when the element is present
    std::unique_ptr<TGraphics> Graphics;
    std::unique_ptr<TIsochroneMode> IsochroneMode;
    std::unique_ptr<TSlotCluster> SlotCluster;
    std::unique_ptr<TPROFIenergy> PROFIenergy;
    std::unique_ptr<TReportingSystemEvents> ReportingSystemEvents;
};

struct TVirtualSubmoduleItem : TSubmoduleItemBase {
    std::string FFixedInSubslots = "1";
};

struct TSubmoduleItem : TSubmoduleItemBase {
    std::string FRequiredSchemaVersion;
};

struct TVirtualSubmoduleList {
    std::vector<TVirtualSubmoduleItem> VirtualSubmoduleItelList;
};

// The description's pluggable submodules: submodule items and port submodule items in one list.
using TSubmoduleListItem = TMixedItem<TSubmoduleItem, TPortSubmoduleItem>;

// The FID of either kind of submodule list item.
inline const std::string& Submodule_ID(const TSubmoduleListItem& item)
{
    return item.Visit([](const auto& s) -> const std::string& { return s.FID; });
}

struct TSubmoduleList {
    std::vector<TSubmoduleListItem> SubmoduleList;
    TTextIndex IdIndex;

    // The first item of either kind whose FID equals ID exactly, or null.
    const TSubmoduleListItem* Get_SubmoduleItem(std::string_view ID) const;
};

struct TSystemDefinedSubmoduleList {
    TInterfaceSubmoduleItem InterfaceSubmoduleItem;
    std::vector<TPortSubmoduleItem> PortSubmoduleItemList;
};

struct TSubmoduleItemRef {
    std::string FSubmoduleItemTarget;
    std::string FAllowedInSubslots;
    std::string FUsedInSubslots;
    std::string FFixedInSubslots;
};

struct TUseableSubmodules {
    std::vector<TSubmoduleItemRef> SubmoduleItemRefList;
};

struct TModulesItemRef {
    std::string FModuleItemTarget;
    std::string FAllowedInSlots;
    std::string FUsedInSlots;
    std::string FFixedInSlots;
};

struct TUseableModules {
    std::vector<TModulesItemRef> ModuleItemRefList;
};

struct TSlotItem {
    uint16_t FSlotNumber = 0;
    std::string FTextId;  // text id
};

struct TSlotList {
    std::vector<TSlotItem> SlotItemList;
};

struct TSlotGroup {
    std::string FSlotList;
    std::string FName;      // text id
    std::string FInfoText;  // text id
};

struct TSlotGroups {
    std::vector<TSlotGroup> SlotGroupList;
};

struct TFieldbusIntegrationSlots {
    uint16_t FMaxSupported = 1;
    std::string FRange;
};

struct TRequest {
    uint32_t FAPI = 0;
    uint16_t FAPStructureIdentifier = 0;
};

struct TARVendorBlock {
    std::vector<TRequest> RequestList;
};

struct TModuleItem {
    std::string FID;
    uint32_t FModuleIdentNumber = 1;
    std::string FRequiredSchemaVersion;
    std::string FPhysicalSubslots;
    uint16_t FFieldbusType = 0;
    TModuleInfo ModuleInfo;
    std::unique_ptr<TSubslotList> SubslotList;
    std::unique_ptr<TVirtualSubmoduleList> VirtualSubmoduleList;
    std::unique_ptr<TSystemDefinedSubmoduleList> SystemDefinedSubmoduleList;
    std::unique_ptr<TUseableSubmodules> UseableSubmodules;
    std::unique_ptr<TGraphics> Graphics;
};

struct TModuleList {
    std::vector<TModuleItem> ModuleItemList;
    TTextIndex IdIndex;

    // The first module item whose FID equals ID exactly, or null.
    const TModuleItem* Get_ModuleItem(std::string_view ID) const;
};

// ---------------------------------------------------------------------------------------------
// Device access points

struct TCertificationInfo {
    std::string FConformanceClass;
    std::string FApplicationClass;
    std::string FNetloadClass;
};

struct TIOConfigData {
    uint16_t FMaxInputLength = 0;
    uint16_t FMaxOutputLength = 0;
    uint16_t FMaxDataLength = 0;
    bool FApplicationLengthIncludesIOxS = false;
    uint16_t FMaxApplicationInputLength = 0;
    uint16_t FMaxApplicationOutputLength = 0;
    uint16_t FMaxApplicationDataLength = 0;
};

struct TDeviceAccessPointItem {
    std::string FID;
    uint32_t FModuleIdentNumber = 0;
    std::string FPNIO_Version;
    std::string FPhysicalSlots;
    uint16_t FMinDeviceInterval = 0;
    std::string FImplementationType;
    std::string FDNS_CompatibleName;
    std::string FAddressAssignment;
    std::string FAllowedInSlots;
    std::string FFixedInSlots = "0";
    uint16_t FObjectUUID_LocalIndex = 0;
    std::string FRequiredSchemaVersion;
    bool FMultipleWriteSupported = false;
    bool FIOXS_Required = false;
    std::string FPhysicalSubslots;
    uint16_t FRemoteApplicationTimeout = 0;
    uint32_t FMaxSupportedRecordSize = 0;
    uint32_t FPowerOnToCommReady = 0;
    bool FParameterizationSpeedupSupported = false;
    bool FNameOfStationNotTransferable = false;
    bool FSharedDeviceSupported = false;
    bool FSharedInputSupported = false;
    bool FDeviceAccessSupported = false;
    uint8_t FNumberOfDeviceAccessAR = 0;
    uint8_t FNumberOfImplicitAR = 0;
    std::string FWebServer;
    bool FAutoConfigurationSupported = false;
    bool FCIR_Supported = false;
    bool FPrmBeginPrmEndSequenceSupported = false;
    bool FLLDP_NoD_Supported = false;
    std::string FResetToFactoryModes;
    bool FIO_SupervisorSupported = false;
    bool FCheckDeviceID_Allowed = false;
    bool FPROFIenergyASE_Supported = false;
    bool FAdaptsRealIdentification = false;
    uint32_t FNumberOfSubmodules = 0;
    bool FAssetManagement = false;  // a child element AssetManagement exists
    TModuleInfo ModuleInfo;
    std::unique_ptr<TCertificationInfo> CertificationInfo;
    std::unique_ptr<TSubslotList> SubslotList;
    TIOConfigData IOConfigData;
    std::unique_ptr<TUseableModules> UseableModules;
    std::unique_ptr<TARVendorBlock> ARVendorBlock;
    std::unique_ptr<TVirtualSubmoduleList> VirtualSubmoduleList;
    std::unique_ptr<TSystemDefinedSubmoduleList> SystemDefinedSubmoduleList;
    std::unique_ptr<TGraphics> Graphics;
    std::unique_ptr<TApplicationRelations> ApplicationRelations;
    std::unique_ptr<TSystemRedundancy> SystemRedundancy;
    std::unique_ptr<TUseableSubmodules> UseableSubmodules;
    std::unique_ptr<TSlotList> SlotList;
    std::unique_ptr<TSlotGroups> SlotGroups;
    std::unique_ptr<TFieldbusIntegrationSlots> FieldbusIntegrationSlots;

    // The text id of the subslot of that number in the subslot list (first match), or empty.
    std::string Get_SubslotName(uint32_t SubslotNumber) const;
};

struct TDeviceAccessPointList {
    TDeviceAccessPointList() = default;
    TDeviceAccessPointList(const TDeviceAccessPointList&) = delete;
    TDeviceAccessPointList& operator=(const TDeviceAccessPointList&) = delete;

    std::vector<TDeviceAccessPointItem> DevAccPointItemList;

    // The first access point whose name text (its module info's FName through the description's
    // primary-language texts) equals Name and, when CategoryRef is not empty, whose category text
    // (its FCategoryRef through the same texts, the reference itself when it has no text) equals
    // CategoryRef. Exact, case-sensitive; null when none matches.
    const TDeviceAccessPointItem* Get_DeviceAccessPointItem(std::string_view Name, std::string_view CategoryRef,
                                                            const TGSDML& GSDML) const;
    // The same, comparing NameId with the module info's FName text id itself.
    const TDeviceAccessPointItem* Get_DeviceAccessPointItemByID(std::string_view NameId, std::string_view CategoryRef,
                                                                const TGSDML& GSDML) const;
    // Position of the first access point whose FID equals ID, or -1.
    int Get_Index_DevAccPointItem(std::string_view ID) const;

    // Builds the lookup indexes; the decoder calls it once the texts are read.
    void Build_Index(const TGSDML& GSDML);

private:
    const TDeviceAccessPointItem* Find(bool byId, std::string_view name, std::string_view CategoryRef,
                                       const TGSDML& GSDML) const;

    const TGSDML* index_owner_ = nullptr;
    std::unordered_map<std::string_view, std::vector<uint32_t>> by_name_text_;
    std::unordered_map<std::string_view, std::vector<uint32_t>> by_name_id_;
    TTextIndex by_id_;
};

// ---------------------------------------------------------------------------------------------
// Application process, profile header and body

struct TApplicationProcess {
    std::unique_ptr<TDeviceAccessPointList> DeviceAccessPointList;
    std::unique_ptr<TModuleList> ModuleList;
    std::unique_ptr<TSubmoduleList> SubmoduleList;
    std::unique_ptr<TValueList> ValueList;
    std::unique_ptr<TChannelDiagList> ChannelDiagList;
    std::unique_ptr<TChannelProcessAlarmList> ChannelProcessAlarmList;
    std::unique_ptr<TUnitDiagTypeList> UnitDiagTypeList;
    std::unique_ptr<TLogBookEntryList> LogBookEntryList;
    std::unique_ptr<TGraphicsList> GraphicsList;
    std::unique_ptr<TCategoryList> CategoryList;
    std::unique_ptr<TExternalTextList> ExternalTextList;
};

struct TISO15745Reference {
    std::string FISO15745Part;
    std::string FISO15745Edition;
    std::string FISO15745Technology;  // element ProfileTechnology
};

struct TProfileHeader {
    std::string FProfileIdentification;
    std::string FProfileRevision;
    std::string FProfileName;
    std::string FProfileSource;
    std::string FProfileClassID;
    std::string FProfileDate;
    std::vector<std::string> IASInterfaceType;
    TISO15745Reference ISO15745Reference;
};

struct TProfileBody {
    TDeviceIdentity DeviceIdentity;
    TDeviceFunction DeviceFunction;
    TApplicationProcess ApplicationProcess;
};
