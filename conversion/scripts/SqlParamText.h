#pragma once
// Named parameters of a query's SQL text (":Name"): the text as the driver
// takes it, with a "?" for each, and the names in order. Quoted text and
// comments are left as they are, and "::" is no parameter.
#include <string>
#include <vector>

namespace conversion {

struct TSqlParamText {
    std::string Sql;
    std::vector<std::string> Names; // one per "?", a name repeated where it is
};

TSqlParamText ParseSqlParams(const std::string& sql);

} // namespace conversion
