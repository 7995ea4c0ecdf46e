#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

struct AppContext;
struct Line_Refusal;

// The IODD (IO Device Description 1.1) package of the family's IO-Link model: the description
// file stamped with its own CRC-32, packed with three pictures into a ZIP archive. Everything
// here is apart from any widget; the step asks for the folder and hands it in.

// One IO-Link variable of the enabled rows of "IOLink_Slave.xml".
struct TVariable {
    int Row = 0;  // the row in its section of the list file, counted from 1
    int32_t Index = 60;
    QString Name;
    QString Description;
    QString Access;  // "ro", "wo" or "rw"
    int32_t Length = 0;
    float Gradient = 1.0f;
    int32_t Offset = 0;
    int32_t UnitCode = 0;
    int32_t DefaultValue = 0;
};

// One process-data item.
struct TProcessData {
    int Row = 0;
    QString Name;
    QString Description;
    int32_t Length = 0;
    float Gradient = 1.0f;
    int32_t Offset = 0;
    int32_t UnitCode = 0;
};

// What one run reads from "ParGen.xml" and "IOLink_Slave.xml".
struct IODD_Data {
    QString IODD_Baudrate = QStringLiteral("COM1");
    std::vector<TVariable> IODD_Variables;
    std::vector<TProcessData> IODD_PD_Input;
    std::vector<TProcessData> IODD_PD_Output;
    int32_t IODD_PD_Input_Bits = 0;
    int32_t IODD_PD_Output_Bits = 0;
    int IODD_Min_Cycle_Time = 0;  // microseconds
};

struct IODD_Config {
    IODD_Data data;
    QString error;         // not empty: the export stops with this message
    QStringList warnings;  // variables left out, one line each
};

// `Read_IOLink_Config`: the baud rate and the enabled rows of the three tables, read as the
// IO-Link editor reads them. A list that the editor would not accept as it stands stops the
// export in the editor's words; a Length beyond the 64 bits of the description's integer types
// stops it naming its row, and so does process data of a length IO-Link cannot carry; a file
// that is not well-formed stops it too. A variable whose access
// right is none of the three is left out with a warning.
IODD_Config Read_IOLink_Config(AppContext& ctx);

// Process data of this many bits (all enabled items of one direction) is a length a device can
// announce: 0 to 16 bits, or 3 to 32 whole octets.
bool IOLink_Process_Data_Length_Ok(int32_t bits);

// `Access_To_IODD`: "Read Only" -> "ro", "Write Only" -> "wo", "Read Write" -> "rw", else "".
QString Access_To_IODD(const QString& text);
// The gradient as the description writes it: the single value widened, 15 significant digits,
// a "." as the decimal mark (0.1 gives 0.100000001490116).
QString IODD_Gradient_Text(float gradient);

QString Get_IODD_Product_Code();  // "GWQ409"
QString Get_IODD_Device_Id();     // "409"
QString Date_Compact(const QDate& date);  // YYYYMMDD
QString Date_ISO(const QDate& date);      // YYYY-MM-DD
// "Velanto-GWQ409-YYYYMMDD-IODD1.1": the name of the description file and of the package.
QString IODD_Base_Name(const QDate& date);

// The maker's own values written into the description.
inline constexpr int kIODD_Vendor_Id = 1482;
inline constexpr const char* kIODD_Copyright = "Copyright (C) Velanto";

// The description file's bytes: its lines, tab-indented, each ended by CR LF, UTF-8 without a
// byte-order mark; `crc` none writes the stamp with an empty crc. Names and descriptions are
// escaped; a character that XML cannot hold gives empty bytes and the field in *refusal.
QByteArray IODD_File_Bytes(const IODD_Data& data, const QDate& date, const QString& webAddress,
                           std::optional<uint32_t> crc, Line_Refusal* refusal = nullptr);
// CRC-32 (IEEE 802.3, as ZIP) of the bytes.
uint32_t IODD_CRC32(const QByteArray& bytes);
// `Write_IODD` in memory: the file with its stamp, the CRC-32 of the same file written with crc="".
QByteArray Write_IODD(const IODD_Data& data, const QDate& date, const QString& webAddress,
                      Line_Refusal* refusal = nullptr);

// The three pictures of the package, drawn by the program: the device symbol (80 x 80), the
// device icon (16 x 16) and the maker's logo (160 x 90), as PNG.
QByteArray IODD_Picture_Symbol();
QByteArray IODD_Picture_Icon();
QByteArray IODD_Picture_Logo();
inline constexpr const char* kIODD_Pic = "Velanto-pic.png";
inline constexpr const char* kIODD_Icon = "Velanto-icon.png";
inline constexpr const char* kIODD_Logo = "Velanto-logo.png";

// `Zip_IODD_Package`: the archive's bytes with the description file and the three pictures,
// in this order; empty (and the reason) when it cannot be built.
QByteArray Zip_IODD_Package(const QString& xmlName, const QByteArray& xml, const QDateTime& modified,
                            QString* error = nullptr);

// The package into a picked folder: reads the lists and builds the description (a refusal asks
// nothing), asks before replacing an existing package (text 905), writes the description file and the package into the folder, both dated `now`,
// both or neither (files of these names stay as they were when either cannot be written). Every
// failure is told; the variables left out are told once the package is written. True when it was.
bool Write_IODD_Package(AppContext& ctx, const QString& folder, const QDateTime& now);

// `Create_IODD_Package`, the IO-Link IODD step: the lists are read and the description built
// first (a refusal asks nothing); the folder picker starts in the project folder; Cancel writes
// nothing; the clock is read once.
void Create_IODD_Package(AppContext& ctx);
