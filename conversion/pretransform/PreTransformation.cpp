/*
 * Runs one pre-transformation over a stream of input pages. TPreTransformRun pulls each page into
 * page_ and lets the first-page rules capture or drop it. It then evaluates the page operations,
 * sets the header and footer lists of its TOutputPageWriter, and passes the page's detail rows
 * through the line operations into pending_. pending_ is flushed into output pages whenever a
 * block ends: a NUOVO_DOCUMENTO, a one-line insertion or addition, or the end of the input. The
 * writer's header and footer are shared state: whichever lists are set when a flush happens frame
 * every line then pending.
 */
#include "conversion/pretransform/PreTransformation.h"

#include "conversion/pretransform/LineJoin.h"
#include "core/Exception.h"
#include "core/ListError.h"

namespace conversion {
namespace {

// More lines per output page than any printer takes: a template asking for
// more is damaged, and filling such pages would only exhaust memory.
constexpr int kMostOutputRows = 100000;

// Row i of a page; a negative row is no row of the page.
const std::string& Row(const core::TStringList& page, long long i) {
    // A negative row raises ListError: for example TDB of -2 makes the footer start at row -1.
    if (i < 0)
        throw core::ListError(i);
    return page[static_cast<std::size_t>(i)];
}

// Rows first to last of a page, those it has.
template <class Action>
void ForRows(const core::TStringList& page, long long first, long long last, Action action) {
    const auto count = static_cast<long long>(page.size());
    // Rows past the page's end are skipped. On a 4-row page, first 2 and last 5 yield rows 2 and
    // 3; a last below first yields none.
    for (long long i = first; i <= last && i < count; ++i)
        action(Row(page, i));
}

void AppendRows(core::TStringList& to, const core::TStringList& page, long long first, long long last) {
    ForRows(page, first, last, [&](const std::string& row) { to.push_back(row); });
}

class TPreTransformRun {
public:
    TPreTransformRun(const TPreTransformContext& context, int rp)
        : context_(context), s_(context.Settings.WithRowDefaults(rp)), writer_(s_) {
        if (s_.RX > kMostOutputRows)
            throw core::ConvertError("Righe per pagina di uscita fuori misura: " + std::to_string(s_.RX));
        // Emptied so that the first evaluated page stores the CAMBIA reference values afresh.
        context_.ChangeMemory.clear();
    }

    TLineQueue Run(const TPageSource& nextPage) {
        bool lastPage = false;
        while (nextPage(page_, lastPage))
            TakePage(lastPage);
        Flush();
        // The output is moved out, so a run object serves a single Run.
        return std::move(writer_.Output);
    }

private:
    void Flush() { writer_.FlushOutputPage(pending_); }

    // A document of one line, written before the lines still pending, which
    // stay pending.
    void WriteOneLineDocument(const std::string& text) {
        TLineQueue saved = std::move(pending_);
        // A moved-from deque is valid but unspecified, so it is cleared before reuse.
        pending_.clear();
        pending_.push_back(text);
        Flush();
        pending_ = std::move(saved);
    }

    void SetUpHeader() {
        auto& header = writer_.Header;
        header.clear();
        // THR 0 uses the first page's header alone; THR 2 puts it before this page's rows 0 to
        // TDT-1; otherwise only those rows are used (TDT 3 gives rows 0, 1 and 2).
        if (s_.TH && s_.THR == 0) {
            header = firstPageHeader_;
            return;
        }
        if (s_.TH && s_.THR == 2)
            header = firstPageHeader_;
        AppendRows(header, page_, 0, static_cast<long long>(s_.TDT) - 1);
    }

    void TakeDetailRow(const std::string& row, bool mayStartDocument) {
        TResultOperations result = EvaluateLineOperations(context_.Tables, row, context_.Log);
        // Joining needs a pending line; Escludi then keeps the joined row from being added again.
        // With nothing pending, UNISCI_ALLA_PRECEDENTE has no effect.
        if (result.Has(TOperationKind::UnisciAllaPrecedente) && !pending_.empty()) {
            pending_.back() = MergeWithPrevious(pending_.back(), row, context_.CL);
            result.Add(TOperationKind::Escludi);
        }
        if (result.Has(TOperationKind::Inserisci))
            pending_.push_back(result.Text);
        if (!result.Has(TOperationKind::Escludi))
            pending_.push_back(row);
        if (result.Has(TOperationKind::Aggiungi))
            pending_.push_back(result.Text);
        // Rows of a captured first page pass false, so NUOVO_DOCUMENTO there does not end a block.
        if (mayStartDocument && result.Has(TOperationKind::NuovoDocumento))
            Flush();
    }

    // Answers false when the page has been dealt with as a first page.
    bool TakeFirstPage() {
        // firstPage_ stays true here, so the next page comes back, finds firstPageDone_ set, and
        // is set up and taken as an ordinary page.
        if (s_.TF && s_.TH && !s_.TNF && !firstPageDone_) {
            firstPageHeader_.clear();
            AppendRows(firstPageHeader_, page_, 0, static_cast<long long>(s_.TDFT) - 1);
            ForRows(page_, s_.TDFT, s_.TDFB, [&](const std::string& row) { TakeDetailRow(row, false); });
            firstPageDone_ = true;
            return false;
        }
        // TNF drops the first page whole: no header, no operations, no rows.
        if (s_.TNF && !firstPageDropped_) {
            firstPageDropped_ = true;
            return false;
        }
        firstPage_ = false;
        SetUpHeader();
        return true;
    }

    void SetUpFooter(bool lastPage) {
        auto& footer = writer_.Footer;
        const long long tail = static_cast<long long>(s_.TDLB) + 1;
        // A 66-row page with TDB 59 gives footer rows 60 to 65. On the last page under TL, TOR 1
        // replaces the footer with the rows after TDLB, TOR 2 appends them, and any other TOR
        // keeps the previous page's footer.
        if (!lastPage || !s_.TL) {
            footer.clear();
            AppendRows(footer, page_, static_cast<long long>(s_.TDB) + 1,
                       static_cast<long long>(page_.size()) - 1);
        } else if (s_.TOR == 1) {
            footer.clear();
            AppendRows(footer, page_, tail, static_cast<long long>(page_.size()) - 1);
        } else if (s_.TOR == 2) {
            AppendRows(footer, page_, tail, static_cast<long long>(page_.size()) - 1);
        }
    }

    void TakePage(bool lastPage) {
        // The previous page's AGGIUNGI line is written now, as a block of its own after the lines
        // still pending.
        if (additionPending_) {
            additionPending_ = false;
            Flush();
            pending_.push_back(additionText_);
            Flush();
        }
        if (firstPage_ && !TakeFirstPage())
            return;
        // Under TL and TNL the last page is dropped before any page operation is evaluated.
        if (lastPage && s_.TL && s_.TNL)
            return;

        const TResultOperations result =
            EvaluatePageOperations(context_.Tables, page_, context_.ChangeMemory, context_.Log);
        if (result.Has(TOperationKind::Inserisci))
            WriteOneLineDocument(result.Text);
        if (result.Has(TOperationKind::Aggiungi)) {
            additionPending_ = true;
            additionText_ = result.Text;
        }
        // INSERISCI and AGGIUNGI above take effect even on an excluded page.
        if (result.Has(TOperationKind::Escludi))
            return;
        if (result.Has(TOperationKind::NuovoDocumento)) {
            // Flushing before the header and footer change lets the finished document keep the
            // ones it was read with.
            Flush();
            SetUpHeader();
        }
        SetUpFooter(lastPage);
        // A NUOVO_DOCUMENTO on a detail row flushes with this page's footer, which was just set
        // above.
        ForRows(page_, s_.TDT, s_.TDB, [&](const std::string& row) { TakeDetailRow(row, true); });
    }

    const TPreTransformContext& context_;
    const TPreTransformSettings s_;
    TOutputPageWriter writer_;
    core::TStringList page_;
    core::TStringList firstPageHeader_;
    TLineQueue pending_;
    bool firstPage_ = true;
    bool firstPageDropped_ = false;
    bool firstPageDone_ = false;
    bool additionPending_ = false;
    std::string additionText_;
};

} // namespace

TLineQueue PreTransformPages(const TPreTransformContext& context, int rp, const TPageSource& nextPage) {
    return TPreTransformRun(context, rp).Run(nextPage);
}

} // namespace conversion
