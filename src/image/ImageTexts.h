#pragma once

// Numbers of the messages of the image build in the text table.
namespace Image_Text {
constexpr int Project_Not_Valid = 18;
constexpr int Bad_Attribute = 960;        // device, element, attribute
constexpr int Bad_IP_Address = 961;       // device, address text
constexpr int Bad_Station_Name = 962;     // device, name
constexpr int Bad_Master_Name = 963;      // name
constexpr int Bad_Value_Text = 964;       // device, value
constexpr int Too_Many_Devices = 965;     // limit
constexpr int Image_Too_Large = 966;      // bytes, limit
constexpr int Device_Data_Too_Large = 967;  // device
constexpr int File_Not_Readable = 968;    // file, reason
constexpr int File_Not_Writable = 969;    // file, reason
constexpr int Devices_Left_Out = 970;     // list of devices
constexpr int Value_Does_Not_Fit = 909;   // device, slot, subslot, parameter, value, data type
constexpr int Value_Too_Small = 3946;     // the same, for a Float32 whose nearest single is 0
constexpr int Images_Not_Built = 907;     // title of a failed build
constexpr int Images_Not_Written = 921;   // title of a failed save
constexpr int Images_Kept = 919;          // bank1 path, bank2 path
constexpr int Image_Not_Put_Back = 925;   // path, why
// device, slot, subslot, parameter, default value, attribute and its text, record length, what is sent
constexpr int Default_Outside_Record = 917;
constexpr int Default_Not_Carried = 918;  // device, slot, subslot, parameter, default value, data type, what is sent
// device, slot, subslot, parameter, value, attribute and its text, record length
constexpr int Typed_Value_Outside_Record = 914;
constexpr int Typed_Value_Without_Record = 977;  // device, slot, subslot, parameter, value
// device, slot, subslot, parameter, value, attribute and its text, record length: a shorter value fits
constexpr int Typed_Value_Too_Long = 3433;
// What of a description's default reaches the device (the last part of 917 and 918).
constexpr int Default_Sent_As = 3430;        // the value the device reads
constexpr int Default_Sends_Nothing = 3431;
constexpr int Default_Sent_In_Part = 3432;
// a bit field past its byte: its width, its bits inside the byte, what they give, its other bits
constexpr int Default_Sent_Inside_Byte = 3492;
// device, slot, subslot, parameter, value, BitOffset, BitLength, what is written (3492)
constexpr int Typed_Value_Past_Byte = 3494;
constexpr int Images_Kept_Unbuilt = 3434;    // the image files that were there
constexpr int File_In_Folder_Place = 3435;  // folder
constexpr int No_Room = 3436;
constexpr int Same_File = 3437;              // first path, second path, where they lead
constexpr int Folder_Not_Made = 3438;        // folder, reason
constexpr int Windows1252_Read = 939;        // file, its first text read as Windows-1252
constexpr int Declared_Over_Utf8 = 3442;     // file, encoding it names, first such text as read and as UTF-8
// Parts of the network file that the build does not read (the lines naming them follow):
constexpr int Network_Parts_Not_Built = 3594;  // file, number: parts that may hold what is built (refused)
constexpr int Network_Parts_Not_Read = 3595;  // file, number: parts that hold nothing built (told)
// device, place, attribute, the file's value, the description's: built with the file's
constexpr int Derived_Built = 3637;
// device, place, attribute, the description's value: the file gives none, built without it
constexpr int Derived_Missing_Built = 3761;
// device, slot number, module ID: a module its description does not offer there, built from the file
constexpr int Lost_Module_Built = 3762;
constexpr int Lost_Module_Emptied_Built = 3943;  // the same, where the slot has no default module
constexpr int Read_Otherwise_Built = 3958;  // device, where, attribute, text held, text the editor shows
constexpr int Update_Time_Built = 3959;     // device, text held
// no "ParGen.xml": the file, then what the parameter block was built with (master address, subnet
// mask, name of station, Modbus TCP slave address, port)
constexpr int Built_From_Defaults = 3668;
// Why a file or folder of the build cannot be read or made: a link that points to itself, or one
// that leads round a circle of links (through the link it points to).
constexpr int Link_To_Itself = 3781;
constexpr int Link_Round_Circle = 3782;  // where the link points
// description file, the pairs of elements whose IDs read alike only as read (both places each)
constexpr int Same_Read_IDs_Built = 3840;
}  // namespace Image_Text
