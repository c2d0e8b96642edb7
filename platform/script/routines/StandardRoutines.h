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
// EncodeTime, DecodeTime, IncMonth, IsLeapYear, StrToTime, DateTimeToString.
void RegisterCalendarRoutines(TAdapterRegistry& registry);
// The parts of file names.
void RegisterFileRoutines(TAdapterRegistry& registry);
// Files and folders by name, on names the run maps (TRunContext::MapFileName).
void RegisterFileSystemRoutines(TAdapterRegistry& registry);
// FileOpen, FileCreate, FileRead, FileWrite, FileSeek, FileClose and the
// fmOpen and fmShare modes.
void RegisterFileHandleRoutines(TAdapterRegistry& registry);
// FindFirst, FindNext, FindClose, TSearchRec and the fa attributes.
void RegisterFindRoutines(TAdapterRegistry& registry);
// The Ansi routines: Windows-1252 letters, the locale's comparisons.
void RegisterAnsiRoutines(TAdapterRegistry& registry);
// The null-terminated text routines (StrLen, StrCopy...) on texts.
void RegisterPCharRoutines(TAdapterRegistry& registry);
// FloatToStrF, CurrToStr, CurrToStrF, FormatCurr, StrToCurr and the ff formats.
void RegisterFloatFormatRoutines(TAdapterRegistry& registry);
// Exceptions, the system's messages and what has no meaning in the service.
void RegisterSystemSupportRoutines(TAdapterRegistry& registry);
// VarToStr, VarIsNull, VarIsEmpty, Null, Unassigned, VarType and its codes.
void RegisterVariantRoutines(TAdapterRegistry& registry);
// Length, High, Low, SetLength and Copy on arrays.
void RegisterArrayRoutines(TAdapterRegistry& registry);

} // namespace platform::script
