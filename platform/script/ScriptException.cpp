/*
 * Registers the script exception classes in an adapter registry, with their constructors and
 * properties. Every class in the table, and every class added through AddExceptionClass, gets the
 * same eight constructors. Each constructor builds a TScriptException tagged with its class's
 * TClassInfo and passes it to the run through Adopt. The Res forms read their text through
 * ResourceText and the Fmt forms through Formatted. Message and HelpContext readers and writers
 * are attached only to the table entry with no parent.
 */
#include "platform/script/ScriptException.h"

#include "platform/script/AdapterRegistry.h"
#include "platform/script/routines/StandardFormat.h"

#include <typeindex>

namespace platform::script {
namespace {

// The class library's exception classes, each below its parent.
struct TExceptionClass {
    // Unit is the name the class is registered under; Parent is an empty text for the root class.
    const char* Unit;
    const char* Name;
    const char* Parent;
};

// Each parent is listed before any class that names it, so a class's parent is already registered
// when AddClass receives it.
constexpr TExceptionClass ExceptionClasses[] = {
    {"SysUtils", "Exception", ""},
    {"SysUtils", "EAbort", "Exception"},
    {"SysUtils", "EHeapException", "Exception"},
    {"SysUtils", "EOutOfMemory", "EHeapException"},
    {"SysUtils", "EInvalidPointer", "EHeapException"},
    {"SysUtils", "EInOutError", "Exception"},
    {"SysUtils", "EExternal", "Exception"},
    {"SysUtils", "EExternalException", "EExternal"},
    {"SysUtils", "EIntError", "EExternal"},
    {"SysUtils", "EDivByZero", "EIntError"},
    {"SysUtils", "ERangeError", "EIntError"},
    {"SysUtils", "EIntOverflow", "EIntError"},
    {"SysUtils", "EMathError", "EExternal"},
    {"SysUtils", "EInvalidOp", "EMathError"},
    {"SysUtils", "EZeroDivide", "EMathError"},
    {"SysUtils", "EOverflow", "EMathError"},
    {"SysUtils", "EUnderflow", "EMathError"},
    {"SysUtils", "EAccessViolation", "EExternal"},
    {"SysUtils", "EPrivilege", "EExternal"},
    {"SysUtils", "EStackOverflow", "EExternal"},
    {"SysUtils", "EControlC", "EExternal"},
    {"SysUtils", "EInvalidCast", "Exception"},
    {"SysUtils", "EConvertError", "Exception"},
    {"SysUtils", "EVariantError", "Exception"},
    {"SysUtils", "EPropReadOnly", "Exception"},
    {"SysUtils", "EPropWriteOnly", "Exception"},
    {"SysUtils", "EAssertionFailed", "Exception"},
    {"SysUtils", "EAbstractError", "Exception"},
    {"SysUtils", "EIntfCastError", "Exception"},
    {"SysUtils", "EInvalidContainer", "Exception"},
    {"SysUtils", "EInvalidInsert", "Exception"},
    {"SysUtils", "EPackageError", "Exception"},
    {"SysUtils", "EOSError", "Exception"},
    {"Classes", "EListError", "Exception"},
    {"Classes", "EStringListError", "Exception"},
    {"Classes", "EStreamError", "Exception"},
    {"Classes", "EFOpenError", "EStreamError"},
    {"Classes", "EFCreateError", "EStreamError"},
    {"Classes", "EFilerError", "EStreamError"},
    {"Classes", "EReadError", "EFilerError"},
    {"Classes", "EWriteError", "EFilerError"},
    {"Classes", "EComponentError", "Exception"},
    {"JvInterpreter", "EScriptError", "Exception"},
};

// The text a resource identifier stands for: a resource string given as its
// text is that text; no numbered resources exist here, and the class
// library's LoadStr answers an empty text for an unknown number.
std::string ResourceText(const TVariant& ident) {
    // An identifier that is not a text yields an empty message.
    return ident.Type() == TVarType::String ? ident.Text() : std::string();
}

std::string Formatted(const std::string& format, const TVariant& args) {
    // A single non-array argument is formatted as a list of one, so CreateFmt('%d', 5) gives the
    // same text as CreateFmt('%d', [5]).
    if (args.Type() != TVarType::Array)
        return FormatText(format, TVariantArray{args});
    return FormatText(format, args.AsArray());
}

// The eight constructors of Exception, found on every class of the hierarchy.
void AddConstructors(TClassInfo& cls) {
    // The lambdas capture the registered TClassInfo, and the exception reports it through
    // ScriptClass. EConvertError.Create therefore yields an object classed EConvertError, even
    // though every class shares one C++ type.
    const TClassInfo* self = &cls;
    auto make = [self](TCall& call, std::string message, std::int32_t helpContext) {
        return call.Run.Adopt(std::make_unique<TScriptException>(*self, std::move(message), helpContext));
    };
    // The number is the argument count. The Help forms take the help context as their last
    // argument; every other form sets it to 0.
    cls.Constructor("Create", 1, [make](TCall& c) { return make(c, c.Text(0), 0); });
    cls.Constructor("CreateFmt", 2, [make](TCall& c) { return make(c, Formatted(c.Text(0), c.Args[1]), 0); });
    cls.Constructor("CreateRes", 1, [make](TCall& c) { return make(c, ResourceText(c.Args[0]), 0); });
    cls.Constructor("CreateResFmt", 2, [make](TCall& c) {
        return make(c, Formatted(ResourceText(c.Args[0]), c.Args[1]), 0);
    });
    cls.Constructor("CreateHelp", 2, [make](TCall& c) { return make(c, c.Text(0), c.Int(1)); });
    cls.Constructor("CreateFmtHelp", 3,
                    [make](TCall& c) { return make(c, Formatted(c.Text(0), c.Args[1]), c.Int(2)); });
    cls.Constructor("CreateResHelp", 2, [make](TCall& c) { return make(c, ResourceText(c.Args[0]), c.Int(1)); });
    cls.Constructor("CreateResFmtHelp", 3, [make](TCall& c) {
        return make(c, Formatted(ResourceText(c.Args[0]), c.Args[1]), c.Int(2));
    });
}

void AddProperties(TClassInfo& cls) {
    // Reading and writing are registered separately. Method answers the field, and Writable stores
    // the first argument and answers Empty.
    cls.Method("Message", 0, [](TCall& call) { return TVariant(call.SelfAs<TScriptException>().Message); });
    cls.Writable("Message", [](TCall& call) {
        call.SelfAs<TScriptException>().Message = call.Text(0);
        return TVariant();
    });
    cls.Method("HelpContext", 0,
               [](TCall& call) { return TVariant(call.SelfAs<TScriptException>().HelpContext); });
    cls.Writable("HelpContext", [](TCall& call) {
        call.SelfAs<TScriptException>().HelpContext = call.Int(0);
        return TVariant();
    });
}

} // namespace

void AddExceptionClass(TAdapterRegistry& registry, const char* unit, const char* name, const char* parent) {
    // The class gets only the constructors and is registered with a null argument and
    // typeid(void), like the table's classes; no properties are added here.
    AddConstructors(registry.AddClass(unit, name, parent, nullptr, typeid(void)));
}

void RegisterExceptionClasses(TAdapterRegistry& registry) {
    for (const TExceptionClass& entry : ExceptionClasses) {
        TClassInfo& cls = registry.AddClass(entry.Unit, entry.Name, entry.Parent, nullptr, typeid(void));
        AddConstructors(cls);
        // Only the root entry, with an empty Parent, receives Message and HelpContext.
        if (!*entry.Parent)
            AddProperties(cls);
    }
}

} // namespace platform::script
