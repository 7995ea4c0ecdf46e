#pragma once
#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string_view>

// Small conversions that several dialogs and writers share. None keeps state or raises an
// error: each reports through its result. "Trimmed" means blanks and control characters removed
// at both ends (Trim_Blanks).

// Cuts a dotted IPv4 address into its four parts, each trimmed (the fourth is all that follows
// the third "."). True when three dots exist and every part is a decimal number 0..255 (digits
// only: an address is read by other programs in dotted decimal, so "0x0A" or "+1" would be
// stored but not understood). The parts found so far are set even when the result is false.
bool Split_IP_Address(const QString& text, QString& a, QString& b, QString& c, QString& d);

// Decodes a dotted IPv4 address into four bytes. Returns the error flag: true when the text is
// empty (all four bytes become 0) or a part is missing, not a number or outside 0..255 (that
// byte becomes 0). Parts are trimmed like Split_IP_Address's, so every address that
// Split_IP_Address accepts decodes to the same four numbers.
bool Decode_IP_Address(const QString& text, uint8_t& a, uint8_t& b, uint8_t& c, uint8_t& d);

// True when the text, trimmed and upper-cased, is "TRUE" ("1" and "yes" are false). The
// std::string_view form reads UTF-8 attribute texts as the XML library hands them over.
bool Str_Is_True(std::string_view text);
bool Str_Is_True(const QString& text);

// The decimal separator of the user's number format: "," or "."; "," when it is neither.
QChar Get_Decimal_Separator();

// Reads a decimal number written with either "," or "." as its decimal mark (blanks around it,
// sign and exponent allowed), independent of the user's locale. On success value takes it as a
// 32-bit float and the result is true; otherwise value is 1.0 and the result false (also for a
// value that does not fit a float). The separator is the caller's system separator; since both
// marks are accepted, the result does not depend on it.
bool Str_To_Float(const QString& text, QChar separator, float& value);

// How a number fits an IEEE single (rounded to the nearest, ties to even): Too_Large where that
// is infinite, Too_Small where a number other than 0 becomes 0. 3.4028235e38, the largest
// single as it is usually printed, rounds to that single and fits.
enum class Single_Fit { Fits, Too_Large, Too_Small };
Single_Fit Single_Fit_Of(double value);
// The same number kept at double precision (for 64-bit float values); false and value untouched
// when the text is no finite number.
bool Str_To_Double(const QString& text, double& value);

// True when the KNX address is wrong. Group addresses (group true): a number 1..65535, main/sub
// (0..31 / 0..2047, not both 0) or main/middle/sub (0..31 / 0..7 / 0..255, not all 0).
// Individual addresses: a number 1..65535 or area.line.device (0..15 / 0..15 / 0..255; 0.0.0
// only with allowZero). An individual address of two parts ("1.2") is wrong: it names no device.
// Parts are trimmed whole numbers by the integer text rule (hexadecimal after "$" or "0x" too).
bool Check_KNX_Address(const QString& text, bool group, bool allowZero);

// True when the text holds no ".".
bool Has_No_Dot(const QString& text);

// A PROFINET name of station is written with "0"-"9", "a"-"z", "-" and "." only (no capitals,
// blanks, underscores or letters beyond ASCII): a device cannot be given any other name. The
// gateway's own name and the names of the network's devices follow this one rule.
bool Name_Of_Station_Chars_Only(const QString& text);
// The longest name of station the network editor gives a device.
inline constexpr int kMax_Device_Name_Of_Station = 31;
// A device's name of station as the gateway sends it (blanks around it trimmed) is one a
// PROFINET device can take: 1 to 31 characters, each one of Name_Of_Station_Chars_Only's.
bool Device_Name_Of_Station_Fits(const QString& name);
// The name of station proposed for a new device from its description's DNS_CompatibleName, as a
// device can take it: blanks around it trimmed, "A".."Z" in lower case, and a longer name cut to
// kMax_Device_Name_Of_Station characters without a "-" or "." left at its end. A character
// beyond one byte, which no device can be sent, is left out; the other characters stay as the
// description gives them (the network's check warns of them).
QString Proposed_Name_Of_Station(const QString& dnsName);
// The same for a device joining a network whose devices hold `taken`: where the name is taken
// already (as the network's check compares names: blanks around them trimmed, any letter case),
// "-1", "-2", ... is added, the first number that gives a free name; the name before it is cut
// so that the whole stays within kMax_Device_Name_Of_Station characters, without a "-" or "."
// left at the end of the cut part. An empty proposal stays empty.
QString Proposed_Name_Of_Station(const QString& dnsName, const QStringList& taken);
// A name of station as two names are compared to tell whether the gateway can tell them apart.
QString Name_Of_Station_Key(const QString& name);

// The IO-Link MinCycleTime byte for a COM mode ("COM1", "COM2", "COM3", trimmed, any case;
// anything else counts as COM1) and the process-data sizes in bits; timeUs receives the encoded
// time in microseconds.
uint8_t Calc_IOLink_Min_Cycle_Time(const QString& comMode, int inputBits, int outputBits, int& timeUs);

// The serial ports present, as device paths ("/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyACM0"): the
// ttyS, then the ttyUSB, then the ttyACM ports, each by number. A port counts when the kernel
// lists a device behind it (for ttyS: a UART of a known type, since the kernel keeps a node for
// every possible legacy port). No port is opened: opening one can reset the device on it.
QStringList List_COM_Ports();
// The same over other folders (tests).
QStringList List_COM_Ports(const QString& sysClassTty, const QString& devDir);
