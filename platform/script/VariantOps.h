#pragma once
// Operators on variants with the class library's rules: integers are 32-bit
// until a result leaves 32 bits, which makes it an Int64 (an Int64 operand
// makes an Int64 result; beyond 64 bits is EIntOverflow, or wraps for the
// arithmetic of typed variables), "/" always gives a double, div and mod
// truncate toward zero, text joins with text and is read as a number next to
// a number, and/or/xor/not are logical on Booleans and bitwise on integers.
#include "platform/script/SyntaxTree.h"
#include "platform/script/Variant.h"

namespace platform::script {

// Every operator of TOp except Neg and Not. overflow: what +, - and * on
// integers (and Neg) do past 64 bits.
TVariant BinaryOperation(TOp op, const TVariant& left, const TVariant& right,
                         TOverflow overflow = TOverflow::Raise);
// Neg and Not.
TVariant UnaryOperation(TOp op, const TVariant& operand, TOverflow overflow = TOverflow::Raise);

// A floating-point result as the class library's FPU checks leave it: past
// the range of a double is EOverflow, no number at all (0 / 0) EInvalidOp.
double CheckedFloat(double value);

// <0, 0 or >0; text byte-wise on unsigned codes, numbers by value, objects
// only for (in)equality.
int CompareValues(const TVariant& left, const TVariant& right);
bool ValuesEqual(const TVariant& left, const TVariant& right);

} // namespace platform::script
