#pragma once
// Loading the recognition rules ("__mr" rows) of the template library into a
// recognition table.
#include "conversion/EngineTables.h"
#include "conversion/LogSink.h"
#include "platform/xml/XmlDocument.h"

#include <string>

namespace conversion {

// One "__mr" element of the template `modello`; raises core::ConvertError
// when N, T, D or A is missing or no integer.
TRecognitionRow ReadRecognitionRow(const platform::xml::XmlNode& element, const std::string& modello);

// Appends the rows of one template file. A template that cannot be opened
// contributes nothing, a row that does not convert is left out, and a file
// name longer than the table's field is skipped: each is written to `log`
// as a general line (nothing when `log` is null).
void LoadTemplateRules(TRecognitionTable& table, const std::string& path, const std::string& password,
                       TLogSink* log);

} // namespace conversion
