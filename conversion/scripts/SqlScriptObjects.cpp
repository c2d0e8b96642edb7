/*
 * Implements the script-side SQL connection and statement parameters on top of an ODBC connection.
 * TScriptSqlConnection builds its connection string from an ODBC data source or a driver name plus
 * Params, and opens lazily through Database. It keeps links to the data sets and trace monitors
 * attached to it, which read null once their object is gone. Each statement its database reports
 * is passed to every live monitor. SqlParamOf and TScriptSqlParam convert between script variants
 * and the driver's parameter values.
 */
#include "conversion/scripts/SqlScriptObjects.h"

#include "conversion/scripts/SqlParamText.h"
#include "conversion/scripts/SqlScriptMonitor.h"
#include "core/Text.h"
#include "platform/script/ScriptError.h"
#include "platform/sql/ConnectionString.h"
#include "platform/sql/OdbcConfiguration.h"
#include "platform/sql/SqlDateTime.h"
#include "platform/sql/SqlError.h"
#include "platform/sql/SqlNames.h"
#include "platform/sql/SqlNumbers.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>

namespace conversion {

using platform::script::TVariant;
using platform::script::TVarType;
namespace sql = platform::sql;

namespace {

// Removes the links to object and also every link whose target no longer exists, so each Detach
// also prunes dead entries.
template <class T> void Forget(std::vector<TScriptLink<T>>& links, const T* object) {
    std::erase_if(links, [&](const TScriptLink<T>& link) { return !link.Get() || link.Get() == object; });
}

} // namespace

// A name IsPlainSqlName accepts passes unchanged. Any other name goes through QuotedSqlName with
// the given quote.
std::string QuoteSqlName(const std::string& name, const std::string& quote) {
    return sql::IsPlainSqlName(name, true) ? name : sql::QuotedSqlName(name, quote);
}

// --- Connection ------------------------------------------------------------

TScriptSqlConnection::TScriptSqlConnection(const TSqlExprSettings& settings) : settings_(settings) {
    // Routes each statement the database reports to Trace, which hands it to the attached
    // monitors.
    database_.OnTrace = [this](const std::string& sql) { Trace(sql); };
}

std::string TScriptSqlConnection::ConnectionString() const {
    const auto sources = sql::OdbcDataSources();
    const sql::TOdbcDataSource* source =
        ConnectionName.empty() ? nullptr : sql::FindDataSource(sources, ConnectionName);
    sql::TConnectionAttributes attributes;
    bool as400 = false;
    if (source) {
        attributes.emplace_back("DSN", source->Name);
        // The connection counts as AS/400 when the data source's driver matches the configured
        // AS/400 driver, ignoring case.
        as400 = core::SameText(source->Driver, settings_.As400OdbcDriver);
    } else {
        if (DriverName.empty())
            throw sql::SqlError("No driver name given for the connection");
        // The name "CA400" is swapped for settings_.As400OdbcDriver. Any other driver name is
        // passed through unchanged.
        as400 = core::SameText(DriverName, "CA400");
        attributes.emplace_back("DRIVER", as400 ? settings_.As400OdbcDriver : DriverName);
    }
    // Params lines are name=value pairs; an empty name or DriverName is skipped. On AS/400, both
    // Database and HostName map to SYSTEM, so with Database=A then HostName=B the string ends up
    // with SYSTEM=B. Elsewhere, HostName=srv gives Servername=srv.
    for (const std::string& line : Params.Lines) {
        const std::string name = core::NameOf(line);
        if (name.empty() || core::SameText(name, "DriverName"))
            continue;
        std::string keyword = name;
        if (core::SameText(name, "Database"))
            keyword = as400 ? "SYSTEM" : "Database";
        else if (core::SameText(name, "HostName"))
            keyword = as400 ? "SYSTEM" : "Servername";
        else if (core::SameText(name, "User_Name"))
            keyword = "UID";
        else if (core::SameText(name, "Password"))
            keyword = "PWD";
        // A later value of the same keyword replaces the earlier one.
        std::erase_if(attributes, [&](const auto& a) { return core::SameText(a.first, keyword); });
        // The new value is appended after the old one is erased, so the last line for a keyword
        // wins, including over the DSN or DRIVER entry.
        attributes.emplace_back(keyword, core::ValueOf(line));
    }
    return sql::BuildConnectionString(attributes);
}

void TScriptSqlConnection::Open() {
    // An open connection is left as it is; the connection string is not rebuilt or reapplied.
    if (database_.Connected())
        return;
    database_.Open(ConnectionString());
}

void TScriptSqlConnection::Close() {
    // Closes every attached data set that still exists before closing the database itself.
    for (TScriptSqlDataSet* dataSet : DataSets())
        dataSet->Close();
    database_.Close();
}

sql::TSqlConnection& TScriptSqlConnection::Database() {
    if (!database_.Connected())
        Open();
    return database_;
}

// Lines starting with ";" or "#" are skipped. A "[name]" header opens the section whose trimmed
// name matches ConnectionName, ignoring case. A header without "]" ends the current section.
// Inside the section, "User_Name = a" replaces an existing User_Name line in place or is appended.
// ParamsLoaded is set even when no section matched.
void TScriptSqlConnection::LoadParamsFromIni(const std::string& ini) {
    std::istringstream file(ini);
    std::string line;
    bool inSection = false;
    while (std::getline(file, line)) {
        const std::string text = core::Trim(line);
        if (text.empty() || text[0] == ';' || text[0] == '#')
            continue;
        if (text.front() == '[') {
            const auto close = text.find(']');
            inSection = close != std::string::npos &&
                        core::SameText(core::Trim(text.substr(1, close - 1)), ConnectionName);
            continue;
        }
        const auto equals = text.find('=');
        if (!inSection || equals == std::string::npos)
            continue;
        const std::string name = core::Trim(text.substr(0, equals));
        const std::string value = core::Trim(text.substr(equals + 1));
        const int index = core::IndexOfName(Params.Lines, name);
        if (index >= 0)
            Params.Lines[static_cast<std::size_t>(index)] = name + "=" + value;
        else
            Params.Lines.push_back(name + "=" + value);
    }
    ParamsLoaded = true;
}

void TScriptSqlConnection::Attach(TScriptSqlDataSet& dataSet) {
    // Duplicates are not checked, so attaching twice adds two links. Detach removes every one of
    // them.
    dataSets_.emplace_back().Set(&dataSet);
}

void TScriptSqlConnection::Detach(TScriptSqlDataSet& dataSet) {
    Forget(dataSets_, &dataSet);
}

std::vector<TScriptSqlDataSet*> TScriptSqlConnection::DataSets() const {
    std::vector<TScriptSqlDataSet*> alive;
    for (const auto& link : dataSets_)
        if (TScriptSqlDataSet* dataSet = link.Get())
            alive.push_back(dataSet);
    return alive;
}

void TScriptSqlConnection::Attach(TScriptSqlMonitor& monitor) {
    monitors_.emplace_back().Set(&monitor);
}

void TScriptSqlConnection::Detach(TScriptSqlMonitor& monitor) {
    Forget(monitors_, &monitor);
}

void TScriptSqlConnection::Trace(const std::string& sql) {
    // Iterating over a copy keeps the loop valid if a monitor attaches or detaches during its
    // Trace.
    const auto monitors = monitors_;
    for (const auto& link : monitors)
        if (TScriptSqlMonitor* monitor = link.Get())
            monitor->Trace(sql);
}

// --- Fields and parameters ---------------------------------------------------

sql::TSqlParam SqlParamOf(const TDbField& field) {
    sql::TSqlParam param;
    const TVariant value = field.Value();
    // Variant types not listed leave param default-constructed.
    switch (value.Type()) {
    case TVarType::Integer:
    case TVarType::Int64:
        param.Kind = sql::TSqlParam::TKind::Integer;
        param.Integer = value.AsInt64();
        break;
    case TVarType::Boolean:
        // As the server's boolean type: a boolean column compares with no
        // integer.
        param.Kind = sql::TSqlParam::TKind::Boolean;
        param.Integer = value.Bool() ? 1 : 0;
        break;
    case TVarType::Float:
        param.Kind = sql::TSqlParam::TKind::Float;
        param.Float = value.Float();
        // A float carries both the double and the field's decimal text, which AsString can return
        // in full.
        param.Text = field.DecimalText(); // every digit of a decimal
        break;
    case TVarType::Date:
        param.Kind = sql::TSqlParam::TKind::Date;
        param.Float = value.DateValue();
        break;
    case TVarType::String:
        // Strings in blob fields other than Memo are sent as bytes. Memo and ordinary string
        // fields are sent as text.
        param.Kind = field.IsBlob() && field.DataType() != TFieldType::Memo ? sql::TSqlParam::TKind::Bytes
                                                                            : sql::TSqlParam::TKind::Text;
        param.Text = value.Text();
        break;
    default:
        break;
    }
    return param;
}

void TScriptSqlParam::Set(const TVariant& value) {
    // Only Direction survives the reset. An Empty or Null value leaves the rest default but still
    // marks the parameter Assigned.
    const auto direction = Value.Direction;
    Value = {};
    Value.Direction = direction;
    Assigned = true;
    switch (value.Type()) {
    case TVarType::Empty:
    case TVarType::Null:
        return;
    case TVarType::Integer:
    case TVarType::Int64:
        Value.Kind = sql::TSqlParam::TKind::Integer;
        Value.Integer = value.AsInt64();
        return;
    case TVarType::Boolean:
        Value.Kind = sql::TSqlParam::TKind::Boolean;
        Value.Integer = value.Bool() ? 1 : 0;
        return;
    case TVarType::Float:
        Value.Kind = sql::TSqlParam::TKind::Float;
        Value.Float = value.Float();
        return;
    case TVarType::Date:
        Value.Kind = sql::TSqlParam::TKind::Date;
        Value.Float = value.DateValue();
        return;
    default:
        // Any other variant type is sent as its text.
        Value.Kind = sql::TSqlParam::TKind::Text;
        Value.Text = value.AsText();
        return;
    }
}

void TScriptSqlParam::SetDateTime(double dateTime) {
    // The double goes in as a Float and is then relabelled as a Date. SetBytes relabels a text
    // value as Bytes in the same way.
    Set(TVariant(dateTime));
    Value.Kind = sql::TSqlParam::TKind::Date;
}

void TScriptSqlParam::SetBytes(std::string bytes) {
    Set(TVariant(std::move(bytes)));
    Value.Kind = sql::TSqlParam::TKind::Bytes;
}

TVariant TScriptSqlParam::Get() const {
    switch (Value.Kind) {
    case sql::TSqlParam::TKind::Null:
        return TVariant::Null();
    case sql::TSqlParam::TKind::Integer:
        return TVariant::Integral(Value.Integer); // an Int64 beyond 32 bits, every digit
    case sql::TSqlParam::TKind::Boolean:
        return TVariant(Value.Integer != 0);
    case sql::TSqlParam::TKind::Float:
        return TVariant(Value.Float);
    case sql::TSqlParam::TKind::Date:
        return TVariant::FromDate(Value.Float);
    case sql::TSqlParam::TKind::Text:
    case sql::TSqlParam::TKind::Bytes:
        break;
    }
    // Both Text and Bytes come back as a text variant.
    return TVariant(Value.Text);
}

std::string TScriptSqlParam::AsString() const {
    // When Value.Text holds decimal digits, as SqlParamOf fills it, the server's decimal text is
    // used rather than the formatted double.
    if (Value.Kind == sql::TSqlParam::TKind::Float && sql::DecimalDigits(Value.Text))
        return sql::ShortDecimal(Value.Text);
    return Get().AsText();
}

double TScriptSqlParam::AsDateTime() const {
    const bool date = DataKind == sql::TSqlColumnKind::Date || DataKind == sql::TSqlColumnKind::Time ||
                      DataKind == sql::TSqlColumnKind::DateTime;
    // A date, time or date-time parameter holding text cannot become a number. For example,
    // 'infinity' in a Date parameter throws EConvertError with "'infinity' is not a valid date".
    if (date && Value.Kind == sql::TSqlParam::TKind::Text) {
        const char* what = DataKind == sql::TSqlColumnKind::Date   ? "date"
                           : DataKind == sql::TSqlColumnKind::Time ? "time"
                                                                   : "date and time";
        throw platform::script::TScriptFailure("'" + Value.Text + "' is not a valid " + what,
                                               "EConvertError");
    }
    return Get().AsFloat();
}

std::int32_t TScriptSqlParam::ParamType() const {
    switch (Value.Direction) {
    case sql::TSqlParam::TDirection::In:
        return 1;
    case sql::TSqlParam::TDirection::Out:
        return 2;
    case sql::TSqlParam::TDirection::InOut:
        return 3;
    case sql::TSqlParam::TDirection::Result:
        return 4;
    }
    // Returns 0 for any direction not listed above.
    return 0;
}

void TScriptSqlParam::SetParamType(std::int32_t type) {
    using D = sql::TSqlParam::TDirection;
    // Any value except 2, 3 and 4 becomes In; for example, SetParamType(0) makes ParamType()
    // return 1.
    Value.Direction = type == 2 ? D::Out : type == 3 ? D::InOut : type == 4 ? D::Result : D::In;
}

} // namespace conversion
