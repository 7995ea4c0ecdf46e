#pragma once
#include "profinet/PROFINET_Network.h"

#include <QString>
#include <cstdint>

// What a parameter value means for the record it is sent in: whether its data type carries it
// unchanged, whether a named value may be offered, and which value is sent. The module dialog
// offers and accepts by these rules and the image build refuses what breaks them, so that what
// the user sees is what the device receives.

// Whether a value can be encoded by the parameter's data type without becoming something else:
// whole numbers within the type's range (decimal or hexadecimal), a decimal number for the float
// types, 0..1 for "Bit" and 0..2^BitLength-1 for "BitArea", 8-bit characters (at most Length of
// them when the parameter has a length) for the string types, comma-separated bytes 0..255 (at
// most Length of them) for "OctetString". An empty value (the default applies) and every type that
// is not encoded pass.
bool Param_Value_Fits(const TParam& param, const QString& value);

// Whether a value refused by Param_Value_Fits is a Float32 other than 0 so small that its nearest
// single is 0: the device would receive 0.
bool Param_Value_Too_Small(const TParam& param, const QString& value);

// Whether a whole number lies in an `AllowedValues` text ("0..3 5 7"); an empty text allows all.
bool Allowed_Values_Contain(const QString& allowedValues, int64_t value);

// Whether a value typed for a whole-number parameter lies in its `AllowedValues` (the device refuses
// a record holding any other). An empty value, another data type, and allowed values of which no
// entry can be read pass. Call after Param_Value_Fits.
bool Param_Value_Allowed(const TParam& param, const QString& value);

// Whether a named value of the parameter may be offered: its value fits the data type (a bit
// field's width included) and the allowed values.
bool Discrete_Item_Offered(const TParam& param, const TDiscreteItem& item);

// The value the image sends for the parameter: its own value, else its default (trimmed); empty
// when both are (the record then keeps its constant bytes).
QString Param_Sent_Value(const TParam& param);
