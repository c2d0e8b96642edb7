#pragma once
// Runs a parsed program: one execution per run, with its own variables, the
// objects its constructors made (freed when the run ends) and a bound on the
// statements it may execute.
#include "platform/script/AdapterRegistry.h"
#include "platform/script/SyntaxTree.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::script {

// Asked for a name that neither the script nor the registry knows; answers
// true when it gave the value.
using TExternalResolver =
    std::function<bool(const std::string& name, TVariant& value, std::span<TVariant> args)>;

class TExecution final : public TRunContext {
public:
    TExecution(const TProgramTree& tree, const TAdapterRegistry& registry, TExternalResolver external,
               std::uint64_t statementLimit);
    ~TExecution() override;
    TExecution(const TExecution&) = delete;
    TExecution& operator=(const TExecution&) = delete;

    // Runs the program (a unit's main); answers main's result, else Empty.
    // Every failure leaves as TScriptError with its line.
    TVariant Run();

    TVariant Adopt(std::unique_ptr<TScriptObject> object) override;
    std::unique_ptr<TScriptObject> Release(TScriptObject* object) override;
    const TAdapterRegistry& Registry() const override { return registry_; }
    std::string MapFileName(const std::string& windowsName) const override;
    void SetFileNameMapper(TFileNameMapper mapper) { mapFileName_ = std::move(mapper); }
    TVariant HandledException() const override { return handling_.empty() ? TVariant::Nil() : handling_.back(); }

private:
    struct TFrame;
    enum class TFlow { Normal, Break, Continue, Exit };

    // One more statement (or loop round); stops the run beyond the bound.
    void CountStatement(int line);
    TFlow Exec(const TStmt& stmt, TFrame& frame);
    TFlow ExecStatement(const TStmt& stmt, TFrame& frame);
    TFlow ExecList(const std::vector<TStmtPtr>& list, TFrame& frame);
    TFlow ExecFor(const TStmt& stmt, TFrame& frame);
    // After a loop's body: true when the loop ends (break, or exit kept in result).
    static bool EndsLoop(TFlow bodyFlow, TFlow& result);
    TFlow ExecCase(const TStmt& stmt, TFrame& frame);
    TFlow ExecTryExcept(const TStmt& stmt, TFrame& frame);
    TFlow ExecTryFinally(const TStmt& stmt, TFrame& frame);
    [[noreturn]] void ExecRaise(const TStmt& stmt, TFrame& frame);

    TVariant Eval(const TExpr& expr, TFrame& frame);
    TVariant EvalMember(const TExpr& expr, TFrame& frame);
    TVariant EvalIndex(const TExpr& expr, TFrame& frame);
    // base[expr's arguments]: an item of an array, a character of a text or
    // the default property of an object (its lookup cached on expr when cached).
    TVariant IndexInto(TVariant base, const TExpr& expr, TFrame& frame, bool cached);
    const TMember* FindMemberOf(const TScriptObject& self, TMemberKind kind, std::string_view key) const;
    // The property named by expr that takes no arguments, for Obj.Prop[i].
    const TMember* PlainProperty(const TScriptObject& self, const TExpr& expr) const;
    std::vector<std::int32_t> Indices(const TExpr& expr, TFrame& frame);
    // target[i, ...] := value on an array (or a character of a text in one).
    void AssignItem(const TExpr& target, TVariant base, TVariant value, TFrame& frame);
    static void SetCharacter(std::string& text, std::int32_t index, const TVariant& value);
    TVariant EvalExternal(const TExpr& expr, TFrame& frame);
    TVariant EvalLogical(const TExpr& expr, TFrame& frame);
    bool InRanges(const TVariant& value, const std::vector<TSetRange>& ranges, TFrame& frame);
    TVariant& Variable(const TExpr& expr, TFrame& frame);
    void Assign(const TExpr& target, TVariant value, TFrame& frame);
    // S := S + a + b ... with S a text variable, appended in place (see
    // TextAppend.cpp); false, having done nothing, for any other statement.
    bool AppendToText(const TStmt& stmt, TFrame& frame);
    // Told before a variable's value changes, for the appends in progress.
    void Changing(const TVariant& place);

    TVariant CallRoutine(const TRoutine& routine, const TExpr& call, TFrame& frame);
    TVariant RunRoutine(const TRoutine& routine, TFrame& frame);
    void InitFrame(const TRoutine& routine, TFrame& frame);
    // Calls a registered member; the assigned value (for writes) goes last.
    TVariant Invoke(const TMember& member, TScriptObject* self, const std::vector<TExprPtr>& args,
                    TFrame& frame, const TVariant* assigned = nullptr);
    const TMember* LookupMember(const TExpr& expr, const TScriptObject& self, TMemberKind kind);
    TScriptObject* SelfOf(const TVariant& value, const TExpr& expr);

    const TProgramTree& tree_;
    const TAdapterRegistry& registry_;
    TExternalResolver external_;
    TFileNameMapper mapFileName_;
    std::uint64_t statementLimit_;
    std::uint64_t executed_ = 0;
    const char* stackFloor_ = nullptr; // frames below it are a stack overflow
    std::vector<std::unique_ptr<TScriptObject>> owned_;
    std::vector<TVariant> handling_; // exception objects of the handlers running
    class TTextAppend;
    std::vector<TTextAppend*> appending_; // the appends whose operands are being evaluated
};

} // namespace platform::script
