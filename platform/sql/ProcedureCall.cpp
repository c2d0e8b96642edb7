#include "platform/sql/ProcedureCall.h"

#include "platform/sql/OdbcStatement.h"
#include "platform/sql/SqlDateTime.h"
#include "platform/sql/SqlDialect.h"
#include "platform/sql/SqlNumbers.h"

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

// A value passed to the routine: cast to the parameter's type where the
// catalogue gives one, so that the server calls the overload chosen and
// takes the value as that type; the values of a variadic parameter go as
// the array they are. A number passed for money goes through numeric: the
// server reads money text in the form of its monetary locale, where "." may
// group digits.
std::string Argument(const TSqlProcedureParam& param, const char* value, TSqlParam::TKind kind) {
    std::string argument(value);
    const bool number = kind == TSqlParam::TKind::Float || kind == TSqlParam::TKind::Integer;
    if (number && param.TypeName == "money")
        argument += "::pg_catalog.numeric";
    if (!param.CallType.empty())
        argument += "::" + param.CallType;
    return param.Variadic ? "VARIADIC " + argument : argument;
}

// The column of the row that holds an output parameter: the one of its name,
// else the one at its place among the outputs.
std::size_t OutputColumn(const TSqlResult& result, const TSqlProcedureParam& param, std::size_t place) {
    if (!param.Name.empty())
        for (std::size_t i = 0; i < result.Columns.size(); ++i)
            if (result.Columns[i].Name == param.Name)
                return i;
    return place;
}

// The PostgreSQL way: "call name(?, NULL)" for a procedure (its output
// parameters take NULL), "select * from name(?)" for a function (inputs
// alone), each argument cast to its parameter's type; the outputs are the
// first row the call gives.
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
            arguments += Argument(param, "NULL", TSqlParam::TKind::Null);
            continue;
        }
        arguments += Argument(param, "?", values[i].Kind);
        inputs.push_back(values[i]);
        inputs.back().Direction = TSqlParam::TDirection::In;
        inputs.back().Name = param.Name;
    }
    auto results = connection.ExecuteAll(
        (routine.Procedure ? "call " : "select * from ") + calledName + "(" + arguments + ")", inputs);
    const TSqlResult& first = results.front();
    std::size_t place = 0;
    for (std::size_t i = 0; i < routine.Params.size(); ++i) {
        const TSqlProcedureParam& param = routine.Params[i];
        if (param.Direction == TSqlParam::TDirection::In)
            continue;
        const std::size_t column = OutputColumn(first, param, place++);
        const TSqlValue value =
            !first.Rows.empty() && column < first.Rows[0].size() ? first.Rows[0][column] : TSqlValue();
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
        out.Integer = ParseSqlBoolean(text).value_or(false) ? 1 : 0;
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
        if (const auto number = param.TypeName == "money" ? ParseMoney(text) : ParseSqlFloat(text)) {
            out.Kind = TSqlParam::TKind::Float;
            out.Float = *number;
            // A decimal keeps every digit the server gave.
            if ((param.DataType == SQL_NUMERIC || param.DataType == SQL_DECIMAL) && DecimalDigits(text))
                out.Text = text;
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
