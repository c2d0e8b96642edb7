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

TScriptSqlDataSet& DataSet(const TCall& call) {
    return call.SelfAs<TScriptSqlDataSet>();
}
TScriptSqlTable& Table(const TCall& call) {
    return call.SelfAs<TScriptSqlTable>();
}
TScriptSqlStoredProc& StoredProc(const TCall& call) {
    return call.SelfAs<TScriptSqlStoredProc>();
}
template <class T> T& At(std::vector<T>& items, int index) {
    if (index < 0 || index >= static_cast<int>(items.size()))
        throw core::ListError(index);
    return items[static_cast<std::size_t>(index)];
}

void RegisterField(TAdapterRegistry& registry) {
    TClassInfo& cls = registry.AddClass<TScriptSqlField>("DB", "TField");
    auto field = [](const TCall& c) -> TScriptSqlField& { return c.SelfAs<TScriptSqlField>(); };
    cls.Method("FieldName", 0, [field](TCall& c) { return TVariant(field(c).FieldName()); });
    cls.Method("Value", 0, [field](TCall& c) { return field(c).Value(); });
    cls.Method("AsVariant", 0, [field](TCall& c) { return field(c).Value(); });
    cls.Method("IsNull", 0, [field](TCall& c) { return TVariant(field(c).IsNull()); });
    cls.Method("AsString", 0, [field](TCall& c) { return TVariant(field(c).AsString()); });
    cls.Method("AsInteger", 0, [field](TCall& c) {
        return field(c).IsNull() ? TVariant(0) : TVariant(field(c).Value().AsInteger());
    });
    cls.Method("AsFloat", 0, [field](TCall& c) {
        return field(c).IsNull() ? TVariant(0.0) : TVariant(field(c).Value().AsFloat());
    });
    cls.Method("AsDateTime", 0, [field](TCall& c) { return TVariant(field(c).AsDateTime()); });
    cls.Method("AsBoolean", 0, [field](TCall& c) {
        return field(c).IsNull() ? TVariant(false) : TVariant(field(c).Value().AsBoolean());
    });
}

void RegisterParam(TAdapterRegistry& registry) {
    TClassInfo& cls = registry.AddClass<TScriptSqlParam>("DB", "TParam");
    auto param = [](const TCall& c) -> TScriptSqlParam& { return c.SelfAs<TScriptSqlParam>(); };
    cls.Method("Name", 0, [param](TCall& c) { return TVariant(param(c).Name); });
    cls.Method("IsNull", 0, [param](TCall& c) {
        return TVariant(param(c).Value.Kind == platform::sql::TSqlParam::TKind::Null);
    });
    cls.Method("Clear", 0, [param](TCall& c) {
        param(c).Set(TVariant::Null());
        return TVariant();
    });
    ReadWrite(
        cls, "ParamType", [param](TCall& c) { return TVariant(param(c).ParamType()); },
        [param](TCall& c) {
            param(c).SetParamType(c.Int(0));
            return TVariant();
        });
    // Each writer stores the value as the kind its name says.
    struct Kind {
        const char* Name;
        TVariant (*Convert)(const TVariant&);
    };
    const Kind kinds[] = {
        {"Value", [](const TVariant& v) { return v; }},
        {"AsVariant", [](const TVariant& v) { return v; }},
        {"AsString", [](const TVariant& v) { return TVariant(v.AsText()); }},
        {"AsInteger", [](const TVariant& v) { return TVariant(v.AsInteger()); }},
        {"AsFloat", [](const TVariant& v) { return TVariant(v.AsFloat()); }},
        {"AsBoolean", [](const TVariant& v) { return TVariant(v.AsBoolean()); }},
    };
    for (const Kind& kind : kinds) {
        auto convert = kind.Convert;
        ReadWrite(
            cls, kind.Name, [param, convert](TCall& c) { return convert(param(c).Get()); },
            [param, convert](TCall& c) {
                param(c).Set(convert(c.Args[0]));
                return TVariant();
            });
    }
    ReadWrite(
        cls, "AsDateTime", [param](TCall& c) { return TVariant(param(c).Get().AsFloat()); },
        [param](TCall& c) {
            param(c).SetDateTime(c.Float(0));
            return TVariant();
        });
    ReadWrite(
        cls, "AsBlob", [param](TCall& c) { return TVariant(param(c).Get().AsText()); },
        [param](TCall& c) {
            param(c).SetBytes(c.Text(0));
            return TVariant();
        });
}

void RegisterDataSource(TAdapterRegistry& registry) {
    TClassInfo& cls = registry.AddClass<TScriptDataSource>("DB", "TDataSource");
    cls.Constructor(1, [](TCall& c) {
        c.Object<platform::script::TScriptObject>(0);
        return c.Run.Adopt(std::make_unique<TScriptDataSource>());
    });
    ReadWrite(
        cls, "DataSet",
        [](TCall& c) { return TVariant::Object(c.SelfAs<TScriptDataSource>().DataSet.Get()); },
        [](TCall& c) {
            c.SelfAs<TScriptDataSource>().DataSet.Set(c.Object<TScriptSqlDataSet>(0));
            return TVariant();
        });
}

void RegisterIndexDefs(TAdapterRegistry& registry) {
    TClassInfo& def = registry.AddClass<TScriptIndexDef>("DB", "TIndexDef");
    FieldProperty(def, "Name", &TScriptIndexDef::Name);
    FieldProperty(def, "Fields", &TScriptIndexDef::Fields);
    FieldProperty(def, "Options", &TScriptIndexDef::Options);
    TClassInfo& defs = registry.AddClass<TScriptIndexDefs>("DB", "TIndexDefs");
    auto items = [](const TCall& c) -> auto& {
        return c.SelfAs<TScriptIndexDefs>().Items;
    };
    defs.Method("Count", 0, [items](TCall& c) { return Count(items(c).size()); });
    defs.Method("Clear", 0, [items](TCall& c) {
        items(c).clear();
        return TVariant();
    });
    defs.Method("Add", 3, [](TCall& c) {
        c.SelfAs<TScriptIndexDefs>().Add(c.Text(0), c.Text(1), c.Int(2));
        return TVariant();
    });
    auto read = [items](TCall& c) { return TVariant::Object(At(items(c), c.Int(0)).get()); };
    defs.IndexedRead("Items", 1, read);
    defs.DefaultRead(1, read);
}

// The class library's data set members, which every SQL data set answers.
void RegisterDataSet(TAdapterRegistry& registry) {
    // Classed by its SQL data set classes, so it claims no C++ type.
    TClassInfo& cls = registry.AddClass(
        "DB", "TDataSet", {},
        [](const platform::script::TScriptObject& o) {
            return dynamic_cast<const TScriptSqlDataSet*>(&o) != nullptr;
        },
        typeid(void));
    cls.Method("Open", 0, [](TCall& c) {
        DataSet(c).Open();
        return TVariant();
    });
    cls.Method("Close", 0, [](TCall& c) {
        DataSet(c).Close();
        return TVariant();
    });
    ReadWrite(
        cls, "Active", [](TCall& c) { return TVariant(DataSet(c).Active()); },
        [](TCall& c) {
            if (c.Bool(0))
                DataSet(c).Open();
            else
                DataSet(c).Close();
            return TVariant();
        });
    cls.Method("Eof", 0, [](TCall& c) { return TVariant(DataSet(c).Eof()); });
    cls.Method("Bof", 0, [](TCall& c) { return TVariant(DataSet(c).Bof()); });
    cls.Method("IsEmpty", 0, [](TCall& c) { return TVariant(DataSet(c).RecordCount() == 0); });
    const std::pair<const char*, void (TScriptSqlDataSet::*)()> moves[] = {
        {"First", &TScriptSqlDataSet::First},
        {"Next", &TScriptSqlDataSet::Next},
        {"Prior", &TScriptSqlDataSet::Prior},
        {"Last", &TScriptSqlDataSet::Last}};
    for (const auto& [name, move] : moves)
        cls.Method(name, 0, [move = move](TCall& c) {
            (DataSet(c).*move)();
            return TVariant();
        });
    cls.Method("FieldCount", 0, [](TCall& c) { return Count(DataSet(c).Fields().size()); });
    cls.IndexedRead("Fields", 1, [](TCall& c) {
        const auto& fields = DataSet(c).Fields();
        const int index = c.Int(0);
        if (index < 0 || index >= static_cast<int>(fields.size()))
            throw core::ListError(index);
        return TVariant::Object(fields[static_cast<std::size_t>(index)].get());
    });
    cls.Method("FindField", 1, [](TCall& c) { return TVariant::Object(DataSet(c).FindField(c.Text(0))); });
    cls.Method("FieldByName", 1,
               [](TCall& c) { return TVariant::Object(&DataSet(c).FieldByName(c.Text(0))); });
    cls.Method("ParamByName", 1, [](TCall& c) {
        const std::string name = c.Text(0);
        TScriptSqlParam* param = DataSet(c).FindParam(name);
        if (!param)
            throw platform::sql::SqlError("Parameter '" + name + "' not found");
        return TVariant::Object(param);
    });
    cls.Method("ParamCount", 0, [](TCall& c) { return Count(DataSet(c).Params().size()); });
}

template <class T> void DataSetConstructor(TClassInfo& cls) {
    cls.Constructor(1, [](TCall& c) {
        c.Object<platform::script::TScriptObject>(0);
        return c.Run.Adopt(std::make_unique<T>());
    });
}

void RegisterCustomDataSet(TAdapterRegistry& registry) {
    TClassInfo& cls = registry.AddClass<TScriptSqlDataSet>("SqlExpr", "TCustomSQLDataSet", "TDataSet");
    DataSetConstructor<TScriptSqlDataSet>(cls);
    cls.Method("CreateBlobStream", 2, [](TCall& c) {
        DataSet(c);
        return c.Run.Adopt(std::make_unique<TScriptSqlBlobStream>(Required<TScriptSqlField>(c, 0), c.Int(1)));
    });
    cls.Method("GetDetailLinkFields", 2, [](TCall& c) {
        auto& masterList = Required<TScriptList>(c, 0);
        auto& detailList = Required<TScriptList>(c, 1);
        std::vector<TScriptSqlField*> master, detail;
        DataSet(c).DetailLinkFields(master, detail);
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
        const std::size_t count = names.size();
        FillList(c, 0, std::move(names));
        return Count(count);
    });
    cls.Method("GetQuoteChar", 0, [](TCall& c) {
        TScriptSqlConnection* connection = DataSet(c).Connection();
        return TVariant(connection ? connection->Database().IdentifierQuote() : std::string("\""));
    });
    // The fourth argument, a package name, has no catalogue under ODBC.
    cls.Method("SetSchemaInfo", 4, [](TCall& c) {
        DataSet(c).SetSchemaInfo(c.Int(0), c.Text(1), c.Text(2));
        return TVariant();
    });
    cls.Method("IsSequenced", 0, [](TCall&) { return TVariant(true); });
    cls.Method("RecordCount", 0, [](TCall& c) { return TVariant(DataSet(c).RecordCount()); });
    ReadWrite(
        cls, "IndexDefs", [](TCall& c) { return TVariant::Object(&DataSet(c).IndexDefs()); },
        [](TCall& c) {
            DataSet(c).SetIndexDefs(Required<TScriptIndexDefs>(c, 0));
            return TVariant();
        });
    FieldProperty(cls, "Prepared", &TScriptSqlDataSet::Prepared);
    FieldProperty(cls, "DesignerData", &TScriptSqlDataSet::DesignerData);
    ReadWrite(
        cls, "SQLConnection", [](TCall& c) { return TVariant::Object(DataSet(c).Connection()); },
        [](TCall& c) {
            DataSet(c).SetConnection(c.Object<TScriptSqlConnection>(0));
            return TVariant();
        });
    FieldProperty(cls, "TransactionLevel", &TScriptSqlDataSet::TransactionLevel);
    FieldProperty(cls, "SchemaName", &TScriptSqlDataSet::SchemaName);
    FieldProperty(cls, "NoMetadata", &TScriptSqlDataSet::NoMetadata);
    FieldProperty(cls, "GetMetadata", &TScriptSqlDataSet::GetMetadata);
    FieldProperty(cls, "NumericMapping", &TScriptSqlDataSet::NumericMapping);
}

void ExecSQL(TClassInfo& cls) {
    cls.Method("ExecSQL", 1, [](TCall& c) { return TVariant(DataSet(c).ExecSQL()); });
}

// The SQL text of a data set, assigned as one text or as a list: either way
// the rows of the old text go.
void SqlText(TClassInfo& cls) {
    cls.Method("Text", 0, [](TCall& c) { return TVariant(DataSet(c).SQL.Text()); });
    ReadWrite(
        cls, "SQL", [](TCall& c) { return TVariant::Object(&DataSet(c).SQL); },
        [](TCall& c) {
            DataSet(c).Close();
            DataSet(c).SQL.SetLines(Required<TScriptStringList>(c, 0).Lines);
            return TVariant();
        });
}

void RegisterQueries(TAdapterRegistry& registry) {
    TClassInfo& dataSet =
        registry.AddClass<TScriptSqlPlainDataSet>("SqlExpr", "TSQLDataSet", "TCustomSQLDataSet");
    DataSetConstructor<TScriptSqlPlainDataSet>(dataSet);
    ExecSQL(dataSet);
    ReadWrite(
        dataSet, "CommandText", [](TCall& c) { return TVariant(DataSet(c).SQL.Text()); },
        [](TCall& c) {
            DataSet(c).Close();
            DataSet(c).SQL.SetText(c.Text(0));
            return TVariant();
        });

    TClassInfo& query = registry.AddClass<TScriptSqlQuery>("SqlExpr", "TSQLQuery", "TCustomSQLDataSet");
    DataSetConstructor<TScriptSqlQuery>(query);
    ExecSQL(query);
    query.Method("PrepareStatement", 0, Nothing);
    SqlText(query);
}

void RegisterStoredProc(TAdapterRegistry& registry) {
    TClassInfo& cls =
        registry.AddClass<TScriptSqlStoredProc>("SqlExpr", "TSQLStoredProc", "TCustomSQLDataSet");
    DataSetConstructor<TScriptSqlStoredProc>(cls);
    cls.Method("ExecProc", 0, [](TCall& c) { return TVariant(StoredProc(c).ExecProc()); });
    // The next result set as a data set of its own; nil when none is left.
    cls.Method("NextRecordSet", 0, [](TCall& c) {
        platform::sql::TSqlResult result;
        if (!StoredProc(c).TakeNextResult(result))
            return TVariant::Nil();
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

void RegisterTable(TAdapterRegistry& registry) {
    TClassInfo& cls = registry.AddClass<TScriptSqlTable>("SqlExpr", "TSQLTable", "TCustomSQLDataSet");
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
    cls.IndexedRead("IndexFields", 1,
                    [](TCall& c) { return TVariant::Object(&Table(c).IndexField(c.Int(0))); });
    cls.IndexedWrite("IndexFields", 1, [](TCall& c) {
        Table(c).SetIndexField(c.Int(0), Required<TScriptSqlField>(c, 1));
        return TVariant();
    });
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

void RegisterLibraryClasses(TAdapterRegistry& registry) {
    RegisterField(registry);
    RegisterParam(registry);
    RegisterDataSource(registry);
    RegisterIndexDefs(registry);
    RegisterDataSet(registry);
}

void RegisterDataSetClasses(TAdapterRegistry& registry) {
    RegisterCustomDataSet(registry);
    RegisterQueries(registry);
    RegisterStoredProc(registry);
    RegisterTable(registry);
}

} // namespace conversion::sqlbinding
