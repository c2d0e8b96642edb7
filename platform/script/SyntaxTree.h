#pragma once
// The syntax tree a script is parsed into. Names of the script's own
// variables and routines are already resolved to frame slots and routine
// records; names the script does not declare stay as text for the adapters
// and the program's OnGetValue handler.
#include "platform/script/AdapterRegistry.h"
#include "platform/script/ScriptArray.h"
#include "platform/script/Variant.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::script {

struct TRoutine;

enum class TExprKind : std::uint8_t {
    Literal,  // Value
    Variable, // Hops, Slot, VarType
    Call,     // Routine, Args: a routine of the script
    Native,   // Native, Args: a registered function
    External, // Name, Args: left to the OnGetValue handler
    Member,   // Left . Name with () or [] Args
    Index,    // Left [Args]: a character of a text, an array item or the default property
    ClassRef, // Class: only before .Create
    Unary,    // Op Left
    Binary,   // Left Op Right
    SetTest,  // Left in [Ranges]
    IsTest,   // Left is Class
    AsCast,   // Left as Class
    ArrayCtor // [Args] as an open array
};

enum class TOp : std::uint8_t {
    Add,
    Sub,
    Mul,
    Divide,
    IntDiv,
    Mod,
    And,
    Or,
    Xor,
    Shl,
    Shr,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    Neg,
    Not
};

// What integer arithmetic does past 64 bits: that of variants raises
// EIntOverflow; that of declared integer types wraps, as compiled code
// without overflow checks does.
enum class TOverflow : std::uint8_t { Raise, Wrap };

struct TExpr;
using TExprPtr = std::unique_ptr<TExpr>;

struct TSetRange {
    TExprPtr Low;
    TExprPtr High; // null for a single value
};

struct TExpr {
    TExprKind Kind = TExprKind::Literal;
    int Line = 0;
    int Depth = 1; // height of this subtree, bounded by the parser
    TVariant Value;
    int Hops = 0;
    int Slot = 0;
    TTypeSpec VarType;
    bool ReadOnly = false;
    TRoutine* Routine = nullptr;
    const TMember* Native = nullptr;
    const TClassInfo* Class = nullptr;
    std::string Name; // as written
    std::string Key;  // upper case
    bool Brackets = false;
    TOp Op = TOp::Add;
    TOverflow Overflow = TOverflow::Raise; // Unary and Binary
    bool VariantArithmetic = false;        // Unary and Binary: a variant takes part
    TExprPtr Left;
    TExprPtr Right;
    std::vector<TExprPtr> Args;
    std::vector<TSetRange> Ranges;
    // Last member lookup made here, by the class it was made for.
    mutable const TClassInfo* CachedClass = nullptr;
    mutable const TMember* CachedMember = nullptr;
};

enum class TStmtKind : std::uint8_t {
    Empty,
    Assign,     // Target := Value
    Expression, // Value (a call)
    Block,      // Body
    If,         // Cond Then Else
    While,      // Cond Then
    Repeat,     // Body until Cond
    For,        // Target := Value to/downto Limit do Then
    Case,       // Value of Branches else Alternative
    TryExcept,  // Body except Handlers else Alternative (or Alternative alone)
    TryFinally, // Body finally Alternative
    Raise,      // Value, or re-raise when null
    Exit,       // Value sets Result when given
    Break,
    Continue
};

struct TStmt;
using TStmtPtr = std::unique_ptr<TStmt>;

struct TCaseBranch {
    std::vector<TSetRange> Labels;
    TStmtPtr Body;
};

struct TExceptHandler {
    const TClassInfo* Class = nullptr; // null: any exception
    int Slot = -1;                     // the variable of "on E: ..." in the current frame
    TStmtPtr Body;
};

struct TStmt {
    TStmtKind Kind = TStmtKind::Empty;
    int Line = 0;
    TExprPtr Target;
    TExprPtr Value;
    TExprPtr Cond;
    TExprPtr Limit;
    bool Downto = false;
    TStmtPtr Then;
    TStmtPtr Else;
    std::vector<TStmtPtr> Body;
    std::vector<TStmtPtr> Alternative;
    bool HasAlternative = false;
    std::vector<TCaseBranch> Branches;
    std::vector<TExceptHandler> Handlers;
};

struct TSlotInit {
    int Slot;
    TExprPtr Value;
};

// A procedure, a function or the program's own block.
struct TRoutine {
    std::string Name;
    int Line = 0;
    int Level = 0; // 0 for the program's globals
    int ParamCount = 0;
    std::vector<bool> ByReference;    // per parameter
    std::vector<TTypeSpec> SlotTypes; // parameters first, then Result, then locals
    int ResultSlot = -1;              // -1 for a procedure
    std::vector<TSlotInit> Inits;     // constants and initialised variables, in order
    TStmtPtr Body;
};

struct TProgramTree {
    std::vector<std::unique_ptr<TRoutine>> Routines; // [0] is the program's block
    TRoutine* Entry = nullptr;                       // a unit's main, else null
};

} // namespace platform::script
