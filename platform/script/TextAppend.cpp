// S := S + a + b ... on a text variable, run in place: the operands' texts
// are appended to the variable's own text, so a loop of appends costs in
// proportion to the text it builds rather than copying the whole text each
// time round.
//
// The operands are evaluated in order while S still holds the text the
// statement found, so they read S as the operators would have. Should one of
// them change S (a routine of the script, a variable parameter written back,
// another append), the text S started with is kept aside as it changes and
// the statement is worked out from that copy. An operand that is not text
// hands the rest of the statement to the operators, which add it as
// variants add.
#include "platform/script/Evaluator.h"
#include "platform/script/RunBounds.h"
#include "platform/script/VariantOps.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace platform::script {
namespace {

// Joins a text as text: a text, or an unassigned value (nothing).
bool IsText(const TVariant& value) {
    return value.Type() == TVarType::String || value.IsEmpty();
}

} // namespace

class TExecution::TTextAppend {
public:
    TTextAppend(TExecution& run, TVariant& text) : run_(run), text_(text) { run_.appending_.push_back(this); }
    ~TTextAppend() { Leave(); }
    TTextAppend(const TTextAppend&) = delete;
    TTextAppend& operator=(const TTextAppend&) = delete;

    void Changing(const TVariant& place) {
        if (&place == &text_ && !original_)
            original_ = text_;
    }

    // The right operands of the chain ((S + a) + b) ..., innermost first.
    void TakeOperands(const TExpr& add, TFrame& frame) {
        if (add.Left->Kind == TExprKind::Binary && add.Left->Op == TOp::Add)
            TakeOperands(*add.Left, frame);
        Take(run_.Eval(*add.Right, frame));
    }

    void Finish(const TExpr& target, TFrame& frame) {
        Leave();
        if (!sum_ && !original_) {
            run_.Changing(text_); // an append in progress on the same variable
            text_.Text() += pending_;
            return;
        }
        run_.Assign(target, sum_ ? std::move(*sum_) : Joined(), frame);
    }

private:
    // The text S started with.
    const TVariant& Start() const { return original_ ? *original_ : text_; }

    TVariant Joined() const {
        std::string joined = Start().Text();
        joined += pending_;
        return TVariant(std::move(joined));
    }

    void Take(TVariant operand) {
        if (sum_) {
            sum_ = BinaryOperation(TOp::Add, *sum_, operand);
        } else if (IsText(operand)) {
            if (operand.IsEmpty())
                return;
            CheckTextLength(std::uint64_t{Start().Text().size()} + pending_.size() + operand.Text().size());
            if (pending_.empty())
                pending_ = std::move(operand.Text());
            else
                pending_ += operand.Text();
        } else {
            sum_ = BinaryOperation(TOp::Add, Joined(), operand);
        }
    }

    void Leave() {
        std::vector<TTextAppend*>& appending = run_.appending_;
        const auto it = std::find(appending.rbegin(), appending.rend(), this);
        if (it != appending.rend())
            appending.erase(std::next(it).base());
    }

    TExecution& run_;
    TVariant& text_;
    std::optional<TVariant> original_; // S's text, once an operand changed S
    std::string pending_;              // the operands' texts so far
    std::optional<TVariant> sum_;      // the sum so far, once an operand was not text
};

void TExecution::Changing(const TVariant& place) {
    for (TTextAppend* append : appending_)
        append->Changing(place);
}

bool TExecution::AppendToText(const TStmt& stmt, TFrame& frame) {
    const TExpr& target = *stmt.Target;
    const TExpr& value = *stmt.Value;
    if (target.Kind != TExprKind::Variable || value.Kind != TExprKind::Binary || value.Op != TOp::Add ||
        (target.VarType.Kind != TDeclType::String && target.VarType.Kind != TDeclType::Variant))
        return false;
    const TExpr* first = value.Left.get();
    while (first->Kind == TExprKind::Binary && first->Op == TOp::Add)
        first = first->Left.get();
    if (first->Kind != TExprKind::Variable)
        return false;
    TVariant& text = Variable(target, frame);
    if (text.Type() != TVarType::String || &Variable(*first, frame) != &text)
        return false;
    TTextAppend append(*this, text);
    append.TakeOperands(value, frame);
    append.Finish(target, frame);
    return true;
}

} // namespace platform::script
