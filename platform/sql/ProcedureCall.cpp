#include "platform/sql/ProcedureCall.h"

#include "platform/sql/OdbcStatement.h"
#include "platform/sql/SqlDateTime.h"
#include "platform/sql/SqlDialect.h"

#include <charconv>

namespace platform::sql {

namespace {

bool Sends(TSqlParam::TDirection direction) {
    return direction == TSqlParam::TDirection::In || direction == TSqlParam::TDirection::InOut;
}

// The kind of value an output parameter is bound for.
TSqlParam::TKind OutputKind(const TSqlProcedureParam& param) {
    if (param.DataType == SQL_BIT)
        return TSqlParam::TKind::Boolean;
    switch (param.Kind) {
    case TSqlColumnKind::Integer:
        return TSqlParam::TKind::Integer;
    case TSqlColumnKind::Float:
        return TSqlParam::TKind::Float;
    case TSqlColumnKind::Date:
    case TSqlColumnKind::Time:
    case TSqlColumnKind::DateTime:
        return TSqlParam::TKind::Date;
    case TSqlColumnKind::Bytes:
        return TSqlParam::TKind::Bytes;
    case TSqlColumnKind::Text:
        break;
    }
    return TSqlParam::TKind::Null; // bound as text
}

// The PostgreSQL way: "call name(?, NULL)" for a procedure (its output
// parameters take NULL), "select * from name(?)" for a function (inputs
// alone); the outputs are the first row the call gives.
std::vector<TSqlResult> CallForRow(TSqlConnection& connection, const TSqlRoutine& routine,
                                   const std::string& calledName, std::vector<TSqlParam>& values) {
    std::vector<TSqlParam> inputs;
    std::string arguments;
    for (std::size_t i = 0; i < routine.Params.size(); ++i) {
        const TSqlProcedureParam& param = routine.Params[i];
        if (param.Direction == TSqlParam::TDirection::Result)
            continue;
        if (!Sends(param.Direction) && !routine.Procedure)
            continue;
        arguments += arguments.empty() ? "" : ", ";
        if (!Sends(param.Direction)) {
            arguments += "NULL";
            continue;
        }
        arguments += "?";
        inputs.push_back(values[i]);
        inputs.back().Direction = TSqlParam::TDirection::In;
    }
    auto results = connection.ExecuteAll(
        (routine.Procedure ? "call " : "select * from ") + calledName + "(" + arguments + ")", inputs);
    const TSqlResult& first = results.front();
    std::size_t column = 0;
    for (std::size_t i = 0; i < routine.Params.size(); ++i) {
        const TSqlProcedureParam& param = routine.Params[i];
        if (param.Direction == TSqlParam::TDirection::In)
            continue;
        const TSqlValue value =
            !first.Rows.empty() && column < first.Rows[0].size() ? first.Rows[0][column] : TSqlValue();
        ++column;
        TSqlParam output = ParamFromRow(value, param);
        output.Direction = param.Direction;
        output.Name = param.Name;
        values[i] = std::move(output);
    }
    return results;
}

} // namespace

std::vector<TSqlResult> CallBound(TSqlConnection& connection, const TSqlRoutine& routine,
                                  const std::string& calledName, std::vector<TSqlParam>& values) {
    const bool streams = connection.StreamsOutputs();
    std::vector<TSqlParam> bound;
    std::vector<std::size_t> from;
    std::string markers;
    bool result = false;
    for (std::size_t i = 0; i < routine.Params.size(); ++i) {
        TSqlParam value = values[i];
        const TSqlProcedureParam& param = routine.Params[i];
        value.Direction = param.Direction;
        value.Name = param.Name;
        if (value.Kind == TSqlParam::TKind::Null && param.Direction != TSqlParam::TDirection::In)
            value.Kind = OutputKind(param);
        if (value.Kind == TSqlParam::TKind::Text || value.Kind == TSqlParam::TKind::Bytes ||
            value.Kind == TSqlParam::TKind::Null) {
            value.OutputSize = param.Size;
            // A value of no declared size, or of a long type, is read in
            // pieces where the driver can.
            const bool longType = param.DataType == SQL_LONGVARCHAR || param.DataType == SQL_WLONGVARCHAR ||
                                  param.DataType == SQL_LONGVARBINARY;
            value.Stream = (param.Size <= 0 || longType) && !Sends(param.Direction) && streams;
        }
        if (param.Direction == TSqlParam::TDirection::Result) {
            result = true;
            bound.insert(bound.begin(), value);
            from.insert(from.begin(), i);
            continue;
        }
        bound.push_back(value);
        from.push_back(i);
        markers += markers.empty() ? "?" : ", ?";
    }
    auto results = connection.ExecuteAll(
        std::string(result ? "{? = call " : "{call ") + calledName + "(" + markers + ")}", bound);
    for (std::size_t i = 0; i < bound.size(); ++i)
        values[from[i]] = bound[i];
    return results;
}

TSqlParam ParamFromRow(const TSqlValue& value, const TSqlProcedureParam& param) {
    TSqlParam out;
    if (!value)
        return out;
    const std::string& text = *value;
    const char* end = text.data() + text.size();
    if (param.DataType == SQL_BIT) {
        out.Kind = TSqlParam::TKind::Boolean;
        out.Integer = text == "1" || text == "t" || text == "true" || text == "TRUE" ? 1 : 0;
        return out;
    }
    switch (param.Kind) {
    case TSqlColumnKind::Integer:
        if (auto [ptr, ec] = std::from_chars(text.data(), end, out.Integer);
            ec == std::errc() && ptr == end) {
            out.Kind = TSqlParam::TKind::Integer;
            return out;
        }
        break;
    case TSqlColumnKind::Float:
        if (auto [ptr, ec] = std::from_chars(text.data(), end, out.Float); ec == std::errc() && ptr == end) {
            out.Kind = TSqlParam::TKind::Float;
            return out;
        }
        break;
    case TSqlColumnKind::Date:
    case TSqlColumnKind::Time:
    case TSqlColumnKind::DateTime:
        if (const auto dateTime = ParseDateTime(text)) {
            out.Kind = TSqlParam::TKind::Date;
            out.Float = *dateTime;
            return out;
        }
        break;
    case TSqlColumnKind::Bytes:
        out.Kind = TSqlParam::TKind::Bytes;
        out.Text = text;
        return out;
    case TSqlColumnKind::Text:
        break;
    }
    out.Kind = TSqlParam::TKind::Text;
    out.Text = text;
    return out;
}

std::vector<TSqlResult> CallRoutine(TSqlConnection& connection, const TSqlRoutine& routine,
                                    const std::string& calledName, std::vector<TSqlParam>& values) {
    values.resize(routine.Params.size());
    return OutputsAsRow(connection) ? CallForRow(connection, routine, calledName, values)
                                    : CallBound(connection, routine, calledName, values);
}

} // namespace platform::sql
