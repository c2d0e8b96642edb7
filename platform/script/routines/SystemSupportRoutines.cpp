// The SysUtils routines about exceptions, the system's messages and the
// Windows process. What has a meaning in the service does what the class
// library documents (Abort raises EAbort; Beep and ShowException have no one
// to reach and do nothing); what has none (raw memory, packages) raises a
// failure that names the routine.
#include "platform/script/AdapterRegistry.h"
#include "platform/script/routines/StandardRoutines.h"
#include "platform/script/NotAvailable.h"

#include <algorithm>

namespace platform::script {
namespace {

// The system's messages for the Windows codes the file routines answer.
std::string SystemMessage(std::int32_t code) {
    switch (code) {
    case 0:
        return "Operazione completata.";
    case 2:
        return "Impossibile trovare il file specificato.";
    case 3:
        return "Impossibile trovare il percorso specificato.";
    case 5:
        return "Accesso negato.";
    case 6:
        return "Handle non valido.";
    case 18:
        return "Non ci sono altri file.";
    case 80:
        return "Il file esiste.";
    case 87:
        return "Parametro non corretto.";
    case 183:
        return "Impossibile creare un file, se il file esiste gi\xE0.";
    default:
        return {};
    }
}

// There is no Windows call whose error could be the last one.
[[noreturn]] void RaiseLastOSError() {
    throw TScriptFailure("A call to an OS function failed", "EOSError");
}

TNativeFunction Unavailable(const char* routine, const char* why) {
    return [routine, why](TCall&) -> TVariant { ThrowNotAvailable(routine, why); };
}

std::int32_t Length(const TCall& call) {
    return static_cast<std::int32_t>(std::min<std::size_t>(call.Text(0).size(), 0x7FFFFFFF));
}

} // namespace

void RegisterSystemSupportRoutines(TAdapterRegistry& r) {
    r.AddFunction("SysUtils", "Abort", 0, 0,
                  [](TCall&) -> TVariant { throw TScriptFailure("Operation aborted", "EAbort"); });
    r.AddFunction("SysUtils", "OutOfMemoryError", 0, 0,
                  [](TCall&) -> TVariant { throw TScriptFailure("Out of memory", "EOutOfMemory"); });
    r.AddFunction("SysUtils", "RaiseLastWin32Error", 0, 0, [](TCall&) -> TVariant { RaiseLastOSError(); });
    r.AddFunction("SysUtils", "Win32Check", 1, 1, [](TCall& c) {
        if (!c.Bool(0))
            RaiseLastOSError();
        return TVariant(true);
    });
    r.AddFunction("SysUtils", "SysErrorMessage", 1, 1, [](TCall& c) { return TVariant(SystemMessage(c.Int(0))); });
    r.AddFunction("SysUtils", "ExceptObject", 0, 0, [](TCall& c) { return c.Run.HandledException(); });
    // Code addresses mean nothing to a script: there is none to give.
    r.AddFunction("SysUtils", "ExceptAddr", 0, 0, [](TCall&) { return TVariant::Nil(); });
    // ExceptionErrorMessage (ExceptObject, ExceptAddr, Buffer, Size): the
    // length of the text it makes, at most Size.
    r.AddFunction("SysUtils", "ExceptionErrorMessage", 4, 4, [](TCall& c) {
        std::string text = "Exception";
        if (TScriptObject* object = c.Args[0].AsObject()) {
            if (const TClassInfo* cls = c.Run.Registry().ClassOf(*object)) {
                text += " " + cls->Name();
                if (cls->FindMember(TMemberKind::Method, "MESSAGE"))
                    text += ".\r\n" + c.Run.Registry().CallMethod(c.Run, *object, "Message", {}).AsText();
            }
        }
        return TVariant(static_cast<std::int32_t>(std::min<std::size_t>(text.size() + 1,
                                                                           static_cast<std::size_t>(std::max(c.Int(3), 0)))));
    });
    r.AddFunction("SysUtils", "ShowException", 2, 2, [](TCall&) { return TVariant(); });
    r.AddFunction("SysUtils", "Beep", 0, 0, [](TCall&) { return TVariant(); });
    // The format settings are the program's own and never reloaded.
    r.AddFunction("SysUtils", "GetFormatSettings", 0, 0, [](TCall&) { return TVariant(); });
    // GetLocaleStr (Locale, LocaleType, Default): no Windows locale to ask, so Default.
    r.AddFunction("SysUtils", "GetLocaleStr", 3, 3, [](TCall& c) { return c.Args[2]; });
    r.AddFunction("SysUtils", "GetLocaleChar", 3, 3, [](TCall& c) { return c.Args[2]; });
    // No string resources: the empty text, as for an identifier not found.
    r.AddFunction("SysUtils", "LoadStr", 1, 1, [](TCall&) { return TVariant(std::string()); });
    // The system's text is single-byte (Windows-1252).
    r.AddFunction("SysUtils", "ByteType", 2, 2, [](TCall&) { return TVariant(0); }); // mbSingleByte
    r.AddFunction("SysUtils", "StrByteType", 2, 2, [](TCall&) { return TVariant(0); });
    auto lengthWithin = [](TCall& c) { return TVariant(std::clamp(c.Int(1), 0, Length(c))); };
    r.AddFunction("SysUtils", "ByteToCharLen", 2, 2, lengthWithin);
    r.AddFunction("SysUtils", "CharToByteLen", 2, 2, lengthWithin);
    auto indexWithin = [](TCall& c) {
        const std::int32_t index = c.Int(1);
        return TVariant(index >= 1 && index <= Length(c) ? index : 0);
    };
    r.AddFunction("SysUtils", "ByteToCharIndex", 2, 2, indexWithin);
    r.AddFunction("SysUtils", "CharToByteIndex", 2, 2, indexWithin);
    r.AddFunction("SysUtils", "AllocMem", 1, 1, Unavailable("AllocMem", "scripts have no raw memory"));
    r.AddFunction("SysUtils", "CompareMem", 3, 3, Unavailable("CompareMem", "scripts have no raw memory"));
    r.AddFunction("SysUtils", "LoadPackage", 1, 1,
                  Unavailable("LoadPackage", "the service loads no Delphi packages"));
    r.AddFunction("SysUtils", "UnloadPackage", 1, 1,
                  Unavailable("UnloadPackage", "the service loads no Delphi packages"));
}

} // namespace platform::script
