#include "conversion/pretransform/OutputPageWriter.h"

namespace conversion {
namespace {

constexpr char kFormFeed = '\f';
const std::string kBlankLine = " ";

} // namespace

void TOutputPageWriter::AppendList(const core::TStringList& lines) {
    Output.insert(Output.end(), lines.begin(), lines.end());
}

void TOutputPageWriter::AppendBlankLines(long long count) {
    for (long long i = 0; i < count; ++i)
        Output.push_back(kBlankLine);
}

void TOutputPageWriter::EndPage() {
    // A block always writes at least one line before its page ends.
    if (!Output.empty())
        Output.back() += kFormFeed;
}

void TOutputPageWriter::CloseBlock(long long& n) {
    n += static_cast<long long>(Footer.size());
    if (settings_.RX > n)
        AppendBlankLines(settings_.RX - n);
    AppendList(Footer);
    EndPage();
    n = 0;
}

void TOutputPageWriter::FlushOutputPage(TLineQueue& pending) {
    if (pending.empty())
        return;
    const auto footerLines = static_cast<long long>(Footer.size());
    const bool footerOnlyAtEnd = settings_.TO && settings_.TOP == 1;
    // Pages whose footer comes only at the block's end give its room to
    // detail lines.
    const long long limit = footerOnlyAtEnd ? settings_.RX : settings_.RX - footerLines;

    AppendList(Header);
    auto n = static_cast<long long>(Header.size());
    while (!pending.empty()) {
        Output.push_back(std::move(pending.front()));
        pending.pop_front();
        if (++n != limit)
            continue;
        n = 0;
        if (!settings_.TO)
            AppendList(Footer);
        else if (settings_.TOP == 0) {
            if (pending.empty())
                AppendList(Footer);
            else
                AppendBlankLines(footerLines);
        }
        EndPage();
        if (!pending.empty() && !settings_.TH) {
            AppendList(Header);
            n = static_cast<long long>(Header.size());
        }
    }

    if (footerOnlyAtEnd) {
        if (n != 0 && n + footerLines <= settings_.RX) {
            CloseBlock(n);
        } else {
            // The footer does not fit: it goes onto a page of its own under
            // the header.
            if (n != 0)
                EndPage();
            AppendList(Header);
            n = static_cast<long long>(Header.size());
            CloseBlock(n);
        }
    }
    if (n != 0)
        CloseBlock(n);
}

} // namespace conversion
