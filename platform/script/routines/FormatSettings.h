#pragma once
// The format settings scripts convert with: those of the Italian systems the
// templates come from (dates day/month/year, 24-hour times, "." between
// thousands, the euro), with "." as the decimal separator that every
// conversion sets. The machine's own locale never takes part.
namespace platform::script {

struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = '.';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    const char* ShortDateFormat = "dd/mm/yyyy";
    const char* LongDateFormat = "dddd d mmmm yyyy";
    const char* ShortTimeFormat = "hh:nn";
    const char* LongTimeFormat = "hh:nn:ss";
    const char* TimeAMString = "AM";
    const char* TimePMString = "PM";
    const char* CurrencyString = "\x80"; // the euro sign in Windows-1252
    int CurrencyDecimals = 2;
    // Two-digit years fall within the 50 years either side of the current year.
    int TwoDigitYearCenturyWindow = 50;
};

inline const TFormatSettings& FormatSettings() {
    static const TFormatSettings settings;
    return settings;
}

} // namespace platform::script
