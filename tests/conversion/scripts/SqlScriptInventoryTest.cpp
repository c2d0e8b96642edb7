// Every class, member and function the unit "SqlExpr" offers scripts, with
// its kind and its number of arguments.
#include "conversion/scripts/SqlScriptAdapter.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/routines/StandardRoutines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace conversion {
namespace {

using platform::script::NameKey;
using platform::script::TAdapterRegistry;
using platform::script::TMemberKind;

// C constructor, M method or readable property, P readable and writable
// property, I indexed readable, J indexed readable and writable, F function.
struct Entry {
    const char* Class; // empty for a function
    const char* Name;
    char Kind;
    // Args must equal both the minimum and the maximum argument count of the member.
    int Args;
};

// Each 'M' entry also asserts the member has no writer, so read-only properties are listed as 'M'.
// For 'P' entries, only the reader's count is checked; the writer only has to exist.
const Entry Inventory[] = {
    {"TSQLBlobStream", "Create", 'C', 2},
    {"TSQLBlobStream", "ReadBlobData", 'M', 0},
    {"TSQLMonitor", "Create", 'C', 1},
    {"TSQLMonitor", "LoadFromFile", 'M', 1},
    {"TSQLMonitor", "SaveToFile", 'M', 1},
    {"TSQLMonitor", "MaxTraceCount", 'P', 0},
    {"TSQLMonitor", "Active", 'P', 0},
    {"TSQLMonitor", "AutoSave", 'P', 0},
    {"TSQLMonitor", "FileName", 'P', 0},
    {"TSQLMonitor", "TraceList", 'P', 0},
    {"TSQLMonitor", "SQLConnection", 'P', 0},
    {"TSQLMonitor", "TraceCount", 'M', 0},
    {"TSQLConnection", "Create", 'C', 1},
    {"TSQLConnection", "CloneConnection", 'M', 0},
    {"TSQLConnection", "CloseDataSets", 'M', 0},
    {"TSQLConnection", "ExecuteDirect", 'M', 1},
    {"TSQLConnection", "GetFieldNames", 'M', 2},
    {"TSQLConnection", "GetIndexNames", 'M', 2},
    {"TSQLConnection", "GetProcedureNames", 'M', 1},
    {"TSQLConnection", "GetPackageNames", 'M', 1},
    {"TSQLConnection", "GetProcedureParams", 'M', 2},
    {"TSQLConnection", "GetTableNames", 'M', 3},
    {"TSQLConnection", "LoadParamsFromIniFile", 'M', 1},
    {"TSQLConnection", "Commit", 'M', 1},
    {"TSQLConnection", "Execute", 'M', 3},
    {"TSQLConnection", "Rollback", 'M', 1},
    {"TSQLConnection", "SetTraceCallbackEvent", 'M', 2},
    {"TSQLConnection", "StartTransaction", 'M', 1},
    {"TSQLConnection", "ActiveStatements", 'M', 0},
    {"TSQLConnection", "InTransaction", 'M', 0},
    {"TSQLConnection", "MaxStmtsPerConn", 'M', 0},
    {"TSQLConnection", "MetaData", 'M', 0},
    {"TSQLConnection", "MultipleTransactionsSupported", 'M', 0},
    {"TSQLConnection", "TransactionsSupported", 'M', 0},
    {"TSQLConnection", "DataSets", 'I', 1},
    {"TSQLConnection", "AutoClone", 'P', 0},
    {"TSQLConnection", "ConnectionState", 'P', 0},
    {"TSQLConnection", "LocaleCode", 'P', 0},
    {"TSQLConnection", "ParamsLoaded", 'P', 0},
    {"TSQLConnection", "SQLHourGlass", 'P', 0},
    {"TSQLConnection", "ConnectionName", 'P', 0},
    {"TSQLConnection", "DriverName", 'P', 0},
    {"TSQLConnection", "GetDriverFunc", 'P', 0},
    {"TSQLConnection", "KeepConnection", 'P', 0},
    {"TSQLConnection", "LibraryName", 'P', 0},
    {"TSQLConnection", "LoadParamsOnConnect", 'P', 0},
    {"TSQLConnection", "Params", 'P', 0},
    {"TSQLConnection", "VendorLib", 'P', 0},
    {"TSQLDataLink", "Create", 'C', 1},
    {"TCustomSQLDataSet", "Create", 'C', 1},
    {"TCustomSQLDataSet", "CreateBlobStream", 'M', 2},
    {"TCustomSQLDataSet", "GetDetailLinkFields", 'M', 2},
    {"TCustomSQLDataSet", "GetKeyFieldNames", 'M', 1},
    {"TCustomSQLDataSet", "GetQuoteChar", 'M', 0},
    {"TCustomSQLDataSet", "SetSchemaInfo", 'M', 4},
    {"TCustomSQLDataSet", "IsSequenced", 'M', 0},
    {"TCustomSQLDataSet", "RecordCount", 'M', 0},
    {"TCustomSQLDataSet", "IndexDefs", 'P', 0},
    {"TCustomSQLDataSet", "Prepared", 'P', 0},
    {"TCustomSQLDataSet", "DesignerData", 'P', 0},
    {"TCustomSQLDataSet", "SQLConnection", 'P', 0},
    {"TCustomSQLDataSet", "TransactionLevel", 'P', 0},
    {"TCustomSQLDataSet", "SchemaName", 'P', 0},
    {"TCustomSQLDataSet", "NoMetadata", 'P', 0},
    {"TCustomSQLDataSet", "GetMetadata", 'P', 0},
    {"TCustomSQLDataSet", "NumericMapping", 'P', 0},
    {"TSQLDataSet", "Create", 'C', 1},
    {"TSQLDataSet", "ExecSQL", 'M', 1},
    {"TSQLQuery", "Create", 'C', 1},
    {"TSQLQuery", "ExecSQL", 'M', 1},
    {"TSQLQuery", "PrepareStatement", 'M', 0},
    {"TSQLQuery", "Text", 'M', 0},
    {"TSQLQuery", "SQL", 'P', 0},
    {"TSQLStoredProc", "Create", 'C', 1},
    {"TSQLStoredProc", "ExecProc", 'M', 0},
    {"TSQLStoredProc", "NextRecordSet", 'M', 0},
    {"TSQLStoredProc", "PrepareStatement", 'M', 0},
    {"TSQLStoredProc", "PackageName", 'P', 0},
    {"TSQLStoredProc", "StoredProcName", 'P', 0},
    {"TSQLTable", "Create", 'C', 1},
    {"TSQLTable", "DeleteRecords", 'M', 0},
    {"TSQLTable", "GetIndexNames", 'M', 1},
    {"TSQLTable", "PrepareStatement", 'M', 0},
    {"TSQLTable", "IndexFields", 'J', 1},
    {"TSQLTable", "IndexFieldCount", 'M', 0},
    {"TSQLTable", "IndexFieldNames", 'P', 0},
    {"TSQLTable", "IndexName", 'P', 0},
    {"TSQLTable", "MasterFields", 'P', 0},
    {"TSQLTable", "MasterSource", 'P', 0},
    {"TSQLTable", "TableName", 'P', 0},
    {"", "GetConnectionNames", 'F', 3},
    {"", "GetDriverNames", 'F', 2},
    {"", "GetDriverRegistryFile", 'F', 1},
    {"", "GetConnectionRegistryFile", 'F', 1},
    {"", "RegisterDbXpressLib", 'F', 1},
};

TEST(SqlScriptInventory, EveryNameIsKnownWithItsKindAndArgumentCount) {
    // The nine classes, with every member and the five functions: 95 names.
    EXPECT_EQ(std::size(Inventory), 95u);
    // Both the standard routines and the SqlExpr adapter are registered, as a script engine would
    // have them.
    TAdapterRegistry registry;
    platform::script::RegisterStandardRoutines(registry);
    RegisterSqlExprAdapter(registry);
    for (const Entry& entry : Inventory) {
        const std::string what = std::string(entry.Class) + "." + entry.Name;
        // An ASSERT inside the lambda returns only from the lambda, so the checks after each call
        // still run. This is why the function branch checks for null before reading UnitName.
        auto expectArgs = [&](const platform::script::TMember* member, const char* kind) {
            ASSERT_NE(member, nullptr) << what << " as " << kind;
            EXPECT_EQ(member->MinArgs, entry.Args) << what << " as " << kind;
            EXPECT_EQ(member->MaxArgs, entry.Args) << what << " as " << kind;
        };
        if (entry.Kind == 'F') {
            const auto* function = registry.FindFunction(entry.Name);
            expectArgs(function, "function");
            if (function)
                EXPECT_EQ(function->UnitName, "SqlExpr") << what;
            continue;
        }
        // A missing class ends the whole test here, since the member lookups below need it.
        const auto* cls = registry.FindClass(entry.Class);
        ASSERT_NE(cls, nullptr) << entry.Class;
        EXPECT_EQ(cls->UnitName(), "SqlExpr") << entry.Class;
        // Members are looked up by the key NameKey gives for the name, not by the name as listed.
        const std::string key = NameKey(entry.Name);
        switch (entry.Kind) {
        case 'C':
            expectArgs(cls->OwnMember(TMemberKind::Constructor, key), "constructor");
            break;
        case 'M':
            expectArgs(cls->OwnMember(TMemberKind::Method, key), "method");
            // A method entry must have no writer, so a property listed as 'M' really is read-only.
            EXPECT_EQ(cls->OwnMember(TMemberKind::Writable, key), nullptr) << what << " is read-only";
            break;
        case 'P':
            // A property's reader is registered as a Method with no arguments, and it must also
            // have a writer.
            expectArgs(cls->OwnMember(TMemberKind::Method, key), "reader");
            EXPECT_NE(cls->OwnMember(TMemberKind::Writable, key), nullptr) << what << " writer";
            break;
        // An indexed property that can be written is checked for both its writer and, through the
        // fallthrough, its reader.
        case 'J':
            expectArgs(cls->OwnMember(TMemberKind::IndexedWrite, key), "indexed writer");
            [[fallthrough]];
        case 'I':
            expectArgs(cls->OwnMember(TMemberKind::IndexedRead, key), "indexed reader");
            break;
        }
    }
    // The data sets answer the members of their base class.
    for (const char* derived : {"TSQLDataSet", "TSQLQuery", "TSQLStoredProc", "TSQLTable"})
        EXPECT_TRUE(registry.FindClass(derived)->InheritsFrom(registry.FindClass("TCustomSQLDataSet")))
            << derived;
}

} // namespace
} // namespace conversion
