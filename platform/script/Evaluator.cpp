/*
 * Runs a parsed program tree by walking its statements and expressions recursively over frames of
 * variant slots. Each routine call builds a TFrame whose Refs point into its own Values or, for
 * by-reference parameters, at the caller's storage. Link chains frames so that nested routines
 * reach outer variables by a hop count. Library failures become TScriptError, with a line and a
 * script class name, at the statement or initializer that saw them, so except handlers can match
 * them by class. TScriptAbort, thrown when the statement limit is passed, bypasses every handler.
 * Objects made through Adopt live until the execution is destroyed or Release hands them back.
 */
#include "platform/script/Evaluator.h"

#include "core/ListError.h"
#include "platform/script/ScriptError.h"
#include "platform/script/ScriptException.h"
#include "platform/script/ScriptStack.h"
#include "platform/script/VariantOps.h"

#include <algorithm>
#include <new>

namespace platform::script {
namespace {

// Leaves the run at once: try/except does not catch it and finally blocks do
// not run, so a script cannot keep itself going.
struct TScriptAbort {
    std::string Text;
    int Line;
};

// A failure raised by the script's raise statement, with its object.
class TScriptRaise : public TScriptError {
public:
    // Object keeps the raised value, so an except handler binds the very object the script raised
    // rather than a new one built from the class name.
    TScriptRaise(std::string text, int line, std::string className, TVariant object)
        : TScriptError(std::move(text), line, std::move(className)), Object(std::move(object)) {}
    TVariant Object;
};

// Gives the failure in flight its line and script class.
[[noreturn]] void TranslateCurrent(int line) {
    // A bare throw re-raises the exception in flight so the catch clauses can sort it by type.
    // This only works when called from inside a catch block. TScriptError and TScriptAbort pass
    // through unchanged; every other type gets a script class name, and the first matching clause
    // wins.
    try {
        throw;
    } catch (const TScriptError&) {
        throw;
    } catch (const TScriptAbort&) {
        throw;
    } catch (const TScriptFailure& e) {
        throw TScriptError(e.Message(), line, e.ClassName());
    } catch (const core::ConvertError& e) {
        throw TScriptError(e.Message(), line, "EConvertError");
    } catch (const core::ListError& e) {
        throw TScriptError(e.Message(), line, "EListError");
    } catch (const core::Exception& e) {
        throw TScriptError(e.Message(), line, "Exception");
    } catch (const std::bad_alloc&) {
        // bad_alloc is tested before std::exception because it derives from it, so it keeps the
        // EOutOfMemory class.
        throw TScriptError("Out of memory", line, "EOutOfMemory");
    } catch (const std::exception& e) {
        throw TScriptError(e.what(), line, "Exception");
    } catch (...) {
        throw TScriptError("Unknown failure", line, "Exception");
    }
}

TVariant Initial(const TTypeSpec& type) {
    return InitialValue(type);
}

// Brings a value to a slot's declared type; every store into a typed slot or parameter goes
// through it.
TVariant Coerce(const TTypeSpec& type, TVariant value) {
    return CoerceValue(type, std::move(value));
}

// Stops a run whose frames reach the floor of the stack: the script's own
// EStackOverflow, which its handlers may catch.
inline void CheckStack(const char* floor) {
    // The check assumes a stack that grows downward, so a frame address below the floor means too
    // little stack is left. It throws a TScriptFailure, which Exec turns into a catchable
    // EStackOverflow carrying the statement's line.
    if (static_cast<const char*>(__builtin_frame_address(0)) < floor)
        throw TScriptFailure("Stack overflow", "EStackOverflow");
}

} // namespace

// Values owns the slot storage, while every access goes through Refs. Refs normally point at
// Values, but for by-reference parameters they point at the caller's variable or a temporary.
// Values must not grow after InitFrame, since Refs hold pointers into it. Link is the enclosing
// routine's frame, followed by hop counts.
struct TExecution::TFrame {
    const TRoutine* Routine = nullptr;
    std::vector<TVariant> Values;
    std::vector<TVariant*> Refs;
    TFrame* Link = nullptr;
};

TExecution::TExecution(const TProgramTree& tree, const TAdapterRegistry& registry, TExternalResolver external,
                       std::uint64_t statementLimit)
    : tree_(tree), registry_(registry), external_(std::move(external)), statementLimit_(statementLimit) {}

// Destroys adopted objects newest first, the reverse of their adoption order.
TExecution::~TExecution() {
    while (!owned_.empty())
        owned_.pop_back();
}

// Takes ownership of a new object and gives the script an object variant for it; a null object is
// not stored and yields a nil object variant.
TVariant TExecution::Adopt(std::unique_ptr<TScriptObject> object) {
    TScriptObject* raw = object.get();
    if (raw)
        owned_.push_back(std::move(object));
    return TVariant::Object(raw);
}

// Gives ownership back for an object this execution adopted. For any other pointer, including one
// already released, it returns null and leaves owned_ unchanged. The search is linear over all
// adopted objects.
std::unique_ptr<TScriptObject> TExecution::Release(TScriptObject* object) {
    auto it =
        std::find_if(owned_.begin(), owned_.end(), [object](const auto& p) { return p.get() == object; });
    if (it == owned_.end())
        return nullptr;
    std::unique_ptr<TScriptObject> released = std::move(*it);
    owned_.erase(it);
    return released;
}

std::string TExecution::MapFileName(const std::string& windowsName) const {
    if (!mapFileName_)
        throw TScriptFailure("Files are not available to this script: " + windowsName, "EInOutError");
    return mapFileName_(windowsName);
}

// Runs the main routine first, so its initializers and body set up the globals. Then it runs
// Entry, if present, linked to the main frame so that one hop reaches those globals. The result is
// Entry's when it exists, otherwise main's.
TVariant TExecution::Run() {
    // The floor is taken afresh for each run; every CheckStack compares against it.
    stackFloor_ = StackFloor();
    TArrayBudgetScope budget;
    try {
        // Precondition: Routines is not empty, and its first element is the main program.
        const TRoutine& main = *tree_.Routines.front();
        TFrame frame;
        InitFrame(main, frame);
        TVariant result = RunRoutine(main, frame);
        if (tree_.Entry) {
            TFrame entry;
            InitFrame(*tree_.Entry, entry);
            entry.Link = &frame;
            result = RunRoutine(*tree_.Entry, entry);
        }
        return result;
    } catch (const TScriptAbort& abort) {
        throw TScriptError(abort.Text, abort.Line, "EScriptError");
    }
}

// Reserving before push_back means Values never reallocates while it is filled, so the pointers
// stored in Refs stay valid for the frame's life.
void TExecution::InitFrame(const TRoutine& routine, TFrame& frame) {
    frame.Routine = &routine;
    std::size_t count = routine.SlotTypes.size();
    frame.Values.reserve(count);
    for (const TTypeSpec& type : routine.SlotTypes)
        frame.Values.push_back(Initial(type));
    frame.Refs.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        frame.Refs[i] = &frame.Values[i];
}

TVariant TExecution::RunRoutine(const TRoutine& routine, TFrame& frame) {
    // Initializers have no enclosing statement, so failures are translated here with the line of
    // their own value expression.
    for (const TSlotInit& init : routine.Inits) {
        try {
            frame.Values[init.Slot] = Coerce(routine.SlotTypes[init.Slot], Eval(*init.Value, frame));
        } catch (...) {
            TranslateCurrent(init.Value->Line);
        }
    }
    if (routine.Body)
        Exec(*routine.Body, frame);
    // A negative ResultSlot marks a routine without a result, which yields an empty variant.
    return routine.ResultSlot >= 0 ? *frame.Refs[routine.ResultSlot] : TVariant();
}

TVariant TExecution::CallRoutine(const TRoutine& routine, const TExpr& call, TFrame& frame) {
    // Hops counts the Link steps from the caller's frame to the frame enclosing the callee. For
    // example, main calling a routine nested in it uses 0 hops, so the link is main's frame. The
    // loop stops early on a null link.
    CheckStack(stackFloor_);
    TFrame callee;
    InitFrame(routine, callee);
    TFrame* link = &frame;
    for (int hops = call.Hops; hops > 0 && link; --hops)
        link = link->Link;
    callee.Link = link;
    // An item of an array or text goes in by value and comes back afterwards.
    std::vector<TVariant> items(call.Args.size());
    // Arguments fill the callee's first slots in order and are evaluated left to right before the
    // callee's body runs.
    for (std::size_t i = 0; i < call.Args.size(); ++i) {
        // A variable passed to a var parameter is bound directly: the callee's Ref points at the
        // caller's storage, so writes show at once.
        if (routine.ByReference[i] && call.Args[i]->Kind == TExprKind::Variable) {
            callee.Refs[i] = &Variable(*call.Args[i], frame);
        } else if (routine.ByReference[i]) {
            // items outlives the callee's run, so Refs into it stay valid during the call.
            items[i] = Eval(*call.Args[i], frame);
            callee.Refs[i] = &items[i];
        } else {
            callee.Values[i] = Coerce(routine.SlotTypes[i], Eval(*call.Args[i], frame));
        }
    }
    TVariant result = RunRoutine(routine, callee);
    // Write-back happens only when the call returns normally; if the callee throws, the copies are
    // dropped and the targets keep their old values.
    for (std::size_t i = 0; i < call.Args.size(); ++i)
        if (routine.ByReference[i] && call.Args[i]->Kind != TExprKind::Variable)
            Assign(*call.Args[i], std::move(items[i]), frame);
    return result;
}

// --- statements -----------------------------------------------------------

void TExecution::CountStatement(int line) {
    // executed_ counts over the whole run, not per routine. Passing the limit throws TScriptAbort,
    // which no script handler can stop; with a limit of 0, the first statement aborts.
    if (++executed_ > statementLimit_)
        throw TScriptAbort{"Script stopped after " + std::to_string(statementLimit_) + " statements", line};
}

// Each statement is counted and stack-checked before it runs. A TScriptError already has a line,
// so the innermost statement's line wins; any other failure gets this statement's line.
TExecution::TFlow TExecution::Exec(const TStmt& stmt, TFrame& frame) {
    CountStatement(stmt.Line);
    CheckStack(stackFloor_);
    try {
        return ExecStatement(stmt, frame);
    } catch (const TScriptError&) {
        throw; // has its line already
    } catch (const TScriptAbort&) {
        throw;
    } catch (...) {
        TranslateCurrent(stmt.Line);
    }
}

// Stops at the first non-Normal flow and passes it up, so Break, Continue and Exit unwind to the
// loop or routine that acts on them.
TExecution::TFlow TExecution::ExecList(const std::vector<TStmtPtr>& list, TFrame& frame) {
    for (const TStmtPtr& stmt : list) {
        TFlow flow = Exec(*stmt, frame);
        if (flow != TFlow::Normal)
            return flow;
    }
    return TFlow::Normal;
}

TExecution::TFlow TExecution::ExecStatement(const TStmt& stmt, TFrame& frame) {
    switch (stmt.Kind) {
    case TStmtKind::Empty:
        return TFlow::Normal;
    case TStmtKind::Assign:
        // When AppendToText does not handle the assignment, the value is evaluated fully before
        // the target is reached.
        if (!AppendToText(stmt, frame))
            Assign(*stmt.Target, Eval(*stmt.Value, frame), frame);
        return TFlow::Normal;
    case TStmtKind::Expression:
        Eval(*stmt.Value, frame);
        return TFlow::Normal;
    case TStmtKind::Block:
        return ExecList(stmt.Body, frame);
    case TStmtKind::If:
        if (Eval(*stmt.Cond, frame).AsBoolean())
            return stmt.Then ? Exec(*stmt.Then, frame) : TFlow::Normal;
        return stmt.Else ? Exec(*stmt.Else, frame) : TFlow::Normal;
    case TStmtKind::While: {
        TFlow result = TFlow::Normal;
        while (Eval(*stmt.Cond, frame).AsBoolean()) {
            // Each loop pass is counted too, so a loop whose body does little still reaches the
            // statement limit.
            CountStatement(stmt.Line);
            // Continue is not matched by EndsLoop, so it simply goes on to the next condition
            // test.
            if (EndsLoop(Exec(*stmt.Then, frame), result))
                break;
        }
        return result;
    }
    case TStmtKind::Repeat: {
        TFlow result = TFlow::Normal;
        do {
            CountStatement(stmt.Line);
            // The repeat body runs at least once, and its condition is tested after each pass.
            if (EndsLoop(ExecList(stmt.Body, frame), result))
                break;
        } while (!Eval(*stmt.Cond, frame).AsBoolean());
        return result;
    }
    case TStmtKind::For:
        return ExecFor(stmt, frame);
    case TStmtKind::Case:
        return ExecCase(stmt, frame);
    case TStmtKind::TryExcept:
        return ExecTryExcept(stmt, frame);
    case TStmtKind::TryFinally:
        return ExecTryFinally(stmt, frame);
    case TStmtKind::Raise:
        // ExecRaise always throws, so control never reaches the Exit case that follows.
        ExecRaise(stmt, frame);
    case TStmtKind::Exit:
        // Exit with a value coerces it to the result type and stores it in the result slot before
        // leaving. Changing is told about the slot before it is overwritten, as with every store
        // into a variable.
        if (stmt.Value) {
            int slot = frame.Routine->ResultSlot;
            TVariant result = Coerce(frame.Routine->SlotTypes[slot], Eval(*stmt.Value, frame));
            Changing(*frame.Refs[slot]);
            *frame.Refs[slot] = std::move(result);
        }
        return TFlow::Exit;
    case TStmtKind::Break:
        return TFlow::Break;
    case TStmtKind::Continue:
        return TFlow::Continue;
    }
    return TFlow::Normal;
}

TExecution::TFlow TExecution::ExecFor(const TStmt& stmt, TFrame& frame) {
    // A loop over characters ('a' to 'z') counts their codes.
    const TVariant first = Eval(*stmt.Value, frame);
    // A one-character String start makes this a character loop, and the limit is then read as an
    // ordinal as well.
    const bool characters = first.Type() == TVarType::String && first.Text().size() == 1;
    std::int64_t from = characters ? OrdinalIndex(first) : first.AsInt64();
    std::int64_t to =
        characters ? OrdinalIndex(Eval(*stmt.Limit, frame)) : Eval(*stmt.Limit, frame).AsInt64();
    TFlow result = TFlow::Normal;
    // An empty range runs nothing and leaves the counter variable untouched, as in 5 to 3 or 3
    // downto 5.
    if (stmt.Downto ? from < to : from > to)
        return result;
    // The counter stops at the limit itself, so a limit at the end of the
    // Int64 range is never stepped past.
    for (std::int64_t i = from;; stmt.Downto ? --i : ++i) {
        CountStatement(stmt.Line);
        // The counter is rebuilt from i on each pass, so changes the body makes to the variable do
        // not alter the count.
        TVariant counter =
            characters ? TVariant(std::string(1, static_cast<char>(i))) : TVariant::Integral(i);
        TVariant& place = Variable(*stmt.Target, frame);
        Changing(place);
        place = Coerce(stmt.Target->VarType, std::move(counter));
        // The i == to test comes after the body, so for 1 to 3 the body runs with 1, 2 and 3 and
        // the loop stops without stepping to 4.
        if (EndsLoop(Exec(*stmt.Then, frame), result) || i == to)
            break;
    }
    return result;
}

// Break ends the loop with Normal flow, and Exit ends it and passes Exit up. Continue and Normal
// keep the loop going.
bool TExecution::EndsLoop(TFlow bodyFlow, TFlow& result) {
    if (bodyFlow == TFlow::Break)
        return true;
    if (bodyFlow == TFlow::Exit) {
        result = TFlow::Exit;
        return true;
    }
    return false;
}

// Branches are tried in order and only the first match runs. Label expressions are evaluated
// afresh each time, and only up to the matching branch.
TExecution::TFlow TExecution::ExecCase(const TStmt& stmt, TFrame& frame) {
    TVariant selector = Eval(*stmt.Value, frame);
    for (const TCaseBranch& branch : stmt.Branches)
        if (InRanges(selector, branch.Labels, frame))
            return branch.Body ? Exec(*branch.Body, frame) : TFlow::Normal;
    if (stmt.HasAlternative)
        return ExecList(stmt.Alternative, frame);
    return TFlow::Normal;
}

TExecution::TFlow TExecution::ExecTryExcept(const TStmt& stmt, TFrame& frame) {
    try {
        return ExecList(stmt.Body, frame);
    } catch (const TScriptAbort&) {
        throw;
    } catch (const TScriptError& error) {
        TVariant object;
        // A script raise keeps its own object. A runtime failure gets a new exception object of
        // the registered class with the same name, or of Exception when the name is unknown.
        if (const auto* raised = dynamic_cast<const TScriptRaise*>(&error)) {
            object = raised->Object;
        } else {
            const TClassInfo* cls = registry_.FindClass(error.ClassName());
            if (!cls)
                cls = registry_.FindClass("Exception");
            object = Adopt(std::make_unique<TScriptException>(*cls, error.Text()));
        }
        // handling_ is the stack of exceptions being handled, and a bare raise reads it. TPop
        // removes this entry however the handler ends, including by throwing.
        handling_.push_back(object);
        struct TPop {
            std::vector<TVariant>& stack;
            ~TPop() { stack.pop_back(); }
        } pop{handling_};
        // A dead object variant matches no typed handler, only one without a class.
        TScriptObject* instance = object.IsDeadObject() ? nullptr : object.AsObject();
        for (const TExceptHandler& handler : stmt.Handlers) {
            // A handler without a class catches anything; handlers are tried in order and the
            // first match runs.
            if (handler.Class && !(instance && registry_.IsInstance(*instance, *handler.Class)))
                continue;
            if (handler.Slot >= 0) {
                Changing(*frame.Refs[handler.Slot]);
                *frame.Refs[handler.Slot] = object;
            }
            return Exec(*handler.Body, frame);
        }
        // With no matching handler the else part runs; without an else part the original error is
        // rethrown unchanged.
        if (stmt.HasAlternative)
            return ExecList(stmt.Alternative, frame);
        throw;
    }
}

// The finally part runs after the body on success and on failure, but not on abort. After success,
// a non-Normal flow from the finally part, such as Exit, replaces the body's flow. After a
// failure, the error is rethrown once the finally part ends, unless that part throws an error of
// its own.
TExecution::TFlow TExecution::ExecTryFinally(const TStmt& stmt, TFrame& frame) {
    TFlow flow;
    try {
        flow = ExecList(stmt.Body, frame);
    } catch (const TScriptAbort&) {
        throw;
    } catch (...) {
        ExecList(stmt.Alternative, frame);
        throw;
    }
    TFlow after = ExecList(stmt.Alternative, frame);
    return after != TFlow::Normal ? after : flow;
}

void TExecution::ExecRaise(const TStmt& stmt, TFrame& frame) {
    TVariant object;
    // A bare raise re-raises the object of the innermost exception being handled.
    if (!stmt.Value) {
        if (handling_.empty())
            throw TScriptFailure("Re-raising an exception only allowed in exception handler");
        object = handling_.back();
    } else {
        object = Eval(*stmt.Value, frame);
    }
    TScriptObject* instance = object.AsObject();
    if (!instance)
        throw TScriptFailure("Raise needs an exception object");
    const TClassInfo* cls = registry_.ClassOf(*instance);
    const auto* exception = dynamic_cast<const TScriptException*>(instance);
    // The message is the object's Message when it is a TScriptException, otherwise the class name.
    // The object travels with the TScriptRaise so a handler gets it back.
    std::string className = cls ? cls->Name() : "Exception";
    throw TScriptRaise(exception ? exception->Message : className, stmt.Line, className, object);
}

// --- expressions ----------------------------------------------------------

TVariant& TExecution::Variable(const TExpr& expr, TFrame& frame) {
    // Follows Link hops times and then reads through Refs, so a var parameter yields the caller's
    // own variable.
    TFrame* target = &frame;
    for (int hops = expr.Hops; hops > 0; --hops)
        target = target->Link;
    return *target->Refs[expr.Slot];
}

TVariant TExecution::Eval(const TExpr& expr, TFrame& frame) {
    switch (expr.Kind) {
    case TExprKind::Literal:
        return expr.Value;
    case TExprKind::Variable:
        return Variable(expr, frame);
    case TExprKind::Call:
        return CallRoutine(*expr.Routine, expr, frame);
    case TExprKind::Native:
        return Invoke(*expr.Native, nullptr, expr.Args, frame);
    case TExprKind::External:
        return EvalExternal(expr, frame);
    case TExprKind::Member:
        return EvalMember(expr, frame);
    case TExprKind::Index:
        return EvalIndex(expr, frame);
    case TExprKind::ClassRef:
        return TVariant::Object(&expr.Class->Reference());
    case TExprKind::Unary: {
        // Operator chains recurse through Eval, so the stack is checked here as well as per
        // statement.
        CheckStack(stackFloor_);
        return UnaryOperation(expr.Op, Eval(*expr.Left, frame), expr.Overflow);
    }
    case TExprKind::Binary: {
        CheckStack(stackFloor_);
        // and and or go to EvalLogical, which can skip the right operand.
        if (expr.Op == TOp::And || expr.Op == TOp::Or)
            return EvalLogical(expr, frame);
        // The left operand is evaluated before the right, so calls inside them run in source
        // order.
        TVariant left = Eval(*expr.Left, frame);
        return BinaryOperation(expr.Op, left, Eval(*expr.Right, frame), expr.Overflow);
    }
    case TExprKind::SetTest:
        return TVariant(InRanges(Eval(*expr.Left, frame), expr.Ranges, frame));
    case TExprKind::IsTest: {
        TScriptObject* object = Eval(*expr.Left, frame).AsObject();
        // nil is an instance of no class, so a nil is test yields False.
        return TVariant(object != nullptr && registry_.IsInstance(*object, *expr.Class));
    }
    case TExprKind::AsCast: {
        TVariant value = Eval(*expr.Left, frame);
        TScriptObject* object = value.AsObject();
        // nil passes as any class and is returned unchanged.
        if (object && !registry_.IsInstance(*object, *expr.Class))
            throw TScriptFailure("Invalid class typecast", "EInvalidCast");
        return value;
    }
    case TExprKind::ArrayCtor: {
        TVariantArray items;
        items.reserve(expr.Args.size());
        for (const TExprPtr& arg : expr.Args)
            items.push_back(Eval(*arg, frame));
        return TVariant::Array(std::move(items));
    }
    }
    return TVariant();
}

TVariant TExecution::EvalLogical(const TExpr& expr, TFrame& frame) {
    TVariant left = Eval(*expr.Left, frame);
    // Short-circuits only when the left side is a Boolean; with other types, such as integers,
    // both sides are always evaluated.
    if (left.Type() == TVarType::Boolean) {
        if (expr.Op == TOp::And && !left.Bool())
            return TVariant(false);
        if (expr.Op == TOp::Or && left.Bool())
            return TVariant(true);
    }
    return BinaryOperation(expr.Op, left, Eval(*expr.Right, frame));
}

// A range without High matches by equality; with High it matches when low <= value <= high by
// CompareValues. For example, 5 in [1..3, 5] matches the second range. Bounds are evaluated one
// range at a time, and only until a match.
bool TExecution::InRanges(const TVariant& value, const std::vector<TSetRange>& ranges, TFrame& frame) {
    for (const TSetRange& range : ranges) {
        TVariant low = Eval(*range.Low, frame);
        if (!range.High) {
            if (ValuesEqual(value, low))
                return true;
        } else if (CompareValues(value, low) >= 0 && CompareValues(value, Eval(*range.High, frame)) <= 0) {
            return true;
        }
    }
    return false;
}

TVariant TExecution::EvalExternal(const TExpr& expr, TFrame& frame) {
    std::vector<TVariant> args;
    args.reserve(expr.Args.size());
    for (const TExprPtr& arg : expr.Args)
        args.push_back(Eval(*arg, frame));
    TVariant value;
    // A missing resolver, or one that returns false, makes the name an undeclared identifier; the
    // arguments have already been evaluated by then.
    if (external_ && external_(expr.Name, value, args))
        return value;
    throw TScriptFailure("Undeclared identifier: '" + expr.Name + "'");
}

TScriptObject* TExecution::SelfOf(const TVariant& value, const TExpr& expr) {
    // Accepts only an Object or an empty variant. An index through a default property has no name,
    // so errors show it as [].
    if (value.Type() != TVarType::Object && !value.IsEmpty())
        throw TScriptFailure("Object required for '" + expr.Name + "'");
    TScriptObject* self = value.AsObject();
    if (!self)
        throw TScriptFailure("Nil object: cannot use '" +
                             (expr.Name.empty() ? std::string("[]") : expr.Name) + "'");
    return self;
}

// Caches the result on the expression node per class, so running the node again on an object of
// the same class skips the search. Only the last class is kept, and a null member is cached too.
// The kind is not part of the key, so a node must always be looked up with the same kind.
const TMember* TExecution::LookupMember(const TExpr& expr, const TScriptObject& self, TMemberKind kind) {
    const TClassInfo* cls = registry_.ClassOf(self);
    if (!cls)
        return nullptr;
    if (expr.CachedClass == cls)
        return expr.CachedMember;
    const TMember* member = kind == TMemberKind::DefaultRead || kind == TMemberKind::DefaultWrite
                                ? cls->FindDefault(kind)
                                : cls->FindMember(kind, expr.Key);
    expr.CachedClass = cls;
    expr.CachedMember = member;
    return member;
}

TVariant TExecution::EvalMember(const TExpr& expr, TFrame& frame) {
    // A constructor name on a class reference builds an object without a self. Without such a
    // constructor, the reference is evaluated and used as an object.
    if (expr.Left->Kind == TExprKind::ClassRef) {
        const TClassInfo& cls = *expr.Left->Class;
        if (const TMember* ctor = cls.FindMember(TMemberKind::Constructor, expr.Key))
            return Invoke(*ctor, nullptr, expr.Args, frame);
        // Else a member of the class reference: TStringList.ClassName.
    }
    TVariant target = Eval(*expr.Left, frame);
    // Free on a nil object variant does nothing; a dead object is excluded from this case.
    if (expr.Key == "FREE" && !expr.Brackets && expr.Args.empty() && target.Type() == TVarType::Object &&
        !target.IsDeadObject() && !target.AsObject())
        return TVariant(); // nil.Free does nothing
    TScriptObject* self = SelfOf(target, expr);
    const TMember* member =
        LookupMember(expr, *self, expr.Brackets ? TMemberKind::IndexedRead : TMemberKind::Method);
    if (member)
        return Invoke(*member, self, expr.Args, frame);
    if (expr.Brackets) {
        // Obj.Prop[i] with no indexed Prop: the property's value indexed, by
        // its default property when it is an object (M.TraceList[0]).
        if (const TMember* property = PlainProperty(*self, expr))
            return IndexInto(Invoke(*property, self, {}, frame), expr, frame, false);
    }
    // For a class reference, the error names the class it refers to rather than the reference's
    // own class.
    const auto* reference = dynamic_cast<const TScriptClassRef*>(self);
    const TClassInfo* cls = reference ? &reference->Class() : registry_.ClassOf(*self);
    throw TScriptFailure("Unknown member '" + expr.Name + "' of class " + (cls ? cls->Name() : "TObject"));
}

TVariant TExecution::EvalIndex(const TExpr& expr, TFrame& frame) {
    return IndexInto(Eval(*expr.Left, frame), expr, frame, true);
}

const TMember* TExecution::FindMemberOf(const TScriptObject& self, TMemberKind kind,
                                        std::string_view key) const {
    const TClassInfo* cls = registry_.ClassOf(self);
    if (!cls)
        return nullptr;
    return kind == TMemberKind::DefaultRead || kind == TMemberKind::DefaultWrite ? cls->FindDefault(kind)
                                                                                 : cls->FindMember(kind, key);
}

// Strings and arrays are indexed directly: each index steps one array level, and a String accepts
// only the last index, 1-based, so 'abc'[2] is 'b'. cached is false when the node's cache already
// serves another lookup, as when EvalMember indexes a property's value.
TVariant TExecution::IndexInto(TVariant base, const TExpr& expr, TFrame& frame, bool cached) {
    if (base.Type() == TVarType::String || base.Type() == TVarType::Array) {
        // a[i, j] is a[i][j]; the last index may pick a character of a text.
        std::vector<std::int32_t> indices = Indices(expr, frame);
        for (std::size_t k = 0; k < indices.size(); ++k) {
            std::int32_t index = indices[k];
            if (base.Type() == TVarType::Array) {
                TVariant item = base.ArrayObject().At(index);
                base = std::move(item);
            } else if (base.Type() == TVarType::String && k + 1 == indices.size()) {
                if (index < 1 || static_cast<std::size_t>(index) > base.Text().size())
                    throw TScriptFailure("Range check error", "ERangeError");
                return TVariant(std::string(1, base.Text()[index - 1]));
            } else {
                throw TScriptFailure("Array type required");
            }
        }
        return base;
    }
    TScriptObject* self = SelfOf(base, expr);
    // An object passes all the bracket arguments to its default read property.
    const TMember* member = cached ? LookupMember(expr, *self, TMemberKind::DefaultRead)
                                   : FindMemberOf(*self, TMemberKind::DefaultRead, {});
    if (!member)
        throw TScriptFailure("Class has no default property");
    return Invoke(*member, self, expr.Args, frame);
}

// A member found under the Method kind counts as a plain property only when it can be called with
// no arguments.
const TMember* TExecution::PlainProperty(const TScriptObject& self, const TExpr& expr) const {
    const TMember* property = FindMemberOf(self, TMemberKind::Method, expr.Key);
    return property && property->MinArgs == 0 ? property : nullptr;
}

std::vector<std::int32_t> TExecution::Indices(const TExpr& expr, TFrame& frame) {
    std::vector<std::int32_t> indices;
    indices.reserve(expr.Args.size());
    for (const TExprPtr& arg : expr.Args)
        indices.push_back(OrdinalIndex(Eval(*arg, frame)));
    return indices;
}

void TExecution::AssignItem(const TExpr& target, TVariant base, TVariant value, TFrame& frame) {
    // The indices are worked out first, so no script code runs while the
    // item is reached.
    std::vector<std::int32_t> indices = Indices(target, frame);
    // Arrays are walked through pointers that start in base. The last index stores the value
    // coerced to the array's element type, or to a default TTypeSpec when the array has no type.
    TVariant* place = &base; // base keeps the arrays on the way alive
    for (std::size_t k = 0; k < indices.size(); ++k) {
        if (place->Type() == TVarType::Array) {
            TScriptArray& array = place->ArrayObject();
            TVariant* item = &array.At(indices[k]);
            if (k + 1 == indices.size()) {
                *item = Coerce(array.Type ? array.Type->Element : TTypeSpec(), std::move(value));
                return;
            }
            place = item;
        } else if (place->Type() == TVarType::String && k + 1 == indices.size() && place != &base) {
            SetCharacter(place->Text(), indices[k], value);
            return;
        } else {
            throw TScriptFailure("Array type required");
        }
    }
}

void TExecution::SetCharacter(std::string& text, std::int32_t index, const TVariant& value) {
    // The value must turn into exactly one character. The index is 1-based, so for 'abc' index 3
    // sets the 'c' and index 4 is ERangeError.
    std::string ch = value.AsText();
    if (ch.size() != 1)
        throw TScriptFailure("Incompatible types: 'Char' and 'String'");
    if (index < 1 || static_cast<std::size_t>(index) > text.size())
        throw TScriptFailure("Range check error", "ERangeError");
    text[index - 1] = ch[0];
}

void TExecution::Assign(const TExpr& target, TVariant value, TFrame& frame) {
    switch (target.Kind) {
    case TExprKind::Variable: {
        TVariant& place = Variable(target, frame);
        Changing(place);
        place = Coerce(target.VarType, std::move(value));
        return;
    }
    case TExprKind::Member: {
        TScriptObject* self = SelfOf(Eval(*target.Left, frame), target);
        const TMember* member =
            LookupMember(target, *self, target.Brackets ? TMemberKind::IndexedWrite : TMemberKind::Writable);
        // The plain property route is tried only when the class has no indexed writer for this
        // name.
        const TMember* property = !member && target.Brackets ? PlainProperty(*self, target) : nullptr;
        if (property) {
            // Obj.Prop[i] := value through the default property of Prop's value.
            TVariant base = Invoke(*property, self, {}, frame);
            // An array value is handed to AssignItem; any other value must be an object, whose
            // default writer takes the indices and then the value.
            if (base.Type() == TVarType::Array) {
                AssignItem(target, std::move(base), std::move(value), frame);
                return;
            }
            TScriptObject* inner = SelfOf(base, target);
            const TMember* write = FindMemberOf(*inner, TMemberKind::DefaultWrite, {});
            if (!write)
                throw TScriptFailure("Class has no default property");
            Invoke(*write, inner, target.Args, frame, &value);
            return;
        }
        if (!member) {
            const TClassInfo* cls = registry_.ClassOf(*self);
            throw TScriptFailure("Cannot assign to member '" + target.Name + "' of class " +
                                 (cls ? cls->Name() : "TObject"));
        }
        Invoke(*member, self, target.Args, frame, &value);
        return;
    }
    case TExprKind::Index: {
        if (target.Left->Kind == TExprKind::Variable) {
            TVariant& text = Variable(*target.Left, frame);
            if (text.Type() == TVarType::String) {
                // A text accepts exactly one index.
                if (target.Args.size() != 1)
                    throw TScriptFailure("Too many actual parameters");
                std::int32_t index = Eval(*target.Args[0], frame).AsInteger();
                TVariant& current = Variable(*target.Left, frame); // the index may have run a call
                if (current.Type() != TVarType::String)
                    throw TScriptFailure("Range check error", "ERangeError");
                Changing(current);
                SetCharacter(current.Text(), index, value);
                return;
            }
        }
        TVariant base = Eval(*target.Left, frame);
        if (base.Type() == TVarType::Array) {
            AssignItem(target, std::move(base), std::move(value), frame);
            return;
        }
        if (base.Type() == TVarType::String && target.Left->Kind == TExprKind::Index) {
            // A character of a text held in an array: the text changes as a whole.
            if (target.Args.size() != 1)
                throw TScriptFailure("Too many actual parameters");
            // For example, a[1][2] := 'x' reads a[1], changes its second character in a copy, then
            // assigns the whole text back to a[1].
            std::string text = base.Text();
            SetCharacter(text, Eval(*target.Args[0], frame).AsInteger(), value);
            Assign(*target.Left, TVariant(std::move(text)), frame);
            return;
        }
        TScriptObject* self = SelfOf(base, target);
        // Any other object is written through its default write property.
        const TMember* member = LookupMember(target, *self, TMemberKind::DefaultWrite);
        if (!member)
            throw TScriptFailure("Class has no default property");
        Invoke(*member, self, target.Args, frame, &value);
        return;
    }
    case TExprKind::External:
        throw TScriptFailure("Cannot assign to '" + target.Name + "'");
    default:
        throw TScriptFailure("Left side cannot be assigned to");
    }
}

TVariant TExecution::Invoke(const TMember& member, TScriptObject* self, const std::vector<TExprPtr>& args,
                            TFrame& frame, const TVariant* assigned) {
    // The argument count is checked before any argument is evaluated. An assigned value, for a
    // property write, goes after the indices as the last argument.
    CheckArgumentCount(member, args.size());
    std::vector<TVariant> values;
    values.reserve(args.size() + (assigned ? 1 : 0));
    for (const TExprPtr& arg : args)
        values.push_back(Eval(*arg, frame));
    if (assigned)
        values.push_back(*assigned);
    TCall call{*this, self, std::span<TVariant>(values)};
    TVariant result = member.Call(call);
    // Each bit of ByReference marks one argument, for the first 32 only. After the call, the
    // possibly changed values are written back into variables not marked ReadOnly and into indexed
    // targets; other arguments get no write-back.
    if (member.ByReference)
        for (std::size_t i = 0; i < args.size() && i < 32; ++i)
            if ((member.ByReference >> i & 1u) &&
                ((args[i]->Kind == TExprKind::Variable && !args[i]->ReadOnly) ||
                 args[i]->Kind == TExprKind::Index))
                Assign(*args[i], values[i], frame);
    return result;
}

} // namespace platform::script
