#pragma once
// Writing the detail lines of the pre-transformation out as output pages of
// RX lines: each page carries the header list and the footer list as the
// template's header (TH) and footer (TO, TOP) rules say, and its last line
// ends with a form feed.
#include "conversion/templates/TemplateSettings.h"
#include "core/NameValueList.h"

#include <deque>
#include <string>

namespace conversion {

using TLineQueue = std::deque<std::string>;

class TOutputPageWriter {
public:
    explicit TOutputPageWriter(const TPreTransformSettings& settings) : settings_(settings) {}

    TLineQueue Output;        // the output pages written so far
    core::TStringList Header; // current header and footer lists
    core::TStringList Footer;

    // Moves every line of pending into output pages, as one block: nothing
    // when pending is empty.
    void FlushOutputPage(TLineQueue& pending);

private:
    void AppendList(const core::TStringList& lines);
    void AppendBlankLines(long long count);
    void EndPage();
    // Fills the current page to RX lines with blank lines, closes it with
    // the footer list and ends it; n counts its lines so far.
    void CloseBlock(long long& n);

    const TPreTransformSettings& settings_;
};

} // namespace conversion
