/*
 * Each Schema overload below lists, in order, the steps that read one GSDML element class, and the
 * visitor type V supplies those steps, so the reader and the dumper follow the same order. Child
 * steps hand a nested object to that object's own Schema overload, so the declarations chain from
 * TGSDML down through ProfileBody and ApplicationProcess to the item lists. Walk and WalkIn take
 * ItemSpec values built by Item, each binding an element name to a destination list and carrying
 * the class to read into. Need and Policy tell TextRef and Child how to treat absence and failure.
 * A derived class's overload calls its base's overload through a static_cast before its own steps.
 */
#pragma once
// What each GSDML element class reads, declared once per class, in reading order. A visitor runs
// a declaration: the reader (GSDML_Reader.cpp) reads an element into the object, the dumper
// (GSDML_Dump.cpp) writes the object out. Internal to the GSDML code; include it only from there.
//
// Steps (each is skipped once an earlier step of the same read has failed):
//   Text / Int / StrictInt / Bool / Float   attribute -> field (absent: the field keeps its default;
//                                           Int's d is the value for a text that is no number;
//                                           StrictInt fails the read instead)
//   TextRef(child, field, need)             TextId attribute of a child element (Name, Help, ...)
//   ChildValue(child, field)                Value attribute of a child element
//   ElementText / ElementTexts              the text of a child element (fails on markup inside)
//   Presence(child, flag)                   whether a child element exists
//   Child(name, object, policy)             a child element read into its object; the policy says
//                                           whether it is mandatory and whether its result counts
//   Walk(items...) / WalkIn(child, items...) the element's (or a child's) children that are items,
//                                           in document order; a failing item ends the walk and
//                                           the read
// A derived class runs its base's declaration first.

#include "profinet/PROFINET_GSDML_Decode.h"

namespace gsdml_schema {

// Third argument of TextRef. In these declarations Mandatory is passed only for Name and InfoText
// references; every other TextRef call leaves the argument out and gets the visitor's default.
enum class Need { Optional, Mandatory };

// Third argument of Child. The Ignored variants let a child fail without ending the parent's read,
// so the later steps still run. The plain variants turn that failure into the parent's false,
// which also skips every later step of the parent.
enum class Policy {
    Optional,         // read when present; a false result ends the parent's read
    OptionalIgnored,  // read when present; its result is not looked at
    Mandatory,        // missing or false ends the parent's read with false
    MandatoryIgnored, // missing ends the parent's read with false; its result is not looked at
};

// An item kind of a walk: element name -> list. T is the item's class (for mixed lists, the one
// alternative this element name creates).
template <class T, class List>
struct ItemSpec {
    using Item = T;
    // Matched against element names during a walk. Only the pointer is kept, so the text must live
    // as long as the spec; every call here passes a string literal.
    const char* name;
    // Held by reference, so the spec must not outlive the object that owns the list. Each spec
    // here is a temporary built inside a Walk or WalkIn argument list and ends with that call.
    List& list;
};

// Overload for a list that stores items by value. Callers name T explicitly, as in
// Item<TTextItem>("Text", o.TextList). With T given, only the overload whose list type matches the
// argument is viable, so the three overloads never compete for one call.
template <class T>
ItemSpec<T, std::vector<T>> Item(const char* name, std::vector<T>& list)
{
    // Aggregate-initialises the spec with the name pointer and a reference to the caller's list;
    // the list itself is not copied.
    return {name, list};
}
// Overload for a list of owning pointers. T fixes the class that a matching element is read into.
template <class T>
ItemSpec<T, std::vector<std::unique_ptr<T>>> Item(const char* name, std::vector<std::unique_ptr<T>>& list)
{
    return {name, list};
}
// Overload for a mixed list. T is given by the caller and the alternatives Ts... are deduced from
// the list, so several Item calls with different T can fill one list, as SubmoduleItem and
// PortSubmoduleItem do in TSubmoduleList.
template <class T, class... Ts>
ItemSpec<T, std::vector<TMixedItem<Ts...>>> Item(const char* name, std::vector<TMixedItem<Ts...>>& list)
{
    return {name, list};
}

}  // namespace gsdml_schema

// The declarations live in the global namespace, beside the classes, so that the visitors find
// them for any class by argument-dependent lookup.
using gsdml_schema::Item;
using gsdml_schema::Need;
using gsdml_schema::Policy;

// ----- root -----------------------------------------------------------------------------------

template <class V> void Schema(V& v, TISO15745Reference& o)
{
    // Each value is the text content of a child element, not an attribute. ElementText fails the
    // read if that child holds markup, so a nested element inside ISO15745Part stops the two steps
    // after it.
    v.ElementText("ISO15745Part", o.FISO15745Part);
    v.ElementText("ISO15745Edition", o.FISO15745Edition);
    v.ElementText("ProfileTechnology", o.FISO15745Technology);
}

template <class V> void Schema(V& v, TProfileHeader& o)
{
    // Six element texts are read before the optional ISO15745Reference child, and IASInterfaceType
    // comes last. A ProfileDate holding markup therefore skips both the reference and the
    // interface types.
    v.ElementText("ProfileIdentification", o.FProfileIdentification);
    v.ElementText("ProfileRevision", o.FProfileRevision);
    v.ElementText("ProfileName", o.FProfileName);
    v.ElementText("ProfileSource", o.FProfileSource);
    v.ElementText("ProfileClassID", o.FProfileClassID);
    v.ElementText("ProfileDate", o.FProfileDate);
    v.Child("ISO15745Reference", o.ISO15745Reference, Policy::Optional);
    v.ElementTexts("IASInterfaceType", o.IASInterfaceType);
}

template <class V> void Schema(V& v, TFamily& o)
{
    // Shared by TDeviceFunction, where the Family child is Mandatory, and by TModuleInfo, where it
    // is Optional.
    v.Text("MainFamily", o.FMainFamily);
    v.Text("ProductFamily", o.FProductFamily);
}

template <class V> void Schema(V& v, TDeviceIdentity& o)
{
    // VendorID gets the default d for a text that is no number, while DeviceID passes 1. With
    // DeviceID="abc", FDeviceID is 1; with no DeviceID attribute, FDeviceID keeps its default.
    v.Int("VendorID", o.FVendorID);
    v.Int("DeviceID", o.FDeviceID, 1);
    // InfoText and VendorName are child elements of DeviceIdentity. TextRef stores the child's
    // TextId and ChildValue stores its Value attribute, so FInfoText holds the id, not the text.
    v.TextRef("InfoText", o.FInfoText);
    v.ChildValue("VendorName", o.FVendorName);
}

template <class V> void Schema(V& v, TDeviceFunction& o)
{
    // A missing Family ends the DeviceFunction read with false. Because DeviceFunction is
    // Mandatory in TProfileBody, that false also keeps ApplicationProcess from being read.
    v.Child("Family", o.Family, Policy::Mandatory);
}

template <class V> void Schema(V& v, TApplicationProcess& o)
{
    // DeviceAccessPointList is read first and ExternalTextList last, and both are Mandatory. Any
    // Optional list between them that reads false skips the rest, ExternalTextList included, so
    // this order decides how much of the process is read.
    v.Child("DeviceAccessPointList", o.DeviceAccessPointList, Policy::Mandatory);
    v.Child("ModuleList", o.ModuleList, Policy::Optional);
    v.Child("SubmoduleList", o.SubmoduleList, Policy::Optional);
    v.Child("ValueList", o.ValueList, Policy::Optional);
    v.Child("ChannelDiagList", o.ChannelDiagList, Policy::Optional);
    v.Child("ChannelProcessAlarmList", o.ChannelProcessAlarmList, Policy::Optional);
    v.Child("UnitDiagTypeList", o.UnitDiagTypeList, Policy::Optional);
    v.Child("LogBookEntryList", o.LogBookEntryList, Policy::Optional);
    v.Child("GraphicsList", o.GraphicsList, Policy::Optional);
    v.Child("CategoryList", o.CategoryList, Policy::Optional);
    v.Child("ExternalTextList", o.ExternalTextList, Policy::Mandatory);
}

template <class V> void Schema(V& v, TProfileBody& o)
{
    // All three are Mandatory and read in this order, so a DeviceIdentity that reads false leaves
    // DeviceFunction and ApplicationProcess unread.
    v.Child("DeviceIdentity", o.DeviceIdentity, Policy::Mandatory);
    v.Child("DeviceFunction", o.DeviceFunction, Policy::Mandatory);
    v.Child("ApplicationProcess", o.ApplicationProcess, Policy::Mandatory);
}

// The ISO15745Profile element.
template <class V> void Schema(V& v, TGSDML& o)
{
    // Both children are Mandatory. A ProfileHeader that reads false ends the ISO15745Profile read
    // with false, and ProfileBody is never read.
    v.Child("ProfileHeader", o.ProfileHeader, Policy::Mandatory);
    v.Child("ProfileBody", o.ProfileBody, Policy::Mandatory);
}

// ----- texts, value list, categories, graphics, log book --------------------------------------

template <class V> void Schema(V& v, TTextItem& o)
{
    // The same two attributes serve the Text items of PrimaryLanguage and of every Language, so a
    // change here affects both.
    v.Text("TextId", o.FTextId);
    v.Text("Value", o.FValue);
}

template <class V> void Schema(V& v, TPrimaryLanguage& o)
{
    // Only the Text children are read; PrimaryLanguage has no attributes of its own here.
    v.Walk(Item<TTextItem>("Text", o.TextList));
}

template <class V> void Schema(V& v, TLanguage& o)
{
    // The attribute is looked up under its prefixed name xml:lang as written, before the Text
    // children are walked into this language's own TextList.
    v.Text("xml:lang", o.FLang);
    v.Walk(Item<TTextItem>("Text", o.TextList));
}

template <class V> void Schema(V& v, TExternalTextList& o)
{
    // PrimaryLanguage is OptionalIgnored, so its result never stops the Language walk that
    // follows. A failing Language item, though, ends the walk and the read, and because
    // ExternalTextList is Mandatory in TApplicationProcess, that false reaches ApplicationProcess.
    v.Child("PrimaryLanguage", o.PrimaryLanguage, Policy::OptionalIgnored);
    v.Walk(Item<TLanguage>("Language", o.LanguageList));
}

template <class V> void Schema(V& v, TAssign& o)
{
    v.Text("TextId", o.FTextId);
    v.Text("Content", o.FContent);
}

template <class V> void Schema(V& v, TValueItem& o)
{
    // Help is the TextId attribute of a Help child. The Assign items sit one level down, inside an
    // Assignments child, which is why WalkIn is used instead of Walk.
    v.Text("ID", o.FID);
    v.TextRef("Help", o.FHelp);
    v.WalkIn("Assignments", Item<TAssign>("Assign", o.AssignmentsList));
}

template <class V> void Schema(V& v, TValueList& o)
{
    v.Walk(Item<TValueItem>("ValueItem", o.ValueItemList));
}

template <class V> void Schema(V& v, TCategoryItem& o)
{
    v.Text("ID", o.FID);
    v.Text("TextId", o.FTextId);
    v.TextRef("InfoText", o.FInfoText);
}

template <class V> void Schema(V& v, TCategoryList& o)
{
    v.Walk(Item<TCategoryItem>("CategoryItem", o.CategoryList));
}

template <class V> void Schema(V& v, TGraphicItem& o)
{
    v.Text("ID", o.FID);
    v.Text("GraphicFile", o.FGraphicFile);
}

template <class V> void Schema(V& v, TGraphicsList& o)
{
    v.Walk(Item<TGraphicItem>("GraphicItem", o.GraphicsList));
}

template <class V> void Schema(V& v, TErrorCode2Value& o)
{
    // Name is requested with Need::Mandatory and Help without it, the same pair that
    // TErrorCode2Item reads after its ErrorCode2 attribute.
    v.TextRef("Name", o.FName, Need::Mandatory);
    v.TextRef("Help", o.FHelp);
}

template <class V> void Schema(V& v, TErrorCode2Item& o)
{
    v.Int("ErrorCode2", o.FErrorCode2);
    v.TextRef("Name", o.FName, Need::Mandatory);
    v.TextRef("Help", o.FHelp);
}

template <class V> void Schema(V& v, TLogBookEntryItem& o)
{
    // ErrorCode2Value is a single Optional child read before the ErrorCode2List walk. When it
    // reads false, no ErrorCode2Item is collected and the log-book entry reads false, which ends
    // the LogBookEntryList walk.
    v.Int("Status", o.FStatus);
    v.Child("ErrorCode2Value", o.ErrorCode2Value, Policy::Optional);
    v.WalkIn("ErrorCode2List", Item<TErrorCode2Item>("ErrorCode2Item", o.ErrorCode2List));
}

template <class V> void Schema(V& v, TLogBookEntryList& o)
{
    v.Walk(Item<TLogBookEntryItem>("LogBookEntryItem", o.LogBookEntryList));
}

// ----- channel diagnosis, process alarms, unit diagnosis types ---------------------------------

template <class V> void Schema(V& v, TExtChannelAddValue& o)
{
    v.Int("Id", o.FId);
    v.Text("DataType", o.FDataType);
}

template <class V> void Schema(V& v, TExtChannelDiagItem& o)
{
    v.Int("ErrorType", o.FErrorType);
    v.Text("MaintenanceAlarmState", o.FMaintenanceAlarmState);
    v.TextRef("Name", o.FName, Need::Mandatory);
    v.TextRef("Help", o.FHelp);
    // WalkIn enters the ExtChannelAddValue child and reads each DataItem child with
    // TExtChannelAddValue. The class comes from the ItemSpec, not from the element name, so this
    // DataItem has nothing to do with the TDataItem of IO data.
    v.WalkIn("ExtChannelAddValue", Item<TExtChannelAddValue>("DataItem", o.ExtChannelAddValueList));
}

template <class V> void Schema(V& v, TSystemDefinedChannelDiagItem& o)
{
    v.Int("ErrorType", o.FErrorType);
    // Two element names feed one list. ExtChannelDiagItem creates a TExtChannelDiagItem and
    // ProfileExtChannelDiagItem creates a TProfileExtChannelDiagItem, so the list keeps their
    // interleaved document order and each entry's class shows which element it came from.
    v.WalkIn("ExtChannelDiagList", Item<TExtChannelDiagItem>("ExtChannelDiagItem", o.ExtChannelDiagList),
             Item<TProfileExtChannelDiagItem>("ProfileExtChannelDiagItem", o.ExtChannelDiagList));
}

template <class V> void Schema(V& v, TProfileExtChannelDiagItem& o)
{
    // The base's ErrorType and list walk run first and API is read last, so a failing item in the
    // inherited walk leaves FAPI at its default.
    Schema(v, static_cast<TSystemDefinedChannelDiagItem&>(o));
    v.Int("API", o.FAPI);
}

template <class V> void Schema(V& v, TChannelDiagItem& o)
{
    // Same steps as TProfileChannelDiagItem minus API. The two declarations are written out
    // separately, so a change to one is not seen by the other.
    v.Int("ErrorType", o.FErrorType);
    v.Text("MaintenanceAlarmState", o.FMaintenanceAlarmState);
    v.TextRef("Name", o.FName, Need::Mandatory);
    v.TextRef("Help", o.FHelp);
    v.WalkIn("ExtChannelDiagList", Item<TExtChannelDiagItem>("ExtChannelDiagItem", o.ExtChannelDiagList));
}

template <class V> void Schema(V& v, TProfileChannelDiagItem& o)
{
    // API is read first here, unlike the Profile*Ext* classes, which read it after their base.
    v.Int("API", o.FAPI);
    v.Int("ErrorType", o.FErrorType);
    v.Text("MaintenanceAlarmState", o.FMaintenanceAlarmState);
    v.TextRef("Name", o.FName, Need::Mandatory);
    v.TextRef("Help", o.FHelp);
    v.WalkIn("ExtChannelDiagList", Item<TExtChannelDiagItem>("ExtChannelDiagItem", o.ExtChannelDiagList));
}

template <class V> void Schema(V& v, TChannelDiagList& o)
{
    // Three item kinds are read in one pass, each into its own list. Each list keeps document
    // order within its kind, but these lists do not record the order between kinds.
    v.Walk(Item<TChannelDiagItem>("ChannelDiagItem", o.ChannelDiagItemList),
           Item<TSystemDefinedChannelDiagItem>("SystemDefinedChannelDiagItem", o.SystemDefinedChannelDiagItemList),
           Item<TProfileChannelDiagItem>("ProfileChannelDiagItem", o.ProfileChannelDiagItemList));
}

template <class V> void Schema(V& v, TProcessAlarmReasonAddValue& o)
{
    v.Int("Id", o.FId);
    v.Text("DataType", o.FDataType);
}

template <class V> void Schema(V& v, TExtChannelProcessAlarmItem& o)
{
    v.Int("Reason", o.FReason);
    v.TextRef("Name", o.FName, Need::Mandatory);
    v.TextRef("Help", o.FHelp);
    // Same wrapper pattern as in channel diagnosis: each DataItem under ProcessAlarmReasonAddValue
    // becomes a TProcessAlarmReasonAddValue.
    v.WalkIn("ProcessAlarmReasonAddValue",
             Item<TProcessAlarmReasonAddValue>("DataItem", o.ProcessAlarmReasonAddValueList));
}

template <class V> void Schema(V& v, TSystemDefinedChannelProcessAlarmItem& o)
{
    v.Int("Reason", o.FReason);
    v.WalkIn("ExtChannelProcessAlarmList",
             Item<TProfileChannelProcessAlarmItem>("ExtChannelProcessAlarmItem", o.ExtChannelProcessAlarmList),
             Item<TProfileChannelProcessAlarmItem>("ProfileExtChannelProcessAlarmItem", o.ExtChannelProcessAlarmList));
}

template <class V> void Schema(V& v, TProfileExtChannelProcessAlarmItem& o)
{
    // Base steps first (Reason, then the inherited walk), API last.
    Schema(v, static_cast<TSystemDefinedChannelProcessAlarmItem&>(o));
    v.Int("API", o.FAPI);
}

template <class V> void Schema(V& v, TChannelProcessAlarmItem& o)
{
    // Accepts only ExtChannelProcessAlarmItem children. TProfileChannelProcessAlarmItem below also
    // takes ProfileExtChannelProcessAlarmItem into the same list.
    v.Int("Reason", o.FReason);
    v.TextRef("Name", o.FName, Need::Mandatory);
    v.TextRef("Help", o.FHelp);
    v.WalkIn("ExtChannelProcessAlarmList",
             Item<TExtChannelProcessAlarmItem>("ExtChannelProcessAlarmItem", o.ExtChannelProcessAlarmList));
}

template <class V> void Schema(V& v, TProfileChannelProcessAlarmItem& o)
{
    v.Int("API", o.FAPI);
    v.Int("Reason", o.FReason);
    v.TextRef("Name", o.FName, Need::Mandatory);
    v.TextRef("Help", o.FHelp);
    v.WalkIn("ExtChannelProcessAlarmList",
             Item<TExtChannelProcessAlarmItem>("ExtChannelProcessAlarmItem", o.ExtChannelProcessAlarmList),
             Item<TProfileExtChannelProcessAlarmItem>("ProfileExtChannelProcessAlarmItem",
                                                      o.ExtChannelProcessAlarmList));
}

template <class V> void Schema(V& v, TChannelProcessAlarmList& o)
{
    // The field names are singular, but each is a list filled by its own item kind, as in
    // TChannelDiagList.
    v.Walk(Item<TChannelProcessAlarmItem>("ChannelProcessAlarmItem", o.ChannelProcessAlarmItem),
           Item<TSystemDefinedChannelProcessAlarmItem>("SystemDefinedChannelProcessAlarmItem",
                                                       o.SystemDefinedChannelProcessAlarmItem),
           Item<TProfileChannelProcessAlarmItem>("ProfileChannelProcessAlarmItem", o.ProfileChannelProcessAlarmItem));
}

template <class V> void Schema(V& v, TValueItemReference& o)
{
    // Offsets and lengths are plain Int steps, so a non-numeric ByteOffset stores the default d
    // rather than failing the Ref item.
    v.Text("ValueItemTarget", o.FValueItemTarget);
    v.Int("ByteOffset", o.FByteOffset);
    v.Int("BitOffset", o.FBitOffset);
    v.Int("BitLength", o.FBitLength);
    v.Text("TextId", o.FTextId);
    v.Int("Length", o.FLength);
    v.Text("DataType", o.FDataType);
    v.Text("DefaultValue", o.FDefaultValue);
}

template <class V> void Schema(V& v, TUnitDiagTypeItem& o)
{
    // Name is read without Need::Mandatory, unlike the diagnosis items. Each Ref child becomes a
    // TValueItemReference here, whereas inside a ParameterRecordDataItem the same element name
    // becomes a TRecordDataReference.
    v.Int("UserStructureIdentifier", o.FUserStructureIdentifier);
    v.TextRef("Name", o.FName);
    v.TextRef("Help", o.FHelp);
    v.Walk(Item<TValueItemReference>("Ref", o.ValueItemReferenceList));
}

template <class V> void Schema(V& v, TProfileUnitDiagTypeItem& o)
{
    // Base steps first and API last, so a failing Ref item in the inherited walk leaves FAPI at
    // its default.
    Schema(v, static_cast<TUnitDiagTypeItem&>(o));
    v.Int("API", o.FAPI);
}

template <class V> void Schema(V& v, TUnitDiagTypeList& o)
{
    // Both kinds go into one list in document order; the entry's class tells whether it came from
    // UnitDiagTypeItem or ProfileUnitDiagTypeItem.
    v.Walk(Item<TUnitDiagTypeItem>("UnitDiagTypeItem", o.UnitDiagTypeList),
           Item<TProfileUnitDiagTypeItem>("ProfileUnitDiagTypeItem", o.UnitDiagTypeList));
}

// ----- IO data ---------------------------------------------------------------------------------

template <class V> void Schema(V& v, TBitDataItem& o)
{
    v.Int("BitOffset", o.FBitOffset);
    v.Text("TextId", o.FTextId);
}

template <class V> void Schema(V& v, TDataItem& o)
{
    // The attributes are read before the BitDataItem walk, and the collected BitDataItem children
    // belong to this DataItem only.
    v.Text("DataType", o.FDataType);
    v.Int("Length", o.FLength);
    v.Bool("UseAsBits", o.FUseAsBits);
    v.Bool("Subordinate", o.FSubordinate);
    v.Text("TextId", o.FTextId);
    v.Walk(Item<TBitDataItem>("BitDataItem", o.BitDataItemList));
}

template <class V> void Schema(V& v, TData& o)
{
    v.Int("BitOffset", o.FBitOffset);
    v.Int("BitLength", o.FBitLength);
}

template <class V> void Schema(V& v, TQuality& o)
{
    v.Int("BitOffset", o.FBitOffset);
    v.Text("Format", o.FFormat);
    v.Bool("OppositeDirection", o.FOppositeDirection);
}

template <class V> void Schema(V& v, TChannel& o)
{
    // Data is Mandatory, so a Channel without it reads false. That ends the walk in TInputOutput
    // and the read of that direction; since Input and Output are Optional in TIOData, it then ends
    // the IOData read, which is Mandatory for every submodule. A Quality that reads false is
    // ignored.
    v.Int("Number", o.FNumber);
    v.Child("Data", o.Data, Policy::Mandatory);
    v.Child("Quality", o.Quality, Policy::OptionalIgnored);
}

template <class V> void Schema(V& v, TInputOutput& o)
{
    v.Text("Consistency", o.FConsistency);
    // DataItem and Channel children are collected into separate lists in one pass.
    v.Walk(Item<TDataItem>("DataItem", o.DataItemList), Item<TChannel>("Channel", o.ChannelList));
}

template <class V> void Schema(V& v, TIOData& o)
{
    // The two F_IO attributes come before Input and Output, so they are set even when a direction
    // later reads false.
    v.Int("F_IO_StructureDescVersion", o.FF_IO_StructureDescVersion);
    v.Int("F_IO_StructureDescCRC", o.FF_IO_StructureDescCRC);
    v.Child("Input", o.Input, Policy::Optional);
    v.Child("Output", o.Output, Policy::Optional);
}

// ----- record data and F-parameters -----------------------------------------------------------

template <class V> void Schema(V& v, TRecordDataReference& o)
{
    // Every step is an attribute, so a Ref element with no attributes leaves each field at its
    // default.
    v.Text("ID", o.FID);
    v.Text("TextId", o.FTextId);
    v.Text("ValueItemTarget", o.FValueItemTarget);
    v.Int("ByteOffset", o.FByteOffset);
    v.Int("BitOffset", o.FBitOffset);
    v.Text("DataType", o.FDataType);
    v.Int("Length", o.FLength);
    v.Int("BitLength", o.FBitLength);
    v.Text("DefaultValue", o.FDefaultValue);
    v.Text("AllowedValues", o.FAllowedValues);
    v.Bool("Changeable", o.FChangeable);
    v.Bool("Visible", o.FVisible);
}

template <class V> void Schema(V& v, TRecordDataConst& o)
{
    v.Text("Data", o.FData);
    v.Int("ByteOffset", o.FByteOffset);
}

template <class V> void Schema(V& v, TParameterRecordDataItem& o)
{
    // Index and Length go to FIndex_ and FLen. Const and Ref children are split into two lists in
    // one walk, so these lists do not record the order between a Const and a Ref.
    v.Int("Index", o.FIndex_);
    v.Int("TransferSequence", o.FTransferSequence);
    v.Bool("ChangeableWithBump", o.FChangeableWithBump);
    v.Int("Length", o.FLen);
    v.TextRef("Name", o.FName);
    v.Walk(Item<TRecordDataConst>("Const", o.RecordDataConstList),
           Item<TRecordDataReference>("Ref", o.RecordDataReferenceList));
}

// Every F-parameter class (TF_SIL, TF_WD_Time, ...) reads through its TF_Parameter base: its default
// value of its own kind, then the three shared attributes.
template <class V, class T, bool C, bool Vis> void Schema(V& v, TF_Parameter<T, C, Vis>& o)
{
    // if constexpr discards the branch that does not match T, so a string parameter never needs an
    // Int overload taking std::string. C and Vis play no part in the reading here.
    if constexpr (std::is_same_v<T, std::string>)
        v.Text("DefaultValue", o.FDefaultValue);
    else
        v.Int("DefaultValue", o.FDefaultValue);
    v.Text("AllowedValues", o.FAllowedValues);
    v.Bool("Changeable", o.FChangeable);
    v.Bool("Visible", o.FVisible);
}

template <class V> void Schema(V& v, TF_ParameterRecordDataItem& o)
{
    // The five attributes are read first. Nine of the twelve children are Mandatory, and the first
    // missing one ends the read with false and skips every later child: with no F_CRC_Length, the
    // steps from F_CRC_Seed through F_iPar_CRC never run.
    v.Int("F_ParamDescCRC", o.FF_ParamDescCRC);
    v.Text("F_SupportedParameters", o.FF_SupportedParameters);
    v.Int("Index", o.FIndex);
    v.Int("TransferSequence", o.FTransferSequence);
    v.Bool("ChangeableWithBump", o.FChangeableWithBump);
    v.Child("F_Check_iPar", o.F_Check_iPar, Policy::Mandatory);
    v.Child("F_SIL", o.F_SIL, Policy::Mandatory);
    v.Child("F_CRC_Length", o.F_CRC_Length, Policy::Mandatory);
    v.Child("F_CRC_Seed", o.F_CRC_Seed, Policy::OptionalIgnored);
    v.Child("F_Passivation", o.F_Passivation, Policy::OptionalIgnored);
    v.Child("F_Block_ID", o.F_Block_ID, Policy::Mandatory);
    v.Child("F_Par_Version", o.F_Par_Version, Policy::Mandatory);
    v.Child("F_Source_Add", o.F_Source_Add, Policy::Mandatory);
    v.Child("F_Dest_Add", o.F_Dest_Add, Policy::Mandatory);
    v.Child("F_WD_Time", o.F_WD_Time, Policy::Mandatory);
    v.Child("F_Par_CRC", o.F_Par_CRC, Policy::Mandatory);
    v.Child("F_iPar_CRC", o.F_iPar_CRC, Policy::OptionalIgnored);
}

template <class V> void Schema(V& v, TRecordDataList& o)
{
    // OptionalIgnored, so an F-parameter item that reads false, for example one with no F_SIL,
    // does not stop the ParameterRecordDataItem walk that follows.
    v.Child("F_ParameterRecordDataItem", o.F_ParameterRecordDataItem, Policy::OptionalIgnored);
    v.Walk(Item<TParameterRecordDataItem>("ParameterRecordDataItem", o.ParameterRecordDataItemList));
}

// ----- isochrone mode, slot cluster, PROFIenergy, reporting system events ----------------------

template <class V> void Schema(V& v, TIsochroneMode& o)
{
    v.Int("T_DC_Base", o.FT_DC_Base);
    v.Int("T_DC_Min", o.FT_DC_Min);
    v.Int("T_DC_Max", o.FT_DC_Max);
    v.Int("T_IO_Base", o.FT_IO_Base);
    v.Int("T_IO_InputMin", o.FT_IO_InputMin);
    v.Int("T_IO_OutputMin", o.FT_IO_OutputMin);
    v.Bool("IsochroneModeRequired", o.FIsochroneModeRequired);
}

template <class V> void Schema(V& v, TSlotCluster& o)
{
    v.Int("Count", o.FCount);
    v.Int("FieldbusType", o.FFieldbusType);
}

template <class V> void Schema(V& v, TEnergySavingModeItem& o)
{
    // The identifier and times are Int steps; the three consumption values are read with Float.
    v.Int("ID", o.FID);
    v.Int("TimeToPause", o.FTimeToPause);
    v.Int("RTTO", o.FRTTO);
    v.Int("TimeMinLengthOfStay", o.FTimeMinLengthOfStay);
    v.Float("PowerConsumption", o.FPowerConsumption);
    v.Float("EnergyConsumptionToDestination", o.FEnergyConsumptionToDestination);
    v.Float("EnergyConsumptionToOperation", o.FEnergyConsumptionToOperation);
}

template <class V> void Schema(V& v, TEnergySavingModeList& o)
{
    v.Walk(Item<TEnergySavingModeItem>("EnergySavingModeItem", o.EnergySavingModeItemList));
}

template <class V> void Schema(V& v, TMeasurementValue& o)
{
    v.Int("ID", o.FID);
    v.Int("AccuracyDomain", o.FAccuracyDomain);
    v.Int("AccuracyClass", o.FAccuracyClass);
}

template <class V> void Schema(V& v, TMeasurementItem& o)
{
    // StrictInt: Number="x" fails this item, which ends the MeasurementItem walk and the
    // MeasurementList read. PROFIenergy reads that list as OptionalIgnored, so the failure stops
    // there.
    v.StrictInt("Number", o.FNumber);
    v.Walk(Item<TMeasurementValue>("MeasurementValue", o.MeasurementValueList));
}

template <class V> void Schema(V& v, TMeasurementList& o)
{
    v.Walk(Item<TMeasurementItem>("MeasurementItem", o.MeasurementItemList));
}

template <class V> void Schema(V& v, TPROFIenergy& o)
{
    v.Text("ProfileVersion", o.FProfileVersion);
    v.Text("EntityClass", o.FEntityClass);
    v.Text("EntitySubclass", o.FEntitySubclass);
    v.Bool("DynamicTimeAndEnergyValues", o.FDynamicTimeAndEnergyValues);
    v.Bool("PESAP_uses_PROFIenergyASE", o.FPESAP_uses_PROFIenergyASE);
    // Both lists are OptionalIgnored, so a failing EnergySavingModeList does not keep
    // MeasurementList from being read.
    v.Child("EnergySavingModeList", o.EnergySavingModeList, Policy::OptionalIgnored);
    v.Child("MeasurementList", o.MeasurementList, Policy::OptionalIgnored);
}

template <class V> void Schema(V& v, TObserver& o)
{
    // The Type attribute goes into FTypeObserver, while TGraphicItemRef maps its own Type
    // attribute to FTypeGraph.
    v.Text("Type", o.FTypeObserver);
}

template <class V> void Schema(V& v, TReportingSystemEvents& o)
{
    v.Walk(Item<TObserver>("Observer", o.ObserverList));
}

// ----- graphics references, module info, subslots ----------------------------------------------

template <class V> void Schema(V& v, TGraphicItemRef& o)
{
    v.Text("Type", o.FTypeGraph);
    v.Text("GraphicItemTarget", o.FGraphicItemTarget);
}

template <class V> void Schema(V& v, TGraphics& o)
{
    v.Walk(Item<TGraphicItemRef>("GraphicItemRef", o.GraphicItemRefList));
}

template <class V> void Schema(V& v, TModuleInfo& o)
{
    // Name and InfoText are both Mandatory TextRefs here, the only place InfoText is. VendorName
    // through SoftwareRelease take the Value attribute of like-named child elements, and Family
    // comes last as an Optional child.
    v.Text("CategoryRef", o.FCategoryRef);
    v.Text("SubCategory1Ref", o.FSubCategory1Ref);
    v.TextRef("Name", o.FName, Need::Mandatory);
    v.TextRef("InfoText", o.FInfoText, Need::Mandatory);
    v.ChildValue("VendorName", o.FVendorName);
    v.ChildValue("OrderNumber", o.FOrderNumber);
    v.ChildValue("HardwareRelease", o.FHardwareRelease);
    v.ChildValue("SoftwareRelease", o.FSoftwareRelease);
    v.Child("Family", o.Family, Policy::Optional);
}

template <class V> void Schema(V& v, TSubslotItem& o)
{
    v.Int("SubslotNumber", o.FSubslotNumber);
    v.Text("TextId", o.FTextId);
}

template <class V> void Schema(V& v, TSubslotList& o)
{
    v.Walk(Item<TSubslotItem>("SubslotItem", o.SubslotItemList));
}

// ----- interface and port submodules -----------------------------------------------------------

template <class V> void Schema(V& v, TGeneral& o)
{
    // DCP_FlashOnceSignalUnit is a child element, and only its TextId attribute is stored.
    v.TextRef("DCP_FlashOnceSignalUnit", o.FDCP_FlashOnceSignalUnit);
}

template <class V> void Schema(V& v, TRT_Class3Properties& o)
{
    // StartupMode, ForwardingMode and FragmentationType are kept as text; the delays, counts and
    // times are plain Int steps.
    v.Text("StartupMode", o.FStartupMode);
    v.Text("ForwardingMode", o.FForwardingMode);
    v.Int("MaxBridgeDelay", o.FMaxBridgeDelay);
    v.Int("MaxBridgeDelayFFW", o.FMaxBridgeDelayFFW);
    v.Int("MaxDFP_Feed", o.FMaxDFP_Feed);
    v.Int("MaxDFP_Frames", o.FMaxDFP_Frames);
    v.Bool("AlignDFP_Subframes", o.FAlignDFP_Subframes);
    v.Bool("DFP_OutboundTruncationSupported", o.FDFP_OutboundTruncationSupported);
    v.Bool("DFP_RedundantPathLayoutSupported", o.FDFP_RedundantPathLayoutSupported);
    v.Int("MaxNumberIR_FrameData", o.FMaxNumberIR_FrameData);
    v.Int("MaxRangeIR_FrameID", o.FMaxRangeIR_FrameID);
    v.Text("FragmentationType", o.FFragmentationType);
    v.Int("MaxRedPeriodLength", o.FMaxRedPeriodLength);
    v.Int("MinFSO", o.FMinFSO);
    v.Int("MinRTC3_Gap", o.FMinRTC3_Gap);
    v.Int("MinYellowTime", o.FMinYellowTime);
    v.Int("YellowSafetyMargin", o.FYellowSafetyMargin);
    v.Int("MaxRetentionTime", o.FMaxRetentionTime);
}

template <class V> void Schema(V& v, TSynchronisationMode& o)
{
    v.Text("SupportedRole", o.FSupportedRole);
    v.Int("MaxLocalJitter", o.FMaxLocalJitter);
    v.Int("T_PLL_MAX", o.FT_PLL_MAX);
    v.Int("PeerToPeerJitter", o.FPeerToPeerJitter);
    v.Text("SupportedSyncProtocols", o.FSupportedSyncProtocols);
}

template <class V> void Schema(V& v, TTimingProperties& o)
{
    // SendClock and both reduction-ratio attributes are kept as text and not parsed here; only
    // PreferredSendClock is an Int.
    v.Text("SendClock", o.FSendClock);
    v.Text("ReductionRatio", o.FReductionRatio);
    v.Text("ReductionRatioPow2", o.FReductionRatioPow2);
    v.Int("PreferredSendClock", o.FPreferredSendClock);
}

template <class V> void Schema(V& v, TRT_Class3TimingProperties& o)
{
    // Differs from TTimingProperties only by MaxReductionRatioIsochroneMode. The two declarations
    // are separate, so a change to one is not seen by the other.
    v.Text("SendClock", o.FSendClock);
    v.Text("ReductionRatio", o.FReductionRatio);
    v.Text("ReductionRatioPow2", o.FReductionRatioPow2);
    v.Int("MaxReductionRatioIsochroneMode", o.FMaxReductionRatioIsochroneMode);
    v.Int("PreferredSendClock", o.FPreferredSendClock);
}

template <class V> void Schema(V& v, TApplicationRelationsIntSubItem& o)
{
    // Both timing children are Optional, so a TimingProperties that reads false leaves
    // RT_Class3TimingProperties unread.
    v.Text("StartupMode", o.FStartupMode);
    v.Int("NumberOfAdditionalInputCR", o.FNumberOfAdditionalInputCR);
    v.Int("NumberOfAdditionalOutputCR", o.FNumberOfAdditionalOutputCR);
    v.Int("NumberOfAdditionalMulticastProviderCR", o.FNumberOfAdditionalMulticastProviderCR);
    v.Int("NumberOfMulticastConsumerCR", o.FNumberOfMulticastConsumerCR);
    v.Bool("PullModuleAlarmSupported", o.FPullModuleAlarmSupported);
    v.Int("NumberOfAR", o.FNumberOfAR);
    v.Child("TimingProperties", o.TimingProperties, Policy::Optional);
    v.Child("RT_Class3TimingProperties", o.RT_Class3TimingProperties, Policy::Optional);
}

template <class V> void Schema(V& v, TInterconnection& o)
{
    v.Text("SupportedMRP_InterconnRole", o.FSupportedMRP_InterconnRole);
    v.Int("MaxMRP_InterconnInstances", o.FMaxMRP_InterconnInstances);
}

template <class V> void Schema(V& v, TMediaRedundancy& o)
{
    // Interconnection comes after all attributes, and if it reads false, the MediaRedundancy read
    // ends with false.
    v.Text("SupportedRole", o.FSupportedRole);
    v.Text("SupportedMultipleRole", o.FSupportedMultipleRole);
    v.Int("MaxMRP_Instances", o.FMaxMRP_Instances);
    v.Bool("MRPD_Supported", o.FMRPD_Supported);
    v.Bool("MRT_Supported", o.FMRT_Supported);
    v.Bool("AdditionalProtocolsSupported", o.FAdditionalProtocolsSupported);
    v.Bool("AdditionalForwardingRulesSupported", o.FAdditionalForwardingRulesSupported);
    v.Child("Interconnection", o.Interconnection, Policy::Optional);
}

template <class V> void Schema(V& v, TInterfaceSubmoduleItem& o)
{
    v.Text("ID", o.FID);
    v.Int("SubmoduleIdentNumber", o.FSubmoduleIdentNumber);
    v.Text("TextId", o.FTextId);
    v.Int("SubslotNumber", o.FSubslotNumber);
    v.Text("SupportedRT_Class", o.FSupportedRT_Class);
    v.Text("SupportedRT_Classes", o.FSupportedRT_Classes);
    v.Bool("IsochroneModeSupported", o.FIsochroneModeSupported);
    v.Text("IsochroneModeInRT_Classes", o.FIsochroneModeInRT_Classes);
    v.Text("SupportedProtocols", o.FSupportedProtocols);
    v.Bool("NetworkComponentDiagnosisSupported", o.FNetworkComponentDiagnosisSupported);
    v.Bool("DCP_HelloSupported", o.FDCP_HelloSupported);
    v.Bool("PTP_BoundarySupported", o.FPTP_BoundarySupported);
    v.Bool("DCP_BoundarySupported", o.FDCP_BoundarySupported);
    v.Bool("MulticastBoundarySupported", o.FMulticastBoundarySupported);
    v.Bool("ParameterizationDisallowed", o.FParameterizationDisallowed);
    v.Bool("DelayMeasurementSupported", o.FDelayMeasurementSupported);
    v.Text("Writeable_IM_Records", o.FWriteable_IM_Records);
    v.Bool("IM5_Supported", o.FIM5_Supported);
    v.Int("MaxFrameStartTime", o.FMaxFrameStartTime);
    v.Int("MinNRT_Gap", o.FMinNRT_Gap);
    v.Bool("PDEV_CombinedObjectSupported", o.FPDEV_CombinedObjectSupported);
    v.Bool("UsesStaticARP_CacheEntries", o.FUsesStaticARP_CacheEntries);
    v.Child("General", o.General, Policy::Optional);
    v.Child("RecordDataList", o.RecordDataList, Policy::Optional);
    v.Child("RT_Class3Properties", o.RT_Class3Properties, Policy::Optional);
    v.Child("SynchronisationMode", o.SynchronisationMode, Policy::Optional);
    // The ApplicationRelations element is read into ApplicationRelationsIntSubItem, so
    // TApplicationRelationsIntSubItem applies here. TApplicationRelations applies to the access
    // point's child of the same name.
    v.Child("ApplicationRelations", o.ApplicationRelationsIntSubItem, Policy::Optional);
    v.Child("MediaRedundancy", o.MediaRedundancy, Policy::Optional);
}

template <class V> void Schema(V& v, TMAUTypeItem& o)
{
    v.Int("Value", o.FValue);
    v.Int("Extension", o.FExtension);
    v.Bool("AdjustSupported", o.FAdjustSupported);
}

template <class V> void Schema(V& v, TMAUTypeList& o)
{
    // ExtensionSupported belongs to the list element itself and is read before its MAUTypeItem
    // children.
    v.Bool("ExtensionSupported", o.FExtensionSupported);
    v.Walk(Item<TMAUTypeItem>("MAUTypeItem", o.MAUTypeItemList));
}

template <class V> void Schema(V& v, TPortSubmoduleItemBase& o)
{
    // MaxPortTxDelay and MaxPortRxDelay are strict. A non-numeric value fails the port read and
    // skips every later step, including the derived class's SubslotNumber and TextId.
    v.Text("ID", o.FID);
    v.Int("SubmoduleIdentNumber", o.FSubmoduleIdentNumber);
    v.Text("MAUType", o.FMAUType);
    v.Text("MAUTypes", o.FMAUTypes);
    v.Text("FiberOpticTypes", o.FFiberOpticTypes);
    v.StrictInt("MaxPortTxDelay", o.FMaxPortTxDelay);
    v.StrictInt("MaxPortRxDelay", o.FMaxPortRxDelay);
    v.Bool("PortDeactivationSupported", o.FPortDeactivationSupported);
    v.Text("LinkStateDiagnosisCapability", o.FLinkStateDiagnosisCapability);
    v.Bool("PowerBudgetControlSupported", o.FPowerBudgetControlSupported);
    v.Bool("SupportsRingportConfig", o.FSupportsRingportConfig);
    v.Bool("IsDefaultRingport", o.FIsDefaultRingport);
    v.Bool("SupportsMRP_InterconnPortConfig", o.FSupportsMRP_InterconnPortConfig);
    v.Bool("ParameterizationDisallowed", o.FParameterizationDisallowed);
    v.Text("Writeable_IM_Records", o.FWriteable_IM_Records);
    v.Bool("IM5_Supported", o.FIM5_Supported);
    v.Bool("CheckMAUTypeSupported", o.FCheckMAUTypeSupported);
    v.Bool("CheckMAUTypeDifferenceSupported", o.FCheckMAUTypeDifferenceSupported);
    v.Bool("ShortPreamble100MBitSupported", o.FShortPreamble100MBitSupported);
    // Both children are OptionalIgnored, so a port whose MAUTypeList reads false still reads its
    // RecordDataList.
    v.Child("MAUTypeList", o.MAUTypeList, Policy::OptionalIgnored);
    v.Child("RecordDataList", o.RecordDataList, Policy::OptionalIgnored);
}

template <class V> void Schema(V& v, TPortSubmoduleItem& o)
{
    Schema(v, static_cast<TPortSubmoduleItemBase&>(o));
    // Base steps first, so SubslotNumber and TextId are read only if none of the base steps
    // failed.
    v.Int("SubslotNumber", o.FSubslotNumber);
    v.Text("TextId", o.FTextId);
}

// ----- access-point communication properties ---------------------------------------------------

template <class V> void Schema(V& v, TTimingPropertiesAppRel& o)
{
    v.Text("SendClock", o.FSendClock);
    v.Text("ReductionRatio", o.FReductionRatio);
}

template <class V> void Schema(V& v, TApplicationRelations& o)
{
    v.Int("AR_BlockVersion", o.FAR_BlockVersion);
    v.Int("IOCR_BlockVersion", o.FIOCR_BlockVersion);
    v.Int("AlarmCR_BlockVersion", o.FAlarmCR_BlockVersion);
    v.Int("SubmoduleDataBlockVersion", o.FSubmoduleDataBlockVersion);
    v.Child("TimingProperties", o.TimingProperties, Policy::Optional);
}

template <class V> void Schema(V& v, TSystemRedundancy& o)
{
    v.Text("DeviceType", o.FDeviceType);
    // Most numeric attributes pass 1 as the value for a text that is no number: MinRDHT="n/a"
    // stores 1, while an absent MinRDHT keeps the default. DeviceType is kept as text.
    v.Int("MaxSwitchOverTime", o.FMaxSwitchOverTime, 1);
    v.Bool("PrimaryAR_OnBothNAPsSupported", o.FPrimaryAR_OnBothNAPsSupported);
    v.Bool("RT_InputOnBackupAR_Supported", o.FRT_InputOnBackupAR_Supported);
    v.Int("NumberOfAR_Sets", o.FNumberOfAR_Sets, 1);
    v.Int("MinRDHT", o.FMinRDHT, 1);
    v.Bool("DataInvalidOnBackupAR_Supported", o.FDataInvalidOnBackupAR_Supported);
    v.Int("S2MaxInputOnBackupDelay", o.FS2MaxInputOnBackupDelay, 1);
    v.Int("R2MaxInputOnBackupDelay", o.FR2MaxInputOnBackupDelay, 1);
}

// ----- submodules, modules and placement lists -------------------------------------------------

template <class V> void Schema(V& v, TSubmoduleItemBase& o)
{
    // IOData is the only Mandatory child and the first of the children. A submodule without IOData
    // reads false and skips RecordDataList and every later child; inside a walk, that also ends
    // the list read.
    v.Text("ID", o.FID);
    v.Int("SubmoduleIdentNumber", o.FSubmoduleIdentNumber);
    v.Int("API", o.FAPI);
    v.Bool("PROFIsafeSupported", o.FPROFIsafeSupported);
    v.Text("Writeable_IM_Records", o.FWriteable_IM_Records);
    v.Bool("IM5_Supported", o.FIM5_Supported);
    v.Int("Max_iParameterSize", o.FMax_iParameterSize);
    v.Int("SubsysModuleDirIndex", o.FSubsysModuleDirIndex);
    v.Text("SupportedSubstitutionModes", o.FSupportedSubstitutionModes);
    v.Bool("MayIssueProcessAlarm", o.FMayIssueProcessAlarm);
    v.Child("IOData", o.IOData, Policy::Mandatory);
    v.Child("RecordDataList", o.RecordDataList, Policy::Optional);
    v.Child("ModuleInfo", o.ModuleInfo, Policy::Optional);
    v.Child("Graphics", o.Graphics, Policy::Optional);
    v.Child("IsochroneMode", o.IsochroneMode, Policy::Optional);
    v.Child("SlotCluster", o.SlotCluster, Policy::Optional);
    v.Child("PROFIenergy", o.PROFIenergy, Policy::Optional);
    v.Child("ReportingSystemEvents", o.ReportingSystemEvents, Policy::Optional);
}

template <class V> void Schema(V& v, TVirtualSubmoduleItem& o)
{
    // FixedInSubslots is read only after the whole base, its children included, has succeeded.
    Schema(v, static_cast<TSubmoduleItemBase&>(o));
    v.Text("FixedInSubslots", o.FFixedInSubslots);
}

template <class V> void Schema(V& v, TSubmoduleItem& o)
{
    Schema(v, static_cast<TSubmoduleItemBase&>(o));
    v.Text("RequiredSchemaVersion", o.FRequiredSchemaVersion);
}

template <class V> void Schema(V& v, TVirtualSubmoduleList& o)
{
    v.Walk(Item<TVirtualSubmoduleItem>("VirtualSubmoduleItem", o.VirtualSubmoduleItelList));
}

template <class V> void Schema(V& v, TSubmoduleList& o)
{
    // SubmoduleItem and PortSubmoduleItem share one list in document order; the entry's class
    // tells which element it came from.
    v.Walk(Item<TSubmoduleItem>("SubmoduleItem", o.SubmoduleList),
           Item<TPortSubmoduleItem>("PortSubmoduleItem", o.SubmoduleList));
}

template <class V> void Schema(V& v, TSystemDefinedSubmoduleList& o)
{
    // The single InterfaceSubmoduleItem is Mandatory and read before the ports, so without it no
    // PortSubmoduleItem is collected.
    v.Child("InterfaceSubmoduleItem", o.InterfaceSubmoduleItem, Policy::Mandatory);
    v.Walk(Item<TPortSubmoduleItem>("PortSubmoduleItem", o.PortSubmoduleItemList));
}

template <class V> void Schema(V& v, TSubmoduleItemRef& o)
{
    v.Text("SubmoduleItemTarget", o.FSubmoduleItemTarget);
    v.Text("AllowedInSubslots", o.FAllowedInSubslots);
    v.Text("UsedInSubslots", o.FUsedInSubslots);
    v.Text("FixedInSubslots", o.FFixedInSubslots);
}

template <class V> void Schema(V& v, TUseableSubmodules& o)
{
    v.Walk(Item<TSubmoduleItemRef>("SubmoduleItemRef", o.SubmoduleItemRefList));
}

template <class V> void Schema(V& v, TModulesItemRef& o)
{
    v.Text("ModuleItemTarget", o.FModuleItemTarget);
    v.Text("AllowedInSlots", o.FAllowedInSlots);
    v.Text("UsedInSlots", o.FUsedInSlots);
    v.Text("FixedInSlots", o.FFixedInSlots);
}

template <class V> void Schema(V& v, TUseableModules& o)
{
    v.Walk(Item<TModulesItemRef>("ModuleItemRef", o.ModuleItemRefList));
}

template <class V> void Schema(V& v, TSlotItem& o)
{
    v.Int("SlotNumber", o.FSlotNumber);
    v.Text("TextId", o.FTextId);
}

template <class V> void Schema(V& v, TSlotList& o)
{
    v.Walk(Item<TSlotItem>("SlotItem", o.SlotItemList));
}

template <class V> void Schema(V& v, TSlotGroup& o)
{
    // SlotList is an attribute kept as text; Name and InfoText are TextRefs without
    // Need::Mandatory.
    v.Text("SlotList", o.FSlotList);
    v.TextRef("Name", o.FName);
    v.TextRef("InfoText", o.FInfoText);
}

template <class V> void Schema(V& v, TSlotGroups& o)
{
    v.Walk(Item<TSlotGroup>("SlotGroup", o.SlotGroupList));
}

template <class V> void Schema(V& v, TFieldbusIntegrationSlots& o)
{
    // MaxSupported="abc" stores 1, and an absent MaxSupported keeps the field's default.
    v.Int("MaxSupported", o.FMaxSupported, 1);
    v.Text("Range", o.FRange);
}

template <class V> void Schema(V& v, TRequest& o)
{
    v.Int("API", o.FAPI);
    v.Int("APStructureIdentifier", o.FAPStructureIdentifier);
}

template <class V> void Schema(V& v, TARVendorBlock& o)
{
    v.Walk(Item<TRequest>("Request", o.RequestList));
}

template <class V> void Schema(V& v, TModuleItem& o)
{
    // ModuleIdentNumber falls back to 1 for a text that is no number. ModuleInfo is the only
    // Mandatory child and the first of the children, so a module without it reads false and,
    // inside the ModuleList walk, ends the list read.
    v.Text("ID", o.FID);
    v.Int("ModuleIdentNumber", o.FModuleIdentNumber, 1);
    v.Text("RequiredSchemaVersion", o.FRequiredSchemaVersion);
    v.Text("PhysicalSubslots", o.FPhysicalSubslots);
    v.Int("FieldbusType", o.FFieldbusType);
    v.Child("ModuleInfo", o.ModuleInfo, Policy::Mandatory);
    v.Child("SubslotList", o.SubslotList, Policy::Optional);
    v.Child("VirtualSubmoduleList", o.VirtualSubmoduleList, Policy::Optional);
    v.Child("SystemDefinedSubmoduleList", o.SystemDefinedSubmoduleList, Policy::Optional);
    v.Child("UseableSubmodules", o.UseableSubmodules, Policy::Optional);
    v.Child("Graphics", o.Graphics, Policy::Optional);
}

template <class V> void Schema(V& v, TModuleList& o)
{
    v.Walk(Item<TModuleItem>("ModuleItem", o.ModuleItemList));
}

// ----- device access points --------------------------------------------------------------------

template <class V> void Schema(V& v, TCertificationInfo& o)
{
    v.Text("ConformanceClass", o.FConformanceClass);
    v.Text("ApplicationClass", o.FApplicationClass);
    v.Text("NetloadClass", o.FNetloadClass);
}

template <class V> void Schema(V& v, TIOConfigData& o)
{
    v.Int("MaxInputLength", o.FMaxInputLength);
    v.Int("MaxOutputLength", o.FMaxOutputLength);
    v.Int("MaxDataLength", o.FMaxDataLength);
    v.Bool("ApplicationLengthIncludesIOxS", o.FApplicationLengthIncludesIOxS);
    v.Int("MaxApplicationInputLength", o.FMaxApplicationInputLength);
    v.Int("MaxApplicationOutputLength", o.FMaxApplicationOutputLength);
    v.Int("MaxApplicationDataLength", o.FMaxApplicationDataLength);
}

template <class V> void Schema(V& v, TDeviceAccessPointItem& o)
{
    // All attributes come before the children; ModuleIdentNumber alone uses 1 as its fallback.
    v.Text("ID", o.FID);
    v.Int("ModuleIdentNumber", o.FModuleIdentNumber, 1);
    v.Text("PNIO_Version", o.FPNIO_Version);
    v.Text("PhysicalSlots", o.FPhysicalSlots);
    v.Int("MinDeviceInterval", o.FMinDeviceInterval);
    v.Text("ImplementationType", o.FImplementationType);
    v.Text("DNS_CompatibleName", o.FDNS_CompatibleName);
    v.Text("AddressAssignment", o.FAddressAssignment);
    v.Text("AllowedInSlots", o.FAllowedInSlots);
    v.Text("FixedInSlots", o.FFixedInSlots);
    v.Int("ObjectUUID_LocalIndex", o.FObjectUUID_LocalIndex);
    v.Text("RequiredSchemaVersion", o.FRequiredSchemaVersion);
    v.Bool("MultipleWriteSupported", o.FMultipleWriteSupported);
    v.Bool("IOXS_Required", o.FIOXS_Required);
    v.Text("PhysicalSubslots", o.FPhysicalSubslots);
    v.Int("RemoteApplicationTimeout", o.FRemoteApplicationTimeout);
    v.Int("MaxSupportedRecordSize", o.FMaxSupportedRecordSize);
    v.Int("PowerOnToCommReady", o.FPowerOnToCommReady);
    v.Bool("ParameterizationSpeedupSupported", o.FParameterizationSpeedupSupported);
    v.Bool("NameOfStationNotTransferable", o.FNameOfStationNotTransferable);
    v.Bool("SharedDeviceSupported", o.FSharedDeviceSupported);
    v.Bool("SharedInputSupported", o.FSharedInputSupported);
    v.Bool("DeviceAccessSupported", o.FDeviceAccessSupported);
    v.Int("NumberOfDeviceAccessAR", o.FNumberOfDeviceAccessAR);
    v.Int("NumberOfImplicitAR", o.FNumberOfImplicitAR);
    v.Text("WebServer", o.FWebServer);
    v.Bool("AutoConfigurationSupported", o.FAutoConfigurationSupported);
    v.Bool("CIR_Supported", o.FCIR_Supported);
    v.Bool("PrmBeginPrmEndSequenceSupported", o.FPrmBeginPrmEndSequenceSupported);
    v.Bool("LLDP_NoD_Supported", o.FLLDP_NoD_Supported);
    v.Text("ResetToFactoryModes", o.FResetToFactoryModes);
    v.Bool("IO_SupervisorSupported", o.FIO_SupervisorSupported);
    v.Bool("CheckDeviceID_Allowed", o.FCheckDeviceID_Allowed);
    v.Bool("PROFIenergyASE_Supported", o.FPROFIenergyASE_Supported);
    v.Bool("AdaptsRealIdentification", o.FAdaptsRealIdentification);
    v.Int("NumberOfSubmodules", o.FNumberOfSubmodules);
    // ModuleInfo is the only child whose false result ends the access point's read. A missing
    // IOConfigData also ends it, because IOConfigData is MandatoryIgnored; every other child is
    // OptionalIgnored.
    v.Child("ModuleInfo", o.ModuleInfo, Policy::Mandatory);
    v.Child("CertificationInfo", o.CertificationInfo, Policy::OptionalIgnored);
    v.Child("SubslotList", o.SubslotList, Policy::OptionalIgnored);
    v.Child("IOConfigData", o.IOConfigData, Policy::MandatoryIgnored);
    v.Child("UseableModules", o.UseableModules, Policy::OptionalIgnored);
    v.Child("ARVendorBlock", o.ARVendorBlock, Policy::OptionalIgnored);
    v.Child("VirtualSubmoduleList", o.VirtualSubmoduleList, Policy::OptionalIgnored);
    v.Child("SystemDefinedSubmoduleList", o.SystemDefinedSubmoduleList, Policy::OptionalIgnored);
    v.Child("Graphics", o.Graphics, Policy::OptionalIgnored);
    // Presence records only whether AssetManagement exists; nothing inside it is read.
    v.Presence("AssetManagement", o.FAssetManagement);
    v.Child("ApplicationRelations", o.ApplicationRelations, Policy::OptionalIgnored);
    v.Child("SystemRedundancy", o.SystemRedundancy, Policy::OptionalIgnored);
    v.Child("UseableSubmodules", o.UseableSubmodules, Policy::OptionalIgnored);
    v.Child("SlotList", o.SlotList, Policy::OptionalIgnored);
    v.Child("SlotGroups", o.SlotGroups, Policy::OptionalIgnored);
    v.Child("FieldbusIntegrationSlots", o.FieldbusIntegrationSlots, Policy::OptionalIgnored);
}

template <class V> void Schema(V& v, TDeviceAccessPointList& o)
{
    // A failing DeviceAccessPointItem ends the walk. Since DeviceAccessPointList is Mandatory in
    // TApplicationProcess and read first, the rest of ApplicationProcess is then skipped.
    v.Walk(Item<TDeviceAccessPointItem>("DeviceAccessPointItem", o.DevAccPointItemList));
}
