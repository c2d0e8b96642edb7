#pragma once
// The class library's routines every script may call, with its semantics:
// its rounding, its exceptions and their messages, and the scripts' format
// settings (FormatSettings.h). ShowMessage shows nothing: the service has no
// one to close a dialog.
namespace platform::script {

class TAdapterRegistry;

// All of the groups below, the unit Classes (classes/ClassesUnit.h), and Inc,
// Dec, Assigned and ShowMessage.
void RegisterStandardRoutines(TAdapterRegistry& registry);

// Copy, Pos, Length, Delete, Insert, StringReplace, case, trimming, quoting,
// comparing, StringOfChar, Format, Chr, Ord.
void RegisterStringRoutines(TAdapterRegistry& registry);
// Conversions between numbers and text, Abs, Int, Frac, Round, Trunc, Max,
// Min, Sqrt, Power.
void RegisterNumberRoutines(TAdapterRegistry& registry);
// Now, Date, Time, their texts, EncodeDate, DecodeDate, IncDay, DayOfWeek.
void RegisterDateRoutines(TAdapterRegistry& registry);
// The parts of file names, and FileExists and DirectoryExists on names the
// run maps (TRunContext::MapFileName).
void RegisterFileRoutines(TAdapterRegistry& registry);
// VarToStr, VarIsNull, VarIsEmpty, Null, Unassigned, VarType and its codes.
void RegisterVariantRoutines(TAdapterRegistry& registry);
// Length, High, Low, SetLength and Copy on arrays.
void RegisterArrayRoutines(TAdapterRegistry& registry);

} // namespace platform::script
