// The System unit's routines that are neither text, array nor variant ones:
// the mathematical functions, random numbers, UpCase, the program's
// parameters (a template script has none) and Move, which copies raw memory
// and has no meaning for script values.
#include "platform/script/AdapterRegistry.h"
#include "platform/script/NotAvailable.h"
#include "platform/script/VariantOps.h"
#include "platform/script/routines/StandardRoutines.h"

#include <cmath>
#include <mutex>
#include <random>

namespace platform::script {
namespace {

[[noreturn]] void InvalidOp() {
    throw TScriptFailure("Invalid floating point operation", "EInvalidOp");
}

// The result of a floating-point function as the class library's FPU
// checks leave it: overflow and invalid operations raise.
TVariant Checked(double value) {
    return TVariant(CheckedFloat(value));
}

double FiniteArgument(const TCall& call) {
    const double x = call.Float(0);
    if (!std::isfinite(x))
        InvalidOp();
    return x;
}

// The process's random numbers, as the class library keeps one generator.
struct TRandom {
    std::mutex Lock;
    std::mt19937 Generator{std::random_device{}()};
};

TRandom& Random() {
    static TRandom random;
    return random;
}

} // namespace

void RegisterSystemRoutines(TAdapterRegistry& r) {
    r.AddFunction("System", "Sqr", 1, 1, [](TCall& c) {
        if (c.Args[0].Type() == TVarType::Integer) {
            const std::int64_t n = c.Args[0].Int();
            return TVariant(static_cast<std::int32_t>(static_cast<std::uint32_t>(n * n)));
        }
        if (c.Args[0].Type() == TVarType::Int64) {
            std::int64_t square = 0;
            if (__builtin_mul_overflow(c.Args[0].Int64(), c.Args[0].Int64(), &square))
                throw TScriptFailure("Integer overflow", "EIntOverflow");
            return TVariant(square);
        }
        const double x = FiniteArgument(c);
        return Checked(x * x);
    });
    r.AddFunction("System", "Exp", 1, 1, [](TCall& c) { return Checked(std::exp(FiniteArgument(c))); });
    r.AddFunction("System", "Ln", 1, 1, [](TCall& c) {
        const double x = FiniteArgument(c);
        if (x == 0)
            throw TScriptFailure("Floating point division by zero", "EZeroDivide");
        if (x < 0)
            InvalidOp();
        return Checked(std::log(x));
    });
    r.AddFunction("System", "Sin", 1, 1, [](TCall& c) { return Checked(std::sin(FiniteArgument(c))); });
    r.AddFunction("System", "Cos", 1, 1, [](TCall& c) { return Checked(std::cos(FiniteArgument(c))); });
    r.AddFunction("System", "Tan", 1, 1, [](TCall& c) { return Checked(std::tan(FiniteArgument(c))); });
    r.AddFunction("System", "ArcTan", 1, 1, [](TCall& c) { return Checked(std::atan(FiniteArgument(c))); });

    r.AddFunction("System", "Randomize", 0, 0, [](TCall&) {
        TRandom& random = Random();
        std::lock_guard lock(random.Lock);
        random.Generator.seed(std::random_device{}());
        return TVariant();
    });
    // Random(Range): an integer from 0 up to Range - 1; 0 when Range is not positive.
    r.AddFunction("System", "Random", 1, 1, [](TCall& c) {
        const std::int32_t range = c.Int(0);
        if (range <= 0)
            return TVariant(0);
        TRandom& random = Random();
        std::lock_guard lock(random.Lock);
        return TVariant(std::uniform_int_distribution<std::int32_t>(0, range - 1)(random.Generator));
    });

    r.AddFunction("System", "UpCase", 1, 1, [](TCall& c) {
        std::string ch = c.Text(0);
        if (ch.size() != 1)
            throw TScriptFailure("Incompatible types: 'Char' and 'String'");
        if (ch[0] >= 'a' && ch[0] <= 'z')
            ch[0] = static_cast<char>(ch[0] - 'a' + 'A');
        return TVariant(std::move(ch));
    });

    // A template script is no program started with parameters.
    r.AddFunction("System", "ParamCount", 0, 0, [](TCall&) { return TVariant(0); });
    r.AddFunction("System", "ParamStr", 1, 1, [](TCall& c) {
        c.Int(0);
        return TVariant(std::string());
    });

    r.AddFunction("System", "Move", 3, 3, [](TCall&) -> TVariant {
        ThrowNotAvailable("Move", "it copies raw memory, which script values do not have");
    });
}

} // namespace platform::script
