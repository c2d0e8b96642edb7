/*
 * Turns script source into a TProgramTree by recursive descent over the token list that Tokenize
 * produces. A unit must declare a parameterless function main, which becomes the entry; a program,
 * with or without a heading, gets its body as the body of an unnamed level-0 routine. TParser
 * keeps a stack of scopes, one for each routine being parsed, and resolves every name as soon as
 * it is read. A name becomes a script variable or routine together with the count of static links
 * to its frame, else a registered class or function, else an external name left for the run to
 * resolve. Expression nodes also get a bounded depth and the kind of integer arithmetic they use.
 */
#include "platform/script/Parser.h"

#include "platform/script/DeclaredNumbers.h"
#include "platform/script/ScriptError.h"
#include "platform/script/Tokenizer.h"

#include <algorithm>
#include <map>
#include <optional>

namespace platform::script {
namespace {

// Each statement, each expression, each parenthesised item list and each unary operand holds a
// TNest while it is parsed; past 400 open at once the parse fails instead of recursing deeper.
constexpr int MaxNesting = 400;    // statements and parenthesised expressions
// Left-leaning chains such as a+b+c+... are built in a loop, so they grow the tree by one level
// per operator without nesting any TNest; SetDepth bounds them separately.
constexpr int MaxTreeDepth = 1000; // operator chains

// What a name in one scope stands for: a variable (its slot in the routine's frame, its declared
// type, and whether it is a constant) or a routine.
struct TName {
    enum class Kind { Variable, Routine } What = Kind::Variable;
    int Slot = 0;
    TTypeSpec Type;
    bool ReadOnly = false;
    TRoutine* Routine = nullptr;
};

// The state of one routine being parsed: its names and the types of its type sections, both looked
// up by key.
struct TScope {
    TRoutine* Routine;
    std::map<std::string, TName, std::less<>> Names;
    std::map<std::string, TTypeSpec, std::less<>> Types; // declared in a type section
};

TTypeSpec TypeOfKind(TDeclType kind) {
    TTypeSpec typeSpec;
    typeSpec.Kind = kind;
    return typeSpec;
}

// The parameter types that a var parameter keeps as declared; see ParseRoutine.
bool IsWholeOrCurrency(TDeclType kind) {
    return kind == TDeclType::Integer || kind == TDeclType::Int64 || kind == TDeclType::Currency ||
           IsNarrowInteger(kind);
}

// Maps a built-in type name to its kind; several spellings share one kind (REAL, SINGLE and
// EXTENDED are all Float, CHAR is String). Any other key answers the value that ParseType tests
// for before trying registered classes.
TDeclType SimpleType(std::string_view key) {
    static const std::map<std::string, TDeclType, std::less<>> types = {
        {"INTEGER", TDeclType::Integer},    {"LONGINT", TDeclType::Integer},
        {"CARDINAL", TDeclType::Cardinal},  {"BYTE", TDeclType::Byte},
        {"WORD", TDeclType::Word},          {"SMALLINT", TDeclType::SmallInt},
        {"SHORTINT", TDeclType::ShortInt},  {"INT64", TDeclType::Int64},
        {"LONGWORD", TDeclType::Cardinal},  {"DOUBLE", TDeclType::Float},
        {"REAL", TDeclType::Float},         {"SINGLE", TDeclType::Float},
        {"EXTENDED", TDeclType::Float},     {"CURRENCY", TDeclType::Currency},
        {"TDATETIME", TDeclType::Date},     {"TDATE", TDeclType::Date},
        {"TTIME", TDeclType::Date},         {"BOOLEAN", TDeclType::Boolean},
        {"STRING", TDeclType::String},      {"ANSISTRING", TDeclType::String},
        {"SHORTSTRING", TDeclType::String}, {"WIDESTRING", TDeclType::String},
        {"CHAR", TDeclType::String},        {"ANSICHAR", TDeclType::String},
        {"VARIANT", TDeclType::Variant},    {"OLEVARIANT", TDeclType::Variant},
        {"TOBJECT", TDeclType::Object},
    };
    auto it = types.find(key);
    return it == types.end() ? static_cast<TDeclType>(255) : it->second;
}

class TParser {
public:
    TParser(std::string_view source, const TAdapterRegistry& registry)
        : tokens_(Tokenize(source)), registry_(registry) {}

    // The tree and the main routine at level 0 are made before anything is parsed, so top-level
    // declarations land in main's scope and slots.
    std::unique_ptr<TProgramTree> Run() {
        tree_ = std::make_unique<TProgramTree>();
        TRoutine* main = NewRoutine("", 0);
        main->Line = Peek().Line;
        scopes_.push_back({main, {}, {}});
        // A unit holds only declarations followed by "end."; ParseDeclarations skips its interface
        // and implementation keywords, and main must be one of the unit's routines.
        if (Accept(TTokenKind::Unit)) {
            ExpectIdentifier();
            Expect(TTokenKind::Semicolon);
            Accept(TTokenKind::Interface);
            ParseDeclarations(true);
            Expect(TTokenKind::EndKw);
            Expect(TTokenKind::Dot);
            auto entry = scopes_.back().Names.find("MAIN");
            // main must name a routine; a variable or constant called main does not count.
            if (entry == scopes_.back().Names.end() || entry->second.What != TName::Kind::Routine)
                Fail("Function 'main' not found", Peek().Line);
            tree_->Entry = entry->second.Routine;
            if (tree_->Entry->ParamCount != 0)
                Fail("Function 'main' must take no parameters", tree_->Entry->Line);
        } else {
            // A program heading is optional and its name is ignored.
            if (Accept(TTokenKind::Program)) {
                ExpectIdentifier();
                Expect(TTokenKind::Semicolon);
            }
            ParseDeclarations(false);
            auto body = std::make_unique<TStmt>();
            body->Kind = TStmtKind::Block;
            body->Line = Peek().Line;
            // After begin ... end the final dot is optional, and a semicolon may stand in its
            // place.
            if (Accept(TTokenKind::Begin)) {
                ParseStatementList(body->Body, {TTokenKind::EndKw});
                Expect(TTokenKind::EndKw);
                if (!Accept(TTokenKind::Dot))
                    Accept(TTokenKind::Semicolon);
            } else {
                // Statements without an enclosing begin ... end.
                ParseStatementList(body->Body, {TTokenKind::End});
            }
            main->Body = std::move(body);
        }
        // Any token left after the program's end fails the parse instead of being ignored.
        if (Peek().Kind != TTokenKind::End)
            Fail("Unexpected " + DescribeToken(Peek()) + " after the end of the program", Peek().Line);
        return std::move(tree_);
    }

private:
    // --- tokens -----------------------------------------------------------
    const TToken& Peek(std::size_t ahead = 0) const {
        // Reads past the end stay on the last token, so lookahead of any distance stays inside the
        // vector.
        return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
    }
    const TToken& Next() {
        const TToken& t = Peek();
        // Next never moves past the last token, so repeated reads at the end keep answering it.
        if (pos_ < tokens_.size() - 1)
            ++pos_;
        return t;
    }
    bool Accept(TTokenKind kind) {
        if (Peek().Kind != kind)
            return false;
        Next();
        return true;
    }
    // On a mismatch the parse fails with "X expected but Y found", at the line of the token found.
    const TToken& Expect(TTokenKind kind) {
        if (Peek().Kind != kind) {
            TToken wanted;
            wanted.Kind = kind;
            Fail(Describe(kind) + " expected but " + DescribeToken(Peek()) + " found", Peek().Line);
        }
        return Next();
    }
    // Keywords get a fixed spelling for messages; any other kind takes DescribeToken's wording,
    // through a token of that kind.
    static std::string Describe(TTokenKind kind) {
        static const std::map<TTokenKind, const char*> names = {
            {TTokenKind::EndKw, "'END'"},
            {TTokenKind::Begin, "'BEGIN'"},
            {TTokenKind::Then, "'THEN'"},
            {TTokenKind::Do, "'DO'"},
            {TTokenKind::Of, "'OF'"},
            {TTokenKind::Until, "'UNTIL'"},
            {TTokenKind::Identifier, "Identifier"},
            {TTokenKind::To, "'TO'"},
        };
        auto it = names.find(kind);
        if (it != names.end())
            return it->second;
        TToken t;
        t.Kind = kind;
        return DescribeToken(t);
    }
    const TToken& ExpectIdentifier() { return Expect(TTokenKind::Identifier); }

    // Every parse error leaves as a TScriptError of class EScriptError that carries the line.
    [[noreturn]] void Fail(const std::string& text, int line) {
        throw TScriptError(text, line, "EScriptError");
    }

    // Counts nesting_ up on construction and fails past MaxNesting; the destructor counts it down
    // again as each parse function returns.
    struct TNest {
        explicit TNest(TParser& p) : parser(p) {
            if (++parser.nesting_ > MaxNesting)
                parser.Fail("Program nested too deeply", parser.Peek().Line);
        }
        ~TNest() { --parser.nesting_; }
        TParser& parser;
    };

    // --- scopes -----------------------------------------------------------
    TRoutine* NewRoutine(std::string name, int level) {
        // Routines are owned by the tree, each in its own unique_ptr, so the pointers handed out
        // stay valid as more routines are added.
        tree_->Routines.push_back(std::make_unique<TRoutine>());
        TRoutine* r = tree_->Routines.back().get();
        r->Name = std::move(name);
        r->Level = level;
        return r;
    }
    // The routine whose scope is innermost; its SlotTypes receive the slots that AddSlot hands
    // out.
    TRoutine& Current() { return *scopes_.back().Routine; }
    // 0 while main's declarations and body are parsed, one more for each routine nested inside.
    int Level() const { return static_cast<int>(scopes_.size()) - 1; }

    int AddSlot(TDeclType type) { return AddSlot(TypeOfKind(type)); }
    // A slot is an index into the current routine's SlotTypes; variables, constants, parameters,
    // the result and handler variables all take one, numbered in the order they are declared.
    int AddSlot(const TTypeSpec& type) {
        Current().SlotTypes.push_back(type);
        return static_cast<int>(Current().SlotTypes.size()) - 1;
    }

    // A key may repeat across scopes but not within one: a second variable, constant or routine of
    // the same key in one scope fails.
    void Declare(const TToken& name, TName entry) {
        auto& names = scopes_.back().Names;
        if (names.count(name.Key))
            Fail("Identifier redeclared: '" + name.Text + "'", name.Line);
        names.emplace(name.Key, entry);
    }

    // Finds a script name from the innermost scope out; hops is how many
    // static links lead from the current frame to the frame that holds it.
    const TName* Lookup(std::string_view key, int& hops) const {
        // Searches from the innermost scope out, so an inner declaration hides an outer one.
        // Example: a variable of main seen from a routine nested two deep gives hops 2.
        for (int i = Level(); i >= 0; --i) {
            auto it = scopes_[i].Names.find(key);
            if (it != scopes_[i].Names.end()) {
                hops = Level() - i;
                return &it->second;
            }
        }
        return nullptr;
    }

    // A type: a simple type, a class, a type of a type section, or an array.
    // inParameter: "array of T" is an open array parameter.
    TTypeSpec ParseType(bool inParameter = false) {
        // "array" starts an array type of any shape; everything else starts with a name.
        if (Accept(TTokenKind::Array))
            return ParseArrayType(inParameter);
        const TToken& name = ExpectIdentifier();
        // Names from type sections come first, innermost scope first, so a declared type can hide
        // a built-in type name.
        for (int i = Level(); i >= 0; --i) {
            auto declared = scopes_[i].Types.find(name.Key);
            if (declared != scopes_[i].Types.end())
                return declared->second;
        }
        // Not a built-in type: a registered class makes an Object type, and any other name fails.
        TDeclType type = SimpleType(name.Key);
        if (type == static_cast<TDeclType>(255)) {
            if (!registry_.FindClass(name.Key))
                Fail("Undeclared identifier: '" + name.Text + "'", name.Line);
            type = TDeclType::Object;
        }
        // A length as in string[20] is parsed and then dropped; it does not limit the text the
        // variable holds.
        if (Peek().Kind == TTokenKind::LBracket) { // string[n]
            Next();
            ParseExpression();
            Expect(TTokenKind::RBracket);
        }
        return TypeOfKind(type);
    }

    // After "array": [low..high, ...] of T, or "of T" for a dynamic array.
    TTypeSpec ParseArrayType(bool inParameter) {
        // One dimension as written, together with whether its bounds were characters.
        struct TBounds {
            std::int32_t Low, High;
            bool Characters;
        };
        std::vector<TBounds> bounds;
        if (Accept(TTokenKind::LBracket)) {
            do {
                int line = Peek().Line;
                bool lowIsCharacter = false, highIsCharacter = false;
                // Both bounds must be of one sort: 'a'..'z' and 1..10 pass, 'a'..10 fails.
                std::int32_t low = ConstantInteger(&lowIsCharacter);
                Expect(TTokenKind::DotDot);
                std::int32_t high = ConstantInteger(&highIsCharacter);
                if (lowIsCharacter != highIsCharacter)
                    Fail("Incompatible types: 'Char' and 'Integer'", line);
                if (high < low)
                    Fail("Low bound exceeds high bound", line);
                // The count is taken in 64 bits, so a range such as -2147483648..2147483647 cannot
                // overflow before it is compared.
                if (static_cast<std::int64_t>(high) - low + 1 > static_cast<std::int64_t>(MaxArrayItems))
                    Fail("Data type too large: exceeds 2 GB", line);
                bounds.push_back({low, high, lowIsCharacter});
            } while (Accept(TTokenKind::Comma));
            Expect(TTokenKind::RBracket);
        }
        Expect(TTokenKind::Of);
        TTypeSpec element;
        if (!Accept(TTokenKind::Const)) // array of const: variants
            element = ParseType();
        // Without bounds the type is dynamic, or an open array when it is a parameter.
        if (bounds.empty()) {
            auto type = std::make_shared<TArrayType>();
            type->Open = inParameter;
            type->Element = element;
            TTypeSpec typeSpec = TypeOfKind(TDeclType::Array);
            typeSpec.Array = std::move(type);
            return typeSpec;
        }
        // array[a..b, c..d] of T is array[a..b] of array[c..d] of T; all its
        // items together stay within the bound.
        std::int64_t items = 1;
        // Multiplies in the items of an element type that is itself a static array, so
        // array[1..10] of T, with T declared as array[1..100] of Integer, counts 1000 items.
        for (const TTypeSpec* e = &element; e->Kind == TDeclType::Array && e->Array && !e->Array->Dynamic;
             e = &e->Array->Element)
            items *= static_cast<std::int64_t>(e->Array->High) - e->Array->Low + 1;
        for (const TBounds& b : bounds) {
            items *= static_cast<std::int64_t>(b.High) - b.Low + 1;
            if (items > static_cast<std::int64_t>(MaxArrayItems))
                Fail("Data type too large: exceeds 2 GB", Peek().Line);
        }
        // Builds from the last dimension outward: array[1..2, 3..4] of T becomes array[1..2] of
        // array[3..4] of T.
        for (auto it = bounds.rbegin(); it != bounds.rend(); ++it) {
            auto type = std::make_shared<TArrayType>();
            type->Dynamic = false;
            type->Low = it->Low;
            type->High = it->High;
            type->CharacterIndex = it->Characters;
            type->Element = element;
            element = TypeOfKind(TDeclType::Array);
            element.Array = std::move(type);
        }
        return element;
    }

    // An array bound: an integer, a character, or a constant declared before,
    // with an optional sign; isCharacter tells a character.
    std::int32_t ConstantInteger(bool* isCharacter = nullptr) {
        // A leading '-' or '+' is allowed before numbers and constants; a character may not be
        // negated.
        bool negative = false;
        if (Accept(TTokenKind::Minus))
            negative = true;
        else
            Accept(TTokenKind::Plus);
        const TToken& t = Next();
        std::int64_t value = 0;
        if (t.Kind == TTokenKind::Integer) {
            value = t.Integer;
        } else if (t.Kind == TTokenKind::String && t.Text.size() == 1 && !negative) {
            value = static_cast<unsigned char>(t.Text[0]);
            if (isCharacter)
                *isCharacter = true;
        } else if (t.Kind == TTokenKind::Identifier && constants_.count(t.Key)) {
            // Only integer constants recorded in constants_ are known here; see ParseConstants.
            value = constants_.at(t.Key);
        } else {
            Fail("Constant expression expected", t.Line);
        }
        // The value stays 64-bit until this check, so -2147483648 fits while 2147483648 fails.
        value = negative ? -value : value;
        if (value < INT32_MIN || value > INT32_MAX)
            Fail("Constant expression violates subrange bounds", t.Line);
        return static_cast<std::int32_t>(value);
    }

    // --- declarations -----------------------------------------------------
    void ParseDeclarations(bool inUnit) {
        // Sections may come in any order and may repeat; the loop ends at the first token that
        // starts none of them, which is where the statements begin.
        for (;;) {
            switch (Peek().Kind) {
            // The names of used units are read and ignored.
            case TTokenKind::Uses:
                Next();
                do
                    ExpectIdentifier();
                while (Accept(TTokenKind::Comma));
                Expect(TTokenKind::Semicolon);
                break;
            case TTokenKind::Var:
                Next();
                ParseVariables();
                break;
            case TTokenKind::Const:
                Next();
                ParseConstants();
                break;
            case TTokenKind::Procedure:
            case TTokenKind::Function:
                ParseRoutine();
                break;
            // An identifier continues the declarations only when it opens a type section;
            // otherwise it is the first statement.
            case TTokenKind::Identifier:
                if (!AtTypeSection())
                    return;
                Next();
                ParseTypes();
                break;
            // In a unit these keywords only separate sections; in a program they end the
            // declarations.
            case TTokenKind::Implementation:
            case TTokenKind::Interface:
                if (!inUnit)
                    return;
                Next();
                break;
            default:
                return;
            }
        }
    }

    // "type" is no keyword of ours: a type section starts with type Name = ...,
    // and ends the var or const section before it.
    bool AtTypeSection() const {
        // Three tokens of lookahead are needed because TYPE is an ordinary identifier: "type" on
        // its own could be a variable of that name.
        return Peek().Key == "TYPE" && Peek(1).Kind == TTokenKind::Identifier &&
               Peek(2).Kind == TTokenKind::Equal;
    }

    void ParseTypes() {
        // The loop also stops at a further "type Name =", which ParseDeclarations then starts as a
        // new type section.
        while (Peek().Kind == TTokenKind::Identifier && Peek(1).Kind == TTokenKind::Equal &&
               !AtTypeSection()) {
            const TToken& name = ExpectIdentifier();
            Expect(TTokenKind::Equal);
            TTypeSpec type = ParseType();
            Expect(TTokenKind::Semicolon);
            // A type name may not reuse a key of the same scope, whether that key is a type, a
            // variable, a constant or a routine.
            if (scopes_.back().Types.count(name.Key) || scopes_.back().Names.count(name.Key))
                Fail("Identifier redeclared: '" + name.Text + "'", name.Line);
            scopes_.back().Types.emplace(name.Key, std::move(type));
        }
    }

    // The initial value of a variable or typed constant: an expression, or
    // for an array a parenthesised list of its items.
    TExprPtr ParseInitialValue(const TTypeSpec& type) {
        // Only an array type opens a parenthesised item list; for any other type, '(' begins an
        // ordinary expression.
        if (type.Kind != TDeclType::Array || Peek().Kind != TTokenKind::LParen)
            return ParseExpression();
        TExprPtr list = NewExpr(TExprKind::ArrayCtor, Next().Line);
        TNest nest(*this);
        const TTypeSpec& element = type.Array->Element;
        if (!Accept(TTokenKind::RParen)) {
            // Items recurse with the element type, so array[1..2] of array[1..3] of T takes ((a,
            // b, c), (d, e, f)).
            do
                list->Args.push_back(ParseInitialValue(element));
            while (Accept(TTokenKind::Comma));
            Expect(TTokenKind::RParen);
        }
        // A static array needs exactly its item count: array[0..2] of Integer = (1, 2) fails,
        // reporting 2 against 3.
        if (!type.Array->Dynamic && static_cast<std::int64_t>(list->Args.size()) !=
                                        static_cast<std::int64_t>(type.Array->High) - type.Array->Low + 1)
            Fail("Number of elements (" + std::to_string(list->Args.size()) + ") differs from declaration (" +
                     std::to_string(static_cast<std::int64_t>(type.Array->High) - type.Array->Low + 1) + ")",
                 list->Line);
        return list;
    }

    void ParseVariables() {
        while (Peek().Kind == TTokenKind::Identifier && !AtTypeSection()) {
            // "a, b: T" gives each name its own slot of type T.
            std::vector<TToken> names{ExpectIdentifier()};
            while (Accept(TTokenKind::Comma))
                names.push_back(ExpectIdentifier());
            Expect(TTokenKind::Colon);
            TTypeSpec type = ParseType();
            TExprPtr init;
            if (Accept(TTokenKind::Equal))
                init = ParseInitialValue(type);
            Expect(TTokenKind::Semicolon);
            for (const TToken& name : names) {
                TName entry;
                entry.Slot = AddSlot(type);
                entry.Type = type;
                Declare(name, entry);
                // An initial value is allowed only with a single name: "a, b: Integer = 0" fails
                // when the first name is reached, since the one expression can move into only one
                // Inits entry.
                if (init)
                    Current().Inits.push_back({entry.Slot, CloneLiteralOrMove(init, names.size() > 1)});
            }
        }
    }

    TExprPtr CloneLiteralOrMove(TExprPtr& init, bool many) {
        if (many)
            Fail("Only one variable can be initialised", init->Line);
        return std::move(init);
    }

    void ParseConstants() {
        while (Peek().Kind == TTokenKind::Identifier && !AtTypeSection()) {
            const TToken& name = ExpectIdentifier();
            TTypeSpec type;
            if (Accept(TTokenKind::Colon))
                type = ParseType();
            Expect(TTokenKind::Equal);
            // An integer constant may bound an array declared after it.
            bool negative = Peek().Kind == TTokenKind::Minus;
            // Only a plain integer literal, optionally negated and followed directly by ';', is
            // recorded; N = 2 + 3 is still a constant, but it cannot bound an array.
            const TToken& first = Peek(negative ? 1 : 0);
            if (first.Kind == TTokenKind::Integer && (Peek(negative ? 2 : 1).Kind == TTokenKind::Semicolon))
                constants_[name.Key] = negative ? -first.Integer : first.Integer;
            // The value is parsed before the name is declared, so a constant cannot refer to
            // itself. It goes into Inits like a variable's initial value, and ReadOnly keeps it
            // from assignment, from for loops and from var arguments.
            TExprPtr value = ParseInitialValue(type);
            Expect(TTokenKind::Semicolon);
            TName entry;
            entry.Slot = AddSlot(type);
            entry.Type = type;
            entry.ReadOnly = true;
            Current().Inits.push_back({entry.Slot, std::move(value)});
            Declare(name, entry);
        }
    }

    void ParseRoutine() {
        // The routine's name is declared in the enclosing scope before its parameters and body, so
        // the body can call the routine recursively.
        bool isFunction = Next().Kind == TTokenKind::Function;
        const TToken& name = ExpectIdentifier();
        // A routine's level is one more than that of the scope it is declared in; main is at level
        // 0.
        TRoutine* routine = NewRoutine(name.Text, Level() + 1);
        routine->Line = name.Line;
        TName entry;
        entry.What = TName::Kind::Routine;
        entry.Routine = routine;
        Declare(name, entry);

        // Parameters, the result and local declarations go into the routine's own scope, which is
        // popped once the body is parsed.
        scopes_.push_back({routine, {}, {}});
        if (Accept(TTokenKind::LParen)) {
            if (!Accept(TTokenKind::RParen)) {
                do {
                    // var and out both pass by reference; const is accepted and passes by value.
                    bool byRef = Accept(TTokenKind::Var) || Accept(TTokenKind::Out);
                    if (!byRef)
                        Accept(TTokenKind::Const);
                    std::vector<TToken> group{ExpectIdentifier()};
                    while (Accept(TTokenKind::Comma))
                        group.push_back(ExpectIdentifier());
                    // A parameter with no ": type" keeps the default TTypeSpec.
                    TTypeSpec type;
                    if (Accept(TTokenKind::Colon))
                        type = ParseType(true);
                    // A var parameter is the caller's own variable, of its own
                    // type; one of a whole-number type or Currency keeps to it.
                    if (byRef && !IsWholeOrCurrency(type.Kind))
                        type = TTypeSpec();
                    for (const TToken& p : group) {
                        TName param;
                        param.Slot = AddSlot(type);
                        param.Type = type;
                        Declare(p, param);
                        // ByReference holds one flag for each parameter, in order, and ParamCount
                        // is its size.
                        routine->ByReference.push_back(byRef);
                    }
                } while (Accept(TTokenKind::Semicolon));
                Expect(TTokenKind::RParen);
            }
        }
        routine->ParamCount = static_cast<int>(routine->ByReference.size());
        // A function's result takes a slot after the parameters and is reached through the name
        // RESULT in its scope.
        if (isFunction) {
            TTypeSpec resultType;
            if (Accept(TTokenKind::Colon))
                resultType = ParseType();
            routine->ResultSlot = AddSlot(resultType);
            TName result;
            result.Slot = routine->ResultSlot;
            result.Type = resultType;
            scopes_.back().Names.emplace("RESULT", result);
        }
        Expect(TTokenKind::Semicolon);
        // FORWARD is matched as an identifier, so a forward declaration is refused with its own
        // message.
        if (Peek().Kind == TTokenKind::Identifier && Peek().Key == "FORWARD")
            Fail("Forward declarations are not supported", Peek().Line);
        ParseDeclarations(false);
        // Break and Continue count only the loops of this routine's own body; the outer count
        // comes back once the body is parsed.
        int outerLoops = loops_;
        loops_ = 0;
        routine->Body = ParseBlock();
        loops_ = outerLoops;
        Expect(TTokenKind::Semicolon);
        scopes_.pop_back();
    }

    // --- statements -------------------------------------------------------
    TStmtPtr NewStmt(TStmtKind kind, int line) {
        auto s = std::make_unique<TStmt>();
        s->Kind = kind;
        s->Line = line;
        return s;
    }

    TStmtPtr ParseBlock() {
        TStmtPtr block = NewStmt(TStmtKind::Block, Expect(TTokenKind::Begin).Line);
        ParseStatementList(block->Body, {TTokenKind::EndKw});
        Expect(TTokenKind::EndKw);
        return block;
    }

    // ';' separates statements and does not end them: after each statement either an ender follows
    // or a ';' must. Empty statements, as in ";;" or a ';' before end, are dropped.
    void ParseStatementList(std::vector<TStmtPtr>& out, std::initializer_list<TTokenKind> enders) {
        auto atEnd = [&] { return std::find(enders.begin(), enders.end(), Peek().Kind) != enders.end(); };
        while (!atEnd()) {
            TStmtPtr s = ParseStatement();
            if (s->Kind != TStmtKind::Empty)
                out.push_back(std::move(s));
            if (atEnd())
                break;
            // At the end of the input the error names the first expected ender, such as 'END',
            // instead of a missing ';'.
            if (Peek().Kind == TTokenKind::End)
                Expect(enders.size() ? *enders.begin() : TTokenKind::End);
            Expect(TTokenKind::Semicolon);
        }
    }

    TStmtPtr ParseStatement() {
        // Each statement counts toward MaxNesting, so deeply nested begin, if and loop statements
        // stop the parse.
        TNest nest(*this);
        const TToken& t = Peek();
        switch (t.Kind) {
        // A token that can only follow a statement yields an empty statement and is left for the
        // caller.
        case TTokenKind::Semicolon:
        case TTokenKind::EndKw:
        case TTokenKind::Until:
        case TTokenKind::Except:
        case TTokenKind::Finally:
        case TTokenKind::Else:
        case TTokenKind::End:
            return NewStmt(TStmtKind::Empty, t.Line);
        case TTokenKind::Begin:
            return ParseBlock();
        case TTokenKind::If:
            return ParseIf();
        case TTokenKind::While: {
            TStmtPtr s = NewStmt(TStmtKind::While, Next().Line);
            s->Cond = ParseExpression();
            Expect(TTokenKind::Do);
            // TLoopScope raises loops_ while the body is parsed, which lets Break and Continue
            // through inside it.
            TLoopScope loop(loops_);
            s->Then = ParseStatement();
            return s;
        }
        case TTokenKind::Repeat: {
            TStmtPtr s = NewStmt(TStmtKind::Repeat, Next().Line);
            TLoopScope loop(loops_);
            ParseStatementList(s->Body, {TTokenKind::Until});
            Expect(TTokenKind::Until);
            s->Cond = ParseExpression();
            return s;
        }
        case TTokenKind::For:
            return ParseFor();
        case TTokenKind::Case:
            return ParseCase();
        case TTokenKind::Try:
            return ParseTry();
        case TTokenKind::Raise: {
            TStmtPtr s = NewStmt(TStmtKind::Raise, Next().Line);
            // A bare raise, with no expression, leaves Value empty.
            if (!IsStatementEnd())
                s->Value = ParseExpression();
            return s;
        }
        case TTokenKind::Identifier:
            // Exit, Break and Continue are not keywords: a script variable or routine of the same
            // name takes them over.
            if (int hops; !Lookup(t.Key, hops)) {
                if (t.Key == "EXIT") {
                    TStmtPtr s = NewStmt(TStmtKind::Exit, Next().Line);
                    if (Accept(TTokenKind::LParen)) {
                        // Exit with a value sets the result, so it is refused where the current
                        // routine has no result slot; a plain Exit is allowed anywhere.
                        if (Current().ResultSlot < 0)
                            Fail("Exit with a value outside a function", s->Line);
                        s->Value = ParseExpression();
                        Expect(TTokenKind::RParen);
                    }
                    return s;
                }
                if (t.Key == "BREAK" || t.Key == "CONTINUE") {
                    // loops_ counts the loop bodies open in the current routine; outside all of
                    // them the word fails at parse time.
                    if (loops_ == 0)
                        Fail(t.Text + " outside a loop", t.Line);
                    return NewStmt(t.Key == "BREAK" ? TStmtKind::Break : TStmtKind::Continue, Next().Line);
                }
            }
            return ParseSimpleStatement();
        default:
            return ParseSimpleStatement();
        }
    }

    // The tokens after which a raise takes no expression.
    bool IsStatementEnd() const {
        TTokenKind k = Peek().Kind;
        return k == TTokenKind::Semicolon || k == TTokenKind::EndKw || k == TTokenKind::Else ||
               k == TTokenKind::Until || k == TTokenKind::End || k == TTokenKind::Except ||
               k == TTokenKind::Finally;
    }

    TStmtPtr ParseSimpleStatement() {
        int line = Peek().Line;
        // A simple statement is parsed as an expression first, and only a following := makes it a
        // target; calls such as Foo(1) or Obj.Method stand as expression statements.
        TExprPtr target = ParseExpression();
        if (Accept(TTokenKind::Assign)) {
            CheckAssignable(*target);
            TStmtPtr s = NewStmt(TStmtKind::Assign, line);
            s->Target = std::move(target);
            s->Value = ParseExpression();
            return s;
        }
        TStmtPtr s = NewStmt(TStmtKind::Expression, line);
        s->Value = std::move(target);
        return s;
    }

    void CheckAssignable(const TExpr& target) {
        // Assignable targets: a variable that is not a constant, an external name, an indexed
        // item, or a member of a value; a member of a class name (TClass.X := ...) is refused.
        bool ok = (target.Kind == TExprKind::Variable && !target.ReadOnly) ||
                  target.Kind == TExprKind::External || target.Kind == TExprKind::Index ||
                  (target.Kind == TExprKind::Member && target.Left->Kind != TExprKind::ClassRef);
        if (!ok)
            Fail("Left side cannot be assigned to", target.Line);
    }

    TStmtPtr ParseIf() {
        TStmtPtr s = NewStmt(TStmtKind::If, Next().Line);
        s->Cond = ParseExpression();
        Expect(TTokenKind::Then);
        // An else binds to the nearest if, since the inner ParseIf accepts it first.
        s->Then = ParseStatement();
        if (Accept(TTokenKind::Else))
            s->Else = ParseStatement();
        return s;
    }

    // Raises a loop counter while one loop body is parsed and lowers it again on the way out.
    struct TLoopScope {
        explicit TLoopScope(int& n) : count(n) { ++count; }
        ~TLoopScope() { --count; }
        int& count;
    };

    TStmtPtr ParseFor() {
        TStmtPtr s = NewStmt(TStmtKind::For, Next().Line);
        const TToken& name = ExpectIdentifier();
        int hops = 0;
        const TName* var = Lookup(name.Key, hops);
        // The control variable must be a writable variable of the current routine itself (hops 0);
        // a constant, a routine, an unknown name or a variable of an enclosing routine fails.
        if (!var || var->What != TName::Kind::Variable || var->ReadOnly || hops != 0)
            Fail("For loop control variable must be a simple local variable", name.Line);
        s->Target = VariableExpr(*var, hops, name.Line);
        Expect(TTokenKind::Assign);
        s->Value = ParseExpression();
        if (Accept(TTokenKind::Downto))
            s->Downto = true;
        else
            Expect(TTokenKind::To);
        s->Limit = ParseExpression();
        Expect(TTokenKind::Do);
        TLoopScope loop(loops_);
        s->Then = ParseStatement();
        return s;
    }

    // Comma-separated values or low..high ranges, used for case labels and "in [...]"; an empty
    // list is allowed only when the closer follows at once.
    std::vector<TSetRange> ParseRanges(TTokenKind closer) {
        std::vector<TSetRange> ranges;
        if (Peek().Kind == closer)
            return ranges;
        do {
            TSetRange r;
            r.Low = ParseExpression();
            if (Accept(TTokenKind::DotDot))
                r.High = ParseExpression();
            ranges.push_back(std::move(r));
        } while (Accept(TTokenKind::Comma));
        return ranges;
    }

    TStmtPtr ParseCase() {
        TStmtPtr s = NewStmt(TStmtKind::Case, Next().Line);
        s->Value = ParseExpression();
        Expect(TTokenKind::Of);
        // Branches are separated by ';'. A branch without one ends the list, so the next token
        // must then be else or end.
        while (Peek().Kind != TTokenKind::Else && Peek().Kind != TTokenKind::EndKw) {
            TCaseBranch branch;
            branch.Labels = ParseRanges(TTokenKind::Colon);
            Expect(TTokenKind::Colon);
            branch.Body = ParseStatement();
            s->Branches.push_back(std::move(branch));
            if (!Accept(TTokenKind::Semicolon))
                break;
        }
        // The else part of a case is a statement list up to end, not a single statement.
        if (Accept(TTokenKind::Else)) {
            s->HasAlternative = true;
            ParseStatementList(s->Alternative, {TTokenKind::EndKw});
        }
        Expect(TTokenKind::EndKw);
        return s;
    }

    // The body runs up to except or finally, and whichever token is found decides the kind of try.
    TStmtPtr ParseTry() {
        int line = Next().Line;
        std::vector<TStmtPtr> body;
        ParseStatementList(body, {TTokenKind::Except, TTokenKind::Finally});
        if (Accept(TTokenKind::Finally)) {
            TStmtPtr s = NewStmt(TStmtKind::TryFinally, line);
            s->Body = std::move(body);
            ParseStatementList(s->Alternative, {TTokenKind::EndKw});
            Expect(TTokenKind::EndKw);
            return s;
        }
        Expect(TTokenKind::Except);
        TStmtPtr s = NewStmt(TStmtKind::TryExcept, line);
        s->Body = std::move(body);
        // With on clauses each handler names a registered class, and the optional else list is
        // kept as the alternative; without them the whole except part becomes the alternative.
        if (Peek().Kind == TTokenKind::On) {
            while (Accept(TTokenKind::On)) {
                TExceptHandler handler;
                const TToken& first = ExpectIdentifier();
                const TToken* className = &first;
                const TToken* varName = nullptr;
                // "on E: EClass do" binds E, while "on EClass do" only names the class.
                if (Accept(TTokenKind::Colon)) {
                    varName = &first;
                    className = &ExpectIdentifier();
                }
                // The class is resolved once, here; an unregistered name fails at parse time.
                handler.Class = registry_.FindClass(className->Key);
                if (!handler.Class)
                    Fail("Undeclared identifier: '" + className->Text + "'", className->Line);
                Expect(TTokenKind::Do);
                if (varName) {
                    // The handler variable takes a fresh Object slot in the current routine and is
                    // visible only while its body is parsed.
                    handler.Slot = AddSlot(TDeclType::Object);
                    auto& names = scopes_.back().Names;
                    auto previous = names.find(varName->Key);
                    // A name of the same key in this scope is hidden while the handler is parsed
                    // and put back afterwards, so the handler variable never outlives its handler.
                    std::optional<TName> shadowed;
                    if (previous != names.end()) {
                        shadowed = previous->second;
                        names.erase(previous);
                    }
                    TName e;
                    e.Slot = handler.Slot;
                    e.Type = TypeOfKind(TDeclType::Object);
                    names.emplace(varName->Key, e);
                    handler.Body = ParseStatement();
                    names.erase(varName->Key);
                    if (shadowed)
                        names.emplace(varName->Key, *shadowed);
                } else {
                    handler.Body = ParseStatement();
                }
                s->Handlers.push_back(std::move(handler));
                // The ';' after a handler is optional.
                Accept(TTokenKind::Semicolon);
            }
            if (Accept(TTokenKind::Else)) {
                s->HasAlternative = true;
                ParseStatementList(s->Alternative, {TTokenKind::EndKw});
            }
        } else {
            s->HasAlternative = true;
            ParseStatementList(s->Alternative, {TTokenKind::EndKw});
        }
        Expect(TTokenKind::EndKw);
        return s;
    }

    // --- expressions ------------------------------------------------------
    TExprPtr NewExpr(TExprKind kind, int line) {
        auto e = std::make_unique<TExpr>();
        e->Kind = kind;
        e->Line = line;
        return e;
    }

    // Depth is one more than the deeper of Left and Right. Arguments do not count here, since each
    // one is parsed by ParseExpression under its own TNest.
    void SetDepth(TExpr& e) {
        int depth = 0;
        if (e.Left)
            depth = std::max(depth, e.Left->Depth);
        if (e.Right)
            depth = std::max(depth, e.Right->Depth);
        e.Depth = depth + 1;
        if (e.Depth > MaxTreeDepth)
            Fail("Expression too complex", e.Line);
    }

    TExprPtr Binary(TOp op, TExprPtr left, TExprPtr right, int line) {
        TExprPtr e = NewExpr(TExprKind::Binary, line);
        e->Op = op;
        e->Left = std::move(left);
        e->Right = std::move(right);
        // Example: i + 1, with i declared Integer, is Typed against Open and so Typed, and wraps;
        // v + 1, with v a Variant, is Variant and raises.
        SetDepth(*e);
        // A variant operand makes the arithmetic a variant's, else a typed one a typed one.
        SetArithmetic(*e, std::max(ArithmeticOf(*e->Left), ArithmeticOf(*e->Right)));
        return e;
    }

    // Whose integer arithmetic an expression is: open (constants and what
    // registered routines answer take the other side's), that of declared
    // types (typed variables, parameters and results) or that of variants.
    // In this order, the stronger of two operands decides.
    enum class TArithmetic { Open, Typed, Variant };

    // Reads back what SetArithmetic stored on operators: Wrap means Typed, VariantArithmetic means
    // Variant, anything else means Open. Literals, external names and native calls are Open.
    static TArithmetic ArithmeticOf(const TExpr& e) {
        switch (e.Kind) {
        case TExprKind::Variable:
        case TExprKind::Index:
            return ArithmeticOfType(DeclaredType(e));
        case TExprKind::Call: {
            // A call to a script routine takes its declared result type; a procedure is Open.
            const TRoutine& routine = *e.Routine;
            return routine.ResultSlot < 0 ? TArithmetic::Open
                                          : ArithmeticOfType(&routine.SlotTypes[routine.ResultSlot]);
        }
        case TExprKind::Unary:
        case TExprKind::Binary:
            return e.Overflow == TOverflow::Wrap ? TArithmetic::Typed
                   : e.VariantArithmetic         ? TArithmetic::Variant
                                                 : TArithmetic::Open;
        default:
            return TArithmetic::Open;
        }
    }

    // Typed arithmetic wraps at 64 bits; that of variants raises there.
    static void SetArithmetic(TExpr& e, TArithmetic arithmetic) {
        // Open and Variant both raise on overflow; only VariantArithmetic tells them apart.
        e.Overflow = arithmetic == TArithmetic::Typed ? TOverflow::Wrap : TOverflow::Raise;
        e.VariantArithmetic = arithmetic == TArithmetic::Variant;
    }

    // A missing type is Open; any declared kind other than Variant, floats and texts included,
    // counts as Typed.
    static TArithmetic ArithmeticOfType(const TTypeSpec* type) {
        if (!type)
            return TArithmetic::Open;
        return type->Kind == TDeclType::Variant ? TArithmetic::Variant : TArithmetic::Typed;
    }

    // The declared type of a variable, or of an item of an array variable
    // reached by index; null when it is not known.
    static const TTypeSpec* DeclaredType(const TExpr& e) {
        if (e.Kind == TExprKind::Variable)
            return &e.VarType;
        if (e.Kind != TExprKind::Index || e.Left->Kind != TExprKind::Variable)
            return nullptr;
        const TTypeSpec* type = &e.Left->VarType;
        // Each index steps one level into the element type: a[i, j] on an array of arrays of
        // Integer reaches Integer, and more indices than array levels answer null.
        for (std::size_t k = 0; k < e.Args.size(); ++k) {
            if (type->Kind != TDeclType::Array || !type->Array)
                return nullptr;
            type = &type->Array->Element;
        }
        return type;
    }

    // The lowest precedence level holds comparisons, in and is, all of them left-associative: a =
    // b = c is (a = b) = c.
    TExprPtr ParseExpression() {
        TNest nest(*this);
        TExprPtr left = ParseSimple();
        for (;;) {
            const TToken& t = Peek();
            TOp op;
            switch (t.Kind) {
            case TTokenKind::Equal:
                op = TOp::Eq;
                break;
            case TTokenKind::NotEqual:
                op = TOp::Ne;
                break;
            case TTokenKind::Less:
                op = TOp::Lt;
                break;
            case TTokenKind::Greater:
                op = TOp::Gt;
                break;
            case TTokenKind::LessEqual:
                op = TOp::Le;
                break;
            case TTokenKind::GreaterEqual:
                op = TOp::Ge;
                break;
            case TTokenKind::In: {
                // "x in [1, 3..5]" becomes a set test that holds the ranges themselves, not a set
                // value.
                int line = Next().Line;
                TExprPtr e = NewExpr(TExprKind::SetTest, line);
                e->Left = std::move(left);
                Expect(TTokenKind::LBracket);
                e->Ranges = ParseRanges(TTokenKind::RBracket);
                Expect(TTokenKind::RBracket);
                SetDepth(*e);
                left = std::move(e);
                continue;
            }
            case TTokenKind::Is:
                left = ClassTest(TExprKind::IsTest, std::move(left));
                continue;
            default:
                return left;
            }
            int line = Next().Line;
            left = Binary(op, std::move(left), ParseSimple(), line);
        }
    }

    // "x is TClass" and "x as TClass".
    TExprPtr ClassTest(TExprKind kind, TExprPtr left) {
        // The class must be registered. "is" sits at the comparison level and "as" at the
        // multiplying level.
        TExprPtr e = NewExpr(kind, Next().Line);
        e->Left = std::move(left);
        e->Class = ExpectClass();
        SetDepth(*e);
        return e;
    }

    const TClassInfo* ExpectClass() {
        const TToken& name = ExpectIdentifier();
        const TClassInfo* cls = registry_.FindClass(name.Key);
        if (!cls)
            Fail("Undeclared identifier: '" + name.Text + "'", name.Line);
        return cls;
    }

    // The adding operators, or and xor included, bind tighter than comparisons: a = b or c parses
    // as a = (b or c).
    TExprPtr ParseSimple() {
        TExprPtr left = ParseTerm();
        for (;;) {
            TOp op;
            switch (Peek().Kind) {
            case TTokenKind::Plus:
                op = TOp::Add;
                break;
            case TTokenKind::Minus:
                op = TOp::Sub;
                break;
            case TTokenKind::Or:
                op = TOp::Or;
                break;
            case TTokenKind::Xor:
                op = TOp::Xor;
                break;
            default:
                return left;
            }
            int line = Next().Line;
            left = Binary(op, std::move(left), ParseTerm(), line);
        }
    }

    // The multiplying operators, and, shl, shr and as included, bind tightest among the binary
    // operators.
    TExprPtr ParseTerm() {
        TExprPtr left = ParseFactor();
        for (;;) {
            TOp op;
            switch (Peek().Kind) {
            case TTokenKind::Star:
                op = TOp::Mul;
                break;
            case TTokenKind::Slash:
                op = TOp::Divide;
                break;
            case TTokenKind::Div:
                op = TOp::IntDiv;
                break;
            case TTokenKind::Mod:
                op = TOp::Mod;
                break;
            case TTokenKind::And:
                op = TOp::And;
                break;
            case TTokenKind::Shl:
                op = TOp::Shl;
                break;
            case TTokenKind::Shr:
                op = TOp::Shr;
                break;
            case TTokenKind::As:
                left = ClassTest(TExprKind::AsCast, std::move(left));
                continue;
            default:
                return left;
            }
            int line = Next().Line;
            left = Binary(op, std::move(left), ParseFactor(), line);
        }
    }

    TExprPtr Literal(TVariant value, int line) {
        TExprPtr e = NewExpr(TExprKind::Literal, line);
        e->Value = std::move(value);
        return e;
    }

    TExprPtr ParseFactor() {
        const TToken& t = Peek();
        int line = t.Line;
        switch (t.Kind) {
        case TTokenKind::Integer:
            Next();
            return Literal(TVariant::Integral(t.Integer), line);
        case TTokenKind::Float:
            Next();
            return Literal(TVariant(t.Float), line);
        case TTokenKind::String:
            Next();
            return Literal(TVariant(t.Text), line);
        case TTokenKind::True:
        case TTokenKind::False:
            Next();
            return Literal(TVariant(t.Kind == TTokenKind::True), line);
        case TTokenKind::Nil:
            Next();
            return Literal(TVariant::Nil(), line);
        // A parenthesised expression may still be followed by .member or [index].
        case TTokenKind::LParen: {
            Next();
            TExprPtr inner = ParseExpression();
            Expect(TTokenKind::RParen);
            return ParsePostfix(std::move(inner));
        }
        // [a, b, c] outside an "in" builds an array value from its items.
        case TTokenKind::LBracket: {
            Next();
            TExprPtr e = NewExpr(TExprKind::ArrayCtor, line);
            e->Args = ParseArguments(TTokenKind::RBracket);
            return e;
        }
        case TTokenKind::Not:
        case TTokenKind::Minus:
        case TTokenKind::Plus: {
            Next();
            // Unary operators nest through ParseFactor's recursion, so each one counts toward
            // MaxNesting: "- - - x" takes three.
            TNest nest(*this);
            TExprPtr operand = ParseFactor();
            // Unary plus leaves no node. The literal 2147483648 on its own is out of the Integer
            // range and reads as Int64, so the check below turns its negation into the Integer
            // value.
            if (t.Kind == TTokenKind::Plus)
                return operand;
            // -2147483648 is an Integer constant, as it is written.
            if (t.Kind == TTokenKind::Minus && operand->Kind == TExprKind::Literal &&
                operand->Value.Type() == TVarType::Int64 && operand->Value.Int64() == 2147483648)
                return Literal(TVariant(INT32_MIN), line);
            TExprPtr e = NewExpr(TExprKind::Unary, line);
            e->Op = t.Kind == TTokenKind::Not ? TOp::Not : TOp::Neg;
            e->Left = std::move(operand);
            SetDepth(*e);
            // not and unary minus take their operand's arithmetic.
            SetArithmetic(*e, ArithmeticOf(*e->Left));
            return e;
        }
        case TTokenKind::Identifier:
            return ParsePostfix(ParseName());
        default:
            Fail("Expression expected but " + DescribeToken(t) + " found", line);
        }
    }

    std::vector<TExprPtr> ParseArguments(TTokenKind closer) {
        std::vector<TExprPtr> args;
        if (!Accept(closer)) {
            do
                args.push_back(ParseExpression());
            while (Accept(TTokenKind::Comma));
            Expect(closer);
        }
        return args;
    }

    // Copies the name's slot, type and constancy onto the node; Hops counts from the scope where
    // the reference appears.
    TExprPtr VariableExpr(const TName& name, int hops, int line) {
        TExprPtr e = NewExpr(TExprKind::Variable, line);
        e->Hops = hops;
        e->Slot = name.Slot;
        e->VarType = name.Type;
        e->ReadOnly = name.ReadOnly;
        return e;
    }

    // Resolution order: script names from the innermost scope out, then registered classes, then
    // registered functions; any other name becomes an External node.
    TExprPtr ParseName() {
        const TToken& t = Next();
        int hops = 0;
        if (const TName* name = Lookup(t.Key, hops)) {
            if (name->What == TName::Kind::Variable)
                return VariableExpr(*name, hops, t.Line);
            TRoutine* routine = name->Routine;
            // Assigning to a function's own name sets its result.
            if (Peek().Kind == TTokenKind::Assign && routine->ResultSlot >= 0) {
                // Inside the function itself, or inside a routine nested in it, "Name := x" writes
                // the result slot of the function's frame, found that many levels up; elsewhere
                // the name stays a call, which CheckAssignable then refuses.
                for (int i = Level(); i >= 1; --i)
                    if (scopes_[i].Routine == routine) {
                        TName result;
                        result.Slot = routine->ResultSlot;
                        result.Type = routine->SlotTypes[routine->ResultSlot];
                        return VariableExpr(result, Level() - i, t.Line);
                    }
            }
            TExprPtr call = NewExpr(TExprKind::Call, t.Line);
            call->Routine = routine;
            call->Name = t.Text;
            // Counts the hops to the frame that encloses the routine, which is declared at level
            // routine->Level - 1. Example: a level-1 routine called from inside itself (Level() 1)
            // gives 1 - 0 = 1.
            call->Hops = Level() - (routine->Level - 1);
            if (Accept(TTokenKind::LParen))
                call->Args = ParseArguments(TTokenKind::RParen);
            // A script routine takes exactly ParamCount arguments, with no defaults.
            if (call->Args.size() > static_cast<std::size_t>(routine->ParamCount))
                Fail("Too many actual parameters", t.Line);
            if (call->Args.size() < static_cast<std::size_t>(routine->ParamCount))
                Fail("Not enough parameters", t.Line);
            // A var argument must be a variable, or an item of one, so that the run can write the
            // value back into it.
            for (std::size_t i = 0; i < call->Args.size(); ++i)
                if (routine->ByReference[i] && !IsVariable(*call->Args[i]))
                    Fail("Types of actual and formal var parameters must be identical", call->Args[i]->Line);
            return call;
        }
        // TClass(x) is a checked cast; TClass alone is a class reference, as in TClass.Create.
        if (const TClassInfo* cls = registry_.FindClass(t.Key)) {
            if (Accept(TTokenKind::LParen)) {
                // TClass(x): a checked typecast, as "x as TClass".
                TExprPtr cast = NewExpr(TExprKind::AsCast, t.Line);
                cast->Left = ParseExpression();
                cast->Class = cls;
                Expect(TTokenKind::RParen);
                SetDepth(*cast);
                return cast;
            }
            TExprPtr e = NewExpr(TExprKind::ClassRef, t.Line);
            e->Class = cls;
            e->Name = t.Text;
            return e;
        }
        if (const TMember* fn = registry_.FindFunction(t.Key)) {
            TExprPtr e = NewExpr(TExprKind::Native, t.Line);
            e->Native = fn;
            e->Name = t.Text;
            if (Accept(TTokenKind::LParen))
                e->Args = ParseArguments(TTokenKind::RParen);
            // A registered member's ByReference is a bit mask, bit i for argument i, so only the
            // first 32 arguments are checked.
            for (std::size_t i = 0; i < e->Args.size() && i < 32; ++i)
                if ((fn->ByReference >> i & 1u) && !IsVariable(*e->Args[i]))
                    Fail("Types of actual and formal var parameters must be identical", e->Args[i]->Line);
            return e;
        }
        // An unknown name is not an error here; the node keeps its key, and the run's external
        // resolver is asked for it.
        TExprPtr e = NewExpr(TExprKind::External, t.Line);
        e->Name = t.Text;
        e->Key = t.Key;
        if (Accept(TTokenKind::LParen))
            e->Args = ParseArguments(TTokenKind::RParen);
        return e;
    }

    // A variable, or an item of an array or text held in one: what a var
    // parameter takes.
    static bool IsVariable(const TExpr& e) {
        // a[i] and s[i] count as variables when their base does, so an item can be passed by var.
        if (e.Kind == TExprKind::Index)
            return IsVariable(*e.Left);
        return e.Kind == TExprKind::Variable && !e.ReadOnly;
    }

    // Suffixes apply left to right. A '[' right after .Name becomes that member's bracket
    // arguments, as in Obj.Prop[i]; a '[' after anything else makes an Index node.
    TExprPtr ParsePostfix(TExprPtr base) {
        for (;;) {
            if (Peek().Kind == TTokenKind::Dot) {
                Next();
                const TToken& name = Peek();
                // Any token that has a key may follow the dot, so a word spelled like a keyword
                // can still name a member.
                if (name.Kind != TTokenKind::Identifier && name.Key.empty())
                    Fail("Identifier expected but " + DescribeToken(name) + " found", name.Line);
                Next();
                TExprPtr e = NewExpr(TExprKind::Member, name.Line);
                e->Name = name.Text;
                e->Key = name.Key;
                e->Left = std::move(base);
                if (Accept(TTokenKind::LParen)) {
                    e->Args = ParseArguments(TTokenKind::RParen);
                } else if (Accept(TTokenKind::LBracket)) {
                    e->Brackets = true;
                    e->Args = ParseArguments(TTokenKind::RBracket);
                }
                SetDepth(*e);
                base = std::move(e);
            } else if (Peek().Kind == TTokenKind::LBracket) {
                int line = Next().Line;
                TExprPtr e = NewExpr(TExprKind::Index, line);
                e->Left = std::move(base);
                e->Args = ParseArguments(TTokenKind::RBracket);
                // x[] is refused, since an index needs at least one expression.
                if (e->Args.empty())
                    Fail("Expression expected but ']' found", line);
                SetDepth(*e);
                base = std::move(e);
            } else {
                return base;
            }
        }
    }

    std::vector<TToken> tokens_;
    std::size_t pos_ = 0;
    const TAdapterRegistry& registry_;
    std::unique_ptr<TProgramTree> tree_;
    // Scopes from main's at index 0 to the routine being parsed; the index of a scope is its
    // level.
    std::vector<TScope> scopes_;
    // The number of TNest guards open at once.
    int nesting_ = 0;
    // The loop bodies open in the routine being parsed.
    int loops_ = 0;
    std::map<std::string, std::int64_t, std::less<>> constants_; // integer constants, for array bounds
};

} // namespace

// Parses the whole source in one pass; a parse error leaves as TScriptError, and no tree is
// returned.
std::unique_ptr<TProgramTree> ParseProgram(std::string_view source, const TAdapterRegistry& registry) {
    return TParser(source, registry).Run();
}

} // namespace platform::script
