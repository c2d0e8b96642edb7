#pragma once
// Loading the recognition rules ("__mr" rows) of the template library into a
// recognition table.
#include "conversion/EngineTables.h"
#include "conversion/LogSink.h"
#include "platform/xml/XmlDocument.h"

#include <string>

namespace conversion {

// Reads one "__mr" element into `row`, attribute by attribute in the order
// N, I, F, T, D, A, O, V; raises core::ConvertError when N, T, D or A is
// missing or no integer, leaving the fields read before it set.
void ReadRecognitionRow(const platform::xml::XmlNode& element, TRecognitionRow& row);

// Appends the rows of one template file. A template that cannot be opened
// contributes nothing and a file name longer than the table's field is
// skipped; a row that does not convert stays with the fields read before the
// fault. Each is written to `log` as a general line (nothing when `log` is
// null).
void LoadTemplateRules(TRecognitionTable& table, const std::string& path, const std::string& password,
                       TLogSink* log);

} // namespace conversion
