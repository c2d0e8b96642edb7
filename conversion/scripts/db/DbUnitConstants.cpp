// The constants of the "Db" unit: the ordinals of its enumerations.
#include "conversion/scripts/db/DbUnitSupport.h"

namespace conversion::dbunit {

namespace {

// Names of one enumeration, numbered from 0 in order.
void Ordinals(TAdapterRegistry& registry, std::initializer_list<const char*> names) {
    // Each name becomes a zero-argument function that returns its position in the list, so the
    // order of the names sets their values: dsEdit is 2.
    std::int32_t ordinal = 0;
    for (const char* name : names) {
        // The ordinal is captured by value, so each function keeps its own number after the loop
        // moves on.
        registry.AddFunction("Db", name, 0, 0, [ordinal](TCall&) { return TVariant(ordinal); });
        ++ordinal;
    }
}

} // namespace

void RegisterDbConstants(TAdapterRegistry& registry) {
    // Every call starts again from 0. These values must match TDataSetState, because the data
    // set's State member returns that enumeration cast to an integer.
    Ordinals(registry, {"dsInactive", "dsBrowse", "dsEdit", "dsInsert", "dsSetKey", "dsCalcFields", "dsFilter",
                        "dsNewValue", "dsOldValue", "dsCurValue"});
    Ordinals(registry, {"deFieldChange", "deRecordChange", "deDataSetChange", "deDataSetScroll",
                        "deLayoutChange", "deUpdateRecord", "deUpdateState", "deCheckBrowseMode",
                        "dePropertyChange", "deFieldListChange", "deFocusControl"});
    Ordinals(registry, {"usUnmodified", "usModified", "usInserted", "usDeleted"});
    // The order must match TFieldType, so that ftInteger (3) casts back to TFieldType::Integer in
    // the field definition constructors.
    Ordinals(registry,
             {"ftUnknown",      "ftString",        "ftSmallint",   "ftInteger",     "ftWord",     "ftBoolean",
              "ftFloat",        "ftCurrency",      "ftBCD",        "ftDate",        "ftTime",     "ftDateTime",
              "ftBytes",        "ftVarBytes",      "ftAutoInc",    "ftBlob",        "ftMemo",     "ftGraphic",
              "ftFmtMemo",      "ftParadoxOle",    "ftDBaseOle",   "ftTypedBinary", "ftCursor",   "ftFixedChar",
              "ftWideString",   "ftLargeint",      "ftADT",        "ftArray",       "ftReference", "ftDataSet",
              "ftOraBlob",      "ftOraClob",       "ftVariant",    "ftInterface",   "ftIDispatch", "ftGuid",
              "ftTimeStamp",    "ftFMTBcd",        "ftFixedWideChar", "ftWideMemo", "ftOraTimeStamp",
              "ftOraInterval",  "ftLongWord",      "ftShortint",   "ftByte",        "ftExtended", "ftConnection",
              "ftParams",       "ftStream"});
    Ordinals(registry, {"fkData", "fkCalculated", "fkLookup", "fkInternalCalc"});
    // These are ordinals, not bits: ixUnique is 1, and SetOf turns the set [ixUnique] into 2,
    // which is IxUnique.
    Ordinals(registry, {"ixPrimary", "ixUnique", "ixDescending", "ixCaseInsensitive", "ixExpression"});
    Ordinals(registry, {"bfCurrent", "bfBOF", "bfEOF", "bfInserted"});
    Ordinals(registry, {"gmCurrent", "gmNext", "gmPrior"});
    Ordinals(registry, {"grOK", "grBOF", "grEOF", "grError"});
    Ordinals(registry, {"rmExact", "rmCenter"});
    Ordinals(registry, {"daFail", "daAbort", "daRetry"});
    Ordinals(registry, {"ukModify", "ukInsert", "ukDelete"});
    Ordinals(registry, {"bmRead", "bmWrite", "bmReadWrite"});
    // loPartialKey is 1. When it is passed in a set to Locate, SetOf turns it into the bit 2,
    // which is LoPartialKey.
    Ordinals(registry, {"loCaseInsensitive", "loPartialKey"});
    Ordinals(registry, {"foCaseInsensitive", "foNoPartialCompare"});
}

} // namespace conversion::dbunit
