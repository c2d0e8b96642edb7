// The data set classes of the unit "SqlExpr" and the class library's classes
// of the unit "DB" they hand out or take.
#include "conversion/scripts/SqlScriptAdapterSupport.h"
#include "conversion/scripts/SqlScriptProcedures.h"
#include "conversion/scripts/SqlScriptStreams.h"
#include "conversion/scripts/SqlScriptTable.h"
#include "core/ListError.h"
#include "platform/sql/SqlError.h"

namespace conversion::sqlbinding {

namespace {

// The object the call was made on, as a data set; Table and StoredProc below do the same for their
// classes, and every lambda here reaches its object through one of them.
TScriptSqlDataSet& DataSet(const TCall& call) {
    return call.SelfAs<TScriptSqlDataSet>();
}
TScriptSqlTable& Table(const TCall& call) {
    return call.SelfAs<TScriptSqlTable>();
}
TScriptSqlStoredProc& StoredProc(const TCall& call) {
    return call.SelfAs<TScriptSqlStoredProc>();
}
// Registers the unit Db's TParam; every typed property reads through Get or AsString and writes
// through Set, SetDateTime or SetBytes on the same parameter object.
void RegisterParam(TAdapterRegistry& registry) {
    TClassInfo& cls = registry.AddClass<TScriptSqlParam>("Db", "TParam");
    auto param = [](const TCall& c) -> TScriptSqlParam& { return c.SelfAs<TScriptSqlParam>(); };
    cls.Method("Name", 0, [param](TCall& c) { return TVariant(param(c).Name); });
    cls.Method("IsNull", 0, [param](TCall& c) {
        // Answers from the kind of the stored value, not from whether the script ever assigned
        // one.
        return TVariant(param(c).Value.Kind == platform::sql::TSqlParam::TKind::Null);
    });
    cls.Method("Clear", 0, [param](TCall& c) {
        // Clear goes through Set with a null variant, the same path a script takes writing Null to
        // Value.
        param(c).Set(TVariant::Null());
        return TVariant();
    });
    ReadWrite(
        cls, "ParamType", [param](TCall& c) { return TVariant(param(c).ParamType()); },
        [param](TCall& c) {
            // The integer goes to SetParamType as the script gave it; no range is checked here.
            param(c).SetParamType(c.Int(0));
            return TVariant();
        });
    // Each writer stores the value as the kind its name says.
    struct Kind {
        const char* Name;
        TVariant (*Convert)(const TVariant&);
    };
    // Value and AsVariant pass the variant unchanged; the other four convert in both directions,
    // so writing a number through AsString stores its AsText, and reading AsInteger converts
    // whatever Get holds.
    const Kind kinds[] = {
        {"Value", [](const TVariant& v) { return v; }},
        {"AsVariant", [](const TVariant& v) { return v; }},
        {"AsString", [](const TVariant& v) { return TVariant(v.AsText()); }},
        {"AsInteger", [](const TVariant& v) { return TVariant(v.AsInteger()); }},
        {"AsFloat", [](const TVariant& v) { return TVariant(v.AsFloat()); }},
        {"AsBoolean", [](const TVariant& v) { return TVariant(v.AsBoolean()); }},
    };
    for (const Kind& kind : kinds) {
        // Only the function pointer is captured, so each lambda keeps its entry's conversion after
        // the kinds array is gone at the end of RegisterParam.
        auto convert = kind.Convert;
        // A decimal reads as text with every digit it came with.
        const bool text = std::string(kind.Name) == "AsString";
        ReadWrite(
            cls, kind.Name,
            [param, convert, text](TCall& c) {
                // AsString reads through the parameter's own AsString; every other reader applies
                // its entry's conversion to the stored value.
                return text ? TVariant(param(c).AsString()) : convert(param(c).Get());
            },
            [param, convert](TCall& c) {
                param(c).Set(convert(c.Args[0]));
                return TVariant();
            });
    }
    ReadWrite(
        cls, "AsDateTime", [param](TCall& c) { return TVariant::FromDate(param(c).AsDateTime()); },
        [param](TCall& c) {
            // The date arrives as a float and the reader wraps AsDateTime with FromDate, so the
            // script gets a date variant back rather than the float it wrote.
            param(c).SetDateTime(c.Float(0));
            return TVariant();
        });
    ReadWrite(
        cls, "AsBlob", [param](TCall& c) { return TVariant(param(c).Get().AsText()); },
        [param](TCall& c) {
            // Bytes travel as text both ways: SetBytes takes the text argument and the reader
            // answers the stored value's AsText.
            param(c).SetBytes(c.Text(0));
            return TVariant();
        });
}

// Gives data set class T the one-argument constructor all data set classes here share: argument 0
// is fetched as a script object and discarded, and the new T goes to the run through Adopt, whose
// answer is the result.
template <class T> void DataSetConstructor(TDatabaseMembers& cls) {
    cls.Constructor(1, [](TCall& c) {
        c.Object<platform::script::TScriptObject>(0);
        return c.Run.Adopt(std::make_unique<T>());
    });
}

// Registers TCustomSQLDataSet under TDataSet; the three classes registered after it name it as
// their ancestor and inherit these members.
void RegisterCustomDataSet(TAdapterRegistry& registry) {
    TDatabaseMembers cls(registry.AddClass<TScriptSqlDataSet>("SqlExpr", "TCustomSQLDataSet", "TDataSet"));
    DataSetConstructor<TScriptSqlDataSet>(cls);
    cls.Method("CreateBlobStream", 2, [](TCall& c) {
        // Argument 0 must be a field and argument 1 is the stream mode; the run owns the stream
        // from here on.
        return c.Run.Adopt(DataSet(c).CreateBlobStream(Required<TScriptSqlField>(c, 0), c.Int(1)));
    });
    cls.Method("GetDetailLinkFields", 2, [](TCall& c) {
        auto& masterList = Required<TScriptList>(c, 0);
        auto& detailList = Required<TScriptList>(c, 1);
        std::vector<TScriptSqlField*> master, detail;
        DataSet(c).DetailLinkFields(master, detail);
        // Both lists are cleared first, so the script's old entries go even when no fields are
        // reported; master fields fill argument 0, detail fields argument 1.
        masterList.Items.clear();
        detailList.Items.clear();
        for (TScriptSqlField* field : master)
            masterList.Items.push_back(TVariant::Object(field));
        for (TScriptSqlField* field : detail)
            detailList.Items.push_back(TVariant::Object(field));
        return TVariant();
    });
    cls.Method("GetKeyFieldNames", 1, [](TCall& c) {
        auto names = DataSet(c).KeyFieldNames();
        // The count is taken before the move, since names may not be read afterwards; Count caps
        // it at INT32_MAX.
        const std::size_t count = names.size();
        FillList(c, 0, std::move(names));
        return Count(count);
    });
    cls.Method("GetQuoteChar", 0, [](TCall& c) {
        TScriptSqlConnection* connection = DataSet(c).Connection();
        // Without a connection the answer is a double quote; with one, the database's identifier
        // quote.
        return TVariant(connection ? connection->Database().IdentifierQuote() : std::string("\""));
    });
    // The fourth argument, a package name, has no catalogue under ODBC.
    cls.Method("SetSchemaInfo", 4, [](TCall& c) {
        // SetSchemaInfo closes the data set, and a type other than 0 makes the next Open list
        // catalogue rows instead of running the SQL.
        DataSet(c).SetSchemaInfo(c.Int(0), c.Text(1), c.Text(2));
        return TVariant();
    });
    // Always true, whatever the data set holds.
    cls.Method("IsSequenced", 0, [](TCall&) { return TVariant(true); });
    cls.Method("RecordCount", 0, [](TCall& c) { return TVariant(DataSet(c).RecordCount()); });
    cls.Method("ParamByName", 1, [](TCall& c) {
        const std::string name = c.Text(0);
        // FindParam re-reads the current SQL text and compares names with SameText.
        TScriptSqlParam* param = DataSet(c).FindParam(name);
        if (!param)
            DatabaseError("Parameter '" + name + "' not found");
        return TVariant::Object(param);
    });
    // Params() rebuilds the list from the current SQL text, so the count follows the text at this
    // moment, each name once however often it appears.
    cls.Method("ParamCount", 0, [](TCall& c) { return Count(DataSet(c).Params().size()); });
    ReadWrite(
        cls, "IndexDefs", [](TCall& c) { return TVariant::Object(&DataSet(c).IndexDefs()); },
        [](TCall& c) {
            DataSet(c).SetIndexDefs(Required<TScriptIndexDefs>(c, 0));
            return TVariant();
        });
    FieldProperty(cls.Class(), "Prepared", &TScriptSqlDataSet::Prepared);
    FieldProperty(cls.Class(), "DesignerData", &TScriptSqlDataSet::DesignerData);
    ReadWrite(
        cls, "SQLConnection", [](TCall& c) { return TVariant::Object(DataSet(c).Connection()); },
        [](TCall& c) {
            // SetConnection detaches from the old connection, closes the data set, then attaches
            // to the new one when there is one.
            DataSet(c).SetConnection(c.Object<TScriptSqlConnection>(0));
            return TVariant();
        });
    FieldProperty(cls.Class(), "TransactionLevel", &TScriptSqlDataSet::TransactionLevel);
    FieldProperty(cls.Class(), "SchemaName", &TScriptSqlDataSet::SchemaName);
    FieldProperty(cls.Class(), "NoMetadata", &TScriptSqlDataSet::NoMetadata);
    FieldProperty(cls.Class(), "GetMetadata", &TScriptSqlDataSet::GetMetadata);
    FieldProperty(cls.Class(), "NumericMapping", &TScriptSqlDataSet::NumericMapping);
}

void ExecSQL(TDatabaseMembers& cls) {
    // The argument is not read; the answer is the first result's row count, clamped by the data
    // set's ExecSQL.
    cls.Method("ExecSQL", 1, [](TCall& c) { return TVariant(DataSet(c).ExecSQL()); });
}

// The SQL text of a data set, assigned as one text or as a list: either way
// the rows of the old text go.
void SqlText(TDatabaseMembers& cls) {
    // Text: the statement as it goes to the server, markers in place of the
    // parameter names.
    cls.Method("Text", 0, [](TCall& c) { return TVariant(DataSet(c).SentText()); });
    ReadWrite(
        cls, "SQL", [](TCall& c) { return TVariant::Object(&DataSet(c).SQL); },
        [](TCall& c) {
            // Closed before the lines change, so no open rows outlive the text that produced them.
            DataSet(c).Close();
            DataSet(c).SQL.SetLines(Required<TScriptStringList>(c, 0).Lines);
            return TVariant();
        });
}

// TSQLDataSet takes its statement whole through CommandText; TSQLQuery keeps it in the SQL list,
// with Text showing it as sent.
void RegisterQueries(TAdapterRegistry& registry) {
    TDatabaseMembers dataSet(
        registry.AddClass<TScriptSqlPlainDataSet>("SqlExpr", "TSQLDataSet", "TCustomSQLDataSet"));
    DataSetConstructor<TScriptSqlPlainDataSet>(dataSet);
    ExecSQL(dataSet);
    ReadWrite(
        dataSet, "CommandText", [](TCall& c) { return TVariant(DataSet(c).SQL.Text()); },
        [](TCall& c) {
            DataSet(c).Close();
            // Reading CommandText joins the SQL lines with Text(); writing replaces them all at
            // once.
            DataSet(c).SQL.SetText(c.Text(0));
            return TVariant();
        });

    TDatabaseMembers query(registry.AddClass<TScriptSqlQuery>("SqlExpr", "TSQLQuery", "TCustomSQLDataSet"));
    DataSetConstructor<TScriptSqlQuery>(query);
    ExecSQL(query);
    // A no-op answering an empty variant; the statement is parsed afresh on each run anyway.
    query.Method("PrepareStatement", 0, Nothing);
    SqlText(query);
}

// Registers TSQLStoredProc; NextRecordSet hands out the result sets the last run left queued.
void RegisterStoredProc(TAdapterRegistry& registry) {
    TDatabaseMembers cls(
        registry.AddClass<TScriptSqlStoredProc>("SqlExpr", "TSQLStoredProc", "TCustomSQLDataSet"));
    DataSetConstructor<TScriptSqlStoredProc>(cls);
    cls.Method("ExecProc", 0, [](TCall& c) { return TVariant(StoredProc(c).ExecProc()); });
    // The next result set as a data set of its own; nil when none is left.
    cls.Method("NextRecordSet", 0, [](TCall& c) {
        platform::sql::TSqlResult result;
        if (!StoredProc(c).TakeNextResult(result))
            return TVariant::Nil();
        // The new data set has no connection; OpenOn fills it from the result's columns and rows
        // without running anything.
        auto next = std::make_unique<TScriptSqlDataSet>();
        next->OpenOn(std::move(result));
        return c.Run.Adopt(std::move(next));
    });
    cls.Method("PrepareStatement", 0, Nothing);
    ReadWrite(
        cls, "PackageName", [](TCall& c) { return TVariant(StoredProc(c).PackageName()); },
        [](TCall& c) {
            StoredProc(c).SetPackageName(c.Text(0));
            return TVariant();
        });
    ReadWrite(
        cls, "StoredProcName", [](TCall& c) { return TVariant(StoredProc(c).StoredProcName()); },
        [](TCall& c) {
            StoredProc(c).SetStoredProcName(c.Text(0));
            return TVariant();
        });
}

// Registers TSQLTable; each property goes through the table object's own getter and setter.
void RegisterTable(TAdapterRegistry& registry) {
    TDatabaseMembers cls(registry.AddClass<TScriptSqlTable>("SqlExpr", "TSQLTable", "TCustomSQLDataSet"));
    DataSetConstructor<TScriptSqlTable>(cls);
    cls.Method("DeleteRecords", 0, [](TCall& c) {
        Table(c).DeleteRecords();
        return TVariant();
    });
    cls.Method("GetIndexNames", 1, [](TCall& c) {
        FillList(c, 0, Table(c).IndexNames());
        return TVariant();
    });
    cls.Method("PrepareStatement", 0, Nothing);
    // The reader answers a reference to the index field at the given position; the writer takes
    // the position, then a required field.
    cls.IndexedRead("IndexFields", 1,
                    [](TCall& c) { return TVariant::Object(&Table(c).IndexField(c.Int(0))); });
    cls.IndexedWrite("IndexFields", 1, [](TCall& c) {
        Table(c).SetIndexField(c.Int(0), Required<TScriptSqlField>(c, 1));
        return TVariant();
    });
    // The table's index field list, capped at INT32_MAX by Count.
    cls.Method("IndexFieldCount", 0, [](TCall& c) { return Count(Table(c).IndexFieldList().size()); });
    ReadWrite(
        cls, "IndexFieldNames", [](TCall& c) { return TVariant(Table(c).IndexFieldNames()); },
        [](TCall& c) {
            Table(c).SetIndexFieldNames(c.Text(0));
            return TVariant();
        });
    ReadWrite(
        cls, "IndexName", [](TCall& c) { return TVariant(Table(c).IndexName()); },
        [](TCall& c) {
            Table(c).SetIndexName(c.Text(0));
            return TVariant();
        });
    ReadWrite(
        cls, "MasterFields", [](TCall& c) { return TVariant(Table(c).MasterFields()); },
        [](TCall& c) {
            Table(c).SetMasterFields(c.Text(0));
            return TVariant();
        });
    ReadWrite(
        cls, "MasterSource", [](TCall& c) { return TVariant::Object(Table(c).MasterSource()); },
        [](TCall& c) {
            Table(c).SetMasterSource(c.Object<TScriptDataSource>(0));
            return TVariant();
        });
    ReadWrite(
        cls, "TableName", [](TCall& c) { return TVariant(Table(c).TableName()); },
        [](TCall& c) {
            Table(c).SetTableName(c.Text(0));
            return TVariant();
        });
}

} // namespace

// Only TParam is registered by this step.
void RegisterLibraryClasses(TAdapterRegistry& registry) {
    RegisterParam(registry);
}

// TCustomSQLDataSet comes before the three classes that name it as their ancestor.
void RegisterDataSetClasses(TAdapterRegistry& registry) {
    RegisterCustomDataSet(registry);
    RegisterQueries(registry);
    RegisterStoredProc(registry);
    RegisterTable(registry);
}

} // namespace conversion::sqlbinding
